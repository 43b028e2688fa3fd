// The AC solver through the whole path: circuits drawn on an AC schema, switched on
// through the resolution driver, and every meter reading (rms value and phase) and
// potential label compared with a complex modified nodal analysis written in the test,
// on fixed examples and on seeded random RLC networks (at their values, then at others),
// each reading kept exact also against the fraction of forms of its engine's fraction;
// the transfer function handed to the filter analysis; the refusals and the
// engine-claim rule of the run.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <random>
#include <stdexcept>

#include "algebra/CDepassementPile.h"
#include "DessinCircuit.h"
#include "OracleAC.h"
#include "ReseauACTestSupport.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionComplexeExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CAnalyseurAC.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CResultatsResolutionAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolutionAC.h"
#include "analysis/CSolveurAC.h"
#include "analysis/CStructureAC.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CPotentiometre.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/ConstantesApp.h"
#include "platform/Thread.h"

using dessin_test::Dessin;
using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

class SolveurACDessine : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        schema = std::make_shared<CSchemaAC>();
        dessin = std::make_unique<Dessin>(*schema);
    }
    void TearDown() override {
        platform::SetUserCancelledHook(nullptr);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    struct Trace {
        std::shared_ptr<CBloc> bloc;
        int element = -1;  // in the oracle
        double valeur = 0;
    };

    // A drawn two-terminal component (terminal 1 on the smaller net) and its oracle
    // element; its value is given once the drawing is complete.
    int D(const std::string& classe, int a, int b, Type t, double valeur = 0) {
        auto bloc = dessin->Dipole(classe, a, b);
        oracle_ac::Element e;
        e.type = t;
        e.a = std::min(a, b);
        e.b = std::max(a, b);
        e.valeur = valeur;
        traces.push_back({bloc, oracle.Ajouter(e), valeur});
        return static_cast<int>(traces.size()) - 1;
    }
    // The AC amplifier: inverting input, non-inverting input, output (against the ground).
    void AO(int moins, int plus, int sortie) {
        dessin->Tripole("CAmpliLineaire", moins, plus, sortie);
        oracle_ac::Element e;
        e.type = Type::AO;
        e.a = sortie;
        e.b = masse;
        e.c1 = plus;
        e.c2 = moins;
        oracle.Ajouter(e);
    }
    // A potentiometer of track R and wiper position x: x R from terminal 1 to the
    // wiper, (1 − x) R from the wiper to terminal 3.
    void Potentiometre(int t1, int curseur, int t3, double r, double x) {
        auto bloc = std::dynamic_pointer_cast<CPotentiometre>(dessin->Tripole("CPotentiometre", t1, curseur, t3));
        ASSERT_NE(bloc, nullptr);
        oracle_ac::Element e;
        e.a = t1;
        e.b = curseur;
        e.valeur = x * r;
        oracle.Ajouter(e);
        e.a = curseur;
        e.b = t3;
        e.valeur = (1 - x) * r;
        oracle.Ajouter(e);
        apres.push_back([bloc, r, x] {
            bloc->GetLitteral()->valeur = r;
            bloc->PositionCurseur()->valeur = x;
        });
    }
    // A controlled source driven by the meter drawn at index `meter`.
    int Commandee(const std::string& classe, int a, int b, Type t, double gain, int meter) {
        const int k = D(classe, a, b, t, gain);
        auto& e = oracle.elements[static_cast<std::size_t>(traces[static_cast<std::size_t>(k)].element)];
        const auto& m = oracle.elements[static_cast<std::size_t>(traces[static_cast<std::size_t>(meter)].element)];
        if (t == Type::VCVS || t == Type::VCCS) {
            e.c1 = m.a;
            e.c2 = m.b;
        } else {
            e.commande = traces[static_cast<std::size_t>(meter)].element;
        }
        commandes.push_back({k, meter});
        return k;
    }

    // Draws, gives the values and the control notations, and switches on.
    void Allumer() {
        dessin->Masse(masse);
        dessin->Construire();
        for (auto& t : traces) Valeur(t.bloc, t.valeur);
        for (auto& f : apres) f();
        for (auto [k, meter] : commandes) {
            auto s = traces[static_cast<std::size_t>(k)].bloc;
            std::string texte = s->Nomenclature();
            texte = texte.substr(0, texte.rfind(ConstantesApp::gTAB) + ConstantesApp::gTAB.size()) +
                    traces[static_cast<std::size_t>(meter)].bloc->GetLitteral()->Notation();
            bool dessinModifie = false, plusieurs = false, valeur = false;
            ASSERT_TRUE(s->ChangementProprietes(texte, *schema, dessinModifie, plusieurs, valeur)) << texte;
        }
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
    }
    static void Valeur(const std::shared_ptr<CBloc>& bloc, double v) {
        auto l = bloc->GetLitteral();
        if (!l || v == 0) return;
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->leModule->valeur = v;
        else l->valeur = v;
    }
    std::shared_ptr<CLitteralComplexe> Lu(const std::string& notation) const {
        return std::dynamic_pointer_cast<CLitteralComplexe>(simulateur->GetCircuit()->Litteraux()->GetLitteral(notation));
    }
    static void Comparer(const CLitteralComplexe& l, Complexe attendu) {
        SCOPED_TRACE(l.Notation());
        const double m = std::abs(attendu);
        EXPECT_NEAR(l.leModule->valeur, m, 1e-9 * (1 + m));
        // The phase against the source's (phase 0); meaningless for a zero reading.
        if (m > 1e-9) {
            EXPECT_LT(std::abs(std::polar(1.0, l.argument->valeur) - std::polar(1.0, std::arg(attendu))), 1e-9);
        }
    }
    // A reading kept as its exact fraction against the fraction of forms built, as the
    // readings once were, from its engine's fraction: the same class, texts, parts'
    // sizes and values (to the last bit), at the literals' current values.
    static int CommeSesFormes(const CLitteralComplexe& l) {
        SCOPED_TRACE(l.Notation());
        const auto exacte = std::dynamic_pointer_cast<const CFractionComplexeExacte>(l.fractionComplexe);
        if (!exacte || !exacte->EstExacte()) return 0;
        const CFractionComplexe formes(exacte->FractionFP());
        EXPECT_EQ(exacte->GetTypeFraction(), formes.GetTypeFraction());
        EXPECT_EQ(exacte->TextesFormules(), formes.TextesFormules());
        EXPECT_EQ(exacte->TextesFormulesReel(), formes.TextesFormulesReel());
        EXPECT_EQ(exacte->TextesFormulesImaginaire(), formes.TextesFormulesImaginaire());
        EXPECT_EQ(exacte->TextesFormulesComplexe(), formes.TextesFormulesComplexe());
        EXPECT_EQ(exacte->TextesFormulesRapportReel(), formes.TextesFormulesRapportReel());
        EXPECT_EQ(exacte->TextesFormulesRapportImaginaire(), formes.TextesFormulesRapportImaginaire());
        EXPECT_EQ(exacte->TextesFormulesComplexeSurReel(), formes.TextesFormulesComplexeSurReel());
        EXPECT_EQ(exacte->TextesFormulesReelSurComplexe(), formes.TextesFormulesReelSurComplexe());
        EXPECT_EQ(exacte->TextesFormulesComplexeSurComplexe(), formes.TextesFormulesComplexeSurComplexe());
        for (int k = 0; k < 4; ++k) EXPECT_EQ(exacte->TermesPartie(k), formes.TermesPartie(k)) << k;
        EXPECT_EQ(exacte->CalculNumeriqueModuleEtArgument(), formes.CalculNumeriqueModuleEtArgument());
        return 1;
    }
    // Every meter and label reading against the oracle.
    void Verifier() {
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement())
            << circuit->MessageErreurResolution() << simulateur->laStructure->erreurAnalyse;
        oracle.masse = masse;
        oracle.omega = schema->GetPulsation()->valeur();
        std::vector<Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        int lus = 0;
        for (auto& t : traces) {
            const auto& e = oracle.elements[static_cast<std::size_t>(t.element)];
            if (e.type != Type::Amperemetre && e.type != Type::Voltmetre) continue;
            auto l = Lu(t.bloc->GetLitteral()->Notation());
            ASSERT_NE(l, nullptr);
            Comparer(*l, e.type == Type::Amperemetre ? i[static_cast<std::size_t>(t.element)]
                                                     : v[static_cast<std::size_t>(e.a)] - v[static_cast<std::size_t>(e.b)]);
            exactes += CommeSesFormes(*l);
            ++lus;
        }
        for (auto& [etiquette, net] : etiquettes) {
            auto l = Lu(etiquette->GetLitteral()->Notation());
            ASSERT_NE(l, nullptr);
            Comparer(*l, v[static_cast<std::size_t>(net)]);
            exactes += CommeSesFormes(*l);
            ++lus;
        }
        EXPECT_GT(lus, 0);
    }

    std::shared_ptr<CSchemaAC> schema;
    std::unique_ptr<Dessin> dessin;
    std::unique_ptr<CSimulateur> simulateur;
    oracle_ac::Reseau oracle;
    std::vector<Trace> traces;
    std::vector<std::pair<int, int>> commandes;
    std::vector<std::function<void()>> apres;
    std::vector<std::pair<std::shared_ptr<CEtiquettePotentiel>, int>> etiquettes;
    int masse = 0;
    // The readings compared with their fractions of forms.
    int exactes = 0;
};

} // namespace

