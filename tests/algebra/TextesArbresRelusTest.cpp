// The texts of trees read back by the formula-text reader as the values of the trees:
// the listing text (products joined by "*" or by blanks) and the linear formula texts
// of the typesetter (its root sign read as the engine's "sqrt"). A power's base that is
// not a single literal or number is bracketed, a negative term is subtracted, a factor
// or a denominator that a sign or an operator would split is bracketed. Each tree is
// evaluated by the test's own arithmetic, at several random values of its literals.
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ExpAlgTestSupport.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"

using namespace expalg_test;
using namespace OperateurExpAlg;

namespace {

// A raw tree, as built, and its value computed from its literals' present values.
struct Arbre {
    PExpAlg e;
    std::function<double()> v;
};

class TextesArbresRelus : public ExpAlgTest {
protected:
    Arbre L(const std::string& n) const {
        auto l = Lit(n);
        return {ExpLitteral(l), [l] { return l->valeur; }};
    }
    static Arbre Nb(double x) { return {N(x), [x] { return x; }}; }
    static Arbre Som(std::vector<Arbre> t) {
        PExpAlg n = NouveauNoeud(NatureExpAlg::kOperation, kSomme);
        for (const Arbre& a : t) n->operande.push_back(a.e);
        return {n, [t] {
                    double s = 0;
                    for (const Arbre& a : t) s += a.v();
                    return s;
                }};
    }
    static Arbre Pro(std::vector<Arbre> t) {
        PExpAlg n = NouveauNoeud(NatureExpAlg::kOperation, kProduit);
        for (const Arbre& a : t) n->operande.push_back(a.e);
        return {n, [t] {
                    double p = 1;
                    for (const Arbre& a : t) p *= a.v();
                    return p;
                }};
    }
    static Arbre Opp(const Arbre& a) { return {Brut(kOpposee, {a.e}), [a] { return -a.v(); }}; }
    static Arbre Inv(const Arbre& a) { return {Brut(kInverse, {a.e}), [a] { return 1 / a.v(); }}; }
    static Arbre Pui(const Arbre& a, int n) {
        return {Brut(kPuissance, {a.e, N(n)}), [a, n] { return std::pow(a.v(), n); }};
    }
    static Arbre Rac(const Arbre& a) { return {Brut(kRacine, {a.e}), [a] { return std::sqrt(a.v()); }}; }
    static Arbre Abs(const Arbre& a) { return {Brut(kAbs, {a.e}), [a] { return std::fabs(a.v()); }}; }

    // The value the reader gives a text, NaN when it does not read it; the root sign of
    // the typesetter's texts is read as the engine's function.
    static double Relu(std::string t) {
        for (size_t p = t.find("\u221A"); p != std::string::npos; p = t.find("\u221A", p)) t.replace(p, 3, "sqrt");
        errExp = 1;
        PExpAlg arbre = ExpTexte(t);
        if (errExp != 1 || !arbre) {
            errExp = 1;
            return std::nan("");
        }
        const double v = arbre->ValeurNumerique();
        if (errExp != 1) {
            errExp = 1;
            return std::nan("");
        }
        return v;
    }

    // Every text of the tree that does not read back as its value at the literals'
    // present values.
    static std::string TextesFaux(const Arbre& a) {
        const double attendu = a.v();
        std::string faux;
        for (const std::string& t : {a.e->Texte(false), a.e->Texte(true), a.e->Texte2Dp(), a.e->Texte2D()}) {
            const double lu = Relu(t);
            if (!(std::fabs(lu - attendu) <= 1e-9 * (1 + std::fabs(attendu))))
                faux += t + " reads " + std::to_string(lu) + " for " + std::to_string(attendu) + "\n";
        }
        return faux;
    }

