// The AC schema: frequency and angular frequency, f, omega and j in the literal table,
// the phase reference through insertions, removals, renamings and records, its AC
// record and copy, its curve notations and its component list.
#include <gtest/gtest.h>

#include <cmath>

#include "CircuitTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "circuit/CComposant.h"
#include "circuit/CNomenclatureAC.h"
#include "circuit/CSchemaAC.h"
#include "common/TestSupport.h"
#include "core/CAssertion.h"
#include "platform/Texte.h"

using namespace circuit_test;

namespace {

// Two pi to the full precision of a double. The checks on omega use EXPECT_DOUBLE_EQ, which allows
// 4 units in the last place, so a shorter constant would make them fail.
constexpr double kDeuxPi = 6.283185307179586;

// A requester that answers yes to the list box question. GetNomenclature takes such a requester,
// and the first test checks that an AC schema then answers with a CNomenclatureAC.
class ListBoxEssai : public IDemandeurSchema {
public:
    bool EstUneListBoxNomenclature() const override { return true; }
};

class SchemaACTest : public ::testing::Test {
protected:

    // Returned by value, so a text taken before a renaming keeps the old notation; the renaming
    // test relies on this for its variable ancienne.
    static std::string Notation(const CBlocPtr& b) { return b->GetLitteral()->Notation(); }

    // The block's list line with another notation in field 3: the edit of that cell.
    static std::string Renommee(const CBlocPtr& b, const std::string& notation) {
        // Index 2 is field 3 counted from 1. The list line must therefore have at least three
        // fields.
        auto champs = platform::Split(b->Nomenclature(), "\t");
        champs[2] = notation;
        std::string t = champs[0];
        // The first field is laid down before the loop and each later one brings its own tab, so
        // no tab is added at the end. Fields "5", "x", "E1" renamed to "Eg" give "5\tx\tEg".
        for (size_t k = 1; k < champs.size(); ++k) t += "\t" + champs[k];
        return t;
    }

    // Inserts a block of the class at (x, 20) and gives it.
    CBlocPtr Poser(const std::string& classID, int x) {
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and do not
        // compile in a function that gives a block. A refused insertion is reported with its
        // class, and the test goes on.
        auto b = BlocDeClasse(schema, classID, x, 20);
        EXPECT_TRUE(schema.InsertionElement(b)) << classID;
        return b;
    }

    // The stream has to be closed before its text is taken. The parameter is a plain CSchema&, yet
    // an AC schema must write its frequency and reference here too, so this counts on
    // EcrireDonnees being virtual.
    static std::string Ecrire(CSchema& s) {
        CObjectStream flux("");
        s.EcrireDonnees(flux);
        flux.Close();
        return flux.GetStreamText();
    }

    // The process services come before the schema, which needs them to be built.
    struct Preparation {
        Preparation() { Initialiser(); }
    } preparation;
    // Members are built in the order of their declaration, so this one must stay below
    // preparation. Calling Initialiser() from SetUp would be too late, since SetUp runs once the
    // whole fixture is built.
    CSchemaAC schema;
};

} // namespace

TEST_F(SchemaACTest, NewSchemaHoldsFOmegaAndJ) {
    EXPECT_EQ(schema.Regime(), CodeRegime::AC);
    // The regime is a static of CComposant, shared by the schemas of the process: building a
    // schema sets it, and the last one built decides. Hence two checks, one on the schema and one
    // on the components.
    EXPECT_EQ(CComposant::regime, CodeRegime::AC);
    EXPECT_DOUBLE_EQ(schema.ValeurFrequence(), 100);
    // 100 Hz gives 628.31853071..., cut here to seven decimals. The tolerance of 1e-6 covers the
    // cut, which EXPECT_DOUBLE_EQ would not accept.
    EXPECT_NEAR(schema.GetPulsation()->valeur(), 628.3185307, 1e-6);
    EXPECT_EQ(schema.ProprieteReferencePhases(), "?");
    auto table = Litteraux(schema);
    EXPECT_EQ(table->GetLitteral("f"), schema.GetFrequence());
    EXPECT_EQ(table->GetLitteral(ConstantesApp::gOmega), schema.GetPulsation());
    // The same object is expected, not just an equal one: j is a single literal shared by the
    // schemas of the process, whereas f and omega belong to one schema.
    EXPECT_EQ(table->GetLitteral("j"), ModuleExpAlg::gNombreJ());
    EXPECT_EQ(table->Count(), 3);
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
    ListBoxEssai listBox;
    EXPECT_NE(std::dynamic_pointer_cast<CNomenclatureAC>(schema.GetNomenclature(&listBox)), nullptr);
    // The frequency texts.
    EXPECT_EQ(schema.ProprieteFrequence(), "f\t100\tHz");
    EXPECT_EQ(schema.TexteFrequence(), "f = 100 Hz");
    EXPECT_EQ(schema.TexteProprietesCommunes(), "Frequency : f = 100 Hz\nPhase reference : ?");
    // A DC schema made after it sets the components' regime back.
    CSchema dc;
    EXPECT_EQ(CComposant::regime, CodeRegime::DC);
}

