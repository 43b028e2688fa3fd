// The complex formula calculator over a literal table, and what a complex literal
// does with its complex fraction: numeric application and copies.
#include <cmath>

#include "ComplexesTestSupport.h"
#include "algebra/CCalculateurComplexe.h"
#include "algebra/CListeLitteraux.h"

using namespace complexes_test;

class CCalculateurComplexeTest : public ComplexesTest {
protected:
    // A complex literal whose result fraction is num / den (none when num is nullptr).
    std::shared_ptr<CLitteralComplexe> Complexe(const std::string& n, const PExpAlg& num,
                                                const PExpAlg& den) {
        auto l = std::make_shared<CLitteralComplexe>(n, 0, 1, 3);
        if (num) l->formuleFraction = Frac(num, den);
        table->Ajouter(l, false);
        return l;
    }
    std::shared_ptr<CListeLitteraux> table = std::make_shared<CListeLitteraux>(0);
};

TEST_F(CCalculateurComplexeTest, EveryComplexLiteralOfTheTableGetsItsFraction) {
    table->Ajouter(R, true);
    auto i1 = Complexe("I1", S(P(Pw(E(j), 2), E(R)), Jx(E(L))), E(C));
    auto i2 = Complexe("I2", E(a), nullptr);
    ASSERT_EQ(table->NombreLitteraux(), 7);
    const auto numI1 = i1->formuleFraction->num;
    const std::string texteI1 = i1->formuleFraction->Texte();

    CCalculateurComplexe calculateur(table);
    EXPECT_TRUE(calculateur.CalculerFormules());
    ASSERT_NE(i1->fractionComplexe, nullptr);
    ASSERT_NE(i2->fractionComplexe, nullptr);
    EXPECT_EQ(i1->fractionComplexe->GetTypeFraction(), 4);
    EXPECT_EQ(i2->fractionComplexe->GetTypeFraction(), 7);
    // The literal's own result is untouched (j^2 still there).
    EXPECT_EQ(i1->formuleFraction->num, numI1);
    EXPECT_EQ(i1->formuleFraction->Texte(), texteI1);
    EXPECT_FALSE(i1->formuleFraction->num->EstConformeEnJ());
    // The partners filed beside them got nothing.
    EXPECT_EQ(i1->leModule->formuleFraction, nullptr);

    auto premiere = i1->fractionComplexe;
    EXPECT_TRUE(calculateur.CalculerFormules());
    EXPECT_NE(i1->fractionComplexe, premiere);
    EXPECT_EQ(i1->fractionComplexe->GetTypeFraction(), 4);

    auto sansComplexe = std::make_shared<CListeLitteraux>(0);
    sansComplexe->Ajouter(R, true);
    EXPECT_TRUE(CCalculateurComplexe(sansComplexe).CalculerFormules());
}

// The readings of a table over one denominator form (those of one resolution) share its
// parts: each reading's fraction is the one built alone, in texts and in value, and two
// whose signs change alike hold the same modulus forms of its parts.
TEST_F(CCalculateurComplexeTest, ReadingsOverOneDenominatorShareItsParts) {
    auto i1 = Complexe("I1", E(R), S(Opp(E(C)), Jx(Opp(E(L)))));
    const auto commun = i1->formuleFraction->den;
    auto i2 = Complexe("I2", Opp(E(a)), nullptr);
    auto i3 = Complexe("I3", S(E(a), Jx(E(x))), nullptr);
    i2->formuleFraction->den = commun;
    i3->formuleFraction->den = commun;
    ASSERT_TRUE(CCalculateurComplexe(table).CalculerFormules());
    R->valeur = 3;
    C->valeur = 0.5;
    L->valeur = 2;
    a->valeur = 1.5;
    for (const auto& l : {i1, i2, i3}) {
        ASSERT_NE(l->fractionComplexe, nullptr);
        auto seule = std::make_shared<CFractionFP>();
        seule->num = l->formuleFraction->num;
        seule->den = commun;
        const CFractionComplexe attendue(seule);
        EXPECT_EQ(l->fractionComplexe->GetTypeFraction(), attendue.GetTypeFraction()) << l->Notation();
        EXPECT_EQ(l->fractionComplexe->TextesFormules(), attendue.TextesFormules()) << l->Notation();
        l->ApplicationNumerique();
        const auto valeurs = attendue.CalculNumeriqueModuleEtArgument();
        EXPECT_EQ(l->leModule->valeur, valeurs[0]) << l->Notation();
        EXPECT_EQ(l->argument->valeur, valeurs[1]) << l->Notation();
    }
    // R / (-C - j L) and -a / (-C - j L) both become over C + j L.
    EXPECT_EQ(i1->fractionComplexe->fpcMod, i2->fractionComplexe->fpcMod);
    EXPECT_EQ(i1->fractionComplexe->fpdMod, i2->fractionComplexe->fpdMod);
}

