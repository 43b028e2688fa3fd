#pragma once
// A point of a graph marked with a small cross and, near it, two lines of text (the
// caller's coordinate texts), with the point's two values. The lines stand centred
// under the cross unless they are placed elsewhere, clear of what the graph draws.
// Drawn as its own group `etiq2D`, not as a single text shape: the text-shape
// operations of the base do nothing here.
#include <vector>

#include "graphs/CEtiquetteGraphe.h"
#include "platform/Group2D.h"

class CCarteObstacles;

class CEtiquetteCoordonnees : public CEtiquetteGraphe {
public:
    CEtiquetteCoordonnees();
    explicit CEtiquetteCoordonnees(const CEtiquetteCoordonnees& source);

    void Set(const std::string&, int32_t, int32_t, int32_t) override {}
    std::shared_ptr<CRectangle> GetRectangle() const override;
    void SetTexte(const std::string&) override {}
    void SetPosition(int32_t x, int32_t y) override;
    std::shared_ptr<platform::StringShape> CopieRep2D() const override { return nullptr; }
    std::shared_ptr<CEtiquetteGraphe> Clone() const override;
    std::shared_ptr<CRectangle> GetRectangleVertical() const override { return nullptr; }

    // A new group with the same layout, texts and position.
    virtual platform::Group2DPtr CopieEtiq2D() const;
    virtual void SetCoordonnees(double valeurX, double valeurY, int32_t x, int32_t y, const std::string& texte1,
                                const std::string& texte2);
    virtual double GetValeurX() const { return valeurX; }
    virtual double GetValeurY() const { return valeurY; }

    // The two lines moved so that their centre top stands (dx, dy) from the cross;
    // (0, kEcartTextes) is their place under it.
    void DeplacerTextes(int32_t dx, int32_t dy);
    // The rectangle the two lines would cover, 2 pixels of margin included, with their
    // centre top (dx, dy) from the cross.
    std::shared_ptr<CRectangle> RectangleTextes(int32_t dx, int32_t dy) const;
    // The lines placed where, inside `cadre`, they stand kDegagement pixels clear of
    // the pixels that `carte` marks (axis lines, ticks, texts, curves) and their
    // margin off the middle of the cross, as near the point as can be: under it when
    // that place is free.
    // When no place within kDistanceProche of the point is free, the place there
    // that covers the fewest marked pixels.
    void PlacerHorsDe(const CCarteObstacles& carte, const CRectangle& cadre);

    static constexpr int32_t kEcartTextes = 4;
    static constexpr int32_t kHauteurTextes = 20;
    // How far from its point the lines may stand, in pixels.
    static constexpr int32_t kDistanceProche = 60;
    // The clear pixels kept around the lines' own rectangle.
    static constexpr int32_t kDegagement = 4;

    platform::Group2DPtr etiq2D;
    double valeurX = 0;
    double valeurY = 0;
    int32_t dxTextes = 0;
    int32_t dyTextes = kEcartTextes;

private:
    static platform::Group2DPtr NouveauGroupe(const std::string& t1, const std::string& t2, int32_t dx, int32_t dy);
    // The group's two lines (its items 1 and 2, after the cross) placed one under the
    // other, their centre top (dx, dy) from the cross.
    static void PlacerLignes(platform::Group2D& g, int32_t dx, int32_t dy);
    static std::string TexteItem(const platform::Group2D& g, int i);
};