TEST_F(SolveurACDessine, RcWithMetersAndLabel) {
    D("CSourceTensionSinus", 0, 1, Type::E, 5);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CAmperemetreSinus", 2, 3, Type::Amperemetre);
    D("CCondensateur", 3, 0, Type::C, 1e-6);
    D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
    etiquettes.push_back({dessin->Etiquette(2), 2});
    Allumer();
    Verifier();
}

TEST_F(SolveurACDessine, RlAndRlcSeries) {
    D("CSourceTensionSinus", 0, 1, Type::E, 10);
    D("CResistance", 1, 2, Type::R, 220);
    D("CInductance", 2, 3, Type::L, 0.5);
    D("CCondensateur", 3, 4, Type::C, 4.7e-6);
    D("CAmperemetreSinus", 4, 0, Type::Amperemetre);
    D("CVoltmetreSinus", 2, 3, Type::Voltmetre);
    D("CVoltmetreSinus", 3, 4, Type::Voltmetre);
    Allumer();
    Verifier();
}

// Four RC sections on the resolution thread (four resistor branches, meshes and nodes).
TEST_F(SolveurACDessine, RcLadderOfFourSections) {
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    for (int k = 1; k <= 4; ++k) {
        D("CResistance", k, k + 1, Type::R, 100.0 * k);
        D("CCondensateur", k + 1, 0, Type::C, 1e-6 * k);
    }
    D("CVoltmetreSinus", 0, 5, Type::Voltmetre);
    Allumer();
    Verifier();
    EXPECT_TRUE(simulateur->laStructure->noeud.size() > 2 && simulateur->laStructure->maille.size() > 2);
}

