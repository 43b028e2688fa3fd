// The mouse on the document canvas (select, band, move, resize by the handles, text
// editing by double press or the text tool) and drag and drop of elements.
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "core/CAssertion.h"
#include "documents/CDocument2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/CGroupeElements2D.h"
#include "documents/ModuleEchangeDoc2D.h"
#include "documents/qt/CCanvasDoc2D.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "platform/Beep.h"
#include "platform/Picture.h"
#include "platform/qt/DragModifier.h"
#include "platform/qt/QtGraphics.h"

namespace {

// Truncation goes toward zero, so 12.7 gives 12 and -0.5 gives 0: a point less than one pixel left
// of or above an element still counts as its first column or row.
int Entier(double v) { return static_cast<int>(std::trunc(v)); }

constexpr const char* kCodeDebutDeplacement = "1703032";
constexpr const char* kCodeRetailleImage = "1803031";
constexpr const char* kCodeRetailleTexte = "2403061";

// The largest text and picture a drop may bring.
constexpr int kLongueurMaxTexte = CEditeurTexte::kLongueurMaxCollage;
// The limit holds for each side by itself, so a picture of 10000 by 10000 pixels passes and one of
// 10001 by 1 does not.
constexpr int kCoteMaxImage = 10000;

// Plain text of its own (a list of files also reads as text, and files are not taken).
bool TexteSimple(const QMimeData& d) {
    // The prefix test also takes types that carry a parameter, such as text/plain;charset=utf-8.
    for (const QString& f : d.formats())
        if (f.startsWith(QLatin1String("text/plain"))) return true;
    return false;
}

} // namespace

// ---- Qt's mouse events ----

void CCanvasDoc2D::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const QPoint p = e->position().toPoint();
    // The answer decides whether the moves and the release that follow are handled. Qt's default
    // double-click handler calls this one again, so the second press of a pair arrives here as
    // well and Event_MouseDown times the two itself.
    pressePrise = Event_MouseDown(p.x(), p.y(), (e->modifiers() & Qt::ShiftModifier) != 0, platform::DragCopyKeyHeld(e->modifiers()));
}

void CCanvasDoc2D::mouseMoveEvent(QMouseEvent* e) {
    // A move event names no button of its own, so the held buttons are tested instead.
    if (!pressePrise || !(e->buttons() & Qt::LeftButton)) return;
    const QPoint p = e->position().toPoint();
    Event_MouseDrag(p.x(), p.y());
}

void CCanvasDoc2D::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !pressePrise) return;
    // Cleared before the release is handled, so later moves do nothing until another press is
    // taken.
    pressePrise = false;
    const QPoint p = e->position().toPoint();
    Event_MouseUp(p.x(), p.y());
}

// ---- press ----

