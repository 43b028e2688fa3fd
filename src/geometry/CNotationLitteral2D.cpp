#include "geometry/CNotationLitteral2D.h"

#include <memory>

#include "core/ConstantesApp.h"
#include "geometry/CStyleTexte2D.h"
#include "geometry/MesureTexte.h"
#include "platform/Cede.h"
#include "platform/StringShape.h"
#include "platform/Texte.h"

namespace {

// A one-character text from "0" to "9" in the ordinary text comparison.
bool EstUnChiffre(const std::string& c) {
    return platform::TexteCompare(c, "0") >= 0 && platform::TexteCompare(c, "9") <= 0;
}

// A one-character text from "a" to "z" in the ordinary text comparison (which ignores
// case), or the omega or beta character.
bool EstUneLettre(const std::string& c) {
    if (platform::TexteCompare(c, "a") >= 0 && platform::TexteCompare(c, "z") <= 0) return true;
    return c == ConstantesApp::gOmega || c == ConstantesApp::gBeta;
}

} // namespace

CNotationLitteral2D::CNotationLitteral2D(const std::string& notation, CStyleTexte2D& style, platform::Color couleur,
                                         bool premiereLettreEnGras) {
    MesureTexte mesure(style.police);
    int32_t x = 0;
    bool premier = true;
    for (char32_t cp : platform::CodePoints(notation)) {
        const std::string c = platform::EncodeUtf8(cp);
        auto s = std::make_shared<platform::StringShape>();
        s->Text = c;
        s->TextFont = style.police;
        s->FillColor = couleur;
        if (EstUnChiffre(c)) {
            s->TextSize = style.taillePolice - 2;
            s->SetY(2);
        } else {
            s->TextSize = style.taillePolice;
        }
        mesure.SetTaille(s->TextSize);
        int32_t w = mesure.Largeur(c);
        if (premiereLettreEnGras && premier && EstUneLettre(c)) {
            // Measured plain; its advance is its plain width plus 2 pixels.
            s->Bold = true;
            w += 2;
        }
        s->SetX(x + w / 2.0);
        x += w;
        Append(s);
        premier = false;
        platform::Cede();
    }
    style.largeurTexte = x;
    switch (style.alignement) {
    case AlignementStyle2D::kCentre: SetX(-x / 2.0); break;
    case AlignementStyle2D::kFin: SetX(-x); break;
    default: SetX(0); break;
    }
}
