#pragma once
// The view of a paged 2D document: the canvas with its two scroll bars, and (in the
// help and report modes) the tool strip with the page buttons, the page number field
// and the outline button, and the outline list beside a splitter. It owns the document
// it shows. Mode 0 is the read-only pane of an instrument, mode 1 the help window
// (read-only, no selection), mode 2 the report window (editable).
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>
#include <memory>
#include <string>

#include "documents/CEditeurTexte2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/CGroupeElements2D.h"
#include "platform/Color.h"

class CBoutonOutil;
class CCadre;
class CCurseurTexte;
class CListBoxPlanDoc2D;
class CSeparateurPlanDoc2D;
class CDocument2D;
class CCanvasDoc2D;
class CPoint;
class FenetreDoc2D;
class QLineEdit;
class QPrinter;
class QScrollBar;
class QImage;

namespace platform {
class Group2D;
class Picture;
}

class ConteneurDoc2D : public QWidget {
public:
    enum Mode : int32_t { kPane = 0, kAide = 1, kRapport = 2 };

    ConteneurDoc2D(int32_t modeFonctionnement, bool selectionElementsAutorisee, FenetreDoc2D* hote,
                   QWidget* parent = nullptr);
    ~ConteneurDoc2D() override;

    int32_t Mode() const { return mode; }
    CDocument2D& Document() { return *doc2D; }
    CCanvasDoc2D* Canvas() const { return canvasDoc; }
    int32_t NumeroPageCourante() const { return numeroPageCourante; }

    // Takes the document and shows its first page. False, nothing changed, for no
    // document or a page size out of 100..2000 x 50..10000.
    bool NouveauDocument(std::shared_ptr<CDocument2D> doc);
    std::shared_ptr<CDocument2D> DocumentPartage() const { return doc2D; }

    // Pages.
    void AfficherPage(int32_t n);
    void ValidationBoutonsPage();
    void AjustementMaximumScrollBars();
    void NouvellePage();
    void SupprimerPageCourante();

    // Page geometry, in pixels.
    int32_t LargeurPlanAffiche() const;
    int32_t LargeurPage() const;
    int32_t LargeurTotalePourPageComplete() const;
    int32_t HauteurPourPageEntiere() const;
    int32_t HauteurTotalePourPageComplete() const { return HauteurPourPageEntiere(); }

    // Outline.
    void MasquerLePlan();
    void AfficherLePlan();
    bool PlanAffiche() const;
    void ReconstruirePlan();
    // The splitter beside the outline moved by dx pixels (positive to the right): the
    // list takes dx more width and the page area dx less. Refused (false, nothing
    // changes) when the list would be narrower than 100 pixels, or the page area
    // narrower than 300 pixels or wider than the document's pages.
    bool DragSeparateurVertical(int32_t dx);
    // The view has no horizontal splitter: every such move is refused.
    bool DragSeparateurHorizontal(int32_t dy);
    void AfficherTitre(int32_t index);
    void MAJSelectionListBox();
    // Shows the page of the first title bearing the text (case ignored); nothing when none.
    void AfficherLaRubrique(const std::string& texte);
    // The text colour of the level's title format; black for a level without one.
    platform::Color GetCouleurTitre(int32_t niveau) const;

    bool documentModifie() const { return pDocumentModifie; }
    void SetDocumentModifie(bool v);
    // Told of every change of the modified mark.
    std::function<void(bool)> DonneesModifiees;

    // Prints pages premier..dernier (0: to the last) on the printer, one sheet per
    // page, each scaled to fill the printable area with its proportions kept. False,
    // nothing printed, for an empty document; a beep and false for an empty range.
    // What is drawn on a sheet is a copy of its page's picture without the marks of the
    // editor (a sheet of paper is not the editor): no selection frame, handle or
    // highlight of text being edited; the document and the screen stay as they are.
    bool ImprimerSur(QPrinter& imprimante, int32_t premier, int32_t dernier);
    // Told of each sheet's picture (page number, the picture scaled to the sheet) just
    // before it is drawn.
    std::function<void(int32_t, const std::shared_ptr<platform::Group2D>&)> feuilleImprimee;
    // "Print...": the print dialog, then the chosen pages.
    bool _RapportImprimer_Action();

    // The menu items that the view enables now, by item name.
    std::vector<std::string> Event_EnableMenuItems() const;

