// The DC equivalent-dipole calculation on circuits drawn through a real schema: the
// model's Eeq, Ieq and Req against an exact rational nodal solve of the same network
// (open-circuit voltage and short-circuit current between the poles), on worked
// examples and seeded random resistor networks with sources, the result codes of the
// circuits that have no model, and the record's bookkeeping around a calculation.
#include <gtest/gtest.h>

#include <random>

#include "DipoleTestSupport.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/CSchema.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeliseurDipole.h"

using namespace dipole_test;
namespace Code = CodeResultatModelisation;

namespace {

class ModeliseurDipole : public ModeliseurTest<CModeliseurDipole> {
public:
    // The model's signed values: the drawing's reversal flags undone.
    double EeqSigne() const {
        const auto& m = *modeliseur->modele;
        return m.fem->valeur * (m.sourceTensionModelePermutee ? -1 : 1);
    }
    double IeqSigne() const {
        const auto& m = *modeliseur->modele;
        return m.intensiteCourtCircuit->valeur * (m.sourceCourantModelePermutee ? -1 : 1);
    }
    // Checks the computed model between nets p and q against the oracle.
    void Verifier(const ReseauDC& oracle, int p, int q) {
        Q voc, isc, req;
        ASSERT_TRUE(oracle.Dipole(p, q, voc, isc));
        ASSERT_TRUE(oracle.Resistance(p, q, req));
        const auto& m = *modeliseur->modele;
        ASSERT_TRUE(m.correct);
        ASSERT_FALSE(req.Nul());
        if (voc.Nul()) {
            EXPECT_EQ(m.typeModele, TypeModeleBipolaire::kResistanceSeule);
            EXPECT_FALSE(m.fem->formuleFraction);
            EXPECT_FALSE(m.intensiteCourtCircuit->formuleFraction);
        } else {
            EXPECT_EQ(m.typeModele, TypeModeleBipolaire::kSourceEtResistance);
            EXPECT_PRED2(Proche, EeqSigne(), voc.Double());
            EXPECT_PRED2(Proche, IeqSigne(), isc.Double());
            EXPECT_PRED2(Proche, EeqSigne() / IeqSigne(), req.Double());
            EXPECT_GE(m.fem->valeur, 0);
            EXPECT_GE(m.intensiteCourtCircuit->valeur, 0);
        }
        EXPECT_PRED2(Proche, m.resistance->valeur, req.Double());
    }
};

// A 12 V source with 1 kΩ over 2 kΩ: seen from the middle point and the ground,
// Eeq = 8 V, Req = 2000/3 Ω, Ieq = 12 mA.
TEST_F(ModeliseurDipole, DividerBetweenTwoLabels) {
    CircuitDessine c(false);
    c.D("CSourceTension", 0, 1, 12);
    c.D("CResistance", 1, 2, 1000);
    c.D("CResistance", 0, 2, 2000);
    Dessiner(c, {2, 0});
    EXPECT_EQ(modeliseur->NomsDesPolesDuSchema(), (std::vector<std::string>{c.poles[2], c.poles[0]}));
    ASSERT_EQ(modeliseur->CalculModele(c.poles[2], c.poles[0]), Code::kModeleCalcule);
    ReseauDC o;
    o.Ajouter(ReseauDC::E, 0, 1, 12);
    o.Ajouter(ReseauDC::R, 1, 2, 1000);
    o.Ajouter(ReseauDC::R, 0, 2, 2000);
    Verifier(o, 2, 0);
    const auto& m = *modeliseur->modele;
    EXPECT_PRED2(Proche, std::fabs(m.fem->valeur), 8.0);
    EXPECT_PRED2(Proche, m.resistance->valeur, 2000.0 / 3);
    EXPECT_PRED2(Proche, std::fabs(m.intensiteCourtCircuit->valeur), 0.012);
    EXPECT_EQ(m.nomPole[1], c.poles[2]);
    EXPECT_EQ(m.nomPole[2], c.poles[0]);
    // The formulas are written with the user's literals after the calculation.
    EXPECT_FALSE(c.schema->ContientLaNotation("Eeq"));
    const auto lignes = m.TexteDesFormulesEtValeurs(true);
    ASSERT_EQ(lignes.size(), 5u);
    EXPECT_EQ(lignes[0], "");
    EXPECT_EQ(lignes[1].rfind("Eeq = ", 0), 0u);
    EXPECT_EQ(lignes[3].rfind("Req = ", 0), 0u);
    EXPECT_EQ(lignes[2], m.fem->Texte());
    EXPECT_EQ(lignes[4], m.resistance->Texte());
    // A value change in the user's circuit follows into the model without a new solve.
    c.valeurs[2].first->GetLitteral()->valeur = 1000;
    modeliseur->ChangementValeurNumerique();
    EXPECT_PRED2(Proche, std::fabs(m.fem->valeur), 6.0);
    EXPECT_PRED2(Proche, m.resistance->valeur, 500.0);
    // The user's schema holds no test source and no strap.
    EXPECT_EQ(c.schema->NomsDesPoles().size(), 2u);
}

// The poles swapped: the same resistance, the sources of opposite sign, which the
// record keeps positive with its reversal flags.
TEST_F(ModeliseurDipole, SwappedPolesReverseTheSources) {
    CircuitDessine c(false);
    c.D("CSourceTension", 0, 1, 12);
    c.D("CResistance", 1, 2, 1000);
    c.D("CResistance", 0, 2, 2000);
    Dessiner(c, {0, 2});
    ReseauDC o;
    o.Ajouter(ReseauDC::E, 0, 1, 12);
    o.Ajouter(ReseauDC::R, 1, 2, 1000);
    o.Ajouter(ReseauDC::R, 0, 2, 2000);
    ASSERT_EQ(modeliseur->CalculModele(c.poles[2], c.poles[0]), Code::kModeleCalcule);
    Verifier(o, 2, 0);
    const bool t1 = modeliseur->modele->sourceTensionModelePermutee;
    ASSERT_EQ(modeliseur->CalculModele(c.poles[0], c.poles[2]), Code::kModeleCalcule);
    Verifier(o, 0, 2);
    EXPECT_NE(modeliseur->modele->sourceTensionModelePermutee, t1);
    EXPECT_EQ(modeliseur->modele->sourceTensionModelePermutee, modeliseur->modele->sourceCourantModelePermutee);
}

// Seeded random resistor networks with voltage sources (each in series with a
// resistor) and current sources, and random pole pairs.
TEST_F(ModeliseurDipole, RandomNetworksMatchTheNodalOracle) {
    std::mt19937 gen(20261217);
    int calcules = 0;
    for (int essai = 0; essai < 12; ++essai) {
        SCOPED_TRACE("network " + std::to_string(essai));
        const int nets = 3 + static_cast<int>(gen() % 3);
        CircuitDessine c(false);
        ReseauDC o;
        auto valeur = [&gen](int lo, int hi) { return lo + static_cast<int>(gen() % static_cast<unsigned>(hi - lo + 1)); };
        // A chain of resistors keeps every net connected.
        for (int k = 1; k < nets; ++k) {
            const int r = valeur(1, 20);
            c.D("CResistance", k - 1, k, r);
            o.Ajouter(ReseauDC::R, k - 1, k, r);
        }
        int suivant = nets;
        const int extra = 1 + static_cast<int>(gen() % 3);
        for (int k = 0; k < extra; ++k) {
            int a = static_cast<int>(gen() % static_cast<unsigned>(nets));
            int b = static_cast<int>(gen() % static_cast<unsigned>(nets));
            if (a == b) b = (a + 1) % nets;
            if (a > b) std::swap(a, b);
            switch (gen() % 3) {
            case 0: {
                const int r = valeur(1, 20);
                c.D("CResistance", a, b, r);
                o.Ajouter(ReseauDC::R, a, b, r);
                break;
            }
            case 1: {
                // A source in series with a resistor through a net of its own.
                const int e = valeur(1, 15), r = valeur(1, 20);
                const int m = suivant++;
                c.D("CSourceTension", a, m, e);
                o.Ajouter(ReseauDC::E, a, m, e);
                c.D("CResistance", b, m, r);
                o.Ajouter(ReseauDC::R, b, m, r);
                break;
            }
            default: {
                const int i = valeur(1, 5);
                c.D("CSourceCourant", a, b, i);
                o.Ajouter(ReseauDC::I, a, b, i);
                break;
            }
            }
        }
        int p = static_cast<int>(gen() % static_cast<unsigned>(nets));
        int q = static_cast<int>(gen() % static_cast<unsigned>(nets));
        if (p == q) q = (p + 1) % nets;
        Dessiner(c, {p, q});
        const int32_t code = modeliseur->CalculModele(c.poles[p], c.poles[q]);
        ASSERT_EQ(code, Code::kModeleCalcule) << modeliseur->ErreurAnalyseStructure();
        Verifier(o, p, q);
        if (modeliseur->TypeModele() == TypeModeleBipolaire::kSourceEtResistance) ++calcules;
    }
    // Most pairs see a source.
    EXPECT_GE(calcules, 6);
}

// Circuits that stop before a solve, and the ones without a Thevenin form.
TEST_F(ModeliseurDipole, ResultCodesOfCircuitsWithoutAModel) {
    {
        auto schema = std::make_shared<CSchema>();
        CModeliseurDipole m(schema);
        m.nomPole[1] = "X";
        EXPECT_EQ(m.CalculModele("A", "B"), Code::kCircuitVide);
        EXPECT_EQ(m.nomPole[1], "X");
        EXPECT_EQ(m.resultatModelisation, Code::kCircuitVide);
    }
    {
        CircuitDessine c(false);
        c.D("CSourceTension", 0, 1, 5);
        c.D("CResistance", 0, 1, 10);
        Dessiner(c, {1});
        EXPECT_EQ(modeliseur->CalculModele(c.poles[1], "?"), Code::kPolesNonDefinis);
        EXPECT_EQ(modeliseur->CalculModele(c.poles[1], c.poles[1]), Code::kPolesNonDefinis);
        EXPECT_TRUE(modeliseur->pole1AGauche);
    }
    {
        CircuitDessine c(false);
        c.D("CSourceTension", 0, 1, 5);
        c.D("CResistance", 1, 2, 10);
        c.D("CDiode", 0, 2, 0);
        Dessiner(c, {1, 2});
        EXPECT_EQ(modeliseur->CalculModele(c.poles[1], c.poles[2]), Code::kCircuitNonLineaire);
    }
    {
        // An ideal voltage source across the poles: Req is zero, an ideal source alone.
        CircuitDessine c(false);
        c.D("CSourceTension", 0, 1, 5);
        c.D("CResistance", 0, 1, 10);
        Dessiner(c, {1, 0});
        ASSERT_EQ(modeliseur->CalculModele(c.poles[1], c.poles[0]), Code::kModeleCalcule);
        EXPECT_EQ(modeliseur->TypeModele(), TypeModeleBipolaire::kSourceTensionSeule);
        EXPECT_PRED2(Proche, modeliseur->modele->fem->valeur, 5.0);
        EXPECT_FALSE(modeliseur->modele->resistance->formuleFraction);
    }
    {
        // Resistors only: a resistance alone.
        CircuitDessine c(false);
        c.D("CResistance", 0, 1, 10);
        c.D("CResistance", 1, 2, 30);
        Dessiner(c, {0, 2});
        ASSERT_EQ(modeliseur->CalculModele(c.poles[0], c.poles[2]), Code::kModeleCalcule);
        EXPECT_EQ(modeliseur->TypeModele(), TypeModeleBipolaire::kResistanceSeule);
        EXPECT_PRED2(Proche, modeliseur->modele->resistance->valeur, 40.0);
        const auto lignes = modeliseur->modele->TexteDesFormulesEtValeurs(false);
        ASSERT_EQ(lignes.size(), 3u);
        EXPECT_EQ(lignes[2], modeliseur->modele->resistance->Texte());
    }
}

// An ideal current source alone between the poles: the current source test cannot
// run (two current sources in series), the voltage source test gives Ieq alone.
TEST_F(ModeliseurDipole, IdealCurrentSourceFallsBackOnTheVoltageTest) {
    CircuitDessine c(false);
    c.D("CSourceCourant", 0, 1, 2);
    Dessiner(c, {0, 1});
    const int32_t code = modeliseur->CalculModele(c.poles[0], c.poles[1]);
    ASSERT_EQ(code, Code::kModeleCalcule) << modeliseur->ErreurAnalyseStructure();
    EXPECT_EQ(modeliseur->TypeModele(), TypeModeleBipolaire::kSourceCourantSeule);
    EXPECT_PRED2(Proche, modeliseur->modele->intensiteCourtCircuit->valeur, 2.0);
}

// Names of the model's elements avoid the circuit's notations, case ignored.
TEST_F(ModeliseurDipole, ElementNamesAvoidTheCircuitsNotations) {
    CircuitDessine c(false);
    auto r = c.D("CResistance", 0, 1, 10);
    c.Construire({0, 1});
    bool d = false, p = false, v = false;
    std::string texte = r->Nomenclature();
    const std::string ancien = r->GetLitteral()->Notation();
    texte.replace(texte.find(ancien), ancien.size(), "eeq");
    ASSERT_TRUE(r->ChangementProprietes(texte, *c.schema, d, p, v)) << texte;
    ASSERT_TRUE(c.schema->ContientLaNotation("Eeq"));
    CModeleBipolaire m(*c.schema);
    EXPECT_EQ(m.fem->Notation(), "Eeq1");
    EXPECT_EQ(m.intensiteCourtCircuit->Notation(), "Ieq");
    EXPECT_EQ(m.resistance->Notation(), "Req");
    m.Reset();
    EXPECT_EQ(m.fem->Notation(), "Eeq1");
    EXPECT_EQ(m.Listing(), "non correct");
}

// A structure change after a calculation returns the modeller to no calculation; a
// renamed label follows into the chosen poles and the record, panel shown or not.
TEST_F(ModeliseurDipole, StructureChangeAndRenamedLabel) {
    CircuitDessine c(false);
    c.D("CSourceTension", 0, 1, 12);
    c.D("CResistance", 1, 2, 1000);
    c.D("CResistance", 0, 2, 2000);
    Dessiner(c, {2, 0});
    ASSERT_EQ(modeliseur->CalculModele(c.poles[2], c.poles[0]), Code::kModeleCalcule);
    modeliseur->NotationModifiee(c.poles[2], c.poles[2]);
    EXPECT_EQ(modeliseur->nomPole[1], c.poles[2]);
    // A value change on a correct model keeps it.
    modeliseur->ChangementValeurNumerique();
    EXPECT_TRUE(modeliseur->modele->correct);
    modeliseur->ChangementStructureSchema(false);
    EXPECT_EQ(modeliseur->resultatModelisation, Code::kAucunCalcul);
    EXPECT_FALSE(modeliseur->modele->correct);
    EXPECT_EQ(modeliseur->nomPole[1], "");
    EXPECT_FALSE(modeliseur->pole1AGauche);
    // A value change after the reset does nothing.
    modeliseur->ChangementValeurNumerique();
    EXPECT_EQ(modeliseur->modele->resistance->valeur, 0.0);
}

} // namespace
