#include "graphs/CEtiquetteCoordonnees.h"

#include <algorithm>
#include <cstdlib>

#include "core/App.h"
#include "core/CAssertion.h"
#include "geometry/CRectangle.h"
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

namespace {

// Edges included: rectangles that touch meet.
bool Rencontre(int32_t g1, int32_t h1, int32_t d1, int32_t b1, const CRectangle& r) {
    return g1 <= r.droit() && r.gauche() <= d1 && h1 <= r.bas() && r.haut() <= b1;
}

} // namespace

void CEtiquetteCoordonnees::PlacerHorsDe(const std::vector<std::shared_ptr<CRectangle>>& obstacles,
                                         const CRectangle& cadre) {
    // The lines' rectangle with no offset; each place tried moves it by (dx, dy).
    const auto r0 = RectangleTextes(0, 0);
    const int32_t g0 = r0->gauche(), h0 = r0->haut(), d0 = r0->droit(), b0 = r0->bas();
    // The middle of the cross, x - 1 to x + 1 and y - 1 to y + 1, edges included.
    const CRectangle croix(x - 1, y - 1, 2, 2);
    // The distance from the cross to the lines (their margin left out), a centred
    // place preferred.
    auto prix = [&](int32_t dx, int32_t dy) {
        const int32_t ecartX = std::max({0, g0 + dx + 2 - x, x - (d0 + dx - 2)});
        const int32_t ecartY = std::max({0, h0 + dy + 2 - y, y - (b0 + dy - 2)});
        return ecartX + ecartY + std::abs(dx) / 4.0;
    };
    // The offsets where the cost bends or where the lines come to stand against the
    // frame, the cross or an obstacle: the best free place is found among them.
    std::vector<int32_t> dxs{0, x - 2 - g0, x + 2 - d0, cadre.gauche() - g0, cadre.droit() - d0,
                             croix.droit() + 1 - g0, croix.gauche() - 1 - d0};
    std::vector<int32_t> dys{kEcartTextes, y - 2 - h0, y + 2 - b0, cadre.haut() - h0, cadre.bas() - b0,
                             croix.bas() + 1 - h0, croix.haut() - 1 - b0};
    for (const auto& o : obstacles) {
        if (!o) continue;
        dxs.push_back(o->droit() + 1 - g0);
        dxs.push_back(o->gauche() - 1 - d0);
        dys.push_back(o->bas() + 1 - h0);
        dys.push_back(o->haut() - 1 - b0);
    }
    bool trouve = false;
    double meilleur = 0;
    int32_t mx = 0, my = kEcartTextes;
    for (int32_t dy : dys)
        for (int32_t dx : dxs) {
            const int32_t g = g0 + dx, h = h0 + dy, d = d0 + dx, b = b0 + dy;
            if (g < cadre.gauche() || h < cadre.haut() || d > cadre.droit() || b > cadre.bas()) continue;
            if (Rencontre(g, h, d, b, croix)) continue;
            bool libre = true;
            for (const auto& o : obstacles)
                if (o && Rencontre(g, h, d, b, *o)) {
                    libre = false;
                    break;
                }
            if (!libre) continue;
            const double c = prix(dx, dy);
            // Under the cross first on a tie (its offsets are tried first).
            if (!trouve || c < meilleur) {
                trouve = true;
                meilleur = c;
                mx = dx;
                my = dy;
            }
        }
    DeplacerTextes(mx, my);
}
