// The circuit states and their selector: the enumeration order checked against the
// mixed-radix count, walks and removals, ordering, renaming, installing a state's
// formulas into the circuit table (a complex fraction installed twice following the
// literals' values and names), and the bound on the number of combinations.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>

#include "AnalyseTestSupport.h"
#include "SolveurTestSupport.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CDipoleResistance.h"
#include "analysis/CDipoleSortieAO.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CSelecteurEtat.h"

using analyse_test::AnalyseTest;
using solveur_test::ComposantTest;

namespace {

// A resistor model whose acceptance is dictated by the test through `accepte`. It also counts how
// often it is asked, which shows whether the selector went on past a refusal.
class ModeleTest : public CDipoleResistance {
public:
    ModeleTest() : CDipoleResistance(std::make_shared<CLitteral>("R", 1.0)) {}
    bool EtatAcceptable() const override {
        ++demandes;
        return accepte;
    }
    bool accepte = true;
    // Mutable because EtatAcceptable is const and still has to count its calls.
    mutable int demandes = 0;
};

// Fixture that feeds a selector with test components. Composant must be called before the selector
// is built, because the constructor receives the components; the lists grow with each call, so a
// test that wants a second circuit clears them itself.
class SelecteurEtat : public AnalyseTest {
protected:
    // A component of `etats` states with `modeles` models; an amplifier's second model
    // is an amplifier output.
    std::shared_ptr<ComposantTest> Composant(const std::string& nom, int etats, int nbModeles, bool sortieAO = false) {
        std::vector<CDipoleModelePtr> m;
        for (int k = 0; k < nbModeles; ++k) {
            CDipoleModeleAnalysePtr d;
            // Only index 1 becomes an amplifier output, so `sortieAO` has an effect only with at
            // least two models.
            if (sortieAO && k == 1)
                d = std::make_shared<CDipoleSortieAO>(nom, std::make_shared<CLitteral>("H", 12.0),
                                                      std::make_shared<CLitteral>("L", -12.0));
            else d = std::make_shared<ModeleTest>();
            // The same pointer goes to the group, to `modeles` and to the component, so a state
            // applied by the selector can be read back from `modeles`. Creation order gives the
            // index in that list.
            groupe.Ajouter(d);
            modeles.push_back(d);
            m.push_back(d);
        }
        auto c = std::make_shared<ComposantTest>(nom, etats, m);
        composants.push_back(c);
        return c;
    }
    // Reads the state now held by each model, in creation order. This is the layout of a state's
    // etatDipole, with one entry per model and not per component, so the two can be compared
    // directly.
    std::vector<int32_t> Etats() const {
        std::vector<int32_t> e;
        for (const auto& m : modeles) e.push_back(m->etat);
        return e;
    }
    CGroupeDipoles groupe;
    std::vector<CDipoleModeleAnalysePtr> modeles;
    std::vector<std::shared_ptr<CComposant>> composants;
};

TEST_F(SelecteurEtat, EnumerationFirstComponentFastestAndAmplifierFilter) {
    Composant("D1", 2, 1);
    Composant("A1", 3, 2, true);
    Composant("T1", 3, 2);
    CSelecteurEtat s(composants, groupe, 0);
    ASSERT_EQ(s.NombreEtats(), 18);
    EXPECT_EQ(s.GetNumeroEtatCourant(), 0);
    const int radix[] = {2, 3, 3};
    const int nbModeles[] = {1, 2, 2};
    // State r is decoded as the mixed-radix number r - 1, the first component being the lowest
    // digit. For r = 6, r - 1 = 5 gives D1 5 % 2 + 1 = 2, A1 5 / 2 % 3 + 1 = 3 and T1 5 / 6 % 3 +
    // 1 = 1.
    for (int r = 1; r <= 18; ++r) {
        std::vector<int32_t> attendu;
        std::string texte;
        int poids = 1;
        for (int c = 0; c < 3; ++c) {
            const int t = (r - 1) / poids % radix[c] + 1;
            poids *= radix[c];
            // A component's state is repeated for each of its models: r = 6 gives {2, 3, 3, 1, 1}.
            attendu.insert(attendu.end(), nbModeles[c], t);
            texte += composants[c]->GetNom() + " state " + std::to_string(t) + "\n";
        }
        EXPECT_EQ(s.EtatNumero(r)->etatDipole, attendu) << r;
        EXPECT_EQ(s.EtatNumero(r)->texteEtat, texte) << r;
    }
    // For state 3, r - 1 = 2: D1 is in state 1, A1 in 2 and T1 in 1, which spreads to {1, 2, 2, 1,
    // 1} over the five models.
    s.AppliquerEtat(3);
    EXPECT_EQ(Etats(), (std::vector<int32_t>{1, 2, 2, 1, 1}));
    EXPECT_TRUE(s.CircuitAvecComposantsMultiEtat());
    EXPECT_TRUE(s.EstUnNomDeComposant("a1"));
    s.ResetEtatsDipoles();
    EXPECT_EQ(Etats(), (std::vector<int32_t>(5, 0)));
    // Only the states with the amplifier linear stay, in their order.
    auto cinq = s.EtatNumero(5), six = s.EtatNumero(6), dixsept = s.EtatNumero(17);
    // A1 is in state 3 when (r - 1) / 2 % 3 is 2, that is for the former states 5, 6, 11, 12, 17
    // and 18. The former 17 therefore becomes number 5. The records are fetched beforehand because
    // the numbers shift.
    s.SupprimerEtatsAvecAOSature();
    ASSERT_EQ(s.NombreEtats(), 6);
    EXPECT_EQ(s.EtatNumero(1), cinq);
    EXPECT_EQ(s.EtatNumero(2), six);
    EXPECT_EQ(s.EtatNumero(5), dixsept);
    // Entry 2 is A1's second model, the amplifier output: entry 0 belongs to D1 and entry 1 to
    // A1's first model.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(s.EtatNumero(n)->etatDipole[2], 3);
}

// With no component there is still one state, so the walk runs exactly once. That state has no
// dipole entries and a bare newline as text, and the list of state texts leaves it out.
TEST_F(SelecteurEtat, WithoutMultiStateComponent) {
    CSelecteurEtat s({}, groupe, 0);
    ASSERT_EQ(s.NombreEtats(), 1);
    EXPECT_TRUE(s.EtatNumero(1)->etatDipole.empty());
    EXPECT_EQ(s.EtatNumero(1)->texteEtat, "\n");
    EXPECT_TRUE(s.TextesDesEtats().empty());
    EXPECT_FALSE(s.CircuitAvecComposantsMultiEtat());
    EXPECT_FALSE(s.EtatCourantResolu());
    EXPECT_EQ(s.GetEtatCourant(), nullptr);
    // The first step makes the single state current, and it is acceptable as there is no model to
    // refuse it. The second step finds nothing more and sets the current number back to 0.
    EXPECT_TRUE(s.EtatSuivant());
    EXPECT_TRUE(s.EtatCourantAcceptable());
    EXPECT_FALSE(s.EtatSuivant());
    EXPECT_EQ(s.GetNumeroEtatCourant(), 0);
    // The only line is empty and does not begin with "D1", so the text stays as it is.
    s.EtatNumero(1)->NotationComposantModifee("D1", "X", 1);
    EXPECT_EQ(s.EtatNumero(1)->texteEtat, "\n");
}

TEST_F(SelecteurEtat, WalkRemovalsOrderingAndCycle) {
    Composant("D1", 3, 1);
    CSelecteurEtat s(composants, groupe, 0);
    auto e1 = s.EtatNumero(1), e2 = s.EtatNumero(2), e3 = s.EtatNumero(3);
    ASSERT_TRUE(s.EtatSuivant());
    s.SupprimerEtatCourant();  // removes 1: none current, the former 2 comes next
    EXPECT_EQ(s.GetNumeroEtatCourant(), 0);
    // With no state left to fall back on, the model is put back to 0 and does not keep the removed
    // state's value.
    EXPECT_EQ(Etats()[0], 0);
    ASSERT_TRUE(s.EtatSuivant());
    EXPECT_EQ(s.GetEtatCourant(), e2);
    ASSERT_TRUE(s.EtatSuivant());
    s.SupprimerEtatCourant();  // removes the former 3: the former 2 is applied again
    EXPECT_EQ(s.GetEtatCourant(), e2);
    EXPECT_EQ(Etats()[0], 2);
    EXPECT_FALSE(s.EtatSuivant());
    EXPECT_EQ(s.NombreEtats(), 1);
    (void)e1;
    (void)e3;

    // The operating-point cycle wraps to state 1; a single state comes back.
    CListeLitteraux table(0);
    // The walk has ended, so no state is current: the first call goes to state 1, and the second
    // wraps from the last state, also 1, back to it.
    s.EtatFonctionnementSuivant(table);
    s.EtatFonctionnementSuivant(table);
    EXPECT_EQ(s.GetNumeroEtatCourant(), 1);
    s.FinFonctionnement();

    // Five states, 2 and 4 possible: order 4, 2, 1, 3, 5; 2 and 4 solved survive the cleanup.
    composants.clear();
    // `modeles` has to be emptied together with `composants`, or Etats()[0] would still read D1's
    // model and not D2's.
    modeles.clear();
    Composant("D2", 5, 1);
    CSelecteurEtat t(composants, groupe, 0);
    std::vector<CEtatCircuitPtr> avant;
    for (int n = 1; n <= 5; ++n) avant.push_back(t.EtatNumero(n));
    // `avant` is indexed from 0, so entries 1 and 3 are states 2 and 4.
    avant[1]->possiblePourValeursCourantes = avant[3]->possiblePourValeursCourantes = true;
    avant[1]->etatResolu = avant[3]->etatResolu = true;
    t.AppliquerEtat(2);
    t.TrierEtats();
    // After the sort a number no longer designates the same record, so no state is current,
    // whereas the models are left as state 2 had set them.
    EXPECT_EQ(t.GetNumeroEtatCourant(), 0);
    EXPECT_EQ(Etats()[0], 2);  // the models keep their states
    // Former numbers by new position: n = 1 must find avant[3], the former state 4. The impossible
    // states keep their relative order 1, 3, 5 after the possible ones.
    const int ordre[] = {4, 2, 1, 3, 5};
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(t.EtatNumero(n), avant[ordre[n - 1] - 1]) << n;
    // Removal follows the sorted order, so the former 4 stays ahead of the former 2.
    t.SupprimerEtatsNonResolus();
    ASSERT_EQ(t.NombreEtats(), 2);
    EXPECT_EQ(t.EtatNumero(1), avant[3]);
    EXPECT_EQ(t.EtatNumero(2), avant[1]);
    EXPECT_EQ(t.NombreEtatsResolus(), 2);
}

// The removals made in one pass, on every pattern of eight states: the marked ones
// (the states that the construction rules out), the unsolved ones, the ones whose
// amplifier is saturated: the others stay, as the same records, in their order, and a
// walk goes through them from 1.
TEST_F(SelecteurEtat, OnePassRemovalsKeepTheOthersInOrder) {
    Composant("D1", 2, 1);
    Composant("A1", 2, 2, true);
    Composant("D2", 2, 1);
    // Bit n - 1 of the pattern marks state n for removal. Pattern 5 (binary 101) removes states 1
    // and 3 and keeps 2, 4, 5, 6, 7 and 8; pattern 0 removes none and pattern 255 leaves an empty
    // selector.
    for (uint32_t motif = 0; motif < 256; ++motif) {
        SCOPED_TRACE(motif);
        CSelecteurEtat s(composants, groupe, 0);
        ASSERT_EQ(s.NombreEtats(), 8);
        std::vector<CEtatCircuitPtr> avant, gardes;
        std::vector<bool> marques;
        for (int n = 1; n <= 8; ++n) {
            avant.push_back(s.EtatNumero(n));
            marques.push_back(((motif >> (n - 1)) & 1u) != 0);
            // Solved is the opposite of marked, so one pattern describes both kinds of removal.
            avant.back()->etatResolu = !marques.back();
            if (!marques.back()) gardes.push_back(avant.back());
        }
        s.SupprimerEtats(marques);
        ASSERT_EQ(s.NombreEtats(), static_cast<int32_t>(gardes.size()));
        for (int32_t n = 1; n <= s.NombreEtats(); ++n) EXPECT_EQ(s.EtatNumero(n), gardes[static_cast<size_t>(n - 1)]);
        // The walk must meet the kept records in order and stop after the last one. With pattern
        // 255 it ends at once and `vus` stays 0.
        int vus = 0;
        while (s.EtatSuivant()) EXPECT_EQ(s.GetEtatCourant(), gardes[static_cast<size_t>(vus++)]);
        EXPECT_EQ(vus, static_cast<int>(gardes.size()));

        // A new selector is needed because the first one has already lost its marked states.
        CSelecteurEtat t(composants, groupe, 0);
        for (int n = 1; n <= 8; ++n) t.EtatNumero(n)->etatResolu = !marques[static_cast<size_t>(n - 1)];
        // The expected texts are gathered before the removal, while numbers still match the
        // pattern. Each of the eight combinations has its own text, so equal lists mean that the
        // right states stayed.
        std::vector<std::string> textes;
        for (int n = 1; n <= 8; ++n)
            if (!marques[static_cast<size_t>(n - 1)]) textes.push_back(t.EtatNumero(n)->texteEtat);
        t.SupprimerEtatsNonResolus();
        EXPECT_EQ(t.TextesDesEtats(), textes);
        // A1's output in state 2 (linear, for a two-state test component) is never 3:
        // every state goes.
        t.SupprimerEtatsAvecAOSature();
        EXPECT_EQ(t.NombreEtats(), 0);
    }
    // Amplifiers of three states: only their linear states stay, in order.
    composants.clear();
    modeles.clear();
    Composant("D1", 2, 1);
    Composant("A1", 3, 2, true);
    CSelecteurEtat u(composants, groupe, 0);
    // Two by three states make six, and A1 is in state 3 only where (r - 1) / 2 is 2, that is for
    // 5 and 6.
    const auto e5 = u.EtatNumero(5), e6 = u.EtatNumero(6);
    u.SupprimerEtatsAvecAOSature();
    ASSERT_EQ(u.NombreEtats(), 2);
    EXPECT_EQ(u.EtatNumero(1), e5);
    EXPECT_EQ(u.EtatNumero(2), e6);
}

TEST_F(SelecteurEtat, AcceptabilityStopsAtTheFirstRefusal) {
    Composant("D1", 2, 1);
    Composant("D2", 2, 1);
    Composant("D3", 2, 1);
    CSelecteurEtat s(composants, groupe, 0);
    // Acceptability is asked of the current state, so the walk must first enter state 1.
    ASSERT_TRUE(s.EtatSuivant());
    // The cast holds because Composant without `sortieAO` creates only ModeleTest objects. With
    // one model per component, index 1 is D2's and index 2 is D3's.
    auto* m2 = static_cast<ModeleTest*>(modeles[1].get());
    auto* m3 = static_cast<ModeleTest*>(modeles[2].get());
    EXPECT_TRUE(s.EtatCourantAcceptable());
    m2->accepte = false;
    // The accepted query before this one has already asked D3's model, so its counter starts again
    // from 0. It must stay there once D2 refuses.
    m3->demandes = 0;
    EXPECT_FALSE(s.EtatCourantAcceptable());
    EXPECT_EQ(m3->demandes, 0);
}

TEST_F(SelecteurEtat, RenamingAComponent) {
    Composant("D1", 2, 1);
    Composant("Q1", 3, 2);
    CSelecteurEtat s(composants, groupe, 0);
    // Two entries match "Q1" when letter case is ignored. Only the first, "q1", is replaced, and
    // the later "Q1" stays.
    s.EtatNumero(1)->notationLitteralACalculer = {"I1", "q1", "Q1"};
    s.NotationModifiee("Q1", "Q7");
    for (const auto& t : s.TextesDesEtats()) EXPECT_NE(t.find("D1 state"), std::string::npos);
    // For state 6, r - 1 = 5 gives D1 5 % 2 + 1 = 2 and Q1 5 / 2 % 3 + 1 = 3.
    EXPECT_EQ(s.EtatNumero(6)->texteEtat, "D1 state 2\nQ7 state 3\n");
    EXPECT_EQ(s.EtatNumero(1)->notationLitteralACalculer, (std::vector<std::string>{"I1", "Q7", "Q1"}));
    EXPECT_TRUE(s.EstUnNomDeComposant("Q7"));
    EXPECT_FALSE(s.EstUnNomDeComposant("Q1"));
    // A line that does not begin with the old notation, or a position outside, stays.
    auto e = s.EtatNumero(1);
    e->NotationComposantModifee("D9", "X", 1);
    e->NotationComposantModifee("D1", "X", 3);
    EXPECT_EQ(e->texteEtat, "D1 state 1\nQ7 state 1\n");
    // The old notation matches without regard to letter case, and only the name at the start of
    // the line changes.
    e->NotationComposantModifee("d1", "Dx", 1);
    EXPECT_EQ(e->texteEtat, "Dx state 1\nQ7 state 1\n");
}

TEST_F(SelecteurEtat, ListingOfACurrentSolvedState) {
    Composant("D1", 2, 1);
    CSelecteurEtat s(composants, groupe, 0);
    s.EtatNumero(1)->etatResolu = true;
    s.AppliquerEtat(1);
    const std::string l = s.Listing();
    // A search backwards from position 0 can match only there, so this tests that the listing
    // begins with state 1. Acceptability is printed for this solved, current state and is absent
    // from state 2's entry.
    EXPECT_EQ(l.rfind("etat 1:\nD1 state 1\n resolu  acceptable\nLitteraux mesures\n", 0), 0u) << l;
    EXPECT_NE(l.find("etat 2:\nD1 state 2\n non resolu \nLitteraux mesures\n"), std::string::npos) << l;
}

// Installing a state clears every member first: the formula of a previous state is
// never left for evaluation when the new state has only a fraction.
TEST_F(SelecteurEtat, InstallingAStateClearsThePreviousMembers) {
    CListeLitteraux table(0);
    auto x = std::make_shared<CLitteral>("X", 0.0);
    auto y = std::make_shared<CLitteral>("Y", 0.0);
    auto z = std::make_shared<CLitteralComplexe>("Z", 0.0, 0, 0);
    for (const auto& l : {CLitteralPtr(x), CLitteralPtr(y), CLitteralPtr(z)}) table.Ajouter(l, true);
    // Makes a distinct literal with the same notation and kind. A state's lists hold such copies,
    // and the notation links them to the literals of the circuit table.
    auto copie = [](const CLitteralPtr& l) {
        auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)
                     ? CLitteralPtr(std::make_shared<CLitteralComplexe>(l->Notation(), 0.0, 0, 0))
                     : std::make_shared<CLitteral>(l->Notation(), 0.0);
        return c;
    };
    CEtatCircuit e1({}, "\n", 0), e2({}, "\n", 0);
    auto x1 = copie(x), z1 = copie(z), y1 = copie(y);
    // State 1 gives X both a formula and a fraction, Z a formula and a complex fraction, and Y a
    // formula only. State 2 gives X just a fraction and has a Z with nothing in it, so anything
    // left over from state 1 would show.
    x1->formule = ModuleExpAlg::ExpNombre(1);
    x1->formuleFraction = std::make_shared<CFractionFP>(*ModuleExpAlg::ExpNombre(1));
    std::static_pointer_cast<CLitteralComplexe>(z1)->fractionComplexe =
        std::make_shared<CFractionComplexe>(std::make_shared<CFractionFP>(*ModuleExpAlg::ExpNombre(3)));
    z1->formule = ModuleExpAlg::ExpNombre(3);
    y1->formule = ModuleExpAlg::ExpNombre(5);
    e1.litterauxMesures->Ajouter(y1, true);
    e1.litterauxCalcules->Ajouter(x1, true);
    e1.litterauxCalcules->Ajouter(z1, true);
    auto x2 = copie(x), z2 = copie(z);
    x2->formuleFraction = std::make_shared<CFractionFP>(*ModuleExpAlg::ExpNombre(2));
    e2.litterauxCalcules->Ajouter(x2, true);
    e2.litterauxCalcules->Ajouter(z2, true);

