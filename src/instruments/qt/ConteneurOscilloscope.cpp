/*
 * Drives the oscilloscope panel: the screen canvas, the ON/OFF lamp, one button per channel and
 * two measuring cursors with a shared readout label. COscilloscope holds the traces and scales;
 * the panel passes it sizes and choices, and receives each new screen picture in EcranModifie,
 * which brings the lamp, canvas, buttons and readout up to date in that order. FinInstallation
 * must come first, as it creates the screen and then the cursors on its grid. The cursors and the
 * label are kept here, outside the picture, and drawn over it by canvasEcran_FinDessin, so moving
 * one repaints just the areas it covers.
 */
#include "instruments/qt/ConteneurOscilloscope.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>

#include "circuit/CPressePapierZandrup.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "documents/CElement2D.h"
#include "documents/CGroupeElements2D.h"
#include "documents/qt/CBoutonOutil.h"
#include "editor/CCanvasSchema.h"
#include "editor/ModuleRessourcesEditeur.h"
#include "geometry/CRectangle.h"
#include "graphs/CEtiquetteGraphe.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/ModuleCourbes.h"
#include "graphs/qt/DialogueSelectionCalibre.h"
#include "instruments/CCurseurOscillo.h"
#include "instruments/COscillogrammeSinusoide.h"
#include "instruments/COscilloscope.h"
#include "instruments/qt/CBoutonVoieOscillo.h"
#include "instruments/qt/CCanvasEcranOscillo.h"
#include "instruments/qt/CVoyantMarcheArret.h"
#include "platform/Clipboard.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Texte.h"
#include "platform/qt/QtGraphics.h"

namespace {

// Shared by all oscilloscope panels and separate from the pointer of the same name for the Bode
// panels.
ConteneurOscilloscope* gPanneauActif = nullptr;

// The cursor button's picture: a cross-hair with its square in the colour of cursor 1.
QPixmap ImageBoutonCurseur(int W, int H) {
    QPixmap p(W, H);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(QColor(0x76, 0xB4, 0x64), 2));
    const int xc = W / 2, yc = H / 2;
    // The end 2 * xc - 3 mirrors the start about the centre: with W at 25, xc is 12 and the line
    // runs from 3 to 21.
    g.drawLine(3, yc, 2 * xc - 3, yc);
    g.drawLine(xc, 3, xc, 2 * yc - 3);
    g.drawRect(xc - 3, yc - 3, 8, 8);
    return p;
}

// Built from the width and height, not from the right and bottom edges, because QRect counts those
// as the last pixel inside.
QRect VersQRect(const CRectangle& r) { return QRect(r.gauche(), r.haut(), r.largeur(), r.hauteur()); }

} // namespace

