// The DC solver, its solution and its facade: circuits built as the analyser leaves
// them, solved, and every current, potential and reading compared with an independent
// modified nodal analysis at the literals' values; the operating-point choice of
// diodes and amplifiers, a value change, the failures and the user's stop.
#include <pthread.h>

#include <random>
#include <thread>

#include "SolveurTestSupport.h"
#include "algebra/CDepassementPile.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteralCompose.h"
#include "analysis/CCircuit.h"
#include "analysis/CDipoleDiode.h"
#include "analysis/CDipoleEntreeAO.h"
#include "analysis/CDipoleResistance.h"
#include "analysis/CDipoleSourceCourant.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/CThreadResolution.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "platform/Thread.h"

using namespace solveur_test;
using analyse_test::AnalyseTest;

namespace {

void Echelle(Reseau& r, int sections);

class Solveur : public AnalyseTest {
protected:
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
        AnalyseTest::TearDown();
    }
    void Resoudre(Reseau& r) {
        structure = std::make_shared<CStructure>(0);
        r.Construire(*structure);
        solution = std::make_shared<CSolution>(0, structure);
        circuit = std::make_unique<CCircuit>(solution);
        solveur.Resolution(structure, solution, circuit.get());
    }
    // The structure of the 4-section ladder drawn in `r` and a new solution with its
    // facade, for a run on the resolution thread.
    std::shared_ptr<CCircuit> EchelleAResoudre(Reseau& r) {
        Echelle(r, 4);
        structure = std::make_shared<CStructure>(0);
        r.Construire(*structure);
        solution = std::make_shared<CSolution>(0, structure);
        return std::make_shared<CCircuit>(solution);
    }
    double Valeur(const std::string& n) const {
        auto l = solution->litteraux->GetLitteral(n);
        EXPECT_TRUE(l) << n;
        return l ? l->valeur : NAN;
    }
    // Every branch current, potential and meter reading against the oracle.
    void Comparer(const Reseau& r) {
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << solution->erreurResolution;
        std::vector<double> v, i;
        ASSERT_TRUE(r.Oracle(v, i));
        const double tol = 1e-9;
        auto proche = [tol](double a, double b) { return std::fabs(a - b) <= tol * (1 + std::fabs(b)); };
        for (size_t n = 0; n < structure->equipotentielle.size(); ++n)
            EXPECT_PRED2(proche, Valeur("#V" + std::to_string(n + 1)), v[n]) << "potential " << n;
        for (size_t k = 0; k < structure->branche.size(); ++k) {
            auto& b = structure->branche[k];
            size_t e = 0;
            while (r.elements[e].modele != b->dipole[0]) ++e;
            const double attendu = b->direct[0] ? i[e] : -i[e];
            EXPECT_PRED2(proche, Valeur("#I" + std::to_string(k + 1)), attendu) << "branch " << k + 1;
        }
        for (size_t k = 0; k < r.elements.size(); ++k) {
            const auto& e = r.elements[k];
            if (auto a = std::dynamic_pointer_cast<CDipoleAmperemetre>(e.modele)) {
                EXPECT_PRED2(proche, Valeur(a->intensite->Notation()), i[k]);
            }
            if (auto vm = std::dynamic_pointer_cast<CDipoleVoltmetre>(e.modele)) {
                EXPECT_PRED2(proche, Valeur(vm->tension->Notation()),
                             v[static_cast<size_t>(e.a)] - v[static_cast<size_t>(e.b)]);
            }
        }
        for (auto& [n, noms] : r.etiquettes)
            for (auto& nom : noms) EXPECT_PRED2(proche, Valeur(nom), v[static_cast<size_t>(n)]);
    }
    static std::function<double()> De(const CLitteralPtr& l) {
        return [l] { return l->valeur; };
    }
    std::shared_ptr<CStructure> structure;
    std::shared_ptr<CSolution> solution;
    std::unique_ptr<CCircuit> circuit;
    CSolveur solveur;
};

