// The equation checker on solved DC circuits: the verdict texts, the refusals of
// the construction, homogeneity, identity, constants only (exact decimal values),
// and the oracle test: on seeded random resistor networks with sources, the true
// node, mesh and Ohm laws written from an independent nodal analysis are judged
// correct, and each perturbed law gets the verdict of its error.
#include <chrono>
#include <cmath>
#include <map>
#include <new>
#include <random>
#include <set>
#include <thread>

#include "CircuitVerifieTestSupport.h"
#include "common/MemoirePolynomesTestSupport.h"
#include "analysis/CCircuit.h"
#include "analysis/CDipoleResistance.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "algebra/CLitteralCompose.h"
#include "core/CInstrument.h"
#include "formulas/CCorrection.h"
#include "formulas/CEditeurFormule2D.h"
#include "formulas/CVerificateurEquation.h"
#include "formulas/ModuleEquationExacte.h"
#include "platform/Beep.h"
#include "platform/Cede.h"
#include "platform/Timer.h"

using namespace solveur_test;

namespace {

// A term of a law: coefficient x quantity, the quantity as text and value.
struct Terme {
    int coef;
    std::string texte;
    double valeur;
    char genre;  // 'I' current, 'U' voltage, 'E' source, 'P' R*I product, 'N' other
};
using Loi = std::vector<Terme>;

double Residu(const Loi& l) {
    double s = 0, echelle = 0;
    for (auto& t : l) {
        s += t.coef * t.valeur;
        echelle += std::fabs(t.valeur);
    }
    return std::fabs(s) / (1 + echelle);
}
bool Tient(const Loi& l) { return Residu(l) < 1e-9; }

// Terms of positive coefficient on the left, the others moved to the right, with a
// few moved across at random; "0" for an empty side.
std::string Texte(const Loi& l, std::mt19937& rng, std::vector<bool>* aGauche = nullptr) {
    std::vector<bool> g(l.size());
    for (size_t k = 0; k < l.size(); ++k) g[k] = (l[k].coef > 0) != (rng() % 4 == 0);
    if (aGauche) g = *aGauche;
    auto cote = [&](bool gauche) {
        std::string s;
        for (size_t k = 0; k < l.size(); ++k) {
            if (g[k] != gauche) continue;
            const int c = gauche ? l[k].coef : -l[k].coef;
            if (s.empty()) s = (c < 0 ? "-" : "") + l[k].texte;
            else s += (c < 0 ? " - " : " + ") + l[k].texte;
        }
        return s.empty() ? std::string("0") : s;
    };
    return cote(true) + " = " + cote(false);
}

// The law the recognisers should name for a false law of unit coefficients.
int32_t CodeDeForme(const Loi& l) {
    auto tous = [&](auto f) { return std::all_of(l.begin(), l.end(), f); };
    if (l.size() >= 2 && tous([](const Terme& t) { return t.genre == 'I'; })) return 12;
    if (l.size() >= 2 && tous([](const Terme& t) { return t.genre == 'U' || t.genre == 'E'; })) return 13;
    auto v = [](const Terme& t) { return t.genre == 'U' || t.genre == 'E'; };
    if (l.size() == 2 && ((v(l[0]) && l[1].genre == 'P') || (l[0].genre == 'P' && v(l[1])))) return 14;
    if (l.size() >= 1 && tous([&](const Terme& t) { return v(t) || t.genre == 'P'; })) return 15;
    return 10;
}

// A single term's sign flipped makes the law hold.
bool UnSigneSuffit(const Loi& l) {
    for (size_t k = 0; k < l.size(); ++k) {
        Loi m = l;
        m[k].coef = -m[k].coef;
        if (Tient(m)) return true;
    }
    return false;
}

class VerificateurEquation : public verificateur_test::CircuitVerifie {
protected:
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
        CInstrument::ChangementRegime(0);
        verificateur_test::CircuitVerifie::TearDown();
    }
    void Resoudre() {
        Allumer();
        if (HasFatalFailure()) return;
        verificateur = std::make_unique<CVerificateurEquation>(circuit, true);
        ASSERT_TRUE(reseau.Oracle(v, i));
    }
    CCorrection Verifier(const std::string& texte) {
        auto c = verificateur->VerificationEquation(texte);
        EXPECT_TRUE(c);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        return c ? *c : CCorrection{};
    }

    // E between 1 and ground behind R1, R2 to ground: a divider with its meters.
    void Diviseur(double e, double r1, double r2) {
        Source("E", e, 1, 0);
        Ampere("I1", 1, 2);
        Resistance("R1", r1, 2, 3);
        Volt("U1", 2, 3);
        Resistance("R2", r2, 3, 0);
        Volt("U2", 3, 0);
        Resoudre();
    }

    std::unique_ptr<CVerificateurEquation> verificateur;
    std::vector<double> v, i;
};

