// Complex fractions: decomposition, classes and normalisation, copies, the parts
// as polynomials in one variable.
#include "ComplexesTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CPolynome.h"
#include "core/CAssertion.h"

using namespace complexes_test;

namespace {

// "fpa | fpb | fpc | fpd" as linear texts.
std::string Parties(const CFractionComplexe& f) {
    if (!f.fpa) return "none";
    return f.fpa->Texte() + "|" + f.fpb->Texte() + "|" + f.fpc->Texte() + "|" + f.fpd->Texte();
}

template <typename Fn>
std::string CodeEchec(Fn&& f) {
    try { f(); } catch (const AssertionEchouee& e) { return e.Code(); }
    return "none";
}

// The eight stored forms, parts then modulus parts, in one list.
std::vector<PFormePolynomialePartagee> Formes(const CFractionComplexe& f) {
    return {f.fpa, f.fpb, f.fpc, f.fpd, f.fpaMod, f.fpbMod, f.fpcMod, f.fpdMod};
}

} // namespace

using CFractionComplexeTest = ComplexesTest;

TEST_F(CFractionComplexeTest, ClassesAndCanonicalShapes) {
    struct Cas {
        const char* quoi;
        PExpAlg num, den;
        int32_t type;
        const char* parties;
    };
    const Cas cas[] = {
        {"R", E(R), nullptr, 7, "R |0|1|0"},
        {"j R", Jx(E(R)), nullptr, 8, "0|R |1|0"},
        {"R + j L", S(E(R), Jx(E(L))), nullptr, 9, "R |L |1|0"},
        {"0 / R", N(0), E(R), 1, "0|0|R |0"},
        {"0 / (R + j L)", N(0), S(E(R), Jx(E(L))), 1, "0|0|R |L "},
        {"j^2 R", P(Pw(E(j), 2), E(R)), nullptr, 7, "-R |0|1|0"},
        {"R / C", E(R), E(C), 2, "R |0|C |0"},
        {"j R / j L", Jx(E(R)), Jx(E(L)), 2, "R |0|L |0"},
        {"j R / j", Jx(E(R)), E(j), 7, "R |0|1|0"},
        {"1 / j", N(1), E(j), 8, "0|-1|1|0"},
        {"1 / (j x)", N(1), Jx(E(x)), 3, "0|-1|x |0"},
        {"j R / C", Jx(E(R)), E(C), 3, "0|R |C |0"},
        {"-j R / -C", Jx(Opp(E(R))), Opp(E(C)), 3, "0|R |C |0"},
        {"(a + j b) / -1", S(E(a), Jx(E(b))), N(-1), 9, "-a |-b |1|0"},
        {"(a + j b) / 2", S(E(a), Jx(E(b))), N(2), 4, "a |b |2|0"},
        {"(a + j b) / -C", S(E(a), Jx(E(b))), Opp(E(C)), 4, "-a |-b |C |0"},
        {"(a + j b) / (j c)", S(E(a), Jx(E(b))), Jx(E(c)), 4, "b |-a |c |0"},
        {"R / (C + j L)", E(R), S(E(C), Jx(E(L))), 5, "R |0|C |L "},
        {"R / (-C + j L)", E(R), S(Opp(E(C)), Jx(E(L))), 5, "R |0|-C |L "},
        {"-R / (-C + j L)", Opp(E(R)), S(Opp(E(C)), Jx(E(L))), 5, "R |0|C |-L "},
        {"R / (-C - j L)", E(R), S(Opp(E(C)), Jx(Opp(E(L)))), 5, "-R |0|C |L "},
        {"j b / (c + j x)", Jx(E(b)), S(E(c), Jx(E(x))), 5, "b |0|x |-c "},
        {"(R + j L) / (a + b + c + j x)", S(E(R), Jx(E(L))),
         S(S(S(E(a), E(b)), E(c)), Jx(E(x))), 6, "L |-R |x |-(a + b + c)"},
        {"(R + j L) / (a + b + j (x + y))", S(E(R), Jx(E(L))), S(S(E(a), E(b)), Jx(S(E(x), E(y)))),
         6, "R |L |a + b|x + y"},
        {"(a + j b) / (-c + j x y)", S(E(a), Jx(E(b))), S(Opp(E(c)), Jx(P(E(x), E(y)))), 6,
         "-a |-b |c |-x y "},
    };
    for (const auto& c : cas) {
        auto fc = FC(c.num, c.den);
        EXPECT_EQ(fc->GetTypeFraction(), c.type) << c.quoi;
        EXPECT_EQ(fc->EstDefinie(), c.type != 0) << c.quoi;
        EXPECT_EQ(Parties(*fc), c.parties) << c.quoi;
        // The modulus forms are taken from the final parts.
        EXPECT_EQ(fc->fpaMod->Texte(), fc->fpa->Texte()) << c.quoi;
        EXPECT_EQ(fc->fpdMod->Texte(), fc->fpd->Texte()) << c.quoi;
    }
}