    // ---- elements of the current page: Edit commands, pasting, removing, look-ups ----
    // The page shown when a document view last carried out Copy (0 before any).
    static int32_t IDpageSourcePressePapier;
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _EditPasteImage_Action();
    // Without a point, an element or picture is centred on the last clicked place;
    // with one (a drop), its top-left corner goes there. Scaled down into the page when
    // larger, and brought into it. CollerElement2D answers whether the element was
    // added and leaves the telling to its caller; the others tell the user of an item
    // that cannot be fitted into the page.
    bool CollerElement2D(const CElement2DPtr& element, CPoint* point);
    void CollerImage(const std::shared_ptr<platform::Picture>& image, CPoint* point);
    // A text element centred on the point (or the last clicked place), inside the page.
    void CollerTexte(const std::string& texte, CPoint* point);
    // A group at its own coordinates (10 pixels aside on its source page), moved into
    // the page when it fits; becomes the selection. A group of one element larger than
    // the page is pasted as that element is (CollerElement2D); a larger group of several
    // is not pasted, and the user is told.
    void CollerGroupeElements2D(const std::shared_ptr<CGroupeElements2D>& groupe);
    // Tells the user why a paste or a drop added nothing (the canvas's refusal message).
    void AvertirRefus(const char* texte);
    CElementTexte2DPtr NouvelElementTexte(int32_t x, int32_t y);
    void SuppressionElementsDansPageCourante(const CGroupeElements2D& groupe);
    CElement2DPtr ElementAuPoint(const CPoint& p) const;
    std::vector<CElement2DPtr> ElementsContenusDansRectangle(const CCadre& cadre) const;
    // The outline follows titles moved on the current page; the report is modified.
    void TitresDeplaces();
    // The caret of the text edited on the canvas.
    CCurseurTexte& CurseurTexte() { return *curseurTexte; }

    // The controls, for the hosts and the tests.
    QScrollBar* ScrollBarDocV() const { return scrollV; }
    QScrollBar* ScrollBarDocH() const { return scrollH; }
    CBoutonOutil* BoutonPage(int i) const { return boutonPage[i]; }
    CBoutonOutil* BoutonPlan() const { return boutonPlan; }
    QLineEdit* EditFieldNumeroPage() const { return champPage; }
    CListBoxPlanDoc2D* ListBoxPlan() const { return listBoxPlanDoc; }
    QWidget* SeparateurVerticalDoc() const;
    QWidget* PaletteOutilsDoc() const { return paletteOutilsDoc; }

    // ---- tools and the format palette
    // The action of tool button `index` (0 selection, 1 text).
    void boutonOutil_Action(int index);
    // The format button: attaches the palette while the selection tool is in use.
    void boutonFormat_Action();
    // The canvas starts editing a text: the text tool becomes the tool in use.
    void SetOutilTexte();
    int32_t IndexBoutonOutilSelectionne() const { return indexBoutonOutilSelectionne; }
    bool PaletteFormatOuverte() const;
    // Report mode only: the palette (opened when needed) acts on this view and shows
    // its page and selection.
    void AttachementPaletteFormat();
    // The palette's changes, applied in report mode only; each marks the report modified.
    void ChangementFormatPage(platform::Color fond, platform::Color bord);
    void ChangementFormatElement(platform::Color fond, platform::Color bord);
    void TransparenceElements(bool transparent);
    void ChangementFormatTexte(const std::string& champ, const CEditeurTexte2D::ValeurFormat& valeur);
    void ChangementTitre(bool titre, int32_t niveau);
    // What the palette shows of the page on display and of the single selected element.
    void MAJPaletteFormatPageCourante();
    void MAjPaletteFormatElement();
    // Page setup: the platform's dialog; each print starts from the default settings
    // all the same, so nothing is kept. True when the user confirmed it.
    bool _RapportFormatImpression_Action();
    // No export of documents: does nothing and answers false.
    bool _RapportExporter_Action() { return false; }
    CBoutonOutil* BoutonOutil(int i) const { return boutonOutil[i]; }
    CBoutonOutil* BoutonFormat() const { return boutonFormat; }
    // The pictures of the view's buttons by name ("imageBoutonPagePrecedente" ...),
    // given by the application; without it the buttons draw a sign of their own.
    static std::function<QImage(const char* nom)> imagesBoutons;

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Configuration();
    void DisposerControles();
    void ScrollBarDocV_ValueChanged(int v);
    void ScrollBarDocH_ValueChanged(int v);
    void boutonPage_Action(int index);
    bool EditFieldNumeroPage_KeyDown(QKeyEvent* e);
    void ReinitialiserScroll(bool effacer);
    void PrevenirHote();
    void CreerBoutons();
    void FermerPaletteFormat();
    static QImage ImageBouton(const char* nom, const QString& signe);

    int32_t modeFonctionnement;
    int32_t mode = kPane;
    bool selectionElementsAutorisee;
    FenetreDoc2D* hote;
    std::shared_ptr<CDocument2D> doc2D;
    int32_t numeroPageCourante = 0;
    bool pDocumentModifie = false;
    int32_t largeurPlan = 150;

    CListBoxPlanDoc2D* listBoxPlanDoc = nullptr;
    CSeparateurPlanDoc2D* separateur = nullptr;
    QWidget* paletteOutilsDoc = nullptr;
    CBoutonOutil* boutonPage[2] = {nullptr, nullptr};
    CBoutonOutil* boutonOutil[2] = {nullptr, nullptr};
    CBoutonOutil* boutonFormat = nullptr;
    CBoutonOutil* boutonPlan = nullptr;
    int32_t indexBoutonOutilSelectionne = 0;
    QLineEdit* champPage = nullptr;
    CCanvasDoc2D* canvasDoc = nullptr;
    QScrollBar* scrollV = nullptr;
    QScrollBar* scrollH = nullptr;
    std::unique_ptr<CCurseurTexte> curseurTexte;
};
