#pragma once
// The panel of a graph instrument: the graph picture with its hot rectangles, the
// parameter strip above it, the title in the title band, and a column of buttons on
// the left (define the graph, cursor coordinates, legend, help). It turns clicks,
// drags and button presses into calls on its instrument and keeps the view state on
// top of the graph: cursor mode with its labels and the legend display.
#include <QLabel>
#include <QMenu>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/CConteneurInstrument.h"
#include "graphs/IConteneurGraphe.h"
#include "graphs/qt/CCurseurCoordonnees.h"

class CBoutonPalette;
class CCanvasSelecteurRectangle;
class CEtiquetteCoordonnees;
class CGrapheur;
class CLegendeGraphe;

namespace platform {
class Graphics;
}

class ConteneurGraphe : public CConteneurInstrument, public IConteneurGraphe {
    Q_OBJECT
public:
    explicit ConteneurGraphe(CGrapheur& grapheur, QWidget* parent = nullptr);
    ~ConteneurGraphe() override;

    static constexpr int kHauteurMinimum = 298;
    static constexpr const char* kTitreAxe = "Click ? to define the axis";
    static constexpr const char* kTitreParametre = "Click ? to define the parameter";
    static constexpr const char* kTitreCalcul = "Computing ...";

    // CConteneurInstrument
    int HauteurMinimum() const override { return kHauteurMinimum; }
    void FinInstallation() override;
    CConteneurInstrument* Panneau() override { return this; }
    bool EstAffiche() const override { return CConteneurInstrument::EstAffiche(); }
    void AttacherInstrument(CInstrument* i) override { instrument = i; }

    // IConteneurGraphe
    void DebutCalculsGraphe() override;
    void GrapheModifie() override;
    void SetImagesGrapheEtParametre(std::shared_ptr<platform::Picture> imageGraphe,
                                    std::shared_ptr<platform::Picture> imageParametre) override;
    bool LegendeAffichee() const override;
    void LegendeModifiee(std::shared_ptr<CLegendeGraphe> legende) override;
    std::shared_ptr<CPosition> PositionLegende() const override;
    platform::Group2DPtr Rep2DEtiquettesCoordonnees(int x0, int y0) const override;
    void RedessinerCanvasGraphe() override;

    CGrapheur* GetGrapheur() const;
    void MiseAjourControles(std::shared_ptr<platform::Picture> imageGraphe,
                            std::shared_ptr<platform::Picture> imageParametre);

    // ---- commands
    void SelectionNotationAxe(int32_t typeAxe);
    void menuNotationAxe_Action(const std::string& texte);
    void SelectionEchelleAxe(int32_t typeAxe);
    void SelectionLimitesParametre();
    void boutonCurseur_Action();
    void boutonLegende_Action();
    void boutonDefinition_Action();
    // The help at its topic "Graphs".
    void boutonAideCourbe_Action();
    // "Copy graph": the graph as a document element on the internal clipboard and as
    // a picture on the system clipboard. Always answers False.
    bool _EditionCopierLaCourbe_Action();
    // The graph panel that has the focus, or was the last one active; nullptr when none.
    static ConteneurGraphe* PanneauActif();

    // ---- the canvases' handlers
    void CanvasGraphe_RectangleClique(int32_t reference);
    void canvasParametre_RectangleClique(int32_t reference);
    void CanvasGraphe_MouseMove(int32_t x, int32_t y);
    bool CanvasGraphe_MouseDown(int32_t x, int32_t y);
    void CanvasGraphe_MouseDrag(int32_t x, int32_t y);
    void CanvasGraphe_FinDessin(platform::Graphics& g);
    void CanvasGraphe_MouseDownOptionKey(int32_t x, int32_t y);
    void MiseAJourEtiquetteCurseur(int32_t x, int32_t y);
    std::shared_ptr<CEtiquetteCoordonnees> EtiquetteCoordonneeContenantLaPosition(int32_t x, int32_t y) const;

    // ---- controls (public for the instrument's repaint and for the tests)
    QLabel* StaticTextTitre = nullptr;
    CCanvasSelecteurRectangle* canvasParametre = nullptr;
    CCanvasSelecteurRectangle* CanvasGraphe = nullptr;
    CBoutonPalette* boutonDefinition = nullptr;
    CBoutonPalette* boutonCurseur = nullptr;
    CBoutonPalette* boutonLegende = nullptr;
    CBoutonPalette* boutonAideCourbe = nullptr;
    QMenu* menuNotationAxe = nullptr;
    int32_t menuTypeAxe = 0;

    std::shared_ptr<CEtiquetteCoordonnees> EtiquetteCurseur() const { return curseur.etiquetteCurseur; }
    const std::vector<std::shared_ptr<CEtiquetteCoordonnees>>& EtiquettesEpinglees() const {
        return curseur.etiquetteCoordonnee;
    }

protected:
    void DessinerConteneur(QPainter& g) override;
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void DisposerControles();
    void ActiverCanvas(bool actif);
    void DevenirActif();

    CCurseurCoordonnees curseur;
    std::shared_ptr<CLegendeGraphe> legende;
    int32_t xDrag = 0;
    int32_t yDrag = 0;
    bool installe = false;
};
