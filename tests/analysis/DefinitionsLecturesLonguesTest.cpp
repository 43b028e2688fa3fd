// A user's definitions over the readings of grids and strips read on every node, in
// proportion to what shows them: products, squares and powers of readings, sums and
// differences of definitions made before, chains of them, on seeded random values, under
// an expansion limit that leaves every reading's quotient unexpanded in them and under
// the solver's own. Each value against an independent nodal solve written here and
// against the typed formula evaluated at the readings' own values; the readings' forms
// and the definitions' own fractions' forms not made by the switch-on, nor by the lines
// of the Solution that their sums give up; the sum of products of distinct readings
// known to hold its readings' long sums, its line given up without its tree being made,
// and every line the text of the definition's tree so bounded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllumagesTestSupport.h"
#include "GrilleAleatoire.h"
#include "GrilleCarree.h"
#include "OracleAC.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFractionFPDifferee.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleTextesBornes.h"
#include "analysis/CCircuit.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CResultatsResolution.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "circuit/CBloc.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "platform/Texte.h"

using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

// The values a definition is evaluated at: its readings', in the order of the
// circuit's voltmeters, and R's.
struct Valeurs {
    std::vector<double> u;
    double r = 0;
};

// A definition: its notation, its text, its value at given values, and whether it is a
// sum whose terms are products of two readings each, no two of the same readings.
struct Definition {
    std::string notation, texte;
    std::function<double(const Valeurs&)> valeur;
    bool sommeDistincte = false;
};

// The definitions drawn over the readings U (notations) and the resistor R, powers all
// of them: P1 .. a product or a square of readings over R, or a power of a quotient of
// two times the square of the second over R; then sums
// of two products of distinct readings, differences of definitions made before, and a
// chain, each naming the one before it.
std::vector<Definition> Tirer(std::mt19937& alea, const std::vector<std::string>& u, const std::string& r) {
    std::uniform_int_distribution<std::size_t> place(0, u.size() - 1);
    std::vector<Definition> d;
    // Two readings, distinct.
    auto paire = [&](std::size_t& a, std::size_t& b) {
        a = place(alea);
        b = place(alea);
        if (b == a) b = (a + 1) % u.size();
    };
    std::vector<std::pair<std::size_t, std::size_t>> produits;
    for (int k = 1; k <= 4; ++k) {
        std::size_t a = 0, b = 0;
        paire(a, b);
        Definition x;
        x.notation = "P" + std::to_string(k);
        switch (alea() % 3) {
        case 0:
            x.texte = u[a] + "*" + u[b] + "/" + r;
            x.valeur = [a, b](const Valeurs& v) { return v.u[a] * v.u[b] / v.r; };
            produits.emplace_back(std::min(a, b), std::max(a, b));
            break;
        case 1:
            x.texte = u[a] + "^2/" + r;
            x.valeur = [a](const Valeurs& v) { return v.u[a] * v.u[a] / v.r; };
            break;
        default: {
            const int n = 2 + static_cast<int>(alea() % 2);
            x.texte = "(" + u[a] + "/" + u[b] + ")^" + std::to_string(n) + "*" + u[b] + "^2/" + r;
            x.valeur = [a, b, n](const Valeurs& v) { return std::pow(v.u[a] / v.u[b], n) * (v.u[b] * v.u[b]) / v.r; };
            break;
        }
        }
        d.push_back(x);
    }
    // Sums of two products of distinct readings.
    for (int k = 1; k <= 2; ++k) {
        std::size_t a = 0, b = 0, c = 0, e = 0;
        paire(a, b);
        do {
            paire(c, e);
        } while (std::min(c, e) == std::min(a, b) && std::max(c, e) == std::max(a, b));
        Definition x;
        x.notation = "S" + std::to_string(k);
        x.texte = u[a] + "*" + u[b] + "/" + r + (k == 1 ? "+" : "-") + u[c] + "*" + u[e] + "/" + r;
        x.valeur = [a, b, c, e, k](const Valeurs& v) {
            const double p = v.u[a] * v.u[b] / v.r, q = v.u[c] * v.u[e] / v.r;
            return k == 1 ? p + q : p - q;
        };
        x.sommeDistincte = true;
        d.push_back(x);
    }
    // Differences and sums of definitions made before, then a chain over them.
    const std::size_t avant = d.size();
    for (int k = 1; k <= 2; ++k) {
        const std::size_t i = alea() % avant;
        std::size_t j = alea() % avant;
        if (j == i) j = (i + 1) % avant;
        const auto fi = d[i].valeur, fj = d[j].valeur;
        Definition x;
        x.notation = "D" + std::to_string(k);
        x.texte = d[i].notation + (k == 1 ? "-" : "+") + d[j].notation;
        x.valeur = [fi, fj, k](const Valeurs& v) { return k == 1 ? fi(v) - fj(v) : fi(v) + fj(v); };
        d.push_back(x);
    }
    for (int k = 1; k <= 3; ++k) {
        const Definition& precedente = d.back();
        const auto fp = precedente.valeur, fk = d[static_cast<std::size_t>(k - 1)].valeur;
        Definition x;
        x.notation = "C" + std::to_string(k);
        x.texte = precedente.notation + "+" + d[static_cast<std::size_t>(k - 1)].notation;
        x.valeur = [fp, fk](const Valeurs& v) { return fp(v) + fk(v); };
        d.push_back(x);
    }
    return d;
}

