// A user's definitions holding functions (sqrt, ln, exp, abs, sin, cos, tan, atn) over
// the readings, the components and numbers, on seeded DC dividers, ladders and
// bridges drawn through the schema: each value against a numeric evaluation of the
// definition written here over an exact rational nodal solve of the same circuit, its
// formula (the tree the Solution line shows) evaluated too and written in the
// circuit's quantities only; a definition whose value cannot be had (a function
// outside its domain) is said by name, never shown as 0, and every other value stays.
// Then a zero divisor (a reading that no current or voltage can make other than 0),
// in a child process, so that a fatal path would end only the child; the formula of a
// short divider written out; and powers that are not whole, through the module.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/ProcessusEnfant.h"
#include "DessinCircuit.h"
#include "OracleNodalExact.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CCircuit.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/ModuleFormulesComposees.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "circuit/CircuitTestSupport.h"
#include "core/ConstantesApp.h"
#include "platform/Texte.h"

using namespace oracle_exact;

namespace {

constexpr double kSansValeur = std::numeric_limits<double>::quiet_NaN();

// The values a definition is written over: two readings U and V, the ammeter's I, the
// source E and two resistors Ra and Rb.
struct Valeurs {
    double u = 0, v = 0, i = 0, e = 0, ra = 0, rb = 0;
};

double Racine(double x) { return x < 0 ? kSansValeur : std::sqrt(x); }
double Ln(double x) { return x > 0 ? std::log(x) : kSansValeur; }

struct Definition {
    std::string notation;
    std::string texte;  // {U} {V} {I} {E} {Ra} {Rb} stand for the notations
    std::string unite;
    std::function<double(const Valeurs&)> valeur;  // NaN when it has none
};

const std::vector<Definition>& Definitions() {
    static const std::vector<Definition> d = {
        {"Fa", "sqrt({U}/{E})", "", [](const Valeurs& x) { return Racine(x.u / x.e); }},
        {"Fb", "ln({U}/{E})", "", [](const Valeurs& x) { return Ln(x.u / x.e); }},
        {"Fc", "exp({U}/{E})", "", [](const Valeurs& x) { return std::exp(x.u / x.e); }},
        {"Fd", "abs({U}/{E})", "", [](const Valeurs& x) { return std::fabs(x.u / x.e); }},
        {"Fe", "sin({U}/{E})", "", [](const Valeurs& x) { return std::sin(x.u / x.e); }},
        {"Ff", "cos({U}/{E})", "", [](const Valeurs& x) { return std::cos(x.u / x.e); }},
        {"Fg", "tan({U}/{E})", "", [](const Valeurs& x) { return std::tan(x.u / x.e); }},
        {"Fh", "atn({U}/{E})", "", [](const Valeurs& x) { return std::atan(x.u / x.e); }},
        {"Pa", "{V}^2/{Ra}*sqrt({Ra}/{Rb})", "W",
         [](const Valeurs& x) { return x.v * x.v / x.ra * std::sqrt(x.ra / x.rb); }},
        {"Pb", "2*sqrt({Ra}/{Rb})+exp(-{V}/{E})", "",
         [](const Valeurs& x) { return 2 * std::sqrt(x.ra / x.rb) + std::exp(-x.v / x.e); }},
        {"Pc", "atn({I}*{Ra}/{E})-{U}/{E}", "", [](const Valeurs& x) { return std::atan(x.i * x.ra / x.e) - x.u / x.e; }},
        {"Pd", "sqrt(({U}^2+{V}^2)/{E}^2)", "", [](const Valeurs& x) { return std::sqrt(x.u * x.u + x.v * x.v) / x.e; }},
        {"Pe", "abs({U}/{E})*abs({I}*{Ra}/{E})", "",
         [](const Valeurs& x) { return std::fabs(x.u / x.e) * std::fabs(x.i * x.ra / x.e); }},
        {"Pf", "cos(2)*{U}/{E}+ln(3)", "", [](const Valeurs& x) { return std::cos(2.0) * x.u / x.e + std::log(3.0); }},
        {"Pg", "sqrt({Ra}/{Rb})", "", [](const Valeurs& x) { return std::sqrt(x.ra / x.rb); }},
        {"Ph", "sqrt(abs({U}/{E}))*{I}*{Ra}", "V",
         [](const Valeurs& x) { return std::sqrt(std::fabs(x.u / x.e)) * x.i * x.ra; }},
        {"Pi", "exp(sin({U}/{E}))*tan(atn({V}/{E}))", "",
         [](const Valeurs& x) { return std::exp(std::sin(x.u / x.e)) * std::tan(std::atan(x.v / x.e)); }},
        {"Pj", "ln(abs({V}/{E}))*{U}/{E}", "", [](const Valeurs& x) { return Ln(std::fabs(x.v / x.e)) * x.u / x.e; }},
        {"Pk", "{U}/{E}*sqrt(-{V}/{E})", "", [](const Valeurs& x) { return x.u / x.e * Racine(-x.v / x.e); }},
        // Rational ones beside them, as before, one of a power above 64.
        {"Pl", "{U}*{I}", "W", [](const Valeurs& x) { return x.u * x.i; }},
        {"Pm", "({Ra}/{Rb})^70*{U}/{E}", "", [](const Valeurs& x) { return std::pow(x.ra / x.rb, 70) * x.u / x.e; }},
    };
    return d;
}

std::string Remplacer(std::string t, const std::map<std::string, std::string>& noms) {
    for (const auto& [cle, nom] : noms)
        for (size_t p = t.find(cle); p != std::string::npos; p = t.find(cle, p + nom.size())) t.replace(p, cle.size(), nom);
    return t;
}

// A network drawn from its branches, U, V and I its meters and Ra, Rb two resistors.
struct Montage {
    std::string nom;
    int nets = 0;
    std::vector<Branche> branches;
    size_t u = 0, v = 0, i = 0, e = 0, ra = 0, rb = 0;  // branch indices
};

std::mt19937& Alea() {
    static std::mt19937 alea(5902);
    return alea;
}
int ValeurR() {
    static const int r[] = {100, 150, 220, 330, 470, 680, 1000, 1500, 2200, 4700};
    return r[Alea()() % 10];
}
int ValeurE() { return 1 + static_cast<int>(Alea()() % 20); }

size_t Ajouter(Montage& m, Genre g, int a, int b, int valeur) {
    m.branches.push_back({g, std::min(a, b), std::max(a, b), valeur, nullptr});
    m.nets = std::max({m.nets, a + 1, b + 1});
    return m.branches.size() - 1;
}

// Draws the network's branches into the schema (each branch keeps its block) and gives
// the resistors and the sources their values.
void Dessiner(CSchema& schema, Montage& m) {
    {
        dessin_test::Dessin d(schema);
        for (auto& b : m.branches) b.bloc = d.Dipole(Classe(b.genre), b.a, b.b);
        d.Masse(0);
        d.Construire();
    }
    for (auto& b : m.branches)
        if (b.genre == Genre::R || b.genre == Genre::E) b.bloc->GetLitteral()->valeur = b.valeur;
}

// The notation of the block drawn for branch k.
std::string Notation(const Montage& m, size_t k) { return m.branches[k].bloc->GetLitteral()->Notation(); }

// E, the ammeter, then Ra and Rb in series to the ground; U across Rb, V across Ra.
Montage Diviseur(int e, int ra, int rb) {
    Montage m;
    m.nom = "divider";
    m.e = Ajouter(m, Genre::E, 0, 1, e);
    m.i = Ajouter(m, Genre::A, 1, 2, 0);
    m.ra = Ajouter(m, Genre::R, 2, 3, ra);
    m.rb = Ajouter(m, Genre::R, 3, 0, rb);
    m.u = Ajouter(m, Genre::V, 3, 0, 0);
    m.v = Ajouter(m, Genre::V, 2, 3, 0);
    return m;
}

// The same with values drawn. The first draw, the way round of the source, changes
// nothing (Ajouter orders a branch's ends) but is kept: the seeded draws that follow
// stay those the cases were written with.
Montage Diviseur() {
    Alea()();
    const int e = ValeurE(), ra = ValeurR(), rb = ValeurR();
    return Diviseur(e, ra, rb);
}

// n sections after the ammeter: series from node k to k + 1, shunt from k + 1 to the
// ground; U on a node drawn at random, V on the last one.
Montage Echelle(int n) {
    Montage m;
    m.nom = "ladder of " + std::to_string(n);
    m.e = Ajouter(m, Genre::E, 0, 1, ValeurE());
    m.i = Ajouter(m, Genre::A, 1, 2, 0);
    for (int k = 2; k < n + 2; ++k) {
        const size_t serie = Ajouter(m, Genre::R, k, k + 1, ValeurR());
        const size_t shunt = Ajouter(m, Genre::R, k + 1, 0, ValeurR());
        if (k == 2) m.ra = serie, m.rb = shunt;
    }
    m.u = Ajouter(m, Genre::V, 3 + static_cast<int>(Alea()() % static_cast<unsigned>(n)), 0, 0);
    m.v = Ajouter(m, Genre::V, n + 2, 0, 0);
    return m;
}

// A Wheatstone bridge fed through the ammeter: U across its diagonal, V across R2.
Montage Pont() {
    Montage m;
    m.nom = "bridge";
    m.e = Ajouter(m, Genre::E, 0, 1, ValeurE());
    m.i = Ajouter(m, Genre::A, 1, 2, 0);
    m.ra = Ajouter(m, Genre::R, 2, 3, ValeurR());
    m.rb = Ajouter(m, Genre::R, 3, 0, ValeurR());
    Ajouter(m, Genre::R, 2, 4, ValeurR());
    Ajouter(m, Genre::R, 4, 0, ValeurR());
    Ajouter(m, Genre::R, 3, 4, ValeurR());
    m.u = Ajouter(m, Genre::V, 3, 4, 0);
    m.v = Ajouter(m, Genre::V, 3, 0, 0);
    return m;
}

class DefinitionsFonctions : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        rationnels_exacts::gDebordement = false;
    }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // Draws the network, gives the components their values and the definitions their
    // texts, switches on.
    void Allumer(Montage& m, const std::vector<Definition>& definitions) {
        schema = std::make_shared<CSchema>();
        Dessiner(*schema, m);
        auto nom = [&m](size_t k) { return Notation(m, k); };
        noms = {{"{U}", nom(m.u)}, {"{V}", nom(m.v)}, {"{I}", nom(m.i)},
                {"{E}", nom(m.e)}, {"{Ra}", nom(m.ra)}, {"{Rb}", nom(m.rb)}};
        lectures = {nom(m.u), nom(m.v), nom(m.i)};
        for (const Definition& def : definitions) {
            CDonneesGrandeur d;
            d.notation = def.notation;
            d.texteFormule = Remplacer(def.texte, noms);
            d.unite = def.unite;
            ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << d.msgErreur;
        }
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        std::vector<Q> v, i;
        ASSERT_TRUE(ResoudreDC(m.nets, m.branches, v, i));
        ASSERT_FALSE(rationnels_exacts::gDebordement);
        auto lu = [&](size_t k) { return Lecture(m.branches[k], k, v, i).Double(); };
        valeurs = {lu(m.u), lu(m.v), lu(m.i), static_cast<double>(m.branches[m.e].valeur),
                   static_cast<double>(m.branches[m.ra].valeur), static_cast<double>(m.branches[m.rb].valeur)};
    }

    std::string Ligne(const std::vector<std::string>& lignes, const std::string& notation) const {
        for (const std::string& f : lignes)
            if (f.rfind(notation + " = ", 0) == 0) return f.substr(notation.size() + 3);
        return "(none)";
    }

    // Every definition against its evaluation here, and the readings.
    void Verifier(const std::vector<Definition>& definitions) {
        const auto table = circuit->Litteraux();
        const auto resultats = circuit->ResultatsResolution();
        const std::string message = circuit->MessageGrandeursSansValeur();
        const double lus[] = {valeurs.u, valeurs.v, valeurs.i};
        for (size_t k = 0; k < lectures.size(); ++k) {
            auto l = table->GetLitteral(lectures[k]);
            ASSERT_TRUE(l) << lectures[k];
            EXPECT_NEAR(l->valeur, lus[k], 1e-9 * (1e-3 + std::fabs(lus[k]))) << lectures[k];
        }
        auto etat = circuit->GetSolution()->selecteurEtat->GetEtatCourant();
        ASSERT_TRUE(etat && etat->litterauxMesures);
        for (const Definition& def : definitions) {
            SCOPED_TRACE(def.notation + " = " + Remplacer(def.texte, noms));
            const double attendu = def.valeur(valeurs);
            auto l = std::dynamic_pointer_cast<CLitteralCompose>(table->GetLitteral(def.notation));
            ASSERT_TRUE(l);
            // The formula line, and the measured formula it is the text of.
            auto mesure = etat->litterauxMesures->GetLitteral(def.notation);
            ASSERT_TRUE(mesure);
            ASSERT_TRUE(mesure->formule || mesure->formuleFraction);
            const std::string formule = Ligne(resultats->formuleGrandeurMesuree, def.notation);
            EXPECT_NE(formule, "(none)");
            if (mesure->formule && !mesure->formuleFraction) {
                // Its square roots written with their sign, which the Solution draws.
                EXPECT_EQ(formule, platform::ReplaceAll(mesure->formule->Texte(false), "sqrt(", "\u221A("));
                // Written in the circuit's quantities: no reading stands in it.
                auto contenus = mesure->formule->LitterauxContenusDansExpression();
                if (contenus) {
                    for (const std::string& n : lectures) EXPECT_FALSE(contenus->HasKey(n)) << n << " in " << formule;
                }
            }
            if (std::isnan(attendu)) {
                EXPECT_EQ(Ligne(resultats->valeurGrandeurMesuree, def.notation), "Undefined");
                EXPECT_NE(l->erreurValeur, 1);
                EXPECT_NE(message.find("The formula of " + def.notation + " "), std::string::npos) << message;
                continue;
            }
            EXPECT_EQ(l->erreurValeur, 1);
            EXPECT_EQ(message.find("The formula of " + def.notation + " "), std::string::npos) << message;
            EXPECT_NEAR(l->valeur, attendu, 1e-9 * (1 + std::fabs(attendu)));
            EXPECT_NE(Ligne(resultats->valeurGrandeurMesuree, def.notation), "Undefined");
            // The formula itself, evaluated at the components' values.
            if (mesure->formule) {
                ModuleExpAlg::errExp = 1;
                const double f = mesure->formule->ValeurNumerique();
                EXPECT_EQ(ModuleExpAlg::errExp, 1);
                EXPECT_NEAR(f, attendu, 1e-9 * (1 + std::fabs(attendu))) << formule;
            }
        }
    }

    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuit> circuit;
    std::map<std::string, std::string> noms;
    std::vector<std::string> lectures;
    Valeurs valeurs;
};

} // namespace

