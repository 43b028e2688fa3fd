#pragma once
// The panel of the Bode plot: the title (the plotted quantity "vs" the frequency),
// the strip that defines G, H or the phase from the input and output voltages, the
// graph picture whose scale labels open the calibre or decade choices and whose
// origin can be dragged, a cursor with coordinate labels, and four buttons: the
// frequency axis type, the plotted curve, the cursor and the help.
#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/CConteneurInstrument.h"
#include "graphs/IConteneurGraphe.h"
#include "graphs/qt/CCurseurCoordonnees.h"

class CBoutonPalette;
class CCanvasSelecteurRectangle;
class CEtiquetteCoordonnees;
class CGrapheurBode;
class CRectangle;

namespace platform {
class Graphics;
}

class ConteneurGrapheBode : public CConteneurInstrument, public IConteneurGraphe {
    Q_OBJECT
public:
    explicit ConteneurGrapheBode(CGrapheurBode& grapheur, QWidget* parent = nullptr);
    ~ConteneurGrapheBode() override;

    static constexpr int kHauteurMinimum = 298;
    static constexpr const char* kTitreCalcul = "Computing ...";

    // A two-item pop-up menu at the mouse: the index chosen, or -1 when dismissed.
    // Replaceable (the tests answer it).
    static inline std::function<int(QWidget* parent, const std::vector<std::string>& items, int coche)> gMenuSurgissant;
    // The Bode panel that was last pressed or given the focus; nullptr when none.
    static ConteneurGrapheBode* PanneauActif();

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
    bool LegendeAffichee() const override { return false; }
    void LegendeModifiee(std::shared_ptr<CLegendeGraphe>) override {}
    std::shared_ptr<CPosition> PositionLegende() const override { return nullptr; }
    // The exported graph carries no pinned labels.
    platform::Group2DPtr Rep2DEtiquettesCoordonnees(int, int) const override { return nullptr; }
    void RedessinerCanvasGraphe() override;

    CGrapheurBode* GetGrapheur() const;
    void SetImageGraphe(std::shared_ptr<platform::Picture> image) { MiseAjourControles(std::move(image)); }
    void MiseAjourControles(std::shared_ptr<platform::Picture> image);

    // ---- commands
    void boutonTypeEchelle_Action();
    void boutonSelectionCourbe_Action();
    void boutonAideBode_Action();
    void boutonCurseur_Action();
    void SelectionEchelleAxe(int32_t typeAxe);
    void SelectionLimitesAxeLogFrequence();
    bool _EditionCopierLaCourbe_Action();
    void MiseAJourDefinitionTGPhi();

    // ---- the canvas's handlers
    void CanvasGrapheBode_RectangleClique(int32_t reference);
    void CanvasGrapheBode_MouseMove(int32_t x, int32_t y);
    bool CanvasGrapheBode_MouseDown(int32_t x, int32_t y);
    void CanvasGrapheBode_FinDessin(platform::Graphics& g);
    void CanvasGrapheBode_MouseDownOptionKey(int32_t x, int32_t y);
    void MiseAJourEtiquetteCurseur(int32_t x, int32_t y);
    std::shared_ptr<CEtiquetteCoordonnees> EtiquetteCoordonneeContenantLaPosition(int32_t x, int32_t y) const;

    // ---- controls (public for the tests)
    CCanvasSelecteurRectangle* CanvasGrapheBode = nullptr;
    QLabel* StaticTextTitre = nullptr;
    QWidget* CanvasDefinitionsTGPhi = nullptr;
    CBoutonPalette* boutonCurseur = nullptr;
    CBoutonPalette* boutonTypeEchelle = nullptr;
    CBoutonPalette* boutonSelectionCourbe = nullptr;
    CBoutonPalette* boutonAideBode = nullptr;
    platform::Group2DPtr definitionTGPhi2D;
    // The picture the curve button shows: 1 G, 2 H, 3 the phase.
    int ImageBoutonCourbe() const { return imageCourbe; }

    std::shared_ptr<CEtiquetteCoordonnees> EtiquetteCurseur() const { return curseur.etiquetteCurseur; }
    const std::vector<std::shared_ptr<CEtiquetteCoordonnees>>& EtiquettesEpinglees() const {
        return curseur.etiquetteCoordonnee;
    }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void DisposerControles();
    void ImageCourbeSelonType();
    void PeindreDefinitions();
    // The rectangle of the scale label of that axis (or the whole canvas) in screen pixels.
    std::shared_ptr<CRectangle> AncreEcran(int32_t typeAxe) const;

    CCurseurCoordonnees curseur;
    bool installe = false;
    int imageCourbe = 1;
};
