#pragma once
// The search of the operating point written out for the tests: an exact modified nodal
// analysis of each combination of component states, taken in the selector's order
// (the first component varying fastest) until one is accepted, and the fixture that
// draws the op-amp cascades and diode chains, switches them on through the resolution
// driver and compares the operating point with that search.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllumagesTestSupport.h"
#include "ArretsTestSupport.h"
#include "CascadesEtats.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CStructure.h"
#include "circuit/CAmpliOp.h"
#include "circuit/CComposant.h"
#include "circuit/CDiode.h"
#include "circuit/CSchema.h"
#include "common/RationnelsExacts.h"

namespace recherche_etats_test {

using rationnels_exacts::Q;


// ------------------------------------------------------------------ the oracle

// A network for an exact modified nodal analysis: net 0 the ground.
struct Reseau {
    struct Resistance {
        int a, b;
        Q r;
    };
    // V(a) - V(b) = v; its current, from a through the source to b, is an unknown.
    struct Source {
        int a, b;
        Q v;
    };
    // An ideal amplifier in its linear state: V(plus) = V(moins), and a current of
    // its own into `sortie`.
    struct Nulleur {
        int plus, moins, sortie;
    };
    int nets = 1;
    std::vector<Resistance> resistances;
    std::vector<Source> sources;
    std::vector<Nulleur> nulleurs;

    // The potentials (v[0] = 0) and the sources' currents; false for a singular system.
    bool Resoudre(std::vector<Q>& v, std::vector<Q>& i) const {
        const size_t nn = static_cast<size_t>(nets - 1);
        const size_t n = nn + sources.size() + nulleurs.size();
        std::vector<std::vector<Q>> m(n, std::vector<Q>(n + 1));
        auto ajouter = [&m](int ligne, size_t colonne, const Q& x) {
            if (ligne > 0) m[static_cast<size_t>(ligne - 1)][colonne] = m[static_cast<size_t>(ligne - 1)][colonne] + x;
        };
        auto colonneNet = [](int net) { return static_cast<size_t>(net - 1); };
        // Rows 1..nn: the currents leaving each net sum to 0.
        for (const auto& r : resistances) {
            const Q g = Q(1) / r.r;
            if (r.a > 0) ajouter(r.a, colonneNet(r.a), g), ajouter(r.b, colonneNet(r.a), Q(0) - g);
            if (r.b > 0) ajouter(r.b, colonneNet(r.b), g), ajouter(r.a, colonneNet(r.b), Q(0) - g);
        }
        size_t u = nn;
        for (const auto& s : sources) {
            ajouter(s.a, u, Q(1));
            ajouter(s.b, u, Q(-1));
            if (s.a > 0) m[u][colonneNet(s.a)] = Q(1);
            if (s.b > 0) m[u][colonneNet(s.b)] = Q(-1);
            m[u][n] = s.v;
            ++u;
        }
        for (const auto& o : nulleurs) {
            ajouter(o.sortie, u, Q(-1));
            if (o.plus > 0) m[u][colonneNet(o.plus)] = Q(1);
            if (o.moins > 0) m[u][colonneNet(o.moins)] = m[u][colonneNet(o.moins)] - Q(1);
            ++u;
        }
        if (!rationnels_exacts::EliminationGaussJordan(m)) return false;
        v.assign(static_cast<size_t>(nets), Q(0));
        for (size_t k = 0; k < nn; ++k) v[k + 1] = m[k][n] / m[k][k];
        i.clear();
        for (size_t k = nn; k < nn + sources.size(); ++k) i.push_back(m[k][n] / m[k][k]);
        return true;
    }
};

inline bool Positif(const Q& q) { return q.n > 0; }
inline bool Negatif(const Q& q) { return q.n < 0; }

// What a drawn circuit gives the search: for a combination (the state of each
// component, in the selector's order) its network, and whether its values are
// accepted; the readings to compare.
struct Modele {
    int composants = 0;
    std::vector<int> nombreEtats;  // per component
    std::function<Reseau(const std::vector<int>&)> reseau;
    std::function<bool(const std::vector<int>&, const std::vector<Q>&, const std::vector<Q>&)> accepte;
};

struct Verdict {
    bool trouve = false;
    std::vector<int> etats;
    std::vector<Q> v;
};

// Every combination in the selector's order, the first component fastest.
inline Verdict PremierAcceptable(const Modele& m) {
    std::vector<int> etats(static_cast<size_t>(m.composants), 1);
    for (;;) {
        rationnels_exacts::gDebordement = false;
        std::vector<Q> v, i;
        const Reseau r = m.reseau(etats);
        const bool resolu = r.Resoudre(v, i);
        EXPECT_FALSE(rationnels_exacts::gDebordement);
        if (resolu && m.accepte(etats, v, i)) return {true, etats, v};
        size_t c = 0;
        for (; c < etats.size(); ++c) {
            if (++etats[c] <= m.nombreEtats[c]) break;
            etats[c] = 1;
        }
        if (c == etats.size()) return {};
    }
}

// ------------------------------------------------------------------ the circuits

// The cascade's nets: 1 the source's node (at -E), then per stage k (from 0) its
// input - 2 + 2k and its output 3 + 2k; stage k's input is the previous output.
struct Cascade {
    std::vector<int> rin, rf;  // ohms
    int e8 = 8;                // E in eighths of a volt
    int vsatH = 15, vsatL = -15;

