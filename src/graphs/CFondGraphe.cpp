/*
 * Keeps the background rectangle's size and centre matched to the picture size and the origin,
 * both in pixels.
 */
#include "graphs/CFondGraphe.h"

#include "core/CAssertion.h"
#include "geometry/CCadre.h"

CFondGraphe::CFondGraphe(int32_t l, int32_t h) : pLargeur(l), pHauteur(h) {
    phOrigine = static_cast<int32_t>(l / 2.0);
    pvOrigine = static_cast<int32_t>(h / 2.0);
    fond2D = std::make_shared<platform::RectShape>();
    CAssertion::ObjetExistant(fond2D, CodeAssertion::kCreation);
    fond2D->Width = l - 1;
    fond2D->Height = h - 1;
    fond2D->Border = 0;
    fond2D->BorderColor = platform::Color(0xAA, 0xAA, 0xAA);
    fond2D->Fill = 100;
    fond2D->FillColor = platform::Color(0xFF, 0xFF, 0xFF);
}

void CFondGraphe::SetLargeur(int32_t v) {
    pLargeur = v;
    fond2D->Width = v;
}

void CFondGraphe::SetHauteur(int32_t v) {
    pHauteur = v;
    fond2D->Height = v;
}

// The shape is placed by its centre: a width of 400 with the origin at 100 gives 200 - 100 = 100.
// SetLargeur does not move the centre, so set the size before the origin.
void CFondGraphe::SetHOrigine(int32_t v) {
    phOrigine = v;
    fond2D->SetX(pLargeur / 2.0 - v);
}

void CFondGraphe::SetVOrigine(int32_t v) {
    pvOrigine = v;
    fond2D->SetY(pHauteur / 2.0 - v);
}

std::shared_ptr<CCadre> CFondGraphe::CadreDuGraphe() const {
    auto c = std::make_shared<CCadre>(-phOrigine, -pvOrigine, pLargeur, pHauteur);
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    return c;
}
