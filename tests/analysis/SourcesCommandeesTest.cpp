// Controlled voltage and current sources drawn on a real schema and switched on through
// the analyser and the solver, in DC and in AC, against a modified nodal analysis written
// here (exact rationals in DC, std::complex in AC): every kind of control (a voltmeter,
// an ammeter beside a resistor, an ammeter in series with an independent current source,
// with a voltage source or with an open switch, the emf of a voltage source, the current
// of a current source), every order in which the parts are drawn and both orientations
// of every part. Every reading and potential label is the nodal solve's, and no formula
// that the results hold names a quantity of the solver's own (a notation beginning with
// "#").
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DessinCircuit.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/ModuleFormulesSolveur.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CTransistor.h"
#include "circuit/CircuitTestSupport.h"
#include "common/RationnelsExacts.h"
#include "core/ConstantesApp.h"
#include "platform/Thread.h"

using dessin_test::Dessin;
using rationnels_exacts::Q;

namespace {

using Complexe = std::complex<double>;

// R resistor, C capacitor, E voltage source, I current source (its current leaves it by
// terminal 1), A ammeter, V voltmeter, K open switch, SU controlled voltage source, SI
// controlled current source (leaving by terminal 1).
enum class Sorte { R, C, E, I, A, V, K, SU, SI };

struct Piece {
    Sorte sorte;
    int a, b;  // the nets of terminals 1 and 2
    int64_t num = 0, den = 1;  // value, a gain for a controlled source
    int commande = -1;  // a controlled source: index of the piece whose quantity drives it
};

// A modified nodal analysis: the potentials of the nets (the ground's is 0) and the
// current of each piece from terminal 1 to terminal 2 through it (that of the ammeters
// and of the pieces that carry a voltage is an unknown of the system). K gives the
// scalar type: its numbers, its zero, its pivot choice and the pieces' admittances.
template <class K>
bool Resoudre(const std::vector<Piece>& p, int nets, int masse, double omega, std::vector<typename K::T>& v,
              std::vector<typename K::T>& i) {
    using T = typename K::T;
    std::vector<int> ligne(static_cast<std::size_t>(nets), -1);
    int n = 0;
    // A net that no piece touches has no row.
    for (const Piece& q : p)
        for (int net : {q.a, q.b})
            if (net != masse && ligne[static_cast<std::size_t>(net)] < 0) ligne[static_cast<std::size_t>(net)] = n++;
    std::vector<int> aux(p.size(), -1);
    for (std::size_t k = 0; k < p.size(); ++k)
        if (p[k].sorte == Sorte::E || p[k].sorte == Sorte::A || p[k].sorte == Sorte::SU) aux[k] = n++;
    const std::size_t taille = static_cast<std::size_t>(n);
    std::vector<std::vector<T>> m(taille, std::vector<T>(taille + 1, T(0)));
    auto ajouter = [&m](int r, int c, const T& x) {
        if (r >= 0 && c >= 0) m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
                                  m[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] + x;
    };
    auto second = [&m, taille](int r, const T& x) {
        if (r >= 0) m[static_cast<std::size_t>(r)][taille] = m[static_cast<std::size_t>(r)][taille] + x;
    };
    auto L = [&ligne](int net) { return ligne[static_cast<std::size_t>(net)]; };
    // The driving quantity of piece c: coefficients over the unknowns and a constant.
    auto pilote = [&](int c, std::vector<std::pair<int, T>>& coefs, T& constante) {
        const Piece& q = p[static_cast<std::size_t>(c)];
        constante = T(0);
        if (q.sorte == Sorte::V) coefs = {{L(q.a), T(1)}, {L(q.b), T(-1)}};
        else if (q.sorte == Sorte::A) coefs = {{aux[static_cast<std::size_t>(c)], T(1)}};
        else constante = K::Nombre(q.num, q.den);
    };
    for (std::size_t k = 0; k < p.size(); ++k) {
        const Piece& q = p[k];
        const int a = L(q.a), b = L(q.b);
        const T valeur = K::Nombre(q.num, q.den);
        switch (q.sorte) {
        case Sorte::R:
        case Sorte::C: {
            const T y = K::Admittance(q, omega);
            ajouter(a, a, y);
            ajouter(b, b, y);
            ajouter(a, b, T(0) - y);
            ajouter(b, a, T(0) - y);
            break;
        }
        case Sorte::I:
            second(a, valeur);
            second(b, T(0) - valeur);
            break;
        case Sorte::SI: {
            // Its current from terminal 1 to terminal 2 is -k g.
            std::vector<std::pair<int, T>> coefs;
            T constante;
            pilote(q.commande, coefs, constante);
            for (auto& [c, x] : coefs) {
                ajouter(a, c, T(0) - valeur * x);
                ajouter(b, c, valeur * x);
            }
            second(a, valeur * constante);
            second(b, T(0) - valeur * constante);
            break;
        }
        case Sorte::E:
        case Sorte::A:
        case Sorte::SU: {
            const int x = aux[k];
            ajouter(a, x, T(1));
            ajouter(b, x, T(-1));
            ajouter(x, a, T(1));
            ajouter(x, b, T(-1));
            if (q.sorte == Sorte::E) second(x, valeur);
            if (q.sorte == Sorte::SU) {
                std::vector<std::pair<int, T>> coefs;
                T constante;
                pilote(q.commande, coefs, constante);
                for (auto& [c, y] : coefs) ajouter(x, c, T(0) - valeur * y);
                second(x, valeur * constante);
            }
            break;
        }
        case Sorte::V:
        case Sorte::K:
            break;
        }
    }
    // Gauss-Jordan elimination.
    for (std::size_t c = 0; c < taille; ++c) {
        std::size_t pivot = taille;
        for (std::size_t r = c; r < taille; ++r)
            if (!K::Nul(m[r][c]) && (pivot == taille || K::Meilleur(m[r][c], m[pivot][c]))) pivot = r;
        if (pivot == taille) return false;
        std::swap(m[pivot], m[c]);
        for (std::size_t r = 0; r < taille; ++r) {
            if (r == c || K::Nul(m[r][c])) continue;
            const T f = m[r][c] / m[c][c];
            for (std::size_t k = c; k <= taille; ++k) m[r][k] = m[r][k] - f * m[c][k];
        }
    }
    auto x = [&m, taille](int r) {
        return m[static_cast<std::size_t>(r)][taille] / m[static_cast<std::size_t>(r)][static_cast<std::size_t>(r)];
    };
    v.assign(static_cast<std::size_t>(nets), T(0));
    for (int net = 0; net < nets; ++net)
        if (L(net) >= 0) v[static_cast<std::size_t>(net)] = x(L(net));
    i.assign(p.size(), T(0));
    for (std::size_t k = 0; k < p.size(); ++k)
        if (aux[k] >= 0) i[k] = x(aux[k]);
    return true;
}

struct ExactDC {
    using T = Q;
    static T Nombre(int64_t n, int64_t d) { return Q(n, d); }
    static bool Nul(const T& x) { return x.Nul(); }
    static bool Meilleur(const T&, const T&) { return false; }
    static T Admittance(const Piece& q, double) { return Q(q.den, q.num); }
};

struct ComplexeAC {
    using T = Complexe;
    static T Nombre(int64_t n, int64_t d) { return static_cast<double>(n) / static_cast<double>(d); }
    static bool Nul(const T& x) { return std::abs(x) < 1e-300; }
    static bool Meilleur(const T& x, const T& y) { return std::abs(x) > std::abs(y); }
    static T Admittance(const Piece& q, double omega) {
        const double v = static_cast<double>(q.num) / static_cast<double>(q.den);
        return q.sorte == Sorte::R ? Complexe(1.0 / v) : Complexe(0, omega * v);
    }
};

enum class Controle {
    Voltmetre,
    AmperemetreEtResistance,
    AmperemetreEtSourceCourant,
    AmperemetreEtSourceTension,
    AmperemetreEtInterrupteurOuvert,
    Fem,
    CourantDeSource
};
constexpr std::array kControles = {Controle::Voltmetre,
                                   Controle::AmperemetreEtResistance,
                                   Controle::AmperemetreEtSourceCourant,
                                   Controle::AmperemetreEtSourceTension,
                                   Controle::AmperemetreEtInterrupteurOuvert,
                                   Controle::Fem,
                                   Controle::CourantDeSource};

const char* NomControle(Controle c) {
    switch (c) {
    case Controle::Voltmetre: return "Voltmeter";
    case Controle::AmperemetreEtResistance: return "AmmeterAndResistor";
    case Controle::AmperemetreEtSourceCourant: return "AmmeterAndCurrentSource";
    case Controle::AmperemetreEtSourceTension: return "AmmeterAndVoltageSource";
    case Controle::AmperemetreEtInterrupteurOuvert: return "AmmeterAndOpenSwitch";
    case Controle::Fem: return "Emf";
    default: return "SourceCurrent";
    }
}

bool CommandeEnCourant(Controle c) { return c != Controle::Voltmetre && c != Controle::Fem; }

// The part that drives the source, on nets 0 (the ground) to 3; the last piece is the
// controlling one.
std::vector<Piece> PartieDeCommande(Controle c) {
    switch (c) {
    case Controle::Voltmetre:
        return {{Sorte::E, 0, 1, 12}, {Sorte::R, 1, 2, 1000}, {Sorte::R, 2, 0, 3000}, {Sorte::V, 2, 0}};
    case Controle::AmperemetreEtResistance:
        return {{Sorte::E, 0, 1, 12}, {Sorte::R, 1, 2, 1000}, {Sorte::R, 2, 0, 3000}, {Sorte::R, 3, 0, 2000},
                {Sorte::A, 2, 3}};
    case Controle::AmperemetreEtSourceCourant:
        return {{Sorte::I, 0, 1, 3, 5}, {Sorte::R, 2, 0, 1000}, {Sorte::R, 2, 0, 4000}, {Sorte::A, 1, 2}};
    case Controle::AmperemetreEtSourceTension:
        return {{Sorte::E, 0, 1, 12}, {Sorte::R, 2, 0, 1000}, {Sorte::R, 2, 0, 4000}, {Sorte::A, 1, 2}};
    case Controle::AmperemetreEtInterrupteurOuvert:
        return {{Sorte::E, 0, 1, 12}, {Sorte::R, 1, 0, 1000}, {Sorte::K, 1, 2}, {Sorte::R, 3, 0, 1000},
                {Sorte::A, 2, 3}};
    case Controle::Fem:
        return {{Sorte::R, 1, 0, 1000}, {Sorte::E, 0, 1, 12}};
    default:
        return {{Sorte::R, 1, 0, 1000}, {Sorte::I, 0, 1, 3, 5}};
    }
}

// The controlled source on nets 0 and 4, an ammeter in its branch, and its load on
// net 5 (in AC a capacitor beside the resistor).
std::vector<Piece> Source(bool tension, Controle c) {
    // Gains: k1 = 0.85 between quantities of the same kind, 2 kilo-ohms from a current
    // to a voltage, 2 millisiemens from a voltage to a current.
    Piece s{tension ? Sorte::SU : Sorte::SI, 0, 4, 17, 20};
    if (tension && CommandeEnCourant(c)) s.num = 2000, s.den = 1;
    if (!tension && !CommandeEnCourant(c)) s.num = 1, s.den = 500;
    return {s};
}
std::vector<Piece> Charge(bool ac) {
    std::vector<Piece> p{{Sorte::A, 4, 5}, {Sorte::R, 5, 0, 10000}, {Sorte::V, 5, 0}};
    if (ac) p.push_back({Sorte::C, 5, 0, 1, 10000000});
    return p;
}
constexpr int kNets = 6;

std::string Classe(Sorte s, bool ac) {
    switch (s) {
    case Sorte::R: return "CResistance";
    case Sorte::C: return "CCondensateur";
    case Sorte::E: return ac ? "CSourceTensionSinus" : "CSourceTension";
    case Sorte::I: return ac ? "CSourceCourantSinus" : "CSourceCourant";
    case Sorte::A: return ac ? "CAmperemetreSinus" : "CAmperemetre";
    case Sorte::V: return ac ? "CVoltmetreSinus" : "CVoltmetre";
    case Sorte::K: return "CInterrupteur";
    case Sorte::SU: return ac ? "CSourceTensionCommandeeSinus" : "CSourceTensionCommandee";
    default: return ac ? "CSourceCourantCommandeeSinus" : "CSourceCourantCommandee";
    }
}

// Every formula, fraction and complex fraction's text that a table holds names only the
// circuit's own quantities.
void SansQuantiteInterne(const CListeLitteraux& table) {
    int formules = 0;
    for (int32_t k = 1; k <= table.Count(); ++k) {
        auto l = table.LitteralNumero(k);
        if (!l) continue;
        SCOPED_TRACE(l->Notation());
        if (l->formule) {
            ++formules;
            std::vector<CLitteralPtr> feuilles;
            ModuleFormulesSolveur::gLitterauxDe(*l->formule.Arbre(), feuilles);
            for (const auto& f : feuilles) {
                EXPECT_NE(f->Notation().rfind('#', 0), 0u) << l->formule->Texte(false);
            }
        }
        if (l->formuleFraction) {
            EXPECT_EQ(l->formuleFraction->Texte().find('#'), std::string::npos);
        }
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l); c && c->fractionComplexe) {
            for (const auto& t : c->fractionComplexe->TextesFormules()) {
                EXPECT_EQ(t.find('#'), std::string::npos) << t;
            }
        }
    }
    EXPECT_GT(formules, 0);
}