    static int Moins(size_t k) { return static_cast<int>(2 + 2 * k); }
    static int Sortie(size_t k) { return static_cast<int>(3 + 2 * k); }
    static int Entree(size_t k) { return k == 0 ? 1 : Sortie(k - 1); }

    // Op-amp states: 1 saturated high, 2 saturated low, 3 linear.
    Modele Oracle() const {
        Modele m;
        m.composants = static_cast<int>(rin.size());
        m.nombreEtats.assign(rin.size(), 3);
        m.reseau = [this](const std::vector<int>& etats) {
            Reseau r;
            r.nets = static_cast<int>(2 + 2 * rin.size());
            r.sources.push_back({0, 1, Q(e8, 8)});
            for (size_t k = 0; k < rin.size(); ++k) {
                r.resistances.push_back({Entree(k), Moins(k), Q(rin[k])});
                r.resistances.push_back({Moins(k), Sortie(k), Q(rf[k])});
                if (etats[k] == 3) r.nulleurs.push_back({0, Moins(k), Sortie(k)});
                else r.sources.push_back({Sortie(k), 0, Q(etats[k] == 1 ? vsatH : vsatL)});
            }
            return r;
        };
        m.accepte = [this](const std::vector<int>& etats, const std::vector<Q>& v, const std::vector<Q>&) {
            for (size_t k = 0; k < rin.size(); ++k) {
                const Q differentielle = Q(0) - v[static_cast<size_t>(Moins(k))];  // V+ - V-, V+ on the ground
                const Q sortie = v[static_cast<size_t>(Sortie(k))];
                const bool ok = etats[k] == 1   ? Positif(differentielle)
                                : etats[k] == 2 ? Negatif(differentielle)
                                                : !Negatif(sortie - Q(vsatL)) && !Positif(sortie - Q(vsatH));
                if (!ok) return false;
            }
            return true;
        };
        return m;
    }
};

// The chain's nets: 1 node 0 (the source's, at -E), then node k is net k + 1; diode k
// from node k - 1 (its anode) to node k, shunt k from node k to the ground.
struct Chaine {
    std::vector<int> shunt;  // ohms
    int e8 = -160;           // E in eighths of a volt
    int seuil8 = 5;          // the threshold in eighths of a volt

    // Diode states: 1 off, 2 on.
    Modele Oracle() const {
        Modele m;
        m.composants = static_cast<int>(shunt.size());
        m.nombreEtats.assign(shunt.size(), 2);
        m.reseau = [this](const std::vector<int>& etats) {
            Reseau r;
            r.nets = static_cast<int>(shunt.size() + 2);
            r.sources.push_back({0, 1, Q(e8, 8)});
            for (size_t k = 0; k < shunt.size(); ++k) {
                const int amont = static_cast<int>(k + 1), aval = static_cast<int>(k + 2);
                r.resistances.push_back({aval, 0, Q(shunt[k])});
                if (etats[k] == 2) r.sources.push_back({amont, aval, Q(seuil8, 8)});
            }
            return r;
        };
        m.accepte = [this](const std::vector<int>& etats, const std::vector<Q>& v, const std::vector<Q>& i) {
            size_t source = 1;  // the diodes' sources follow E's, in order
            for (size_t k = 0; k < shunt.size(); ++k) {
                if (etats[k] == 2) {
                    if (!Positif(i[source++])) return false;
                } else if (Positif(v[k + 1] - v[k + 2] - Q(seuil8, 8))) {
                    return false;
                }
            }
            return true;
        };
        return m;
    }
};

// ------------------------------------------------------------------ the fixture

class RechercheEtats : public allumages_test::Allumages {
protected:
    // Draws the cascade with its values.
    void Dessiner(const Cascade& c) {
        schema = std::make_shared<CSchema>();
        const auto d = cascades_etats::DessinerCascade(*schema, static_cast<int>(c.rin.size()));
        d.source->GetLitteral()->valeur = c.e8 / 8.0;
        source = d.source;
        composants.clear();
        lus.clear();
        for (size_t k = 0; k < d.etage.size(); ++k) {
            d.etage[k].rin->GetLitteral()->valeur = c.rin[k];
            d.etage[k].rf->GetLitteral()->valeur = c.rf[k];
            auto a = std::dynamic_pointer_cast<CAmpliOp>(d.etage[k].ampli);
            a->TensionSaturationHaute()->valeur = c.vsatH;
            a->TensionSaturationBasse()->valeur = c.vsatL;
            composants.push_back(d.etage[k].ampli);
            lus.push_back({d.etage[k].voltmetre, Cascade::Sortie(k)});
        }
        simulateur = std::make_unique<CSimulateur>(schema, 1);
    }
    void Dessiner(const Chaine& c) {
        schema = std::make_shared<CSchema>();
        const auto d = cascades_etats::DessinerChaine(*schema, static_cast<int>(c.shunt.size()));
        d.source->GetLitteral()->valeur = c.e8 / 8.0;
        source = d.source;
        composants.clear();
        lus.clear();
        for (size_t k = 0; k < d.section.size(); ++k) {
            d.section[k].shunt->GetLitteral()->valeur = c.shunt[k];
            std::dynamic_pointer_cast<CDiode>(d.section[k].diode)->GetTensionSeuil()->valeur = c.seuil8 / 8.0;
            composants.push_back(d.section[k].diode);
        }
        lus.push_back({d.voltmetre, static_cast<int>(c.shunt.size() + 1)});
        simulateur = std::make_unique<CSimulateur>(schema, 1);
    }

