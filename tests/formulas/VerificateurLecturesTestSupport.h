#pragma once
// What the tests of the checker's readings and of its verdicts on random networks share:
// exact rationals, a reading of a law's text over a table of values, the candidates of
// the sign search in their order, the laws' texts and the law the recognisers name, and
// a fixture that draws a circuit through the schema (definitions over its readings
// included), switches it on, and checks each text inline and on the resolution thread,
// against the verdict that the oracle's sets of values give.
#include <gtest/gtest.h>

#include <flint/fmpq.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../analysis/DessinCircuit.h"
#include "../analysis/OracleAC.h"
#include "../circuit/CircuitTestSupport.h"
#include "FormulesTestSupport.h"
#include "common/MemoirePolynomesTestSupport.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "core/CInstrument.h"
#include "formulas/CCorrection.h"
#include "formulas/CEquationLectures.h"
#include "formulas/CVerificateurEquation.h"
#include "formulas/ModuleEquationExacte.h"

namespace verificateur_lectures_test {

using oracle_ac::Complexe;
using oracle_ac::Type;

// ------------------------------------------------------------------ exact rationals

class Rationnel {
public:
    Rationnel(long n = 0) {
        fmpq_init(v);
        fmpq_set_si(v, n, 1);
    }
    Rationnel(const Rationnel& a) {
        fmpq_init(v);
        fmpq_set(v, a.v);
    }
    Rationnel& operator=(const Rationnel& a) {
        fmpq_set(v, a.v);
        return *this;
    }
    ~Rationnel() { fmpq_clear(v); }
    // A decimal text ("2", "0.5") as the decimal it spells.
    static Rationnel Decimal(const std::string& t) {
        const auto point = t.find('.');
        std::string chiffres = t;
        long decimales = 0;
        if (point != std::string::npos) {
            chiffres.erase(point, 1);
            decimales = static_cast<long>(t.size() - point - 1);
        }
        Rationnel r;
        fmpz_t n, d;
        fmpz_init(n);
        fmpz_init(d);
        fmpz_set_str(n, chiffres.c_str(), 10);
        fmpz_set_ui(d, 10);
        fmpz_pow_ui(d, d, static_cast<ulong>(decimales));
        fmpq_set_fmpz_frac(r.v, n, d);
        fmpz_clear(n);
        fmpz_clear(d);
        return r;
    }
    friend Rationnel operator+(const Rationnel& a, const Rationnel& b) { return Op(a, b, fmpq_add); }
    friend Rationnel operator-(const Rationnel& a, const Rationnel& b) { return Op(a, b, fmpq_sub); }
    friend Rationnel operator*(const Rationnel& a, const Rationnel& b) { return Op(a, b, fmpq_mul); }
    friend Rationnel operator/(const Rationnel& a, const Rationnel& b) { return Op(a, b, fmpq_div); }
    Rationnel operator-() const { return Rationnel(0) - *this; }
    bool EstNul() const { return fmpq_is_zero(v); }
    double Double() const { return fmpq_get_d(v); }