class DefinitionsLecturesLongues : public allumages_test::Allumages {
protected:
    // The grid read on every node, values drawn from `graine`, and its oracle
    // (grille_carree::DessinerAleatoire).
    void Dessiner(int lignes, int colonnes, bool shunts, unsigned graine) {
        schema = std::make_shared<CSchema>();
        grille = grille_carree::DessinerAleatoire(*schema, lignes, colonnes, shunts, graine, oracle);
        auto noeud = [&](int i, int j) { return grille_carree::NoeudOracle(lignes, colonnes, i, j); };
        notations.clear();
        noeuds.clear();
        for (int i = 0; i < lignes; ++i)
            for (int j = 0; j < colonnes; ++j)
                if (auto v = grille.voltmetre[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]) {
                    notations.push_back(v->GetLitteral()->Notation());
                    noeuds.push_back(noeud(i, j));
                }
        r = grille.horizontale[0][0]->GetLitteral();
    }

    void Allumer(const std::vector<Definition>& definitions, int64_t limite) {
        for (const Definition& d : definitions) {
            CDonneesGrandeur g;
            g.notation = d.notation;
            g.texteFormule = d.texte;
            g.unite = "W";
            ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&g)) << d.texte << ": " << g.msgErreur;
        }
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        ASSERT_TRUE(simulateur->solveur && simulateur->solveur->systemeLineaire);
        simulateur->solveur->systemeLineaire->limiteQuotientsDeveloppes = limite;
        simulateur->ResolutionCircuit();
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit && circuit->EstEnFonctionnement()) << (circuit ? circuit->MessageErreurResolution() : "");
    }

    // What the switch-on made of the forms: none of the readings', none of the
    // definitions' own fractions'. Once the lines are written (`borne` > 0), those whose
    // line is no longer than the bound may have theirs: their text made them.
    void AucuneFormeFaite(const char* quand, int borne = 0) {
        SCOPED_TRACE(quand);
        auto circuit = simulateur->GetCircuit();
        const auto table = circuit->Litteraux();
        auto etat = circuit->GetSolution()->selecteurEtat->GetEtatCourant();
        ASSERT_TRUE(etat && etat->litterauxMesures);
        for (int32_t k = 1; k <= etat->litterauxMesures->Count(); ++k) {
            auto m = etat->litterauxMesures->LitteralNumero(k);
            ASSERT_TRUE(m);
            auto l = table->GetLitteral(m->Notation());
            ASSERT_TRUE(l) << m->Notation();
            if (borne == 0) termes[m->Notation()] = m->formuleFraction.SommeCertaine();
            else if (termes[m->Notation()] <= borne) continue;
            if (m->formuleFraction) {
                EXPECT_FALSE(m->formuleFraction.FormesFaites()) << m->Notation();
            }
            if (l->formuleFraction) {
                EXPECT_FALSE(l->formuleFraction.FormesFaites()) << l->Notation();
            }
        }
    }

    // Every definition's value against the oracle and against its formula at the
    // readings' own values.
    void Valeurs(const std::vector<Definition>& definitions) {
        auto circuit = simulateur->GetCircuit();
        const auto table = circuit->Litteraux();
        std::vector<Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        ::Valeurs exactes, lues;
        exactes.r = lues.r = r->valeur;
        for (std::size_t k = 0; k < notations.size(); ++k) {
            exactes.u.push_back((v[static_cast<std::size_t>(noeuds[k])] - v[0]).real());
            auto l = table->GetLitteral(notations[k]);
            ASSERT_TRUE(l) << notations[k];
            EXPECT_NEAR(l->valeur, exactes.u.back(), 1e-9 * std::fabs(exactes.u.back())) << notations[k];
            lues.u.push_back(l->valeur);
        }
        for (const Definition& d : definitions) {
            SCOPED_TRACE(d.notation + " = " + d.texte);
            auto l = std::dynamic_pointer_cast<CLitteralCompose>(table->GetLitteral(d.notation));
            ASSERT_TRUE(l);
            ASSERT_EQ(l->erreurValeur, 1);
            const double attendu = d.valeur(exactes), formule = d.valeur(lues);
            ASSERT_TRUE(std::isfinite(attendu));
            EXPECT_NEAR(l->valeur, attendu, 1e-9 * std::fabs(attendu) + 1e-12);
            EXPECT_NEAR(l->valeur, formule, 1e-12 * std::fabs(formule) + 1e-15);
        }
    }

    // The Solution's lines under `borne` terms a sum: each definition's, when it keeps
    // its formula alone, the text of its tree so bounded, given up without that tree
    // when it certainly holds a longer sum; a sum of products of distinct readings over
    // long quotients is one.
    void Lignes(const std::vector<Definition>& definitions, int borne, bool longues) {
        auto circuit = simulateur->GetCircuit();
        const auto table = circuit->Litteraux();
        const auto resultats = circuit->ResultatsResolution(borne);
        for (const Definition& d : definitions) {
            SCOPED_TRACE(d.notation + " = " + d.texte + ", bound " + std::to_string(borne));
            auto l = table->GetLitteral(d.notation);
            ASSERT_TRUE(l);
            if (l->formuleFraction || !l->formule) continue;
            const int64_t h = l->formule.SommeCertaine();
            if (longues && d.sommeDistincte) {
                EXPECT_GT(h, borne);
            }
            if (h > borne) {
                EXPECT_FALSE(l->formule.EstConstruite()) << "the tree made for a line given up";
            }
            std::string ligne;
            for (const std::string& f : resultats->formuleGrandeurMesuree)
                if (f.rfind(d.notation + " = ", 0) == 0) ligne = f;
            const PExpAlg arbre = l->formule.NouvelArbre();
            ASSERT_TRUE(arbre);
            EXPECT_EQ(ligne, ModuleTextesBornes::TexteBorne(borne, [&d, &arbre] {
                          return d.notation + " = " + platform::ReplaceAll(arbre->Texte(false), "sqrt(", "\u221A(");
                      }));
        }
    }

    std::shared_ptr<CSchema> schema;
    grille_carree::Grille grille;
    oracle_ac::Reseau oracle;
    std::vector<std::string> notations;
    std::vector<int> noeuds;
    std::shared_ptr<CLitteral> r;
    std::unique_ptr<CSimulateur> simulateur;
    // The terms of the longest sum of each result fraction, told before anything reads it.
    std::map<std::string, int64_t> termes;
};

} // namespace

