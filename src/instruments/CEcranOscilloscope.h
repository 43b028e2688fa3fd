#pragma once
// The model of the oscilloscope screen: a grid of 10 by 8 divisions over a
// background, the time axis along the middle line, the voltage axis and the current
// axis at the edges, and the drawings of the traces shown on the channels, all in one
// group (`ecran2D`) in pixels relative to the origin (the left end of the middle
// line). It lays itself out for the size of the panel's canvas, shows, hides and
// places the vertical axes, and gives the scales, calibres and click targets.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "instruments/CAxeHorizontalOscillo.h"
#include "instruments/CAxeVerticalOscillo.h"
#include "instruments/COscillogramme2D.h"
#include "instruments/CQuadrillageEcranOscillo.h"
#include "graphs/CFondGraphe.h"
#include "platform/Group2D.h"

class CCadre;
class CGrandeurCalibree;
class CPosition;
class CRectangle;

class CEcranOscilloscope {
public:
    static constexpr int32_t LargeurMinimumEcranOscillo() { return 260; }
    static constexpr int32_t HauteurMinimumEcranOscillo() { return 192; }
    // nullptr under the minimum size; otherwise a new screen.
    static std::shared_ptr<CEcranOscilloscope> NouvelEcranOscillo(int32_t largeur, int32_t hauteur, double frequence);
    // The items of `ecran2D` before the trace drawings.
    static constexpr int kPremierOscillogramme = 5;

    CEcranOscilloscope(int32_t largeur, int32_t hauteur, double frequence);
    virtual ~CEcranOscilloscope() = default;
    CEcranOscilloscope(const CEcranOscilloscope&) = delete;
    CEcranOscilloscope& operator=(const CEcranOscilloscope&) = delete;

    std::shared_ptr<CPosition> PositionOrigine() const;
    // An empty text hides that axis; another calibre text of the table shows it.
    void MiseAJourAxesVerticaux(const std::string& calibreTensions, const std::string& calibreIntensites);
    double GetTmax() const { return axeTemps->GetValeurMaximum(); }
    int32_t GetLongueurAxeTemps() const { return axeTemps->GetLongueur(); }
    void AjouterOscillogramme2D(const std::shared_ptr<COscillogramme2D>& o);
    void RetirerOscillogramme2D(int32_t id);
    double GetEchelleTemps() const { return axeTemps->GetEchelle(); }
    double GetEchelleTension() const { return axeTensions->GetEchelle(); }
    double GetEchelleIntensite() const { return axeIntensites->GetEchelle(); }
    void Eteindre();
    int32_t HauteurEnPixels() const { return 8 * nombreDePixelsParDivision; }
    // Click targets relative to the origin: the time axis's, then those of the visible
    // vertical axes.
    std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelection() const;
    std::shared_ptr<CGrandeurCalibree> CalibreAxe(int32_t axe) const;
    std::shared_ptr<CRectangle> RectangleEtiquetteEchelle(int32_t axe) const;
    void ChangementCalibreAxe(int32_t axe, const CGrandeurCalibree& calibre);
    void RetirerTousLesOscillogramme2D();
    // A new layout for at least 260 x 192 (the caller checks).
    void ChangementDimensions(int32_t largeur, int32_t hauteur);
    std::shared_ptr<CRectangle> RectangleQuadrillageDansImage() const;
    void PlacementAxesVerticaux(bool tensions, bool intensites);
    std::shared_ptr<CCadre> CadreEcran() const;
    // "quadrillageOscillo", "couleurQuadrillageOscillo", "couleurFondOscillo"; any other
    // key does nothing. Nothing is redrawn.
    void AppliquerPreference(const std::string& cle);

    bool fondQuadrillageVisible() const { return quadrillage->fondVisible(); }
    void SetFondQuadrillageVisible(bool v) { quadrillage->SetFondVisible(v); }
    int32_t NombreOscillogrammes2D() const { return ecran2D->Count() - kPremierOscillogramme; }

    std::shared_ptr<CAxeVerticalOscillo> axeTensions;
    std::shared_ptr<CAxeVerticalOscillo> axeIntensites;
    std::shared_ptr<CAxeHorizontalOscillo> axeTemps;
    std::shared_ptr<CFondGraphe> fond;
    std::shared_ptr<CQuadrillageEcranOscillo> quadrillage;
    platform::Group2DPtr ecran2D;
    int32_t hOrigine = 0;
    int32_t vOrigine = 0;
    int32_t nombreDePixelsParDivision = 0;

private:
    void Disposition(int32_t largeur, int32_t hauteur);
};
