// The Solution of meshes whose readings are long, as the window makes it: the readings'
// formulas written only as far as a line shows them (a sum of more terms than a line
// holds gives its text up unwritten). Its document is the one the layout rules make of
// every text written whole: the same lines left out, the others drawn alike at the same
// places, the page the same size; some of those lines are left out for their width.
// Each text that is written is the whole one, and a text left unwritten is one whose
// whole text holds such a sum. DC and AC (a capacitor at the far corner), a ladder,
// and user definitions over the readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../analysis/EchelleGrande.h"
#include "../analysis/GrilleCarree.h"
#include "../circuit/CircuitTestSupport.h"
#include "FormulesTestSupport.h"
#include "SolutionTestSupport.h"
#include "algebra/ModuleTextesBornes.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchemaAC.h"
#include "formulas/CAfficheurSolution.h"

using namespace solution_test;

namespace {

// The most terms of a sum between two signs that the text holds at its top level of
// sums: the longest run of terms joined by "+" or "-" signs outside any number's
// exponent, counted in every bracket.
int PlusLongueSomme(const std::string& t) {
    std::vector<int> termes(1, 1);
    int plus = 1;
    for (size_t k = 0; k < t.size(); ++k) {
        const char c = t[k];
        if (c == '(' || c == '[') {
            termes.push_back(1);
        } else if ((c == ')' || c == ']') && termes.size() > 1) {
            termes.pop_back();
        } else if ((c == '+' || c == '-') && k > 0) {
            // A sign that follows an opening bracket or "=" begins its sum; the sign of a
            // number's exponent (2e-05) stands in the number.
            size_t j = k;
            while (j > 0 && t[j - 1] == ' ') --j;
            const char avant = j > 0 ? t[j - 1] : '(';
            const bool exposant = (avant == 'e' || avant == 'E') && j >= 2 && std::isdigit(static_cast<unsigned char>(t[j - 2]));
            if (avant != '(' && avant != '[' && avant != '=' && !exposant) plus = std::max(plus, ++termes.back());
        }
    }
    return plus;
}

struct Cas {
    std::string nom;
    bool ac = false;
    std::function<std::vector<std::string>(CSchema&)> dessiner;  // the voltmeters' notations
    bool definitions = false;
};

std::vector<std::string> Voltmetres(const grille_carree::Grille& g) {
    std::vector<std::string> n;
    for (const auto& ligne : g.voltmetre)
        for (const auto& v : ligne)
            if (v) n.push_back(v->GetLitteral()->Notation());
    return n;
}

} // namespace

