// The Solution documents of seeded random circuits against an independent solve
// written here: DC resistor networks with a source, voltmeters and ammeters solved by
// modified nodal analysis over exact rationals, each formula line of the document
// evaluated exactly at the component values (it must equal the exact solution) and
// each value line read back within the rounding of its digits; AC RLC networks solved
// by complex nodal analysis, each modulus and argument line read back the same way.
// Every document is also held to the layout rules.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "../analysis/DessinCircuit.h"
#include "../analysis/OracleAC.h"
#include "../circuit/CircuitTestSupport.h"
#include "FormulesTestSupport.h"
#include "SolutionTestSupport.h"
#include "algebra/CLitteral.h"
#include "common/RationnelsExacts.h"
#include "algebra/CLitteralComplexe.h"
#include "circuit/CSchemaAC.h"
#include "algebra/CLitteralPulsation.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "formulas/CAfficheurSolution.h"

using namespace solution_test;
using namespace rationnels_exacts;

namespace {

// A decimal text ("12", "0.25", "1E-3") as an exact rational.
Q Decimal(const std::string& t) {
    // The digits of both parts gather in n, while d grows tenfold for each digit after the point:
    // "0.25" gives n = 25 and d = 100. Reading stops quietly at the first character that fits
    // nowhere, and a text without digits gives 0, so the caller must pass a well-formed number.
    size_t k = 0;
    i128 n = 0, d = 1;
    while (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]))) n = Add(Mul(n, 10), t[k++] - '0');
    if (k < t.size() && t[k] == '.') {
        ++k;
        while (k < t.size() && std::isdigit(static_cast<unsigned char>(t[k]))) {
            n = Add(Mul(n, 10), t[k++] - '0');
            d = Mul(d, 10);
        }
    }
    Q q(n, d);
    if (k < t.size() && (t[k] == 'E' || t[k] == 'e')) {
        // atoi reads the sign as well, so "1E-3" gives e = -3 and three divisions by 10. The
        // scaling stays in exact arithmetic and never goes through a double.
        const int e = std::atoi(t.c_str() + k + 1);
        for (int i = 0; i < std::abs(e); ++i) q = e > 0 ? q * Q(10) : q / Q(10);
    }
    return q;
}

