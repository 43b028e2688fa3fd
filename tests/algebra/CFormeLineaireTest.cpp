// Linear forms and their terms: construction from terms, adding and subtracting
// expressions and forms with symbolic zero tests, trees, copies and texts.
#include "FormesTestSupport.h"
#include "algebra/CFormeLineaire.h"
#include "algebra/CFractionFP.h"
#include "core/CAssertion.h"

using namespace formes_test;
using namespace ModuleExpAlg;

namespace {

class CFormeLineaireTest : public FormesTest {
protected:
    CLitteralPtr I1 = Inconnue("I1", 20), I2 = Inconnue("I2", 21), X = Inconnue("X", 22),
                 Y = Inconnue("Y", 23);
    CLitteralPtr K = Lit("K", 30), R1 = Lit("R1", 31), R2 = Lit("R2", 32);
    PTermeFormeLineaire T(PExpAlg coef, const CLitteralPtr& u) {
        return CTermeFormeLineaire::CreerTerme(std::move(coef), u);
    }
    static std::vector<std::string> Coefficients(const CFormeLineaire& f) {
        std::vector<std::string> s;
        for (size_t i = 0; i < f.x.size(); ++i) s.push_back(f.x[i]->Notation() + ":" + f.a[i]->Texte(false));
        return s;
    }
    using V = std::vector<std::string>;
};

} // namespace

TEST_F(CFormeLineaireTest, TermFactories) {
    auto t0 = CTermeFormeLineaire::CreerTerme(0.0);
    EXPECT_TRUE(t0->Coefficient()->EstLeNombre(0));
    EXPECT_EQ(t0->Inconnue(), nullptr);
    auto lie = Lit("B", 40);
    lie->nature = 2;
    auto indetermine = Lit("D", 41);
    indetermine->nature = 0;
    EXPECT_EQ(CTermeFormeLineaire::CreerTerme(lie), nullptr);
    EXPECT_EQ(CTermeFormeLineaire::CreerTerme(indetermine), nullptr);
    EXPECT_EQ(CTermeFormeLineaire::CreerTerme(CLitteralPtr()), nullptr);
    auto tk = CTermeFormeLineaire::CreerTerme(K);
    EXPECT_EQ(tk->Inconnue(), nullptr);
    EXPECT_EQ(tk->Coefficient()->litteral, K);
    auto tx = CTermeFormeLineaire::CreerTerme(X);
    EXPECT_EQ(tx->Inconnue(), X);
    EXPECT_TRUE(tx->Coefficient()->EstLeNombre(1));
    // Two-argument factory: a coefficient holding an unknown, or a "unknown" that is
    // a constant, gives nothing.
    EXPECT_EQ(T(E(R1), K), nullptr);
    EXPECT_EQ(T(P(E(R1), E(X)), nullptr), nullptr);
    EXPECT_EQ(T(nullptr, X), nullptr);
    EXPECT_EQ(T(E(R1), nullptr)->Inconnue(), nullptr);
    // The opposite is built on a copy: a coefficient handed out earlier keeps its sign.
    auto t = T(N(3), X);
    PExpAlg avant = t->Coefficient();
    t->ChangerEnTermeOppose();
    EXPECT_TRUE(avant->EstLeNombre(3));
    EXPECT_TRUE(t->Coefficient()->EstLeNombre(-3));
}