// In a real ratio the signs change only when both sides are mostly negative.
TEST_F(CFractionComplexeTest, RealRatioSigns) {
    EXPECT_EQ(Parties(*FC(Opp(E(R)), Opp(E(C)))), "R |0|C |0");
    EXPECT_EQ(Parties(*FC(Opp(E(R)), E(C))), "-R |0|C |0");
    EXPECT_EQ(Parties(*FC(E(R), Opp(E(C)))), "R |0|-C |0");
    EXPECT_EQ(Parties(*FC(S(Opp(E(a)), Opp(E(b))), S(Opp(E(x)), Opp(E(y))))), "a + b|0|x + y|0");
}

TEST_F(CFractionComplexeTest, ZeroDenominatorLeavesTheFractionUndefined) {
    for (const auto& num : {E(R), N(0), S(E(R), Jx(E(L)))}) {
        // 1 + j^2 reduces to 0.
        auto fc = FC(num, S(N(1), Pw(E(j), 2)));
        EXPECT_EQ(fc->GetTypeFraction(), 0);
        EXPECT_FALSE(fc->EstDefinie());
        EXPECT_EQ(fc->fpa, nullptr);
        EXPECT_EQ(fc->fpc, nullptr);
        EXPECT_EQ(fc->fpaMod, nullptr);
        EXPECT_EQ(fc->fpdMod, nullptr);
    }
}

TEST_F(CFractionComplexeTest, TheFractionGivenIsReducedInJ) {
    auto f = Frac(S(P(Pw(E(j), 3), E(R)), E(L)), S(P(Pw(E(j), 2), E(C)), Jx(E(x))));
    auto avant = f->num;
    CFractionComplexe fc(f);
    EXPECT_NE(f->num, avant);
    EXPECT_TRUE(f->num->EstConformeEnJ());
    EXPECT_TRUE(f->den->EstConformeEnJ());
    // (L - j R) / (-C + j x): the denominator's real part is mostly negative and so
    // is the numerator's imaginary part.
    EXPECT_EQ(fc.GetTypeFraction(), 6);
    EXPECT_EQ(Parties(fc), "-L |R |C |-x ");
}

TEST_F(CFractionComplexeTest, ModulusFormsHoldTheModulusLiterals) {
    auto fc = FC(S(E(V), Jx(E(R))), S(E(C), Jx(P(E(V), E(L)))));
    ASSERT_EQ(fc->GetTypeFraction(), 6);
    EXPECT_EQ(fc->fpa->Texte(), "\xC2\xA9V ");
    EXPECT_EQ(fc->fpaMod->Texte(), "Vrms ");
    EXPECT_EQ(fc->fpdMod->Texte(), "L Vrms ");
    EXPECT_EQ(fc->fpbMod->Texte(), "R ");
}

TEST_F(CFractionComplexeTest, CopiesAreDeep) {
    auto fc = FC(S(E(a), Jx(E(b))), S(E(c), Jx(E(x))));
    auto copie = fc->Clone();
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(copie->GetTypeFraction(), fc->GetTypeFraction());
    EXPECT_EQ(Parties(*copie), Parties(*fc));
    const auto copies = Formes(*copie), originaux = Formes(*fc);
    for (size_t k = 0; k < copies.size(); ++k) {
        ASSERT_NE(copies[k], nullptr);
        EXPECT_NE(copies[k], originaux[k]);
        EXPECT_EQ(Decrire(*copies[k]), Decrire(*originaux[k]));
        // The copy's forms are its own alone, even the denominator's read-only ones.
        std::const_pointer_cast<CFormePolynomiale>(copies[k])->ChangerDeSigne();
    }
    EXPECT_EQ(Parties(*fc), "a |b |c |x ");
    EXPECT_EQ(fc->fpaMod->Texte(), "a ");

    fc->Reset();
    EXPECT_EQ(fc->GetTypeFraction(), 6);
    EXPECT_TRUE(fc->fpa->t.empty());
    EXPECT_TRUE(fc->fpdMod->t.empty());
    EXPECT_FALSE(copie->fpa->t.empty());
}

