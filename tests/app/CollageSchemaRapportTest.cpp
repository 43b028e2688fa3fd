// The picture of a schematic larger than a report's page, pasted (Ctrl+A and Ctrl+C in
// the circuit window, Report > New report, a click on the page, Ctrl+V) or dragged from
// the circuit window and dropped, near each edge of the page: it comes in scaled down to
// the page, and all that it draws lies within the page, on the screen, in its picture
// and so on paper. Report > Open report of a file that a window shows already brings
// that window to the front and makes no second window of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../analysis/GrilleCarree.h"
#include "FenetreRapportTestSupport.h"
#include "FenetreTestSupport.h"
#include "app/FenetreRapport.h"
#include "circuit/CPressePapierZandrup.h"
#include "common/EncreTestSupport.h"
#include "common/ImagesEssai.h"
#include "documents/CDocument2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/ModuleEchangeDoc2D.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/CBoutonPalette.h"
#include "editor/CCanvasSchema.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

using namespace fenetre_test;
using namespace rapport_test;

namespace {

class CollageSchemaRapport : public AvecRapports<FenetreTest> {
protected:
    void SetUp() override {
        FenetreTest::SetUp();
        CPressePapierZandrup::pressePapier = std::make_shared<CPressePapierZandrup>();
    }
    void TearDown() override {
        AppZandrup::InstallerGlisserSchemaVersDocuments(false);
        CPressePapierZandrup::pressePapier.reset();
        AvecRapports::TearDown();
    }
    CCanvasSchema* CanvasSchema() const { return fenetre->EditeurSchema()->canvasSchema; }

    // The 3 x 4 resistor grid with its shunts, read on every node (or as given): a
    // schematic wider than a report's page.
    grille_carree::Grille Grille(const grille_carree::Options& o = {3, 4, false, true, true}) {
        auto g = grille_carree::Dessiner(pilote->Schema(), o);
        fenetre->Rafraichir();
        QApplication::processEvents();
        return g;
    }
    QPoint Pixel(int i, int j) const {
        const int pas = pilote->Schema().GetPasGrille();
        return QPoint(i * pas - CanvasSchema()->xImageCourant(), j * pas - CanvasSchema()->yImageCourant());
    }

    // The report windows shown now.
    static std::set<FenetreRapport*> Rapports() {
        std::set<FenetreRapport*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<FenetreRapport*>(w); f && f->isVisible()) r.insert(f);
        return r;
    }

    // Report > New report in the circuit window: the one new report window.
    FenetreRapport* NouveauRapport() {
        const auto avant = Rapports();
        EXPECT_TRUE(Choisir("NouveauRapport"));
        FenetreRapport* nouveau = nullptr;
        int nouveaux = 0;
        for (FenetreRapport* f : Rapports())
            if (!avant.count(f)) nouveau = f, ++nouveaux;
        EXPECT_EQ(nouveaux, 1);
        if (nouveau) {
            Garder(nouveau);
            nouveau->resize(700, 900);
            SansDoubleClic(nouveau);
            QApplication::processEvents();
        }
        return nouveau;
    }

    // The element, scaled down, lies within the page, and so does all its drawing inks:
    // drawn whole on a bitmap far larger than the page, every inked pixel lies within
    // the page and within the element's frame, and the element's picture (what is
    // printed) shows every one.
    static void VerifierDansLaPage(const CDocument2D& doc, const CElement2D& e, double largeurCopie) {
        const double W = doc.LargeurDesPages(), H = doc.HauteurDesPages();
        EXPECT_GE(e.Gauche(), 0);
        EXPECT_GE(e.Haut(), 0);
        EXPECT_LE(e.Gauche() + e.Largeur(), W);
        EXPECT_LE(e.Haut() + e.Hauteur(), H);
        EXPECT_LT(e.Largeur(), largeurCopie);
        constexpr int M = 300;
        const int w = static_cast<int>(W), h = static_cast<int>(H);
        auto grand = platform::Picture::NewPicture(w + 2 * M, h + 2 * M, 32);
        ASSERT_NE(grand, nullptr);
        grand->NewGraphics()->DrawObject(*e.GetRep2D(), M, M);
        const auto toute = encre_test::EncreDe(*grand, 0, 0, grand->Width(), grand->Height());
        const auto page = encre_test::EncreDe(*grand, M, M, M + w, M + h);
        const int gauche = static_cast<int>(std::floor(e.Gauche())), haut = static_cast<int>(std::floor(e.Haut()));
        const int droit = static_cast<int>(std::ceil(e.Gauche() + e.Largeur()));
        const int bas = static_cast<int>(std::ceil(e.Haut() + e.Hauteur()));
        const auto cadre = encre_test::EncreDe(*grand, M + gauche, M + haut, M + droit, M + bas);
        const std::string etendue = "ink spans x " + std::to_string(toute.gauche - M) + " .. " +
                                    std::to_string(toute.droit - M) + ", y " + std::to_string(toute.haut - M) +
                                    " .. " + std::to_string(toute.bas - M);
        EXPECT_GT(toute.pixels, 1000);
        EXPECT_EQ(page.pixels, toute.pixels) << etendue;
        EXPECT_EQ(cadre.pixels, toute.pixels) << etendue;
        auto image = e.ImageBitMap();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(encre_test::EncreDe(*image, 0, 0, image->Width(), image->Height()).pixels, toute.pixels) << etendue;
    }

