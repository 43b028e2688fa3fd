#pragma once
// What the equivalent-dipole tests share: circuits drawn through a real schema (the
// drawing helper of the analysis tests) with point labels on the nets, and two
// independent solves of the drawn network between two nets: exact rationals for DC
// (open-circuit voltage and short-circuit current by nodal analysis) and
// std::complex nodal analysis for AC.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/DessinCircuit.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CSegment.h"
#include "circuit/CircuitTestSupport.h"
#include "common/GaussComplexe.h"
#include "common/RationnelsExacts.h"
#include "core/App.h"
#include "core/ConstantesApp.h"
#include "editor/ModuleRessourcesEditeur.h"
#include "formulas/CCreateurFormule2D.h"
#include "formulas/ModuleFormules2D.h"
#include "geometry/CPosition.h"

namespace dipole_test {

// Pictures by name for the buttons: a plain square of a colour of the name's own.
inline void InstallerImages() {
    ModuleRessourcesEditeur::gFournisseurImages = [](const std::string& nom) {
        QPixmap p(25, 25);
        p.fill(QColor::fromHsv(static_cast<int>(std::hash<std::string>{}(nom) % 360), 200, 200));
        return p;
    };
}

inline void Initialiser() {
    InstallerImages();
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    App::policeApplication = "Arial";
    App::taillePoliceApplication = 12;
    CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
}

// ---------------------------------------------------------------- exact rationals

using rationnels_exacts::Q;

// Gaussian elimination over the rationals; false when singular.
inline bool ResoudreQ(std::vector<std::vector<Q>> m, std::vector<Q> b, std::vector<Q>& x) {
    const size_t n = b.size();
    for (size_t r = 0; r < n; ++r) {
        m[r].resize(n);
        m[r].push_back(b[r]);
    }
    if (!rationnels_exacts::EliminationGaussJordan(m)) return false;
    x.resize(n);
    for (size_t c = 0; c < n; ++c) x[c] = m[c][n] / m[c][c];
    return true;
}

// A DC network of resistors, voltage sources (V(a) − V(b) = E) and current sources
// (driving I out of a, into the net a from outside: I flows b → a through it).
struct ReseauDC {
    enum Genre { R, E, I };
    struct Element {
        Genre genre;
        int a, b;
        long long valeur;
    };
    int nbNoeuds = 0;
    std::vector<Element> elements;
    void Ajouter(Genre g, int a, int b, long long v) {
        nbNoeuds = std::max(nbNoeuds, std::max(a, b) + 1);
        elements.push_back({g, a, b, v});
    }
    // Potentials with the net `masse` at 0, plus the currents of the voltage sources
    // (a → b through the source) at the end; false when singular.
    bool Resoudre(int masse, std::vector<Q>& v, std::vector<Q>& courants) const {
        const size_t nn = static_cast<size_t>(nbNoeuds);
        std::vector<size_t> aux(elements.size(), 0);
        size_t n = nn;
        for (size_t k = 0; k < elements.size(); ++k)
            if (elements[k].genre == E) aux[k] = n++;
        std::vector<std::vector<Q>> m(n, std::vector<Q>(n));
        std::vector<Q> rhs(n);
        for (size_t k = 0; k < elements.size(); ++k) {
            const auto& e = elements[k];
            const size_t a = static_cast<size_t>(e.a), b = static_cast<size_t>(e.b);
            if (e.genre == R) {
                Q g = Q(1) / Q(e.valeur);
                m[a][a] = m[a][a] + g;
                m[b][b] = m[b][b] + g;
                m[a][b] = m[a][b] - g;
                m[b][a] = m[b][a] - g;
            } else if (e.genre == I) {
                rhs[a] = rhs[a] + Q(e.valeur);
                rhs[b] = rhs[b] - Q(e.valeur);
            } else {
                const size_t x = aux[k];
                m[a][x] = m[a][x] + Q(1);
                m[b][x] = m[b][x] - Q(1);
                m[x][a] = m[x][a] + Q(1);
                m[x][b] = m[x][b] - Q(1);
                rhs[x] = Q(e.valeur);
            }
        }
        const size_t r = static_cast<size_t>(masse);
        for (auto& c : m[r]) c = Q(0);
        m[r][r] = Q(1);
        rhs[r] = Q(0);
        std::vector<Q> x;
        if (!ResoudreQ(m, rhs, x)) return false;
        v.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(nn));
        courants.assign(x.begin() + static_cast<std::ptrdiff_t>(nn), x.end());
        return true;
    }
    // The open-circuit voltage V(p) − V(q) and the current that a short from p to q
    // carries from p to q. False when either solve is singular.
    bool Dipole(int p, int q, Q& voc, Q& isc) const {
        std::vector<Q> v, c;
        if (!Resoudre(q, v, c)) return false;
        voc = v[static_cast<size_t>(p)] - v[static_cast<size_t>(q)];
        ReseauDC court = *this;
        court.Ajouter(E, p, q, 0);
        if (!court.Resoudre(q, v, c)) return false;
        isc = c.back();
        return true;
    }
    // The resistance seen between p and q: every source off, 1 A driven into p.
    bool Resistance(int p, int q, Q& req) const {
        ReseauDC passif;
        for (auto e : elements) {
            if (e.genre != R) e.valeur = 0;
            if (e.genre == I) continue;
            passif.Ajouter(e.genre, e.a, e.b, e.valeur);
        }
        passif.Ajouter(I, p, q, 1);
        std::vector<Q> v, c;
        if (!passif.Resoudre(q, v, c)) return false;
        req = v[static_cast<size_t>(p)] - v[static_cast<size_t>(q)];
        return true;
    }
};