ConteneurOscilloscope::ConteneurOscilloscope(COscilloscope& o, QWidget* parent) : CConteneurInstrument(parent) {
    instrument = &o;
    caseFermetureVisible = true;
    aUneBarreDeTitre = true;
    setFocusPolicy(Qt::ClickFocus);
    // The children do not exist yet; the widget is hidden, so Qt holds the resize event back until
    // it is shown.
    resize(kLargeurMinimum, kHauteurMinimum);

    auto nouveauBouton = [this](int index, int y) {
        auto* b = new CBoutonVoieOscillo(index, this);
        b->setObjectName(QString("boutonVoie%1").arg(index));
        b->setGeometry(2, y, 44, 19);
        b->hide();
        // index is captured by value, since the callback outlives the lambda that creates the
        // button.
        b->Action = [this, index] { MenuSelectionOrganigrammeDeLaVoie(index); };
        boutonVoie[static_cast<size_t>(index)] = b;
    };
    nouveauBouton(0, 47);

    StaticTextTitre = new QLabel("Oscilloscope", this);
    StaticTextTitre->setObjectName("StaticTextTitre");
    StaticTextTitre->setAlignment(Qt::AlignCenter);
    QFont police(QString::fromStdString(App::Police()));
    police.setPixelSize(App::TaillePolice() > 0 ? App::TaillePolice() : 12);
    StaticTextTitre->setFont(police);

    canvasEcran = new CCanvasEcranOscillo(this);
    canvasEcran->setObjectName("canvasEcran");
    canvasEcran->RectangleClique = [this](int32_t r) { canvasEcran_RectangleClique(r); };
    canvasEcran->FinDessin = [this](platform::Graphics& g) { canvasEcran_FinDessin(g); };
    canvasEcran->DragSouris = [this](int32_t dx, int32_t dy) { canvasEcran_DragSouris(dx, dy); };
    // The end of a drag goes to the same handler as its steps: each call moves the cursor by dx,
    // dy from where it stands, so the last call simply adds what remains.
    canvasEcran->FinDragSouris = [this](int32_t dx, int32_t dy) { canvasEcran_DragSouris(dx, dy); };
    canvasEcran->MouseDownOptionKey = [this](int32_t x, int32_t y) { canvasEcran_MouseDownOptionKey(x, y); };
    // Takes the focus as soon as the mouse enters, so that the arrow keys move the cursors without
    // a click first.
    canvasEcran->MouseEnter = [this] { setFocus(Qt::MouseFocusReason); };
    canvasEcran->sourceSurbrillance = [this] { return CopieImageEcranFondQuadrillageTransparent(); };

    voyantMarcheArret = new CVoyantMarcheArret(this);
    voyantMarcheArret->setObjectName("voyantMarcheArret");
    voyantMarcheArret->setGeometry(16, 43, 16, 16);
    voyantMarcheArret->setToolTip("ON/OFF");

    boutonCurseur = new CBoutonTransparentEncadreSiSurvole(this);
    boutonCurseur->setObjectName("boutonCurseur");
    boutonCurseur->setGeometry(12, 201, 25, 25);
    boutonCurseur->setToolTip("Cursors");
    boutonCurseur->monImage = ImageBoutonCurseur(25, 25);
    // The cursors are available only while the oscilloscope is on; EcranModifie enables and shows
    // this button, and hides it again.
    boutonCurseur->setEnabled(false);
    boutonCurseur->hide();
    boutonCurseur->Action = [this] { MenuCurseurs(); };

    boutonAideOscillo = new CBoutonOutil(this);
    boutonAideOscillo->setObjectName("boutonAideOscillo");
    boutonAideOscillo->imageFalse = ModuleRessourcesEditeur::gImage("imageBoutonAideEquation").toImage();
    boutonAideOscillo->SetValue(false);
    boutonAideOscillo->transparenceImages = true;
    boutonAideOscillo->encadreQuandTrue = false;
    boutonAideOscillo->encadreQuandSurvole = true;
    boutonAideOscillo->comportement = CBoutonOutil::kPoussoir;
    boutonAideOscillo->setGeometry(12, 237, 25, 25);
    boutonAideOscillo->setToolTip("Help");
    boutonAideOscillo->Action = [] { App::AfficherAideZandrup("Oscilloscope"); };

    // Buttons 1 to 4 stand at y = 71, 95, 119 and 143; being 19 high, they leave 5 pixels between
    // them.
    for (int k = 1; k <= 4; ++k) nouveauBouton(k, 71 + 24 * (k - 1));
    DisposerControles();
}

ConteneurOscilloscope::~ConteneurOscilloscope() {
    if (gPanneauActif == this) gPanneauActif = nullptr;
}

// nullptr when no instrument is attached or when it is not an oscilloscope; the callers test for
// it.
COscilloscope* ConteneurOscilloscope::MonOscillo() const { return dynamic_cast<COscilloscope*>(instrument); }

ConteneurOscilloscope* ConteneurOscilloscope::PanneauActif() { return gPanneauActif; }

void ConteneurOscilloscope::DevenirActif() { gPanneauActif = this; }

void ConteneurOscilloscope::DisposerControles() {
    const int w = width(), h = height();
    StaticTextTitre->setGeometry(36, 8, std::max(0, w - 72), 18);
    // The canvas starts at x = 47, right of the button column, and w - 50 leaves 3 pixels on its
    // right. At the bottom, h - 36 leaves 6 pixels under a canvas that starts at y = 30.
    canvasEcran->setGeometry(47, 30, std::max(0, w - 50), std::max(0, h - 36));
}

// The width to ask of the oscilloscope, which can be larger than the canvas. Creation and resizing
// must both go through this method and HauteurEcran so that they agree.
int ConteneurOscilloscope::LargeurEcran() const {
    return std::max(canvasEcran->width(), CEcranOscilloscope::LargeurMinimumEcranOscillo());
}

int ConteneurOscilloscope::HauteurEcran() const {
    return std::max(canvasEcran->height(), CEcranOscilloscope::HauteurMinimumEcranOscillo());
}

// ------------------------------------------------------------------ installation and size

