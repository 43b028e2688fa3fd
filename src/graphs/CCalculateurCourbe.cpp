/*
 * Samples a curve by sweeping the parameter from pMin to pMax and solving the circuit at the
 * chosen values, and cuts the points into series that keep one reference and stay in the frame.
 * CalculerLesSeries calls NouvelleSerie until no start is found; a series advances through
 * PointSuivant and is normally closed by DernierPointDeSerie. They share the list point: point[0]
 * is the last accepted point, point[1] the candidate, and those behind wait for reuse. Evaluations
 * write the parameter into shared literals, so derivatives must be taken before another value is
 * written.
 */
#include "graphs/CCalculateurCourbe.h"

#include <cmath>
#include <limits>

#include "algebra/CFormePolynomiale.h"
#include "algebra/CFormesDeBalayage.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/CLitteralFrequence.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CPointsDeBalayage.h"
#include "core/CAssertion.h"
#include "platform/Thread.h"

namespace {
// Missing entries read as 0: without parameter limits pMin and pMax are both 0 and
// CalculerLesSeries returns at once.
double A(const std::vector<double>& v, size_t i) { return i < v.size() ? v[i] : 0.0; }
}

CCalculateurCourbe::CCalculateurCourbe(std::shared_ptr<CCircuit> c, const std::vector<std::shared_ptr<CLitteral>>& l,
                                       const std::vector<double>& limites, const std::vector<double>& echelles)
    : circuit(std::move(c)), derniereValeurEcrite(std::numeric_limits<double>::quiet_NaN()) {
    CAssertion::CodeCorrect(l.size() >= 3, CodeAssertion::kPrecondition);
    xLitt = l[0];
    yLitt = l[1];
    pLitt = l[2];
    xMin = A(limites, 0);
    xMax = A(limites, 1);
    yMin = A(limites, 2);
    yMax = A(limites, 3);
    pMin = A(limites, 4);
    pMax = A(limites, 5);
    echelleX = A(echelles, 0);
    echelleY = A(echelles, 1);
    // A sweep from 0 to 10 gets a default step of 0.01 and a floor of 0.0005 for derivative-based
    // steps; the halvings in PointSuivant may go below that floor.
    deltaParametreParDefaut = (pMax - pMin) / 1000;
    deltaParametreMinimum = deltaParametreParDefaut / 20;
    // A scale of 0 (an axis too short to be graduated) bounds no step.
    facteurPasX = echelleX > 0 ? 2 / echelleX : std::numeric_limits<double>::infinity();
    facteurPasY = echelleY > 0 ? 2 / echelleY : std::numeric_limits<double>::infinity();
    formesDeBalayage = std::make_shared<CFormesDeBalayage>(LitterauxBalayes());
    if (circuit) balayage = circuit->PointsDeBalayage({xLitt, yLitt}, formesDeBalayage);
}

std::vector<const CLitteral*> CCalculateurCourbe::LitterauxBalayes() const {
    std::vector<const CLitteral*> b{pLitt.get()};
    // A frequency brings its pulsation along when it has one, so both are listed as swept.
    if (auto f = std::dynamic_pointer_cast<CLitteralFrequence>(pLitt); f && f->pulsation) b.push_back(f->pulsation.get());
    return b;
}

CCalculateurCourbe::~CCalculateurCourbe() = default;

void CCalculateurCourbe::DonnerValeurParametre(double p) {
    if (auto f = std::dynamic_pointer_cast<CLitteralFrequence>(pLitt)) f->SetValeur(p);
    else pLitt->valeur = p;
    derniereValeurEcrite = p;
}

// Does not return null: a reference below 1 or a quantity without a value leaves defini false,
// which callers must test before using x and y.
CPointCourbePtr CCalculateurCourbe::CalculerPoint(double p) {
    auto c = std::make_shared<CPointCourbe>();
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    c->p = p;
    DonnerValeurParametre(p);
    c->reference = balayage ? balayage->NouveauPointDeFonctionnement() : circuit->NouveauPointDeFonctionnement();
    if (c->reference < 1) return c;
    // A user's definition without a value at this point gives no point.
    for (const auto* l : {xLitt.get(), yLitt.get()})
        if (const auto* d = dynamic_cast<const CLitteralCompose*>(l); d && d->erreurValeur != 1) return c;
    c->x = xLitt->valeur;
    c->y = yLitt->valeur;
    c->defini = true;
    c->dansCadreCourbe = !(c->x < xMin || c->x > xMax || c->y < yMin || c->y > yMax);
    return c;
}

void CCalculateurCourbe::EvaluerDerivees(CPointCourbe& c) const {
    c.xDerivee = deriveeX ? deriveeX->ValeurNumerique() : 0.0;
    c.yDerivee = deriveeY ? deriveeY->ValeurNumerique() : 0.0;
    // One failed derivative discards both, which makes the step fall back to the default; errExp
    // is shared state and is put back to 1 so the failure does not mark later evaluations.
    if (ModuleExpAlg::errExp != 1 || !std::isfinite(c.xDerivee) || !std::isfinite(c.yDerivee)) {
        c.xDerivee = 0;
        c.yDerivee = 0;
        ModuleExpAlg::errExp = 1;
    }
}

CPointCourbePtr CCalculateurCourbe::CalculerPointEtDerivees(double p) {
    auto c = CalculerPoint(p);
    if (c->defini) EvaluerDerivees(*c);
    return c;
}

void CCalculateurCourbe::CalculerFonctionsDerivees() {
    deriveeX = CDeriveeParametre::De(*xLitt, pLitt, formesDeBalayage);
    deriveeY = CDeriveeParametre::De(*yLitt, pLitt, formesDeBalayage);
}

