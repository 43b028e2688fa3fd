/*
 * Builds the screen as one group of five fixed items (background, grid, time axis, voltage axis,
 * current axis) followed by the trace drawings. Disposition derives the division size and the
 * origin from the canvas size, and the constructor and ChangementDimensions hand these on to the
 * parts. Code that touches the group relies on the order of its items: the grid sits at index 1
 * and the traces start at kPremierOscillogramme. The current axis takes its side from whether the
 * voltage axis is visible, so the voltage axis has to be settled first.
 */
#include "instruments/CEcranOscilloscope.h"

#include <algorithm>
#include <cmath>

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "geometry/CCadre.h"
#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"
#include "graphs/CGrandeurCalibree.h"

std::shared_ptr<CEcranOscilloscope> CEcranOscilloscope::NouvelEcranOscillo(int32_t l, int32_t h, double f) {
    // The size is checked here because neither the constructor nor Disposition does it: a width of
    // 60 would give divisions of 0 pixels, and a smaller one a negative size.
    if (l < LargeurMinimumEcranOscillo() || h < HauteurMinimumEcranOscillo()) return nullptr;
    auto e = std::make_shared<CEcranOscilloscope>(l, h, f);
    CAssertion::ObjetExistant(e, CodeAssertion::kCreation);
    return e;
}

void CEcranOscilloscope::Disposition(int32_t W, int32_t H) {
    // The largest whole number of pixels that fits 10 divisions across and 8 down, leaving at
    // least 60 pixels of width and 32 of height for the margins. For 500 x 300 the candidates are
    // 44 and 33.5, so n is 33.
    const int32_t n = static_cast<int32_t>(std::floor(std::min((W - 60) / 10.0, (H - 32) / 8.0)));
    nombreDePixelsParDivision = n;
    hOrigine = static_cast<int32_t>(std::floor((W - 10.0 * n) / 2));
    // The grid is centred and the origin lies 4 divisions below its top. For 500 x 300 with n =
    // 33, hOrigine is 85 and vOrigine is 18 + 132 = 150.
    vOrigine = static_cast<int32_t>(std::floor((H - 8.0 * n) / 2)) + 4 * n;
}

CEcranOscilloscope::CEcranOscilloscope(int32_t W, int32_t H, double f) {
    // Must come first: the background, the grid and the axes below are built from the values it
    // sets.
    Disposition(W, H);
    const int32_t n = nombreDePixelsParDivision;
    fond = std::make_shared<CFondGraphe>(W, H);
    CAssertion::ObjetExistant(fond, CodeAssertion::kCreation);
    // The screen picture is never cleared: the background covers all of it, its edge
    // rows and columns included, or what a trace once drew there would stay.
    fond->SetLargeur(W);
    fond->SetHauteur(H);
    fond->SetHOrigine(hOrigine);
    fond->SetVOrigine(vOrigine);
    quadrillage = std::make_shared<CQuadrillageEcranOscillo>(n);
    CAssertion::ObjetExistant(quadrillage, CodeAssertion::kCreation);
    axeTemps = std::make_shared<CAxeHorizontalOscillo>(n, f);
    CAssertion::ObjetExistant(axeTemps, CodeAssertion::kCreation);
    axeTensions = std::make_shared<CAxeVerticalOscillo>(n, true);
    CAssertion::ObjetExistant(axeTensions, CodeAssertion::kCreation);
    axeTensions->SetVisible(true);
    axeIntensites = std::make_shared<CAxeVerticalOscillo>(n, false);
    CAssertion::ObjetExistant(axeIntensites, CodeAssertion::kCreation);
    axeIntensites->SetVisible(true);
    ecran2D = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(ecran2D, CodeAssertion::kCreation);
    // The order of these five appends is a contract: ChangementDimensions replaces index 1, and
    // the trace methods treat whatever follows the fifth item as a trace. An item added here
    // requires kPremierOscillogramme to change with it.
    ecran2D->Append(fond->fond2D);
    ecran2D->Append(quadrillage->quadrillage2D);
    ecran2D->Append(axeTemps->axe2D);
    ecran2D->Append(axeTensions->axe2D);
    ecran2D->Append(axeIntensites->axe2D);
}

std::shared_ptr<CPosition> CEcranOscilloscope::PositionOrigine() const {
    auto p = std::make_shared<CPosition>(hOrigine, vOrigine);
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}

void CEcranOscilloscope::ChangementDimensions(int32_t W, int32_t H) {
    Disposition(W, H);
    const int32_t n = nombreDePixelsParDivision;
    fond->SetLargeur(W);
    fond->SetHauteur(H);
    fond->SetHOrigine(hOrigine);
    fond->SetVOrigine(vOrigine);
    quadrillage = std::make_shared<CQuadrillageEcranOscillo>(n);
    CAssertion::ObjetExistant(quadrillage, CodeAssertion::kCreation);
    // The grid is a new object, so its drawing has to take the place of the old one in the group.
    // The axes keep their objects and are only rescaled, and the trace drawings are left as they
    // were.
    ecran2D->SetItem(1, quadrillage->quadrillage2D);
    axeTemps->ChangementNombreDePixelsParDivisions(n);
    axeTensions->ChangementNombreDePixelsParDivisions(n);
    axeIntensites->ChangementNombreDePixelsParDivisions(n);
}

