/*
 * Turns evaluations of a transfer function into curve points for the base class's sweep. The
 * constructor derives the frame, the steps and the frequency scale from the graph type; Point then
 * evaluates the function at one abscissa and marks the result as defined and inside the frame or
 * not. PremierPointSerie uses those marks to find where a visible stretch begins.
 */
#include "instruments/CCalculateurCourbeBode.h"

#include <cmath>
#include <limits>

#include "core/CAssertion.h"
#include "instruments/CFractionComplexeNumerique.h"
#include "platform/Cede.h"

namespace {
// A limit or scale missing from the vector reads as 0.
double A(const std::vector<double>& v, size_t i) { return i < v.size() ? v[i] : 0.0; }
} // namespace

CCalculateurCourbeBode::CCalculateurCourbeBode(std::shared_ptr<CFractionComplexeNumerique> f,
                                               const std::vector<double>& limites, const std::vector<double>& echelles,
                                               int32_t type)
    : CCalculateurCourbe(nullptr, {nullptr, nullptr, nullptr}, {}, {}) {
    typeCourbe = type;
    echelleFrequenceLog = type == 1 || type == 3;
    xMin = A(limites, 0);
    xMax = A(limites, 1);
    yMin = A(limites, 2);
    yMax = A(limites, 3);
    pMin = xMin;
    pMax = xMax;
    echelleX = A(echelles, 0);
    echelleY = A(echelles, 1);
    // For the range 0 to 4 the default step is 0.004 and the smallest 0.0002.
    deltaParametreParDefaut = (pMax - pMin) / 1000;
    deltaParametreMinimum = deltaParametreParDefaut / 20;
    // Two pixels expressed in axis units; a scale of zero gives an infinite value instead of a
    // division by zero.
    facteurPasX = echelleX > 0 ? 2 / echelleX : std::numeric_limits<double>::infinity();
    facteurPasY = echelleY > 0 ? 2 / echelleY : std::numeric_limits<double>::infinity();
    fonctionTransfert = std::move(f);
    ln10 = std::log(10.0);
}

// On a logarithmic scale p = 3 evaluates the function at 1000 Hz. A point without a value is still
// returned, with defini false, so callers must test that flag.
CPointCourbePtr CCalculateurCourbeBode::Point(double p, bool derivees) {
    const double f = echelleFrequenceLog ? std::pow(10.0, p) : p;
    fonctionTransfert->ApplicationNumerique(f);
    ++evaluations;
    auto c = std::make_shared<CPointCourbe>();
    CAssertion::ObjetExistant(c, "0000002");
    c->p = p;
    c->defini = fonctionTransfert->valeursDefinies;
    if (!c->defini) return c;
    const double T = fonctionTransfert->valeurModule, phi = fonctionTransfert->valeurArgument;
    const double dT = fonctionTransfert->valeurDeriveeModule, dphi = fonctionTransfert->valeurDeriveeArgument;
    c->x = p;
    switch (typeCourbe) {
    case 1:
        if (!(T > 0)) {
            // No logarithm of a ratio that is not positive.
            c->defini = false;
            c->x = 0;
            return c;
        }
        c->y = 20 * std::log(T) / ln10;
        break;
    case 2: c->y = T; break;
    default: c->y = phi; break;
    }
    if (derivees) {
        c->xDerivee = 1;
        switch (typeCourbe) {
        // Slopes are taken against p. Since f = 10^p, df/dp is f times ln10; in the gain this ln10
        // cancels the one of the decimal logarithm, while the phase in case 3 keeps it.
        case 1: c->yDerivee = 20 * f * dT / T; break;
        case 2: c->yDerivee = dT; break;
        case 3: c->yDerivee = dphi * ln10 * f; break;
        default: c->yDerivee = dphi; break;
        }
        if (!std::isfinite(c->yDerivee)) c->yDerivee = 0;
    }
    if (!std::isfinite(c->y)) {
        c->defini = false;
        return c;
    }
    c->reference = 1;
    c->dansCadreCourbe = xMin <= c->x && c->x <= xMax && yMin <= c->y && c->y <= yMax;
    return c;
}

CPointCourbePtr CCalculateurCourbeBode::CalculerPoint(double p) { return Point(p, false); }

CPointCourbePtr CCalculateurCourbeBode::CalculerPointEtDerivees(double p) { return Point(p, true); }

void CCalculateurCourbeBode::CalculerLesSeries() {
    if (typeCourbe == 0 || !fonctionTransfert) return;
    CCalculateurCourbe::CalculerLesSeries();
}

// Steps forward until a point is visible, or returns nullptr once pMax is reached.
CPointCourbePtr CCalculateurCourbeBode::PremierPointSerie(double p) {
    auto cand = CalculerPoint(p);
    if (cand->defini && cand->dansCadreCourbe) return cand;
    double q = p;
    CPointCourbePtr prec;
    do {
        prec = cand;
        q += deltaParametreParDefaut;
        if (q >= pMax) return nullptr;
        cand = CalculerPoint(q);
        platform::Cede();
    } while (!(cand->defini && cand->dansCadreCourbe));
    // prec stays outside and cand inside while the gap is halved five times, so a step of 0.004
    // narrows to 0.000125 around the entry.
    for (int k = 0; k < 5; ++k) {
        auto m = CalculerPoint((prec->p + cand->p) / 2);
        if (m->defini && m->dansCadreCourbe) cand = m;
        else prec = m;
        platform::Cede();
    }
    return CalculerPointEtDerivees(cand->p);
}