// Every function, on seeded dividers, ladders of two to four sections and bridges:
// the readings' signs vary with the drawing, so that sqrt and ln meet negative values
// too (said as having no value, with the others kept).
TEST_F(DefinitionsFonctions, EachFunctionAgainstTheExactNodalSolve) {
    int sansValeur = 0, avecValeur = 0;
    for (int essai = 0; essai < 12; ++essai) {
        Montage m = essai % 3 == 0 ? Diviseur() : essai % 3 == 1 ? Echelle(2 + essai % 3) : Pont();
        SCOPED_TRACE(m.nom + ", draw " + std::to_string(essai));
        Allumer(m, Definitions());
        if (HasFatalFailure()) return;
        Verifier(Definitions());
        if (HasFatalFailure()) return;
        for (const Definition& d : Definitions()) (std::isnan(d.valeur(valeurs)) ? sansValeur : avecValeur)++;
    }
    // The draws reach both sides of the domains.
    EXPECT_GT(sansValeur, 5);
    EXPECT_GT(avecValeur, 100);
}

// The issue's divider (U1 = E1/2): sqrt, ln, exp and cos of U1/E1 by hand, and the
// formula lines written out.
TEST_F(DefinitionsFonctions, TheDividerByHand) {
    Montage m = Diviseur(10, 1000, 1000);
    const std::vector<Definition> definitions = {
        {"P", "sqrt({U}/{E})", "", [](const Valeurs&) { return std::sqrt(0.5); }},
        {"L", "ln({U}/{E})", "", [](const Valeurs&) { return std::log(0.5); }},
        {"X", "exp({U}/{E})", "", [](const Valeurs&) { return std::exp(0.5); }},
        {"C", "cos({U}/{E})", "", [](const Valeurs&) { return std::cos(0.5); }},
        {"A", "abs({U}/{E})", "", [](const Valeurs&) { return 0.5; }},
        {"S", "sqrt(-{U}/{E})", "", [](const Valeurs&) { return kSansValeur; }},
        {"B", "{U}/{E}", "", [](const Valeurs&) { return 0.5; }},
    };
    Allumer(m, definitions);
    if (HasFatalFailure()) return;
    ASSERT_NEAR(valeurs.u / valeurs.e, 0.5, 1e-12) << "the drawing's signs";
    Verifier(definitions);
    const auto resultats = circuit->ResultatsResolution();
    const std::string ra = noms["{Ra}"], rb = noms["{Rb}"];
    // U1/E1 = R2/(R1 + R2): the functions of that quotient.
    const std::string quotient = rb + "/(" + ra + "+" + rb + ")";
    EXPECT_EQ(Ligne(resultats->formuleGrandeurMesuree, "P"), "\u221A(" + quotient + ")");
    EXPECT_EQ(Ligne(resultats->formuleGrandeurMesuree, "L"), "ln(" + quotient + ")");
    EXPECT_EQ(Ligne(resultats->formuleGrandeurMesuree, "X"), "exp(" + quotient + ")");
    EXPECT_EQ(Ligne(resultats->formuleGrandeurMesuree, "C"), "cos(" + quotient + ")");
    EXPECT_EQ(Ligne(resultats->formuleGrandeurMesuree, "S"), "\u221A(-" + quotient + ")");
    EXPECT_EQ(Ligne(resultats->valeurGrandeurMesuree, "S"), "Undefined");
    EXPECT_EQ(circuit->MessageGrandeursSansValeur(), "The formula of S has no value: Square root of a negative number");
}