void ConteneurOscilloscope::FinInstallation() {
    DisposerControles();
    installe = true;
    DevenirActif();
    COscilloscope* o = MonOscillo();
    if (o == nullptr) return;
    // The screen is never asked under its minimum size: a smaller canvas shows its
    // top-left part.
    const bool cree = o->CreationEcran(LargeurEcran(), HauteurEcran());
    // Without a screen or its grid no cursor is created, and the methods that use the cursors test
    // for that.
    if (!cree) return;
    auto r = o->RectangleQuadrillageDansImage();
    if (!r) return;
    // Slots 1 and 2 carry the cursor numbers. Both are filled together, so testing curseur[1] is
    // enough to know that the other one and the label's position are ready too.
    curseur[1] = std::make_shared<CCurseurOscillo>(1, *r);
    curseur[2] = std::make_shared<CCurseurOscillo>(2, *r);
    etiquetteCoordonnees = std::make_shared<CEtiquetteGraphe>();
    // The label sits under the grid, at its middle: a grid starting at x = 40 and 200 wide puts it
    // at x = 140. Its text is a placeholder until the first readout.
    etiquetteCoordonnees->Set("u,i,t", static_cast<int32_t>(r->gauche() + r->largeur() / 2.0), r->bas(),
                              ModuleCourbes::EPlaceEtiquette::Dessous);
    setFocus(Qt::OtherFocusReason);
}

void ConteneurOscilloscope::resizeEvent(QResizeEvent* e) {
    CConteneurInstrument::resizeEvent(e);
    DisposerControles();
    if (!installe) return;
    COscilloscope* o = MonOscillo();
    // Stops here when the oscilloscope refuses or has nothing to resize; the cursors then keep
    // their places on the unchanged grid.
    if (o == nullptr || !o->ChangementDimensions(LargeurEcran(), HauteurEcran())) return;
    auto r = o->RectangleQuadrillageDansImage();
    if (!r || !curseur[1]) return;
    curseur[1]->ChangementDimensions(*r);
    curseur[2]->ChangementDimensions(*r);
    etiquetteCoordonnees->SetPosition(static_cast<int32_t>(r->gauche() + r->largeur() / 2.0), r->bas());
    // The screen's redraw above read the cursors on the new scales at their old
    // pixels; now that they stand at their new places, the readout is read again.
    MiseAJourEtiquetteCoordonnees();
    canvasEcran->Invalider();
    // The cursors' handles have moved with the grid, so the canvas needs the new rectangles; the
    // null picture says that there is no new one to hand over.
    canvasEcran->Initialisation(RectanglesCanvas(), nullptr, true);
}

bool ConteneurOscilloscope::CurseurMontre(int32_t n) const {
    // The cursors measure the traces: they leave the screen with them while the
    // oscilloscope is off, and come back, as they were left, when it is on again.
    const auto& c = curseur[static_cast<size_t>(n)];
    return c && c->actif && voyantMarcheArret->marche();
}

// Everything on the canvas that reacts to the mouse: the scale labels from the oscilloscope, then
// the handles of the cursors on view. It must be read again, and given to Initialisation, whenever
// a cursor appears, disappears or is rescaled.
std::vector<std::shared_ptr<CRectangle>> ConteneurOscilloscope::RectanglesCanvas() const {
    std::vector<std::shared_ptr<CRectangle>> r;
    if (COscilloscope* o = MonOscillo()) r = o->RectanglesDeSelectionEcran();
    for (int n = 1; n <= 2; ++n)
        if (CurseurMontre(n)) r.push_back(curseur[static_cast<size_t>(n)]->GetRectangleDeSelection());
    return r;
}

// ------------------------------------------------------------------ screen updates

void ConteneurOscilloscope::SetImageEcran(std::shared_ptr<platform::Picture> image) {
    canvasEcran->Invalider();
    // With no rectangles at all, nothing on this picture can be clicked or dragged.
    canvasEcran->Initialisation({}, std::move(image), true);
}

void ConteneurOscilloscope::EcranModifie(std::shared_ptr<platform::Picture> image) {
    COscilloscope* o = MonOscillo();
    if (o == nullptr) return;
    // The lamp still holds the previous state, so it has to be read before SetMarche overwrites
    // it; the comparison below finds the switch on or off.
    const bool etaitAllume = voyantMarcheArret->marche();
    const bool estAllume = o->EstAllume();
    // The lamp first: the cursors' handles are hot only while it is on.
    voyantMarcheArret->SetMarche(estAllume);
    canvasEcran->Invalider();
    canvasEcran->Initialisation(RectanglesCanvas(), std::move(image), true);
    // Switching off hides the buttons, switching on sets them up afresh, and staying on only
    // adjusts them. Staying off needs nothing more than the picture.
    if (etaitAllume && !estAllume) {
        SuppressionBoutonsVoies();
        boutonCurseur->setEnabled(false);
        boutonCurseur->hide();
    } else if (!etaitAllume && estAllume) {
        CreationBoutonsVoies();
        boutonCurseur->setEnabled(true);
        boutonCurseur->show();
        // The cursors left on come back: their readout is read on the new screen.
        MiseAJourEtiquetteCoordonnees();
    } else if (estAllume) {
        MiseAJourBoutonsVoies();
        MiseAJourEtiquetteCoordonnees();
        // The readout is drawn over the picture and its text has just changed, so the canvas is
        // painted once more.
        canvasEcran->update();
    }
}

