// A seeded random walk of input through the schematic canvas, its palette and the
// component list linked to it, in DC and in AC: tools, clicks, Shift-clicks,
// double-clicks, drags, keys, texts typed into the list's cells and unit menus. After
// every step no internal check has been reached, the schema's board agrees with its
// elements, no label stands on a crossing of two wires, and each row of the list shows
// its component's line. A walk may also lay labels on nodes that wires then cross, and
// work on those labels with the tools, the arrow keys and drags.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>

#include <cstdlib>
#include <random>

#include "EditeurTestSupport.h"
#include "circuit/CNomenclature.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"
#include "editor/CListBoxNomenclature.h"

using namespace editeur_test;

namespace {

const int kOutils[] = {1, 2, 3, 8, 4, 18, 21, 11, 12, 13, 14, 9, 10, 16, 15, 17, 22, 23, 20, 19, 27, 28};
const char* const kTextes[] = {"1", "-1", "0", "2.2k", "4k7", "1e308", "1e-320", "NaN", "inf", "-inf", "1/0", "",
                               "  ", "k", "Ω", "kΩ", "R", "R1", "E1", "α", "β1", "ω", "R\t1", "a\nb", "🙂", "R'",
                               "12345678901234567890", "0x10", "1 000", "µ", "47µ", "100n", "1T", "1e", "NPN"};

class MarcheAleatoireEditeur : public CanvasFixture {
protected:
    void Ouvrir(bool ac) {
        if (ac) {
            schema = std::make_shared<CSchemaAC>();
            canvas->Event_Open(schema);
            palette->MAJRegimeFonctionnement(1);
        }
        liste = new CListBoxNomenclature(fenetre.get());
        liste->setGeometry(70, 600, 800, 100);
        liste->show();
        liste->Event_Open(schema);
        liste->SetCanvasSchema(canvas);
        canvas->SetListBoxNomenclature(liste);
        liste->montrerMenu = [this](QMenu& menu) {
            const auto actions = menu.actions();
            if (actions.isEmpty() || Tirer(4) == 0) return std::string();
            return actions[Tirer(static_cast<int>(actions.size()))]->text().toStdString();
        };
        liste->executerDrag = [](QDrag&) {};
        canvas->executerDrag = [](QDrag&) {};
    }
    int Tirer(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); }
    QPoint Noeud() { return Pixel(2 + Tirer(40), 2 + Tirer(30)); }
    Qt::KeyboardModifiers Touches() {
        const int t = Tirer(6);
        return t == 0 ? Qt::ShiftModifier : t == 1 ? Qt::ControlModifier : Qt::NoModifier;
    }

    // A label placed with the palette on a node, two wires traced across its anchor (the
    // second refused), at times the contact tool on it, then a tool, an arrow key, a drag
    // or a drag out of the canvas on the label's text.
    void EtiquetteCroisee() {
        const int i = 7 + Tirer(33), j = 7 + Tirer(23);
        action = "label on " + std::to_string(i) + "," + std::to_string(j);
        Placer(Tirer(2) == 0 ? 19 : 20, i, j);
        const int a = 1 + Tirer(5), b = 1 + Tirer(5);
        if (Tirer(2) == 0) {
            TracerFil(i - a, j, i + b, j);
            TracerFil(i, j - b, i, j + a);
        } else {
            TracerFil(i, j - b, i, j + a);
            TracerFil(i - a, j, i + b, j);
        }
        if (Tirer(4) == 0) {
            Outil(21);
            Cliquer(Pixel(i, j));
        }
        const QPoint texte = Pixel(i + 2, j - 1);   // the text of a label in its first quadrant
        switch (Tirer(6)) {
        case 0: Outil(3); Cliquer(texte); break;
        case 1: Outil(8); Cliquer(texte); break;
        case 2: {
            static const Qt::Key fleches[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
            Outil(1);
            Cliquer(texte);
            for (int k = Tirer(3); k >= 0; --k) QTest::keyClick(canvas, fleches[Tirer(4)]);
            break;
        }
        case 3:
            Outil(1);
            Cliquer(texte);
            Glisser(texte, Tirer(2) == 0 ? Noeud() : texte + QPoint(CanvasFixture::Pas() * (Tirer(5) - 2), CanvasFixture::Pas() * (Tirer(5) - 2)));
            break;
        case 4:
            Outil(1);
            Cliquer(texte);
            QTest::mousePress(canvas, Qt::LeftButton, {}, texte);
            Deplacer(texte + QPoint(2 * CanvasFixture::Pas(), 0), Qt::LeftButton);
            Deplacer(QPoint(-20, texte.y()), Qt::LeftButton);
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(-20, texte.y()));
            break;
        default: break;
        }
    }

