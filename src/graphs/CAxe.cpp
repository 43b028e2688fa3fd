/*
 * Keeps a graph axis's quantity, unit and limits, and derives from them the prefix, step, scale,
 * origin and graduation indices. Changes of limits, length, data or angle unit set their fields,
 * run CalculGraduation and then redraw; the order matters because the title shows the prefix that
 * the computation finds. LimitesAcceptables screens the limits, with the unit's defaults as the
 * fallback in the computation. ChangementCalibre and NotationModifiee skip the computation because
 * they leave the graduations' pixel positions alone. An empty notation sends ChangementDefinition
 * and ChangementDonnees to Reset.
 */
#include "graphs/CAxe.h"

#include <cmath>
#include <cstdlib>

#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/CRectangle.h"
#include "graphs/CGrandeurCalibree.h"
#include "platform/Beep.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace {

// 10 to the k, read from the text "1e<k>" as the axis computations use it.
double Puissance10(int32_t k) { return std::strtod(("1e" + std::to_string(k)).c_str(), nullptr); }

// Limits whose span is below 1 % of their larger magnitude are not graduated: the
// graduation numbers and pixel offsets stay small integers.
constexpr double kPartMinimale = 0.01;
// The rounding of decimal limits does not count against them (10 and 9.9 pass).
constexpr double kTolerance = 1e-12;
// The smallest span graduated: the scale (pixels per unit, about ten times the length
// over the span) stays finite for any length, and every power of ten of the
// graduation stays a normal double.
constexpr double kEtendueMinimale = 1e-300;

// A quantity number outside the table, negative or too large, gets the default instead of an
// out-of-range read.
template <typename T>
T Ligne(const std::vector<T>& t, int32_t g, T defaut) {
    return g >= 0 && static_cast<size_t>(g) < t.size() ? t[static_cast<size_t>(g)] : defaut;
}

} // namespace

// Limits 100 and 100.5 fail, their span of 0.5 being under 1 % of 100.5. The span itself is
// checked for infinity, since two finite limits of opposite sign can overflow when subtracted.
bool CAxe::LimitesAcceptables(double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b) || !(a < b)) return false;
    const double etendue = b - a;
    if (!std::isfinite(etendue) || etendue < kEtendueMinimale) return false;
    return etendue >= kPartMinimale * std::max(std::fabs(a), std::fabs(b)) * (1 - kTolerance);
}

void CAxe::MisesAJour() {
    MiseAJourRepresentationTitre();
    MiseAJourRepresentationAxe();
    MiseAJourRepresentationGraduation();
}

// The notation alone decides whether anything changes: with the same one, a different quantity or
// unit is ignored and the answer is false.
bool CAxe::ChangementDefinition(const std::string& n, int32_t g, const std::string& u) {
    if (platform::TexteEgal(n, notation)) return false;
    if (n.empty()) {
        Reset();
        return true;
    }
    // Compares with the old unit and quantity, so it must come before they are overwritten. Limits
    // survive when the unit is the same, or when both are unitless with the same quantity; the
    // graduation then stays valid and only the title is redrawn.
    const bool garder = valeurMinimum < valeurMaximum &&
                        ((platform::TexteEgal(u, unite) && !unite.empty()) || (unite.empty() && u.empty() && g == grandeur));
    notation = n;
    grandeur = g;
    unite = u;
    if (!garder) {
        ChoisirValeursLimitesParDefaut();
        CalculGraduation();
    }
    MiseAJourRepresentationTitre();
    if (!garder) {
        MiseAJourRepresentationAxe();
        MiseAJourRepresentationGraduation();
    }
    return true;
}

