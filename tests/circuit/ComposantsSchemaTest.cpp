// The real components inside the real schemas: the complex literals of the AC classes
// entered in the AC schema's table with their modulus and argument, f, omega and j
// counted once whatever comes and goes, the phase reference taken from a real
// sinusoidal source, the component list in the class order of each regime, and the
// control notations of controlled sources that name a meter's quantity.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "CircuitTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "circuit/CNomenclature.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CSourceCourantCommandee.h"
#include "circuit/CSourceTensionCommandee.h"
#include "platform/Texte.h"

using namespace circuit_test;

namespace {

// The listed classes of each regime, in the list's order.
const std::vector<std::string> kOrdreDC = {"CResistance", "CPotentiometre", "CInterrupteur", "CDiode", "CLED",
    "CSourceTension", "CSourceTensionCommandee", "CSourceCourant", "CSourceCourantCommandee", "CTransistor",
    "CAmpliOp", "CVoltmetre", "CAmperemetre", "CEtiquettePotentiel", "CEtiquettePoint"};
const std::vector<std::string> kOrdreAC = {"CResistance", "CPotentiometre", "CInterrupteur", "CInductance",
    "CCondensateur", "CSourceTensionSinus", "CSourceTensionCommandeeSinus", "CSourceCourantSinus",
    "CSourceCourantCommandeeSinus", "CAmpliLineaire", "CVoltmetreSinus", "CAmperemetreSinus",
    "CEtiquettePotentielSinus", "CEtiquettePoint"};

// The AC classes whose literal is complex.
const char* const kClassesComplexes[] = {"CSourceTensionSinus", "CSourceCourantSinus", "CVoltmetreSinus",
                                         "CAmperemetreSinus", "CEtiquettePotentielSinus"};

struct ListeNomenclature : IDemandeurSchema {
    bool EstUneListBoxNomenclature() const override { return true; }
};

// The control notation of a controlled source of either kind.
std::string Commande(const CBlocPtr& b) {
    if (auto k = std::dynamic_pointer_cast<CSourceTensionCommandee>(b)) return k->NotationCommande();
    if (auto k = std::dynamic_pointer_cast<CSourceCourantCommandee>(b)) return k->NotationCommande();
    return "not a controlled source";
}

std::vector<std::string> Champs(const std::string& ligne) { return platform::Split(ligne, ConstantesApp::gTAB); }

// The line with one field replaced (fields from 0): the edit of that cell.
std::string AvecChamp(const std::string& ligne, size_t k, const std::string& v) {
    auto f = Champs(ligne);
    f.at(k) = v;
    std::string t;
    for (size_t n = 0; n < f.size(); ++n) t += (n ? ConstantesApp::gTAB : "") + f[n];
    return t;
}

class ComposantsSchemaTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }

    // Inserts a new element of the class at slot k of a grid of 12 × 12 grid steps.
    static CBlocPtr Poser(CSchema& s, const std::string& classe, int k) {
        auto b = BlocDeClasse(s, classe, 12 + 14 * (k % 5), 12 + 14 * (k / 5));
        EXPECT_NE(b, nullptr) << classe;
        if (b != nullptr) {
            EXPECT_TRUE(s.InsertionElement(b)) << classe;
        }
        return b;
    }

    static std::shared_ptr<CNomenclature> Liste(CSchema& s) {
        static ListeNomenclature demandeur;
        return s.GetNomenclature(&demandeur);
    }

    // Field 2 of every line, in list order.
    static std::vector<std::string> ClassesListees(CSchema& s) {
        std::vector<std::string> r;
        for (const auto& l : Liste(s)->ListeNomenclaturesElements()) r.push_back(Champs(l).at(1));
        return r;
    }

    // Every line is its element's current line, and the element group and the list agree.
    static void VerifierLignes(CSchema& s) {
        auto liste = Liste(s);
        auto g = Elements(s);
        for (const auto& l : liste->ListeNomenclaturesElements()) {
            auto e = g->Element(static_cast<int32_t>(platform::Val(l)));
            ASSERT_NE(e, nullptr) << l;
            EXPECT_EQ(l, e->Nomenclature());
        }
        EXPECT_EQ(s.TestConformite(), "aucune erreur");
    }

    // The expected order of the lines: the listed classes of `presentes`, by rank of the order.
    static std::vector<std::string> DansLOrdre(const std::vector<std::string>& ordre,
                                               const std::vector<std::string>& presentes) {
        std::vector<std::string> r;
        for (const auto& c : ordre)
            for (const auto& p : presentes)
                if (p == c) r.push_back(c);
        return r;
    }
};

} // namespace

