#pragma once
// A wire: the element that joins two grid nodes along one row or one column. Its two
// ends are wire terminals numbered 1 and 2; every node strictly between them is an
// interior node of the wire. A strap (CStrap) is a wire joining two nodes in any
// direction.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circuit/CBorneSegment.h"
#include "circuit/CElementSchema.h"

class CSegment : public CElementSchema {
public:
    // The notations of the potential labels standing on the wire, kept for the analysis.
    std::vector<std::string> notationsPotentiel;

    CSegment() = default;
    // A wire between two distinct nodes of one row or one column, drawn.
    CSegment(const CPosition& p1, const CPosition& p2);
    ~CSegment() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;
    std::shared_ptr<CRectangle> GetCadre(bool avecTexte) const override;
    void DeplacerALaPosition(const CPosition& p) override;
    void DeplacerDe(const CPosition& d) override;
    void InitialisationParDefaut() override;
    // A wire read from a record stands on the board only with two distinct ends on one
    // row or one column.
    bool EnregistrementAcceptable() const override;

    virtual bool EstPerpendiculaireA(const CSegment& autre) const;
    virtual bool EstVertical() const;
    virtual bool EstHorizontal() const;
    virtual bool EstParalleleA(const CSegment& autre) const;
    // Moves end n towards the position, keeping the wire horizontal or vertical.
    virtual void DeplacerBorneEn(int n, const CPosition& p);
    // A copy of end n (1 or 2), or nullptr.
    virtual CBorneSegmentPtr GetBorne(int n) const;
    // One grid step from end 1 towards end 2.
    virtual CPositionPtr VecteurUnitaire() const;
    virtual int32_t Longueur() const;
    virtual bool ContientLaPositionInterne(const CPosition& p) const;
    // A copy of the other end when the position is an end, else nullptr.
    virtual CPositionPtr PositionAutreBorne(const CPosition& p) const;
    // 1 or 2 when the position is that end, else 0.
    virtual int NumeroBorneDePosition(const CPosition& p) const;
    virtual std::string Listing() const;
    virtual CBorneSegmentPtr GetAutreBorne(const CPosition& p) const;

protected:
    // Makes the ends of a wire or strap whose positions were checked by the caller.
    void Initialiser(const CPosition& p1, const CPosition& p2);

    CBorneSegmentPtr borne1;
    CBorneSegmentPtr borne2;
};

using CSegmentPtr = std::shared_ptr<CSegment>;