void CAxe::ChoisirValeursLimitesParDefaut() {
    using platform::TexteEgal;
    // A unit that matches no case below keeps 0 to 1. The unit and quantity must already be set
    // when this runs.
    double a = 0, b = 1;
    if (TexteEgal(unite, "V")) a = (grandeur == 31 || grandeur == 32 || grandeur == 33) ? 0 : -20, b = 20;
    else if (TexteEgal(unite, "A")) a = (grandeur == 29 || grandeur == 30) ? 0 : -0.02, b = 0.02;
    else if (TexteEgal(unite, ConstantesApp::gOhm)) a = 0, b = 10000;
    else if (TexteEgal(unite, "S")) a = 0, b = grandeur == 24 ? 0.04 : 10;
    else if (TexteEgal(unite, "W")) a = -1, b = 1;
    else if (TexteEgal(unite, "Hz")) a = 0, b = 1000;
    else if (TexteEgal(unite, "rad/s")) a = 0, b = 5000;
    else if (TexteEgal(unite, "rad")) a = -ConstantesApp::gPi, b = ConstantesApp::gPi;
    else if (TexteEgal(unite, "°")) a = -180, b = 180;
    else if (TexteEgal(unite, "F")) a = 0, b = 0.00001;
    else if (TexteEgal(unite, "H")) a = 0, b = 1;
    else if (TexteEgal(unite, "dB")) a = -20, b = 20;
    valeurMinimum = a;
    valeurMaximum = b;
}

void CAxe::CalculGraduation() {
    // Every change of the limits keeps them acceptable (a pan stops where they would
    // not be); this only guards the computation against a broken invariant.
    if (!LimitesAcceptables(valeurMinimum, valeurMaximum)) ChoisirValeursLimitesParDefaut();
    // Traced for a horizontal axis with limits -20 and 20, length 300 and no prefix: r = 40, n =
    // 0, m = 5, q = 8 steps; the step of 37 pixels drops to 35, worth 5 units, so echelle is 7 and
    // Lg 280. With marge 10 and pxMin -140, the origin is at 150, and the graduations run from -4
    // to 4.
    const double a = valeurMinimum, b = valeurMaximum;
    const int32_t L = longueur;
    placement = a > 0 ? ModuleCourbes::EPlaceAxe::Positif
                      : (b < 0 ? ModuleCourbes::EPlaceAxe::Negatif : ModuleCourbes::EPlaceAxe::Zero);
    prefixeUnite = ModuleExpAlg::gTextePrefixePourLaValeur(std::max(std::fabs(a), std::fabs(b)));
    const int32_t e = ModuleExpAlg::gExposantDuPrefixeQuelconque(prefixeUnite);
    const double P = Puissance10(e);
    const double a1 = a / P, b1 = b / P;
    // Scaled by powers of ten until it lies above 10 and at most 100, with n keeping the exponent.
    // The choice of m then gives between 4 and 10 steps over the range.
    double r = b1 - a1;
    int32_t n = 0;
    if (r > 100) {
        while (r > 100 && n < 400) {
            r /= 10;
            ++n;
            platform::Cede();
        }
    } else {
        while (r <= 10 && n > -400) {
            r *= 10;
            --n;
            platform::Cede();
        }
    }
    const double m = r <= 20 ? 2 : (r <= 50 ? 5 : 10);
    const double q = r / m;
    pasEnPixels = static_cast<int32_t>(L / q);
    // Rounded down to a multiple of 5 pixels; on a very short axis this can reach 0, and echelle
    // with it.
    pasEnPixels = static_cast<int32_t>(std::floor(pasEnPixels / 5.0) * 5);
    valeurPas = Puissance10(n) * m;
    const int32_t Lg = static_cast<int32_t>(pasEnPixels * q);
    echelle = pasEnPixels / valeurPas / P;
    // The step as a calibre text, rounded to the nearest integer mantissa; a step
    // beyond the table takes the table's nearest calibre.
    if (valeurPas >= 1) calibre = std::to_string(std::llround(valeurPas)) + " " + prefixeUnite;
    else calibre = std::to_string(std::llround(Puissance10(n + 3) * m)) + " " + ModuleExpAlg::gTexteDuPrefixeQuelconque(e - 3);
    if (CGrandeurCalibree::NumeroDuCalibre(calibre) == 0) calibre = CGrandeurCalibree::CalibreLePlusProche(valeurPas * P);
    const double pxMin = std::trunc(a1 / valeurPas * pasEnPixels);
    const double pxMax = std::trunc(b1 / valeurPas * pasEnPixels);
    const double marge = (L - Lg) / 2.0;
    // A horizontal origin is counted from the lower limit's end, a vertical one from the upper
    // limit's, as y runs downwards.
    if (type == ModuleCourbes::Horizontal) pOrigine = static_cast<int32_t>(-pxMin + marge);
    else if (type == ModuleCourbes::Vertical) pOrigine = static_cast<int32_t>(pxMax + marge);
    index1ereGraduation = static_cast<int32_t>(std::ceil(a1 / valeurPas));
    // Index 0 is the origin and is not graduated: limits 0 to 20 start at 1, and a range ending at
    // 0 stops at -1.
    if (index1ereGraduation == 0) index1ereGraduation = 1;
    position1ereGraduation =
        type == ModuleCourbes::Horizontal ? index1ereGraduation * pasEnPixels : -index1ereGraduation * pasEnPixels;
    indexDerniereGraduation = index1ereGraduation + static_cast<int32_t>(std::floor(q)) - 1;
    // The count from q can fall one short. Another graduation is added if it would still end more
    // than a tenth of a step before the axis's end, as 4 does in the traced case.
    if (static_cast<double>(indexDerniereGraduation) * pasEnPixels < pxMax + marge - 1.1 * pasEnPixels)
        ++indexDerniereGraduation;
    if (indexDerniereGraduation == 0) indexDerniereGraduation = -1;
}

