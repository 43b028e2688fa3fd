// Seeded random walks of user input through the whole circuit window: tools chosen
// from the palette, clicks, double-clicks, Shift-clicks and drags on the canvas,
// keys, texts typed into the component list and the common properties, unit menus,
// the frequency control, the Edit menu with texts of the system clipboard, export
// and import of groups, switching the circuit on and off, DC and AC. After every
// step no internal check has been reached (the test handler throws) and the
// schema's board, elements, literals and shown list agree.
#include <QClipboard>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <cmath>
#include <iostream>
#include <random>

#include "FenetreTestSupport.h"
#include "app/CSolveurSimulateur.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "app/CMarquot.h"
#include "analysis/IPiloteSimulateur.h"
#include "circuit/CGroupe.h"
#include "algebra/CListeLitteraux.h"
#include "editor/CBoutonPalette.h"
#include "editor/CCanvasSchema.h"
#include "editor/CControleValeur.h"
#include "editor/CListBoxNomenclature.h"
#include "editor/CListBoxProprietesCommunes.h"
#include "editor/ConteneurEditeurNomenclature.h"
#include "editor/ConteneurSchema.h"
#include "editor/PaletteEditionSchema.h"
#include "core/CAssertion.h"
#include "platform/Beep.h"

using namespace fenetre_test;

namespace {

// Every tool of the palette.
const int kOutils[] = {1, 2, 3, 8, 5, 6, 4, 18, 21, 11, 12, 13, 14, 9, 10, 16, 15, 17, 22, 23, 20, 19, 27, 28};

// Texts a user may type into a cell: numbers in every form, units and prefixes,
// extremes, notations with Greek and odd characters, nothing.
const char* const kTextes[] = {
    "1", "0", "-1", "12.5", "1,5", ".5", "5.", "1e3", "1E-3", "2.2k", "4k7", "10 k", "1M", "3m", "47µ", "47u",
    "100n", "22p", "1G", "1T", "0.000001", "-0", "+3", "1e308", "1e309", "-1e308", "1e-320", "4.9e-324", "NaN",
    "nan", "inf", "-inf", "Infinity", "1/0", "0/0", "999999999999999999999999", "1..2", "1e", "e3", "--1", "k",
    "Ω", "kΩ", "R", "R1", "R2", "E", "E1", "V1", "U", "I", "Rx", "α", "β", "ω", "Δ", "π", "Ω1", "R_1", "R 1",
    "R\t1", "a\nb", "€", "é", "ﬁ", "🙂", "x²", "1²", "R'", "R\"", "R\\", "R/", "(", ")", "[R]", "R+1", "R*2",
    "  ", "", "12345678901234567890", "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR", "0x10", "1 000",
    "1_000", "½", "٣", "Ⅻ", "-", "+", "e", "E", "j", "i", "1j", "1+2j", "∞", "√2", "%", "1%", "#", "NPN", "PNP",
};

class MarcheAleatoireFenetre : public FenetreTest {
protected:
    void SetUp() override {
        ModuleAnalyse::EnregistrerClasses();
        IPiloteSimulateur::GetPilote = [](int32_t id) -> IPiloteSimulateur* { return CMarquot::GetPilote(id); };
        solveur = AppZandrup::NouveauSolveur();
        CMarquot::SetSolveur(solveur);
        FenetreTest::SetUp();
        ancienBip = platform::SetBeepHook([this] { ++bips; });
        fenetre->resize(1280, 900);
        QApplication::processEvents();
        // Most of the width to the schematic column, so that a drawing fits the canvas.
        const int dx = 860 - fenetre->Colonne(1)->largeur;
        ASSERT_TRUE(fenetre->DragSeparateurVertical(dx, fenetre->SeparateurVertical()));
        fenetre->SeparateurVertical()->move(fenetre->SeparateurVertical()->x() + dx, 0);
        QApplication::processEvents();
        Brancher();
    }
    void TearDown() override {
        platform::SetBeepHook(ancienBip);
        FenetreTest::TearDown();
        CMarquot::SetSolveur(nullptr);
        IPiloteSimulateur::GetPilote = nullptr;
    }