    e1.MiseAJourFormulesLitterauxCircuit(table);
    // Calculated literals are listed before measured ones, although Y was added first.
    EXPECT_EQ(e1.notationLitteralACalculer, (std::vector<std::string>{"X", "Z", "Y"}));
    ASSERT_TRUE(x->formule && z->fractionComplexe);
    EXPECT_NE(x->formule, x1->formule);  // a copy, never the state's own
    e2.MiseAJourFormulesLitterauxCircuit(table);
    EXPECT_EQ(x->formule, nullptr);
    ASSERT_NE(x->formuleFraction, nullptr);
    EXPECT_EQ(x->formuleFraction->ValeurNumerique(), 2.0);
    // Z belongs to state 2 without any formula: its members are cleared in the table, and it is
    // not listed among the quantities to compute.
    EXPECT_EQ(z->formule, nullptr);
    EXPECT_EQ(z->fractionComplexe, nullptr);
    EXPECT_NE(y->formule, nullptr);  // not in state 2: untouched
    EXPECT_EQ(e2.notationLitteralACalculer, (std::vector<std::string>{"X"}));
    // Installing state 2 did not alter state 1, whose formulas come back complete.
    e1.MiseAJourFormulesLitterauxCircuit(table);
    EXPECT_EQ(x->formuleFraction->ValeurNumerique(), 1.0);
    EXPECT_NE(z->fractionComplexe, nullptr);
    // An empty state changes nothing and lists nothing.
    CEtatCircuit vide({}, "\n", 0);
    vide.MiseAJourFormulesLitterauxCircuit(table);
    EXPECT_TRUE(vide.notationLitteralACalculer.empty());
    EXPECT_NE(x->formule, nullptr);
}

