/*
 * Lines are cut one at a time from the front of the remaining text, then a second pass turns the
 * pieces into line records with position and width. Lengths and start indexes count code points,
 * not bytes, and a line's CR counts in them although its text leaves it out.
 */
#pragma once
// An independent layout of a text in lines, written straight from the break rules
// (the paragraph whole when it fits; else one character when even the first does
// not fit; else a bisection over the whole paragraph, then the break at a space),
// measuring with the fixed test metric. Tests compare the framer's lines with it.
#include <cstdint>
#include <string>
#include <vector>

#include "MetriqueTexteTest.h"
#include "documents/CFormatTexte.h"
#include "documents/CLigneTexte.h"
#include "platform/Texte.h"

namespace testsupport {

class OracleMiseEnForme {
public:
    OracleMiseEnForme(int32_t largeurCadre, const CFormatTexte& f) : largeurCadre_(largeurCadre), f_(f) {}

    // `texte` has CR line ends.
    std::vector<CLigneTexte> Lignes(const std::string& texte) const {
        std::vector<char32_t> reste = platform::CodePoints(texte);
        std::vector<std::vector<char32_t>> morceaux;
        std::vector<int32_t> debuts;
        // Start indexes count from 1. The loop ends because a non-empty rest loses at least one
        // character per turn; an empty text still gives one empty line.
        int32_t pos = 1;
        while (true) {
            int32_t len = PremiereLigne(reste);
            morceaux.emplace_back(reste.begin(), reste.begin() + len);
            debuts.push_back(pos);
            pos += len;
            reste.erase(reste.begin(), reste.begin() + len);
            if (reste.empty()) break;
        }
        // A final CR opens one more, empty line: "ab" and a CR give a second line starting at 4.
        if (!morceaux.back().empty() && morceaux.back().back() == 13) {
            morceaux.emplace_back();
            debuts.push_back(pos);
        }
        std::vector<CLigneTexte> lignes;
        for (size_t i = 0; i < morceaux.size(); ++i) {
            CLigneTexte l;
            std::vector<char32_t> t = morceaux[i];
            l.termineeParEndOfLine = !t.empty() && t.back() == 13;
            if (l.termineeParEndOfLine) t.pop_back();
            l.texte = platform::FromCodePoints(t);
            l.indexDebutLigne = debuts[i];
            // The fraction is dropped before alignment, so centred and right-aligned positions
            // come from the whole-pixel width.
            l.largeurEnPixels = static_cast<int32_t>(Largeur(t));
            if (f_.alignement == 2) l.x = (largeurCadre_ - l.largeurEnPixels) / 2;
            else if (f_.alignement == 3) l.x = largeurCadre_ - f_.marge - l.largeurEnPixels;
            else l.x = f_.marge;
            l.y = f_.marge + f_.taillePolice + static_cast<int32_t>(i) * f_.HauteurLigne();
            lignes.push_back(l);
        }
        return lignes;
    }

private:
    double Largeur(const std::vector<char32_t>& t, size_t n = SIZE_MAX) const {
        std::vector<char32_t> debut(t.begin(), t.begin() + std::min(n, t.size()));
        platform::FontSpec spec{f_.police, static_cast<double>(f_.taillePolice), f_.gras, f_.italique, f_.souligne};
        return LargeurTexteTest(platform::FromCodePoints(debut), spec);
    }

    int32_t PremiereLigne(const std::vector<char32_t>& s) const {
        if (s.empty()) return 0;
        size_t p = 0;
        while (p < s.size() && s[p] != 13) ++p;
        bool avecCR = p < s.size();
        std::vector<char32_t> t(s.begin(), s.begin() + p);
        const int32_t m = static_cast<int32_t>(t.size());
        const double W = largeurCadre_ - 2 * f_.marge;
        // This test keeps the fraction while the bisection drops it: in a room of 187, a whole
        // paragraph of 187.5 is split, yet a prefix of 187.5 is accepted.
        if (Largeur(t) <= W) return avecCR ? m + 1 : m;
        if (W <= Largeur(t, 1)) return 1;
        int32_t bas = 1;
        int32_t haut = m;
        // `bas` fits or is the minimum of one character; `haut` is never accepted, so k stays
        // below m and t[k] exists.
        while (bas + 1 < haut) {
            int32_t milieu = (bas + haut) / 2;
            int32_t w = static_cast<int32_t>(Largeur(t, milieu));
            if (w <= W) {
                bas = milieu;
                if (w == W) break;
            } else {
                haut = milieu;
            }
        }
        const int32_t k = bas;
        // The space stays at the end of the cut line. At size 12, not bold, "aaa bbb" in a room of
        // 30 gives k = 5, then steps back to 4: "aaa " and "bbb".
        if (t[k - 1] == U' ' || t[k] == U' ') return k;
        for (int32_t i = k - 1; i >= 1; --i)
            if (t[i - 1] == U' ') return i;
        return k;
    }

    int32_t largeurCadre_;
    CFormatTexte f_;
};

} // namespace testsupport
