#pragma once
// The physical dimension of a direct-current formula: integer exponents of the volt
// and the ampere. A formula that is not homogeneous has no dimension (nullptr).
#include <cstdint>
#include <memory>
#include <string>

class CExpAlg;

class CDimensionFormuleCC {
public:
    // A new dimension is dimensionless.
    CDimensionFormuleCC() = default;
    virtual ~CDimensionFormuleCC() = default;

    // Display text: "V", "A" and (AC) "Hz" with their non-unit exponents after "^",
    // separated by blanks; empty when dimensionless.
    virtual std::string TexteUnite() const;
    virtual void SetSansDimension();
    virtual void SetTension();
    virtual void SetIntensite();
    virtual void SetResistance();
    virtual bool EstSansDimension() const;
    virtual bool IdentiqueA(const CDimensionFormuleCC& autre) const;
    virtual void Copier(const CDimensionFormuleCC& autre);
    // The dimension of the product of the two quantities.
    virtual void MultiplierPar(const CDimensionFormuleCC& autre);
    virtual void Inverser();
    virtual void EleverALaPuissance(int32_t n);
    virtual void SetSiemens();
    virtual void SetWatt();
    // Sets the dimension of a unit text of the DC unit table; false (unchanged) for a
    // text the table does not know.
    virtual bool DimensionConnue(const std::string& unite);

    // Whether the text is one of "A", "V", "S", "W" or the ohm sign (case ignored).
    static bool UniteConnue(const std::string& unite);
    // The dimension of a tree in DC, or nullptr when the tree is not homogeneous.
    static std::shared_ptr<CDimensionFormuleCC> DimensionDeLaFormuleCC(const CExpAlg& e);

    int32_t exposantVolt = 0;
    int32_t exposantAmpere = 0;

protected:
    // Products and powers of exponents, kept inside the 32-bit range.
    static int32_t Borne(int64_t v);
};
