/*
 * Splits a sampled curve where it leaves the band from yMin to yMax and turns the pieces into
 * groups of line segments. The constructor alternates the search for a series with its drawing,
 * the limits passing through indexDebutSerie and indexFinSerie. The sample vectors are borrowed by
 * pointer and need to live only as long as the constructor runs.
 */
#include "instruments/COscillogramme2D.h"

#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/CurveShape.h"

COscillogramme2D::COscillogramme2D(int32_t id, const std::vector<double>& tt, const std::vector<double>& yy,
                                   double ymin, double ymax, double eT, double e, platform::Color c)
    : yMin(ymin), yMax(ymax), echelleT(eT), echelleY(-e), couleur(c), IDoscillogramme(id), t(&tt), y(&yy) {
    // The shorter vector sets the limit. Empty input gives -1 and a single sample gives 0, and in
    // both cases the loop draws nothing.
    indexDernierPoint = static_cast<int32_t>(std::min(tt.size(), yy.size())) - 1;
    int32_t i = 0;
    while (i < indexDernierPoint && IndexLimitesSerieSuivanteTrouves(i)) {
        NouvelleSerie();
        // The search resumes on the sample after the series; when the series reached the last
        // sample, this ends the loop.
        i = indexFinSerie + 1;
    }
    // The vectors belong to the caller, so the pointers are dropped; a later search then returns
    // false on the null y.
    t = nullptr;
    y = nullptr;
}

double COscillogramme2D::PX(int32_t k) const { return (*t)[static_cast<size_t>(k)] * echelleT; }
double COscillogramme2D::PY(int32_t k) const { return (*y)[static_cast<size_t>(k)] * echelleY; }

bool COscillogramme2D::IndexLimitesSerieSuivanteTrouves(int32_t i) {
    if (y == nullptr || i < 0 || i > indexDernierPoint) return false;
    const int32_t N = indexDernierPoint;
    auto Y = [this](int32_t k) { return (*y)[static_cast<size_t>(k)]; };
    int32_t d = i;
    if (Y(i) < yMin) {
        d = i + 1;
        while (d <= N && Y(d) < yMin) ++d;
        if (d > N) return false;
    } else if (Y(i) > yMax) {
        d = i + 1;
        while (d <= N && Y(d) > yMax) ++d;
        if (d > N) return false;
    }
    indexDebutSerie = d;
    // The last sample alone opens no series.
    if (d == N) return false;
    if (d == N - 1) {
        indexFinSerie = N;
        return true;
    }
    for (int32_t j = d + 1; j <= N; ++j) {
        if (!Dedans(Y(j))) {
            indexFinSerie = j - 1;
            return true;
        }
    }
    indexFinSerie = N;
    return true;
}

void COscillogramme2D::Segment(platform::Group2D& g, double x1, double y1, double x2, double y2) const {
    auto c = std::make_shared<platform::CurveShape>();
    c->SetX(x1);
    c->SetY(y1);
    c->X2 = x2;
    c->Y2 = y2;
    c->Border = 100;
    c->BorderColor = couleur;
    g.Append(std::move(c));
}

void COscillogramme2D::NouvelleSerie() {
    const int32_t d = indexDebutSerie, f = indexFinSerie, N = indexDernierPoint;
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    auto Y = [this](int32_t k) { return (*y)[static_cast<size_t>(k)]; };
    // The x where the line between two samples crosses the edge value b.
    auto croisement = [this](int32_t a, int32_t b2, double bord) {
        const double x0 = PX(a), y0 = PY(a), x1 = PX(b2), y1 = PY(b2);
        // A level line has no single crossing and would divide by zero.
        if (y1 == y0) return x0;
        // Linear interpolation in pixels: from (10, -20) to (12, -60) with the edge at -40, x = 10
        // + (-20 * 2) / -40 = 11.
        return x0 + ((bord * echelleY - y0) * (x1 - x0)) / (y1 - y0);
    };
    if (d >= 1) {
        // A curve that rises into the series comes through the lower edge, a falling one through
        // the upper edge. The exit below uses the opposite choice.
        const double b = Y(d - 1) < Y(d) ? yMin : yMax;
        Segment(*g, croisement(d - 1, d, b), b * echelleY, PX(d), PY(d));
    }
    for (int32_t k = d + 1; k <= f; ++k) {
        Segment(*g, PX(k - 1), PY(k - 1), PX(k), PY(k));
        if ((k & 255) == 0) platform::Cede();
    }
    if (f < N) {
        const double b = Y(f) < Y(f + 1) ? yMax : yMin;
        Segment(*g, PX(f), PY(f), croisement(f, f + 1, b), b * echelleY);
    }
    Append(std::move(g));
}
