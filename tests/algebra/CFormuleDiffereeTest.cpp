// A literal's formula built on its first read: presence, value and fraction without a
// tree; one construction kept; copies of their own; compositions over shared inputs.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CFormesDeBalayage.h"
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

// The value of a long exact fraction, kept with the values of its literals: it follows
// every change of a literal, a zero denominator leaves error 7 each time, and copies
// share it.
TEST_F(FormuleDifferee, TheKeptValueOfALongFractionFollowsItsLiterals) {
    auto f = std::make_shared<CFractionExacte>(contexte);
    // (R1 + 2 R2)^5 / (R1 - R2): eight terms.
    const PExpAlg somme = ExpSomme(ExpLitteral(r1), ExpProduit(ExpNombre(2), ExpLitteral(r2)));
    const PExpAlg arbre = ExpRapport(ExpPuissance(somme, ExpNombre(5)), ExpSomme(ExpLitteral(r1), ExpOpposee(ExpLitteral(r2))));
    ASSERT_TRUE(f->AffecterArbre(*arbre, {}));
    ASSERT_GE(f->NombreTermesNumerateur() + f->NombreTermesDenominateur(), 8);
    CFormuleDifferee formule(std::make_shared<Recette>(r1, r2, constructions), f);
    CFormuleDifferee copie = formule.Copie();
    for (const auto& [a, b] : {std::pair{3.0, 5.0}, {4.0, 5.0}, {4.0, 4.0}, {3.0, 5.0}, {3.0, 5.0}, {4.0, 4.0}}) {
        r1->valeur = a;
        r2->valeur = b;
        ModuleExpAlg::errExp = 1;
        const double attendue = f->ValeurNumerique();
        const auto erreur = ModuleExpAlg::errExp;
        for (const CFormuleDifferee* g : {&formule, &copie}) {
            ModuleExpAlg::errExp = 1;
            EXPECT_EQ(g->ValeurNumerique(), attendue) << a << " " << b;
            EXPECT_EQ(ModuleExpAlg::errExp, erreur) << a << " " << b;
        }
        EXPECT_EQ(erreur, a == b ? 7 : 1);
    }
    ModuleExpAlg::errExp = 1;
    EXPECT_EQ(constructions, 0);
}

// Inside a sweep the value comes from the sweep's readings and is not kept: outside
// it, at the same values, the formula gives the term by term value again. Its terms
// cancel where the term by term sum rounds: 1e16 R1^2 + R1 + R2^3 + 2 R2^4 + 3 R2^5 -
// 1e16 R2^2 is 7 for R1 = R2 = 1, which the sum of the rounded partial sums misses.
TEST_F(FormuleDifferee, AValueOfTheSweepsReadingsIsNotKept) {
    const int64_t seuil = CFormesDeBalayage::termesMinimum;
    CFormesDeBalayage::termesMinimum = 0;
    auto g = std::make_shared<CFractionExacte>(contexte);
    PExpAlg arbre = ExpSomme(ExpProduit(ExpNombre(1e16), ExpPuissance(ExpLitteral(r1), ExpNombre(2))), ExpLitteral(r1));
    arbre = ExpSomme(arbre, ExpOpposee(ExpProduit(ExpNombre(1e16), ExpPuissance(ExpLitteral(r2), ExpNombre(2)))));
    for (int k = 0; k < 3; ++k)
        arbre = ExpSomme(arbre, ExpProduit(ExpNombre(k + 1), ExpPuissance(ExpLitteral(r2), ExpNombre(k + 3))));
    ASSERT_TRUE(g->AffecterArbre(*arbre, {}));
    ASSERT_GE(g->NombreTermesNumerateur(), 6);
    CFormuleDifferee formule(std::make_shared<Recette>(r1, r2, constructions), g);
    r1->valeur = r2->valeur = 1;
    const double parTermes = g->ValeurNumerique();
    ASSERT_NE(parTermes, 7.0);
    CFormesDeBalayage formes({r1.get()});
    {
        CFormesDeBalayage::Portee portee(&formes);
        EXPECT_EQ(formule.ValeurNumerique(), 7.0);
    }
    EXPECT_EQ(formule.ValeurNumerique(), parTermes);
    CFormesDeBalayage::termesMinimum = seuil;
}

