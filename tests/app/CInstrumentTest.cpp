// Instruments and their panels: the panel's life in column 2, its close box, its
// frame, and the modified flag that marks the document.
#include <QSplitter>
#include <QTest>

#include "common/ImagesEssai.h"
#include "FenetreTestSupport.h"
#include "editor/CConteneurInstrument.h"
#include "core/CInstrument.h"

using namespace fenetre_test;

namespace {

class PanneauEssai : public CConteneurInstrument {
public:
    int HauteurMinimum() const override { return 120; }
    void FinInstallation() override { ++installations; }
    int installations = 0;
};

class InstrumentEssai : public CInstrument {
public:
    CConteneurInstrument* NouveauConteneur() override {
        auto* p = new PanneauEssai;
        p->aUneBarreDeTitre = true;
        p->caseFermetureVisible = true;
        AttacherConteneur(p);
        return p;
    }
    void Actualisation() override { ++actualisations; }
    int actualisations = 0;
};

} // namespace

TEST_F(FenetreTest, InstrumentAndPanelLife) {
    EXPECT_TRUE(CInstrument::RegimeDC());
    InstrumentEssai instrument;
    EXPECT_FALSE(instrument.ConteneurExistant());
    EXPECT_FALSE(instrument.ConteneurAffiche());
    EXPECT_FALSE(instrument.EstConforme());
    EXPECT_EQ(instrument.CInstrument::GetClassID(), "CInstrument");
    instrument.NotationModifiee("a", "b");
    EXPECT_EQ(instrument.actualisations, 1);

    auto* panneau = static_cast<PanneauEssai*>(instrument.NouveauConteneur());
    EXPECT_TRUE(instrument.ConteneurExistant());
    EXPECT_FALSE(instrument.ConteneurAffiche());
    ASSERT_TRUE(fenetre->InstallerConteneur(panneau));
    QApplication::processEvents();
    EXPECT_TRUE(instrument.ConteneurAffiche());
    EXPECT_EQ(panneau->installations, 1);
    EXPECT_GE(panneau->height(), 120);
    testsupport::GarderImage(fenetre->grab(), "panneau.png");

    // The modified flag marks the document once.
    EXPECT_FALSE(fenetre->EstModifiee());
    panneau->SetDonneesModifiees(true);
    EXPECT_TRUE(fenetre->EstModifiee());

    // The close box: strict left and top edges; a release outside keeps the panel.
    const int w = panneau->width();
    EXPECT_FALSE(panneau->PositionDansCaseFermeture(w - 21, 10));
    EXPECT_FALSE(panneau->PositionDansCaseFermeture(w - 10, 5));
    EXPECT_TRUE(panneau->PositionDansCaseFermeture(w - 20, 6));
    EXPECT_TRUE(panneau->PositionDansCaseFermeture(w - 6, 20));
    EXPECT_FALSE(panneau->PositionDansCaseFermeture(w - 5, 20));
    QTest::mousePress(panneau, Qt::LeftButton, {}, QPoint(w - 12, 12));
    EXPECT_TRUE(panneau->CaseEnfoncee());
    QTest::mouseRelease(panneau, Qt::LeftButton, {}, QPoint(w - 60, 12));
    EXPECT_FALSE(panneau->CaseEnfoncee());
    EXPECT_TRUE(instrument.ConteneurAffiche());
    // Pressed and released in the box: the panel leaves the column and its instrument.
    QTest::mousePress(panneau, Qt::LeftButton, {}, QPoint(w - 12, 12));
    QTest::mouseRelease(panneau, Qt::LeftButton, {}, QPoint(w - 12, 12));
    EXPECT_FALSE(instrument.ConteneurExistant());
    EXPECT_EQ(fenetre->Colonne(2)->NumeroConteneur(panneau), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A panel the window has no room for is cleaned up.
    auto* autre = instrument.NouveauConteneur();
    autre->setMinimumHeight(5000);
    EXPECT_FALSE(fenetre->InstallerConteneur(autre));
    autre->Menage();
    EXPECT_FALSE(instrument.ConteneurExistant());
    delete autre;

    // Closing the instruments runs each panel's closing sequence.
    auto* troisieme = instrument.NouveauConteneur();
    ASSERT_TRUE(fenetre->InstallerConteneur(troisieme));
    fenetre->FermetureInstrumentsMesure();
    EXPECT_FALSE(instrument.ConteneurExistant());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    CInstrument::ChangementRegime(1);
    EXPECT_TRUE(CInstrument::RegimeAC());
    CInstrument::ChangementRegime(0);
}
