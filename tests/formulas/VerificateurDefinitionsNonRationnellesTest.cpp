// The equation checker over user definitions whose formula is no fraction of the
// readings (a square root, a function, a constant), on seeded dividers and two-mesh
// circuits drawn through the schema and switched on by the real solver. Every verdict
// is held against the test's own numeric evaluation of the equation, at the circuit's
// values and at other values of its elements: an equation that holds at all of them
// is correct, one that fails at one of them is not; an equation of constants only
// (no reading) is one of values, checked at the circuit's values.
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
#include "../analysis/GrilleCarree.h"
#include "../analysis/OracleAC.h"
#include "../circuit/CircuitTestSupport.h"
#include "FormulesTestSupport.h"
#include "common/MemoirePolynomesTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSolveur.h"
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

// One element of a drawn circuit: its class, nets, the oracle's type, its value, and
// the key ({E}, {U} ...) that the equations name it by.
struct Element {
    std::string classe;
    int a, b;
    oracle_ac::Type type;
    double valeur;
    std::string cle;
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

    // Draws and switches on the circuit with the definitions (their texts over the
    // keys), and makes the oracle's sets of values: the circuit's own and two others,
    // every element's value scaled, each solved by the test's nodal analysis. A
    // reading takes the circuit's orientation, read at the circuit's values.
    void Allumer(const std::vector<Element>& elements, const std::vector<Definition>& definitions) {
        schema = std::make_shared<CSchema>();
        std::vector<std::shared_ptr<CBloc>> blocs;
        {
            dessin_test::Dessin d(*schema);
            for (const Element& e : elements) blocs.push_back(d.Dipole(e.classe, e.a, e.b));
            d.Masse(0);
            d.Construire();
        }
        Allumer(elements, blocs, definitions);
    }
    // The same over a schema already drawn, blocs[k] standing for elements[k].
    void Allumer(const std::vector<Element>& elements, const std::vector<std::shared_ptr<CBloc>>& blocs,
                 const std::vector<Definition>& definitions) {
        noms.clear();
        for (size_t k = 0; k < elements.size(); ++k) {
            if (elements[k].valeur != 0) blocs[k]->GetLitteral()->valeur = elements[k].valeur;
            noms.emplace_back(elements[k].cle, blocs[k]->GetLitteral()->Notation());
        }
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
        jeux.clear();
        lectures.clear();
        std::vector<double> sens(elements.size(), 1);
        for (const double echelle : {1.0, 1.7, 0.45}) {
            oracle_ac::Reseau reseau;
            Valeurs v;
            for (size_t k = 0; k < elements.size(); ++k) {
                const Element& e = elements[k];
                // Each element scaled by its own factor, the sources by another.
                const double f = e.valeur == 0 ? 1 : std::pow(echelle, 1.0 + 0.37 * static_cast<double>(k));
                reseau.Ajouter({e.type, e.a, e.b, e.valeur * f});
                if (e.valeur != 0) v[e.cle] = e.valeur * f;
            }
            std::vector<oracle_ac::Complexe> pot, cour;
            ASSERT_TRUE(reseau.Resoudre(pot, cour));
            for (size_t k = 0; k < elements.size(); ++k) {
                const Element& e = elements[k];
                if (e.valeur != 0) continue;
                const double x = e.type == oracle_ac::Type::Voltmetre ? std::real(pot[static_cast<size_t>(e.a)] - pot[static_cast<size_t>(e.b)])
                                                                      : std::real(cour[k]);
                if (echelle == 1.0) {
                    const double lu = blocs[k]->GetLitteral()->valeur;
                    ASSERT_NEAR(std::fabs(lu), std::fabs(x), 1e-9 * (std::fabs(x) + 1e-3)) << e.cle;
                    sens[k] = (lu < 0) == (x < 0) ? 1 : -1;
                }
                v[e.cle] = sens[k] * x;
                if (echelle == 1.0) lectures.push_back(e.cle);
            }
            for (const Definition& def : definitions) v[def.notation] = Evaluer(def.texte, v);
            jeux.push_back(std::move(v));
        }
    }

