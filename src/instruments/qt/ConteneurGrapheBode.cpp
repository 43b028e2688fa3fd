/*
 * Lays out and drives the Bode plot panel: the constructor builds the child widgets and wires
 * their callbacks to the handlers further down, which pass the user's choices to the CGrapheurBode
 * found through the instrument pointer. Pictures and change notices come back through the
 * IConteneurGraphe overrides and end in MiseAjourControles, which refreshes the cursor, strip,
 * canvas, title and curve button together. FinInstallation has to run before a resize is forwarded
 * to the grapher and before the strip has anything to paint. The graph type, a number from 1 to 4,
 * carries both the plotted quantity and the kind of frequency axis.
 */
#include "instruments/qt/ConteneurGrapheBode.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QFocusEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "circuit/CPressePapierZandrup.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/ConstantesApp.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/CElement2D.h"
#include "documents/CElementTexte2D.h"
#include "editor/CBoutonPalette.h"
#include "formulas/CCreateurFormule2D.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/ModuleCourbes.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "graphs/qt/DialogueSelectionCalibre.h"
#include "graphs/qt/ModuleDialoguesGraphe.h"
#include "instruments/CGrapheurBode.h"
#include "instruments/CLimitesAxeLogFrequence.h"
#include "instruments/qt/DialogueSelectionLimitesAxeLogFrequence.h"
#include "platform/Clipboard.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "platform/qt/QtGraphics.h"

namespace {

// Shared by all Bode panels. FinInstallation sets it too, so a panel just installed is the active
// one before any click.
ConteneurGrapheBode* gPanneauActif = nullptr;

// These values differ from the 1, 2, 3 kept in imageCourbe (kG is 2 here, while G is 1 there), so
// ImageCourbeSelonType converts and the two must not be mixed.
enum Image { kCurseur, kTypeEchelle, kG, kH, kTheta, kAide };

// The button pictures, drawn in grey on white.
QPixmap ImageBouton(Image numero) {
    QPixmap p(25, 25);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(QPen(QColor(70, 70, 70), 1.5));
    QFont f = g.font();
    f.setPixelSize(15);
    switch (numero) {
    case kCurseur:
        g.drawLine(12, 3, 12, 21);
        g.drawLine(3, 12, 21, 12);
        g.drawEllipse(QPoint(12, 12), 5, 5);
        break;
    case kTypeEchelle:
        // Ticks closing in as on a logarithmic scale.
        g.drawLine(2, 17, 23, 17);
        // The gaps between the ticks shrink from 7 to 4, 3, 2, 2 and 1 pixels.
        for (int x : {3, 10, 14, 17, 19, 21, 22}) g.drawLine(x, 17, x, 11);
        break;
    default: {
        // fromUtf8 expects the theta as UTF-8 bytes, so the compiler's execution character set
        // must be UTF-8 for the phase button to read properly.
        const char* t = numero == kG ? "G" : (numero == kH ? "H" : (numero == kTheta ? "\u03B8" : "?"));
        f.setBold(numero == kAide);
        g.setFont(f);
        g.drawText(QRect(0, 0, 25, 25), Qt::AlignCenter, QString::fromUtf8(t));
        break;
    }
    }
    return p;
}

// comportement is 1 for the cursor button, whose Value() is read as an on/off state, and 0 for the
// buttons that only run their Action. The button belongs to parent, which deletes it.
CBoutonPalette* NouveauBouton(QWidget* parent, Image image, int comportement, int x, int y, const char* aide) {
    auto* b = new CBoutonPalette(parent);
    b->numeroOutil = 1;
    b->comportement = comportement;
    b->imageInitiale = ImageBouton(image);
    b->setToolTip(aide);
    b->move(x, y);
    b->resize(27, 27);
    return b;
}

// Stands in for gMenuSurgissant when that is not set, and follows the same contract: the index of
// the chosen item, or -1. coche is the index of the item shown checked.
int MenuParDefaut(QWidget* parent, const std::vector<std::string>& items, int coche) {
    QMenu menu(parent);
    std::vector<QAction*> actions;
    for (size_t i = 0; i < items.size(); ++i) {
        QAction* a = menu.addAction(QString::fromStdString(items[i]));
        a->setCheckable(true);
        a->setChecked(static_cast<int>(i) == coche);
        actions.push_back(a);
    }
    // exec() blocks until the menu closes and gives nullptr when it is dismissed. That matches
    // none of the stored actions, so the loop falls through to -1. Comparing actions rather than
    // texts keeps the index right even if two items read the same.
    QAction* choix = menu.exec(QCursor::pos());
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == choix) return static_cast<int>(i);
    return -1;
}

} // namespace

