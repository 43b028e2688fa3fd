/*
 * Shows a schema through a scrolled view and turns mouse, keyboard and menu commands into changes
 * of it. `Event_Open` or `NouveauRegime` supplies the schema that the editing methods need. Qt
 * events are reduced to the `Event_…` methods: a press acts at once according to the palette's
 * tool, or leaves a drag manager in `gestionnaireDrag`, which moves feed and the release ends.
 * Three units meet here: canvas pixels, image pixels (canvas plus `xImage`, `yImage`) and grid
 * nodes (image pixels divided by the grid step). Edits repaint the rectangle they touched where it
 * is known, and the whole canvas otherwise.
 */
#include "editor/CCanvasSchema.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDrag>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "circuit/CBloc.h"
#include "circuit/CGroupe.h"
#include "geometry/CCadre.h"
#include "circuit/CPressePapierZandrup.h"
#include "circuit/CSchema.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPilote.h"
#include "editor/CAnimateur2D.h"
#include "editor/CAnimateur2DClignotant.h"
#include "editor/CAnimateur2DSchema.h"
#include "editor/CDragDeplacement.h"
#include "editor/CDragSelectionSchema.h"
#include "editor/CDragTraceSegment.h"
#include "editor/CGestionnaireDragSchema.h"
#include "editor/ILienNomenclature.h"
#include "editor/ModuleRessourcesEditeur.h"
#include "editor/PaletteEditionSchema.h"
#include "geometry/CAngle.h"
#include "platform/Beep.h"
#include "platform/Picture.h"
#include "platform/PixmapShape.h"
#include "platform/qt/DragModifier.h"
#include "platform/qt/QtGraphics.h"
#include "platform/GardeBoiteAOutils.h"

namespace {
// Tool numbers as the palette's `OutilSelectionne` gives them. Component tools have no constant
// here: `EstUnOutilBloc` recognises them.
constexpr int kOutilSelection = 1;
constexpr int kOutilGomme = 2;
constexpr int kOutilRotation = 3;
constexpr int kOutilFil = 4;
constexpr int kOutilPermutation = 8;
constexpr int kOutilPastille = 21;
} // namespace

CCanvasSchema::CCanvasSchema(QWidget* parent) : QWidget(parent) {
    setObjectName("canvasSchema");
    // Without tracking, Qt sends moves only while a button is held, and the ghost could not follow
    // a free pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the background before a paint, so `Peindre` has to cover the exposed
    // area itself; that is why it fills with white when there is no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    dernierePositionCliquee = std::make_shared<CPosition>(0, 0);
}

CCanvasSchema::~CCanvasSchema() {
    // The drag manager and the animators were given a pointer to this canvas. They are dropped
    // here, while its other members, such as the list of registered animators, still exist.
    gestionnaireDrag.reset();
    animateurClignotant.reset();
    animateur.reset();
}

// ---------------------------------------------------------------- open, paint, coordinates

void CCanvasSchema::Event_Open(std::shared_ptr<CSchema> s) {
    schema = std::move(s);
    CAssertion::ObjetExistant(schema, "0000002");
    imageSchema = schema->ImageSchema(this);
    animateur = std::make_unique<CAnimateur2DSchema>();
    CAssertion::ObjetExistant(animateur, "0000002");
    // Until the first click, a paste is centred on the node in the middle of the canvas. The
    // conversion divides by the grid step, so the schema must already be set.
    CPosition centre(width() / 2, height() / 2);
    dernierePositionCliquee = PositionDansSchema(&centre);
}

// The schema itself is kept; with `imageSchema` null, `Peindre` shows a white canvas from now on.
void CCanvasSchema::Event_Close() {
    FinClignotement();
    imageSchema = nullptr;
    listBoxNomenclature = nullptr;
    update();
}

// The drawing measures 100 × 70 grid steps: with a step of 10, 1000 × 700 pixels. Both sizes are 0
// while no schema is set.
int CCanvasSchema::LargeurImage() const { return schema ? schema->GetPasGrille() * 100 : 0; }
int CCanvasSchema::HauteurImage() const { return schema ? schema->GetPasGrille() * 70 : 0; }

void CCanvasSchema::ScrollHorizontal(int h) {
    xImage = h;
    Refresh(true);
}

void CCanvasSchema::ScrollVertical(int v) {
    yImage = v;
    Refresh(true);
}

std::shared_ptr<CPosition> CCanvasSchema::PositionDansSchema(int x, int y) const {
    // The scroll is added before the division: with a step of 10 and `xImage` at 40, x = 33 gives
    // 73, then 7.3, so node 7; x = 35 gives 7.5, so node 8.
    auto p = std::make_shared<CPosition>(x + xImage, y + yImage);
    CAssertion::ObjetExistant(p, "0000002");
    // One rounding rule for every conversion: to the nearest node, halves away from zero.
    p->NouvelleEchelle(1.0 / static_cast<double>(schema->GetPasGrille()));
    return p;
}

std::shared_ptr<CPosition> CCanvasSchema::PositionDansSchema(const CPosition* p) const {
    CAssertion::CodeCorrect(p != nullptr, "0710051");
    return PositionDansSchema(p->i, p->j);
}

