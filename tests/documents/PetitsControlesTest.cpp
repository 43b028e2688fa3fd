// The small controls of the format palette and the panels: the colour swatch (white
// when new, the picker's answer shown and told, a cancel changing nothing, a colour
// set from code told to nobody), the unit chooser's rows for quantity kinds, "NPN" /
// "PNP" and a one-use list, and the font and size menus with their row tables.
#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "documents/qt/CPopupMenuPolice.h"
#include "documents/qt/CPopupMenuTaillePolice.h"
#include "documents/qt/CSelecteurCouleur.h"
#include "documents/qt/CSelecteurUnite.h"
#include "platform/Fonts.h"

namespace {

TEST(CSelecteurCouleur, ShowsWhiteThenThePickedColourAndTellsIt) {
    CSelecteurCouleur s;
    s.resize(20, 15);
    s.show();
    std::vector<platform::Color> dites;
    QObject::connect(&s, &CSelecteurCouleur::CouleurChangee, [&](platform::Color c) { dites.push_back(c); });
    EXPECT_EQ(s.Couleur(), platform::Color(255, 255, 255));
    std::optional<platform::Color> reponse;
    platform::Color proposee(1, 1, 1);
    CSelecteurCouleur::selectColor = [&](platform::Color c, QWidget*) {
        proposee = c;
        return reponse;
    };
    // Cancelled: nothing changes.
    QTest::mouseClick(&s, Qt::LeftButton);
    EXPECT_EQ(proposee, platform::Color(255, 255, 255));
    EXPECT_TRUE(dites.empty());
    // Confirmed, the same colour too: shown and told each time.
    reponse = platform::Color(10, 20, 30);
    QTest::mouseClick(&s, Qt::LeftButton);
    QTest::mouseClick(&s, Qt::LeftButton);
    EXPECT_EQ(s.Couleur(), platform::Color(10, 20, 30));
    EXPECT_EQ(dites, (std::vector<platform::Color>{{10, 20, 30}, {10, 20, 30}}));
    const QImage g = s.grab().toImage();
    EXPECT_EQ(QColor(g.pixel(10, 7)), QColor(10, 20, 30));
    EXPECT_EQ(QColor(g.pixel(0, 7)), QColor(0x88, 0x88, 0x88));
    // From code: shown, told to nobody.
    s.SetCouleur(platform::Color(200, 0, 0));
    EXPECT_EQ(QColor(s.grab().toImage().pixel(10, 7)), QColor(200, 0, 0));
    EXPECT_EQ(dites.size(), 2u);
    CSelecteurCouleur::SelectColorParDefaut();
}

class CSelecteurUniteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        ModuleExpAlg::InitialisationModuleExpAlg();
        App::preferences = std::make_shared<CPreferencesZandrup>();
    }
    // The first kind whose unit is the text.
    static int32_t Genre(const std::string& unite) {
        for (size_t i = 0; i < ModuleExpAlg::gUnite.size(); ++i)
            if (ModuleExpAlg::gUnite[i] == unite) return static_cast<int32_t>(i);
        return -1;
    }
};

TEST_F(CSelecteurUniteTest, RowsOfAKindFollowItsPrefixRange) {
    CSelecteurUnite u;
    const int32_t hz = Genre("Hz");
    ASSERT_GE(hz, 0);
    // The rows are the kind's prefixes from its smallest to its largest exponent.
    std::vector<std::string> attendues;
    const char* prefixes[] = {"p", "n", "\u00B5", "m", "", "k", "M", "G", "T"};
    for (int32_t e = ModuleExpAlg::gExposantPrefixeUniteMin[hz]; e <= ModuleExpAlg::gExposantPrefixeUniteMax[hz]; e += 3)
        attendues.push_back(std::string(prefixes[(e + 12) / 3]) + "Hz");
    u.SetGrandeur(hz);
    EXPECT_EQ(u.Rangees(), attendues);
    EXPECT_EQ(u.grandeur(), hz);
    if (ModuleExpAlg::gExposantPrefixeUniteMin[hz] == -3 && ModuleExpAlg::gExposantPrefixeUniteMax[hz] == 6) {
        EXPECT_EQ(u.Rangees(), (std::vector<std::string>{"mHz", "Hz", "kHz", "MHz"}));
    }
    // Every kind with a unit gives one row per prefix, each ending in its unit.
    for (int32_t g = 0; g <= ModuleExpAlg::kGrandeurMax; ++g) {
        if (ModuleExpAlg::gUnite[g].empty() || ModuleExpAlg::gUnite[g] == "rad") continue;
        CSelecteurUnite v;
        v.SetGrandeur(g);
        const auto r = v.Rangees();
        EXPECT_EQ(static_cast<int>(r.size()),
                  (ModuleExpAlg::gExposantPrefixeUniteMax[g] - ModuleExpAlg::gExposantPrefixeUniteMin[g]) / 3 + 1);
        for (const auto& t : r) EXPECT_EQ(t.substr(t.size() - ModuleExpAlg::gUnite[g].size()), ModuleExpAlg::gUnite[g]);
    }
}

