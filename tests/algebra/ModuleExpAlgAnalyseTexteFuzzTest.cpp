// Formula texts as a student may type them: random token soups, mutations of sound
// formulas and formulas written by the grammar, fed to the parser inside the
// engine-use bracket. Every text must
// give either a well-formed tree or a parse error code, never a fatal stop, and
// leave the engine ready for the next text.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ErrExpTestSupport.h"
#include "LitterauxTestSupport.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "platform/Texte.h"

using namespace ModuleExpAlg;

namespace {

// What is wrong with a tree the parser returned, or "" when it is sound: every
// node a number, a literal or an operation of its operand count, no number that
// is not finite, every power's exponent a whole number of at least 2.
std::string DefautDeForme(const CExpAlg& n) {
    using namespace OperateurExpAlg;
    switch (n.nature) {
    case NatureExpAlg::kNombre:
        if (!std::isfinite(n.nombre)) return "number " + platform::TexteDouble(n.nombre);
        return n.operande.empty() ? "" : "number with operands";
    case NatureExpAlg::kLitteral: return n.litteral && n.operande.empty() ? "" : "bad literal node";
    case NatureExpAlg::kOperation: break;
    default: return "node of nature " + std::to_string(n.nature);
    }
    const size_t k = n.operande.size();
    bool compte = false;
    switch (n.operateur) {
    case kSomme:
    case kProduit: compte = k >= 2; break;
    case kPuissance:
        compte = k == 2 && n.operande[1]->nature == NatureExpAlg::kNombre &&
                 n.operande[1]->nombre >= 2 && n.operande[1]->nombre == std::round(n.operande[1]->nombre);
        break;
    default: compte = n.operateur >= kOpposee && n.operateur <= kAbs && k == 1; break;
    }
    if (!compte) return "operator " + std::to_string(n.operateur) + " with " + std::to_string(k) + " operands";
    for (const auto& o : n.operande) {
        if (!o) return "missing operand";
        std::string d = DefautDeForme(*o);
        if (!d.empty()) return d;
    }
    return "";
}

// Soups and mutations whose parse stays small: at most one power, whose exponent is
// a single digit written directly (a typed exponent may reach 1000, and a power of
// a long sum then expands into a sum too large for a quick test). The grammar's
// formulas hold at most two powers of at most 3.
bool ParseRapide(const std::string& t) {
    size_t puissances = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '^') continue;
        if (++puissances > 1) return false;
        size_t k = i + 1;
        while (k < t.size() && t[k] == ' ') ++k;
        if (k < t.size() && t[k] == '(') return false;
        if (k < t.size() && t[k] >= '0' && t[k] <= '9') {
            const char suivant = k + 1 < t.size() ? t[k + 1] : ' ';
            if ((suivant >= '0' && suivant <= '9') || suivant == '.' || suivant == ',' || suivant == 'e' ||
                suivant == 'E')
                return false;
        }
    }
    return true;
}

// A formula text with its value, computed in double and in extended precision (their
// difference tells how far the formula amplifies rounding errors), and the largest
// magnitude met while computing it.
struct FormuleGeneree {
    std::string texte;
    double valeur;
    long double precise;
    double echelle;
    void Combiner(const FormuleGeneree& autre, double resultat, long double resultatPrecis) {
        valeur = resultat;
        precise = resultatPrecis;
        echelle = std::max({echelle, autre.echelle, std::fabs(resultat)});
    }
};

class Generateur {
public:
    explicit Generateur(uint32_t graine) : alea_(graine) {}

    size_t Entier(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(alea_); }
    template <typename T>
    const T& Un(const std::vector<T>& v) { return v[Entier(v.size())]; }

