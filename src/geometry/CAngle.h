#pragma once
// The orientation of a schematic element: a whole number of quarter turns, always
// kept in 0..3 (one quarter turn is clockwise on screen).
#include <cstdint>
#include <memory>
#include <string>

#include "core/IStreamObject.h"

class CObjectStream;

class CAngle : public IStreamObject {
public:
    CAngle() = default;
    // Any value is reduced into 0..3 (−1 gives 3).
    explicit CAngle(int32_t a);
    // Read from the stream; 0 when the stream is nullptr.
    explicit CAngle(CObjectStream* stream);
    ~CAngle() override = default;

    int32_t alpha() const { return pAlpha; }
    // Stores v modulo 4, in 0..3, negative values included.
    void SetAlpha(int32_t v);

    virtual std::shared_ptr<CAngle> Operator_Add(const CAngle& b) const;
    virtual std::shared_ptr<CAngle> Operator_Subtract(const CAngle& b) const;
    // Quarter turns × 3.141592654 / 2.
    virtual double ValeurEnRadians() const;
    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;

private:
    int32_t pAlpha = 0;
};

using CAnglePtr = std::shared_ptr<CAngle>;

inline CAnglePtr operator+(const CAngle& a, const CAngle& b) { return a.Operator_Add(b); }
inline CAnglePtr operator-(const CAngle& a, const CAngle& b) { return a.Operator_Subtract(b); }
