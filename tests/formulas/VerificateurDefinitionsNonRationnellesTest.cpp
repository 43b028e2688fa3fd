// The equation checker over user definitions whose formula is no fraction of the
// readings (a square root, a function, a constant), on seeded dividers and two-mesh
// circuits drawn through the schema and switched on by the real solver. Every verdict
// is held against the test's own numeric evaluation of the equation, at the circuit's
// values and at other values of its elements: an equation that holds at all of them
// is "Correct equation", one that fails at one of them is not.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../analysis/DessinCircuit.h"
#include "../circuit/CircuitTestSupport.h"
#include "FormulesTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "core/CInstrument.h"
#include "formulas/CCorrection.h"
#include "formulas/CVerificateurEquation.h"

namespace {

using Valeurs = std::map<std::string, double>;

// A numeric reading of a text: + - * / ^ (from the left), unary minus, brackets,
// sqrt, exp, ln, numbers and names ({U} or S) read in the table.
class Evaluateur {
public:
    Evaluateur(const std::string& t, const Valeurs& v) : s(t), valeurs(v) {}
    double Tout() {
        const double r = Somme();
        Blancs();
        if (k != s.size()) ok = false;
        return r;
    }
    bool ok = true;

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
    double Somme() {
        double r = Voir('-') ? -Produit() : Produit();
        for (;;) {
            if (Voir('+')) r += Produit();
            else if (Voir('-')) r -= Produit();
            else return r;
        }
    }
    double Produit() {
        double r = Puissance();
        for (;;) {
            if (Voir('*')) r *= Puissance();
            else if (Voir('/')) r /= Puissance();
            else return r;
        }
    }
    double Puissance() {
        double r = Primaire();
        while (Voir('^')) r = std::pow(r, Primaire());
        return r;
    }
    double Primaire() {
        if (Voir('(')) {
            const double r = Somme();
            if (!Voir(')')) ok = false;
            return r;
        }
        Blancs();
        const size_t debut = k;
        if (k < s.size() && (std::isdigit(static_cast<unsigned char>(s[k])) || s[k] == '.')) {
            while (k < s.size() && (std::isdigit(static_cast<unsigned char>(s[k])) || s[k] == '.')) ++k;
            return std::stod(s.substr(debut, k - debut));
        }
        while (k < s.size() && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '{' || s[k] == '}')) ++k;
        const std::string nom = s.substr(debut, k - debut);
        if (nom == "sqrt" || nom == "exp" || nom == "ln") {
            if (!Voir('(')) ok = false;
            const double x = Somme();
            if (!Voir(')')) ok = false;
            return nom == "sqrt" ? std::sqrt(x) : nom == "exp" ? std::exp(x) : std::log(x);
        }
        auto it = valeurs.find(nom);
        if (it == valeurs.end()) {
            ok = false;
            return 0;
        }
        return it->second;
    }
    std::string s;
    const Valeurs& valeurs;
    size_t k = 0;
};

double Evaluer(const std::string& t, const Valeurs& v) {
    Evaluateur e(t, v);
    const double r = e.Tout();
    EXPECT_TRUE(e.ok) << t;
    return r;
}

std::string Remplacer(std::string t, const std::vector<std::pair<std::string, std::string>>& noms) {
    for (const auto& [cle, nom] : noms)
        for (size_t p = t.find(cle); p != std::string::npos; p = t.find(cle, p + nom.size())) t.replace(p, cle.size(), nom);
    return t;
}

struct Definition {
    std::string notation, texte, unite;
};

class VerificateurDefinitionsNonRationnelles : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        formules_test::InitialiserFormules();
    }
    void TearDown() override {
        verificateur.reset();
        simulateur.reset();
        CInstrument::ChangementRegime(0);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // Switches the schema on with the definitions (their texts over {names}).
    void Allumer(const std::vector<Definition>& definitions) {
        for (const Definition& def : definitions) {
            CDonneesGrandeur d;
            d.notation = def.notation;
            d.texteFormule = Remplacer(def.texte, noms);
            d.unite = def.unite;
            ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << def.notation << ": " << d.msgErreur;
        }
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit && circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        verificateur = std::make_unique<CVerificateurEquation>(circuit, true);
    }

    // The verdicts that disagree with the oracle: `vrai` tells, for values of the
    // elements, whether left minus right is 0 there (the test's own solve gives the
    // readings and the definitions); the equation holds when it is 0 at every set.
    std::string Desaccords(const std::vector<std::string>& equations,
                           const std::vector<Valeurs>& jeux) {
        std::string faux;
        for (const std::string& e : equations) {
            const std::string texte = Remplacer(e, noms);
            bool vraie = true;
            for (const Valeurs& v : jeux) {
                const size_t egal = e.find('=');
                const double g = Evaluer(e.substr(0, egal), v), d = Evaluer(e.substr(egal + 1), v);
                if (std::fabs(g - d) > 1e-9 * (std::fabs(g) + std::fabs(d) + 1e-12)) vraie = false;
            }
            auto r = verificateur->VerificationEquation(texte);
            if (!r) {
                faux += texte + ": no verdict\n";
                continue;
            }
            const bool correct = r->typeErreur == TypeErreurEquation::kAucune;
            if (correct != vraie || r->formuleCorrecte != vraie)
                faux += texte + (vraie ? " holds" : " does not hold") + ": \"" + r->annotation + "\" (" +
                        std::to_string(r->typeErreur) + ")\n";
            if (ModuleExpAlg::utilisationCExpAlgEnCours) faux += texte + ": the engine kept\n";
        }
        return faux;
    }

    std::shared_ptr<CSchema> schema;
    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuit> circuit;
    std::unique_ptr<CVerificateurEquation> verificateur;
    std::vector<std::pair<std::string, std::string>> noms;
};