    // The verdicts that disagree with the oracle: an equation holds when left minus
    // right is 0 at every set of values; then it is correct (or an identity), otherwise
    // it is neither.
    std::string Desaccords(const std::vector<std::string>& equations) {
        std::string faux;
        for (const std::string& e : equations) {
            const std::string texte = Remplacer(e, noms);
            // Without a reading, the equation is one of constants, checked at the
            // circuit's values only.
            bool lecture = false;
            for (const std::string& cle : lectures) lecture = lecture || e.find(cle) != std::string::npos;
            bool vraie = true;
            for (const Valeurs& v : jeux) {
                if (!lecture && &v != &jeux.front()) break;
                const size_t egal = e.find('=');
                const double g = Evaluer(e.substr(0, egal), v), d = Evaluer(e.substr(egal + 1), v);
                if (!(std::fabs(g - d) <= 1e-9 * (std::fabs(g) + std::fabs(d)))) vraie = false;
            }
            auto r = verificateur->VerificationEquation(texte);
            if (!r) {
                faux += texte + ": no verdict\n";
                continue;
            }
            // An identity holds too, and says so in its own words.
            const bool correct = r->typeErreur == TypeErreurEquation::kAucune || r->typeErreur == TypeErreurEquation::kIdentite;
            if (correct != vraie || r->formuleCorrecte != (r->typeErreur == TypeErreurEquation::kAucune))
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
    std::vector<Valeurs> jeux;
    std::vector<std::string> lectures;
};

using oracle_ac::Type;

// E behind the ammeter I, R1 and R2 to ground, U reading R2's voltage, at seeded
// values.
TEST_F(VerificateurDefinitionsNonRationnelles, DividerDefinitionsOfEveryKind) {
    const std::vector<Definition> definitions = {
        {"S", "sqrt({U}/{E})", ""},  {"P", "{U}^2/{R2}", "W"}, {"K", "2", ""},  {"C", "sqrt(2)", ""},
        {"T", "{E}*sqrt({U}/{E})", "V"}, {"X", "exp({U}/{E})", ""}, {"G", "ln({E}/{U})", ""}, {"Y", "S*2", ""},
    };
    const std::vector<std::string> equations = {
        // Correct over the definitions.
        "S*S = {U}/{E}", "S^2*{E} = {U}", "{E}*S*S = {U}", "P*{R2} = {U}^2", "P = -{U}*{I}*{R2}/{R2}*(-1)*{I}/{I}",
        "K*{U} = 2*{U}", "C*C*{U} = 2*{U}", "C^2 = 2", "C*C = K", "T*T = {U}*{E}", "T = S*{E}", "Y*Y = 4*{U}/{E}",
        "Y = 2*S", "S*S + {U} = {U}/{E} + {U}", "S*S = 1 - {R1}/({R1}+{R2})", "T^2 = {R2}*{E}^2/({R1}+{R2})",
        "X*X = X^2", "G + G = 2*G",
        // Wrong over the same.
        "S*S = {I}", "S*{E} = {U}", "S^2*{E} = -{U}", "P = {U}^2/{R2}*2", "K*{U} = 3*{U}", "C*C*{U} = {U}",
        "C = 2", "T = {E}", "T*T = {U}^2", "Y = S", "S*S + {U} = {U}/{E}", "S*S = {R1}/({R1}+{R2})",
        "X*{U} = {U}", "G*{U} = {U}", "T = S*{U}",
        // Holds at the circuit's values when R1 = R2, and nowhere else.
        "2*S*S*{E} = {U} + {U}*{R1}/{R2}",
    };
    std::mt19937 alea(9521);
    const double r[] = {100, 220, 470, 1000, 2200, 4700};
    for (int essai = 0; essai < 4; ++essai) {
        const double e = 1 + static_cast<double>(alea() % 20), r1 = r[alea() % 6];
        const double r2 = essai == 3 ? r1 : r[alea() % 6];
        SCOPED_TRACE("E = " + std::to_string(e) + ", R1 = " + std::to_string(r1) + ", R2 = " + std::to_string(r2));
        Allumer({{"CSourceTension", 0, 1, Type::E, e, "{E}"},
                 {"CAmperemetre", 1, 3, Type::Amperemetre, 0, "{I}"},
                 {"CResistance", 3, 2, Type::R, r1, "{R1}"},
                 {"CResistance", 2, 0, Type::R, r2, "{R2}"},
                 {"CVoltmetre", 2, 0, Type::Voltmetre, 0, "{U}"}},
                definitions);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Desaccords(equations), "");
        // The error analysis runs over such a definition as over any quantity.
        struct Verdict {
            std::string texte, annotation, corrigee;
            int32_t code;
        };
        for (const Verdict& c :
             {Verdict{"S^2*{E} = -{U}", "Incorrect equation. Sign error", "-S^2*{E} = -{U}", TypeErreurEquation::kErreurDeSigne},
              Verdict{"T*T - {U}*{E} = S", "Incorrect equation", "", TypeErreurEquation::kIncorrecte},
              Verdict{"C*C = 2", "Correct expression", "", TypeErreurEquation::kAucune},
              Verdict{"C*C = 3", "Equation with constant terms only and not numerically verified", "",
                      TypeErreurEquation::kConstantesNonVerifiees},
              Verdict{"Y*Y*{E} = 4*{U}", "Correct equation", "", TypeErreurEquation::kAucune}}) {
            auto v = verificateur->VerificationEquation(Remplacer(c.texte, noms));
            ASSERT_TRUE(v);
            EXPECT_EQ(v->annotation, c.annotation) << c.texte;
            EXPECT_EQ(v->typeErreur, c.code) << c.texte;
            if (!c.corrigee.empty()) {
                EXPECT_EQ(v->texteEquationCorrigee, Remplacer(c.corrigee, noms)) << c.texte;
            }
        }
    }
}

// Two meshes sharing R3: E1 behind R1, E2 behind R2, both into node 2; U reads R3's
// voltage, I1 and I2 the currents of the two sources' branches.
TEST_F(VerificateurDefinitionsNonRationnelles, TwoMeshDefinitionsOfEveryKind) {
    const std::vector<Definition> definitions = {
        {"S", "sqrt({U}^2/{E1}^2)", ""}, {"P", "{U}^2/{R3}", "W"}, {"W", "{E1}*sqrt({I1}^2*{R1}^2/{E1}^2)", "V"},
        {"Z", "1/sqrt(3)", ""},         {"H", "Z*{U}", "V"},
    };
    const std::vector<std::string> equations = {
        "S*S*{E1}^2 = {U}^2", "P*{R3} = {U}*{U}", "W*W = ({R1}*{I1})^2", "Z*Z*3 = 1", "3*H*H = {U}^2",
        "H*H*3*{R3} = P*{R3}^2", "W^2 = {I1}^2*{R1}^2 + 0*Z",
        "S*S*{E1} = {U}^2", "P*{R3} = {U}", "W*W = {R1}*{I1}", "Z*Z = 1/3 + {I2}/{I2}", "H = {U}", "Z = 0.57735",
    };
    std::mt19937 alea(733);
    const double r[] = {100, 220, 470, 1000, 2200, 4700};
    for (int essai = 0; essai < 3; ++essai) {
        const double e1 = 1 + static_cast<double>(alea() % 20), e2 = 1 + static_cast<double>(alea() % 9);
        const double r1 = r[alea() % 6], r2 = r[alea() % 6], r3 = r[alea() % 6];
        SCOPED_TRACE("E1 = " + std::to_string(e1) + ", E2 = " + std::to_string(e2));
        Allumer({{"CSourceTension", 0, 1, Type::E, e1, "{E1}"},
                 {"CAmperemetre", 1, 3, Type::Amperemetre, 0, "{I1}"},
                 {"CResistance", 3, 2, Type::R, r1, "{R1}"},
                 {"CResistance", 2, 0, Type::R, r3, "{R3}"},
                 {"CSourceTension", 0, 4, Type::E, e2, "{E2}"},
                 {"CAmperemetre", 4, 5, Type::Amperemetre, 0, "{I2}"},
                 {"CResistance", 5, 2, Type::R, r2, "{R2}"},
                 {"CVoltmetre", 2, 0, Type::Voltmetre, 0, "{U}"}},
                definitions);
        if (HasFatalFailure()) return;
        EXPECT_EQ(Desaccords(equations), "");
    }
}

// A 3 by 4 grid of resistors behind E, U and V reading two of its nodes: the readings'
// quotients hold thousands of terms. The verdicts over a root of their quotient and
// over a root of even powers of it hold against the oracle; with the polynomial
// library's memory refused at growing depths, a check ends on its own verdict or on
// the memory message, and the next one gets its own again.
TEST_F(VerificateurDefinitionsNonRationnelles, GridDefinitionsAndRefusedMemory) {
    constexpr int lignes = 3, colonnes = 4;
    schema = std::make_shared<CSchema>();
    const auto grille = grille_carree::DessinerRectangle(*schema, lignes, colonnes, false, false, true);
    std::mt19937 alea(5113);
    std::uniform_real_distribution<double> ohms(100.0, 10000.0);
    auto noeud = [&](int i, int j) { return i == lignes - 1 && j == colonnes - 1 ? 0 : 1 + colonnes * i + j; };
    // The source holds the corner (0, 0), its terminal 1 on the ground.
    std::vector<Element> elements = {{"", 0, noeud(0, 0), Type::E, 12, "{E}"}};
    std::vector<std::shared_ptr<CBloc>> blocs = {grille.source};
    int k = 0;
    for (int i = 0; i < lignes; ++i)
        for (int j = 0; j < colonnes; ++j) {
            const auto ui = static_cast<size_t>(i), uj = static_cast<size_t>(j);
            if (j + 1 < colonnes) {
                elements.push_back({"", noeud(i, j), noeud(i, j + 1), Type::R, std::round(ohms(alea)), "{R" + std::to_string(++k) + "}"});
                blocs.push_back(grille.horizontale[ui][uj]);
            }
            if (i + 1 < lignes) {
                elements.push_back({"", noeud(i + 1, j), noeud(i, j), Type::R, std::round(ohms(alea)), "{R" + std::to_string(++k) + "}"});
                blocs.push_back(grille.verticale[ui][uj]);
            }
        }
    elements.push_back({"", noeud(1, 2), 0, Type::Voltmetre, 0, "{U}"});
    blocs.push_back(grille.voltmetre[1][2]);
    elements.push_back({"", noeud(2, 1), 0, Type::Voltmetre, 0, "{V}"});
    blocs.push_back(grille.voltmetre[2][1]);
    Allumer(elements, blocs, {{"Q", "sqrt({U}/{V})", ""}, {"P", "sqrt(2*({U}/{V})^4)", ""}, {"W", "{U}*{V}/{R1}", "W"}});
    if (HasFatalFailure()) return;
    EXPECT_EQ(Desaccords({"Q*Q*{V} = {U}", "Q^2 = {U}/{V}", "P*P = 2*Q^8", "P = Q*Q*Q*Q*{R1}/{R1}", "Q*{V} = {U}",
                          "P = 2*Q^4", "Q*Q*{V} = {U} + {E}*0.001", "W*{R1} = {U}*{V}", "W*{R1}*Q*Q = {U}*{U}",
                          "W*{R1} = {U}*{U}", "W*Q = {U}*{V}/{R1}"}),
              "");
    for (const auto& [equation, verdict] :
         {std::pair<std::string, std::string>{"Q*Q*{V} = {U}", "Correct equation"},
          {"Q*Q*{V} = -{U}", "Incorrect equation. Sign error"}}) {
        const std::string texte = Remplacer(equation, noms);
        SCOPED_TRACE(texte);
        memoire_polynomes_test::FournisseurRefusant fournisseur;
        auto premier = verificateur->VerificationEquation(texte);
        ASSERT_TRUE(premier);
        ASSERT_EQ(premier->annotation, verdict);
        const long total = fournisseur.Appels();
        int refus = 0;
        for (long avant = 0; avant < total; avant += 1 + avant / 3) {
            fournisseur.Armer(avant);
            auto r = verificateur->VerificationEquation(texte);
            const bool refuse = fournisseur.Refuse();
            fournisseur.Desarmer();
            ASSERT_TRUE(r);
            if (refuse && r->annotation != verdict) {
                ++refus;
                EXPECT_EQ(r->annotation, CSolveur::kMemoireInsuffisante) << avant;
            } else {
                EXPECT_EQ(r->annotation, verdict) << avant;
            }
            EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
            EXPECT_EQ(verificateur->VerificationEquation(texte)->annotation, verdict);
        }
        EXPECT_GT(refus, 2) << "allocations " << total;
    }
}

} // namespace
