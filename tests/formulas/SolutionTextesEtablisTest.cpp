// The Solution's texts that the program has shown all along, held to a table: for
// AC circuits with coils and capacitors together, every reading's complex formula,
// modulus formula and argument line, and the transfer function's two texts; for DC
// circuits with definitions, the definition lines whose signs follow the readings'
// fractions (a reading divided by puts its numerator below as it stands). The circuits
// were drawn once by a seeded random generator (a source, a tree of R, L and C
// through the nets, a few more branches, an ammeter in series, one or two voltmeters,
// now and then a potential label) and the expected lines are the ones an earlier
// build of the program showed for them, written here as they were: not computed by
// the code under test. Every value is also checked against an independent nodal solve
// (complex for AC; for DC the definitions evaluated over the solved readings), and
// every argument shown against the solve's own, up to whole turns.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../analysis/DessinCircuit.h"
#include "../analysis/OracleAC.h"
#include "../circuit/CircuitTestSupport.h"
#include "FormulesTestSupport.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "analysis/CCircuit.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CResultatsResolutionAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CEtiquettePotentiel.h"
#include "circuit/CSchemaAC.h"

namespace {

using oracle_ac::Complexe;
using oracle_ac::Type;

// One element of a circuit description "K a b [value]": K is E (source), R, L, C, A
// (ammeter), V (voltmeter), or P (a potential label on net a).
struct Element {
    // The letter picks the class to draw and the oracle's element type through maps read with
    // at(), so a letter missing from the map in use throws std::out_of_range instead of drawing
    // something else.
    char genre = 'R';
    // Net 0 is the ground, both in the drawing and in the oracle. A label uses a alone and leaves
    // b at 0.
    int a = 0, b = 0;
    // Zero means the description gave no value, as for meters and labels. Dessiner then leaves the
    // component's value as it was, and the DC test keeps the notation out of its table of
    // component values.
    double valeur = 0;
    // Empty until Dessiner fills it. Oracle reads the notations through this pointer, so a list
    // must be drawn before it is handed to Oracle.
    std::shared_ptr<CBloc> bloc;
};

// Splits at each semicolon, then reads the fields with stream extraction, which skips the blanks.
// "L 1 2 0.1" gives genre L, nets 1 and 2 and value 0.1; "V 0 1" gives the same fields with value
// 0. The order of the list is the order of the text, and the notations in the expected lines (L1,
// L2, ...) count on it.
std::vector<Element> Lire(const std::string& description) {
    std::vector<Element> r;
    std::stringstream s(description);
    std::string morceau;
    while (std::getline(s, morceau, ';')) {
        std::stringstream m(morceau);
        Element e;
        m >> e.genre >> e.a;
        // A label has a single net. Reading a second number for "P 3" would put the stream in
        // error.
        if (e.genre != 'P') m >> e.b;
        // A missing value makes the extraction fail, which is normal here: the element simply
        // keeps 0, the mark for "no value".
        if (!(m >> e.valeur)) e.valeur = 0;
        r.push_back(e);
    }
    return r;
}

// Draws the circuit in the description's order (the labels after the dipoles, the
// ground last) and gives the components their values.
void Dessiner(CSchema& schema, std::vector<Element>& elements, bool ac) {
    {
        // The inner block ends the life of the drawing helper before any value is written to the
        // components below.
        dessin_test::Dessin d(schema);
        for (auto& e : elements) {
            const std::map<char, const char*> classesAC = {{'E', "CSourceTensionSinus"}, {'R', "CResistance"},
                                                           {'L', "CInductance"},         {'C', "CCondensateur"},
                                                           {'A', "CAmperemetreSinus"},   {'V', "CVoltmetreSinus"}};
            // No entry for L or C: a DC description holding a coil or a capacitor stops with an
            // exception at the at() below.
            const std::map<char, const char*> classesDC = {
                {'E', "CSourceTension"}, {'R', "CResistance"}, {'A', "CAmperemetre"}, {'V', "CVoltmetre"}};
            if (e.genre != 'P') e.bloc = d.Dipole((ac ? classesAC : classesDC).at(e.genre), e.a, e.b);
        }
        for (auto& e : elements)
            if (e.genre == 'P') e.bloc = d.Etiquette(e.a);
        // Net 0 must be the same reference as reseau.masse in Oracle, otherwise the potentials
        // read by the labels would differ by a constant.
        d.Masse(0);
        d.Construire();
    }
    for (auto& e : elements) {
        // Labels and elements without a value are skipped, so writing 0 over the value of a meter
        // is avoided.
        if (e.genre == 'P' || e.valeur == 0) continue;
        auto l = e.bloc->GetLitteral();
        // A complex literal takes the number as its modulus: in an AC circuit, "E 0 1 8" sets the
        // modulus of E1 to 8. Its argument is not touched, and Oracle enters the source as the
        // plain real number 8. Other literals take the number directly.
        if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->leModule->valeur = e.valeur;
        else l->valeur = e.valeur;
    }
}

// The circuit is solved here, so the component values and, for DC, the definitions must be in the
// schema before the call. The callers keep the returned simulator in a local variable while they
// read the circuit and its results.
std::shared_ptr<CSimulateur> Allumer(const std::shared_ptr<CSchema>& schema, bool ac) {
    auto simulateur = std::make_shared<CSimulateur>(schema, 1);
    // An AC schema is given its regime before the solve; a DC one goes straight to it.
    if (ac) simulateur->NouveauRegime(1, schema);
    simulateur->ResolutionCircuit();
    return simulateur;
}

// The same circuit solved by the nodal oracle: every reading's value by its notation.
std::map<std::string, Complexe> Oracle(const std::vector<Element>& elements, double omega) {
    // The network is rebuilt from the description's numbers and not from the drawn schema, so a
    // mistake in the drawing or in the program's solve shows up as a difference. Only the
    // notations come from the drawn components.
    oracle_ac::Reseau reseau;
    reseau.omega = omega;
    reseau.masse = 0;
    // The oracle's index of each dipole, in description order. Labels are not added to the network
    // and have no entry here.
    std::vector<int> indices;
    for (const auto& e : elements) {
        if (e.genre == 'P') continue;
        oracle_ac::Element o;
        const std::map<char, Type> types = {{'E', Type::E}, {'R', Type::R},           {'L', Type::L},
                                            {'C', Type::C}, {'A', Type::Amperemetre}, {'V', Type::Voltmetre}};
        o.type = types.at(e.genre);
        // The drawing puts terminal 1 on the smaller net.
        o.a = std::min(e.a, e.b);
        // With the smaller net first, a voltmeter written "V 2 0" or "V 0 2" reads the same
        // voltage, net 0 minus net 2. The table agrees: two LC circuits with the meter written
        // each way expect the same formula for U1.
        o.b = std::max(e.a, e.b);
        o.valeur = e.valeur;
        indices.push_back(reseau.Ajouter(o));
    }
    // v is indexed by net number and i by the index that Ajouter returned, which is why currents
    // and potentials are looked up differently below.
    std::vector<Complexe> v, i;
    std::map<std::string, Complexe> lectures;
    // A network that cannot be solved gives an empty map. The AC test asserts that it is not
    // empty; in the DC test the definitions then fail to evaluate because their readings are
    // unknown.
    if (!reseau.Resoudre(v, i)) return lectures;
    size_t k = 0;
    for (const auto& e : elements) {
        if (e.genre == 'P') {
            // A label reads the potential of its net.
            lectures[std::dynamic_pointer_cast<CEtiquettePotentiel>(e.bloc)->NotationPotentiel()] =
                v[static_cast<size_t>(e.a)];
            continue;
        }
        // k advances for dipoles only, in step with the loop that filled indices. Moving this
        // above the label branch would shift every reading that follows a label.
        const auto n = static_cast<size_t>(indices[k++]);
        const oracle_ac::Element& o = reseau.elements[n];
        // Resistors, coils and capacitors match none of the branches below and get no entry.
        // Sources do, because the transfer function check divides the output reading by the input
        // one and finds both in this map.
        const std::string notation = e.bloc->GetLitteral()->Notation();
        if (e.genre == 'A') lectures[notation] = i[n];
        else if (e.genre == 'V') lectures[notation] = v[static_cast<size_t>(o.a)] - v[static_cast<size_t>(o.b)];
        else if (e.genre == 'E') lectures[notation] = e.valeur;
    }
    return lectures;
}

// A value line "X = -2.00 mA": its notation and value (the prefix applied).
struct Valeur {
    std::string notation;
    double valeur = 0;
    // Set at the very end of LireValeur. Until then the other fields may be partly filled, so
    // callers check it first.
    bool ok = false;
};

Valeur LireValeur(const std::string& ligne) {
    Valeur r;
    const size_t egal = ligne.find(" = ");
    if (egal == std::string::npos) return r;
    r.notation = ligne.substr(0, egal);
    const std::string reste = ligne.substr(egal + 3);
    char* fin = nullptr;
    r.valeur = std::strtod(reste.c_str(), &fin);
    // strtod leaves the end pointer at the start when there is no number to read; the line is then
    // reported as not ok instead of passing for 0.
    if (fin == reste.c_str()) return r;
    std::string unite = fin;
    if (!unite.empty() && unite[0] == ' ') unite = unite.substr(1);
    // The comparison is case sensitive, which keeps m (1e-3) apart from M (1e6). The micro sign
    // may take several bytes, hence the use of ps.size() below instead of a length of 1.
    const std::pair<const char*, double> prefixes[] = {{"p", 1e-12}, {"n", 1e-9}, {"\u00B5", 1e-6}, {"m", 1e-3},
                                                       {"k", 1e3},   {"M", 1e6},  {"G", 1e9}};
    for (auto [p, f] : prefixes) {
        const std::string ps(p);
        // A prefix counts only when something follows it: "mA" is scaled, while a unit reduced to
        // "m" is left alone.
        if (unite.size() > ps.size() && unite.rfind(ps, 0) == 0) {
            r.valeur *= f;
            break;
        }
    }
    r.ok = true;
    return r;
}

// A value shown with three significant digits, against the exact one.
::testing::AssertionResult Arrondi(double lu, double exact) {
    // Zero needs its own branch because log10(0) has no finite value. An exact value under 1e-12
    // is taken as rounding noise of the solve, and the number shown must then be below 1e-9.
    if (std::fabs(exact) < 1e-12) {
        if (std::fabs(lu) < 1e-9) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << lu << " shown for 0";
    }
    // One unit of the third significant digit. For 0.012345, log10 is about -1.91, its floor is
    // -2, and the step is 1e-4.
    const double pas = std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - 2);
    // Half a step is the most that correct rounding can move a value: 0.0123 shown for 0.012345 is
    // off by 0.000045, within 0.00005. The tiny extra terms let exact ties through despite
    // floating point error.
    if (std::fabs(lu - exact) <= 0.5 * pas * (1 + 1e-9) + 1e-12 * std::fabs(exact)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << lu << " shown for " << exact;
}

// An angle shown in degrees with three significant digits, against the solve's, up
// to whole turns.
::testing::AssertionResult MemeAngle(double lu, double exact) {
    // The solve's angle comes from std::arg, within -180 to 180, while the program may show less
    // than -180. For -210 shown against 150, the difference is -360, so tours is -1 and the
    // remainder is 0.
    const double tours = std::round((lu - exact) / 360.0);
    // The step comes from the angle shown, not from the exact one, since a whole turn changes the
    // digits: -210 has a step of 1 degree. Zero has no leading digit and gets a fixed step of
    // 1e-6.
    const double pas = std::fabs(lu) < 1e-9 ? 1e-6 : std::pow(10.0, std::floor(std::log10(std::fabs(lu))) - 2);
    if (std::fabs(lu - exact - 360.0 * tours) <= 0.5 * pas * (1 + 1e-9) + 1e-9) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << lu << "° shown for " << exact << "°";
}

// The value of a linear formula text over doubles: sums, products (written or by
// juxtaposition), quotients, whole powers, brackets, numbers and notations.
class Evaluation {
public:
    // A recursive descent reader: Somme calls Produit, which calls Facteur, then Primaire, which
    // returns to Somme inside brackets. All of them advance the same position k_ and report
    // trouble through ok_. The map is held by reference, so it must outlive the object.
    Evaluation(std::string t, const std::map<std::string, double>& v) : texte_(std::move(t)), valeurs_(v) {}
    // Success needs the whole text to be consumed: a stray character after a valid formula gives
    // false. The position is not reset, so an object evaluates its text once; x is meaningful only
    // when the result is true.
    bool Valeur(double& x) {
        x = Somme();
        Blancs();
        return ok_ && k_ == texte_.size();
    }

private:
    void Blancs() {
        while (k_ < texte_.size() && texte_[k_] == ' ') ++k_;
    }
    // Looks at the next character after the blanks without consuming it. The end of the text gives
    // '\0', which matches no operator, so the loops stop there by themselves.
    char Suivant() {
        Blancs();
        return k_ < texte_.size() ? texte_[k_] : '\0';
    }
    double Somme() {
        double s = 0;
        char c = Suivant();
        bool moins = false;
        // A sign is accepted only here, at the start of a sum, so "(- E1 + E2)" is read but
        // "E1*-E2" fails in Primaire. The sign applies to the whole first product.
        if (c == '-' || c == '+') moins = c == '-', ++k_;
        s = moins ? -Produit() : Produit();
        // Testing ok_ ends the loop at the first error, so a malformed text is not read further.
        for (c = Suivant(); ok_ && (c == '+' || c == '-'); c = Suivant()) {
            ++k_;
            s += c == '+' ? Produit() : -Produit();
        }
        return s;
    }
    // Works from left to right, and a division takes just the next factor: "E1*U1/U2" is
    // (E1*U1)/U2, and "a/b c" would be (a/b)*c. The denominators in the expected lines are
    // therefore bracketed when they hold more than one factor.
    double Produit() {
        double p = Facteur();
        // A bracket, letter or digit that follows a factor means multiplication, as in "R1 (- E1 +
        // E2)". Anything else, such as a closing bracket, a plus or the end, is left for the
        // caller. The cast to unsigned char keeps isalnum defined for bytes above 127.
        for (char c = Suivant(); ok_; c = Suivant()) {
            if (c == '*') ++k_, p *= Facteur();
            else if (c == '/') ++k_, p /= Facteur();
            else if (c == '(' || std::isalnum(static_cast<unsigned char>(c))) p *= Facteur();
            else break;
        }
        return p;
    }
    // The power binds tighter than the product and than a leading minus. With E1 = 9, "E1^2" gives
    // 81 and "-E1^2" gives -81.
    double Facteur() {
        const double b = Primaire();
        if (Suivant() != '^') return b;
        ++k_;
        Blancs();
        const size_t debut = k_;
        while (k_ < texte_.size() && std::isdigit(static_cast<unsigned char>(texte_[k_]))) ++k_;
        // The exponent must be plain digits; a sign, a bracket or nothing after ^ makes the
        // evaluation fail.
        if (debut == k_) ok_ = false;
        return std::pow(b, std::atoi(texte_.substr(debut, k_ - debut).c_str()));
    }
    // Reads a bracketed sum, a number or a notation. The first character decides: "2" is a number,
    // while "R1" starts with a letter and is taken whole, digits included, so that it can be
    // looked up.
    double Primaire() {
        const char c = Suivant();
        if (c == '(') {
            ++k_;
            const double s = Somme();
            // A missing closing bracket is an error even when the sum inside was read correctly.
            if (Suivant() != ')') ok_ = false;
            else ++k_;
            return s;
        }
        const size_t debut = k_;
        if (std::isdigit(static_cast<unsigned char>(c))) {
            char* fin = nullptr;
            const double x = std::strtod(texte_.c_str() + k_, &fin);
            k_ = static_cast<size_t>(fin - texte_.c_str());
            return x;
        }
        while (k_ < texte_.size() && std::isalnum(static_cast<unsigned char>(texte_[k_]))) ++k_;
        auto it = valeurs_.find(texte_.substr(debut, k_ - debut));
        // Covers both an unknown notation and a character that starts nothing, where no text was
        // consumed. Clearing ok_ is also what stops the loops of Somme and Produit in the second
        // case.
        if (debut == k_ || it == valeurs_.end()) {
            ok_ = false;
            return 0;
        }
        return it->second;
    }