bool CCanvasDoc2D::Event_MouseDown(int32_t x, int32_t y, bool maj, bool option) {
    // An editable canvas takes the keyboard itself; otherwise the focus goes to the container.
    if (docEditable)
        setFocus(Qt::MouseFocusReason);
    else
        conteneur->setFocus(Qt::MouseFocusReason);
    xDown = x;
    yDown = y;
    // Page coordinates are canvas coordinates minus the page offset: with xImage at -100, a press
    // at x = 30 lies at 130 on the page.
    const CPoint p(x - xImage, y - yImage);
    CElement2DPtr e = conteneur->ElementAuPoint(p);
    int32_t h = 0;
    bool s = false;
    if (e) {
        h = e->NumeroPoigneeAuPoint(p);
        s = e->EstSelectionne();
    }
    auto texte = std::dynamic_pointer_cast<CElementTexte2D>(e);

    // Double-press clock.
    const int32_t t = horlogeTicks ? horlogeTicks() : 0;
    const int32_t t0 = tDown;
    // Only a press on something not yet selected, with a tool other than text, starts the clock. A
    // first press at tick 100 selects a text and stores 100; a second at tick 110 finds t0 = 100,
    // and 10 is under 15, so the text opens. The second press stores 0, so a third cannot pair
    // with it. Without a clock function t is 0 and no double press is seen.
    tDown = (s || outilDoc == kTexte) ? 0 : t;

    if (!docEditable && !selectionElementsAutorisee) return false;
    // Tested before the selection and move branches, which would otherwise take the press. It
    // returns false because the drag out runs its course inside the call and no gesture of the
    // canvas follows.
    if (s && option && outilDoc != kTexte) {
        LancementDragExterne();
        return false;
    }
    // Reached only for an unselected element or an empty spot. With no tool chosen, a view that
    // allows selection behaves as if it had the selection tool.
    if ((outilDoc == kSelection || (outilDoc == kAucun && selectionElementsAutorisee)) && !s) {
        // Shift keeps what is already selected and adds to it.
        if (!maj) selection.Vider();
        if (!e) {
            update();
            dragEnCours = std::make_unique<CDragDoc2D>(CDragDoc2D::kBande, xDown, yDown);
            gesteModifiant = false;
            return true;
        }
        // The press only selects: it returns false, so moving the element takes another press,
        // which then finds it selected.
        selection.Ajouter(e, docEditable);
        update();
        return false;
    }
    // Everything below edits the page, so a view that only allows selection stops here.
    if (!docEditable) return false;

    // The editor works in coordinates measured from the top left corner of the edited element, not
    // from the page or the canvas.
    auto relatif = [&](const CElementTexte2DPtr& el, int32_t& rx, int32_t& ry) {
        rx = Entier(x - xImage - el->Gauche());
        ry = Entier(y - yImage - el->Haut());
    };
    if (t0 != 0 && t - t0 < kTicksDoublePression && outilDoc == kSelection && texte) {
        // Drag steps and releases are passed to the editor only while the text tool is current, so
        // the tool is changed before the press is handed over.
        conteneur->SetOutilTexte();
        DebutEditionTexte(texte);
        if (!editeurTexte.EstActif()) {
            platform::Beep();
            return false;
        }
        int32_t rx = 0, ry = 0;
        relatif(texte, rx, ry);
        return editeurTexte.EvtMouseDown(rx, ry);
    }
    if (outilDoc == kSelection && s) {
        // Handles 1 to 4 resize the pressed element alone; any other value means its body was
        // pressed, and the whole selection moves.
        if (h >= 1 && h <= 4) {
            dragEnCours = std::make_unique<CDragDoc2D>(texte ? CDragDoc2D::kRetailleTexte : CDragDoc2D::kRetailleImage,
                                                       xDown, yDown);
            dragEnCours->elementDrag = e;
            dragEnCours->numeroPoignee = h;
        } else {
            dragEnCours = std::make_unique<CDragDoc2D>(CDragDoc2D::kDeplacement, xDown, yDown);
            // The common frame of the selection is kept for the length of the gesture;
            // PasDeplacement moves it in step with the elements and checks it against the page
            // edges.
            dragEnCours->rectSelection = selection.GetCadre();
            CAssertion::ObjetExistant(dragEnCours->rectSelection, kCodeDebutDeplacement);
        }
        // Until a step really changes an element, releasing the button leaves the document
        // unmarked.
        gesteModifiant = false;
        return true;
    }
    if (outilDoc != kTexte) return false;

    // The text tool.
    if (texte && texte == editeurTexte.ElementEdite()) {
        // A press inside the text being edited goes straight to the editor, without ending the
        // edit.
        int32_t rx = 0, ry = 0;
        relatif(texte, rx, ry);
        return editeurTexte.EvtMouseDown(rx, ry);
    }
    // A text that cannot be opened, or no text where the press is (off the page, or
    // too near its right or bottom edge for a line): the press is refused aloud, as
    // the keys typed next are.
    if (texte) {
        // There is a single editor, so the current edit is closed before another text is opened.
        if (editeurTexte.EstActif()) FinEditionTexte();
        DebutEditionTexte(texte);
        if (!editeurTexte.EstActif()) {
            platform::Beep();
            return false;
        }
        int32_t rx = 0, ry = 0;
        relatif(texte, rx, ry);
        return editeurTexte.EvtMouseDown(rx, ry);
    }
    if (editeurTexte.EstActif()) FinEditionTexte();
    if (auto nouveau = conteneur->NouvelElementTexte(xDown - xImage, yDown - yImage)) {
        DebutEditionTexte(nouveau);
        // An empty text that did not open is not left on the page.
        if (!editeurTexte.EstActif()) {
            // Removal takes a group, so the lone element is wrapped in one.
            auto groupe = std::make_shared<CGroupeElements2D>(nullptr);
            CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
            groupe->Ajouter(nouveau);
            conteneur->SuppressionElementsDansPageCourante(*groupe);
            update();
        }
    }
    // One test covers both failures, no element created and an element that did not open. The
    // press that creates a text returns false even on success, so no drag selection follows from
    // it.
    if (!editeurTexte.EstActif()) platform::Beep();
    return false;
}

