// Literals of inserted blocks (sharing, fresh notations), notation changes and edited
// property texts with their notifications, the lists handed to the graphs and the
// dipole modeller, and the component list.
#include <gtest/gtest.h>

#include "CircuitTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "core/CAssertion.h"
#include "platform/Texte.h"

using namespace circuit_test;

namespace {

// GoogleTest builds a new fixture object for each test, so every test works on its own empty
// circuit. The schema member is constructed before SetUp calls Initialiser.
class SchemaLitterauxTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }
    CSchema schema;
};

// A requester that declares itself a component list box. The base IDemandeurSchema is refused by
// GetNomenclature in the test that uses this class, so the override is what opens the access.
class ListBoxEssai : public IDemandeurSchema {
public:
    bool EstUneListBoxNomenclature() const override { return true; }
};

// Builds the tab-separated property line that ChangementProprietesElement parses: ID, class,
// notation. A block of ID 12 edited to R5 gives "12\tCBlocTest\tR5". Nomenclature() returns the
// same layout, which lets a test compare the two directly.
std::string Ligne(const CBloc& b, const std::string& notation) {
    return platform::TexteEntier(b.ID()) + "\t" + b.GetClassID() + "\t" + notation;
}

} // namespace

TEST_F(SchemaLitterauxTest, ShareableLiteralIsSharedAndTheNewcomersValueDropped) {
    auto a = BlocTest(schema, 20, 20);
    auto b = BlocTest(schema, 40, 20);   // proposed R1 and A1 too: nothing was in the table yet
    // Set on a's literal alone, before either insertion, so that reading 470 through b later shows
    // that b dropped its own literal for a's.
    a->GetLitteral()->valeur = 470;
    ASSERT_TRUE(schema.InsertionElement(a));
    ASSERT_TRUE(schema.InsertionElement(b));
    EXPECT_EQ(b->GetLitteral(), a->GetLitteral());
    // nbOccurences counts the holders: 2 here, 1 once a is extracted. When the last holder goes,
    // the notation leaves the circuit.
    EXPECT_EQ(a->GetLitteral()->nbOccurences, 2);
    EXPECT_DOUBLE_EQ(b->GetLitteral()->valeur, 470);
    EXPECT_EQ(b->GetNom()->Notation(), "A2");   // a name is not shared: fresh notation
    // The block that brought the literal leaves first; the entry must outlive it because b still
    // holds it.
    schema.ExtractionElement(a);
    EXPECT_EQ(b->GetLitteral()->nbOccurences, 1);
    EXPECT_TRUE(schema.ContientLaNotation("R1"));
    schema.ExtractionElement(b);
    EXPECT_FALSE(schema.ContientLaNotation("r1"));
}

