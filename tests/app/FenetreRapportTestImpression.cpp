// A report printed at once after Solution lines were pasted into it, as a student
// makes one: lines of the Solution copied with Edit > Copy, pasted with Edit > Paste
// into a report, where they stand selected, and printed (to a PDF file). The sheet shows
// the lines without the grey frames and handles that the screen shows round them: it
// is the page once its selection is emptied. The screen and the report's document stay
// as they were.
#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "../documents/MarquesEditionTestSupport.h"
#include "../formulas/SolutionTestSupport.h"
#include "FenetreInstrumentsTestSupport.h"
#include "FenetreRapportTestSupport.h"
#include "algebra/CLitteral.h"
#include "core/CObjectStream.h"
#include "documents/CDocument2D.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "formulas/CAfficheurSolution.h"
#include "formulas/qt/ConteneurSolution.h"

using namespace fenetre_test;
using namespace rapport_test;
using namespace marques_test;

namespace {

class ImpressionRapportTest : public AvecRapports<FenetreInstrumentsTest> {
protected:
    void AvantFenetre() override {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        CCreateurFormule2D::Initialisation("Arial", ModuleFormules2D::gAlphabet2DStandard());
    }
    void TearDown() override {
        AvecRapports::TearDown();
        CAfficheurSolution::fabriqueConteneur = nullptr;
    }
    // A source and two resistors in series, a voltmeter across the second.
    void Diviseur() {
        dessin_test::Dessin d(pilote->Schema());
        auto e = d.Dipole("CSourceTension", 0, 1);
        auto r1 = d.Dipole("CResistance", 1, 2);
        auto r2 = d.Dipole("CResistance", 2, 0);
        d.Dipole("CVoltmetre", 2, 0);
        d.Masse(0);
        d.Construire();
        e->GetLitteral()->valeur = 12;
        r1->GetLitteral()->valeur = 1000;
        r2->GetLitteral()->valeur = 2000;
    }
    static std::string Enregistrement(const CDocument2D& d) {
        CObjectStream s;
        s.WriteObject(&d);
        s.Close();
        return s.GetStreamText();
    }
};

} // namespace

TEST_F(ImpressionRapportTest, SolutionLinesPastedIntoAReportPrintWithoutTheirSelectionMarks) {
    Diviseur();
    Allumer();
    ASSERT_TRUE(Choisir("MenuSolution"));
    auto panneaux = fenetre->findChildren<ConteneurSolution*>();
    ASSERT_EQ(panneaux.size(), 1);
    ConteneurDoc2D* solution = panneaux.front()->ConteneurDocSolution2D;
    const auto lignes = solution_test::Elements(solution->Document());
    ASSERT_GE(lignes.size(), 3u);
    // Two formula lines selected with the mouse, then Edit > Copy.
    CCanvasDoc2D* canvasSolution = solution->Canvas();
    auto centre = [&](const CElement2DPtr& e) {
        return QPoint(canvasSolution->xImage + static_cast<int>(e->Gauche() + e->Largeur() / 2),
                      canvasSolution->yImage + static_cast<int>(e->Haut() + e->Hauteur() / 2));
    };
    QTest::mouseClick(canvasSolution, Qt::LeftButton, Qt::NoModifier, centre(lignes[1]));
    QTest::mouseClick(canvasSolution, Qt::LeftButton, Qt::ShiftModifier, centre(lignes[2]));
    ASSERT_EQ(canvasSolution->Selection().Count(), 2);
    ASSERT_TRUE(Choisir("EditCopy"));

    // Edit > Paste into a new report: the lines come in selected, framed and handled.
    FenetreRapport* r = Rapport();
    Cliquer(r, 200, 150);
    ASSERT_TRUE(Lancer(r, "EditPaste"));
    ConteneurDoc2D* rapport = r->Conteneur();
    CCanvasDoc2D* canvas = rapport->Canvas();
    ASSERT_EQ(canvas->Selection().Count(), 2);
    QApplication::processEvents();
    const QImage ecran = canvas->grab().toImage();
    EXPECT_GT(PixelsDeMarques(ecran), 20);
    const std::string document = Enregistrement(rapport->Document());
    const int l = rapport->Document().LargeurDesPages(), h = rapport->Document().HauteurDesPages();

    // Printed at once.
    std::map<int32_t, std::shared_ptr<platform::Group2D>> feuilles;
    rapport->feuilleImprimee = [&](int32_t page, const std::shared_ptr<platform::Group2D>& image) {
        feuilles[page] = image;
    };
    QTemporaryDir dossier;
    QPrinter imprimante;
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(dossier.filePath("rapport.pdf"));
    ASSERT_TRUE(rapport->ImprimerSur(imprimante, 1, 0));
    rapport->feuilleImprimee = nullptr;
    ASSERT_EQ(feuilles.size(), 1u);
    ASSERT_TRUE(feuilles.count(1));
    EXPECT_EQ(FormesDeMarques(*feuilles.at(1)), 0);
    const QImage feuille = Rendu(*feuilles.at(1), l, h);

    // The screen and the document as they were, the lines still selected.
    QApplication::processEvents();
    EXPECT_EQ(canvas->grab().toImage(), ecran);
    EXPECT_EQ(Enregistrement(rapport->Document()), document);
    EXPECT_EQ(canvas->Selection().Count(), 2);
    // The sheet is the page with nothing selected.
    Cliquer(r, l - 20, h - 20);
    ASSERT_EQ(canvas->Selection().Count(), 0);
    EXPECT_EQ(Rendu(*rapport->Document().RepresentationVectoriellePage(1), l, h), feuille);
}