TEST_F(CSelecteurUniteTest, AnglesInDegreesWhenThePreferenceSaysSo) {
    const int32_t rad = Genre("rad");
    ASSERT_GE(rad, 0);
    App::preferences->SetAnglesAffichesEnDegre(false);
    CSelecteurUnite u;
    u.SetGrandeur(rad);
    EXPECT_EQ(u.Rangees().back(), "rad");
    App::preferences->SetAnglesAffichesEnDegre(true);
    u.SetGrandeur(rad);   // the same code: rows kept
    EXPECT_EQ(u.Rangees().back(), "rad");
    u.SetGrandeur(CSelecteurUnite::kTransistor);
    u.SetGrandeur(rad);
    EXPECT_EQ(u.Rangees().back(), "\u00B0");
}

TEST_F(CSelecteurUniteTest, TransistorRowsAndAOneUseList) {
    CSelecteurUnite u;
    u.SetGrandeur(CSelecteurUnite::kTransistor);
    EXPECT_EQ(u.Rangees(), (std::vector<std::string>{"NPN", "PNP"}));
    // Choosing a row: read back, and the same code again clears it and keeps the rows.
    u.actions().at(1)->trigger();
    EXPECT_EQ(u.itemChoisi, "PNP");
    u.SetGrandeur(CSelecteurUnite::kTransistor);
    EXPECT_EQ(u.itemChoisi, "");
    EXPECT_EQ(u.Rangees(), (std::vector<std::string>{"NPN", "PNP"}));
    // A list serves one choice.
    u.SetListe({"a", "b", "c"});
    u.SetGrandeur(CSelecteurUnite::kListe);
    EXPECT_EQ(u.Rangees(), (std::vector<std::string>{"a", "b", "c"}));
    u.actions().at(2)->trigger();
    EXPECT_EQ(u.itemChoisi, "c");
    u.SetGrandeur(CSelecteurUnite::kListe);
    EXPECT_TRUE(u.Rangees().empty());
}

TEST(CPopupMenuPolice, OneRowPerInstalledFontFoundWhateverTheCase) {
    CPopupMenuPolice m;
    const auto polices = platform::FontNames();
    ASSERT_FALSE(polices.empty());
    ASSERT_EQ(m.count(), static_cast<int>(polices.size()));
    for (size_t i = 0; i < polices.size(); ++i) EXPECT_EQ(m.itemText(static_cast<int>(i)).toStdString(), polices[i]);
    EXPECT_EQ(m.IndexPolice(polices.front()), 0);
    const QString majuscules = QString::fromStdString(polices.back()).toUpper();
    EXPECT_EQ(m.itemText(m.IndexPolice(majuscules.toStdString())).toUpper(), majuscules);
    EXPECT_EQ(m.IndexPolice("No such font at all"), -1);
    EXPECT_EQ(m.IndexPolice(""), -1);
    m.Afficher(polices.back());
    EXPECT_EQ(m.currentText().toStdString(), polices.back());
    m.Afficher("No such font at all");
    EXPECT_EQ(m.currentIndex(), -1);
}

TEST(CPopupMenuTaillePolice, ElevenSizesAndTheirRows) {
    CPopupMenuTaillePolice m;
    const char* attendues[] = {"9", "10", "11", "12", "13", "14", "16", "18", "24", "36", "48"};
    ASSERT_EQ(m.count(), 11);
    for (int i = 0; i < 11; ++i) EXPECT_EQ(m.itemText(i), attendues[i]);
    EXPECT_EQ(m.IndexTaillePolice(12), 3);
    EXPECT_EQ(m.IndexTaillePolice(48), 10);
    EXPECT_EQ(m.IndexTaillePolice(20), -1);
    EXPECT_EQ(m.IndexTaillePolice(0), -1);
    m.Afficher(24);
    EXPECT_EQ(m.currentText(), "24");
    m.Afficher(20);
    EXPECT_EQ(m.currentIndex(), -1);
}

} // namespace
