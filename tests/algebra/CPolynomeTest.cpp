// Polynomials in one literal, with tree and with numeric coefficients.
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "FormesTestSupport.h"
#include "algebra/CFractionFP.h"
#include "algebra/CPolynome.h"
#include "algebra/CPolynomeACoefficientsNumeriques.h"
#include "core/CAssertion.h"

using namespace formes_test;
using namespace ModuleExpAlg;

namespace {

class CPolynomeTest : public FormesTest {
protected:
    // w may be negative (kind 0); R, L, C are positive-only kinds (10).
    CLitteralPtr w = Lit("w", 9, 0);
    PPolynome Lire(const PExpAlg& arbre) {
        PFormePolynomiale f = ConstruireFormePolynomiale(*arbre);
        return CPolynome::NouveauPolynome(w, f.get());
    }
    static bool Egal(const PExpAlg& p, const PExpAlg& q) {
        return CFractionFP::ExpressionIdentiquementNulle(*Dif(p->Clone(), q->Clone()));
    }
    static std::vector<double> Coefficients(const CPolynomeACoefficientsNumeriques& p) { return p.a; }
};

using PolyNum = CPolynomeACoefficientsNumeriques;

} // namespace

TEST_F(CPolynomeTest, ReadingAFormInOneVariable) {
    EXPECT_EQ(CPolynome::NouveauPolynome(nullptr, nullptr), nullptr);
    PPolynome zero = CPolynome::NouveauPolynome(w, nullptr);
    EXPECT_EQ(zero->Degre(), 0);
    EXPECT_TRUE(zero->EstIdentiquementNul());
    EXPECT_EQ(zero->PariteDesDegresDesTermes(), 3);
    // w²(R + L) with w in the factored part: degree 2.
    PFormePolynomiale f = ConstruireFormePolynomiale(*P(Pw(E(w), 2), S(E(R), E(L))));
    f->FactoriserVariables();
    ASSERT_EQ(f->NombreFacteurs(), 1);
    PPolynome p = CPolynome::NouveauPolynome(w, f.get());
    EXPECT_EQ(p->Degre(), 2);
    EXPECT_TRUE(Egal(p->Coefficient(2), S(E(R), E(L))));
    EXPECT_TRUE(p->Coefficient(0)->EstLeNombre(0));
    EXPECT_TRUE(p->Coefficient(1)->EstLeNombre(0));
    EXPECT_EQ(f->NombreFacteurs(), 1);  // the form is not changed
    // A form without w: its whole tree as the constant.
    PPolynome q = Lire(S(E(R), N(2)));
    EXPECT_EQ(q->Degre(), 0);
    EXPECT_FALSE(q->EstIdentiquementNul());
    EXPECT_TRUE(Egal(q->Coefficient(0), S(E(R), N(2))));
    // Coefficients gather the other literals: 3R w + R L w + 2 - w³.
    PPolynome r = Lire(S(S(S(P(P(N(3), E(R)), E(w)), P(P(E(R), E(L)), E(w))), N(2)), Opp(Pw(E(w), 3))));
    EXPECT_EQ(r->Degre(), 3);
    EXPECT_TRUE(Egal(r->Coefficient(1), S(P(N(3), E(R)), P(E(R), E(L)))));
    EXPECT_EQ(r->TexteBrut(), "2 + ((3*R+R*L)) w^1 + (0) w^2 + (-1) w^3");
    EXPECT_TRUE(Egal(r->ExpAlgPolynome(), S(S(S(P(P(N(3), E(R)), E(w)), P(P(E(R), E(L)), E(w))), N(2)),
                                              Opp(Pw(E(w), 3)))));
    EXPECT_EQ(r->Coefficient(-1), nullptr);
    EXPECT_EQ(r->Coefficient(4), nullptr);
    PExpAlg copie = r->Coefficient(0);
    copie->nombre = 7;
    EXPECT_TRUE(r->Coefficient(0)->EstLeNombre(2));
    r->ChangerDeSigne();
    EXPECT_TRUE(r->Coefficient(3)->EstLeNombre(1));
    EXPECT_TRUE(r->Coefficient(0)->EstLeNombre(-2));
}