CDipoleModeleAnalysePtr R(Reseau& r, const std::string& n, double v, int a, int b) {
    auto l = r.Lit(n, v, 10);
    auto m = std::make_shared<CDipoleResistance>(l);
    r.Ajouter(m, a, b, Genre::R, [l] { return l->valeur; });
    return m;
}
CDipoleModeleAnalysePtr E(Reseau& r, const std::string& n, double v, int a, int b) {
    auto l = r.Lit(n, v, 5);
    auto m = std::make_shared<CDipoleSourceTension>(l);
    r.Ajouter(m, a, b, Genre::E, [l] { return l->valeur; });
    return m;
}
CDipoleModeleAnalysePtr I(Reseau& r, const std::string& n, double v, int a, int b) {
    auto l = r.Lit(n, v, 2);
    auto m = std::make_shared<CDipoleSourceCourant>(l);
    r.Ajouter(m, a, b, Genre::I, [l] { return l->valeur; });
    return m;
}
int A(Reseau& r, const std::string& n, int a, int b) {
    auto l = r.Lit(n, 0, 1);
    l->nature = 0;
    return r.Ajouter(std::make_shared<CDipoleAmperemetre>(l), a, b, Genre::Amperemetre);
}
int V(Reseau& r, const std::string& n, int a, int b) {
    auto l = r.Lit(n, 0, 4);
    l->nature = 0;
    return r.Ajouter(std::make_shared<CDipoleVoltmetre>(l), a, b, Genre::Ouvert);
}
// A ladder of `sections` sections behind a 5 V source E: RSk in series, RPk to the ground.
void Echelle(Reseau& r, int sections) {
    E(r, "E", 5, 1, 0);
    for (int k = 1; k <= sections; ++k) {
        R(r, "RS" + std::to_string(k), 10.0 * k, k, k + 1);
        R(r, "RP" + std::to_string(k), 100.0 + k, k + 1, 0);
    }
}
// An op-amp "A1" saturating at ±12 V, its output between node `sortie` and the
// ground, its + input at `plus` and its − input at `moins`. Returns its output model.
std::shared_ptr<CDipoleSortieAO> AO(Reseau& r, int sortie, int plus, int moins) {
    auto vh = r.Lit("VH", 12, 4), vb = r.Lit("VB", -12, 4);
    auto modeleSortie = std::make_shared<CDipoleSortieAO>("A1", vh, vb);
    auto entree = std::make_shared<CDipoleEntreeAO>("A1");
    modeleSortie->IDmodeleEntree = entree->IDmodele;
    const int ks = r.Ajouter(modeleSortie, sortie, 0, Genre::AOSortie);
    r.elements[static_cast<size_t>(ks)].c1 = plus;
    r.elements[static_cast<size_t>(ks)].c2 = moins;
    r.elements[static_cast<size_t>(ks)].selonEtat = [vh, vb](int etat, double& v) {
        if (etat == 3) return Genre::AOSortie;
        v = etat == 1 ? vh->valeur : vb->valeur;
        return Genre::E;
    };
    r.Ajouter(entree, plus, moins, Genre::Ouvert);
    r.composants.push_back(
        std::make_shared<ComposantTest>("A1", 3, std::vector<CDipoleModelePtr>{modeleSortie, entree}));
    return modeleSortie;
}

} // namespace

// The unknowns are named in branch then equipotential order; the reference potential
// alone is a constant; the schema's quantities exclude them.
TEST_F(Solveur, DividerWithMetersAndLabel) {
    Reseau r;
    E(r, "E", 12, 1, 0);
    R(r, "R1", 1000, 1, 2);
    A(r, "IA", 2, 3);
    R(r, "R2", 2000, 3, 0);
    V(r, "UV", 3, 0);
    r.etiquettes[3] = {"VS", "VT"};
    r.Lit("VS", 0, 3);
    r.Lit("VT", 0, 3);
    Resoudre(r);
    Comparer(r);
    EXPECT_NEAR(Valeur("UV"), 8.0, 1e-12);
    EXPECT_NEAR(Valeur("IA"), 0.004, 1e-15);
    for (const auto& n : solution->notationGrandeurNumeriqueSchema) EXPECT_NE(n[0], '#');
    auto res = circuit->ResultatsResolution();
    EXPECT_EQ(res->EnTeteResultats(), "Circuit solved");
    ASSERT_EQ(res->formuleGrandeurMesuree.size(), res->valeurGrandeurMesuree.size());
    EXPECT_EQ(res->formuleGrandeurMesuree.size(), 4u);  // IA, UV, VS, VT
    EXPECT_TRUE(res->etatCircuit().empty());
    // Formula check: the ammeter reading's fraction is E/(R1+R2), at other values too.
    auto ia = solution->litteraux->GetLitteral("IA");
    ASSERT_TRUE(ia->formuleFraction);
    solution->litteraux->GetLitteral("R1")->valeur = 3;
    solution->litteraux->GetLitteral("R2")->valeur = 5;
    EXPECT_NEAR(ia->formuleFraction->ValeurNumerique(), 12.0 / 8, 1e-12);
    auto constants = circuit->LitterauxConstants();
    EXPECT_TRUE(constants->HasKey("E"));
    EXPECT_FALSE(constants->HasKey("#I1"));
    EXPECT_FALSE(constants->HasKey("IA"));
}

