#pragma once
// An integer point (i, j): a grid node of the schematic, or a pixel of a picture.
// i grows to the right and j downwards, as on the screen. A small mutable object
// shared by reference: operations that give a position give a new one, the others
// change the receiver.
#include <cstdint>
#include <memory>
#include <string>

#include "core/IStreamObject.h"

class CAngle;
class CObjectStream;

class CPosition : public IStreamObject {
public:
    int32_t i = 0;
    int32_t j = 0;

    CPosition() = default;
    CPosition(int32_t i, int32_t j);
    // (i × factor, j × factor), each rounded to the nearest integer.
    CPosition(int32_t i, int32_t j, double factor);
    // A copy of p's coordinates; (0, 0) when p is nullptr.
    explicit CPosition(const CPosition* p);
    // Read from the stream; (0, 0) when the stream is nullptr. A subclass that
    // reads more than the two coordinates calls its own ReadData in its constructor.
    explicit CPosition(CObjectStream* stream);
    CPosition(const CPosition&) = default;
    CPosition& operator=(const CPosition&) = default;
    ~CPosition() override = default;

    // Multiplies both coordinates by the factor, each rounded to the nearest integer.
    virtual void NouvelleEchelle(double factor);
    virtual void DeplacerDe(const CPosition& p);
    virtual void DeplacerDe(int32_t di, int32_t dj);
    // Turns the position about the centre by a.alpha quarter turns, clockwise on screen.
    virtual void Rotation(const CPosition& centre, const CAngle& a);
    virtual std::shared_ptr<CPosition> Clone() const;
    virtual void Copier(const CPosition& p);
    virtual std::shared_ptr<CPosition> Operator_Subtract(const CPosition& p) const;
    // The receiver's own Clone, rescaled; the receiver does not change.
    virtual std::shared_ptr<CPosition> Operator_Multiply(double factor) const;
    virtual bool ConfondueAvec(const CPosition& p) const;
    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    virtual std::shared_ptr<CPosition> Operator_Add(const CPosition& p) const;
    // Exchanges the coordinates of the two positions.
    virtual void PermuterAvec(CPosition& p);
    // True when the two positions share exactly one coordinate.
    virtual bool AligneeAvec(const CPosition& p) const;
    // i + 100 × j, in 32-bit arithmetic.
    virtual int32_t Cle() const;
};

using CPositionPtr = std::shared_ptr<CPosition>;

inline CPositionPtr operator+(const CPosition& a, const CPosition& b) { return a.Operator_Add(b); }
inline CPositionPtr operator-(const CPosition& a, const CPosition& b) { return a.Operator_Subtract(b); }
inline CPositionPtr operator*(const CPosition& a, double k) { return a.Operator_Multiply(k); }