// The panel keeps the address of the grapher, not a copy. The widget is still hidden at this
// point, so the resize below delivers no event before the children exist; resizeEvent would
// otherwise reach null controls.
ConteneurGrapheBode::ConteneurGrapheBode(CGrapheurBode& grapheur, QWidget* parent) : CConteneurInstrument(parent) {
    instrument = &grapheur;
    aUneBarreDeTitre = true;
    caseFermetureVisible = true;
    setFocusPolicy(Qt::ClickFocus);
    resize(345, 330);

    CanvasGrapheBode = new CCanvasSelecteurRectangle(this);
    CanvasGrapheBode->setObjectName("CanvasGrapheBode");
    // A press on a child widget does not necessarily reach mousePressEvent of the panel, so the
    // filter lets eventFilter mark the panel active on such presses.
    CanvasGrapheBode->installEventFilter(this);
    StaticTextTitre = new QLabel("---", this);
    StaticTextTitre->setObjectName("StaticTextTitre");
    StaticTextTitre->setAlignment(Qt::AlignCenter);
    QFont police(QString::fromStdString(App::policeApplication));
    // setPixelSize needs a value above zero, hence 12 when the application's size is not set.
    police.setPixelSize(App::taillePoliceApplication > 0 ? App::taillePoliceApplication : 12);
    StaticTextTitre->setFont(police);
    CanvasDefinitionsTGPhi = new QWidget(this);
    CanvasDefinitionsTGPhi->setObjectName("CanvasDefinitionsTGPhi");
    // The strip is a plain QWidget with no paintEvent of its own; eventFilter catches its paint
    // events and draws it.
    CanvasDefinitionsTGPhi->installEventFilter(this);
    boutonCurseur = NouveauBouton(this, kCurseur, 1, 3, 173, "Cursor");
    boutonTypeEchelle = NouveauBouton(this, kTypeEchelle, 0, 3, 76, "Frequency axis");
    boutonSelectionCourbe = NouveauBouton(this, kG, 0, 3, 113, "Vertical axis");
    boutonAideBode = NouveauBouton(this, kAide, 0, 3, 237, "Help");
    boutonCurseur->Action = [this] { boutonCurseur_Action(); };
    boutonTypeEchelle->Action = [this] { boutonTypeEchelle_Action(); };
    boutonSelectionCourbe->Action = [this] { boutonSelectionCourbe_Action(); };
    boutonAideBode->Action = [this] { boutonAideBode_Action(); };

    CanvasGrapheBode->RectangleClique = [this](int32_t r) { CanvasGrapheBode_RectangleClique(r); };
    // The last argument tells the grapher whether the drag is still going on (false) or has just
    // ended (true, below).
    CanvasGrapheBode->DragSouris = [this](int32_t dx, int32_t dy) {
        if (auto* g = GetGrapheur()) g->DeplacementPositionOrigine(dx, dy, false);
    };
    CanvasGrapheBode->FinDragSouris = [this](int32_t dx, int32_t dy) {
        if (auto* g = GetGrapheur()) g->DeplacementPositionOrigine(dx, dy, true);
    };
    CanvasGrapheBode->MouseMove = [this](int32_t x, int32_t y) { CanvasGrapheBode_MouseMove(x, y); };
    CanvasGrapheBode->MouseDown = [this](int32_t x, int32_t y) { return CanvasGrapheBode_MouseDown(x, y); };
    CanvasGrapheBode->MouseExit = [this] {
        CanvasGrapheBode->unsetCursor();
        curseur.Sortie(*CanvasGrapheBode);
    };
    CanvasGrapheBode->FinDessin = [this](platform::Graphics& g) { CanvasGrapheBode_FinDessin(g); };
    CanvasGrapheBode->MouseDownOptionKey = [this](int32_t x, int32_t y) { CanvasGrapheBode_MouseDownOptionKey(x, y); };
    // A hidden widget gets its resize event only when it is about to be shown, so the controls are
    // given their first places here.
    DisposerControles();
}

