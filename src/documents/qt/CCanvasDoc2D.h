#pragma once
// The drawing surface of a document view: shows one page of the view's document,
// shifted by the view's scroll bars, keeps the selection of elements on that page,
// the mouse gesture in progress (band selection, move, resize by a handle) and the
// one in-place text editor, and decides which tool the mouse acts with. It is the
// editor's text display: it repaints what the editor changes and grows the edited
// element's frame when the text no longer fits. It drags its selection out as
// copies and takes drops of elements, pictures and texts.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/CDragDoc2D.h"
#include "documents/CEditeurTexte2D.h"
#include "documents/CIAfficheurTexte.h"
#include "documents/CSelection2D.h"
#include "geometry/CCadre.h"
#include "geometry/CPoint.h"
#include "platform/Color.h"

namespace platform {
class Group2D;
class Picture;
} // namespace platform

class ConteneurDoc2D;
class CFormatTexte;
class QDrag;
class QMimeData;

class CCanvasDoc2D : public QWidget, public CIAfficheurTexte {
public:
    enum Outil : int32_t { kAucun = 0, kSelection = 1, kTexte = 2 };
    // Two presses less than this many ticks (1/60 s) apart make a double press.
    static constexpr int32_t kTicksDoublePression = 15;
    // The outline colour of the selection band.
    static constexpr uint32_t kCouleurBande = 0xCCCCCC;

    CCanvasDoc2D(ConteneurDoc2D* conteneur, QWidget* parent);
    ~CCanvasDoc2D() override;

    // ---- page, tool, editability ----
    // The page to show (its own live shape group) and the page size; offsets back to 0.
    void NouvelleImage(const std::shared_ptr<platform::Group2D>& groupe, int32_t largeur, int32_t hauteur);
    // The last press point in page coordinates, first lowered into the canvas.
    CPoint DernierPointCliqueDansImage() const;
    // Before another page is shown: the edit ends and the selection is emptied.
    void ChangementPage();
    void SetDocEditable(bool editable);
    bool DocEditable() const { return docEditable; }
    int32_t outilDocCourant() const { return outilDoc; }
    void SetOutilDocCourant(int32_t v);

    // ---- mouse gestures ----
    // A press at a canvas point; true takes it (drag steps and release follow).
    bool Event_MouseDown(int32_t x, int32_t y, bool maj, bool option);
    void Event_MouseDrag(int32_t x, int32_t y);
    void Event_MouseUp(int32_t x, int32_t y);
    // Moves the whole selection by the vector when it stays inside the page, else not at all.
    void DeplacementSelection(const CPoint* v);
    bool GesteEnCours() const { return dragEnCours != nullptr; }

    // ---- keys, selection and edit commands ----
    // A key as a character text; true when the text editor consumed it.
    bool Event_KeyDown(const std::string& touche);
    void Event_LostFocus();
    // The Edit items the canvas enables (those of a text edit only).
    std::vector<std::string> Event_EnableMenuItems() const;
    bool _EditCut_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _EditSelectAll_Action();
    CElement2DPtr ElementUniqueSelectionne() const;
    void ViderLaSelection();
    bool SelectionNonVide() const { return selection.Count() > 0; }
    CSelection2D& Selection() { return selection; }
    void CopierSelectionDansPressePapier();
    void NouvelleSelection(const CGroupeElements2D& groupe);

    // ---- text editing ----
    void TexteModifie() override;
    void CadreTexteTropPetit() override;
    void ImageTexteModifiee() override;
    void ValidationTexteEdite() override;
    void DebutEditionTexte(const CElementTexte2DPtr& element);
    void FinEditionTexte();
    bool EditionEnCours() const { return editeurTexte.EstActif(); }
    CEditeurTexte2D& EditeurTexte() { return editeurTexte; }
    const std::string& TexteEdite() const { return texteEdite; }
    // Formats forwarded from the format palette to the selected elements.
    void ChangementFormatCadreElement(platform::Color bord, platform::Color fond);
    void TransparenceElements(bool transparent);
    void ChangementFormatTexte(const std::string& champ, const CEditeurTexte2D::ValeurFormat& valeur);
    void ChangementFormatTitre(const CElementTexte2DPtr& element, const CFormatTexte& format, int32_t niveau);
    // A text element in the default format laid out within the size, at the page
    // origin; nullptr while a text is edited or when the text does not fit.
    CElementTexte2DPtr CreerElementTexte(const std::string& texte, int32_t largeur, int32_t hauteur);

    // ---- drag and drop ----
    // Drags copies of the selection out (Option-press on a selected element).
    void LancementDragExterne();
    // Items dropped at a canvas point: our multi-element payload, an element record,
    // a picture or a text; refused data shows a message and adds nothing.
    void Event_DropObject(const QMimeData& donnees, int32_t x, int32_t y);
    // True when the data holds a kind the canvas takes.
    bool DonneesAcceptees(const QMimeData& donnees) const;

    // The system tick count (sixtieths of a second); tests put their own clock here.
    std::function<int32_t()> horlogeTicks;
    // Runs a drag out; by default QDrag::exec. Tests look at the drag instead.
    std::function<void(QDrag&)> executerDrag;
    // Shows a refusal to the user; by default a message box.
    std::function<void(const std::string&)> messageRefus;

    bool selectionElementsAutorisee = false;
    int32_t xImage = 0, yImage = 0;
    int32_t xDown = 0, yDown = 0;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // One drag step of each kind of gesture.
    void PasBande(int32_t x, int32_t y);
    void PasDeplacement(int32_t x, int32_t y);
    bool PasRetailleImage(int32_t x, int32_t y);
    void PasRetailleTexte(int32_t x, int32_t y);
    // Repaints a page frame grown by `marge` on every side, at its place on the canvas.
    void RafraichirCadre(const CCadre& cadre, int32_t marge);
    int32_t LargeurImage() const;
    int32_t HauteurImage() const;
    void MarquerModifie();

    ConteneurDoc2D* conteneur;
    bool docEditable = false;
    int32_t outilDoc = kAucun;
    std::shared_ptr<platform::Picture> imagePage;
    CSelection2D selection;
    std::unique_ptr<CDragDoc2D> dragEnCours;
    CEditeurTexte2D editeurTexte;
    std::string texteEdite;
    int32_t tDown = 0;
    // The press was taken: its drag steps and release are handled.
    bool pressePrise = false;
    // The gesture in progress changed an element.
    bool gesteModifiant = false;
    // The band outline to draw over the page, canvas pixels; empty when none.
    QRect bande;
    bool dropsAcceptes = false;
};