// The inverse of `PositionDansSchema`, in the opposite order: scale first, then take the scroll
// away. Node 7 with a step of 10 and a scroll of 40 gives 70, then 30. The work is done on a
// clone, so the caller's position keeps its grid units.
std::shared_ptr<CPosition> CCanvasSchema::PositionDansCanvas(const CPosition* p) const {
    CAssertion::CodeCorrect(p != nullptr, "0710052");
    auto r = p->Clone();
    r->NouvelleEchelle(schema->GetPasGrille());
    r->DeplacerDe(-xImage, -yImage);
    return r;
}

std::shared_ptr<CPosition> CCanvasSchema::PositionDansCanvas(int i, int j) const {
    CPosition p(i, j);
    return PositionDansCanvas(&p);
}

std::shared_ptr<CPosition> CCanvasSchema::GetOrigine() const { return std::make_shared<CPosition>(xImage, yImage); }

int32_t CCanvasSchema::GetOutilSelectionneDansPalette() const {
    return palette == nullptr ? 0 : palette->OutilSelectionne();
}

// Answers null when there is no palette or when the tool has no class, as for a tool that places
// nothing. The element is created but not inserted; it takes the current grid step as its scale.
std::shared_ptr<CElementSchema> CCanvasSchema::NouvelElementSchema(int32_t outil) const {
    if (palette == nullptr) return nullptr;
    const std::string classe = palette->ClassIDOutil(outil);
    if (classe.empty()) return nullptr;
    auto e = schema->NouvelElementSchema(classe);
    CAssertion::ObjetExistant(e, "2410051");
    e->SetEchelle(schema->GetPasGrille());
    return e;
}

void CCanvasSchema::RafraichirRectangle(const CRectangle& r) {
    // An empty rectangle asks for no repaint.
    if (r.largeur() <= 0 || r.hauteur() <= 0) return;
    update(QRect(r.gauche(), r.haut(), r.largeur(), r.hauteur()));
}

void CCanvasSchema::Refresh(bool) { update(); }

// The number is read back after the request, since the schema may keep its scale. `surZoom` and
// the repaint follow only a real change, and `surZoom` comes first so that what it adjusts is
// already in place when the canvas is painted.
void CCanvasSchema::ZoomPlus() {
    const int n = schema->GetNumeroEchelle();
    schema->SetEchelleNumero(n + 1);
    if (schema->GetNumeroEchelle() != n) {
        if (surZoom) surZoom();
        Refresh(true);
    }
}

void CCanvasSchema::ZoomMoins() {
    const int n = schema->GetNumeroEchelle();
    schema->SetEchelleNumero(n - 1);
    if (schema->GetNumeroEchelle() != n) {
        if (surZoom) surZoom();
        Refresh(true);
    }
}

int32_t CCanvasSchema::GetEchelleCourante() const { return schema->GetPasGrille(); }

// The list holds plain pointers and owns nothing: an animator has to be taken off it before it is
// destroyed. Registering twice has no effect, so an animator is painted once per pass.
void CCanvasSchema::InscrireAnimateur(CAnimateur2D* a) {
    if (std::find(animateursInscrits.begin(), animateursInscrits.end(), a) == animateursInscrits.end())
        animateursInscrits.push_back(a);
}

void CCanvasSchema::DesinscrireAnimateur(CAnimateur2D* a) {
    animateursInscrits.erase(std::remove(animateursInscrits.begin(), animateursInscrits.end(), a),
                             animateursInscrits.end());
}

void CCanvasSchema::Peindre(platform::Graphics& g, const QRect& zone) {
    (void)zone;
    const int w = width();
    const int h = height();
    // The scroll offsets choose the part of the picture to copy, at its own size: with `xImage` at
    // 40, image column 40 lands on canvas column 0.
    if (imageSchema) g.DrawPicture(*imageSchema, 0, 0, w, h, xImage, yImage, w, h);
    else {
        g.ForeColor = platform::Color(255, 255, 255);
        g.FillRect(0, 0, w, h);
    }
    // The order makes the layers: the drag overlay covers the schema, the animators cover both,
    // and the help text comes last. An animator must not register or unregister while it is
    // painted, because the loop walks the list itself.
    if (gestionnaireDrag) gestionnaireDrag->PeindreSurcouche(g);
    for (CAnimateur2D* a : animateursInscrits) a->Peindre(g);
    if (animateur && animateur->EstInitialise() && !animateur->GetMessageAide().empty()) animateur->EcrireAide(g);
}

void CCanvasSchema::paintEvent(QPaintEvent* e) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    QPainter p(this);
    // The clip keeps the drawing to the exposed region, which is why `Peindre` can draw everything
    // without looking at its zone.
    p.setClipRegion(e->region());
    platform::QtGraphics g(&p, width(), height());
    Peindre(g, e->rect());
}

// ---------------------------------------------------------------- Qt events

void CCanvasSchema::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    const auto mods = e->modifiers();
    const bool option = platform::DragCopyKeyHeld(mods);
    // The press is recorded before its handling, which may yield to the event loop: a
    // release that arrives meanwhile is kept, and ends the gesture once it is set up.
    pressionEnCours = true;
    relacheeEnAttente.reset();
    // True means that a drag manager is in place and waits for moves and a release. After false
    // the gesture is over, and a release kept in the meantime is thrown away.
    const bool suivi = Event_MouseDown(pos.x(), pos.y(), mods.testFlag(Qt::ShiftModifier), option);
    pressionEnCours = false;
    suiviDrag = suivi;
    if (relacheeEnAttente) {
        const QPoint r = *relacheeEnAttente;
        relacheeEnAttente.reset();
        if (suiviDrag) Event_MouseUp(r.x(), r.y());
        suiviDrag = false;
    }
}