TEST_F(Solveur, BridgeLadderAndSourcesTable) {
    struct Cas {
        const char* nom;
        std::function<void(Reseau&)> faire;
    };
    const std::vector<Cas> cas = {
        {"wheatstone", [](Reseau& r) {
             E(r, "E", 10, 1, 0);
             R(r, "R1", 100, 1, 2); R(r, "R2", 220, 2, 0);
             R(r, "R3", 330, 1, 3); R(r, "R4", 470, 3, 0);
             A(r, "IG", 2, 4); R(r, "RG", 50, 4, 3);
         }},
        {"ladder", [](Reseau& r) {
             Echelle(r, 4);
         }},
        {"current source", [](Reseau& r) {
             I(r, "I1", 0.01, 1, 0);
             R(r, "R1", 100, 1, 0); R(r, "R2", 50, 1, 2); R(r, "R3", 70, 2, 0);
             E(r, "E", 3, 2, 0);
         }},
        {"reversed meters", [](Reseau& r) {
             E(r, "E", 9, 0, 1);
             R(r, "R1", 10, 1, 2);
             A(r, "IA", 0, 2);
             V(r, "UV", 0, 1);
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Reseau r;
        c.faire(r);
        Resoudre(r);
        Comparer(r);
    }
}

// Seeded random resistor networks with a voltage and a current source.
TEST_F(Solveur, RandomNetworksAgainstNodalAnalysis) {
    std::mt19937 gen(20261217);
    for (int essai = 0; essai < 12; ++essai) {
        SCOPED_TRACE(essai);
        Reseau r;
        std::uniform_int_distribution<int> nb(4, 7), val(1, 99);
        const int n = nb(gen);
        int k = 0;
        for (int x = 1; x < n; ++x) {
            std::uniform_int_distribution<int> p(0, x - 1);
            R(r, "R" + std::to_string(++k), val(gen), x, p(gen));
        }
        for (int extra = 0; extra < n; ++extra) {
            std::uniform_int_distribution<int> p(0, n - 1);
            int a = p(gen), b = p(gen);
            if (a == b) continue;
            R(r, "R" + std::to_string(++k), val(gen), a, b);
        }
        E(r, "E", val(gen), n - 1, 0);
        I(r, "IS", val(gen) / 100.0, 1, 2);
        Resoudre(r);
        Comparer(r);
        // The formulas are functions of the values: new values, no new solve.
        for (auto& l : r.litteraux) l->valeur = val(gen);
        EXPECT_EQ(circuit->NouveauPointDeFonctionnement(), 1);
        Comparer(r);
    }
}

// A voltage source controlled by a voltmeter reading, and a current source controlled
// by an ammeter reading (which follows the ammeter's own orientation).
TEST_F(Solveur, ControlledSources) {
    for (bool ammeterReversed : {false, true}) {
        SCOPED_TRACE(ammeterReversed);
        Reseau r;
        E(r, "E", 6, 1, 0);
        R(r, "R1", 100, 1, 2);
        const int ia = ammeterReversed ? A(r, "IA", 0, 2) : A(r, "IA", 2, 0);
        V(r, "UV", 1, 2);
        auto k = r.Lit("K", 3, 0);
        auto vcvs = std::make_shared<CDipoleSourceTensionCommandee>(k, "UV");
        vcvs->SetGrandeurCommande(r.elements[3].modele ? std::dynamic_pointer_cast<CDipoleVoltmetre>(r.elements[3].modele)->tension : nullptr, "");
        const int iv = r.Ajouter(vcvs, 3, 0, Genre::VCVS, [k] { return k->valeur; });
        r.elements[static_cast<size_t>(iv)].c1 = 1;
        r.elements[static_cast<size_t>(iv)].c2 = 2;
        R(r, "R2", 50, 3, 0);
        auto g = r.Lit("G", 2, 0);
        auto cccs = std::make_shared<CDipoleSourceCourantCommandee>(g, "IA");
        cccs->SetGrandeurCommande(std::dynamic_pointer_cast<CDipoleAmperemetre>(r.elements[static_cast<size_t>(ia)].modele)->intensite, "");
        const int ic = r.Ajouter(cccs, 4, 0, Genre::CCCS, [g] { return g->valeur; });
        r.elements[static_cast<size_t>(ic)].commande = ia;
        R(r, "R3", 10, 4, 0);
        Resoudre(r);
        Comparer(r);
        // Unlinked at the end of the resolution.
        EXPECT_FALSE(vcvs->grandeurPilote);
        EXPECT_FALSE(cccs->grandeurPilote);
    }
}

TEST_F(Solveur, VoltmeterInSeriesDrivingASourceFails) {
    Reseau r;
    E(r, "E", 6, 1, 0);
    R(r, "R1", 100, 1, 2);
    const int iv = V(r, "UV", 2, 3);
    R(r, "R2", 100, 3, 0);
    auto k = r.Lit("K", 3, 0);
    auto vcvs = std::make_shared<CDipoleSourceTensionCommandee>(k, "UV");
    vcvs->SetGrandeurCommande(std::dynamic_pointer_cast<CDipoleVoltmetre>(r.elements[static_cast<size_t>(iv)].modele)->tension, "");
    r.Ajouter(vcvs, 4, 0, Genre::VCVS);
    R(r, "R3", 100, 4, 0);
    Resoudre(r);
    EXPECT_FALSE(circuit->EstEnFonctionnement());
    EXPECT_EQ(circuit->MessageErreurResolution(), "A voltmeter is not correctly connected. Analysis abandoned.");
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
}

namespace {
// A diode D (anode at a) with threshold US as a component of two states.
std::shared_ptr<CDipoleDiode> Diode(Reseau& r, const std::string& nom, int a, int b, CLitteralPtr& us) {
    us = r.Lit("U" + nom, 0.6, 4);
    auto d = std::make_shared<CDipoleDiode>(nom, us);
    const int k = r.Ajouter(d, a, b, Genre::Ouvert);
    r.elements[static_cast<size_t>(k)].selonEtat = [us](int etat, double& v) {
        v = us->valeur;
        return etat == 2 ? Genre::E : Genre::Ouvert;
    };
    r.composants.push_back(std::make_shared<ComposantTest>(nom, 2, std::vector<CDipoleModelePtr>{d}));
    return d;
}
} // namespace

// A clipper: the diode conducts when the source is above its threshold, and after a
// value change that blocks it the operating point moves to the off state without any
// symbolic work; the symbolic solution survives.
TEST_F(Solveur, DiodeOperatingPointAndValueChange) {
    Reseau r;
    CLitteralPtr us;
    auto e = r.Lit("E", 5, 5);
    r.Ajouter(std::make_shared<CDipoleSourceTension>(e), 1, 0, Genre::E, [e] { return e->valeur; });
    R(r, "R1", 1000, 1, 2);
    auto d = Diode(r, "D1", 2, 0, us);
    V(r, "UD", 2, 0);
    Resoudre(r);
    ASSERT_TRUE(circuit->EstEnFonctionnement()) << solution->erreurResolution;
    EXPECT_EQ(d->etat, 2);
    Comparer(r);
    EXPECT_EQ(circuit->TextesDesEtatsDuCircuit().size(), static_cast<size_t>(solution->selecteurEtat->NombreEtats()));
    // Blocked diode.
    solution->litteraux->GetLitteral("E")->valeur = -3;
    e->valeur = -3;
    const int32_t n = circuit->NouveauPointDeFonctionnement();
    EXPECT_GT(n, 0);
    EXPECT_EQ(d->etat, 1);
    Comparer(r);
    // Valid point: asked again, nothing is evaluated.
    EXPECT_TRUE(solution->CalculPointFonctionnement());
}

// A current source in series with two diodes: every state with a diode off fixes the
// loop current at 0 against the source, so only the state with both diodes on is kept
// (the quantity properties rule the other three out).
TEST_F(Solveur, PropertiesRuleOutStatesBeforeSolving) {
    Reseau r;
    CLitteralPtr u1, u2;
    I(r, "I1", 0.002, 1, 0);
    R(r, "R1", 1000, 1, 2);
    Diode(r, "D1", 2, 3, u1);
    Diode(r, "D2", 3, 0, u2);
    Resoudre(r);
    ASSERT_NE(solution->selecteurEtat, nullptr) << solution->erreurResolution;
    ASSERT_EQ(solution->selecteurEtat->NombreEtats(), 1) << solution->erreurResolution;
    EXPECT_EQ(solution->selecteurEtat->EtatNumero(1)->etatDipole, (std::vector<int32_t>{2, 2}));
    EXPECT_EQ(solution->selecteurEtat->EtatNumero(1)->texteEtat, "D1 state 2\nD2 state 2\n");
    Comparer(r);
}

// Inverting stage: linear for a small input, saturated for a large one.
TEST_F(Solveur, OpAmpInvertingStage) {
    for (double ve : {0.5, 4.0}) {
        SCOPED_TRACE(ve);
        Reseau r;
        auto e = r.Lit("VE", ve, 5);
        r.Ajouter(std::make_shared<CDipoleSourceTension>(e), 1, 0, Genre::E, [e] { return e->valeur; });
        R(r, "R1", 1000, 1, 2);
        R(r, "R2", 4700, 2, 3);
        auto sortie = AO(r, 3, 0, 2);
        V(r, "US", 3, 0);
        Resoudre(r);
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << solution->erreurResolution;
        EXPECT_EQ(sortie->etat, ve < 1 ? 3 : 2);
        Comparer(r);
        EXPECT_NEAR(Valeur("US"), ve < 1 ? -4.7 * ve : -12, 1e-9);
    }
}

// The same stage without its feedback resistor is a comparator: the linear state has no
// chain of conducting dipoles from the output back to the - input (every chain meets
// the ground or the source, of constant potential), so it is left unsolved and dropped;
// the output saturates high or low after the sign of V+ - V-, for inputs of either sign.
TEST_F(Solveur, OpAmpWithoutFeedbackResistorSaturates) {
    for (double ve : {-0.3, 0.2, 5.0}) {
        SCOPED_TRACE(ve);
        Reseau r;
        auto e = r.Lit("VE", ve, 5);
        r.Ajouter(std::make_shared<CDipoleSourceTension>(e), 1, 0, Genre::E, [e] { return e->valeur; });
        R(r, "R1", 1000, 1, 2);
        auto sortie = AO(r, 3, 0, 2);  // + input on the ground, - input behind R1
        R(r, "RL", 2200, 3, 0);
        V(r, "US", 3, 0);
        Resoudre(r);
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << solution->erreurResolution;
        ASSERT_NE(solution->selecteurEtat, nullptr);
        // Only the two saturated states were solved.
        EXPECT_EQ(solution->selecteurEtat->NombreEtats(), 2);
        for (int k = 1; k <= solution->selecteurEtat->NombreEtats(); ++k)
            EXPECT_NE(solution->selecteurEtat->EtatNumero(k)->etatDipole, (std::vector<int32_t>{3}));
        // V+ - V- = -ve: high saturation (state 1) for a negative input.
        EXPECT_EQ(sortie->etat, ve < 0 ? 1 : 2);
        Comparer(r);
        EXPECT_NEAR(Valeur("US"), ve < 0 ? 12 : -12, 1e-9);
    }
}

// Composed literal: a power from a voltmeter and an ammeter reading.
TEST_F(Solveur, ComposedLiteralFromReadings) {
    Reseau r;
    E(r, "E", 10, 1, 0);
    R(r, "R1", 20, 1, 2);
    A(r, "IA", 2, 3);
    R(r, "R2", 30, 3, 0);
    V(r, "UV", 3, 0);
    auto p = std::make_shared<CLitteralCompose>("P", "UV*IA", "W");
    r.litteraux.push_back(p);
    Resoudre(r);
    Comparer(r);
    EXPECT_NEAR(Valeur("P"), 6.0 * 0.2, 1e-12);
}

TEST_F(Solveur, ComposedLiteralFailures) {
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"UV/IA", "The formula of P is not homogeneous"},
        {"P*2", "The formulas contains circular references, impossible to compute them."},
        {"ZZ*2", "The formula of P contains an undefined notation"},
    };
    for (const auto& [texte, message] : cas) {
        SCOPED_TRACE(texte);
        Reseau r;
        E(r, "E", 10, 1, 0);
        R(r, "R1", 20, 1, 2);
        A(r, "IA", 2, 3);
        R(r, "R2", 30, 3, 0);
        V(r, "UV", 3, 0);
        r.litteraux.push_back(std::make_shared<CLitteralCompose>("P", texte, "W"));
        Resoudre(r);
        EXPECT_EQ(circuit->MessageErreurResolution(), message);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    }
}