// The orders in which the three parts (control, source, load) are drawn.
constexpr std::array<std::array<int, 3>, 6> kOrdres = {
    {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};

struct Cas {
    bool ac;
    bool tension;
    Controle controle;
    int ordre;
    bool inverse;  // the nets numbered the other way: every part turned round
};

void PrintTo(const Cas& c, std::ostream* os) {
    *os << (c.ac ? "AC " : "DC ") << (c.tension ? "voltage source " : "current source ") << NomControle(c.controle)
        << " order " << c.ordre << (c.inverse ? " reversed" : "");
}

std::string NomCas(const ::testing::TestParamInfo<Cas>& info) {
    const Cas& c = info.param;
    return std::string(c.ac ? "AC_" : "DC_") + (c.tension ? "VoltageSource_" : "CurrentSource_") +
           NomControle(c.controle) + "_Order" + std::to_string(c.ordre) + (c.inverse ? "_Reversed" : "");
}

std::vector<Cas> TousLesCas() {
    std::vector<Cas> cas;
    for (bool ac : {false, true})
        for (bool tension : {true, false})
            for (Controle c : kControles)
                for (int ordre = 0; ordre < static_cast<int>(kOrdres.size()); ++ordre)
                    for (bool inverse : {false, true}) cas.push_back({ac, tension, c, ordre, inverse});
    return cas;
}

class SourcesCommandees : public ::testing::TestWithParam<Cas> {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
    }
    void TearDown() override {
        simulateur.reset();
        platform::SetUserCancelledHook(nullptr);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // Draws the parts in the case's order, gives the values and the control, and
    // switches on; `pieces` then holds the pieces as drawn (terminal 1 on the smaller
    // net), `blocs` their blocks.
    void Allumer(const Cas& c) {
        if (c.ac) schema = std::make_shared<CSchemaAC>();
        else schema = std::make_shared<CSchema>();
        Dessin dessin(*schema);
        const std::array<std::vector<Piece>, 3> parties = {PartieDeCommande(c.controle), Source(c.tension, c.controle),
                                                           Charge(c.ac)};
        const int commande = static_cast<int>(parties[0].size()) - 1;
        auto net = [&c](int n) { return c.inverse ? kNets - 1 - n : n; };
        int indexCommande = -1, indexSource = -1;
        for (int partie : kOrdres[static_cast<std::size_t>(c.ordre)]) {
            const auto& liste = parties[static_cast<std::size_t>(partie)];
            for (std::size_t k = 0; k < liste.size(); ++k) {
                Piece q = liste[k];
                const int a = net(q.a), b = net(q.b);
                q.a = std::min(a, b);
                q.b = std::max(a, b);
                if (partie == 0 && static_cast<int>(k) == commande) indexCommande = static_cast<int>(pieces.size());
                if (partie == 1) indexSource = static_cast<int>(pieces.size());
                blocs.push_back(dessin.Dipole(Classe(q.sorte, c.ac), a, b));
                pieces.push_back(q);
            }
        }
        ASSERT_GE(indexCommande, 0);
        ASSERT_GE(indexSource, 0);
        pieces[static_cast<std::size_t>(indexSource)].commande = indexCommande;
        masse = net(0);
        dessin.Masse(masse);
        // A label on every net drawn but the ground's, in an order that lets them share rows.
        for (int premier : {masse % 2 == 0 ? 2 : 1, masse % 2 == 0 ? 1 : 0})
            for (int n = premier; n < kNets; n += 2)
                if (n != masse && std::any_of(pieces.begin(), pieces.end(),
                                              [n](const Piece& q) { return q.a == n || q.b == n; }))
                    etiquettes.push_back({dessin.Etiquette(n), n});
        dessin.Construire();
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            auto l = blocs[k]->GetLitteral();
            if (!l || pieces[k].num == 0) continue;
            const double v = static_cast<double>(pieces[k].num) / static_cast<double>(pieces[k].den);
            if (auto cx = std::dynamic_pointer_cast<CLitteralComplexe>(l)) cx->leModule->valeur = v;
            else l->valeur = v;
        }
        auto s = blocs[static_cast<std::size_t>(indexSource)];
        std::string texte = s->Nomenclature();
        texte = texte.substr(0, texte.rfind(ConstantesApp::gTAB) + ConstantesApp::gTAB.size()) +
                blocs[static_cast<std::size_t>(indexCommande)]->GetLitteral()->Notation();
        bool dessinModifie = false, plusieurs = false, valeur = false;
        ASSERT_TRUE(s->ChangementProprietes(texte, *schema, dessinModifie, plusieurs, valeur)) << texte;
        // Half of the AC cases at another frequency than the schema's first one.
        if (auto ac = std::dynamic_pointer_cast<CSchemaAC>(schema); ac && c.ordre % 2 == 1) {
            ASSERT_TRUE(ac->ChangerProprieteFrequence("2.5\tkHz"));
        }
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        if (c.ac) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement())
            << circuit->MessageErreurResolution() << simulateur->laStructure->erreurAnalyse;
    }

    // Each reading (ammeters, voltmeters, labels) as `comparer` (notation, the value's
    // index in the potentials or the currents) sees it.
    template <class T, class F>
    void Lectures(const std::vector<T>& v, const std::vector<T>& i, F comparer) {
        int lues = 0;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const Piece& q = pieces[k];
            if (q.sorte != Sorte::A && q.sorte != Sorte::V) continue;
            const std::string n = blocs[k]->GetLitteral()->Notation();
            const auto U = [](int net) { return static_cast<std::size_t>(net); };
            comparer(n, q.sorte == Sorte::A ? i[k] : v[U(q.a)] - v[U(q.b)]);
            ++lues;
        }
        for (auto& [e, net] : etiquettes) {
            comparer(e->GetLitteral()->Notation(), v[static_cast<std::size_t>(net)]);
            ++lues;
        }
        EXPECT_GT(lues, 0);
    }

    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CSimulateur> simulateur;
    std::vector<Piece> pieces;
    std::vector<std::shared_ptr<CBloc>> blocs;
    std::vector<std::pair<std::shared_ptr<CEtiquettePotentiel>, int>> etiquettes;
    int masse = 0;
};

} // namespace