void CCanvasSchema::mouseMoveEvent(QMouseEvent* e) {
    // Moves that arrive while the press is still being handled are dropped, as the drag may be
    // only half set up. After that, a move with the left button down goes to a followed drag or
    // nowhere, and a move without it goes to the ghost.
    if (pressionEnCours) return;
    const QPoint pos = e->position().toPoint();
    if (suiviDrag && (e->buttons() & Qt::LeftButton) && gestionnaireDrag) Event_MouseDrag(pos.x(), pos.y());
    else if (!(e->buttons() & Qt::LeftButton)) Event_MouseMove(pos.x(), pos.y());
}

void CCanvasSchema::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint pos = e->position().toPoint();
    if (pressionEnCours) {
        relacheeEnAttente = pos;
        return;
    }
    // After a press that was settled at once, as with the eraser, `suiviDrag` is false and the
    // release does nothing.
    if (suiviDrag) Event_MouseUp(pos.x(), pos.y());
    suiviDrag = false;
}

void CCanvasSchema::enterEvent(QEnterEvent* e) {
    const QPoint pos = e->position().toPoint();
    Event_MouseEnter(pos.x(), pos.y());
}

void CCanvasSchema::leaveEvent(QEvent*) { Event_MouseExit(); }

void CCanvasSchema::wheelEvent(QWheelEvent* e) {
    // Turning the wheel towards the user moves the view down the grid. The angle is
    // already in the platform's direction (natural scrolling included).
    const QPoint angle = e->angleDelta();
    // The sign is turned: an angle of -120 gives `dy` = 1, one step down, and 240 gives -2. What a
    // step is worth is left to `surMolette`; when it refuses or is not set, the event is ignored
    // so that a parent can take it.
    const int dy = -angle.y() / 120;
    const int dx = -angle.x() / 120;
    if (surMolette && surMolette(dx, dy)) e->accept();
    else e->ignore();
}

// Special keys are turned into one-character codes, 8 for both delete keys and 28 to 31 for the
// arrows, which `Event_KeyDown` tests. These values are shared by the two methods and must change
// together. Other keys pass as their text, which may be empty.
void CCanvasSchema::keyPressEvent(QKeyEvent* e) {
    std::string touche;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: touche = std::string(1, char(8)); break;
    case Qt::Key_Left: touche = std::string(1, char(28)); break;
    case Qt::Key_Right: touche = std::string(1, char(29)); break;
    case Qt::Key_Up: touche = std::string(1, char(30)); break;
    case Qt::Key_Down: touche = std::string(1, char(31)); break;
    default: touche = e->text().toStdString(); break;
    }
    if (!Event_KeyDown(touche)) QWidget::keyPressEvent(e);
}

void CCanvasSchema::focusInEvent(QFocusEvent* e) {
    aLeFocus = true;
    QWidget::focusInEvent(e);
}

void CCanvasSchema::focusOutEvent(QFocusEvent* e) {
    // A menu opened over the window leaves the keyboard with the canvas (it comes back
    // when the menu closes): the Edit items keep following the canvas meanwhile, also
    // when the user slides from one menu of the bar to the next.
    if (e->reason() != Qt::PopupFocusReason) aLeFocus = false;
    QWidget::focusOutEvent(e);
}

// ---------------------------------------------------------------- gestures