TEST_F(CPolynomeTest, ParityAndShapes) {
    EXPECT_EQ(Lire(N(5))->PariteDesDegresDesTermes(), 1);
    EXPECT_EQ(Lire(S(Pw(E(w), 3), E(w)))->PariteDesDegresDesTermes(), 2);
    EXPECT_EQ(Lire(S(Pw(E(w), 2), E(w)))->PariteDesDegresDesTermes(), 0);
    EXPECT_EQ(Lire(S(Pw(E(w), 2), N(1)))->PariteDesDegresDesTermes(), 1);
    // 1 - L·C·w²: signs "+" and "-"; 1 + L·C·w²: both "+"; with w's own kind a
    // coefficient of unknown sign.
    auto lcw2 = [&] { return P(P(E(L), E(C)), Pw(E(w), 2)); };
    EXPECT_TRUE(Lire(Dif(N(1), lcw2()))->PolynomeTypeUnMoinsXcarre());
    EXPECT_FALSE(Lire(S(N(1), lcw2()))->PolynomeTypeUnMoinsXcarre());
    auto g = Lit("g", 40, 0);
    EXPECT_FALSE(Lire(Dif(E(g), lcw2()))->PolynomeTypeUnMoinsXcarre());
    EXPECT_FALSE(Lire(S(Dif(N(1), lcw2()), E(w)))->PolynomeTypeUnMoinsXcarre());
    EXPECT_TRUE(Lire(P(E(R), E(w)))->PolynomeTypeAx());
    EXPECT_FALSE(Lire(S(P(E(R), E(w)), N(1)))->PolynomeTypeAx());
    EXPECT_TRUE(Lire(P(E(R), Pw(E(w), 2)))->PolynomeTypeAxCarre());
    EXPECT_FALSE(Lire(P(E(R), Pw(E(w), 3)))->PolynomeTypeAxCarre());
    EXPECT_FALSE(Lire(P(E(R), E(w)))->PolynomeTypeAxCarre());
}

TEST_F(CPolynomeTest, NumericVersionKeepsTheFirstEvaluationError) {
    R->valeur = 100;
    L->valeur = 2;
    // R w² + 3 w.
    auto p = Lire(S(P(E(R), Pw(E(w), 2)), P(N(3), E(w))))->PolynomeNumerique();
    EXPECT_EQ(Coefficients(*p), (std::vector<double>{0, 3, 100}));
    // A highest coefficient worth 0 lowers the degree.
    auto q = Lire(S(P(Dif(E(R), E(C)), Pw(E(w), 2)), E(w)));
    C->valeur = 100;
    EXPECT_EQ(q->PolynomeNumerique()->DegrePolynome(), 1);
    // A coefficient whose evaluation fails (1/(R - C) with R = C) counts as 0 and its
    // error stays although the later coefficients evaluate well.
    auto r = CPolynome::NouveauPolynome(w, nullptr);
    r->a = {ExpInverse(Dif(E(R), E(C))), E(L)};
    PPolynomeACoefficientsNumeriques n;
    EXPECT_EQ(ErrExpApres([&] { n = r->PolynomeNumerique(); }), 7);
    EXPECT_EQ(Coefficients(*n), (std::vector<double>{0, 2}));
}