TEST_P(SourcesCommandees, ReadAsTheNodalSolveAndNameNoQuantityOfTheSolver) {
    const Cas c = GetParam();
    Allumer(c);
    if (HasFatalFailure()) return;
    auto table = simulateur->GetCircuit()->Litteraux();
    ASSERT_NE(table, nullptr);
    if (!c.ac) {
        rationnels_exacts::gDebordement = false;
        std::vector<Q> v, i;
        ASSERT_TRUE(Resoudre<ExactDC>(pieces, kNets, masse, 0, v, i));
        ASSERT_FALSE(rationnels_exacts::gDebordement);
        Lectures(v, i, [&table](const std::string& n, const Q& attendu) {
            SCOPED_TRACE(n + " = " + rationnels_exacts::Texte(attendu));
            auto l = table->GetLitteral(n);
            ASSERT_NE(l, nullptr);
            const double x = attendu.Double();
            EXPECT_NEAR(l->valeur, x, 1e-9 * (1 + std::fabs(x)));
        });
    } else {
        auto ac = std::dynamic_pointer_cast<CSchemaAC>(schema);
        ASSERT_NE(ac, nullptr);
        std::vector<Complexe> v, i;
        ASSERT_TRUE(Resoudre<ComplexeAC>(pieces, kNets, masse, ac->GetPulsation()->valeur(), v, i));
        Lectures(v, i, [&table](const std::string& n, const Complexe& attendu) {
            SCOPED_TRACE(n);
            auto l = std::dynamic_pointer_cast<CLitteralComplexe>(table->GetLitteral(n));
            ASSERT_NE(l, nullptr);
            const double m = std::abs(attendu);
            EXPECT_NEAR(l->leModule->valeur, m, 1e-9 * (1 + m));
            if (m > 1e-9) {
                EXPECT_LT(std::abs(std::polar(1.0, l->argument->valeur) - std::polar(1.0, std::arg(attendu))), 1e-9);
            }
        });
    }
    SansQuantiteInterne(*table);
}

