// The texts of forms and fractions read from the forms themselves: on seeded random
// forms (factored parts, degree-0 variables, single terms, numbers, zero and unit
// coefficients, most terms negative or not), each text is the one that a factored copy
// writes (Texte1 on a clone, the way the texts were always made), the form is left as
// it was, a fraction's text is that of the copies negated when most terms of its
// denominator are negative, and the kept text of a shared form follows a renaming.
#include <cstdint>
#include <random>
#include <string>

#include "FormesTestSupport.h"
#include "algebra/CFractionFP.h"

using namespace formes_test;

namespace {

class TextesSansCopie : public FormesTest {
protected:
    std::vector<CLitteralPtr> Variables() const { return {a, b, c, x, y, R, C, L}; }

    // A form over a random subset of the variables, terms added with AjouterTerme
    // (which keeps the order), a common part now and then (so that something is
    // factored), and a factored part of its own now and then.
    PFormePolynomiale Aleatoire(std::mt19937& g) const {
        const auto tous = Variables();
        std::vector<CLitteralPtr> vars;
        for (const auto& v : tous)
            if (g() % 2) vars.push_back(v);
        auto f = std::make_shared<CFormePolynomiale>();
        f->x = vars;
        f->DimDegre();
        const double coefficients[] = {1, -1, 2, -2, 0.5, -3.25, 1e21, -7, 0};
        std::vector<int32_t> commun(vars.size(), 0);
        for (auto& e : commun) e = g() % 3 == 0 ? static_cast<int32_t>(1 + g() % 2) : 0;
        const int n = g() % 4 == 0 ? 1 : static_cast<int>(g() % 12);
        const bool negatifs = g() % 2;
        for (int k = 0; k < n; ++k) {
            double v = coefficients[g() % 9];
            if (negatifs && v > 0 && g() % 4 != 0) v = -v;
            CTermeFP t(v, *f);
            for (size_t m = 0; m < vars.size(); ++m) t.p[m] = commun[m] + static_cast<int32_t>(g() % 3 == 0 ? g() % 3 : 0);
            f->AjouterTerme(std::move(t));
        }
        f->RecalculerDegres();
        if (g() % 3 == 0) {
            // A factored part of decreasing IDs, which may share a literal with the variables.
            for (auto it = tous.rbegin(); it != tous.rend(); ++it)
                if (g() % 4 == 0) {
                    f->facteur.push_back(*it);
                    f->exposantFacteur.push_back(static_cast<int32_t>(1 + g() % 2));
                }
            f->estFactorisee = g() % 2;
        }
        return f;
    }

    // The text as it was always written: a copy factored and written in place.
    static std::string TexteDUneCopie(const CFormePolynomiale& f) { return f.Clone()->Texte1(); }

