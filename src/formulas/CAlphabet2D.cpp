/*
 * Sorts each character of an alphabet into a kind of item and measures its width once, at
 * construction; afterwards the formula creator only looks the two up. Both maps are filled
 * together under the same UTF-8 key, so a character is in both or in neither.
 */
#include "formulas/CAlphabet2D.h"

#include <cmath>

#include "core/ConstantesApp.h"
#include "formulas/ModuleFormules2D.h"
#include "platform/Fonts.h"
#include "platform/Texte.h"

using namespace ModuleFormules2D::TypeItemFormule;

namespace {

// Only the first code point counts for the range tests; an empty string gives 0, which matches
// none of them and ends as kAutre.
int32_t TypeDuCaractere(const std::string& c) {
    const std::u32string lettres = U"\u00B5\u00DF\u03A9\u00B0";
    char32_t cp = c.empty() ? 0 : platform::CodePoints(c)[0];
    if ((cp >= U'a' && cp <= U'z') || (cp >= U'A' && cp <= U'Z') || lettres.find(cp) != std::u32string::npos ||
        c == ConstantesApp::gOmega || c == ConstantesApp::gPhi || c == ConstantesApp::gCaracterePi)
        return kLettre;
    if (cp >= U'0' && cp <= U'9') return kChiffre;
    if (std::u32string(U"+-*/^=><").find(cp) != std::u32string::npos) return kOperateur;
    if (cp == U'(' || cp == U'[') return kParentheseOuvrante;
    if (cp == U')' || cp == U']') return kParentheseFermante;
    if (cp == U' ') return kEspace;
    if (cp == U'.' || cp == U',') return kSeparateurDecimal;
    if (c == ConstantesApp::gCaractereFlecheDroite || cp == U'\u221E') return kLettre;
    return kAutre;
}

} // namespace

CAlphabet2D::CAlphabet2D(const std::string& alphabet, const std::string& police) {
    platform::FontSpec fonte;
    fonte.name = police;
    fonte.size = 12;
    for (char32_t cp : platform::CodePoints(alphabet)) {
        const std::string c = platform::EncodeUtf8(cp);
        int32_t largeur = 5;
        // Rounded up, plus one pixel: a measured 6.2 gives 8. The "^" keeps its fixed 5.
        if (c != "^") largeur = static_cast<int32_t>(std::ceil(platform::StringWidth(c, fonte))) + 1;
        largeursCaracteres[c] = largeur;
        typesItem[c] = TypeDuCaractere(c);
    }
}

bool CAlphabet2D::Contient(const std::string& caractere) const { return typesItem.count(caractere) != 0; }

// An absent character gives 0, not an error; Contient tells whether a 0 means absence.
int32_t CAlphabet2D::Type(const std::string& caractere) const {
    auto it = typesItem.find(caractere);
    return it == typesItem.end() ? 0 : it->second;
}

int32_t CAlphabet2D::LargeurCaractere(const std::string& caractere) const {
    auto it = largeursCaracteres.find(caractere);
    return it == largeursCaracteres.end() ? 0 : it->second;
}