TEST_F(SchemaACTest, OccurrenceCountsStayTheSameAndTheDestructorLeavesNone) {
    const auto j = ModuleExpAlg::gNombreJ();
    // j outlives the schemas and may already be counted elsewhere, so its count is followed as a
    // difference from this starting value.
    const int32_t jAvant = j->nbOccurences;
    // A placeholder, replaced below by the schema's own table. Like f and w, it is declared
    // outside the block so that it can still be examined once the schema is destroyed.
    auto table = std::make_shared<CListeLitteraux>(0);
    std::shared_ptr<CLitteralFrequence> f;
    std::shared_ptr<CLitteralPulsation> w;
    {
        auto s = std::make_shared<CSchemaAC>();
        f = s->GetFrequence();
        w = s->GetPulsation();
        table = Litteraux(*s);
        // Gives the counts of f, omega and j in one text, so a single comparison checks all three.
        // "1 1 0" means that f and omega are counted once and that the schema added nothing to j.
        auto compter = [&] {
            return std::to_string(f->nbOccurences) + " " + std::to_string(w->nbOccurences) + " " +
                   std::to_string(j->nbOccurences - jAvant);
        };
        const std::string construit = compter();
        EXPECT_EQ(construit, "1 1 0");
        ASSERT_TRUE(s->InsertionElement(BlocDeClasse(*s, "CSourceTensionSinus", 20, 20)));
        // Reset must take out what the source brought and keep the schema's own three literals:
        // the counts return to "1 1 0" and the table to 3 entries.
        s->Reset();
        EXPECT_EQ(compter(), construit);
        EXPECT_EQ(table->Count(), 3);
        EXPECT_TRUE(table->HasKey("f") && table->HasKey(ConstantesApp::gOmega) && table->HasKey("j"));
        EXPECT_EQ(s->TestConformite(), "aucune erreur");
        {
            ASSERT_TRUE(s->InsertionElement(BlocDeClasse(*s, "CSourceTensionSinus", 20, 20)));
            auto copie = std::dynamic_pointer_cast<CSchemaAC>(s->Copie());
            ASSERT_NE(copie, nullptr);
            // Measured while the schema holds a source and a copy exists: neither may change the
            // counts of the original's f and omega, nor that of the shared j. The copy has its own
            // pair, each counted once.
            EXPECT_EQ(compter(), construit);
            EXPECT_EQ(copie->GetFrequence()->nbOccurences, 1);
            EXPECT_EQ(copie->GetPulsation()->nbOccurences, 1);
            EXPECT_EQ(copie->TestConformite(), "aucune erreur");
        }
        // The copy's end takes nothing away from the schema's table.
        EXPECT_EQ(compter(), construit);
        EXPECT_TRUE(table->HasKey("j"));
        EXPECT_EQ(s->TestConformite(), "aucune erreur");
    }
    // The table is still alive through the test's pointer, so these checks see what the schema's
    // destructor removed from it, not a table that vanished with its owner.
    EXPECT_FALSE(table->HasKey("f"));
    EXPECT_FALSE(table->HasKey(ConstantesApp::gOmega));
    EXPECT_FALSE(table->HasKey("j"));
    EXPECT_EQ(f->nbOccurences, 0);
    EXPECT_EQ(w->nbOccurences, 0);
    EXPECT_EQ(j->nbOccurences, jAvant);
    // The pair no longer holds itself alive.
    EXPECT_EQ(f->pulsation, nullptr);
    // The test still holds f, so the weak pointer has not expired through f's destruction: it must
    // have been cleared explicitly, as f->pulsation was.
    EXPECT_TRUE(w->frequence.expired());
}

