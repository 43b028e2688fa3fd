#include "geometry/CDuplicateurObjetVectoriel.h"

#include "platform/Cede.h"
#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/PixmapShape.h"

using namespace platform;

namespace {

// A new bitmap of the source picture's size holding its drawing, or nullptr when it
// cannot be made.
std::shared_ptr<Picture> CopieImage(const Picture& source) {
    auto copie = Picture::NewPicture(source.Width(), source.Height(), 32);
    if (!copie) return nullptr;
    auto g = copie->NewGraphics();
    if (g) g->DrawPicture(source, 0, 0);
    return copie;
}

} // namespace

std::shared_ptr<Object2D> CDuplicateurObjetVectoriel::CopieObjet2D(const Object2D& source) {
    if (auto g = dynamic_cast<const Group2D*>(&source)) return CopieGroupe2D(*g);
    if (auto s = dynamic_cast<const FigureShape*>(&source)) {
        // The figure's own fields, then a copy of each curve through this duplicator.
        auto c = std::make_shared<FigureShape>();
        static_cast<Object2D&>(*c) = source;
        for (int k = 0; k < s->Count(); ++k) {
            if (auto item = s->Item(k)) {
                auto courbe = std::dynamic_pointer_cast<CurveShape>(CopieObjet2D(*item));
                if (courbe) c->Append(courbe);
            }
            Cede();
        }
        return c;
    }
    std::shared_ptr<Object2D> copie = source.Clone();
    if (auto c = dynamic_cast<CurveShape*>(copie.get())) {
        if (c->Order < 0 || c->Order > 2) c->Order = 0;
    } else if (auto c = dynamic_cast<PixmapShape*>(copie.get())) {
        if (c->Image) c->Image = CopieImage(*c->Image);
    }
    return copie;
}

std::shared_ptr<Group2D> CDuplicateurObjetVectoriel::CopieGroupe2D(const Group2D& source) {
    auto copie = std::make_shared<Group2D>();
    // The group's own place, scale and turn: without them a copied sub-group (a cross,
    // a coil, a sign, a notation) would be drawn at its parent's origin.
    copie->SetX(source.X());
    copie->SetY(source.Y());
    copie->Scale = source.Scale;
    copie->Rotation = source.Rotation;
    for (int k = 0; k < source.Count(); ++k) {
        if (auto item = source.Item(k)) {
            if (auto c = CopieObjet2D(*item)) copie->Append(c);
        }
        Cede();
    }
    return copie;
}
