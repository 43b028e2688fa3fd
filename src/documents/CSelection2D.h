#pragma once
// The selected elements of a document canvas: a group that also marks its elements
// as selected and tells its owner (the document view) whenever it changes, so that
// the view can bring its format display up to date.
#include <cstdint>
#include <functional>
#include <memory>

#include "documents/CGroupeElements2D.h"

class CSelection2D : public CGroupeElements2D {
public:
    CSelection2D() = default;

    // Called after every change; empty detaches the owner.
    std::function<void()> conteneurDoc;

    using CGroupeElements2D::Ajouter;
    // Stores and selects the element (nullptr ignored).
    void Ajouter(const CElement2DPtr& element, bool poignees);
    void Retirer(int32_t id) override;
    // Deselects every element and empties the set; nothing when already empty.
    void Vider();
    std::shared_ptr<CCadre> GetCadre() const { return Cadre(); }

private:
    void Notifier() const;
};