TEST_F(CPolynomeTest, NumericPolynomialTerms) {
    PolyNum p(w);
    EXPECT_EQ(p.DegrePolynome(), 0);
    EXPECT_TRUE(p.EstIdentiquementNul());
    EXPECT_TRUE(p.EstValide());
    EXPECT_EQ(p.ValeurPour(3.0), 0.0);
    p.AjouterAuTermeDeDegre(0.0, 7);
    EXPECT_EQ(p.DegrePolynome(), 0);
    p.AjouterAuTermeDeDegre(2.5, 3);
    EXPECT_EQ(Coefficients(p), (std::vector<double>{0, 0, 0, 2.5}));
    p.AjouterAuTermeDeDegre(-2.5, 3);
    EXPECT_EQ(p.DegrePolynome(), 0);
    // Only a change of the highest coefficient trims.
    PolyNum q(w);
    q.AjouterAuTermeDeDegre(1, 0);
    q.AjouterAuTermeDeDegre(1, 1);
    q.AjouterAuTermeDeDegre(1, 3);
    q.AjouterAuTermeDeDegre(-1, 1);
    EXPECT_EQ(Coefficients(q), (std::vector<double>{1, 0, 0, 1}));
    EXPECT_THROW(q.AjouterAuTermeDeDegre(1, -1), AssertionEchouee);
    EXPECT_THROW(PolyNum(nullptr), AssertionEchouee);
}

TEST_F(CPolynomeTest, NumericPolynomialValidity) {
    PolyNum p(w);
    p.AjouterAuTermeDeDegre(1e308, 2);
    EXPECT_TRUE(p.EstValide());
    p.AjouterAuTermeDeDegre(1e308, 2);
    EXPECT_FALSE(p.EstValide());
    p.AjouterAuTermeDeDegre(1, 1);
    EXPECT_FALSE(p.EstValide());
    // Not a number is no valid coefficient either.
    PolyNum q(w);
    q.AjouterAuTermeDeDegre(std::numeric_limits<double>::quiet_NaN(), 1);
    EXPECT_FALSE(q.EstValide());
    PolyNum r(w);
    r.AjouterAuTermeDeDegre(std::numeric_limits<double>::infinity(), 0);
    r.AjouterAuTermeDeDegre(1, 1);
    auto d = r.PolynomeDerivee();
    EXPECT_TRUE(d->EstValide());
    EXPECT_FALSE(r.EstValide());
}

TEST_F(CPolynomeTest, NumericDerivativeChangeOfVariableTextAndValues) {
    PolyNum p(w);
    p.AjouterAuTermeDeDegre(1, 0);
    p.AjouterAuTermeDeDegre(3, 1);
    p.AjouterAuTermeDeDegre(2, 2);
    EXPECT_EQ(p.ValeurDeriveePour(2), 11);
    EXPECT_EQ(p.ValeurPour(2), 15);
    w->valeur = 2;
    EXPECT_EQ(p.ValeurNumerique(), 15);
    EXPECT_EQ(Coefficients(*p.PolynomeDerivee()), (std::vector<double>{3, 4}));
    EXPECT_EQ(PolyNum(w).PolynomeDerivee()->DegrePolynome(), 0);
    EXPECT_EQ(PolyNum(w).ValeurDeriveePour(5), 0);
    // 1 + x in y = x/(2π): 1 + 2π y.
    auto f = Lit("frequence", 50);
    PolyNum q(w);
    q.AjouterAuTermeDeDegre(1, 0);
    q.AjouterAuTermeDeDegre(1, 1);
    q.VariableProportionnelle(f, 1 / (2 * M_PI));
    EXPECT_EQ(q.variable, f);
    EXPECT_NEAR(q.a[1], 2 * M_PI, 1e-12);
    PolyNum r(w);
    for (int i = 0; i <= 2; ++i) r.AjouterAuTermeDeDegre(4, i);
    r.VariableProportionnelle(f, 2);
    EXPECT_EQ(Coefficients(r), (std::vector<double>{4, 2, 1}));
    EXPECT_THROW(r.VariableProportionnelle(f, 0.0), AssertionEchouee);
    EXPECT_THROW(r.VariableProportionnelle(nullptr, 2), AssertionEchouee);
    // Text: zero coefficients are written.
    PolyNum t(w);
    t.AjouterAuTermeDeDegre(1, 0);
    t.AjouterAuTermeDeDegre(2, 2);
    EXPECT_EQ(t.Texte(), "1 + 0 w^1 + 2 w^2");
    t.Menage();
    EXPECT_EQ(t.variable, nullptr);
    EXPECT_EQ(t.ValeurPour(1), 3);
}