bool CCanvasSchema::Event_MouseDown(int x, int y, bool shift, bool option) {
    setFocus();
    aLeFocus = hasFocus() || aLeFocus;
    if (schema == nullptr) return false;
    const int32_t outil = GetOutilSelectionneDansPalette();
    if (outil == 0) return false;
    CPosition p(x, y);
    auto g = PositionDansSchema(&p);
    // The node and the element on it are found once, before the choice of tool, and serve the
    // cases below; `e` is null on an empty node.
    auto e = schema->ElementUniqueALaPosition(*g);
    // This node is recorded for each click made with a tool, whatever the click then does:
    // `EditionColler` centres the pasted group on it.
    dernierePositionCliquee = g->Clone();
    clicRecu = true;

    // The modifier with the selection tool drags a picture of the selection out, whichever element
    // lies under the pointer. That drag runs apart from the canvas gestures, so false is returned
    // and no release is awaited.
    if (option && outil == kOutilSelection) {
        LancerDragImageSchema();
        return false;
    }
    switch (outil) {
    case kOutilFil: {
        std::vector<CPositionPtr> limites;
        // The call also fills `limites`, which the drag manager needs to know how far the wire may
        // go; on a refusal no drag starts.
        if (!schema->TraceSegmentAcceptable(*g, limites)) {
            platform::Beep();
            return false;
        }
        gestionnaireDrag = std::make_unique<CDragTraceSegment>(p, *g, this, limites);
        return true;
    }
    case kOutilSelection: {
        // A press on an unselected element or on an empty node starts a selection rectangle. Shift
        // keeps the earlier selection only when an element is hit: an empty node clears it in both
        // cases.
        if (e == nullptr || !e->selectionne()) {
            if (e == nullptr) ViderLaSelection();
            else {
                if (!shift) ViderLaSelection();
                SelectionnerElement(e);
            }
            gestionnaireDrag = std::make_unique<CDragSelectionSchema>(p, *g, this);
            return true;
        }
        // `n` tells which end of the wire was pressed, 1 or 2, and 0 when the press is elsewhere
        // or the element is no wire. Only a wire selected alone can be pulled by an end; otherwise
        // the whole selection moves.
        auto fil = std::dynamic_pointer_cast<CSegment>(e);
        const int n = fil ? fil->NumeroBorneDePosition(*g) : 0;
        if (schema->NombreElementsSelectionnes() == 1 && fil && n != 0) {
            // The wire is taken out first, so the limits are worked out on a schema without it.
            // Each way out must then put it back: here on a refusal, later through the drag.
            schema->ExtractionElement(fil);
            std::vector<CPositionPtr> limites;
            if (!schema->TraceSegmentAcceptable(*g, limites)) {
                schema->RemiseEnPlaceElement(fil);
                platform::Beep();
                return false;
            }
            auto drag = std::make_unique<CDragTraceSegment>(p, *g, this, limites);
            // The opposite end stays fixed: grabbing end 1 gives the pair (2, 1), and grabbing end
            // 2 gives (1, 2).
            drag->InitialisationSegment(fil, n == 1 ? 2 : 1, n);
            gestionnaireDrag = std::move(drag);
            return true;
        }
        gestionnaireDrag = std::make_unique<CDragDeplacement>(p, *g, this, schema);
        DonneesModifiees();
        return true;
    }
    case kOutilGomme:
        if (e != nullptr) {
            // An element that belongs to the selection takes the whole selection with it; another
            // one goes alone. `e` keeps the extracted element alive, so its frame can still be
            // read for the repaint.
            if (e->selectionne()) SupprimerSelection();
            else {
                schema->ExtractionElement(e);
                RafraichirRectangleElement(e);
            }
            DonneesModifiees();
            if (listBoxNomenclature) listBoxNomenclature->MAJAffichage();
        }
        return false;
    case kOutilRotation:
        // The cast gives null for a wire or an empty node, and the click then does nothing.
        if (auto b = std::dynamic_pointer_cast<CBloc>(e)) {
            RotationBloc(b);
            DonneesModifiees();
        }
        return false;
    case kOutilPermutation:
        if (auto b = std::dynamic_pointer_cast<CBloc>(e)) {
            PermutationBloc(b);
            DonneesModifiees();
        }
        return false;
    case kOutilPastille:
        // A pad belongs to a node and not to an element, so the position is passed on and `e`
        // plays no part.
        MiseAJourPastille(g.get());
        DonneesModifiees();
        return false;
    case 5:
    case 6: CAssertion::CodeCorrect(false, "0410051"); return false;
    case 7: CAssertion::CodeCorrect(false, "groupements composants non implémentés"); return false;
    default: break;
    }
    if (palette != nullptr && palette->EstUnOutilBloc(outil)) {
        // The tool is released before the insertion is tried, so a refused component also uses up
        // the tool. The number in `outil` still serves to create the element.
        palette->ResetOutil(outil);
        auto element = NouvelElementSchema(outil);
        element->DeplacerALaPosition(*g);
        // The ghost's angle is read before `Reset` ends the ghost, so the component lands turned
        // as it was shown. An element that the schema refuses is freed when `element` goes out of
        // scope.
        if (animateur && animateur->GetAngleRotation()) {
            CAngle a(animateur->GetAngleRotation()->alpha());
            element->Rotation(a);
        }
        if (animateur) animateur->Reset();
        if (!schema->InsertionElement(element)) {
            platform::Beep();
        } else {
            RafraichirRectangleElement(element);
            DonneesModifiees();
            if (listBoxNomenclature) listBoxNomenclature->MAJAffichage();
        }
    }
    return false;
}

void CCanvasSchema::Event_MouseDrag(int x, int y) {
    if (!gestionnaireDrag) return;
    CPosition p(x, y);
    gestionnaireDrag->EffectuerDrag(p, *PositionDansSchema(&p));
}

void CCanvasSchema::Event_MouseUp(int x, int y) {
    CPosition p(x, y);
    if (gestionnaireDrag) {
        // The manager is dropped only after it has finished: it may repaint through us.
        auto drag = std::move(gestionnaireDrag);
        gestionnaireDrag.reset();
        // The member is already null here: a repaint or a key that comes during the end of the
        // drag finds no gesture in progress.
        drag->TerminaisonDrag(p, *PositionDansSchema(&p));
        update();
    }
}

void CCanvasSchema::Event_MouseMove(int x, int y) {
    if (animateur && animateur->EstInitialise()) animateur->DeplacerObjetEn(x, y);
}

void CCanvasSchema::Event_MouseEnter(int x, int y) {
    if (palette == nullptr || schema == nullptr || !animateur) return;
    const int32_t outil = palette->OutilSelectionne();
    if (!palette->EstUnOutilBloc(outil)) return;
    // The ghost is a component of its own, never inserted in the schema; the click creates another
    // one. It lives from the pointer's entry to its exit or to the click that places the
    // component.
    auto bloc = std::dynamic_pointer_cast<CBloc>(NouvelElementSchema(outil));
    CAssertion::ObjetExistant(bloc, "2910061");
    animateur->Initialisation(bloc, x, y, this);
    // The ghost answers the "r" key: the keyboard comes to the canvas, wherever it was.
    setFocus(Qt::MouseFocusReason);
}

void CCanvasSchema::Event_MouseExit() {
    if (animateur) animateur->Reset();
}

