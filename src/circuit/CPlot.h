#pragma once
// A board node: a grid position with the marks of the elements that occupy it, in
// the order they were added. A node exists on the board only while it holds at least
// one mark. A node made for a block's interior is private: nothing else may join it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circuit/CMarque.h"
#include "geometry/CPosition.h"

class CPastille2D;
class CSchema;

class CPlot : public CPosition {
public:
    // The marks, in the order they were added (mark k of the design is marque[k - 1]).
    std::vector<CMarque> marque;
    bool prive = false;
    // The pad drawing of the node while it has a pad, else nullptr.
    std::shared_ptr<CPastille2D> pastille2D;

    CPlot(int32_t x, int32_t y, int32_t idElement, int32_t natureMarque);
    CPlot(const CPosition& p, int32_t idElement, int32_t natureMarque);
    ~CPlot() override = default;

    virtual void AjouterMarque(int32_t idElement, int32_t natureMarque);
    virtual bool ContientUneBorne() const;
    virtual bool ContientUneMarqueInterneSegmentHorizontal() const;
    virtual bool ContientUneMarqueInterneSegmentVertical() const;
    virtual void RetirerMarque(int32_t idElement);
    // Index from 1 of the element's first mark; 0 when it has none here.
    virtual int NumeroMarqueElement(int32_t idElement) const;
    virtual int NombreDeMarques() const;
    // The wire passing through the node (first wire-interior mark), 0 when none.
    virtual int32_t IDSegmentPassantParPlot() const;
    // The wire and strap ends on the node.
    virtual int NombreDeBornesDeSegment() const;
    virtual std::string TestConformite(const CSchema& schema) const;
    virtual bool ContientUneMarqueInterneBloc() const;

private:
    bool ContientNature(int32_t nature) const;
};

using CPlotPtr = std::shared_ptr<CPlot>;