// Each complex literal is in the table under its notation, its modulus under the rms
// notation and its argument under the phase-signed one, as the very objects the element
// holds; f, omega and j stay counted once, and the table comes back to them alone.
TEST_F(ComposantsSchemaTest, ComplexLiteralsEnterTheACTableWithTheirModulusAndArgument) {
    const auto j = ModuleExpAlg::gNombreJ();
    const int32_t jAvant = j->nbOccurences;
    CSchemaAC schema;
    auto table = Litteraux(schema);
    auto compter = [&] {
        return std::to_string(schema.GetFrequence()->nbOccurences) + " " +
               std::to_string(schema.GetPulsation()->nbOccurences) + " " + std::to_string(j->nbOccurences - jAvant);
    };
    std::vector<CBlocPtr> poses;
    int k = 0;
    for (const char* classe : kClassesComplexes) {
        SCOPED_TRACE(classe);
        auto b = Poser(schema, classe, k++);
        ASSERT_NE(b, nullptr);
        poses.push_back(b);
        auto c = std::dynamic_pointer_cast<CLitteralComplexe>(b->GetLitteral());
        ASSERT_NE(c, nullptr);
        const std::string n = c->Notation();
        EXPECT_EQ(c->leModule->Notation(), n + "rms");
        EXPECT_EQ(c->argument->Notation(), ConstantesApp::gPhi + n);
        EXPECT_EQ(table->GetLitteral(n), c);
        EXPECT_EQ(table->GetLitteral(n + "rms"), c->leModule);
        EXPECT_EQ(table->GetLitteral(ConstantesApp::gPhi + n), c->argument);
        EXPECT_EQ(c->nbOccurences, 1);
        EXPECT_EQ(compter(), "1 1 0");
    }
    // Sources and meters of one kind do not share a notation: E1, I1, U1, I2, V1.
    std::vector<std::string> notations;
    for (const auto& b : poses) notations.push_back(b->GetLitteral()->Notation());
    EXPECT_EQ(notations, (std::vector<std::string>{"E1", "I1", "U1", "I2", "V1"}));
    // Three literals per complex quantity, besides f, omega and j.
    EXPECT_EQ(table->Count(), 3 + 3 * 5);
    // The other AC classes too.
    for (const char* classe : {"CInductance", "CCondensateur", "CSourceTensionCommandeeSinus",
                               "CSourceCourantCommandeeSinus", "CAmpliLineaire"}) {
        auto b = Poser(schema, classe, k++);
        ASSERT_NE(b, nullptr);
        poses.push_back(b);
        for (const auto& n : b->NotationsUtilisees()) EXPECT_TRUE(table->HasKey(n)) << classe << " " << n;
    }
    EXPECT_EQ(compter(), "1 1 0");
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
    // A copy leaves the counts; removing every element leaves f, omega and j alone.
    {
        auto copie = schema.Copie();
        EXPECT_EQ(compter(), "1 1 0");
        EXPECT_EQ(copie->TestConformite(), "aucune erreur");
    }
    for (const auto& b : poses) schema.ExtractionElement(b);
    EXPECT_EQ(table->Count(), 3);
    EXPECT_TRUE(table->HasKey("f") && table->HasKey(ConstantesApp::gOmega) && table->HasKey("j"));
    EXPECT_EQ(compter(), "1 1 0");
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

// The phase reference is the real sinusoidal source's complex literal; the controlled
// sources and the amplifier never become it.
TEST_F(ComposantsSchemaTest, PhaseReferenceIsARealIndependentSource) {
    CSchemaAC schema;
    Poser(schema, "CSourceTensionCommandeeSinus", 0);
    Poser(schema, "CSourceCourantCommandeeSinus", 1);
    Poser(schema, "CAmpliLineaire", 2);
    Poser(schema, "CVoltmetreSinus", 3);
    EXPECT_EQ(schema.ProprieteReferencePhases(), "?");
    auto i = Poser(schema, "CSourceCourantSinus", 4);
    auto e = Poser(schema, "CSourceTensionSinus", 5);
    ASSERT_NE(i, nullptr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(schema.ProprieteReferencePhases(), "I1");
    EXPECT_EQ(Litteraux(schema)->GetLitteral(schema.ProprieteReferencePhases()), i->GetLitteral());
    EXPECT_EQ(schema.ListeNotationsUtilisablesPourReferencePhases(), (std::vector<std::string>{"I1", "E1"}));
    EXPECT_EQ(schema.TexteProprietesCommunes(), "Frequency : f = 100 Hz\nPhase reference : I1");
    // Renamed through its list line, the reference follows with its partners.
    CElementSchemaPtr rendu;
    bool complet = false;
    ASSERT_TRUE(schema.ChangementProprietesElement(i->ID(), AvecChamp(i->Nomenclature(), 2, "Ig"), rendu, complet));
    EXPECT_TRUE(complet);
    EXPECT_EQ(schema.ProprieteReferencePhases(), "Ig");
    EXPECT_TRUE(Litteraux(schema)->HasKey("Igrms"));
    EXPECT_TRUE(Litteraux(schema)->HasKey(ConstantesApp::gPhi + "Ig"));
    EXPECT_FALSE(Litteraux(schema)->HasKey("I1rms"));
    VerifierLignes(schema);
    // Removed, the next independent source takes its place.
    schema.SelectionElement(i->ID(), true);
    schema.SupprimerSelection();
    EXPECT_EQ(schema.ProprieteReferencePhases(), "E1");
    VerifierLignes(schema);
}

// The worked example of the list with real elements: two resistors, a voltmeter and a
// point label, then the first resistor removed.
TEST_F(ComposantsSchemaTest, ListWorkedExampleWithRealElements) {
    CSchema schema;
    auto r5 = Poser(schema, "CResistance", 0);
    auto v9 = Poser(schema, "CVoltmetre", 1);
    auto r7 = Poser(schema, "CResistance", 2);
    auto p11 = Poser(schema, "CEtiquettePoint", 3);
    auto m = Poser(schema, "CMasse", 4);   // never listed
    ASSERT_TRUE(r5 && v9 && r7 && p11 && m);
    auto liste = Liste(schema);
    auto ids = [&] {
        std::vector<int32_t> r;
        for (const auto& l : liste->ListeNomenclaturesElements()) r.push_back(static_cast<int32_t>(platform::Val(l)));
        return r;
    };
    EXPECT_EQ(ids(), (std::vector<int32_t>{r5->ID(), r7->ID(), v9->ID(), p11->ID()}));
    EXPECT_EQ(liste->IndexElement(v9->ID()), 2);
    EXPECT_EQ(liste->IndexElement(m->ID()), -1);
    EXPECT_EQ(liste->IDdesElementsDeLaClasse("CResistance"), (std::vector<int32_t>{r5->ID(), r7->ID()}));
    EXPECT_EQ(liste->ProprietesElement(0), r5->Nomenclature());
    EXPECT_EQ(liste->ProprietesElement(0), platform::TexteEntier(r5->ID()) + "\tCResistance\tR1\t1.00\tk\xCE\xA9");
    EXPECT_EQ(liste->ProprietesElement(2), platform::TexteEntier(v9->ID()) + "\tCVoltmetre\tU1");
    VerifierLignes(schema);
    schema.SelectionElement(r5->ID(), true);
    schema.SupprimerSelection();
    EXPECT_EQ(ids(), (std::vector<int32_t>{r7->ID(), v9->ID(), p11->ID()}));
    EXPECT_EQ((std::vector<int>{liste->IndexElement(r7->ID()), liste->IndexElement(v9->ID()),
                                liste->IndexElement(p11->ID()), liste->IndexElement(r5->ID())}),
              (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(liste->IDdesElementsDeLaClasse("CVoltmetre"), (std::vector<int32_t>{v9->ID()}));
    VerifierLignes(schema);
    // Added again, an element goes to the end of its class group.
    ASSERT_NE(Poser(schema, "CResistance", 5), nullptr);
    EXPECT_EQ(liste->IDdesElementsDeLaClasse("CResistance").size(), 2u);
    EXPECT_EQ(liste->IDdesElementsDeLaClasse("CResistance").front(), r7->ID());
    VerifierLignes(schema);
}

// Every listed class of each regime, inserted in shuffled orders: the lines come in the
// regime's class order, each the element's own line; ground and wires get none; lines
// stay in order through random removals.
TEST_F(ComposantsSchemaTest, ListKeepsTheClassOrderOfEachRegime) {
    std::mt19937 alea(20261217);
    for (int essai = 0; essai < 6; ++essai) {
        const bool enAC = essai % 2 == 1;
        SCOPED_TRACE(essai);
        std::unique_ptr<CSchema> schema = enAC ? std::make_unique<CSchemaAC>() : std::make_unique<CSchema>();
        auto classes = enAC ? kOrdreAC : kOrdreDC;
        classes.push_back("CMasse");
        std::shuffle(classes.begin(), classes.end(), alea);
        std::vector<CBlocPtr> poses;
        for (size_t k = 0; k < classes.size(); ++k) {
            auto b = Poser(*schema, classes[k], static_cast<int>(k));
            ASSERT_NE(b, nullptr) << classes[k];
            poses.push_back(b);
        }
        ASSERT_TRUE(schema->InsertionElement(Fil(2, 2, 2, 8)));
        std::vector<std::string> presentes(classes);
        EXPECT_EQ(ClassesListees(*schema), DansLOrdre(enAC ? kOrdreAC : kOrdreDC, presentes));
        VerifierLignes(*schema);
        // Random removals: what is left stays in the class order.
        std::shuffle(poses.begin(), poses.end(), alea);
        for (size_t k = 0; k + 4 < poses.size(); ++k) {
            schema->ExtractionElement(poses[k]);
            presentes.erase(std::find(presentes.begin(), presentes.end(), poses[k]->GetClassID()));
            EXPECT_EQ(ClassesListees(*schema), DansLOrdre(enAC ? kOrdreAC : kOrdreDC, presentes));
        }
        VerifierLignes(*schema);
    }
}

// A controlled source whose control notation names a meter's quantity (letter case
// ignored) follows the meter's renaming, with its list line; removing the meter makes
// it "?", and a new meter that takes the freed name does not control it.
TEST_F(ComposantsSchemaTest, ControlNotationsFollowTheMeters) {
    struct Cas {
        bool ac;
        const char* source;
        const char* appareil;
        const char* nouvelle;
    };
    const Cas cas[] = {
        {false, "CSourceTensionCommandee", "CVoltmetre", "Ua"},
        {false, "CSourceCourantCommandee", "CAmperemetre", "Ib"},
        {false, "CSourceTensionCommandee", "CAmperemetre", "Ic"},
        {true, "CSourceTensionCommandeeSinus", "CVoltmetreSinus", "Ud"},
        {true, "CSourceCourantCommandeeSinus", "CAmperemetreSinus", "Ie"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.source) + " " + c.appareil);
        std::unique_ptr<CSchema> schema = c.ac ? std::make_unique<CSchemaAC>() : std::make_unique<CSchema>();
        auto k = Poser(*schema, c.source, 0);
        auto m = Poser(*schema, c.appareil, 1);
        ASSERT_NE(k, nullptr);
        ASSERT_NE(m, nullptr);
        const std::string notation = m->GetLitteral()->Notation();
        std::string minuscules = notation;
        std::transform(minuscules.begin(), minuscules.end(), minuscules.begin(), ::tolower);
        CElementSchemaPtr rendu;
        bool complet = false;
        const size_t champCommande = Champs(k->Nomenclature()).size() - 1;
        ASSERT_TRUE(schema->ChangementProprietesElement(k->ID(), AvecChamp(k->Nomenclature(), champCommande, minuscules),
                                                        rendu, complet));
        ASSERT_EQ(Commande(k), minuscules);
        // The meter renamed through its own line.
        ASSERT_TRUE(schema->ChangementProprietesElement(m->ID(), AvecChamp(m->Nomenclature(), 2, c.nouvelle), rendu,
                                                        complet));
        EXPECT_EQ(m->GetLitteral()->Notation(), c.nouvelle);
        EXPECT_EQ(Commande(k), c.nouvelle);
        auto liste = Liste(*schema);
        EXPECT_EQ(Champs(liste->ProprietesElement(liste->IndexElement(k->ID()))).back(), c.nouvelle);
        if (c.ac) {
            auto complexe = std::dynamic_pointer_cast<CLitteralComplexe>(m->GetLitteral());
            ASSERT_NE(complexe, nullptr);
            EXPECT_EQ(complexe->leModule->Notation(), std::string(c.nouvelle) + "rms");
        }
        VerifierLignes(*schema);
        // The meter removed: the control is unknown, and stays so for a newcomer of that name.
        schema->SelectionElement(m->ID(), true);
        schema->SupprimerSelection();
        EXPECT_EQ(Commande(k), "?");
        EXPECT_EQ(Champs(liste->ProprietesElement(liste->IndexElement(k->ID()))).back(), "?");
        auto autre = BlocDeClasse(*schema, c.appareil, 40, 40);
        ASSERT_NE(autre, nullptr);
        autre->GetLitteral()->SetNotation(c.nouvelle);
        ASSERT_TRUE(schema->InsertionElement(autre));
        EXPECT_EQ(autre->GetLitteral()->Notation(), c.nouvelle);
        EXPECT_EQ(Commande(k), "?");
        VerifierLignes(*schema);
    }
}