// E behind the ammeter I, R1 and R2 to ground, U reading R2's voltage.
TEST_F(VerificateurDefinitionsNonRationnelles, DividerDefinitionsOfEveryKind) {
    const std::vector<Definition> definitions = {
        {"S", "sqrt({U}/{E})", ""},      {"P", "{U}^2/{R2}", "W"},         {"K", "2", ""},
        {"C", "sqrt(2)", ""},            {"T", "{E}*sqrt({U}/{E})", "V"},        {"X", "exp({U}/{E})", ""},
        {"G", "ln({E}/{U})", ""},        {"Y", "S*2", ""},
    };
    const std::vector<std::string> equations = {
        // Correct over the definitions.
        "S*S = {U}/{E}", "S^2*{E} = {U}", "{E}*S*S = {U}", "P*{R2} = {U}^2", "P = {U}*{I}", "K*{U} = 2*{U}",
        "C*C*{U} = 2*{U}", "C^2 = 2", "C*C = K", "T*T = {U}*{E}", "T^2 = {R2}*{U}*{E}/({R1}+{R2})*{E}/{U}", "T = S*{E}", "Y*Y = 4*{U}/{E}", "Y = 2*S",
        "S*S + {U} = {U}/{E} + {U}", "T*T = {U}^2", "S*S = 1 - {R1}*{I}/{E}",
        // Wrong over the same.
        "S*S = {I}", "S*{E} = {U}", "S^2*{E} = -{U}", "P = {U}*{I}*2", "K*{U} = 3*{U}", "C*C*{U} = {U}",
        "C = 2", "T = {E}", "T*T = {U}^2", "Y = S", "S*S + {U} = {U}/{E}", "S*S = {R1}*{I}/{E}",
        "X*{U} = {U}", "G*{U} = {U}",
    };
    std::mt19937 alea(9521);
    const double r[] = {100, 220, 470, 1000, 2200, 4700};
    for (int essai = 0; essai < 3; ++essai) {
        const double e = 1 + static_cast<double>(alea() % 20), r1 = r[alea() % 6], r2 = r[alea() % 6];
        SCOPED_TRACE("E = " + std::to_string(e) + ", R1 = " + std::to_string(r1) + ", R2 = " + std::to_string(r2));
        schema = std::make_shared<CSchema>();
        std::shared_ptr<CBloc> be, bi, br1, br2, bu;
        {
            dessin_test::Dessin d(*schema);
            be = d.Dipole("CSourceTension", 0, 1);
            bi = d.Dipole("CAmperemetre", 1, 3);
            br1 = d.Dipole("CResistance", 3, 2);
            br2 = d.Dipole("CResistance", 2, 0);
            bu = d.Dipole("CVoltmetre", 0, 2);
            d.Masse(0);
            d.Construire();
        }
        be->GetLitteral()->valeur = e;
        br1->GetLitteral()->valeur = r1;
        br2->GetLitteral()->valeur = r2;
        auto n = [](const std::shared_ptr<CBloc>& b) { return b->GetLitteral()->Notation(); };
        noms = {{"{U}", n(bu)}, {"{E}", n(be)}, {"{R1}", n(br1)}, {"{R2}", n(br2)}, {"{I}", n(bi)}};
        Allumer(definitions);
        if (HasFatalFailure()) return;
        // The ammeter's orientation, from the circuit's reading.
        auto li = circuit->Litteraux()->GetLitteral(n(bi));
        ASSERT_TRUE(li);
        ASSERT_NEAR(std::fabs(li->valeur), e / (r1 + r2), 1e-9);
        const double sens = li->valeur < 0 ? -1 : 1;
        // The oracle's values: the divider's own solve at these values and at others.
        std::vector<Valeurs> jeux;
        for (const auto& [ve, v1, v2] : {std::tuple{e, r1, r2}, std::tuple{e + 3.5, r1 * 1.7, r2 * 0.6},
                                           std::tuple{e * 0.3, r2 + 13.0, r1 + 57.0}}) {
            Valeurs v{{"{E}", ve}, {"{R1}", v1}, {"{R2}", v2}};
            v["{I}"] = sens * ve / (v1 + v2);
            v["{U}"] = ve * v2 / (v1 + v2);
            for (const Definition& def : definitions) v[def.notation] = Evaluer(def.texte, v);
            jeux.push_back(std::move(v));
        }
        EXPECT_EQ(Desaccords(equations, jeux), "");
    }
}

} // namespace