TEST_F(CCalculateurComplexeTest, StopsAtTheFirstLiteralWithoutADefinedFraction) {
    auto i1 = Complexe("I1", E(R), E(C));
    auto i2 = Complexe("I2", nullptr, nullptr);
    auto i3 = Complexe("I3", E(R), nullptr);
    EXPECT_FALSE(CCalculateurComplexe(table).CalculerFormules());
    EXPECT_NE(i1->fractionComplexe, nullptr);
    EXPECT_EQ(i2->fractionComplexe, nullptr);
    EXPECT_EQ(i3->fractionComplexe, nullptr);

    // A denominator identically zero (1 + j^2): no fraction, the previous one kept.
    auto i4 = Complexe("I4", E(R), E(C));
    ASSERT_TRUE(CCalculateurComplexe::CalculerLesFormulesDuLitteralComplexe(*i4));
    auto precedente = i4->fractionComplexe;
    i4->formuleFraction = Frac(E(R), S(N(1), Pw(E(j), 2)));
    EXPECT_FALSE(CCalculateurComplexe::CalculerLesFormulesDuLitteralComplexe(*i4));
    EXPECT_EQ(i4->fractionComplexe, precedente);
    // A result without numerator.
    i4->formuleFraction = std::make_shared<CFractionFP>();
    EXPECT_FALSE(CCalculateurComplexe().CalculFormulesDuLitteralComplexe(*i4));
}

TEST_F(CCalculateurComplexeTest, NumericApplicationSetsThePartners) {
    auto u = Complexe("U1", S(E(R), Jx(E(L))), E(C));
    R->valeur = 3;
    L->valeur = -4;
    C->valeur = 2;
    u->leModule->valeur = 7;
    u->argument->valeur = 8;
    u->ApplicationNumerique();
    EXPECT_EQ(u->leModule->valeur, 7);
    EXPECT_EQ(u->argument->valeur, 8);

    ASSERT_TRUE(CCalculateurComplexe::CalculerLesFormulesDuLitteralComplexe(*u));
    EXPECT_EQ(testsupport::ErrExpApres([&] { u->ApplicationNumerique(); }), 1);
    EXPECT_DOUBLE_EQ(u->leModule->valeur, 2.5);
    EXPECT_DOUBLE_EQ(u->argument->valeur, std::atan2(-4.0, 3.0));
    EXPECT_EQ(u->diagnosticValeurs, "");
    EXPECT_EQ(u->Texte(), u->leModule->Texte() + "    " + u->argument->Texte());
    // A new value of a quantity is taken up by the same fraction.
    C->valeur = 5;
    u->ApplicationNumerique();
    EXPECT_DOUBLE_EQ(u->leModule->valeur, 1);
}

// A denominator of value 0 leaves the modulus and argument undefined and says why:
// the engine's "Division by 0", never "0" shown as a value.
TEST_F(CCalculateurComplexeTest, ZeroDenominatorIsShownAsADivisionByZero) {
    auto u = Complexe("U1", S(E(R), Jx(E(L))), Dif(E(x), E(y)));
    x->valeur = 2;
    y->valeur = 2;
    ASSERT_TRUE(CCalculateurComplexe::CalculerLesFormulesDuLitteralComplexe(*u));
    EXPECT_EQ(testsupport::ErrExpApres([&] { u->ApplicationNumerique(); }), 7);
    EXPECT_TRUE(std::isnan(u->leModule->valeur));
    EXPECT_TRUE(std::isnan(u->argument->valeur));
    EXPECT_EQ(u->diagnosticValeurs, "Division by 0");
    EXPECT_EQ(u->Texte(), "U1rms = Division by 0    " + ConstantesApp::gPhi + "U1 = Division by 0");

    // Defined again once the denominator is not 0.
    y->valeur = 1;
    u->ApplicationNumerique();
    EXPECT_DOUBLE_EQ(u->leModule->valeur, std::hypot(R->valeur, L->valeur));
    EXPECT_EQ(u->diagnosticValeurs, "");
    EXPECT_EQ(u->Texte().find("Division"), std::string::npos);
}

TEST_F(CCalculateurComplexeTest, CopyOfAComputedLiteralIsIndependent) {
    auto u = Complexe("U1", S(E(R), Jx(E(L))), E(C));
    u->valeur = 4;
    u->formule = E(R);
    u->formuleDefinition = E(L);
    u->leModule->valeur = 9;
    ASSERT_TRUE(CCalculateurComplexe::CalculerLesFormulesDuLitteralComplexe(*u));

    auto copie = std::dynamic_pointer_cast<CLitteralComplexe>(u->CopieLitteralCalcule());
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(copie->Notation(), "U1");
    EXPECT_EQ(copie->grandeur, u->grandeur);
    EXPECT_EQ(copie->nature, u->nature);
    EXPECT_EQ(copie->valeur, 0);
    EXPECT_NE(copie->leModule, u->leModule);
    EXPECT_EQ(copie->leModule->valeur, 0);
    EXPECT_EQ(copie->leModule->Notation(), "U1rms");
    ASSERT_NE(copie->formule, nullptr);
    EXPECT_NE(copie->formule, u->formule);
    EXPECT_NE(copie->formuleDefinition, u->formuleDefinition);
    ASSERT_NE(copie->formuleFraction, nullptr);
    ASSERT_NE(copie->fractionComplexe, nullptr);
    EXPECT_NE(copie->formuleFraction->num, u->formuleFraction->num);
    EXPECT_NE(copie->fractionComplexe->fpa, u->fractionComplexe->fpa);

    const std::string avant = u->fractionComplexe->fpa->Texte();
    const std::string resultat = u->formuleFraction->Texte();
    copie->fractionComplexe->fpa->ChangerDeSigne();
    copie->formuleFraction->ChangerDeSigne();
    EXPECT_EQ(u->fractionComplexe->fpa->Texte(), avant);
    EXPECT_EQ(u->formuleFraction->Texte(), resultat);

    u->Reset();
    EXPECT_EQ(u->fractionComplexe, nullptr);
    EXPECT_EQ(u->formuleFraction, nullptr);
    EXPECT_EQ(u->leModule->valeur, 9);
    EXPECT_NE(copie->fractionComplexe, nullptr);
}
