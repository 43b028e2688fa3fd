#pragma once
// A real point (x, y) of documents and pictures, in pixels that may be fractional;
// y grows downwards. Nothing here is ever rounded. A small mutable object shared by
// reference: operations that give a point give a new one, the others change the receiver.
#include <memory>
#include <string>

#include "core/IStreamObject.h"

class CObjectStream;

class CPoint : public IStreamObject {
public:
    double x = 0.0;
    double y = 0.0;

    CPoint() = default;
    CPoint(double x, double y);
    // A copy of p; (0, 0) when p is nullptr.
    explicit CPoint(const CPoint* p);
    // Read from the stream; (0, 0) when the stream is nullptr.
    explicit CPoint(CObjectStream* stream);
    CPoint(const CPoint&) = default;
    CPoint& operator=(const CPoint&) = default;
    ~CPoint() override = default;

    virtual void NouvelleEchelle(double k);
    virtual void DeplacerDe(const CPoint& p);
    virtual void DeplacerDe(double dx, double dy);
    virtual std::shared_ptr<CPoint> Clone() const;
    virtual std::shared_ptr<CPoint> Operator_Subtract(const CPoint& p) const;
    virtual std::shared_ptr<CPoint> Operator_Multiply(double k) const;
    // Exact comparison of both coordinates.
    virtual bool ConfonduAvec(const CPoint& p) const;
    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    virtual std::shared_ptr<CPoint> Operator_Add(const CPoint& p) const;
};

using CPointPtr = std::shared_ptr<CPoint>;

inline CPointPtr operator+(const CPoint& a, const CPoint& b) { return a.Operator_Add(b); }
inline CPointPtr operator-(const CPoint& a, const CPoint& b) { return a.Operator_Subtract(b); }
inline CPointPtr operator*(const CPoint& a, double k) { return a.Operator_Multiply(k); }