    // Points near each edge and corner of a page W x H.
    static std::vector<std::pair<double, double>> PresDesBords(double W, double H) {
        return {{4, H / 2}, {W - 4, H / 2}, {W / 2, 4}, {W / 2, H - 4},
                {4, 4},     {W - 4, 4},     {4, H - 4}, {W - 4, H - 4}};
    }
};

} // namespace

TEST_F(CollageSchemaRapport, ALargeSchematicPastedNearEachEdgeLiesWithinThePage) {
    struct Cas {
        const char* nom;
        grille_carree::Options grille;
    };
    grille_carree::Options deuxVoltmetres{3, 4, false, true, false};
    deuxVoltmetres.lectureCoinOppose = true;
    for (const Cas& c : {Cas{"read on every node", {3, 4, false, true, true}}, Cas{"read on two nodes", deuxVoltmetres}}) {
        SCOPED_TRACE(c.nom);
        reponses = {"NePasEnregistrer"};
        ASSERT_TRUE(Choisir("FichierNouveau"));
        Grille(c.grille);
        const int tous = NombreElements();
        CanvasSchema()->setFocus();
        QApplication::setActiveWindow(fenetre);
        QApplication::processEvents();
        QTest::keyClick(CanvasSchema(), Qt::Key_A, Qt::ControlModifier);
        ASSERT_EQ(pilote->Schema().NombreElementsSelectionnes(), tous);
        QTest::keyClick(CanvasSchema(), Qt::Key_C, Qt::ControlModifier);
        ASSERT_TRUE(CPressePapierZandrup::pressePapier->DonneesDisponibles(2));
        auto copie = ModuleEchangeDoc2D::gElementDuGroupeSchema(CPressePapierZandrup::pressePapier->ElementsSchema(),
                                                                CPressePapierZandrup::pressePapier->EchelleGroupe());
        ASSERT_NE(copie, nullptr);
        copie->AjustementCadreAuDessin();
        FenetreRapport* r = NouveauRapport();
        ASSERT_NE(r, nullptr);
        CDocument2D& doc = r->Conteneur()->Document();
        const double W = doc.LargeurDesPages(), H = doc.HauteurDesPages();
        ASSERT_GT(copie->Largeur(), W);
        int n = 0;
        for (auto [x, y] : PresDesBords(W, H)) {
            SCOPED_TRACE("click at " + std::to_string(x) + ", " + std::to_string(y));
            Cliquer(r, x, y);
            QApplication::setActiveWindow(r);
            r->Conteneur()->Canvas()->setFocus();
            QApplication::processEvents();
            QTest::keyClick(r->Conteneur()->Canvas(), Qt::Key_V, Qt::ControlModifier);
            QApplication::processEvents();
            ASSERT_EQ(doc.Elements().Count(), ++n);
            ASSERT_NO_FATAL_FAILURE(VerifierDansLaPage(doc, *doc.Elements().ElementNumero(n), copie->Largeur()));
            EXPECT_TRUE(boites.empty());
            if (n == 1) testsupport::GarderImage(r->grab(), "collage_schema_rapport.png");
            EXPECT_TRUE(r->isWindowModified());
        }
    }
}

