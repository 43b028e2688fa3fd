// The texts of forms and fractions read from the forms themselves: on seeded random
// forms (factored parts, degree-0 variables, single terms, numbers, zero and unit
// coefficients, most terms negative or not), each text is the one that a factored copy
// writes (Texte1 on a clone, the way the texts were always made), the form is left as
// it was, a fraction's text is that of the copies negated when most terms of its
// denominator are negative, and the kept text of a shared form follows a renaming.
#include <random>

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

} // namespace