ConteneurGrapheBode::~ConteneurGrapheBode() {
    // Another panel may have become active since, and its pointer must then be left alone.
    if (gPanneauActif == this) gPanneauActif = nullptr;
}

ConteneurGrapheBode* ConteneurGrapheBode::PanneauActif() { return gPanneauActif; }

// Gives nullptr when no instrument is attached or when it is of another class, which is why the
// callers test the result.
CGrapheurBode* ConteneurGrapheBode::GetGrapheur() const { return dynamic_cast<CGrapheurBode*>(instrument); }

// Places the controls from the panel's present size. At the initial 345 by 330 the canvas is 310
// by 250 at (30, 76), and the strip covers rows 28 to 77. The lower bounds of 0 keep a very small
// panel from asking for negative sizes.
void ConteneurGrapheBode::DisposerControles() {
    const int w = width(), h = height();
    CanvasGrapheBode->setGeometry(30, 76, std::max(0, w - 35), std::max(0, h - 80));
    StaticTextTitre->setGeometry(30, 7, std::max(0, w - 63), 18);
    CanvasDefinitionsTGPhi->setGeometry(30, 28, std::max(0, w - 35), 50);
    // The graph picture lies over the strip's last two rows, as in the design.
    CanvasGrapheBode->raise();
}

// Order matters: the strip's group must exist before CreationGraphe, since a refresh that comes
// back during that call goes through MiseAJourDefinitionTGPhi, which gives up without the group.
// The graph is created at the canvas's present size.
void ConteneurGrapheBode::FinInstallation() {
    installe = true;
    gPanneauActif = this;
    definitionTGPhi2D = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(definitionTGPhi2D, "0000002");
    if (auto* g = GetGrapheur()) g->CreationGraphe(CanvasGrapheBode->width(), CanvasGrapheBode->height(), 0);
}

void ConteneurGrapheBode::resizeEvent(QResizeEvent* e) {
    CConteneurInstrument::resizeEvent(e);
    DisposerControles();
    // Until FinInstallation has run there is no graph to resize; it will read the canvas size
    // itself.
    if (!installe) return;
    if (auto* g = GetGrapheur()) g->ChangementDimensions(CanvasGrapheBode->width(), CanvasGrapheBode->height(), 0);
}

// This panel has no place for a parameter picture, so the second argument is ignored.
void ConteneurGrapheBode::SetImagesGrapheEtParametre(std::shared_ptr<platform::Picture> image,
                                                     std::shared_ptr<platform::Picture>) {
    MiseAjourControles(std::move(image));
}

void ConteneurGrapheBode::GrapheModifie() { MiseAjourControles(nullptr); }

// The title stays at this text until MiseAjourControles writes the axis names. repaint() paints at
// once, whereas update() would only queue the painting until control is back in the event loop,
// too late to announce a calculation.
void ConteneurGrapheBode::DebutCalculsGraphe() {
    StaticTextTitre->setText(kTitreCalcul);
    repaint();
}

void ConteneurGrapheBode::RedessinerCanvasGraphe() { CanvasGrapheBode->update(); }