    // Gives the literals that the trees name random values from 0.5 to 3.
    void Tirer(std::mt19937& alea) {
        std::uniform_real_distribution<double> d(0.5, 3.0);
        for (const char* n : {"a", "b", "f", "g", "R", "R1", "R2", "U", "E"}) Lit(n)->valeur = d(alea);
    }
};

TEST_F(TextesArbresRelus, EveryOperatorsTextReadsBackAsItsValue) {
    const Arbre a = L("a"), b = L("b"), f = L("f"), g = L("g");
    // B/D, a quotient of two sums, as a reading's formula is.
    const Arbre bSurD = Pro({Som({Pro({Nb(-1), a, b}), Pro({f, g})}), Inv(Som({a, Pro({Nb(2), b})}))});
    struct Cas {
        const char* nom;
        Arbre arbre;
    };
    const Cas cas[] = {
        {"power of a product", Pui(Pro({a, b}), 2)},
        {"power of a quotient", Pui(Pro({a, Inv(b)}), 2)},
        {"power of a quotient of sums", Pui(bSurD, 2)},
        {"quotient by a square, a power of a quotient over it", Som({Pro({Inv(L("R")), Pui(bSurD, 2)}), Pro({a, Inv(f)})})},
        {"power of an inverse", Pui(Inv(a), 3)},
        {"power of an opposite", Pui(Opp(a), 2)},
        {"power of a negative number", Pui(Nb(-2), 2)},
        {"power of a product led by a negative number", Pui(Pro({Nb(-2), a}), 2)},
        {"power of a power", Pui(Pui(a, 2), 3)},
        {"power of a root", Pui(Rac(Som({a, b})), 3)},
        {"power of an absolute value", Pui(Abs(Som({a, Opp(b)})), 3)},
        {"power of a sum", Pui(Som({a, b}), 2)},
        {"negative number in a sum", Som({a, Nb(-2)})},
        {"product led by a negative number in a sum", Som({a, Pro({Nb(-3), b, Inv(f)}), g})},
        {"opposite of a negative number in a sum", Som({a, Opp(Nb(-2))})},
        {"opposite of a negative number", Opp(Nb(-2))},
        {"opposite of an opposite", Opp(Opp(a))},
        {"opposite of a power", Opp(Pui(a, 2))},
        {"opposite of a power, after a factor", Pro({b, Opp(Pui(a, 2))})},
        {"opposite of a sum", Opp(Som({a, b}))},
        {"opposite factor", Pro({a, Opp(b)})},
        {"negative number factor", Pro({a, Nb(-2), b})},
        {"product led by -1 after a factor", Pro({a, Pro({Nb(-1), b})})},
        {"quotient by a product", Pro({a, Inv(Pro({b, f}))})},
        {"quotient by a quotient", Pro({a, Inv(Pro({b, Inv(f)}))})},
        {"quotient by a product of sums", Pro({a, Inv(Pro({Som({b, f}), Som({a, g})}))})},
        {"quotient by an inverse", Pro({a, Inv(Inv(b))})},
        {"quotient by an opposite", Pro({a, Inv(Opp(b))})},
        {"quotient by a negative number", Pro({a, Inv(Nb(-2))})},
        {"quotient by a power", Pro({a, Inv(Pui(b, 2)), f})},
        {"quotient by a power of a product", Pro({a, Inv(Pui(Pro({b, f}), 2))})},
        {"quotient by a root", Pro({a, Inv(Rac(b)), f})},
        {"inverse of a product", Inv(Pro({a, b}))},
        {"inverse of an inverse", Inv(Inv(a))},
        {"inverse of a power", Inv(Pui(Som({a, b}), 2))},
        {"inverse of an opposite", Inv(Opp(a))},
        {"root of a difference", Rac(Som({Nb(9), Pro({Nb(-1), a}), Pro({Nb(-2), b, Inv(g)})}))},
        {"root of a quotient", Rac(Pro({a, Inv(b)}))},
        {"root of inverses", Rac(Pro({Inv(a), Inv(Som({b, f}))}))},
        {"root of the inverse of a quotient", Rac(Inv(Pro({b, Inv(f)})))},
        {"absolute value over negative terms", Pro({a, Abs(Som({Pro({Nb(-3), b, Inv(f)}), g, Opp(Pro({a, f}))}))})},
        {"product of a quotient and an absolute value", Som({Pro({a, Inv(Som({b, f})), Abs(Som({Pro({Nb(-3), b}), g}))}), Opp(b)})},
        {"product of a root", Som({Pro({Nb(2), a}), Pro({Nb(-1), a, Rac(Pro({b, Inv(f)}))})})},
    };
    std::mt19937 alea(8501);
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.nom) + ": " + c.arbre.e->Texte(false));
        for (int essai = 0; essai < 3; ++essai) {
            Tirer(alea);
            EXPECT_EQ(TextesFaux(c.arbre), "");
        }
    }
}

// Seeded random trees of every operator, negative numbers among their leaves: each text
// reads back as the tree's value.
TEST_F(TextesArbresRelus, RandomTreesReadBackAsTheirValues) {
    std::mt19937 alea(4409);
    auto tirage = [&alea](int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); };
    const char* const noms[] = {"a", "b", "f", "g", "R1"};
    std::function<Arbre(int)> aleatoire = [&](int profondeur) -> Arbre {
        if (profondeur == 0 || tirage(4) == 0) {
            if (tirage(3) == 0) {
                static const double nombres[] = {2, 3, -1, -2, 0.5, -3, 5};
                return Nb(nombres[tirage(7)]);
            }
            return L(noms[tirage(5)]);
        }
        switch (tirage(9)) {
        case 0: return Som({aleatoire(profondeur - 1), aleatoire(profondeur - 1)});
        case 1: return Som({aleatoire(profondeur - 1), Opp(aleatoire(profondeur - 1)), aleatoire(profondeur - 1)});
        case 2: return Pro({aleatoire(profondeur - 1), aleatoire(profondeur - 1)});
        case 3: return Opp(aleatoire(profondeur - 1));
        // Over a literal plus a positive number or an absolute value plus one: never zero.
        case 4: return Pro({aleatoire(profondeur - 1), Inv(Som({L(noms[tirage(5)]), Nb(1 + tirage(3))}))});
        case 5: return Inv(Som({Abs(aleatoire(profondeur - 1)), Nb(1)}));
        case 6: return Pui(aleatoire(profondeur - 1), 2 + tirage(2));
        case 7: return Rac(Abs(aleatoire(profondeur - 1)));
        default: return Pro({Nb(-2), aleatoire(profondeur - 1), Inv(Pui(L(noms[tirage(5)]), 2))});
        }
    };
    int lus = 0;
    for (int essai = 0; essai < 400; ++essai) {
        const Arbre arbre = aleatoire(3);
        SCOPED_TRACE(arbre.e->Texte(false));
        for (int k = 0; k < 2; ++k) {
            Tirer(alea);
            if (!std::isfinite(arbre.v()) || std::fabs(arbre.v()) > 1e6) continue;
            EXPECT_EQ(TextesFaux(arbre), "");
            ++lus;
        }
    }
    EXPECT_GT(lus, 600);
}

} // namespace
