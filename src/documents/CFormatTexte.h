#pragma once
// The one format of a text: font, size, margin, line spacing, alignment, colours,
// transparency and style. A small value object whose fields its users read and set
// directly; users that keep a format for themselves keep their own copy.
#include <cstdint>
#include <memory>
#include <string>

#include "core/IStreamObject.h"
#include "platform/Color.h"

namespace platform {
class Graphics;
}

// Horizontal alignment of every line of a text; any other value lays lines out left.
enum AlignementFormat : int32_t {
    kAlignementGauche = 1,
    kAlignementCentre = 2,
    kAlignementDroite = 3,
};

class CFormatTexte : public IStreamObject {
public:
    // The default format (interface font and size, margin 6, spacing a quarter of the
    // size, left, black on white, opaque, plain); with a stream, the format read from it.
    explicit CFormatTexte(CObjectStream* stream = nullptr);

    std::string police;
    int32_t taillePolice = 12;   // pixel size; also a distance in the layout
    int32_t marge = 6;           // on all four sides, pixels
    int32_t interligne = 3;      // added to the size between two baselines
    int32_t alignement = kAlignementGauche;
    platform::Color couleurTexte = platform::Color(0, 0, 0);
    platform::Color couleurFond = platform::Color(255, 255, 255);
    bool transparent = false;
    bool gras = false;
    bool souligne = false;
    bool italique = false;

    // taillePolice + interligne.
    virtual int32_t HauteurLigne() const;
    // Copies all eleven fields of the source; a null source changes nothing.
    virtual void Recopier(const CFormatTexte* source);
    void Recopier(const CFormatTexte& source) { Recopier(&source); }
    // True for "System", or when an installed font has that name (case ignored), or
    // a metric-compatible stand-in of it is installed.
    virtual bool PoliceDisponible(const std::string& nom) const;
    // Sets fore colour, font, size, italic, bold and underline on the surface.
    virtual void Appliquer(platform::Graphics& g) const;
    virtual std::shared_ptr<CFormatTexte> Clone() const;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override { return "CFormatTexte"; }

    bool operator==(const CFormatTexte& o) const;
};
