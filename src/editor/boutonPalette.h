#pragma once
// The control class of the schematic tool palette's 24 buttons: a palette button that
// knows its index in the palette's control array.
#include "editor/CBoutonPalette.h"

class boutonPalette : public CBoutonPalette {
public:
    explicit boutonPalette(QWidget* parent);
    boutonPalette(QWidget* parent, int index);

    // The control index, −1 outside a control array.
    int index() const { return indexControle; }

private:
    int indexControle = -1;
};
