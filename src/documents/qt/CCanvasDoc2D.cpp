/*
 * Shows the current page of a 2D document and turns keys, edit commands and format changes into
 * work on its selection or on the text being edited. Page coordinates become canvas coordinates by
 * adding xImage and yImage, and view coordinates by adding pos() as well. Typing goes through
 * editeurTexte, and TexteModifie and CadreTexteTropPetit then repaint and mark the document
 * modified. Removing elements and rebuilding the outline are left to the container, which must be
 * there while the canvas is in use.
 */
#include "documents/qt/CCanvasDoc2D.h"

#include <QDrag>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

#include "circuit/CPressePapierZandrup.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "documents/CCurseurTexte.h"
#include "documents/CDocument2D.h"
#include "documents/CFormatTexte.h"
#include "documents/qt/ConteneurDoc2D.h"
#include "platform/Beep.h"
#include "platform/Group2D.h"
#include "platform/Picture.h"
#include "platform/Systeme.h"
#include "platform/Texte.h"
#include "platform/qt/QtGraphics.h"
#include "platform/GardeBoiteAOutils.h"

namespace {

// Cuts toward zero, so -2.7 gives -2 and not -3.
int Entier(double v) { return static_cast<int>(std::trunc(v)); }

} // namespace

CCanvasDoc2D::CCanvasDoc2D(ConteneurDoc2D* c, QWidget* parent) : QWidget(parent), conteneur(c) {
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background for this widget, so paintEvent has to cover its whole
    // surface itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Drops stay off until SetDocEditable is first called with true.
    setAcceptDrops(false);
    // The selection tells the view of its changes (the format palette follows it).
    selection.conteneurDoc = [] {};
    horlogeTicks = [] { return platform::TicksSysteme(); };
    messageRefus = [this](const std::string& texte) {
        platform::Beep();
        auto* boite = new QMessageBox(QMessageBox::Warning, QString(), QString::fromStdString(texte), QMessageBox::Ok,
                                      window());
        boite->setAttribute(Qt::WA_DeleteOnClose);
        // open() returns at once, so the code that refused something goes on while the message is
        // still up; the box deletes itself when closed.
        boite->open();
    };
}

CCanvasDoc2D::~CCanvasDoc2D() {
    // The edit is closed directly here. FinEditionTexte would also call the container to remove an
    // empty text, rebuild the outline or take the focus, which has no place while the canvas is
    // being destroyed.
    if (editeurTexte.EstActif()) {
        if (auto e = editeurTexte.ElementEdite()) e->AffichageCadre(false);
        editeurTexte.FinEdition();
    }
    editeurTexte.Menage();
    selection.conteneurDoc = nullptr;
}

// ---- page, tool, editability ----

void CCanvasDoc2D::NouvelleImage(const std::shared_ptr<platform::Group2D>& groupe, int32_t largeur,
                                 int32_t hauteur) {
    imagePage = platform::Picture::NewPicture(largeur, hauteur, 0);
    CAssertion::ObjetExistant(imagePage, CodeAssertion::kCreation);
    imagePage->Objects = groupe;
    // A new page picture starts with its top-left corner at the canvas corner, whatever the scroll
    // position was.
    xImage = 0;
    yImage = 0;
}

// Both sizes are 0 until NouvelleImage has made a picture.
int32_t CCanvasDoc2D::LargeurImage() const { return imagePage ? imagePage->Width() : 0; }
int32_t CCanvasDoc2D::HauteurImage() const { return imagePage ? imagePage->Height() : 0; }

CPoint CCanvasDoc2D::DernierPointCliqueDansImage() const {
    // The point is held to the canvas's right and bottom edges before the shift to page
    // coordinates. With a canvas 600 wide, xDown 650 and xImage -100, the result is 600 + 100 =
    // 700.
    const int32_t x = std::min(xDown, static_cast<int32_t>(width()));
    const int32_t y = std::min(yDown, static_cast<int32_t>(height()));
    return CPoint(x - xImage, y - yImage);
}

void CCanvasDoc2D::ChangementPage() {
    // The edit ends first, because FinEditionTexte may still have an empty element to remove
    // through the container. The drag, the press, the band and the selection are then dropped, so
    // none of them carries over to another page.
    if (editeurTexte.EstActif()) FinEditionTexte();
    dragEnCours.reset();
    pressePrise = false;
    bande = QRect();
    selection.Vider();
}

