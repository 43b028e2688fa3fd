// The formulas of composed quantities over meter readings: the formula shown is the
// fraction of the canonical tree that the builders make of the definition over the
// readings' formulas (with U1 = -R2 E1/R1, U1^2/R2 is R2 E1^2/R1^2, R2 cancelled),
// and the values are those of an independent nodal solve, on seeded random values.
#include <random>

#include "SolveurTestSupport.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CCircuit.h"
#include "analysis/CDipoleEntreeAO.h"
#include "analysis/CDipoleResistance.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"

using namespace solveur_test;
using namespace ModuleExpAlg;
using analyse_test::AnalyseTest;

namespace {

class LitterauxComposes : public AnalyseTest {
protected:
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
        AnalyseTest::TearDown();
    }
    void Resoudre(const Reseau& r) {
        structure = std::make_shared<CStructure>(0);
        r.Construire(*structure);
        solution = std::make_shared<CSolution>(0, structure);
        circuit = std::make_unique<CCircuit>(solution);
        solveur.Resolution(structure, solution, circuit.get());
    }
    std::shared_ptr<CStructure> structure;
    std::shared_ptr<CSolution> solution;
    std::unique_ptr<CCircuit> circuit;
    CSolveur solveur;
};

// The trees a definition is made of: the readings' formulas and the components.
struct Arbres {
    PExpAlg U1, IA, E1, R1, R2;
};

struct Definition {
    std::string notation, texte, unite;
    // The builders' tree of the definition over the readings' formulas.
    std::function<PExpAlg(Arbres&)> arbre;
    // Its value from the readings and components.
    std::function<double(double u1, double ia, double e1, double r1, double r2)> valeur;
};

PExpAlg N(double x) { return ExpNombre(x); }

// An inverting stage: E1 through the ammeter IA and R1 into the - input, R2 from the
// - input to the output, the voltmeter U1 at the output; U1 = -R2 E1/R1, IA = E1/R1.
struct Etage {
    CLitteralPtr E1, R1, R2;
    int kA = 0;  // the ammeter's element
};

Etage Construire(Reseau& r, double e1, double r1, double r2) {
    Etage etage;
    auto E1 = r.Lit("E1", e1, 5);
    r.Ajouter(std::make_shared<CDipoleSourceTension>(E1), 1, 0, Genre::E, [E1] { return E1->valeur; });
    auto ia = r.Lit("IA", 0, 1);
    ia->nature = 0;
    const int kA = r.Ajouter(std::make_shared<CDipoleAmperemetre>(ia), 1, 4, Genre::Amperemetre);
    auto R1 = r.Lit("R1", r1, 10);
    r.Ajouter(std::make_shared<CDipoleResistance>(R1), 4, 2, Genre::R, [R1] { return R1->valeur; });
    auto R2 = r.Lit("R2", r2, 10);
    r.Ajouter(std::make_shared<CDipoleResistance>(R2), 2, 3, Genre::R, [R2] { return R2->valeur; });
    {
        auto vh = r.Lit("VH", 12, 4), vb = r.Lit("VB", -12, 4);
        auto sortie = std::make_shared<CDipoleSortieAO>("A1", vh, vb);
        auto entree = std::make_shared<CDipoleEntreeAO>("A1");
        sortie->IDmodeleEntree = entree->IDmodele;
        const int ks = r.Ajouter(sortie, 3, 0, Genre::AOSortie);
        r.elements[static_cast<size_t>(ks)].c1 = 0;
        r.elements[static_cast<size_t>(ks)].c2 = 2;
        r.elements[static_cast<size_t>(ks)].selonEtat = [vh, vb](int etat, double& v) {
            if (etat == 3) return Genre::AOSortie;
            v = etat == 1 ? vh->valeur : vb->valeur;
            return Genre::E;
        };
        r.Ajouter(entree, 0, 2, Genre::Ouvert);
        r.composants.push_back(
            std::make_shared<ComposantTest>("A1", 3, std::vector<CDipoleModelePtr>{sortie, entree}));
    }
    auto u1 = r.Lit("U1", 0, 4);
    u1->nature = 0;
    r.Ajouter(std::make_shared<CDipoleVoltmetre>(u1), 3, 0, Genre::Ouvert);
    etage.E1 = E1;
    etage.R1 = R1;
    etage.R2 = R2;
    etage.kA = kA;
    return etage;
}


} // namespace

