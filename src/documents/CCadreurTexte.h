#pragma once
// The text framer: lays a plain text out in lines within a frame of a given width
// and height with one format, measures the laid-out text and draws it into a
// picture. Lines break at the text's line ends and, where a paragraph is wider than
// the frame less its margins, at spaces (or inside a word that does not fit).
//
// Inside the framer every line end is one CR (13). Positions and lengths count
// characters (code points). Widths come from the platform's font measures in the
// format's font, size and style.
//
// A change of the text is laid out again only where it can change the layout: the
// lines are the same as a layout of the whole text from line 1 would give.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "documents/CFormatTexte.h"
#include "documents/CLigneTexte.h"
#include "platform/Fonts.h"

namespace platform {
class Picture;
}

class CCadreurTexte {
public:
    CCadreurTexte();
    virtual ~CCadreurTexte();
    CCadreurTexte(const CCadreurTexte&) = delete;
    CCadreurTexte& operator=(const CCadreurTexte&) = delete;

    int32_t largeurCadre = 200;
    int32_t hauteurCadre = 200;
    CFormatTexte formatTexte;                       // the framer's own copy
    std::vector<CLigneTexte> ligne;                 // line L is ligne[L - 1]; never empty
    std::shared_ptr<platform::Picture> imageTexte;  // largeurCadre x hauteurCadre
    std::string texte;                              // UTF-8; line ends are CR once laid out
    bool texteCadre = false;                        // laid out since the last Initialisation
    bool imageDessinee = false;                     // the picture shows the current layout
    bool parametresCorrects = true;                 // the last check accepted frame and format
    bool imageEncadree = false;                     // the drawn picture gets a border

    // Sets frame, format (copied) and text (not converted, not laid out); checks the
    // format against the frame; makes a new picture. Returns the check's result.
    virtual bool Initialisation(int32_t largeur, int32_t hauteur, const CFormatTexte& format,
                                const std::string& texteInitial);
    // ModificationTexte(text, 1) when the settings were accepted; otherwise nothing.
    virtual void SetTexte(const std::string& nouveauTexte);
    // Stores the text (CR LF, LF and CR each become CR) and lays it out again; the
    // line number says from where the caller knows the text to have changed (0 counts
    // as 1); one outside 1 .. N stores the text and leaves the lines as they were.
    virtual void ModificationTexte(const std::string& nouveauTexte, int32_t numeroLigne);
    virtual void DessinerImageTexte();
    // The framer's own picture, drawn if needed; nullptr while the settings are refused.
    virtual std::shared_ptr<platform::Picture> GetImageTexte();
    virtual bool SetFormat(const CFormatTexte& format);
    virtual bool SetCadre(int32_t largeur, int32_t hauteur);
    virtual void NouvelleImage();
    virtual int32_t GetHauteurTexte() const;   // N x line height + 2 margins
    virtual int32_t GetNombreDeLignes() const;
    virtual std::string GetTexteDeLaLigne(int32_t numero) const;
    virtual bool TexteVisibleEnEntier() const;
    // The text with the platform's line ends.
    virtual std::string GetTexte() const;
    // Grows (or shrinks) the frame by the amounts, without checking, and lays out again.
    virtual void VariationCadre(int32_t variationLargeur, int32_t variationHauteur);
    virtual int32_t GetLargeurTexte() const;
    virtual int32_t GetHauteurTexteSansMarges() const;
    // A new picture of the frame's width and the text's height with the text drawn.
    virtual std::shared_ptr<platform::Picture> GetImageTexteAjustee();

    bool VerificationFormat();
    // Lays the lines out from the given line to the end of the text.
    void MiseEnFormeLignesTexte(int32_t numeroLigne);
    // Length in characters of the first line of a text laid out in the frame.
    int32_t LongueurPremiereLigneDe(const std::string& s);
    // Where a line of which `longueur` characters fit may end (length of the line).
    int32_t LongueurLigneAvecCesureAcceptable(const std::string& t, int32_t longueur);

    // Width in the format of a text, a real number of pixels.
    double LargeurChaine(const std::string& s) const;
    // Width of the first n characters of a line's text, in whole pixels (fraction dropped).
    int32_t LargeurDebutLigne(int32_t numeroLigne, int32_t n) const;

protected:
    // Draws every line at its x and baseline on the surface (colour, size and font set first).
    void DessinerLignes(platform::Picture& image) const;
    int32_t Disponible() const { return largeurCadre - 2 * formatTexte.marge; }

private:
    struct Lecture;
    int32_t LongueurPremiereLigne(std::u32string_view texteEntier, int32_t debut, Lecture& lecture) const;
    double Largeur(std::u32string_view s) const;
    void PlacerLigne(CLigneTexte& l, int32_t numero) const;
    void OublierMiseEnForme() { miseEnFormeConnue_ = false; }

    // The code points of the text the lines were laid out from, and for each line the
    // last character (from 1; length + 1 for the end of the text) its layout looked at.
    std::u32string texteMisEnForme_;
    std::vector<int32_t> portee_;
    bool miseEnFormeConnue_ = false;
    std::u32string texteCourant_;   // code points of texte
    platform::FontSpec police_;
};
