/*
 * Holds a text's format as plain fields and copies, compares, stores and applies them.
 * Construction fills in the application's defaults before any stream is read, and copying goes
 * through Recopier. The field list is repeated in Recopier, ReadData, WriteData and the
 * comparison, so a new field has to be added to all four.
 */
#include "documents/CFormatTexte.h"

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "platform/Fonts.h"
#include "platform/Graphics.h"
#include "platform/Texte.h"

CFormatTexte::CFormatTexte(CObjectStream* stream) {
    police = App::Police();
    taillePolice = App::TaillePolice();
    interligne = taillePolice / 4;
    if (stream) ReadData(*stream);
}

int32_t CFormatTexte::HauteurLigne() const { return taillePolice + interligne; }

void CFormatTexte::Recopier(const CFormatTexte* source) {
    if (!source || source == this) return;
    police = source->police;
    taillePolice = source->taillePolice;
    marge = source->marge;
    interligne = source->interligne;
    alignement = source->alignement;
    couleurTexte = source->couleurTexte;
    couleurFond = source->couleurFond;
    transparent = source->transparent;
    gras = source->gras;
    souligne = source->souligne;
    italique = source->italique;
}

bool CFormatTexte::PoliceDisponible(const std::string& nom) const {
    // This name is accepted without looking at the installed fonts.
    if (platform::TexteEgal(nom, "System")) return true;
    for (const std::string& installee : platform::FontNames())
        if (platform::TexteEgal(installee, nom)) return true;
    // A well-known name served by its metric-compatible stand-in lays text out the
    // same (Arial by Liberation Sans): it counts as installed.
    return platform::FontExists(nom);
}

// Only the text attributes go to the surface; margin, spacing, alignment, background colour and
// transparency are left to the caller.
void CFormatTexte::Appliquer(platform::Graphics& g) const {
    g.ForeColor = couleurTexte;
    g.TextFont = police;
    g.TextSize = taillePolice;
    g.Italic = italique;
    g.Bold = gras;
    g.Underline = souligne;
}

std::shared_ptr<CFormatTexte> CFormatTexte::Clone() const {
    auto copie = std::make_shared<CFormatTexte>();
    CAssertion::ObjetExistant(copie.get(), "0000002");
    // The copy is always a plain CFormatTexte, so a subclass with more fields needs its own
    // override.
    copie->Recopier(this);
    return copie;
}

// The content: the eleven fields in the alphabetical order of their names.
void CFormatTexte::ReadData(CObjectStream& s) {
    alignement = s.ReadLong();
    couleurFond = s.ReadColor();
    couleurTexte = s.ReadColor();
    gras = s.ReadBoolean();
    interligne = s.ReadLong();
    italique = s.ReadBoolean();
    marge = s.ReadLong();
    police = s.ReadText();
    souligne = s.ReadBoolean();
    taillePolice = s.ReadLong();
    transparent = s.ReadBoolean();
}

// Must write in the same order and with the same types as ReadData reads, or the fields after a
// mismatch would be read from the wrong place.
void CFormatTexte::WriteData(CObjectStream& s) const {
    s.WriteLong(alignement);
    s.WriteColor(couleurFond);
    s.WriteColor(couleurTexte);
    s.WriteBoolean(gras);
    s.WriteLong(interligne);
    s.WriteBoolean(italique);
    s.WriteLong(marge);
    s.WriteText(police);
    s.WriteBoolean(souligne);
    s.WriteLong(taillePolice);
    s.WriteBoolean(transparent);
}

bool CFormatTexte::operator==(const CFormatTexte& o) const {
    // Font names are compared exactly, so two formats whose names differ only in case are unequal,
    // although PoliceDisponible treats such names as the same.
    return police == o.police && taillePolice == o.taillePolice && marge == o.marge && interligne == o.interligne &&
           alignement == o.alignement && couleurTexte == o.couleurTexte && couleurFond == o.couleurFond &&
           transparent == o.transparent && gras == o.gras && souligne == o.souligne && italique == o.italique;
}
