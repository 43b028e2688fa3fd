#pragma once
// A point of a graph marked with a small cross and, under it, two lines of text
// (the caller's coordinate texts), with the point's two values. Drawn as its own
// group `etiq2D`, not as a single text shape: the text-shape operations of the base
// do nothing here.
#include "graphs/CEtiquetteGraphe.h"
#include "platform/Group2D.h"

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

    // A new group with the standard layout, the current texts and the same position.
    virtual platform::Group2DPtr CopieEtiq2D() const;
    virtual void SetCoordonnees(double valeurX, double valeurY, int32_t x, int32_t y, const std::string& texte1,
                                const std::string& texte2);
    virtual double GetValeurX() const { return valeurX; }
    virtual double GetValeurY() const { return valeurY; }

    platform::Group2DPtr etiq2D;
    double valeurX = 0;
    double valeurY = 0;

private:
    static platform::Group2DPtr NouveauGroupe(const std::string& t1, const std::string& t2);
    static std::string TexteItem(const platform::Group2D& g, int i);
};
