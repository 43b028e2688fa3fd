// Literal tables: entries and occurrence counts, complex partners, literal IDs,
// copies, enumerations, the register of a circuit's tables and the engine-use check.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "LitterauxTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/CNombreJ.h"
#include "core/CAssertion.h"

using LP = CLitteralPtr;

namespace {
// The kind comes before the value here, the reverse of the CLitteral constructor, so most tests
// can leave the value out. The nature is fixed at 0.
LP Lit(const std::string& n, int g = 0, double v = 0) { return std::make_shared<CLitteral>(n, v, g, 0); }

// Only AssertionEchouee is caught: any other exception leaves the helper and fails the test.
// "none" means that f ran to its end.
template <typename F>
std::string CodeEchec(F&& f) {
    try { f(); } catch (const AssertionEchouee& e) { return e.Code(); }
    return "none";
}
} // namespace

class CListeLitterauxTest : public ::testing::Test {
protected:
    void SetUp() override { litteraux_test::InitialiserAlgebre(); }
};

TEST_F(CListeLitterauxTest, LookupsIgnoreCase) {
    CListeLitteraux t;
    auto r1 = Lit("R1", 10);
    t.Ajouter(r1, false);
    EXPECT_TRUE(t.Contient("r1"));
    EXPECT_EQ(t.GetLitteral("r1"), r1);
    EXPECT_TRUE(t.Contient(Lit("r1")));  // same notation, another object
    // A null literal is a valid question, answered with false.
    EXPECT_FALSE(t.Contient(LP()));
    EXPECT_EQ(t.GetLitteral("R2"), nullptr);
}

TEST_F(CListeLitterauxTest, OccurrencesCountUpAndDown) {
    CListeLitteraux t;
    auto r1 = Lit("R1", 10);
    // The second call finds the same notation and only raises the count, so the table keeps one
    // entry for two users.
    t.AjouterOccurence(r1);
    t.AjouterOccurence(r1);
    EXPECT_EQ(t.NombreLitteraux(), 1);
    EXPECT_EQ(r1->nbOccurences, 2);
    t.SupprimerOccurenceLitteral(r1);
    EXPECT_TRUE(t.Contient("R1"));
    EXPECT_EQ(r1->nbOccurences, 1);
    // The count goes 2, 1, 0, and the entry leaves only on the step that reaches 0.
    t.SupprimerOccurenceLitteral(r1);
    EXPECT_FALSE(t.Contient("R1"));
    // Below zero never removes.
    auto r2 = Lit("R2", 10);
    t.Ajouter(r2, false);
    // Ajouter files the literal without counting a user, so this release takes the count from 0 to
    // -1 and skips the value that removes.
    t.SupprimerOccurenceLitteral(r2);
    EXPECT_EQ(r2->nbOccurences, -1);
    EXPECT_TRUE(t.Contient("R2"));
    // Null literals are ignored by both calls; the one entry counted below is still R2.
    t.AjouterOccurence(LP());
    t.SupprimerOccurenceLitteral(LP());
    EXPECT_EQ(t.NombreLitteraux(), 1);
}

TEST_F(CListeLitterauxTest, ComplexLiteralBringsItsPartners) {
    CListeLitteraux t;
    auto i1 = std::make_shared<CLitteralComplexe>("I1", 0, 1, 0);
    // One call files three entries: I1 itself, its modulus I1rms and its argument, named with the
    // phase sign in front.
    t.AjouterOccurence(i1);
    EXPECT_EQ(t.NombreLitteraux(), 3);
    EXPECT_EQ(t.GetLitteral("I1rms"), i1->leModule);
    EXPECT_EQ(t.GetLitteral(ConstantesApp::gPhi + "I1"), i1->argument);
    EXPECT_EQ(i1->leModule->grandeur, 29);
    EXPECT_EQ(i1->argument->grandeur, 25);
    t.Retirer(i1);
    EXPECT_EQ(t.NombreLitteraux(), 0);

    // With true as second argument the literal enters alone. Retirer must then cope with partners
    // that were never filed.
    t.Ajouter(i1, true);
    EXPECT_EQ(t.NombreLitteraux(), 1);
    t.Retirer(i1);
    EXPECT_EQ(t.NombreLitteraux(), 0);
}

