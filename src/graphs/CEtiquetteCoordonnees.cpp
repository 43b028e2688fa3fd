#include "graphs/CEtiquetteCoordonnees.h"

#include <algorithm>
#include <cstdlib>

#include "core/App.h"
#include "core/CAssertion.h"
#include "geometry/CRectangle.h"
#include "graphs/CCarteObstacles.h"
#include "graphs/ModuleAxes.h"
#include "graphs/ModuleCourbes.h"
#include "platform/StringShape.h"
#include "platform/Texte.h"

platform::Group2DPtr CEtiquetteCoordonnees::NouveauGroupe(const std::string& t1, const std::string& t2, int32_t dx,
                                                         int32_t dy) {
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    auto croix = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(croix, CodeAssertion::kCreation);
    croix->Append(ModuleAxes::Trait(-2, 0, 2, 0));
    croix->Append(ModuleAxes::Trait(0, -2, 0, 2));
    g->Append(croix);
    for (int k = 0; k < 2; ++k) {
        auto t = std::make_shared<platform::StringShape>();
        CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
        t->TextFont = App::Police();
        t->TextSize = 10;
        t->Text = k == 0 ? t1 : t2;
        g->Append(t);
    }
    PlacerLignes(*g, dx, dy);
    return g;
}

void CEtiquetteCoordonnees::PlacerLignes(platform::Group2D& g, int32_t dx, int32_t dy) {
    const double a = ModuleCourbes::gAscentTexteGraphe;
    for (int k = 1; k <= 2; ++k)
        if (auto t = g.Item(k)) {
            t->SetX(dx);
            t->SetY(dy + a + (k == 1 ? 0 : 10));
        }
}

std::string CEtiquetteCoordonnees::TexteItem(const platform::Group2D& g, int i) {
    auto s = std::dynamic_pointer_cast<platform::StringShape>(g.Item(i));
    return s ? s->Text : "";
}

CEtiquetteCoordonnees::CEtiquetteCoordonnees() : CEtiquetteGraphe(SansForme{}) {
    place = ModuleCourbes::EPlaceEtiquette::Dessous;
    etiq2D = NouveauGroupe("", "", dxTextes, dyTextes);
}

CEtiquetteCoordonnees::CEtiquetteCoordonnees(const CEtiquetteCoordonnees& s) : CEtiquetteGraphe(SansForme{}) {
    largeur = s.largeur;
    place = s.place;
    texte = s.texte;
    x = s.x;
    y = s.y;
    valeurX = s.valeurX;
    valeurY = s.valeurY;
    dxTextes = s.dxTextes;
    dyTextes = s.dyTextes;
    etiq2D = s.CopieEtiq2D();
}

platform::Group2DPtr CEtiquetteCoordonnees::CopieEtiq2D() const {
    auto g = NouveauGroupe(TexteItem(*etiq2D, 1), TexteItem(*etiq2D, 2), dxTextes, dyTextes);
    g->SetX(etiq2D->X());
    g->SetY(etiq2D->Y());
    return g;
}

std::shared_ptr<CEtiquetteGraphe> CEtiquetteCoordonnees::Clone() const {
    auto c = std::make_shared<CEtiquetteCoordonnees>(*this);
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    return c;
}

void CEtiquetteCoordonnees::SetCoordonnees(double vx, double vy, int32_t px, int32_t py, const std::string& t1,
                                           const std::string& t2) {
    texte = t1 + platform::EndOfLine + t2;
    x = px;
    y = py;
    valeurX = vx;
    valeurY = vy;
    largeur = std::max(ModuleCourbes::LargeurTexte(t1), ModuleCourbes::LargeurTexte(t2));
    std::static_pointer_cast<platform::StringShape>(etiq2D->Item(1))->Text = t1;
    std::static_pointer_cast<platform::StringShape>(etiq2D->Item(2))->Text = t2;
    etiq2D->SetX(px);
    etiq2D->SetY(py);
}

void CEtiquetteCoordonnees::SetPosition(int32_t nx, int32_t ny) {
    etiq2D->SetX(etiq2D->X() + (nx - x));
    etiq2D->SetY(etiq2D->Y() + (ny - y));
    x = nx;
    y = ny;
}