INSTANTIATE_TEST_SUITE_P(EveryControlAndOrder, SourcesCommandees, ::testing::ValuesIn(TousLesCas()), NomCas);

namespace {

// A DC circuit drawn piece by piece, each piece with its block and its value, against
// the exact nodal solve of `oracle` (which may hold pieces that stand for a model, such
// as a transistor's, and are not drawn).
class CircuitCommande : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        Nouveau();
    }
    void TearDown() override {
        simulateur.reset();
        platform::SetUserCancelledHook(nullptr);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    // An empty schema, and nothing of the circuit before.
    void Nouveau() {
        simulateur.reset();
        schema = std::make_shared<CSchema>();
        dessin = std::make_unique<Dessin>(*schema);
        oracle.clear();
        dessines.clear();
        commandes.clear();
        apres.clear();
    }
    // A drawn piece, in the oracle too; its index there.
    int D(Piece q) {
        const int a = q.a, b = q.b;
        q.a = std::min(a, b);
        q.b = std::max(a, b);
        dessines.push_back({dessin->Dipole(Classe(q.sorte, false), a, b), static_cast<int>(oracle.size())});
        oracle.push_back(q);
        return static_cast<int>(oracle.size()) - 1;
    }
    void Allumer(int masse, int nets) {
        masse_ = masse;
        nets_ = nets;
        dessin->Masse(masse);
        dessin->Construire();
        for (auto& [bloc, k] : dessines) {
            const Piece& q = oracle[static_cast<std::size_t>(k)];
            if (auto l = bloc->GetLitteral(); l && q.num != 0)
                l->valeur = static_cast<double>(q.num) / static_cast<double>(q.den);
        }
        for (auto& [k, meter] : commandes) {
            auto s = Bloc(k);
            std::string texte = s->Nomenclature();
            texte = texte.substr(0, texte.rfind(ConstantesApp::gTAB) + ConstantesApp::gTAB.size()) +
                    Bloc(meter)->GetLitteral()->Notation();
            bool dessinModifie = false, plusieurs = false, valeur = false;
            ASSERT_TRUE(s->ChangementProprietes(texte, *schema, dessinModifie, plusieurs, valeur)) << texte;
        }
        for (auto& f : apres) f();
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement())
            << circuit->MessageErreurResolution() << simulateur->laStructure->erreurAnalyse;
    }
    // Every meter reads as the exact solve says, and no formula names a solver's own
    // quantity.
    void Verifier() {
        rationnels_exacts::gDebordement = false;
        std::vector<Q> v, i;
        ASSERT_TRUE(Resoudre<ExactDC>(oracle, nets_, masse_, 0, v, i));
        ASSERT_FALSE(rationnels_exacts::gDebordement);
        auto table = simulateur->GetCircuit()->Litteraux();
        int lues = 0;
        for (auto& [bloc, k] : dessines) {
            const Piece& q = oracle[static_cast<std::size_t>(k)];
            if (q.sorte != Sorte::A && q.sorte != Sorte::V) continue;
            const Q attendu = q.sorte == Sorte::A ? i[static_cast<std::size_t>(k)]
                                                  : v[static_cast<std::size_t>(q.a)] - v[static_cast<std::size_t>(q.b)];
            const std::string n = bloc->GetLitteral()->Notation();
            SCOPED_TRACE(n + " = " + rationnels_exacts::Texte(attendu));
            auto l = table->GetLitteral(n);
            ASSERT_NE(l, nullptr);
            EXPECT_NEAR(l->valeur, attendu.Double(), 1e-9 * (1 + std::fabs(attendu.Double())));
            ++lues;
        }
        EXPECT_GT(lues, 0);
        SansQuantiteInterne(*table);
    }
    std::shared_ptr<CBloc> Bloc(int k) const {
        for (auto& [bloc, n] : dessines)
            if (n == k) return bloc;
        return nullptr;
    }

    std::shared_ptr<CSchema> schema;
    std::unique_ptr<Dessin> dessin;
    std::unique_ptr<CSimulateur> simulateur;
    std::vector<Piece> oracle;
    std::vector<std::pair<std::shared_ptr<CBloc>, int>> dessines;
    std::vector<std::pair<int, int>> commandes;  // a controlled source and the meter that drives it
    std::vector<std::function<void()>> apres;
    int masse_ = 0, nets_ = 0;
};

} // namespace