// ---- drag steps ----

void CCanvasDoc2D::Event_MouseDrag(int32_t x, int32_t y) {
    // While a text is edited the editor gets every step, including points outside the canvas; the
    // limits below concern the other gestures only.
    if (outilDoc == kTexte && editeurTexte.EstActif()) {
        if (auto el = editeurTexte.ElementEdite())
            editeurTexte.EvtMouseDrag(Entier(x - xImage - el->Gauche()), Entier(y - yImage - el->Haut()));
        return;
    }
    if (!dragEnCours) return;
    // Steps outside the canvas are dropped, so the gesture stays at its last point inside until
    // the pointer returns.
    if (x < 0 || x > width() || y < 0 || y > height()) return;
    if (dragEnCours->pDrag->x == x && dragEnCours->pDrag->y == y) return;
    bool accepte = true;
    switch (dragEnCours->type) {
    case CDragDoc2D::kBande: PasBande(x, y); break;
    case CDragDoc2D::kDeplacement: PasDeplacement(x, y); break;
    case CDragDoc2D::kRetailleImage: accepte = PasRetailleImage(x, y); break;
    case CDragDoc2D::kRetailleTexte: PasRetailleTexte(x, y); break;
    default: break;
    }
    // The next step is measured from the last accepted point. If x = 100 was accepted and 130
    // refused for a picture, a move to 120 counts as 20 from 100, which keeps the scale in line
    // with the pointer.
    if (accepte) *dragEnCours->pDrag = CPoint(x, y);
}

void CCanvasDoc2D::PasBande(int32_t x, int32_t y) {
    CCadre cadre(*dragEnCours->pDown, CPoint(x, y));
    // The band is built from canvas points, while elements are looked up in page coordinates.
    cadre.DeplacerDe(-xImage, -yImage);
    const auto dedans = conteneur->ElementsContenusDansRectangle(cadre);
    // The selection is rebuilt at every step, so elements the band no longer contains drop out, as
    // do those a Shift press had kept.
    selection.Vider();
    for (const auto& e : dedans) selection.Ajouter(e, docEditable);
    bande = QRect(QPoint(xDown, yDown), QPoint(x, y));
    update();
}