    std::string texte_;
    const std::map<std::string, double>& valeurs_;
    size_t k_ = 0;
    // Once false it stays false, so an error deep inside brackets still reaches Valeur.
    bool ok_ = true;
};

class SolutionTextesEtablis : public ::testing::Test {
protected:
    // Runs before each test, ahead of any drawing or solving in the test body.
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        formules_test::InitialiserFormules();
    }
};

// ---------------------------------------------------------------------- AC table
// Each reading: its complex formula, its modulus formula and its argument line, in
// the Solution's order; then the transfer function's texts ("" when the circuit
// has none).
struct CasAC {
    const char* circuit;
    // Three entries per reading, so reading q occupies 3q, 3q + 1 and 3q + 2. The readings come as
    // ammeters, then voltmeters, then potential labels.
    std::vector<std::string> lignes;
    // In this table, filled for the circuits with a single voltmeter whose reading is not 0; the
    // others expect no transfer function at all.
    const char* h;
    const char* hModule;
};

// The texts are compared character by character, so the blank that ends "U1rms = E1rms " belongs
// to the expected text. Square brackets mark an absolute value, as in [- ω^2 C1 L1 + 1], where the
// sign depends on the values; L1 + L2 + L3 can only be positive and has round ones. Arguments
// stand as shown, even past half a turn, such as -237 °.
const CasAC kCasAC[] = {
    {"E 0 1 8; L 1 2 0.1; C 2 0 4.7e-06; V 0 1; V 2 0",
     {"©U1 = ©E1 ",
      "U1rms = E1rms ",
      "θU1 = 0 °",
      "©U2 = (©E1 )/(- ω^2 C1 L1 + 1)",
      "U2rms = (E1rms )/([- ω^2 C1 L1 + 1])",
      "θU2 = 0 °"},
     "",
     ""},
    {"E 0 1 8; L 1 2 0.01; C 2 3 1e-06; C 3 0 4.7e-06; A 3 4; C 4 0 1e-06; V 4 0; V 2 3",
     {"©I1 = (- j ω C1 C3 ©E1 )/(- ω^2 C1 C2 L1 - ω^2 C1 C3 L1 + C1 + C2 + C3)",
      "I1rms = (ω C1 C3 E1rms )/([- ω^2 C1 C2 L1 - ω^2 C1 C3 L1 + C1 + C2 + C3])",
      "θI1 = -90.0 °",
      "©U1 = (C1 ©E1 )/(- ω^2 C1 C2 L1 - ω^2 C1 C3 L1 + C1 + C2 + C3)",
      "U1rms = (C1 E1rms )/([- ω^2 C1 C2 L1 - ω^2 C1 C3 L1 + C1 + C2 + C3])",
      "θU1 = 0 °",
      "©U2 = (-©E1 (C2 + C3))/(- ω^2 C1 C2 L1 - ω^2 C1 C3 L1 + C1 + C2 + C3)",
      "U2rms = (E1rms (C2 + C3))/([- ω^2 C1 C2 L1 - ω^2 C1 C3 L1 + C1 + C2 + C3])",
      "θU2 = 180 °"},
     "",
     ""},
    {"E 0 1 2; L 1 2 0.047; L 2 3 0.1; L 3 0 0.01; C 1 0 2.2e-07; V 3 1",
     {"©U1 = (-©E1 (L1 + L2))/(L1 + L2 + L3)",
      "U1rms = (E1rms (L1 + L2))/(L1 + L2 + L3)",
      "θU1 = 180 °"},
     "(-(L1 + L2))/(L1 + L2 + L3)",
     "(L1 + L2)/(L1 + L2 + L3)"},
    {"E 0 1 3; C 1 2 1e-07; L 2 3 0.01; R 3 0 100; L 3 0 0.047; A 3 4; C 4 0 4.7e-06; V 1 4; V 3 4; P 3",
     {"©I1 = (ω^2 C1 C2 R1 ©E1 )/(- ω^2 C1 L1 + 1+j (-ω^3 C1 C2 L1 R1+(ω C1 L1 R1)/(L2)+ω C1 R1+ω C2 R1-(R1)/(ω L2)))",
      "I1rms = (ω^2 C1 C2 R1 E1rms )/(√((- ω^2 C1 L1 + 1)^2+(-ω^3 C1 C2 L1 R1+(ω C1 L1 R1)/(L2)+ω C1 R1+ω C2 R1-(R1)/(ω L2))^2))",
      "θI1 = 72.0 °",
      "©U1 = (©E1 +j (R1 ©E1 (ω^4 C1 C2 L1 L2 - ω^2 C1 L1 - ω^2 C2 L2 + 1))/(ω L2 (ω^2 C1 L1 - 1)))/(-1+j (R1 (- ω^4 C1 C2 L1 L2 + ω^2 C1 L1 + ω^2 C1 L2 + ω^2 C2 L2 - 1))/(ω L2 (ω^2 C1 L1 - 1)))",
      "U1rms = (√(E1rms^2+(R1 E1rms (ω^4 C1 C2 L1 L2 - ω^2 C1 L1 - ω^2 C2 L2 + 1))^2/(ω L2 (ω^2 C1 L1 - 1))^2))/(√(1+(R1 (- ω^4 C1 C2 L1 L2 + ω^2 C1 L1 + ω^2 C1 L2 + ω^2 C2 L2 - 1))^2/(ω L2 (ω^2 C1 L1 - 1))^2))",
      "θU1 = 180 °",
      "©U2 = 0",
      "U2rms = 0",
      "θU2 = 0 °",
      "©V1 = (ω^2 C1 L2 ©E1 )/(-(- ω^4 C1 C2 L1 L2 + ω^2 C1 L1 + ω^2 C1 L2 + ω^2 C2 L2 - 1)+j (-(ω^3 C1 L1 L2)/(R1)+(ω L2)/(R1)))",
      "V1rms = (ω^2 C1 L2 E1rms )/(√((-(- ω^4 C1 C2 L1 L2 + ω^2 C1 L1 + ω^2 C1 L2 + ω^2 C2 L2 - 1))^2+(-(ω^3 C1 L1 L2)/(R1)+(ω L2)/(R1))^2))",
      "θV1 = -18.0 °"},
     "",
     ""},
    {"E 0 1 10; R 1 2 2200; C 2 3 1e-07; C 3 0 1e-07; C 0 3 1e-07; L 0 2 0.047; A 2 4; L 4 0 0.047; V 0 1; P 2",
     {"©I1 = (-L1 ©E1 (C1 + C2 + C3))/(R1 (- ω^2 C1 C2 L1 L2 - ω^2 C1 C3 L1 L2 + C1 L1 + C1 L2 + C2 L1 + C2 L2 + C3 L1 + C3 L2)+j ω L1 L2 (C1 + C2 + C3))",
      "I1rms = (L1 E1rms (C1 + C2 + C3))/(√((R1 (- ω^2 C1 C2 L1 L2 - ω^2 C1 C3 L1 L2 + C1 L1 + C1 L2 + C2 L1 + C2 L2 + C3 L1 + C3 L2))^2+(ω L1 L2 (C1 + C2 + C3))^2))",
      "θI1 = 180 °",
      "©U1 = ©E1 ",
      "U1rms = E1rms ",
      "θU1 = 0 °",
      "©V1 = (©E1 )/(-1+j (-R1 (- ω^2 C1 C2 L1 L2 - ω^2 C1 C3 L1 L2 + C1 L1 + C1 L2 + C2 L1 + C2 L2 + C3 L1 + C3 L2))/(-ω L1 L2 (C1 + C2 + C3)))",
      "V1rms = (E1rms )/(√(1+(-R1 (- ω^2 C1 C2 L1 L2 - ω^2 C1 C3 L1 L2 + C1 L1 + C1 L2 + C2 L1 + C2 L2 + C3 L1 + C3 L2))^2/(-ω L1 L2 (C1 + C2 + C3))^2))",
      "θV1 = -90.4 °"},
     "1",
     "1"},
    {"E 0 1 8; L 1 2 0.047; L 2 0 0.1; L 2 0 0.22; C 1 0 2.2e-07; A 2 3; C 3 0 1e-06; V 3 2; V 0 1",
     {"©I1 = (- j ω C2 L2 L3 ©E1 )/(- ω^2 C2 L1 L2 L3 + L1 L2 + L1 L3 + L2 L3)",
      "I1rms = (ω C2 L2 L3 E1rms )/([- ω^2 C2 L1 L2 L3 + L1 L2 + L1 L3 + L2 L3])",
      "θI1 = -90.0 °",
      "©U1 = 0",
      "U1rms = 0",
      "θU1 = 0 °",
      "©U2 = ©E1 ",
      "U2rms = E1rms ",
      "θU2 = 0 °"},
     "",
     ""},
    {"E 0 1 6; C 1 2 1e-07; R 2 3 470; C 3 4 1e-07; L 4 0 0.047; C 4 0 4.7e-06; V 0 2; V 2 3",
     {"©U1 = (©E1 +j (C1 ©E1 (ω^2 C2 L1 + ω^2 C3 L1 - 1))/(ω C1 C2 R1 (- ω^2 C3 L1 + 1)))/(1+j (ω^2 C1 C2 L1 + ω^2 C1 C3 L1 + ω^2 C2 C3 L1 - C1 - C2)/(ω C1 C2 R1 (- ω^2 C3 L1 + 1)))",
      "U1rms = (√(E1rms^2+(C1 E1rms (ω^2 C2 L1 + ω^2 C3 L1 - 1))^2/(ω C1 C2 R1 (- ω^2 C3 L1 + 1))^2))/(√(1+(ω^2 C1 C2 L1 + ω^2 C1 C3 L1 + ω^2 C2 C3 L1 - C1 - C2)^2/(ω C1 C2 R1 (- ω^2 C3 L1 + 1))^2))",
      "θU1 = 848 m°",
      "©U2 = (©E1 )/(-1+j (ω^2 C1 C2 L1 + ω^2 C1 C3 L1 + ω^2 C2 C3 L1 - C1 - C2)/(ω C1 C2 R1 (ω^2 C3 L1 - 1)))",
      "U2rms = (E1rms )/(√(1+(ω^2 C1 C2 L1 + ω^2 C1 C3 L1 + ω^2 C2 C3 L1 - C1 - C2)^2/(ω C1 C2 R1 (ω^2 C3 L1 - 1))^2))",
      "θU2 = -90.8 °"},
     "",
     ""},
    {"E 0 1 4; L 1 2 0.01; L 1 3 0.1; L 2 4 0.1; L 4 0 0.22; L 2 4 0.047; L 1 3 0.1; C 3 0 1e-06; V 1 2; P 3",
     {"©U1 = (-L1 ©E1 (L3 + L5))/(L1 L3 + L1 L5 + L3 L4 + L3 L5 + L4 L5)",
      "U1rms = (L1 E1rms (L3 + L5))/(L1 L3 + L1 L5 + L3 L4 + L3 L5 + L4 L5)",
      "θU1 = 180 °",
      "©V1 = (-©E1 (L2 + L6))/(- ω^2 C1 L2 L6 + L2 + L6)",
      "V1rms = (E1rms (L2 + L6))/([- ω^2 C1 L2 L6 + L2 + L6])",
      "θV1 = 180 °"},
     "(-L1 (L3 + L5))/(L1 L3 + L1 L5 + L3 L4 + L3 L5 + L4 L5)",
     "(L1 (L3 + L5))/(L1 L3 + L1 L5 + L3 L4 + L3 L5 + L4 L5)"},
    {"E 0 1 7; L 1 2 0.01; L 2 3 0.1; L 3 0 0.22; C 1 2 1e-07; A 2 4; L 4 0 0.01; V 1 3; P 2",
     {"©I1 = (j ©E1 (- ω^2 C1 L1 L2 - ω^2 C1 L1 L3 + L2 + L3))/(ω (- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L4 + L3 L4))",
      "I1rms = ([E1rms (- ω^2 C1 L1 L2 - ω^2 C1 L1 L3 + L2 + L3)])/([ω (- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L4 + L3 L4)])",
      "θI1 = 90.0 °",
      "©U1 = (-©E1 (- ω^2 C1 L1 L2 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L4))/(- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L4 + L3 L4)",
      "U1rms = ([-E1rms (- ω^2 C1 L1 L2 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L4)])/([- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L4 + L3 L4])",
      "θU1 = 180 °",
      "©V1 = (L4 ©E1 (ω^2 C1 L1 L2 + ω^2 C1 L1 L3 - L2 - L3))/(- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L4 + L3 L4)",
      "V1rms = ([L4 E1rms (ω^2 C1 L1 L2 + ω^2 C1 L1 L3 - L2 - L3)])/([- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L4 + L3 L4])",
      "θV1 = 180 °"},
     "(-(- ω^2 C1 L1 L2 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L4))/(- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L4 + L3 L4)",
     "([-(- ω^2 C1 L1 L2 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L4)])/([- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L4 + L3 L4])"},
    {"E 0 1 3; C 1 2 1e-06; L 2 3 0.22; L 3 0 0.01; L 3 2 0.01; L 2 1 0.01; V 2 0",
     {"©U1 = (©E1 (- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 - ω^2 C1 L2 L3 L4 + L1 L2 + L1 L3 + L2 L3))/(- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 - ω^2 C1 L2 L3 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L3 + L3 L4)",
      "U1rms = ([E1rms (- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 - ω^2 C1 L2 L3 L4 + L1 L2 + L1 L3 + L2 L3)])/([- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 - ω^2 C1 L2 L3 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L3 + L3 L4])",
      "θU1 = 0 °"},
     "(- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 - ω^2 C1 L2 L3 L4 + L1 L2 + L1 L3 + L2 L3)/(- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 - ω^2 C1 L2 L3 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L3 + L3 L4)",
     "([- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 - ω^2 C1 L2 L3 L4 + L1 L2 + L1 L3 + L2 L3])/([- ω^2 C1 L1 L2 L4 - ω^2 C1 L1 L3 L4 - ω^2 C1 L2 L3 L4 + L1 L2 + L1 L3 + L1 L4 + L2 L3 + L3 L4])"},
    {"E 0 1 10; C 1 2 4.7e-06; R 2 3 2200; L 3 0 0.1; A 2 4; L 4 0 0.047; V 0 1; V 4 2",
     {"©I1 = (ω^2 C1 L1 ©E1 - j ω C1 R1 ©E1 )/(R1 (- ω^2 C1 L2 + 1)+j ω (- ω^2 C1 L1 L2 + L1 + L2))",
      "I1rms = (√((ω^2 C1 L1 E1rms )^2+(-ω C1 R1 E1rms )^2))/(√((R1 (- ω^2 C1 L2 + 1))^2+(ω (- ω^2 C1 L1 L2 + L1 + L2))^2))",
      "θI1 = -90.8 °",
      "©U1 = ©E1 ",
      "U1rms = E1rms ",
      "θU1 = 0 °",
      "©U2 = 0",
      "U2rms = 0",
      "θU2 = 0 °"},
     "",
     ""},
    {"E 0 1 10; C 1 2 1e-06; R 2 3 2200; L 3 0 0.01; L 0 2 0.047; V 3 0; V 1 2",
     {"©U1 = (-ω^2 C1 L1 L2 ©E1 )/(- ω^2 C1 L1 L2 + L1 + L2+j (ω C1 L2 R1-(R1)/(ω)))",
      "U1rms = (ω^2 C1 L1 L2 E1rms )/(√((- ω^2 C1 L1 L2 + L1 + L2)^2+(ω C1 L2 R1-(R1)/(ω))^2))",
      "θU1 = -90.9 °",
      "©U2 = (-©E1 -j ((ω L1 ©E1)/(R1)+(ω L2 ©E1)/(R1)))/(- ω^2 C1 L2 + 1+j (-(ω^3 C1 L1 L2)/(R1)+(ω L1)/(R1)+(ω L2)/(R1)))",
      "U2rms = (√(E1rms^2+((ω L1 E1rms)/(R1)+(ω L2 E1rms)/(R1))^2))/(√((- ω^2 C1 L2 + 1)^2+(-(ω^3 C1 L1 L2)/(R1)+(ω L1)/(R1)+(ω L2)/(R1))^2))",
      "θU2 = -180 °"},
     "",
     ""},
    {"E 0 1 2; C 1 2 1e-06; L 1 3 0.1; R 3 0 2200; A 2 4; L 4 0 0.047; V 4 0; V 4 3",
     {"©I1 = (- j ω C1 ©E1 )/(- ω^2 C1 L2 + 1)",
      "I1rms = (ω C1 E1rms )/([- ω^2 C1 L2 + 1])",
      "θI1 = -90.0 °",
      "©U1 = (-ω^2 C1 L2 ©E1 )/(- ω^2 C1 L2 + 1)",
      "U1rms = (ω^2 C1 L2 E1rms )/([- ω^2 C1 L2 + 1])",
      "θU1 = 180 °",
      "©U2 = (-©E1 -j (ω^3 C1 L1 L2 ©E1)/(R1))/(- ω^2 C1 L2 + 1+j (-(ω^3 C1 L1 L2)/(R1)+(ω L1)/(R1)))",
      "U2rms = (√(E1rms^2+((ω^3 C1 L1 L2 E1rms)/(R1))^2))/(√((- ω^2 C1 L2 + 1)^2+(-(ω^3 C1 L1 L2)/(R1)+(ω L1)/(R1))^2))",
      "θU2 = -182 °"},
     "",
     ""},
    {"E 0 1 7; L 1 2 0.047; C 2 3 1e-07; R 3 0 470; C 3 0 1e-06; V 1 3; V 2 0",
     {"©U1 = (©E1 +j (ω C2 R1 ©E1 (ω^2 C1 L1 - 1))/(ω^2 C1 L1 - 1))/(-1+j (ω R1 (- ω^2 C1 C2 L1 + C1 + C2))/(ω^2 C1 L1 - 1))",
      "U1rms = (√(E1rms^2+(ω C2 R1 E1rms (ω^2 C1 L1 - 1))^2/(ω^2 C1 L1 - 1)^2))/(√(1+(ω R1 (- ω^2 C1 C2 L1 + C1 + C2))^2/(ω^2 C1 L1 - 1)^2))",
      "θU1 = -182 °",
      "©U2 = (©E1 +j ω R1 ©E1 (C1 + C2))/(- ω^2 C1 L1 + 1+j ω R1 (- ω^2 C1 C2 L1 + C1 + C2))",
      "U2rms = (√(E1rms^2+(ω R1 E1rms (C1 + C2))^2))/(√((- ω^2 C1 L1 + 1)^2+(ω R1 (- ω^2 C1 C2 L1 + C1 + C2))^2))",
      "θU2 = -2.85 m°"},
     "",
     ""},
    {"E 0 1 4; C 1 2 1e-07; L 1 3 0.047; C 1 4 2.2e-07; L 4 0 0.22; R 4 3 220; A 2 5; R 5 0 220; V 1 4; V 0 5",
     {"©I1 = (-©E1 )/(R2 -j 1/(ω C1))",
      "I1rms = (E1rms )/(√(R2^2+(1/(ω C1))^2))",
      "θI1 = -90.8 °",
      "©U1 = (-©E1 -j (ω L1 ©E1)/(R1))/(- ω^2 C2 L2 + 1+j (-(ω^3 C2 L1 L2)/(R1)+(ω L1)/(R1)+(ω L2)/(R1)))",
      "U1rms = (√(E1rms^2+((ω L1 E1rms)/(R1))^2))/(√((- ω^2 C2 L2 + 1)^2+(-(ω^3 C2 L1 L2)/(R1)+(ω L1)/(R1)+(ω L2)/(R1))^2))",
      "θU1 = -210 °",
      "©U2 = (©E1 )/(1-j 1/(ω C1 R2))",
      "U2rms = (E1rms )/(√(1+(1/(ω C1 R2))^2))",
      "θU2 = 89.2 °"},
     "",
     ""},
    {"E 0 1 3; C 1 2 4.7e-06; L 2 3 0.01; L 2 4 0.047; R 4 0 2200; C 1 4 4.7e-06; A 2 5; R 5 0 100; V 0 1; V 2 3",
     {"©I1 = (ω^2 C1 L2 ©E1 - j ω R1 ©E1 (- ω^2 C1 C2 L2 + C1 + C2))/(- ω^2 C1 L2 R2 - ω^2 C2 L2 R1 + R1 + R2+j ω (- ω^2 C1 C2 L2 R1 R2 + C1 R1 R2 + C2 R1 R2 + L2))",
      "I1rms = (√((ω^2 C1 L2 E1rms )^2+(-ω R1 E1rms (- ω^2 C1 C2 L2 + C1 + C2))^2))/(√((- ω^2 C1 L2 R2 - ω^2 C2 L2 R1 + R1 + R2)^2+(ω (- ω^2 C1 C2 L2 R1 R2 + C1 R1 R2 + C2 R1 R2 + L2))^2))",
      "θI1 = -121 °",
      "©U1 = ©E1 ",
      "U1rms = E1rms ",
      "θU1 = 0 °",
      "©U2 = 0",
      "U2rms = 0",
      "θU2 = 0 °"},
     "",
     ""},
    {"E 0 1 4; R 1 2 100; L 2 3 0.22; L 3 0 0.047; C 3 1 1e-06; V 1 0; V 2 1; P 3",
     {"©U1 = ©E1 ",
      "U1rms = E1rms ",
      "θU1 = 0 °",
      "©U2 = (-©E1 )/(- ω^2 C1 L2 + 1+j (-(ω^3 C1 L1 L2)/(R1)+(ω L1)/(R1)+(ω L2)/(R1)))",
      "U2rms = (E1rms )/(√((- ω^2 C1 L2 + 1)^2+(-(ω^3 C1 L1 L2)/(R1)+(ω L1)/(R1)+(ω L2)/(R1))^2))",
      "θU2 = 121 °",
      "©V1 = (ω^2 C1 L2 ©E1 +j ((ω^3 C1 L1 L2 ©E1)/(R1)-(ω L2 ©E1)/(R1)))/(- ω^2 C1 L2 + 1+j (-(ω^3 C1 L1 L2)/(R1)+(ω L1)/(R1)+(ω L2)/(R1)))",
      "V1rms = (√((ω^2 C1 L2 E1rms )^2+((ω^3 C1 L1 L2 E1rms)/(R1)-(ω L2 E1rms)/(R1))^2))/(√((- ω^2 C1 L2 + 1)^2+(-(ω^3 C1 L1 L2)/(R1)+(ω L1)/(R1)+(ω L2)/(R1))^2))",
      "θV1 = -145 °"},
     "",
     ""},
    {"E 0 1 8; C 1 2 4.7e-06; R 2 3 100; L 1 4 0.22; C 4 0 1e-06; A 2 5; R 5 0 1000; V 4 5; P 1",
     {"©I1 = (-©E1 )/(R2 -j 1/(ω C1))",
      "I1rms = (E1rms )/(√(R2^2+(1/(ω C1))^2))",
      "θI1 = -161 °",
      "©U1 = (-©E1 - j ω^3 C1 C2 L1 R2 ©E1 )/(- ω^2 C2 L1 + 1+j ω C1 R2 (- ω^2 C2 L1 + 1))",
      "U1rms = (√(E1rms^2+(-ω^3 C1 C2 L1 R2 E1rms )^2))/(√((- ω^2 C2 L1 + 1)^2+(ω C1 R2 (- ω^2 C2 L1 + 1))^2))",
      "θU1 = -237 °",
      "©V1 = -©E1 ",
      "V1rms = E1rms ",
      "θV1 = 180 °"},
     "(-1- j ω^3 C1 C2 L1 R2 )/(- ω^2 C2 L1 + 1+j ω C1 R2 (- ω^2 C2 L1 + 1))",
     "(√(1+(-ω^3 C1 C2 L1 R2 )^2))/(√((- ω^2 C2 L1 + 1)^2+(ω C1 R2 (- ω^2 C2 L1 + 1))^2))"},
    {"E 0 1 7; L 1 2 0.1; C 2 0 1e-06; V 0 2",
     {"©U1 = (©E1 )/(- ω^2 C1 L1 + 1)",
      "U1rms = (E1rms )/([- ω^2 C1 L1 + 1])",
      "θU1 = 0 °"},
     "(1)/(- ω^2 C1 L1 + 1)",
     "(1)/([- ω^2 C1 L1 + 1])"},
    {"E 0 1 7; L 1 2 0.22; C 2 0 1e-06; V 2 0",
     {"©U1 = (©E1 )/(- ω^2 C1 L1 + 1)",
      "U1rms = (E1rms )/([- ω^2 C1 L1 + 1])",
      "θU1 = 0 °"},
     "(1)/(- ω^2 C1 L1 + 1)",
     "(1)/([- ω^2 C1 L1 + 1])"},
    {"E 0 1 4; L 1 2 0.22; C 2 0 1e-07; V 2 0",
     {"©U1 = (©E1 )/(- ω^2 C1 L1 + 1)",
      "U1rms = (E1rms )/([- ω^2 C1 L1 + 1])",
      "θU1 = 0 °"},
     "(1)/(- ω^2 C1 L1 + 1)",
     "(1)/([- ω^2 C1 L1 + 1])"},
    {"E 0 1 1; L 1 2 0.1; C 2 0 4.7e-06; A 1 3; C 3 0 4.7e-06; V 3 1",
     {"©I1 = - j ω C2 ©E1 ",
      "I1rms = ω C2 E1rms ",
      "θI1 = -90.0 °",
      "©U1 = 0",
      "U1rms = 0",
      "θU1 = 0 °"},
     "",
     ""},
    {"E 0 1 1; C 1 2 1e-07; L 2 0 0.1; A 1 3; C 3 0 1e-06; V 0 3",
     {"©I1 = - j ω C2 ©E1 ",
      "I1rms = ω C2 E1rms ",
      "θI1 = -90.0 °",
      "©U1 = ©E1 ",
      "U1rms = E1rms ",
      "θU1 = 0 °"},
     "1",
     "1"},
    {"E 0 1 3; L 1 2 0.1; C 2 0 1e-06; A 1 3; C 3 0 1e-07; V 0 1",
     {"©I1 = - j ω C2 ©E1 ",
      "I1rms = ω C2 E1rms ",
      "θI1 = -90.0 °",
      "©U1 = ©E1 ",
      "U1rms = E1rms ",
      "θU1 = 0 °"},
     "1",
     "1"},
};

