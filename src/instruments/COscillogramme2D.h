#pragma once
// The vector drawing of one sampled trace as the oscilloscope screen shows it: a
// polyline through the samples, in series of consecutive samples that lie within the
// grid's height, each series a group of straight segments, with one more segment to
// or from the point where the curve crosses the top or bottom edge. Built once by the
// constructor, in the screen's origin-relative pixels (time 0 at x = 0, value 0 at
// y = 0, positive values upward); never changed afterwards.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Group2D.h"

class COscillogramme2D : public platform::Group2D {
public:
    // `echelle` is the vertical scale in pixels per unit (stored negated).
    COscillogramme2D(int32_t id, const std::vector<double>& t, const std::vector<double>& y, double yMin, double yMax,
                     double echelleT, double echelle, platform::Color couleur);

    int32_t GetIDoscillogramme() const { return IDoscillogramme; }
    // The next series from sample i on: its limits in indexDebutSerie and indexFinSerie.
    bool IndexLimitesSerieSuivanteTrouves(int32_t i);
    // The series found last, appended as a new group.
    void NouvelleSerie();

    double yMin = 0;
    double yMax = 0;
    double echelleT = 0;
    double echelleY = 0;
    platform::Color couleur;
    int32_t indexDebutSerie = 0;
    int32_t indexFinSerie = 0;
    int32_t indexDernierPoint = -1;
    int32_t IDoscillogramme = 0;

private:
    bool Dedans(double v) const { return yMin <= v && v <= yMax; }
    double PX(int32_t k) const;
    double PY(int32_t k) const;
    void Segment(platform::Group2D& g, double x1, double y1, double x2, double y2) const;

    // The trace's samples, read only while the drawing is being built.
    const std::vector<double>* t = nullptr;
    const std::vector<double>* y = nullptr;
};
