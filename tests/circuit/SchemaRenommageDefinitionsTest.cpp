// A rename reaches the user's definitions: a component's quantity renamed in its line,
// or a definition renamed in its dialog, is written into every definition's formula
// (the text the file keeps and the definition's literal), whole names only; the
// record written then reads back with every name of every formula held by the circuit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CircuitTestSupport.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlgNotationsTexte.h"
#include "core/CObjectStream.h"
#include "platform/Texte.h"

using namespace circuit_test;

namespace {

class SchemaRenommageDefinitions : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }

    static std::string Ligne(const CBloc& b, const std::string& notation) {
        return platform::TexteEntier(b.ID()) + "\t" + b.GetClassID() + "\t" + notation;
    }
    bool Renommer(const CBlocPtr& b, const std::string& notation) {
        CElementSchemaPtr e;
        bool complete = false;
        return schema.ChangementProprietesElement(b->ID(), Ligne(*b, notation), e, complete);
    }
    void Definir(const std::string& n, const std::string& f) {
        CDonneesGrandeur d;
        d.notation = n;
        d.texteFormule = f;
        d.unite = "V";
        ASSERT_TRUE(schema.NouvelleDefinitionGrandeur(&d)) << d.msgErreur;
    }
    // Each definition as "notation=formula", as stored and in its literal.
    static std::vector<std::string> Definitions(const CSchema& s) {
        std::vector<std::string> r;
        for (const auto& d : s.DonneesGrandeursDefinies()) {
            auto l = std::dynamic_pointer_cast<CLitteralCompose>(s.GetLitteralDeNotation(d->notation));
            r.push_back(d->notation + "=" + d->texteFormule +
                        (l != nullptr && l->texteFormule == d->texteFormule ? "" : " (literal differs)"));
        }
        return r;
    }
    // The names of the definitions' formulas that the circuit does not hold.
    static std::string NomsInconnus(const CSchema& s) {
        std::string r;
        for (const auto& d : s.DonneesGrandeursDefinies())
            for (const auto& n : ModuleExpAlg::gNotationsDuTexte(d->texteFormule))
                if (!s.ContientLaNotation(n)) r += d->notation + ":" + n + " ";
        return r;
    }
    static std::string Ecrire(const CSchema& s) {
        CObjectStream flux("");
        s.EcrireDonnees(flux);
        flux.Close();
        return flux.GetStreamText();
    }

    CSchema schema;
};

} // namespace

TEST_F(SchemaRenommageDefinitions, AComponentsRenameIsWrittenIntoEveryDefinitionAndTheFile) {
    SimulateurEspion simulateur;
    auto a = BlocTest(schema, 20, 20);   // R1, A1
    ASSERT_TRUE(schema.InsertionElement(a));
    auto b = BlocTest(schema, 40, 20);
    b->GetLitteral()->SetNotation("R12");
    ASSERT_TRUE(schema.InsertionElement(b));
    ASSERT_EQ(b->GetLitteral()->Notation(), "R12");
    Definir("Q", "2e-3*R1");
    Definir("P", "r1*R12+1e1/(R1)");
    Definir("S", "sqrt(R12)");
    Definir("T", "Q*2R1");   // over another definition
    schema.SetSimulateur(&simulateur);
    ASSERT_TRUE(Renommer(a, "X9"));
    EXPECT_EQ(simulateur.notations, (std::vector<std::string>{"R1>X9"}));
    EXPECT_TRUE(simulateur.solutions.empty());   // a rename changes no value
    EXPECT_EQ(Definitions(schema),
              (std::vector<std::string>{"Q=2e-3*X9", "P=X9*R12+1e1/(X9)", "S=sqrt(R12)", "T=Q*2X9"}));
    // A name that a number before it would read as its exponent stands apart.
    ASSERT_TRUE(Renommer(a, "E7"));
    EXPECT_EQ(Definitions(schema),
              (std::vector<std::string>{"Q=2e-3*E7", "P=E7*R12+1e1/(E7)", "S=sqrt(R12)", "T=Q*2 E7"}));
    // Renamed in its own line, a definition is followed by those that name it.
    auto t = schema.DonneesGrandeursDefinies()[0];
    t->notation = "Qa";
    ASSERT_TRUE(schema.ModifierDefinitionGrandeur(t.get()));
    EXPECT_EQ(simulateur.notations.back(), "Q>Qa");
    EXPECT_EQ(Definitions(schema).back(), "T=Qa*2 E7");
    // The record read back holds every name its formulas use.
    EXPECT_EQ(NomsInconnus(schema), "");
    CSchema lu;
    CObjectStream flux(Ecrire(schema));
    lu.LireDonnees(flux);
    ASSERT_FALSE(flux.AnErrorOccurred());
    EXPECT_EQ(Definitions(lu), Definitions(schema));
    EXPECT_EQ(NomsInconnus(lu), "");
    EXPECT_EQ(lu.TestConformite(), "aucune erreur");
}

TEST_F(SchemaRenommageDefinitions, ASharedQuantityStaysNamedWhileAnotherElementHoldsIt) {
    auto a = BlocTest(schema, 20, 20);
    auto b = BlocTest(schema, 40, 20);   // shares R1
    ASSERT_TRUE(schema.InsertionElement(a));
    ASSERT_TRUE(schema.InsertionElement(b));
    ASSERT_EQ(a->GetLitteral(), b->GetLitteral());
    Definir("Q", "R1/2");
    // One of the two takes a literal of its own: R1 still names the other one.
    ASSERT_TRUE(Renommer(b, "R5"));
    EXPECT_EQ(Definitions(schema), (std::vector<std::string>{"Q=R1/2"}));
    Definir("P", "R5+R1");
    // The last holder of R1 takes R5 shared: R1 leaves the circuit with it, and what
    // named R1 names the quantity that the element now has.
    ASSERT_TRUE(Renommer(a, "R5"));
    ASSERT_EQ(a->GetLitteral(), b->GetLitteral());
    ASSERT_FALSE(schema.ContientLaNotation("R1"));
    EXPECT_EQ(Definitions(schema), (std::vector<std::string>{"Q=R5/2", "P=R5+R5"}));
    EXPECT_EQ(NomsInconnus(schema), "");
}

TEST_F(SchemaRenommageDefinitions, ARefusedRenameChangesNoDefinition) {
    PiloteInstalle pilote;
    auto a = BlocTest(schema, 20, 20);   // R1, A1
    ASSERT_TRUE(schema.InsertionElement(a));
    Definir("Q", "R1*3");
    for (const char* n : {"f", "2R", "A1", "r1", "sqrt", "Ln"}) {
        SCOPED_TRACE(n);
        Renommer(a, n);
        EXPECT_EQ(Definitions(schema), (std::vector<std::string>{"Q=R1*3"}));
    }
    // A function's name would be read as the function in every formula: reserved, for a
    // component's quantity and for a definition alike.
    EXPECT_EQ(pilote.pilote.messages.back(), "Ln : reserved notation");
    EXPECT_EQ(a->GetLitteral()->Notation(), "R1");
    CDonneesGrandeur d;
    d.notation = "exp";
    d.texteFormule = "R1";
    EXPECT_FALSE(schema.NouvelleDefinitionGrandeur(&d));
    EXPECT_EQ(d.msgErreur, "exp : reserved notation");
}
