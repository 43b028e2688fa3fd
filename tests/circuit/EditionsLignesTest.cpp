// Edits of component-list lines in the real schemas. One rule for every kind of
// component: a literal renamed onto a notation in use joins that literal and takes its
// value, no other holder's value changes, and a rename onto a literal of another kind is
// refused. Every field of a line is checked before any is applied, so a refused edit
// changes nothing; and a cell text holding a TAB or a line end is refused whole.
#include <gtest/gtest.h>

#include "CircuitTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "circuit/CNomenclature.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CSourceCourantCommandee.h"
#include "circuit/CSourceTensionCommandee.h"
#include "platform/Texte.h"

using namespace circuit_test;

namespace {

struct ListeNomenclature : IDemandeurSchema {
    bool EstUneListBoxNomenclature() const override { return true; }
};

std::shared_ptr<CNomenclature> Liste(CSchema& s) {
    static ListeNomenclature demandeur;
    return s.GetNomenclature(&demandeur);
}

std::vector<std::string> Champs(const std::string& ligne) { return platform::Split(ligne, ConstantesApp::gTAB); }

std::string Joindre(const std::vector<std::string>& f) {
    std::string t;
    for (size_t n = 0; n < f.size(); ++n) t += (n ? ConstantesApp::gTAB : "") + f[n];
    return t;
}

std::string AvecChamps(const std::string& ligne, const std::vector<std::pair<size_t, std::string>>& changes) {
    auto f = Champs(ligne);
    for (const auto& [k, v] : changes) f.at(k) = v;
    return Joindre(f);
}

// Everything a user can see of the schema: every list line, the literal table with
// each literal's value (and a complex literal's modulus), and the self-check.
std::string Etat(CSchema& s) {
    std::string t;
    for (const auto& l : Liste(s)->ListeNomenclaturesElements()) t += l + "\n";
    auto litts = Litteraux(s);
    for (const auto& l : litts->Values()) {
        t += l->Notation() + "=" + platform::TexteDouble(l->valeur);
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) t += "/" + platform::TexteDouble(c->leModule->valeur);
        t += "#" + std::to_string(l->nbOccurences) + ";";
    }
    return t + s.TestConformite();
}

// The value a literal shows: a complex literal's modulus.
CLitteral& Valeur(CLitteral& l) {
    if (auto* c = dynamic_cast<CLitteralComplexe*>(&l)) return *c->leModule;
    return l;
}

class EditionsLignesTest : public ::testing::Test {
protected:
    void SetUp() override { Initialiser(); }

    static CBlocPtr Poser(CSchema& s, const std::string& classe, int x, int y) {
        auto b = BlocDeClasse(s, classe, x, y);
        EXPECT_NE(b, nullptr) << classe;
        if (b != nullptr) {
            EXPECT_TRUE(s.InsertionElement(b)) << classe;
        }
        return b;
    }
    static bool Editer(CSchema& s, const CBlocPtr& b, const std::string& ligne) {
        CElementSchemaPtr rendu;
        bool complet = false;
        return s.ChangementProprietesElement(b->ID(), ligne, rendu, complet);
    }
};

// A notation field of a component's line and the fields that show its value.
struct Champ {
    bool ac;
    const char* classe;
    size_t notation;
    std::vector<size_t> valeur;
};

const Champ kChamps[] = {
    {false, "CResistance", 2, {3, 4}},
    {false, "CPotentiometre", 2, {3, 4}},
    {false, "CDiode", 3, {4, 5}},
    {false, "CLED", 3, {4, 5}},
    {false, "CSourceTension", 2, {3, 4}},
    {false, "CSourceCourant", 2, {3, 4}},
    {false, "CSourceTensionCommandee", 2, {3}},
    {false, "CSourceCourantCommandee", 2, {3}},
    {false, "CAmpliOp", 3, {4, 5}},
    {false, "CAmpliOp", 6, {7, 8}},
    {false, "CTransistor", 4, {5}},
    {false, "CTransistor", 6, {7, 8}},
    {true, "CResistance", 2, {3, 4}},
    {true, "CInductance", 2, {3, 4}},
    {true, "CCondensateur", 2, {3, 4}},
    {true, "CPotentiometre", 2, {3, 4}},
    {true, "CSourceTensionSinus", 2, {4, 5}},
    {true, "CSourceCourantSinus", 2, {4, 5}},
    {true, "CSourceTensionCommandeeSinus", 2, {3}},
    {true, "CSourceCourantCommandeeSinus", 2, {3}},
    {true, "CAmpliLineaire", 3, {4, 5}},
    {true, "CAmpliLineaire", 6, {7, 8}},
};

} // namespace

