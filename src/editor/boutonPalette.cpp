/*
 * Both constructors set the same object name; without an index, indexControle keeps its −1.
 */
#include "editor/boutonPalette.h"

boutonPalette::boutonPalette(QWidget* parent) : CBoutonPalette(parent) { setObjectName("boutonPalette"); }

boutonPalette::boutonPalette(QWidget* parent, int index) : CBoutonPalette(parent), indexControle(index) {
    setObjectName("boutonPalette");
}