// ---------------------------------- exact value of a linear formula text
// Sums, differences, products (written or by juxtaposition), quotients, whole
// powers, brackets, numbers and notations; false on anything else.
class Evaluateur {
public:
    // The text is kept as a copy of its own but the values only by reference, so the map must
    // outlive the evaluator.
    Evaluateur(std::string t, const std::map<std::string, Q>& v) : texte(std::move(t)), valeurs(v) {}
    // Recursive descent: Somme calls Produit, which calls Facteur, which calls Primaire, all
    // moving the one cursor k. The text must be used up to its end, so "2)" is refused although
    // its sum was read. The result is written to q even when false is returned. An evaluator
    // serves once, since neither k nor ok is reset.
    bool Valeur(Q& q) {
        q = Somme();
        Blancs();
        return ok && k == texte.size();
    }

private:
    void Blancs() {
        while (k < texte.size() && texte[k] == ' ') ++k;
    }
    // Looks at the next character that is not a blank without consuming it; the caller moves k on.
    // The '\0' given at the end matches no operator, which is what ends the loops of Somme and
    // Produit.
    char Suivant() {
        Blancs();
        return k < texte.size() ? texte[k] : '\0';
    }
    Q Somme() {
        Q s = Produit();
        // Terms are folded from the left, so "a - b - c" is (a - b) - c. The loop also ends as
        // soon as ok falls.
        for (char c = Suivant(); ok && (c == '+' || c == '-'); c = Suivant()) {
            ++k;
            const Q t = Produit();
            s = c == '+' ? s + t : s - t;
        }
        return s;
    }
    // Juxtaposition has the same rank as a written sign and all are applied from left to right:
    // "6/2(3)" is 6/2 = 3, then 3 * 3 = 9. A sign "+" or "-" does not begin a juxtaposed factor;
    // it is left to Somme.
    Q Produit() {
        Q p = Facteur();
        for (char c = Suivant(); ok; c = Suivant()) {
            if (c == '*' || c == '/') {
                ++k;
                const Q f = Facteur();
                // A zero divisor fails the whole evaluation, and p is then left as it was so that
                // the division is never carried out.
                if (c == '/' && f.Nul()) ok = false;
                p = c == '*' ? p * f : (ok ? p / f : p);
            } else if (c == '(' || std::isalnum(static_cast<unsigned char>(c))) {
                p = p * Facteur();
            } else {
                break;
            }
        }
        return p;
    }
    // The sign applies to a whole factor, power included: "-2^2" is -(2^2) = -4. Since the sign is
    // read here, "2*-3" is accepted too.
    Q Facteur() {
        const char c = Suivant();
        if (c == '-' || c == '+') {
            ++k;
            const Q f = Facteur();
            return c == '-' ? Q(0) - f : f;
        }
        Q b = Primaire();
        if (Suivant() == '^') {
            ++k;
            Blancs();
            size_t debut = k;
            while (k < texte.size() && std::isdigit(static_cast<unsigned char>(texte[k]))) ++k;
            // Only digits may follow "^"; a negative or bracketed exponent fails here. A chained
            // power such as "2^3^2" fails later, because its second "^" is left unread and Valeur
            // finds text remaining.
            if (debut == k) {
                ok = false;
                return b;
            }
            const int e = std::atoi(texte.substr(debut, k - debut).c_str());
            // Repeated multiplication from 1, so an exponent of 0 gives 1.
            Q r(1);
            for (int i = 0; i < e; ++i) r = r * b;
            return r;
        }
        return b;
    }
    Q Primaire() {
        const char c = Suivant();
        if (c == '(') {
            ++k;
            Q s = Somme();
            // A missing closing bracket clears ok, and k stays where it is.
            if (Suivant() != ')') ok = false;
            else ++k;
            return s;
        }
        size_t debut = k;
        if (std::isdigit(static_cast<unsigned char>(c))) {
            while (k < texte.size() && (std::isdigit(static_cast<unsigned char>(texte[k])) || texte[k] == '.')) ++k;
            // An E that directly follows the digits is taken as the exponent, with its optional
            // sign; the whole slice then goes to Decimal.
            if (k < texte.size() && (texte[k] == 'E' || texte[k] == 'e')) {
                ++k;
                if (k < texte.size() && (texte[k] == '-' || texte[k] == '+')) ++k;
                while (k < texte.size() && std::isdigit(static_cast<unsigned char>(texte[k]))) ++k;
            }
            return Decimal(texte.substr(debut, k - debut));
        }
        // A notation is the longest run of letters and digits, so "R1R2" is looked up as one name,
        // and two notations side by side need a blank or a sign between them. A name that is not
        // in the map fails the evaluation instead of counting as 0.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            while (k < texte.size() && std::isalnum(static_cast<unsigned char>(texte[k]))) ++k;
            auto v = valeurs.find(texte.substr(debut, k - debut));
            if (v == valeurs.end()) {
                ok = false;
                return Q();
            }
            return v->second;
        }
        // Any other character ends here, and so does the end of the text: "3*" fails because its
        // second factor is missing.
        ok = false;
        return Q();
    }

    const std::string texte;
    const std::map<std::string, Q>& valeurs;
    size_t k = 0;
    // Once false it is never set back, so a failure deep in the descent reaches Valeur whatever
    // the callers do with the value returned.
    bool ok = true;
};

// ------------------------------------------ a value line read back: "X = -2.00 mA"
struct Lecture {
    std::string notation;
    // In the unit without its prefix: "-2.00 mA" is held as -0.002 with the unit "A".
    double valeur = 0;
    std::string unite;
    // Set only at the end of Lire; while it is false the other fields may be half filled.
    bool ok = false;
};

