#pragma once
// The mouse gesture of a document canvas, from the press that starts it to its
// release: its kind, where it began and where the last step ended (canvas pixels),
// and the element and handle of a resize or the selection's frame of a move.
#include <cstdint>
#include <memory>

#include "documents/CElement2D.h"
#include "geometry/CCadre.h"
#include "geometry/CPoint.h"

class CDragDoc2D {
public:
    // The kinds of gesture.
    enum Type : int32_t {
        kBande = 1,          // band selection from an empty spot
        kDeplacement = 2,    // move of the selection
        kRetailleImage = 3,  // proportional resize of a picture element by a handle
        kRetailleTexte = 4,  // resize of a text element's frame by a handle
    };

    // pDown is (x, y); pDrag a separate copy of it.
    CDragDoc2D(int32_t type, int32_t x, int32_t y);

    int32_t type = 0;
    CElement2DPtr elementDrag;
    int32_t numeroPoignee = 0;
    std::shared_ptr<CPoint> pDown;
    std::shared_ptr<CPoint> pDrag;
    std::shared_ptr<CCadre> rectSelection;
};