TEST_F(VerificateurEquation, VerdictTextsOfTheConstructionAndTheTests) {
    Diviseur(10, 1000, 4700);
    struct Cas {
        std::string texte, annotation, conseil;
        int32_t code, aide;
    };
    const std::string entrer = "Enter a formula using the litterals defined in the circuit, and conaining a =";
    const std::string termes = "The terms of a sum or a difference should have the same unit.";
    const std::vector<Cas> cas = {
        {"U1 + U2", "= missing", "", 1, 0},
        {"=", "Missing expression before =", entrer, 3, 0},
        {"U1 + U2=", "Missing expression after =", entrer, 3, 0},
        {"U1 + U2 = E", "Correct equation", "", 0, 0},
        {"U1 = R1*I1", "Correct equation", "", 0, 0},
        {"U1 - U1 = 0", "After simplifying this equation, it can be written as 0 = 0.", "", 9, 0},
        {"U1 + E = E + U1", "After simplifying this equation, it can be written as 0 = 0.", "", 9, 0},
        {"U1 = I1", "Non homogeneous equation", "The terms on each side of = should have the same unit", 3, 6},
        {"U1 + I1 = U2", "The left side of equation is not homgeneous", termes, 3, 7},
        {"U1 = R1*I1 + I1", "The right side of equation is not homogeneous", termes, 3, 7},
        {"U1 + I1 = 0", "The left side of equation is not homgeneous", termes, 3, 7},
        {"U1 + U2 + E = 0", "Incorrect equation. Sign error", "", 11, 0},
        {"U1 = -R1*I1", "Incorrect equation. Sign error", "", 11, 0},
        {"U1 = R2*I1", "Incorrect use of Ohm's law", "", 14, 8},
        {"U1 + U1 = E", "Incorrect equation", "", 10, 0},
        {"U1 + U2 = 2*E", "Incorrect equation", "", 10, 0},
        {"U2 = E", "Incorrect addition of voltages", "", 13, 10},
        {"U1 + R1*I1 = E", "Incorrect mesh equation", "", 15, 9},
        {"sqrt(U1*U1) = U1", "The equation should not contain  any mathematical function.", "", 3, 0},
        {"R2/R1 = 4.7", "Correct expression", "", 0, 0},
        {"R1 = R2", "Equation with constant terms only and not numerically verified", "", 7, 0},
        {"R1/(R2 - 4.7*R1) = 1", "Error while computing the numerical value of expression. Division by 0", "", 4, 0},
    };
    for (const auto& c : cas) {
        const auto r = Verifier(c.texte);
        EXPECT_EQ(r.annotation, c.annotation) << c.texte;
        EXPECT_EQ(r.conseil, c.conseil) << c.texte;
        EXPECT_EQ(r.typeErreur, c.code) << c.texte;
        EXPECT_EQ(r.indexAideDansDoc, c.aide) << c.texte;
        EXPECT_EQ(r.formuleVerifiee, c.texte);
        EXPECT_EQ(r.texteEquationCorrigee.empty(), c.code != 11) << c.texte;
    }
    // A second "=" stays in the right side, which does not parse.
    const auto r = Verifier("U1 = U2 = E");
    EXPECT_EQ(r.annotation.rfind("Incorrect equation. ", 0), 0u) << r.annotation;
    EXPECT_EQ(r.typeErreur, 3);
}

TEST_F(VerificateurEquation, SignErrorsAreMendedInTheOrderOfTheSearch) {
    Diviseur(10, 1000, 4700);
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"U1 - U2 = E", "U1 + U2 = E"},           // left side first, a binary minus
        {"U1 + U2 = -E", "U1 + U2 = E"},          // the right side's leading unary minus removed
        {"U1 + U2 =  - E", "U1 + U2 =   E"},      // only blanks before it: unary
        {"U2 = E + U1", "U2 = E - U1"},
        {"U1 = E +U2", "U1 = E -U2"},
        {"-E = (U1 - U2)", "-E = (-U1 - U2)"},    // a minus inserted after "(" comes last
        {"-E = (-U1 + U2)", "-E = (-U1 - U2)"},
        {"E = (-U1 - U2)", "-E = (-U1 - U2)"},    // the left side's leading minus first
        {"U1 = -R1*I1", "-U1 = -R1*I1"},
        {"U1 = R1*(-I1)", "-U1 = R1*(-I1)"},
        {"-U1 = R1*(I1)", "U1 = R1*(I1)"},
        {"0 = R1*(-I1) - U1", "0 = R1*(I1) - U1"},  // the minus after "(" is unary, removed
        {"-U2 = R2*I1", "U2 = R2*I1"},
        {"U2 = -(R2*I1)", "-U2 = -(R2*I1)"},
        {"U1 + U2 = (-E)", "U1 + U2 = (E)"},
        {"U1 + U2 = (E*(-1))", "U1 + U2 = (E*(1))"},
        {"U1 = U2 - E", "-U1 = U2 - E"},          // phase 2 after phase 1 found nothing on the left
    };
    for (const auto& [texte, corrige] : cas) {
        const auto r = Verifier(texte);
        EXPECT_EQ(r.typeErreur, 11) << texte;
        EXPECT_EQ(r.annotation, "Incorrect equation. Sign error") << texte;
        EXPECT_EQ(r.texteEquationCorrigee, corrige) << texte;
    }
}

