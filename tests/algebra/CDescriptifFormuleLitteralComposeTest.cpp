// Descriptors of composed literals: parse messages, references between composed
// literals and the substitution of their definitions.
#include <gtest/gtest.h>

#include "LitterauxTestSupport.h"
#include "algebra/CDescriptifFormuleLitteralCompose.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

// Every test starts with a fresh current table holding two plain literals, R1 and U1, and two
// composed ones: Q, which uses only plain literals, and S, whose text names itself.
class CDescriptifFormuleLitteralComposeTest : public ::testing::Test {
protected:
    void SetUp() override {
        litteraux_test::InitialiserAlgebre();
        table = std::make_shared<CListeLitteraux>();
        r1 = std::make_shared<CLitteral>("R1", 100, 10, 1);
        u1 = std::make_shared<CLitteral>("U1", 5, 4, 0);
        q = std::make_shared<CLitteralCompose>("Q", "U1/R1", "A");
        s = std::make_shared<CLitteralCompose>("S", "S+1", "");
        for (const CLitteralPtr& l : {CLitteralPtr(r1), CLitteralPtr(u1), CLitteralPtr(q), CLitteralPtr(s)})
            table->Ajouter(l, false);
        ASSERT_TRUE(DebutUtilisationCExpAlg(table, true));
    }
    std::shared_ptr<CListeLitteraux> table;
    CLitteralPtr r1, u1;
    std::shared_ptr<CLitteralCompose> q, s;
};

TEST_F(CDescriptifFormuleLitteralComposeTest, TextsThatDoNotParse) {
    // I9 is not in the table, so the parse stops on the notation. The descriptor then carries
    // nothing but the message: no tree, no references, and an empty notation instead of P.
    CDescriptifFormuleLitteralCompose inconnu(CLitteralCompose("P", "U1*I9", "W"));
    EXPECT_EQ(inconnu.msgErreur, "The formula of P contains an undefined notation");
    EXPECT_EQ(inconnu.formule, nullptr);
    EXPECT_EQ(inconnu.references, nullptr);
    EXPECT_EQ(inconnu.notation, "");
    CDescriptifFormuleLitteralCompose incorrect(CLitteralCompose("P", "(U1*R1", "W"));
    EXPECT_EQ(incorrect.msgErreur, "The formula of P is incorrect");
    // An empty text gets the same message as an unbalanced parenthesis; it does not count as a
    // formula without terms.
    CDescriptifFormuleLitteralCompose vide(CLitteralCompose("P", "", "W"));
    EXPECT_EQ(vide.msgErreur, "The formula of P is incorrect");
}

TEST_F(CDescriptifFormuleLitteralComposeTest, ReferencesAreReplacedByDefinitions) {
    CDescriptifFormuleLitteralCompose d(CLitteralCompose("P", "2*Q+R1", "W"));
    ASSERT_TRUE(d.formule);
    EXPECT_EQ(d.msgErreur, "");
    EXPECT_EQ(d.notation, "P");
    ASSERT_TRUE(d.references);
    // Only composed literals count as references: R1 is also in the text, but the count is 1, for
    // Q alone.
    EXPECT_EQ(d.references->Count(), 1);
    EXPECT_TRUE(d.references->HasKey("Q"));

    CDescriptifFormuleLitteralCompose dq(*q);
    // The replacement reads the definition held by the literal, so it has to be set first. With Q
    // = U1/R1, 2*Q+R1 becomes 2*U1/R1+R1 and Q leaves the references.
    q->formuleDefinition = dq.formule;
    d.RemplacerLitteralParSaFormuleDefinition(q);
    EXPECT_EQ(d.references->Count(), 0);
    PExpAlg attendu = ExpTexte("2*U1/R1+R1");
    ASSERT_TRUE(attendu);
    EXPECT_TRUE(d.formule->EstIdentiqueA(*attendu)) << d.formule->Texte(false);
    PExpAlg avant = d.formule;
    // Once Q is no longer referenced, a second replacement does nothing: the pointer comparison
    // shows that the tree is not even rebuilt.
    d.RemplacerLitteralParSaFormuleDefinition(q);
    EXPECT_EQ(d.formule, avant);
}

TEST_F(CDescriptifFormuleLitteralComposeTest, SelfReferenceStays) {
    CDescriptifFormuleLitteralCompose d(*s);
    ASSERT_TRUE(d.references);
    EXPECT_TRUE(d.references->HasKey("S"));
    q->formuleDefinition = ExpTexte("U1/R1");
    // Q is defined but S+1 does not name it, so the call leaves the reference of S to itself in
    // place.
    d.RemplacerLitteralParSaFormuleDefinition(q);
    EXPECT_TRUE(d.references->HasKey("S"));
}

TEST_F(CDescriptifFormuleLitteralComposeTest, ReferenceWithoutDefinitionIsAnInternalError) {
    CDescriptifFormuleLitteralCompose d(CLitteralCompose("P", "Q*2", "W"));
    // P names Q, but there is no definition to put in its place. The replacement must throw
    // AssertionEchouee with this code; FAIL catches a silent return.
    q->formuleDefinition.reset();
    try {
        d.RemplacerLitteralParSaFormuleDefinition(q);
        FAIL();
    } catch (const AssertionEchouee& e) {
        EXPECT_EQ(e.Code(), "2705061");
    }
}