// For every renamable literal of every component kind: B's literal, made distinct from
// A's and given another value, is renamed onto A's notation through B's line. B then
// holds A's literal itself and shows A's value; A's line and value are untouched; the
// lines, the table's counts and the self-check agree.
TEST_F(EditionsLignesTest, ARenameOntoANotationInUseJoinsItsLiteralAndTakesItsValue) {
    for (const Champ& c : kChamps) {
        SCOPED_TRACE(std::string(c.classe) + " field " + std::to_string(c.notation) + (c.ac ? " AC" : " DC"));
        std::unique_ptr<CSchema> s = c.ac ? std::make_unique<CSchemaAC>() : std::make_unique<CSchema>();
        auto a = Poser(*s, c.classe, 12, 12);
        auto b = Poser(*s, c.classe, 40, 12);
        ASSERT_TRUE(a && b);
        const std::string notationA = Champs(a->Nomenclature()).at(c.notation);
        // B's literal gets a notation of its own, then a value of its own.
        const std::string propre = notationA + "b";
        ASSERT_TRUE(Editer(*s, b, AvecChamps(b->Nomenclature(), {{c.notation, propre}})));
        auto la = s->GetLitteralDeNotation(notationA);
        auto lb = s->GetLitteralDeNotation(propre);
        ASSERT_TRUE(la && lb);
        ASSERT_NE(la, lb);
        Valeur(*lb).valeur = Valeur(*la).valeur == 0 ? 1 : 2 * Valeur(*la).valeur;
        const double va = Valeur(*la).valeur;
        const std::string ligneA = a->Nomenclature();
        ASSERT_NE(Champs(b->Nomenclature()).at(c.valeur[0]), Champs(ligneA).at(c.valeur[0]));

        ASSERT_TRUE(Editer(*s, b, AvecChamps(b->Nomenclature(), {{c.notation, notationA}})));
        EXPECT_EQ(s->GetLitteralDeNotation(notationA), la);
        EXPECT_FALSE(s->ContientLaNotation(propre));
        EXPECT_EQ(Valeur(*la).valeur, va);
        EXPECT_EQ(la->nbOccurences, 2);
        EXPECT_EQ(a->Nomenclature(), ligneA);
        const auto champsB = Champs(b->Nomenclature());
        EXPECT_EQ(champsB.at(c.notation), notationA);
        for (size_t k : c.valeur) EXPECT_EQ(champsB.at(k), Champs(ligneA).at(k)) << "field " << k;
        for (const auto& l : Liste(*s)->ListeNomenclaturesElements()) {
            auto e = Elements(*s)->Element(static_cast<int32_t>(platform::Val(l)));
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(l, e->Nomenclature());
        }
        EXPECT_EQ(s->TestConformite(), "aucune erreur");

        // A rename that would join a literal and also change its value in the same edit
        // is refused whole: the shared value stays.
        const std::string avant = Etat(*s);
        auto c2 = Poser(*s, c.classe, 12, 40);
        ASSERT_NE(c2, nullptr);
        const std::string propre2 = notationA + "c";
        ASSERT_TRUE(Editer(*s, c2, AvecChamps(c2->Nomenclature(), {{c.notation, propre2}})));
        auto lc = s->GetLitteralDeNotation(propre2);
        ASSERT_NE(lc, nullptr);
        Valeur(*lc).valeur = 3 * va == va ? 1 : 3 * va;
        const std::string avantC = Etat(*s);
        EXPECT_FALSE(Editer(*s, c2, AvecChamps(c2->Nomenclature(), {{c.notation, notationA}, {c.valeur[0], "7"}})));
        EXPECT_EQ(Etat(*s), avantC);
        EXPECT_EQ(Valeur(*la).valeur, va);
        (void)avant;
    }
}