std::shared_ptr<platform::Picture> ConteneurOscilloscope::CopieImageEcranFondQuadrillageTransparent() const {
    COscilloscope* o = MonOscillo();
    return o ? o->CopieImageEcran(canvasEcran->width(), canvasEcran->height(), false) : nullptr;
}

// ------------------------------------------------------------------ channel buttons

void ConteneurOscilloscope::CreationBoutonsVoies() {
    COscilloscope* o = MonOscillo();
    if (o == nullptr) return;
    const auto d = o->DonneesDesVoies();
    const int n = static_cast<int>(d.size());
    // The data count from 0 and the channels from 1: d[0] goes to button 1. With two traces,
    // buttons 1 and 2 are shown, 3 and 4 hidden, and nombreBoutonsVoies is 2.
    for (int k = 1; k <= n; ++k) {
        CBoutonVoieOscillo* b = boutonVoie[static_cast<size_t>(k)];
        CAssertion::CodeCorrect(b != nullptr, "1709081");
        b->show();
        b->Initialisation(d[static_cast<size_t>(k - 1)]);
    }
    for (int k = n + 1; k <= 4; ++k) boutonVoie[static_cast<size_t>(k)]->hide();
    nombreBoutonsVoies = n;
}

// The buttons are hidden, not destroyed, and nombreBoutonsVoies keeps its value until
// CreationBoutonsVoies sets it again.
void ConteneurOscilloscope::SuppressionBoutonsVoies() {
    for (int k = 1; k <= 4; ++k) boutonVoie[static_cast<size_t>(k)]->hide();
}

void ConteneurOscilloscope::MiseAJourBoutonsVoies() {
    // After the traces were built again (another state of the circuit), button k
    // follows channel k: its trace, or "GND" when the channel lost its quantity.
    COscilloscope* o = MonOscillo();
    if (o == nullptr) return;
    for (int k = 1; k <= 4; ++k) {
        CBoutonVoieOscillo* b = boutonVoie[static_cast<size_t>(k)];
        if (auto d = o->DonneesDeLaVoie(k)) {
            // A button is set up again only if it was hidden or if its trace or name differs, so
            // an unchanged channel is left untouched at each new picture.
            if (b->isHidden() || b->GetIDOscillogramme() != d->ID || b->notation() != d->notation) {
                b->show();
                b->Initialisation(d);
            }
            // The count can grow here but not shrink: a channel that lost its trace keeps its
            // button, marked as cut, so that another trace can be chosen for it.
            nombreBoutonsVoies = std::max(nombreBoutonsVoies, k);
        } else if (k <= nombreBoutonsVoies && !b->voieCoupee()) {
            b->SetVoieCoupee(true);
        }
    }
}

// Makes the element measured by channel k blink on the schematic, in the colour of the channel.
// Does nothing if the button has no notation, the element has no frame or the window has no
// schematic.
void ConteneurOscilloscope::MontrerElementDuSchema(int32_t k) {
    if (k < 1 || k > 4) return;
    CBoutonVoieOscillo* b = boutonVoie[static_cast<size_t>(k)];
    COscilloscope* o = MonOscillo();
    if (o == nullptr || b->notation().empty()) return;
    auto cadre = o->CadreElementSchema(b->notation());
    // The schematic canvas of the window (told apart by its class, which has no
    // meta-object of its own).
    CCanvasSchema* schema = nullptr;
    // schema is assigned at each turn, so it is null after the loop unless the break was reached
    // on a match.
    if (QWidget* w = window())
        for (QWidget* enfant : w->findChildren<QWidget*>())
            if ((schema = dynamic_cast<CCanvasSchema*>(enfant)) != nullptr) break;
    if (cadre && schema) schema->DebutClignotement(*cadre, b->GetCouleur());
}

// Runs the menu at the mouse and gives the text of the chosen item, or an empty string when it is
// dismissed. The callers recognise items by their text, so an item must not have an empty one.
std::string ConteneurOscilloscope::Choisir(QMenu& menu) {
    QAction* a = menu.exec(QCursor::pos());
    return a ? a->text().toStdString() : std::string();
}