    // The state of each drawn component in the operating point, in the drawing's order;
    // the structure's multi-state components must be those, in that order.
    std::vector<int> EtatsChoisis() const {
        const auto& st = *simulateur->laStructure;
        EXPECT_EQ(st.composantMultiEtat.size(), composants.size());
        std::vector<int> etats;
        for (size_t k = 0; k < composants.size() && k < st.composantMultiEtat.size(); ++k) {
            EXPECT_EQ(static_cast<const CBloc*>(st.composantMultiEtat[k].get()), composants[k].get()) << "component " << k;
            const auto& ids = st.composantMultiEtat[k]->IDmodele();
            EXPECT_FALSE(ids.empty());
            int etat = 0;
            for (int32_t id : ids) {
                auto d = st.dipoles->Dipole(id);
                EXPECT_TRUE(d);
                if (!d) continue;
                if (etat == 0) etat = d->etat;
                EXPECT_EQ(d->etat, etat) << "the models of component " << k;
            }
            etats.push_back(etat);
        }
        return etats;
    }

    // The operating point against the oracle's search; the oracle's states (empty
    // when no combination is accepted).
    std::vector<int> Comparer(const Modele& m) {
        const Verdict attendu = PremierAcceptable(m);
        auto circuit = simulateur->GetCircuit();
        if (!attendu.trouve) {
            EXPECT_FALSE(circuit->EstEnFonctionnement());
            EXPECT_EQ(circuit->MessageErreurResolution(), "No solution was found, analysis abandoned");
            return {};
        }
        Verifier(attendu);
        return attendu.etats;
    }
    void Verifier(const Verdict& attendu) {
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        EXPECT_EQ(EtatsChoisis(), attendu.etats);
        for (const auto& [bloc, net] : lus) {
            auto l = circuit->Litteraux()->GetLitteral(bloc->GetLitteral()->Notation());
            ASSERT_TRUE(l);
            const double v = attendu.v[static_cast<size_t>(net)].Double();
            EXPECT_NEAR(l->valeur, v, 1e-9 * std::max(1.0, std::fabs(v))) << l->Notation();
        }
    }

    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CSimulateur> simulateur;
    std::shared_ptr<CBloc> source;
    std::vector<std::shared_ptr<CBloc>> composants;
    std::vector<std::pair<std::shared_ptr<CBloc>, int>> lus;  // a voltmeter and its net
};

inline Cascade CascadeAleatoire(std::mt19937& gen, int etages) {
    std::uniform_int_distribution<int> r(1, 20), e(-40, 40), gain(0, 3);
    Cascade c;
    for (int k = 0; k < etages; ++k) {
        const int rin = 1000 * r(gen);
        c.rin.push_back(rin);
        // A gain of 1 to about 20: enough for some stages to saturate.
        c.rf.push_back(gain(gen) == 0 ? rin * r(gen) : 1000 * r(gen));
    }
    c.e8 = e(gen);
    if (c.e8 == 0) c.e8 = 3;
    return c;
}

inline Chaine ChaineAleatoire(std::mt19937& gen, int sections) {
    std::uniform_int_distribution<int> r(1, 20), e(-200, 60), seuil(3, 7);
    Chaine c;
    for (int k = 0; k < sections; ++k) c.shunt.push_back(500 * r(gen));
    c.e8 = e(gen);
    c.seuil8 = seuil(gen);
    return c;
}


} // namespace recherche_etats_test
