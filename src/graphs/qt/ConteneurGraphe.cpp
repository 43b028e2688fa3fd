/*
 * Runs the panel of a graph instrument: events from its canvases and buttons become calls on the
 * instrument, whose pictures and notations come back through MiseAjourControles. That update
 * switches the cursor and legend modes off, so resizeEvent notes them first and restores them
 * afterwards. FinInstallation creates the graph at the canvas sizes; until it has run, a resize
 * just lays out the controls. The cursor labels and the legend are not part of the graph picture:
 * they are drawn over it at the end of a canvas paint, depending on their buttons.
 */
#include "graphs/qt/ConteneurGraphe.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "circuit/CPressePapierZandrup.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CInstrument.h"
#include "editor/CBoutonPalette.h"
#include "geometry/CPoint.h"
#include "geometry/CPosition.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/CGrapheur.h"
#include "graphs/CLegendeGraphe.h"
#include "graphs/ModuleCourbes.h"
#include "graphs/qt/CCanvasSelecteurRectangle.h"
#include "graphs/qt/DialogueDefinitionGraphe.h"
#include "graphs/qt/DialogueLimitesParametre.h"
#include "graphs/qt/DialogueSelectionCalibre.h"
#include "graphs/qt/ModuleDialoguesGraphe.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"
#include "platform/Picture.h"
#include "platform/qt/QtGraphics.h"

