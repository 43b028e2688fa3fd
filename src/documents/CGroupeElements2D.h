#pragma once
// A set of 2D document elements keyed by their runtime ID, enumerated in the order
// they were added. A group holds the elements themselves, never copies: the same
// element is commonly in two groups (the document's set and the editor's selection).
#include <cstdint>
#include <memory>
#include <string>

#include "core/IStreamObject.h"
#include "documents/CElement2D.h"
#include "platform/Dictionary.h"

class CCadre;
class CPoint;
class CObjectStream;

class CGroupeElements2D : public platform::OrderedDictionary<int32_t, CElement2DPtr>, public IStreamObject {
public:
    // An empty group for nullptr, else the group read from the stream.
    explicit CGroupeElements2D(CObjectStream* stream = nullptr);
    ~CGroupeElements2D() override = default;

    // Stores the element under its ID (replacing an entry of that ID); nullptr is ignored.
    virtual void Ajouter(const CElement2DPtr& element);
    virtual CElement2DPtr Element(int32_t id) const;
    virtual void Retirer(int32_t id);
    // A new plain group holding the same elements.
    virtual std::shared_ptr<CGroupeElements2D> Copie() const;
    // The n-th element from 1 in enumeration order; nullptr outside 1..Count.
    virtual CElement2DPtr ElementNumero(int n) const;
    virtual bool ContientUnTitre() const;
    // The smallest frame enclosing every element's frame; nullptr for an empty group.
    virtual std::shared_ptr<CCadre> Cadre() const;
    virtual void DeplacerDe(const CPoint& d);

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override { return "CGroupeElements2D"; }
};

using CGroupeElements2DPtr = std::shared_ptr<CGroupeElements2D>;