// While a ghost is shown it takes all keys, and only "r" has an effect. During a drag no key acts,
// so the selection cannot be deleted or moved under the manager. Elsewhere the answer is false
// even after an action, and the widget's own handling follows.
bool CCanvasSchema::Event_KeyDown(const std::string& touche) {
    if (animateur && animateur->EstInitialise()) {
        if (touche == "r" || touche == "R") animateur->Rotation();
        return true;
    }
    if (gestionnaireDrag) return false;
    if (schema == nullptr || touche.empty()) return false;
    const int c = static_cast<unsigned char>(touche[0]);
    if (c == 8) {
        if (schema->SelectionNonVide()) {
            SupprimerSelection();
            DonneesModifiees();
            if (listBoxNomenclature) listBoxNomenclature->MAJAffichage();
        }
    } else if (c >= 28 && c <= 31) {
        if (schema->SelectionNonVide() && GetOutilSelectionneDansPalette() == kOutilSelection) {
            static const int di[] = {-1, 1, 0, 0};
            static const int dj[] = {0, 0, -1, 1};
            // The code less 28 is the index in both tables: 29, the right arrow, gives index 1 and
            // a move of (1, 0); 30, the up arrow, gives (0, -1).
            DeplacementSelection(di[c - 28], dj[c - 28]);
        }
    }
    return false;
}

bool CCanvasSchema::InsererSegmentDansSchema(const CSegmentPtr& fil) {
    if (fil == nullptr) return false;
    // At most four wire ends meet on a node (a pad joins four): a wire that would bring
    // a fifth is refused, as a start on a node with four is. Each end adds one, and two
    // for each wire passing through its node, which it cuts there (an end on a crossing
    // cuts both); a node of its path holding a terminal cuts it there, which adds two.
    if (auto platine = schema->GetPlatine(nullptr)) {
        // `n` is the longer side of the wire in grid steps, and `k` walks its nodes: from (2, 3)
        // to (6, 3), `n` is 4 and `k` = 1 gives (3, 3). A wire of no length skips the walk, as
        // does a schema with no board.
        const auto a = fil->GetBorne(1);
        const auto b = fil->GetBorne(2);
        const int n = std::max(std::abs(b->i - a->i), std::abs(b->j - a->j));
        for (int k = 0; k <= n && n > 0; ++k) {
            const int i = a->i + (b->i - a->i) * k / n;
            const int j = a->j + (b->j - a->j) * k / n;
            auto plot = platine->Plot(i, j);
            if (plot == nullptr) continue;
            const bool bout = k == 0 || k == n;
            // An inner node without a terminal is not cut by the wire, so it gains no end and
            // needs no count.
            if (!bout && !plot->ContientUneBorne()) continue;
            int ajout = 2;
            if (bout) {
                ajout = 1;
                for (const auto& m : plot->marque)
                    if (m.nature == NatureMarque::MarqueInterneSegmentHorizontal ||
                        m.nature == NatureMarque::MarqueInterneSegmentVertical)
                        ajout += 2;
            }
            // An end on a node with three wire ends makes 3 + 1 = 4 and passes. An end on a
            // crossing adds 1 + 2 + 2 = 5 and is refused. Passing over a terminal that already has
            // three ends makes 3 + 2 = 5 and is refused too.
            if (plot->NombreDeBornesDeSegment() + ajout > 4) {
                platform::Beep();
                return false;
            }
        }
    }
    // A label may not stand on a crossing: the schema refuses a wire that would cross
    // another on a label's anchor.
    if (schema->CroisementSurUneEtiquette(*fil)) {
        platform::Beep();
        return false;
    }
    // The repaint follows a refusal as well as a success; the document is marked as modified only
    // when the wire went in.
    const bool accepte = schema->InsertionElement(fil);
    RafraichirRectangleElement(fil);
    if (accepte) DonneesModifiees();
    return accepte;
}

// Puts back a wire that was taken out, as when one of its ends was pulled. Unlike
// `InsererSegmentDansSchema` it does not count wire ends or look for labels, and leaves the
// decision to the schema.
bool CCanvasSchema::RemiseEnPlaceSegment(const CSegmentPtr& fil) {
    if (fil == nullptr) return false;
    const bool accepte = schema->RemiseEnPlaceElement(fil);
    RafraichirRectangleElement(fil);
    if (accepte) DonneesModifiees();
    return accepte;
}

// ---------------------------------------------------------------- commands

void CCanvasSchema::RafraichirRectangleGrille(const CRectangle& grille) {
    // A copy is converted, so the caller's rectangle stays in grid units. With a step of 10 and no
    // scroll, a left side at node 2 becomes 20, and the margin of half a step, here 5, takes in
    // what is drawn around the outer nodes.
    CRectangle r(grille);
    const int pas = schema->GetPasGrille();
    r.NouvelleEchelle(pas);
    r.DeplacerDe(-xImage, -yImage);
    r.Gonfler(pas / 2);
    RafraichirRectangle(r);
}

void CCanvasSchema::RafraichirRectangleElement(const std::shared_ptr<CElementSchema>& e) {
    if (e == nullptr) return;
    auto r = e->GetCadre(true);
    if (!r) return;
    // The element's own scale is used here, not the schema's step, so it must be set before this
    // call, as `NouvelElementSchema` does.
    r->NouvelleEchelle(e->echelle());
    r->DeplacerDe(-xImage, -yImage);
    r->Gonfler(schema->GetPasGrille() / 2);
    RafraichirRectangle(*r);
}