void CCanvasDoc2D::SetDocEditable(bool editable) {
    // Event_KeyDown and the format commands for the selection test this flag before they change
    // anything.
    docEditable = editable;
    // Text, pictures and element records; once accepted they stay accepted.
    if (editable) {
        dropsAcceptes = true;
        setAcceptDrops(true);
    }
}

// Acts when the text tool is entered or left; a change between two other tools just stores the
// value. Leaving it closes the edit, and entering it empties the selection, so typed keys and
// selected elements do not compete.
void CCanvasDoc2D::SetOutilDocCourant(int32_t v) {
    if (outilDoc == kTexte && v != kTexte) {
        FinEditionTexte();
        unsetCursor();
    } else if (outilDoc != kTexte && v == kTexte) {
        setCursor(Qt::IBeamCursor);
        if (selection.Count() > 0) {
            selection.Vider();
            update();
        }
    }
    outilDoc = v;
}

void CCanvasDoc2D::MarquerModifie() { conteneur->SetDocumentModifie(true); }

void CCanvasDoc2D::RafraichirCadre(const CCadre& cadre, int32_t marge) {
    // Widened on a copy, so the caller's frame keeps its size.
    CCadre c(cadre);
    c.Gonfler(marge);
    // The frame is in page coordinates and is shifted to the canvas. The extra pixel makes up for
    // the cut size: a width of 20.7 asks for 21.
    update(Entier(c.gauche()) + xImage, Entier(c.haut()) + yImage, Entier(c.largeur()) + 1, Entier(c.hauteur()) + 1);
}

void CCanvasDoc2D::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    QPainter p(this);
    // Filled first: this is what shows around a page smaller than the canvas, or when there is no
    // page picture.
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (imagePage) {
        // The visible part of the page picture, drawn in place.
        const CCadre canvas(0, 0, width(), height());
        const CCadre image(xImage, yImage, imagePage->Width(), imagePage->Height());
        // No intersection means the page is wholly out of view, and nothing of it is drawn.
        if (auto i = canvas.IntersectionAvecCadre(image)) {
            const int g = Entier(i->gauche()), h = Entier(i->haut());
            const int l = Entier(i->largeur()), t = Entier(i->hauteur());
            platform::QtGraphics gr(&p, width(), height());
            // Source and target have the same size, so the page is drawn unscaled. With xImage
            // -100, a page 800 wide and a canvas 600 wide, target 0 to 600 takes the page from 100
            // to 700.
            gr.DrawPicture(*imagePage, g, h, l, t, g - xImage, h - yImage, l, t);
        }
    }
    if (!bande.isNull()) {
        p.setPen(QColor::fromRgb(kCouleurBande));
        p.setBrush(Qt::NoBrush);
        // A band dragged up or to the left has a negative size, which normalized() turns round
        // before drawing.
        p.drawRect(bande.normalized());
    }
    // The caret of an edit, laid over the canvas by the view.
    const CCurseurTexte& c = conteneur->CurseurTexte();
    if (editeurTexte.EstActif() && c.Visible) {
        // The caret's ends are in the view's coordinates, as set up in DebutEditionTexte, so the
        // canvas position is taken off: X1 at 112 with the canvas at 12 draws at 100.
        const QPoint o = pos();
        p.setPen(QPen(QColor(c.BorderColor.red, c.BorderColor.green, c.BorderColor.blue), c.BorderWidth));
        p.drawLine(c.X1 - o.x(), c.Y1 - o.y(), c.X2 - o.x(), c.Y2 - o.y());
    }
}

// ---- keys ----

void CCanvasDoc2D::keyPressEvent(QKeyEvent* e) {
    // Special keys become one-character codes, 28 to 31 for the arrows, 8 for Backspace and 127
    // for Delete, so Event_KeyDown and the text editor work on plain strings and know nothing of
    // Qt.
    std::string touche;
    switch (e->key()) {
    case Qt::Key_Left: touche = platform::Chr(28); break;
    case Qt::Key_Right: touche = platform::Chr(29); break;
    case Qt::Key_Up: touche = platform::Chr(30); break;
    case Qt::Key_Down: touche = platform::Chr(31); break;
    case Qt::Key_Backspace: touche = platform::Chr(8); break;
    case Qt::Key_Delete: touche = platform::Chr(127); break;
    case Qt::Key_Return: touche = platform::Chr(13); break;
    case Qt::Key_Enter: touche = platform::Chr(3); break;
    default:
        // Command-key combinations are menu shortcuts.
        if (!(e->modifiers() & Qt::ControlModifier)) touche = e->text().toStdString();
        break;
    }
    // A key that yields no text, or that Event_KeyDown does not claim, is ignored, which lets Qt
    // offer it to the parent widget.
    if (!touche.empty() && Event_KeyDown(touche)) {
        e->accept();
        return;
    }
    e->ignore();
}