// A chain of dimensionless composed literals P(k) = 1/(1+P(k-1)) from P1 = IA R2 / UV:
// a short chain solves (the value follows the recurrence); one whose expansion nests
// deeper than the algebra engine's budget ends as "Too complex circuit, analysis
// abandoned", inline and on the resolution thread, with the engine free and no crash.
TEST_F(Solveur, ComposedChainTooDeepIsTooComplex) {
    auto reseau = [](Reseau& r, int n) {
        E(r, "E", 10, 1, 0);
        R(r, "R1", 20, 1, 2);
        A(r, "IA", 2, 3);
        R(r, "R2", 30, 3, 0);
        V(r, "UV", 3, 0);
        r.litteraux.push_back(std::make_shared<CLitteralCompose>("P1", "IA*R2/UV", ""));
        for (int k = 2; k <= n; ++k)
            r.litteraux.push_back(std::make_shared<CLitteralCompose>(
                "P" + std::to_string(k), "1/(1+P" + std::to_string(k - 1) + ")", ""));
    };
    {
        Reseau r;
        reseau(r, 40);
        Resoudre(r);
        Comparer(r);
        double v = 1;
        for (int k = 2; k <= 40; ++k) v = 1 / (1 + v);
        EXPECT_NEAR(Valeur("P40"), v, 1e-12);
    }
    for (bool fil : {false, true}) {
        SCOPED_TRACE(fil);
        Reseau r;
        reseau(r, 1500);
        structure = std::make_shared<CStructure>(0);
        r.Construire(*structure);
        solution = std::make_shared<CSolution>(0, structure);
        circuit = std::make_unique<CCircuit>(solution);
        if (fil) {
            auto s = std::make_shared<CSolveur>();
            ModuleCalculSimulateur::gLancementCalculsResolution(s, structure, solution, nullptr);
        } else {
            solveur.Resolution(structure, solution, circuit.get());
        }
        EXPECT_TRUE(solution->calculee);
        EXPECT_FALSE(solution->correcte);
        EXPECT_EQ(circuit->MessageErreurResolution(), "Too complex circuit, analysis abandoned");
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        EXPECT_EQ(CDepassementPile::Profondeur(), 0);
        EXPECT_FALSE(solveur.laSolution);
    }
}

