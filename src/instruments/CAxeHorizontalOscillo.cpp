/*
 * Turns a signal frequency into a time calibre and draws the time axis from it. The period goes
 * through the 1-2-5 rule, then to a text of the calibre table, or to the nearest calibre when the
 * table has none. The constructor splits that text into step and prefix and derives the scale,
 * which the title and graduation methods then draw. A change of pixel size keeps the calibre and
 * redraws.
 */
#include "instruments/CAxeHorizontalOscillo.h"

#include <cmath>
#include <cstdlib>

#include "algebra/ModuleExpAlg.h"
#include "core/CAssertion.h"
#include "geometry/CRectangle.h"
#include "graphs/CGrandeurCalibree.h"
#include "graphs/ModuleAxes.h"
#include "graphs/ModuleCourbes.h"
#include "platform/Cede.h"
#include "platform/Format.h"

using namespace ModuleCourbes;

namespace {
constexpr const char* kCalibreSansPeriode = "5 m";
}

std::string CAxeHorizontalOscillo::CalibreAjuste(double duree) {
    double a = std::fabs(duree);
    // Zero and infinity have no usable logarithm, so both take the smallest value held for
    // quantity 24, or 1e-9 without one.
    if (a == 0 || !std::isfinite(a)) {
        const auto& t = ModuleExpAlg::gValeurMinGrandeur;
        a = t.size() > 24 && t[24] > 0 ? t[24] : 1e-9;
    }
    // Floor, not truncation, keeps m from 1 up to 10 for durations under a second: 0.02 gives n =
    // -2 and m = 2. If rounding leaves n one too low, m is near 10 and the result still agrees,
    // since 2e2 equals 0.2e3.
    const int32_t n = static_cast<int32_t>(std::floor(std::log(a) / std::log(10.0)));
    const double m = a / std::pow(10.0, n);
    // Ten divisions must span at least 1.25 periods: at 50 Hz, m = 2 gives 0.5e-2, so 50 ms across
    // the screen, or 2.5 periods.
    const char* tete = m < 1.6 ? "0.2e" : (m < 4 ? "0.5e" : (m < 8 ? "1e" : "2e"));
    return tete + std::to_string(n);
}

namespace {
// The calibre text of the table for a value, rounded to nearest; empty when the value
// has no calibre of the table.
std::string TexteDansLaTable(double c) {
    if (!(c > 0) || !std::isfinite(c)) return {};
    const std::string prefixe = ModuleExpAlg::gTextePrefixePourLaValeur(c);
    const int32_t e = ModuleExpAlg::gExposantDuPrefixeQuelconque(prefixe);
    if (e < -12 || e > 12) return {};
    // Rounded to nearest: 0.0002 / 0.000001 is 200.00000000000003, which is 200.
    const long long m = std::llround(c / std::pow(10.0, e));
    const std::string texte = std::to_string(m) + " " + ModuleExpAlg::gTexteDuPrefixe(e);
    return CGrandeurCalibree::NumeroDuCalibre(texte) > 0 ? texte : std::string();
}

// The calibre value that the rule gives for the period of a frequency; an infinite
// period (a frequency too small to be inverted) gives an infinity.
double CalibreDeLaPeriode(double f) {
    const double periode = 1 / f;
    // CalibreAjuste would treat an infinite period like zero and give a tiny calibre, so it is
    // bypassed here.
    if (!std::isfinite(periode)) return HUGE_VAL;
    return std::strtod(CAxeHorizontalOscillo::CalibreAjuste(periode).c_str(), nullptr);
}
} // namespace

std::string CAxeHorizontalOscillo::TexteCalibre(double c) {
    // Infinity passes this test, finds no text in the table and goes on to the nearest calibre.
    if (!(c > 0) || std::isnan(c)) return kCalibreSansPeriode;
    const std::string texte = TexteDansLaTable(c);
    return texte.empty() ? CGrandeurCalibree::CalibreLePlusProche(c) : texte;
}

std::string CAxeHorizontalOscillo::CalibrePourLaFrequence(double f) {
    if (!(f > 0) || !std::isfinite(f)) return kCalibreSansPeriode;
    return TexteCalibre(CalibreDeLaPeriode(f));
}

