/*
 * Does plain double arithmetic on a coordinate pair. The operators leave both operands alone and
 * return a newly allocated point, while scaling and moving write to the receiver.
 */
#include "geometry/CPoint.h"

#include "core/CAssertion.h"
#include "core/CObjectStream.h"

CPoint::CPoint(double x_, double y_) : x(x_), y(y_) {}

CPoint::CPoint(const CPoint* p) {
    if (p) { x = p->x; y = p->y; }
}

// The qualified call reads exactly x and y; an override in a subclass cannot be reached while this
// base part is being built.
CPoint::CPoint(CObjectStream* stream) {
    if (stream) CPoint::ReadData(*stream);
}

void CPoint::NouvelleEchelle(double k) { x *= k; y *= k; }

void CPoint::DeplacerDe(const CPoint& p) {
    double dx = p.x, dy = p.y;   // p may be the receiver itself
    x += dx; y += dy;
}

void CPoint::DeplacerDe(double dx, double dy) { x += dx; y += dy; }

namespace {
std::shared_ptr<CPoint> NouveauPoint(double x, double y) {
    auto p = std::make_shared<CPoint>(x, y);
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}
} // namespace

std::shared_ptr<CPoint> CPoint::Clone() const { return NouveauPoint(x, y); }

std::shared_ptr<CPoint> CPoint::Operator_Subtract(const CPoint& p) const { return NouveauPoint(x - p.x, y - p.y); }

// Scales a clone, so the receiver keeps its coordinates.
std::shared_ptr<CPoint> CPoint::Operator_Multiply(double k) const {
    auto r = Clone();
    r->NouvelleEchelle(k);
    return r;
}

// No tolerance is applied: a point computed as 0.1 + 0.2 does not coincide with one at 0.3.
bool CPoint::ConfonduAvec(const CPoint& p) const { return x == p.x && y == p.y; }

void CPoint::ReadData(CObjectStream& stream) {
    x = stream.ReadDouble();
    y = stream.ReadDouble();
}

// Must keep the order of ReadData, x before y.
void CPoint::WriteData(CObjectStream& stream) const {
    stream.WriteDouble(x);
    stream.WriteDouble(y);
}

std::string CPoint::GetClassID() const { return "CPoint"; }

std::shared_ptr<CPoint> CPoint::Operator_Add(const CPoint& p) const { return NouveauPoint(x + p.x, y + p.y); }