// The stage's composed quantities, against the builders and the nodal solve.
TEST_F(LitterauxComposes, FormulasAreTheBuildersCanonicalFormAndValuesTheOracles) {
    const std::vector<Definition> definitions = {
        {"P1", "U1^2/R2", "W", [](Arbres& a) { return ExpProduit(ExpPuissance(a.U1, N(2)), ExpInverse(a.R2)); },
         [](double u, double, double, double, double r2) { return u * u / r2; }},
        {"P2", "U1*IA", "W", [](Arbres& a) { return ExpProduit(a.U1, a.IA); },
         [](double u, double i, double, double, double) { return u * i; }},
        {"P3", "U1/IA", "\u03A9", [](Arbres& a) { return ExpProduit(a.U1, ExpInverse(a.IA)); },
         [](double u, double i, double, double, double) { return u / i; }},
        {"P4", "IA^2*R2-U1*IA", "W",
         [](Arbres& a) {
             PExpAlg ia = a.IA->Clone();
             return ExpDifference(ExpProduit(ExpPuissance(a.IA, N(2)), a.R2), ExpProduit(a.U1, std::move(ia)));
         },
         [](double u, double i, double, double, double r2) { return i * i * r2 - u * i; }},
        {"P5", "(U1+E1)/E1", "",
         [](Arbres& a) {
             PExpAlg e = a.E1->Clone();
             return ExpProduit(ExpSomme(a.U1, a.E1), ExpInverse(std::move(e)));
         },
         [](double u, double, double e1, double, double) { return (u + e1) / e1; }},
        {"P6", "U1^2/R2+E1^2/R1", "W",
         [](Arbres& a) {
             return ExpSomme(ExpProduit(ExpPuissance(a.U1, N(2)), ExpInverse(a.R2)),
                             ExpProduit(ExpPuissance(a.E1, N(2)), ExpInverse(a.R1)));
         },
         [](double u, double, double e1, double r1, double r2) { return u * u / r2 + e1 * e1 / r1; }},
        {"P7", "R1*IA/U1", "", [](Arbres& a) { return ExpProduit(ExpProduit(a.R1, a.IA), ExpInverse(a.U1)); },
         [](double u, double i, double, double r1, double) { return r1 * i / u; }},
        {"P8", "U1/(R1+R2)", "A", [](Arbres& a) { return ExpProduit(a.U1, ExpInverse(ExpSomme(a.R1, a.R2))); },
         [](double u, double, double, double r1, double r2) { return u / (r1 + r2); }},
    };
    std::mt19937 rng(1030);
    std::uniform_real_distribution<double> tirage(0.2, 5.0);
    for (int essai = 0; essai < 6; ++essai) {
        // The first values are the stage; then random ones, the stage kept linear.
        const double e1 = essai == 0 ? 1 : tirage(rng), r1 = essai == 0 ? 1000 : 1000 * tirage(rng);
        const double r2 = essai == 0 ? 2000 : std::min(1000 * tirage(rng), 11 * r1 / e1);
        SCOPED_TRACE(std::to_string(e1) + " V, " + std::to_string(r1) + ", " + std::to_string(r2));
        Reseau r;
        const Etage etage = Construire(r, e1, r1, r2);
        const auto &E1 = etage.E1, &R1 = etage.R1, &R2 = etage.R2;
        const int kA = etage.kA;
        for (const Definition& d : definitions)
            r.litteraux.push_back(std::make_shared<CLitteralCompose>(d.notation, d.texte, d.unite));

        Resoudre(r);
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << solution->erreurResolution;
        std::vector<double> v, i;
        ASSERT_TRUE(r.Oracle(v, i));
        const double vU1 = v[3] - v[0], vIA = i[static_cast<size_t>(kA)];
        EXPECT_NEAR(vU1, -r2 * e1 / r1, 1e-9);

        auto resultats = circuit->ResultatsResolution();
        auto ligne = [&resultats](const std::string& notation) {
            for (const std::string& f : resultats->formuleGrandeurMesuree)
                if (f.rfind(notation + " = ", 0) == 0) return f.substr(notation.size() + 3);
            return std::string("(none)");
        };
        ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(solution->litteraux, true));
        auto fraction = [this](const std::string& n) {
            auto l = solution->litteraux->GetLitteral(n);
            EXPECT_TRUE(l && l->formuleFraction) << n;
            return l && l->formuleFraction ? l->formuleFraction->ExpressionAlgebrique() : ExpNombre(0);
        };
        for (const Definition& d : definitions) {
            SCOPED_TRACE(d.notation + " = " + d.texte);
            Arbres a{fraction("U1"), fraction("IA"), ExpLitteral(E1), ExpLitteral(R1), ExpLitteral(R2)};
            PExpAlg attendu = d.arbre(a);
            ASSERT_TRUE(attendu);
            EXPECT_EQ(ligne(d.notation), CFractionFP(*attendu).Texte());
            auto l = solution->litteraux->GetLitteral(d.notation);
            ASSERT_TRUE(l);
            const double oracle = d.valeur(vU1, vIA, e1, r1, r2);
            EXPECT_NEAR(l->valeur, oracle, 1e-9 * (1 + std::fabs(oracle)));
        }
        ModuleExpAlg::FinUtilisationCExpAlg();
        if (essai == 0) {
            // The case, written out: R2 cancelled, no inverse of a product.
            EXPECT_EQ(ligne("P1").find("R2"), ligne("P1").rfind("R2")) << ligne("P1");
            EXPECT_EQ(ligne("P1").find("R2", ligne("P1").find('/')), std::string::npos) << ligne("P1");
        }
    }
}