// Cuts the line at " = ", then at the first blank after the number. A line without a unit, or
// whose number is a word such as "Undefined", comes back with ok false.
Lecture Lire(const std::string& ligne) {
    Lecture l;
    const size_t egal = ligne.find(" = ");
    if (egal == std::string::npos) return l;
    l.notation = ligne.substr(0, egal);
    const std::string reste = ligne.substr(egal + 3);
    const size_t blanc = reste.find(' ');
    if (blanc == std::string::npos) return l;
    char* fin = nullptr;
    const std::string nombre = reste.substr(0, blanc);
    l.valeur = std::strtod(nombre.c_str(), &fin);
    // The number must fill its whole field; strtod alone would accept "12x" as 12.
    if (fin != nombre.c_str() + nombre.size()) return l;
    std::string unite = reste.substr(blanc + 1);
    // The prefixes are compared as strings because the micro sign may take more than one byte in
    // the text.
    const std::pair<const char*, double> prefixes[] = {{"p", 1e-12}, {"n", 1e-9}, {"\u00B5", 1e-6}, {"m", 1e-3},
                                                       {"k", 1e3},   {"M", 1e6},  {"G", 1e9}};
    for (auto [p, f] : prefixes) {
        const std::string ps(p);
        // A prefix stands before a unit of its own ("mA", "µV").
        if (unite.size() > ps.size() && unite.rfind(ps, 0) == 0) {
            l.valeur *= f;
            unite = unite.substr(ps.size());
            break;
        }
    }
    l.unite = unite;
    l.ok = true;
    return l;
}

// The shown value is the exact one rounded to `chiffres` significant digits.
::testing::AssertionResult Arrondi(double lu, double exact, int chiffres) {
    // Zero has no leading digit and its logarithm is not finite, so it has a tolerance of its own.
    if (exact == 0) {
        if (std::fabs(lu) < 1e-12) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << lu << " for 0";
    }
    // The step is one unit of the last digit shown. For 3.0327 and 3 digits, floor(log10) is 0 and
    // the step is 10^(0 - 2) = 0.01, so a shown 3.03 passes, being 0.0027 away where 0.005 is
    // allowed. The small terms added to the half step absorb the rounding of doubles when the
    // exact value lies midway between two steps.
    const double pas = std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - (chiffres - 1));
    if (std::fabs(lu - exact) <= 0.5 * pas * (1 + 1e-9) + 1e-15 * std::fabs(exact)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << lu << " shown for " << exact << " (step " << pas << ")";
}

class SolutionOracle : public ::testing::Test {
protected:
    // The overflow flag is global and would carry over from one test to the next, so it is cleared
    // here. The DC test checks it before it relies on an exact result.
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        formules_test::InitialiserFormules();
        gDebordement = false;
    }
};

// -------------------------------------------------------------- DC networks
enum class Genre { R, E, A, V };
// One two-terminal element, used both for the exact solve and for the drawing.
struct Branche {
    Genre genre;
    int a, b;  // a < b: terminal 1 on a
    // The resistance or the source's voltage; 0 for the meters, which do not use it.
    int valeur;
    // Null until the network is drawn; it then gives the notation under which the element appears
    // in the document.
    std::shared_ptr<CBloc> bloc;
};