namespace {

// Shared by all graph panels and not an owner: DevenirActif sets it and the destructor clears it,
// so it does not outlive its panel.
ConteneurGraphe* gPanneauActif = nullptr;

// The pictures of the four buttons, drawn in grey on white.
QPixmap ImageBouton(int numero) {
    QPixmap p(25, 25);
    p.fill(Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(QPen(QColor(70, 70, 70), 1.5));
    switch (numero) {
    case 0: // axes with a curve
        g.drawLine(5, 20, 21, 20);
        g.drawLine(5, 20, 5, 4);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // this one starts at 30 degrees and spans 120, the top of the ellipse.
        g.drawArc(5, 6, 18, 22, 30 * 16, 120 * 16);
        break;
    case 1: // cross-hair
        g.drawLine(12, 3, 12, 21);
        g.drawLine(3, 12, 21, 12);
        g.drawEllipse(QPoint(12, 12), 5, 5);
        break;
    case 2: // legend box with two lines
        g.drawRect(4, 5, 17, 15);
        g.setPen(QPen(QColor(200, 0, 0), 2));
        g.drawLine(7, 10, 12, 10);
        g.setPen(QPen(QColor(0, 0, 200), 2));
        g.drawLine(7, 15, 12, 15);
        break;
    default: {
        QFont f = g.font();
        f.setBold(true);
        f.setPixelSize(16);
        g.setFont(f);
        g.drawText(QRect(0, 0, 25, 25), Qt::AlignCenter, "?");
        break;
    }
    }
    return p;
}

// The number picks both the tool number and the picture. Callers pass behaviour 1 for the two
// buttons whose Value is read as a mode (cursor, legend) and 0 for the two that run a command. The
// parent widget owns the button.
CBoutonPalette* NouveauBouton(QWidget* parent, int numero, int comportement, int x, int y, const char* aide) {
    auto* b = new CBoutonPalette(parent);
    b->numeroOutil = numero;
    b->comportement = comportement;
    b->imageInitiale = ImageBouton(numero);
    b->setToolTip(aide);
    b->move(x, y);
    b->resize(27, 27);
    return b;
}

} // namespace

ConteneurGraphe::ConteneurGraphe(CGrapheur& grapheur, QWidget* parent) : CConteneurInstrument(parent) {
    instrument = &grapheur;
    caseFermetureVisible = true;
    aUneBarreDeTitre = true;
    setFocusPolicy(Qt::ClickFocus);
    resize(345, 330);

    StaticTextTitre = new QLabel(kTitreAxe, this);
    StaticTextTitre->setObjectName("StaticTextTitre");
    StaticTextTitre->setAlignment(Qt::AlignCenter);
    QFont police(QString::fromStdString(App::policeApplication));
    // Qt refuses a pixel size of zero or less, hence the fallback to 12.
    police.setPixelSize(App::taillePoliceApplication > 0 ? App::taillePoliceApplication : 12);
    StaticTextTitre->setFont(police);

    canvasParametre = new CCanvasSelecteurRectangle(this);
    canvasParametre->setObjectName("canvasParametre");
    canvasParametre->hide();
    CanvasGraphe = new CCanvasSelecteurRectangle(this);
    CanvasGraphe->setObjectName("CanvasGraphe");
    // A press on a canvas goes to that child widget first, so the filter is what lets it make this
    // panel the active one.
    CanvasGraphe->installEventFilter(this);
    canvasParametre->installEventFilter(this);

    boutonDefinition = NouveauBouton(this, 0, 0, 3, 113, "Define graph");
    boutonCurseur = NouveauBouton(this, 1, 1, 3, 152, "Cursor coordinates");
    boutonLegende = NouveauBouton(this, 2, 1, 3, 191, "Legend");
    boutonAideCourbe = NouveauBouton(this, 3, 0, 5, 229, "Help");
    boutonDefinition->Action = [this] { boutonDefinition_Action(); };
    boutonCurseur->Action = [this] { boutonCurseur_Action(); };
    boutonLegende->Action = [this] { boutonLegende_Action(); };
    boutonAideCourbe->Action = [this] { boutonAideCourbe_Action(); };
    // Both stay disabled until MiseAjourControles finds a defined graph.
    boutonCurseur->setEnabled(false);
    boutonLegende->setEnabled(false);

    menuNotationAxe = new QMenu(this);
    QObject::connect(menuNotationAxe, &QMenu::triggered, this,
                     [this](QAction* a) { menuNotationAxe_Action(a->text().toStdString()); });

    CanvasGraphe->RectangleClique = [this](int32_t r) { CanvasGraphe_RectangleClique(r); };
    // The last argument tells a drag under way (false) from its end (true).
    CanvasGraphe->DragSouris = [this](int32_t dx, int32_t dy) {
        if (auto* g = GetGrapheur()) g->DeplacementPositionOrigine(dx, dy, false);
    };
    CanvasGraphe->FinDragSouris = [this](int32_t dx, int32_t dy) {
        if (auto* g = GetGrapheur()) g->DeplacementPositionOrigine(dx, dy, true);
    };
    CanvasGraphe->MouseMove = [this](int32_t x, int32_t y) { CanvasGraphe_MouseMove(x, y); };
    CanvasGraphe->MouseDown = [this](int32_t x, int32_t y) { return CanvasGraphe_MouseDown(x, y); };
    CanvasGraphe->MouseDrag = [this](int32_t x, int32_t y) { CanvasGraphe_MouseDrag(x, y); };
    CanvasGraphe->MouseExit = [this] {
        CanvasGraphe->unsetCursor();
        curseur.Sortie(*CanvasGraphe);
    };
    CanvasGraphe->FinDessin = [this](platform::Graphics& g) { CanvasGraphe_FinDessin(g); };
    CanvasGraphe->MouseDownOptionKey = [this](int32_t x, int32_t y) { CanvasGraphe_MouseDownOptionKey(x, y); };
    canvasParametre->RectangleClique = [this](int32_t r) { canvasParametre_RectangleClique(r); };
    DisposerControles();
}

ConteneurGraphe::~ConteneurGraphe() {
    // Another panel may have become active since, and its pointer must stay.
    if (gPanneauActif == this) gPanneauActif = nullptr;
}

// Gives nullptr when no instrument is attached or when it is not a graph, which is why the callers
// test the result.
CGrapheur* ConteneurGraphe::GetGrapheur() const { return dynamic_cast<CGrapheur*>(instrument); }

ConteneurGraphe* ConteneurGraphe::PanneauActif() { return gPanneauActif; }

void ConteneurGraphe::DevenirActif() { gPanneauActif = this; }

// The left margin of 30 is the button column (x = 3 plus a width of 27). At 345 by 330 the graph
// canvas gets 345 - 35 = 310 by 330 - 50 = 280. The lower bound of 0 keeps a very small panel from
// giving negative sizes.
void ConteneurGraphe::DisposerControles() {
    const int w = width(), h = height();
    StaticTextTitre->setGeometry(30, 7, std::max(0, w - 30 - 33), 18);
    canvasParametre->setGeometry(30, 27, std::max(0, w - 30 - 5), 20);
    CanvasGraphe->setGeometry(30, 46, std::max(0, w - 30 - 5), std::max(0, h - 46 - 4));
}

void ConteneurGraphe::FinInstallation() {
    // From here on resizeEvent passes new sizes to the instrument; before this there is no graph
    // to resize.
    installe = true;
    DevenirActif();
    if (auto* g = GetGrapheur())
        g->CreationGraphe(CanvasGraphe->width(), CanvasGraphe->height(), canvasParametre->height());
    if (CInstrument::RegimeAC()) {
        boutonLegende->setEnabled(false);
        boutonLegende->hide();
    }
}

void ConteneurGraphe::DessinerConteneur(QPainter& g) {
    CConteneurInstrument::DessinerConteneur(g);
    // A hidden parameter strip no longer paints its band, so the panel fills it. isHidden looks at
    // the strip's own state, whereas isVisible would also be false while the panel itself is not
    // shown.
    if (canvasParametre->isHidden()) g.fillRect(canvasParametre->geometry(), Qt::white);
}

void ConteneurGraphe::SetImagesGrapheEtParametre(std::shared_ptr<platform::Picture> imageGraphe,
                                                 std::shared_ptr<platform::Picture> imageParametre) {
    MiseAjourControles(std::move(imageGraphe), std::move(imageParametre));
}

// With no pictures passed, both canvases are set up again without one, and the cursor and legend
// modes are dropped as in any update.
void ConteneurGraphe::GrapheModifie() { MiseAjourControles(nullptr, nullptr); }

void ConteneurGraphe::DebutCalculsGraphe() {
    StaticTextTitre->setText(kTitreCalcul);
    // repaint draws at once; update would wait for the event loop, which a computation in this
    // thread would hold up. The next MiseAjourControles replaces the title.
    repaint();
}

void ConteneurGraphe::MiseAjourControles(std::shared_ptr<platform::Picture> imageGraphe,
                                         std::shared_ptr<platform::Picture> imageParametre) {
    CGrapheur* g = GetGrapheur();
    if (g == nullptr) return;
    const bool defini = g->GrapheDefini();
    const bool parametre = g->GrapheParametre();
    const bool legendeDedans = g->LegendeContenueDansGraphe();
    // The pinned labels sit at pixel positions of the former picture, so the cursor goes off with
    // its labels and the legend with its pointer. A caller that wants them back has to save them
    // before this.
    boutonCurseur->Reset();
    curseur.Desactiver();
    boutonLegende->Reset();
    legende.reset();
    boutonCurseur->setEnabled(defini);
    // The legend button needs more than a defined graph: the legend must also fit inside it.
    boutonLegende->setEnabled(defini && legendeDedans);
    CanvasGraphe->Initialisation(g->RectanglesDeSelectionGraphe(), std::move(imageGraphe), true);
    canvasParametre->Initialisation(g->RectanglesDeSelectionParametre(), std::move(imageParametre), true);
    canvasParametre->setVisible(parametre);
    const std::vector<std::string> n = g->GetNotationsAxes();
    // An index past the end reads as an empty notation, so a short list is harmless. With more
    // than three entries the axes are read from indices 1, 2 and 3, otherwise from 0, 1 and 2.
    auto notation = [&n](size_t i) { return i < n.size() ? n[i] : std::string(); };
    // The list holds the horizontal, vertical and parameter notations in that order.
    const std::string h = notation(n.size() > 3 ? 1 : 0), v = notation(n.size() > 3 ? 2 : 1),
                      p = notation(n.size() > 3 ? 3 : 2);
    std::string titre;
    if (defini) titre = v + " vs " + h;
    else if (!h.empty() && !v.empty() && p.empty()) titre = kTitreParametre;
    else titre = kTitreAxe;
    StaticTextTitre->setText(QString::fromStdString(titre));
    update();
}

void ConteneurGraphe::resizeEvent(QResizeEvent* e) {
    CConteneurInstrument::resizeEvent(e);
    DisposerControles();
    if (!installe) return;
    CGrapheur* g = GetGrapheur();
    if (g == nullptr) return;
    // Read before ChangementDimensions, because an update coming back through MiseAjourControles
    // resets both buttons. The copied vector keeps the pinned labels alive while the cursor drops
    // its own.
    const bool avecCurseur = boutonCurseur->Value();
    const bool avecLegende = boutonLegende->Value();
    std::vector<std::shared_ptr<CEtiquetteCoordonnees>> gardees;
    if (avecCurseur) gardees = curseur.etiquetteCoordonnee;
    g->ChangementDimensions(CanvasGraphe->width(), CanvasGraphe->height(), canvasParametre->height());
    if (avecCurseur) {
        // The mode comes back first and the pinned labels after it, since switching the cursor on
        // starts it afresh.
        if (!boutonCurseur->Value()) boutonCurseur->Clic();
        for (const auto& e2 : gardees) {
            curseur.etiquetteCoordonnee.push_back(e2);
            // A label keeps its graph values, and its pixel position is worked out again for the
            // new size, then its lines are moved clear of the curves. A point with no pixel in the
            // new picture leaves the label where it was.
            if (auto p = g->PointGrapheToPixelImage(CPoint(e2->GetValeurX(), e2->GetValeurY()))) {
                e2->SetPosition(p->i, p->j);
                CCurseurCoordonnees::PlacerHorsDesObstacles(*g, *e2);
            }
        }
    }
    // The new size may leave no room for the legend; its button is then disabled and the legend
    // stays off.
    if (avecLegende && !boutonLegende->Value() && boutonLegende->isEnabled()) boutonLegende->Clic();
}

void ConteneurGraphe::ActiverCanvas(bool actif) {
    CanvasGraphe->setActif(actif);
    canvasParametre->setActif(actif);
}

// ------------------------------------------------------------------ commands

void ConteneurGraphe::SelectionNotationAxe(int32_t typeAxe) {
    menuNotationAxe->clear();
    CGrapheur* g = GetGrapheur();
    std::vector<std::string> liste;
    if (g && (typeAxe == ModuleCourbes::Horizontal || typeAxe == ModuleCourbes::Vertical))
        liste = g->NotationsXYUtilisables();
    else if (g && typeAxe == ModuleCourbes::Parametre)
        liste = g->NotationsParametreUtilisables();
    // The old entries are already cleared, so a beep leaves no stale menu behind, and menuTypeAxe
    // keeps its former value.
    if (liste.empty()) {
        platform::Beep();
        return;
    }
    for (const auto& n : liste) menuNotationAxe->addAction(QString::fromStdString(n));
    // The menu returns just a text, and later, so the axis it was opened for has to be remembered
    // here.
    menuTypeAxe = typeAxe;
    menuNotationAxe->popup(QCursor::pos());
}

void ConteneurGraphe::menuNotationAxe_Action(const std::string& texte) {
    if (auto* g = GetGrapheur()) g->DefinirNotationAxe(texte, menuTypeAxe);
}

void ConteneurGraphe::boutonCurseur_Action() {
    if (boutonCurseur->Value()) {
        curseur.Activer();
        // The canvases' own selection is off while either mode is on, so leaving one mode turns it
        // back on only if the other is off too.
        ActiverCanvas(false);
        return;
    }
    if (curseur.Desactiver()) CanvasGraphe->update();
    if (!boutonLegende->Value()) ActiverCanvas(true);
    CanvasGraphe->unsetCursor();
}

void ConteneurGraphe::boutonLegende_Action() {
    if (boutonLegende->Value()) {
        CGrapheur* g = GetGrapheur();
        legende = g ? g->GetLegende() : nullptr;
        // An empty legend, or one that does not fit the frame, is dropped although the button
        // stays down; code that uses the legend must therefore test the pointer as well as the
        // button.
        if (legende && (legende->estVide || !legende->estContenueDansCadre)) legende.reset();
        ActiverCanvas(false);
    } else {
        legende.reset();
        if (!boutonCurseur->Value()) ActiverCanvas(true);
    }
    CanvasGraphe->update();
}

void ConteneurGraphe::boutonAideCourbe_Action() { App::AfficherAideZandrup("Graphs"); }

bool ConteneurGraphe::_EditionCopierLaCourbe_Action() {
    CGrapheur* g = GetGrapheur();
    if (g == nullptr) return false;
    const std::string texte = g->DonneesGroupeElement2DGraphe();
    // The two clipboards are filled independently: without element data the picture is still
    // copied, and the other way round.
    if (!texte.empty() && CPressePapierZandrup::pressePapier)
        CPressePapierZandrup::pressePapier->StockerDonneesGroupeElementsDoc2D(texte);
    if (auto image = g->ImageDuGraphe()) platform::SetClipboardPicture(*image);
    return false;
}

void ConteneurGraphe::SelectionEchelleAxe(int32_t typeAxe) {
    if (CGrapheur* g = GetGrapheur()) ModuleDialoguesGraphe::SelectionCalibreAxe(*g, typeAxe, this, CanvasGraphe);
}

void ConteneurGraphe::SelectionLimitesParametre() {
    CGrapheur* g = GetGrapheur();
    if (g == nullptr) return;
    auto donnees = g->GetDonneesAxe(ModuleCourbes::Parametre);
    if (!donnees) return;
    DialogueLimitesParametre dialogue(this);
    dialogue.Initialisation(donnees);
    ModuleDialoguesGraphe::PlacerPresDe(&dialogue, canvasParametre);
    dialogue.exec();
    // The dialog edits the record itself, so the modified flag decides here, not the result of
    // exec.
    if (donnees->modifiees) g->ChangementLimitesAxe(*donnees);
}

void ConteneurGraphe::boutonDefinition_Action() {
    CGrapheur* g = GetGrapheur();
    if (g == nullptr) return;
    // While the cursor or legend is on, a press just switches the modes off; it takes a second
    // press to open the dialog.
    if (boutonCurseur->Value() || boutonLegende->Value()) {
        if (boutonCurseur->Value()) boutonCurseur->Clic();
        if (boutonLegende->Value()) boutonLegende->Clic();
        return;
    }
    const auto xy = g->NotationsXYUtilisables();
    const auto parametres = g->NotationsParametreUtilisables();
    // Both lists are needed, since a definition takes two axes and a parameter.
    if (xy.empty() || parametres.empty()) {
        platform::Beep();
        return;
    }
    const auto grandeurs = g->GrandeursDesNotationsXY();
    const auto unites = g->UnitesDesNotationsXY();
    auto x = g->GetDonneesAxe(ModuleCourbes::Horizontal);
    auto y = g->GetDonneesAxe(ModuleCourbes::Vertical);
    auto p = g->GetDonneesAxe(ModuleCourbes::Parametre);
    if (!x || !y || !p) return;
    DialogueDefinitionGraphe dialogue(this);
    dialogue.Initialisation(x, y, p, xy, parametres, grandeurs, unites);
    ModuleDialoguesGraphe::PlacerPresDe(&dialogue, this);
    // A refused definition comes back to the dialog with its reason; the user's
    // choice stays there for a correction or a Cancel.
    dialogue.validation = [g, x, y, p](std::string& raison) {
        // An untouched definition is accepted without asking the graph to define itself again.
        // Otherwise the graph decides, and its reason for refusing goes back through raison.
        if (!x->modifiees && !y->modifiees && !p->modifiees) return true;
        if (g->DefinitionGraphe(*x, *y, *p)) return true;
        raison = g->RaisonRefus();
        return false;
    };
    // exec blocks until the dialog closes, so the records and the graph pointer captured above are
    // used only during this call.
    dialogue.exec();
}

// ------------------------------------------------------------------ mouse

void ConteneurGraphe::CanvasGraphe_RectangleClique(int32_t reference) {
    // References 1 and 2 choose a notation, 3 and 4 a scale, horizontal before vertical; other
    // values are ignored.
    switch (reference) {
    case 1: SelectionNotationAxe(ModuleCourbes::Horizontal); break;
    case 2: SelectionNotationAxe(ModuleCourbes::Vertical); break;
    case 3: SelectionEchelleAxe(ModuleCourbes::Horizontal); break;
    case 4: SelectionEchelleAxe(ModuleCourbes::Vertical); break;
    default: break;
    }
}

void ConteneurGraphe::canvasParametre_RectangleClique(int32_t reference) {
    if (reference == 8) SelectionNotationAxe(ModuleCourbes::Parametre);
    else if (reference == 9) SelectionLimitesParametre();
}

void ConteneurGraphe::CanvasGraphe_MouseMove(int32_t x, int32_t y) {
    curseur.Deplacement(*CanvasGraphe, GetGrapheur(), boutonCurseur->Value(), x, y);
}

void ConteneurGraphe::MiseAJourEtiquetteCurseur(int32_t x, int32_t y) {
    curseur.MiseAJour(GetGrapheur(), x, y);
}

std::shared_ptr<CEtiquetteCoordonnees> ConteneurGraphe::EtiquetteCoordonneeContenantLaPosition(int32_t x,
                                                                                             int32_t y) const {
    return curseur.EpingleeContenantLaPosition(x, y);
}

bool ConteneurGraphe::CanvasGraphe_MouseDown(int32_t x, int32_t y) {
    // The legend is tested before the cursor, so with both modes on a press on it starts a drag
    // and neither pins nor removes a label. True reports that the legend was taken hold of.
    if (boutonLegende->Value() && legende && legende->cadre && legende->cadre->ContientLaPosition(x, y)) {
        xDrag = x;
        yDrag = y;
        return true;
    }
    curseur.Clic(*CanvasGraphe, boutonCurseur->Value(), x, y);
    return false;
}

void ConteneurGraphe::CanvasGraphe_MouseDrag(int32_t x, int32_t y) {
    if (!legende || !legende->cadre) return;
    const int32_t dx = x - xDrag, dy = y - yDrag;
    if (dx == 0 && dy == 0) return;
    const CRectangle& r = *legende->cadre;
    // A move that would leave the canvas is refused whole, not trimmed, and xDrag and yDrag stay
    // put, so the next one is measured from the last accepted place. With a canvas 310 wide and
    // the legend's right edge at 300, dx = 15 is refused (315); the mouse back at dx = 8 passes
    // (308).
    if (r.gauche() + dx < 0 || r.haut() + dy < 0 || r.droit() + dx > CanvasGraphe->width() ||
        r.bas() + dy > CanvasGraphe->height())
        return;
    // r refers to the live frame, so its old place has to be copied before the legend moves.
    auto ancien = r.Clone();
    legende->DeplacerDe(dx, dy);
    auto u = ancien->UnionAvecRectangle(*legende->cadre);
    // One repaint covers the old and new places, with an extra pixel for the right and bottom
    // outline: a frame 50 wide moved by 5 gives a union of 55 and a repaint of 56.
    CanvasGraphe->update(u->gauche(), u->haut(), u->largeur() + 1, u->hauteur() + 1);
    xDrag = x;
    yDrag = y;
}

void ConteneurGraphe::CanvasGraphe_FinDessin(platform::Graphics& g) {
    curseur.Dessiner(g, boutonCurseur->Value());
    // Drawn after the labels, so the legend lies over them where they meet.
    if (legende && boutonLegende->Value() && legende->legende2D) g.DrawObject(*legende->legende2D, 0, 0);
}

void ConteneurGraphe::CanvasGraphe_MouseDownOptionKey(int32_t, int32_t) {
    // The graph dragged out as a document element.
    CGrapheur* g = GetGrapheur();
    if (g == nullptr) return;
    const std::string donnees = g->DonneesElement2DGraphe();
    if (donnees.empty()) return;
    // Qt deletes the drag object itself once the drag is over, and setMimeData takes over the
    // data, so neither is freed here.
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    // A drop target finds the data by this format name, so both sides must use the same one.
    mime->setData("zqnG", QByteArray::fromStdString(donnees));
    drag->setMimeData(mime);
    if (auto image = g->ImageDuGraphe()) drag->setPixmap(QPixmap::fromImage(platform::ToQImage(*image)));
    drag->setDragCursor(QCursor(Qt::ClosedHandCursor).pixmap(), Qt::CopyAction);
    drag->exec(Qt::CopyAction);
}

// ------------------------------------------------------------------ legend and labels

bool ConteneurGraphe::LegendeAffichee() const { return boutonLegende->Value() && legende != nullptr; }

void ConteneurGraphe::LegendeModifiee(std::shared_ptr<CLegendeGraphe> l) {
    // This may arrive while the legend button is up: the pointer is kept, but the button still
    // decides whether it is drawn. A null pointer takes the legend off the picture.
    legende = std::move(l);
    CanvasGraphe->update();
}

std::shared_ptr<CPosition> ConteneurGraphe::PositionLegende() const {
    if (!LegendeAffichee() || !legende->cadre) return nullptr;
    // The caller gets a new object, which does not follow later drags of the legend.
    return std::make_shared<CPosition>(legende->cadre->gauche(), legende->cadre->haut());
}

platform::Group2DPtr ConteneurGraphe::Rep2DEtiquettesCoordonnees(int x0, int y0) const {
    return curseur.Rep2DEpinglees(boutonCurseur->Value(), x0, y0);
}

void ConteneurGraphe::RedessinerCanvasGraphe() { CanvasGraphe->update(); }

// ------------------------------------------------------------------ focus

void ConteneurGraphe::focusInEvent(QFocusEvent* e) {
    DevenirActif();
    CConteneurInstrument::focusInEvent(e);
}

void ConteneurGraphe::mousePressEvent(QMouseEvent* e) {
    DevenirActif();
    CConteneurInstrument::mousePressEvent(e);
}

bool ConteneurGraphe::eventFilter(QObject* o, QEvent* e) {
    // The press is noted and then goes on through the base class, so the canvas still gets to
    // handle it unless the base filter stops it.
    if (e->type() == QEvent::MouseButtonPress) DevenirActif();
    return CConteneurInstrument::eventFilter(o, e);
}