TEST_F(CListeLitterauxTest, PositionsFromOne) {
    CListeLitteraux t;
    // Positions start at 1, and a position outside the table gives null, not a failure. The empty
    // table has no valid position at all.
    EXPECT_EQ(t.LitteralNumero(1), nullptr);
    auto a = Lit("a"), b = Lit("b");
    t.Ajouter(a, false);
    t.Ajouter(b, false);
    EXPECT_EQ(t.LitteralNumero(0), nullptr);
    EXPECT_EQ(t.LitteralNumero(1), a);
    EXPECT_EQ(t.LitteralNumero(2), b);
    EXPECT_EQ(t.LitteralNumero(3), nullptr);
}

TEST_F(CListeLitterauxTest, LiteralIdsFollowTheEngineOrder) {
    struct Cas {
        std::vector<std::string> notations;  // in the order entered
        std::vector<std::string> ordre;      // in the order of their IDs
    };
    // The expected IDs run from 0 without gaps and do not depend on the order of entry. The order
    // is not plainly alphabetical: in the first row j gets 0, I1 gets 1 and R2 comes before E1. In
    // the second, the lower-case i2 still comes first and e1 follows V1. In the third, R10 comes
    // before R2 because notations are compared as text, not by their number.
    const std::string w = ConstantesApp::gOmega;
    const Cas cas[] = {
        {{"R2", "I1", "j", "E1", "R1", "x", "C1", w}, {"j", "I1", w, "C1", "R1", "R2", "E1", "x"}},
        {{"e1", "i2", "U1", "Z1", "P1", "L1", "V1", "b"}, {"i2", "L1", "P1", "Z1", "U1", "V1", "e1", "b"}},
        {{"R10", "R2", "R1"}, {"R1", "R10", "R2"}},
    };
    for (const auto& c : cas) {
        CListeLitteraux t;
        for (const auto& n : c.notations) t.Ajouter(Lit(n), false);
        t.MAJIDLitteraux();
        for (size_t k = 0; k < c.ordre.size(); ++k)
            EXPECT_EQ(t.GetLitteral(c.ordre[k])->ID, static_cast<int>(k)) << c.ordre[k];
    }
    // Numbering must also accept a table with nothing in it.
    CListeLitteraux vide;
    vide.MAJIDLitteraux();
    EXPECT_EQ(vide.NombreLitteraux(), 0);
}

TEST_F(CListeLitterauxTest, Enumerations) {
    CListeLitteraux t;
    // The list opens with an empty string even when the table is empty, so a caller must not take
    // its size as the number of literals.
    EXPECT_EQ(t.NotationsDeLaListe(), std::vector<std::string>{""});
    for (auto [n, g] : std::vector<std::pair<std::string, int>>{
             {"I1", 1}, {"I2", 2}, {"V1", 3}, {"U1", 4}, {"E1", 5}, {"R1", 10}})
        t.Ajouter(Lit(n, g), false);
    auto p = std::make_shared<CLitteralCompose>("P", "U1*I1", "W");
    t.Ajouter(p, false);
    // Kinds 1, 2, 4 and 5 are kept in table order; V1 (kind 3), R1 (kind 10) and the composed
    // literal P are left out.
    EXPECT_EQ(t.NotationsDeGrandeursDeCommande(),
              (std::vector<std::string>{"", "I1", "I2", "U1", "E1"}));
    EXPECT_EQ(t.NotationsDeLaListe(),
              (std::vector<std::string>{"", "I1", "I2", "V1", "U1", "E1", "R1", "P"}));
    // As with the notations, a blank entry comes first, here a null pointer: one composed literal
    // gives a size of 2. Callers must test an element before using it.
    auto composes = t.LitterauxComposes();
    ASSERT_EQ(composes.size(), 2u);
    EXPECT_EQ(composes[0], nullptr);
    EXPECT_EQ(composes[1], p);

    CListeLitteraux courte;
    // Built without Lit because the expected line needs nature 1, shown as "constante".
    courte.Ajouter(std::make_shared<CLitteral>("R1", 1000, 10, 1), false);
    EXPECT_EQ(courte.Listing(), "--------------- Litteraux :\nR1 constante  = 1000\n");
}

