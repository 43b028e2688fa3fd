#pragma once
// The panel of the oscilloscope: the screen picture in a hot-rectangle canvas, the
// on/off lamp, a button per shown channel, the cursor and help buttons and the title.
// It holds the two measuring cursors and the label of their coordinates (state
// painted after the screen picture), tells the instrument the size of its canvas,
// routes clicks (scale labels, channel buttons), drags and arrow keys (cursors), and
// carries the screen out by "Copy graph" and by a press with Ctrl or Alt held.
#include <QLabel>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/CConteneurInstrument.h"
#include "instruments/IConteneurOscilloscope.h"

class CBoutonOutil;
class CBoutonTransparentEncadreSiSurvole;
class CBoutonVoieOscillo;
class CCanvasEcranOscillo;
class CCurseurOscillo;
class CEtiquetteGraphe;
class COscilloscope;
class CRectangle;
class CVoyantMarcheArret;
class QMenu;

namespace platform {
class Graphics;
}

class ConteneurOscilloscope : public CConteneurInstrument, public IConteneurOscilloscope {
    Q_OBJECT
public:
    explicit ConteneurOscilloscope(COscilloscope& oscilloscope, QWidget* parent = nullptr);
    ~ConteneurOscilloscope() override;

    static constexpr int kHauteurMinimum = 300;
    static constexpr int kLargeurMinimum = 310;

    // CConteneurInstrument
    int HauteurMinimum() const override { return kHauteurMinimum; }
    void FinInstallation() override;
    CConteneurInstrument* Panneau() override { return this; }
    bool EstAffiche() const override { return CConteneurInstrument::EstAffiche(); }
    void AttacherInstrument(CInstrument* i) override { instrument = i; }

    // IConteneurOscilloscope
    void SetImageEcran(std::shared_ptr<platform::Picture> image) override;
    void EcranModifie(std::shared_ptr<platform::Picture> image) override;
    platform::Group2DPtr Rep2DCurseurs() const override;
    void ChangementNotationOscillogramme(const std::string& ancienne, const std::string& nouvelle) override;

    COscilloscope* MonOscillo() const;
    std::shared_ptr<platform::Picture> CopieImageEcranFondQuadrillageTransparent() const;

    // ---- commands
    void SelectionEchelleAxe(int32_t axe);
    void CreationBoutonsVoies();
    void SuppressionBoutonsVoies();
    void MontrerElementDuSchema(int32_t numeroVoie);
    void MenuSelectionOrganigrammeDeLaVoie(int32_t numeroVoie);
    void MenuCurseurs();
    void ActivationCurseur(int32_t numero, bool actif);
    void DeplacementCurseur(int32_t numero, int32_t dx, int32_t dy);
    void MiseAJourEtiquetteCoordonnees();
    // "Copy graph": the screen as a document element on the internal clipboard and as a
    // picture on the system clipboard. Always answers False.
    bool _EditionCopierLaCourbe_Action();
    // The oscilloscope panel that has the focus, or was the last one active.
    static ConteneurOscilloscope* PanneauActif();


    // ---- handlers
    void canvasEcran_RectangleClique(int32_t reference);
    void canvasEcran_FinDessin(platform::Graphics& g);
    void canvasEcran_DragSouris(int32_t dx, int32_t dy);
    void canvasEcran_MouseDownOptionKey(int32_t x, int32_t y);
    // Arrow keys (Qt key codes) with the Shift state; True when the key was used.
    bool Event_KeyDown(int touche, bool majuscule);

    // ---- controls and state (public for the tests)
    QLabel* StaticTextTitre = nullptr;
    CCanvasEcranOscillo* canvasEcran = nullptr;
    CVoyantMarcheArret* voyantMarcheArret = nullptr;
    CBoutonTransparentEncadreSiSurvole* boutonCurseur = nullptr;
    CBoutonOutil* boutonAideOscillo = nullptr;
    std::array<CBoutonVoieOscillo*, 5> boutonVoie{};
    int32_t nombreBoutonsVoies = 0;
    // Index 0 unused.
    std::array<std::shared_ptr<CCurseurOscillo>, 3> curseur{};
    int32_t dernierCurseurDeplace = 0;
    std::shared_ptr<CEtiquetteGraphe> etiquetteCoordonnees;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void DisposerControles();
    // Cursor n is switched on and the oscilloscope is on.
    bool CurseurMontre(int32_t n) const;
    // The screen's hot rectangles, then the handles of the shown cursors.
    std::vector<std::shared_ptr<CRectangle>> RectanglesCanvas() const;
    // The screen size asked of the instrument: the canvas's, never under the minimum.
    int LargeurEcran() const;
    int HauteurEcran() const;
    // The channel buttons brought in step with the instrument's channels.
    void MiseAJourBoutonsVoies();
    // The canvas area a cursor and the label cover.
    void RepeindreCurseur(int32_t numero);
    // The text of the entry chosen in a pop-up menu at the mouse, empty when dismissed.
    static std::string Choisir(QMenu& menu);
    void DevenirActif();

    bool installe = false;
};