// ---------------------------------------------------------------------- DC table
// The definitions (notation, formula, unit), given in this order, and the lines of
// those whose signs the readings' fractions give.
struct Definition {
    const char* notation;
    const char* formule;
    // An empty string stands for a quantity without a unit, such as I1*R2/E2.
    const char* unite;
};
struct CasDC {
    const char* circuit;
    std::vector<Definition> definitions;
    // Only some definitions have their formula compared as text; the values of all of them are
    // checked in the test.
    std::vector<std::string> lignes;
};

// First circuit worked out: E1 = 18 and E2 = 5 put net 1 at -18 and net 2 at -5. U1, from net 0 to
// net 3, is 18, and U2, from net 1 to net 2, is -13, that is - E1 + E2. So P = E2*U1/U2 =
// 90/(-13), about -6.92, and the numerator of U2 goes below with its signs unchanged.
const CasDC kCasDC[] = {
    {"E 0 1 18; R 1 2 1500; R 2 0 680; E 0 2 5; A 1 3; R 3 0 100; V 0 3; V 1 2",
     {{"P", "E2*U1/U2", "V"}, {"Q", "U2*I1", "W"}, {"X", "U1*I1", "W"}},
     {"P = (E1 E2 )/(- E1 + E2)"}},
    {"E 0 1 11; R 1 2 2200; R 2 3 1000; R 3 0 1000; E 0 3 6; A 3 4; R 4 0 680; V 0 3; V 1 2",
     {{"P", "E1*U1/U2", "V"}, {"Q", "U2/I1", "Ω"}},
     {"P = (E1 E2 (R1 + R2))/(R1 (- E1 + E2))"}},
    {"E 0 1 9; R 1 2 680; R 2 0 470; E 0 2 7; A 1 3; R 3 0 2200; V 0 3; V 1 2",
     {{"P", "I1*R2/E2", ""}, {"Q", "E1*U1/U2", "V"}, {"X", "R2*I1+U2", "V"}},
     {"Q = (E1^2 )/(- E1 + E2)"}},
    {"E 0 1 7; R 1 2 100; R 2 3 150; R 3 0 330; R 3 1 330; A 2 4; R 4 0 150; V 0 4; V 3 4",
     {{"P", "R5*I1+U2", "V"}, {"Q", "E1*U1/U2", "V"}, {"X", "U1^2/R1", "W"}},
     {"Q = (R5 E1 (R1 R3 + R2 R3 + R2 R4 + R3 R4))/(R2 (- R1 R3 + R4 R5))"}},
    {"E 0 1 1; R 1 2 100; R 2 3 1000; R 3 0 220; E 0 3 7; A 2 4; R 4 0 150; V 3 2; V 3 1",
     {{"P", "U1/I1", "Ω"}, {"Q", "E1*U1/U2", "V"}, {"X", "I1*R2/E1", ""}},
     {"Q = (R2 E1 (R1 E2 - R4 E1 + R4 E2))/(- R1 R2 E1 + R1 R2 E2 - R1 R4 E1 + R1 R4 E2 - R2 R4 E1 + R2 R4 E2)"}},
    {"E 0 1 15; R 1 2 220; R 2 3 1500; R 3 4 2200; R 4 0 220; E 0 4 9; A 1 5; R 5 0 330; V 0 5; V 3 4",
     {{"P", "I1*R3/E2", ""}, {"Q", "E2*U1/U2", "V"}},
     {"Q = (E1 E2 (R1 + R2 + R3))/(R3 (- E1 + E2))"}},
    {"E 0 1 12; R 1 2 1000; R 1 3 4700; R 3 0 100; R 1 2 220; R 1 3 100; E 0 3 9; A 2 4; R 4 0 2200; V 4 3; V 3 1",
     {{"P", "E1*U1/U2", "V"}},
     {"P = (-E1 (R1 R4 E2 - R1 R6 E1 + R1 R6 E2 - R4 R6 E1 + R4 R6 E2))/(- R1 R4 E1 + R1 R4 E2 - R1 R6 E1 + R1 R6 E2 - R4 R6 E1 + R4 R6 E2)"}},
    {"E 0 1 4; R 1 2 4700; R 1 3 2200; R 3 4 2200; R 4 0 150; R 4 1 1500; R 4 0 4700; E 0 4 12; A 2 5; R 5 0 470; V 3 5; V 3 4",
     {{"P", "U1^2/R5", "W"}, {"Q", "(U1+U2)/E2", ""}, {"X", "E2*U1/U2", "V"}},
     {"X = (-E2 (R1 R2 E2 + R1 R3 E1 - R2 R7 E1 + R2 R7 E2))/(R3 (- R1 E1 + R1 E2 - R7 E1 + R7 E2))"}},
    {"E 0 1 17; R 1 2 1500; R 2 3 1500; R 3 4 100; R 4 0 100; R 4 1 2200; E 0 4 6; A 2 5; R 5 0 150; V 4 3; V 1 4",
     {{"P", "E1*U1/U2", "V"}, {"Q", "R5*I1+U1", "V"}},
     {"P = (R3 E1 (R1 E2 - R6 E1 + R6 E2))/(- R1 R2 E1 + R1 R2 E2 - R1 R3 E1 + R1 R3 E2 - R1 R6 E1 + R1 R6 E2 - R2 R6 E1 + R2 R6 E2 - R3 R6 E1 + R3 R6 E2)"}},
    {"E 0 1 14; R 1 2 150; R 2 3 150; R 3 0 1000; R 0 3 1500; E 0 3 9; A 3 4; R 4 0 4700; V 2 0; V 4 2",
     {{"P", "I1*R4/E2", ""}, {"Q", "E2*U1/U2", "V"}, {"X", "I1*R2/E2", ""}},
     {"Q = (E2 (R1 E2 + R2 E1))/(R2 (- E1 + E2))"}},
};

} // namespace