TEST_F(SelecteurEtat, CombinationCountIsBoundedWithoutOverflow) {
    // Components without models are enough, since the count depends on the numbers of states
    // alone: ten of three states give 3^10 = 59049.
    for (int k = 0; k < 10; ++k) Composant("A" + std::to_string(k), 3, 0);
    EXPECT_EQ(CSelecteurEtat::NombreCombinaisons(composants), 59049u);
    // One more component of two states doubles the count to 118098, which is already above the
    // bound.
    Composant("D", 2, 0);
    EXPECT_GT(CSelecteurEtat::NombreCombinaisons(composants), CSelecteurEtat::kNombreEtatsMaximal);
    // 3^56 overflows a 64-bit product: the count saturates instead.
    for (int k = 0; k < 45; ++k) Composant("B" + std::to_string(k), 3, 0);
    // A product that wrapped around could come out below the bound, and the comparison would then
    // let a huge enumeration through.
    EXPECT_GT(CSelecteurEtat::NombreCombinaisons(composants), CSelecteurEtat::kNombreEtatsMaximal);
}

} // namespace

// A state installed twice, then a value changed or a literal renamed: the table's
// complex quantity reads what the state's reads, and both what std::complex makes of
// the same expression; the table's literal emptied and the state installed again, the
// state's own fraction is as it was.
TEST_F(SelecteurEtat, AnInstalledComplexFractionFollowsValuesAndNamesAsTheStates) {
    using ModuleExpAlg::ExpLitteral;
    using ModuleExpAlg::ExpProduit;
    using ModuleExpAlg::ExpSomme;
    using Complexe = std::complex<double>;
    // The literal j is shared by the whole program, so its ID is kept here and put back at the
    // end. During the test j, R and X have the distinct IDs 0, 1 and 2.
    auto j = ModuleExpAlg::gNombreJ();
    const int32_t idJ = j->ID;
    j->ID = 0;
    auto r = std::make_shared<CLitteral>("R", 3.0);
    auto x = std::make_shared<CLitteral>("X", 4.0);
    r->ID = 1;
    x->ID = 2;
    auto R = [&] { return ExpLitteral(r); };
    auto X = [&] { return ExpLitteral(x); };
    auto jX = [&] { return ExpProduit(ExpLitteral(j), X()); };
    // One expression in two independent forms: `num` and `den` build it in the algebra, and
    // `valeur` computes it with std::complex. For R / (R + j X) with R = 3 and X = 4, this is 3 /
    // (3 + 4j) = 0.36 - 0.48j, of modulus 0.6.
    struct Cas {
        const char* quoi;
        std::function<PExpAlg()> num, den;  // den nullptr for 1
        std::function<Complexe(double, double)> valeur;
    };
    const Cas cas[] = {
        {"R + j X", [&] { return ExpSomme(R(), jX()); }, nullptr,
         [](double a, double b) { return Complexe(a, b); }},
        {"R / (R + j X)", R, [&] { return ExpSomme(R(), jX()); },
         [](double a, double b) { return a / Complexe(a, b); }},
        {"j X / R", jX, R, [](double a, double b) { return Complexe(0, b) / a; }},
        {"(X + j R) / (R + j X)", [&] { return ExpSomme(X(), ExpProduit(ExpLitteral(j), R())); },
         [&] { return ExpSomme(R(), jX()); }, [](double a, double b) { return Complexe(b, a) / Complexe(a, b); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        r->SetNotation("R");
        r->valeur = 3.0;
        x->valeur = 4.0;
        CListeLitteraux table(0);
        auto z = std::make_shared<CLitteralComplexe>("Z", 0.0, 0, 0);
        table.Ajouter(z, true);
        CEtatCircuit etat({}, "\n", 0);
        auto z1 = std::make_shared<CLitteralComplexe>("Z", 0.0, 0, 0);
        auto fraction = std::make_shared<CFractionFP>();
        fraction->num = ModuleExpAlg::ConstruireFormePolynomiale(*c.num());
        if (c.den) fraction->den = ModuleExpAlg::ConstruireFormePolynomiale(*c.den());
        ASSERT_TRUE(fraction->num && (!c.den || fraction->den));
        // The plain fraction is a clone because `fraction` itself is handed to the complex one on
        // the next line, so the two members do not hold the same object.
        z1->formuleFraction = fraction->Clone();
        z1->fractionComplexe = std::make_shared<CFractionComplexe>(fraction);
        ASSERT_TRUE(z1->fractionComplexe->EstDefinie());
        etat.litterauxCalcules->Ajouter(z1, true);
        // Taken before the first installation, as the reference for checking at the end that the
        // state's fraction has not changed.
        const auto textes = z1->fractionComplexe->TextesFormules();
        // Both read, against the oracle at the literals' present values.
        auto lire = [&](const char* quand) {
            SCOPED_TRACE(quand);
            const Complexe attendu = c.valeur(r->valeur, x->valeur);
            for (CLitteralComplexe* l : {z.get(), z1.get()}) {
                // A failed ASSERT leaves only this lambda. It comes before ApplicationNumerique,
                // whose result is read from the modulus and argument.
                ASSERT_NE(l->fractionComplexe, nullptr);
                l->ApplicationNumerique();
                // The modulus is compared with a relative tolerance and the argument, in radians,
                // with an absolute one.
                EXPECT_NEAR(l->leModule->valeur, std::abs(attendu), 1e-12 * std::abs(attendu));
                EXPECT_NEAR(l->argument->valeur, std::arg(attendu), 1e-12);
            }
            EXPECT_EQ(z->fractionComplexe->TextesFormules(), z1->fractionComplexe->TextesFormules());
        };
        etat.MiseAJourFormulesLitterauxCircuit(table);
        etat.MiseAJourFormulesLitterauxCircuit(table);
        lire("installed twice");
        // A negative R moves R + j X to the second quadrant: for -2.5 + 7j the argument is about
        // 1.91, where a bare arctangent of X / R would give -1.23.
        r->valeur = -2.5;
        x->valeur = 7.0;
        lire("values changed");
        // The rename is made once, on the literal R itself, and the texts of both fractions must
        // show it.
        r->SetNotation("Rb");
        lire("renamed");
        EXPECT_NE(z->fractionComplexe->TextesFormules()[0].find("Rb"), std::string::npos);
        // Emptying the table's literal must not reach the state's fraction, from which the next
        // installation fills it again.
        z->Reset();
        EXPECT_EQ(z->fractionComplexe, nullptr);
        etat.MiseAJourFormulesLitterauxCircuit(table);
        lire("emptied, installed again");
        // The name has to be restored before the texts are compared, since `textes` was recorded
        // with "R".
        r->SetNotation("R");
        r->valeur = 3.0;
        x->valeur = 4.0;
        EXPECT_EQ(z1->fractionComplexe->TextesFormules(), textes);
        lire("back to the first values");
    }
    j->ID = idJ;
}