// ---------------------------------------------------------------- complex nodal analysis

using Complexe = std::complex<double>;

inline bool ResoudreC(std::vector<std::vector<Complexe>> m, std::vector<Complexe> b, std::vector<Complexe>& x) {
    return gauss_complexe::Resoudre(std::move(m), std::move(b), x);
}

// An AC network: R, L, C, voltage sources (V(a) − V(b) = E, phase 0) and current sources
// (driving I out of a), at the angular frequency omega.
struct ReseauAC {
    enum Genre { R, L, C, E, I };
    struct Element {
        Genre genre;
        int a, b;
        double valeur;
    };
    int nbNoeuds = 0;
    double omega = 0;
    std::vector<Element> elements;
    void Ajouter(Genre g, int a, int b, double v) {
        nbNoeuds = std::max(nbNoeuds, std::max(a, b) + 1);
        elements.push_back({g, a, b, v});
    }
    bool Resoudre(int masse, std::vector<Complexe>& v, std::vector<Complexe>& courants) const {
        const size_t nn = static_cast<size_t>(nbNoeuds);
        std::vector<size_t> aux(elements.size(), 0);
        size_t n = nn;
        for (size_t k = 0; k < elements.size(); ++k)
            if (elements[k].genre == E) aux[k] = n++;
        std::vector<std::vector<Complexe>> m(n, std::vector<Complexe>(n, 0.0));
        std::vector<Complexe> rhs(n, 0.0);
        const Complexe j(0, 1);
        for (size_t k = 0; k < elements.size(); ++k) {
            const auto& e = elements[k];
            const size_t a = static_cast<size_t>(e.a), b = static_cast<size_t>(e.b);
            Complexe y = 0;
            if (e.genre == R) y = 1.0 / e.valeur;
            if (e.genre == L) y = 1.0 / (j * omega * e.valeur);
            if (e.genre == C) y = j * omega * e.valeur;
            if (e.genre == R || e.genre == L || e.genre == C) {
                m[a][a] += y, m[b][b] += y, m[a][b] -= y, m[b][a] -= y;
            } else if (e.genre == I) {
                rhs[a] += e.valeur, rhs[b] -= e.valeur;
            } else {
                const size_t x = aux[k];
                m[a][x] += 1.0, m[b][x] -= 1.0, m[x][a] += 1.0, m[x][b] -= 1.0;
                rhs[x] = e.valeur;
            }
        }
        const size_t r = static_cast<size_t>(masse);
        for (auto& c : m[r]) c = 0.0;
        m[r][r] = 1.0;
        rhs[r] = 0.0;
        std::vector<Complexe> x;
        if (!ResoudreC(m, rhs, x)) return false;
        v.assign(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(nn));
        courants.assign(x.begin() + static_cast<std::ptrdiff_t>(nn), x.end());
        return true;
    }
    bool Dipole(int p, int q, Complexe& voc, Complexe& isc) const {
        std::vector<Complexe> v, c;
        if (!Resoudre(q, v, c)) return false;
        voc = v[static_cast<size_t>(p)] - v[static_cast<size_t>(q)];
        ReseauAC court = *this;
        court.Ajouter(E, p, q, 0);
        if (!court.Resoudre(q, v, c)) return false;
        isc = c.back();
        return true;
    }
    // The impedance seen between p and q: every source off, 1 A driven into p.
    bool Impedance(int p, int q, Complexe& z) const {
        ReseauAC passif;
        passif.omega = omega;
        for (auto e : elements) {
            if (e.genre == I) continue;
            if (e.genre == E) e.valeur = 0;
            passif.Ajouter(e.genre, e.a, e.b, e.valeur);
        }
        passif.Ajouter(I, p, q, 1);
        std::vector<Complexe> v, c;
        if (!passif.Resoudre(q, v, c)) return false;
        z = v[static_cast<size_t>(p)] - v[static_cast<size_t>(q)];
        return true;
    }
};