bool CCanvasDoc2D::Event_KeyDown(const std::string& touche) {
    if (!docEditable) return false;
    // An open edit takes the key before the selection does; otherwise Backspace would remove
    // elements instead of a character.
    if (editeurTexte.EstActif()) {
        editeurTexte.ToucheEnfoncee(touche);
        return true;
    }
    // The text tool with no text open: a typed character has nowhere to go.
    if (outilDoc == kTexte && platform::Asc(touche) >= 32 && platform::Asc(touche) != 127) {
        // Codes below 32 and 127 do not come here: with the text tool chosen, arrows and Backspace
        // still reach the switch below.
        platform::Beep();
        return true;
    }
    switch (platform::Asc(touche)) {
    case 8: {
        if (selection.Count() == 0) break;
        // The copy is taken before the selection is emptied, as it is what tells the container
        // which elements to remove.
        auto copie = selection.Copie();
        selection.Vider();
        conteneur->SuppressionElementsDansPageCourante(*copie);
        update();
        break;
    }
    // The four arrow cases hand DeplacementSelection a step of one unit; y grows downwards, so Up
    // is -1.
    case 28: {
        const CPoint v(-1, 0);
        DeplacementSelection(&v);
        break;
    }
    case 29: {
        const CPoint v(1, 0);
        DeplacementSelection(&v);
        break;
    }
    case 30: {
        const CPoint v(0, -1);
        DeplacementSelection(&v);
        break;
    }
    case 31: {
        const CPoint v(0, 1);
        DeplacementSelection(&v);
        break;
    }
    default: break;
    }
    // The selection keys end here too, even after a move or a removal, so keyPressEvent passes
    // them on to the parent as well.
    return false;
}

void CCanvasDoc2D::focusOutEvent(QFocusEvent* e) {
    // A menu or another window opening does not end an edit: the Edit commands of
    // the menu act on it.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) Event_LostFocus();
    QWidget::focusOutEvent(e);
}

void CCanvasDoc2D::Event_LostFocus() {
    if (editeurTexte.EstActif()) FinEditionTexte();
}

// ---- selection and edit commands ----

std::vector<std::string> CCanvasDoc2D::Event_EnableMenuItems() const {
    // No edit, no commands: the list is empty, and the four actions below return false under the
    // same condition to say that they did not take the command.
    if (!editeurTexte.EstActif()) return {};
    return {"EditCut", "EditCopy", "EditPaste", "EditSelectAll"};
}

bool CCanvasDoc2D::_EditCut_Action() {
    if (!editeurTexte.EstActif()) return false;
    editeurTexte.Couper();
    return true;
}

bool CCanvasDoc2D::_EditCopy_Action() {
    if (!editeurTexte.EstActif()) return false;
    editeurTexte.Copier();
    return true;
}

bool CCanvasDoc2D::_EditPaste_Action() {
    if (!editeurTexte.EstActif()) return false;
    editeurTexte.Coller();
    return true;
}

bool CCanvasDoc2D::_EditSelectAll_Action() {
    if (!editeurTexte.EstActif()) return false;
    editeurTexte.ToutSelectionner();
    update();
    return true;
}

CElement2DPtr CCanvasDoc2D::ElementUniqueSelectionne() const {
    // Elements are numbered from 1. An empty or a multiple selection gives nullptr, which callers
    // must expect.
    return selection.Count() == 1 ? selection.ElementNumero(1) : nullptr;
}

void CCanvasDoc2D::ViderLaSelection() {
    if (selection.Count() == 0) return;
    selection.Vider();
    update();
}

void CCanvasDoc2D::CopierSelectionDansPressePapier() {
    if (selection.Count() == 0) return;
    // Written as a plain group record, unselected, so that pasted copies come unmarked.
    auto copie = selection.Copie();
    std::vector<CElement2DPtr> elements = copie->Values();
    // The marks come off for the writing alone and go back on right after it, so nothing that
    // returns early may be put between the two loops.
    for (const auto& e : elements) e->Deselectionner();
    CObjectStream flux("");
    flux.WriteObject(copie.get());
    // The error is noted here but acted on after the marks are restored: a failed write leaves the
    // selection marked and the clipboard as it was.
    const bool erreur = flux.AnErrorOccurred();
    flux.Close();
    for (const auto& e : elements) e->Selectionner(docEditable);
    if (erreur) return;
    CPressePapierZandrup::Application()->StockerDonneesGroupeElementsDoc2D(flux.GetStreamText());
}

