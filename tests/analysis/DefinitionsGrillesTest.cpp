// A user's definition over two readings of a meshed circuit: resistor grids
// (GrilleCarree.h) read on every node, Q = U/V, sqrt(U/V), U^2/R and the like over two
// of their voltmeters, whose quotients hold thousands of terms. The definition's value
// against an independent nodal solve written here, on seeded random values; its formula
// (the tree that the results' text reads) evaluated to the same value; that tree's
// size in proportion to the readings' own trees: no quotient multiplied out into
// another; and its Solution line, the tree's text as far as the page shows it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllumagesTestSupport.h"
#include "GrilleAleatoire.h"
#include "GrilleCarree.h"
#include "OracleAC.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleTextesBornes.h"
#include "analysis/CCircuit.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "circuit/CBloc.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "core/ConstantesApp.h"
#include "platform/Texte.h"

using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

// The nodes of a tree.
std::size_t Noeuds(const CExpAlg& e) {
    std::size_t n = 0;
    std::vector<const CExpAlg*> pile{&e};
    while (!pile.empty()) {
        const CExpAlg* x = pile.back();
        pile.pop_back();
        ++n;
        for (const auto& o : x->operande)
            if (o) pile.push_back(o.get());
    }
    return n;
}

// What a definition names: two readings U and V of the grid, and two resistors, R
// (the first of the top row) and S (the first upright one); their notations or their
// values.
template <class X>
struct Quantites {
    X u, v, r, s;
};

// The leaves of a tree.
std::vector<const CExpAlg*> Feuilles(const CExpAlg& e) {
    std::vector<const CExpAlg*> f, pile{&e};
    while (!pile.empty()) {
        const CExpAlg* x = pile.back();
        pile.pop_back();
        if (x->operande.empty()) f.push_back(x);
        for (const auto& o : x->operande)
            if (o) pile.push_back(o.get());
    }
    return f;
}

// A definition over the grid: its text from the notations, its unit (nullptr: the
// ohm), and its value from the values.
struct Definition {
    const char* nom;
    std::string (*texte)(const Quantites<std::string>& n);
    double (*valeur)(const Quantites<double>& x);
    const char* unite;
};

using N = const Quantites<std::string>&;
using X = const Quantites<double>&;
const Definition kDefinitions[] = {
    {"U/V", [](N n) { return n.u + "/" + n.v; }, [](X x) { return x.u / x.v; }, ""},
    {"sqrt(U/V)", [](N n) { return "sqrt(" + n.u + "/" + n.v + ")"; }, [](X x) { return std::sqrt(x.u / x.v); }, ""},
    {"U^2/R", [](N n) { return n.u + "^2/" + n.r; }, [](X x) { return x.u * x.u / x.r; }, "W"},
    {"U*V/R", [](N n) { return n.u + "*" + n.v + "/" + n.r; }, [](X x) { return x.u * x.v / x.r; }, "W"},
    {"(U+V)/(U-V)", [](N n) { return "(" + n.u + "+" + n.v + ")/(" + n.u + "-" + n.v + ")"; },
     [](X x) { return (x.u + x.v) / (x.u - x.v); }, ""},
    {"(R+S)*sqrt(V/U)", [](N n) { return "(" + n.r + "+" + n.s + ")*sqrt(" + n.v + "/" + n.u + ")"; },
     [](X x) { return (x.r + x.s) * std::sqrt(x.v / x.u); }, "\u03A9"},
    {"-R/(U/V)^2", [](N n) { return "-" + n.r + "/(" + n.u + "/" + n.v + ")^2"; },
     [](X x) { return -x.r / ((x.u / x.v) * (x.u / x.v)); }, "\u03A9"},
    // A root taken out of even powers of the quotients.
    {"sqrt(2*(U/V)^4)", [](N n) { return "sqrt(2*(" + n.u + "/" + n.v + ")^4)"; },
     [](X x) { return std::sqrt(2.0) * (x.u / x.v) * (x.u / x.v); }, ""},
    {"sqrt((U/V)^2*(V/U)^4)", [](N n) { return "sqrt((" + n.u + "/" + n.v + ")^2*(" + n.v + "/" + n.u + ")^4)"; },
     [](X x) { return std::fabs(x.v / x.u); }, ""},
    {"sqrt((U/V)^4*(U/V+1)^4)", [](N n) { return "sqrt((" + n.u + "/" + n.v + ")^4*(" + n.u + "/" + n.v + "+1)^4)"; },
     [](X x) { return (x.u / x.v) * (x.u / x.v) * (x.u / x.v + 1) * (x.u / x.v + 1); }, ""},
};