std::shared_ptr<CRectangle> CEtiquetteCoordonnees::GetRectangle() const {
    // The lines and the cross, 2 pixels of margin around both.
    auto r = RectangleTextes(dxTextes, dyTextes)->UnionAvecRectangle(CRectangle(x - 2, y - 2, 5, 5));
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}

std::shared_ptr<CRectangle> CEtiquetteCoordonnees::RectangleTextes(int32_t dx, int32_t dy) const {
    const int32_t w = std::max(16, largeur);
    auto r = std::make_shared<CRectangle>(static_cast<int32_t>(x + dx - largeur / 2.0), y + dy, w, kHauteurTextes);
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    r->Gonfler(2);
    return r;
}

void CEtiquetteCoordonnees::DeplacerTextes(int32_t dx, int32_t dy) {
    PlacerLignes(*etiq2D, dx, dy);
    dxTextes = dx;
    dyTextes = dy;
}

void CEtiquetteCoordonnees::PlacerHorsDe(const CCarteObstacles& carte, const CRectangle& cadre) {
    // The lines' rectangle with no offset, their margin included; each place tried
    // moves it by (dx, dy). Without the margin it is the lines' own rectangle.
    const auto r0 = RectangleTextes(0, 0);
    const int32_t g0 = r0->gauche(), h0 = r0->haut(), d0 = r0->droit(), b0 = r0->bas();
    // A place is free when the lines and their margin lie in the frame and meet not the
    // middle of the cross (x - 1 to x + 1, y - 1 to y + 1), and no marked pixel lies
    // within kDegagement of the lines' own rectangle: a line or a text just beside the
    // lines would read as part of them.
    // Among free places within kDistanceProche of the point, the nearest (the distance
    // from the point to the lines' own rectangle) is taken; on equal distances the one
    // least shifted sideways, then the one under the point. When none is free, the
    // place nearby that covers the fewest marked pixels.
    struct Rang {
        int64_t couverts;
        int64_t distance2;
        int32_t decalage;
        int32_t dessus;
        bool operator<(const Rang& r) const {
            if (couverts != r.couverts) return couverts < r.couverts;
            if (distance2 != r.distance2) return distance2 < r.distance2;
            if (decalage != r.decalage) return decalage < r.decalage;
            return dessus < r.dessus;
        }
    };
    const int64_t limite2 = static_cast<int64_t>(kDistanceProche) * kDistanceProche;
    bool trouve = false;
    Rang meilleur{};
    int32_t mx = 0, my = kEcartTextes;
    const int32_t portee = kDistanceProche + (d0 - g0) + 4;
    for (int32_t dy = -portee; dy <= portee; ++dy) {
        const int32_t h = h0 + dy, b = b0 + dy;
        if (h < cadre.haut() || b > cadre.bas()) continue;
        const int32_t ey = std::max({0, h + 2 - y, y - (b - 2)});
        if (static_cast<int64_t>(ey) * ey > limite2) continue;
        const bool devantCroix = h <= y + 1 && y - 1 <= b;
        for (int32_t dx = -portee; dx <= portee; ++dx) {
            const int32_t g = g0 + dx, d = d0 + dx;
            if (g < cadre.gauche() || d > cadre.droit()) continue;
            if (devantCroix && g <= x + 1 && x - 1 <= d) continue;
            const int32_t ex = std::max({0, g + 2 - x, x - (d - 2)});
            const int64_t distance2 = static_cast<int64_t>(ex) * ex + static_cast<int64_t>(ey) * ey;
            if (distance2 > limite2) continue;
            const int32_t e = kDegagement - 2;
            const Rang rang{carte.Compte(g - e, h - e, d + e, b + e), distance2, std::abs(dx), dy < 0 ? 1 : 0};
            if (!trouve || rang < meilleur) {
                trouve = true;
                meilleur = rang;
                mx = dx;
                my = dy;
            }
        }
    }
    DeplacerTextes(mx, my);
}