    // A soup of formula pieces, mostly sound ones, with or without blanks between.
    std::string Soupe() {
        static const std::vector<std::vector<std::string>> familles = {
            {"a", "b", "x", "R", "R1", "E1", "j", ConstantesApp::gOmega},
            {"0", "1", "2", "7", "0.5", "3,5", "2E1", "1e3", "1e-3", "1e308", "1e-320", "1e400", "3.", "1e"},
            {"+", "-", "*", "/", "^", "^2", "^0", "^1"},
            {"(", ")", "()", "(-"},
            {"sin", "cos", "tan", "atn", "ln", "exp", "sqrt", "abs", "SQRT"},
            {"=", ".", ",", "\t", "\n", "\r", ConstantesApp::gCaracterePi, "\u221A", "\u00D7", "\xff",
             "\xc3", "_", "Q", "opp"},
        };
        static const std::vector<size_t> poids = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5};
        std::string t;
        const size_t n = 1 + Entier(16);
        for (size_t k = 0; k < n; ++k) {
            if (k > 0 && Entier(2) == 0) t += " ";
            t += Un(familles[Un(poids)]);
        }
        return t;
    }

    // A formula written by the grammar of formula texts, most often sound: sums of
    // products of powers of notations, numbers, groups and functions, with its value
    // computed along (from the values that `valeurs` gives the notations).
    FormuleGeneree Formule(const std::map<std::string, double>& valeurs) {
        puissances_ = 0;
        valeurs_ = &valeurs;
        return Expression(0);
    }

    // A sound formula changed at a few places, byte by byte.
    std::string Mutation() {
        static const std::vector<std::string> formules = {
            "a+b", "2*R1*x/(a-b)", "sqrt(R1^2)", "-(a+b)^2", "cos x^2+sin(omega a)", "1/(1+j R1 " +
            ConstantesApp::gOmega + ")", "E1/(R+R1)-x", "ln(exp(a))*abs(-b)", "(a+b)(a-b)-a^2+b^2",
            "2 3 a", "1/2R", "a/b/x*(b x)", "tan(atn(x))", "-a+-b", "(((x)))", "R1(a+b)^3",
            "(a+1e308)+(b+1e308)", "(1e300*a)*(1e10*b)", "1/(1e-300 a)/1e-20",
        };
        static const std::string caracteres = "abxRjE1 0123456789.,eE+-*/^()=\t\r";
        std::string t = Un(formules);
        const size_t n = 1 + Entier(4);
        for (size_t k = 0; k < n; ++k) {
            const size_t p = t.empty() ? 0 : Entier(t.size() + 1);
            switch (Entier(6)) {
            case 0: t.insert(p, 1, caracteres[Entier(caracteres.size())]); break;
            case 1:
                if (p < t.size()) t.erase(p, 1);
                break;
            case 2:
                if (p < t.size()) t[p] = caracteres[Entier(caracteres.size())];
                break;
            case 3: t.insert(p, 1, static_cast<char>(0x80 + Entier(0x80))); break;
            case 4: {
                const size_t q = p + Entier(6);
                if (p < t.size()) t.insert(Entier(t.size() + 1), t.substr(p, q - p));
                break;
            }
            default: t = t.substr(0, p); break;
            }
        }
        return t;
    }