void CCanvasDoc2D::PasDeplacement(int32_t x, int32_t y) {
    CAssertion::ObjetExistant(dragEnCours->rectSelection, CodeAssertion::kPrecondition);
    CCadre& R = *dragEnCours->rectSelection;
    double vx = x - dragEnCours->pDrag->x, vy = y - dragEnCours->pDrag->y;
    const double W = LargeurImage(), H = HauteurImage();
    // The step is cut so that the frame stops at the page edge: with the left side at 5, a step of
    // -20 becomes -5; with the right side at 590 on a page 600 wide, a step of 30 becomes 10. Each
    // axis is cut by itself, so the selection can still slide along an edge.
    if (R.gauche() + vx < 0) vx = -R.gauche();
    else if (R.droit() + vx > W) vx = W - R.droit();
    if (R.haut() + vy < 0) vy = -R.haut();
    else if (R.bas() + vy > H) vy = H - R.bas();
    if (vx == 0 && vy == 0) return;
    // The frame must move by the same cut vector as the elements, since the next step is checked
    // against it.
    R.DeplacerDe(vx, vy);
    selection.DeplacerDe(CPoint(vx, vy));
    gesteModifiant = true;
    update();
}

bool CCanvasDoc2D::PasRetailleImage(int32_t x, int32_t y) {
    const CElement2DPtr e = dragEnCours->elementDrag;
    const int32_t h = dragEnCours->numeroPoignee;
    CAssertion::CodeCorrect(e != nullptr && h >= 1 && h <= 4, kCodeRetailleImage);
    const CPoint P(*dragEnCours->pDrag);
    const auto ancien = e->GetCadre();
    // The width divides below, so an element without width cannot be resized.
    if (ancien->largeur() <= 0) return false;
    // Handles 2 and 3 sit on the right side, 1 and 4 on the left. For a width of 200, moving 20 to
    // the right gives a factor of 1.1 on the right side and 0.9 on the left.
    const double f = (h == 2 || h == 3) ? (x - P.x) / ancien->largeur() : (P.x - x) / ancien->largeur();
    const double k = 1 + f;
    if (k < 0) return false;
    // The margin kept from the page edges grows with the new scale: at scale 1 and k = 1.1 it is
    // 6.6, so px must lie between 6.6 and W - 6.6.
    const double m = 6 * e->GetEchelle() * k;
    const double W = LargeurImage(), H = HauteurImage();
    const double px = x - xImage;
    if (px < m || px > W - m) return false;
    // Only the horizontal movement sets the size; the height follows in proportion. For a 200 by
    // 100 frame, 20 across means 10 in height, downward for handles 1 and 3 and upward for 2 and 4
    // when the pointer goes right.
    const double dy = (x - P.x) * ancien->hauteur() / ancien->largeur();
    const double py = (h == 1 || h == 3) ? y + dy - yImage : y - dy - yImage;
    if (py < m || py > H - m) return false;
    e->NouvelleEchelle(k);
    // The frame is read again after scaling; the difference from the old one is how far the fixed
    // corner drifted. With handle 1, a right side gone from 300 to 320 is moved back by -20.
    const auto nouveau = e->GetCadre();
    // The corner opposite the handle stays where it was.
    switch (h) {
    case 1: e->DeplacerDe(ancien->droit() - nouveau->droit(), ancien->bas() - nouveau->bas()); break;
    case 2: e->DeplacerDe(ancien->gauche() - nouveau->gauche(), ancien->bas() - nouveau->bas()); break;
    case 3: e->DeplacerDe(ancien->gauche() - nouveau->gauche(), ancien->haut() - nouveau->haut()); break;
    default: e->DeplacerDe(ancien->droit() - nouveau->droit(), ancien->haut() - nouveau->haut()); break;
    }
    // A purely vertical movement gives k = 1 and does not count as a change.
    if (k != 1 && k != 0) gesteModifiant = true;
    update();
    return true;
}