// Exact modified nodal analysis: potentials (net 0 the ground) and the currents a → b
// through the sources and ammeters. False for a singular system.
bool ResoudreDC(int nets, const std::vector<Branche>& br, std::vector<Q>& v, std::vector<Q>& i) {
    // The row of each branch's own current unknown, or -1 if it has none. The unknowns are the
    // nets - 1 potentials, then one current for each source or ammeter: with 4 nets, a source and
    // an ammeter, potentials take 0 to 2 and currents 3 and 4, so n ends at 5.
    std::vector<int> aux(br.size(), -1);
    int n = nets - 1;
    for (size_t k = 0; k < br.size(); ++k)
        if (br[k].genre == Genre::E || br[k].genre == Genre::A) aux[k] = n++;
    // One more column than rows: the last one holds the right-hand side.
    std::vector<std::vector<Q>> m(static_cast<size_t>(n), std::vector<Q>(static_cast<size_t>(n + 1)));
    auto ligne = [](int net) { return net - 1; };  // net 0 has no row
    for (size_t k = 0; k < br.size(); ++k) {
        const Branche& b = br[k];
        const int la = ligne(b.a), lb = ligne(b.b);
        if (b.genre == Genre::R) {
            const Q g(1, b.valeur);
            // A contribution to the ground's row or column is dropped, since ligne(0) is -1 and
            // that potential is fixed at 0.
            auto ajouter = [&](int r, int c, const Q& x) {
                if (r >= 0 && c >= 0) m[static_cast<size_t>(r)][static_cast<size_t>(c)] = m[static_cast<size_t>(r)][static_cast<size_t>(c)] + x;
            };
            ajouter(la, la, g);
            ajouter(lb, lb, g);
            ajouter(la, lb, Q(0) - g);
            ajouter(lb, la, Q(0) - g);
        } else if (aux[k] >= 0) {
            // The column says that the current leaves net a and enters net b; the row says that
            // v(a) - v(b) is the source's voltage, or 0 across an ammeter. A voltmeter reaches
            // neither branch and so adds nothing: it is an open circuit.
            const size_t x = static_cast<size_t>(aux[k]);
            if (la >= 0) m[static_cast<size_t>(la)][x] = Q(1), m[x][static_cast<size_t>(la)] = Q(1);
            if (lb >= 0) m[static_cast<size_t>(lb)][x] = Q(-1), m[x][static_cast<size_t>(lb)] = Q(-1);
            m[x][static_cast<size_t>(n)] = b.genre == Genre::E ? Q(b.valeur) : Q(0);
        }
    }
    // Gauss-Jordan elimination: each column is cleared above the pivot as well as below, which
    // leaves a diagonal system and no back substitution. With exact values any pivot that is not
    // zero will do, so the first one found is taken; a column without one means a singular system.
    for (int c = 0; c < n; ++c) {
        int p = c;
        while (p < n && m[static_cast<size_t>(p)][static_cast<size_t>(c)].Nul()) ++p;
        if (p == n) return false;
        std::swap(m[static_cast<size_t>(p)], m[static_cast<size_t>(c)]);
        for (int r = 0; r < n; ++r) {
            if (r == c || m[static_cast<size_t>(r)][static_cast<size_t>(c)].Nul()) continue;
            const Q f = m[static_cast<size_t>(r)][static_cast<size_t>(c)] / m[static_cast<size_t>(c)][static_cast<size_t>(c)];
            // Starting at c is enough: the pivot row is already zero in the earlier columns. The
            // factor f was taken before the loop, which overwrites the entry it comes from.
            for (int j = c; j <= n; ++j)
                m[static_cast<size_t>(r)][static_cast<size_t>(j)] =
                    m[static_cast<size_t>(r)][static_cast<size_t>(j)] - f * m[static_cast<size_t>(c)][static_cast<size_t>(j)];
        }
    }
    // Valid only after the elimination, when row r holds its diagonal entry and its right-hand
    // side alone.
    auto x = [&](int r) { return m[static_cast<size_t>(r)][static_cast<size_t>(n)] / m[static_cast<size_t>(r)][static_cast<size_t>(r)]; };
    v.assign(static_cast<size_t>(nets), Q(0));
    for (int net = 1; net < nets; ++net) v[static_cast<size_t>(net)] = x(ligne(net));
    i.assign(br.size(), Q(0));
    for (size_t k = 0; k < br.size(); ++k) {
        // Sources and ammeters have their current among the unknowns; a resistor's follows from
        // Ohm's law, from a to b. A voltmeter keeps the 0 assigned above.
        if (aux[k] >= 0) i[k] = x(aux[k]);
        else if (br[k].genre == Genre::R) i[k] = (v[static_cast<size_t>(br[k].a)] - v[static_cast<size_t>(br[k].b)]) / Q(br[k].valeur);
    }
    return true;
}

} // namespace

