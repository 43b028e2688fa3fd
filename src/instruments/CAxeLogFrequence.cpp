/*
 * Fits a range of powers of ten to the axis length and draws it. A new range or length is stored
 * first, then Redessiner recomputes the geometry and rebuilds the title, line and graduation from
 * it, in that order. Grid positions, cursor text and dialog limits are worked out on request from
 * the same stored state, so they agree with the drawing only after CalculGraduation has run.
 */
#include "instruments/CAxeLogFrequence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/CRectangle.h"
#include "graphs/ModuleAxes.h"
#include "graphs/ModuleCourbes.h"
#include "instruments/CLimitesAxeLogFrequence.h"
#include "platform/Cede.h"

CAxeLogFrequence::CAxeLogFrequence(int32_t L) : CAxeHorizontal(L) {
    notation = "f";
    unite = "Hz";
    grandeur = 22;
    type = ModuleCourbes::Horizontal;
    placement = ModuleCourbes::EPlaceAxe::Zero;
    prefixeUnite.clear();
    valeurPas = 1.0;
    calibre = "1";
    // The range must be set before Redessiner, whose first step divides the length by it.
    ChoisirValeursLimitesParDefaut();
    pOrigine = 0;
    Redessiner();
}

void CAxeLogFrequence::Redessiner() {
    CalculGraduation();
    MiseAJourRepresentationTitre();
    MiseAJourRepresentationAxe();
    MiseAJourRepresentationGraduation();
}

// A call here counts as a programming error: the assertion is raised with its code, and false
// reports that the definition stands.
bool CAxeLogFrequence::ChangementDefinition(const std::string&, int32_t, const std::string&) {
    CAssertion::CodeCorrect(false, "2803083");
    return false;
}

void CAxeLogFrequence::ChangementDonnees(const CDonneesAxe*) { CAssertion::CodeCorrect(false, "2803084"); }

std::shared_ptr<CGrandeurCalibree> CAxeLogFrequence::CalibreAxe() const {
    CAssertion::CodeCorrect(false, "2803081");
    return nullptr;
}

void CAxeLogFrequence::ChangementCalibre(const CGrandeurCalibree&) { CAssertion::CodeCorrect(false, "2803082"); }

void CAxeLogFrequence::ChoisirValeursLimitesParDefaut() {
    // Exponents, not hertz: 0 to 4 shows 1 Hz to 10 kHz.
    valeurMinimum = 0;
    valeurMaximum = 4;
}

// With a length of 300 and the range 0 to 4, a decade takes 75 pixels, the first graduation is
// decade 1 at pixel 75 and the last is decade 3.
void CAxeLogFrequence::CalculGraduation() {
    double r = valeurMaximum - valeurMinimum;
    // A range under one decade is widened at its top, which also keeps the division below away
    // from zero.
    if (r < 1) {
        r = 1;
        valeurMaximum = valeurMinimum + 1;
    }
    pasEnPixels = static_cast<int32_t>(std::floor(longueur / r));
    // The minimum width wins over the requested range: 200 pixels for 0 to 8 would give 25 per
    // decade, so 40 is used, r becomes 5 and the maximum drops to 5. The cut maximum is stored, so
    // a later, longer axis does not bring the old one back.
    if (pasEnPixels < kPixelsParDecadeMin) {
        pasEnPixels = kPixelsParDecadeMin;
        r = longueur / static_cast<double>(kPixelsParDecadeMin);
        valeurMaximum = valeurMinimum + r;
    }
    echelle = pasEnPixels;
    // Positions are counted from the 1 Hz point, so the left edge lies at -pOrigine. A minimum of
    // -1 at 75 pixels per decade puts that point 75 pixels inside the axis.
    pOrigine = static_cast<int32_t>(std::trunc(-valeurMinimum * pasEnPixels));
    // Whole decades strictly inside the range are graduated: 0 to 4 gives 1 to 3, and 0.4 to 4.3
    // gives 1 to 4. A range of exactly one decade, such as 2 to 3, has none inside, so its first
    // index, 3, serves as the last one too.
    index1ereGraduation = static_cast<int32_t>(std::floor(valeurMinimum + 1));
    indexDerniereGraduation = r == 1 ? index1ereGraduation : static_cast<int32_t>(std::ceil(valeurMaximum - 1));
    position1ereGraduation = index1ereGraduation * pasEnPixels;
}

std::string CAxeLogFrequence::TexteDeGraduation(int32_t k, const std::string&) const {
    const double v = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
    const std::string prefixe = ModuleExpAlg::gTextePrefixePourLaValeur(v);
    // C++ gives a negative remainder for a negative k, hence the added 3: k = -2 yields 1 and the
    // mantissa "10", as k = 4 does for 10 k.
    const int32_t reste = ((k % 3) + 3) % 3;
    const std::string mantisse = reste == 0 ? "1" : (reste == 1 ? "10" : "100");
    return prefixe.empty() ? mantisse : mantisse + " " + prefixe;
}

