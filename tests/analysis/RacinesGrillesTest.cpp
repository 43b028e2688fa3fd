// The square root builder over the readings of a resistor grid (GrilleCarree.h), whose
// quotients hold thousands of terms: a radicand made of even powers of such quotients
// is left under the root rather than its powers multiplied out, its value kept (held
// against an independent nodal solve); a small one still has its root taken out. Under
// allocations refused at every depth, the builder ends on std::bad_alloc and nothing
// else, and builds the same tree once the memory is back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "AllumagesTestSupport.h"
#include "GrilleCarree.h"
#include "OracleAC.h"
#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CCircuit.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "common/NouveauRefusable.h"

using oracle_ac::Type;

namespace {

using namespace NatureExpAlg;
using namespace OperateurExpAlg;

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

// A node of the operands as given, without the builders.
PExpAlg Noeud(int32_t operateur, std::vector<PExpAlg> operandes) {
    auto p = ModuleExpAlg::NouveauNoeud(kOperation, operateur);
    for (auto& o : operandes) p->operande.push_back(std::move(o));
    return p;
}
PExpAlg Puissance(PExpAlg base, double n) { return Noeud(kPuissance, {std::move(base), ModuleExpAlg::ExpNombre(n)}); }

class RacinesGrilles : public allumages_test::Allumages {
protected:
    // The 3 by 4 grid read on every node, at seeded values, with the potentials of the
    // independent solve of the same network (node (i, j) is 1 + 4 i + j, the grounded
    // corner 0).
    void Allumer(unsigned graine) {
        constexpr int lignes = 3, colonnes = 4;
        schema = std::make_shared<CSchema>();
        grille = grille_carree::DessinerRectangle(*schema, lignes, colonnes, false, false, true);
        std::mt19937 alea(graine);
        std::uniform_real_distribution<double> ohms(100.0, 10000.0), volts(1.0, 24.0);
        oracle_ac::Reseau oracle;
        oracle.masse = 0;
        oracle.omega = 1;
        auto noeud = [&](int i, int j) { return i == lignes - 1 && j == colonnes - 1 ? 0 : 1 + colonnes * i + j; };
        for (int i = 0; i < lignes; ++i)
            for (int j = 0; j < colonnes; ++j) {
                const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
                if (j + 1 < colonnes) {
                    grille.horizontale[ui][uj]->GetLitteral()->valeur = ohms(alea);
                    oracle.Ajouter({Type::R, noeud(i, j), noeud(i, j + 1), grille.horizontale[ui][uj]->GetLitteral()->valeur});
                }
                if (i + 1 < lignes) {
                    grille.verticale[ui][uj]->GetLitteral()->valeur = ohms(alea);
                    oracle.Ajouter({Type::R, noeud(i + 1, j), noeud(i, j), grille.verticale[ui][uj]->GetLitteral()->valeur});
                }
            }
        grille.source->GetLitteral()->valeur = volts(alea);
        oracle.Ajouter({Type::E, 0, noeud(0, 0), grille.source->GetLitteral()->valeur});
        std::vector<oracle_ac::Complexe> v, i;
        ASSERT_TRUE(oracle.Resoudre(v, i));
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        auto etat = circuit->GetSolution()->selecteurEtat->GetEtatCourant();
        ASSERT_TRUE(etat && etat->litterauxMesures);
        // Two readings of nodes far from the source, as trees of their quotients.
        for (const auto& [i0, j0] : {std::pair{1, 2}, std::pair{2, 1}}) {
            auto bloc = grille.voltmetre[static_cast<std::size_t>(i0)][static_cast<std::size_t>(j0)];
            ASSERT_TRUE(bloc);
            auto l = etat->litterauxMesures->GetLitteral(bloc->GetLitteral()->Notation());
            ASSERT_TRUE(l && l->formule);
            arbres.push_back(l->formule->Clone());
            const double attendu = (v[static_cast<std::size_t>(noeud(i0, j0))] - v[0]).real();
            ModuleExpAlg::errExp = 1;
            ASSERT_NEAR(arbres.back()->ValeurNumerique(), attendu, 1e-9 * std::fabs(attendu));
            valeurs.push_back(attendu);
        }
        ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(circuit->Litteraux(), true));
    }

    std::shared_ptr<CSchema> schema;
    grille_carree::Grille grille;
    std::unique_ptr<CSimulateur> simulateur;
    std::vector<PExpAlg> arbres;
    std::vector<double> valeurs;
};

TEST_F(RacinesGrilles, EvenPowersOfLargeQuotientsStayUnderTheRoot) {
    Allumer(918);
    if (HasFatalFailure()) return;
    const PExpAlg &a = arbres[0], &b = arbres[1];
    const double u = valeurs[0], w = valeurs[1];
    ASSERT_GT(Noeuds(*a), 5000u);
    struct Cas {
        const char* nom;
        PExpAlg radicande;
        double valeur;
    };
    const std::vector<Cas> cas = {
        {"2 A^4", Noeud(kProduit, {ModuleExpAlg::ExpNombre(2), Puissance(a->Clone(), 4)}), std::sqrt(2.0) * u * u},
        {"A^4 / B^4", Noeud(kProduit, {Puissance(a->Clone(), 4), Noeud(kInverse, {Puissance(b->Clone(), 4)})}),
         u * u / (w * w)},
        {"A^2 B^6", Noeud(kProduit, {Puissance(a->Clone(), 2), Puissance(b->Clone(), 6)}), std::fabs(u) * std::pow(std::fabs(w), 3)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::size_t avant = Noeuds(*c.radicande);
        auto r = ModuleExpAlg::ExpRacine(c.radicande->Clone());
        ASSERT_TRUE(r);
        EXPECT_LE(Noeuds(*r), avant + 8);
        ModuleExpAlg::errExp = 1;
        EXPECT_NEAR(r->ValeurNumerique(), c.valeur, 1e-9 * c.valeur);
        EXPECT_EQ(ModuleExpAlg::errExp, 1);
        // Refused at every depth: the memory's refusal and nothing else, then the same.
        int refus = 0;
        for (long profondeur = 0;; profondeur += 1 + profondeur / 3) {
            bool refusee = false;
            PExpAlg essai;
            nouveau_refusable::Armer(profondeur);
            try {
                essai = ModuleExpAlg::ExpRacine(c.radicande->Clone());
            } catch (const std::bad_alloc&) {
                refusee = true;
            }
            nouveau_refusable::Desarmer();
            if (!nouveau_refusable::Refusee()) break;
            EXPECT_TRUE(refusee) << profondeur;
            ++refus;
        }
        EXPECT_GT(refus, 2);
        auto encore = ModuleExpAlg::ExpRacine(c.radicande->Clone());
        EXPECT_EQ(encore->Texte(false), r->Texte(false));
    }
    // A small radicand still has its root taken out.
    auto x = ModuleExpAlg::ExpLitteral(grille.source->GetLitteral());
    auto petite = ModuleExpAlg::ExpRacine(Noeud(kProduit, {ModuleExpAlg::ExpNombre(4), Puissance(x->Clone(), 4)}));
    EXPECT_FALSE(petite->EstOperation(kRacine)) << petite->Texte(false);
    ModuleExpAlg::FinUtilisationCExpAlg();
}

} // namespace