// A definition that divides by a sum of readings that is 0 for every value: the
// builders would stop on the inverse of 0; no fatal check stops the program, and the
// definition is said to have no value.
TEST_F(LitterauxComposes, ADivisorThatCancelsIsNoFatalCheck) {
    for (const std::string& texte : {std::string("E1/(U1+R2*IA)"), std::string("1/(U1/E1+R2/R1)")}) {
        SCOPED_TRACE(texte);
        Reseau r;
        Construire(r, 1, 1000, 2000);
        r.litteraux.push_back(std::make_shared<CLitteralCompose>("P", texte, ""));
        ASSERT_NO_THROW(Resoudre(r));
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        // The readings are solved; P has no formula and its value line says it has no
        // value.
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << solution->erreurResolution;
        auto l = solution->litteraux->GetLitteral("U1");
        ASSERT_TRUE(l);
        EXPECT_NEAR(l->valeur, -2, 1e-12);
        auto resultats = circuit->ResultatsResolution();
        ASSERT_EQ(resultats->formuleGrandeurMesuree.size(), 3u);
        for (const std::string& f : resultats->formuleGrandeurMesuree) EXPECT_NE(f.rfind("P = ", 0), 0u) << f;
        EXPECT_EQ(resultats->valeurGrandeurMesuree.back(), "P = Undefined");
        EXPECT_EQ(circuit->MessageGrandeursSansValeur(), "The formula of P has no value: Division by 0");
    }
}

// The stage's formula lines written out by hand (U1 = -R2 E1/R1, IA = E1/R1): each
// definition's fraction in lowest terms, as the result lines show it (a factor's text
// ends with a space).
TEST_F(LitterauxComposes, FormulaLinesWrittenOut) {
    struct Attendu {
        std::string texte, unite, ligne;
    };
    const std::vector<Attendu> attendus = {
        {"U1^2/R2", "W", "(R2 E1^2 )/(R1^2 )"},
        {"U1*IA", "W", "(-R2 E1^2 )/(R1^2 )"},
        {"U1/IA", "\u03A9", "-R2 "},
        {"IA^2*R2-U1*IA", "W", "(2R2 E1^2 )/(R1^2 )"},
        {"(U1+E1)/E1", "", "(R1 - R2)/(R1 )"},
        {"U1^2/R2+E1^2/R1", "W", "(E1^2 (R1 + R2))/(R1^2 )"},
        {"R1*IA/U1", "", "(-R1 )/(R2 )"},
        {"U1/(R1+R2)", "A", "(-R2 E1 )/(R1 (R1 + R2))"},
    };
    Reseau r;
    Construire(r, 1, 1000, 2000);
    for (size_t k = 0; k < attendus.size(); ++k)
        r.litteraux.push_back(
            std::make_shared<CLitteralCompose>("P" + std::to_string(k + 1), attendus[k].texte, attendus[k].unite));
    Resoudre(r);
    ASSERT_TRUE(circuit->EstEnFonctionnement()) << solution->erreurResolution;
    auto resultats = circuit->ResultatsResolution();
    for (size_t k = 0; k < attendus.size(); ++k) {
        const std::string notation = "P" + std::to_string(k + 1);
        std::string ligne = "(none)";
        for (const std::string& f : resultats->formuleGrandeurMesuree)
            if (f.rfind(notation + " = ", 0) == 0) ligne = f.substr(notation.size() + 3);
        EXPECT_EQ(ligne, attendus[k].ligne) << attendus[k].texte;
    }
}