void CEcranOscilloscope::MiseAJourAxesVerticaux(const std::string& cU, const std::string& cI) {
    if (cU.empty()) axeTensions->SetVisible(false);
    else {
        axeTensions->ChangementCalibre(cU);
        axeTensions->SetVisible(true);
    }
    if (cI.empty()) axeIntensites->SetVisible(false);
    else {
        axeIntensites->ChangementCalibre(cI);
        axeIntensites->SetVisible(true);
        // Reads the visibility just decided above: the current axis goes to the right when the
        // voltage axis is shown, and otherwise takes the other side. Handling the currents first
        // would use the previous state.
        axeIntensites->SetPlaceADroite(axeTensions->visible());
    }
}

void CEcranOscilloscope::PlacementAxesVerticaux(bool u, bool i) {
    if (u && i) {
        axeTensions->SetVisible(true);
        axeIntensites->SetPlaceADroite(true);
        axeIntensites->SetVisible(true);
    } else if (u) {
        axeIntensites->SetVisible(false);
        axeTensions->SetVisible(true);
    } else if (i) {
        // Alone on the screen, the current axis leaves the right side. A hidden axis is not moved,
        // since its side is set again when this method next shows it.
        axeIntensites->SetPlaceADroite(false);
        axeIntensites->SetVisible(true);
        axeTensions->SetVisible(false);
    } else {
        axeTensions->SetVisible(false);
        axeIntensites->SetVisible(false);
    }
}

std::shared_ptr<CGrandeurCalibree> CEcranOscilloscope::CalibreAxe(int32_t axe) const {
    // Axis codes shared by the three methods that take one: 24 is time, 1 the currents and 4 the
    // voltages. Another code gives nullptr here, and changes nothing in ChangementCalibreAxe.
    if (axe == 24) return axeTemps->CalibreAxe();
    if (axe == 1) return axeIntensites->CalibreAxe();
    if (axe == 4) return axeTensions->CalibreAxe();
    return nullptr;
}

std::shared_ptr<CRectangle> CEcranOscilloscope::RectangleEtiquetteEchelle(int32_t axe) const {
    if (axe == 24) return axeTemps->RectangleEtiquetteEchelle();
    if (axe == 1) return axeIntensites->RectangleEtiquetteEchelle();
    if (axe == 4) return axeTensions->RectangleEtiquetteEchelle();
    return nullptr;
}

void CEcranOscilloscope::ChangementCalibreAxe(int32_t axe, const CGrandeurCalibree& c) {
    if (axe == 24) axeTemps->ChangementCalibre(c);
    else if (axe == 4) axeTensions->ChangementCalibre(c);
    else if (axe == 1) {
        axeIntensites->ChangementCalibre(c);
        // The side is set again after the calibre change, from the voltage axis as it stands now.
        // Neither axis is shown or hidden here.
        axeIntensites->SetPlaceADroite(axeTensions->visible());
    }
}

void CEcranOscilloscope::AjouterOscillogramme2D(const std::shared_ptr<COscillogramme2D>& o) {
    if (o) ecran2D->Append(o);
}

void CEcranOscilloscope::RetirerOscillogramme2D(int32_t id) {
    // The search starts after the fixed items. It ends at the first match, so the shift of indices
    // caused by Remove does no harm; an unknown ID leaves the group unchanged.
    for (int i = kPremierOscillogramme; i < ecran2D->Count(); ++i) {
        auto o = std::dynamic_pointer_cast<COscillogramme2D>(ecran2D->Item(i));
        if (o && o->GetIDoscillogramme() == id) {
            ecran2D->Remove(i);
            return;
        }
    }
}

void CEcranOscilloscope::RetirerTousLesOscillogramme2D() {
    // Goes backwards because a removal shifts the items behind it; going forwards would skip every
    // other trace.
    for (int i = ecran2D->Count() - 1; i >= kPremierOscillogramme; --i) ecran2D->Remove(i);
}

void CEcranOscilloscope::Eteindre() {
    // The background, the grid and the time axis stay in the group, so an emptied screen still
    // shows them.
    RetirerTousLesOscillogramme2D();
    axeTensions->SetVisible(false);
    axeIntensites->SetVisible(false);
}

std::vector<std::shared_ptr<CRectangle>> CEcranOscilloscope::RectanglesDeSelection() const {
    std::vector<std::shared_ptr<CRectangle>> r = axeTemps->RectanglesDeSelection();
    if (axeTensions->visible())
        for (auto& x : axeTensions->RectanglesDeSelection()) r.push_back(x);
    if (axeIntensites->visible())
        for (auto& x : axeIntensites->RectanglesDeSelection()) r.push_back(x);
    return r;
}

std::shared_ptr<CRectangle> CEcranOscilloscope::RectangleQuadrillageDansImage() const {
    const int32_t LT = axeTemps->GetLongueur(), LU = axeTensions->GetLongueur();
    // In picture coordinates, unlike the click targets, which are relative to the origin. The top
    // is half the voltage axis's length above the middle line: with vOrigine 96 and a length of
    // 160 it is 16.
    auto r = std::make_shared<CRectangle>(hOrigine, static_cast<int32_t>(vOrigine - LU / 2.0), LT, LU);
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}

std::shared_ptr<CCadre> CEcranOscilloscope::CadreEcran() const { return fond->CadreDuGraphe(); }

void CEcranOscilloscope::AppliquerPreference(const std::string& cle) {
    const auto& p = App::preferences;
    if (!p) return;
    // The preference says whether to show the grid while the setter takes the opposite, hence the
    // negation.
    if (cle == "quadrillageOscillo") quadrillage->SetInvisible(!p->quadrillageOscillo());
    else if (cle == "couleurQuadrillageOscillo") quadrillage->SetCouleur(p->couleurQuadrillageOscillo());
    else if (cle == "couleurFondOscillo") quadrillage->SetCouleurFond(p->couleurFondOscillo());
}