TEST_F(SolutionTextesEtablis, ACReadingsWithCoilsAndCapacitorsKeepTheirFormulasAndArguments) {
    // Counted so that the test cannot pass without having compared at least one reading and one
    // transfer function.
    int lectures = 0, filtres = 0;
    for (const CasAC& cas : kCasAC) {
        SCOPED_TRACE(cas.circuit);
        std::vector<Element> elements = Lire(cas.circuit);
        auto schema = std::make_shared<CSchemaAC>();
        Dessiner(*schema, elements, true);
        auto simulateur = Allumer(schema, true);
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        auto r = std::dynamic_pointer_cast<CResultatsResolutionAC>(circuit->ResultatsResolution());
        ASSERT_NE(r, nullptr);
        // Also protects the 3 * q + 2 indexing below. An ASSERT leaves the whole test, so the
        // remaining circuits are not run, whereas an EXPECT records the failure and goes on.
        ASSERT_EQ(r->formuleGrandeurComplexeMesuree.size() * 3, cas.lignes.size());
        // The oracle must use the schema's own pulsation, otherwise every reading that depends on
        // frequency would differ.
        const double omega = schema->GetPulsation()->valeur();
        const auto attendu = Oracle(elements, omega);
        ASSERT_FALSE(attendu.empty());
        for (size_t q = 0; q < r->formuleGrandeurComplexeMesuree.size(); ++q) {
            EXPECT_EQ(r->formuleGrandeurComplexeMesuree[q], cas.lignes[3 * q]);
            EXPECT_EQ(r->formuleModuleGrandeurMesuree[q], cas.lignes[3 * q + 1]);
            EXPECT_EQ(r->valeurArgumentGrandeurMesuree[q], cas.lignes[3 * q + 2]);
            // The reading's notation, after the complex marker.
            const std::string& f = r->formuleGrandeurComplexeMesuree[q];
            // The marker takes more than one byte in UTF-8, hence marque.size() in the substr
            // below. For "©U1 = ...", the text " = " is at byte 4 and the marker has 2 bytes,
            // which leaves the 2 characters "U1".
            const std::string marque = "\u00A9";
            ASSERT_EQ(f.rfind(marque, 0), 0u) << f;
            const std::string notation = f.substr(marque.size(), f.find(" = ") - marque.size());
            // Checked first because at() would throw and end the test without naming the missing
            // reading.
            ASSERT_TRUE(attendu.count(notation)) << notation;
            const Complexe z = attendu.at(notation);
            const Valeur m = LireValeur(r->valeurModuleGrandeurMesuree[q]);
            const Valeur a = LireValeur(r->valeurArgumentGrandeurMesuree[q]);
            ASSERT_TRUE(m.ok && a.ok) << r->valeurModuleGrandeurMesuree[q] << " / " << r->valeurArgumentGrandeurMesuree[q];
            EXPECT_TRUE(Arrondi(m.valeur, std::abs(z))) << r->valeurModuleGrandeurMesuree[q];
            // The argument of a zero reading has no meaning, and noise in the solve could give any
            // angle. Such a reading, like U1 between two nets joined by an ammeter, has its
            // argument checked against the table alone.
            if (std::abs(z) > 1e-12) {
                EXPECT_TRUE(MemeAngle(a.valeur, std::arg(z) * 180 / M_PI)) << r->valeurArgumentGrandeurMesuree[q];
            }
            ++lectures;
        }
        auto ac = std::dynamic_pointer_cast<CCircuitAC>(circuit);
        ASSERT_NE(ac, nullptr);
        const auto& donnees = ac->DonneesFiltre();
        // With no transfer function expected, the pointer must be null, and the loop moves on to
        // the next circuit before anything dereferences it.
        if (std::string(cas.h).empty()) {
            EXPECT_EQ(donnees.formuleFonctionTransfertComplexe, nullptr);
            continue;
        }
        ASSERT_NE(donnees.formuleFonctionTransfertComplexe, nullptr);
        const auto& h = *donnees.formuleFonctionTransfertComplexe;
        // The complex formula comes first and the modulus second, matching h and hModule.
        const auto textes = h.TextesFormules();
        ASSERT_EQ(textes.size(), 2u);
        EXPECT_EQ(textes[0], cas.h);
        EXPECT_EQ(textes[1], cas.hModule);
        // H = the output over the input, against the solve.
        const Complexe attenduH = attendu.at(donnees.notationTensionSortie) / attendu.at(donnees.notationTensionEntree);
        // Modulus, then argument in radians. For the three coils in series, H = -(0.047 +
        // 0.1)/(0.047 + 0.1 + 0.01), so the modulus is about 0.936 and the argument half a turn.
        // MemeAngle accepts that as 180 or -180.
        const auto valeur = h.CalculNumeriqueModuleEtArgument();
        ASSERT_EQ(valeur.size(), 2u);
        // These are unrounded numbers, so the tolerance is relative and much tighter than the one
        // for displayed values.
        EXPECT_NEAR(valeur[0], std::abs(attenduH), 1e-9 * std::abs(attenduH));
        EXPECT_TRUE(MemeAngle(valeur[1] * 180 / M_PI, std::arg(attenduH) * 180 / M_PI));
        ++filtres;
    }
    EXPECT_GT(lectures, 0);
    EXPECT_GT(filtres, 0);
}

