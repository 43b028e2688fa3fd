// Circuits with an operational amplifier: the model holds for the linear mode only, and
// the model document says so under the formulas.
#include <gtest/gtest.h>

#include "DipoleTestSupport.h"
#include "circuit/CBloc.h"
#include "documents/CDocument2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/CPageDoc2D.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeliseurDipole.h"

using namespace dipole_test;
namespace Code = CodeResultatModelisation;

namespace {

// A source on net 1, an amplifier with its inputs on nets a and b and its output on
// net 2, a load from the output to the ground; labels on the output and the ground.
struct Suiveur {
    CircuitDessine c{false};
    std::shared_ptr<CBloc> ampli;
    Suiveur(int a, int b) {
        c.D("CSourceTension", 1, 0, 3);
        ampli = c.dessin->Tripole("CAmpliOp", a, b, 2);
        c.D("CResistance", 2, 0, 1000);
        c.Construire({2, 0});
    }
};

TEST(ModeleAmplificateur, FollowerModelAndTheLinearModeWarning) {
    Initialiser();
    // One wiring is a follower (negative feedback), the other a comparator.
    int suiveurs = 0;
    for (auto [a, b] : std::vector<std::pair<int, int>>{{1, 2}, {2, 1}}) {
        Suiveur s(a, b);
        CModeliseurDipole m(s.c.schema);
        const int32_t code = m.CalculModele(s.c.poles[2], s.c.poles[0]);
        SCOPED_TRACE(std::to_string(a) + std::to_string(b) + " code " + std::to_string(code));
        if (code != Code::kModeleCalcule) {
            // No model: the voltage source test that follows the failed current source
            // test gives the code (its source stands against the amplifier's output).
            EXPECT_TRUE(code == Code::kAONonLineaire || code == Code::kModeleNonCalculable);
            EXPECT_FALSE(m.modele->correct);
            EXPECT_EQ(m.Document2DModele(true), nullptr);
            continue;
        }
        ++suiveurs;
        // The output follows the source whatever the load: an ideal source.
        EXPECT_EQ(m.TypeModele(), TypeModeleBipolaire::kSourceTensionSeule);
        EXPECT_NEAR(m.modele->fem->valeur, 3.0, 1e-9);
        auto doc = m.Document2DModele(true);
        ASSERT_TRUE(doc);
        const auto& elements = doc->Page(1)->element;
        ASSERT_EQ(elements.size(), 4u);  // drawing, two lines, the warning
        auto texte = std::dynamic_pointer_cast<CElementTexte2D>(elements.back());
        ASSERT_TRUE(texte);
        EXPECT_EQ(texte->GetTexte(), "The equivalent circuit is correct only for linear mode of amplifier " +
                                         s.ampli->GetLitteral()->Notation());
    }
    EXPECT_EQ(suiveurs, 1);
}

} // namespace
