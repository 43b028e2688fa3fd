#pragma once
// The cursor of a graph panel: the label that follows the mouse over the plot area
// with the coordinates under it, and the copies of it pinned by clicks (a click on a
// pinned label takes it away). The panel owns the canvas and the cursor button; this
// keeps the labels and repaints the parts of the canvas they cover.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Group2D.h"

class CCanvasSelecteurRectangle;
class CEtiquetteCoordonnees;
class CGrapheur;
class CRectangle;
namespace platform {
class Graphics;
}

class CCurseurCoordonnees {
public:
    // The cursor switched on: a fresh moving label.
    void Activer();
    // The cursor switched off: no moving label and no pinned ones; true when a label
    // was taken off the picture, the moving one or a pinned one (the canvas needs a
    // repaint).
    bool Desactiver();

    // The mouse at (x, y) on the canvas, the cursor on or not: a blank mouse pointer
    // over the plotted range (the plot area within the axes' limits), and the moving
    // label follows it; off it the label is not drawn.
    void Deplacement(CCanvasSelecteurRectangle& canvas, const CGrapheur* grapheur, bool actif, int32_t x, int32_t y);
    // The mouse left the canvas: the moving label is no longer drawn.
    void Sortie(CCanvasSelecteurRectangle& canvas);
    // The moving label set to the coordinates of (x, y), its lines placed clear of what
    // the graph draws; nothing without a graph.
    void MiseAJour(const CGrapheur* grapheur, int32_t x, int32_t y);
    // The label's lines placed where, inside the graph picture, they cover nothing it
    // draws but its background and grid (axis lines, ticks, texts, curves), near the
    // point: under it when that is free.
    static void PlacerHorsDesObstacles(const CGrapheur& grapheur, CEtiquetteCoordonnees& etiquette);
    std::shared_ptr<CEtiquetteCoordonnees> EpingleeContenantLaPosition(int32_t x, int32_t y) const;
    // A click at (x, y) with the cursor on: takes off the pinned label there, or pins
    // a copy of the moving one when it shows a point of the plotted range.
    void Clic(CCanvasSelecteurRectangle& canvas, bool actif, int32_t x, int32_t y);
    // With the cursor on, draws the moving label (while inside the plot area) and the
    // pinned ones.
    void Dessiner(platform::Graphics& g, bool actif) const;
    // Copies of the pinned labels, moved by (-x0, -y0); nullptr when none are shown.
    platform::Group2DPtr Rep2DEpinglees(bool actif, int x0, int y0) const;

    std::shared_ptr<CEtiquetteCoordonnees> etiquetteCurseur;
    bool curseurDansGraphe = false;
    std::vector<std::shared_ptr<CEtiquetteCoordonnees>> etiquetteCoordonnee;
};