void ConteneurOscilloscope::MenuSelectionOrganigrammeDeLaVoie(int32_t k) {
    COscilloscope* o = MonOscillo();
    if (o == nullptr || k < 1 || k > 4) return;
    CBoutonVoieOscillo* bouton = boutonVoie[static_cast<size_t>(k)];
    // The names shown by the channels that are not cut, channel k included: its present trace is
    // therefore greyed in the menu like those of the others.
    std::vector<std::string> enUsage;
    for (int i = 1; i <= nombreBoutonsVoies; ++i)
        if (!boutonVoie[static_cast<size_t>(i)]->voieCoupee())
            enUsage.push_back(boutonVoie[static_cast<size_t>(i)]->GetNotationAffichee());
    const auto donnees = o->DonneesDesOscillogrammes();
    if (donnees.empty()) return;
    std::vector<std::pair<std::string, int32_t>> entrees;
    for (const auto& d : donnees) entrees.emplace_back(COscillogrammeSinusoide::NotationAffichee(d->notation), d->ID);
    // Sorted by the displayed name; a stable sort keeps traces with equal names in the
    // oscilloscope's order.
    std::stable_sort(entrees.begin(), entrees.end(),
                     [](const auto& a, const auto& b) { return platform::TexteCompare(a.first, b.first) < 0; });
    QMenu menu(this);
    for (const auto& [texte, id] : entrees) {
        QAction* a = menu.addAction(QString::fromStdString(texte));
        const bool pris = std::any_of(enUsage.begin(), enUsage.end(),
                                      [&](const std::string& n) { return platform::TexteEgal(n, texte); });
        a->setEnabled(!pris);
    }
    // A channel already cut is not offered "GND" a second time.
    if (!bouton->voieCoupee()) menu.addAction("GND");
    const std::string choix = Choisir(menu);
    // Closing the menu without a choice still has a use: it points out on the schematic what the
    // channel measures.
    if (choix.empty()) {
        MontrerElementDuSchema(k);
        return;
    }
    // The second test matches the one that added the item. If the channel is cut, a text "GND" can
    // only be the name of a trace and is looked up below.
    if (choix == "GND" && !bouton->voieCoupee()) {
        o->VoieCoupee(k);
        bouton->SetVoieCoupee(true);
        MiseAJourEtiquetteCoordonnees();
        canvasEcran->update();
        return;
    }
    // 0 stands for no trace found, so the change is then not attempted. Should two entries have
    // the same text, the first in sorted order is taken.
    int32_t id = 0;
    for (const auto& [texte, i] : entrees)
        if (texte == choix) {
            id = i;
            break;
        }
    // The button follows only if the oscilloscope accepts the trace; after a refusal it keeps
    // showing the old one. It is set up from what the channel now holds rather than from the menu
    // entry.
    if (id != 0 && o->ChangementOscillogrammeDeLaVoie(id, k)) {
        if (auto d = o->DonneesDeLaVoie(k)) bouton->Initialisation(d);
        MiseAJourEtiquetteCoordonnees();
        canvasEcran->Invalider();
        canvasEcran->Initialisation(RectanglesCanvas(), nullptr, true);
    }
    MontrerElementDuSchema(k);
}

// Called with a renamed quantity, it updates the button that shows the old name. It stops at the
// first match, as the channel menu greys names already in use.
void ConteneurOscilloscope::ChangementNotationOscillogramme(const std::string& ancienne, const std::string& nouvelle) {
    for (int i = 1; i <= nombreBoutonsVoies; ++i) {
        CBoutonVoieOscillo* b = boutonVoie[static_cast<size_t>(i)];
        if (platform::TexteEgal(b->notation(), ancienne)) {
            b->SetNotation(nouvelle);
            return;
        }
    }
}

// ------------------------------------------------------------------ scales