// Two ideal sources in parallel: the structure rules the only state out.
TEST_F(Solveur, NoPossibleStateAndAnalysisFailure) {
    Reseau r;
    E(r, "E1", 5, 1, 0);
    E(r, "E2", 5, 1, 0);
    Resoudre(r);
    EXPECT_EQ(circuit->MessageErreurResolution(), "No solution was found. Analysis abandoned");
    auto res = circuit->ResultatsResolution();
    EXPECT_EQ(res->EnTeteResultats(), "Circuit not solved\nNo solution was found. Analysis abandoned");
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    // A recorded failure stands on a second call.
    solution->erreurResolution += "!";
    solveur.Resolution(structure, solution, circuit.get());
    EXPECT_EQ(circuit->MessageErreurResolution(), "No solution was found. Analysis abandoned!");

    auto s2 = std::make_shared<CStructure>(0);
    s2->analysee = true;
    s2->erreurAnalyse = "The circuit contains several disconnected parts. Analysis abandoned";
    auto sol2 = std::make_shared<CSolution>(0, s2);
    solveur.Resolution(s2, sol2, nullptr);
    EXPECT_TRUE(sol2->calculee);
    EXPECT_EQ(sol2->erreurResolution, s2->erreurAnalyse);
}

// Eleven three-state components: refused with a message before any state is made.
TEST_F(Solveur, TooManyStateCombinations) {
    Reseau r;
    E(r, "E1", 5, 1, 0);
    R(r, "R1", 1000, 1, 0);
    for (int k = 0; k < 11; ++k) r.composants.push_back(std::make_shared<ComposantTest>("A" + std::to_string(k), 3, std::vector<CDipoleModelePtr>{}));
    Resoudre(r);
    EXPECT_EQ(circuit->MessageErreurResolution(), CSelecteurEtat::kTropDEtats);
    EXPECT_EQ(solution->selecteurEtat, nullptr);
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
}

TEST_F(Solveur, EngineBusy) {
    Reseau r;
    E(r, "E", 5, 1, 0);
    R(r, "R", 5, 1, 0);
    auto autre = std::make_shared<CListeLitteraux>(0);
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(autre, true));
    Resoudre(r);
    ModuleExpAlg::FinUtilisationCExpAlg();
    EXPECT_EQ(circuit->MessageErreurResolution(), "Formal calculus engine unavailable, calculus abandoned");
}