void CCanvasSchema::ViderLaSelection() {
    if (!schema->SelectionNonVide()) return;
    // The frame is taken before the selection is emptied; afterwards there would be nothing left
    // to measure and the old highlight would stay on the canvas.
    auto r = schema->CadreSelection();
    schema->ViderSelection();
    if (r) RafraichirRectangleGrille(*r);
    if (listBoxNomenclature) listBoxNomenclature->SelectionnerElement(0);
}

void CCanvasSchema::SelectionnerElement(const std::shared_ptr<CElementSchema>& e) {
    if (e == nullptr) return;
    schema->SelectionElement(e->ID(), true);
    RafraichirRectangleElement(e);
    if (listBoxNomenclature) {
        const int n = schema->NombreElementsSelectionnes();
        // The list shows one row at most: the element's when it is selected alone, and none (0) as
        // soon as a second one joins it.
        if (n == 1) listBoxNomenclature->SelectionnerElement(e->ID());
        else if (n >= 2) listBoxNomenclature->SelectionnerElement(0);
    }
}

void CCanvasSchema::SelectionnerElementsDansRectangleDrag(const CRectangle& rect) {
    CRectangle r(rect);
    // The rectangle comes in canvas pixels, so the scroll is added before the scaling, the reverse
    // of `RafraichirRectangleGrille`.
    r.DeplacerDe(xImage, yImage);
    r.NouvelleEchelle(1.0 / static_cast<double>(schema->GetPasGrille()));
    schema->SelectionnerElementsDansRectangle(r);
}

void CCanvasSchema::EditionToutSelectionner() {
    if (!aLeFocus) return;
    schema->ToutSelectionner();
    Refresh(true);
}

// As in `ViderLaSelection`, the frame is read first. The component list is not touched here: the
// callers in this class rebuild it afterwards.
void CCanvasSchema::SupprimerSelection() {
    if (!schema->SelectionNonVide()) return;
    auto r = schema->CadreSelection();
    schema->SupprimerSelection();
    if (r) RafraichirRectangleGrille(*r);
}

void CCanvasSchema::RotationBloc(const std::shared_ptr<CBloc>& bloc) {
    if (bloc == nullptr) return;
    // A block standing where the rules would not take it back (a file of an older
    // build) cannot be taken out to be turned.
    if (!schema->ElementConformeEnPlace(*bloc)) {
        platform::Beep();
        return;
    }
    // The frame is read before and after the turn, and the union is repainted: a block of 4 × 2
    // that becomes 2 × 4 leaves pixels outside its new frame.
    auto a = bloc->GetCadre(true);
    CAngle quart(1);
    if (schema->RotationBloc(bloc, quart)) {
        auto b = bloc->GetCadre(true);
        RafraichirRectangleGrille(*a->UnionAvecRectangle(*b));
    }
    ListeApresReinsertion();
}

// Follows the steps of `RotationBloc`: test of the block where it stands, change by the schema,
// repaint of both frames, then the list, even when the schema has refused.
void CCanvasSchema::PermutationBloc(const std::shared_ptr<CBloc>& bloc) {
    if (bloc == nullptr) return;
    if (!schema->ElementConformeEnPlace(*bloc)) {
        platform::Beep();
        return;
    }
    auto a = bloc->GetCadre(true);
    if (schema->PermutationBloc(bloc)) {
        auto b = bloc->GetCadre(true);
        RafraichirRectangleGrille(*a->UnionAvecRectangle(*b));
    }
    ListeApresReinsertion();
}

bool CCanvasSchema::ElementsConformesEnPlace(const CGroupe& groupe) const {
    // Groups are numbered from 1. An empty group conforms.
    for (int k = 1; k <= groupe.Count(); ++k)
        if (!schema->ElementConformeEnPlace(*groupe.ElementNumero(k))) return false;
    return true;
}

void CCanvasSchema::ListeApresReinsertion() {
    // Turned, reversed or moved, elements were taken out and put back (even when
    // refused): their lines moved in the component list, whose rows are rebuilt; the
    // row shown selected follows the selected component.
    if (listBoxNomenclature == nullptr) return;
    listBoxNomenclature->MAJAffichage();
    const auto selection = schema->ElementsSelectionnes();
    const bool un = selection != nullptr && selection->Count() == 1;
    listBoxNomenclature->SelectionnerElement(un ? selection->ElementNumero(1)->ID() : 0);
}

void CCanvasSchema::FinUtilisationOutilSelection() { ViderLaSelection(); }

void CCanvasSchema::MiseAJourPastille(const CPosition* p) {
    if (p == nullptr) return;
    if (!schema->MiseAJourPastille(*p)) {
        platform::Beep();
        return;
    }
    const int pas = schema->GetPasGrille();
    // The square is centred on the node: with a step of 10 and no scroll, node (7, 4) lies at (70,
    // 40) and the square starts at (65, 35). The half step is taken as a real number and cut at
    // the end, which matters for an odd step.
    const int gauche = static_cast<int>(std::trunc(p->i * pas - pas / 2.0 - xImage));
    const int haut = static_cast<int>(std::trunc(p->j * pas - pas / 2.0 - yImage));
    RafraichirRectangle(CRectangle(gauche, haut, pas, pas));
}

void CCanvasSchema::DonneesModifiees() {
    donneesModifiees = true;
    if (surDonneesModifiees) surDonneesModifiees();
}

void CCanvasSchema::AfficherMessage(const std::string& texte) {
    if (CPilote* pilote = App::GetPiloteActif()) pilote->AfficherMessage(texte, 2, true);
}