// The 3×3 grid with shunts, the 3×4 grid and the 2×5 strip, each read on every node,
// seeded definitions, under a limit of 16 pairs of terms (every reading's quotient is
// longer) and under the solver's own.
TEST_F(DefinitionsLecturesLongues, ValuesFormsAndLinesOnSeededGrids) {
    struct Grille {
        int lignes, colonnes;
        bool shunts;
    };
    unsigned graine = 9100;
    for (const Grille& g : {Grille{3, 3, true}, Grille{3, 4, false}, Grille{2, 5, false}})
        for (const int64_t limite : {int64_t{16}, CSystemeLineaireEquations::kLimiteQuotientsDeveloppes}) {
            ++graine;
            SCOPED_TRACE(std::to_string(g.lignes) + "x" + std::to_string(g.colonnes) + (g.shunts ? " shunts" : "") +
                         ", limit " + std::to_string(limite) + ", seed " + std::to_string(graine));
            Dessiner(g.lignes, g.colonnes, g.shunts, graine);
            std::mt19937 alea(graine);
            const auto definitions = Tirer(alea, notations, r->Notation());
            Allumer(definitions, limite);
            if (HasFatalFailure()) return;
            AucuneFormeFaite("after the switch-on");
            Valeurs(definitions);
            // Every reading holds more terms than 16 pairs: under that limit every sum of
            // products of distinct readings holds their long sums.
            for (const int borne : {86, 8}) Lignes(definitions, borne, limite == 16);
            AucuneFormeFaite("after the lines", 86);
            if (HasFatalFailure()) return;
        }
}