void CAxeLogFrequence::MiseAJourRepresentationGraduation() {
    // The old ticks and labels go first, otherwise each redraw would add to them.
    ModuleAxes::RetirerGraduations(*axe2D);
    axe2D->SetY(0);
    etiquetteEchelle.reset();
    CEtiquetteGraphe etiquette;
    etiquette.Set("0", position1ereGraduation, 2, ModuleCourbes::EPlaceEtiquette::Dessous);
    int32_t x = position1ereGraduation;
    for (int32_t k = index1ereGraduation; k <= indexDerniereGraduation; ++k) {
        auto trait = ModuleAxes::Trait(x, 2, x, -2);
        CAssertion::ObjetExistant(trait, "0000002");
        axe2D->Append(trait);
        etiquette.SetTexte(TexteDeGraduation(k, ""));
        etiquette.SetPosition(x, 2);
        axe2D->Append(etiquette.CopieRep2D());
        // The lowest graduated decade supplies the scale label. It is cloned because the same
        // label object is rewritten on the next pass.
        if (k == index1ereGraduation) etiquetteEchelle = etiquette.Clone();
        x += pasEnPixels;
        platform::Cede();
    }
    CAssertion::CodeCorrect(etiquetteEchelle != nullptr, "2607061");
}

std::vector<std::shared_ptr<CRectangle>> CAxeLogFrequence::RectanglesDeSelection() const {
    return RectangleEchelleSeul(3);
}

void CAxeLogFrequence::ChangementLimites(double minimum, double maximum) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) return;
    const double a = std::max<double>(kDecadeMin, std::round(minimum));
    const double b = std::min<double>(kDecadeMax, std::round(maximum));
    if (!(a < b)) return;
    valeurMinimum = a;
    valeurMaximum = b;
    Redessiner();
}

void CAxeLogFrequence::SetLongueur(int32_t n) {
    if (n == longueur) return;
    longueur = n;
    Redessiner();
}

// Shifts both limits by the same fraction of a decade, so the span is kept: 30 pixels at 75 per
// decade add 0.4. A shift past an end is shortened, as from -2.8 by -0.5, where d becomes -0.2.
bool CAxeLogFrequence::TranslationEtendue(int32_t dx) {
    if (dx == 0 || !(echelle > 0)) return false;
    double d = dx / echelle;
    if (d < 0) {
        if (valeurMinimum < kDecadeMin) return false;
        if (valeurMinimum + d < kDecadeMin) d = kDecadeMin - valeurMinimum;
    } else {
        if (valeurMaximum > kDecadeMax) return false;
        if (valeurMaximum + d > kDecadeMax) d = kDecadeMax - valeurMaximum;
    }
    valeurMinimum += d;
    valeurMaximum += d;
    Redessiner();
    return true;
}

int32_t CAxeLogFrequence::NombreMaximalDeDecades() const {
    return std::min<int32_t>(kDecadeMax - kDecadeMin, longueur / kPixelsParDecadeMin);
}

std::shared_ptr<CLimitesAxeLogFrequence> CAxeLogFrequence::GetLimites() const {
    // Whole decades that hold the shown range, so that a dragged range also opens
    // the dialog.
    const int32_t inf = std::max<int32_t>(kDecadeMin, static_cast<int32_t>(std::floor(valeurMinimum + 1e-9)));
    const int32_t sup = std::min<int32_t>(kDecadeMax, static_cast<int32_t>(std::ceil(valeurMaximum - 1e-9)));
    return CLimitesAxeLogFrequence::NouvellesLimitesAxeLogFrequence(inf, std::max(sup, inf + 1),
                                                                    NombreMaximalDeDecades());
}

std::vector<int32_t> CAxeLogFrequence::PositionsDeQuadrillage() const {
    std::vector<int32_t> r;
    const int32_t gauche = -pOrigine, e = longueur - pOrigine;
    r.push_back(gauche);
    if (pasEnPixels > 0) {
        int32_t b = position1ereGraduation - pasEnPixels;
        // b is the decade at or below the left edge and m its first multiple not left of that
        // edge. With a minimum of 0.5 and 100 pixels per decade, the edge is 50 pixels past b,
        // 10^0.5 is about 3.16 and m is 4. An m of 10 is the next decade's 1.
        int32_t m = static_cast<int32_t>(std::ceil(std::pow(10.0, (gauche - b) / static_cast<double>(pasEnPixels)) - 1e-9));
        m = std::clamp(m, 1, 10);
        if (m == 10) {
            b += pasEnPixels;
            m = 1;
        }
        // Captures b and m by reference, so each call follows the changes made in the loop.
        auto position = [&] { return b + static_cast<int32_t>(std::trunc(std::log10(static_cast<double>(m)) * pasEnPixels)); };
        for (int32_t x = position(); x < e; x = position()) {
            r.push_back(x);
            if (++m > 9) {
                b += pasEnPixels;
                m = 1;
            }
            platform::Cede();
        }
    }
    r.push_back(e);
    return r;
}

std::string CAxeLogFrequence::TexteCoordonnee(double v) const {
    const double f = std::pow(10.0, v);
    const int32_t chiffres = App::preferences ? App::preferences->nombreChiffresSignificatifs() : 3;
    const std::string t = ModuleExpAlg::gConvertirValeurEnPropriete(f, chiffres, grandeur, unite);
    // The converted text may hold a tab, which is replaced by a single space here.
    const auto tab = t.find(ConstantesApp::gTAB);
    if (tab == std::string::npos) return notation + " = " + t;
    return notation + " = " + t.substr(0, tab) + " " + t.substr(tab + ConstantesApp::gTAB.size());
}