TEST_F(VerificateurEquation, AMalformedTextIsRefusedWithItsReason) {
    // Split at its first "=", a malformed text would leave sides that the engine refuses
    // without a message of its own: every refusal names its reason and how to mend it.
    Diviseur(10, 1000, 4700);
    using E = CEditeurFormule2D;
    const std::string p = "Incorrect equation. ";
    const std::string kExposant = "A power takes as exponent a whole number, neither negative nor too large";
    const std::string kConseilExposant = "Write the exponent as a whole number, as in x^2.";
    struct Cas {
        std::string texte, annotation, conseil;
    };
    const std::vector<Cas> cas = {
        {"E/(R1=-U1/R2)", p + E::kEgalEntreParentheses, E::kConseilEgalEntreParentheses},
        {"U1/E=R1/(R1+R2", p + E::kParentheseNonFermee + "(R1+R2", E::kConseilParentheseNonFermee},
        {"U1=E*R2/(R1+R2", p + E::kParentheseNonFermee + "(R1+R2", E::kConseilParentheseNonFermee},
        {"U1=E*R2/(R1+R2))", p + E::kParentheseNonOuverte + "U1=E*R2/(R1+R2))", E::kConseilParentheseNonOuverte},
        {"(U1=E*R2/(R1+R2+R1+R2+R1", p + E::kEgalEntreParentheses, E::kConseilEgalEntreParentheses},
        {"U1=(E*R2/(R1+R2+R1+R2+R1", p + E::kParentheseNonFermee + "(E*R2/(R1+R2+R1+\u2026", E::kConseilParentheseNonFermee},
        {"U1=[E*R2)", p + E::kCrochet + "[E*R2)", E::kConseilCrochet},
        {"U1=(E*R2]", p + E::kCrochet + "]", E::kConseilCrochet},
        {"U1+U2+U1+U2+U1+U2=E)", p + E::kParentheseNonOuverte + "\u20262+U1+U2+U1+U2=E)", E::kConseilParentheseNonOuverte},
        {"U1 = U2 = E", p + E::kPlusieursEgal, E::kConseilPlusieursEgal},
        {"U1==E", p + E::kPlusieursEgal, E::kConseilPlusieursEgal},
        {"U1^2.5=E", p + kExposant, kConseilExposant},
        {"R1^-1 = 1/R1", p + kExposant, kConseilExposant},
        {"R1^(-1) = 1/R1", p + kExposant, kConseilExposant},
        {"R1^1001 = R1", p + kExposant, kConseilExposant},
        {"R1^2^ 0.5 = R1", p + kExposant, kConseilExposant},
        // Exponents the engine takes, on a sum whose power passes its budget.
        {"U1 = (R1+R2+E+U2+I1)^40", p + "The expression is too large to be checked", "Check a shorter equation."},
        {"U1 = (R1+R2+E+U2+I1) ^ 30 * R1^2", p + "The expression is too large to be checked", "Check a shorter equation."},
        {"U1=[E]", p + E::kCrochet + "[E]", E::kConseilCrochet},
        {"U1=E#", p + "The character # cannot stand in an equation", "Delete it."},
        {"U1*+U2=E", p + "An operator stands next to another operator", "Write a term between them, or delete one."},
        {"U1=E+", p + "An operator stands at the start or the end of a side or of a bracket",
         "Write a term on each side of it, or delete it."},
        {"U1=(*E)", p + "An operator stands at the start or the end of a side or of a bracket",
         "Write a term on each side of it, or delete it."},
        {"U1=()", p + "Empty parentheses", ""},
        {"  =U1", "Missing expression before =", "Enter a formula using the litterals defined in the circuit, and conaining a ="},
        {"U1=  ", "Missing expression after =", "Enter a formula using the litterals defined in the circuit, and conaining a ="},
    };
    for (const auto& c : cas) {
        const auto r = Verifier(c.texte);
        EXPECT_EQ(r.annotation, c.annotation) << c.texte;
        EXPECT_EQ(r.conseil, c.conseil) << c.texte;
        EXPECT_EQ(r.typeErreur, 3) << c.texte;
    }
}

TEST_F(VerificateurEquation, RandomMalformedTextsNeverGetABareVerdict) {
    // Texts of the characters an equation is made of, in any order: whatever the verdict,
    // a refusal says why.
    Diviseur(10, 1000, 4700);
    std::mt19937 alea(20261219);
    const std::vector<std::string> pieces = {"U1", "U2", "E", "R1", "I1", "2", "0.5", ".", " ", "+", "-", "*",
                                             "/", "^", "(", ")", "[", "]", "=", "=", "sqrt", "#"};
    for (int k = 0; k < 600; ++k) {
        std::string t;
        const int n = std::uniform_int_distribution<int>(1, 14)(alea);
        for (int i = 0; i < n; ++i) t += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(alea)];
        const auto r = Verifier(t);
        ASSERT_FALSE(r.annotation.empty()) << t;
        ASSERT_NE(r.annotation, "Incorrect equation. ") << t;
        ASSERT_NE(r.annotation, "Incorrect equation.") << t;
    }
}

TEST_F(VerificateurEquation, RefusalsOfNotationsAndTheLeftSideFirst) {
    Diviseur(10, 1000, 4700);
    auto r = Verifier("X1 = U1");
    EXPECT_EQ(r.typeErreur, 3);
    EXPECT_NE(r.annotation.find("Notation non defined in the circuit"), std::string::npos) << r.annotation;
    // A literal of the solution that is no quantity of the schema.
    auto interne = solution->litteraux->LitteralNumero(1);
    ASSERT_TRUE(interne);
    solution->notationGrandeurNumeriqueSchema = {"", "U1", "U2", "E", "I1"};
    r = Verifier("U1 = R1*I1");
    EXPECT_EQ(r.annotation, "R1 : notation not allowed");
    r = Verifier("= U1 +");  // left refused first, the right one never looked at
    EXPECT_EQ(r.annotation, "Missing expression before =");
}

