/*
 * Draws a graph's grid as plain line shapes held in one 2D group. A rebuild empties that group and
 * refills it with the current colour and opacity. Changing the colour or hiding the grid
 * afterwards restyles the lines already there, so neither needs the positions again.
 */
#include "graphs/CQuadrillageGraphe.h"

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "platform/CurveShape.h"

CQuadrillageGraphe::CQuadrillageGraphe() {
    pCouleur = App::preferences ? App::preferences->couleurQuadrillageGraphe() : platform::Color(0xE8, 0xEF, 0xF5);
    quadrillage2D = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(quadrillage2D, CodeAssertion::kCreation);
    pInvisible = App::preferences ? !App::preferences->quadrillageGraphe() : false;
}

void CQuadrillageGraphe::ConstruireRepresentation(const std::vector<int32_t>& x, const std::vector<int32_t>& y) {
    quadrillage2D->Clear();
    // The front() and back() calls below need non-empty lists; two positions per axis give the
    // lines of the other axis something to span.
    CAssertion::CodeCorrect(x.size() >= 2 && y.size() >= 2, "0809061");
    const double opacite = pInvisible ? 0 : 100;
    for (int32_t v : x) AjouterLigne(v, y.front(), v, y.back(), opacite);
    for (int32_t v : y) AjouterLigne(x.front(), v, x.back(), v, opacite);
}

void CQuadrillageGraphe::AjouterLigne(double x1, double y1, double x2, double y2, double opacite) {
    auto c = std::make_shared<platform::CurveShape>();
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    c->SetX(x1);
    c->SetY(y1);
    c->X2 = x2;
    c->Y2 = y2;
    c->BorderColor = pCouleur;
    // Border takes the opacity here, 0 for hidden and 100 for shown, the same two values
    // SetInvisible writes.
    c->Border = opacite;
    quadrillage2D->Append(c);
}

void CQuadrillageGraphe::SetInvisible(bool v) {
    if (v == pInvisible) return;
    pInvisible = v;
    for (int i = 0; i < quadrillage2D->Count(); ++i) quadrillage2D->Item(i)->Border = v ? 0 : 100;
}

void CQuadrillageGraphe::SetCouleur(platform::Color c) {
    if (c == pCouleur) return;
    pCouleur = c;
    for (int i = 0; i < quadrillage2D->Count(); ++i) quadrillage2D->Item(i)->BorderColor = c;
}
