// A literal's formula built on its first read: presence, value and fraction without a
// tree; one construction kept; copies of their own; compositions over shared inputs.
#include <gtest/gtest.h>

#include <memory>

#include "algebra/CExpAlg.h"
#include "algebra/CFormuleDifferee.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgConstructeurs.h"

using namespace ModuleExpAlg;

namespace {

// R1 + 2·R2, counting its constructions.
class Recette : public CFormuleDifferee::Recette {
public:
    Recette(CLitteralPtr a, CLitteralPtr b, int& n) : a_(std::move(a)), b_(std::move(b)), n_(n) {}
    PExpAlg Construire() const override {
        ++n_;
        return ExpSomme(ExpLitteral(a_), ExpProduit(ExpNombre(2), ExpLitteral(b_)));
    }

private:
    CLitteralPtr a_, b_;
    int& n_;
};

class FormuleDifferee : public ::testing::Test {
protected:
    void SetUp() override {
        r1 = std::make_shared<CLitteral>("R1", 3.0, 10, 1);
        r2 = std::make_shared<CLitteral>("R2", 5.0, 10, 1);
        r1->ID = 1;
        r2->ID = 2;
        contexte = std::make_shared<const CFractionExacte::Contexte>(std::vector<CLitteralPtr>{r1, r2});
    }
    CFormuleDifferee Differee() {
        auto f = std::make_shared<CFractionExacte>(contexte);
        const PExpAlg arbre = ExpSomme(ExpLitteral(r1), ExpProduit(ExpNombre(2), ExpLitteral(r2)));
        EXPECT_TRUE(f->AffecterArbre(*arbre, {}));
        return CFormuleDifferee(std::make_shared<Recette>(r1, r2, constructions), f);
    }
    CLitteralPtr r1, r2;
    CFractionExacte::PContexte contexte;
    int constructions = 0;
};

} // namespace

TEST_F(FormuleDifferee, PresenceValueAndFractionBuildNothing) {
    CLitteral l("#V1", 0.0, 3, 0);
    l.formule = Differee();
    EXPECT_TRUE(l.formule);
    EXPECT_FALSE(l.formule == nullptr);
    EXPECT_TRUE(l.formule.EstDifferee());
    l.ApplicationNumerique();
    EXPECT_DOUBLE_EQ(l.valeur, 13.0);
    ASSERT_TRUE(l.formule.FractionExacte());
    EXPECT_EQ(l.formule.FractionExacte()->FractionFP()->Texte(), "R1 + 2 R2");
    EXPECT_EQ(constructions, 0);
    // The value follows the literals' values.
    r2->valeur = 1.0;
    l.ApplicationNumerique();
    EXPECT_DOUBLE_EQ(l.valeur, 5.0);
    EXPECT_EQ(constructions, 0);
}

TEST_F(FormuleDifferee, BuiltOnceOnFirstRead) {
    CFormuleDifferee f = Differee();
    EXPECT_EQ(f->Texte(false), "(R1+2*R2)");
    const CExpAlg* premier = f.get();
    EXPECT_EQ(f->Texte(false), "(R1+2*R2)");
    EXPECT_EQ(f.get(), premier);
    EXPECT_EQ(constructions, 1);
    EXPECT_TRUE(f.EstConstruite());
    const PExpAlg& p = f;
    EXPECT_EQ(p.get(), premier);
}