TEST_F(VerificateurEquation, ConstantsOnlyDecideExactlyOnDecimalValues) {
    Source("E", 1.5, 1, 0);
    Ampere("I1", 1, 2);
    Resistance("R1", 0.1, 2, 3);
    Resistance("R2", 0.2, 3, 4);
    Resistance("R3", 2.2, 4, 0);
    Resistance("R4", 0.3, 1, 0);
    Resoudre();
    struct Cas {
        std::string texte;
        int32_t code;
    };
    // In doubles 0.1 + 0.2 is not 0.3: the verdicts below hold only when the values
    // are read as the decimals they were typed as.
    const std::vector<Cas> cas = {
        {"R1 + R2 = R4", 0},
        {"R4/(R1 + R2) = 1", 0},
        {"R3/R1 = 22", 0},
        {"R3/R1 = 21", 7},
        {"R1/(R1 + R2 - R4) = 1", 4},
        {"(R1 + R2)^2 = R4^2", 0},
        {"3*R1*E/(R4*E) = 1", 0},
        {"R1/R4 = 0.333", 7},
    };
    for (const auto& c : cas) {
        const auto r = Verifier(c.texte);
        EXPECT_EQ(r.typeErreur, c.code) << c.texte << " " << r.annotation;
        if (c.code == 0) {
            EXPECT_EQ(r.annotation, "Correct expression") << c.texte;
        }
    }
    // Typed decimals are the decimals typed: 0.1 + 0.2 is 0.3 in every test.
    const std::vector<Cas> typees = {
        {"0.1*R1 + 0.2*R1 = 0.3*R1", 9},
        {"R1*0.3 = (0.1 + 0.2)*R1", 9},
        {"I1*(0.1*R1 + 0.2*R1) = 0.3*R1*I1", 9},
        {"0.3*I1*(R1 + R2 + R3) = (0.1 + 0.2)*E", 0},
        {"0.3*I1*(R1 + R2 + R3) = -(0.1 + 0.2)*E", 11},
        {"R1*(1e16 + 1) = R1*1e16", 7},
    };
    for (const auto& c : typees) {
        const auto r = Verifier(c.texte);
        EXPECT_EQ(r.typeErreur, c.code) << c.texte << " " << r.annotation;
    }
    // The currents of decimal resistors are exact too.
    EXPECT_EQ(Verifier("I1*(R1 + R2 + R3) = E").annotation, "Correct equation");
    EXPECT_EQ(Verifier("I1*(R4 + R3) = E*(R4 + R3)/(R1 + R2 + R3)").annotation, "Correct equation");
}

TEST_F(VerificateurEquation, CircuitOffGivesNoVerdictAndABusyEngineABlankOne) {
    Diviseur(10, 1000, 4700);
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(circuit->Litteraux(), true));
    int bips = 0;
    auto ancien = platform::SetBeepHook([&] { ++bips; });
    auto c = verificateur->VerificationEquation("U1 + U2 = E");
    platform::SetBeepHook(ancien);
    ModuleExpAlg::FinUtilisationCExpAlg();
    ASSERT_TRUE(c);
    EXPECT_EQ(bips, 1);
    EXPECT_TRUE(c->annotation.empty() && c->conseil.empty() && c->formuleVerifiee.empty());
    EXPECT_EQ(c->typeErreur, 0);
    EXPECT_TRUE(verificateur->NotationsGrandeursComplexes().empty());
    EXPECT_EQ(verificateur->NotationsGrandeurs(), notations);
    EXPECT_EQ(verificateur->GetClassID(), "CVerificateurEquation");
    EXPECT_TRUE(verificateur->EstUnInstrumentDeMesure());
    solution->correcte = false;
    EXPECT_FALSE(verificateur->VerificationEquation("U1 + U2 = E"));
    EXPECT_TRUE(verificateur->NotationsGrandeurs().empty());
}