TEST_F(SolutionOracle, RandomResistorNetworksShowTheirExactFormulasAndRoundedValues) {
    // The seed is fixed and the draws are plain remainders of the generator, so a failing network
    // is drawn again at the next run. Adding, removing or reordering a draw changes every network
    // after it.
    std::mt19937 rng(20261217);
    const int valeursR[] = {100, 150, 220, 330, 470, 680, 1000, 1500, 2200, 4700};
    int verifies = 0;
    for (int essai = 0; essai < 12; ++essai) {
        SCOPED_TRACE("network " + std::to_string(essai));
        const int nets = 3 + static_cast<int>(rng() % 3);
        std::vector<Branche> br;
        // The ends are put in order here, as Branche requires; the sign of every expected reading
        // rests on it.
        auto ajouter = [&](Genre g, int a, int b, int v) { br.push_back({g, std::min(a, b), std::max(a, b), v, nullptr}); };
        ajouter(Genre::E, 0, 1, 1 + static_cast<int>(rng() % 24));
        // A tree from the source's net through every net, back to the ground, then a
        // few more resistors.
        for (int net = 2; net < nets; ++net)
            ajouter(Genre::R, 1 + static_cast<int>(rng() % static_cast<unsigned>(net - 1)), net, valeursR[rng() % 10]);
        // Gives the tree its way back to the ground through the last net.
        ajouter(Genre::R, nets - 1, 0, valeursR[rng() % 10]);
        for (int k = static_cast<int>(rng() % 3); k > 0; --k) {
            const int a = static_cast<int>(rng() % static_cast<unsigned>(nets)), b = static_cast<int>(rng() % static_cast<unsigned>(nets));
            // A resistor drawn with both ends on the same net is simply left out, so a network may
            // get fewer extras than were drawn.
            if (a != b) ajouter(Genre::R, a, b, valeursR[rng() % 10]);
        }
        // An ammeter in series with a resistor of its own net, and two voltmeters.
        const int extra = nets;
        const int depart = 1 + static_cast<int>(rng() % static_cast<unsigned>(nets - 1));
        ajouter(Genre::A, depart, extra, 0);
        // Without this resistor the added net would lead nowhere and the ammeter would read 0 in
        // every network.
        ajouter(Genre::R, extra, 0, valeursR[rng() % 10]);
        for (int k = 0; k < 2; ++k) {
            const int a = static_cast<int>(rng() % static_cast<unsigned>(nets + 1));
            int b = static_cast<int>(rng() % static_cast<unsigned>(nets + 1));
            // A voltmeter needs two different nets; the next one is taken, going round to 0 after
            // the last. The range is nets + 1 because the ammeter's net can be measured too.
            if (a == b) b = (a + 1) % (nets + 1);
            ajouter(Genre::V, a, b, 0);
        }
        std::vector<Q> v, i;
        // The count includes the net added behind the ammeter.
        ASSERT_TRUE(ResoudreDC(nets + 1, br, v, i));
        ASSERT_FALSE(gDebordement);

        auto schema = std::make_shared<CSchema>();
        {
            dessin_test::Dessin d(*schema);
            // Indexed by the value of Genre, so the names must stay in the order of that
            // enumeration.
            const char* classes[] = {"CResistance", "CSourceTension", "CAmperemetre", "CVoltmetre"};
            for (auto& b : br) b.bloc = d.Dipole(classes[static_cast<int>(b.genre)], b.a, b.b);
            d.Masse(0);
            d.Construire();
        }
        // Keyed by the notations that the drawn blocks carry, because those are the names the
        // formula lines use.
        std::map<std::string, Q> valeurs;
        for (auto& b : br)
            if (b.genre == Genre::R || b.genre == Genre::E) {
                b.bloc->GetLitteral()->valeur = b.valeur;
                valeurs[b.bloc->GetLitteral()->Notation()] = Q(b.valeur);
            }
        auto simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        CAfficheurSolution afficheur(circuit);
        auto r = circuit->ResultatsResolution();
        auto doc = afficheur.Document2DSolution();
        EXPECT_EQ(VerifierMiseEnPage(*doc, *r), "");

        // Each meter: its exact solution, its formula line evaluated exactly, its value read.
        std::map<std::string, Q> attendu;
        for (size_t k = 0; k < br.size(); ++k) {
            const auto& b = br[k];
            // The exact solve and the drawing share the orientation from a to b, so the signs are
            // compared as well as the sizes.
            if (b.genre == Genre::A) attendu[b.bloc->GetLitteral()->Notation()] = i[k];
            if (b.genre == Genre::V)
                attendu[b.bloc->GetLitteral()->Notation()] = v[static_cast<size_t>(b.a)] - v[static_cast<size_t>(b.b)];
        }
        // One value line for each meter. With the lookup below, which refuses an unknown notation,
        // this catches missing and foreign lines.
        ASSERT_EQ(r->valeurGrandeurMesuree.size(), attendu.size());
        for (size_t q = 0; q < r->valeurGrandeurMesuree.size(); ++q) {
            const Lecture l = Lire(r->valeurGrandeurMesuree[q]);
            ASSERT_TRUE(l.ok) << r->valeurGrandeurMesuree[q];
            ASSERT_TRUE(attendu.count(l.notation)) << l.notation;
            const Q exact = attendu[l.notation];
            // The value line shows three significant digits, so it is held only to their rounding;
            // the formula line below is held to equality.
            EXPECT_TRUE(Arrondi(l.valeur, exact.Double(), 3)) << r->valeurGrandeurMesuree[q];
            const std::string& f = r->formuleGrandeurMesuree[q];
            // A reading that is zero by its formula has the text "0" alone, without its notation,
            // so there is nothing to evaluate; the exact solution must then be zero too.
            if (f == "0") {
                EXPECT_TRUE(exact.Nul()) << l.notation << " = " << Texte(exact);
                continue;
            }
            ASSERT_EQ(f.rfind(l.notation + " = ", 0), 0u) << f;
            Q calcule;
            // Skips the notation and the three characters of " = ".
            Evaluateur e(f.substr(l.notation.size() + 3), valeurs);
            ASSERT_TRUE(e.Valeur(calcule)) << f;
            ASSERT_FALSE(gDebordement) << f;
            // Compared as texts so that a failure prints both values.
            EXPECT_EQ(Texte(calcule), Texte(exact)) << f;
            ++verifies;
        }
    }
    // At most 12 networks of 3 meters are counted, and those whose formula is "0" are not; the
    // floor keeps the test from passing with hardly any formula evaluated.
    EXPECT_GT(verifies, 20);
}