// Common end of all refreshes; image may be null when there is no new picture to hand over. The
// selection rectangles are asked of the grapher again each time, because the scale labels can move
// with the graph.
void ConteneurGrapheBode::MiseAjourControles(std::shared_ptr<platform::Picture> image) {
    CGrapheurBode* g = GetGrapheur();
    if (g == nullptr) return;
    // The mouse handlers pass the button's Value() on to curseur, so the two are reset together;
    // resetting one alone would let them disagree.
    boutonCurseur->Reset();
    curseur.Desactiver();
    CanvasGrapheBode->unsetCursor();
    MiseAJourDefinitionTGPhi();
    CanvasGrapheBode->Initialisation(g->RectanglesDeSelectionGraphe(), std::move(image), true);
    const auto n = g->GetNotationsAxes();
    // Entry 0 names the horizontal axis and entry 1 the vertical one, hence the reversed order.
    // With fewer than two names the title is left as it was.
    if (n.size() >= 2) StaticTextTitre->setText(QString::fromStdString(n[1] + " vs " + n[0]));
    ImageCourbeSelonType();
    update();
}

// Changes the button's picture only when the quantity changes. The constructor gives the button
// the G picture and imageCourbe starts at 1, so the two agree from the start; a change to either
// default must be made in both.
void ConteneurGrapheBode::ImageCourbeSelonType() {
    CGrapheurBode* g = GetGrapheur();
    if (g == nullptr || !g->graphe) return;
    const int type = g->GetTypeGraphe();
    // The phase has one picture for both axis kinds: types 3 and 4 give 3, type 2 gives 2 (H), and
    // anything else gives 1 (G).
    const int image = (type == 3 || type == 4) ? 3 : (type == 2 ? 2 : 1);
    if (image == imageCourbe) return;
    imageCourbe = image;
    boutonSelectionCourbe->SetImage(ImageBouton(image == 3 ? kTheta : (image == 2 ? kH : kG)));
    boutonSelectionCourbe->update();
}

// ------------------------------------------------------------------ definitions strip

void ConteneurGrapheBode::MiseAJourDefinitionTGPhi() {
    // The group is created by FinInstallation. It is emptied and refilled on each refresh, never
    // replaced here.
    if (!definitionTGPhi2D) return;
    while (definitionTGPhi2D->Count() > 0) definitionTGPhi2D->Remove(0);
    const int w = CanvasDefinitionsTGPhi->width(), h = CanvasDefinitionsTGPhi->height();
    auto fond = std::make_shared<platform::RectShape>();
    CAssertion::ObjetExistant(fond, "0000002");
    // The rectangle is placed by its centre: half the width and half the height make it cover the
    // strip exactly.
    fond->SetX(w / 2.0);
    fond->SetY(h / 2.0);
    fond->Width = w;
    fond->Height = h;
    fond->Border = 0;
    fond->Fill = 100;
    fond->FillColor = platform::Color(0xFF, 0xFF, 0xFF);
    definitionTGPhi2D->Append(fond);
    CGrapheurBode* g = GetGrapheur();
    const auto n = g ? g->NotationsTensionsEntreeSortie() : std::vector<std::string>{};
    // n is empty when g is null, so the size test must come first: it stops the evaluation before
    // g->graphe is read. Without exactly two voltage names, or without a graph, the strip stays
    // blank white.
    if (n.size() != 2 || !g->graphe) {
        CanvasDefinitionsTGPhi->update();
        return;
    }
    const std::string& entree = n[0];
    const std::string& sortie = n[1];
    CCreateurFormule2D createur;
    CEditeurTexte2D editeur;
    std::shared_ptr<CElement2D> e;
    const int type = g->GetTypeGraphe();
    // Entry 0 is the input and entry 1 the output. With names u1 and u2, type 1 gives "G = 20
    // log(u2rms/u1rms)" and type 2 "H = u2rms/u1rms"; the phase types get a plain sentence instead
    // of a formula.
    if (type == 1) e = createur.ElementFormule2D("G = 20 log(" + sortie + "rms" + "/" + entree + "rms" + ")");
    else if (type == 2) e = createur.ElementFormule2D("H = " + sortie + "rms" + "/" + entree + "rms");
    else
        e = editeur.CreerElementTexte(ConstantesApp::gPhi + " : " + "phase difference between " + sortie + " and " +
                                          entree,
                                      CanvasGrapheBode->width(), CanvasGrapheBode->height(), nullptr);
    if (e) {
        // Centres the element by a relative move, which counts on it being created at the origin.
        // A 110-pixel formula in a 310-pixel strip moves right by 100; one wider than the strip
        // gets a negative offset and overflows equally on both sides.
        e->DeplacerDe((w - e->Largeur()) / 2, (h - e->Hauteur()) / 2);
        definitionTGPhi2D->Append(e->GetRep2D());
    }
    CanvasDefinitionsTGPhi->update();
}

