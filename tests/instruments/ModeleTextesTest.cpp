// The lines of the equivalent-dipole model, every formula in lowest terms whichever
// road made it (the trees of a small circuit, the exact fractions of a large one, the
// Thevenin test or the Norton test): small circuits against formulas and values derived
// by hand, a six-section RC ladder against the lines the program gave before its
// models were read from exact fractions; and the circuits whose model meets a divisor
// that is zero (two labels on one node, an open or a shorted pair of poles, a
// controlled source that makes an impedance infinite, a resonance), which never reach
// an internal check and say which value cannot be given.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DipoleTestSupport.h"
#include "EchellesModeleTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/EchelleGrande.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CSourceTensionCommandee.h"
#include "circuit/CSourceTensionCommandeeSinus.h"
#include "documents/CDocument2D.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeleBipolaireAC.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/CModeliseurDipoleAC.h"

using namespace dipole_test;
namespace Code = CodeResultatModelisation;
namespace T = TypeModeleBipolaire;

namespace {

class ModeleTextes : public ::testing::Test {
public:
    void SetUp() override { Initialiser(); }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // The model's lines in one form, written as the model document writes them: with
    // the engine held for the user's circuit.
    static std::vector<std::string> Lignes(CModeliseurDipole& m, bool formeThevenin) {
        std::shared_ptr<CListeLitteraux> litteraux;
        m.schemaOriginal->DonneesModeliseurDipole(litteraux, &m);
        ModuleExpAlg::UtilisationCExpAlg moteur(litteraux, true);
        EXPECT_TRUE(moteur.Acquise());
        auto lignes = m.modele->TexteDesFormulesEtValeurs(formeThevenin);
        lignes.erase(lignes.begin());
        return lignes;
    }
    // The Norton test alone, after a calculation between the same labels.
    static int32_t TestNorton(CModeliseurDipole& m) {
        m.modele->Reset();
        m.InitialisationCalculModele();
        if (m.resultatModelisation != Code::kAucunCalcul) return m.resultatModelisation;
        m.TestMEN();
        const int32_t code = m.resultatModelisation;
        m.FinCalculModele();
        return code;
    }
    static std::unique_ptr<CModeliseurDipole> Modeliseur(const std::shared_ptr<CSchema>& schema) {
        if (schema->Regime() == 1) return std::make_unique<CModeliseurDipoleAC>(schema);
        return std::make_unique<CModeliseurDipole>(schema);
    }
};

struct Dipole {
    std::string classe;
    int a, b;
    double valeur;
};

// Small circuits, their poles on nets 1 (or 3) and 0, and their lines derived by hand.
// Drawn sources have their terminal 1 on net 0, so that V(net 1) = −E1 in AC; the DC
// record turns its sources to keep their values positive. In the Norton form the
// current is the Thevenin voltage over the resistance, cancelled to lowest terms:
// I1·R1 / R1 is I1.
TEST_F(ModeleTextes, SmallCircuitsGiveTheirLinesInLowestTerms) {
    struct Cas {
        std::string nom;
        bool ac;
        std::vector<Dipole> dipoles;
        int pole;  // the other pole is net 0
        std::vector<std::string> thevenin, norton;
    };
    const std::vector<Cas> cas = {
        {"current source across a resistor, DC",
         false,
         {{"CSourceCourant", 0, 1, 2}, {"CResistance", 1, 0, 100}},
         1,
         {"Eeq = I1 R1 ", "Eeq = 200 V", "Req = R1 ", "Req = 100 \u03a9"},
         {"Ieq = I1 ", "Ieq = 2.00 A", "Req = R1 ", "Req = 100 \u03a9"}},
        {"current source across a resistor, AC",
         true,
         {{"CSourceCourantSinus", 0, 1, 2}, {"CResistance", 1, 0, 100}},
         1,
         {"\u00a9Eeq = -\u00a9I1 R1 ", "Eeqrms = I1rms R1 ", "Eeqrms = 200 V", "\u03b8Eeq = 180 \u00b0",
          "\u00a9Zeq = R1 ", "Zeq = R1 ", "Zeq = 100 \u03a9", "\u03b8Zeq = 0 \u00b0"},
         {"\u00a9Ieq = -\u00a9I1 ", "Ieqrms = I1rms ", "Ieqrms = 2.00 A", "\u03b8Ieq = 180 \u00b0",
          "\u00a9Zeq = R1 ", "Zeq = R1 ", "Zeq = 100 \u03a9", "\u03b8Zeq = 0 \u00b0"}},
        // E1 = 10 V, R1 = 100, R2 = 200 to the ground, R3 = 300 out to the pole:
        // Eeq = E1·R2 / (R1 + R2) = 6.67 V, Req = R3 + R1·R2 / (R1 + R2) = 367 Ω,
        // Ieq = E1·R2 / (R1·R2 + R1·R3 + R2·R3) = 18.2 mA.
        {"divider behind a resistor, DC",
         false,
         {{"CSourceTension", 0, 1, 10}, {"CResistance", 1, 2, 100}, {"CResistance", 2, 0, 200},
          {"CResistance", 2, 3, 300}},
         3,
         {"Eeq = (R2 E1 )/(R1 + R2)", "Eeq = 6.67 V", "Req = (R1 R2 + R1 R3 + R2 R3)/(R1 + R2)", "Req = 367 \u03a9"},
         {"Ieq = (R2 E1 )/(R1 R2 + R1 R3 + R2 R3)", "Ieq = 18.2 mA", "Req = (R1 R2 + R1 R3 + R2 R3)/(R1 + R2)",
          "Req = 367 \u03a9"}},
        // With a current source I1 = 1 A into the middle node: Eeq = R2·(I1·R1 + E1) /
        // (R1 + R2) = 73.3 V, Req = R1·R2 / (R1 + R2) = 66.7 Ω, Ieq = (I1·R1 + E1) / R1.
        {"two sources, DC",
         false,
         {{"CSourceTension", 0, 1, 10}, {"CResistance", 1, 2, 100}, {"CSourceCourant", 0, 2, 1},
          {"CResistance", 2, 0, 200}},
         2,
         {"Eeq = (R2 (I1 R1 + E1))/(R1 + R2)", "Eeq = 73.3 V", "Req = (R1 R2 )/(R1 + R2)", "Req = 66.7 \u03a9"},
         {"Ieq = (I1 R1 + E1)/(R1 )", "Ieq = 1.10 A", "Req = (R1 R2 )/(R1 + R2)", "Req = 66.7 \u03a9"}},
        // An RC cell: Eeq = −E1 / (1 + jωC1R1), Zeq = R1 / (1 + jωC1R1), Ieq = −E1 / R1.
        {"RC cell, AC",
         true,
         {{"CSourceTensionSinus", 0, 1, 10}, {"CResistance", 1, 2, 100}, {"CCondensateur", 2, 0, 1e-6}},
         2,
         {"\u00a9Eeq = (-\u00a9E1 )/(1+j \u03c9 C1 R1 )", "Eeqrms = (E1rms )/(\u221a(1+(\u03c9 C1 R1 )^2))",
          "Eeqrms = 9.98 V", "\u03b8Eeq = 176 \u00b0", "\u00a9Zeq = (R1 )/(1+j \u03c9 C1 R1 )",
          "Zeq = (R1 )/(\u221a(1+(\u03c9 C1 R1 )^2))", "Zeq = 99.8 \u03a9", "\u03b8Zeq = -3.60 \u00b0"},
         {"\u00a9Ieq = (-\u00a9E1 )/(R1 )", "Ieqrms = (E1rms )/(R1 )", "Ieqrms = 100 mA", "\u03b8Ieq = 180 \u00b0",
          "\u00a9Zeq = (R1 )/(1+j \u03c9 C1 R1 )", "Zeq = (R1 )/(\u221a(1+(\u03c9 C1 R1 )^2))", "Zeq = 99.8 \u03a9",
          "\u03b8Zeq = -3.60 \u00b0"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        CircuitDessine dessin(c.ac);
        for (const auto& d : c.dipoles) dessin.D(d.classe, d.a, d.b, d.valeur);
        dessin.Construire({c.pole, 0});
        auto m = Modeliseur(dessin.schema);
        ASSERT_EQ(m->CalculModele(dessin.poles[c.pole], dessin.poles[0]), Code::kModeleCalcule);
        EXPECT_EQ(m->TypeModele(), T::kSourceEtResistance);
        EXPECT_EQ(Lignes(*m, true), c.thevenin);
        EXPECT_EQ(Lignes(*m, false), c.norton);
        // The Norton test alone gives the same lines.
        ASSERT_EQ(TestNorton(*m), Code::kModeleCalcule);
        EXPECT_EQ(Lignes(*m, false), c.norton);
    }
}

// The six-section RC ladder of EchelleGrande.h between the node after section 4 and a
// ground of its own, values drawn from a seed: its model is read from exact fractions,
// where the Norton current, a quotient of the Thevenin voltage and impedance, had kept a
// common complex factor (2,134 characters) and an angle 360° off. The lines of the
// Norton current are those the program gave when it read every model on the trees
// (303 characters in lowest terms), by the modeller and by the Norton test alone; so
// are the values and angles of the Thevenin voltage and the impedance.
TEST_F(ModeleTextes, SixSectionLadderAsTheProgramGaveItOnTheTrees) {
    std::mt19937 gen(35);
    auto schema = std::make_shared<CSchemaAC>();
    auto places = echelle_grande::Echelle(*schema, 6, true);
    for (int k = 1; k <= 6; ++k) {
        places[static_cast<size_t>(2 * k - 1)]->GetLitteral()->valeur = 100.0 * (1 + gen() % 100);
        places[static_cast<size_t>(2 * k)]->GetLitteral()->valeur = 1e-8 * (1 + gen() % 100);
    }
    const std::string a = echelles_modele::Etiquette(*schema, 5), b = echelles_modele::Etiquette(*schema, 0);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    const std::vector<std::string> courant = {
        "\u00a9Ieq = (\u00a9E1 )/(\u03c9^2 C1 C2 R1 R2 R3 + \u03c9^2 C1 C2 R1 R2 R4 + \u03c9^2 C1 C3 R1 R2 R4 + "
        "\u03c9^2 C1 C3 R1 R3 R4 + \u03c9^2 C2 C3 R1 R3 R4 + \u03c9^2 C2 C3 R2 R3 R4 - R1 - R2 - R3 - R4- j \u03c9 "
        "(- \u03c9^2 C1 C2 C3 R1 R2 R3 R4 + C1 R1 R2 + C1 R1 R3 + C1 R1 R4 + C2 R1 R3 + C2 R1 R4 + C2 R2 R3 + C2 R2 "
        "R4 + C3 R1 R4 + C3 R2 R4 + C3 R3 R4))",
        "Ieqrms = (E1rms )/(\u221a((\u03c9^2 C1 C2 R1 R2 R3 + \u03c9^2 C1 C2 R1 R2 R4 + \u03c9^2 C1 C3 R1 R2 R4 + "
        "\u03c9^2 C1 C3 R1 R3 R4 + \u03c9^2 C2 C3 R1 R3 R4 + \u03c9^2 C2 C3 R2 R3 R4 - R1 - R2 - R3 - R4)^2+(-\u03c9 "
        "(- \u03c9^2 C1 C2 C3 R1 R2 R3 R4 + C1 R1 R2 + C1 R1 R3 + C1 R1 R4 + C2 R1 R3 + C2 R1 R4 + C2 R2 R3 + C2 R2 "
        "R4 + C3 R1 R4 + C3 R2 R4 + C3 R3 R4))^2))",
        "Ieqrms = 269 \u00b5A",
        "\u03b8Ieq = 154 \u00b0"};
    CModeliseurDipoleAC m(schema);
    auto verifier = [&](const char* route) {
        SCOPED_TRACE(route);
        ASSERT_TRUE(m.modele->correct);
        EXPECT_EQ(m.TypeModele(), T::kSourceEtResistance);
        const auto norton = Lignes(m, false);
        ASSERT_EQ(norton.size(), 8u);
        EXPECT_EQ(std::vector<std::string>(norton.begin(), norton.begin() + 4), courant);
        EXPECT_EQ(norton[6], "Zeq = 2.07 k\u03a9");
        EXPECT_EQ(norton[7], "\u03b8Zeq = 282 \u00b0");
        const auto thevenin = Lignes(m, true);
        ASSERT_EQ(thevenin.size(), 8u);
        EXPECT_EQ(thevenin[2], "Eeqrms = 557 mV");
        EXPECT_EQ(thevenin[3], "\u03b8Eeq = 75.9 \u00b0");
    };
    ASSERT_EQ(m.CalculModele(a, b), Code::kModeleCalcule);
    verifier("modeller");
    ASSERT_EQ(TestNorton(m), Code::kModeleCalcule);
    verifier("Norton test");
}

// A second point label on the net of a pole: below the first one, on a wire of its own.
std::string SecondeEtiquette(CircuitDessine& c, int net) {
    auto premiere = c.etiquettes[net];
    const CPosition p = *premiere->GetAncrage();
    const CPosition q(p.i, p.j + 3);
    if (!c.schema->InsertionElement(std::make_shared<CSegment>(p, q))) return "";
    auto e = std::dynamic_pointer_cast<CBloc>(c.schema->NouvelElementSchema("CEtiquettePoint"));
    e->DeplacerALaPosition(q);
    return c.schema->InsertionElement(e) ? e->GetLitteral()->Notation() : "";
}

// Models that meet a divisor the circuit makes zero: two labels on one node (the
// voltage between the poles identically zero), poles shorted by an ammeter or left
// open across a voltmeter, a controlled source of gain 1 that makes the impedance
// seen infinite (Req = −R1 / (k1 − 1)), and an LC resonance at ω = 1 rad/s where the
// impedance is 0 and the Norton current unbounded. None reaches an internal check:
// each gives its model and its document, and a value that cannot be given reads as
// the engine's message; once the gain is 2 the resistance reads −100 Ω.
TEST_F(ModeleTextes, ZeroDivisorsNeverReachAnInternalCheck) {
    struct Cas {
        std::string nom;
        bool ac;
        std::vector<Dipole> dipoles;
        int pole;            // the other pole is net 0; -1: two labels on net 2
        bool commande;       // the last dipole is a controlled source driven by the voltmeter before it
        bool resonance;      // at ω = 1 rad/s
        int32_t type;
        std::vector<std::string> thevenin, norton;
    };
    const char* kDivision = "Division by 0";
    const std::vector<Cas> cas = {
        {"two labels on one node, DC", false,
         {{"CSourceTension", 0, 1, 10}, {"CResistance", 1, 2, 100}, {"CResistance", 2, 0, 100}}, -1, false, false,
         T::kCourtCircuit, {}, {}},
        {"two labels on one node, AC", true,
         {{"CSourceTensionSinus", 0, 1, 10}, {"CResistance", 1, 2, 100}, {"CCondensateur", 2, 0, 1e-6}}, -1, false,
         false, T::kCourtCircuit, {}, {}},
        {"poles shorted by an ammeter, DC", false,
         {{"CSourceTension", 0, 1, 10}, {"CResistance", 1, 2, 100}, {"CAmperemetre", 2, 0, 0}}, 2, false, false,
         T::kCourtCircuit, {}, {}},
        {"poles open across a voltmeter, AC", true,
         {{"CSourceTensionSinus", 0, 1, 10}, {"CResistance", 1, 2, 100}, {"CVoltmetreSinus", 3, 0, 0}}, 3, false,
         false, T::kCircuitOuvert, {}, {}},
        {"controlled source of gain 1, DC", false,
         {{"CResistance", 1, 2, 100}, {"CVoltmetre", 1, 0, 0}, {"CSourceTensionCommandee", 0, 2, 1}}, 1, true, false,
         T::kResistanceSeule, {"Req = (-R1 )/(k1 - 1)", std::string("Req = ") + kDivision},
         {"Req = (-R1 )/(k1 - 1)", std::string("Req = ") + kDivision}},
        {"controlled source of gain 1, AC", true,
         {{"CResistance", 1, 2, 100}, {"CVoltmetreSinus", 1, 0, 0}, {"CSourceTensionCommandeeSinus", 0, 2, 1}}, 1,
         true, false, T::kResistanceSeule,
         {"\u00a9Zeq = (-R1 )/(k1 - 1)", "Zeq = (R1 )/([k1 - 1])", std::string("Zeq = ") + kDivision,
          std::string("\u03b8Zeq = ") + kDivision},
         {"\u00a9Zeq = (-R1 )/(k1 - 1)", "Zeq = (R1 )/([k1 - 1])", std::string("Zeq = ") + kDivision,
          std::string("\u03b8Zeq = ") + kDivision}},
        // Eeq = −E1, Zeq = jωL1 + 1/(jωC1), Ieq = −jωC1·E1 / (1 − ω²C1L1).
        {"LC resonance, AC", true,
         {{"CSourceTensionSinus", 0, 1, 10}, {"CInductance", 1, 2, 1}, {"CCondensateur", 2, 3, 1}}, 3, false, true,
         T::kSourceEtResistance,
         {"\u00a9Eeq = -\u00a9E1 ", "Eeqrms = E1rms ", "Eeqrms = 10.0 V", "\u03b8Eeq = 180 \u00b0",
          "\u00a9Zeq = (j (\u03c9^2 C1 L1 - 1))/(\u03c9 C1 )", "Zeq = ([\u03c9^2 C1 L1 - 1])/(\u03c9 C1 )",
          "Zeq = 0 \u03a9", "\u03b8Zeq = 90.0 \u00b0"},
         {"\u00a9Ieq = (- j \u03c9 C1 \u00a9E1 )/(- \u03c9^2 C1 L1 + 1)",
          "Ieqrms = (\u03c9 C1 E1rms )/([- \u03c9^2 C1 L1 + 1])", std::string("Ieqrms = ") + kDivision,
          std::string("\u03b8Ieq = ") + kDivision, "\u00a9Zeq = (j (\u03c9^2 C1 L1 - 1))/(\u03c9 C1 )",
          "Zeq = ([\u03c9^2 C1 L1 - 1])/(\u03c9 C1 )", "Zeq = 0 \u03a9", "\u03b8Zeq = 90.0 \u00b0"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        CircuitDessine dessin(c.ac);
        std::shared_ptr<CBloc> voltmetre, source;
        for (const auto& d : c.dipoles) {
            voltmetre = source;
            source = dessin.D(d.classe, d.a, d.b, d.valeur);
        }
        dessin.Construire({c.pole < 0 ? 2 : c.pole, 0});
        std::string p = dessin.poles[c.pole < 0 ? 2 : c.pole], q = dessin.poles[0];
        if (c.pole < 0) q = SecondeEtiquette(dessin, 2);
        ASSERT_FALSE(q.empty());
        if (c.commande) {
            const std::string u = voltmetre->GetLitteral()->Notation();
            if (auto s = std::dynamic_pointer_cast<CSourceTensionCommandee>(source)) ASSERT_TRUE(s->RenommerNotationCommande("?", u));
            else if (auto s = std::dynamic_pointer_cast<CSourceTensionCommandeeSinus>(source))
                ASSERT_TRUE(s->RenommerNotationCommande("?", u));
            else FAIL() << "no controlled source";
        }
        if (c.resonance) {
            // 1/(2π) Hz: ω = 1 rad/s, 1 − ω²·L1·C1 = 0 for L1 = 1 H and C1 = 1 F.
            ASSERT_TRUE(std::dynamic_pointer_cast<CSchemaAC>(dessin.schema)->ChangerProprieteFrequence("0.15915494309189535"));
        }
        auto m = Modeliseur(dessin.schema);
        ASSERT_EQ(m->CalculModele(p, q), Code::kModeleCalcule) << m->ErreurAnalyseStructure();
        EXPECT_EQ(m->TypeModele(), c.type);
        EXPECT_EQ(Lignes(*m, true), c.thevenin);
        EXPECT_EQ(Lignes(*m, false), c.norton);
        for (const bool thevenin : {true, false}) EXPECT_NE(m->Document2DModele(thevenin), nullptr);
        if (c.commande) {
            // A gain of 2: the value is given again, from the same fractions.
            source->GetLitteral()->valeur = 2;
            m->ChangementValeurNumerique();
            const auto lignes = Lignes(*m, true);
            const size_t ligne = c.ac ? 2 : 1;
            ASSERT_GT(lignes.size(), ligne);
            EXPECT_EQ(lignes[ligne], c.ac ? "Zeq = 100 \u03a9" : "Req = -100 \u03a9");
        }
        EXPECT_EQ(ModuleExpAlg::errExp, 1);
    }
}

} // namespace