// The group must not be the canvas's own selection, which is emptied before the group is read. No
// repaint is asked for here.
void CCanvasDoc2D::NouvelleSelection(const CGroupeElements2D& groupe) {
    selection.Vider();
    for (const CElement2DPtr& e : groupe.Values()) selection.Ajouter(e, docEditable);
}

// ---- text editing ----

void CCanvasDoc2D::DebutEditionTexte(const CElementTexte2DPtr& element) {
    // A second edit is not opened over a running one; the caller ends the first with
    // FinEditionTexte.
    if (!element || editeurTexte.EstActif()) return;
    auto cadre = element->GetCadre();
    const QPoint o = pos();
    // The caret is drawn in the view's coordinates: a frame at 50 on the page, with xImage -20 and
    // the canvas at 10, puts the origin at 40.
    conteneur->CurseurTexte().SetOrigine(Entier(cadre->gauche()) + o.x() + xImage,
                                         Entier(cadre->haut()) + o.y() + yImage);
    element->AffichageCadre(true);
    // Keeps the starting text as the reference: TexteModifie compares against it, and
    // CadreTexteTropPetit goes back to it when new text does not fit.
    texteEdite = element->GetTexte();
    editeurTexte.DebutEdition(this, &conteneur->CurseurTexte(), element);
    // The editor may decline to start, and the frame shown just before is then taken off again.
    if (!editeurTexte.EstActif()) {
        element->AffichageCadre(false);
        update();
        return;
    }
    // The keys have to come to the canvas from now on, since keyPressEvent is what feeds the
    // editor.
    setFocus(Qt::OtherFocusReason);
    update();
}

void CCanvasDoc2D::FinEditionTexte() {
    // The local pointer keeps the element usable after FinEdition, when the editor is no longer
    // asked for it.
    if (auto element = editeurTexte.ElementEdite()) {
        element->AffichageCadre(false);
        const bool titre = element->EstUnTitre();
        const bool vide = element->GetTexte().empty();
        editeurTexte.FinEdition();
        // A text left empty is removed from the page, a title included, so the outline branch
        // below is for titles that still have text.
        if (vide) {
            auto groupe = std::make_shared<CGroupeElements2D>(nullptr);
            CAssertion::ObjetExistant(groupe, CodeAssertion::kCreation);
            groupe->Ajouter(element);
            conteneur->SuppressionElementsDansPageCourante(*groupe);
        } else if (titre) {
            // A title typed into shows its new text in the outline.
            conteneur->ReconstruirePlan();
            conteneur->MAJSelectionListBox();
        }
    } else if (editeurTexte.EstActif()) {
        editeurTexte.FinEdition();
    }
    update();
    // The focus is handed on if the canvas still has it, so an edit ended by a loss of focus does
    // not pull it back. The edit is already closed here, so the focus-out event this causes does
    // not end it a second time.
    if (hasFocus()) conteneur->setFocus(Qt::OtherFocusReason);
}

void CCanvasDoc2D::TexteModifie() {
    auto element = editeurTexte.ElementEdite();
    if (!element) return;
    RafraichirCadre(*element->GetCadre(), 2);
    const std::string texte = element->GetTexte();
    // A notice that brings the same text repaints but does not mark the document modified. The
    // text then becomes the new reference for the next change.
    if (texte != texteEdite) MarquerModifie();
    texteEdite = texte;
}