TEST(SolutionBornee, TheDocumentIsTheOneOfTheWholeTextsAndTheTextsWrittenAreWhole) {
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    formules_test::InitialiserFormules();
    const int borne =
        ModuleTextesBornes::TermesAuPlusSurLaLargeur(CAfficheurSolution::kLargeurLigneMax, CCreateurFormule2D::kLargeurSigne);
    ASSERT_EQ(borne, 86);
    const std::vector<Cas> cas = {
        {"3x3 grid, every node, DC", false,
         [](CSchema& s) { return Voltmetres(grille_carree::Dessiner(s, 3, false, false, true)); }, false},
        {"the same with definitions", false,
         [](CSchema& s) { return Voltmetres(grille_carree::Dessiner(s, 3, false, false, true)); }, true},
        {"3x3 grid, every node, AC, a capacitor at the far corner", true,
         [](CSchema& s) {
             return Voltmetres(grille_carree::Dessiner(s, grille_carree::Options{3, 3, true, false, true, true, false}));
         },
         false},
        {"ladder of seven sections, every node, AC", true,
         [](CSchema& s) {
             echelle_grande::Echelle(s, 7, true, {1, 2, 3, 4, 5, 6});
             return std::vector<std::string>();
         },
         false},
    };
    int omisesEnTout = 0, ecritesEnTout = 0, videsEnTout = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::shared_ptr<CSchema> schema;
        if (c.ac) schema = std::make_shared<CSchemaAC>();
        else schema = std::make_shared<CSchema>();
        const auto lus = c.dessiner(*schema);
        if (c.definitions) {
            ASSERT_GE(lus.size(), 2u);
            struct Def {
                std::string notation, formule;
            };
            for (const Def& def : {Def{"Q", lus.front() + "/" + lus.back()}, Def{"S", "sqrt(" + lus[1] + "/" + lus[0] + ")"},
                                   Def{"P", "Q^2+" + lus[1] + "/" + lus[0]}}) {
                CDonneesGrandeur d;
                d.notation = def.notation;
                d.texteFormule = def.formule;
                d.unite = "";
                ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << d.msgErreur;
            }
        }
        auto simulateur = std::make_shared<CSimulateur>(schema, 1);
        if (c.ac) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        const auto entiers = circuit->ResultatsResolution(0);
        const auto bornes = circuit->ResultatsResolution(borne);
        CAfficheurSolution afficheur(circuit);
        const auto doc = afficheur.Document2DSolution();
        ASSERT_NE(doc, nullptr);
        int omises = 0;
        EXPECT_EQ(VerifierMiseEnPage(*doc, *entiers, &omises), "");
        omisesEnTout += omises;
        auto comparer = [&](const std::vector<std::string>& entier, const std::vector<std::string>& borne_,
                            const char* liste) {
            ASSERT_EQ(entier.size(), borne_.size()) << liste;
            for (size_t k = 0; k < entier.size(); ++k) {
                if (borne_[k].empty()) {
                    ++videsEnTout;
                    EXPECT_GT(PlusLongueSomme(entier[k]), borne) << liste << " " << k << ": " << entier[k].substr(0, 200);
                } else {
                    ++ecritesEnTout;
                    EXPECT_EQ(borne_[k], entier[k]) << liste << " " << k;
                }
            }
        };
        comparer(entiers->formuleGrandeurMesuree, bornes->formuleGrandeurMesuree, "formulas");
        EXPECT_EQ(entiers->valeurGrandeurMesuree, bornes->valeurGrandeurMesuree);
        if (auto e = std::dynamic_pointer_cast<CResultatsResolutionAC>(entiers)) {
            auto b = std::dynamic_pointer_cast<CResultatsResolutionAC>(bornes);
            ASSERT_NE(b, nullptr);
            comparer(e->formuleGrandeurComplexeMesuree, b->formuleGrandeurComplexeMesuree, "complex formulas");
            comparer(e->formuleModuleGrandeurMesuree, b->formuleModuleGrandeurMesuree, "modulus formulas");
            EXPECT_EQ(e->valeurModuleGrandeurMesuree, b->valeurModuleGrandeurMesuree);
            EXPECT_EQ(e->valeurArgumentGrandeurMesuree, b->valeurArgumentGrandeurMesuree);
        }
    }
    // Both kinds of lines were met: texts given up, and long texts written whole.
    EXPECT_GT(omisesEnTout, 0);
    EXPECT_GT(videsEnTout, 0);
    EXPECT_GT(ecritesEnTout, 0);
}

// The bound is a bound of sums, not of lengths: a sum of exactly as many terms as it
// allows is written whole, one term more gives the text up, whatever else the text
// holds, and the texts are written whole again once the bound has gone.
TEST(SolutionBornee, ASumOfTheBoundsTermsIsWrittenAndOneMoreIsNot) {
    circuit_test::Initialiser();
    ModuleAnalyse::EnregistrerClasses();
    formules_test::InitialiserFormules();
    auto schema = std::make_shared<CSchema>();
    const auto g = grille_carree::Dessiner(*schema, 3, false, true, true);
    auto simulateur = std::make_shared<CSimulateur>(schema, 1);
    simulateur->ResolutionCircuit();
    auto circuit = simulateur->GetCircuit();
    ASSERT_TRUE(circuit->EstEnFonctionnement());
    const auto entiers = circuit->ResultatsResolution(0);
    for (size_t k = 0; k < entiers->formuleGrandeurMesuree.size(); ++k) {
        const std::string& texte = entiers->formuleGrandeurMesuree[k];
        const int n = PlusLongueSomme(texte);
        if (n < 2) continue;
        SCOPED_TRACE(texte.substr(0, 80));
        EXPECT_EQ(circuit->ResultatsResolution(n)->formuleGrandeurMesuree[k], texte);
        EXPECT_EQ(circuit->ResultatsResolution(n - 1)->formuleGrandeurMesuree[k], "");
        EXPECT_EQ(circuit->ResultatsResolution(0)->formuleGrandeurMesuree[k], texte);
    }
}