// Notation U with prefix m and unit V reads "U (mV)".
void CAxe::MiseAJourRepresentationTitre() {
    const std::string u = prefixeUnite + unite;
    if (notation.empty()) etiquetteTitre->SetTexte("?");
    else if (u.empty()) etiquetteTitre->SetTexte(notation);
    else etiquetteTitre->SetTexte(notation + " (" + u + ")");
}

// The code goes into each rectangle's reference: CodeTitre() for the title, that plus 2 for the
// scale label.
std::vector<std::shared_ptr<CRectangle>> CAxe::RectanglesDeSelection() const {
    std::vector<std::shared_ptr<CRectangle>> r;
    auto t = etiquetteTitre->GetRectangle();
    t->reference = CodeTitre();
    r.push_back(t);
    if (etiquetteEchelle && EstDefini()) {
        auto e = etiquetteEchelle->GetRectangle();
        e->reference = CodeTitre() + 2;
        r.push_back(e);
    }
    return r;
}

std::vector<std::shared_ptr<CRectangle>> CAxe::RectangleEchelleSeul(int32_t code, bool exigerNotation) const {
    std::vector<std::shared_ptr<CRectangle>> r;
    if (etiquetteEchelle && (!exigerNotation || !notation.empty())) {
        auto e = etiquetteEchelle->GetRectangle();
        e->reference = code;
        r.push_back(e);
    }
    return r;
}

// Requires a notation. A calibre missing from the table gives a beep and nullptr, which the caller
// has to handle.
std::shared_ptr<CGrandeurCalibree> CAxe::CalibreAxe() const {
    CAssertion::CodeCorrect(!notation.empty(), "2707069");
    if (CGrandeurCalibree::NumeroDuCalibre(calibre) == 0) {
        platform::Beep();
        return nullptr;
    }
    auto q = std::make_shared<CGrandeurCalibree>(notation, grandeur, unite, valeurMinimum, valeurMaximum, calibre);
    CAssertion::ObjetExistant(q, CodeAssertion::kCreation);
    return q;
}

std::shared_ptr<CRectangle> CAxe::RectangleEtiquetteEchelle() const {
    return etiquetteEchelle ? etiquetteEchelle->GetRectangle() : nullptr;
}