double CCalculateurCourbe::PasEchantillonnageAuPoint(const CPointCourbe& pt) const {
    if (!pt.dansCadreCourbe || !pt.defini || pt.p >= pMax || (pt.xDerivee == 0 && pt.yDerivee == 0))
        return deltaParametreParDefaut;
    const double inf = std::numeric_limits<double>::infinity();
    // facteurPasX is the x change worth 2 pixels, so dividing by the derivative gives the
    // parameter step: at 50 pixels per unit and a derivative of 8, 0.04 / 8 = 0.005. The faster
    // axis decides.
    const double hx = pt.xDerivee != 0 ? std::fabs(facteurPasX / pt.xDerivee) : inf;
    const double hy = pt.yDerivee != 0 ? std::fabs(facteurPasY / pt.yDerivee) : inf;
    // The floor applies to steep stretches; flat ones may exceed the default step, and an infinite
    // step is cut by the clip to pMax.
    double h = std::max(std::min(hx, hy), deltaParametreMinimum);
    if (pt.p + h > pMax) h = pMax - pt.p;
    return h;
}

CPointCourbePtr CCalculateurCourbe::PremierPointSerie(double p) {
    while (true) {
        auto c = CalculerPoint(p);
        // A start is accepted only with more than a default step left before pMax.
        const double suivant = p + deltaParametreParDefaut;
        // A step lost in the rounding of p would never end the search.
        if (!(suivant < pMax) || !(suivant > p)) return nullptr;
        p = suivant;
        platform::CederOuArreter();
        if (PeutCommencerUneSerie(*c)) return c;
    }
}

bool CCalculateurCourbe::ContinueLaSerie(const CPointCourbe& c) const {
    return c.dansCadreCourbe && c.defini && c.reference == point[0]->reference;
}

bool CCalculateurCourbe::PointSuivant() {
    CPointCourbePtr c;
    double h;
    if (point.size() == 1) {
        h = PasEchantillonnageAuPoint(*point[0]);
        c = CalculerPointEtDerivees(point[0]->p + h);
        point.push_back(c);
    } else {
        // A farther point set aside during an earlier halving is taken up again instead of solving
        // the circuit anew.
        c = point[1];
        h = point[1]->p - point[0]->p;
    }
    if (!ContinueLaSerie(*c)) return false;
    // Steps that close in on a jump end where they no longer move the parameter.
    if (!(c->p > point[0]->p)) return false;
    int moities = 0;
    while (true) {
        const double d = std::max(std::fabs(c->x - point[0]->x) * echelleX, std::fabs(c->y - point[0]->y) * echelleY);
        if (d <= 2) return true;
        // Six halvings at most: a first step of 0.064 shrinks to 0.001 before the remaining gap
        // ends the series.
        if (moities == 6) return false;
        ++moities;
        h /= 2;
        c = CalculerPointEtDerivees(point[0]->p + h);
        // Going in front of the farther candidates keeps the list in increasing order of
        // parameter.
        point.insert(point.begin() + 1, c);
        if (!ContinueLaSerie(*c) || !(c->p > point[0]->p)) return false;
        platform::CederOuArreter();
    }
}

CPointCourbePtr CCalculateurCourbe::DernierPointDeSerie() {
    auto a = point[0];
    double pa = a->p;
    const int32_t r = a->reference;
    auto b = point[1];
    if (b->p > pMax) b = CalculerPoint(pMax);
    double pb = b->p;
    if (b->dansCadreCourbe && b->reference == r) return b;
    // Bisection between the inside point and the first one past the break: five halvings narrow a
    // gap of 0.32 to 0.01, and the last inside point is returned.
    for (int k = 0; k < 5; ++k) {
        auto m = CalculerPoint((pa + pb) / 2);
        if (m->dansCadreCourbe && m->reference == r) {
            a = m;
            pa = m->p;
        } else {
            pb = m->p;
        }
        platform::CederOuArreter();
    }
    return a;
}

bool CCalculateurCourbe::NouvelleSerie(double p) {
    point.clear();
    if (!(p < pMax)) return false;
    auto c = PremierPointSerie(p);
    if (!c) return false;
    auto s = std::make_shared<CSerie>(c->reference, 1);
    CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
    s->AjouterPoint(*c);
    point.push_back(c);
    DebutSerie(*c);
    while (PointSuivant() && point[1]->p < pMax) {
        s->AjouterPoint(*point[1]);
        point.erase(point.begin());
        platform::CederOuArreter();
    }
    const auto fin = s->NombreDePoints() == 1 ? c : DernierPointDeSerie();
    s->AjouterPoint(*fin);
    seriesCalculees.push_back(s);
    return true;
}

void CCalculateurCourbe::DebutSerie(CPointCourbe& c) {
    // The new series is not yet in seriesCalculees, so back() is the previous one; the derivative
    // functions are rebuilt only for the first series or when the reference changes.
    if (seriesCalculees.empty() || seriesCalculees.back()->GetReference() != c.reference) CalculerFonctionsDerivees();
    EvaluerDerivees(c);
}

void CCalculateurCourbe::CalculerLesSeries() {
    if (!(pMax > pMin) || !std::isfinite(pMin) || !std::isfinite(pMax)) return;
    // Whatever the sweep evaluates of its long polynomials, the readings serve.
    CFormesDeBalayage::Portee portee(formesDeBalayage.get());
    double p = pMin;
    while (NouvelleSerie(p)) {
        const double suivant = seriesCalculees.back()->DerniereValeurParametre() + deltaParametreParDefaut;
        // The search resumes one default step past the series; a step lost in rounding would
        // otherwise repeat the same start.
        if (!(suivant > p)) break;
        p = suivant;
        platform::CederOuArreter();
    }
}