TEST_F(CFormeLineaireTest, FormFromTerms) {
    CFormeLineaire f({T(N(3), nullptr), T(E(R), I2), nullptr, T(N(5), I1), T(N(2), I2)});
    EXPECT_EQ(Coefficients(f), (V{"I2:(2+R)", "I1:5"}));
    EXPECT_TRUE(f.c->EstLeNombre(3));
    EXPECT_EQ(f.NombreInconnues(), 2);
    EXPECT_EQ(f.IndexInconnue(I1), 2);
    EXPECT_EQ(f.IndexInconnue(X), 0);
    EXPECT_EQ(f.IndexInconnue(nullptr), 0);
    EXPECT_EQ(f.Texte(), "3 + (2+R)*I2 + 5*I1");
    // Opposite coefficients of one unknown stay as the number 0.
    CFormeLineaire g({T(N(2), X), T(N(-2), X)});
    EXPECT_EQ(g.NombreInconnues(), 1);
    EXPECT_TRUE(g.CoefficientsInconnuesIdentiquementNuls());
    CFormeLineaire vide(std::vector<PTermeFormeLineaire>{});
    EXPECT_EQ(vide.Texte(), "0");
    EXPECT_TRUE(vide.CoefficientsInconnuesIdentiquementNuls());
    // Formula and independent copy.
    EXPECT_TRUE(CFractionFP::ExpressionIdentiquementNulle(
        *Dif(f.Formule(), S(S(N(3), P(S(E(R), N(2)), E(I2))), P(N(5), E(I1))))));
    PFormeLineaire copie = f.Clone();
    copie->AjouterTerme(E(Y));
    EXPECT_EQ(f.NombreInconnues(), 2);
    EXPECT_EQ(copie->x[0], I2);
}

TEST_F(CFormeLineaireTest, AddingTermsWithSymbolicZeroTests) {
    CFormeLineaire f;
    f.AjouterTerme(E(X));
    EXPECT_EQ(Coefficients(f), (V{"X:1"}));
    f.SoustraireTerme(E(X));
    EXPECT_EQ(f.NombreInconnues(), 0);
    f.SoustraireTerme(E(X));
    EXPECT_EQ(Coefficients(f), (V{"X:-1"}));
    f.Reset();
    // A number 0 changes nothing; a constant literal is added whatever its value.
    K->valeur = 0;
    f.AjouterTerme(N(0));
    EXPECT_TRUE(f.c->EstLeNombre(0));
    f.AjouterTerme(E(K));
    EXPECT_EQ(f.c->Texte(false), "K");
    f.Reset();
    // K·X with K worth 0 now is still a term in X.
    f.AjouterTerme(P(E(K), E(X)));
    EXPECT_EQ(Coefficients(f), (V{"X:K"}));
    f.Reset();
    // K worth -1: X then K·X keeps X with the coefficient 1 + K, which stays right
    // when K is edited later.
    K->valeur = -1;
    f.AjouterTerme(E(X));
    f.AjouterTerme(P(E(X), E(K)));
    EXPECT_EQ(Coefficients(f), (V{"X:(1+K)"}));
    f.Reset();
    // R1·X - R2·X with equal values keeps X; R1·X - R1·X removes it.
    R1->valeur = R2->valeur = 5;
    f.AjouterTerme(P(E(R1), E(X)));
    f.AjouterTerme(E(Y));
    f.SoustraireTerme(P(E(R2), E(X)));
    EXPECT_EQ(Coefficients(f), (V{"X:(R1-R2)", "Y:1"}));
    f.AjouterTerme(Opp(P(E(R1), E(X))));
    f.AjouterTerme(P(E(R2), E(X)));
    EXPECT_EQ(Coefficients(f), (V{"Y:1"}));
    // Constants·constants go into c.
    f.AjouterTerme(P(E(R1), E(R2)));
    EXPECT_EQ(f.c->Texte(false), "R1*R2");
}

TEST_F(CFormeLineaireTest, TermsOfOtherShapesAreCallersErrors) {
    CFormeLineaire f;
    auto lie = Lit("B", 40);
    lie->nature = 2;
    auto indetermine = Lit("D", 41);
    indetermine->nature = 0;
    f.AjouterTerme(E(indetermine));
    EXPECT_EQ(f.NombreInconnues(), 0);
    EXPECT_THROW(f.AjouterTerme(E(lie)), AssertionEchouee);
    EXPECT_EQ(errExp, 25);
    EXPECT_THROW(f.AjouterTerme(nullptr), AssertionEchouee);
    EXPECT_EQ(errExp, 10);
    EXPECT_THROW(f.SoustraireTerme(nullptr), AssertionEchouee);
    PExpAlg opposeDouble = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kOpposee);
    opposeDouble->operande = {E(X), E(Y)};
    EXPECT_THROW(f.AjouterTerme(opposeDouble), AssertionEchouee);
    EXPECT_EQ(errExp, 2);
    const PExpAlg refuses[] = {S(E(X), E(K)), P(P(E(K), E(R1)), E(X)), P(N(2), E(X)),
                               P(E(X), E(Y)), ExpInverse(E(X))};
    for (const auto& e : refuses) {
        try {
            f.AjouterTerme(e);
            ADD_FAILURE() << e->Texte(false);
        } catch (const AssertionEchouee& ex) {
            EXPECT_EQ(ex.Code(), "0000001") << e->Texte(false);
        }
    }
    EXPECT_EQ(f.NombreInconnues(), 0);
}

