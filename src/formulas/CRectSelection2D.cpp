/*
 * Converts between a rectangle given by its left top corner and a platform shape placed by its
 * centre, and starts with the shape unfilled, which Visible reads as hidden.
 */
#include "formulas/CRectSelection2D.h"

#include "core/App.h"
#include "core/CAssertion.h"
#include "geometry/CRectangle.h"

CRectSelection2D::CRectSelection2D() {
    rep2D = std::make_shared<platform::RectShape>();
    CAssertion::ObjetExistant(rep2D, CodeAssertion::kCreation);
    rep2D->Border = 0;
    rep2D->Fill = 0;
    rep2D->FillColor = App::CouleurSelection();
}

void CRectSelection2D::Placement(const CRectangle& r) {
    rep2D->Width = r.largeur();
    rep2D->Height = r.hauteur();
    // Dividing by 2.0 keeps the half pixel of an odd size: left 10 and width 5 give centre 12.5,
    // from which Rectangle gets 10 back.
    rep2D->SetX(r.gauche() + r.largeur() / 2.0);
    rep2D->SetY(r.haut() + r.hauteur() / 2.0);
}

std::shared_ptr<CRectangle> CRectSelection2D::Rectangle() const {
    auto r = std::make_shared<CRectangle>(static_cast<int32_t>(rep2D->X() - rep2D->Width / 2),
                                          static_cast<int32_t>(rep2D->Y() - rep2D->Height / 2),
                                          static_cast<int32_t>(rep2D->Width), static_cast<int32_t>(rep2D->Height));
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}
