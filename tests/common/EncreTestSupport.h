#pragma once
// Checks that a picture holds everything its drawing shows: the drawing is drawn in
// full on a bitmap far larger than its frame, and every pixel it inks must lie inside
// the frame, clear of the frame's edge pixels; the picture made of the frame must then
// show exactly that ink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "geometry/CCadre.h"
#include "platform/Graphics.h"
#include "platform/Object2D.h"
#include "platform/Picture.h"

namespace encre_test {

// The ink (pixels that are not white) of a bitmap within [x0, x1) x [y0, y1), and its
// bounds (left, top, right, bottom, inclusive) when there is some.
struct Encre {
    int pixels = 0;
    int gauche = 0, haut = 0, droit = -1, bas = -1;
};

inline Encre EncreDe(const platform::Picture& p, int x0, int y0, int x1, int y1) {
    Encre e;
    e.gauche = x1;
    e.haut = y1;
    const uint32_t* bits = p.Bits();
    const int w = p.Width();
    for (int y = std::max(0, y0); y < std::min(p.Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
            if ((bits[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] & 0xFFFFFFu) !=
                0xFFFFFFu) {
                ++e.pixels;
                e.gauche = std::min(e.gauche, x);
                e.droit = std::max(e.droit, x);
                e.haut = std::min(e.haut, y);
                e.bas = std::max(e.bas, y);
            }
    return e;
}

// `dessin` drawn as a picture of the frame (left, top, width, height) draws it: placed
// at (-left, -top) on a bitmap of the frame's size. The drawing is drawn in full with
// `marge` pixels around the frame; every inked pixel must lie inside the frame and off
// its edge pixels, and `image` (the picture made of the frame, when given) must show
// the same ink and none on its edges.
inline ::testing::AssertionResult TientLeDessin(const platform::Object2D& dessin, int gauche, int haut, int largeur,
                                                int hauteur, const platform::Picture* image = nullptr,
                                                int marge = 120) {
    auto grand = platform::Picture::NewPicture(largeur + 2 * marge, hauteur + 2 * marge, 32);
    if (!grand) return ::testing::AssertionFailure() << "no bitmap";
    grand->NewGraphics()->DrawObject(dessin, marge - gauche, marge - haut);
    const Encre toute = EncreDe(*grand, 0, 0, grand->Width(), grand->Height());
    const Encre dedans = EncreDe(*grand, marge + 1, marge + 1, marge + largeur - 1, marge + hauteur - 1);
    if (toute.pixels == 0) return ::testing::AssertionFailure() << "the drawing inks nothing";
    if (dedans.pixels != toute.pixels) {
        return ::testing::AssertionFailure()
               << toute.pixels - dedans.pixels << " inked pixels on or beyond the frame's edges: ink spans x "
               << toute.gauche - marge << " .. " << toute.droit - marge << ", y " << toute.haut - marge << " .. "
               << toute.bas - marge << " in a frame " << largeur << " x " << hauteur;
    }
    if (image) {
        if (image->Width() != largeur || image->Height() != hauteur)
            return ::testing::AssertionFailure() << "picture " << image->Width() << " x " << image->Height()
                                                 << " for a frame " << largeur << " x " << hauteur;
        const Encre montree = EncreDe(*image, 0, 0, image->Width(), image->Height());
        const Encre interieur = EncreDe(*image, 1, 1, image->Width() - 1, image->Height() - 1);
        if (montree.pixels != toute.pixels || interieur.pixels != montree.pixels)
            return ::testing::AssertionFailure() << "the picture shows " << montree.pixels << " inked pixels ("
                                                 << montree.pixels - interieur.pixels << " on its edges) of "
                                                 << toute.pixels;
    }
    return ::testing::AssertionSuccess();
}

// A document element's picture (`ImageBitMap`) holds everything its drawing shows.
template <typename Element>
::testing::AssertionResult ElementTientSonDessin(const Element& e) {
    auto c = e.GetCadre();
    auto image = e.ImageBitMap();
    if (!image) return ::testing::AssertionFailure() << "no picture";
    const auto entier = [](double v) { return static_cast<int>(std::floor(v)); };
    return TientLeDessin(*e.GetRep2D(), entier(c->gauche()), entier(c->haut()), entier(c->largeur()),
                         entier(c->hauteur()), image.get());
}

} // namespace encre_test
