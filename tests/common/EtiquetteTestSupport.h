#pragma once
// Where a cursor label stands on a graph picture, judged as a student sees it. The
// obstacles are what the picture shows but its background and grid: every pixel that
// is neither white nor the grid's colour (axis lines, arrows, ticks, curves), and the
// ink box of every text of the drawing (axis names, graduation numbers), each text
// drawn alone. A label is well placed when the ink of its two lines stands clear of
// them (by 3 pixels: a line just beside a text reads as part of it), and when no
// place where its lines would stand well clear of them (7 pixels) lies nearer to its
// point (within a few pixels: the label's own layout leaves its ink a little inside
// its frame). When no such place lies within 40 pixels, nothing is asked of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

#include "geometry/CCadre.h"
#include "geometry/ModuleEncombrement2D.h"
#include "graphs/CEtiquetteCoordonnees.h"
#include "platform/Color.h"
#include "platform/Group2D.h"
#include "platform/Picture.h"
#include "platform/StringShape.h"

namespace etiquette_test {

// A box of whole pixels, edges included.
struct Boite {
    int g = 0, h = 0, d = -1, b = -1;
    Boite Elargie(int n) const { return {g - n, h - n, d + n, b + n}; }
    Boite Decalee(int dx, int dy) const { return {g + dx, h + dy, d + dx, b + dy}; }
    bool Vide() const { return d < g || b < h; }
};

// The distance from a pixel to a box (0 inside it).
inline double Distance(int x, int y, const Boite& r) {
    const int ex = std::max({0, r.g - x, x - r.d}), ey = std::max({0, r.h - y, y - r.b});
    return std::sqrt(double(ex) * ex + double(ey) * ey);
}

// Marked pixels, with the sums that count them in a box.
class Carte {
public:
    Carte(int w, int h) : w_(w), h_(h), m_(size_t(w) * size_t(h), 0) {}
    int Largeur() const { return w_; }
    int Hauteur() const { return h_; }
    void Marquer(int x, int y) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_) m_[size_t(y) * size_t(w_) + size_t(x)] = 1, pret_ = false;
    }
    void Marquer(const Boite& r) {
        for (int y = r.h; y <= r.b; ++y)
            for (int x = r.g; x <= r.d; ++x) Marquer(x, y);
    }
    bool Marque(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_ && m_[size_t(y) * size_t(w_) + size_t(x)]; }
    long Compte(const Boite& r) const {
        if (!pret_) Sommer();
        const int g = std::max(0, r.g), h = std::max(0, r.h), d = std::min(w_ - 1, r.d), b = std::min(h_ - 1, r.b);
        if (g > d || h > b) return 0;
        auto s = [&](int x, int y) { return s_[size_t(y) * size_t(w_ + 1) + size_t(x)]; };
        return s(d + 1, b + 1) - s(g, b + 1) - s(d + 1, h) + s(g, h);
    }

private:
    void Sommer() const {
        s_.assign(size_t(w_ + 1) * size_t(h_ + 1), 0);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                s_[size_t(y + 1) * size_t(w_ + 1) + size_t(x + 1)] = m_[size_t(y) * size_t(w_) + size_t(x)] +
                                                                      s_[size_t(y) * size_t(w_ + 1) + size_t(x + 1)] +
                                                                      s_[size_t(y + 1) * size_t(w_ + 1) + size_t(x)] -
                                                                      s_[size_t(y) * size_t(w_ + 1) + size_t(x)];
        pret_ = true;
    }
    int w_, h_;
    std::vector<uint8_t> m_;
    mutable std::vector<long> s_;
    mutable bool pret_ = false;
};

// The box of what a shape inks, drawn alone at (dx, dy) on a w × h picture.
inline Boite EncreSeule(const platform::Object2DPtr& forme, double dx, double dy, int w, int h) {
    auto g = std::make_shared<platform::Group2D>();
    g->SetX(dx);
    g->SetY(dy);
    g->Append(forme);
    auto c = ModuleEncombrement2D::gCadreEncre(*g, CCadre(0, 0, w, h));
    if (!c) return {};
    return {int(std::floor(c->gauche())), int(std::floor(c->haut())), int(std::ceil(c->droit())) - 1,
            int(std::ceil(c->bas())) - 1};
}