// A stop asked at the k-th yield, for every k up to the end of the resolution: the
// run ends as "Solving stopped" with the engine free and the pilots unlinked, and the
// next switching on solves again.
TEST_F(Solveur, StopAtEveryYield) {
    int arrets = 0;
    for (int arret = 1; arret < 400; arret += 7) {
        SCOPED_TRACE(arret);
        Reseau r;
        E(r, "E", 6, 1, 0);
        R(r, "R1", 100, 1, 2);
        const int ia = A(r, "IA", 2, 0);
        auto g = r.Lit("G", 2, 0);
        auto cccs = std::make_shared<CDipoleSourceCourantCommandee>(g, "IA");
        cccs->SetGrandeurCommande(std::dynamic_pointer_cast<CDipoleAmperemetre>(r.elements[static_cast<size_t>(ia)].modele)->intensite, "");
        const int ic = r.Ajouter(cccs, 3, 0, Genre::CCCS, [g] { return g->valeur; });
        r.elements[static_cast<size_t>(ic)].commande = ia;
        R(r, "R3", 10, 3, 0);
        int appels = 0;
        platform::SetUserCancelledHook([&appels, arret] { return ++appels >= arret; });
        Resoudre(r);
        platform::SetUserCancelledHook(nullptr);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        EXPECT_FALSE(cccs->grandeurPilote);
        if (appels < arret) {  // ended before the stop
            Comparer(r);
            break;
        }
        EXPECT_EQ(circuit->MessageErreurResolution(), "Solving stopped");
        ++arrets;
        EXPECT_FALSE(solution->CalculeeSansInterruptionCalcul());
        EXPECT_EQ(circuit->ResultatsResolution()->erreurResolution, "Solving stopped");
        solveur.Resolution(structure, solution, circuit.get());
        Comparer(r);
    }
    EXPECT_GT(arrets, 5);
}

// The same stop through a worker thread's flag.
TEST_F(Solveur, StopOnTheResolutionThread) {
    Reseau r;
    Echelle(r, 6);
    structure = std::make_shared<CStructure>(0);
    r.Construire(*structure);
    solution = std::make_shared<CSolution>(0, structure);
    std::atomic<bool> go{false};
    platform::Thread t;
    ASSERT_TRUE(t.Run([&] {
        while (!go) std::this_thread::yield();
        solveur.Resolution(structure, solution, nullptr);
    }));
    t.RequestStop();
    go = true;
    t.Join();
    EXPECT_EQ(solution->erreurResolution, "Solving stopped");
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
}

// A potentiometer as a divider with a load on its wiper, at every wiper position, the
// ends included: the factor (1 - x) leaves the fractions that hold it in both parts,
// and the values stay those of the nodal analysis.
TEST_F(Solveur, PotentiometerDividerAtEveryPosition) {
    for (double x : {0.0, 0.25, 0.5, 1.0}) {
        SCOPED_TRACE(x);
        Reseau r;
        E(r, "E", 10, 1, 0);
        auto rp = r.Lit("RP", 1000, 10);
        auto pos = r.Lit("x", x, 0);
        auto partie = [&](int numero, int a, int b) {
            auto m = std::make_shared<CDipolePartiePotentiometre>(numero, rp, pos);
            const int k = r.Ajouter(m, a, b, Genre::R);
            r.elements[static_cast<size_t>(k)].selonEtat = [rp, pos, numero](int, double& v) {
                v = rp->valeur * (numero == 1 ? pos->valeur : 1 - pos->valeur);
                return v == 0 ? Genre::E : Genre::R;  // a part of zero resistance is a short
            };
        };
        partie(1, 1, 2);
        partie(2, 0, 2);
        R(r, "RL", 500, 2, 0);
        V(r, "UL", 2, 0);
        Resoudre(r);
        Comparer(r);
    }
}

TEST_F(Solveur, PotentiometerFactorLeavesTheFractions) {
    Reseau r;
    E(r, "E", 10, 1, 0);
    auto rp = r.Lit("RP", 1000, 10);
    auto pos = r.Lit("x", 0.3, 0);
    r.Ajouter(std::make_shared<CDipolePartiePotentiometre>(1, rp, pos), 1, 2, Genre::R);
    r.Ajouter(std::make_shared<CDipolePartiePotentiometre>(2, rp, pos), 2, 0, Genre::R);
    V(r, "UL", 2, 0);
    Resoudre(r);
    ASSERT_TRUE(circuit->EstEnFonctionnement());
    // UL = E (1 - x): no denominator (R's and (1 - x)'s cancel), at any x.
    auto ul = solution->litteraux->GetLitteral("UL");
    ASSERT_TRUE(ul->formuleFraction);
    EXPECT_NEAR(ul->valeur, 7.0, 1e-12);
    for (double v : {0.0, 1.0, 0.9}) {
        pos->valeur = v;
        solution->litteraux->GetLitteral("x")->valeur = v;
        EXPECT_NEAR(ul->formuleFraction->ValeurNumerique(), 10 * (1 - v), 1e-12);
    }
}

#include <condition_variable>
#include <mutex>

#include "analysis/ModuleCalculSimulateur.h"