TEST_F(VerificateurEquation, RandomNetworksTrueLawsAreCorrectAndPerturbedOnesGetTheirVerdict) {
    std::mt19937 rng(20261217);
    const std::vector<double> resistances = {0.1, 0.22, 1, 1.5, 2.2, 3.3, 4.7, 10, 15, 22, 47, 68, 100, 470, 1000, 2200};
    int lois = 0, perturbees = 0;
    std::set<int32_t> vus;
    for (int essai = 0; essai < 12; ++essai) {
        SCOPED_TRACE("network " + std::to_string(essai));
        TearDown();
        SetUp();
        reseau = Reseau{};
        notations.clear();
        const int noeuds = 3 + static_cast<int>(rng() % 3);
        // Branches of the graph: a spanning tree plus chords.
        std::vector<std::pair<int, int>> aretes;
        for (int n = 1; n < noeuds; ++n) aretes.push_back({static_cast<int>(rng() % n), n});
        const int cordes = 1 + static_cast<int>(rng() % 3);
        for (int k = 0; k < cordes; ++k) {
            int a = static_cast<int>(rng() % noeuds), b = static_cast<int>(rng() % noeuds);
            if (a != b) aretes.push_back({a, b});
        }
        struct Branche {
            int a, b, element;
            bool source;
            std::string k;
        };
        std::vector<Branche> branches;
        std::vector<double> valeursR = resistances;
        std::shuffle(valeursR.begin(), valeursR.end(), rng);
        int interne = noeuds;
        for (size_t k = 0; k < aretes.size(); ++k) {
            const auto [a, b] = aretes[k];
            const std::string s = std::to_string(k + 1);
            const int m = interne++;
            Ampere("I" + s, a, m);
            // Sources on branches of the spanning tree only: no loop of sources.
            const bool source = k == 0 || (static_cast<int>(k) < noeuds - 1 && rng() % 3 == 0);
            int el;
            if (source) {
                el = Source("E" + s, 1 + static_cast<double>(rng() % 24) / 2, m, b);
            } else {
                el = Resistance("R" + s, valeursR[k % valeursR.size()], m, b);
                Volt("U" + s, m, b);
            }
            branches.push_back({a, b, el, source, s});
        }
        Resoudre();
        if (HasFatalFailure()) return;
        auto courant = [&](const Branche& br) { return i[static_cast<size_t>(br.element)]; };
        auto chute = [&](const Branche& br) {  // V(a) - V(b) across the branch
            return v[static_cast<size_t>(br.a)] - v[static_cast<size_t>(br.b)];
        };
        auto termeChute = [&](const Branche& br, int coef) {
            if (!br.source) return Terme{coef, "U" + br.k, chute(br), 'U'};
            // The source's sign from the solve: its e.m.f. is a drop or a rise.
            const double e = reseau.elements[static_cast<size_t>(br.element)].valeur();
            const int s = chute(br) * e > 0 ? 1 : -1;
            return Terme{coef * s, "E" + br.k, e, 'E'};
        };
        std::vector<Loi> vraies;
        // Node laws.
        for (int n = 0; n < noeuds; ++n) {
            Loi l;
            for (auto& br : branches) {
                if (br.a == br.b) continue;
                if (br.a == n) l.push_back({1, "I" + br.k, courant(br), 'I'});
                if (br.b == n) l.push_back({-1, "I" + br.k, courant(br), 'I'});
            }
            if (l.size() >= 2) vraies.push_back(l);
        }
        // Ohm's laws.
        for (auto& br : branches) {
            if (br.source) continue;
            const double r = reseau.elements[static_cast<size_t>(br.element)].valeur();
            vraies.push_back({{1, "U" + br.k, chute(br), 'U'}, {-1, "R" + br.k + "*I" + br.k, r * courant(br), 'P'}});
        }
        // Mesh laws: each chord closed through the spanning tree.
        for (size_t c = static_cast<size_t>(noeuds - 1); c < branches.size(); ++c) {
            std::vector<int> parent(static_cast<size_t>(noeuds), -1);
            std::vector<int> parBranche(static_cast<size_t>(noeuds), -1);
            for (int n = 1; n < noeuds; ++n) {
                parent[static_cast<size_t>(n)] = branches[static_cast<size_t>(n - 1)].a;
                parBranche[static_cast<size_t>(n)] = n - 1;
            }
            auto chemin = [&](int n) {  // branches from n up to the root, each with its direction
                std::vector<std::pair<int, int>> p;
                while (n != 0) {
                    p.push_back({parBranche[static_cast<size_t>(n)], -1});  // tree branch runs parent -> n
                    n = parent[static_cast<size_t>(n)];
                }
                return p;
            };
            const auto& corde = branches[c];
            // Loop: a -> b along the chord, then b up to the root, then down to a.
            Loi l;
            std::map<int, int> compte;
            compte[static_cast<int>(c)] += 1;
            for (auto [k, d] : chemin(corde.b)) compte[k] += d;
            for (auto [k, d] : chemin(corde.a)) compte[k] -= d;
            for (auto [k, d] : compte)
                if (d != 0) l.push_back(termeChute(branches[static_cast<size_t>(k)], d));
            if (l.size() >= 2) vraies.push_back(l);
            // The same mesh with Ohm's law in place of the resistors' voltages.
            Loi o = l;
            for (auto& t : o)
                if (t.genre == 'U') t = {t.coef, "R" + t.texte.substr(1) + "*I" + t.texte.substr(1), t.valeur, 'P'};
            if (l.size() >= 2) vraies.push_back(o);
        }
        for (const auto& loi : vraies) {
            ASSERT_TRUE(Tient(loi)) << Texte(loi, rng);
            const std::string texte = Texte(loi, rng);
            const auto r = Verifier(texte);
            EXPECT_EQ(r.annotation, "Correct equation") << texte;
            ++lois;
            // Perturbations: one sign, one term dropped, one quantity swapped, one side scaled.
            std::vector<std::pair<std::string, Loi>> fausses;
            {
                Loi m = loi;
                const size_t k = rng() % m.size();
                m[k].coef = -m[k].coef;
                fausses.push_back({"flip", m});
            }
            if (loi.size() >= 3) {
                Loi m = loi;
                m.erase(m.begin() + static_cast<long>(rng() % m.size()));
                fausses.push_back({"drop", m});
            }
            for (auto& br : branches) {
                // Swap a current, or a resistor's voltage, for one the law does not hold.
                Loi m = loi;
                bool fait = false;
                for (auto& t : m) {
                    const bool pris = std::any_of(m.begin(), m.end(), [&](const Terme& x) {
                        return x.texte == "I" + br.k || x.texte == "U" + br.k || x.texte.find("*I" + br.k) != std::string::npos;
                    });
                    if (fait || pris) break;
                    if (t.genre == 'I') t = {t.coef, "I" + br.k, courant(br), 'I'};
                    else if (t.genre == 'U' && !br.source) t = {t.coef, "U" + br.k, chute(br), 'U'};
                    else continue;
                    fait = true;
                }
                if (fait) {
                    fausses.push_back({"swap", m});
                    break;
                }
            }
            for (auto& [quoi, m] : fausses) {
                if (Tient(m)) continue;
                const std::string t = Texte(m, rng);
                const auto rf = Verifier(t);
                // Sources' e.m.f. only: the constants-only test decides first.
                const bool constantes =
                    std::all_of(m.begin(), m.end(), [](const Terme& x) { return x.genre == 'E'; });
                const int32_t attendu = constantes ? 7 : UnSigneSuffit(m) ? 11 : CodeDeForme(m);
                EXPECT_EQ(rf.typeErreur, attendu) << quoi << ": " << t << " from " << texte << " " << rf.annotation;
                vus.insert(rf.typeErreur);
                ++perturbees;
            }
            // Scaled: the right side doubled.
            std::vector<bool> cote(loi.size());
            for (size_t k = 0; k < loi.size(); ++k) cote[k] = k + 1 < loi.size();
            std::string droite = Texte(loi, rng, &cote);
            droite = droite.substr(droite.find('=') + 2);
            std::string gauche = Texte(loi, rng, &cote);
            gauche = gauche.substr(0, gauche.find('=') - 1);
            Loi m = loi;
            m.back().coef *= 2;
            if (!Tient(m)) {
                const bool signe = UnSigneSuffit(m);
                const std::string t = gauche + " = 2*(" + droite + ")";
                const auto rs = Verifier(t);
                const bool constantes =
                    std::all_of(m.begin(), m.end(), [](const Terme& x) { return x.genre == 'E'; });
                EXPECT_EQ(rs.typeErreur, constantes ? 7 : signe ? 11 : 10) << t;
                vus.insert(rs.typeErreur);
                ++perturbees;
            }
            // Not homogeneous: a current where a voltage stands, or a current added to R*I.
            if (loi.size() == 2 && loi[1].genre == 'P') {
                auto rh = Verifier("I1 = " + loi[1].texte);
                EXPECT_EQ(rh.annotation, "Non homogeneous equation");
                EXPECT_EQ(rh.indexAideDansDoc, 6);
                rh = Verifier(loi[0].texte + " = " + loi[1].texte + " + I1");
                EXPECT_EQ(rh.annotation, "The right side of equation is not homogeneous");
                EXPECT_EQ(rh.indexAideDansDoc, 7);
            }
        }
    }
    EXPECT_GT(lois, 60);
    EXPECT_GT(perturbees, 60);
    // Every kind of verdict of a false law was met.
    for (int32_t code : {10, 11, 12, 14, 15}) EXPECT_TRUE(vus.count(code)) << code;
}