// A literal is shared only with one of the same kind, both complex or both plain.
TEST_F(SchemaLitterauxTest, LiteralOfAnotherKindIsNotShared) {
    auto a = BlocTest(schema, 20, 20);
    ASSERT_TRUE(schema.InsertionElement(a));
    auto b = BlocTest(schema, 40, 20);
    b->SetLitteral(std::make_shared<CLitteral>("R1", 5.0, 5, 1));   // an EMF named R1
    ASSERT_TRUE(schema.InsertionElement(b));
    EXPECT_NE(b->GetLitteral(), a->GetLitteral());
    // The replacement notation follows the literal's kind, not the name it came with: an EMF that
    // arrives as R1 becomes E1, the first free one of its kind.
    EXPECT_EQ(b->GetLitteral()->Notation(), "E1");
    EXPECT_EQ(a->GetLitteral()->nbOccurences, 1);

    auto c = BlocTest(schema, 60, 20);
    // Same notation and same kind numbers as b's literal, so being complex is the only thing that
    // prevents sharing. E1 is taken, hence E2.
    c->SetLitteral(std::make_shared<CLitteralComplexe>("E1", 5.0, 5, 1));
    ASSERT_TRUE(schema.InsertionElement(c));
    EXPECT_NE(c->GetLitteral(), b->GetLitteral());
    EXPECT_EQ(c->GetLitteral()->Notation(), "E2");
    auto d = BlocTest(schema, 80, 20);
    d->SetLitteral(std::make_shared<CLitteral>("E1", 7.0, 5, 1));   // same kind, plain: shared
    ASSERT_TRUE(schema.InsertionElement(d));
    EXPECT_EQ(d->GetLitteral(), b->GetLitteral());
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

// The steps build on each other: b goes from R1 to R5, R7, back to R1, then r1, while a holds R1
// throughout. Whether b shares its literal at that moment decides between a new literal and a
// renaming in place.
TEST_F(SchemaLitterauxTest, EditedNotationRenamesOrTakesANewLiteral) {
    SimulateurEspion simulateur;
    ModeliseurEspion modeliseur;
    auto a = BlocTest(schema, 20, 20);
    auto b = BlocTest(schema, 40, 20);
    ASSERT_TRUE(schema.InsertionElement(a));
    ASSERT_TRUE(schema.InsertionElement(b));   // both hold R1
    // The spies are attached after both insertions, so their records hold only what the edits
    // below cause.
    schema.SetSimulateur(&simulateur);
    schema.SetModeliseur(&modeliseur);
    CElementSchemaPtr redessine;
    // Starts as true so that the false expected after the first edit must have been written by the
    // call.
    bool complete = true;
    // One of two sharing R1 becomes R5: a new literal with R1's value.
    ASSERT_TRUE(schema.ChangementProprietesElement(b->ID(), Ligne(*b, "R5"), redessine, complete));
    EXPECT_EQ(redessine, b);
    EXPECT_FALSE(complete);
    EXPECT_EQ(b->GetLitteral()->Notation(), "R5");
    EXPECT_EQ(a->GetLitteral()->Notation(), "R1");
    EXPECT_DOUBLE_EQ(b->GetLitteral()->valeur, a->GetLitteral()->valeur);
    // Giving b a literal of its own is reported to both observers as a structure change, with true
    // for the simulator and false for the modeller.
    EXPECT_EQ(simulateur.structures, (std::vector<bool>{true}));
    EXPECT_EQ(modeliseur.structures, (std::vector<bool>{false}));
    // The sole holder of R5 renames it in place.
    auto avant = b->GetLitteral();
    ASSERT_TRUE(schema.ChangementProprietesElement(b->ID(), Ligne(*b, "R7"), redessine, complete));
    EXPECT_EQ(b->GetLitteral(), avant);
    EXPECT_EQ(avant->Notation(), "R7");
    EXPECT_TRUE(schema.ContientLaNotation("R7"));
    EXPECT_FALSE(schema.ContientLaNotation("R5"));
    // The whole list is compared, so it also shows that the earlier step from R1 to R5 reported no
    // renaming: there R1 kept its name and b changed literal.
    EXPECT_EQ(simulateur.notations, (std::vector<std::string>{"R5>R7"}));
    // Still the single entry of the first edit: a renaming in place sends the modeller no
    // structure notice.
    EXPECT_EQ(modeliseur.structures.size(), 1u);
    // The notation of the other resistance: the two share it again.
    ASSERT_TRUE(schema.ChangementProprietesElement(b->ID(), Ligne(*b, "R1"), redessine, complete));
    EXPECT_EQ(b->GetLitteral(), a->GetLitteral());
    EXPECT_EQ(a->GetLitteral()->nbOccurences, 2);
    // Unchanged notation: accepted, nothing to redraw, the schema not asked.
    const size_t n = simulateur.structures.size();
    ASSERT_TRUE(schema.ChangementProprietesElement(b->ID(), Ligne(*b, "r1"), redessine, complete));
    EXPECT_EQ(redessine, nullptr);
    EXPECT_EQ(simulateur.structures.size(), n);
    EXPECT_EQ(schema.TestConformite(), "aucune erreur");
}

TEST_F(SchemaLitterauxTest, RefusedNotationsAreShownAndChangeNothing) {
    PiloteInstalle pilote;
    auto a = BlocTest(schema, 20, 20);   // R1, A1
    ASSERT_TRUE(schema.InsertionElement(a));
    CElementSchemaPtr e;
    bool complete = false;
    // One case for each ground of refusal: reserved, malformed, already in use. A1 is the block's
    // own name, which shows that names and value literals draw on one set of notations.
    struct Cas { const char* notation; const char* message; };
    for (const Cas& c : {Cas{"f", "f : reserved notation"},
                         Cas{"2R", "2R : incorrect notation. A notation or a name should begin with a letter, the "
                                   "following characters should be letters or digits"},
                         Cas{"A1", "A1 : this notation can't be shared by several elements and it is already in use."}}) {
        EXPECT_FALSE(schema.ChangementProprietesElement(a->ID(), Ligne(*a, c.notation), e, complete));
        // A refused edit still hands back the element concerned; only an unknown ID, tried below,
        // leaves the pointer null.
        EXPECT_EQ(e, a);
        EXPECT_EQ(a->GetLitteral()->Notation(), "R1");
        ASSERT_FALSE(pilote.pilote.messages.empty());
        EXPECT_EQ(pilote.pilote.messages.back(), c.message);
        EXPECT_EQ(pilote.pilote.types.back(), 2);
    }
    CElementSchemaPtr rien;
    EXPECT_FALSE(schema.ChangementProprietesElement(99999, Ligne(*a, "R2"), rien, complete));
    EXPECT_EQ(rien, nullptr);
    // The text must match the element it is applied to. The four calls break this in turn: another
    // ID, an ID that is not a number, no notation field, another class. These raise an assertion,
    // whereas a bad notation or an unknown ID just returns false.
    EXPECT_THROW(schema.ChangementProprietesElement(a->ID(), "7\tCBlocTest\tR2", e, complete), AssertionEchouee);
    EXPECT_THROW(schema.ChangementProprietesElement(a->ID(), "x\tCBlocTest\tR2", e, complete), AssertionEchouee);
    EXPECT_THROW(schema.ChangementProprietesElement(a->ID(), platform::TexteEntier(a->ID()) + "\tCBlocTest", e, complete),
                 AssertionEchouee);
    EXPECT_THROW(schema.ChangementProprietesElement(a->ID(), platform::TexteEntier(a->ID()) + "\tCSegment\tR2", e,
                                                    complete),
                 AssertionEchouee);
    EXPECT_EQ(schema.TexteProprietesComposant(99999), "");
    EXPECT_EQ(a->Nomenclature(), Ligne(*a, "R1"));
}

TEST_F(SchemaLitterauxTest, NotationsForGraphs) {
    // Both lists start with an entry so that finding them empty proves the call clears them, even
    // for a circuit with no literals.
    std::vector<std::string> axes{"x"}, parametres{"y"};
    schema.NotationsUtilisablesPourCourbes(axes, parametres);
    EXPECT_TRUE(axes.empty());
    EXPECT_TRUE(parametres.empty());
    ASSERT_TRUE(schema.InsertionElement(BlocTest(schema, 20, 20)));
    auto d = std::make_shared<CDonneesGrandeur>(nullptr);
    d->notation = "P";
    ASSERT_TRUE(schema.NouvelleDefinitionGrandeur(d.get()));
    schema.NotationsUtilisablesPourCourbes(axes, parametres);
    // A defined quantity such as P can be put on an axis, after the components' literals, but is
    // not offered as a parameter.
    EXPECT_EQ(axes, (std::vector<std::string>{"R1", "P"}));
    EXPECT_EQ(parametres, (std::vector<std::string>{"R1"}));
}

TEST_F(SchemaLitterauxTest, PolesAndTheModellersTable) {
    // The two wires supply the nodes: the labels at (10,10) and (30,20) sit on wire ends, while
    // (40,40) touches nothing.
    ASSERT_TRUE(schema.InsertionElement(Fil(10, 10, 10, 20)));
    auto a = Etiquette(schema, 10, 10);
    ASSERT_TRUE(schema.InsertionElement(a));
    auto libre = Etiquette(schema, 40, 40);        // anchor on no node: not a pole
    ASSERT_TRUE(schema.InsertionElement(libre));
    ASSERT_TRUE(schema.InsertionElement(Fil(30, 10, 30, 20)));
    auto c = Etiquette(schema, 30, 20);
    ASSERT_TRUE(schema.InsertionElement(c));
    EXPECT_EQ(a->GetLitteral()->Notation(), "A");
    EXPECT_EQ(libre->GetLitteral()->Notation(), "B");
    EXPECT_EQ(c->GetLitteral()->Notation(), "C");
    EXPECT_EQ(schema.NomsDesPoles(), (std::vector<std::string>{"A", "C"}));
    auto p = schema.PositionPoleDeNom("c");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->ConfondueAvec(CPosition(30, 20)));
    // The two look-ups differ: PositionPoleDeNom answers only for a label on a node, so B gives
    // null, while PositionDuPoleDeNom finds B where it stands, at (40,40). Both ignore letter
    // case.
    EXPECT_EQ(schema.PositionPoleDeNom("B"), nullptr);
    ASSERT_NE(schema.PositionDuPoleDeNom("b"), nullptr);
    EXPECT_TRUE(schema.PositionDuPoleDeNom("b")->ConfondueAvec(CPosition(40, 40)));
    EXPECT_TRUE(schema.EstLineaire());
    EXPECT_TRUE(schema.NomsAmplis().empty());

    std::shared_ptr<CListeLitteraux> table;
    schema.DonneesModeliseurDipole(table, nullptr);
    EXPECT_EQ(table->IDSchema, 0);
    EXPECT_EQ(table->GetLitteral("A"), a->GetLitteral());
    // Inserted after the table was handed over: D enters the circuit but not the table, which is
    // therefore a separate list, although it holds the same literal objects.
    ASSERT_TRUE(schema.InsertionElement(Etiquette(schema, 60, 60)));
    EXPECT_FALSE(table->Contient(std::string("D")));
    EXPECT_TRUE(schema.ContientLaNotation("D"));
}