class DefinitionsGrilles : public allumages_test::Allumages {
protected:
    // The grid of `lignes` by `colonnes` nodes read on every node, values drawn from
    // `graine`, and the oracle of the same network (grille_carree::DessinerAleatoire).
    void Dessiner(int lignes, int colonnes, bool shunts, unsigned graine) {
        schema = std::make_shared<CSchema>();
        grille = grille_carree::DessinerAleatoire(*schema, lignes, colonnes, shunts, graine, oracle);
        auto noeud = [&](int i, int j) { return grille_carree::NoeudOracle(lignes, colonnes, i, j); };
        lectures.clear();
        for (int i = 0; i < lignes; ++i)
            for (int j = 0; j < colonnes; ++j)
                if (auto v = grille.voltmetre[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)])
                    lectures.push_back({v->GetLitteral()->Notation(), noeud(i, j)});
        ASSERT_EQ(lectures.size(), static_cast<std::size_t>(lignes * colonnes - 1));
        r = grille.horizontale[0][0]->GetLitteral();
        s = grille.verticale[0][0]->GetLitteral();
    }

    void Definir(const std::string& texte, const std::string& unite) {
        CDonneesGrandeur d;
        d.notation = "Q";
        d.texteFormule = texte;
        d.unite = unite;
        ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << d.msgErreur;
    }

    void Allumer() {
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
    }

    // The potential of an oracle node, as a voltmeter from it to the ground reads it.
    double Potentiel(int noeud) const {
        std::vector<Complexe> v, i;
        EXPECT_TRUE(oracle.Resoudre(v, i));
        return v.empty() ? 0.0 : (v[static_cast<std::size_t>(noeud)] - v[0]).real();
    }

    // Q against the oracle: its value, its fraction's when it has one, the tree of the
    // state's formula evaluated, and the results' line of Q; that tree no larger than
    // a few times the two readings' trees together.
    void Verifier(const Definition& d, std::size_t u, std::size_t v) {
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        const auto table = circuit->Litteraux();
        const double vu = Potentiel(lectures[u].second), vv = Potentiel(lectures[v].second);
        for (const auto& [notation, valeur] : {std::pair{lectures[u].first, vu}, std::pair{lectures[v].first, vv}}) {
            auto l = table->GetLitteral(notation);
            ASSERT_NE(l, nullptr) << notation;
            EXPECT_NEAR(l->valeur, valeur, 1e-9 * std::fabs(valeur)) << notation;
        }
        const double attendu = d.valeur({vu, vv, r->valeur, s->valeur});
        ASSERT_TRUE(std::isfinite(attendu));
        auto q = table->GetLitteral("Q");
        ASSERT_NE(q, nullptr);
        EXPECT_NEAR(q->valeur, attendu, 1e-9 * std::fabs(attendu));
        if (q->formuleFraction) {
            ModuleExpAlg::errExp = 1;
            EXPECT_NEAR(q->formuleFraction->ValeurNumerique(), attendu, 1e-9 * std::fabs(attendu));
        }
        auto etat = circuit->GetSolution()->selecteurEtat->GetEtatCourant();
        ASSERT_TRUE(etat && etat->litterauxMesures);
        auto mesure = etat->litterauxMesures->GetLitteral("Q");
        ASSERT_TRUE(mesure && mesure->formule);
        ModuleExpAlg::errExp = 1;
        EXPECT_NEAR(mesure->formule->ValeurNumerique(), attendu, 1e-9 * std::fabs(attendu));
        EXPECT_EQ(ModuleExpAlg::errExp, 1);
        // Each reading that the definition's tree names stands in Q's formula as one
        // copy of its quotient, never multiplied into another.
        ASSERT_TRUE(q->formuleDefinition);
        std::size_t lus = 0;
        for (const CExpAlg* f : Feuilles(*q->formuleDefinition)) {
            if (!f->litteral) continue;
            auto l = etat->litterauxMesures->GetLitteral(f->litteral->Notation());
            if (l && l->formule && l->Notation() != "Q") lus += Noeuds(*l->formule);
        }
        EXPECT_GT(lus, 0u);
        EXPECT_LE(Noeuds(*mesure->formule), 2 * lus + 64) << "the readings' trees: " << lus;
        // Q's line as long as a line of the Solution's page may be (1970 pixels, a sign
        // 23 wide: 86 terms a sum) and shorter: the text of Q's tree so bounded, given up
        // without that tree when it certainly holds a longer sum.
        for (const int borne : {8, 86}) {
            if (q->formuleFraction) break;
            std::string ligne;
            const auto bornees = circuit->ResultatsResolution(borne);
            for (const std::string& f : bornees->formuleGrandeurMesuree)
                if (f.rfind("Q = ", 0) == 0) ligne = f;
            if (q->formule.SommeCertaine() > borne) {
                EXPECT_FALSE(q->formule.EstConstruite());
            }
            const PExpAlg arbre = q->formule.NouvelArbre();
            ASSERT_TRUE(arbre);
            EXPECT_EQ(ligne, ModuleTextesBornes::TexteBorne(borne, [&arbre] {
                          return "Q = " + platform::ReplaceAll(arbre->Texte(false), "sqrt(", "\u221A(");
                      })) << "bound " << borne;
        }
        int lignes = 0;
        const auto resultats = circuit->ResultatsResolution();
        for (const std::string& f : resultats->formuleGrandeurMesuree)
            lignes += f.rfind("Q = ", 0) == 0;
        EXPECT_EQ(lignes, 1);
    }

    std::shared_ptr<CSchema> schema;
    grille_carree::Grille grille;
    oracle_ac::Reseau oracle;
    std::vector<std::pair<std::string, int>> lectures;  // voltmeter notation, oracle node
    std::shared_ptr<CLitteral> r, s;
    std::unique_ptr<CSimulateur> simulateur;
};

} // namespace

