#pragma once
// One page of a 2D document: its number, its size, its elements in stacking order
// (the first drawn lowest) and its vector picture, a white background rectangle
// (item 0) followed by the picture of every element, shared with the element.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IStreamObject.h"
#include "documents/CElement2D.h"
#include "platform/Color.h"

class CPoint;
class CObjectStream;

namespace platform {
class Group2D;
}

class CPageDoc2D : public IStreamObject {
public:
    CPageDoc2D(int32_t numero, int32_t largeur, int32_t hauteur);
    // Reads a page (the object factory's constructor); numbered 0 until its document
    // numbers it. nullptr gives an empty page of size 0.
    explicit CPageDoc2D(CObjectStream* stream);
    ~CPageDoc2D() override = default;
    CPageDoc2D(const CPageDoc2D&) = delete;
    CPageDoc2D& operator=(const CPageDoc2D&) = delete;

    virtual void AjouterElement(const CElement2DPtr& e);
    virtual std::shared_ptr<platform::Group2D> RepresentationVectorielle() const { return page2D; }
    virtual void NouveauNumero(int32_t n);
    virtual CElement2DPtr ElementAuPoint(const CPoint& p) const;
    virtual void SupprimerElement(const CElement2DPtr& e);
    virtual void ChangementFormat(platform::Color fond, platform::Color bord);
    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override { return "CPageDoc2D"; }
    // The next value of the process-wide counter of page IDs (the first is 1).
    static int32_t NouvelID();
    int32_t GetID() const { return IDpage; }
    bool EstVide() const { return element.empty(); }
    // A deep copy of the page's picture, sharing no shape with it.
    virtual std::shared_ptr<platform::Group2D> CopieRepresentationVectorielle() const;
    // The same as the page stands on paper: every element drawn as unselected, with no
    // selection frame, handle or highlight of text being edited. The page is not touched.
    virtual std::shared_ptr<platform::Group2D> CopieRepresentationImprimee() const;

    int32_t Numero() const { return numero; }
    int32_t Largeur() const { return largeur; }
    int32_t Hauteur() const { return hauteur; }

    // The elements in stacking order (index 0 is the design's element 1).
    std::vector<CElement2DPtr> element;

private:
    void ConstructionFond();

    std::shared_ptr<platform::Group2D> page2D;
    int32_t numero = 0;
    int32_t largeur = 0;
    int32_t hauteur = 0;
    int32_t IDpage = 0;
    static int32_t IDcourant;
};

using CPageDoc2DPtr = std::shared_ptr<CPageDoc2D>;