void ConteneurOscilloscope::SelectionEchelleAxe(int32_t axe) {
    COscilloscope* o = MonOscillo();
    if (o == nullptr) return;
    auto cal = o->CalibreAxe(axe);
    if (!cal) return;
    // A copy taken before the dialogue opens: the dialogue works on *cal itself, and the
    // comparison after exec() needs the old value.
    const std::string ancien = cal->calibre;
    auto r = o->RectangleEtiquetteEchelle(axe);
    // Without a label for that axis, the dialogue is placed relative to the whole canvas.
    if (!r) r = std::make_shared<CRectangle>(0, 0, canvasEcran->width(), canvasEcran->height());
    const QRect global(canvasEcran->mapToGlobal(QPoint(r->gauche(), r->haut())), QSize(r->largeur(), r->hauteur()));
    std::string titre;
    // Axes 1 and 2 are intensities, 3 to 5 voltages and 24 the time; another number leaves the
    // title empty.
    if (axe == 1 || axe == 2) titre = "Intensity scale";
    else if (axe >= 3 && axe <= 5) titre = "Voltage scale";
    else if (axe == 24) titre = "Time scale";
    DialogueSelectionCalibre dialogue(this);
    dialogue.Initialisation(*cal, titre);
    // Centred under the label, or left of it when it would pass the screen's bottom.
    const QSize taille = dialogue.frameSize().expandedTo(dialogue.size());
    QScreen* ecran = canvasEcran->screen() ? canvasEcran->screen() : QGuiApplication::primaryScreen();
    // With no screen known, a very large area stands in, so that the limits below do not hold the
    // dialogue back in practice.
    const QRect dispo = ecran ? ecran->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
    // QRect::bottom() is the last row inside, so the first + 1 gives the row under the label and
    // the second leaves one row free. A label at y = 100, 20 high, has its bottom at 119 and the
    // dialogue starts at 121.
    int x = global.center().x() - taille.width() / 2, y = global.bottom() + 1 + 1;
    if (y + taille.height() > dispo.bottom() + 1) {
        x = global.left() - 1 - taille.width();
        // Rests 5 pixels above the lower edge: with an available area of rows 0 to 1079 and a
        // dialogue 200 high, y is 1080 - 5 - 200 = 875.
        y = dispo.bottom() + 1 - 5 - taille.height();
    }
    // The left limit is applied last, so a dialogue wider than the screen keeps its left side
    // visible. The next line does the same for the top.
    x = std::max(dispo.left(), std::min(x, dispo.right() + 1 - taille.width()));
    y = std::max(dispo.top(), y);
    dialogue.move(x, y);
    dialogue.exec();
    // A change of case is a change (milli and mega).
    if (cal->calibre != ancien) o->ChangementCalibreAxe(axe, *cal);
}

void ConteneurOscilloscope::canvasEcran_RectangleClique(int32_t reference) {
    // Translates the reference of the clicked rectangle into an axis number: 11 is the intensity
    // scale, 10 the voltage scale and 3 the time scale. Other references open nothing.
    switch (reference) {
    case 11: SelectionEchelleAxe(1); break;
    case 10: SelectionEchelleAxe(4); break;
    case 3: SelectionEchelleAxe(24); break;
    default: break;
    }
}

// ------------------------------------------------------------------ cursors

void ConteneurOscilloscope::MenuCurseurs() {
    if (!curseur[1]) return;
    const bool un = curseur[1]->actif, deux = curseur[2]->actif;
    QMenu menu(this);
    const char* textes[] = {"1 cursor", "2 cursors", "None"};
    // Exactly one item is checked as long as cursor 2 is not on without cursor 1, a rule that the
    // order of the calls below maintains.
    const bool coches[] = {un && !deux, un && deux, !un && !deux};
    for (int i = 0; i < 3; ++i) {
        QAction* a = menu.addAction(textes[i]);
        a->setCheckable(true);
        a->setChecked(coches[i]);
    }
    const std::string choix = Choisir(menu);
    if (choix == "1 cursor" && !coches[0]) {
        // "1 cursor" is reached from both sides: from two cursors the second is removed, from none
        // the first is added. Cursor 1 is the one that remains in either case.
        if (deux) ActivationCurseur(2, false);
        else ActivationCurseur(1, true);
    } else if (choix == "2 cursors" && !coches[1]) {
        // Cursor 1 goes on before cursor 2 and, for "None", off after it, because each call
        // refreshes the readout, which has no case for cursor 2 alone.
        ActivationCurseur(1, true);
        ActivationCurseur(2, true);
    } else if (choix == "None" && !coches[2]) {
        ActivationCurseur(2, false);
        ActivationCurseur(1, false);
    }
}

void ConteneurOscilloscope::ActivationCurseur(int32_t n, bool actif) {
    if ((n != 1 && n != 2) || !curseur[static_cast<size_t>(n)]) return;
    auto& c = curseur[static_cast<size_t>(n)];
    // Asking for the state a cursor already has does nothing, so "2 cursors" can activate both
    // without looking at cursor 1 first.
    if (c->actif == actif) return;
    c->actif = actif;
    // The handle of the cursor must become hot, or stop being so, along with its display.
    canvasEcran->Initialisation(RectanglesCanvas(), nullptr, true);
    if (!curseur[1]->actif && !curseur[2]->actif) {
        // 0 means that no cursor is there to move. Otherwise the arrows start again with cursor 1,
        // even when cursor 2 has just been added.
        dernierCurseurDeplace = 0;
    } else {
        dernierCurseurDeplace = 1;
        MiseAJourEtiquetteCoordonnees();
    }
    canvasEcran->update();
}