TEST_F(SchemaACTest, FrequencyChanges) {
    SimulateurEspion simulateur;
    ModeliseurEspion modeliseur;
    schema.SetSimulateur(&simulateur);
    schema.SetModeliseur(&modeliseur);
    EXPECT_TRUE(schema.ChangerProprieteFrequence("50\tHz"));
    EXPECT_DOUBLE_EQ(schema.ValeurFrequence(), 50);
    // Omega is read through the table here, to show that the literal other elements would find
    // there has followed the frequency: 50 Hz gives 50 times two pi.
    EXPECT_DOUBLE_EQ(Litteraux(schema)->GetLitteral(ConstantesApp::gOmega)->valeur, 50 * kDeuxPi);
    // Comparing the whole vector checks both the value sent and that the simulator was told
    // exactly once.
    EXPECT_EQ(simulateur.valeurs, std::vector<int32_t>{22});
    EXPECT_EQ(modeliseur.valeurs, 1);
    // The same value again: accepted, nobody told.
    EXPECT_TRUE(schema.ChangerProprieteFrequence("50\tHz"));
    EXPECT_EQ(simulateur.valeurs.size(), 1u);
    EXPECT_EQ(modeliseur.valeurs, 1);
    // Negative, zero, not a number and empty. A refusal must leave f at 50 and omega in step with
    // it, so both are checked after each text.
    for (const char* refus : {"-5\tHz", "0\tHz", "abc", ""}) {
        SCOPED_TRACE(refus);
        EXPECT_FALSE(schema.ChangerProprieteFrequence(refus));
        EXPECT_DOUBLE_EQ(schema.ValeurFrequence(), 50);
        EXPECT_DOUBLE_EQ(schema.GetPulsation()->valeur(), 50 * kDeuxPi);
    }
    EXPECT_TRUE(schema.ChangerProprieteFrequence("1\tkHz"));
    EXPECT_DOUBLE_EQ(schema.ValeurFrequence(), 1000);
    EXPECT_EQ(schema.TexteFrequence(), "f = 1.00 kHz");
    // The spies are locals of this test, while the schema belongs to the fixture and is destroyed
    // later. Detaching them keeps the schema from holding pointers to dead objects.
    schema.SetSimulateur(nullptr);
    schema.SetModeliseur(nullptr);
}

TEST_F(SchemaACTest, PhaseReferenceFollowsInsertionsAndRemovals) {
    // A controlled source cannot be the phase reference: with this one alone the reference stays
    // "?" and the list of candidates is empty.
    auto commandee = Poser("CSourceTensionCommandeeSinus", 10);
    EXPECT_EQ(schema.ProprieteReferencePhases(), "?");
    EXPECT_TRUE(schema.ListeNotationsUtilisablesPourReferencePhases().empty());
    auto courant = Poser("CSourceCourantSinus", 20);
    EXPECT_EQ(schema.ProprieteReferencePhases(), Notation(courant));
    auto tension = Poser("CSourceTensionSinus", 30);
    EXPECT_EQ(schema.ProprieteReferencePhases(), Notation(courant));
    // Candidates come in order of insertion, and the controlled source, though inserted first, is
    // absent.
    EXPECT_EQ(schema.ListeNotationsUtilisablesPourReferencePhases(),
              (std::vector<std::string>{Notation(courant), Notation(tension)}));
    // Another element leaves; then the reference source: the first remaining one.
    schema.ExtractionElement(commandee);
    EXPECT_EQ(schema.ProprieteReferencePhases(), Notation(courant));
    schema.ExtractionElement(courant);
    EXPECT_EQ(schema.ProprieteReferencePhases(), Notation(tension));
    schema.ExtractionElement(tension);
    EXPECT_EQ(schema.ProprieteReferencePhases(), "?");
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaACTest, ChoosingTheReference) {
    auto a = Poser("CSourceTensionSinus", 10);
    auto b = Poser("CSourceTensionSinus", 20);
    auto c = Poser("CSourceTensionCommandeeSinus", 30);
    auto r = BlocTest(schema, 40, 20);
    ASSERT_TRUE(schema.InsertionElement(r));
    // In turn: the mark for no reference, an empty text, a controlled source and a resistance.
    // Each is refused and leaves the first source, a, as reference.
    for (const std::string& refus : {std::string("?"), std::string(), Notation(c), Notation(r)}) {
        EXPECT_FALSE(schema.ChangerReferenceDesPhases(refus)) << refus;
        EXPECT_EQ(schema.ProprieteReferencePhases(), Notation(a));
    }
    EXPECT_TRUE(schema.ChangerReferenceDesPhases(Notation(b)));
    EXPECT_EQ(schema.ProprieteReferencePhases(), Notation(b));
    // With a reference set the search does nothing, even without a source of that notation.
    schema.ExtractionElement(b);
    EXPECT_EQ(schema.ProprieteReferencePhases(), Notation(a));
    ASSERT_TRUE(schema.ChangerReferenceDesPhases(Notation(a)));
    schema.ExtractionElement(c);
    schema.DeterminerReferencesPhases();
    EXPECT_EQ(schema.ProprieteReferencePhases(), Notation(a));
}