namespace {
// A waiting window without widgets: its wait presses Stop first, or only after the
// end when `arretApresFin`.
struct FenetreFictive : ModuleCalculSimulateur::IFenetreAttente {
    std::function<void()> arret;
    std::mutex m;
    std::condition_variable cv;
    bool fin = false;
    bool arretApresFin = false;
    std::atomic<bool>* presse = nullptr;
    std::thread::id threadFin;
    void Preparer(std::function<void()> a) override { arret = std::move(a); }
    void SignalerFin() override {
        std::lock_guard<std::mutex> l(m);
        fin = true;
        threadFin = std::this_thread::get_id();
        cv.notify_all();
    }
    void Attendre() override {
        if (!arretApresFin) {
            arret();
            *presse = true;
        }
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [this] { return fin; });
        if (arretApresFin) arret();  // too late: ignored
    }
};
} // namespace

// The resolution thread runs the solver on a stack of at least the size it is given.
TEST_F(Solveur, ResolutionThreadHasItsStackSize) {
    struct Sonde : CSolveur {
        std::size_t taille = 0;
        std::thread::id fil;
        void Resolution(const std::shared_ptr<CStructure>&, const std::shared_ptr<CSolution>&, CCircuit*) override {
            fil = std::this_thread::get_id();
            pthread_attr_t attr;
            if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
            pthread_attr_getstacksize(&attr, &taille);
            pthread_attr_destroy(&attr);
        }
    };
    auto sonde = std::make_shared<Sonde>();
    structure = std::make_shared<CStructure>(0);
    solution = std::make_shared<CSolution>(0, structure);
    ModuleCalculSimulateur::gLancementCalculsResolution(sonde, structure, solution, nullptr);
    EXPECT_NE(sonde->fil, std::this_thread::get_id());
    EXPECT_GE(sonde->taille, CThreadResolution::kTaillePile);
}

TEST_F(Solveur, WaitingWindowStopAndLateStop) {
    for (bool tard : {false, true}) {
        SCOPED_TRACE(tard);
        Reseau r;
        auto facade = EchelleAResoudre(r);
        auto s = std::make_shared<CSolveur>();
        auto fenetre = std::make_shared<FenetreFictive>();
        std::atomic<bool> presse{false};
        fenetre->presse = &presse;
        fenetre->arretApresFin = tard;
        ModuleCalculSimulateur::InstallerFenetreAttente(fenetre);
        // The worker's first yield waits for the Stop of the window.
        if (!tard)
            platform::SetUserCancelledHook([&presse] {
                while (!presse) std::this_thread::yield();
                return false;
            });
        ModuleCalculSimulateur::gLancementCalculsResolution(s, structure, solution, facade);
        platform::SetUserCancelledHook(nullptr);
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        EXPECT_TRUE(fenetre->fin);
        EXPECT_NE(fenetre->threadFin, std::this_thread::get_id());
        EXPECT_FALSE(ModuleCalculSimulateur::ThreadCalcul());
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        if (tard) {
            circuit = std::make_unique<CCircuit>(solution);
            Comparer(r);
        } else {
            EXPECT_EQ(solution->erreurResolution, "Solving stopped");
        }
    }
}

// A waiting window that the memory cannot hold, in its making or in its wait: no run
// is left behind the GUI (the thread is collected before the call returns), the
// solution says the circuit is too large, and the next run, with the memory back,
// solves it. A run that ends before its wait fails keeps its result.
TEST_F(Solveur, AWaitingWindowWithoutMemoryEndsTheRunAsTooLarge) {
    struct FenetreSansMemoire : ModuleCalculSimulateur::IFenetreAttente {
        bool dansPreparer = false;
        bool attendreFin = false;  // the wait fails only once the thread has ended
        int abandons = 0;
        std::function<void()> arret;
        void Preparer(std::function<void()> a) override {
            if (dansPreparer) throw std::bad_alloc();
            arret = std::move(a);
        }
        void SignalerFin() override {}
        void Attendre() override {
            if (attendreFin) ModuleCalculSimulateur::ThreadCalcul()->AttendreFin();
            throw std::bad_alloc();
        }
        void Abandonner() override { ++abandons; }
    };
    struct Cas {
        const char* nom;
        bool dansPreparer, attendreFin, resolu;
    };
    for (const Cas c : {Cas{"window", true, false, false}, Cas{"wait", false, false, false},
                        Cas{"wait after the end", false, true, true}}) {
        SCOPED_TRACE(c.nom);
        Reseau r;
        auto facade = EchelleAResoudre(r);
        auto fenetre = std::make_shared<FenetreSansMemoire>();
        fenetre->dansPreparer = c.dansPreparer;
        fenetre->attendreFin = c.attendreFin;
        ModuleCalculSimulateur::InstallerFenetreAttente(fenetre);
        // The worker waits at its first yield until the failed wait has asked it to
        // stop, so that the stop finds it running.
        if (!c.attendreFin)
            platform::SetUserCancelledHook([] {
                while (!platform::StopRequested()) std::this_thread::yield();
                return false;
            });
        EXPECT_NO_THROW(ModuleCalculSimulateur::gLancementCalculsResolution(std::make_shared<CSolveur>(), structure,
                                                                            solution, facade));
        platform::SetUserCancelledHook(nullptr);
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        EXPECT_FALSE(ModuleCalculSimulateur::ThreadCalcul());
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        EXPECT_FALSE(ModuleCalculSimulateur::ResolutionEnCours());
        EXPECT_EQ(fenetre->abandons, 1);
        EXPECT_TRUE(solution->calculee);
        if (c.resolu) {
            EXPECT_TRUE(solution->correcte) << solution->erreurResolution;
            circuit = std::make_unique<CCircuit>(solution);
            Comparer(r);
        } else {
            EXPECT_FALSE(solution->correcte);
            EXPECT_EQ(solution->erreurResolution, CSolveur::kMemoireInsuffisante);
        }
        // The memory back, the same structure solves.
        solution = std::make_shared<CSolution>(0, structure);
        facade = std::make_shared<CCircuit>(solution);
        ModuleCalculSimulateur::gLancementCalculsResolution(std::make_shared<CSolveur>(), structure, solution, facade);
        ASSERT_TRUE(solution->correcte) << solution->erreurResolution;
        circuit = std::make_unique<CCircuit>(solution);
        Comparer(r);
    }
}