// Every definition of the table over the 3×3 grids with and without shunts and the
// 3×4 grid without, read on every node, over two readings drawn at random.
TEST_F(DefinitionsGrilles, DefinitionsOverTwoReadingsAgainstANodalSolve) {
    struct Grille {
        int lignes, colonnes;
        bool shunts;
    };
    unsigned graine = 640;
    for (const Grille& g : {Grille{3, 3, false}, Grille{3, 3, true}, Grille{3, 4, false}})
        for (const Definition& d : kDefinitions) {
            ++graine;
            SCOPED_TRACE(std::to_string(g.lignes) + "x" + std::to_string(g.colonnes) + (g.shunts ? " shunts " : " ") +
                         d.nom + " seed " + std::to_string(graine));
            Dessiner(g.lignes, g.colonnes, g.shunts, graine);
            std::mt19937 alea(graine);
            std::uniform_int_distribution<std::size_t> place(0, lectures.size() - 1);
            const std::size_t u = place(alea);
            std::size_t v = place(alea);
            if (v == u) v = (u + 1) % lectures.size();
            Definir(d.texte({lectures[u].first, lectures[v].first, r->Notation(), s->Notation()}),
                    d.unite ? d.unite : ConstantesApp::gOhm);
            Allumer();
            Verifier(d, u, v);
        }
}