// A current source, and sources controlled by a voltmeter and by an ammeter.
TEST_F(SolveurACDessine, ControlledSources) {
    D("CSourceCourantSinus", 0, 1, Type::I, 0.02);
    D("CResistance", 1, 0, Type::R, 470);
    const int v = D("CVoltmetreSinus", 0, 1, Type::Voltmetre);
    Commandee("CSourceTensionCommandeeSinus", 0, 2, Type::VCVS, 3, v);
    D("CInductance", 2, 3, Type::L, 0.2);
    const int a = D("CAmperemetreSinus", 3, 0, Type::Amperemetre);
    Commandee("CSourceCourantCommandeeSinus", 0, 4, Type::CCCS, 2, a);
    D("CCondensateur", 4, 0, Type::C, 2e-6);
    D("CVoltmetreSinus", 0, 4, Type::Voltmetre);
    Allumer();
    Verifier();
}

// An active low-pass: inverting stage with R2 // C in the feedback.
TEST_F(SolveurACDessine, OpAmpActiveLowPass) {
    D("CSourceTensionSinus", 0, 1, Type::E, 0.5);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CResistance", 2, 3, Type::R, 4700);
    D("CCondensateur", 2, 3, Type::C, 2.2e-7);
    AO(2, 0, 3);
    D("CResistance", 3, 0, Type::R, 10000);
    D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
    Allumer();
    Verifier();
}