// A quantity defined by a user formula: its homogeneity is judged when its unit is one
// the dimension tables know, and skipped when it is not.
TEST_F(VerificateurEquation, HomogeneityOfUserQuantitiesFollowsTheirUnit) {
    Diviseur(10, 1000, 4700);
    auto connue = std::make_shared<CLitteralCompose>("X", "U1", "V");
    auto inconnue = std::make_shared<CLitteralCompose>("Y", "U1", "m");
    for (const auto& l : {connue, inconnue}) {
        solution->litteraux->Ajouter(l, true);
        solution->notationGrandeurNumeriqueSchema.push_back(l->Notation());
    }
    auto r = Verifier("X = I1");
    EXPECT_EQ(r.annotation, "Non homogeneous equation");
    EXPECT_EQ(r.indexAideDansDoc, 6);
    r = Verifier("U1 = X + I1");
    EXPECT_EQ(r.annotation, "The right side of equation is not homogeneous");
    // A unit the tables do not know: no homogeneity verdict, the other tests decide.
    r = Verifier("Y = I1");
    EXPECT_NE(r.typeErreur, 3) << r.annotation;
    EXPECT_EQ(r.annotation, "Incorrect equation");
    r = Verifier("U1 = Y + I1");
    EXPECT_NE(r.typeErreur, 3) << r.annotation;
    EXPECT_EQ(Verifier("Y - Y = 0").typeErreur, 9);
}

// The exact reading of two sides: what it decides, and what it leaves to the engine.
TEST_F(VerificateurEquation, ExactReadingOfTheTypedSides) {
    Diviseur(10, 1000, 4700);
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(circuit->Litteraux(), true));
    struct Cas {
        std::string g, d;
        bool fractions;
        int32_t attendu;
    };
    const std::vector<Cas> cas = {
        {"0.1*R1 + 0.2*R1", "0.3*R1", false, 1},
        {"R1*(1e16 + 1)", "R1*1e16", false, 0},
        {"U1 + U2", "E", false, 0},               // the solved quantities as variables
        {"U1 + U2", "E", true, 1},                // as their result fractions
        {"U1*(R1 + R2)", "R1*E", true, 1},
        {"(U1 + U2)^2", "E^2", true, 1},
        {"-(U1) - (-(-U2))", "-E", true, 1},
        {"-(U1) - -(-U2)", "-E", true, -1},      // two signs in a row: the engine refuses it
        {"2 R1 I1", "2*U1", true, 1},             // implicit products
        {"U1 + U2", "2*E", true, 0},
        {"R1^(1/2)", "R1", false, -1},            // a fractional exponent
        {"R1/(R2 - R2)", "1", false, ModuleEquationExacte::kDivisionParZero},
        {"U1/(U1 + U2 - E)", "1", true, ModuleEquationExacte::kDivisionParZero},  // 0 in the circuit
        {"U1 +", "E", true, -1},                  // no tree
        // Read as the engine reads them: powers from the left, signs where it takes them.
        {"2^3^2", "64", false, 1},
        {"2^3^2", "512", false, 0},
        {"R1^2^3", "R1^6", false, 1},
        {"R1^(2^3)", "R1^8", false, 1},
        {"-R1^2", "-(R1^2)", false, 1},
        {"R1^-1", "1/R1", false, -1},             // a sign after "^"
        {"R1^(0-1)", "1/R1", false, -1},          // a negative exponent
        {"R1*-R2", "-(R1*R2)", false, -1},        // a sign after "*"
        {"+R1", "R1", false, -1},                 // a leading plus
    };
    for (const auto& c : cas)
        EXPECT_EQ(ModuleEquationExacte::gDifferenceNulle(c.g, c.d, c.fractions, false), c.attendu) << c.g << " = " << c.d;
    EXPECT_EQ(ModuleEquationExacte::gValeurDifferenceNulle("R2/R1", "4.7", false), 1);
    EXPECT_EQ(ModuleEquationExacte::gValeurDifferenceNulle("R2/R1", "4.70000001", false), 0);
    EXPECT_EQ(ModuleExpAlg::errExp, 1);
    EXPECT_TRUE(ModuleExpAlg::listeSymboles.empty());
    ModuleExpAlg::FinUtilisationCExpAlg();
}