inline void BoitesDesTextes(const platform::Object2DPtr& o, double dx, double dy, int w, int h,
                            std::vector<Boite>& boites) {
    if (auto g = std::dynamic_pointer_cast<platform::Group2D>(o)) {
        for (int i = 0; i < g->Count(); ++i) BoitesDesTextes(g->Item(i), dx + g->X(), dy + g->Y(), w, h, boites);
    } else if (std::dynamic_pointer_cast<platform::StringShape>(o)) {
        const Boite b = EncreSeule(o, dx, dy, w, h);
        if (!b.Vide()) boites.push_back(b);
    }
}

// The obstacles of a graph picture whose drawing `dessin` is drawn with its origin
// at (ox, oy) and whose grid has the colour `grille`.
inline Carte Obstacles(const platform::Picture& image, platform::Color grille, const platform::Object2DPtr& dessin,
                       double ox, double oy) {
    Carte c(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const platform::Color p = image.Pixel(x, y);
            if (!(p == platform::Color(255, 255, 255)) && !(p == grille)) c.Marquer(x, y);
        }
    std::vector<Boite> textes;
    BoitesDesTextes(dessin, ox, oy, image.Width(), image.Height(), textes);
    for (const auto& t : textes) c.Marquer(t);
    return c;
}

// The box of the ink of the label's two lines on a w × h picture.
inline Boite EncreDesLignes(const CEtiquetteCoordonnees& e, int w, int h) {
    auto lignes = std::make_shared<platform::Group2D>();
    lignes->Append(e.etiq2D->Item(1));
    lignes->Append(e.etiq2D->Item(2));
    return EncreSeule(lignes, e.etiq2D->X(), e.etiq2D->Y(), w, h);
}

inline std::string Texte(const Boite& r) {
    std::ostringstream s;
    s << "(" << r.g << ", " << r.h << ") - (" << r.d << ", " << r.b << ")";
    return s.str();
}

inline ::testing::AssertionResult BienPlacee(const CEtiquetteCoordonnees& e, const Carte& obstacles) {
    const int W = obstacles.Largeur(), H = obstacles.Hauteur(), x = e.x, y = e.y;
    const Boite encre = EncreDesLignes(e, W, H);
    if (encre.Vide()) return ::testing::AssertionFailure() << "the label's lines ink nothing on the picture";
    // The nearest place clear of everything by 7 pixels, within 40 pixels of the point;
    // the label's own lines must stand 3 pixels clear.
    constexpr int kMarge = 7, kEcart = 3, kPres = 40, kTolerance = 4;
    double meilleure = -1;
    Boite ou;
    for (int v = -110; v <= 110; ++v)
        for (int u = -160; u <= 160; ++u) {
            const Boite r = encre.Decalee(u, v), large = r.Elargie(kMarge);
            const double dist = Distance(x, y, r);
            if (dist > kPres || (meilleure >= 0 && dist >= meilleure)) continue;
            if (large.g < 0 || large.h < 0 || large.d >= W || large.b >= H) continue;
            if (large.g <= x + 1 && x - 1 <= large.d && large.h <= y + 1 && y - 1 <= large.b) continue;
            if (obstacles.Compte(large) != 0) continue;
            meilleure = dist;
            ou = r;
        }
    if (meilleure < 0) return ::testing::AssertionSuccess() << "no free place near (" << x << ", " << y << ")";
    if (const long n = obstacles.Compte(encre.Elargie(kEcart)); n != 0)
        return ::testing::AssertionFailure() << "the lines " << Texte(encre) << " of the label at (" << x << ", " << y
                                             << ") cover " << n << " pixels of the plot's lines and texts, while "
                                             << Texte(ou) << " is free";
    if (Distance(x, y, encre) > meilleure + kTolerance)
        return ::testing::AssertionFailure() << "the lines " << Texte(encre) << " stand " << Distance(x, y, encre)
                                             << " px from (" << x << ", " << y << "), while " << Texte(ou)
                                             << " is free at " << meilleure << " px";
    return ::testing::AssertionSuccess();
}

} // namespace etiquette_test