// A transistor whose base a current source feeds: its collector current is beta times
// the source's current, whether the transistor is drawn before or after the source.
TEST_F(CircuitCommande, TransistorWhoseBaseACurrentSourceFeeds) {
    for (bool transistorDAbord : {false, true}) {
        SCOPED_TRACE(transistorDAbord);
        Nouveau();
        // Nets: 0 the ground (emitter), 1 the base, 2 the collector, 3 beside the
        // ammeter, 4 the supply; 5 inside the base-emitter model.
        std::shared_ptr<CTransistor> t;
        auto transistor = [&] {
            t = std::dynamic_pointer_cast<CTransistor>(dessin->Tripole("CTransistor", 1, 2, 0));
            ASSERT_NE(t, nullptr);
        };
        if (transistorDAbord) transistor();
        D({Sorte::I, 0, 1, -1, 50000});  // 20 uA into the base
        D({Sorte::E, 0, 4, -12});         // the supply at +12 V
        D({Sorte::R, 3, 4, 1000});
        D({Sorte::A, 2, 3});
        D({Sorte::V, 0, 2});
        if (!transistorDAbord) transistor();
        // The transistor in its linear mode: an ammeter and the threshold from the base
        // to the emitter, beta times that current from the collector to the emitter.
        const int ib = static_cast<int>(oracle.size());
        oracle.push_back({Sorte::A, 1, 5});
        oracle.push_back({Sorte::E, 0, 5, -3, 5});
        oracle.push_back({Sorte::SI, 0, 2, 100, 1, ib});
        apres.push_back([&t] {
            t->Beta()->valeur = 100;
            t->TensionSeuil()->valeur = 0.6;
        });
        Allumer(0, 6);
        Verifier();
    }
}

