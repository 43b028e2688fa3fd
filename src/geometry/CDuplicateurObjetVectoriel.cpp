#include "geometry/CDuplicateurObjetVectoriel.h"

#include "platform/ArcShape.h"
#include "platform/Cede.h"
#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/Graphics.h"
#include "platform/OvalShape.h"
#include "platform/Picture.h"
#include "platform/PixmapShape.h"
#include "platform/RectShape.h"
#include "platform/RoundRectShape.h"
#include "platform/StringShape.h"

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

    std::shared_ptr<Object2D> copie;
    if (auto s = dynamic_cast<const ArcShape*>(&source)) {
        auto c = std::make_shared<ArcShape>();
        c->ArcAngle = s->ArcAngle;
        c->StartAngle = s->StartAngle;
        copie = c;
    }
    if (auto s = dynamic_cast<const OvalShape*>(&source)) {
        std::shared_ptr<OvalShape> c = copie ? std::static_pointer_cast<OvalShape>(copie) : std::make_shared<OvalShape>();
        c->Segments = s->Segments;
        copie = c;
    } else if (auto s = dynamic_cast<const RoundRectShape*>(&source)) {
        auto c = std::make_shared<RoundRectShape>();
        c->CornerHeight = s->CornerHeight;
        c->CornerWidth = s->CornerWidth;
        c->Segments = s->Segments;
        copie = c;
    } else if (auto s = dynamic_cast<const PixmapShape*>(&source)) {
        auto c = std::make_shared<PixmapShape>(nullptr);
        if (s->Image) c->Image = CopieImage(*s->Image);
        c->SourceLeft = s->SourceLeft;
        c->SourceTop = s->SourceTop;
        c->SourceWidth = s->SourceWidth;
        c->SourceHeight = s->SourceHeight;
        copie = c;
    }
    if (auto s = dynamic_cast<const RectShape*>(&source)) {
        std::shared_ptr<RectShape> c = copie ? std::static_pointer_cast<RectShape>(copie) : std::make_shared<RectShape>();
        c->Height = s->Height;
        c->Width = s->Width;
        copie = c;
    } else if (auto s = dynamic_cast<const CurveShape*>(&source)) {
        auto c = std::make_shared<CurveShape>();
        c->Order = (s->Order < 0 || s->Order > 2) ? 0 : s->Order;
        c->Segments = s->Segments;
        // The start first: moving a curve's start moves the rest with it.
        c->SetX(s->X());
        c->SetY(s->Y());
        c->Scale = s->Scale;
        c->X2 = s->X2;
        c->Y2 = s->Y2;
        c->SetControlX(0, s->ControlX(0));
        c->SetControlY(0, s->ControlY(0));
        c->SetControlX(1, s->ControlX(1));
        c->SetControlY(1, s->ControlY(1));
        copie = c;
    } else if (auto s = dynamic_cast<const FigureShape*>(&source)) {
        auto c = std::make_shared<FigureShape>();
        for (int k = 0; k < s->Count(); ++k) {
            if (auto item = s->Item(k)) {
                auto courbe = std::dynamic_pointer_cast<CurveShape>(CopieObjet2D(*item));
                if (courbe) c->Append(courbe);
            }
            Cede();
        }
        copie = c;
    } else if (auto s = dynamic_cast<const StringShape*>(&source)) {
        auto c = std::make_shared<StringShape>();
        c->Bold = s->Bold;
        c->Italic = s->Italic;
        c->Underline = s->Underline;
        c->Text = s->Text;
        c->TextFont = s->TextFont;
        c->TextSize = s->TextSize;
        copie = c;
    }
    if (!copie) copie = std::make_shared<Object2D>();

    copie->Border = source.Border;
    copie->BorderColor = source.BorderColor;
    copie->BorderWidth = source.BorderWidth;
    copie->Fill = source.Fill;
    copie->FillColor = source.FillColor;
    copie->Rotation = source.Rotation;
    copie->Scale = source.Scale;
    copie->SetX(source.X());
    copie->SetY(source.Y());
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