// Must run during a paint event of the strip, as Qt does not allow a QPainter on a widget at other
// times. eventFilter is the caller that ensures this.
void ConteneurGrapheBode::PeindreDefinitions() {
    if (!definitionTGPhi2D) return;
    QPainter p(CanvasDefinitionsTGPhi);
    platform::QtGraphics g(&p, CanvasDefinitionsTGPhi->width(), CanvasDefinitionsTGPhi->height());
    g.DrawObject(*definitionTGPhi2D, 0, 0);
}

// ------------------------------------------------------------------ commands

void ConteneurGrapheBode::boutonTypeEchelle_Action() {
    CGrapheurBode* g = GetGrapheur();
    if (g == nullptr || !g->graphe) return;
    const int type = g->GetTypeGraphe();
    // The four types are 1 for G on a logarithmic axis, 2 for H on a linear axis, 3 for the phase
    // on a logarithmic axis and 4 for the phase on a linear axis.
    const bool log = type == 1 || type == 3, phase = type == 3 || type == 4;
    auto menu = gMenuSurgissant ? gMenuSurgissant : MenuParDefaut;
    const int choix = menu(this, {"Linear frequency axis", "Logarithmic frequency axis"}, log ? 1 : 0);
    // A dismissed menu, or a choice of the item already checked, leaves the graph alone and spares
    // a new calculation.
    if (choix < 0 || choix == (log ? 1 : 0)) return;
    // Switches the axis and keeps the phase if it was plotted: 3 and 4 swap. Otherwise 1 and 2
    // swap, so G becomes H when the axis turns linear, and H becomes G when it turns logarithmic.
    g->SetTypeGraphe(log ? (phase ? 4 : 2) : (phase ? 3 : 1));
}

void ConteneurGrapheBode::boutonSelectionCourbe_Action() {
    CGrapheurBode* g = GetGrapheur();
    if (g == nullptr || !g->graphe) return;
    const int type = g->GetTypeGraphe();
    const bool log = type == 1 || type == 3, phase = type == 3 || type == 4;
    auto menu = gMenuSurgissant ? gMenuSurgissant : MenuParDefaut;
    // Of G and H, only the one that goes with the present axis is offered, so this menu never
    // changes the axis.
    const int choix = menu(this, {log ? "G" : "H", ConstantesApp::gPhi}, phase ? 1 : 0);
    if (choix < 0 || choix == (phase ? 1 : 0)) return;
    // The axis is kept: from type 2 (H, linear), choosing the phase gives 4, and going back gives
    // 2 again.
    g->SetTypeGraphe(choix == 1 ? (log ? 3 : 4) : (log ? 1 : 2));
    // Costs nothing if the type change has already refreshed the panel, since an unchanged picture
    // returns early.
    ImageCourbeSelonType();
}

void ConteneurGrapheBode::boutonAideBode_Action() { App::AfficherAideZandrup("Frequency response"); }