TEST_F(SolutionTextesEtablis, DCDefinitionsPutTheReadingsNumeratorsBelowAsTheyStand) {
    int lignes = 0;
    for (const CasDC& cas : kCasDC) {
        SCOPED_TRACE(cas.circuit);
        std::vector<Element> elements = Lire(cas.circuit);
        auto schema = std::make_shared<CSchema>();
        // The definitions name the drawing's notations: they come after it.
        Dessiner(*schema, elements, false);
        // Filled in three stages: the component values here, the readings after the solve, then
        // the definitions, so that each formula finds its notations already present.
        std::map<std::string, double> valeurs;
        for (const auto& e : elements)
            if (e.valeur != 0) valeurs[e.bloc->GetLitteral()->Notation()] = e.valeur;
        for (const Definition& d : cas.definitions) {
            CDonneesGrandeur donnees;
            donnees.notation = d.notation;
            donnees.texteFormule = d.formule;
            donnees.unite = d.unite;
            // The definitions must be accepted before Allumer, since the results are produced by
            // the solve it runs. A refusal shows the program's own message.
            ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&donnees)) << donnees.msgErreur;
        }
        auto simulateur = Allumer(schema, false);
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        auto r = circuit->ResultatsResolution();
        // The readings by the nodal solve, then each definition over them.
        for (const auto& [n, z] : Oracle(elements, 0.0)) valeurs[n] = z.real();
        // Evaluated in the order given and stored at once, so a definition may use the result of
        // an earlier one.
        for (const Definition& d : cas.definitions) {
            double x = 0;
            ASSERT_TRUE(Evaluation(d.formule, valeurs).Valeur(x)) << d.formule;
            valeurs[d.notation] = x;
        }
        for (const Definition& d : cas.definitions) {
            // Including " = " in the prefix makes the match exact: "P = " does not match a line
            // for a longer notation such as "P1".
            const std::string debut = std::string(d.notation) + " = ";
            size_t q = 0;
            while (q < r->valeurGrandeurMesuree.size() && r->valeurGrandeurMesuree[q].rfind(debut, 0) != 0) ++q;
            // The search ends at the size of the vector when nothing matches, so this has to come
            // before the indexing.
            ASSERT_LT(q, r->valeurGrandeurMesuree.size()) << d.notation;
            const Valeur v = LireValeur(r->valeurGrandeurMesuree[q]);
            ASSERT_TRUE(v.ok) << r->valeurGrandeurMesuree[q];
            EXPECT_TRUE(Arrondi(v.valeur, valeurs[d.notation])) << r->valeurGrandeurMesuree[q];
        }
        for (const std::string& ligne : cas.lignes) {
            // The notation with its " = ", for instance "P = ". It serves to find the program's
            // line, to cut the formula out of the expected one and, without its last 3 characters,
            // as the key in valeurs.
            const std::string debut = ligne.substr(0, ligne.find(" = ") + 3);
            size_t q = 0;
            while (q < r->formuleGrandeurMesuree.size() && r->formuleGrandeurMesuree[q].rfind(debut, 0) != 0) ++q;
            ASSERT_LT(q, r->formuleGrandeurMesuree.size()) << debut;
            EXPECT_EQ(r->formuleGrandeurMesuree[q], ligne);
            // The line as written is the definition's value.
            double x = 0;
            // Checks the table itself as well as the program: the expected text, evaluated over
            // the component values, must give the same number as the definition evaluated over the
            // solved readings. A sign lost in the expected line would show here.
            ASSERT_TRUE(Evaluation(ligne.substr(debut.size()), valeurs).Valeur(x)) << ligne;
            const double exact = valeurs[debut.substr(0, debut.size() - 3)];
            // Both sides are computed in doubles without display rounding, so 1e-9 relative is
            // enough to absorb the error of the solve.
            EXPECT_NEAR(x, exact, 1e-9 * std::fabs(exact)) << ligne;
            ++lignes;
        }
    }
    // Guards against a table that no longer holds any formula line to compare.
    EXPECT_GT(lignes, 0);
}