void CCanvasSchema::ChangementOutil(int32_t outil) {
    // The application's own cursors (resources 168 to 172); the nearest standard shape
    // stands in when the application provides none.
    int id = 0;
    Qt::CursorShape remplacant = Qt::ArrowCursor;
    switch (outil) {
    case kOutilGomme: id = 171; remplacant = Qt::ForbiddenCursor; break;
    case kOutilRotation: id = 172; remplacant = Qt::SizeAllCursor; break;
    case kOutilPermutation: id = 170; remplacant = Qt::SizeHorCursor; break;
    case kOutilFil: id = 168; remplacant = Qt::CrossCursor; break;
    case kOutilPastille: id = 169; remplacant = Qt::PointingHandCursor; break;
    default: break;
    }
    // The selection tool and the component tools have no cursor of their own: the canvas goes back
    // to the one it inherits.
    if (id == 0) {
        unsetCursor();
        return;
    }
    if (std::optional<QCursor> c = ModuleRessourcesEditeur::gCurseur(id)) setCursor(*c);
    else setCursor(remplacant);
}

// Names the Edit items to enable. Without the keyboard on the canvas there are none, in line with
// the edit commands, which do nothing in that case.
std::vector<std::string> CCanvasSchema::ValidationMenus() const {
    std::vector<std::string> actifs;
    if (!aLeFocus || schema == nullptr) return actifs;
    if (!schema->SchemaVide() && GetOutilSelectionneDansPalette() == kOutilSelection)
        actifs.push_back("EditSelectAll");
    if (schema->SelectionNonVide()) {
        actifs.push_back("EditCopy");
        actifs.push_back("EditCut");
    }
    if (CPressePapierZandrup::Application()->DonneesDisponibles(1)) actifs.push_back("EditPaste");
    return actifs;
}

void CCanvasSchema::EditionCopier() {
    if (!aLeFocus || !schema->SelectionNonVide()) return;
    auto& presse = CPressePapierZandrup::Application();
    const int s = GetEchelleCourante();
    presse->StockerGroupe(schema->CopieSelection().get(), s);
    // The picture for the system clipboard is drawn from the group that the application's
    // clipboard gives back, so it shows what a paste would bring. If nothing comes back, the
    // system clipboard keeps its content.
    auto c = presse->RestituerGroupe();
    if (c == nullptr) return;
    for (int k = 1; k <= c->Count(); ++k) c->ElementNumero(k)->SetInsere(true);
    auto image = c->ImageBitMapDuGroupe(s);
    if (image) QApplication::clipboard()->setImage(platform::ToQImage(*image));
}

void CCanvasSchema::EditionCouper() {
    if (!aLeFocus || !schema->SelectionNonVide()) return;
    CPressePapierZandrup::Application()->StockerGroupe(schema->CopieSelection().get(), GetEchelleCourante());
    SupprimerSelection();
    if (listBoxNomenclature) listBoxNomenclature->MAJAffichage();
}

void CCanvasSchema::EditionColler() {
    auto& presse = CPressePapierZandrup::Application();
    if (!aLeFocus || !presse->DonneesDisponibles(1)) return;
    auto g = presse->RestituerGroupe();
    if (g == nullptr || g->Count() == 0) return;
    auto f = g->GetCadre(false);
    if (!f) return;
    // The group is moved by the distance from its centre to the last clicked node. A frame
    // starting at 3 with a width of 5 has its centre at 5.5, cut to 5; after a click on node 20
    // the group moves by 15.
    const int ci = static_cast<int>(std::trunc(f->gauche() + f->largeur() / 2.0));
    const int cj = static_cast<int>(std::trunc(f->haut() + f->hauteur() / 2.0));
    g->DeplacerDe(CPosition(dernierePositionCliquee->i - ci, dernierePositionCliquee->j - cj));
    // Elements of the other regime are refused by the schema with its own message.
    const bool duRegime = schema->GroupeDuRegime(*g);
    if (schema->InsertionGroupeSansCinquiemeBout(g.get())) {
        Refresh(true);
        if (listBoxNomenclature) listBoxNomenclature->MAJAffichage();
        DonneesModifiees();
    } else if (duRegime) {
        AfficherMessage("Unable to paste the clipboard content as there's not enough available space around the "
                        "last clicked position. You can click another empty position and try to paste again.");
    }
}

// Takes the selected group out, moves it and puts it back in, so that it does not stand in its own
// way. The selection must not be empty, which `Event_KeyDown` tests first.
void CCanvasSchema::DeplacementSelection(int di, int dj) {
    auto g = schema->ElementsSelectionnes();
    auto d = std::make_shared<CPosition>(di, dj);
    CAssertion::ObjetExistant(d, "0000002");
    auto a = g->GetCadre(false);
    // This is asked before the extraction, as the test concerns elements in their place; the
    // answer is used only after a refusal.
    const bool conformes = ElementsConformesEnPlace(*g);
    schema->ExtractionGroupe(g.get());
    g->DeplacerDe(*d);
    // Read after the move and before the insertion: when the move is refused, the union with `a`
    // still covers both the old place and the one tried.
    auto b = g->GetCadre(false);
    if (!schema->InsertionGroupeSansCinquiemeBout(g.get())) {
        g->DeplacerDe(CPosition(-di, -dj));
        // Back where they stood, which nothing else took meanwhile, whatever the rules
        // that a file of an older build may have let them fail there.
        CAssertion::CodeCorrect(schema->RemiseEnPlaceGroupe(g.get()), "2302061");
        // Such elements can only leave for a place where they may stand.
        if (!conformes) platform::Beep();
    }
    // Select by ID, with no event processing while the group is walked.
    std::vector<int32_t> ids;
    for (int k = 1; k <= g->Count(); ++k) ids.push_back(g->ElementNumero(k)->ID());
    for (int32_t id : ids) schema->SelectionElement(id, true);
    if (a && b) RafraichirRectangleGrille(*a->UnionAvecRectangle(*b));
    ListeApresReinsertion();
    DonneesModifiees();
}