void CCanvasDoc2D::PasRetailleTexte(int32_t x, int32_t y) {
    auto t = std::dynamic_pointer_cast<CElementTexte2D>(dragEnCours->elementDrag);
    CAssertion::CodeCorrect(t != nullptr, kCodeRetailleTexte);
    const int32_t h = dragEnCours->numeroPoignee;
    CAssertion::CodeCorrect(h >= 1 && h <= 4, CodeAssertion::kPrecondition);
    const CPoint P(*dragEnCours->pDrag);
    int32_t dx = Entier(x - P.x), dy = Entier(y - P.y);
    // Handles 1 and 4 are on the left and 1 and 2 at the top, where moving outward is negative.
    // Handle 1 moved by (-10, -5) therefore asks for 10 more in width and 5 more in height.
    if (h == 1 || h == 4) dx = -dx;
    if (h == 1 || h == 2) dy = -dy;
    // When the editor refuses the size, the shift below is skipped too; otherwise the frame would
    // slide without being resized.
    if (!editeurTexte.RedimensionnementCadreElement(t, t->Largeur() + dx, t->Hauteur() + dy)) return;
    switch (h) {
    // A top or left handle also moves the origin, so that the opposite side stays in place; handle
    // 3 changes only the size.
    case 1: t->DeplacerDe(x - P.x, y - P.y); break;
    case 2: t->DeplacerDe(0, y - P.y); break;
    case 4: t->DeplacerDe(x - P.x, 0); break;
    default: break;
    }
    if (dx != 0 || dy != 0) gesteModifiant = true;
    update();
}

// ---- release ----

void CCanvasDoc2D::Event_MouseUp(int32_t x, int32_t y) {
    if (outilDoc == kTexte && editeurTexte.EstActif()) {
        if (auto el = editeurTexte.ElementEdite())
            editeurTexte.EvtMouseUp(Entier(x - xImage - el->Gauche()), Entier(y - yImage - el->Haut()));
        return;
    }
    if (dragEnCours) {
        const int32_t type = dragEnCours->type;
        // For a resize, only handles 1 and 2 count as moving a title, because they shift its top;
        // 3 and 4 leave it where it was.
        if (type == CDragDoc2D::kDeplacement && selection.ContientUnTitre()) {
            conteneur->TitresDeplaces();
        } else if (type == CDragDoc2D::kRetailleTexte && dragEnCours->elementDrag &&
                   dragEnCours->elementDrag->EstUnTitre() &&
                   (dragEnCours->numeroPoignee == 1 || dragEnCours->numeroPoignee == 2)) {
            conteneur->TitresDeplaces();
        }
        // Every gesture that changed an element leaves the report modified.
        if (gesteModifiant) MarquerModifie();
    }
    gesteModifiant = false;
    dragEnCours.reset();
    // Emptied before the repaint, so the band outline disappears.
    bande = QRect();
    update();
}

// ---- move by a vector (arrow keys) ----

void CCanvasDoc2D::DeplacementSelection(const CPoint* v) {
    if (!v) return;
    auto cadre = selection.GetCadre();
    if (!cadre) return;
    // The frame is moved first as a trial, and the elements follow only if it fits. Unlike a mouse
    // drag, nothing is cut short: with the left side at 3, a vector of -5 moves nothing.
    cadre->DeplacerDe(*v);
    const int32_t g = Entier(cadre->gauche()), t = Entier(cadre->haut());
    const int32_t l = Entier(cadre->largeur()), h = Entier(cadre->hauteur());
    if (g < 0 || t < 0 || g + l > LargeurImage() || t + h > HauteurImage()) return;
    if (v->x == 0 && v->y == 0) return;
    selection.DeplacerDe(*v);
    if (selection.ContientUnTitre())
        conteneur->TitresDeplaces();
    else
        MarquerModifie();
    update();
}

// ---- drag out ----

