// The equivalent dipole of small drawings made at random, in DC and in AC, between
// two point labels: whatever the student drew, and whether the switch-on before it was
// refused or not, the calculation ends on a model or on one of its result codes, never
// on an internal check or a crash. The drawings that a solve cannot hold (meters in a
// loop, sources that short themselves, controls on a meter no current crosses) are
// in a table of their own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "DipoleTestSupport.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/DessinsAleatoires.h"
#include "core/CAssertion.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeleBipolaireAC.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/CModeliseurDipoleAC.h"

using namespace dessins_aleatoires;
namespace Code = CodeResultatModelisation;

namespace {

class ModelesDessinsAleatoires : public ::testing::Test {
protected:
    void SetUp() override { dipole_test::Initialiser(); }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
};

// The model between the schema's two point labels (first then second), after a
// switch-on when `allumer`; the result code, or the internal check's code in `echec`.
int32_t Modeliser(const std::shared_ptr<CSchema>& schema, bool ac, bool allumer, std::string& echec) {
    try {
        if (allumer) {
            auto simulateur = std::make_unique<CSimulateur>(schema, 1);
            if (ac) simulateur->NouveauRegime(1, schema);
            simulateur->ResolutionCircuit();
        }
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
        std::unique_ptr<CModeliseurDipole> m =
            ac ? std::make_unique<CModeliseurDipoleAC>(schema) : std::make_unique<CModeliseurDipole>(schema);
        const auto poles = m->NomsDesPolesDuSchema();
        if (poles.size() < 2) return Code::kPolesNonDefinis;
        return m->CalculModele(poles[0], poles[1]);
    } catch (const AssertionEchouee& e) {
        echec = e.what();
        return -1;
    }
}

} // namespace

TEST_F(ModelesDessinsAleatoires, TheModelOfAnyDrawingEndsOnAResultCodeNeverOnAnInternalCheck) {
    std::mt19937 alea(Graine(20261231));
    std::map<int32_t, int> resultats;
    std::map<std::string, int> codes;
    std::vector<std::string> exemples;
    const int n = Nombre(1500);
    for (int k = 0; k < n; ++k) {
        Tirage t;
        auto schema = NouveauDessin(alea, true, t);
        if (HasFailure()) {
            ADD_FAILURE() << "drawn: " << t.Description();
            return;
        }
        std::string echec;
        const int32_t r = Modeliser(schema, t.ac, k % 2 == 0, echec);
        if (r < 0) {
            if (codes[echec]++ < 3)
                exemples.push_back("internal check " + echec + ": " + t.Description() + " controls" + t.texteCommandes);
            continue;
        }
        ++resultats[r];
    }
    for (const auto& e : exemples) ADD_FAILURE() << e;
    for (auto& [code, nombre] : codes) ADD_FAILURE() << nombre << " x " << code;
    // The walk reaches models and refusals of several kinds.
    EXPECT_GT(resultats[Code::kModeleCalcule], n / 20);
    EXPECT_GT(resultats[Code::kModeleNonCalculable] + resultats[Code::kAnalyseEchouee], 0);
    if (std::getenv("ZANDRUP_DESSINS_ALEATOIRES"))
        for (auto& [r, nombre] : resultats) std::printf("%6d  code %d\n", nombre, r);
}

// Drawings whose solve leaves a current undetermined: the model is refused by its
// code, whether the switch-on ran before it or not.
TEST_F(ModelesDessinsAleatoires, DrawingsThatNoSolveHoldsAreRefused) {
    struct Cas {
        const char* nom;
        bool ac;
        std::vector<Piece> pieces;
        int masse;
        std::vector<int> points;
    };
    using enum Sorte;
    const std::vector<Cas> cas = {
        {"a resistor with two ammeters across it", false,
         {UnePiece(R, 0, 1, 100), UnePiece(A, 0, 1), UnePiece(A, 0, 1)}, 0, {0, 1}},
        {"the same in AC", true, {UnePiece(R, 0, 1, 100), UnePiece(A, 0, 1), UnePiece(A, 0, 1)}, 0, {0, 1}},
        {"a source beside two ammeters that hang from its net", false,
         {UnePiece(E, 0, 1, 10), UnePiece(R, 0, 1, 100), UnePiece(A, 1, 2), UnePiece(A, 1, 2)}, 0, {1, 0}},
        {"a voltage source shorted by an ammeter", true,
         {UnePiece(E, 0, 1, 5), UnePiece(A, 0, 1), UnePiece(R, 1, 2, 200)}, 0, {2, 0}},
    };
    for (const auto& c : cas) {
        for (bool allumer : {false, true}) {
            SCOPED_TRACE(std::string(c.nom) + (allumer ? ", after a switch-on" : ", alone"));
            Tirage t;
            t.ac = c.ac;
            t.nets = 3;
            t.pieces = c.pieces;
            t.masse = c.masse;
            t.points = c.points;
            std::shared_ptr<CSchema> schema =
                t.ac ? std::shared_ptr<CSchema>(std::make_shared<CSchemaAC>()) : std::make_shared<CSchema>();
            ASSERT_TRUE(Dessiner(t, *schema));
            std::string echec;
            const int32_t r = Modeliser(schema, t.ac, allumer, echec);
            EXPECT_EQ(echec, "");
            EXPECT_TRUE(r == Code::kModeleNonCalculable || r == Code::kAnalyseEchouee) << "code " << r;
        }
    }
}
