#pragma once
// A text element of a 2D document page: a text in one format, laid out in lines by
// the text engine and drawn as one text shape per line in the element's picture,
// inside the element's frame. It may be a title of its document's outline.
//
// Picture: item 0 is the frame picture (frame rectangle, four handles, and as item 5
// the selection highlight: three rectangles, the selected part of the first line,
// the whole lines between, the selected part of the last line); items 1 to n are
// the text shapes of lines 1 to n.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/CElement2D.h"
#include "documents/CLigneTexte.h"

class CFormatTexte;
class CPositionCaractere;

namespace platform {
class StringShape;
}

class CElementTexte2D : public CElement2D {
public:
    // A text already laid out by the text engine in that frame (line k is lignes[k - 1]);
    // a null format gives the default format. Format and frame are copied.
    CElementTexte2D(const std::string& texte, const std::vector<CLigneTexte>& lignes, const CFormatTexte* format,
                    const CCadre& cadre);
    // A new empty text whose first line starts, on its baseline, at (x, y); a width
    // or height of 0 is taken as 250 or 50.
    CElementTexte2D(int32_t x, int32_t y, int32_t largeur, int32_t hauteur);
    // Reads a text element (the object factory's constructor); nullptr gives an empty one.
    explicit CElementTexte2D(CObjectStream* stream);
    ~CElementTexte2D() override = default;

    // A text element is never scaled.
    void ChangementEchelle(double) override {}
    void NouvelleEchelle(double) override {}
    void AjustementCadreAuDessin() override {}

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override { return "CElementTexte2D"; }
    bool EstUnTitre() const override { return indexTitre > 0; }

    // The text changed: the shapes from line `premiereLigne` on follow the new lines.
    virtual void ChangementTexte(const std::string& texte, const std::vector<CLigneTexte>& lignes,
                                 int32_t premiereLigne);
    // The format changed: every line shape is made again.
    virtual void ChangementFormat(const CFormatTexte& format, const std::vector<CLigneTexte>& lignes);
    // The frame grows by the amounts (its top-left corner stays); the shapes follow the lines.
    virtual void ChangementCadre(double variationLargeur, double variationHauteur,
                                 const std::vector<CLigneTexte>& lignes);
    // The frame takes this size, at least 20 x 12; the line shapes stay.
    virtual void AjustementCadre(double largeur, double hauteur);
    // Brings the frame rectangle and the handles in line with the frame.
    virtual void MiseAJourCadreEtPoignees2D();
    // Shows or hides the frame rectangle's border.
    virtual void AffichageCadre(bool visible);
    virtual std::shared_ptr<platform::StringShape> Representation2DLigne(const CLigneTexte& ligne) const;
    // A copy of the format.
    virtual std::shared_ptr<CFormatTexte> GetFormatTexte() const;
    virtual std::string GetTexte() const { return texte; }

    // The frame picture unselected, its highlight hidden too.
    std::shared_ptr<platform::Group2D> ImageCadreSansMarques() const override;

    // Selection highlight.
    virtual void ConstructionZoneTexteSelectionne2D();
    virtual void MasquerSelectionTexte();
    virtual std::shared_ptr<platform::Group2D> ZoneSelectionTexte2D() const;
    // Shows the characters between the two places; the start comes first and differs.
    virtual void AfficherSelectionTexte(const CPositionCaractere& debut, const CPositionCaractere& fin);

    // The element's place in its document's outline (0: not a title), written by the
    // outline only, and its title level, written by the document.
    int32_t indexTitre = 0;
    int32_t niveauTitre = 0;

private:
    void ConstructionCommune();
    std::shared_ptr<platform::RectShape> RectangleSelection(int i) const;

    std::string texte;
    std::shared_ptr<CFormatTexte> formatTexte;
};

using CElementTexte2DPtr = std::shared_ptr<CElementTexte2D>;