// A second-order Sallen-Key low-pass around a follower.
TEST_F(SolveurACDessine, OpAmpSallenKeyLowPass) {
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    D("CResistance", 1, 2, Type::R, 10000);
    D("CResistance", 2, 3, Type::R, 10000);
    D("CCondensateur", 2, 4, Type::C, 2.2e-7);
    D("CCondensateur", 3, 0, Type::C, 1e-7);
    AO(4, 3, 4);
    D("CVoltmetreSinus", 0, 4, Type::Voltmetre);
    Allumer();
    Verifier();
    EXPECT_TRUE(std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit())->DonneesFiltre().filtreDefini);
}

// A potentiometer divides a capacitor's voltage: its factor 1 − x is tried on every
// reading, which stays the oracle's.
TEST_F(SolveurACDessine, PotentiometerDivider) {
    D("CSourceTensionSinus", 0, 1, Type::E, 4);
    D("CResistance", 1, 2, Type::R, 330);
    Potentiometre(2, 3, 0, 2000, 0.3);
    D("CCondensateur", 3, 0, Type::C, 1e-6);
    D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
    D("CVoltmetreSinus", 2, 3, Type::Voltmetre);
    Allumer();
    Verifier();
    EXPECT_EQ(simulateur->laStructure->IDpartie2Potentiometre.size(), 1u);
}

// An output beyond the saturation voltages at peak amplitude: no AC solution.
TEST_F(SolveurACDessine, SaturatedAmplifier) {
    D("CSourceTensionSinus", 0, 1, Type::E, 10);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CResistance", 2, 3, Type::R, 100000);
    AO(2, 0, 3);
    D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
    Allumer();
    auto circuit = simulateur->GetCircuit();
    EXPECT_FALSE(circuit->EstEnFonctionnement());
    EXPECT_EQ(circuit->MessageErreurResolution(), CSolveurAC::kAOSature);
}

// Seeded random RLC networks: a spanning tree of random passive elements from the
// source's nets, extra random edges, an ammeter in series with an element, voltmeters
// across random pairs.
TEST_F(SolveurACDessine, RandomRlcNetworks) {
    for (unsigned graine = 1; graine <= 20; ++graine) {
        SCOPED_TRACE(graine);
        simulateur.reset();
        TearDown();
        SetUp();
        traces.clear();
        commandes.clear();
        oracle = {};
        std::mt19937 g(graine);
        auto uniforme = [&g](double a, double b) { return std::uniform_real_distribution<double>(a, b)(g); };
        auto entier = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
        auto passif = [&](int a, int b) {
            reseau_ac_test::PassifAleatoire(g, a, b, [this](auto&&... x) { D(x...); });
        };
        const int nets = entier(3, 5);
        D("CSourceTensionSinus", 0, 1, Type::E, uniforme(1, 20));
        for (int k = 2; k < nets; ++k) passif(entier(0, k - 1), k);
        passif(1, entier(2, nets - 1));
        for (int n = entier(0, 2); n > 0; --n) {
            const int a = entier(0, nets - 1);
            int b = entier(0, nets - 2);
            if (b >= a) ++b;
            passif(a, b);
        }
        passif(entier(0, nets - 1), nets);
        D("CAmperemetreSinus", nets, entier(0, nets - 1), Type::Amperemetre);
        for (int n = 0; n < 2; ++n) {
            const int a = entier(0, nets);
            int b = entier(0, nets - 1);
            if (b >= a) ++b;
            D("CVoltmetreSinus", a, b, Type::Voltmetre);
        }
        Allumer();
        Verifier();
        // Other values of the elements: the readings (their denominator's parts valued
        // once for all of them) and their forms still agree, and with the oracle.
        for (auto& t : traces) {
            if (t.valeur == 0) continue;
            t.valeur *= uniforme(0.5, 2.0);
            oracle.elements[static_cast<std::size_t>(t.element)].valeur = t.valeur;
            Valeur(t.bloc, t.valeur);
        }
        for (auto& t : traces) {
            const auto type = oracle.elements[static_cast<std::size_t>(t.element)].type;
            if (type != Type::Amperemetre && type != Type::Voltmetre) continue;
            auto l = Lu(t.bloc->GetLitteral()->Notation());
            ASSERT_NE(l, nullptr);
            l->ApplicationNumerique();
        }
        Verifier();
    }
    EXPECT_GT(exactes, 0);
}

