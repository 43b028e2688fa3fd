/*
 * Does integer arithmetic on a coordinate pair. Sums and differences are formed in 64 bits and go
 * through Entier32 before being stored, and scaling goes through Arrondi. The operators allocate a
 * new position, while moving, turning, copying and exchanging write to the receiver.
 */
#include "geometry/CPosition.h"

#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CAngle.h"
#include "geometry/ModuleGeometrie.h"

using ModuleGeometrie::Entier32;

CPosition::CPosition(int32_t i_, int32_t j_) : i(i_), j(j_) {}

CPosition::CPosition(int32_t i_, int32_t j_, double factor) : i(i_), j(j_) {
    i = ModuleGeometrie::Arrondi(static_cast<double>(i_) * factor);
    j = ModuleGeometrie::Arrondi(static_cast<double>(j_) * factor);
}

CPosition::CPosition(const CPosition* p) {
    if (p) { i = p->i; j = p->j; }
}

CPosition::CPosition(CObjectStream* stream) {
    if (stream) CPosition::ReadData(*stream);
}

// Rounding loses information, so scaling back may not restore the position: 4 scaled by 0.3 gives
// 1, and 1 divided by 0.3 gives 3.
void CPosition::NouvelleEchelle(double factor) {
    i = ModuleGeometrie::Arrondi(static_cast<double>(i) * factor);
    j = ModuleGeometrie::Arrondi(static_cast<double>(j) * factor);
}

// Passing the coordinates by value lets p be the receiver itself, which then doubles.
void CPosition::DeplacerDe(const CPosition& p) { DeplacerDe(p.i, p.j); }

void CPosition::DeplacerDe(int32_t di, int32_t dj) {
    i = Entier32(int64_t(i) + di);
    j = Entier32(int64_t(j) + dj);
}

void CPosition::Rotation(const CPosition& centre, const CAngle& a) {
    // Both offsets are taken before i or j is written, because each new coordinate may depend on
    // the other old one. About (0, 0), one quarter turn takes (2, 1) to (-1, 2), two take it to
    // (-2, -1) and three to (1, -2).
    int64_t di = int64_t(i) - centre.i;
    int64_t dj = int64_t(j) - centre.j;
    switch (a.alpha()) {
    case 1: i = Entier32(centre.i - dj); j = Entier32(centre.j + di); break;
    case 2: i = Entier32(centre.i - di); j = Entier32(centre.j - dj); break;
    case 3: i = Entier32(centre.i + dj); j = Entier32(centre.j - di); break;
    default: break;
    }
}

std::shared_ptr<CPosition> CPosition::Clone() const {
    auto p = std::make_shared<CPosition>(i, j);
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    return p;
}

void CPosition::Copier(const CPosition& p) { i = p.i; j = p.j; }

std::shared_ptr<CPosition> CPosition::Operator_Subtract(const CPosition& p) const {
    auto r = std::make_shared<CPosition>(Entier32(int64_t(i) - p.i), Entier32(int64_t(j) - p.j));
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}

// Starts from the virtual Clone, so a subclass that overrides it decides the type of the result;
// adding and subtracting make a plain CPosition.
std::shared_ptr<CPosition> CPosition::Operator_Multiply(double factor) const {
    auto r = Clone();
    r->NouvelleEchelle(factor);
    return r;
}

bool CPosition::ConfondueAvec(const CPosition& p) const { return i == p.i && j == p.j; }

void CPosition::ReadData(CObjectStream& stream) {
    i = stream.ReadLong();
    j = stream.ReadLong();
}

void CPosition::WriteData(CObjectStream& stream) const {
    stream.WriteLong(i);
    stream.WriteLong(j);
}

std::string CPosition::GetClassID() const { return "CPosition"; }

std::shared_ptr<CPosition> CPosition::Operator_Add(const CPosition& p) const {
    auto r = std::make_shared<CPosition>(Entier32(int64_t(i) + p.i), Entier32(int64_t(j) + p.j));
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}

void CPosition::PermuterAvec(CPosition& p) {
    int32_t pi = p.i, pj = p.j;
    p.i = i; p.j = j;
    i = pi; j = pj;
}

// Coinciding positions are not aligned, since both comparisons are then true: (2, 5) and (2, 9)
// give true, (2, 5) and (2, 5) give false.
bool CPosition::AligneeAvec(const CPosition& p) const {
    return (i == p.i) != (j == p.j);
}

// Keys can only be relied on to differ while i stays within 0 to 99: (5, 2) and (105, 1) both give
// 205.
int32_t CPosition::Cle() const { return Entier32(int64_t(i) + int64_t(100) * j); }
