// The AC equivalent-dipole calculation on circuits drawn on an AC schema: the complex
// Eeq, Ieq and Zeq of the model (modulus and argument) against a std::complex nodal
// solve of the same network at the schema's angular frequency, on an RC ladder and on
// seeded random RLC networks with random pole pairs; the formula and value lines; the
// record's reset and names; the drawing with sinusoidal sources.
#include <gtest/gtest.h>

#include <random>

#include "DipoleTestSupport.h"
#include "common/EncreTestSupport.h"
#include "documents/CDocument2D.h"
#include "documents/CElement2D.h"
#include "documents/CPageDoc2D.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"
#include "instruments/CModeleBipolaireAC.h"
#include "instruments/CModeliseurDipoleAC.h"
#include "platform/Group2D.h"

using namespace dipole_test;
namespace Code = CodeResultatModelisation;
namespace T = TypeModeleBipolaire;

namespace {

class ModeliseurDipoleAC : public ModeliseurTest<CModeliseurDipoleAC> {
public:
    static Complexe Valeur(const CLitteralComplexe& l) { return std::polar(l.leModule->valeur, l.argument->valeur); }
    static bool ProcheC(Complexe a, Complexe b) { return std::abs(a - b) <= 1e-9 * (1 + std::abs(b)); }
    // The computed model between nets p and q against the oracle.
    void Verifier(ReseauAC o, const CSchema& schema, int p, int q) {
        o.omega = dynamic_cast<const CSchemaAC&>(schema).GetPulsation()->valeur();
        Complexe voc, isc;
        ASSERT_TRUE(o.Dipole(p, q, voc, isc));
        const auto& m = *modeliseur->modeleAC;
        ASSERT_TRUE(m.correct);
        Complexe z;
        ASSERT_TRUE(o.Impedance(p, q, z));
        EXPECT_PRED2(ProcheC, Valeur(*m.impedance), z);
        if (std::abs(voc) < 1e-12) {
            // The sources do not reach the poles: an impedance alone.
            EXPECT_EQ(m.typeModele, T::kResistanceSeule);
            ++impedancesSeules;
        } else {
            EXPECT_EQ(m.typeModele, T::kSourceEtResistance);
            EXPECT_PRED2(ProcheC, Valeur(*m.femAC), voc);
            EXPECT_PRED2(ProcheC, Valeur(*m.intensiteCourtCircuitAC), isc);
            EXPECT_PRED2(ProcheC, voc / isc, z);
            ++sourcesEtImpedances;
        }
        // The AC record never turns its sources and has no DC literals.
        EXPECT_FALSE(m.sourceTensionModelePermutee);
        EXPECT_FALSE(m.sourceCourantModelePermutee);
        EXPECT_EQ(m.fem, nullptr);
        EXPECT_EQ(m.resistance, nullptr);
    }
    int impedancesSeules = 0, sourcesEtImpedances = 0;
};

// A source feeding a 4-section RC ladder, seen from the last node and the ground.
TEST_F(ModeliseurDipoleAC, RCLadderAgainstTheComplexNodalSolve) {
    CircuitDessine c(true);
    ReseauAC o;
    c.D("CSourceTensionSinus", 0, 1, 5);
    o.Ajouter(ReseauAC::E, 0, 1, 5);
    for (int k = 1; k <= 4; ++k) {
        c.D("CResistance", k, k + 1, 100.0 * k);
        o.Ajouter(ReseauAC::R, k, k + 1, 100.0 * k);
        c.D("CCondensateur", 0, k + 1, 1e-6 * k);
        o.Ajouter(ReseauAC::C, 0, k + 1, 1e-6 * k);
    }
    Dessiner(c, {5, 0});
    ASSERT_EQ(modeliseur->CalculModele(c.poles[5], c.poles[0]), Code::kModeleCalcule)
        << modeliseur->ErreurAnalyseStructure();
    Verifier(o, *c.schema, 5, 0);
    // Formula lines: four of the source chosen, then four of the impedance.
    const auto& m = *modeliseur->modeleAC;
    const auto t = m.TexteDesFormulesEtValeurs(true);
    ASSERT_EQ(t.size(), 9u);
    const auto tE = m.femAC->fractionComplexe->TextesFormules();
    const auto tZ = m.impedance->fractionComplexe->TextesFormules();
    EXPECT_EQ(t[1], std::string(MarqueurNotationComplexe) + "Eeq = " + tE[0]);
    EXPECT_EQ(t[2], "Eeqrms = " + tE[1]);
    EXPECT_EQ(t[3], m.femAC->leModule->Texte());
    EXPECT_EQ(t[3].rfind("Eeqrms = ", 0), 0u);
    EXPECT_EQ(t[4], m.femAC->argument->Texte());
    EXPECT_EQ(t[4].rfind(ConstantesApp::gPhi + "Eeq = ", 0), 0u);
    EXPECT_EQ(t[5], std::string(MarqueurNotationComplexe) + "Zeq = " + tZ[0]);
    EXPECT_EQ(t[6], "Zeq = " + tZ[1]);
    EXPECT_EQ(t[7], "Zeq = " + m.impedance->leModule->TexteValeur());
    EXPECT_EQ(t[8], m.impedance->argument->Texte());
    const auto n = m.TexteDesFormulesEtValeurs(false);
    ASSERT_EQ(n.size(), 9u);
    EXPECT_EQ(n[1].rfind(std::string(MarqueurNotationComplexe) + "Ieq = ", 0), 0u);
    EXPECT_EQ(n[2].rfind("Ieqrms = ", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(n.begin() + 5, n.end()), std::vector<std::string>(t.begin() + 5, t.end()));
    EXPECT_EQ(m.Listing(), "listing non implemente");
    // The document and its drawing in both forms.
    EXPECT_TRUE(modeliseur->Document2DModele(true));
    EXPECT_TRUE(modeliseur->Document2DModele(false));
    auto d = modeliseur->Schema2DModele(false);
    ASSERT_EQ(d->Count(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Group2D>(d->Item(0))->Count(), 8);
    // A value change follows without a new solve.
    const double avant = m.femAC->leModule->valeur;
    CircuitDessine::Valeur(c.valeurs[0].first, 10);
    modeliseur->ChangementValeurNumerique();
    EXPECT_PRED2(Proche, m.femAC->leModule->valeur, 2 * avant);
    // Reset keeps the names and clears the values.
    modeliseur->modele->Reset();
    EXPECT_EQ(m.femAC->Notation(), "Eeq");
    EXPECT_EQ(m.impedance->Notation(), "Zeq");
    EXPECT_EQ(m.femAC->leModule->valeur, 0.0);
    EXPECT_EQ(m.impedance->argument->valeur, 0.0);
    EXPECT_FALSE(m.impedance->fractionComplexe);
}

// Passive RLC between the poles: an impedance alone.
TEST_F(ModeliseurDipoleAC, ImpedanceAlone) {
    CircuitDessine c(true);
    c.D("CResistance", 0, 1, 50);
    c.D("CInductance", 1, 2, 0.01);
    c.D("CCondensateur", 0, 2, 2e-6);
    Dessiner(c, {2, 0});
    ASSERT_EQ(modeliseur->CalculModele(c.poles[2], c.poles[0]), Code::kModeleCalcule);
    const auto& m = *modeliseur->modeleAC;
    EXPECT_EQ(m.typeModele, T::kResistanceSeule);
    EXPECT_FALSE(m.femAC->fractionComplexe);
    EXPECT_FALSE(m.intensiteCourtCircuitAC->fractionComplexe);
    ReseauAC o;
    o.omega = dynamic_cast<CSchemaAC&>(*c.schema).GetPulsation()->valeur();
    o.Ajouter(ReseauAC::R, 0, 1, 50);
    o.Ajouter(ReseauAC::L, 1, 2, 0.01);
    o.Ajouter(ReseauAC::C, 0, 2, 2e-6);
    // 1 A driven into the pole: the voltage is the impedance.
    o.Ajouter(ReseauAC::I, 2, 0, 1);
    std::vector<Complexe> v, i;
    ASSERT_TRUE(o.Resoudre(0, v, i));
    EXPECT_PRED2(ProcheC, Valeur(*m.impedance), v[2]);
    EXPECT_EQ(m.TexteDesFormulesEtValeurs(true).size(), 5u);
}

TEST_F(ModeliseurDipoleAC, RandomRLCNetworksMatchTheNodalOracle) {
    std::mt19937 gen(1712);
    for (int essai = 0; essai < 8; ++essai) {
        SCOPED_TRACE("network " + std::to_string(essai));
        const int nets = 3 + static_cast<int>(gen() % 2);
        CircuitDessine c(true);
        ReseauAC o;
        auto u = [&gen](double lo, double hi) { return lo + (hi - lo) * (gen() % 1000) / 999.0; };
        auto passif = [&](int a, int b) {
            switch (gen() % 3) {
            case 0: { const double r = std::round(u(10, 500)); c.D("CResistance", a, b, r); o.Ajouter(ReseauAC::R, a, b, r); break; }
            case 1: { const double l = std::round(u(1, 50)) * 1e-3; c.D("CInductance", a, b, l); o.Ajouter(ReseauAC::L, a, b, l); break; }
            default: { const double cc = std::round(u(1, 20)) * 1e-7; c.D("CCondensateur", a, b, cc); o.Ajouter(ReseauAC::C, a, b, cc); break; }
            }
        };
        for (int k = 1; k < nets; ++k) {
            // A resistor on every link keeps the network solvable at any frequency.
            const double r = std::round(u(10, 500));
            c.D("CResistance", k - 1, k, r);
            o.Ajouter(ReseauAC::R, k - 1, k, r);
            passif(k - 1, k);
        }
        // The source in series with a passive element, through a net of its own.
        int a = static_cast<int>(gen() % static_cast<unsigned>(nets));
        int b = (a + 1 + static_cast<int>(gen() % static_cast<unsigned>(nets - 1))) % nets;
        if (a > b) std::swap(a, b);
        const double e = std::round(u(1, 10));
        c.D("CSourceTensionSinus", a, nets, e);
        o.Ajouter(ReseauAC::E, a, nets, e);
        c.D("CResistance", b, nets, 100);
        o.Ajouter(ReseauAC::R, b, nets, 100);
        int p = static_cast<int>(gen() % static_cast<unsigned>(nets));
        int q = (p + 1 + static_cast<int>(gen() % static_cast<unsigned>(nets - 1))) % nets;
        Dessiner(c, {p, q});
        ASSERT_EQ(modeliseur->CalculModele(c.poles[p], c.poles[q]), Code::kModeleCalcule)
            << modeliseur->ErreurAnalyseStructure();
        Verifier(o, *c.schema, p, q);
    }
    EXPECT_GE(sourcesEtImpedances, 4);
}

TEST_F(ModeliseurDipoleAC, NamesAndChecks) {
    CircuitDessine c(true);
    c.D("CResistance", 0, 1, 10);
    c.Construire({0, 1});
    CModeleBipolaireAC m(*c.schema);
    EXPECT_EQ(m.femAC->Notation(), "Eeq");
    EXPECT_EQ(m.intensiteCourtCircuitAC->Notation(), "Ieq");
    EXPECT_EQ(m.impedance->Notation(), "Zeq");
    EXPECT_EQ(m.femAC->leModule->Notation(), "Eeqrms");
    EXPECT_EQ(m.impedance->leModule->Notation(), "Zeqm");
    EXPECT_EQ(m.TexteDesFormulesEtValeurs(true), std::vector<std::string>{""});
    EXPECT_EQ(m.SchemaEquivalent2D(true, true)->Count(), 0);
    m.correct = true;
    m.nomPole[1] = "A";
    m.nomPole[2] = "B";
    auto d = m.SchemaEquivalent2D(true, true);
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Group2D>(d->Item(0))->Count(), 2);  // type 0: the labels
    // A DC schema is refused by the AC modeller and an AC schema by the DC one.
    EXPECT_THROW(CModeliseurDipoleAC(std::make_shared<CSchema>()), AssertionEchouee);
    EXPECT_THROW(CModeliseurDipole(c.schema), AssertionEchouee);
}

} // namespace

// The pictures of the AC model document hold everything they draw: the equivalent
// circuit with its sinusoidal source and complex notations, and every formula line
// with its complex marks and phase, clear of their edges, in both forms.
TEST_F(ModeliseurDipoleAC, ThePicturesHoldTheirInk) {
    CircuitDessine c(true);
    c.D("CSourceTensionSinus", 0, 1, 5);
    c.D("CResistance", 1, 2, 1000);
    c.D("CCondensateur", 0, 2, 1e-6);
    Dessiner(c, {2, 0});
    ASSERT_EQ(modeliseur->CalculModele(c.poles[2], c.poles[0]), Code::kModeleCalcule);
    for (bool gauche : {false, true})
        for (bool thevenin : {true, false}) {
            SCOPED_TRACE(testing::Message() << (thevenin ? "Thevenin" : "Norton") << (gauche ? ", pole 1 left" : ""));
            modeliseur->pole1AGauche = gauche;
            auto doc = modeliseur->Document2DModele(thevenin);
            ASSERT_TRUE(doc);
            const auto& elements = doc->Page(1)->element;
            ASSERT_GE(elements.size(), 2u);
            for (size_t k = 0; k < elements.size(); ++k) {
                SCOPED_TRACE(k);
                EXPECT_TRUE(encre_test::ElementTientSonDessin(*elements[k]));
            }
            EXPECT_EQ(elements[0]->GetRep2D()->X(), 59);
            EXPECT_EQ(elements[0]->GetRep2D()->Y(), 12);
        }
}