    fmpq_t v;

private:
    static Rationnel Op(const Rationnel& a, const Rationnel& b, void (*f)(fmpq_t, const fmpq_t, const fmpq_t)) {
        Rationnel r;
        f(r.v, a.v, b.v);
        return r;
    }
};

inline bool EstNul(const Rationnel& x) { return x.EstNul(); }
inline bool EstNul(const Complexe& x) { return x == 0.0; }
inline Complexe Nombre(const std::string& t, const Complexe*) { return Complexe(std::stod(t), 0); }
inline Rationnel Nombre(const std::string& t, const Rationnel*) { return Rationnel::Decimal(t); }

// ----------------------------------------------------------- reading a law's text

// The value of a text: + - * / and brackets, a minus at the start of a sum applying to
// the product after it, numbers, and names (letters, digits, any byte of a UTF-8 letter)
// read in the table. None for a name not in it, a division by 0 or a text that does
// not read.
template <class T>
class Evaluateur {
public:
    Evaluateur(const std::string& t, const std::map<std::string, T>& v) : s(t), valeurs(v) {}
    std::optional<T> Tout() {
        std::optional<T> r = Somme();
        Blancs();
        if (k != s.size()) return std::nullopt;
        return r;
    }

private:
    void Blancs() {
        while (k < s.size() && s[k] == ' ') ++k;
    }
    bool Voir(char c) {
        Blancs();
        if (k < s.size() && s[k] == c) {
            ++k;
            return true;
        }
        return false;
    }
    std::optional<T> Somme() {
        const bool moins = Voir('-');
        std::optional<T> r = Produit();
        if (r && moins) r = T(0) - *r;
        while (r) {
            if (Voir('+')) {
                const auto b = Produit();
                if (!b) return std::nullopt;
                r = *r + *b;
            } else if (Voir('-')) {
                const auto b = Produit();
                if (!b) return std::nullopt;
                r = *r - *b;
            } else {
                break;
            }
        }
        return r;
    }
    std::optional<T> Produit() {
        std::optional<T> r = Primaire();
        while (r) {
            if (Voir('*')) {
                const auto b = Primaire();
                if (!b) return std::nullopt;
                r = *r * *b;
            } else if (Voir('/')) {
                const auto b = Primaire();
                if (!b || EstNul(*b)) return std::nullopt;
                r = *r / *b;
            } else {
                break;
            }
        }
        return r;
    }
    std::optional<T> Primaire() {
        Blancs();
        if (Voir('(')) {
            std::optional<T> r = Somme();
            if (!Voir(')')) return std::nullopt;
            return r;
        }
        auto lettre = [this](size_t i) {
            const auto c = static_cast<unsigned char>(s[i]);
            return std::isalnum(c) || c >= 0x80;
        };
        const size_t d = k;
        if (k < s.size() && (std::isdigit(static_cast<unsigned char>(s[k])) || s[k] == '.')) {
            while (k < s.size() && (std::isdigit(static_cast<unsigned char>(s[k])) || s[k] == '.')) ++k;
            return Nombre(s.substr(d, k - d), static_cast<const T*>(nullptr));
        }
        while (k < s.size() && lettre(k)) ++k;
        auto it = valeurs.find(s.substr(d, k - d));
        if (k == d || it == valeurs.end()) return std::nullopt;
        return it->second;
    }

