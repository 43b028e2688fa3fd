/*
 * Shows a 2D formula in a Qt widget: keys and mouse go to a CEditeurFormule2D, which calls back to
 * report size changes, the caret and the selection. Positions live in three frames: the editor's,
 * the picture's (10 pixels of margin added) and the widget's (xImage and yImage added as well). A
 * change only sets modifiee; the entry points that edit then call Signaler, which tells the host
 * through its optional callbacks.
 */
#include "formulas/qt/CCanvasEditeurFormule2D.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPilote.h"
#include "documents/CElement2D.h"
#include "formulas/CCreateurFormule2D.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "platform/Beep.h"
#include "platform/Clipboard.h"
#include "platform/Group2D.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "platform/Texte.h"
#include "platform/qt/QtGraphics.h"
#include "platform/GardeBoiteAOutils.h"

CCanvasEditeurFormule2D::CCanvasEditeurFormule2D(QWidget* parent) : QWidget(parent) {
    // With this attribute Qt does not clear the background, so paintEvent must cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    curseur2D = std::make_unique<CCurseurFormule2D>();
    CAssertion::ObjetExistant(curseur2D, CodeAssertion::kCreation);
    timerCurseur = std::make_unique<CTimerCurseur2D>(this);
    CAssertion::ObjetExistant(timerCurseur, CodeAssertion::kCreation);
    selection2D = std::make_unique<CRectSelection2D>();
    CAssertion::ObjetExistant(selection2D, CodeAssertion::kCreation);
    if (largeurMaximumFormule == 0) largeurMaximumFormule = kTailleImage;
    if (hauteurMaximumFormule == 0) hauteurMaximumFormule = kTailleImage;
    // Created after the caret and the highlight, because Initialisation, the editor's way into
    // this canvas, uses both.
    editeurFormule = std::make_unique<CEditeurFormule2D>(this);
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
}

CCanvasEditeurFormule2D::~CCanvasEditeurFormule2D() {
    timerCurseur->Menage();
    editeurFormule->Menage();
}

// ------------------------------------------------------------ for the host

std::string CCanvasEditeurFormule2D::TexteFormule() const { return editeurFormule->TexteFormule(); }

// update() only schedules a paint, so the offsets reset after it already apply when the empty
// formula is drawn.
void CCanvasEditeurFormule2D::ToutEffacer() {
    editeurFormule->ToutEffacer();
    update();
    xImage = 0;
    yImage = 0;
    Signaler();
}

void CCanvasEditeurFormule2D::InsererTexte(const std::string& texte) {
    editeurFormule->InsertionTexte(texte);
    Signaler();
}

void CCanvasEditeurFormule2D::EnfoncerLaTouche(const std::string& touche) {
    editeurFormule->ToucheEnfoncee(touche, false);
    Signaler();
}

void CCanvasEditeurFormule2D::Signaler() {
    // Told once the editor's change is over, never in the middle of one.
    if (!modifiee) return;
    // Cleared before the host is called, so an edit made from within FormuleModifiee sets it again
    // and gets its own notice.
    modifiee = false;
    // The part framed may be filled or gone: the host asks again if it wants.
    if (partieVideMarquee) {
        partieVideMarquee.reset();
        update();
    }
    if (FormuleModifiee) FormuleModifiee();
}

bool CCanvasEditeurFormule2D::FormuleVide() const { return editeurFormule->FormuleVide(); }

bool CCanvasEditeurFormule2D::FormuleDeDimensionsAcceptables() const {
    return !(largeurMaximumFormule < largeurFormule || hauteurMaximumFormule < hauteurFormule);
}

std::shared_ptr<CElement2D> CCanvasEditeurFormule2D::ElementFormule2D(const std::string& texte) const {
    return CEditeurFormule2D::ElementFormule2DLu(texte);
}

std::shared_ptr<CElement2D> CCanvasEditeurFormule2D::ElementDefinition2D(const std::string& notation,
                                                                         const std::string& texteFormule) const {
    return CEditeurFormule2D::ElementDefinition2DLu(notation, texteFormule);
}

// The offsets are the scroll positions negated: scrolled 30 pixels to the right, xImage is -30.
void CCanvasEditeurFormule2D::ScrollImage(int32_t h, int32_t v) {
    xImage = -h;
    yImage = -v;
    update();
}

std::vector<std::string> CCanvasEditeurFormule2D::Event_EnableMenuItems() const {
    std::vector<std::string> actifs;
    if (selection2D->Visible()) {
        actifs.push_back("EditCut");
        actifs.push_back("EditCopy");
    }
    if (platform::ClipboardTextAvailable()) actifs.push_back("EditPaste");
    if (!editeurFormule->FormuleVide()) actifs.push_back("EditSelectAll");
    return actifs;
}