TEST_F(SchemaACTest, TwoSourcesSharingTheReferenceLiteral) {
    auto a = Poser("CSourceTensionSinus", 10);
    auto b = BlocDeClasse(schema, "CSourceTensionSinus", 20, 20);
    // The notation is set before the insertion, which then makes b use the literal already in the
    // table. The ASSERT_EQ below compares pointers, so the two sources really share one object.
    b->GetLitteral()->SetNotation(Notation(a));
    ASSERT_TRUE(schema.InsertionElement(b));
    ASSERT_EQ(b->GetLitteral(), a->GetLitteral());
    EXPECT_EQ(schema.ListeNotationsUtilisablesPourReferencePhases(),
              (std::vector<std::string>{Notation(a), Notation(a)}));
    // The reference is known by its notation, which b still carries. Removing a therefore leaves
    // the reference text unchanged, although the source first chosen is gone.
    schema.ExtractionElement(a);
    EXPECT_EQ(schema.ProprieteReferencePhases(), Notation(b));
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaACTest, RenamingTheReferenceMovesItAndRebuildsTheWholeList) {
    auto a = Poser("CSourceTensionSinus", 10);
    auto b = Poser("CSourceTensionSinus", 20);
    const std::string ancienne = Notation(a);
    CElementSchemaPtr element;
    bool complete = false;
    // The last argument is an output: true asks for the whole list to be rebuilt, as when the
    // reference moves. It is set back to false before the second renaming, so that the later check
    // reads that call's answer.
    ASSERT_TRUE(schema.ChangementProprietesElement(a->ID(), Renommee(a, "Eg"), element, complete));
    EXPECT_EQ(schema.ProprieteReferencePhases(), "Eg");
    EXPECT_TRUE(complete);
    auto complexe = std::dynamic_pointer_cast<CLitteralComplexe>(a->GetLitteral());
    ASSERT_NE(complexe, nullptr);
    // The modulus takes its notation from the complex literal plus "rms", so renaming the source
    // to "Eg" must carry the modulus to "Egrms", in the table as well.
    EXPECT_EQ(complexe->leModule->Notation(), "Egrms");
    EXPECT_TRUE(Litteraux(schema)->HasKey("Egrms"));
    EXPECT_FALSE(Litteraux(schema)->HasKey(ancienne));
    // Renaming the other source leaves the reference and updates one line.
    complete = false;
    ASSERT_TRUE(schema.ChangementProprietesElement(b->ID(), Renommee(b, "Eh"), element, complete));
    EXPECT_EQ(schema.ProprieteReferencePhases(), "Eg");
    EXPECT_FALSE(complete);
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
    // An unknown element ID.
    EXPECT_FALSE(schema.ChangementProprietesElement(-5, "x", element, complete));
}

TEST_F(SchemaACTest, ATakenComplexNotationIsRenamedWithItsPartners) {
    auto a = Poser("CSourceTensionSinus", 10);
    auto v = BlocDeClasse(schema, "CVoltmetreSinus", 20, 20);
    v->GetLitteral()->SetNotation(Notation(a));   // a voltage may not share the source's EMF
    ASSERT_TRUE(schema.InsertionElement(v));
    auto complexe = std::dynamic_pointer_cast<CLitteralComplexe>(v->GetLitteral());
    ASSERT_NE(complexe, nullptr);
    EXPECT_NE(complexe->Notation(), Notation(a));
    // The three notations move together: if the insertion chose "Ux", the modulus must be "Uxrms"
    // and the argument gPhi followed by "Ux".
    EXPECT_EQ(complexe->leModule->Notation(), complexe->Notation() + "rms");
    EXPECT_EQ(complexe->argument->Notation(), ConstantesApp::gPhi + complexe->Notation());
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaACTest, RecordBeginsWithFrequencyAndReference) {
    auto a = Poser("CSourceTensionSinus", 10);
    ASSERT_TRUE(schema.ChangerProprieteFrequence("1\tkHz"));
    const std::string texte = Ecrire(schema);
    CObjectStream lecture(texte);
    // The reads must follow the order of writing: frequency as a double, reference as a text, then
    // the elements. The frequency is in hertz, so "1 kHz" reads back as 1000.
    EXPECT_DOUBLE_EQ(lecture.ReadDouble(), 1000);
    EXPECT_EQ(lecture.ReadText(), Notation(a));
    EXPECT_EQ(lecture.ReadLong(), 1);   // the element group's count
    EXPECT_FALSE(lecture.AnErrorOccurred());
}