void CAxe::ChangementCalibre(const CGrandeurCalibree& q) {
    if (notation.empty() || calibre.empty()) return;
    const double nouveau = CGrandeurCalibree::ValeurDuCalibre(q.calibre);
    const double ancien = CGrandeurCalibree::ValeurDuCalibre(calibre);
    if (nouveau <= 0 || ancien <= 0) {
        platform::Beep();
        return;
    }
    // Both limits are scaled about zero, so step in pixels, origin and indices remain right
    // without a new computation. Going from a calibre of 1 V to 2 V turns -5 and 5 into -10 and 10
    // and halves echelle.
    const double k = nouveau / ancien;
    valeurMaximum *= k;
    valeurMinimum *= k;
    echelle /= k;
    prefixeUnite = ModuleExpAlg::gTextePrefixePourLaValeur(std::max(std::fabs(valeurMaximum), std::fabs(valeurMinimum)));
    // The step in the new prefixed unit, whatever prefix the calibre is written with.
    valeurPas = nouveau / Puissance10(ModuleExpAlg::gExposantDuPrefixeQuelconque(prefixeUnite));
    calibre = q.calibre;
    MiseAJourRepresentationTitre();
    MiseAJourRepresentationGraduation();
}

bool CAxe::TranslationEtendue(int32_t p) {
    // The division below needs a positive echelle, which a step of 0 pixels does not give.
    if (!EstDefini() || p == 0 || !(echelle > 0)) return false;
    // Pixels become units: at 7 pixels per unit, 35 pixels move the limits -20 and 20 to -15 and
    // 25, if the bound V allows it.
    double d = p / echelle;
    double V = Ligne(ModuleExpAlg::gValeurMaxGrandeur, grandeur, 0.0);
    if (AxeEnDegre()) V = V * 180 / ConstantesApp::gPi;
    // The width of the range never changes: beyond this magnitude it would be less
    // than 1 % of its limits, so the pan stops there as at the bound of the quantity.
    V = std::min(V, (valeurMaximum - valeurMinimum) / kPartMinimale);
    // A quantity that takes positive values only stops with its lower limit at 0. Moves upwards go
    // on to the next branch and are bounded by V.
    if (d < 0 && Ligne<bool>(ModuleExpAlg::gGrandeurSaisieAValeursPositivesSeulement, grandeur, false)) {
        if (valeurMinimum <= 0) return false;
        if (valeurMinimum + d < 0) d = -valeurMinimum;
    } else if (d > 0) {
        if (V <= valeurMaximum) return false;
        if (valeurMaximum + d > V) d = V - valeurMaximum;
    } else if (d < 0) {
        if (valeurMinimum <= -V) return false;
        if (valeurMinimum + d < -V) d = -V - valeurMinimum;
    }
    // Checked before either limit is touched, so a refused pan leaves the axis as it was.
    if (!LimitesAcceptables(valeurMinimum + d, valeurMaximum + d)) return false;
    valeurMinimum += d;
    valeurMaximum += d;
    CalculGraduation();
    MisesAJour();
    return true;
}

void CAxe::Reset() {
    notation.clear();
    // The first two shapes of the group stay; index 2 is removed again and again until no more
    // than two are left.
    while (axe2D && axe2D->Count() > 2) {
        axe2D->Remove(2);
        platform::Cede();
    }
    calibre.clear();
    echelle = 0;
    etiquetteEchelle.reset();
    grandeur = 0;
    index1ereGraduation = 0;
    indexDerniereGraduation = 0;
    pasEnPixels = 0;
    placement = ModuleCourbes::EPlaceAxe::Zero;
    pOrigine = static_cast<int32_t>(longueur / 2.0);
    position1ereGraduation = 0;
    prefixeUnite.clear();
    unite.clear();
    valeurMinimum = 0;
    valeurMaximum = 0;
    valeurPas = 0;
    // Redrawn only after every field is cleared, since the title is built from the notation,
    // prefix and unit.
    MiseAJourRepresentationAxe();
    MiseAJourRepresentationTitre();
}

platform::Group2DPtr CAxe::TraitsDeQuadrillage(int32_t, int32_t, platform::Color) { return nullptr; }

// An undefined axis fills in its type and nothing else.
std::shared_ptr<CDonneesAxe> CAxe::GetDonnees() const {
    auto d = std::make_shared<CDonneesAxe>();
    CAssertion::ObjetExistant(d, CodeAssertion::kCreation);
    d->typeAxe = type;
    if (EstDefini()) {
        d->notation = notation;
        d->valeurMaximum = valeurMaximum;
        d->valeurMinimum = valeurMinimum;
        d->grandeur = grandeur;
        d->unite = unite;
    }
    return d;
}