std::shared_ptr<CRectangle> ConteneurGrapheBode::AncreEcran(int32_t typeAxe) const {
    CGrapheurBode* g = GetGrapheur();
    std::shared_ptr<CRectangle> r = g ? g->RectangleEtiquetteEchelle(typeAxe) : nullptr;
    if (!r) r = std::make_shared<CRectangle>(0, 0, CanvasGrapheBode->width(), CanvasGrapheBode->height());
    CAssertion::ObjetExistant(r, "0000002");
    // Only the corner needs converting; the size is the same on screen. A label at (10, 20) in a
    // canvas whose corner is at (500, 300) gives (510, 320).
    const QPoint coin = CanvasGrapheBode->mapToGlobal(QPoint(r->gauche(), r->haut()));
    return std::make_shared<CRectangle>(coin.x(), coin.y(), r->largeur(), r->hauteur());
}

void ConteneurGrapheBode::SelectionEchelleAxe(int32_t typeAxe) {
    if (CGrapheurBode* g = GetGrapheur()) ModuleDialoguesGraphe::SelectionCalibreAxe(*g, typeAxe, this, CanvasGrapheBode);
}

void ConteneurGrapheBode::SelectionLimitesAxeLogFrequence() {
    CGrapheurBode* g = GetGrapheur();
    if (g == nullptr) return;
    const int type = g->GetTypeGraphe();
    // Limits in frequency exist for the logarithmic types only. CanvasGrapheBode_RectangleClique
    // tests the type before calling; any other caller must do the same.
    CAssertion::CodeCorrect(type == 1 || type == 3, "0904081");
    auto limites = g->GetLimitesAxeLogFrequence();
    if (!limites) return;
    DialogueSelectionLimitesAxeLogFrequence dialogue(this);
    dialogue.Initialisation(limites, *AncreEcran(ModuleCourbes::Horizontal));
    dialogue.exec();
    // The dialogue was given this same object, and its modifiees flag tells, once exec() has
    // returned, whether the graph has to follow.
    if (limites->modifiees) g->ChangementLimitesAxeLogFrequence(*limites);
}

// Fills two clipboards: the application's own with the element's data, for pasting into its
// documents, and the system's with a picture. Either can be skipped without stopping the other.
bool ConteneurGrapheBode::_EditionCopierLaCourbe_Action() {
    CGrapheurBode* g = GetGrapheur();
    if (g == nullptr || !g->graphe) return false;
    const std::string texte = g->DonneesGroupeElement2DGraphe();
    if (!texte.empty() && CPressePapierZandrup::pressePapier)
        CPressePapierZandrup::pressePapier->StockerDonneesGroupeElementsDoc2D(texte);
    if (auto image = g->ImageDuGraphe()) platform::SetClipboardPicture(*image);
    return false;
}

// ------------------------------------------------------------------ mouse

void ConteneurGrapheBode::CanvasGrapheBode_RectangleClique(int32_t reference) {
    CGrapheurBode* g = GetGrapheur();
    if (g == nullptr || !g->graphe) return;
    // Reference 3 is the horizontal scale label and 4 the vertical one. A logarithmic frequency
    // axis is set by its limits, a linear one by its calibre.
    if (reference == 3) {
        const int type = g->GetTypeGraphe();
        if (type == 1 || type == 3) SelectionLimitesAxeLogFrequence();
        else SelectionEchelleAxe(ModuleCourbes::Horizontal);
    } else if (reference == 4) {
        SelectionEchelleAxe(ModuleCourbes::Vertical);
    }
}

// While the cursor tool is on, the canvas is made inactive so that the mouse serves the cursor;
// turning the tool off undoes both and restores the mouse shape.
void ConteneurGrapheBode::boutonCurseur_Action() {
    if (boutonCurseur->Value()) {
        curseur.Activer();
        CanvasGrapheBode->setActif(false);
        return;
    }
    if (curseur.Desactiver()) CanvasGrapheBode->update();
    CanvasGrapheBode->setActif(true);
    CanvasGrapheBode->unsetCursor();
}