private:
    FormuleGeneree Expression(int profondeur) {
        FormuleGeneree f{Entier(4) == 0 ? "-" : "", 0, 0, 0};
        const bool moins = !f.texte.empty();
        const size_t n = 1 + Entier(profondeur < 1 ? 4 : 2);
        for (size_t k = 0; k < n; ++k) {
            bool plus = !moins || k > 0;
            if (k > 0) {
                plus = Entier(2) == 1;
                f.texte += plus ? "+" : "-";
            }
            FormuleGeneree t = Terme(profondeur);
            f.texte += t.texte;
            f.Combiner(t, plus ? f.valeur + t.valeur : f.valeur - t.valeur,
                       plus ? f.precise + t.precise : f.precise - t.precise);
        }
        return f;
    }
    FormuleGeneree Terme(int profondeur) {
        // Blanks are implicit products; factors are never written against each
        // other, where two numbers would merge into one.
        static const std::vector<std::string> liens = {"*", "/", " "};
        FormuleGeneree f = Facteur(profondeur);
        const size_t n = Entier(profondeur < 1 ? 4 : 2);
        for (size_t k = 0; k < n; ++k) {
            const std::string& lien = Un(liens);
            FormuleGeneree g = Facteur(profondeur);
            f.texte += lien + g.texte;
            f.Combiner(g, lien == "/" ? f.valeur / g.valeur : f.valeur * g.valeur,
                       lien == "/" ? f.precise / g.precise : f.precise * g.precise);
        }
        return f;
    }
    FormuleGeneree Facteur(int profondeur) {
        FormuleGeneree f = Primaire(profondeur);
        if (puissances_ < 2 && Entier(5) == 0) {
            ++puissances_;
            const int n = static_cast<int>(Entier(4));
            f.texte += "^" + std::to_string(n) + " ";
            f.Combiner(f, std::pow(f.valeur, n), std::pow(f.precise, n));
        }
        return f;
    }
    FormuleGeneree Primaire(int profondeur) {
        static const std::vector<std::pair<std::string, double>> nombres = {
            {"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"0.5", 0.5}, {"1,5", 1.5}, {"1e3", 1e3}, {"2e-3", 2e-3}};
        static const std::vector<std::string> fonctions = {"sin", "cos", "tan", "atn", "ln", "exp", "sqrt",
                                                           "abs"};
        const size_t choix = profondeur >= 3 ? Entier(2) : Entier(4);
        if (choix == 0) {
            auto it = valeurs_->begin();
            std::advance(it, static_cast<std::ptrdiff_t>(Entier(valeurs_->size())));
            return FormuleGeneree{" " + it->first + " ", it->second, it->second, std::fabs(it->second)};
        }
        if (choix == 1) {
            const auto& [texte, v] = Un(nombres);
            return FormuleGeneree{texte, v, v, v};
        }
        FormuleGeneree e = Expression(profondeur + 1);
        if (choix == 2) return FormuleGeneree{"(" + e.texte + ")", e.valeur, e.precise, e.echelle};
        const size_t code = Entier(fonctions.size());
        const double x = e.valeur;
        const double v[] = {std::sin(x), std::cos(x), std::tan(x), std::atan(x),
                            std::log(x), std::exp(x), std::sqrt(x), std::fabs(x)};
        const long double y = e.precise;
        const long double w[] = {std::sin(y), std::cos(y), std::tan(y), std::atan(y),
                                 std::log(y), std::exp(y), std::sqrt(y), std::fabs(y)};
        FormuleGeneree f{fonctions[code] + "(" + e.texte + ")", 0, 0, e.echelle};
        f.Combiner(f, v[code], w[code]);
        return f;
    }

    std::mt19937 alea_;
    int puissances_ = 0;
    const std::map<std::string, double>* valeurs_ = nullptr;
};
} // namespace

class ModuleExpAlgAnalyseTexteFuzz : public ::testing::Test {
protected:
    void SetUp() override {
        litteraux_test::InitialiserAlgebre();
        table = std::make_shared<CListeLitteraux>();
        // Values of either sign where the kind allows it, positive where it does not.
        const std::pair<const char*, int> notations[] = {{"a", 0}, {"b", 0}, {"x", 0}, {"R", 10},
                                                         {"R1", 10}, {"E1", 5}};
        const double v[] = {1.3, -0.7, 2.1, 3.7, 0.9, -1.6};
        for (size_t k = 0; k < std::size(notations); ++k) {
            table->Ajouter(std::make_shared<CLitteral>(notations[k].first, v[k], notations[k].second, 1), false);
            valeurs[notations[k].first] = v[k];
        }
        table->Ajouter(std::make_shared<CLitteral>(ConstantesApp::gOmega, 2.5, 23, 1), false);
        valeurs[ConstantesApp::gOmega] = 2.5;
        // j stands here as a notation of some value: the parser has no rule of its own for it.
        table->Ajouter(leNombreJ, false);
        leNombreJ->valeur = 0.45;
        valeurs["j"] = 0.45;
    }
    void TearDown() override { leNombreJ->valeur = 0; }