TEST_F(CFractionComplexeTest, PartsAsPolynomialsAndRebinding) {
    // (x^2 - 1 + j 2 x) / (3 + j x^3) in the variable x.
    auto fc = FC(S(S(Pw(E(x), 2), N(-1)), Jx(P(N(2), E(x)))), S(N(3), Jx(Pw(E(x), 3))));
    ASSERT_EQ(fc->GetTypeFraction(), 6);
    EXPECT_EQ(fc->PartieReelleNumerateur(x)->Degre(), 2);
    EXPECT_EQ(fc->PartieImaginaireNumerateur(x)->Degre(), 1);
    EXPECT_EQ(fc->PartieReelleDenominateur(x)->Degre(), 0);
    EXPECT_EQ(fc->PartieImaginaireDenominateur(x)->Degre(), 3);
    EXPECT_EQ(fc->PartieReelleNumerateur(nullptr), nullptr);

    CListeLitteraux table(0);
    auto autreX = Lit("x", 4, 10, 5.0);
    table.Ajouter(autreX, true);
    fc->RemplacementLitteraux(table);
    EXPECT_EQ(fc->fpa->x[0], autreX);
    EXPECT_EQ(fc->fpdMod->x[0], autreX);
}

TEST_F(CFractionComplexeTest, RefusedFractions) {
    EXPECT_EQ(CodeEchec([] { CFractionComplexe fc(nullptr); }), "3110071");
    EXPECT_EQ(CodeEchec([] { CFractionComplexe fc(std::make_shared<CFractionFP>()); }), "3110071");
}

// Fractions over one denominator form (the readings of a resolution): built one after
// the other with the denominator's parts kept, each is the fraction built alone (the
// same class, parts, modulus parts and texts), its numerator's parts owned by it, its
// denominator's parts and their modulus forms the same forms as any other fraction's
// that are alike, and the fraction given is reduced in j as alone; a different
// denominator is made anew.
TEST_F(CFractionComplexeTest, FractionsOverOneDenominatorShareItsConstruction) {
    auto commun = Frac(N(1), S(S(Opp(E(a)), Opp(E(b))), Jx(P(Pw(E(j), 2), E(x)))))->den;
    const PExpAlg numerateurs[] = {S(Opp(E(R)), Opp(E(C))), S(E(R), Jx(E(L))), Jx(E(c)), Opp(E(y)),
                                   S(P(Pw(E(j), 3), E(R)), E(L))};
    std::shared_ptr<CFractionComplexe::PartiesDenominateur> garde;
    std::vector<std::shared_ptr<CFractionComplexe>> gardees;
    for (const auto& n : numerateurs) {
        auto seule = Frac(n, nullptr);
        seule->den = commun;
        auto partagee = std::make_shared<CFractionFP>(*seule);
        CFractionComplexe attendue(seule);
        auto fc = std::make_shared<CFractionComplexe>(partagee, garde);
        EXPECT_EQ(fc->GetTypeFraction(), attendue.GetTypeFraction());
        EXPECT_EQ(Parties(*fc), Parties(attendue));
        EXPECT_EQ(fc->fpcMod->Texte(), attendue.fpcMod->Texte());
        EXPECT_EQ(fc->TextesFormules(), attendue.TextesFormules());
        EXPECT_EQ(partagee->den->Texte(), seule->den->Texte());
        ASSERT_TRUE(garde);
        EXPECT_EQ(garde->source, commun);
        for (const auto& autre : gardees) {
            EXPECT_NE(fc->fpa, autre->fpa);
            EXPECT_NE(fc->fpb, autre->fpb);
            EXPECT_NE(fc->fpaMod, autre->fpaMod);
            EXPECT_NE(fc->fpbMod, autre->fpbMod);
            const std::pair<PFormePolynomialePartagee, PFormePolynomialePartagee> denominateurs[] = {
                {fc->fpc, autre->fpc}, {fc->fpd, autre->fpd}, {fc->fpcMod, autre->fpcMod}, {fc->fpdMod, autre->fpdMod}};
            for (const auto& [mienne, sienne] : denominateurs) {
                if (Decrire(*mienne) == Decrire(*sienne)) {
                    EXPECT_EQ(mienne, sienne);
                }
            }
        }
        gardees.push_back(fc);
    }
    // -(R + C) and -y over -(a + b) - j x both change every sign: a + b + j x, the same
    // forms, and j c, over -x + j (a + b), takes the same a + b as its imaginary part.
    EXPECT_EQ(gardees[0]->fpc, gardees[3]->fpc);
    EXPECT_EQ(gardees[0]->fpcMod, gardees[3]->fpcMod);
    EXPECT_EQ(gardees[0]->fpdMod, gardees[3]->fpdMod);
    EXPECT_EQ(gardees[2]->fpd, gardees[0]->fpc);
    EXPECT_EQ(gardees[2]->fpdMod, gardees[0]->fpcMod);
    auto autre = Frac(E(R), S(E(C), Jx(E(L))));
    CFractionComplexe attendue(std::make_shared<CFractionFP>(*autre));
    CFractionComplexe fc(autre, garde);
    EXPECT_EQ(Parties(fc), Parties(attendue));
    EXPECT_NE(garde->source, commun);
}