CEditeurFormule2D::DefautTexte CCanvasEditeurFormule2D::DefautFormeFormule(bool equation) {
    const CEditeurFormule2D::DefautTexte d = editeurFormule->DefautFormeFormule(equation);
    std::optional<CRectangle> marque;
    if (d.partieVide) {
        // An empty part is as wide as nothing: the frame is a box of a digit's width.
        const std::shared_ptr<CPosition> p = d.partieVide->PositionAbsolue();
        const int32_t largeur = std::max<int32_t>(d.partieVide->largeur, 8);
        // The box is centred across the part: a width of 0 at x = 40 gives a box 8 wide starting
        // at 40 - 4 = 36. The height is at least 12, counted down from the part's top.
        marque = CRectangle(p->i - (largeur - d.partieVide->largeur) / 2, p->j, largeur,
                            std::max<int32_t>(d.partieVide->Hauteur(), 12));
    }
    // The four sides are compared only when both frames exist, the first test having settled the
    // case where just one does. An unchanged frame causes no repaint.
    const bool change = marque.has_value() != partieVideMarquee.has_value() ||
                        (marque && (marque->gauche() != partieVideMarquee->gauche() ||
                                    marque->haut() != partieVideMarquee->haut() ||
                                    marque->largeur() != partieVideMarquee->largeur() ||
                                    marque->hauteur() != partieVideMarquee->hauteur()));
    partieVideMarquee = marque;
    if (change) update();
    return d;
}

// Goes from the editor's frame to the widget's: x = 36 becomes 46 unscrolled, and 16 with xImage
// at -30.
std::optional<QRect> CCanvasEditeurFormule2D::MarquePartieVide() const {
    if (!partieVideMarquee) return std::nullopt;
    const CRectangle& r = *partieVideMarquee;
    return QRect(r.gauche() + 10 + xImage, r.haut() + 10 + yImage, r.largeur(), r.hauteur());
}

bool CCanvasEditeurFormule2D::_EditCopy_Action() {
    if (editeurFormule->Copier() && FormuleCopiee) FormuleCopiee();
    return false;
}

bool CCanvasEditeurFormule2D::_EditCut_Action() {
    const bool copie = editeurFormule->Couper();
    Signaler();
    if (copie && FormuleCopiee) FormuleCopiee();
    return false;
}

bool CCanvasEditeurFormule2D::_EditPaste_Action() {
    editeurFormule->Coller();
    Signaler();
    return false;
}

bool CCanvasEditeurFormule2D::_EditSelectAll_Action() {
    editeurFormule->ToutSelectionner();
    return false;
}

// ------------------------------------------------------------ for the editor

void CCanvasEditeurFormule2D::Initialisation(const std::shared_ptr<platform::Group2D>& groupe, CEditeurFormule2D*) {
    image2D = platform::Picture::NewPicture(kTailleImage, kTailleImage, 0);
    CAssertion::ObjetExistant(image2D, CodeAssertion::kCreation);
    if (!image2D->Objects) image2D->Objects = std::make_shared<platform::Group2D>();
    auto& objets = *image2D->Objects;
    objets.Append(selection2D->rep2D);
    objets.Append(groupe);
    objets.Append(curseur2D->rep2D);
    // The formula, the highlight and the caret take the picture's 10-pixel margin.
    objets.SetX(10);
    objets.SetY(10);
    auto fond = std::make_shared<platform::RectShape>();
    CAssertion::ObjetExistant(fond, CodeAssertion::kCreation);
    fond->Border = 0;
    fond->Fill = 100;
    fond->FillColor = platform::RGB(0xFF, 0xFF, 0xFF);
    fond->Width = kTailleImage;
    fond->Height = kTailleImage;
    // Members stand in the group's frame, 10 pixels in: the background covers the picture.
    fond->SetX(kTailleImage / 2.0 - 10);
    fond->SetY(kTailleImage / 2.0 - 10);
    // Index 0 puts the background beneath the highlight, the formula and the caret; appended, it
    // would cover them.
    objets.Insert(0, fond);
}

void CCanvasEditeurFormule2D::ImageModifiee(int32_t w, int32_t h) {
    modifiee = true;
    // A size of 0 by 0 only marks the change and repaints: the stored size stays.
    if (w == 0 && h == 0) {
        update();
        return;
    }
    const int32_t W = width() - 20;
    const int32_t H = height() - 20;
    // The host adjusts its scroll bars while the formula overflows, and again when it shrinks back
    // inside: with W = 300, going from 310 to 290 calls it, from 280 to 290 does not. The previous
    // size is needed for this, so the new one is stored afterwards.
    const bool horizontal = w > W || (w < W && W <= largeurFormule);
    const bool vertical = h > H || (h < H && H <= hauteurFormule);
    if ((horizontal || vertical) && AjustementScrollBars) AjustementScrollBars(w + 20, h + 20);
    largeurFormule = w;
    hauteurFormule = h;
    update();
}