// -------------------------------------------------------------- transfer function

namespace {

// H at the current values, as its complex fraction gives it.
Complexe ValeurH(const CFractionComplexe& h) {
    const auto ma = h.CalculNumeriqueModuleEtArgument();
    return std::polar(ma[0], ma[1]);
}

} // namespace

// RC low-pass: H = 1 / (1 + j R C ω), the emf divided out, at several frequencies, and
// against the oracle's U / E.
TEST_F(SolveurACDessine, TransferFunctionOfRcLowPass) {
    const int e = D("CSourceTensionSinus", 0, 1, Type::E, 3);
    const int r = D("CResistance", 1, 2, Type::R, 1500);
    const int c = D("CCondensateur", 2, 0, Type::C, 1e-7);
    const int u = D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    Allumer();
    Verifier();
    auto ac = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit());
    const auto& donnees = ac->DonneesFiltre();
    ASSERT_TRUE(donnees.filtreDefini);
    const std::string notationE = traces[static_cast<std::size_t>(e)].bloc->GetLitteral()->Notation();
    EXPECT_EQ(donnees.notationTensionEntree, notationE);
    EXPECT_EQ(donnees.notationTensionSortie, traces[static_cast<std::size_t>(u)].bloc->GetLitteral()->Notation());
    ASSERT_TRUE(donnees.formuleFonctionTransfertComplexe);
    const auto& h = *donnees.formuleFonctionTransfertComplexe;
    EXPECT_EQ(h.TextesFormules()[0].find(notationE), std::string::npos) << h.TextesFormules()[0];
    const double R = traces[static_cast<std::size_t>(r)].valeur, C = traces[static_cast<std::size_t>(c)].valeur;
    for (double w : {10.0, 628.3, 6666.7, 1e5, 3e6}) {
        schema->GetPulsation()->SetValeur(w);
        const Complexe attendu = 1.0 / (1.0 + Complexe(0, R * C * w));
        oracle.omega = w;
        std::vector<Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        const auto& ou = oracle.elements[static_cast<std::size_t>(traces[static_cast<std::size_t>(u)].element)];
        const Complexe parOracle = (v[static_cast<std::size_t>(ou.a)] - v[static_cast<std::size_t>(ou.b)]) / 3.0;
        const Complexe calcule = ValeurH(h);
        // The voltmeter's turn sets the sign of H; the modulus and phase follow.
        EXPECT_LT(std::abs(calcule - parOracle), 1e-9) << w;
        EXPECT_LT(std::min(std::abs(calcule - attendu), std::abs(calcule + attendu)), 1e-9) << w;
    }
}