// A fraction made on its first read: its presence, context and value (its evaluation)
// told without making it; made once, shared with the copies, whichever thread reads
// first; a refused making leaves it to make; the engine's error left as it was.
TEST_F(FormuleDifferee, ADeferredFractionIsMadeOnceWhenFirstRead) {
    std::atomic<int> faites{0};
    std::atomic<bool> refuser{false};
    auto attendue = std::make_shared<CFractionExacte>(contexte);
    const PExpAlg arbre = ExpSomme(ExpLitteral(r1), ExpProduit(ExpNombre(2), ExpLitteral(r2)));
    ASSERT_TRUE(attendue->AffecterArbre(*arbre, {}));
    auto differee = [&] {
        CFormuleDifferee f(std::make_shared<Recette>(r1, r2, constructions), nullptr);
        f.SetFractionDifferee(contexte, [&, attendue]() -> CFormuleDifferee::PFractionExacte {
            ModuleExpAlg::errExp = 9;
            if (refuser) throw std::bad_alloc();
            ++faites;
            auto copie = std::make_shared<CFractionExacte>(*attendue);
            return copie;
        });
        f.SetEvaluation([this] { return r1->valeur + 2 * r2->valeur; });
        return f;
    };

    CFormuleDifferee f = differee();
    EXPECT_TRUE(f.AvecFractionExacte());
    EXPECT_TRUE(f.FractionADifferer());
    EXPECT_TRUE(f.ValeurDeLaFractionExacte());
    EXPECT_EQ(f.ContexteFraction().get(), contexte.get());
    EXPECT_DOUBLE_EQ(f.ValeurNumerique(), 13.0);
    const CFormuleDifferee copie = f.Copie();
    EXPECT_EQ(faites, 0);

    refuser = true;
    ModuleExpAlg::errExp = 1;
    EXPECT_THROW(copie.FractionExacte(), std::bad_alloc);
    EXPECT_TRUE(f.FractionADifferer());
    refuser = false;
    ModuleExpAlg::errExp = 1;
    const auto& faite = copie.FractionExacte();
    EXPECT_EQ(ModuleExpAlg::errExp, 1);
    ASSERT_TRUE(faite);
    EXPECT_TRUE(CFractionExacte::Egales(*faite, *attendue));
    EXPECT_FALSE(f.FractionADifferer());
    EXPECT_EQ(f.FractionExacte().get(), faite.get());
    EXPECT_EQ(faites, 1);
    // The value stays the evaluation's, made or not.
    r2->valeur = 1.0;
    EXPECT_DOUBLE_EQ(f.ValeurNumerique(), 5.0);
    EXPECT_EQ(constructions, 0);

    // Read by eight threads at once: one making, one fraction.
    for (int essai = 0; essai < 20; ++essai) {
        faites = 0;
        const CFormuleDifferee g = differee();
        std::vector<const CFractionExacte*> lues(8, nullptr);
        std::vector<std::thread> fils;
        for (size_t k = 0; k < lues.size(); ++k)
            fils.emplace_back([&g, &lues, k] { lues[k] = g.FractionExacte().get(); });
        for (auto& t : fils) t.join();
        EXPECT_EQ(faites, 1);
        for (const auto* l : lues) EXPECT_EQ(l, lues.front());
    }

    // A fraction given at once replaces the one to make.
    CFormuleDifferee h = differee();
    h.SetFractionExacte(nullptr);
    EXPECT_FALSE(h.AvecFractionExacte());
    EXPECT_FALSE(h.FractionExacte());
}