TEST_F(SchemaLitterauxTest, ComponentListIsHandedToItsListBoxOnly) {
    ListBoxEssai listBox;
    IDemandeurSchema autre;
    EXPECT_NE(schema.GetNomenclature(&listBox), nullptr);
    EXPECT_THROW(schema.GetNomenclature(&autre), AssertionEchouee);
    EXPECT_THROW(schema.GetNomenclature(nullptr), AssertionEchouee);
}

// The component list's worked example: lines grouped by class in the class order.
TEST_F(SchemaLitterauxTest, ComponentListKeepsTheClassOrder) {
    // The list and the group are maintained by hand here, without a circuit. TestConformite
    // compares them, so a change made to only one must show up as an error.
    CNomenclature liste;
    CGroupe groupe;
    // Creates a block from its class name and adds it to the group only; the list is filled later.
    // All literals can be called X because no circuit is there to share or rename them.
    auto element = [&](const std::string& classe) {
        auto e = std::dynamic_pointer_cast<CBloc>(App::createurObjet->NewObject(classe, nullptr));
        e->SetLitteral(std::make_shared<CLitteral>("X", 1.0));
        groupe.Ajouter(e);
        return e;
    };
    auto r5 = element("CResistance");
    auto v9 = element("CVoltmetre");
    auto r7 = element("CResistance");
    auto p11 = element("CEtiquettePoint");
    auto fil = Fil(1, 1, 2, 1);
    groupe.Ajouter(fil);
    for (auto e : {CElementSchemaPtr(r5), CElementSchemaPtr(v9), CElementSchemaPtr(r7), CElementSchemaPtr(p11), CElementSchemaPtr(fil)})
        liste.Ajouter(*e);
    auto ids = [&] {
        std::vector<int32_t> r;
        // Each line begins with the element's ID, so Val reads that number and stops at the tab.
        for (auto& l : liste.ListeNomenclaturesElements()) r.push_back(static_cast<int32_t>(platform::Val(l)));
        return r;
    };
    // Added as r5, v9, r7, p11 and the wire, the lines come out with the resistances together,
    // then the voltmeter, then the label. The wire gets no line.
    EXPECT_EQ(ids(), (std::vector<int32_t>{r5->ID(), r7->ID(), v9->ID(), p11->ID()}));
    EXPECT_EQ(liste.IDdesElementsDeLaClasse("CResistance"), (std::vector<int32_t>{r5->ID(), r7->ID()}));
    EXPECT_TRUE(liste.IDdesElementsDeLaClasse("CEtiquettePotentielSinus").empty());
    EXPECT_EQ(liste.TestConformite(groupe), "aucune erreur");
    liste.Retirer(*r5);
    groupe.Retirer(r5);
    EXPECT_EQ(ids(), (std::vector<int32_t>{r7->ID(), v9->ID(), p11->ID()}));
    // Indexes count from zero over the remaining lines r7, v9, p11. An absent element gives -1,
    // and index 3, one past the end, gives an empty text.
    EXPECT_EQ(liste.IndexElement(v9->ID()), 1);
    EXPECT_EQ(liste.IndexElement(r5->ID()), -1);
    EXPECT_EQ(liste.ProprietesElement(3), "");
    EXPECT_EQ(liste.TestConformite(groupe), "aucune erreur");
    r7->GetLitteral()->SetNotation("Y");   // changed without telling the list
    // The list keeps the text of its lines, so r7's line still says X until MiseAJourComplete
    // rebuilds it from the group.
    EXPECT_EQ(liste.TestConformite(groupe), "erreur nomenclature 5");
    liste.MiseAJourComplete(groupe);
    EXPECT_EQ(liste.TestConformite(groupe), "aucune erreur");
    // Removed from the group but not from the list, the reverse of a missing line; it has its own
    // error number.
    groupe.Retirer(v9);
    EXPECT_EQ(liste.TestConformite(groupe), "erreur nomenclature 4");
    liste.Reset();
    EXPECT_EQ(liste.NombreElementsDansNomenclature(), 0);
    // The list is now empty while the group still holds r7 and p11.
    EXPECT_EQ(liste.TestConformite(groupe), "erreur nomenclature 6");
}
