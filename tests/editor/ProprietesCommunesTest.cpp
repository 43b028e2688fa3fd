// The common properties of an AC circuit with the frequency strip: a typed value, the
// unit menu and the strip's zones all go through the schema; a refused value beeps
// and the stored frequency comes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "editor/CControleValeur.h"
#include "editor/CListBoxProprietesCommunes.h"
#include "platform/Beep.h"

namespace {

class ProprietesCommunesTest : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ancienBip = platform::SetBeepHook([this] { ++bips; });
        schema = std::make_shared<CSchemaAC>();
        liste.resize(300, 40);
        controle.resize(300, 20);
        liste.FrequenceModifiee = [this](double f) { controle.SetValeur(f); };
        controle.ValeurModifiee = [this](double f) { liste.SaisirValeurFrequence(f); };
        liste.montrerMenu = [this](QMenu&) { return choix; };
        liste.show();
        controle.show();
        liste.NouveauRegime(1, schema);
        controle.NouvelleImage();
    }
    void TearDown() override { platform::SetBeepHook(ancienBip); }
    std::shared_ptr<CSchemaAC> schema;
    CListBoxProprietesCommunes liste;
    CControleValeur controle;
    std::string choix;
    int bips = 0;
    std::function<void()> ancienBip;
};

} // namespace

TEST_F(ProprietesCommunesTest, StripZonesAndTypedValuesChangeTheFrequency) {
    const double f0 = schema->ValeurFrequence();
    ASSERT_GT(f0, 0.0);
    EXPECT_EQ(liste.Cellule(1, 0), "Frequency");
    EXPECT_EQ(controle.Valeur(), f0);
    QTest::mouseClick(&controle, Qt::LeftButton, {}, QPoint(100, 10));   // × 10
    EXPECT_NEAR(schema->ValeurFrequence(), f0 * 10, f0 * 1e-9);
    EXPECT_NEAR(controle.Valeur(), f0 * 10, f0 * 1e-9);
    EXPECT_TRUE(liste.donneesModifiees);
    QTest::mouseClick(&controle, Qt::LeftButton, {}, QPoint(30, 10));    // ÷ 10
    EXPECT_NEAR(schema->ValeurFrequence(), f0, f0 * 1e-9);
    // Typed in the value cell, in the unit shown.
    liste.EditerValeur("2");
    const std::string unite = liste.Cellule(1, 3);
    const double attendu = unite == "kHz" ? 2000.0 : unite == "Hz" ? 2.0 : unite == "MHz" ? 2e6 : 0.002;
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), attendu);
    EXPECT_DOUBLE_EQ(controle.Valeur(), attendu);
    // Refused: a beep, and the stored frequency comes back.
    liste.EditerValeur("-5");
    EXPECT_EQ(bips, 1);
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), attendu);
    const std::string propriete = schema->ProprieteFrequence();
    EXPECT_EQ(propriete.substr(propriete.find('\t') + 1), liste.Cellule(1, 2) + "\t" + liste.Cellule(1, 3));
    EXPECT_NE(liste.Cellule(1, 2), "-5");
}

TEST_F(ProprietesCommunesTest, UnitMenuOnTheSecondClickKeepsTheNumber) {
    liste.EditerValeur("50");
    liste.SaisirValeurFrequence(50.0);
    ASSERT_EQ(liste.Cellule(1, 3), "Hz");
    const std::string nombre = liste.Cellule(1, 2);
    choix = "kHz";
    EXPECT_TRUE(liste.Event_CellClick(1, 3));   // selects the row only
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), 50.0);
    EXPECT_TRUE(liste.Event_CellClick(1, 3));
    EXPECT_DOUBLE_EQ(schema->ValeurFrequence(), 50000.0);
    EXPECT_EQ(liste.Cellule(1, 3), "kHz");
    // Milli- and mega- are told apart.
    choix = "mHz";
    liste.Event_CellClick(1, 3);
    EXPECT_NEAR(schema->ValeurFrequence(), 0.05, 1e-12);
    // In DC the list drops its schema and changes nothing more.
    liste.NouveauRegime(0, nullptr);
    liste.SaisirValeurFrequence(10.0);
    EXPECT_NEAR(schema->ValeurFrequence(), 0.05, 1e-12);
    (void)nombre;
}