// ---------------------------------------------------------------- drawn circuits

// A circuit drawn on a real schema, every net a vertical bus; point labels stand at the
// lower ends of the buses, drawn on by 3 rows, and take the schema's default names (A, B, C ...).
struct CircuitDessine {
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<dessin_test::Dessin> dessin;
    std::map<int, std::string> poles;  // net -> label name
    std::map<int, std::shared_ptr<CBloc>> etiquettes;

    explicit CircuitDessine(bool ac)
        : CircuitDessine(ac ? std::shared_ptr<CSchema>(std::make_shared<CSchemaAC>()) : std::make_shared<CSchema>()) {}
    // Drawn into a document's own schema.
    explicit CircuitDessine(std::shared_ptr<CSchema> s) : schema(std::move(s)) {
        dessin = std::make_unique<dessin_test::Dessin>(*schema);
    }
    std::shared_ptr<CBloc> D(const std::string& classe, int a, int b, double valeur) {
        auto bloc = dessin->Dipole(classe, a, b);
        valeurs.push_back({bloc, valeur});
        return bloc;
    }
    // Draws everything; then the values, then a point label on each net asked for.
    void Construire(const std::vector<int>& netsPoles, bool masse = true) {
        if (masse) dessin->Masse(0);
        dessin->Construire();
        for (auto& [bloc, v] : valeurs) Valeur(bloc, v);
        const int32_t bas = schema->CadreSchema()->bas();
        for (int net : netsPoles) {
            auto e = std::dynamic_pointer_cast<CBloc>(schema->NouvelElementSchema("CEtiquettePoint"));
            ASSERT_TRUE(e);
            // The bus is drawn on by 3 rows, the label at its new end.
            const int32_t x = 8 * net + 2;
            auto fil = std::make_shared<CSegment>(CPosition(x, bas), CPosition(x, bas + 3));
            ASSERT_TRUE(schema->InsertionElement(fil));
            e->DeplacerALaPosition(CPosition(x, bas + 3));
            ASSERT_TRUE(schema->InsertionElement(e)) << "label on net " << net;
            poles[net] = e->GetLitteral()->Notation();
            etiquettes[net] = e;
        }
    }
    static void Valeur(const std::shared_ptr<CBloc>& bloc, double v) {
        auto l = bloc->GetLitteral();
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->leModule->valeur = v;
        else l->valeur = v;
    }
    std::vector<std::pair<std::shared_ptr<CBloc>, double>> valeurs;
};

inline bool Proche(double a, double b) { return std::fabs(a - b) <= 1e-9 * (1 + std::fabs(b)); }

// A waiting window that records its road and may press Stop as soon as it opens.
class FenetreAttenteEssai : public ModuleCalculSimulateur::IFenetreAttente {
public:
    void Preparer(std::function<void()> a) override {
        ++ouvertures;
        arret = std::move(a);
    }
    void SignalerFin() override { ++fins; }
    void Attendre() override {
        if (arreter && arret) arret();
        arretPresse = true;
    }
    int ouvertures = 0, fins = 0;
    bool arreter = false;
    std::atomic<bool> arretPresse{false};
    std::function<void()> arret;
};

// A modeller of the kind M over a drawn circuit, made by `Dessiner`.
template <class M>
class ModeliseurTest : public ::testing::Test {
public:
    void SetUp() override { Initialiser(); }
    void TearDown() override {
        modeliseur.reset();
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    // Draws the circuit with labels on the nets asked for and makes the modeller.
    void Dessiner(CircuitDessine& c, const std::vector<int>& nets) {
        c.Construire(nets);
        modeliseur = std::make_unique<M>(c.schema);
    }

    std::unique_ptr<M> modeliseur;
};

} // namespace dipole_test
