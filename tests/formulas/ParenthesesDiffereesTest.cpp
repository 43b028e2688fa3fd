// A text read with its brackets laid out once at the end gives the very tree, and the
// very pictures, that the same text gives with the brackets following every change:
// every item's box, every bracket's height, the live drawing and a fresh one, on worked
// texts (nested brackets, fractions in brackets, powers, roots, long sums, unbalanced
// brackets) and on seeded random texts.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <typeinfo>

#include "FormulesTestSupport.h"
#include "platform/CurveShape.h"
#include "platform/RectShape.h"
#include "platform/StringShape.h"

using namespace formules_test;

namespace {

std::string EcartDessin(const platform::Object2D& a, const platform::Object2D& b, const std::string& ou) {
    if (typeid(a) != typeid(b)) return ou + ": shapes of two kinds";
    const auto* ga = dynamic_cast<const platform::Group2D*>(&a);
    if (ga) {
        const auto& gb = static_cast<const platform::Group2D&>(b);
        if (!(static_cast<const platform::Object2D&>(a) == static_cast<const platform::Object2D&>(b)))
            return ou + ": group at " + std::to_string(a.X()) + "," + std::to_string(a.Y()) + " and " +
                   std::to_string(b.X()) + "," + std::to_string(b.Y());
        if (ga->Count() != gb.Count()) return ou + ": groups of " + std::to_string(ga->Count()) + " and " + std::to_string(gb.Count());
        for (int i = 0; i < ga->Count(); ++i) {
            std::string e = EcartDessin(*ga->Item(i), *gb.Item(i), ou + "." + std::to_string(i));
            if (!e.empty()) return e;
        }
        return "";
    }
    bool egaux = false;
    if (const auto* c = dynamic_cast<const platform::CurveShape*>(&a)) egaux = *c == static_cast<const platform::CurveShape&>(b);
    else if (const auto* s = dynamic_cast<const platform::StringShape*>(&a)) egaux = *s == static_cast<const platform::StringShape&>(b);
    else if (const auto* r = dynamic_cast<const platform::RectShape*>(&a)) egaux = *r == static_cast<const platform::RectShape&>(b);
    else egaux = a == b;
    return egaux ? "" : ou + ": shapes differ";
}

// The first difference between two trees, item by item, "" when none.
std::string EcartArbre(const CFormule2D& a, const CFormule2D& b, const std::string& ou) {
    auto nombres = [](const CItemFormule2D& x) {
        std::vector<int32_t> v = {x.type, x.placement, x.Gauche(), x.Haut(), x.largeur, x.Hauteur(), x.rep2DX0, x.rep2DY0};
        if (const auto* f = dynamic_cast<const CFormule2D*>(&x)) {
            v.push_back(f->nombreLignes);
            v.push_back(f->numeroLigneDeBase);
            v.push_back(f->nombreParentheses);
        }
        if (const auto* p = dynamic_cast<const CParenthese2D*>(&x)) v.push_back(p->GetNombreDeLignes());
        return v;
    };
    if (typeid(a) != typeid(b) || nombres(a) != nombres(b)) return ou + ": node";
    if (a.NombreItems() != b.NombreItems()) return ou + ": item count";
    for (int32_t i = 1; i <= a.NombreItems(); ++i) {
        const CItemFormule2D& x = *a.GetItem(i);
        const CItemFormule2D& y = *b.GetItem(i);
        const std::string ici = ou + "/" + std::to_string(i);
        if (typeid(x) != typeid(y) || x.caractere != y.caractere) return ici + ": kind";
        if (nombres(x) != nombres(y))
            return ici + " '" + x.caractere + "': box " + std::to_string(x.Gauche()) + "," + std::to_string(x.Haut()) + " " +
                   std::to_string(x.largeur) + "x" + std::to_string(x.Hauteur()) + " and " + std::to_string(y.Gauche()) + "," +
                   std::to_string(y.Haut()) + " " + std::to_string(y.largeur) + "x" + std::to_string(y.Hauteur());
        if (x.EstUneFormule()) {
            std::string e = EcartArbre(static_cast<const CFormule2D&>(x), static_cast<const CFormule2D&>(y), ici);
            if (!e.empty()) return e;
        }
    }
    return "";
}

// Reads the text both ways and returns the first difference, "" when none.
std::string EcartDesDeuxLectures(const std::string& texte, bool programme = false) {
    CCreateurFormule2D apresChaqueChangement;
    apresChaqueChangement.differerParentheses = false;
    CCreateurFormule2D uneFoisALaFin;
    apresChaqueChangement.textesDuProgramme = programme;
    uneFoisALaFin.textesDuProgramme = programme;
    PFormule2D a = apresChaqueChangement.Formule2D(texte);
    PFormule2D b = uneFoisALaFin.Formule2D(texte);
    std::string e = EcartArbre(*a, *b, "top");
    if (e.empty()) e = EcartDessin(*a->rep2D, *b->rep2D, "live drawing");
    if (e.empty()) e = EcartDessin(*a->Representation2D(), *b->Representation2D(), "fresh drawing");
    if (e.empty()) e = ErreurMiseEnPage(*b);
    a->Menage();
    b->Menage();
    return e;
}

std::string Somme(int termes, const std::string& facteurs) {
    std::string t;
    for (int k = 0; k < termes; ++k) t += (k ? " + R" : "R") + std::to_string(k % 12 + 1) + facteurs + std::to_string(k % 7 + 1);
    return t;
}

// A random formula text from a small grammar: sums of products of names, numbers,
// fractions, powers, roots and bracketed groups.
class Generateur {
public:
    explicit Generateur(unsigned graine) : alea(graine) {}
    std::string Expression(int profondeur) {
        std::string t = Terme(profondeur);
        const int n = Entier(0, 3);
        for (int k = 0; k < n; ++k) t += std::string(1, "+-*="[Entier(0, 3)]) + Terme(profondeur);
        return t;
    }
    // Characters of formula text in any order: unbalanced brackets, empty operands.
    std::string Desordre() {
        static const std::vector<std::string> c = {"a", "b", "2", "7", " ", "+", "-", "*", "/", "^", "(", ")",
                                                   "[", "]", "\u221A", "\u00A9", "x", "="};
        std::string t;
        const int n = Entier(1, 40);
        for (int k = 0; k < n; ++k) t += c[static_cast<size_t>(Entier(0, static_cast<int>(c.size()) - 1))];
        return t;
    }

private:
    std::mt19937 alea;
    int Entier(int a, int b) { return std::uniform_int_distribution<int>(a, b)(alea); }
    std::string Atome(int profondeur) {
        const int choix = Entier(0, profondeur > 0 ? 6 : 2);
        switch (choix) {
        case 0: return std::string(1, "abcRUV"[Entier(0, 5)]) + (Entier(0, 1) ? std::to_string(Entier(1, 12)) : "");
        case 1: return std::to_string(Entier(1, 99));
        case 2: return "\u00A9" + std::string(1, "EUZ"[Entier(0, 2)]);
        case 3: return "(" + Expression(profondeur - 1) + ")";
        case 4: return "[" + Expression(profondeur - 1) + "]";
        case 5: return "\u221A" + Atome(profondeur - 1);
        default: return "(" + Expression(profondeur - 1) + ")^" + std::to_string(Entier(2, 3));
        }
    }
    std::string Terme(int profondeur) {
        std::string t = Atome(profondeur);
        if (Entier(0, 2) == 0) t += " " + Atome(profondeur);
        if (profondeur > 0 && Entier(0, 2) == 0) t += "/" + Atome(profondeur);
        if (Entier(0, 4) == 0) t += "^" + std::to_string(Entier(2, 4));
        return t;
    }
};

} // namespace