TEST_F(FormuleDifferee, CopiesBuildTreesOfTheirOwn) {
    CFormuleDifferee f = Differee();
    CFormuleDifferee c = f.Copie();
    EXPECT_TRUE(c.EstDifferee());
    EXPECT_EQ(c.FractionExacte(), f.FractionExacte());
    EXPECT_EQ(c->Texte(false), "(R1+2*R2)");
    EXPECT_EQ(constructions, 1);
    EXPECT_TRUE(f.EstDifferee());  // the copy's read built the copy only
    EXPECT_NE(f.get(), c.get());
    EXPECT_NE(f->operande[0].get(), c->operande[0].get());
    // A copy of a built formula is a clone.
    CFormuleDifferee d = f.Copie();
    EXPECT_TRUE(d.EstConstruite());
    EXPECT_NE(d.get(), f.get());
    EXPECT_TRUE(d->EstIdentiqueA(*f));
    EXPECT_EQ(constructions, 2);
    // Copying the handle shares the formula, as a pointer copy shared the tree.
    CFormuleDifferee g = Differee();
    CFormuleDifferee h = g;
    EXPECT_EQ(g.get(), h.get());
}

TEST_F(FormuleDifferee, TakenOutAssignedAndReset) {
    CFormuleDifferee f = Differee();
    PExpAlg a = std::move(f);
    ASSERT_TRUE(a);
    EXPECT_FALSE(f);
    EXPECT_EQ(a->Texte(false), "(R1+2*R2)");
    f = ExpNombre(4);
    EXPECT_TRUE(f.EstConstruite());
    EXPECT_FALSE(f.FractionExacte());
    EXPECT_DOUBLE_EQ(f.ValeurNumerique(), 4.0);
    f.reset();
    EXPECT_FALSE(f);
    f = Differee();
    f = nullptr;
    EXPECT_TRUE(f == nullptr);
}

// A composition reads a shared input through its formula (built once, kept there, then
// cloned) and an input it alone holds by a construction of its own.
TEST_F(FormuleDifferee, CompositionsBuildTheirInputs) {
    CFormuleDifferee partagee = Differee();
    auto composee = CFormuleDifferee::Composition(
        {partagee, Differee()},
        [](std::vector<PExpAlg>& t) { return ExpDifference(std::move(t[0]), std::move(t[1])); }, nullptr);
    EXPECT_EQ(constructions, 0);
    EXPECT_TRUE(composee.EstDifferee());
    const PExpAlg attendu = ExpDifference(ExpSomme(ExpLitteral(r1), ExpProduit(ExpNombre(2), ExpLitteral(r2))),
                                          ExpSomme(ExpLitteral(r1), ExpProduit(ExpNombre(2), ExpLitteral(r2))));
    EXPECT_EQ(composee->Texte(false), attendu->Texte(false));
    EXPECT_EQ(constructions, 2);
    EXPECT_TRUE(partagee.EstConstruite());
    EXPECT_NE(partagee.get(), composee.get());
    // At once when asked.
    struct Immediate {
        Immediate() { CFormuleDifferee::constructionImmediate = true; }
        ~Immediate() { CFormuleDifferee::constructionImmediate = false; }
    };
    CFormuleDifferee immediate;
    {
        Immediate garde;
        immediate = Differee();
    }
    EXPECT_TRUE(immediate.EstConstruite());
}

TEST_F(FormuleDifferee, ALiteralHoldingItsFormulaIsFreedWithIt) {
    // A formula made under the solver's IDs keeps that table; a literal holding the
    // formula must still be freed when nothing else holds it.
    auto ids = std::make_shared<CFormuleDifferee::Identifiants>();
    auto u = std::make_shared<CLitteral>("U1", 0.0, 10, 1);
    u->ID = 3;
    ids->emplace_back(u, 3);
    ids->emplace_back(r1, 1);
    CFormuleDifferee::identifiantsCourants = ids;
    u->formule = Differee();
    CFormuleDifferee::identifiantsCourants.reset();
    ids.reset();
    std::weak_ptr<CLitteral> faible = u;
    // The tree is built under the IDs it was made with; the literal's own ID comes back.
    r1->ID = 7;
    EXPECT_TRUE(u->formule.Arbre());
    EXPECT_EQ(constructions, 1);
    EXPECT_EQ(r1->ID, 7);
    u.reset();
    EXPECT_TRUE(faible.expired());
}