// Series RLC band-pass read across R: H = j R C ω / (1 − L C ω² + j R C ω).
TEST_F(SolveurACDessine, TransferFunctionOfRlcBandPass) {
    const int e = D("CSourceTensionSinus", 0, 1, Type::E, 2);
    const int l = D("CInductance", 1, 2, Type::L, 0.1);
    const int c = D("CCondensateur", 2, 3, Type::C, 1e-6);
    const int r = D("CResistance", 3, 0, Type::R, 100);
    D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
    Allumer();
    Verifier();
    auto ac = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit());
    ASSERT_TRUE(ac->DonneesFiltre().filtreDefini);
    const auto& h = *ac->DonneesFiltre().formuleFonctionTransfertComplexe;
    const double R = traces[static_cast<std::size_t>(r)].valeur, L = traces[static_cast<std::size_t>(l)].valeur,
                 C = traces[static_cast<std::size_t>(c)].valeur;
    const double w0 = 1 / std::sqrt(L * C);
    for (double w : {w0 / 50, w0 / 3, w0, 2 * w0, 40 * w0}) {
        schema->GetPulsation()->SetValeur(w);
        const Complexe jrcw(0, R * C * w);
        const Complexe attendu = jrcw / (1.0 - L * C * w * w + jrcw);
        const Complexe calcule = ValeurH(h);
        EXPECT_LT(std::min(std::abs(calcule - attendu), std::abs(calcule + attendu)), 1e-9) << w;
    }
    // At resonance the band-pass passes everything: |H| = 1.
    schema->GetPulsation()->SetValeur(w0);
    EXPECT_NEAR(std::abs(ValeurH(h)), 1.0, 1e-9);
    // H does not depend on the emf: it was divided out.
    std::dynamic_pointer_cast<CLitteralComplexe>(traces[static_cast<std::size_t>(e)].bloc->GetLitteral())->leModule->valeur =
        17;
    EXPECT_NEAR(std::abs(ValeurH(h)), 1.0, 1e-9);
}

// Two voltmeters, or a current source: the filter data stay reset.
TEST_F(SolveurACDessine, NoTransferFunctionWithoutOneSourceAndOneVoltmeter) {
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    D("CResistance", 1, 2, Type::R, 100);
    D("CCondensateur", 2, 0, Type::C, 1e-6);
    D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    D("CVoltmetreSinus", 1, 2, Type::Voltmetre);
    Allumer();
    Verifier();
    auto ac = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit());
    EXPECT_FALSE(ac->DonneesFiltre().filtreDefini);
    EXPECT_FALSE(ac->DonneesFiltre().formuleFonctionTransfertComplexe);
}

// One source and one voltmeter whose reading is identically zero (across a resistor
// that carries no current): no emf among its factors, the filter data stay reset.
TEST_F(SolveurACDessine, NoTransferFunctionForAZeroReading) {
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    D("CResistance", 1, 0, Type::R, 100);
    D("CResistance", 1, 2, Type::R, 100);
    D("CVoltmetreSinus", 1, 2, Type::Voltmetre);
    Allumer();
    Verifier();
    auto ac = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit());
    EXPECT_FALSE(ac->DonneesFiltre().filtreDefini);
    EXPECT_TRUE(ac->DonneesFiltre().notationTensionEntree.empty());
}

// The results record in AC: the complex quantities only, with the rms and phase texts.
TEST_F(SolveurACDessine, ResultsRecord) {
    D("CSourceTensionSinus", 0, 1, Type::E, 5);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CAmperemetreSinus", 2, 3, Type::Amperemetre);
    D("CCondensateur", 3, 0, Type::C, 1e-6);
    const int u = D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
    Allumer();
    auto r = std::dynamic_pointer_cast<CResultatsResolutionAC>(simulateur->GetCircuit()->ResultatsResolution());
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->circuitResolu());
    EXPECT_EQ(r->EnTeteResultats(), "Circuit solved");
    EXPECT_FALSE(r->CircuitAPlusieursEtats());
    EXPECT_EQ(r->NombreDeFormules(), 2);
    ASSERT_EQ(r->formuleGrandeurComplexeMesuree.size(), 2u);
    EXPECT_TRUE(r->formuleGrandeurMesuree.empty());
    auto uv = Lu(traces[static_cast<std::size_t>(u)].bloc->GetLitteral()->Notation());
    EXPECT_EQ(r->formuleGrandeurComplexeMesuree[1].rfind(uv->NotationMiseEnForme() + " = ", 0), 0u);
    EXPECT_EQ(r->formuleModuleGrandeurMesuree[1].rfind(uv->leModule->Notation() + " = ", 0), 0u);
    EXPECT_EQ(r->valeurModuleGrandeurMesuree[1], uv->leModule->Texte());
    EXPECT_EQ(r->valeurArgumentGrandeurMesuree[1], uv->argument->Texte());
}