// Powers of powers read as the engine reads them, a^b^c being (a^b)^c, in every test
// of the checker; negative and fractional exponents are refused as the engine
// refuses them. The verdicts are worked out by hand from the divider's values (E 10,
// R1 1000, R2 4700): 9 an identity, 7 constants that differ, 0 correct, 3 not
// homogeneous or refused, 11 a sign error.
TEST_F(VerificateurEquation, PowersOfPowersGroupFromTheLeftAsTheEngineReadsThem) {
    Diviseur(10, 1000, 4700);
    const std::string identite = "After simplifying this equation, it can be written as 0 = 0.";
    const std::string differentes = "Equation with constant terms only and not numerically verified";
    const std::string refusee = "Incorrect equation. ";
    const std::string homogene = "Non homogeneous equation";
    struct Cas {
        std::string texte;
        int32_t code;
        std::string annotation;  // its beginning
    };
    const std::vector<Cas> cas = {
        {"2^3^2 = 64", 9, identite},           // (2^3)^2, not 2^9
        {"2^3^2 = 512", 7, differentes},
        {"2^1^3^2 = 64", 9, identite},         // ((2^1)^3)^2, not 2^1
        {"2^2^3 - 2^6 = 0", 9, identite},
        {"2*2^3^2 = 128", 9, identite},
        {"-2^2^3 = -64", 9, identite},         // the sign applies to the power
        {"(-2)^3^1 = -8", 9, identite},
        {"-2^2*3^2^1 = -36", 9, identite},
        {"R1^2^3 = R1^6", 9, identite},
        {"R1^2^3 = (R1^2)^3", 9, identite},
        {"R1^(2^3) = R1^8", 9, identite},
        {"R1^2^2^2 = R1^8", 9, identite},
        {"R1^2^3 = R1^8", 3, homogene},        // ohm^6 and ohm^8
        {"R1^2^3/R1^6 = 1", 9, identite},
        {"R2/R1^3^2 = R2/R1^6", 9, identite},
        {"-R1^3^2*R2 = -(R2*R1^6)", 9, identite},
        {"-R1*R2^2^2 = -(R1*R2^4)", 9, identite},
        // Constants of equal values, and of different ones.
        {"R2^2^3*1000^6 = R1^2^3*4700^6", 0, "Correct expression"},
        {"R2^2^3*1000^6 = R1^2^3*4700^8", 7, differentes},
        // The solved quantities.
        {"U1^2^3 = (R1*I1)^6", 0, "Correct equation"},
        {"E^2^2 = (U1 + U2)^4", 0, "Correct equation"},
        {"(U1 + U2)^2^2 = E^4", 0, "Correct equation"},
        {"U1^2^3*R2^2^1 = (R1*I1*R2)^6/R2^4", 0, "Correct equation"},
        {"U1^2^3 = -(R1*I1)^6", 11, "Incorrect equation. Sign error"},
        // The engine takes no negative exponent, nor a fractional one.
        {"R1^-1 = 1/R1", 3, refusee},
        {"R1^(-1) = 1/R1", 3, refusee},
        {"2^-1 = 0.5", 3, refusee},
        {"R1^0.5 = R1", 3, refusee},
        {"4^(1/2) = 2", 3, refusee},
        {"R1^1.5*R1^0.5 = R1^2", 3, refusee},
        {"R1^(2^(0-1)) = R1", 3, refusee},
    };
    for (const auto& c : cas) {
        const auto r = Verifier(c.texte);
        EXPECT_EQ(r.typeErreur, c.code) << c.texte << ": " << r.annotation;
        EXPECT_EQ(r.annotation.rfind(c.annotation, 0), 0u) << c.texte << ": " << r.annotation;
    }
}

