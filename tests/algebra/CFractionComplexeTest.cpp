// Complex fractions: decomposition, classes and normalisation, copies, the parts
// as polynomials in one variable, and the fractions built over one kept denominator
// (its parts shared, emptied and rebound fraction by fraction).
#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <random>
#include <set>

#include "ComplexesTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CPolynome.h"
#include "core/CAssertion.h"

using namespace complexes_test;

namespace {

using std::numbers::pi;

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

// A new fraction holding the same numerator and denominator forms (the copy
// constructor gives a factored form's holder a copy of it).
std::shared_ptr<CFractionFP> Meme(const CFractionFP& f) {
    auto m = std::make_shared<CFractionFP>();
    m->num = f.num;
    m->den = f.den;
    return m;
}

// The eight stored forms, parts then modulus parts, in one list.
std::vector<PFormePolynomialePartagee> Formes(const CFractionComplexe& f) {
    return {f.fpa, f.fpb, f.fpc, f.fpd, f.fpaMod, f.fpbMod, f.fpcMod, f.fpdMod};
}

// Everything a fraction gives: its class, every stored form term by term (with its
// factored mark), every formula text, its parts as polynomials in `variable`, its
// modulus and argument at the literals' current values.
struct Releve {
    int32_t type = -1;
    std::vector<std::string> formes;
    std::vector<std::vector<std::string>> textes;
    std::vector<std::string> polynomes;
    std::vector<double> moduleEtArgument;
};

Releve Relever(const CFractionComplexe& f, const CLitteralPtr& variable) {
    Releve r;
    r.type = f.GetTypeFraction();
    for (const auto& p : Formes(f)) r.formes.push_back(p ? Decrire(*p) + (p->estFactorisee ? " F" : "") : "nil");
    if (!f.EstDefinie()) return r;
    r.textes = {f.TextesFormules(),
                f.TextesFormulesRapportReel(),
                f.TextesFormulesRapportImaginaire(),
                f.TextesFormulesComplexeSurReel(),
                f.TextesFormulesReelSurComplexe(),
                f.TextesFormulesComplexeSurComplexe(),
                f.TextesFormulesReel(),
                f.TextesFormulesImaginaire(),
                f.TextesFormulesComplexe()};
    for (const auto& p : {f.PartieReelleNumerateur(variable), f.PartieImaginaireNumerateur(variable),
                          f.PartieReelleDenominateur(variable), f.PartieImaginaireDenominateur(variable)})
        r.polynomes.push_back(p->TexteBrut());
    r.moduleEtArgument = f.CalculNumeriqueModuleEtArgument();
    return r;
}

void ComparerReleves(const Releve& obtenu, const Releve& attendu, const std::string& quoi) {
    EXPECT_EQ(obtenu.type, attendu.type) << quoi;
    EXPECT_EQ(obtenu.formes, attendu.formes) << quoi;
    EXPECT_EQ(obtenu.textes, attendu.textes) << quoi;
    EXPECT_EQ(obtenu.polynomes, attendu.polynomes) << quoi;
    EXPECT_EQ(obtenu.moduleEtArgument, attendu.moduleEtArgument) << quoi;
}

// The value of a form at the literals' values, j being the imaginary unit and a complex
// quantity counting with the value of its modulus quantity (as the modulus parts do).
std::complex<double> ValeurComplexe(const CFormePolynomiale& f, const CLitteral* j) {
    auto valeur = [j](const CLitteralPtr& l) -> std::complex<double> {
        if (l.get() == j) return {0, 1};
        if (const auto* c = dynamic_cast<const CLitteralComplexe*>(l.get())) return c->leModule->valeur;
        return l->valeur;
    };
    std::complex<double> somme = 0;
    for (const CTermeFP& t : f.t) {
        std::complex<double> terme = t.v;
        for (size_t i = 0; i < f.x.size(); ++i) terme *= std::pow(valeur(f.x[i]), t.p[i]);
        somme += terme;
    }
    for (size_t i = 0; i < f.facteur.size(); ++i) somme *= std::pow(valeur(f.facteur[i]), f.exposantFacteur[i]);
    return somme;
}

// A random polynomial tree of `termes` terms, each a small integer times up to three
// of the literals; two terms in three of the sign asked for.
PExpAlg Aleatoire(std::mt19937& gen, const std::vector<CLitteralPtr>& litteraux, int termes, bool negative) {
    std::uniform_int_distribution<int> coefficient(1, 4), facteurs(0, 3);
    std::uniform_int_distribution<size_t> choix(0, litteraux.size() - 1);
    PExpAlg somme;
    for (int k = 0; k < termes; ++k) {
        const bool moins = k % 3 == 2 ? !negative : negative;
        PExpAlg terme = N(moins ? -coefficient(gen) : coefficient(gen));
        for (int n = facteurs(gen); n > 0; --n) terme = P(std::move(terme), E(litteraux[choix(gen)]));
        somme = somme ? S(std::move(somme), std::move(terme)) : std::move(terme);
    }
    return somme;
}

// The modulus and argument given against the quotient z (the argument up to 2 pi).
void ComparerAuQuotient(const std::vector<double>& r, std::complex<double> z, const std::string& quoi) {
    ASSERT_EQ(r.size(), 2u) << quoi;
    EXPECT_NEAR(r[0], std::abs(z), 1e-9 * (1 + std::abs(z))) << quoi;
    if (std::abs(z) > 1e-9) {
        EXPECT_NEAR(std::remainder(r[1] - std::arg(z), 2 * pi), 0, 1e-9) << quoi;
    }
}

// Which of the kept denominator's parts, or of their opposites, the form is equal to.
std::string Place(const CFormePolynomiale& f, const CFractionComplexe::PartiesDenominateur& parties) {
    for (const auto& [nom, p] : {std::pair{"a", parties.a}, std::pair{"b", parties.b}}) {
        if (Decrire(f) == Decrire(*p)) return nom;
        PFormePolynomiale oppose = p->Copie();
        oppose->ChangerDeSigne();
        if (Decrire(f) == Decrire(*oppose)) return std::string("-") + nom;
    }
    return "other";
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
        // The modulus forms are taken from the final parts: without a complex literal,
        // each is its part itself.
        EXPECT_EQ(fc->fpaMod->Texte(), fc->fpa->Texte()) << c.quoi;
        EXPECT_EQ(fc->fpdMod->Texte(), fc->fpd->Texte()) << c.quoi;
        EXPECT_EQ(fc->fpaMod, fc->fpa) << c.quoi;
        EXPECT_EQ(fc->fpbMod, fc->fpb) << c.quoi;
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

// Over a kept denominator, a part without complex literal is its own modulus form (the
// same form, not a copy); a part with one has the modulus literal in its own.
TEST_F(CFractionComplexeTest, AKeptPartWithoutComplexLiteralIsItsOwnModulusForm) {
    std::shared_ptr<CFractionComplexe::PartiesDenominateur> garde;
    auto sansComplexe = Frac(S(E(V), Jx(E(R))), S(E(C), Jx(P(E(R), E(L)))));
    CFractionComplexe f(sansComplexe, garde);
    ASSERT_EQ(f.GetTypeFraction(), 6);
    EXPECT_EQ(f.fpcMod, f.fpc);
    EXPECT_EQ(f.fpdMod, f.fpd);
    EXPECT_EQ(f.fpaMod->Texte(), "Vrms ");
    std::shared_ptr<CFractionComplexe::PartiesDenominateur> autreGarde;
    CFractionComplexe g(Frac(E(R), S(E(C), Jx(P(E(V), E(L))))), autreGarde);
    EXPECT_EQ(g.fpcMod, g.fpc);
    EXPECT_NE(g.fpdMod, g.fpd);
    EXPECT_EQ(g.fpdMod->Texte(), "L Vrms ");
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
    const std::string avant = Parties(*fc);
    fc->RemplacementLitteraux(table);
    EXPECT_EQ(fc->fpa->x[0], autreX);
    EXPECT_EQ(fc->fpdMod->x[0], autreX);
    // A part that is its own modulus form is rebound once over: the same terms.
    EXPECT_EQ(Parties(*fc), avant);
    EXPECT_EQ(fc->fpaMod->Texte(), fc->fpa->Texte());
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

// Seeded random fractions over shared denominators, whose numerators' parts and signs
// lead the classification into every class and every sign change and exchange of the
// denominator's parts: each built over the kept parts is, form by form, text by text
// and in value, the fraction built alone, and its value is the quotient's at the
// literals' values; building the later ones changes none of the earlier ones, and new
// values of the literals are taken up by every one (the long parts keep their values).
TEST_F(CFractionComplexeTest, FractionsOverASharedDenominatorAreTheFractionsBuiltAlone) {
    std::mt19937 gen(61125);
    const std::vector<CLitteralPtr> litteraux = {a, b, c, x, y, R, C, L, V};
    auto tirerValeurs = [&] {
        std::uniform_real_distribution<double> valeur(0.5, 2.5);
        for (const auto& l : {a, b, c, x, y, R, C, L}) l->valeur = valeur(gen);
        V->leModule->valeur = valeur(gen);
    };
    tirerValeurs();
    auto partie = [&](int termes, bool negative) { return Aleatoire(gen, litteraux, termes, negative); };
    const std::pair<const char*, std::function<PExpAlg()>> denominateurs[] = {
        {"c", [&] { return partie(9, false); }},
        {"-c", [&] { return partie(9, true); }},
        {"j d", [&] { return Jx(partie(10, false)); }},
        {"-j d", [&] { return Jx(partie(10, true)); }},
        {"c + j d, c the longer", [&] { return S(partie(12, false), Jx(partie(8, false))); }},
        {"-c - j d, c the longer", [&] { return S(partie(12, true), Jx(partie(8, true))); }},
        {"-c + j d, d the longer", [&] { return S(partie(8, true), Jx(partie(12, false))); }},
        {"c - j d, d the longer", [&] { return S(partie(8, false), Jx(partie(12, true))); }},
        {"short c + j d", [&] { return S(partie(2, true), Jx(partie(2, false))); }},
        {"1", [] { return N(1); }},
        {"-1", [] { return N(-1); }},
        {"-2", [] { return N(-2); }},
        {"j", [&] { return E(j); }},
        {"-j", [&] { return Jx(N(-1)); }},
    };
    struct Construite {
        std::string quoi;
        std::shared_ptr<CFractionFP> originale;
        std::shared_ptr<CFractionComplexe> seule, partagee;
        Releve attendu;
    };
    std::vector<Construite> construites;
    std::shared_ptr<CFractionComplexe::PartiesDenominateur> garde;
    std::set<int32_t> classes;
    std::set<std::string> places;
    for (const auto& [nomDen, arbre] : denominateurs) {
        const PFormePolynomiale commun = F(arbre());
        const size_t premiere = construites.size();
        for (int k = 0; k < 16; ++k) {
            std::bernoulli_distribution presente(0.75), negative(0.5);
            std::uniform_int_distribution<int> termes(1, 6);
            PExpAlg re = presente(gen) ? partie(termes(gen), negative(gen)) : nullptr;
            PExpAlg im = presente(gen) ? partie(termes(gen), negative(gen)) : nullptr;
            PExpAlg num = re && im ? S(std::move(re), Jx(std::move(im))) : re ? std::move(re) : im ? Jx(std::move(im)) : N(0);
            Construite e;
            e.originale = std::make_shared<CFractionFP>();
            e.originale->num = F(num);
            e.originale->den = commun;
            e.quoi = std::string(nomDen) + " #" + std::to_string(k) + ": " + e.originale->num->Texte();
            e.seule = std::make_shared<CFractionComplexe>(Meme(*e.originale));
            e.partagee = std::make_shared<CFractionComplexe>(Meme(*e.originale), garde);
            ASSERT_TRUE(garde);
            EXPECT_EQ(garde->source, commun) << e.quoi;
            e.attendu = Relever(*e.seule, x);
            ComparerReleves(Relever(*e.partagee, x), e.attendu, e.quoi);
            const int32_t type = e.partagee->GetTypeFraction();
            ASSERT_GE(type, 1) << e.quoi;
            classes.insert(type);
            if (type != 1) {
                places.insert("c=" + Place(*e.partagee->fpc, *garde));
                places.insert("d=" + Place(*e.partagee->fpd, *garde));
            }
            const std::complex<double> z = ValeurComplexe(*e.originale->num, j.get()) / ValeurComplexe(*commun, j.get());
            ComparerAuQuotient(e.attendu.moduleEtArgument, z, e.quoi);
            construites.push_back(std::move(e));
        }
        for (size_t k = premiere; k < construites.size(); ++k)
            ComparerReleves(Relever(*construites[k].partagee, x), construites[k].attendu, construites[k].quoi);
    }
    EXPECT_EQ(classes, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (const char* place : {"c=a", "c=-a", "c=b", "c=-b", "d=a", "d=-a", "d=b", "d=-b"})
        EXPECT_EQ(places.count(place), 1u) << place;

    // Other denominators came after: every fraction still holds what it held.
    for (const auto& e : construites) ComparerReleves(Relever(*e.partagee, x), e.attendu, e.quoi);
    for (int tirage = 0; tirage < 2; ++tirage) {
        tirerValeurs();
        for (const auto& e : construites) {
            const Releve attendu = Relever(*e.seule, x);
            ComparerReleves(Relever(*e.partagee, x), attendu, e.quoi);
            const std::complex<double> z =
                ValeurComplexe(*e.originale->num, j.get()) / ValeurComplexe(*e.originale->den, j.get());
            ComparerAuQuotient(attendu.moduleEtArgument, z, e.quoi);
        }
    }
}

// Emptying one fraction, then rebinding another to new literals, over one kept
// denominator: the others keep their forms, texts and values, and so do the kept parts
// (a fraction built after them is still the fraction built alone).
TEST_F(CFractionComplexeTest, ResetAndRebindingOfOneFractionLeaveTheOthersAsTheyWere) {
    const std::pair<CLitteralPtr, double> valeurs[] = {{a, 1.5}, {b, 0.75}, {c, 2}, {x, 1.25},
                                                       {y, 0.5}, {R, 3},    {C, 0.2}, {L, 4}};
    for (const auto& [l, v] : valeurs) l->valeur = v;
    auto somme = [](std::initializer_list<PExpAlg> termes) {
        PExpAlg s;
        for (const auto& t : termes) s = s ? S(s, t) : t;
        return s;
    };
    // Real and imaginary parts of 8 and 9 terms: long enough to keep their values.
    auto denominateur = [&] {
        return S(somme({P(E(x), E(y)), E(R), P(E(C), E(L)), E(a), Opp(E(b)), P(E(c), E(x)), E(L), N(2)}),
                 Jx(somme({Opp(P(E(x), E(R))), Opp(E(C)), Opp(P(E(a), E(y))), E(L), Opp(E(c)), Opp(P(E(b), E(x))),
                           Opp(E(y)), N(-3), P(E(R), E(L))})));
    };
    const PFormePolynomiale commun = F(denominateur());
    const PExpAlg numerateurs[] = {E(R), Opp(E(L)), S(P(E(x), E(a)), Jx(E(V))), Jx(Opp(E(x))),
                                   S(Opp(E(C)), Jx(Opp(E(y)))), S(E(a), Jx(E(b)))};
    std::shared_ptr<CFractionComplexe::PartiesDenominateur> garde;
    std::vector<std::shared_ptr<CFractionFP>> originales;
    std::vector<std::shared_ptr<CFractionComplexe>> fractions;
    std::vector<Releve> releves;
    for (const auto& n : numerateurs) {
        auto f = std::make_shared<CFractionFP>();
        f->num = F(n);
        f->den = commun;
        originales.push_back(f);
        fractions.push_back(std::make_shared<CFractionComplexe>(Meme(*f), garde));
        releves.push_back(Relever(*fractions.back(), x));
    }
    const std::string a0 = Decrire(*garde->a), b0 = Decrire(*garde->b);
    auto inchangees = [&](std::initializer_list<size_t> sauf, const std::string& quand) {
        for (size_t k = 0; k < fractions.size(); ++k)
            if (std::find(sauf.begin(), sauf.end(), k) == sauf.end())
                ComparerReleves(Relever(*fractions[k], x), releves[k], quand + " #" + std::to_string(k));
        EXPECT_EQ(Decrire(*garde->a), a0) << quand;
        EXPECT_EQ(Decrire(*garde->b), b0) << quand;
    };

    fractions[1]->Reset();
    EXPECT_EQ(fractions[1]->GetTypeFraction(), releves[1].type);
    for (const auto& p : Formes(*fractions[1])) {
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->t.empty());
        EXPECT_TRUE(p->x.empty());
    }
    inchangees({1}, "after the reset");

    // New literals of the same notations, of other values.
    CListeLitteraux table(0);
    auto autreX = Lit("x", 4, 10, 7.5), autreR = Lit("R", 6, 10, 0.25);
    table.Ajouter(autreX, true);
    table.Ajouter(autreR, true);
    CFractionComplexe seule(Meme(*originales[2]));
    seule.RemplacementLitteraux(table);
    fractions[2]->RemplacementLitteraux(table);
    ComparerReleves(Relever(*fractions[2], autreX), Relever(seule, autreX), "rebound");
    for (const auto& p : {fractions[2]->fpc, fractions[2]->fpd, fractions[2]->fpcMod, fractions[2]->fpdMod}) {
        EXPECT_GT(p->IndexDeVariable(autreX.get()), 0);
        EXPECT_EQ(p->IndexDeVariable(x.get()), 0);
    }
    // Its value is the quotient's at the new literals' values.
    x->valeur = autreX->valeur;
    R->valeur = autreR->valeur;
    ComparerAuQuotient(fractions[2]->CalculNumeriqueModuleEtArgument(),
                       ValeurComplexe(*originales[2]->num, j.get()) / ValeurComplexe(*commun, j.get()), "rebound");
    x->valeur = 1.25;
    R->valeur = 3;
    inchangees({1, 2}, "after the rebinding");
    for (size_t k : {0, 3, 4, 5})
        for (const auto& p : {fractions[k]->fpc, fractions[k]->fpd, fractions[k]->fpcMod, fractions[k]->fpdMod})
            EXPECT_GT(p->IndexDeVariable(x.get()), 0) << k;

    // The kept parts serve again as they were.
    auto f = std::make_shared<CFractionFP>();
    f->num = F(S(Opp(E(c)), Jx(E(R))));
    f->den = commun;
    CFractionComplexe apres(Meme(*f), garde);
    ComparerReleves(Relever(apres, x), Relever(CFractionComplexe(Meme(*f)), x), "built after");
}