TEST_F(CListeLitterauxTest, CopiesShareTheLiterals) {
    CListeLitteraux source;
    auto r1 = Lit("R1", 10), k1 = Lit("K1", 13), u1 = Lit("U1", 4);
    source.Ajouter(r1, false);
    source.Ajouter(k1, false);
    source.Ajouter(u1, false);

    CListeLitteraux copie;
    copie.Ajouter(Lit("zz"), false);
    // CopieListe replaces the content: zz goes, and the three entries point to the very objects of
    // the source. A change to a literal is therefore seen through both tables.
    copie.CopieListe(source);
    EXPECT_EQ(copie.NombreLitteraux(), 3);
    EXPECT_FALSE(copie.Contient("zz"));
    EXPECT_EQ(copie.GetLitteral("R1"), r1);

    CListeLitteraux numeriques;
    // Same notation as u1 but another object, to tell a replaced entry from one left in place.
    auto ancien = Lit("U1", 4);
    numeriques.Ajouter(ancien, false);
    numeriques.Ajouter(Lit("other"), false);
    // Unlike CopieListe this merges: "other" stays, U1 now leads to the source's object, and K1,
    // of kind 13, is not taken over.
    numeriques.AjouterLitterauxNumeriques(source);
    EXPECT_FALSE(numeriques.Contient("K1"));
    EXPECT_EQ(numeriques.GetLitteral("U1"), u1);
    EXPECT_TRUE(numeriques.Contient("other"));
}

TEST_F(CListeLitterauxTest, ResetForgetsComputationsAndEmpties) {
    CListeLitteraux t;
    auto r1 = Lit("R1", 10);
    r1->ID = 3;
    r1->index = 2;
    t.Ajouter(r1, false);
    // Reset acts on the literals before it empties the table. The test still holds r1, so the
    // cleared ID and index can be read afterwards.
    t.Reset();
    EXPECT_EQ(t.NombreLitteraux(), 0);
    EXPECT_EQ(r1->ID, 0);
    EXPECT_EQ(r1->index, 0);
    t.Ajouter(r1, false);
    r1->ID = 5;
    // Vider only drops the entries: the ID set again to 5 survives, where Reset would have put it
    // back to 0.
    t.Vider();
    EXPECT_EQ(t.NombreLitteraux(), 0);
    EXPECT_EQ(r1->ID, 5);
}

TEST_F(CListeLitterauxTest, RegisterOfACircuitsTables) {
    // Each call asks for the register again, so the figures follow the tables as they come and go.
    struct {
        size_t size() const { return CListeLitteraux::ListesEnregistrees().size(); }
        CListeLitteraux* back() const { return CListeLitteraux::ListesEnregistrees().back(); }
    } registre;
    // Tables made elsewhere may already be registered, so sizes are compared with this starting
    // point and not with zero.
    const size_t avant = registre.size();
    {
        // A table with circuit ID 0 never enters the register, and asking it to leave changes
        // nothing.
        CListeLitteraux temporaire(0);
        EXPECT_EQ(registre.size(), avant);
        temporaire.SuppressionListe();
        EXPECT_EQ(registre.size(), avant);
    }
    auto t = std::make_shared<CListeLitteraux>(77);
    ASSERT_EQ(registre.size(), avant + 1);
    EXPECT_EQ(registre.back(), t.get());
    t->SuppressionListe();
    EXPECT_EQ(registre.size(), avant);
    // Leaving twice is allowed and must not take another table's place out.
    t->SuppressionListe();
    EXPECT_EQ(registre.size(), avant);
    {
        // A table discarded without leaving the register leaves it all the same.
        CListeLitteraux oubliee(78);
        EXPECT_EQ(registre.size(), avant + 1);
    }
    EXPECT_EQ(registre.size(), avant);
}

