// The formula texts of the model's document, written on the resolution thread with
// the calculation: on a bridge whose model is solved there and whose lines are shown,
// the document's lines are the ones written when it is asked (in either form), and
// they follow what they are written from: a value that turns a source's sign (its
// fraction changes sign), a renamed literal of the circuit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DipoleTestSupport.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CLitteral.h"
#include "formulas/CCreateurFormule2D.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeliseurDipole.h"

using namespace dipole_test;
namespace Code = CodeResultatModelisation;

namespace {

class TextesPreparesModele : public ::testing::Test {
public:
    void SetUp() override { Initialiser(); }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    // The lines as the document takes them (under its bound of the forms' texts), and
    // as they are written whole.
    static std::vector<std::string> Bornees(const CModeleBipolaire& m, bool thevenin) {
        CFormePolynomiale::TexteBorne borne(CCreateurFormule2D::TermesAtteignantLaLargeur(1976));
        return m.TexteDesFormulesEtValeurs(thevenin);
    }
    static bool Contient(const std::vector<std::string>& lignes, const std::string& mot) {
        for (const auto& l : lignes)
            if (l.find(mot) != std::string::npos) return true;
        return false;
    }
};

TEST_F(TextesPreparesModele, TheDocumentsLinesFollowTheCircuit) {
    // A source feeding a Wheatstone bridge, seen across its two middle nets: solved on
    // the resolution thread (five resistors, four nodes, three meshes).
    CircuitDessine c(false);
    c.D("CSourceTension", 0, 1, 10);
    auto r12 = c.D("CResistance", 1, 2, 100);
    c.D("CResistance", 1, 3, 200);
    c.D("CResistance", 2, 3, 300);
    c.D("CResistance", 0, 2, 400);
    auto r03 = c.D("CResistance", 0, 3, 500);
    c.Construire({2, 3});
    CModeliseurDipole m(c.schema);
    ASSERT_EQ(m.CalculModele(c.poles[2], c.poles[3]), Code::kModeleCalcule);
    ASSERT_EQ(m.TypeModele(), TypeModeleBipolaire::kSourceEtResistance);
    for (bool thevenin : {true, false}) {
        const auto lignes = m.modele->TexteDesFormulesEtValeurs(thevenin);
        ASSERT_EQ(lignes.size(), 5u);
        EXPECT_EQ(Bornees(*m.modele, thevenin), lignes) << thevenin;
        EXPECT_TRUE(m.Document2DModele(thevenin));
    }
    // A value that turns the emf's sign: its fraction changes sign with it.
    const auto avant = m.modele->TexteDesFormulesEtValeurs(true);
    const bool permuteeAvant = m.modele->sourceTensionModelePermutee;
    // Eeq goes with R2 R4 - R1 R5 (one diagonal's product against the other's): from
    // 200 x 400 - 100 x 500 > 0 to 200 x 400 - 1000 x 1000 < 0.
    r03->GetLitteral()->valeur = 1000;
    r12->GetLitteral()->valeur = 1000;
    m.ChangementValeurNumerique();
    ASSERT_TRUE(m.modele->correct);
    EXPECT_NE(m.modele->sourceTensionModelePermutee, permuteeAvant);
    const auto apres = Bornees(*m.modele, true);
    EXPECT_NE(apres[1], avant[1]);
    EXPECT_EQ(apres, m.modele->TexteDesFormulesEtValeurs(true));
    // A new calculation writes its lines again; a literal of the circuit renamed, then
    // told by the controller.
    ASSERT_EQ(m.CalculModele(c.poles[2], c.poles[3]), Code::kModeleCalcule);
    auto l = r12->GetLitteral();
    const std::string ancien = l->Notation();
    ASSERT_TRUE(Contient(m.modele->TexteDesFormulesEtValeurs(true), ancien));
    ASSERT_TRUE(c.schema->ChangementNotationLitteral(l, "Rz"));
    m.NotationModifiee(ancien, "Rz");
    for (bool thevenin : {true, false}) {
        const auto bornees = Bornees(*m.modele, thevenin);
        EXPECT_TRUE(Contient(bornees, "Rz")) << thevenin;
        EXPECT_EQ(bornees, m.modele->TexteDesFormulesEtValeurs(thevenin)) << thevenin;
    }
}

} // namespace