    static std::string TexteFractionDeCopies(const CFractionFP& fr) {
        if (!fr.num) return "";
        PFormePolynomiale n = fr.num->Clone(), d = fr.den ? fr.den->Clone() : nullptr;
        if (!d) return TexteDUneCopie(*n);
        if (d->TermesNegatifsMajoritaires()) {
            n->ChangerDeSigne();
            d->ChangerDeSigne();
        }
        return "(" + TexteDUneCopie(*n) + ")/(" + TexteDUneCopie(*d) + ")";
    }
};

TEST_F(TextesSansCopie, EveryTextIsTheOneOfAFactoredCopy) {
    std::mt19937 g(65003);
    for (int cas = 0; cas < 600; ++cas) {
        PFormePolynomiale f = Aleatoire(g);
        const std::string avant = Decrire(*f);
        const std::string attendu = TexteDUneCopie(*f);
        EXPECT_EQ(f->Texte(), attendu) << avant;
        // The square's text is the plain text's, inside its parentheses, but for the
        // forms that it writes otherwise.
        const std::string carre = f->TexteDuCarre();
        if (carre.front() == '(') {
            EXPECT_EQ(carre, "(" + attendu + ")^2") << avant;
        }
        // The opposite's text is that of a negated copy.
        PFormePolynomiale oppose = f->Clone();
        oppose->ChangerDeSigne();
        std::string texteOppose = "=";
        f->AjouterTexte(texteOppose, true);
        EXPECT_EQ(texteOppose, "=" + TexteDUneCopie(*oppose)) << avant;
        EXPECT_EQ(Decrire(*f), avant);
        EXPECT_EQ(f->estFactorisee, f->Copie()->estFactorisee);
    }
}

TEST_F(TextesSansCopie, AFractionIsWrittenAsItsCopiesWere) {
    std::mt19937 g(65017);
    for (int cas = 0; cas < 400; ++cas) {
        CFractionFP fr;
        fr.num = Aleatoire(g);
        if (g() % 4 != 0) fr.den = Aleatoire(g);
        const std::string numAvant = Decrire(*fr.num);
        EXPECT_EQ(fr.Texte(), TexteFractionDeCopies(fr)) << numAvant;
        std::string ligne = "V = ";
        fr.AjouterTexte(ligne);
        EXPECT_EQ(ligne, "V = " + TexteFractionDeCopies(fr));
        EXPECT_EQ(Decrire(*fr.num), numAvant);
    }
    EXPECT_EQ(CFractionFP().Texte(), "");
}

TEST_F(TextesSansCopie, TheKeptTextOfASharedFormFollowsARenaming) {
    auto f = Forme({a, b, R}, {{-1, {2, 1, 1}}, {-3, {1, 0, 1}}, {2, {0, 1, 1}}});
    f->MemoriserValeur();
    const std::string attendu = TexteDUneCopie(*f);
    EXPECT_EQ(f->Texte(), attendu);
    EXPECT_EQ(f->Texte(), attendu);
    std::string oppose;
    f->AjouterTexte(oppose, true);
    PFormePolynomiale copie = f->Clone();
    copie->ChangerDeSigne();
    EXPECT_EQ(oppose, TexteDUneCopie(*copie));
    R->SetNotation("Rx");
    EXPECT_EQ(f->Texte(), TexteDUneCopie(*f));
    EXPECT_NE(f->Texte(), attendu);
    EXPECT_NE(f->Texte().find("Rx"), std::string::npos);
    R->SetNotation("R");
    EXPECT_EQ(f->Texte(), attendu);
}

// Under a bound of the texts, a form of more nonzero terms than the bound writes its
// first terms alone, as the whole text writes them: its text is the whole one cut
// before the sign of the first term left out (the sum's closing bracket kept), with as
// many terms; a form of no more terms writes its whole text; bounds nest, and a kept
// text is neither cut nor taken for a cut one.
TEST_F(TextesSansCopie, UnderABoundALargeFormWritesItsFirstTermsAlone) {
    std::mt19937 g(65029);
    // The sum's terms of a text: the signs "+ " and "- " between and before them.
    auto signes = [](const std::string& t) {
        size_t n = 0;
        for (size_t p = 0; p + 1 < t.size(); ++p)
            if ((t[p] == '+' || t[p] == '-') && t[p + 1] == ' ') ++n;
        return n;
    };
    int coupes = 0;
    for (int cas = 0; cas < 600; ++cas) {
        PFormePolynomiale f = Aleatoire(g);
        if (g() % 3 == 0) f->MemoriserValeur();
        size_t termes = 0;
        for (const auto& t : f->t) termes += t.v != 0.0 ? 1 : 0;
        const std::string entier = TexteDUneCopie(*f);
        const size_t borne = 1 + g() % 6;
        std::string coupe, carre, oppose;
        {
            CFormePolynomiale::TexteBorne b(borne);
            EXPECT_EQ(CFormePolynomiale::TexteBorne::Termes(), borne);
            coupe = f->Texte();
            carre = f->TexteDuCarre();
            f->AjouterTexte(oppose, true);
        }
        EXPECT_EQ(CFormePolynomiale::TexteBorne::Termes(), SIZE_MAX);
        const std::string avant = Decrire(*f);
        if (termes <= borne || f->t.size() <= 1) {
            EXPECT_EQ(coupe, entier) << avant;
        } else {
            ++coupes;
            // The whole text up to the cut, then its closing bracket when it has one.
            const bool ferme = entier.back() == ')' && coupe.back() == ')';
            const std::string debut = ferme ? coupe.substr(0, coupe.size() - 1) : coupe;
            EXPECT_EQ(entier.compare(0, debut.size(), debut), 0) << avant << "\n" << coupe;
            EXPECT_LT(debut.size(), entier.size()) << avant;
            const std::string suite = entier.substr(debut.size());
            EXPECT_TRUE(suite.rfind(" + ", 0) == 0 || suite.rfind(" - ", 0) == 0) << avant << "\n" << coupe;
            // As many terms as the bound: as many signs before them as the whole text's
            // first ones have.
            EXPECT_GE(signes(debut) + 1, borne) << avant << "\n" << coupe;
            EXPECT_LE(signes(debut), borne) << avant << "\n" << coupe;
            if (carre.front() == '(') {
                EXPECT_EQ(carre, "(" + coupe + ")^2") << avant;
            }
        }
        // Past the bound, and the kept text intact.
        EXPECT_EQ(f->Texte(), entier) << avant;
        EXPECT_EQ(f->Texte(), entier) << avant;
    }
    EXPECT_GT(coupes, 100);
    // Nested bounds: the innermost holds, the outer one comes back.
    {
        CFormePolynomiale::TexteBorne exterieure(5);
        {
            CFormePolynomiale::TexteBorne interieure(2);
            EXPECT_EQ(CFormePolynomiale::TexteBorne::Termes(), 2u);
        }
        EXPECT_EQ(CFormePolynomiale::TexteBorne::Termes(), 5u);
    }
}

} // namespace