TEST_F(SolutionOracle, RandomRLCNetworksShowTheirModulusAndArgument) {
    std::mt19937 rng(1712);
    using oracle_ac::Type;
    int verifies = 0;
    for (int essai = 0; essai < 8; ++essai) {
        SCOPED_TRACE("network " + std::to_string(essai));
        const int nets = 3 + static_cast<int>(rng() % 2);
        oracle_ac::Reseau oracle;
        // Ties an element of the independent solver to the block drawn for it; both receive the
        // same ends and the same value.
        struct Trace {
            std::string classe;
            oracle_ac::Element e;
            std::shared_ptr<CBloc> bloc;
        };
        std::vector<Trace> traces;
        auto ajouter = [&](const std::string& classe, Type t, int a, int b, double valeur) {
            oracle_ac::Element e;
            e.type = t;
            e.a = std::min(a, b);
            e.b = std::max(a, b);
            e.valeur = valeur;
            traces.push_back({classe, e, nullptr});
        };
        const double valeursR[] = {100, 220, 470, 1000, 2200};
        const double valeursC[] = {1e-7, 2.2e-7, 1e-6, 4.7e-6};
        const double valeursL[] = {0.01, 0.047, 0.1, 0.22};
        // Draws the kind first and then the value from that kind's own list.
        auto passif = [&](int a, int b) {
            switch (rng() % 3) {
            case 0: ajouter("CResistance", Type::R, a, b, valeursR[rng() % 5]); break;
            case 1: ajouter("CCondensateur", Type::C, a, b, valeursC[rng() % 4]); break;
            default: ajouter("CInductance", Type::L, a, b, valeursL[rng() % 4]); break;
            }
        };
        ajouter("CSourceTensionSinus", Type::E, 0, 1, 1 + static_cast<double>(rng() % 10));
        ajouter("CResistance", Type::R, 1, 2, valeursR[rng() % 5]);
        // Each further net hangs from one with a lower number, the ground included, so no net is
        // left apart.
        for (int net = 3; net < nets; ++net) passif(static_cast<int>(rng() % static_cast<unsigned>(net)), net);
        passif(nets - 1, 0);
        // With 3 nets this falls on the same two nets as the line before, giving two elements in
        // parallel.
        passif(2, 0);
        ajouter("CAmperemetreSinus", Type::Amperemetre, 1 + static_cast<int>(rng() % static_cast<unsigned>(nets - 1)), nets, 0);
        ajouter("CResistance", Type::R, nets, 0, valeursR[rng() % 5]);
        ajouter("CVoltmetreSinus", Type::Voltmetre, 2, 0, 0);
        // May fall on net 2 like the first voltmeter; the two are still told apart by their
        // notations.
        ajouter("CVoltmetreSinus", Type::Voltmetre, 1 + static_cast<int>(rng() % static_cast<unsigned>(nets)), 0, 0);

        auto schema = std::make_shared<CSchemaAC>();
        {
            dessin_test::Dessin d(*schema);
            for (auto& t : traces) t.bloc = d.Dipole(t.classe, t.e.a, t.e.b);
            d.Masse(0);
            d.Construire();
        }
        for (auto& t : traces) {
            oracle.Ajouter(t.e);
            // Only the meters have the value 0, and they have nothing to set on the drawing.
            if (t.e.valeur == 0) continue;
            auto l = t.bloc->GetLitteral();
            // A complex literal takes its value through its modulus; the others hold it directly.
            if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->leModule->valeur = t.e.valeur;
            else l->valeur = t.e.valeur;
        }
        auto simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        oracle.masse = 0;
        // The pulsation is read from the schema, so both solutions are made at the same frequency.
        oracle.omega = schema->GetPulsation()->valeur();
        std::vector<oracle_ac::Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));

        CAfficheurSolution afficheur(circuit);
        auto r = std::dynamic_pointer_cast<CResultatsResolutionAC>(circuit->ResultatsResolution());
        ASSERT_NE(r, nullptr);
        auto doc = afficheur.Document2DSolution();
        EXPECT_EQ(VerifierMiseEnPage(*doc, *r), "");

        std::map<std::string, oracle_ac::Complexe> attendu;
        for (size_t k = 0; k < traces.size(); ++k) {
            const auto& e = traces[k].e;
            // Null for an element whose literal is not complex; it is used below for the meters
            // only.
            auto l = std::dynamic_pointer_cast<CLitteralComplexe>(traces[k].bloc->GetLitteral());
            // The modulus carries the notation shown on the value lines, hence the key.
            if (e.type == Type::Amperemetre) attendu[l->leModule->Notation()] = i[k];
            if (e.type == Type::Voltmetre)
                attendu[l->leModule->Notation()] = v[static_cast<size_t>(e.a)] - v[static_cast<size_t>(e.b)];
        }
        // One ammeter and two voltmeters in every network.
        ASSERT_EQ(r->valeurModuleGrandeurMesuree.size(), 3u);
        for (size_t q = 0; q < r->valeurModuleGrandeurMesuree.size(); ++q) {
            const Lecture m = Lire(r->valeurModuleGrandeurMesuree[q]);
            // The modulus and argument lists run in parallel: the same index is the same meter.
            // The notation is looked up from the modulus line only.
            const Lecture a = Lire(r->valeurArgumentGrandeurMesuree[q]);
            ASSERT_TRUE(m.ok && a.ok) << r->valeurModuleGrandeurMesuree[q] << " / " << r->valeurArgumentGrandeurMesuree[q];
            ASSERT_TRUE(attendu.count(m.notation)) << m.notation;
            const oracle_ac::Complexe z = attendu[m.notation];
            EXPECT_TRUE(Arrondi(m.valeur, std::abs(z), 3)) << r->valeurModuleGrandeurMesuree[q];
            // The argument against the source's, in degrees (the default); a reading
            // at ±180° may be shown on either side.
            double phase = std::arg(z) * 180 / M_PI;
            // An exact -179.9 may be shown as 180: the signs differ close to the half turn, so the
            // phase is turned to 179.9 and the difference is 0.1 instead of 359.9.
            if (std::fabs(std::fabs(phase) - 180) < 0.5 && a.valeur * phase < 0) phase = -phase;
            EXPECT_EQ(a.unite, "\u00B0") << r->valeurArgumentGrandeurMesuree[q];
            EXPECT_TRUE(Arrondi(a.valeur, phase, 3)) << r->valeurArgumentGrandeurMesuree[q];
            ++verifies;
        }
    }
    // 8 networks of 3 meters: every reading must have reached its checks.
    EXPECT_EQ(verifies, 24);
}