namespace {

// What the zero divisors' circuit finds wrong, empty when everything holds: E, the
// ammeter I and the divider Ra, Rb with U across Rb; the ammeter I0 in series with the
// voltmeter U0, so that I0 is 0 and U0 equals U whatever the values.
std::string DiviseursNuls() {
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    Montage m;
    m.e = Ajouter(m, Genre::E, 0, 1, 12);
    m.i = Ajouter(m, Genre::A, 1, 2, 0);
    m.ra = Ajouter(m, Genre::R, 2, 3, 1000);
    m.rb = Ajouter(m, Genre::R, 3, 0, 2200);
    m.u = Ajouter(m, Genre::V, 3, 0, 0);
    const size_t i0 = Ajouter(m, Genre::A, 3, 4, 0);
    m.v = Ajouter(m, Genre::V, 4, 0, 0);
    auto schema = std::make_shared<CSchema>();
    Dessiner(*schema, m);
    auto nom = [&m](size_t k) { return Notation(m, k); };
    const std::string U = nom(m.u), U0 = nom(m.v), I = nom(m.i), I0 = nom(i0), E = nom(m.e);
    struct Def {
        std::string notation, texte, unite, raison;
    };
    const std::string kDivision = "Division by 0", kLn = "Logarithm of a negative or null number",
                      kRacine = "Square root of a negative number";
    const std::vector<Def> definitions = {
        {"Q", U + "/" + I0, ConstantesApp::gOhm, kDivision},
        {"P", U + "*" + I, "W", ""},
        {"W", E + "/(" + U0 + "-" + U + ")", "", kDivision},
        {"L", "ln(" + I0 + "/" + I + ")", "", kLn},
        {"R", "sqrt(" + U0 + "/" + E + "-" + U + "/" + E + "-1)", "", kRacine},
        {"T", "sqrt(" + U + "/" + E + ")*" + I0 + "/" + I + "+" + U + "/" + E, "", ""},
        {"Z", "exp(" + U + "*" + I + "/(" + I0 + "*" + E + "))", "", kDivision},
        // A divisor that is 0 only once the definition it names is put in its place.
        {"C", U + "/" + E, "", ""},
        {"D", "1/(C-" + U + "/" + E + ")+C", "", kDivision},
    };
    for (const Def& def : definitions) {
        CDonneesGrandeur d;
        d.notation = def.notation;
        d.texteFormule = def.texte;
        d.unite = def.unite;
        if (!schema->NouvelleDefinitionGrandeur(&d)) return "refused: " + d.msgErreur;
    }
    auto simulateur = std::make_unique<CSimulateur>(schema, 1);
    simulateur->ResolutionCircuit();
    auto circuit = simulateur->GetCircuit();
    if (!circuit->EstEnFonctionnement()) return "not on: " + circuit->MessageErreurResolution();
    std::vector<Q> v, i;
    if (!ResoudreDC(m.nets, m.branches, v, i)) return "singular";
    std::string faux;
    const auto table = circuit->Litteraux();
    auto proche = [&](const std::string& n, double attendu) {
        auto l = table->GetLitteral(n);
        if (!l || std::fabs(l->valeur - attendu) > 1e-9 * (1 + std::fabs(attendu)))
            faux += n + " reads " + (l ? std::to_string(l->valeur) : "nothing") + ", not " + std::to_string(attendu) + "\n";
    };
    const double u = Lecture(m.branches[m.u], m.u, v, i).Double(), ia = Lecture(m.branches[m.i], m.i, v, i).Double();
    proche(U, u);
    proche(U0, u);
    proche(I, ia);
    proche(I0, 0);
    proche("P", u * ia);
    proche("T", u / 12);
    proche("C", u / 12);
    const auto resultats = circuit->ResultatsResolution();
    const std::string message = circuit->MessageGrandeursSansValeur();
    for (const Def& def : definitions) {
        std::string ligne = "(none)";
        for (const std::string& f : resultats->valeurGrandeurMesuree)
            if (f.rfind(def.notation + " = ", 0) == 0) ligne = f.substr(def.notation.size() + 3);
        const std::string dit = "The formula of " + def.notation + " has no value: " + def.raison;
        if (def.raison.empty()) {
            if (ligne == "(none)" || ligne == "Undefined") faux += def.notation + " shows " + ligne + "\n";
            if (message.find("The formula of " + def.notation + " ") != std::string::npos)
                faux += def.notation + " named in " + message + "\n";
        } else {
            if (ligne != "Undefined") faux += def.notation + " shows " + ligne + "\n";
            if (message.find(dit) == std::string::npos) faux += "no \"" + dit + "\" in \"" + message + "\"\n";
        }
    }
    return faux;
}

} // namespace