class ParenthesesDiffereesTest : public ::testing::Test {
protected:
    void SetUp() override { InitialiserFormules(); }
};

TEST_F(ParenthesesDiffereesTest, WorkedTextsGiveTheSameTreesAndPictures) {
    const std::string racine = "\u221A";
    const std::vector<std::string> textes = {
        "(a)",
        "2(m/m)",
        "((a+b)/(c+d)+1)/(x)",
        "2(a/b+c)(d/(e+f))",
        "((a/b)/(c/d))",
        "(((a/b)+c)/d+e)/f",
        "a+(b/c)+((d/e)/f)+g",
        "[a/b + (c/d)]/[e]",
        "(a+b)^2",
        "((a/b)+c)^2/d",
        "x^2(a/b)^3",
        racine + "((a/b)+1)",
        racine + "(a/b)(c+d/e)",
        "1/" + racine + "(a+(b/c))",
        "((a/b",
        ")a/b)",
        "a)/(b",
        "a/b)",
        "(a/b))(c",
        "(a)(b/c/d)(e)",
        "(a/b)+c/d)-(e",
        "Eeq = (R10 R11 R12 E1 )/(" + Somme(120, " R") + ")",
        "Req = (R12 (" + Somme(150, " R") + "))/(" + Somme(90, " R") + ")",
        "\u00A9Z = (" + Somme(20, " R") + "- j w (" + Somme(15, " C") + "))/(" + Somme(25, " C") + "- 1)",
        "Z = (" + racine + "((" + Somme(12, " R") + ")^2+(-w (" + Somme(9, " C") + "))^2))/(" + racine + "((" + Somme(8, " R") +
            ")^2+(w (" + Somme(6, " C") + "))^2))",
    };
    for (const auto& t : textes) EXPECT_EQ(EcartDesDeuxLectures(t), "") << t;
}