TEST_F(CPolynomeTest, NumericPolynomialOfAForm) {
    R->valeur = 100;
    // R w² + 3 w.
    PFormePolynomiale f = ConstruireFormePolynomiale(*S(P(E(R), Pw(E(w), 2)), P(N(3), E(w))));
    PolyNum p(w);
    p.Initialisation(*f);
    EXPECT_EQ(Coefficients(p), (std::vector<double>{0, 3, 100}));
    // Without w: the constant value of the form.
    PFormePolynomiale g = ConstruireFormePolynomiale(*S(E(R), N(2)));
    PolyNum q(w);
    q.Initialisation(*g);
    EXPECT_EQ(Coefficients(q), (std::vector<double>{102}));
}

// The coefficients of a long form are each summed once; they are the trees that adding
// the form's terms one at a time gives (the oracle below, written out), whatever the
// degrees, signs, numbers and powers of the other literals, and keep their values; a
// form without the variable, its factored part moved out or not, gives the tree that
// adding its monomials one at a time and multiplying by its factors gives.
TEST_F(CPolynomeTest, LongCoefficientsAreTheSumsOfTheirTerms) {
    std::mt19937 alea(40417);
    const std::vector<CLitteralPtr> autres = {a, b, c, x, y, R, C, L};
    int sansVariable = 0;
    for (int essai = 0; essai < 90; ++essai) {
        SCOPED_TRACE(essai);
        PExpAlg somme = N(static_cast<double>(alea() % 7) - 3);
        const int n = 1 + static_cast<int>(alea() % (essai < 50 ? 40 : 400));
        for (int k = 0; k < n; ++k) {
            PExpAlg terme = N(static_cast<double>(alea() % 19) - 9 + (alea() % 4) * 0.25);
            for (int j = 0; j < 3; ++j)
                if (alea() % 2) terme = P(std::move(terme), Pw(E(autres[alea() % autres.size()]), 1 + alea() % 3));
            if (const int dw = static_cast<int>(alea() % 5); dw && essai % 4 != 1)
                terme = P(std::move(terme), Pw(E(w), dw));
            somme = S(std::move(somme), std::move(terme));
        }
        PFormePolynomiale forme = ConstruireFormePolynomiale(*somme);
        ASSERT_TRUE(forme);
        PPolynome p = CPolynome::NouveauPolynome(w, forme.get());
        ASSERT_TRUE(p);
        // The oracle: each term added to its degree's sum as it comes.
        if (essai % 3 == 0) {
            forme->FactoriserVariables();
            p = CPolynome::NouveauPolynome(w, forme.get());
        }
        PFormePolynomiale copie = forme->Clone();
        const int32_t d = copie->DegreDeLaVariable(w.get());
        if (d == 0) {
            PExpAlg attendu = N(0);
            for (const CTermeFP& t : copie->t) {
                PExpAlg m = N(std::abs(t.v));
                for (int j = 1; j <= copie->NombreVariables(); ++j) {
                    const int32_t e = t.P(j);
                    if (e == 1) m = P(std::move(m), E(copie->Variable(j)));
                    else if (e >= 2) m = P(std::move(m), Pw(E(copie->Variable(j)), e));
                }
                attendu = t.v < 0 ? Dif(std::move(attendu), std::move(m)) : S(std::move(attendu), std::move(m));
            }
            for (int k = 1; k <= copie->NombreFacteurs(); ++k) {
                const int32_t e = copie->exposantFacteur[static_cast<size_t>(k - 1)];
                attendu = P(std::move(attendu), e == 1 ? E(copie->facteur[static_cast<size_t>(k - 1)])
                                                        : Pw(E(copie->facteur[static_cast<size_t>(k - 1)]), e));
            }
            ASSERT_EQ(p->Degre(), 0);
            EXPECT_TRUE(p->Coefficient(0)->EstIdentiqueA(*attendu)) << p->Coefficient(0)->Texte(false) << "\n"
                                                                    << attendu->Texte(false);
            EXPECT_TRUE(forme->ExpAlgFP()->EstIdentiqueA(*attendu));
            ++sansVariable;
            continue;
        }
        std::vector<PExpAlg> attendus;
        for (int32_t i = 0; i <= d; ++i) attendus.push_back(N(0));
        copie->Developper();
        const int kw = copie->IndexDeVariable(w.get());
        for (const CTermeFP& t : copie->t) {
            PExpAlg coef = N(t.v);
            int32_t degre = 0;
            for (int j = 1; j <= copie->NombreVariables(); ++j) {
                const int32_t e = t.P(j);
                if (j == kw) degre = e;
                else if (e == 1) coef = P(std::move(coef), E(copie->Variable(j)));
                else if (e >= 2) coef = P(std::move(coef), Pw(E(copie->Variable(j)), e));
            }
            attendus[static_cast<size_t>(degre)] = S(std::move(attendus[static_cast<size_t>(degre)]), std::move(coef));
        }
        while (attendus.size() > 1 && attendus.back()->EstLeNombre(0.0)) attendus.pop_back();
        ASSERT_EQ(p->Degre() + 1, static_cast<int>(attendus.size()));
        for (int i = 0; i <= p->Degre(); ++i) {
            EXPECT_TRUE(p->Coefficient(i)->EstIdentiqueA(*attendus[static_cast<size_t>(i)])) << "degree " << i;
            EXPECT_EQ(p->Coefficient(i)->Texte(false), attendus[static_cast<size_t>(i)]->Texte(false));
        }
    }
    EXPECT_GT(sansVariable, 15);
}

