/*
 * Builds the grid as one group, background rectangle first and lines after it, so that the setters
 * can change the background in place through item 0 without a rebuild.
 */
#include "instruments/CQuadrillageEcranOscillo.h"

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "platform/RectShape.h"

// Colours and flags are set before the build, which reads them; without preferences, fixed colours
// and a visible grid serve.
CQuadrillageEcranOscillo::CQuadrillageEcranOscillo(int32_t n) {
    const auto& p = App::preferences;
    pCouleur = p ? p->couleurQuadrillageOscillo() : platform::Color(0xC0, 0xC0, 0xC0);
    pCouleurFond = p ? p->couleurFondOscillo() : platform::Color(0xFA, 0xFE, 0xFE);
    pFondVisible = true;
    pInvisible = p ? !p->quadrillageOscillo() : false;
    ConstruireRepresentation(n);
}

// n must be positive, being the step of both loops. With n = 20 the rectangle is 200 by 160
// centred on (100, 0), x runs from 0 to 200 and y from -80 to 80.
void CQuadrillageEcranOscillo::ConstruireRepresentation(int32_t n) {
    quadrillage2D->Clear();
    const double b = pInvisible ? 0 : 100;
    auto fond = std::make_shared<platform::RectShape>();
    CAssertion::ObjetExistant(fond, CodeAssertion::kCreation);
    fond->Width = 10 * n;
    fond->Height = 8 * n;
    fond->Border = 100;
    fond->BorderColor = pCouleur;
    fond->FillColor = pCouleurFond;
    fond->Fill = pFondVisible ? 100 : 0;
    fond->SetX(10 * n / 2.0);
    fond->SetY(0);
    quadrillage2D->Append(fond);
    for (int32_t x = 0; x <= 10 * n; x += n) AjouterLigne(x, -4 * n, x, 4 * n, b);
    for (int32_t y = -4 * n; y <= 4 * n; y += n) AjouterLigne(0, y, 10 * n, y, b);
}

// The stored flag keeps the choice for the next rebuild.
void CQuadrillageEcranOscillo::SetFondVisible(bool v) {
    if (v == pFondVisible) return;
    pFondVisible = v;
    if (auto fond = quadrillage2D->Item(0)) fond->Fill = v ? 100 : 0;
}

void CQuadrillageEcranOscillo::SetCouleurFond(platform::Color c) {
    pCouleurFond = c;
    if (auto fond = quadrillage2D->Item(0)) fond->FillColor = c;
}