// Unacceptable limits are dropped silently and the old ones stay.
void CAxe::ChangementLimites(double x, double y) {
    if (!LimitesAcceptables(x, y)) return;
    valeurMinimum = x;
    valeurMaximum = y;
    CalculGraduation();
    MisesAJour();
}

// Positions are relative to the origin and begin and end with the axis's two ends. In the traced
// case that is -150, then -140 to 140 by 35 without 0, then 150. A vertical axis goes from bottom
// to top, hence the negative step.
std::vector<int32_t> CAxe::PositionsDeQuadrillage() const {
    const bool horizontal = type == ModuleCourbes::Horizontal;
    const int32_t s = horizontal ? -pOrigine : longueur - pOrigine;
    const int32_t t = horizontal ? longueur - pOrigine : -pOrigine;
    const int32_t pas = horizontal ? pasEnPixels : -pasEnPixels;
    std::vector<int32_t> r{s};
    if (EstDefini()) {
        int32_t pos = position1ereGraduation;
        // A graduation falling on an end is skipped so that it is not listed twice.
        for (int32_t i = index1ereGraduation; i <= indexDerniereGraduation; ++i, pos += pas) {
            if (i != 0 && pos != s && pos != t) r.push_back(pos);
            platform::Cede();
        }
    }
    r.push_back(t);
    return r;
}

// Step and origin depend on the length, so a defined axis is graduated again before it is redrawn.
void CAxe::SetLongueur(int32_t n) {
    if (n == longueur) return;
    longueur = n;
    if (EstDefini()) {
        CalculGraduation();
        MisesAJour();
    } else {
        MiseAJourRepresentationTitre();
        MiseAJourRepresentationAxe();
    }
}

void CAxe::NotationModifiee(const std::string& nouvelle) {
    notation = nouvelle;
    MiseAJourRepresentationTitre();
}

std::string CAxe::TexteCoordonnee(double v) const {
    if (!EstDefini()) return "";
    if (unite == "°") v = ModuleExpAlg::gConversionDegreEnRadian(v);
    const int32_t chiffres = App::preferences ? App::preferences->nombreChiffresSignificatifs() : 3;
    const std::string f = ModuleExpAlg::gConvertirValeurEnPropriete(v, chiffres, grandeur, unite);
    // The tab separates the number from its unit; a space takes its place, and text without a tab
    // gets a trailing space.
    const auto tab = f.find(ConstantesApp::gTAB);
    if (tab == std::string::npos) return notation + " = " + f + " ";
    return notation + " = " + f.substr(0, tab) + " " + f.substr(tab + ConstantesApp::gTAB.size());
}

void CAxe::ChangementDonnees(const CDonneesAxe* d) {
    if (!d || d->notation.empty()) {
        Reset();
        return;
    }
    // Quantity and unit are stored before the limits are judged, because the default limits are
    // chosen from them.
    notation = d->notation;
    grandeur = d->grandeur;
    unite = d->unite;
    valeurMinimum = d->valeurMinimum;
    valeurMaximum = d->valeurMaximum;
    // A record whose limits cannot be graduated takes the defaults of its unit.
    if (!LimitesAcceptables(valeurMinimum, valeurMaximum)) ChoisirValeursLimitesParDefaut();
    CalculGraduation();
    MisesAJour();
}

bool CAxe::AxeEnDegre() const { return unite == "°" && grandeur == 25; }

// The limits are not converted: changing to "°" sets -180 to 180, whatever range was shown in
// radians.
bool CAxe::ChangementUniteAngle(const std::string& u) {
    if (!EstDefini() || grandeur != 25 || u == unite) return false;
    unite = u;
    ChoisirValeursLimitesParDefaut();
    CalculGraduation();
    MisesAJour();
    return true;
}

std::string CAxe::TexteDeGraduation(int32_t, const std::string&) const { return ""; }