    // The menus and drags of the lists and the canvas answer at once, with a choice of
    // the walk, instead of waiting for a user.
    void Brancher() {
        auto choisir = [this](QMenu& menu) {
            const auto actions = menu.actions();
            if (actions.isEmpty() || Tirer(5) == 0) return std::string();
            return actions[Tirer(static_cast<int>(actions.size()))]->text().toStdString();
        };
        Liste()->montrerMenu = choisir;
        Liste()->executerDrag = [](QDrag&) {};
        Communes()->montrerMenu = choisir;
        Communes()->executerDrag = [](QDrag&) {};
        Canvas()->executerDrag = [](QDrag&) {};
    }

    CCanvasSchema* Canvas() const { return fenetre->EditeurSchema()->canvasSchema; }
    CListBoxNomenclature* Liste() const { return fenetre->EditeurNomenclature()->listBoxNomenclature; }
    CListBoxProprietesCommunes* Communes() const { return fenetre->EditeurNomenclature()->ListBoxProprietesCommunes; }
    CControleValeur* Frequence() const { return fenetre->EditeurNomenclature()->controleFrequence; }

    int Tirer(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); }
    bool PileOuFace() { return Tirer(2) == 0; }

    // A node of the grid near the middle of the visible canvas, or anywhere on it.
    QPoint PointCanvas() {
        const int pas = pilote->Schema().GetPasGrille();
        if (Tirer(10) == 0) return QPoint(Tirer(std::max(1, Canvas()->width())), Tirer(std::max(1, Canvas()->height())));
        const int i = 1 + Tirer(std::max(1, std::min(30, Canvas()->width() / std::max(1, pas) - 1)));
        const int j = 1 + Tirer(std::max(1, std::min(25, Canvas()->height() / std::max(1, pas) - 1)));
        return QPoint(i * pas - Canvas()->xImageCourant() % std::max(1, pas), j * pas - Canvas()->yImageCourant() % std::max(1, pas));
    }
    Qt::KeyboardModifiers Modificateurs() {
        switch (Tirer(8)) {
        case 0: return Qt::ShiftModifier;
        case 1: return Qt::AltModifier;
        case 2: return Qt::ControlModifier;
        default: return Qt::NoModifier;
        }
    }
    void Deplacer(QWidget* w, QPoint p, Qt::MouseButtons boutons, Qt::KeyboardModifiers m = {}) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(w->mapToGlobal(p)), Qt::NoButton, boutons, m);
        QApplication::sendEvent(w, &e);
    }
    void Glisser(QWidget* w, QPoint a, QPoint b, Qt::KeyboardModifiers m) {
        QTest::mousePress(w, Qt::LeftButton, m, a);
        const int etapes = 1 + Tirer(6);
        for (int k = 1; k <= etapes; ++k) Deplacer(w, a + (b - a) * k / etapes, Qt::LeftButton, m);
        QTest::mouseRelease(w, Qt::LeftButton, m, b);
    }
    QString Texte() {
        if (Tirer(6) == 0) {
            // Random characters, printable or not.
            QString t;
            const int n = Tirer(12);
            for (int k = 0; k < n; ++k) t += QChar(char16_t(Tirer(3) == 0 ? 0x20 + Tirer(0x3A0) : 0x20 + Tirer(0x5F)));
            return t;
        }
        return QString::fromUtf8(kTextes[Tirer(static_cast<int>(std::size(kTextes)))]);
    }

    // Types the text into the open in-place editor of the table, then ends the edit.
    void TaperDansEditeur(QAbstractItemView* vue) {
        QLineEdit* editeur = nullptr;
        for (QLineEdit* l : vue->findChildren<QLineEdit*>())
            if (l->isVisible()) editeur = l;
        if (editeur == nullptr) return;
        ++editeursOuverts;
        editeur->selectAll();
        const QString t = Texte();
        action += " typed \"" + t.toStdString() + "\"";
        if (Tirer(4) == 0) {
            editeur->insert(t);   // as a paste does
        } else {
            // Each character as the key event that types it.
            for (QChar ch : t) {
                QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(editeur, &appui);
                QKeyEvent relache(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(editeur, &relache);
            }
        }
        switch (Tirer(5)) {
        case 0: QTest::keyClick(editeur, Qt::Key_Escape); break;
        case 1: QTest::keyClick(editeur, Qt::Key_Tab); break;
        case 2: QTest::keyClick(editeur, Qt::Key_Enter); break;
        default: QTest::keyClick(editeur, Qt::Key_Return); break;
        }
        QApplication::processEvents();
    }

    void CliquerOutil(int outil) {
        CBoutonPalette* b = fenetre->EditeurSchema()->palette->GetBouton(outil);
        // Only what the user can reach: a shown and enabled button.
        if (b && b->isVisible() && b->isEnabled())
            QTest::mouseClick(b, Qt::LeftButton, Tirer(5) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }
    void Entrer(QPoint p) {
        QEnterEvent e(p, p, Canvas()->mapToGlobal(p));
        QApplication::sendEvent(Canvas(), &e);
    }

    void PasCanvas() {
        CCanvasSchema* c = Canvas();
        const int cas = Tirer(16);
        action = "canvas " + std::to_string(cas) + " tool " + std::to_string(c->GetOutilSelectionneDansPalette());
        switch (cas) {
        case 0: CliquerOutil(kOutils[Tirer(std::size(kOutils))]); break;
        case 1: CliquerOutil(1 + Tirer(4)); break;
        case 2:
        case 3: {
            // A component placed as the user does: its tool, the ghost brought in, turned
            // with "r", then a press.
            CliquerOutil(kOutils[7 + Tirer(std::size(kOutils) - 7)]);
            const QPoint p = PointCanvas();
            Entrer(p + QPoint(2, 2));
            Deplacer(c, p, Qt::NoButton);
            for (int k = Tirer(4); k > 0; --k) QTest::keyClick(c, Qt::Key_R);
            QTest::mousePress(c, Qt::LeftButton, {}, p);
            QTest::mouseRelease(c, Qt::LeftButton, {}, p);
            break;
        }
        case 4: {
            // A wire or a strap from a node to a node of its row, its column or anywhere.
            CliquerOutil(4);
            const QPoint a = PointCanvas();
            QPoint b = PointCanvas();
            if (Tirer(3) == 0) b.setX(a.x());
            else if (Tirer(2) == 0) b.setY(a.y());
            const Qt::KeyboardModifiers m = Modificateurs();
            action += " from " + std::to_string(a.x()) + "," + std::to_string(a.y()) + " to " + std::to_string(b.x()) +
                      "," + std::to_string(b.y()) + " keys " + std::to_string(int(m));
            Glisser(c, a, b, m);
            break;
        }
        case 5:
        case 6: {
            const QPoint p = PointCanvas();
            Entrer(p);
            Deplacer(c, p, Qt::NoButton);
            const Qt::KeyboardModifiers m = Modificateurs();
            QTest::mousePress(c, Qt::LeftButton, m, p);
            QTest::mouseRelease(c, Qt::LeftButton, m, p);
            break;
        }
        case 7: QTest::mouseDClick(c, Qt::LeftButton, Modificateurs(), PointCanvas()); break;
        case 8:
        case 9: Glisser(c, PointCanvas(), PointCanvas(), Modificateurs()); break;
        case 10: {
            const QPoint p = PointCanvas();
            Deplacer(c, p, Qt::NoButton);
            if (PileOuFace()) {
                QEvent sortie(QEvent::Leave);
                QApplication::sendEvent(c, &sortie);
            }
            break;
        }
        default: {
            static const Qt::Key touches[] = {Qt::Key_R, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                              Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Escape, Qt::Key_Return,
                                              Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Plus, Qt::Key_Minus};
            c->setFocus();
            if (Tirer(3) == 0) {
                // Letters alone or with Shift (with Ctrl they are the menus' shortcuts).
                QTest::keyClick(c, char('a' + Tirer(26)), PileOuFace() ? Qt::ShiftModifier : Qt::NoModifier);
            } else {
                const Qt::Key touche = touches[Tirer(std::size(touches))];
                action += " key " + std::to_string(int(touche));
                QTest::keyClick(c, touche, Modificateurs());
            }
            break;
        }
        }
    }

    void PasListe() {
        CListBoxNomenclature* l = Liste();
        if (l->rowCount() == 0) return;
        const int rangee = Tirer(l->rowCount());
        int colonne = 2 + Tirer(7);
        if (Tirer(5) != 0) {
            // Mostly a cell the user can edit: a notation or a value.
            std::vector<int> editables;
            for (int j = 2; j < l->columnCount(); ++j)
                if (l->item(rangee, j) && (l->item(rangee, j)->flags() & Qt::ItemIsEditable)) editables.push_back(j);
            if (!editables.empty()) colonne = editables[static_cast<size_t>(Tirer(static_cast<int>(editables.size())))];
        }
        QTableWidgetItem* it = l->item(rangee, colonne);
        if (it == nullptr) return;
        const QPoint centre = l->visualItemRect(it).center();
        const int cas = Tirer(4);
        action = "list " + std::to_string(cas) + " row " + std::to_string(rangee) + " column " + std::to_string(colonne);
        switch (cas) {
        case 0: QTest::mouseClick(l->viewport(), Qt::LeftButton, Tirer(6) == 0 ? Qt::AltModifier : Qt::NoModifier, centre); break;
        case 1:
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centre);
            TaperDansEditeur(l);
            break;
        default:
            // Select the row (a click), then the cell opens its editor with F2 or shows its
            // unit menu on a second click.
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, centre);
            l->setCurrentCell(rangee, colonne, QItemSelectionModel::NoUpdate);
            QTest::keyClick(l, Qt::Key_F2);
            TaperDansEditeur(l);
            break;
        }
    }

    void PasCommunes() {
        action = "common properties";
        CListBoxProprietesCommunes* l = Communes();
        if (!l->isVisible()) return;
        const int rangee = Tirer(2);
        const int colonne = 1 + Tirer(3);
        const QPoint centre = l->visualItemRect(l->item(rangee, colonne)).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, Tirer(6) == 0 ? Qt::AltModifier : Qt::NoModifier, centre);
        if (PileOuFace()) {
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, centre);
            TaperDansEditeur(l);
        }
    }

    void PasFrequence() {
        action = "frequency";
        CControleValeur* f = Frequence();
        if (!f->isVisible() || f->width() <= 0) return;
        const QPoint a(Tirer(f->width()), Tirer(std::max(1, f->height())));
        const QPoint b(Tirer(f->width() + 60) - 30, Tirer(std::max(1, f->height())));
        if (PileOuFace()) QTest::mouseClick(f, Qt::LeftButton, {}, a);
        else Glisser(f, a, b, {});
    }

    void PasMenus() {
        const int cas = Tirer(12);
        action = "menu " + std::to_string(cas);
        switch (cas) {
        case 0: Canvas()->setFocus(); Choisir("EditSelectAll"); break;
        case 1: Canvas()->setFocus(); Choisir("EditCopy"); break;
        case 2: Canvas()->setFocus(); Choisir("EditCut"); break;
        case 3:
        case 4: Canvas()->setFocus(); Choisir("EditPaste"); break;
        case 5:
            // A text of the system clipboard: random, a component's properties, a list line.
            QApplication::clipboard()->setText(PileOuFace() ? Texte() : QString("1\tCResistance\tR9\t") + Texte() + "\tΩ");
            Canvas()->setFocus();
            Choisir("EditPaste");
            break;
        case 6:
            Liste()->setFocus();
            Choisir("EditCopy");
            break;
        case 7:
            fichiers.push_back(Chemin("groupe.zqg"));
            Canvas()->setFocus();
            Choisir("FichierExporter");
            break;
        case 8:
            // A group written before, a file of random bytes, or the dialog cancelled.
            if (PileOuFace()) {
                std::string octets;
                const int n = Tirer(200);
                for (int k = 0; k < n; ++k) octets += char(Tirer(256));
                platform::EnregistrerFichier(Chemin("bruit.zqg"), octets);
                fichiers.push_back(Chemin("bruit.zqg"));
            } else {
                fichiers.push_back(Tirer(4) == 0 ? std::string() : Chemin("groupe.zqg"));
            }
            Choisir("FichierImporter");
            break;
        case 9:
            Choisir("menuMarcheArret");
            AttendreFinResolution();
            break;
        default:
            reponses.push_back("NePasEnregistrer");
            Choisir(pilote->RegimeDeFoctionnement() == 0 ? "menuRegimeSinusoidal" : "menuRegimeContinu");
            Brancher();
            break;
        }
        fichiers.clear();
        reponses.clear();
    }

    // A voltage divider drawn with the mouse (source, two resistors, ground), a circuit
    // that switches on, so that the walk also edits a circuit that is on.
    void DessinerDiviseur() {
        auto placer = [this](int outil, int i, int j) {
            CliquerOutil(outil);
            const int pas = pilote->Schema().GetPasGrille();
            const QPoint p(i * pas - Canvas()->xImageCourant(), j * pas - Canvas()->yImageCourant());
            Entrer(p + QPoint(3, 3));
            Deplacer(Canvas(), p, Qt::NoButton);
            QTest::mousePress(Canvas(), Qt::LeftButton, {}, p);
            QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, p);
        };
        auto fil = [this](int i1, int j1, int i2, int j2) {
            CliquerOutil(4);
            const int pas = pilote->Schema().GetPasGrille();
            const QPoint o(Canvas()->xImageCourant(), Canvas()->yImageCourant());
            Glisser(Canvas(), QPoint(i1 * pas, j1 * pas) - o, QPoint(i2 * pas, j2 * pas) - o, {});
        };
        placer(9, 20, 10);
        placer(11, 40, 10);
        placer(11, 40, 30);
        placer(18, 10, 35);
        fil(23, 10, 37, 10);
        fil(43, 10, 50, 10);
        fil(50, 10, 50, 30);
        fil(50, 30, 43, 30);
        fil(37, 30, 10, 30);
        fil(10, 30, 10, 10);
        fil(10, 10, 17, 10);
        fil(10, 30, 10, 35);
        CliquerOutil(1);
    }

    void AttendreFinResolution() {
        (void)QTest::qWaitFor([] { return !ModuleCalculSimulateur::ResolutionEnCours(); }, 5000);
        QApplication::processEvents();
    }

    std::string TexteListe() const {
        std::string t;
        for (int r = 0; r < Liste()->rowCount(); ++r) t += Liste()->ProprietesElement(r) + "\n";
        return t;
    }

    int NombreElements() const {
        std::shared_ptr<CGroupe> g;
        std::shared_ptr<CListeLitteraux> l;
        pilote->Schema().DonneesAnalyseStructure(g, l, nullptr);
        return g ? g->Count() : 0;
    }

    void Verifier(int pas) {
        QApplication::processEvents();
        if (ModuleCalculSimulateur::ResolutionEnCours()) return;
        auto n = pilote->Schema().GetNomenclature(Liste());
        for (int r = 0; r < Liste()->rowCount(); ++r)
            if (Liste()->ProprietesElement(r) != n->ProprietesElement(r))
                ADD_FAILURE() << "row " << r << " shows " << Liste()->ProprietesElement(r) << " for " << n->ProprietesElement(r);
        ASSERT_EQ(pilote->TestConformiteSchema(), "aucune erreur") << "step " << pas << " after " << action;
    }

    // A walk of `pas` steps with the seed, mixing the kinds of input with the weights.
    void Marcher(unsigned graine, int pas, int poidsCanvas, int poidsListe, int poidsAC, int poidsMenus) {
        // Another seed may be tried from the environment when hunting a fault.
        if (const char* autre = std::getenv("ZANDRUP_GRAINE")) graine += static_cast<unsigned>(std::atoi(autre));
        gen.seed(graine);
        const int total = poidsCanvas + poidsListe + poidsAC + poidsMenus;
        for (int k = 0; k < pas; ++k) {
            SCOPED_TRACE("seed " + std::to_string(graine) + " step " + std::to_string(k));
            int t = Tirer(total);
            try {
                if ((t -= poidsCanvas) < 0) PasCanvas();
                else if ((t -= poidsListe) < 0) {
                    const std::string avant = TexteListe();
                    PasListe();
                    if (TexteListe() != avant) ++editionsListe;
                }
                else if ((t -= poidsAC) < 0) PileOuFace() ? PasCommunes() : PasFrequence();
                else PasMenus();
            } catch (const AssertionEchouee& e) {
                FAIL() << "internal check " << e.Code() << " reached at step " << k;
            }
            ASSERT_EQ(pilote->Fenetre(), fenetre) << "the circuit window went away at step " << k;
            Verifier(k);
            if (HasFatalFailure()) return;
            if (pilote->LeCircuitEstAllume()) ++pasAllume;
            plusGrandNombre = std::max(plusGrandNombre, NombreElements());
        }
        AttendreFinResolution();
        if (std::getenv("ZANDRUP_GRAINE"))
            std::cerr << "elements " << plusGrandNombre << " on " << pasAllume << " list edits " << editionsListe
                      << " beeps " << bips << " editors " << editeursOuverts << "\n";
    }

    std::shared_ptr<CSolveurSimulateur> solveur;
    std::mt19937 gen;
    std::string action;   // the last input, for the failure message
    // The most elements the schema held during the walk: the walk really edits.
    int plusGrandNombre = 0;
    int pasAllume = 0;   // steps that ended with the circuit on
    int editionsListe = 0;   // list steps that changed what the list shows
    int editeursOuverts = 0;   // in-place editors that the walk typed into
    int bips = 0;
    std::function<void()> ancienBip;
};

} // namespace