void ConteneurGrapheBode::CanvasGrapheBode_MouseMove(int32_t x, int32_t y) {
    const CGrapheurBode* g = GetGrapheur();
    // curseur gets a null grapher when there is no graph, here and in MiseAJourEtiquetteCurseur,
    // so it never sees a grapher without one.
    curseur.Deplacement(*CanvasGrapheBode, g && g->graphe ? g : nullptr, boutonCurseur->Value(), x, y);
}

void ConteneurGrapheBode::MiseAJourEtiquetteCurseur(int32_t x, int32_t y) {
    const CGrapheurBode* g = GetGrapheur();
    curseur.MiseAJour(g && g->graphe ? g : nullptr, x, y);
}

std::shared_ptr<CEtiquetteCoordonnees> ConteneurGrapheBode::EtiquetteCoordonneeContenantLaPosition(int32_t x,
                                                                                                 int32_t y) const {
    return curseur.EpingleeContenantLaPosition(x, y);
}

bool ConteneurGrapheBode::CanvasGrapheBode_MouseDown(int32_t x, int32_t y) {
    curseur.Clic(*CanvasGrapheBode, boutonCurseur->Value(), x, y);
    return false;
}

// The canvas calls this at the end of its drawing, so the coordinate labels lie over the graph
// picture.
void ConteneurGrapheBode::CanvasGrapheBode_FinDessin(platform::Graphics& g) {
    curseur.Dessiner(g, boutonCurseur->Value());
}

void ConteneurGrapheBode::CanvasGrapheBode_MouseDownOptionKey(int32_t, int32_t) {
    CGrapheurBode* g = GetGrapheur();
    if (g == nullptr || !g->graphe) return;
    const std::string donnees = g->DonneesElement2DGraphe();
    if (donnees.empty()) return;
    // The element read back, as a drop will read it, gives the drag picture.
    std::shared_ptr<platform::Picture> image;
    {
        CObjectStream flux(donnees);
        auto objet = flux.ReadObject("CElement2D");
        flux.Close();
        // The error flag is read after Close() so that it also covers the closing. If the reading
        // fails the drag still takes place, only without a picture.
        if (auto e = std::dynamic_pointer_cast<CElement2D>(objet); e && !flux.AnErrorOccurred()) image = e->ImageBitMap();
    }
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    mime->setData("zqnG", QByteArray::fromStdString(donnees));
    // The QDrag takes ownership of mime, which must not be deleted here.
    drag->setMimeData(mime);
    if (image) drag->setPixmap(QPixmap::fromImage(platform::ToQImage(*image)));
    drag->setDragCursor(QCursor(Qt::ClosedHandCursor).pixmap(), Qt::CopyAction);
    // exec() does not return until the drop or the cancellation. Only a copy is offered, so the
    // graph stays in its panel.
    drag->exec(Qt::CopyAction);
}

// ------------------------------------------------------------------ focus and painting

void ConteneurGrapheBode::focusInEvent(QFocusEvent* e) {
    gPanneauActif = this;
    CConteneurInstrument::focusInEvent(e);
}

void ConteneurGrapheBode::mousePressEvent(QMouseEvent* e) {
    gPanneauActif = this;
    CConteneurInstrument::mousePressEvent(e);
}

bool ConteneurGrapheBode::eventFilter(QObject* o, QEvent* e) {
    // Returning true ends the event here, so the widget's own painting does not follow and cover
    // or repeat the strip.
    if (o == CanvasDefinitionsTGPhi && e->type() == QEvent::Paint) {
        PeindreDefinitions();
        return true;
    }
    // The press is only noted; it goes on to the child, which still handles it.
    if (e->type() == QEvent::MouseButtonPress) gPanneauActif = this;
    return CConteneurInstrument::eventFilter(o, e);
}
