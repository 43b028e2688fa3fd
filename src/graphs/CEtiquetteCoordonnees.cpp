#include "graphs/CEtiquetteCoordonnees.h"

#include "core/App.h"
#include "core/CAssertion.h"
#include "geometry/CRectangle.h"
#include "graphs/ModuleAxes.h"
#include "graphs/ModuleCourbes.h"
#include "platform/StringShape.h"
#include "platform/Texte.h"

platform::Group2DPtr CEtiquetteCoordonnees::NouveauGroupe(const std::string& t1, const std::string& t2) {
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    auto croix = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(croix, CodeAssertion::kCreation);
    croix->Append(ModuleAxes::Trait(-2, 0, 2, 0));
    croix->Append(ModuleAxes::Trait(0, -2, 0, 2));
    g->Append(croix);
    const double a = ModuleCourbes::gAscentTexteGraphe;
    for (int k = 0; k < 2; ++k) {
        auto t = std::make_shared<platform::StringShape>();
        CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
        t->TextFont = App::Police();
        t->TextSize = 10;
        t->Text = k == 0 ? t1 : t2;
        t->SetX(0);
        t->SetY(a + (k == 0 ? 4 : 14));
        g->Append(t);
    }
    return g;
}

std::string CEtiquetteCoordonnees::TexteItem(const platform::Group2D& g, int i) {
    auto s = std::dynamic_pointer_cast<platform::StringShape>(g.Item(i));
    return s ? s->Text : "";
}

CEtiquetteCoordonnees::CEtiquetteCoordonnees() : CEtiquetteGraphe(SansForme{}) {
    place = ModuleCourbes::EPlaceEtiquette::Dessous;
    etiq2D = NouveauGroupe("", "");
}

CEtiquetteCoordonnees::CEtiquetteCoordonnees(const CEtiquetteCoordonnees& s) : CEtiquetteGraphe(SansForme{}) {
    largeur = s.largeur;
    place = s.place;
    etiq2D = s.CopieEtiq2D();
    texte = s.texte;
    x = s.x;
    y = s.y;
    valeurX = s.valeurX;
    valeurY = s.valeurY;
}

platform::Group2DPtr CEtiquetteCoordonnees::CopieEtiq2D() const {
    auto g = NouveauGroupe(TexteItem(*etiq2D, 1), TexteItem(*etiq2D, 2));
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
    const int32_t w = std::max(16, largeur);
    auto r = std::make_shared<CRectangle>(static_cast<int32_t>(x - largeur / 2.0), y, w, 24);
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    r->Gonfler(2);
    return r;
}