TEST_F(MarcheAleatoireFenetre, CanvasGesturesAndKeysInDC) {
    Marcher(20261218, 2000, 10, 2, 0, 1);
    EXPECT_GE(plusGrandNombre, 5);
}

TEST_F(MarcheAleatoireFenetre, ListCellsAndEditMenuInDC) {
    Marcher(4077, 3200, 5, 6, 0, 3);
    EXPECT_GE(plusGrandNombre, 3);
    EXPECT_GE(editeursOuverts, 40);
    EXPECT_GE(editionsListe, 8);
}

TEST_F(MarcheAleatoireFenetre, EverythingInAC) {
    reponses.push_back("NePasEnregistrer");
    ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
    Brancher();
    ASSERT_EQ(pilote->RegimeDeFoctionnement(), 1);
    Marcher(9931, 2000, 6, 4, 3, 2);
    EXPECT_GE(plusGrandNombre, 3);
    EXPECT_GE(editeursOuverts, 40);
}

TEST_F(MarcheAleatoireFenetre, SwitchingOnAndOffBetweenEdits) {
    DessinerDiviseur();
    ASSERT_EQ(NombreElements(), 12);
    ASSERT_TRUE(Choisir("menuMarcheArret"));
    AttendreFinResolution();
    ASSERT_TRUE(pilote->LeCircuitEstAllume()) << fenetre->TexteMessage().toStdString();
    Marcher(77, 1600, 6, 3, 1, 5);
    EXPECT_GE(plusGrandNombre, 3);
    EXPECT_GE(pasAllume, 10);
}

