/*
 * Finds a drawing's ink by rendering it on a bitmap and scanning the pixels, then widens a frame
 * to hold that ink. gCadreTenantLeDessin cuts the frame's surroundings into four bands, has
 * gCadreEncre measure each one, and merges what sticks out into a copy of the frame. A nullptr
 * from a measure means nothing to add, so a band that cannot be drawn leaves the frame as it
 * stands.
 */
#include "geometry/ModuleEncombrement2D.h"

#include <algorithm>
#include <cmath>

#include "core/CAssertion.h"
#include "geometry/CCadre.h"
#include "platform/Graphics.h"
#include "platform/Object2D.h"
#include "platform/Picture.h"

namespace ModuleEncombrement2D {

namespace {

// A bitmap larger than this is not drawn to be measured.
constexpr double kCoteMax = 8192.0;

} // namespace

std::shared_ptr<CCadre> gCadreEncre(const platform::Object2D& dessin, const CCadre& zone) {
    const double gauche = std::floor(zone.gauche()), haut = std::floor(zone.haut());
    const double droit = std::ceil(zone.droit()), bas = std::ceil(zone.bas());
    // Tested before the sizes: a NaN would pass each comparison below, and its conversion to int
    // would be undefined.
    if (!std::isfinite(gauche) || !std::isfinite(haut) || !std::isfinite(droit) || !std::isfinite(bas)) return nullptr;
    if (droit - gauche < 1 || bas - haut < 1 || droit - gauche > kCoteMax || bas - haut > kCoteMax) return nullptr;
    const int w = static_cast<int>(droit - gauche), h = static_cast<int>(bas - haut);
    auto image = platform::Picture::NewPicture(w, h, 32);
    if (!image) return nullptr;
    {
        auto g = image->NewGraphics();
        if (!g) return nullptr;
        // The shift brings the zone's top-left corner onto pixel (0, 0); it is undone when the ink
        // frame is built.
        g->DrawObject(dessin, -gauche, -haut);
    }
    const uint32_t* p = image->Bits();
    // Inverted bounds: the first inked pixel replaces all four, and x1 still at -1 after the scan
    // means no ink.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((p[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] & 0xFFFFFFu) != 0xFFFFFFu) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return nullptr;
    // Both end pixels count, hence the + 1: ink in columns 3 to 7 is 5 wide.
    auto encre = std::make_shared<CCadre>(gauche + x0, haut + y0, x1 - x0 + 1, y1 - y0 + 1);
    CAssertion::ObjetExistant(encre, CodeAssertion::kCreation);
    return encre;
}

std::shared_ptr<CCadre> gCadreTenantLeDessin(const platform::Object2D& dessin, const CCadre& cadre, double marge,
                                             int degagement) {
    // The whole drawing for every band, held but not owned.
    const std::shared_ptr<const platform::Object2D> entier(std::shared_ptr<const platform::Object2D>(), &dessin);
    return gCadreTenantLeDessin([&entier](const CCadre&) { return entier; }, cadre, marge, degagement);
}

std::shared_ptr<CCadre> gCadreTenantLeDessin(const std::function<std::shared_ptr<const platform::Object2D>(const CCadre& bande)>& dessinDe,
                                             const CCadre& cadre, double marge, int degagement) {
    auto resultat = cadre.Clone();
    CAssertion::ObjetExistant(resultat, CodeAssertion::kCreation);
    const double m = std::ceil(std::max(0.0, marge));
    const double g = std::floor(cadre.gauche()), t = std::floor(cadre.haut());
    const double d = std::ceil(cadre.droit()), b = std::ceil(cadre.bas());
    // With a frame from x = 0 to 100, marge 10 and degagement 2, the left band covers -10 to 2 and
    // the right one 98 to 110. When both are 0 the bands have no thickness and the frame comes
    // back unchanged.
    const double e = std::max(0, degagement);
    if (!std::isfinite(g) || !std::isfinite(t) || !std::isfinite(d) || !std::isfinite(b)) return resultat;
    // Only the band along the edges matters: the clear pixels inside each edge and the
    // margin outside it. Each side is looked at on its own, so that a large drawing
    // is never drawn whole.
    const CCadre bandes[4] = {
        CCadre(g - m, t - m, m + e, b - t + 2 * m),   // left
        CCadre(d - e, t - m, m + e, b - t + 2 * m),   // right
        CCadre(g - m, t - m, d - g + 2 * m, m + e),   // top
        CCadre(g - m, b - e, d - g + 2 * m, m + e),   // bottom
    };
    for (const CCadre& bande : bandes) {
        const auto dessin = dessinDe(bande);
        if (!dessin) continue;
        auto encre = gCadreEncre(*dessin, bande);
        if (!encre) continue;
        // The clearance is added to the ink before the test, so ink that lies inside the frame but
        // too near an edge widens it too.
        encre->Gonfler(e);
        if (!resultat->ContientLeCadre(*encre)) resultat = resultat->UnionAvecCadre(*encre);
    }
    return resultat;
}

} // namespace ModuleEncombrement2D