// A reading that is 0 for every value, divided by, in a logarithm or under a root, and
// a divisor that a chain of definitions makes 0: each such definition is said by name
// with its reason, the others and the readings keep their values, and no internal
// check is reached (a child process runs it, so that a fatal path would end only the
// child).
TEST(DefinitionsDiviseurNul, SaidByNameWithTheOtherValuesKept) {
    processus_enfant::SansFaute(DiviseursNuls);
}

// Powers that are not whole, which the formulas' parser does not write but a definition
// tree may hold: through the module, over the divider's readings, against pow.
TEST_F(DefinitionsFonctions, PowersThatAreNotWhole) {
    using namespace ModuleExpAlg;
    Montage m = Diviseur(10, 1500, 470);
    Allumer(m, {});
    if (HasFatalFailure()) return;
    const auto table = circuit->Litteraux();
    auto L = [&table, this](const std::string& role) { return ExpLitteral(table->GetLitteral(noms[role])); };
    auto puissance = [](PExpAlg base, double x) {
        PExpAlg p = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kPuissance);
        p->operande.push_back(std::move(base));
        p->operande.push_back(ExpNombre(x));
        return p;
    };
    auto u = table->GetLitteral(noms["{U}"]);
    ASSERT_TRUE(u && u->formule && u->formuleFraction);
    const auto& exacte = u->formule.FractionExacte();
    const double x = valeurs.u / valeurs.e, y = valeurs.ra / valeurs.rb;
    struct Cas {
        PExpAlg arbre;
        double valeur;  // NaN when it has none
    };
    const std::vector<Cas> cas = {
        {puissance(ExpProduit(L("{U}"), ExpInverse(L("{E}"))), 0.5), std::pow(x, 0.5)},
        {ExpProduit(puissance(ExpProduit(L("{Ra}"), ExpInverse(L("{Rb}"))), 0.25), ExpProduit(L("{U}"), ExpInverse(L("{E}")))),
         std::pow(y, 0.25) * x},
        {puissance(ExpProduit(L("{U}"), ExpInverse(L("{E}"))), 2.5), std::pow(x, 2.5)},
        {ExpFonction(OperateurExpAlg::kExp, puissance(ExpProduit(L("{U}"), ExpInverse(L("{E}"))), 1.5), true),
         std::exp(std::pow(x, 1.5))},
        {puissance(ExpOpposee(ExpProduit(L("{U}"), ExpInverse(L("{E}")))), 0.5), kSansValeur},
    };
    for (const auto& contexte : {exacte ? exacte->GetContexte() : nullptr, CFractionExacte::PContexte()}) {
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.arbre->Texte(false));
            ModuleFormulesComposees::Composition r;
            ASSERT_TRUE(ModuleFormulesComposees::gComposition(*c.arbre, contexte, 1 << 20, r));
            EXPECT_EQ(r.erreur, 1);
            EXPECT_FALSE(r.fraction);
            ASSERT_TRUE(r.formule);
            errExp = 1;
            const double v = r.formule.ValeurNumerique();
            if (std::isnan(c.valeur)) {
                EXPECT_EQ(errExp, 11);
                // Its tree once built (as a Solution line builds it) changes nothing.
                EXPECT_FALSE(r.formule->Texte(false).empty());
                errExp = 1;
                r.formule.ValeurNumerique();
                EXPECT_EQ(errExp, 11);
                continue;
            }
            EXPECT_EQ(errExp, 1);
            EXPECT_NEAR(v, c.valeur, 1e-12 * (1 + std::fabs(c.valeur)));
            // The tree: the circuit's quantities under the same powers.
            errExp = 1;
            EXPECT_NEAR(r.formule->ValeurNumerique(), c.valeur, 1e-12 * (1 + std::fabs(c.valeur)));
            EXPECT_EQ(errExp, 1);
            EXPECT_EQ(r.formule->Texte(false).find(noms["{U}"]), std::string::npos) << r.formule->Texte(false);
        }
    }
    errExp = 1;
}
