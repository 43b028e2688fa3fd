#pragma once
// One graph: the horizontal, vertical and parameter axes, the background, the grid
// and the computed series, kept as two shape trees (the graph drawing, in graph
// pixels from the origin, and the parameter strip). It fixes the picture's geometry
// (margins of 36 px left and right, 20 px top and bottom), converts between pixels
// and values, answers hot rectangles, and follows resizes, origin drags, calibres,
// angle units, axis definitions and new series in the colours of their states.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphs/CAxeHorizontal.h"
#include "graphs/CAxeParametre.h"
#include "graphs/CAxeVertical.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CFondGraphe.h"
#include "graphs/CLegendeGraphe.h"
#include "graphs/CQuadrillageGraphe.h"
#include "graphs/CSerie.h"
#include "platform/Dictionary.h"

class CCadre;
class CCarteObstacles;
class CGrandeurCalibree;
class CPoint;
class CPosition;
class CRectangle;

class CGraphe {
public:
    // A graph picture of largeur × hauteur pixels and a parameter strip hauteurParametre high.
    CGraphe(int32_t largeur, int32_t hauteur, int32_t hauteurParametre);
    virtual ~CGraphe() = default;
    CGraphe(const CGraphe&) = delete;
    CGraphe& operator=(const CGraphe&) = delete;

    virtual std::shared_ptr<CPosition> PixelGrapheToPixelImage(const CPosition& p) const;
    virtual std::shared_ptr<CPosition> PixelImageToPixelGraphe(const CPosition& p) const;
    virtual std::shared_ptr<CPosition> PositionOrigine() const;
    virtual bool DefinirNotationAxe(int32_t type, const std::string& notation, int32_t grandeur, const std::string& unite);
    virtual std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelection() const;
    // The rectangles that the texts of the graph drawing cover (axis titles, graduation
    // numbers), in picture pixels, from their fonts' measures.
    virtual std::vector<std::shared_ptr<CRectangle>> RectanglesDesTextes() const;
    // What a label must leave free on a picture of largeur × hauteur pixels: the ink
    // of everything drawn but the background and the grid (axis lines, arrows, ticks,
    // curves) and the boxes of the texts.
    virtual std::shared_ptr<CCarteObstacles> CarteDesObstacles(int32_t largeur, int32_t hauteur) const;
    virtual std::shared_ptr<CGrandeurCalibree> CalibreAxe(int32_t type) const;
    virtual std::shared_ptr<CRectangle> RectangleEtiquetteEchelle(int32_t type) const;
    virtual void ChangementCalibreAxe(int32_t type, const CGrandeurCalibree& calibre);
    virtual bool EstDefini() const;
    virtual void DeplacementPositionOrigine(int32_t dx, int32_t dy);
    virtual void MiseAJourFondEtQuadrillage();
    virtual void PlacementAxes();
    virtual bool EstParametre() const { return grapheParametre; }
    virtual void DefinirParametrageGraphe(const std::vector<std::string>& notationsParametre);
    virtual std::vector<std::shared_ptr<CRectangle>> RectanglesDeSelectionParametre() const;
    virtual void ResetDesSeries();
    // The notations of the horizontal, vertical and parameter axes.
    virtual std::vector<std::string> GetNotationsAxes() const;
    // xMin, xMax, yMin, yMax, pMin, pMax; degrees converted to radians when asked.
    virtual std::vector<double> GetValeursLimites(bool enRadians) const;
    // The horizontal and vertical scales, pixels per unit shown.
    virtual std::vector<double> GetEchelles() const;
    virtual void AjouterSeries(const std::vector<CSeriePtr>& series);
    virtual std::shared_ptr<CDonneesAxe> GetDonneesAxe(int32_t type) const;
    virtual void ChangementLimitesAxe(const CDonneesAxe& donnees);
    virtual void ChangementDimensions(int32_t largeur, int32_t hauteur);
    virtual bool ChangementNotations(const std::vector<std::string>& disponibles);
    virtual bool NotationModifiee(const std::string& ancienne, const std::string& nouvelle);
    virtual std::shared_ptr<CPoint> PixelImageToPointGraphe(const CPosition& p) const;
    virtual std::string TexteCoordonneesDuPoint(const CPoint& point) const;
    virtual std::string TexteCoordonneesDuPixelDansImage(const CPosition& p) const;
    virtual std::shared_ptr<CPosition> PointGrapheToPixelImage(const CPoint& point) const;
    // Whether the picture pixel lies in the plotted range: between the pixels of the
    // two axes' limits, ends included (the axes run on a little beyond them).
    virtual bool PixelDansLesLimites(const CPosition& p) const;
    // textes: the text of each circuit state in state order (state n at n − 1).
    virtual CLegendeGraphePtr GetLegende(const std::vector<std::string>& textes) const;
    virtual void DefinitionGraphe(const CDonneesAxe* x, const CDonneesAxe* y, const CDonneesAxe* p);
    virtual void SetQuadrillage(bool visible);
    virtual std::shared_ptr<CCadre> CadreDuGraphe() const;
    virtual void SetCouleurQuadrillage(platform::Color couleur);
    virtual bool ChangementUniteAngle(const std::string& unite);
    virtual bool ContientDesSeries() const { return !serie.empty(); }

    std::shared_ptr<CAxeHorizontal> axeHorizontal;
    std::shared_ptr<CAxeVertical> axeVertical;
    std::shared_ptr<CAxeParametre> axeParametre;
    std::shared_ptr<CFondGraphe> fond;
    std::shared_ptr<CQuadrillageGraphe> quadrillage;
    std::vector<CSeriePtr> serie;
    platform::Group2DPtr graphe2D;
    bool grapheParametre = false;
    platform::Group2DPtr parametre2D;
    platform::OrderedDictionary<int32_t, platform::Color> couleursSeries;

protected:
    CAxe* Axe(int32_t type) const;
    // The background resized to W x H around the axes' origins, the axes placed and
    // the grid redrawn; the axes already have their new lengths.
    void RedimensionnerFond(int32_t W, int32_t H);
    // Every series redrawn at the axes' present scales.
    void ChangementEchellesSeries();
};

using CGraphePtr = std::shared_ptr<CGraphe>;