// ------------------------------------------------------------------- refusals

TEST_F(SolveurACDessine, ComposedLiteralsAreRefused) {
    D("CSourceTensionSinus", 0, 1, Type::E, 5);
    D("CResistance", 1, 0, Type::R, 1000);
    D("CVoltmetreSinus", 0, 1, Type::Voltmetre);
    dessin->Masse(0);
    dessin->Construire();
    auto structure = std::make_shared<CStructureAC>(schema->IDSchema());
    CAnalyseurAC().Analyse(*schema, *structure);
    ASSERT_TRUE(structure->correcte) << structure->erreurAnalyse;
    structure->litteraux->Ajouter(std::make_shared<CLitteralCompose>("P", "R1*2", ConstantesApp::gOhm), true);
    auto solution = std::make_shared<CSolutionAC>(schema->IDSchema(), structure);
    CCircuitAC circuit(solution, schema);
    CSolveurAC solveur;
    solveur.Resolution(structure, solution, &circuit);
    EXPECT_TRUE(solution->calculee);
    EXPECT_FALSE(solution->correcte);
    EXPECT_EQ(solution->erreurResolution, CSolveurAC::kComposesRefuses);
    EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    EXPECT_FALSE(circuit.DonneesFiltre().filtreDefini);
}

namespace {

// The engine's recursion budget spent at a chosen step of the run (its exception
// carries a message of its own, which is not the one recorded).
using PileEpuisee = CDepassementPile;

class SolveurACQuiEchoue : public CSolveurAC {
public:
    bool avantLaPrise = true;
    void InitialisationDipolesCommandes() override {
        if (avantLaPrise) throw PileEpuisee();
        CSolveurAC::InitialisationDipolesCommandes();
    }
    void FormulesLitterauxMesures() override {
        if (!avantLaPrise) throw PileEpuisee();
        CSolveurAC::FormulesLitterauxMesures();
    }
};

} // namespace

// The engine is released on the failure path only when the run had claimed it: a
// claim of another client survives a failure before the run's own claim, and a busy
// engine is refused without touching it.
TEST_F(SolveurACDessine, EngineReleasedOnlyWhenClaimedByTheRun) {
    D("CSourceTensionSinus", 0, 1, Type::E, 5);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CCondensateur", 2, 0, Type::C, 1e-6);
    D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    dessin->Masse(0);
    dessin->Construire();
    auto essai = [this](CSolveurAC& solveur, bool autreClient) {
        auto structure = std::make_shared<CStructureAC>(schema->IDSchema());
        CAnalyseurAC().Analyse(*schema, *structure);
        EXPECT_TRUE(structure->correcte) << structure->erreurAnalyse;
        auto solution = std::make_shared<CSolutionAC>(schema->IDSchema(), structure);
        CCircuitAC circuit(solution, schema);
        auto autre = std::make_shared<CListeLitteraux>(0);
        if (autreClient) {
            EXPECT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(autre, true));
        }
        solveur.Resolution(structure, solution, &circuit);
        const bool pris = ModuleExpAlg::utilisationCExpAlgEnCours;
        if (pris) ModuleExpAlg::FinUtilisationCExpAlg();
        EXPECT_TRUE(solution->calculee);
        EXPECT_FALSE(solution->correcte);
        return std::make_pair(pris, solution->erreurResolution);
    };
    const std::string tropComplexe = "Too complex circuit, analysis abandoned";
    SolveurACQuiEchoue avant;
    EXPECT_EQ(essai(avant, true), std::make_pair(true, tropComplexe));
    SolveurACQuiEchoue pendant;
    pendant.avantLaPrise = false;
    EXPECT_EQ(essai(pendant, false), std::make_pair(false, tropComplexe));
    CSolveurAC occupe;
    EXPECT_EQ(essai(occupe, true), std::make_pair(true, std::string("Formal calculus engine unavailable, calculus abandoned")));
}