// Tables leave the register in any order, each taking its own place with it: the
// others stay in the order they entered, and a circuit's rename reaches exactly the
// tables of that circuit still registered.
TEST_F(CListeLitterauxTest, RegisterKeepsItsOrderWhateverOrderTablesLeave) {
    const auto avant = CListeLitteraux::ListesEnregistrees();
    // A fixed seed makes the sequence of removals repeatable from run to run.
    std::mt19937 gen(77);
    std::vector<std::unique_ptr<CListeLitteraux>> tables;
    // Odd k goes to circuit 9101 and even k to 9102, twenty tables each, so that the two circuits
    // alternate in the register.
    for (int k = 0; k < 40; ++k) {
        tables.push_back(std::make_unique<CListeLitteraux>(k % 2 ? 9101 : 9102));
        tables.back()->Ajouter(Lit("R" + std::to_string(k + 1)), false);
    }
    std::vector<CListeLitteraux*> attendu;
    for (auto& t : tables) attendu.push_back(t.get());
    for (int tour = 0; tour < 30; ++tour) {
        const size_t k = std::uniform_int_distribution<size_t>(0, tables.size() - 1)(gen);
        // A slot can be drawn again after its table has gone; that round is skipped. With 30
        // rounds for 40 tables, at least ten remain.
        if (!tables[k]) continue;
        // The expected list is updated first, while the pointer can still be read from the slot
        // that is about to be emptied.
        attendu.erase(std::find(attendu.begin(), attendu.end(), tables[k].get()));
        // Half of them leave before they go, as the states' tables do.
        if (tour % 2) tables[k]->SuppressionListe();
        tables[k].reset();
        auto apres = CListeLitteraux::ListesEnregistrees();
        ASSERT_EQ(apres.size(), avant.size() + attendu.size());
        // Only the tail is compared, since earlier tables may come before it. The size check above
        // must pass first, or the start of the tail could fall outside the vector.
        EXPECT_TRUE(std::equal(attendu.begin(), attendu.end(), apres.end() - static_cast<long>(attendu.size())));
    }
    // A table created after the removals goes to the end, not into a place left free.
    tables.push_back(std::make_unique<CListeLitteraux>(9101));
    attendu.push_back(tables.back().get());
    EXPECT_EQ(CListeLitteraux::ListesEnregistrees().back(), tables.back().get());
    for (auto& t : tables)
        if (t) t->Ajouter(Lit("X"), false);
    CListeLitteraux::ChangementNotationDuSchema(9101, "X", "Y");
    int renommees = 0;
    for (auto& t : tables) {
        if (!t) continue;
        EXPECT_EQ(t->Contient("Y"), t->IDSchema == 9101);
        EXPECT_EQ(t->Contient("X"), t->IDSchema == 9102);
        renommees += t->Contient("Y") ? 1 : 0;
    }
    // Keeps the loop above from passing with hardly a table renamed.
    EXPECT_GT(renommees, 5);
    tables.clear();
    EXPECT_EQ(CListeLitteraux::ListesEnregistrees(), avant);
}