// The coefficients of a long polynomial kept in its form (made as trees only when asked
// for) have the sign of the tree that adding the form's terms one at a time gives, and
// its value at the literals' current values up to the order of the roundings: after every
// literal changed its value, after one changed alone, and with the signs changed; the
// numeric version holds the same values. Some terms hold a literal of either sign, to an
// odd or an even power.
TEST_F(CPolynomeTest, CoefficientsKeptInTheFormHaveTheirTreesSignAndValueAtTheCurrentValues) {
    const int64_t avant = CPolynome::termesDifferes;
    CPolynome::termesDifferes = 1;
    struct Remise {
        int64_t v;
        ~Remise() { CPolynome::termesDifferes = v; }
    } remise{avant};
    std::mt19937 alea(70211);
    const CLitteralPtr s = Lit("s", 20, 0);
    const std::vector<CLitteralPtr> autres = {a, b, c, x, y, R, C, L, s};
    int signesConnus = 0, signesInconnus = 0;
    for (int essai = 0; essai < 60; ++essai) {
        SCOPED_TRACE(essai);
        PExpAlg somme = N(static_cast<double>(alea() % 5) + 1);
        const int n = 2 + static_cast<int>(alea() % 60);
        // A third of the polynomials have coefficients of one sign over positive
        // literals; a third hold s, to even powers only in some.
        const int sorte = essai % 3;
        const bool sPair = essai % 2 == 0;
        for (int k = 0; k < n; ++k) {
            const double v = static_cast<double>(1 + alea() % 9) + (alea() % 4) * 0.25;
            PExpAlg terme = N(sorte == 0 || alea() % 4 ? v : -v);
            for (int j = 0; j < 3; ++j) {
                if (alea() % 2 == 0) continue;
                const size_t l = sorte == 0 ? 5 + alea() % 3 : alea() % (sorte == 2 ? 9 : 8);
                const int e = autres[l] == s && sPair ? 2 : 1 + static_cast<int>(alea() % 2);
                terme = P(std::move(terme), Pw(E(autres[l]), e));
            }
            terme = P(std::move(terme), Pw(E(w), 1 + static_cast<int>(alea() % 4)));
            somme = S(std::move(somme), std::move(terme));
        }
        PFormePolynomiale forme = ConstruireFormePolynomiale(*somme);
        ASSERT_TRUE(forme);
        forme->Developper();
        const int kw = forme->IndexDeVariable(w.get());
        ASSERT_GT(kw, 0);
        // The oracle: each degree's terms added one at a time into a tree.
        std::vector<PExpAlg> attendus(static_cast<size_t>(forme->DegreDeLaVariable(w.get())) + 1);
        for (auto& t : attendus) t = N(0);
        for (const CTermeFP& t : forme->t) {
            PExpAlg coef = N(t.v);
            for (int j = 1; j <= forme->NombreVariables(); ++j) {
                const int32_t e = t.P(j);
                if (j == kw) continue;
                if (e == 1) coef = P(std::move(coef), E(forme->Variable(j)));
                else if (e >= 2) coef = P(std::move(coef), Pw(E(forme->Variable(j)), e));
            }
            auto& t0 = attendus[static_cast<size_t>(t.P(kw))];
            t0 = S(std::move(t0), std::move(coef));
        }
        PPolynome p = CPolynome::NouveauPolynomePartage(w, forme);
        ASSERT_TRUE(p);
        ASSERT_EQ(p->Degre() + 1, static_cast<int>(attendus.size()));
        double signe = 1;
        for (int tour = 0; tour < 6; ++tour) {
            SCOPED_TRACE(tour);
            // New values for all the literals, one alone, none, or the signs changed.
            if (tour == 1 || tour == 4) {
                for (const auto& l : autres) l->valeur = (l == s && alea() % 2 ? -1 : 1) * (0.5 + (alea() % 1000) / 250.0);
            } else if (tour == 2) {
                autres[alea() % autres.size()]->valeur *= 1.75;
            } else if (tour == 3) {
                p->ChangerDeSigne();
                signe = -signe;
            }
            const auto numerique = p->PolynomeNumerique();
            ASSERT_EQ(errExp, 1);
            for (int i = 0; i <= p->Degre(); ++i) {
                SCOPED_TRACE(i);
                if (!p->CoefficientDansLaForme(i)) continue;
                const PExpAlg& oracle = attendus[static_cast<size_t>(i)];
                errExp = 1;
                const double v = signe * oracle->ValeurNumerique();
                // The magnitude of the sum of the terms' magnitudes bounds the roundings.
                PFormePolynomiale f = ConstruireFormePolynomiale(*oracle);
                double echelle = 0;
                for (const CTermeFP& t : f->t) {
                    double m = std::fabs(t.v);
                    for (int j = 1; j <= f->NombreVariables(); ++j) m *= std::pow(std::fabs(f->Variable(j)->valeur), t.P(j));
                    echelle += m;
                }
                std::string s0 = oracle->SigneDeLaValeurNumerique();
                if (signe < 0 && s0 != "?") s0 = s0 == "+" ? "-" : "+";
                (s0 == "?" ? signesInconnus : signesConnus)++;
                EXPECT_EQ(p->SigneCoefficient(i), s0);
                const double lue = p->ValeurCoefficient(i);
                EXPECT_NEAR(lue, v, 1e-13 * (1 + echelle));
                std::string s1;
                EXPECT_EQ(p->ValeurEtSigneCoefficient(i, s1), lue);
                EXPECT_EQ(s1, s0);
                const double ni = static_cast<size_t>(i) < numerique->a.size() ? numerique->a[static_cast<size_t>(i)] : 0;
                EXPECT_EQ(ni, lue);
                EXPECT_EQ(errExp, 1);
            }
        }
        for (const auto& l : autres) l->valeur = 1.0;
    }
    EXPECT_GT(signesConnus, 50);
    EXPECT_GT(signesInconnus, 50);
}