// A rename onto a notation that a literal of another kind holds is refused, and nothing
// changes.
TEST_F(EditionsLignesTest, ARenameOntoAnotherKindIsRefused) {
    CSchema s;
    auto r = Poser(s, "CResistance", 12, 12);
    auto e = Poser(s, "CSourceTension", 40, 12);
    auto k = Poser(s, "CSourceTensionCommandee", 12, 40);
    auto p = Poser(s, "CPotentiometre", 40, 40);
    const std::string avant = Etat(s);
    EXPECT_FALSE(Editer(s, e, AvecChamps(e->Nomenclature(), {{2, "R1"}})));
    EXPECT_FALSE(Editer(s, r, AvecChamps(r->Nomenclature(), {{2, "E1"}})));
    EXPECT_FALSE(Editer(s, k, AvecChamps(k->Nomenclature(), {{2, "E1"}})));
    EXPECT_FALSE(Editer(s, p, AvecChamps(p->Nomenclature(), {{2, "R1"}})));
    // A wiper position is never shared, not even with another wiper.
    auto p2 = Poser(s, "CPotentiometre", 70, 40);
    const std::string avecP2 = Etat(s);
    EXPECT_FALSE(Editer(s, p2, AvecChamps(p2->Nomenclature(), {{5, Champs(p->Nomenclature()).at(5)}})));
    EXPECT_EQ(Etat(s), avecP2);
    s.ExtractionElement(p2);
    EXPECT_EQ(Etat(s), avant);
}

// Every component checks all its fields before applying any: a line whose notation or
// control would be accepted but whose value is refused changes nothing; and a cell text
// holding a TAB or a line end is refused whole, whatever follows it.
TEST_F(EditionsLignesTest, AnEditIsCheckedWholeBeforeAnyFieldIsApplied) {
    struct Cas {
        bool ac;
        const char* classe;
        std::vector<std::pair<size_t, std::string>> changes;
    };
    const std::string tab = ConstantesApp::gTAB;
    const Cas cas[] = {
        // A rename with a refused value.
        {false, "CResistance", {{2, "R7"}, {3, "abc"}}},
        {false, "CSourceTension", {{2, "E7"}, {3, "abc"}}},
        {true, "CSourceTensionSinus", {{2, "E7"}, {4, "abc"}}},
        {false, "CSourceTensionCommandee", {{2, "k7"}, {3, "abc"}}},
        {false, "CSourceTensionCommandee", {{4, "U3"}, {3, "abc"}}},
        {false, "CDiode", {{2, "D7"}, {4, "abc"}}},
        {false, "CAmpliOp", {{2, "A7"}, {4, "abc"}}},
        {false, "CAmpliOp", {{3, "VsatH7"}, {7, "abc"}}},
        {false, "CTransistor", {{2, "T7"}, {5, "abc"}}},
        {false, "CTransistor", {{3, "PNP"}, {7, "abc"}}},
        {false, "CPotentiometre", {{2, "P7"}, {6, "abc"}}},
        {false, "CPotentiometre", {{5, "x7"}, {3, "abc"}}},
        // A cell text holding a TAB: one cell would edit two fields.
        {false, "CSourceTension", {{2, "E7" + tab + "abc"}}},
        {false, "CSourceTension", {{2, "E7" + tab + "3"}}},
        {false, "CResistance", {{3, "47" + tab + "k"}}},
        {false, "CSourceTensionCommandee", {{4, "U1" + tab + "x"}}},
        {false, "CSourceCourantCommandee", {{2, "k9" + tab}}},
        {false, "CAmpliOp", {{4, "12" + tab + "V"}}},
        {false, "CTransistor", {{4, "beta2" + tab + "50"}}},
        {false, "CPotentiometre", {{5, "x2" + tab + "0.2"}}},
        {true, "CSourceTensionCommandeeSinus", {{4, tab}}},
        {false, "CVoltmetre", {{2, "U5" + tab + "x"}}},
        // A cell text holding a line end.
        {false, "CSourceTensionCommandee", {{4, "U1\nU2"}}},
        {false, "CSourceTensionCommandee", {{4, "U1\r"}}},
        {false, "CSourceTension", {{2, "E7\r\n"}}},
        {false, "CResistance", {{3, "47\n"}}},
        {false, "CVoltmetre", {{2, "U5\n"}}},
    };
    for (const Cas& c : cas) {
        std::string trace = std::string(c.classe);
        for (const auto& [k, v] : c.changes) trace += " [" + std::to_string(k) + "]=" + v;
        SCOPED_TRACE(trace);
        std::unique_ptr<CSchema> s = c.ac ? std::make_unique<CSchemaAC>() : std::make_unique<CSchema>();
        auto b = Poser(*s, c.classe, 12, 12);
        auto autre = Poser(*s, "CResistance", 40, 12);
        ASSERT_TRUE(b && autre);
        const std::string ligne = b->Nomenclature();
        const std::string avant = Etat(*s);
        EXPECT_FALSE(Editer(*s, b, AvecChamps(ligne, c.changes)));
        EXPECT_EQ(b->Nomenclature(), ligne);
        EXPECT_EQ(Etat(*s), avant);
    }
}