// An instrument's computation behind a wait that the memory cannot hold is given up as
// one the memory cannot hold, its thread collected first.
TEST_F(Solveur, AComputationWhoseWaitLacksMemoryIsARefusedAllocation) {
    struct FenetreSansMemoire : ModuleCalculSimulateur::IFenetreAttente {
        void Preparer(std::function<void()>) override {}
        void SignalerFin() override {}
        void Attendre() override { throw std::bad_alloc(); }
    };
    ModuleCalculSimulateur::InstallerFenetreAttente(std::make_shared<FenetreSansMemoire>());
    std::atomic<bool> fini{false};
    EXPECT_THROW(ModuleCalculSimulateur::gLancementCalcul([&fini] {
                     std::this_thread::sleep_for(std::chrono::milliseconds(20));
                     fini = true;
                 }),
                 std::bad_alloc);
    ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
    EXPECT_TRUE(fini) << "returned before the thread ended";
    EXPECT_FALSE(ModuleCalculSimulateur::ThreadCalcul());
    EXPECT_FALSE(ModuleCalculSimulateur::ResolutionEnCours());
}

#include "analysis/CDipoleBaseEmetteur.h"

// An NPN switch: base resistor from the input, collector resistor to the supply. A
// small base current keeps it linear, a large one saturates it, none blocks it.
TEST_F(Solveur, TransistorSwitch) {
    struct Cas {
        double ve;
        double rb;
        int etat;
    };
    for (const Cas c : {Cas{0.0, 100000, 1}, Cas{1.0, 100000, 2}, Cas{5.0, 100000, 2}, Cas{5.0, 10000, 3}}) {
        SCOPED_TRACE(c.ve);
        Reseau r;
        E(r, "VCC", 10, 1, 0);
        E(r, "VE", c.ve, 2, 0);
        R(r, "RB", c.rb, 2, 3);
        R(r, "RC", 1000, 1, 4);
        auto seuil = r.Lit("VBE", 0.6, 4);
        auto beta = r.Lit("B", 100, 0);
        auto be = std::make_shared<CDipoleBaseEmetteur>("T1", seuil, 0);
        auto ce = std::make_shared<CDipoleCollecteurEmetteur>("T1", beta, 0, be);
        ce->IDmodeleBE = be->IDmodele;
        const int kb = r.Ajouter(be, 3, 0, Genre::Ouvert);
        r.elements[static_cast<size_t>(kb)].selonEtat = [seuil](int etat, double& v) {
            v = seuil->valeur;
            return etat >= 2 ? Genre::E : Genre::Ouvert;
        };
        const int kc = r.Ajouter(ce, 4, 0, Genre::Ouvert);
        r.elements[static_cast<size_t>(kc)].commande = kb;
        r.elements[static_cast<size_t>(kc)].selonEtat = [beta](int etat, double& v) {
            v = etat == 2 ? -beta->valeur : 0;  // linear: beta Ib from collector to emitter
            return etat == 2 ? Genre::CCCS : etat == 3 ? Genre::E : Genre::Ouvert;
        };
        r.composants.push_back(std::make_shared<ComposantTest>("T1", 3, std::vector<CDipoleModelePtr>{be, ce}));
        V(r, "UCE", 4, 0);
        Resoudre(r);
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << solution->erreurResolution;
        EXPECT_EQ(be->etat, c.etat);
        EXPECT_EQ(ce->etat, c.etat);
        Comparer(r);
    }
}

// Non-inverting stage: gain 1 + R2/R1, high saturation beyond it.
TEST_F(Solveur, OpAmpNonInvertingStage) {
    for (double ve : {1.0, 5.0}) {
        SCOPED_TRACE(ve);
        Reseau r;
        E(r, "VE", ve, 1, 0);
        R(r, "R1", 1000, 2, 0);
        R(r, "R2", 2000, 3, 2);
        auto sortie = AO(r, 3, 1, 2);
        V(r, "US", 3, 0);
        Resoudre(r);
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << solution->erreurResolution;
        EXPECT_EQ(sortie->etat, ve < 2 ? 3 : 1);
        Comparer(r);
        EXPECT_NEAR(Valeur("US"), ve < 2 ? 3 * ve : 12, 1e-9);
    }
}