TEST_F(CollageSchemaRapport, ALargeSchematicDroppedNearEachEdgeLiesWithinThePage) {
    AppZandrup::InstallerGlisserSchemaVersDocuments(true);
    const auto g = Grille();
    QTest::mouseClick(fenetre->EditeurSchema()->palette->GetBouton(1), Qt::LeftButton);
    pilote->Schema().ToutSelectionner();
    fenetre->Rafraichir();
    std::unique_ptr<QMimeData> donnees;
    CanvasSchema()->executerDrag = [&](QDrag& d) {
        donnees = std::make_unique<QMimeData>();
        for (const QString& f : d.mimeData()->formats()) donnees->setData(f, d.mimeData()->data(f));
        donnees->setImageData(d.mimeData()->imageData());
    };
    // Alt held at the press on a selected resistor (the first horizontal one, at
    // (20, 9)) drags the selection's picture.
    ASSERT_NE(g.horizontale[0][0], nullptr);
    QTest::mouseClick(CanvasSchema(), Qt::LeftButton, Qt::AltModifier, Pixel(grille_carree::Grille::X(0) + 10, grille_carree::Grille::Y(0) - 1));
    ASSERT_TRUE(donnees);
    ASSERT_TRUE(donnees->hasFormat(ModuleEchangeDoc2D::kTypeElement));
    auto glisse = ModuleEchangeDoc2D::gLireElement(donnees->data(ModuleEchangeDoc2D::kTypeElement).toStdString());
    ASSERT_NE(glisse, nullptr);
    FenetreRapport* r = NouveauRapport();
    ASSERT_NE(r, nullptr);
    CDocument2D& doc = r->Conteneur()->Document();
    const double W = doc.LargeurDesPages(), H = doc.HauteurDesPages();
    ASSERT_GT(glisse->Largeur(), W);
    auto* canvas = r->Conteneur()->Canvas();
    int n = 0;
    for (auto [x, y] : PresDesBords(W, H)) {
        SCOPED_TRACE("drop at " + std::to_string(x) + ", " + std::to_string(y));
        const QPoint p(static_cast<int>(x) + canvas->xImage, static_cast<int>(y) + canvas->yImage);
        QDragEnterEvent entree(p, Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &entree);
        ASSERT_TRUE(entree.isAccepted());
        QDropEvent depot(QPointF(p), Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &depot);
        ASSERT_EQ(doc.Elements().Count(), ++n);
        ASSERT_NO_FATAL_FAILURE(VerifierDansLaPage(doc, *doc.Elements().ElementNumero(n), glisse->Largeur()));
        EXPECT_TRUE(boites.empty());
    }
    QApplication::processEvents();
    testsupport::GarderImage(r->grab(), "depot_schema_rapport.png");
}

// Report > Open report of a file that a window shows already, from the circuit window
// or from a report window, the path spelt otherwise too: that window comes to the
// front, unchanged, and no other opens; another file opens in a window of its own.
TEST_F(CollageSchemaRapport, OpeningAReportThatAWindowShowsBringsThatWindowForward) {
    FenetreRapport* a = NouveauRapport();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->Conteneur()->NouvelElementTexte(100, 100), nullptr);
    const std::string chemin = Chemin("rapport.zqk"), autre = Chemin("autre.zqk");
    ASSERT_TRUE(a->EnregistrerFichierDans(chemin));
    ASSERT_TRUE(a->EnregistrerFichierDans(autre));
    ASSERT_TRUE(a->EnregistrerFichierDans(chemin));
    // Changed since it was saved: a second reading would not show this.
    ASSERT_NE(a->Conteneur()->NouvelElementTexte(100, 300), nullptr);
    const int elements = a->Conteneur()->Document().Elements().Count();
    FenetreRapport* b = NouveauRapport();
    ASSERT_NE(b, nullptr);
    QApplication::setActiveWindow(b);
    QApplication::processEvents();
    ASSERT_FALSE(a->isActiveWindow());
    const std::string detour = (QFileInfo(QString::fromStdString(chemin)).absolutePath() + "/./rapport.zqk").toStdString();
    struct Cas {
        const char* nom;
        std::string fichier;
        bool depuisLeRapport;
    };
    for (const Cas& c : {Cas{"from the circuit window", chemin, false}, Cas{"from a report window", chemin, true},
                         Cas{"the path spelt otherwise", detour, true}}) {
        SCOPED_TRACE(c.nom);
        QApplication::setActiveWindow(c.depuisLeRapport ? static_cast<QWidget*>(b) : fenetre);
        QApplication::processEvents();
        const auto avant = Rapports();
        fichiers = {c.fichier};
        if (c.depuisLeRapport) ASSERT_TRUE(Lancer(b, "RapportOuvrir"));
        else ASSERT_TRUE(Choisir("RapportOuvrir"));
        QApplication::processEvents();
        EXPECT_EQ(Rapports(), avant);
        EXPECT_TRUE(a->isActiveWindow());
        EXPECT_EQ(QApplication::activeWindow(), a);
        EXPECT_EQ(a->Conteneur()->Document().Elements().Count(), elements);
        EXPECT_TRUE(a->isWindowModified());
        EXPECT_TRUE(boites.empty());
    }
    // Another file: a new window.
    const auto avant = Rapports();
    fichiers = {autre};
    ASSERT_TRUE(Choisir("RapportOuvrir"));
    const auto apres = Rapports();
    ASSERT_EQ(apres.size(), avant.size() + 1);
    for (FenetreRapport* f : apres)
        if (!avant.count(f)) {
            Garder(f);
            EXPECT_EQ(f->Fichier(), autre);
        }
}