// A group copied or exported in DC, then pasted or imported into the same document
// switched to AC: a group that AC does not admit is refused whole (the paste says so),
// never an internal check, and the schema stays consistent.
TEST_F(MarcheAleatoireFenetre, GroupOfOneRegimePastedOrImportedInTheOther) {
    for (bool importer : {false, true}) {
        SCOPED_TRACE(importer);
        if (pilote->RegimeDeFoctionnement() != 0) {
            reponses.push_back("NePasEnregistrer");
            ASSERT_TRUE(Choisir("menuRegimeContinu"));
            Brancher();
        }
        DessinerDiviseur();
        CliquerOutil(13);   // and a diode, DC only
        const int pas = pilote->Schema().GetPasGrille();
        const QPoint p(30 * pas - Canvas()->xImageCourant(), 40 * pas - Canvas()->yImageCourant());
        Entrer(p);
        Deplacer(Canvas(), p, Qt::NoButton);
        QTest::mousePress(Canvas(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(Canvas(), Qt::LeftButton, {}, p);
        ASSERT_EQ(NombreElements(), 13);
        Canvas()->setFocus();
        ASSERT_TRUE(Choisir("EditSelectAll"));
        fichiers.push_back(Chemin("dc.zqg"));
        ASSERT_TRUE(Choisir(importer ? "FichierExporter" : "EditCopy"));
        ASSERT_TRUE(Choisir("EditCut"));
        ASSERT_EQ(NombreElements(), 0);
        reponses.push_back("NePasEnregistrer");
        ASSERT_TRUE(Choisir("menuRegimeSinusoidal"));
        Brancher();
        ASSERT_EQ(pilote->RegimeDeFoctionnement(), 1);
        try {
            QTest::mouseClick(Canvas(), Qt::LeftButton, {}, p);
            if (importer) {
                fichiers.push_back(Chemin("dc.zqg"));
                Choisir("FichierImporter");
            } else {
                Canvas()->setFocus();
                Choisir("EditPaste");
            }
        } catch (const AssertionEchouee& e) {
            FAIL() << "internal check " << e.Code();
        }
        QApplication::processEvents();
        EXPECT_EQ(pilote->TestConformiteSchema(), "aucune erreur");
        // The group holds a diode, which AC does not admit: nothing comes in.
        EXPECT_EQ(NombreElements(), 0);
        // The student is told why: the other regime, not a lack of room.
        if (!importer) {
            EXPECT_TRUE(fenetre->TexteMessage().contains("belong") &&
                        fenetre->TexteMessage().contains("to the other regime (DC or AC)"))
                << fenetre->TexteMessage().toStdString();
        }
        // Back to an empty document for the next round.
        Canvas()->setFocus();
        Choisir("EditSelectAll");
        Choisir("EditCut");
    }
}