void CCanvasDoc2D::LancementDragExterne() {
    const int n = selection.Count();
    if (n == 0) return;
    std::vector<ModuleEchangeDoc2D::ElementPlace> places;
    std::string textes;
    std::shared_ptr<platform::Picture> image;
    std::string premier;
    const double px = xDown - xImage, py = yDown - yImage;
    for (int i = 1; i <= n; ++i) {
        const CElement2DPtr e = selection.ElementNumero(i);
        if (!e) continue;
        // The record is written with the element unselected, so the selection state does not
        // travel with it. Reselecting comes before the early return below, which would otherwise
        // leave the element unselected.
        e->Deselectionner();
        if (auto t = std::dynamic_pointer_cast<CElementTexte2D>(e)) {
            if (!textes.empty()) textes += "\n";
            textes += t->GetTexte();
        } else if (!image) {
            // Only the first bitmap found among the elements that are not texts is offered as a
            // picture, whereas all the texts are joined line by line.
            image = e->ImageBitMap();
        }
        const std::string record = ModuleEchangeDoc2D::gTexteElement(*e);
        e->Selectionner(docEditable);
        // A record that cannot be written cancels the whole drag.
        if (record.empty()) return;
        if (i == 1) premier = record;
        // Places are offsets from the press point, and a drop adds its own point to them. Pressed
        // at (120, 80), an element at (100, 50) gets (-20, -30); dropped at (300, 200) it lands at
        // (280, 170), so the arrangement is kept.
        places.push_back({e, e->Gauche() - px, e->Haut() - py});
    }
    // The payload is written unselected too.
    for (auto& p : places) p.element->Deselectionner();
    const std::string charge = ModuleEchangeDoc2D::gTexteElementsPlaces(places);
    for (auto& p : places) p.element->Selectionner(docEditable);
    if (charge.empty()) return;

    auto* drag = new QDrag(this);
    auto* donnees = new QMimeData;
    // The same drag is offered in several forms: all elements with their places, the first element
    // alone, and plain text or a picture for other applications.
    donnees->setData(ModuleEchangeDoc2D::kTypeElementsPlaces, QByteArray::fromStdString(charge));
    donnees->setData(ModuleEchangeDoc2D::kTypeElement, QByteArray::fromStdString(premier));
    if (!textes.empty()) {
        // Other applications read LF line ends.
        donnees->setText(QString::fromStdString(textes).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    if (image) donnees->setImageData(platform::ToQImage(*image));
    drag->setMimeData(donnees);
    // The pixmap shows the first element where it lies under the pointer.
    const CElement2DPtr e1 = selection.ElementNumero(1);
    if (auto bitmap = e1->ImageBitMap()) {
        drag->setPixmap(QPixmap::fromImage(platform::ToQImage(*bitmap)));
        drag->setHotSpot(QPoint(Entier(px - e1->Gauche()), Entier(py - e1->Haut())));
    }
    drag->setDragCursor(QCursor(Qt::ClosedHandCursor).pixmap(), Qt::CopyAction);
    if (executerDrag)
        executerDrag(*drag);
    else
        drag->exec(Qt::CopyAction);
    // Deletion waits for the event loop, so the drag is still valid while this call unwinds.
    drag->deleteLater();
}

// ---- drops ----

bool CCanvasDoc2D::DonneesAcceptees(const QMimeData& d) const {
    if (!dropsAcceptes) return false;
    return d.hasFormat(ModuleEchangeDoc2D::kTypeElementsPlaces) || d.hasFormat(ModuleEchangeDoc2D::kTypeElement) ||
           d.hasImage() || TexteSimple(d);
}

void CCanvasDoc2D::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData() && DonneesAcceptees(*e->mimeData())) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void CCanvasDoc2D::dragMoveEvent(QDragMoveEvent* e) {
    // Qt asks again as the pointer moves, so the same test is repeated here as on entering.
    if (e->mimeData() && DonneesAcceptees(*e->mimeData())) {
        e->setDropAction(Qt::CopyAction);
        e->accept();
    } else {
        e->ignore();
    }
}

void CCanvasDoc2D::dropEvent(QDropEvent* e) {
    if (!e->mimeData() || !DonneesAcceptees(*e->mimeData())) {
        e->ignore();
        return;
    }
    const QPoint p = e->position().toPoint();
    Event_DropObject(*e->mimeData(), p.x(), p.y());
    // Always a copy: the source of a drag is never changed.
    e->setDropAction(Qt::CopyAction);
    e->accept();
}

void CCanvasDoc2D::Event_DropObject(const QMimeData& d, int32_t x, int32_t y) {
    if (!docEditable || !DonneesAcceptees(d)) return;
    const double px = x - xImage, py = y - yImage;
    // The order of the tests matters: a drag from a canvas also carries a single record and
    // perhaps a picture or text, so the fullest form must be tried first or the other elements
    // would be lost.
    if (d.hasFormat(ModuleEchangeDoc2D::kTypeElementsPlaces)) {
        const QByteArray octets = d.data(ModuleEchangeDoc2D::kTypeElementsPlaces);
        std::vector<ModuleEchangeDoc2D::ElementPlace> elements;
        // The size is checked first, so oversized data is never converted or parsed.
        if (static_cast<std::size_t>(octets.size()) > ModuleEchangeDoc2D::kTailleMaxDonnees ||
            !ModuleEchangeDoc2D::gLireElementsPlaces(octets.toStdString(), elements)) {
            if (messageRefus) messageRefus(ModuleEchangeDoc2D::kMessageDonneesRefusees);
            return;
        }
        // Each element is pasted as one; those that cannot be fitted into the page are
        // told of once.
        bool refus = false;
        for (const auto& el : elements) {
            CPoint p(px + el.dx, py + el.dy);
            // A refused element does not stop the others from being pasted.
            if (!conteneur->CollerElement2D(el.element, &p)) refus = true;
        }
        if (refus && messageRefus) messageRefus(ModuleEchangeDoc2D::kMessageElementTropGrand);
        return;
    }
    if (d.hasFormat(ModuleEchangeDoc2D::kTypeElement)) {
        const QByteArray octets = d.data(ModuleEchangeDoc2D::kTypeElement);
        CElement2DPtr element;
        // Oversized data leaves the pointer null, so it gets the same refusal as a record that
        // cannot be read.
        if (static_cast<std::size_t>(octets.size()) <= ModuleEchangeDoc2D::kTailleMaxDonnees)
            element = ModuleEchangeDoc2D::gLireElement(octets.toStdString());
        if (!element) {
            if (messageRefus) messageRefus(ModuleEchangeDoc2D::kMessageDonneesRefusees);
            return;
        }
        CPoint p(px, py);
        // The paste stands first in the condition so that it runs even when no message function is
        // set.
        if (!conteneur->CollerElement2D(element, &p) && messageRefus)
            messageRefus(ModuleEchangeDoc2D::kMessageElementTropGrand);
        return;
    }
    if (d.hasImage()) {
        const QImage image = qvariant_cast<QImage>(d.imageData());
        // A variant that does not convert to an image gives a null one, which is refused here
        // along with pictures that are too large.
        if (image.isNull() || image.width() > kCoteMaxImage || image.height() > kCoteMaxImage) {
            if (messageRefus) messageRefus(ModuleEchangeDoc2D::kMessageDonneesRefusees);
            return;
        }
        auto picture = platform::FromQImage(image);
        if (!picture) {
            if (messageRefus) messageRefus(ModuleEchangeDoc2D::kMessageDonneesRefusees);
            return;
        }
        CPoint p(px, py);
        conteneur->CollerImage(picture, &p);
        return;
    }
    if (TexteSimple(d)) {
        const QString texte = d.text();
        // The length counts the UTF-16 units of the QString, not the bytes of the UTF-8 string
        // passed on below.
        if (texte.size() > kLongueurMaxTexte) {
            if (messageRefus) messageRefus(ModuleEchangeDoc2D::kMessageDonneesRefusees);
            return;
        }
        if (texte.isEmpty()) return;
        // Our texts end their lines with CR.
        QString lignes = texte;
        // The pair is replaced before the single LF; in the other order CR LF would become two CRs
        // and add an empty line. "a\r\nb\nc" becomes "a\rb\rc".
        lignes.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
        CPoint p(px, py);
        conteneur->CollerTexte(lignes.toStdString(), &p);
    }
}