void CCanvasEditeurFormule2D::ActiverCurseur(const std::shared_ptr<CRectangle>& rFormule) {
    CRectangle r = *rFormule;
    r.DeplacerDe(10, 10);
    const int32_t W = width();
    int32_t dx = 0;
    // The visible part of the picture runs from -xImage to W - xImage, and the shift brings the
    // caret 10 pixels inside the edge it reached. With W = 300, xImage = -30 and a right side at
    // 340, dx is 20 and the host is asked for position 50, which puts that side at 290.
    if (r.droit() >= W - xImage) dx = r.droit() - W + xImage + 10;
    else if (r.gauche() <= -xImage) dx = r.gauche() + xImage - 10;
    if (dx != 0 && ScrollHorizontalEn) ScrollHorizontalEn(dx - xImage);
    const int32_t H = height();
    int32_t dy = 0;
    if (r.bas() >= H - yImage) dy = r.bas() - H + yImage + 10;
    else if (r.haut() <= -yImage) dy = r.haut() + yImage - 10;
    if (dy != 0 && ScrollVerticalEn) ScrollVerticalEn(dy - yImage);
    curseur2D->Placement(r);
    curseur2D->actif = true;
    // While the widget has the focus, this shows a hidden caret at once instead of at the next
    // tick.
    TopTimer();
    timerCurseur->Marche();
}

void CCanvasEditeurFormule2D::DesactiverCurseur() {
    // TopTimer flips the caret, so it is called only on a visible one, to hide it and repaint its
    // place.
    if (curseur2D->Visible()) TopTimer();
    curseur2D->actif = false;
    timerCurseur->Arret();
}

void CCanvasEditeurFormule2D::TopTimer() {
    // Without the focus, blinking stops only once the caret is hidden: a visible one is flipped
    // first, so that it does not stay frozen on screen.
    if ((!isEnabled() || !aLeFocus) && !curseur2D->Visible()) {
        timerCurseur->Arret();
        return;
    }
    curseur2D->SetVisible(!curseur2D->Visible());
    auto r = curseur2D->Rectangle();
    r->Gonfler(1);
    r->DeplacerDe(xImage, yImage);
    Rafraichir(*r);
}

void CCanvasEditeurFormule2D::AfficherSelection(const std::shared_ptr<CRectangle>& rFormule) {
    CRectangle r = *rFormule;
    r.DeplacerDe(10, 10);
    selection2D->Placement(r);
    selection2D->SetVisible(true);
    r.DeplacerDe(xImage, yImage);
    Rafraichir(r);
}

// Only the given rectangle is repainted, so it has to cover the highlight last shown.
void CCanvasEditeurFormule2D::MasquerSelection(const std::shared_ptr<CRectangle>& rFormule) {
    selection2D->SetVisible(false);
    CRectangle r = *rFormule;
    r.DeplacerDe(xImage + 10, yImage + 10);
    Rafraichir(r);
}

void CCanvasEditeurFormule2D::DepassementDimensionsLimitesFormule() {
    if (FormuleTropLongue) FormuleTropLongue();
    else platform::Beep();
}

void CCanvasEditeurFormule2D::CopieRefusee(const std::string& cause, const std::string& conseil) {
    if (FormuleNonCopiee) {
        FormuleNonCopiee(cause, conseil);
        return;
    }
    if (CPilote* p = App::GetPiloteActif())
        p->AfficherMessage(std::string(kRienCopie) + " " + cause + ". " + conseil, 2, false);
}

void CCanvasEditeurFormule2D::Rafraichir(const CRectangle& r) {
    // The extra pixel takes in the right and bottom edges: a rectangle at 10 of width 5 repaints
    // columns 10 to 15.
    update(QRect(r.gauche(), r.haut(), r.largeur() + 1, r.hauteur() + 1));
}

// ------------------------------------------------------------ events

