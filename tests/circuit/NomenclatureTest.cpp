// The component list: its class orders (DC and AC), the worked example of insertions
// and removals with the start positions of the classes, random sequences checked
// against an independent model of the list, and the codes of its self-check.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "CircuitTestSupport.h"
#include "circuit/CNomenclatureAC.h"
#include "platform/Texte.h"

using namespace circuit_test;

namespace {

// An element of any class, with a chosen element ID and a value text after the header.
class ElementListe : public CElementSchema {
public:
    // The ID is written straight into pID, so a test picks its own numbers and can spell out the
    // expected order of lines as literals.
    ElementListe(int32_t id, std::string c) : classe(std::move(c)) { pID = id; }
    std::string GetClassID() const override { return classe; }
    // The text starts with the ID because IDs() reads that number back from each stored line.
    // Changing valeur changes the text alone, which lets a test make a stored line stale without
    // moving it.
    std::string Nomenclature() const override {
        return platform::TexteEntier(ID()) + "\t" + classe + "\tN" + platform::TexteEntier(ID()) + "\t" + valeur;
    }
    std::string classe;
    std::string valeur = "1";
};

std::shared_ptr<ElementListe> El(int32_t id, const std::string& classe) {
    return std::make_shared<ElementListe>(id, classe);
}

// A list whose inner tables the tests may read and damage.
template <typename Base>
class ListeOuverte : public Base {
public:
    // The start of a class is the number of lines held by the classes before it in the order, so a
    // class with no line still has one: the index where its first line would go. The base depends
    // on the template parameter, hence the this->.
    int32_t Debut(const std::string& classe) const { return this->positionClassID.Value(classe); }
    using Base::indexIDElement;
    using Base::listeClassID;
    using Base::nomenclatureElement;
    using Base::ordreClassID;
    using Base::positionClassID;
};

std::vector<int32_t> IDs(const CNomenclature& l) {
    std::vector<int32_t> r;
    // Val takes the number at the head of the line, before the first tab, so the result gives the
    // order of the lines as element IDs.
    for (const auto& ligne : l.ListeNomenclaturesElements()) r.push_back(static_cast<int32_t>(platform::Val(ligne)));
    return r;
}

// The index in this table is the rank of the class, and the vectors of starts in WorkedExample are
// read against it: CVoltmetre is entry 11, CEtiquettePoint entry 14.
const std::vector<std::string> kOrdreDC = {"CResistance", "CPotentiometre", "CInterrupteur", "CDiode", "CLED",
    "CSourceTension", "CSourceTensionCommandee", "CSourceCourant", "CSourceCourantCommandee", "CTransistor",
    "CAmpliOp", "CVoltmetre", "CAmperemetre", "CEtiquettePotentiel", "CEtiquettePoint"};
// Fourteen classes against fifteen in DC. CEtiquettePoint closes both orders, and the random test
// uses the position in either table as the expected rank.
const std::vector<std::string> kOrdreAC = {"CResistance", "CPotentiometre", "CInterrupteur", "CInductance",
    "CCondensateur", "CSourceTensionSinus", "CSourceTensionCommandeeSinus", "CSourceCourantSinus",
    "CSourceCourantCommandeeSinus", "CAmpliLineaire", "CVoltmetreSinus", "CAmperemetreSinus",
    "CEtiquettePotentielSinus", "CEtiquettePoint"};

class NomenclatureTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }
};

} // namespace