// A computed solution is left alone; a stopped one is solved again.
TEST_F(SolveurACDessine, ComputedSolutionKeptStoppedSolutionSolvedAgain) {
    D("CSourceTensionSinus", 0, 1, Type::E, 5);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CInductance", 2, 0, Type::L, 0.3);
    D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    Allumer();
    Verifier();
    auto solution = simulateur->solution;
    solution->erreurResolution = "x";
    simulateur->solveur->Resolution(simulateur->laStructure, solution, simulateur->GetCircuit().get());
    EXPECT_EQ(solution->erreurResolution, "x");
    solution->Reset();
    solution->calculee = true;
    solution->erreurResolution = CSolution::kCalculsInterrompus;
    simulateur->solveur->Resolution(simulateur->laStructure, solution, simulateur->GetCircuit().get());
    Verifier();
}

// The unknowns: per branch its current then its voltage, then the potentials, each a
// complex literal entered with its modulus and argument; the reference potential is a
// constant of value 0.
TEST_F(SolveurACDessine, UnknownsInOrderWithTheirPartners) {
    D("CSourceTensionSinus", 0, 1, Type::E, 5);
    D("CResistance", 1, 2, Type::R, 1000);
    D("CCondensateur", 2, 0, Type::C, 1e-6);
    D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    Allumer();
    Verifier();
    const auto& st = *simulateur->laStructure;
    std::vector<std::string> attendu;
    for (std::size_t b = 1; b <= st.branche.size(); ++b) {
        attendu.push_back("#I" + std::to_string(b));
        attendu.push_back("#U" + std::to_string(b));
    }
    for (std::size_t e = 1; e <= st.equipotentielle.size(); ++e) attendu.push_back("#V" + std::to_string(e));
    std::vector<std::string> trouve;
    const auto& table = *simulateur->solution->litteraux;
    for (int32_t k = 1; k <= table.Count(); ++k) {
        auto l = std::dynamic_pointer_cast<CLitteralComplexe>(table.LitteralNumero(k));
        if (!l || l->Notation()[0] != '#' || l->Notation().rfind("#Z", 0) == 0) continue;
        trouve.push_back(l->Notation());
        EXPECT_TRUE(table.Contient(l->Notation() + "rms")) << l->Notation();
        EXPECT_TRUE(table.Contient(ConstantesApp::gPhi + l->Notation())) << l->Notation();
    }
    EXPECT_EQ(trouve, attendu);
    auto ref = st.EquipotentielleDeReference();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->potentiel->nature, 1);
    EXPECT_EQ(ref->potentiel->valeur, 0.0);
}

// The user's stop at growing depths of the run: "Solving stopped", the engine released,
// and the next switch-on solves the circuit again.
TEST_F(SolveurACDessine, StopThenSolveAgain) {
    int arrets = 0;
    for (int arret = 1;; arret *= 2) {
        SCOPED_TRACE(arret);
        simulateur.reset();
        TearDown();
        SetUp();
        traces.clear();
        oracle = {};
        D("CSourceTensionSinus", 0, 1, Type::E, 5);
        D("CResistance", 1, 2, Type::R, 100);
        D("CInductance", 2, 3, Type::L, 0.1);
        D("CCondensateur", 3, 0, Type::C, 1e-6);
        D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
        int appels = 0;
        platform::SetUserCancelledHook([&appels, arret] { return ++appels >= arret; });
        Allumer();
        platform::SetUserCancelledHook(nullptr);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        if (appels < arret) {  // ended before the stop
            Verifier();
            break;
        }
        EXPECT_EQ(simulateur->GetCircuit()->MessageErreurResolution(), CSolution::kCalculsInterrompus);
        ++arrets;
        simulateur->ResolutionCircuit();
        Verifier();
    }
    EXPECT_GT(arrets, 3);
}