TEST_F(CFormeLineaireTest, AddingAndSubtractingForms) {
    CFormeLineaire f({T(E(R1), X), T(N(1), Y), T(N(4), nullptr)});
    CFormeLineaire g({T(E(R2), X), T(N(0), I1), T(N(2), nullptr)});
    R1->valeur = R2->valeur = 3;
    f.Soustraire(g);
    // X's coefficient R1 - R2 is not identically zero; I1's 0 adds nothing.
    EXPECT_EQ(Coefficients(f), (V{"X:(R1-R2)", "Y:1"}));
    EXPECT_TRUE(f.c->EstLeNombre(2));
    f.Ajouter(g);
    EXPECT_EQ(Coefficients(f), (V{"X:R1", "Y:1"}));
    // A form minus its own copy keeps no unknown; a form plus itself doubles.
    PFormeLineaire copie = f.Clone();
    f.Soustraire(*copie);
    EXPECT_EQ(f.NombreInconnues(), 0);
    copie->Ajouter(*copie);
    EXPECT_EQ(Coefficients(*copie), (V{"X:2*R1", "Y:2"}));
    // An identically zero coefficient that is not the number 0 adds nothing.
    PExpAlg zero = S(S(P(E(a), ExpInverse(S(E(a), E(b)))), P(E(b), ExpInverse(S(E(a), E(b))))), N(-1));
    ASSERT_FALSE(zero->EstLeNombre(0));
    CFormeLineaire h({T(zero->Clone(), I2)});
    CFormeLineaire k;
    k.Ajouter(h);
    EXPECT_EQ(k.NombreInconnues(), 0);
}

TEST_F(CFormeLineaireTest, LinearFormOfATree) {
    auto lie = Lit("B", 40);
    lie->nature = 2;
    auto texte = [](const PExpAlg& e) {
        PFormeLineaire f = e->FormeLineaire();
        return f ? f->Texte() : std::string("nil");
    };
    EXPECT_EQ(texte(N(5)), "5");
    EXPECT_EQ(texte(E(X)), "0 + 1*X");
    EXPECT_EQ(texte(E(K)), "K");
    EXPECT_EQ(texte(E(lie)), "nil");
    EXPECT_EQ(texte(P(E(lie), E(K))), "K*B");
    EXPECT_EQ(texte(Dif(E(K), P(E(R1), E(X)))), "K + -R1*X");
    EXPECT_EQ(texte(S(P(E(R1), E(X)), P(E(R2), E(X)))), "0 + (R1+R2)*X");
    EXPECT_EQ(texte(S(E(R1), E(R2))), "(R1+R2)");
    for (const PExpAlg& e : {P(P(E(K), E(X)), E(Y)), P(E(K), Pw(E(X), 2)), P(E(K), ExpInverse(E(X))),
                             ExpInverse(E(K)), Pw(E(K), 2), S(ExpInverse(E(K)), E(X)),
                             ExpFonction(OperateurExpAlg::kSin, E(K), false)})
        EXPECT_EQ(texte(e), "nil") << e->Texte(false);
    // The receiver is left as it was.
    PExpAlg e = Dif(E(K), P(E(R1), E(X)));
    const std::string avant = e->TexteBrut();
    e->FormeLineaire();
    EXPECT_EQ(e->TexteBrut(), avant);
    // The zero test of a tree goes through its rational fraction.
    EXPECT_TRUE(S(S(P(E(a), ExpInverse(S(E(a), E(b)))), P(E(b), ExpInverse(S(E(a), E(b))))), N(-1))
                    ->EstIdentiquementNulle());
    EXPECT_FALSE(S(E(a), E(b))->EstIdentiquementNulle());
    EXPECT_TRUE(N(0)->EstIdentiquementNulle());
}