// Seeded random chains of powers, products and a leading minus, over whole numbers
// and over the resistances: each side is evaluated in the test with the powers
// grouped from the left; the chain equal to its value is an identity, equal to
// anything else it is not.
TEST_F(VerificateurEquation, RandomPowerChainsHaveTheirLeftGroupedValue) {
    Diviseur(10, 1000, 4700);
    std::mt19937 rng(20261218);
    auto tirage = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    constexpr long long kMax = 1LL << 50;
    // b^e1^e2... grouped from the left, or from the right; 0 when it passes kMax.
    auto puissance = [&](long long b, const std::vector<int>& e, bool gauche) -> long long {
        auto monter = [&](long long x, long long n) -> long long {
            long long r = 1;
            for (long long k = 0; k < n; ++k) {
                const __int128 p = static_cast<__int128>(r) * x;
                if (p > kMax || p < -kMax) return 0;
                r = static_cast<long long>(p);
            }
            return r;
        };
        if (gauche) {
            long long v = b;
            for (int x : e) {
                v = monter(v, x);
                if (v == 0 && b != 0) return 0;
            }
            return v;
        }
        long long n = e.back();
        for (size_t k = e.size() - 1; k-- > 0;) {
            n = monter(e[k], n);
            if (n == 0 && e[k] != 0) return 0;
            if (n > 60) return 0;
        }
        return monter(b, n);
    };
    // a b, or 0 when it passes kMax (neither factor is 0).
    auto fois = [&](long long a, long long b) -> long long {
        const __int128 p = static_cast<__int128>(a) * b;
        return p > kMax || p < -kMax ? 0 : static_cast<long long>(p);
    };
    int identites = 0, differentes = 0, droites = 0;
    for (int essai = 0; essai < 60; ++essai) {
        // One side: an optional leading minus, then one to three factors, each a base
        // raised to a chain of two to four exponents.
        std::string texte = tirage(3) == 0 ? "-" : "";
        long long valeur = texte.empty() ? 1 : -1, valeurDroite = valeur;
        const int facteurs = 1 + tirage(3);
        bool trop = false;
        for (int f = 0; f < facteurs && !trop; ++f) {
            static const long long bases[] = {2, 3, -2, -3, 1, 5};
            const long long b = bases[tirage(6)];
            std::vector<int> e(static_cast<size_t>(2 + tirage(3)));
            for (int& x : e) x = tirage(4);
            const long long g = puissance(b, e, true), d = puissance(b, e, false);
            if (g == 0) {
                trop = true;
                break;
            }
            if (f > 0) texte += "*";
            texte += b < 0 ? "(" + std::to_string(b) + ")" : std::to_string(b);
            for (int x : e) texte += "^" + std::to_string(x);
            valeur = fois(valeur, g);
            valeurDroite = d == 0 ? 0 : fois(valeurDroite, d);
            if (valeur == 0) trop = true;
        }
        if (trop) continue;
        auto r = Verifier(texte + " = " + std::to_string(valeur));
        EXPECT_EQ(r.typeErreur, 9) << texte << " = " << valeur << ": " << r.annotation;
        ++identites;
        r = Verifier(texte + " = " + std::to_string(valeur + 1));
        EXPECT_EQ(r.typeErreur, 7) << texte << " = " << valeur + 1 << ": " << r.annotation;
        ++differentes;
        if (valeurDroite != 0 && valeurDroite != valeur) {
            r = Verifier(texte + " = " + std::to_string(valeurDroite));
            EXPECT_EQ(r.typeErreur, 7) << texte << " = " << valeurDroite << ": " << r.annotation;
            ++droites;
        }
    }
    // Over the resistances: R^e1^e2... is R to the product of the exponents.
    for (int essai = 0; essai < 30; ++essai) {
        const std::string r = tirage(2) == 0 ? "R1" : "R2";
        std::vector<int> e(static_cast<size_t>(2 + tirage(3)));
        long long produit = 1;
        for (int& x : e) {
            x = 1 + tirage(3);
            produit *= x;
        }
        if (produit > 40) continue;
        std::string gauche = (tirage(2) == 0 ? "-R2*" : "-") + r;
        for (int x : e) gauche += "^" + std::to_string(x);
        const std::string droite =
            (gauche.rfind("-R2*", 0) == 0 ? "-(R2*" : "-(") + r + "^" + std::to_string(produit) + ")";
        const auto v = Verifier(gauche + " = " + droite);
        EXPECT_EQ(v.typeErreur, 9) << gauche << " = " << droite << ": " << v.annotation;
        ++identites;
    }
    EXPECT_GT(identites, 60);
    EXPECT_GT(differentes, 30);
    EXPECT_GT(droites, 10);
}

} // namespace


// One allocation of the polynomial library refused after a growing number of them, in
// the exact check of a true and of a false law, and of constants only (exact decimal
// values): the verdict says that the circuit is too
// large (the process goes on), the engine is free, and the same check, the memory back,
// gets its own verdict again.
TEST_F(VerificateurEquation, RefusedMemoryGivesTheTooLargeVerdictAndTheNextCheckItsOwn) {
    Diviseur(10, 1000, 4700);
    for (const auto& [texte, verdict] : {std::pair<std::string, std::string>{"U1 + U2 = E", "Correct equation"},
                                         {"U1 + R1*I1 = E", "Incorrect mesh equation"},
                                         {"R2/R1 = 4.7", "Correct expression"}}) {
        SCOPED_TRACE(texte);
        memoire_polynomes_test::FournisseurRefusant fournisseur;
        ASSERT_EQ(Verifier(texte).annotation, verdict);
        const long total = fournisseur.Appels();
        ASSERT_GT(total, 10);
        int refus = 0;
        for (long avant = 0; avant < total; avant += 1 + avant / 4) {
            SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
            fournisseur.Armer(avant);
            const auto r = Verifier(texte);
            const bool refuse = fournisseur.Refuse();
            fournisseur.Desarmer();
            if (refuse && r.annotation != verdict) {
                ++refus;
                EXPECT_EQ(r.annotation, CSolveur::kMemoireInsuffisante);
                EXPECT_FALSE(r.formuleCorrecte);
                EXPECT_EQ(r.formuleVerifiee, texte);
            } else {
                EXPECT_EQ(r.annotation, verdict);
            }
            EXPECT_EQ(Verifier(texte).annotation, verdict);
        }
        EXPECT_GT(refus, 3);
    }
}

// A timer that the memory refuses, run by a yield of the check: the verdict says that
// the circuit is too large, and the next check gets its own.
TEST_F(VerificateurEquation, ATimerRefusedWhileTheCheckYieldsGivesTheTooLargeVerdict) {
    Diviseur(10, 1000, 4700);
    platform::Timer timer;
    int refus = 0;
    timer.Action = [&refus] {
        ++refus;
        throw std::bad_alloc();
    };
    timer.SetPeriod(0);
    // The first yield of the check runs the events.
    std::this_thread::sleep_for(std::chrono::milliseconds(platform::kCedeIntervalMs + 10));
    timer.SetMode(platform::Timer::ModeSingle);
    const auto r = Verifier("U1 + U2 = E");
    ASSERT_EQ(refus, 1) << "the check let no event run";
    EXPECT_EQ(r.annotation, CSolveur::kMemoireInsuffisante);
    EXPECT_FALSE(r.formuleCorrecte);
    EXPECT_EQ(Verifier("U1 + U2 = E").annotation, "Correct equation");
}