TEST_F(SchemaACTest, CopyKeepsFrequencyAndReferenceWithNewElements) {
    auto a = Poser("CSourceTensionSinus", 10);
    auto b = Poser("CSourceTensionSinus", 20);
    Poser("CVoltmetreSinus", 30);
    ASSERT_TRUE(schema.ChangerProprieteFrequence("1\tkHz"));
    // Neither value is the default: a new schema has 100 Hz, and a search would pick a, the first
    // source. A copy that lost them and started afresh would thus be noticed.
    ASSERT_TRUE(schema.ChangerReferenceDesPhases(Notation(b)));
    auto copie = std::dynamic_pointer_cast<CSchemaAC>(schema.Copie());
    ASSERT_NE(copie, nullptr);
    EXPECT_DOUBLE_EQ(copie->ValeurFrequence(), 1000);
    EXPECT_DOUBLE_EQ(copie->GetPulsation()->valeur(), 1000 * kDeuxPi);
    EXPECT_EQ(copie->ProprieteReferencePhases(), Notation(b));
    auto elements = Elements(*copie);
    ASSERT_EQ(elements->Count(), 3);
    // Elements are numbered from 1. None of the copy's IDs may exist in the original, which shows
    // that the elements were remade with new identities.
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(Elements(schema)->Contient(elements->ElementNumero(k)->ID()));
    EXPECT_NE(copie->GetFrequence(), schema.GetFrequence());
    EXPECT_EQ(copie->TestConformite(), "aucune erreur");
}

TEST_F(SchemaACTest, StoredReferenceIsKeptOnlyWhenItNamesAnIndependentSource) {
    auto a = Poser("CSourceTensionSinus", 10);
    auto b = Poser("CSourceTensionSinus", 20);
    auto c = Poser("CSourceTensionCommandeeSinus", 30);
    // The record with a chosen stored reference in place of the one written.
    auto avecReference = [&](const std::string& reference) {
        CObjectStream ecriture("");
        ecriture.WriteDouble(250);
        ecriture.WriteText(reference);
        // The qualified call writes the CSchema part alone. The AC version would add its own
        // frequency and reference after the two values written by hand, and the reader would take
        // them for elements.
        schema.CSchema::EcrireDonnees(ecriture);
        ecriture.Close();
        return ecriture.GetStreamText();
    };
    // b is used rather than a because a search would find a first; getting b proves that the
    // stored text was followed. A controlled source and an unknown notation both fall back to "?".
    const struct { std::string stockee, attendue; } cas[] = {
        {Notation(b), Notation(b)}, {"?", "?"}, {Notation(c), "?"}, {"Zz9", "?"},
    };
    for (const auto& k : cas) {
        SCOPED_TRACE(k.stockee);
        CSchemaAC lu;
        CObjectStream lecture(avecReference(k.stockee));
        lu.LireDonnees(lecture);
        EXPECT_FALSE(lecture.AnErrorOccurred());
        EXPECT_DOUBLE_EQ(lu.ValeurFrequence(), 250);
        EXPECT_EQ(Elements(lu)->Count(), 3);
        EXPECT_EQ(lu.ProprieteReferencePhases(), k.attendue);
        // With "?" kept, removals make no search; the next source added becomes the reference.
        if (k.attendue == "?") {
            // Three elements were read, two of them independent sources, so at least one candidate
            // remains after this removal. The reference staying "?" is therefore not for want of a
            // source.
            lu.ExtractionElement(Elements(lu)->ElementNumero(1));
            EXPECT_EQ(lu.ProprieteReferencePhases(), "?");
        }
    }
    (void)a;
}

