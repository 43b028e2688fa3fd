/*
 * Does arithmetic on quarter turns, with constructors, operators and stream reading all reducing
 * through SetAlpha.
 */
#include "geometry/CAngle.h"

#include "core/CAssertion.h"
#include "core/CObjectStream.h"

CAngle::CAngle(int32_t a) { SetAlpha(a); }

CAngle::CAngle(CObjectStream* stream) {
    if (stream) CAngle::ReadData(*stream);
}

void CAngle::SetAlpha(int32_t v) {
    int32_t r = v % 4;   // truncated division: r has the sign of v
    // For v = -5, r is -1 and 3 is stored.
    pAlpha = r < 0 ? r + 4 : r;
}

std::shared_ptr<CAngle> CAngle::Operator_Add(const CAngle& b) const {
    // The constructor wraps the sum: 3 + 2 gives 5, stored as 1.
    auto r = std::make_shared<CAngle>(pAlpha + b.alpha());
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}

std::shared_ptr<CAngle> CAngle::Operator_Subtract(const CAngle& b) const {
    auto r = std::make_shared<CAngle>(pAlpha - b.alpha());
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}

double CAngle::ValeurEnRadians() const { return static_cast<double>(pAlpha) * 3.141592654 / 2.0; }

// Goes through SetAlpha, so a stored 7 is read as 3.
void CAngle::ReadData(CObjectStream& stream) { SetAlpha(stream.ReadLong()); }

void CAngle::WriteData(CObjectStream& stream) const { stream.WriteLong(pAlpha); }

std::string CAngle::GetClassID() const { return "CAngle"; }
