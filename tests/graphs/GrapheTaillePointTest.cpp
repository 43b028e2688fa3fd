// What a graph's point costs is told from the sizes of the fractions it evaluates,
// before the sweep and on the window's thread: on a DC ladder whose results make their
// forms only when something reads them, telling it makes none of them (the sweep, which
// may run on the resolution thread, makes what it reads there).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "GraphesTestSupport.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CCircuit.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSolution.h"
#include "analysis/CPointsDeBalayage.h"
#include "analysis/CSimulateur.h"
#include "analysis/EchelleGrande.h"
#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "graphs/CCalculateurCourbe.h"
#include "graphs/CGrapheur.h"

namespace {

class GrapheurTaille : public CGrapheur {
public:
    using CGrapheur::CGrapheur;
    int64_t Termes(const CCalculateurCourbe& c) const { return TermesParPoint(c); }
};

// The result fractions still to be made: the table's and those of its states' literals.
int Differees(CSimulateur& simulateur) {
    auto& table = *simulateur.GetCircuit()->Litteraux();
    int n = 0;
    for (int32_t k = 1; k <= table.Count(); ++k)
        if (auto l = table.LitteralNumero(k); l && l->formuleFraction.EstDifferee()) ++n;
    const auto& selecteur = *simulateur.solution->selecteurEtat;
    for (int32_t e = 1; e <= selecteur.NombreEtats(); ++e)
        if (auto etat = selecteur.EtatNumero(e))
            etat->PourChaqueLitteral(table, [&n](const CLitteral& s, const std::shared_ptr<CLitteral>&, const char*) {
                if (s.formuleFraction.EstDifferee()) ++n;
            });
    return n;
}

class GrapheTaillePoint : public graphes_test::GraphesTest {};

} // namespace

TEST_F(GrapheTaillePoint, TellingAPointsSizeMakesNoResultsForms) {
    auto schema = std::make_shared<CSchema>();
    const auto places = echelle_grande::Echelle(*schema, 8);
    auto simulateur = std::make_shared<CSimulateur>(schema, 0);
    simulateur->ResolutionCircuit();
    auto circuit = simulateur->GetCircuit();
    ASSERT_TRUE(circuit->EstEnFonctionnement());
    const auto& table = *circuit->Litteraux();
    const int avant = Differees(*simulateur);
    ASSERT_GT(avant, 0);
    auto r1 = table.GetLitteral(places[1]->GetLitteral()->Notation());
    auto lecture = table.GetLitteral(places.back()->GetLitteral()->Notation());
    ASSERT_TRUE(r1 && lecture);
    GrapheurTaille grapheur(simulateur);
    CCalculateurCourbe calculateur(circuit, {r1, lecture, nullptr}, {10, 10000, -6, 6, 0, 0}, {1, 1});
    ASSERT_TRUE(lecture->formuleFraction.EstDifferee());
    EXPECT_GT(grapheur.Termes(calculateur), 0);
    EXPECT_EQ(Differees(*simulateur), avant);
    EXPECT_TRUE(lecture->formuleFraction.EstDifferee());
    // Without operating points of its own, a point takes the whole operating point.
    calculateur.balayage.reset();
    EXPECT_GT(grapheur.Termes(calculateur), 0);
    EXPECT_EQ(Differees(*simulateur), avant);
}
