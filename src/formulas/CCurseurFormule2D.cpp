/*
 * Holds two strokes in one group and keeps no copy of the place or visibility they show: both are
 * written to the strokes and read back from them. Rectangle therefore rebuilds what Placement last
 * drew. The accessors find a stroke by its rank in the group, so the order of the appends matters.
 */
#include "formulas/CCurseurFormule2D.h"

#include "core/CAssertion.h"
#include "geometry/CRectangle.h"
#include "platform/Color.h"

CCurseurFormule2D::CCurseurFormule2D() {
    rep2D = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(rep2D, CodeAssertion::kCreation);
    for (int i = 0; i < 2; ++i) {
        auto c = std::make_shared<platform::CurveShape>();
        CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
        c->BorderColor = platform::RGB(0x9E, 0xA8, 0xC8);
        rep2D->Append(c);
    }
    // Must follow the loop, since it reaches both strokes through the group.
    SetVisible(false);
}

std::shared_ptr<platform::CurveShape> CCurseurFormule2D::TraitHorizontal() const {
    return std::static_pointer_cast<platform::CurveShape>(rep2D->Item(0));
}

std::shared_ptr<platform::CurveShape> CCurseurFormule2D::TraitVertical() const {
    return std::static_pointer_cast<platform::CurveShape>(rep2D->Item(1));
}

void CCurseurFormule2D::Placement(const CRectangle& r) {
    auto v = TraitVertical();
    v->SetX(r.droit());
    v->SetY(r.haut());
    v->X2 = r.droit();
    v->Y2 = r.bas();
    auto h = TraitHorizontal();
    h->SetX(r.gauche());
    h->SetY(r.bas());
    h->X2 = r.droit();
    h->Y2 = r.bas();
}

std::shared_ptr<CRectangle> CCurseurFormule2D::Rectangle() const {
    auto h = TraitHorizontal();
    auto v = TraitVertical();
    // A rectangle placed at left 10, top 5, right 40, bottom 25 comes back as 10, 5, width 30,
    // height 20.
    auto r = std::make_shared<CRectangle>(static_cast<int32_t>(h->X()), static_cast<int32_t>(v->Y()),
                                          static_cast<int32_t>(h->X2 - h->X()), static_cast<int32_t>(v->Y2 - v->Y()));
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}

// One stroke is enough to test, because SetVisible gives both the same opacity.
bool CCurseurFormule2D::Visible() const { return TraitHorizontal()->Border == 100; }

void CCurseurFormule2D::SetVisible(bool v) {
    TraitHorizontal()->Border = v ? 100 : 0;
    TraitVertical()->Border = v ? 100 : 0;
}