    // Whether a label of the schema stands on a crossing of two wires.
    bool EtiquetteSurUnCroisement() const {
        auto g = Elements();
        for (int k = 1; k <= g->Count(); ++k) {
            auto e = std::dynamic_pointer_cast<CBloc>(g->ElementNumero(k));
            if (e != nullptr && ModuleCircuit::EstUneEtiquette(e.get()) &&
                schema->GetPlatine(nullptr)->SegmentsCroisesALaPosition(*e->GetAncrage()))
                return true;
        }
        return false;
    }

    void Pas() {
        if (etiquettesCroisees && Tirer(5) == 0) {
            EtiquetteCroisee();
            QApplication::processEvents();
            return;
        }
        const int cas = Tirer(10);
        action = "input " + std::to_string(cas) + " with tool " + std::to_string(canvas->GetOutilSelectionneDansPalette());
        switch (cas) {
        case 0: {
            CBoutonPalette* b = palette->GetBouton(kOutils[Tirer(std::size(kOutils))]);
            if (b && b->isVisible() && b->isEnabled()) QTest::mouseClick(b, Qt::LeftButton);
            break;
        }
        case 1:
        case 2: {
            const QPoint p = Noeud();
            Entrer(p);
            Deplacer(p);
            if (Tirer(3) == 0) QTest::keyClick(canvas, Qt::Key_R);
            Cliquer(p, Touches());
            break;
        }
        case 3: QTest::mouseDClick(canvas, Qt::LeftButton, Touches(), Noeud()); break;
        case 4:
        case 5: Glisser(Noeud(), Noeud(), 1 + Tirer(5), Touches()); break;
        case 6: {
            static const Qt::Key touches[] = {Qt::Key_R, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                              Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Escape, Qt::Key_Return, Qt::Key_X};
            canvas->setFocus();
            QTest::keyClick(canvas, touches[Tirer(std::size(touches))]);
            break;
        }
        default: {
            if (liste->rowCount() == 0) break;
            const int r = Tirer(liste->rowCount());
            int c = 2 + Tirer(6);
            for (int j = 2; j < liste->columnCount() && Tirer(4) != 0; ++j)   // mostly an editable cell
                if (liste->item(r, j) && (liste->item(r, j)->flags() & Qt::ItemIsEditable) && Tirer(2) == 0) c = j;
            if (liste->item(r, c) == nullptr) break;
            const QPoint centre = liste->visualItemRect(liste->item(r, c)).center();
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, centre);
            liste->setCurrentCell(r, c, QItemSelectionModel::NoUpdate);
            QTest::keyClick(liste, Qt::Key_F2);
            for (QLineEdit* e : liste->findChildren<QLineEdit*>()) {
                if (!e->isVisible()) continue;
                e->selectAll();
                e->insert(QString::fromUtf8(kTextes[Tirer(std::size(kTextes))]));
                QTest::keyClick(e, Tirer(5) == 0 ? Qt::Key_Escape : Qt::Key_Return);
                ++editions;
            }
            break;
        }
        }
        QApplication::processEvents();
    }

    void Marcher(unsigned graine, int pas) {
        // Another seed or length may be tried from the environment when hunting a fault.
        if (const char* autre = std::getenv("ZANDRUP_GRAINE")) graine += static_cast<unsigned>(std::atoi(autre));
        if (const char* n = std::getenv("ZANDRUP_PAS")) pas = std::atoi(n);
        gen.seed(graine);
        int plusGrand = 0;
        for (int k = 0; k < pas; ++k) {
            SCOPED_TRACE("step " + std::to_string(k));
            try {
                Pas();
            } catch (const AssertionEchouee& e) {
                FAIL() << "internal check " << e.Code() << " reached at step " << k;
            }
            ASSERT_EQ(schema->TestConformite(), "aucune erreur") << action;
            ASSERT_FALSE(EtiquetteSurUnCroisement()) << action;
            ASSERT_EQ(liste->TestConformiteSchema(), "aucune erreur");
            plusGrand = std::max(plusGrand, Elements()->Count());
        }
        EXPECT_GE(plusGrand, 5);
        EXPECT_GE(editions, 10);
    }

    CListBoxNomenclature* liste = nullptr;
    bool etiquettesCroisees = false;   // the walk lays labels on nodes that wires then cross
    std::mt19937 gen;
    int editions = 0;
    std::string action;   // the last input, for the failure message
};

} // namespace

TEST_F(MarcheAleatoireEditeur, CanvasAndComponentListInDC) {
    Ouvrir(false);
    Marcher(31, 8000);
}

TEST_F(MarcheAleatoireEditeur, CanvasAndComponentListInAC) {
    Ouvrir(true);
    Marcher(32, 8000);
}

TEST_F(MarcheAleatoireEditeur, LabelsOnNodesThatWiresThenCrossInDC) {
    Ouvrir(false);
    etiquettesCroisees = true;
    Marcher(33, 3000);
}

TEST_F(MarcheAleatoireEditeur, LabelsOnNodesThatWiresThenCrossInAC) {
    Ouvrir(true);
    etiquettesCroisees = true;
    Marcher(34, 3000);
}