    const std::string& s;
    const std::map<std::string, T>& valeurs;
    size_t k = 0;
};

// ---------------------------------------------------------------- the sign search

// Whether the minus at position i (from 0) is unary: at the start, after blanks only, or
// after anything but a digit or a letter.
inline bool MoinsUnaire(const std::string& s, size_t i) {
    size_t k = i;
    while (k > 0 && s[k - 1] == ' ') --k;
    if (k == 0) return true;
    const char p = s[k - 1];
    return !((p >= '0' && p <= '9') || (p >= 'a' && p <= 'z') || (p >= 'A' && p <= 'Z'));
}

// The candidates of the sign search in their order: in the left side, then in the
// right one, each sign changed from left to right, then the leading minus, then a minus
// after each "(" that is not followed by one.
inline std::vector<std::pair<std::string, std::string>> Candidats(const std::string& g, const std::string& d) {
    std::vector<std::pair<std::string, std::string>> r;
    for (const bool gauche : {true, false}) {
        const std::string& s = gauche ? g : d;
        auto ajouter = [&](const std::string& c) { r.push_back(gauche ? std::pair{c, d} : std::pair{g, c}); };
        for (size_t i = 0; i < s.size(); ++i) {
            std::string c = s;
            if (s[i] == '+') c[i] = '-';
            else if (s[i] == '-' && MoinsUnaire(s, i)) c.erase(i, 1);
            else if (s[i] == '-') c[i] = '+';
            else continue;
            ajouter(c);
        }
        if (!s.empty() && s[0] != '-') ajouter("-" + s);
        for (size_t i = 0; i + 2 < s.size(); ++i)
            if (s[i] == '(' && s[i + 1] != '-') ajouter(s.substr(0, i + 1) + "-" + s.substr(i + 1));
    }
    return r;
}

// ---------------------------------------------------------------- the laws

// A term of a law: its sign, its text, and its kind for the law recognisers ('I' a
// current, 'U' a voltage, 'E' a source, 'P' a resistance times a current, 'N' other).
struct Terme {
    int coef;
    std::string texte;
    char genre;
};
using Loi = std::vector<Terme>;

// The law the recognisers name for a law of unit coefficients that does not hold.
inline int32_t CodeDeForme(const Loi& l) {
    auto tous = [&](auto f) { return std::all_of(l.begin(), l.end(), f); };
    auto v = [](const Terme& t) { return t.genre == 'U' || t.genre == 'E'; };
    if (l.size() >= 2 && tous([](const Terme& t) { return t.genre == 'I'; })) return 12;
    if (l.size() >= 2 && tous(v)) return 13;
    if (l.size() == 2 && ((v(l[0]) && l[1].genre == 'P') || (l[0].genre == 'P' && v(l[1])))) return 14;
    if (!l.empty() && tous([&](const Terme& t) { return v(t) || t.genre == 'P'; })) return 15;
    return 10;
}

// A law's text, each term on the side its sign and the draw give it; a negative R*I
// term on the right may be written R*(-I), a side of several terms -(...) of the
// opposites.
inline std::string Texte(const Loi& l, std::mt19937& alea, bool crochets) {
    std::vector<Terme> g, d;
    for (const Terme& t : l) {
        const bool aGauche = (t.coef > 0) != (alea() % 4 == 0);
        (aGauche ? g : d).push_back(aGauche ? t : Terme{-t.coef, t.texte, t.genre});
    }
    auto cote = [&](std::vector<Terme> termes) {
        if (termes.empty()) return std::string("0");
        const bool oppose = crochets && termes.size() >= 2 && alea() % 3 == 0;
        if (oppose)
            for (auto& t : termes) t.coef = -t.coef;
        std::string s;
        for (const Terme& t : termes) {
            std::string x = t.texte;
            bool moins = t.coef < 0;
            const auto etoile = x.rfind('*');
            if (moins && crochets && t.genre == 'P' && etoile != std::string::npos && alea() % 2 == 0) {
                x = x.substr(0, etoile + 1) + "(-" + x.substr(etoile + 1) + ")";
                moins = false;
            }
            if (s.empty()) s = (moins ? "-" : "") + x;
            else s += (moins ? " - " : " + ") + x;
        }
        return oppose ? "-(" + s + ")" : s;
    };
    return cote(g) + " = " + cote(d);
}

// The terms merged as the engine's canonical difference merges them.
inline Loi Fusion(const Loi& l) {
    Loi r;
    for (const Terme& t : l) {
        auto it = std::find_if(r.begin(), r.end(), [&](const Terme& x) { return x.texte == t.texte; });
        if (it == r.end()) r.push_back(t);
        else it->coef += t.coef;
    }
    r.erase(std::remove_if(r.begin(), r.end(), [](const Terme& t) { return t.coef == 0; }), r.end());
    return r;
}

// ---------------------------------------------------------------- the fixture

struct Element {
    std::string classe;
    int a, b;
    Type type;
    double valeur;
};

class VerificateurLectures : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        formules_test::InitialiserFormules();
    }
    void TearDown() override {
        CVerificateurEquation::termesVerificationEnTache = seuil;
        verificateur.reset();
        simulateur.reset();
        CInstrument::ChangementRegime(0);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // Draws the elements (nets from a to b, the ground on 0), gives them their values
    // and the definitions (texts over the notations, with their units), and switches the
    // circuit on.
    void Allumer(const std::vector<Element>& elements, bool ac,
                 const std::vector<std::pair<std::string, std::string>>& definitions = {}) {
        if (ac) schema = std::make_shared<CSchemaAC>();
        else schema = std::make_shared<CSchema>();
        blocs.clear();
        {
            dessin_test::Dessin d(*schema);
            for (const Element& e : elements) blocs.push_back(d.Dipole(e.classe, e.a, e.b));
            d.Masse(0);
            d.Construire();
        }
        for (size_t k = 0; k < elements.size(); ++k) {
            auto l = blocs[k]->GetLitteral();
            if (elements[k].valeur == 0 || !l) continue;
            if (auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l)) c->leModule->valeur = elements[k].valeur;
            else l->valeur = elements[k].valeur;
        }
        for (const auto& [notation, texte] : definitions) {
            CDonneesGrandeur d;
            d.notation = notation;
            d.texteFormule = texte;
            if (auto u = unites.find(notation); u != unites.end()) d.unite = u->second;
            ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << notation << ": " << d.msgErreur;
        }
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        if (ac) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit && circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        CInstrument::ChangementRegime(ac ? 1 : 0);
        verificateur = std::make_unique<CVerificateurEquation>(circuit, true);
    }
    std::string N(size_t k) const { return blocs[k]->GetLitteral()->Notation(); }

    // The verdict, inline and on the resolution thread: the two must be the same.
    CCorrection Verifier(const std::string& texte) {
        CVerificateurEquation::termesVerificationEnTache = seuil;
        auto a = verificateur->VerificationEquation(texte);
        CVerificateurEquation::termesVerificationEnTache = 0;
        auto b = verificateur->VerificationEquation(texte);
        CVerificateurEquation::termesVerificationEnTache = seuil;
        EXPECT_TRUE(a && b) << texte;
        if (!a || !b) return {};
        EXPECT_EQ(a->annotation, b->annotation) << texte;
        EXPECT_EQ(a->conseil, b->conseil) << texte;
        EXPECT_EQ(a->typeErreur, b->typeErreur) << texte;
        EXPECT_EQ(a->texteEquationCorrigee, b->texteEquationCorrigee) << texte;
        EXPECT_EQ(a->indexAideDansDoc, b->indexAideDansDoc) << texte;
        EXPECT_EQ(a->formuleCorrecte, b->formuleCorrecte) << texte;
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        return *a;
    }

    // The verdict that the oracle's sets of values give a law: right when it holds at
    // each, wrong by one sign when a candidate of the search holds (the first one), wrong
    // otherwise, with the recognisers' law for unit coefficients. Returns a description
    // of the disagreement, empty when there is none.
    template <class T>
    std::string Desaccord(const std::string& texte, const Loi& loi, const std::vector<std::map<std::string, T>>& jeux,
                          const std::function<bool(const T&, const T&)>& egaux) {
        auto tient = [&](const std::string& g, const std::string& d) {
            for (const auto& v : jeux) {
                const auto a = Evaluateur<T>(g, v).Tout(), b = Evaluateur<T>(d, v).Tout();
                if (!a || !b || !egaux(*a, *b)) return false;
            }
            return true;
        };
        const size_t egal = texte.find('=');
        const std::string g = texte.substr(0, egal), d = texte.substr(egal + 1);
        if (!Evaluateur<T>(g, jeux[0]).Tout() || !Evaluateur<T>(d, jeux[0]).Tout()) return texte + ": not read by the test";
        const CCorrection r = Verifier(texte);
        ++verifiees;
        auto dire = [&](const std::string& attendu) {
            return texte + ": \"" + r.annotation + "\" (" + std::to_string(r.typeErreur) + ", " + r.texteEquationCorrigee +
                   "), expected " + attendu + "\n";
        };
        if (tient(g, d)) return r.typeErreur == 0 && r.annotation == "Correct equation" ? "" : dire("right");
        for (const auto& [cg, cd] : Candidats(g, d))
            if (tient(cg, cd)) {
                ++signes;
                const std::string corrige = cg + "=" + cd;
                return r.typeErreur == TypeErreurEquation::kErreurDeSigne && r.texteEquationCorrigee == corrige
                           ? ""
                           : dire("the sign error " + corrige);
            }
        const Loi fusion = Fusion(loi);
        const bool unite = std::all_of(fusion.begin(), fusion.end(), [](const Terme& t) { return std::abs(t.coef) == 1; });
        const int32_t forme = unite ? CodeDeForme(fusion) : TypeErreurEquation::kIncorrecte;
        ++fausses;
        return r.typeErreur == forme && r.texteEquationCorrigee.empty() ? "" : dire("code " + std::to_string(forme));
    }

    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuit> circuit;
    std::unique_ptr<CVerificateurEquation> verificateur;
    std::vector<std::shared_ptr<CBloc>> blocs;
    // The unit of a definition, by its notation (none when it is not listed).
    std::map<std::string, std::string> unites;
    int64_t seuil = CVerificateurEquation::termesVerificationEnTache;
    int verifiees = 0, signes = 0, fausses = 0;
};

} // namespace verificateur_lectures_test