// Queues the repainting of the areas covered by cursor n and by the label, each widened by one
// pixel to catch the edges of the lines. It works from the present position, so a move needs one
// call before and one after. The cursor must exist.
void ConteneurOscilloscope::RepeindreCurseur(int32_t n) {
    const auto& c = curseur[static_cast<size_t>(n)];
    for (auto& r : c->GetRectanglesRecouvertsParCurseur()) {
        r->Gonfler(1);
        canvasEcran->update(VersQRect(*r));
    }
    if (etiquetteCoordonnees) {
        auto r = etiquetteCoordonnees->GetRectangle();
        r->Gonfler(1);
        canvasEcran->update(VersQRect(*r));
    }
}

void ConteneurOscilloscope::DeplacementCurseur(int32_t n, int32_t dx, int32_t dy) {
    if (n != 1 && n != 2) return;
    const auto& c = curseur[static_cast<size_t>(n)];
    // The cursor judges whether the move is acceptable; a refused one is dropped whole, not
    // shortened.
    if (!c || !c->DeplacementAcceptable(dx, dy)) return;
    if (!canvasEcran->GetImage()) return;
    // The covered bands and the label before and after the move are painted again
    // from the screen picture, the cursors and the label over it.
    RepeindreCurseur(n);
    c->DeplacerDe(dx, dy);
    // Tells the canvas where the handle now is, so that its own dragged rectangle follows the
    // cursor.
    canvasEcran->RectangleDeDragDeplace(*c->GetRectangleDeSelection());
    // Comes before the second repainting, so that the area queued there is that of the label with
    // its new text.
    MiseAJourEtiquetteCoordonnees();
    RepeindreCurseur(n);
    dernierCurseurDeplace = n;
}

// Reads the label's text from the cursors' pixels, which the oscilloscope converts with its
// scales. With both cursors on, the readout is the gap from cursor 1 to cursor 2: (100, 80) and
// (160, 50) give x = 60, y = -30 and ecart true. With cursor 1 alone it is the position itself.
void ConteneurOscilloscope::MiseAJourEtiquetteCoordonnees() {
    COscilloscope* o = MonOscillo();
    if (o == nullptr || !curseur[1] || !etiquetteCoordonnees) return;
    int32_t x, y;
    bool ecart;
    if (curseur[1]->actif && curseur[2]->actif) {
        x = curseur[2]->GetX() - curseur[1]->GetX();
        y = curseur[2]->GetY() - curseur[1]->GetY();
        ecart = true;
    } else if (curseur[1]->actif) {
        x = curseur[1]->GetX();
        y = curseur[1]->GetY();
        ecart = false;
    } else {
        // No cursor is on: the old text stays, but the label is not drawn.
        return;
    }
    etiquetteCoordonnees->SetTexte(o->TexteCoordonnees(x, y, ecart));
}

// The cursors and label as one group, or nullptr when neither cursor is shown. It is assembled
// from the results of CopieRep2D, whereas canvasEcran_FinDessin draws the panel's own objects.
platform::Group2DPtr ConteneurOscilloscope::Rep2DCurseurs() const {
    if (!CurseurMontre(1) && !CurseurMontre(2)) return nullptr;
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    if (CurseurMontre(1)) g->Append(curseur[1]->CopieRep2D());
    if (CurseurMontre(2)) g->Append(curseur[2]->CopieRep2D());
    if (etiquetteCoordonnees) g->Append(etiquetteCoordonnees->CopieRep2D());
    return g;
}

void ConteneurOscilloscope::canvasEcran_FinDessin(platform::Graphics& g) {
    if (!curseur[1] || !curseur[2]) return;
    if (CurseurMontre(1)) g.DrawObject(*curseur[1]->curseur2D, 0, 0);
    if (CurseurMontre(2)) g.DrawObject(*curseur[2]->curseur2D, 0, 0);
    // The label goes with cursor 1, which is on whenever a cursor is.
    if (CurseurMontre(1) && etiquetteCoordonnees) g.DrawObject(*etiquetteCoordonnees->rep2D, 0, 0);
}

void ConteneurOscilloscope::canvasEcran_DragSouris(int32_t dx, int32_t dy) {
    // The cursors' handles have the references -1 and -2; dragging any other rectangle moves
    // nothing.
    const int32_t r = canvasEcran->referenceRectangleDrague;
    if (r == -1) DeplacementCurseur(1, dx, dy);
    else if (r == -2) DeplacementCurseur(2, dx, dy);
}