bool CAxeHorizontalOscillo::CalibreHorsTable(double f) {
    if (!(f > 0) || !std::isfinite(f)) return false;
    return TexteDansLaTable(CalibreDeLaPeriode(f)).empty();
}

CAxeHorizontalOscillo::CAxeHorizontalOscillo(int32_t p, double f) : CAxeHorizontal(10 * p) {
    notation = "t";
    grandeur = 24;
    unite = "s";
    type = Horizontal;
    longueur = 10 * p;
    placement = EPlaceAxe::Zero;
    pOrigine = 0;
    pasEnPixels = p;
    calibre = CalibrePourLaFrequence(f);
    // For "5 m", c is 0.005 s while valeurPas is 5 and prefixeUnite is "m"; echelle is in pixels
    // per second, so 40 pixels a division give 8000.
    const double c = CGrandeurCalibree::ValeurDuCalibre(calibre);
    std::string m = calibre.substr(0, calibre.find(' '));
    prefixeUnite = calibre.substr(calibre.find(' ') + 1);
    valeurPas = std::strtod(m.c_str(), nullptr);
    echelle = p / c;
    valeurMinimum = 0;
    valeurMaximum = 10 * c;
    index1ereGraduation = 1;
    position1ereGraduation = p;
    indexDerniereGraduation = 9;
    etiquetteTitre->Set("?", 5 * p, 0, EPlaceEtiquette::Dessus);
    MiseAJourRepresentationTitre();
    MiseAJourRepresentationAxe();
    MiseAJourRepresentationGraduation();
}

void CAxeHorizontalOscillo::MiseAJourRepresentationTitre() {
    const std::string u = prefixeUnite + unite;
    const std::string t = notation.empty() ? "?" : (u.empty() ? notation : notation + " (" + u + ")");
    etiquetteTitre->SetTexte(t);
    // The width is read after the text is set, as it depends on it; a 40-pixel title on a
    // 400-pixel axis lands at 377.
    const int32_t w = etiquetteTitre->GetLargeur();
    etiquetteTitre->SetPosition(static_cast<int32_t>((longueur - pOrigine) - w / 2.0 - 3),
                                static_cast<int32_t>(axe2D->Y()));
    PlacerCopieTitre();
}

void CAxeHorizontalOscillo::MiseAJourRepresentationGraduation() {
    // Old graduations go first, otherwise each redraw would add to them.
    ModuleAxes::RetirerGraduations(*axe2D);
    axe2D->SetY(0);
    CEtiquetteGraphe etiquette;
    etiquette.Set("0", position1ereGraduation, 2, EPlaceEtiquette::Dessous);
    const std::string motif = valeurPas < 1 ? "-######.0#####" : "-######";
    etiquetteEchelle.reset();
    const int32_t k = index1ereGraduation > 0 ? index1ereGraduation : (indexDerniereGraduation < 0 ? indexDerniereGraduation : 1);
    int32_t x = position1ereGraduation;
    for (int32_t i = index1ereGraduation; i <= indexDerniereGraduation; ++i) {
        if (i == 1 || i == 5) {
            axe2D->Append(ModuleAxes::Trait(x, 2, x, -2));
            etiquette.SetTexte(platform::Format(valeurPas * i, motif));
            etiquette.SetPosition(x, 2);
            axe2D->Append(etiquette.CopieRep2D());
            // A clone is kept because the same label object is rewritten for division 5.
            if (i == k) etiquetteEchelle = etiquette.Clone();
        }
        // Advances for undrawn divisions too, so that division 5 falls at five steps.
        x += pasEnPixels;
        platform::Cede();
    }
    CAssertion::CodeCorrect(etiquetteEchelle != nullptr, "2607061");
}

std::vector<std::shared_ptr<CRectangle>> CAxeHorizontalOscillo::RectanglesDeSelection() const {
    return RectangleEchelleSeul(3, false);
}

void CAxeHorizontalOscillo::ChangementNombreDePixelsParDivisions(int32_t p) {
    pasEnPixels = p;
    longueur = 10 * p;
    position1ereGraduation = p;
    const double v = CGrandeurCalibree::ValeurDuCalibre(calibre);
    // Only the pixel scale changes; valeurMaximum stays ten calibres.
    if (v > 0) echelle = p / v;
    MiseAJourRepresentationTitre();
    MiseAJourRepresentationAxe();
    MiseAJourRepresentationGraduation();
}
