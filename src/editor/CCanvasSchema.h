#pragma once
// The schematic canvas: shows the schema's drawing on its 100 × 70 grid through a
// window that the panel's scroll bars move, turns the mouse and the keyboard into
// edits of the schema for the palette's current tool, and carries the selection,
// clipboard and element commands.
//
// Everything transient (rubber band, moving elements, traced wire, ghost, blinking
// highlight, help line) is state that the paint handler draws over the picture;
// showing, moving or hiding it asks for a repaint of the rectangle it covers.
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "circuit/IDemandeurSchema.h"
#include "circuit/CSegment.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "platform/Color.h"

namespace platform { class Picture; class Graphics; class Group2D; }
class CCadre;
class CAnimateur2D;
class CAnimateur2DClignotant;
class QDrag;
class CAnimateur2DSchema;
class CBloc;
class CElementSchema;
class CGestionnaireDragSchema;
class CGroupe;
class CSchema;
class ILienNomenclature;
class PaletteEditionSchema;

class CCanvasSchema : public QWidget, public IDemandeurSchema {
public:
    explicit CCanvasSchema(QWidget* parent = nullptr);
    ~CCanvasSchema() override;

    bool EstUnCanvasSchema() const override { return true; }

    // ---- opening, closing, painting, coordinates
    // Links the canvas to the schema it shows and edits (the editor's schema).
    void Event_Open(std::shared_ptr<CSchema> schema);
    void Event_Close();
    int LargeurImage() const;
    int HauteurImage() const;
    void ScrollHorizontal(int h);
    void ScrollVertical(int v);
    std::shared_ptr<CPosition> PositionDansSchema(int x, int y) const;
    std::shared_ptr<CPosition> PositionDansSchema(const CPosition* p) const;
    std::shared_ptr<CPosition> PositionDansCanvas(const CPosition* p) const;
    std::shared_ptr<CPosition> PositionDansCanvas(int i, int j) const;
    std::shared_ptr<CPosition> GetOrigine() const;
    PaletteEditionSchema* GetPalette() const { return palette; }
    int32_t GetOutilSelectionneDansPalette() const;
    std::shared_ptr<CElementSchema> NouvelElementSchema(int32_t outil) const;
    void RafraichirRectangle(const CRectangle& r);
    void Refresh(bool effacer);
    void ZoomPlus();
    void ZoomMoins();
    int32_t GetEchelleCourante() const;
    void SetListBoxNomenclature(ILienNomenclature* liste) { listBoxNomenclature = liste; }

    // ---- gestures (framework-style events; the Qt handlers call them)
    bool Event_MouseDown(int x, int y, bool shift = false, bool option = false);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    void Event_MouseMove(int x, int y);
    void Event_MouseEnter(int x, int y);
    void Event_MouseExit();
    // Keys: "r", "\b" (delete), and the arrow codes 28 to 31.
    bool Event_KeyDown(const std::string& touche);
    bool InsererSegmentDansSchema(const CSegmentPtr& fil);
    // Puts a wire taken in hand back where it stood (a re-tracing refused or cancelled).
    bool RemiseEnPlaceSegment(const CSegmentPtr& fil);
    // Whether the schema's rules would take every element of the group back where it stands.
    bool ElementsConformesEnPlace(const CGroupe& groupe) const;

    // ---- selection and element commands
    void RafraichirRectangleElement(const std::shared_ptr<CElementSchema>& e);
    void RafraichirRectangleGrille(const CRectangle& r);
    void ViderLaSelection();
    void SelectionnerElement(const std::shared_ptr<CElementSchema>& e);
    void SelectionnerElementsDansRectangleDrag(const CRectangle& r);
    void SupprimerSelection();
    void RotationBloc(const std::shared_ptr<CBloc>& bloc);
    void PermutationBloc(const std::shared_ptr<CBloc>& bloc);
    void FinUtilisationOutilSelection();
    void MiseAJourPastille(const CPosition* p);
    void DonneesModifiees();
    void AfficherMessage(const std::string& texte);
    void ChangementOutil(int32_t outil);
    // The names of the Edit items the canvas enables (only while it has the focus).
    std::vector<std::string> ValidationMenus() const;
    void EditionToutSelectionner();
    void EditionCopier();
    void EditionCouper();
    void EditionColler();
    void DeplacementSelection(int di, int dj);
    // Elements taken out and put back (turned, reversed, moved) have their lines moved
    // in the component list: its rows are rebuilt, the selected row following the
    // selected component.
    void ListeApresReinsertion();
    void LancerDragImageSchema();
    void NouveauRegime(int32_t regime, std::shared_ptr<CSchema> schema);
    void DebutClignotement(const CRectangle& r, platform::Color couleur);
    void FinClignotement();

    // ---- links the panel provides
    void SetPalette(PaletteEditionSchema* p) { palette = p; }
    std::function<void()> surDonneesModifiees;     // the panel's modified flag
    std::function<void()> surZoom;                 // the panel recomputes its scroll bars
    // The wheel: notches across and down (positive towards the user); true when used.
    std::function<bool(int, int)> surMolette;
    // How the picture drag runs: by default until the user drops or cancels it.
    std::function<void(QDrag&)> executerDrag;
    // Writes the record of a document element showing a drawing in its frame (the
    // private drag type "zqnG"); installed by the application, which knows the
    // documents. Without it the picture drag carries its bitmap alone.
    static std::function<std::string(std::shared_ptr<platform::Group2D> dessin, const CCadre& cadre)>
        donneesElementDrag;
    bool donneesModifiees = false;

    // ---- what the overlays use
    void InscrireAnimateur(CAnimateur2D* a);
    void DesinscrireAnimateur(CAnimateur2D* a);

    // ---- read access (panel, tests)
    std::shared_ptr<CSchema> GetSchema() const { return schema; }
    const CPosition& DernierePositionCliquee() const { return *dernierePositionCliquee; }
    // Whether the canvas has been clicked since it was made (before, the position above
    // is only the middle of the view when the schema was opened).
    bool ACliquee() const { return clicRecu; }
    CGestionnaireDragSchema* GestionnaireDrag() const { return gestionnaireDrag.get(); }
    CAnimateur2DSchema* Fantome() const { return animateur.get(); }
    CAnimateur2DClignotant* Clignotant() const { return animateurClignotant.get(); }
    int xImageCourant() const { return xImage; }
    int yImageCourant() const { return yImage; }
    bool ALeFocus() const { return aLeFocus; }
    // Paints what the paint handler paints onto any graphics (the canvas's rectangle).
    void Peindre(platform::Graphics& g, const QRect& zone);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    std::shared_ptr<platform::Picture> imageSchema;
    int xImage = 0;
    int yImage = 0;
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<CAnimateur2DSchema> animateur;
    std::unique_ptr<CGestionnaireDragSchema> gestionnaireDrag;
    std::shared_ptr<CPosition> dernierePositionCliquee;
    bool clicRecu = false;
    ILienNomenclature* listBoxNomenclature = nullptr;
    bool aLeFocus = false;
    std::unique_ptr<CAnimateur2DClignotant> animateurClignotant;

    PaletteEditionSchema* palette = nullptr;
    std::vector<CAnimateur2D*> animateursInscrits;
    bool suiviDrag = false;
    // A press being handled, and a release that came while it was.
    bool pressionEnCours = false;
    std::optional<QPoint> relacheeEnAttente;
};