// Returns true when the key has been used here. Without a cursor on view, the arrows are left to
// the rest of the window.
bool ConteneurOscilloscope::Event_KeyDown(int touche, bool majuscule) {
    if (!CurseurMontre(1) && !CurseurMontre(2)) return false;
    const bool fleche = touche == Qt::Key_Left || touche == Qt::Key_Right || touche == Qt::Key_Up || touche == Qt::Key_Down;
    if (!fleche) return false;
    // Shift with an arrow moves nothing: it passes the arrows from one cursor to the other, so
    // after cursor 1 the plain arrows move cursor 2. With a single cursor the key has no effect
    // but is still taken.
    if (majuscule) {
        if (curseur[1]->actif && curseur[2]->actif) dernierCurseurDeplace = dernierCurseurDeplace == 1 ? 2 : 1;
        return true;
    }
    if (dernierCurseurDeplace == 0) dernierCurseurDeplace = 1;
    const int32_t n = dernierCurseurDeplace;
    switch (touche) {
    case Qt::Key_Right: DeplacementCurseur(n, 1, 0); break;
    case Qt::Key_Left: DeplacementCurseur(n, -1, 0); break;
    // A plain arrow moves by one pixel. y grows downwards on the screen, so up is -1; the default
    // case is the down arrow, the only one left after the test on fleche.
    case Qt::Key_Up: DeplacementCurseur(n, 0, -1); break;
    default: DeplacementCurseur(n, 0, 1); break;
    }
    return true;
}

void ConteneurOscilloscope::keyPressEvent(QKeyEvent* e) {
    // The arrows that move a cursor stop here: the window does not see them.
    if (Event_KeyDown(e->key(), (e->modifiers() & Qt::ShiftModifier) != 0)) {
        e->accept();
        return;
    }
    // Other keys take the usual route through the base class.
    CConteneurInstrument::keyPressEvent(e);
}

void ConteneurOscilloscope::focusInEvent(QFocusEvent* e) {
    DevenirActif();
    CConteneurInstrument::focusInEvent(e);
}

void ConteneurOscilloscope::mousePressEvent(QMouseEvent* e) {
    DevenirActif();
    CConteneurInstrument::mousePressEvent(e);
}

// ------------------------------------------------------------------ copy and drag

bool ConteneurOscilloscope::_EditionCopierLaCourbe_Action() {
    COscilloscope* o = MonOscillo();
    if (o == nullptr) return false;
    if (auto e = o->Element2DEcran()) {
        // The application's clipboard stores groups of elements, so the single screen element is
        // wrapped in one.
        auto groupe = std::make_shared<CGroupeElements2D>(nullptr);
        CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
        groupe->Ajouter(e);
        auto s = std::make_shared<CObjectStream>();
        CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
        s->WriteObject(groupe.get());
        s->Close();
        // Read after Close(), when the text is complete. A writing error gives an empty text,
        // which leaves the application's clipboard as it was; the picture below is copied all the
        // same.
        const std::string texte = s->AnErrorOccurred() ? std::string() : s->GetStreamText();
        if (!texte.empty() && CPressePapierZandrup::pressePapier)
            CPressePapierZandrup::pressePapier->StockerDonneesGroupeElementsDoc2D(texte);
    }
    if (auto image = o->ImageEcran()) platform::SetClipboardPicture(*image);
    return false;
}

void ConteneurOscilloscope::canvasEcran_MouseDownOptionKey(int32_t, int32_t) {
    COscilloscope* o = MonOscillo();
    if (o == nullptr) return;
    const std::string donnees = o->DonneesElement2DEcran();
    if (donnees.empty()) return;
    std::shared_ptr<platform::Picture> image;
    {
        // The data are read back into an element to obtain the picture shown under the mouse. If
        // that fails, image stays null and the drag goes on without one.
        CObjectStream s(donnees);
        auto e = std::dynamic_pointer_cast<CElement2D>(s.ReadObject("CElement2D"));
        s.Close();
        if (e && !s.AnErrorOccurred()) image = e->ImageBitMap();
    }
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData("zqnG", QByteArray::fromStdString(donnees));
    // From here mime belongs to the drag and is deleted with it.
    drag->setMimeData(mime);
    if (image) drag->setPixmap(QPixmap::fromImage(platform::ToQImage(*image)));
    drag->setDragCursor(QCursor(Qt::ClosedHandCursor).pixmap(), Qt::CopyAction);
    // Blocks until the drop or its cancellation; the data were put into mime beforehand, so the
    // screen may change meanwhile without altering them.
    drag->exec(Qt::CopyAction);
    // The deletion is left to the event loop, once the handlers now running have returned.
    drag->deleteLater();
}