TEST_F(ParenthesesDiffereesTest, RandomTextsGiveTheSameTreesAndPictures) {
    Generateur g(20261218);
    for (int k = 0; k < 300; ++k) {
        const std::string t = g.Expression(3);
        ASSERT_EQ(EcartDesDeuxLectures(t), "") << t;
    }
    for (int k = 0; k < 300; ++k) {
        const std::string t = g.Desordre();
        ASSERT_EQ(EcartDesDeuxLectures(t), "") << t;
    }
}

TEST_F(ParenthesesDiffereesTest, BracketsWaitOnlyInsideAReading) {
    // Inside a reading a bracket keeps its size until the tree is laid out; outside,
    // every change lays the brackets out again.
    CCreateurFormule2D c;
    PFormule2D f = c.Formule2D("(ab)");
    PFormule2D fraction = c.Formule2D("x/y");
    {
        CFormule2D::ParenthesesDifferees attente;
        f->InsererItem(3, fraction->ExtraireItem(1));
        EXPECT_EQ(f->nombreLignes, 3);
        EXPECT_EQ(f->GetItem(1)->Hauteur(), 15);
        f->AjustementParenthesesDeLArbre();
        EXPECT_EQ(f->GetItem(1)->Hauteur(), 45);
        EXPECT_EQ(f->GetItem(5)->Haut(), 0);
    }
    EXPECT_FALSE(CFormule2D::ParenthesesEnAttente());
    f->SupprimerItem(3);
    EXPECT_EQ(f->nombreLignes, 1);
    EXPECT_EQ(f->GetItem(1)->Hauteur(), 15);
    EXPECT_EQ(f->GetItem(4)->Hauteur(), 15);
    EXPECT_EQ(ErreurMiseEnPage(*f), "");
}