// Tables of a circuit come and go on the resolution thread while the main thread
// re-keys the circuit's tables: the register stays whole and never names a dead table.
TEST_F(CListeLitterauxTest, RegisterIsSafeAcrossThreads) {
    const auto avant = CListeLitteraux::ListesEnregistrees();
    // Created after the snapshot and before the threads, so it must be the last one registered
    // when they have finished.
    CListeLitteraux principale(4242);
    auto r1 = Lit("R1", 10);
    principale.Ajouter(r1, false);
    std::atomic<bool> fin{false};
    std::vector<std::thread> ouvriers;
    for (int t = 0; t < 4; ++t) {
        // The index t is captured by value because the loop changes it while the thread runs.
        ouvriers.emplace_back([t] {
            for (int k = 0; k < 3000; ++k) {
                // Its circuit, 4300 to 4303, is never renamed here, so this literal is added to a
                // table that the renaming thread leaves alone.
                CListeLitteraux a(4300 + t);
                a.Ajouter(std::make_shared<CLitteral>("x" + std::to_string(k), 0.0, 0, 0), false);
                CListeLitteraux b(4242);   // a table of the same circuit, re-keyed meanwhile
            }
        });
    }
    std::thread renommages([&] {
        int n = 0;
        while (!fin) {
            // The direction alternates so that each round finds the notation the previous one
            // left: R1 to Rb, then Rb to R1.
            const std::string a = (n % 2 == 0) ? "R1" : "Rb";
            const std::string b = (n % 2 == 0) ? "Rb" : "R1";
            CListeLitteraux::ChangementNotationDuSchema(4242, a, b);
            ++n;
        }
    });
    // The workers are joined before the flag is raised, so that renaming goes on for as long as
    // tables are created and destroyed.
    for (auto& o : ouvriers) o.join();
    fin = true;
    renommages.join();
    const auto apres = CListeLitteraux::ListesEnregistrees();
    ASSERT_EQ(apres.size(), avant.size() + 1);
    EXPECT_EQ(apres.back(), &principale);
    EXPECT_EQ(principale.NombreLitteraux(), 1);
    // The number of rounds is not known, so r1 may end as R1 or Rb. Looking it up by its own
    // notation checks that key and literal agree.
    EXPECT_EQ(principale.GetLitteral(r1->Notation()), r1);
}

TEST_F(CListeLitterauxTest, ClaimedTableRefusesChanges) {
    auto t = std::make_shared<CListeLitteraux>();
    auto r1 = Lit("R1", 10);
    t->AjouterOccurence(r1);
    CListeLitteraux autre;
    autre.Ajouter(Lit("x"), false);
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(t, true));
    // Each change fails with the same code, whatever the method.
    EXPECT_EQ(CodeEchec([&] { t->Ajouter(Lit("R2"), false); }), "modifListeLitts");
    EXPECT_EQ(CodeEchec([&] { t->AjouterOccurence(r1); }), "modifListeLitts");
    EXPECT_EQ(CodeEchec([&] { t->SupprimerOccurenceLitteral(r1); }), "modifListeLitts");
    EXPECT_EQ(CodeEchec([&] { t->Retirer(r1); }), "modifListeLitts");
    EXPECT_EQ(CodeEchec([&] { t->Vider(); }), "modifListeLitts");
    EXPECT_EQ(CodeEchec([&] { t->CopieListe(autre); }), "modifListeLitts");
    EXPECT_EQ(CodeEchec([&] { t->AjouterLitterauxNumeriques(autre); }), "modifListeLitts");
    // Still one user: the refused AjouterOccurence and SupprimerOccurenceLitteral failed before
    // touching the count.
    EXPECT_EQ(r1->nbOccurences, 1);
    EXPECT_EQ(t->NombreLitteraux(), 1);
    // Another table stays free to change, and the claimed one may still be read.
    autre.Ajouter(Lit("y"), false);
    t->MAJIDLitteraux();
    EXPECT_TRUE(t->Contient("R1"));
    // Reset goes through on a claimed table, although Vider was refused above.
    t->Reset();
    EXPECT_EQ(t->NombreLitteraux(), 0);
}