void CCanvasDoc2D::CadreTexteTropPetit() {
    auto element = editeurTexte.ElementEdite();
    if (!element) return;
    auto cadre = element->GetCadre();
    const int32_t w = Entier(cadre->largeur()), h = Entier(cadre->hauteur());
    const int32_t haut = Entier(cadre->haut()), droit = Entier(cadre->droit());
    const int32_t T = editeurTexte.GetHauteurTexte();
    const int32_t W = LargeurImage(), H = HauteurImage();
    int32_t dw = 0, dh = 0;
    // Growing downwards is preferred. With the page 800 high, the frame's top at 100, its height
    // 40 and the text 60 high, 165 is below 800 and dh is 25.
    if (haut + T + 5 < H) {
        dh = T - h + 5;
    } else if (h > 0) {
        // Without room below, the frame widens in proportion to the missing height, plus a fifth.
        // Width 200, height 90 and text height 116 give 26 * 200 / 90 * 1.2, cut to 69, and never
        // more than the space left to the page's right edge.
        dw = Entier((static_cast<double>(T - h) * w / h) * 1.2);
        dw = std::min(dw, W - droit);
    }
    // One of the two is 0, so the sum is the growth chosen; under 10 it counts as no room, which
    // also covers a frame of height 0.
    bool refuse = dw + dh < 10;
    if (!refuse) {
        editeurTexte.VariationCadre(dw, dh);
        // Asked after the frame has changed, as widening rewraps the text and the estimate above
        // may fall short.
        refuse = !editeurTexte.TexteVisibleEnEntier();
        // The frame grew: the element changed whatever becomes of the text.
        MarquerModifie();
    }
    if (refuse) {
        // No room left on the page for what was typed: it is undone, aloud.
        editeurTexte.RestorerTexte(texteEdite);
        platform::Beep();
    } else if (element->GetTexte() != texteEdite) {
        MarquerModifie();
    }
    auto apres = element->GetCadre();
    // The old and new frames are joined, so that a single repaint covers both.
    RafraichirCadre(*apres->UnionAvecCadre(*cadre), 2);
}

void CCanvasDoc2D::ImageTexteModifiee() {
    // A change in how the text looks needs a repaint but leaves the document unmodified.
    if (auto element = editeurTexte.ElementEdite()) RafraichirCadre(*element->GetCadre(), 0);
}

// Nothing is left to do at this point: the modified mark is set while typing, in TexteModifie and
// CadreTexteTropPetit.
void CCanvasDoc2D::ValidationTexteEdite() {}

void CCanvasDoc2D::ChangementFormatCadreElement(platform::Color bord, platform::Color fond) {
    if (!docEditable || selection.Count() == 0) return;
    // The elements take the background before the border, the reverse of this method's own
    // parameters.
    for (int k = 1; k <= selection.Count(); ++k)
        if (auto e = selection.ElementNumero(k)) e->ChangementFormatCadre(fond, bord);
    MarquerModifie();
    update();
}

void CCanvasDoc2D::TransparenceElements(bool transparent) {
    if (!docEditable || selection.Count() == 0) return;
    for (int k = 1; k <= selection.Count(); ++k)
        if (auto e = selection.ElementNumero(k)) e->SetFondTransparent(transparent);
    MarquerModifie();
    update();
}

void CCanvasDoc2D::ChangementFormatTexte(const std::string& champ, const CEditeurTexte2D::ValeurFormat& valeur) {
    // Refused during an edit, since the same editeurTexte would be working on two texts.
    if (!docEditable || selection.Count() == 0 || editeurTexte.EstActif()) return;
    CDocument2D& doc = conteneur->Document();
    for (int k = 1; k <= selection.Count(); ++k) {
        auto t = std::dynamic_pointer_cast<CElementTexte2D>(selection.ElementNumero(k));
        // Elements without text in a mixed selection are passed over.
        if (!t) continue;
        editeurTexte.ChangementFormatTexte(t, champ, valeur, doc.LargeurDesPages(), doc.HauteurDesPages());
        // For a title the document gets the format as it stands after the change, filed under its
        // level, so this has to follow the editor's call.
        if (t->EstUnTitre()) doc.ModificationFormatTitre(t->niveauTitre, *t->GetFormatTexte());
    }
    MarquerModifie();
    update();
}

void CCanvasDoc2D::ChangementFormatTitre(const CElementTexte2DPtr& element, const CFormatTexte& format,
                                         int32_t niveau) {
    // Unlike the selection commands, this neither tests docEditable nor marks the document
    // modified; both stay with the caller.
    if (!element) return;
    CDocument2D& doc = conteneur->Document();
    editeurTexte.ChangementFormatTitre(element, format, niveau, doc.LargeurDesPages(), doc.HauteurDesPages());
    update();
}

CElementTexte2DPtr CCanvasDoc2D::CreerElementTexte(const std::string& texte, int32_t largeur, int32_t hauteur) {
    // The editor that would build the element is busy during an edit, so callers must be ready for
    // nullptr.
    if (editeurTexte.EstActif()) return nullptr;
    return editeurTexte.CreerElementTexte(texte, largeur, hauteur, nullptr);
}