TEST_F(NomenclatureTest, WorkedExample) {
    ListeOuverte<CNomenclature> l;
    CGroupe g;
    auto debuts = [&] {
        std::vector<int32_t> d;
        for (const auto& c : kOrdreDC) d.push_back(l.Debut(c));
        return d;
    };
    auto r5 = El(5, "CResistance"), v9 = El(9, "CVoltmetre"), r7 = El(7, "CResistance"), p11 = El(11, "CEtiquettePoint");
    // Group and list must be changed together, because TestConformite compares them: an element
    // with a listed class that is in the group alone gives code 6, and a line whose element has
    // left the group gives code 4.
    auto ajouter = [&](const std::shared_ptr<ElementListe>& e) {
        g.Ajouter(e);
        l.Ajouter(*e);
        EXPECT_EQ(l.TestConformite(g), "aucune erreur");
    };
    ajouter(r5);
    EXPECT_EQ(IDs(l), (std::vector<int32_t>{5}));
    // One resistor line moves the start of every later class to 1, even though those classes are
    // empty.
    EXPECT_EQ(debuts(), (std::vector<int32_t>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    ajouter(v9);
    EXPECT_EQ(IDs(l), (std::vector<int32_t>{5, 9}));
    // The voltmeter goes in at 1, its own class start, so only the three classes ranked after it
    // move to 2.
    EXPECT_EQ(debuts(), (std::vector<int32_t>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2}));
    ajouter(r7);
    // A new line goes to the end of its class: 7 lands at index 1, after 5, and pushes 9 from
    // index 1 to index 2.
    EXPECT_EQ(IDs(l), (std::vector<int32_t>{5, 7, 9}));
    EXPECT_EQ(l.IndexElement(9), 2);
    EXPECT_EQ(debuts(), (std::vector<int32_t>{0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3}));
    ajouter(p11);
    EXPECT_EQ(IDs(l), (std::vector<int32_t>{5, 7, 9, 11}));
    // The starts are those of the previous step, since no class follows CEtiquettePoint.
    EXPECT_EQ(debuts(), (std::vector<int32_t>{0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3}));
    g.Retirer(r5);
    l.Retirer(*r5);
    EXPECT_EQ(IDs(l), (std::vector<int32_t>{7, 9, 11}));
    // Removing the line at index 0 must renumber every line behind it, and the removed ID must
    // answer -1 rather than its old index.
    EXPECT_EQ((std::vector<int>{l.IndexElement(7), l.IndexElement(9), l.IndexElement(11), l.IndexElement(5)}),
              (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(debuts(), (std::vector<int32_t>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(l.TestConformite(g), "aucune erreur");
    EXPECT_EQ(l.IDdesElementsDeLaClasse("CResistance"), (std::vector<int32_t>{7}));
    // Valid indexes are 0 to 2 here; one step outside at either end gives an empty text.
    EXPECT_EQ(l.ProprietesElement(1), v9->Nomenclature());
    EXPECT_EQ(l.ProprietesElement(-1), "");
    EXPECT_EQ(l.ProprietesElement(3), "");
}

TEST_F(NomenclatureTest, ClassesOutsideTheOrderGetNoLine) {
    ListeOuverte<CNomenclature> dc;
    ListeOuverte<CNomenclatureAC> ac;
    // The first four classes are in neither order, the last two in the AC order only. Modifying or
    // removing an element that never got a line must also leave the list and its starts untouched.
    for (const char* c : {"CSegment", "CStrap", "CMasse", "CBlocTest", "CInductance", "CSourceTensionSinus"}) {
        auto e = El(100, c);
        dc.Ajouter(*e);
        dc.Modifier(*e);
        dc.Retirer(*e);
    }
    for (const char* c : {"CSegment", "CMasse", "CAmpliOp", "CSourceTension", "CEtiquettePotentiel"}) ac.Ajouter(*El(101, c));
    EXPECT_EQ(dc.NombreElementsDansNomenclature(), 0);
    EXPECT_EQ(ac.NombreElementsDansNomenclature(), 0);
    for (const auto& c : kOrdreDC) EXPECT_EQ(dc.Debut(c), 0);
    EXPECT_TRUE(dc.IDdesElementsDeLaClasse("CEtiquettePotentielSinus").empty());
    // In the AC order the capacitor takes rank 5, between inductors and voltage sources.
    ac.Ajouter(*El(1, "CSourceTensionSinus"));
    // The three are added in reverse order of rank, so each one has to be inserted at the head,
    // giving 3, 2, 1.
    ac.Ajouter(*El(2, "CCondensateur"));
    ac.Ajouter(*El(3, "CInductance"));
    EXPECT_EQ(IDs(ac), (std::vector<int32_t>{3, 2, 1}));
    // The key is spelled with a small c on purpose: the lookup ignores case and finds the
    // capacitors' start, 1, after the single inductor line.
    EXPECT_EQ(ac.Debut("Ccondensateur"), 1);
    EXPECT_EQ(ac.ordreClassID.Count(), 14);
    // A line added again is replaced in place.
    auto e = El(2, "CCondensateur");
    // This is a different object with the same ID, so the match is made by ID; the line keeps
    // index 1 and the count stays at three.
    e->valeur = "2";
    ac.Ajouter(*e);
    EXPECT_EQ(IDs(ac), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(ac.ProprietesElement(1), e->Nomenclature());
}

// Random additions and removals in both orders, against a model of the list: lines by
// rank of class, and inside a class by the order of the last addition.
TEST_F(NomenclatureTest, RandomSequencesMatchAModelOfTheList) {
    // The fixed seed replays the same sequences on each run, so the trial and step printed on a
    // failure are enough to find it again.
    std::mt19937 alea(20240515);
    for (int essai = 0; essai < 40; ++essai) {
        const bool enAC = essai % 2 == 1;
        const auto& ordre = enAC ? kOrdreAC : kOrdreDC;
        ListeOuverte<CNomenclature> dc;
        ListeOuverte<CNomenclatureAC> ac;
        // Both lists are driven through the base reference, so one loop exercises the DC and the
        // AC order.
        CNomenclature& l = enAC ? static_cast<CNomenclature&>(ac) : dc;
        CGroupe g;
        struct Modele { int32_t id; size_t rang; int64_t arrivee; };
        std::vector<Modele> modele;
        int64_t horloge = 0;
        std::vector<std::shared_ptr<ElementListe>> vivants;
        for (int pas = 0; pas < 60; ++pas) {
            // About one step in three removes an element once there is one, so the list tends to
            // grow while removals hit any position.
            if (!vivants.empty() && alea() % 3 == 0) {
                const size_t k = alea() % vivants.size();
                auto e = vivants[k];
                vivants.erase(vivants.begin() + static_cast<std::ptrdiff_t>(k));
                g.Retirer(e);
                l.Retirer(*e);
                auto m = std::find_if(modele.begin(), modele.end(), [&](const Modele& x) { return x.id == e->ID(); });
                if (m != modele.end()) modele.erase(m);   // a wire has no line
            } else {
                const size_t rang = alea() % (ordre.size() + 1);   // the last value: a wire
                // A step adds at most one element, so 1000 + pas is unique within a trial.
                auto e = El(1000 + pas, rang < ordre.size() ? ordre[rang] : "CSegment");
                g.Ajouter(e);
                l.Ajouter(*e);
                vivants.push_back(e);
                if (rang < ordre.size()) modele.push_back({e->ID(), rang, horloge++});
            }
            // No two entries share an arrivee, so rank and arrival settle the order completely.
            std::stable_sort(modele.begin(), modele.end(), [](const Modele& a, const Modele& b) {
                return a.rang != b.rang ? a.rang < b.rang : a.arrivee < b.arrivee;
            });
            std::vector<int32_t> attendu;
            for (const auto& m : modele) attendu.push_back(m.id);
            // ASSERT stops at the first difference, as later steps would only repeat an error
            // already present.
            ASSERT_EQ(IDs(l), attendu) << "essai " << essai << " pas " << pas;
            for (size_t k = 0; k < attendu.size(); ++k) ASSERT_EQ(l.IndexElement(attendu[k]), static_cast<int>(k));
            ASSERT_EQ(l.TestConformite(g), "aucune erreur");
        }
    }
}

TEST_F(NomenclatureTest, SelfCheckCodes) {
    auto erreur = [](int k) { return "erreur nomenclature " + std::to_string(k); };
    // A list of three lines and its group.
    struct Cas {
        std::shared_ptr<ListeOuverte<CNomenclature>> l = std::make_shared<ListeOuverte<CNomenclature>>();
        CGroupe g;
        std::shared_ptr<ElementListe> a = El(21, "CResistance"), b = El(22, "CDiode"), c = El(23, "CVoltmetre");
        Cas() {
            for (const auto& e : {a, b, c}) {
                g.Ajouter(e);
                l->Ajouter(*e);
            }
        }
    };
    {
        ListeOuverte<CNomenclature> vide;
        CGroupe fils;
        EXPECT_EQ(vide.TestConformite(fils), "aucune erreur");
        fils.Ajouter(Fil(1, 1, 1, 4));
        fils.Ajouter(El(30, "CMasse"));
        fils.Ajouter(El(31, "CSourceTensionSinus"));   // the other regime's class
        EXPECT_EQ(vide.TestConformite(fils), "aucune erreur");
        // With no line at all, a start other than 0 has its own code, 10.
        vide.positionClassID.SetValue("CDiode", 1);
        EXPECT_EQ(vide.TestConformite(fils), erreur(10));
    }
    { Cas k; EXPECT_EQ(k.l->TestConformite(k.g), "aucune erreur"); }
    { Cas k; k.l->ordreClassID.Remove("CLED"); EXPECT_EQ(k.l->TestConformite(k.g), erreur(1)); }
    { Cas k; k.l->positionClassID.Remove("CLED"); EXPECT_EQ(k.l->TestConformite(k.g), erreur(2)); }
    { Cas k; k.l->listeClassID.push_back("CAutre"); EXPECT_EQ(k.l->TestConformite(k.g), erreur(3)); }
    { Cas k; k.l->indexIDElement.Remove(22); EXPECT_EQ(k.l->TestConformite(k.g), erreur(8)); }
    { Cas k; k.l->positionClassID.SetValue("CAmperemetre", 4); EXPECT_EQ(k.l->TestConformite(k.g), erreur(7)); }
    { Cas k; k.l->positionClassID.SetValue("CAmperemetre", 3); EXPECT_EQ(k.l->TestConformite(k.g), "aucune erreur"); }
    { Cas k; k.l->positionClassID.SetValue("CDiode", -1); EXPECT_EQ(k.l->TestConformite(k.g), erreur(7)); }
    { Cas k; k.l->indexIDElement.SetValue(23, 3); EXPECT_EQ(k.l->TestConformite(k.g), erreur(9)); }
    { Cas k; k.g.Retirer(k.b); EXPECT_EQ(k.l->TestConformite(k.g), erreur(4)); }
    { Cas k; k.c->valeur = "7"; EXPECT_EQ(k.l->TestConformite(k.g), erreur(5)); }
    {
        // The first bad line decides: a missing element before a changed one.
        Cas k;
        // The line of a is at index 0 and would give 4; that of c, at index 2, would give 5. The
        // lines are checked in order, so 4 is returned.
        k.g.Retirer(k.a);
        k.c->valeur = "7";
        EXPECT_EQ(k.l->TestConformite(k.g), erreur(4));
    }
    { Cas k; k.c->valeur = "7"; k.l->Modifier(*k.c); EXPECT_EQ(k.l->TestConformite(k.g), "aucune erreur"); }
    { Cas k; k.g.Ajouter(El(24, "CLED")); EXPECT_EQ(k.l->TestConformite(k.g), erreur(6)); }
    { Cas k; k.g.Ajouter(El(24, "cled")); EXPECT_EQ(k.l->TestConformite(k.g), erreur(6)); }
    {
        // A full update rebuilds every line in place.
        Cas k;
        // The list is not told of these two changes, so its stored texts are out of date until the
        // full update rereads the group.
        k.a->valeur = "3";
        k.c->valeur = "4";
        k.l->MiseAJourComplete(k.g);
        EXPECT_EQ(IDs(*k.l), (std::vector<int32_t>{21, 22, 23}));
        EXPECT_EQ(k.l->TestConformite(k.g), "aucune erreur");
    }
}
