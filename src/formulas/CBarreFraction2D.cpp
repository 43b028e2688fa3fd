/*
 * The constructor keeps one drawn line in rep2D, which later colour and length changes edit in
 * place, while Representation2D makes a fresh line from the current fields at each call.
 */
#include "formulas/CBarreFraction2D.h"

#include "core/CAssertion.h"
#include "formulas/ModuleFormules2D.h"
#include "platform/CurveShape.h"

CBarreFraction2D::CBarreFraction2D(int32_t l) {
    largeur = l;
    caractere = std::string(1, '/');
    type = ModuleFormules2D::TypeItemFormule::kBarreFraction;
    placement = 0;
    style = std::make_shared<CStyleItem2D>();
    rep2DX0 = 0;
    rep2DY0 = 7;
    // Comes last because the drawing reads the width, style and offsets set above.
    rep2D = CBarreFraction2D::Representation2D();
}

platform::Object2DPtr CBarreFraction2D::Representation2D() {
    auto c = std::make_shared<platform::CurveShape>();
    c->X2 = largeur;
    c->Y2 = 0;
    c->BorderColor = style->couleur;
    c->SetX(posX + rep2DX0);
    c->SetY(posY + rep2DY0);
    return c;
}

void CBarreFraction2D::SetCouleur(platform::Color c) {
    // The style changes too, so that lines drawn later take the new colour.
    style->couleur = c;
    rep2D->BorderColor = c;
}

void CBarreFraction2D::NouvelleLargeur(int32_t l) {
    auto c = std::dynamic_pointer_cast<platform::CurveShape>(rep2D);
    CAssertion::CodeCorrect(c != nullptr, CodeAssertion::kPrecondition);
    c->X2 = c->X() + l;
    largeur = l;
}

std::shared_ptr<CItemFormule2D> CBarreFraction2D::Cloner() const {
    // The default constructor is private, which std::make_shared cannot reach.
    auto c = std::shared_ptr<CBarreFraction2D>(new CBarreFraction2D());
    CopierChampsDans(*c);
    return c;
}