TEST_F(SchemaACTest, DamagedFrequencyRefusesTheRecord) {
    Poser("CSourceTensionSinus", 10);
    // Not a number, not positive, or out of the range the value entry takes (1 mHz to
    // 999.9999 MHz).
    for (double f : {-50.0, 0.0, std::nan(""), 1e20, 2e9, 1000.0001e6, 0.9999e-3, 1e-20, HUGE_VAL}) {
        SCOPED_TRACE(f);
        CObjectStream ecriture("");
        ecriture.WriteDouble(f);
        ecriture.WriteText("?");
        // The rest of the record is sound and holds one source. An empty schema after the reading
        // thus shows that the bad frequency alone made the whole record refused, with the default
        // of 100 Hz still in force.
        schema.CSchema::EcrireDonnees(ecriture);
        ecriture.Close();
        PiloteInstalle p;
        CSchemaAC lu;
        CObjectStream lecture(ecriture.GetStreamText());
        lu.LireDonnees(lecture);
        EXPECT_TRUE(lecture.AnErrorOccurred());
        EXPECT_TRUE(lu.SchemaVide());
        EXPECT_DOUBLE_EQ(lu.ValeurFrequence(), 100);
        EXPECT_TRUE(p.pilote.messages.empty());   // the stream's error, reported by the file's reader
        EXPECT_EQ(lu.TestConformite(), "aucune erreur");
    }
}

TEST_F(SchemaACTest, FrequenciesAtTheEndsOfTheEntryRangeAreRead) {
    Poser("CSourceTensionSinus", 10);
    // Both limits belong to the range, so these exact values must be read, along with the element
    // that follows them.
    for (double f : {1e-3, 999.9999e6}) {
        SCOPED_TRACE(f);
        CObjectStream ecriture("");
        ecriture.WriteDouble(f);
        ecriture.WriteText("?");
        schema.CSchema::EcrireDonnees(ecriture);
        ecriture.Close();
        CSchemaAC lu;
        CObjectStream lecture(ecriture.GetStreamText());
        lu.LireDonnees(lecture);
        EXPECT_FALSE(lecture.AnErrorOccurred());
        EXPECT_DOUBLE_EQ(lu.ValeurFrequence(), f);
        EXPECT_EQ(Elements(lu)->Count(), 1);
    }
}

TEST_F(SchemaACTest, CurveNotations) {
    auto r = BlocTest(schema, 10, 20);   // a resistance (and a name, offered nowhere)
    ASSERT_TRUE(schema.InsertionElement(r));
    auto e = Poser("CSourceTensionSinus", 20);
    auto v = Poser("CVoltmetreSinus", 30);
    // The lists start with an old entry to show that the call replaces their content instead of
    // adding to it; "vieux" is looked for again below.
    std::vector<std::string> axes{"vieux"}, parametres{"vieux"};
    schema.NotationsUtilisablesPourCourbes(axes, parametres);
    auto contient = [](const std::vector<std::string>& l, const std::string& n) {
        return std::find(l.begin(), l.end(), n) != l.end();
    };
    const std::string w = ConstantesApp::gOmega;
    const std::string phi = ConstantesApp::gPhi;
    // Quantities that can be set, here the resistance, the source's rms value, f and omega, serve
    // both as axis and as parameter.
    for (const std::string& n : {Notation(r), Notation(e) + "rms", std::string("f"), w}) {
        EXPECT_TRUE(contient(axes, n)) << n;
        EXPECT_TRUE(contient(parametres, n)) << n;
    }
    // The voltmeter's rms value and phase are results, so they can be plotted on an axis but not
    // chosen as a parameter.
    for (const std::string& n : {Notation(v) + "rms", phi + Notation(v)}) {
        EXPECT_TRUE(contient(axes, n)) << n;
        EXPECT_FALSE(contient(parametres, n)) << n;
    }
    for (const std::string& n : {Notation(v), Notation(e), phi + Notation(e), std::string("j"), std::string("vieux")}) {
        EXPECT_FALSE(contient(axes, n)) << n;
        EXPECT_FALSE(contient(parametres, n)) << n;
    }
    // 4 notations common to both lists plus the voltmeter's 2 make 6 axes. The sizes catch an
    // unexpected extra entry, such as the resistance's name, which the searches above would miss.
    EXPECT_EQ(axes.size(), 6u);
    EXPECT_EQ(parametres.size(), 4u);
}

TEST_F(SchemaACTest, FilterAnalyserGetsTheTableItself) {
    EXPECT_THROW(schema.GetReferenceLitteraux(nullptr), AssertionEchouee);
    // The address is the schema's own under another type, given just to have a pointer that is not
    // null. This holds as long as GetReferenceLitteraux reads nothing through it.
    EXPECT_EQ(schema.GetReferenceLitteraux(reinterpret_cast<const CAnalyseurFiltre*>(&schema)), Litteraux(schema));
}
