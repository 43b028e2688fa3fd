#pragma once
// What the Solution instrument asks of its panel (the Solution panel implements it):
// the width of the document view's canvas, the installation of a new document, the
// height fitted to its page, and the state of a rebuild, during which the panel
// takes no input.
#include <cstdint>
#include <memory>

#include "core/IConteneurInstrument.h"

class CDocument2D;

class IConteneurSolution : public IConteneurInstrument {
public:
    // The width in pixels of the document view's canvas.
    virtual int32_t LargeurCanvasDoc() const = 0;
    // Installs the document in the view and shows its page 1; False, nothing changed,
    // for a missing document or a page out of the view's limits.
    virtual bool NouveauDocumentSolution(std::shared_ptr<CDocument2D> doc) = 0;
    // Fits the panel's height to the page shown, within the room of its column.
    virtual void AjustementHauteur() = 0;
    // Repaints the view, its background erased first.
    virtual void RedessinerDocument() = 0;
    // A rebuild starts or ends: the panel refuses input in between.
    virtual void DebutConstruction() = 0;
    virtual void FinConstruction() = 0;

protected:
    ~IConteneurSolution() = default;
};
