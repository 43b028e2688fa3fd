#pragma once
// The grid of a graph: a line across the plot area at each grid position of either
// axis (graduations and the two ends), in the preferred colour; a hidden grid keeps
// its lines, drawn fully transparent.
#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Group2D.h"

class CQuadrillageGraphe {
public:
    CQuadrillageGraphe();
    virtual ~CQuadrillageGraphe() = default;
    // Replaces every line: vertical lines at each x from y(first) to y(last), then
    // horizontal lines at each y from x(first) to x(last). Two positions at least each.
    virtual void ConstruireRepresentation(const std::vector<int32_t>& x, const std::vector<int32_t>& y);

    bool invisible() const { return pInvisible; }
    void SetInvisible(bool v);
    platform::Color couleur() const { return pCouleur; }
    void SetCouleur(platform::Color c);

    platform::Group2DPtr quadrillage2D;
    platform::Color pCouleur;
    bool pInvisible = false;

protected:
    // Appends one line from (x1, y1) to (x2, y2) in the grid colour, at the given opacity.
    void AjouterLigne(double x1, double y1, double x2, double y2, double opacite);
};