    // What went wrong with one text, or "".
    std::string Defaut(const std::string& texte) {
        static const std::set<int32_t> codesDeSaisie = {2, 4, 7, 8, 11, 12, 13, 14, 15, 16,
                                                        17, 18, 19, 20, 21, 22, 23};
        try {
            PExpAlg arbre = ExpTexte(texte);
            if (!listeSymboles.empty()) return "tokens left";
            if (!arbre) {
                if (!codesDeSaisie.count(errExp)) return "error code " + std::to_string(errExp);
                const int32_t n = platform::Len(texte);
                if (indexErreur1 < 0 || indexErreur2 < indexErreur1 || indexErreur2 > n + 1)
                    return "error range " + std::to_string(indexErreur1) + "-" + std::to_string(indexErreur2);
                DiagnosticErreurExpressionAlgebrique(texte);
                return "";
            }
            if (errExp != 1) return "tree with error code " + std::to_string(errExp);
            std::string forme = DefautDeForme(*arbre);
            if (!forme.empty()) return forme;
            PExpAlg copie = arbre->Clone();
            if (!copie->EstIdentiqueA(*arbre)) return "copy not identical";
            arbre->Texte(false);
            arbre->Texte2D();
            arbre->ValeurNumerique();
            return "";
        } catch (const AssertionEchouee& e) {
            return "fatal check " + e.Code() + " (engine code " + std::to_string(errExp) + ")";
        }
    }

    std::shared_ptr<CListeLitteraux> table;
    std::map<std::string, double> valeurs;
};

TEST_F(ModuleExpAlgAnalyseTexteFuzz, TypedTextsGiveATreeOrAnErrorCode) {
    UtilisationCExpAlg utilisation(table);
    ASSERT_TRUE(utilisation.Acquise());
    Generateur gen(20240611);
    for (int k = 0; k < 6000; ++k) {
        const std::string texte = k % 3 == 0 ? gen.Soupe() : k % 3 == 1 ? gen.Mutation() : gen.Formule(valeurs).texte;
        if (k % 3 != 2 && !ParseRapide(texte)) continue;
        ASSERT_EQ(Defaut(texte), "") << "[" << texte << "]";
    }
    // The engine is still sound after all of them.
    PExpAlg arbre = ExpTexte("2*R1*x");
    ASSERT_TRUE(arbre);
    EXPECT_EQ(arbre->Texte(false), "2*R1*x");
}

// The builders rearrange a formula but keep its value: a generated formula's tree
// evaluates to what the formula computes directly in extended precision, within the
// rounding of its largest intermediate magnitudes and of what the formula amplifies.
TEST_F(ModuleExpAlgAnalyseTexteFuzz, GeneratedFormulasKeepTheirValue) {
    UtilisationCExpAlg utilisation(table);
    ASSERT_TRUE(utilisation.Acquise());
    Generateur gen(7);
    int compares = 0;
    for (int k = 0; k < 2000; ++k) {
        const FormuleGeneree f = gen.Formule(valeurs);
        PExpAlg arbre = ExpTexte(f.texte);
        if (!arbre || !std::isfinite(f.valeur) || !std::isfinite(f.precise)) continue;
        double v = 0;
        if (testsupport::ErrExpApres([&] { v = arbre->ValeurNumerique(); }) != 1 || !std::isfinite(v)) continue;
        ++compares;
        const double conditionnement = static_cast<double>(std::fabs(f.valeur - f.precise));
        ASSERT_NEAR(v, static_cast<double>(f.precise), 1e-9 * (1 + f.echelle) + 1000 * conditionnement)
            << "[" << f.texte << "] " << arbre->Texte(false);
    }
    // Half the formulas or so are sound and compared.
    EXPECT_GT(compares, 800);
}
