// Editing a report through its window: a schematic picture dragged from the circuit
// window lands as a vector element, Copy and Paste from the report's Edit menu (also
// into another report), typing and resizing mark the report modified, and the saved
// file reads back and saves again byte for byte.
#include <QAction>
#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/ImagesEssai.h"
#include "FenetreRapportTestSupport.h"
#include "FenetreTestSupport.h"
#include "app/FenetreRapport.h"
#include "circuit/CPressePapierZandrup.h"
#include "documents/CDocument2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/ModuleEchangeDoc2D.h"
#include "documents/qt/CBoutonOutil.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "editor/CBoutonPalette.h"
#include "editor/CCanvasSchema.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "geometry/CPoint.h"
#include "platform/Beep.h"
#include "platform/Group2D.h"
#include "platform/PixmapShape.h"

using namespace fenetre_test;
using namespace rapport_test;

namespace {

class RapportEditionTest : public AvecRapports<FenetreTest> {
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
    static void Tirer(FenetreRapport* f, double x0, double y0, double x1, double y1) {
        auto* c = f->Conteneur()->Canvas();
        const QPoint a(static_cast<int>(x0) + c->xImage, static_cast<int>(y0) + c->yImage);
        const QPoint b(static_cast<int>(x1) + c->xImage, static_cast<int>(y1) + c->yImage);
        QTest::mousePress(c, Qt::LeftButton, {}, a);
        QMouseEvent e(QEvent::MouseMove, QPointF(b), c->mapToGlobal(QPointF(b)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(c, &e);
        QTest::mouseRelease(c, Qt::LeftButton, {}, b);
    }
    static std::string Octets(const std::string& chemin) {
        std::ifstream in(chemin, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    CCanvasSchema* CanvasSchema() const { return fenetre->EditeurSchema()->canvasSchema; }
    QPoint Pixel(int i, int j) const {
        const int pas = pilote->Schema().GetPasGrille();
        return QPoint(i * pas - CanvasSchema()->xImageCourant(), j * pas - CanvasSchema()->yImageCourant());
    }
};

bool ContientUnBitmap(const platform::Group2D& g) {
    for (int i = 0; i < g.Count(); ++i) {
        if (std::dynamic_pointer_cast<platform::PixmapShape>(g.Item(i))) return true;
        if (auto s = std::dynamic_pointer_cast<platform::Group2D>(g.Item(i)))
            if (ContientUnBitmap(*s)) return true;
    }
    return false;
}

TEST_F(RapportEditionTest, ASchematicPictureDraggedIntoAReportIsAVectorElement) {
    AppZandrup::InstallerGlisserSchemaVersDocuments(true);
    Placer("CResistance", 20, 20);
    Placer("CResistance", 20, 30);
    fenetre->Rafraichir();
    QTest::mouseClick(fenetre->EditeurSchema()->palette->GetBouton(1), Qt::LeftButton);
    pilote->Schema().ToutSelectionner();
    std::unique_ptr<QMimeData> donnees;
    CanvasSchema()->executerDrag = [&](QDrag& d) {
        donnees = std::make_unique<QMimeData>();
        for (const QString& f : d.mimeData()->formats()) donnees->setData(f, d.mimeData()->data(f));
        donnees->setImageData(d.mimeData()->imageData());
    };
    QTest::mouseClick(CanvasSchema(), Qt::LeftButton, Qt::AltModifier, Pixel(20, 19));
    ASSERT_TRUE(donnees);
    ASSERT_TRUE(donnees->hasFormat(ModuleEchangeDoc2D::kTypeElement));
    EXPECT_TRUE(donnees->hasImage());

    auto* r = Rapport();
    auto* canvas = r->Conteneur()->Canvas();
    const QPoint p(120, 80);
    QDragEnterEvent entree(p, Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &entree);
    ASSERT_TRUE(entree.isAccepted());
    QDropEvent depot(QPointF(p), Qt::CopyAction, donnees.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &depot);
    CDocument2D& doc = r->Conteneur()->Document();
    ASSERT_EQ(doc.Elements().Count(), 1);
    auto e = doc.Elements().ElementNumero(1);
    EXPECT_DOUBLE_EQ(e->Gauche(), 120);
    EXPECT_DOUBLE_EQ(e->Haut(), 80);
    EXPECT_FALSE(ContientUnBitmap(*e->GetRep2D()));   // the drawing itself, not its bitmap
    EXPECT_GT(e->Hauteur(), e->Largeur());           // two resistors one above the other
    EXPECT_TRUE(r->isWindowModified());
}

TEST_F(RapportEditionTest, ASchematicCopiedInTheCircuitWindowPastesAsADrawing) {
    Placer("CResistance", 20, 20);
    Placer("CResistance", 40, 20);
    fenetre->Rafraichir();
    pilote->Schema().ToutSelectionner();
    CPressePapierZandrup::pressePapier->StockerGroupe(pilote->Schema().CopieSelection().get(),
                                                     pilote->Schema().GetPasGrille());
    ASSERT_TRUE(CPressePapierZandrup::pressePapier->DonneesDisponibles(2));
    auto* r = Rapport();
    Cliquer(r, 300, 200);
    ASSERT_TRUE(Lancer(r, "EditPaste"));
    CDocument2D& doc = r->Conteneur()->Document();
    ASSERT_EQ(doc.Elements().Count(), 1);
    auto e = doc.Elements().ElementNumero(1);
    EXPECT_FALSE(ContientUnBitmap(*e->GetRep2D()));
    EXPECT_GT(e->Largeur(), e->Hauteur());   // two resistors side by side
    EXPECT_DOUBLE_EQ(e->Gauche() + e->Largeur() / 2, 300);   // centred on the click
    EXPECT_DOUBLE_EQ(e->Haut() + e->Hauteur() / 2, 200);
    EXPECT_TRUE(r->isWindowModified());
    QApplication::processEvents();
    const QImage g = r->Conteneur()->grab().toImage();
    testsupport::GarderImage(g, "rapport_schema_colle.png");
    // The drawing's strokes are inside its frame.
    const QPoint o = r->Conteneur()->Canvas()->geometry().topLeft();
    int encre = 0;
    for (int y = static_cast<int>(e->Haut()); y < e->Haut() + e->Hauteur(); ++y)
        for (int x = static_cast<int>(e->Gauche()); x < e->Gauche() + e->Largeur(); ++x)
            if (qGray(g.pixel(o + QPoint(x, y))) < 200) ++encre;
    EXPECT_GT(encre, 100);
}

TEST_F(RapportEditionTest, EditsAreSavedAndReadBackByteForByte) {
    auto* r = Rapport();
    auto* c = r->Conteneur();
    // A text typed with the text tool.
    c->SetOutilTexte();
    Cliquer(r, 60, 60);
    QTest::keyClicks(c->Canvas(), "Measured values");
    c->Canvas()->SetOutilDocCourant(CCanvasDoc2D::kSelection);
    ASSERT_EQ(c->Document().Elements().Count(), 1);
    EXPECT_TRUE(r->isWindowModified());
    auto texte = std::dynamic_pointer_cast<CElementTexte2D>(c->Document().Elements().ElementNumero(1));
    ASSERT_TRUE(texte);
    EXPECT_EQ(texte->GetTexte(), "Measured values");

    // Copy and Paste from the Edit menu: a second copy 10 pixels aside.
    Cliquer(r, texte->Gauche() + 20, texte->Haut() + 8);
    ASSERT_TRUE(Lancer(r, "EditCopy"));
    ASSERT_TRUE(Lancer(r, "EditPaste"));
    ASSERT_EQ(c->Document().Elements().Count(), 2);
    auto copie = c->Canvas()->ElementUniqueSelectionne();
    ASSERT_TRUE(copie);
    EXPECT_DOUBLE_EQ(copie->Gauche(), texte->Gauche() + 10);

    const std::string chemin = Chemin("edition.zqk");
    fichiers = {chemin};
    ASSERT_TRUE(Lancer(r, "RapportEnregistrer"));
    EXPECT_TRUE(boites.empty()) << (boites.empty() ? "" : boites[0]);
    EXPECT_EQ(r->Fichier(), chemin);
    EXPECT_FALSE(r->isWindowModified());

    // A resize by the bottom-right handle marks it modified again.
    Cliquer(r, copie->Gauche() + 20, copie->Haut() + 8);
    const double largeur = copie->Largeur();
    Tirer(r, copie->Gauche() + copie->Largeur() - 2, copie->Haut() + copie->Hauteur() - 2,
          copie->Gauche() + copie->Largeur() + 38, copie->Haut() + copie->Hauteur() + 8);
    EXPECT_DOUBLE_EQ(copie->Largeur(), largeur + 40);
    EXPECT_TRUE(r->isWindowModified());
    ASSERT_TRUE(Lancer(r, "RapportEnregistrer"));
    const std::string octets = Octets(chemin);
    ASSERT_FALSE(octets.empty());
    EXPECT_EQ(octets, r->TexteFichier());

    // Read back (a copy of the file: the file itself is shown already, and opening it
    // would bring this window forward): the same bytes when saved again; pasted into
    // another report too.
    const std::string fichierCopie = Chemin("copie.zqk");
    {
        std::ofstream sortie(fichierCopie, std::ios::binary);
        sortie << octets;
    }
    auto* relu = FenetreRapport::OuvrirRapport(fichierCopie);
    ASSERT_NE(relu, nullptr);
    ASSERT_NE(relu, r);
    relu->setAttribute(Qt::WA_DeleteOnClose, false);
    rapports.push_back(relu);
    EXPECT_EQ(relu->TexteFichier(), octets);
    EXPECT_EQ(relu->Conteneur()->Document().Elements().Count(), 2);
    const std::string autre = Chemin("autre.zqk");
    ASSERT_TRUE(relu->EnregistrerFichierDans(autre));
    EXPECT_EQ(Octets(autre), octets);
    ASSERT_TRUE(Lancer(relu, "EditPaste"));
    EXPECT_EQ(relu->Conteneur()->Document().Elements().Count(), 3);
    EXPECT_TRUE(relu->isWindowModified());
}

// The text tool of a report window: a press a few pixels below the page's top edge
// makes a text inside the page that takes what is typed; a press at the right edge,
// where no line fits, beeps, and so does every key typed after it.
TEST_F(RapportEditionTest, ATextStartedAtThePagesTopEdgeTakesTheTyping) {
    int bips = 0;
    struct Garde {
        std::function<void()> avant;
        ~Garde() { platform::SetBeepHook(avant); }
    } garde{platform::SetBeepHook([&bips] { ++bips; })};
    auto* r = Rapport();
    auto* c = r->Conteneur();
    QTest::mouseClick(c->BoutonOutil(1), Qt::LeftButton);
    ASSERT_EQ(c->Canvas()->outilDocCourant(), CCanvasDoc2D::kTexte);
    Cliquer(r, 80, 4);
    QTest::keyClicks(c->Canvas(), "Top line");
    ASSERT_EQ(c->Document().Elements().Count(), 1);
    auto texte = std::dynamic_pointer_cast<CElementTexte2D>(c->Document().Elements().ElementNumero(1));
    ASSERT_TRUE(texte);
    EXPECT_EQ(texte->GetTexte(), "Top line");
    EXPECT_DOUBLE_EQ(texte->Haut(), 0);
    EXPECT_DOUBLE_EQ(texte->Gauche(), 74);
    EXPECT_EQ(bips, 0);
    EXPECT_TRUE(r->isWindowModified());

    Cliquer(r, c->Document().LargeurDesPages() - 3, 200);
    EXPECT_FALSE(c->Canvas()->EditionEnCours());
    EXPECT_EQ(bips, 1);
    QTest::keyClicks(c->Canvas(), "lost");
    EXPECT_EQ(bips, 5);
    EXPECT_EQ(c->Document().Elements().Count(), 1);
    EXPECT_EQ(texte->GetTexte(), "Top line");
}

} // namespace

// A report saved to a file that is then marked read-only, changed and saved again: the
// save-error box, the file's bytes and mode as they were, the report still modified
// and bound to its file.
TEST_F(RapportEditionTest, SaveOntoAReadOnlyReportFileIsRefused) {
    using std::filesystem::perms;
    const perms lecture = perms::owner_read | perms::group_read | perms::others_read;
    auto* r = Rapport();
    auto* c = r->Conteneur();
    c->SetOutilTexte();
    Cliquer(r, 60, 60);
    QTest::keyClicks(c->Canvas(), "First");
    c->Canvas()->SetOutilDocCourant(CCanvasDoc2D::kSelection);
    const std::string chemin = Chemin("lu.zqk");
    fichiers = {chemin};
    ASSERT_TRUE(Lancer(r, "RapportEnregistrer"));
    ASSERT_TRUE(boites.empty());
    ASSERT_FALSE(r->isWindowModified());
    std::filesystem::permissions(chemin, lecture);
    const std::string ancien = Octets(chemin);

    // A copy pasted from the Edit menu.
    auto texte = std::dynamic_pointer_cast<CElementTexte2D>(c->Document().Elements().ElementNumero(1));
    ASSERT_TRUE(texte);
    Cliquer(r, texte->Gauche() + 10, texte->Haut() + 8);
    ASSERT_TRUE(Lancer(r, "EditCopy"));
    ASSERT_TRUE(Lancer(r, "EditPaste"));
    ASSERT_EQ(c->Document().Elements().Count(), 2);
    ASSERT_TRUE(r->isWindowModified());
    ASSERT_TRUE(Lancer(r, "RapportEnregistrer"));
    EXPECT_EQ(boites, std::vector<std::string>{"An error occurred. The file is not saved."});
    EXPECT_EQ(Octets(chemin), ancien);
    EXPECT_EQ(std::filesystem::status(chemin).permissions(), lecture);
    EXPECT_TRUE(r->isWindowModified());
    EXPECT_EQ(r->Fichier(), chemin);
}
