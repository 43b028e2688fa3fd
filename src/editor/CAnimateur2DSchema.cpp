/*
 * Floats the drawing of a component over the canvas, lets it turn before it is put down, and shows
 * a help line during the first uses. Each rotation turns the component itself, then replaces the
 * drawing and frame with new ones at the same place.
 */
#include "editor/CAnimateur2DSchema.h"

#include <cmath>

#include "circuit/CAppareilMesure.h"
#include "circuit/CBloc.h"
#include "core/CAssertion.h"
#include "editor/CCanvasSchema.h"
#include "platform/Graphics.h"

int CAnimateur2DSchema::nbInitialisations = 0;

std::shared_ptr<CRectangle> CAnimateur2DSchema::CadreFantome() const {
    auto f = bloc->GetCadre(true);
    const int e = bloc->echelle();
    f->NouvelleEchelle(e);
    // The division is between integers: a scale of 15 gives 7.
    f->Gonfler(e / 2);
    return f;
}

void CAnimateur2DSchema::Initialisation(std::shared_ptr<CBloc> composant, int x, int y, CCanvasSchema* canvas) {
    if (composant == nullptr) return;
    bloc = std::move(composant);
    angle = std::make_shared<CAngle>(0);
    CAssertion::ObjetExistant(angle, "0000002");
    CAnimateur2D::Initialisation(bloc->GetRep2D(), CadreFantome(), x, y, canvas);
    ++nbInitialisations;
    // The count is shared by all animators of this class: the tenth initialisation still shows the
    // help, the eleventh does not.
    if (nbInitialisations <= 10) {
        msgAide = "Type r  to rotate the component";
        if (support != nullptr) support->RafraichirRectangle(CRectangle(0, 0, support->width(), 30));
    } else {
        msgAide.clear();
    }
}

std::string CAnimateur2DSchema::GetMessageAide() const { return initialise ? msgAide : std::string(); }

void CAnimateur2DSchema::EcrireAide(platform::Graphics& g) const {
    g.ForeColor = platform::Color(0x99, 0x99, 0x99);
    // The text lies within the strip 30 pixels high that Initialisation and Reset repaint.
    g.DrawString(msgAide, 20, 25);
}

void CAnimateur2DSchema::Rotation() {
    if (!initialise) return;
    EffacerObjet();
    int a = angle->alpha() + 1;
    // Measuring devices alternate between 0 and 1.
    if (std::dynamic_pointer_cast<CAppareilMesure>(bloc) != nullptr) a %= 2;
    angle->SetAlpha(a);
    auto quart = std::make_shared<CAngle>(1);
    CAssertion::ObjetExistant(quart, "0000002");
    bloc->Rotation(*quart);
    const double x = obj2D->X();
    const double y = obj2D->Y();
    auto dessin = bloc->CopieRep2D();
    dessin->SetX(x);
    dessin->SetY(y);
    auto f = CadreFantome();
    // The new frame is in the component's own coordinates, so it moves by the whole position, not
    // by a difference.
    f->DeplacerDe(static_cast<int>(std::trunc(x)), static_cast<int>(std::trunc(y)));
    obj2D = dessin;
    cadre = f;
    DessinerObjet();
}

void CAnimateur2DSchema::Reset() {
    angle = nullptr;
    bloc = nullptr;
    // Kept aside because the base Reset clears support, while the help strip must be repainted
    // after msgAide is emptied.
    CCanvasSchema* canvas = support;
    CAnimateur2D::Reset();
    msgAide.clear();
    if (canvas != nullptr) canvas->RafraichirRectangle(CRectangle(0, 0, canvas->width(), 30));
}