void CCanvasEditeurFormule2D::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    platform::QtGraphics g(&p, width(), height());
    // The negated offsets choose the part of the picture to draw: with xImage at -30, its column
    // 30 lands on the widget's left side.
    if (image2D) g.DrawPicture(*image2D, 0, 0, width(), height(), -xImage, -yImage, width(), height());
    g.ForeColor = platform::RGB(0xE0, 0xE0, 0xE0);
    g.DrawRect(0, 0, width(), height());
    if (const std::optional<QRect> marque = MarquePartieVide()) {
        p.setPen(QPen(QColor::fromRgba(kCouleurMarque), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // An outline 1 pixel thick spans one pixel more than the size given to drawRect, hence the
        // 1 taken off.
        p.drawRect(marque->adjusted(0, 0, -1, -1));
    }
}

// Shared by event and keyPressEvent, so that a shortcut claimed by the first is acted on by the
// second. The empty string stands for any other key.
std::string CCanvasEditeurFormule2D::CommandeEdition(QKeyEvent* e) {
    if (e->matches(QKeySequence::Copy)) return "EditCopy";
    if (e->matches(QKeySequence::Cut)) return "EditCut";
    if (e->matches(QKeySequence::Paste)) return "EditPaste";
    if (e->matches(QKeySequence::SelectAll)) return "EditSelectAll";
    return "";
}

bool CCanvasEditeurFormule2D::event(QEvent* e) {
    // The Edit shortcuts and the Option keys come to this control alone while it has
    // the focus: no window or panel action runs them as well.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool option = (k->modifiers() & Qt::AltModifier) && (k->key() == Qt::Key_R || k->key() == Qt::Key_G);
        if (!CommandeEdition(k).empty() || option) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void CCanvasEditeurFormule2D::keyPressEvent(QKeyEvent* e) {
    e->accept();
    // Calls Signaler on every way out, early returns included. After a cut or a paste, which have
    // signalled already, modifiee is false and nothing more is sent.
    struct Fin {
        CCanvasEditeurFormule2D& c;
        ~Fin() { c.Signaler(); }
    } fin{*this};
    const std::string commande = CommandeEdition(e);
    if (commande == "EditCopy") _EditCopy_Action();
    else if (commande == "EditCut") _EditCut_Action();
    else if (commande == "EditPaste") _EditPaste_Action();
    else if (commande == "EditSelectAll") _EditSelectAll_Action();
    if (!commande.empty()) return;
    const bool option = (e->modifiers() & Qt::AltModifier) != 0;
    std::string touche;
    switch (e->key()) {
    case Qt::Key_Left: touche = platform::Chr(28); break;
    case Qt::Key_Right: touche = platform::Chr(29); break;
    case Qt::Key_Up: touche = platform::Chr(30); break;
    case Qt::Key_Down: touche = platform::Chr(31); break;
    case Qt::Key_Backspace: touche = platform::Chr(8); break;
    case Qt::Key_Delete: touche = platform::Chr(127); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: touche = platform::Chr(13); break;
    case Qt::Key_Escape: touche = platform::Chr(27); break;
    case Qt::Key_R:
        if (option) touche = platform::Chr(174);
        break;
    case Qt::Key_G:
        if (option) touche = platform::Chr(169);
        break;
    default: break;
    }
    if (touche.empty()) {
        // Ctrl with a key not handled above types nothing, as its text may be a control character.
        // A key that already has a code, such as Ctrl with an arrow, still reaches the editor.
        if (e->modifiers() & Qt::ControlModifier) return;
        touche = e->text().toStdString();
    }
    if (!touche.empty()) editeurFormule->ToucheEnfoncee(touche, option);
}

void CCanvasEditeurFormule2D::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    const QPoint p = e->position().toPoint();
    // The inverse of MarquePartieVide: a click at 46 with xImage at -30 is x = 66 for the editor.
    // Its answer decides whether the moves and the release are passed on.
    suivreSouris = editeurFormule->EvtMouseDown(p.x() - xImage - 10, p.y() - yImage - 10);
    Signaler();
}

void CCanvasEditeurFormule2D::mouseMoveEvent(QMouseEvent* e) {
    if (!suivreSouris) return;
    const QPoint p = e->position().toPoint();
    editeurFormule->EvtMouseDrag(p.x() - xImage - 10, p.y() - yImage - 10);
}

void CCanvasEditeurFormule2D::mouseReleaseEvent(QMouseEvent* e) {
    if (!suivreSouris) return;
    suivreSouris = false;
    const QPoint p = e->position().toPoint();
    editeurFormule->EvtMouseUp(p.x() - xImage - 10, p.y() - yImage - 10);
    Signaler();
}

void CCanvasEditeurFormule2D::focusInEvent(QFocusEvent* e) {
    aLeFocus = true;
    // Resumes the blinking that TopTimer stops while the focus is elsewhere, provided the caret is
    // still active.
    if (curseur2D->actif) timerCurseur->Marche();
    QWidget::focusInEvent(e);
}

void CCanvasEditeurFormule2D::focusOutEvent(QFocusEvent* e) {
    // The timer is left running here: TopTimer hides the caret, then stops it.
    aLeFocus = false;
    QWidget::focusOutEvent(e);
}
