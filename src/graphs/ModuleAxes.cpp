/*
 * Builds the line shapes of an axis and fits label copies into its group. No state is kept here:
 * the results live in the shapes and groups passed in or handed back. Positions inside a group are
 * relative to it, which is why label copies are shifted.
 */
#include "graphs/ModuleAxes.h"

#include "core/CAssertion.h"
#include "graphs/CEtiquetteGraphe.h"
#include "platform/Cede.h"
#include "platform/CurveShape.h"

namespace ModuleAxes {

std::shared_ptr<platform::Object2D> Trait(double x1, double y1, double x2, double y2) {
    auto c = std::make_shared<platform::CurveShape>();
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    c->SetX(x1);
    c->SetY(y1);
    c->X2 = x2;
    c->Y2 = y2;
    return c;
}

platform::Group2DPtr GroupeLigne(double x1, double y1, double x2, double y2, double ax1, double ay1, double ax2,
                                 double ay2) {
    auto g = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    g->Append(Trait(x1, y1, x2, y2));
    // Both strokes leave from (x1, y1), so the arrowhead sits at the first end given; ax and ay
    // are offsets, not positions.
    g->Append(Trait(x1, y1, x1 + ax1, y1 + ay1));
    g->Append(Trait(x1, y1, x1 + ax2, y1 + ay2));
    return g;
}

std::shared_ptr<platform::Object2D> CopieDansGroupe(const CEtiquetteGraphe& e, const platform::Group2D& groupe) {
    auto s = e.CopieRep2D();
    CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
    // A label at x 120 going into a group at x 100 is stored at 20, and the group's offset brings
    // it back to 120.
    s->SetX(s->X() - groupe.X());
    s->SetY(s->Y() - groupe.Y());
    return s;
}

void RetirerGraduations(platform::Group2D& groupe) {
    while (groupe.Count() >= 3) {
        groupe.Remove(2);
        platform::Cede();
    }
}

} // namespace ModuleAxes