// A current-controlled source driven by an ammeter in series with another one, itself
// driven by an ammeter in series with an independent current source: the gains multiply,
// in every drawing order of the three parts.
TEST_F(CircuitCommande, ChainOfCurrentControlledSources) {
    for (const auto& ordre : kOrdres) {
        SCOPED_TRACE(std::to_string(ordre[0]) + std::to_string(ordre[1]) + std::to_string(ordre[2]));
        Nouveau();
        int a1 = -1, s1 = -1, a2 = -1, s2 = -1;
        for (int partie : ordre) {
            if (partie == 0) {
                D({Sorte::I, 0, 1, 3, 5});
                a1 = D({Sorte::A, 1, 2});
                D({Sorte::R, 2, 0, 1000});
                D({Sorte::R, 2, 0, 3000});
            } else if (partie == 1) {
                s1 = D({Sorte::SI, 0, 3, 17, 20});
                a2 = D({Sorte::A, 3, 4});
                D({Sorte::R, 4, 0, 2000});
                D({Sorte::R, 4, 0, 2000});
            } else {
                s2 = D({Sorte::SU, 0, 5, 500});
                D({Sorte::R, 5, 6, 1000});
                D({Sorte::A, 6, 0});
                D({Sorte::V, 5, 0});
            }
        }
        oracle[static_cast<std::size_t>(s1)].commande = a1;
        oracle[static_cast<std::size_t>(s2)].commande = a2;
        commandes = {{s1, a1}, {s2, a2}};
        Allumer(0, 7);
        Verifier();
    }
}