// An optional hook shared by all canvases. It turns a drawing and its frame into the bytes of a
// document element; an empty answer leaves that format out of the drag.
std::function<std::string(std::shared_ptr<platform::Group2D>, const CCadre&)> CCanvasSchema::donneesElementDrag;

void CCanvasSchema::LancerDragImageSchema() {
    // The copy is made before the selection is cleared, because it is taken from the selection.
    // Both exits below come before the `QDrag` is created, so they leave nothing to free.
    auto g = schema->CopieSelection();
    if (g == nullptr || g->Count() == 0) return;
    ViderLaSelection();
    const int s = GetEchelleCourante();
    auto image = g->ImageBitMapDuGroupe(s);
    if (image == nullptr) return;
    auto* drag = new QDrag(this);
    auto* donnees = new QMimeData;
    QImage img = platform::ToQImage(*image);
    donnees->setImageData(img);
    // The same drawing as a document element, so that a report takes it as a vector picture.
    if (donneesElementDrag)
        if (auto v = g->ElementVectorielDuGroupe(s); v && v->dessin && v->cadre) {
            const std::string record = donneesElementDrag(v->dessin, *v->cadre);
            if (!record.empty()) donnees->setData("zqnG", QByteArray::fromStdString(record));
        }
    // From here the `QDrag` owns the data. It is itself deleted later, from the event loop, after
    // the drag has run.
    drag->setMimeData(donnees);
    drag->setPixmap(QPixmap::fromImage(img));
    drag->setDragCursor(QCursor(Qt::ClosedHandCursor).pixmap(), Qt::CopyAction);
    // `executerDrag`, when set, runs the drag in place of Qt's blocking `exec`.
    if (executerDrag) executerDrag(*drag);
    else drag->exec(Qt::CopyAction);
    drag->deleteLater();
}

void CCanvasSchema::NouveauRegime(int32_t, std::shared_ptr<CSchema> s) {
    // The drag, the ghost and the blinking all work on the old schema, so they are ended before it
    // is replaced. A null schema is accepted and leaves a white canvas.
    if (gestionnaireDrag) gestionnaireDrag.reset();
    if (animateur) animateur->Reset();
    FinClignotement();
    schema = std::move(s);
    imageSchema = schema ? schema->ImageSchema(this) : nullptr;
    Refresh(true);
}

void CCanvasSchema::DebutClignotement(const CRectangle& rect, platform::Color couleur) {
    // One blink runs at a time: the former one is ended even if the new one turns out to have
    // nothing to show.
    FinClignotement();
    if (!imageSchema || schema == nullptr) return;
    auto r = std::make_shared<CRectangle>(rect);
    r->NouvelleEchelle(schema->GetPasGrille());
    r->Gonfler(1);
    // Only the visible part blinks. With a scroll of 40, a rectangle covering image columns 30 to
    // 60 is cut to 40 to 60, so `w` is 20; one that lies wholly outside the view starts nothing.
    CRectangle v(xImage, yImage, width(), height());
    auto i = v.IntersectionAvecRectangle(*r);
    if (!i || i->largeur() <= 0 || i->hauteur() <= 0) return;
    const int w = i->largeur();
    const int h = i->hauteur();
    auto q = platform::Picture::NewPicture(w, h, 32);
    if (!q) return;
    {
        // The painter ends with this block, before the picture is handed to the shape. The picture
        // is a copy of the schema with a coloured outline, taken once: later changes to the schema
        // do not show in it.
        platform::QtGraphics gq(*q);
        gq.DrawPicture(*imageSchema, 0, 0, w, h, i->gauche(), i->haut(), w, h);
        gq.ForeColor = couleur;
        gq.DrawRect(0, 0, w, h);
    }
    auto m = std::make_shared<platform::PixmapShape>(q);
    // The animator receives a frame centred on the origin and the canvas point where that centre
    // goes. With `w` = 20 the frame starts at -10; a visible part starting at image column 40 with
    // a scroll of 40 gives x = 50 - 40 = 10, so it is drawn from column 0.
    r->SetGauche(static_cast<int>(std::trunc(-w / 2.0)));
    r->SetHaut(static_cast<int>(std::trunc(-h / 2.0)));
    r->SetLargeur(w);
    r->SetHauteur(h);
    const int x = static_cast<int>(std::trunc(i->gauche() + w / 2.0)) - xImage;
    const int y = static_cast<int>(std::trunc(i->haut() + h / 2.0)) - yImage;
    animateurClignotant = std::make_unique<CAnimateur2DClignotant>();
    animateurClignotant->Initialisation(m, r, x, y, this);
}

void CCanvasSchema::FinClignotement() {
    if (!animateurClignotant) return;
    animateurClignotant->Reset();
    // The end notice comes from the animator's own timer: delete it once that tick is over.
    CAnimateur2DClignotant* ancien = animateurClignotant.release();
    QMetaObject::invokeMethod(this, [ancien] { delete ancien; }, Qt::QueuedConnection);
}
