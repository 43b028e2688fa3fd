#pragma once
// The curve of one Bode graph from the numeric transfer function H(f): the gain
// G = 20 log10 |H| in dB or the phase arg H in radians against log10 f, or the ratio
// T = |H| or the phase against f. The swept parameter is the horizontal coordinate
// itself; each point is one evaluation of H with its exact derivatives, so the base's
// adaptive step (2 pixels at most between points) works without the algebra engine.
// The curve is cut where H or the gain has no value and where it leaves the frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "graphs/CCalculateurCourbe.h"

class CFractionComplexeNumerique;

class CCalculateurCourbeBode : public CCalculateurCourbe {
public:
    // limites: xMin, xMax, yMin, yMax (decade values on a logarithmic axis, hertz on a
    // linear one, radians for a phase); echelles: pixels per unit of x and of y;
    // typeCourbe: 1 to 4 as the graph types, 0 computes nothing.
    CCalculateurCourbeBode(std::shared_ptr<CFractionComplexeNumerique> fonction, const std::vector<double>& limites,
                           const std::vector<double>& echelles, int32_t typeCourbe);

    void CalculerLesSeries() override;
    CPointCourbePtr CalculerPoint(double p) override;
    CPointCourbePtr CalculerPointEtDerivees(double p) override;
    CPointCourbePtr PremierPointSerie(double p) override;

    int32_t typeCourbe = 0;
    std::shared_ptr<CFractionComplexeNumerique> fonctionTransfert;
    double ln10 = 0;
    bool echelleFrequenceLog = false;
    // Evaluations of H made (for the tests and the benchmarks).
    int64_t evaluations = 0;

protected:
    // Each point carries its derivatives, computed from the transfer function.
    void DebutSerie(CPointCourbe&) override {}

private:
    CPointCourbePtr Point(double p, bool derivees);
};