// A run of items taken out at once leaves the node and every holder above it as the
// same run taken out one item at a time, from its last item back: runs at the end, in
// the middle and whole, in the top node and in a numerator and an exponent deep in the
// tree, while the brackets wait and while they follow each change.
TEST_F(ParenthesesDiffereesTest, ARunTakenOutAtOnceLeavesTheTreeOfOneAtATime) {
    const std::vector<std::string> textes = {
        "a+b/c+(d/(e+f))*g", "R1 R2/(R3+R4/R5)+(x/y)^2+w", "((a/b)+c)/(d+(e/f/g))+h",
        "\u221A(a/b)+c^2+(d+e)/(f)", "Z = (" + Somme(30, " R") + ")/(" + Somme(20, " C") + ")"};
    for (const std::string& t : textes) {
        for (bool differe : {true, false}) {
            CCreateurFormule2D c;
            const PFormule2D modele = c.Formule2D(t);
            // Every plain node of the tree with at least one item, found by its path.
            std::vector<std::vector<int32_t>> chemins;
            std::function<void(const CFormule2D&, std::vector<int32_t>)> parcourir = [&](const CFormule2D& f,
                                                                                      std::vector<int32_t> ch) {
                if (typeid(f) == typeid(CFormule2D) && f.NombreItems() > 0) chemins.push_back(ch);
                for (int32_t i = 1; i <= f.NombreItems(); ++i)
                    if (const auto* g = dynamic_cast<const CFormule2D*>(f.GetItem(i).get())) {
                        ch.push_back(i);
                        parcourir(*g, ch);
                        ch.pop_back();
                    }
            };
            parcourir(*modele, {});
            ASSERT_GE(chemins.size(), 3u) << t;
            auto noeud = [](CFormule2D& racine, const std::vector<int32_t>& ch) {
                CFormule2D* f = &racine;
                for (int32_t i : ch) f = static_cast<CFormule2D*>(f->GetItem(i).get());
                return f;
            };
            for (const auto& ch : chemins) {
                const int32_t n = noeud(*modele, ch)->NombreItems();
                for (const auto& [i, j] : std::vector<std::pair<int32_t, int32_t>>{
                         {n, n}, {std::max(1, n - 3), n}, {1, n}, {std::min(2, n), std::max(std::min(2, n), n - 1)}, {1, 1}}) {
                    auto unParUn = std::static_pointer_cast<CFormule2D>(modele->Cloner());
                    auto enBloc = std::static_pointer_cast<CFormule2D>(modele->Cloner());
                    std::vector<PItemFormule2D> a, b;
                    {
                        std::optional<CFormule2D::ParenthesesDifferees> attente;
                        if (differe) attente.emplace();
                        CFormule2D* f = noeud(*unParUn, ch);
                        for (int32_t k = j; k >= i; --k) a.insert(a.begin(), f->ExtraireItem(k));
                        b = noeud(*enBloc, ch)->ExtraireItems(i, j);
                    }
                    const std::string ou = t + " at " + std::to_string(ch.size()) + " levels, items " + std::to_string(i) +
                                           ".." + std::to_string(j) + (differe ? " (brackets waiting)" : "");
                    ASSERT_EQ(a.size(), b.size()) << ou;
                    for (size_t k = 0; k < a.size(); ++k) EXPECT_EQ(a[k]->caractere, b[k]->caractere) << ou;
                    EXPECT_EQ(EcartArbre(*unParUn, *enBloc, "top"), "") << ou;
                    EXPECT_EQ(EcartDessin(*unParUn->rep2D, *enBloc->rep2D, "live drawing"), "") << ou;
                    unParUn->Menage();
                    enBloc->Menage();
                }
            }
            modele->Menage();
        }
    }
    // Out of range: nothing taken, nothing changed.
    CCreateurFormule2D c;
    PFormule2D f = c.Formule2D("a+b");
    EXPECT_TRUE(f->ExtraireItems(0, 2).empty());
    EXPECT_TRUE(f->ExtraireItems(2, 4).empty());
    EXPECT_TRUE(f->ExtraireItems(3, 2).empty());
    EXPECT_EQ(f->NombreItems(), 3);
    f->Menage();
}

// The long formulas the algebra writes for large circuits (expanded sums of products
// with powers, small fractions and numbers with exponents, in a fraction), read as the
// program's texts: the same trees both ways, and the sizes they have always had.
TEST_F(ParenthesesDiffereesTest, LongProgramTextsKeepTheirTreesAndSizes) {
    auto somme = [](int n) {
        std::string t;
        for (int k = 0; k < n; ++k) {
            if (k) t += " + ";
            t += "R" + std::to_string(k % 10 + 1) + "*C" + std::to_string(k % 7 + 1) + "*\u03C9^" +
                 std::to_string(k % 4 + 1) + "*L" + std::to_string(k % 3 + 1) + "/(R" + std::to_string(k % 5 + 1) +
                 "+1.5e-3)";
        }
        return t;
    };
    struct Cas {
        std::string texte;
        int32_t largeur, lignes, ligneDeBase;
    };
    const Cas cas[] = {
        {"\u00A9Z = (" + somme(3) + ")/(" + somme(2) + " + j*\u03C9)", 786, 7, 4},
        {"\u00A9Z = (" + somme(40) + ")/(" + somme(40) + " + j*\u03C9)", 10324, 7, 4},
        {"Z = (" + Somme(200, " R") + ")/(R1 + (" + Somme(150, " C") + ")/(" + Somme(3, " L") + "))", 15203, 5, 2},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(EcartDesDeuxLectures(c.texte, true), "") << c.texte.size();
        CCreateurFormule2D createur;
        createur.textesDuProgramme = true;
        PFormule2D f = createur.Formule2D(c.texte);
        EXPECT_EQ(f->largeur, c.largeur) << c.texte.size();
        EXPECT_EQ(f->nombreLignes, c.lignes) << c.texte.size();
        EXPECT_EQ(f->numeroLigneDeBase, c.ligneDeBase) << c.texte.size();
        f->Menage();
    }
}
