/*
 * Turns shape trees, pictures and pen-and-text calls into QPainter operations. Shapes go through
 * one recursive Render, which picks the drawing by dynamic type, brackets it with save and
 * restore, and carries a depth count through groups and vector pictures. The drawing methods of
 * QtGraphics work on a lent painter or on one opened over a Picture's pixels, and draw nothing
 * when there is neither. PictureGraphics holds only the settings and a picture reference, and
 * builds a short-lived QtGraphics for each drawing call. The conversions to and from QImage share
 * the same renderer and pixel view.
 */
#include "platform/qt/QtGraphics.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ArcShape.h"
#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/Fonts.h"
#include "platform/Group2D.h"
#include "platform/OvalShape.h"
#include "platform/Picture.h"
#include "platform/PixmapShape.h"
#include "platform/RectShape.h"
#include "platform/RoundRectShape.h"
#include "platform/StringShape.h"
#include "platform/SuiviDessins.h"
#include "platform/qt/QtFonts.h"

namespace platform {

namespace {

// Nested groups (and vector pictures inside pixmaps) deeper than this are not
// drawn: it also stops a group that contains itself.
constexpr int kMaxDepth = 64;

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// An opacity in percent, 0 to 100, as an alpha of 0 to 255.
int Alpha(double percent) {
    // Written as a negation so that a NaN also ends here, as 0.
    if (!(percent > 0)) return 0;
    if (percent >= 100) return 255;
    // 25 percent gives 63.75, hence 64. A tiny opacity such as 0.1 rounds to 0, which the callers
    // take as nothing to draw.
    return static_cast<int>(std::lround(percent * 2.55));
}

QColor ToQColor(Color c, int alpha = 255) { return QColor(c.red, c.green, c.blue, alpha); }

// A shape's own rotation and scale, about its position.
void TurnAboutPosition(QPainter& p, const Object2D& o) {
    if (o.Rotation == 0.0 && o.Scale == 1.0) return;
    // The origin goes to the position, turns and scales there, then goes back, so the caller can
    // still draw in absolute coordinates. With position (10, 20) and scale 2, the point (12, 20)
    // lands at (14, 20).
    p.translate(o.X(), o.Y());
    if (o.Rotation != 0.0) p.rotate(Degrees(o.Rotation));
    if (o.Scale != 1.0) p.scale(o.Scale, o.Scale);
    p.translate(-o.X(), -o.Y());
}

// The frame of reference of a group or figure: its origin at (X, Y), turned and scaled.
void EnterFrame(QPainter& p, const Object2D& o) {
    // Unlike TurnAboutPosition there is no move back: what follows is drawn relative to (X, Y). An
    // item at (5, 0) in an unturned, unscaled group at (100, 50) lands at (105, 50).
    p.translate(o.X(), o.Y());
    if (o.Rotation != 0.0) p.rotate(Degrees(o.Rotation));
    if (o.Scale != 1.0) p.scale(o.Scale, o.Scale);
}

QPen BorderPen(const Object2D& o, int alpha, Qt::PenCapStyle cap, Qt::PenJoinStyle join) {
    // In Qt a zero width is a cosmetic pen, one pixel under any scale, whereas a positive width is
    // scaled along with the shape.
    double w = o.BorderWidth > 0 ? o.BorderWidth : 0.0;  // 0: a one-pixel hairline
    return QPen(QBrush(ToQColor(o.BorderColor, alpha)), w, Qt::SolidLine, cap, join);
}

// Fills the interior at the shape's Fill opacity, then outlines it at its Border opacity.
void FillAndOutline(QPainter& p, const QPainterPath& path, const Object2D& o) {
    int fill = Alpha(o.Fill);
    int border = Alpha(o.Border);
    // The fill comes first: the stroke is centred on the path, so its inner half has to cover the
    // edge of the fill.
    if (fill > 0) p.fillPath(path, ToQColor(o.FillColor, fill));
    if (border > 0) p.strokePath(path, BorderPen(o, border, Qt::SquareCap, Qt::MiterJoin));
}

QRectF CentredRect(const RectShape& r) {
    // X and Y are the centre. normalized() accepts a negative size: X 50 with Width -10 starts as
    // left 55, width -10, and becomes left 45, width 10.
    return QRectF(r.X() - r.Width / 2.0, r.Y() - r.Height / 2.0, r.Width, r.Height).normalized();
}

// Appends only what follows the curve's start, so the path must already stand at (X, Y). Order is
// the number of control points used; a value other than 1 or 2 gives a straight line.
void AddCurve(QPainterPath& path, const CurveShape& c) {
    QPointF end(c.X2, c.Y2);
    switch (c.Order) {
    case 1:
        path.quadTo(QPointF(c.ControlX(0), c.ControlY(0)), end);
        break;
    case 2:
        path.cubicTo(QPointF(c.ControlX(0), c.ControlY(0)), QPointF(c.ControlX(1), c.ControlY(1)), end);
        break;
    default:
        path.lineTo(end);
        break;
    }
}

FontSpec SpecOf(const StringShape& s) {
    return FontSpec{s.TextFont, s.TextSize, s.Bold, s.Italic, s.Underline};
}

// The pixels of a bitmap, shared with the picture (no copy) unless white has to be
// made transparent. Valid while the picture lives and is not drawn into.
QImage ImageView(const Picture& pic) {
    // An empty or vector picture gives a null image, which DrawPictureInto tests for before
    // drawing.
    if (pic.Width() <= 0 || pic.Height() <= 0 || !pic.HasRGBSurface()) return QImage();
    // The rows are packed with no padding, so the stride is four bytes a pixel: a width of 10
    // makes 40 bytes a row.
    QImage view(reinterpret_cast<const uchar*>(pic.Bits()), pic.Width(), pic.Height(), pic.Width() * 4,
                QImage::Format_RGB32);
    if (pic.Transparent != 1) return view;
    // The conversion makes separate pixels, so clearing white below leaves the picture itself
    // unchanged. Only exact white is cleared, the top byte being ignored by the mask; 0xFEFFFF
    // stays opaque.
    QImage img = view.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu) line[x] = 0;
    }
    return img;
}

// Declared ahead because DrawPictureInto and Render call each other.
void Render(QPainter& p, const Object2D& o, int depth);

// The part src of a picture drawn into the rectangle dest.
void DrawPictureInto(QPainter& p, const Picture& pic, const QRectF& dest, const QRectF& src, int depth) {
    // This also keeps the scale below from dividing by a zero source size.
    if (dest.isEmpty() || src.isEmpty()) return;
    if (!pic.HasRGBSurface()) {
        if (!pic.Objects || depth >= kMaxDepth) return;
        p.save();
        // Intersecting keeps the clip already in force, so a nested picture can only narrow the
        // area it may draw in.
        p.setClipRect(dest, Qt::IntersectClip);
        // These three steps map src onto dest, the last one acting first on a point. With src at
        // (10, 0) sized 20 x 20 and dest at (100, 50) sized 40 x 40, the point (15, 5) becomes (5,
        // 5), then (10, 10), then (110, 60).
        p.translate(dest.topLeft());
        p.scale(dest.width() / src.width(), dest.height() / src.height());
        p.translate(-src.topLeft());
        Render(p, *pic.Objects, depth + 1);
        p.restore();
        return;
    }
    QImage img = ImageView(pic);
    if (img.isNull()) return;
    p.drawImage(dest, img, src);
}

void RenderString(QPainter& p, const StringShape& s) {
    // Text is painted with the Fill opacity and colour; the Border settings are not read.
    int alpha = Alpha(s.Fill);
    if (alpha == 0 || s.Text.empty()) return;
    FontSpec spec = SpecOf(s);
    QString text = QString::fromStdString(s.Text);
    // Measured with the same description that makes the font below, so that the centring agrees
    // with the text drawn.
    double w = StringWidth(s.Text, spec);
    p.setFont(MakeQFont(spec));
    p.setPen(QPen(ToQColor(s.FillColor, alpha)));
    // X is the middle of the text and Y its baseline: a string 30 wide at X 100 starts at 85.
    p.drawText(QPointF(s.X() - w / 2.0, s.Y()), text);
}

void RenderPixmap(QPainter& p, const PixmapShape& s, int depth) {
    if (!s.Image) return;
    int alpha = Alpha(s.Fill);
    if (alpha == 0) return;
    // A source size of 0 or less means the whole width or height of the image. The destination
    // takes the same size, so the shape itself does not stretch the picture.
    double sw = s.SourceWidth > 0 ? s.SourceWidth : s.Image->Width();
    double sh = s.SourceHeight > 0 ? s.SourceHeight : s.Image->Height();
    QRectF dest(s.X() - sw / 2.0, s.Y() - sh / 2.0, sw, sh);
    // Multiplied into the current opacity so that nested pixmaps combine: Fill 20 inside another
    // Fill 20 gives 0.2 x 0.2 = 0.04. The restore at the end of Render puts the old value back.
    if (alpha < 255) p.setOpacity(p.opacity() * alpha / 255.0);
    DrawPictureInto(p, *s.Image, dest, QRectF(s.SourceLeft, s.SourceTop, sw, sh), depth);
}

void RenderFigure(QPainter& p, const FigureShape& f) {
    QPainterPath path;
    // With the winding rule, areas where the outline overlaps itself in the same direction stay
    // filled instead of becoming holes.
    path.setFillRule(Qt::WindingFill);
    bool started = false;
    for (int i = 0; i < f.Count(); ++i) {
        auto c = f.Item(i);
        // Null items are skipped. Of the others only the coordinates and Order count; a curve's
        // own rotation, scale and opacity are not applied within a figure.
        if (!c) continue;
        QPointF start(c->X(), c->Y());
        if (!started) {
            path.moveTo(start);
            started = true;
        } else if (path.currentPosition() != start) {
            // A gap between two curves is bridged by a straight line, which keeps the figure a
            // single outline that can be filled.
            path.lineTo(start);
        }
        AddCurve(path, *c);
    }
    if (!started) return;
    path.closeSubpath();
    // The path is in the figure's own coordinates, so the frame must be entered before painting.
    // It is left by the restore in Render.
    EnterFrame(p, f);
    int fill = Alpha(f.Fill);
    int border = Alpha(f.Border);
    if (fill > 0) p.fillPath(path, ToQColor(f.FillColor, fill));
    if (border > 0) p.strokePath(path, BorderPen(f, border, Qt::RoundCap, Qt::RoundJoin));
}

// The tests run from derived to base: arcs, ovals and round rectangles are RectShapes too, so
// RectShape has to stay last or they would be drawn as plain rectangles. A type that matches none
// draws nothing.
void Render(QPainter& p, const Object2D& o, int depth) {
    if (depth > kMaxDepth) return;
    p.save();
    if (auto g = dynamic_cast<const Group2D*>(&o)) {
        EnterFrame(p, *g);
        // Items are drawn in index order, so a later one covers an earlier one. Their coordinates
        // are relative to the group.
        for (int i = 0; i < g->Count(); ++i)
            if (auto item = g->Item(i)) Render(p, *item, depth + 1);
    } else if (auto f = dynamic_cast<const FigureShape*>(&o)) {
        RenderFigure(p, *f);
    } else if (auto c = dynamic_cast<const CurveShape*>(&o)) {
        // A curve is only stroked; its Fill is not read.
        int border = Alpha(c->Border);
        if (border > 0) {
            TurnAboutPosition(p, *c);
            QPainterPath path(QPointF(c->X(), c->Y()));
            AddCurve(path, *c);
            p.strokePath(path, BorderPen(*c, border, Qt::RoundCap, Qt::RoundJoin));
        }
    } else if (auto s = dynamic_cast<const StringShape*>(&o)) {
        TurnAboutPosition(p, *s);
        RenderString(p, *s);
    } else if (auto pm = dynamic_cast<const PixmapShape*>(&o)) {
        TurnAboutPosition(p, *pm);
        RenderPixmap(p, *pm, depth);
    } else if (auto a = dynamic_cast<const ArcShape*>(&o)) {
        TurnAboutPosition(p, *a);
        QRectF r = CentredRect(*a);
        // Starting at the centre makes a pie slice: arcTo joins the centre to the start of the arc
        // with a line, and closeSubpath comes back from its end.
        QPainterPath path(r.center());
        path.arcTo(r, Degrees(a->StartAngle), Degrees(a->ArcAngle));
        path.closeSubpath();
        FillAndOutline(p, path, *a);
    } else if (auto ov = dynamic_cast<const OvalShape*>(&o)) {
        TurnAboutPosition(p, *ov);
        QPainterPath path;
        path.addEllipse(CentredRect(*ov));
        FillAndOutline(p, path, *ov);
    } else if (auto rr = dynamic_cast<const RoundRectShape*>(&o)) {
        TurnAboutPosition(p, *rr);
        QPainterPath path;
        // The corner sizes are full widths and heights, while Qt takes radii: a CornerWidth of 16
        // gives a radius of 8. A negative size counts as its absolute value.
        path.addRoundedRect(CentredRect(*rr), std::abs(rr->CornerWidth) / 2.0, std::abs(rr->CornerHeight) / 2.0);
        FillAndOutline(p, path, *rr);
    } else if (auto r = dynamic_cast<const RectShape*>(&o)) {
        TurnAboutPosition(p, *r);
        QPainterPath path;
        path.addRect(CentredRect(*r));
        FillAndOutline(p, path, *r);
    }
    p.restore();
}

} // namespace

QtGraphics::QtGraphics(QPainter* painter, int width, int height) : painter_(painter) {
    NoterDessin(AppelDessin::Surface);
    ServiceBoiteAOutils([&] {
        QPaintDevice* dev = painter_ ? painter_->device() : nullptr;
        // Only a negative size falls back to the device, so an explicit 0 stays 0. Without a
        // painter the omitted size is 0.
        width_ = width >= 0 ? width : (dev ? dev->width() : 0);
        height_ = height >= 0 ? height : (dev ? dev->height() : 0);
        Prepare();
    });
}

// The image wraps the picture's own memory, so drawing changes the picture directly and nothing is
// copied back; the picture must outlive this object. Without pixels painter_ stays null and the
// drawing methods do nothing.
QtGraphics::QtGraphics(Picture& picture) : width_(picture.Width()), height_(picture.Height()) {
    NoterDessin(AppelDessin::Surface);
    ServiceBoiteAOutils([&] {
        if (picture.HasRGBSurface() && width_ > 0 && height_ > 0) {
            image_ = QImage(reinterpret_cast<uchar*>(picture.Bits()), width_, height_, width_ * 4,
                            QImage::Format_RGB32);
            own_ = std::make_unique<QPainter>(&image_);
            painter_ = own_.get();
        }
        Prepare();
    });
}

QtGraphics::~QtGraphics() {
    // The painter ends whole; a refusal served meanwhile is no loss.
    GardeBoiteAOutils garde;
    // Only a painter opened here is ended; a lent one stays active for its owner.
    if (own_) own_->end();
}

// A lent painter keeps these hints afterwards. With smooth transforms off, a scaled picture takes
// nearest pixels and keeps hard edges.
void QtGraphics::Prepare() {
    if (!painter_) return;
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
}

void QtGraphics::Render(QPainter& painter, const Object2D& shape) {
    NoterDessin(AppelDessin::Trace);
    ServiceBoiteAOutils([&] {
        // The painter belongs to the caller, so its antialiasing hint is noted and put back after
        // the drawing.
        bool aa = painter.testRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The qualified name is needed: inside the class, plain Render would find this
        // two-argument member and hide the free function.
        platform::Render(painter, shape, 0);
        painter.setRenderHint(QPainter::Antialiasing, aa);
    });
}

void QtGraphics::DrawObject(const Object2D& shape, double x, double y) {
    NoterDessin(AppelDessin::Trace);
    ServiceBoiteAOutils([&] {
        if (!painter_) return;
        painter_->save();
        // The offset adds to the shape's own position: a shape at (10, 10) drawn at x 100, y 0 is
        // placed at (110, 10).
        painter_->translate(x, y);
        platform::Render(*painter_, shape, 0);
        painter_->restore();
    });
}

void QtGraphics::DrawPicture(const Picture& picture, int x, int y, int w, int h) {
    NoterDessin(AppelDessin::Trace);
    ServiceBoiteAOutils([&] {
        // One negative size replaces both: w 50 with h -1 draws at the picture's full size, not 50
        // wide in proportion.
        if (w < 0 || h < 0) {
            w = picture.Width();
            h = picture.Height();
        }
        DrawPicture(picture, x, y, w, h, 0, 0, picture.Width(), picture.Height());
    });
}

void QtGraphics::DrawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy, int sw,
                             int sh) {
    ServiceBoiteAOutils([&] {
        // No defaults here: a size of 0 or less, in the destination or the source, draws nothing.
        if (!painter_ || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
        DrawPictureInto(*painter_, picture, QRectF(x, y, w, h), QRectF(sx, sy, sw, sh), 0);
    });
}

void QtGraphics::DrawLine(int x1, int y1, int x2, int y2) {
    NoterDessin(AppelDessin::Trace);
    ServiceBoiteAOutils([&] {
        if (!painter_) return;
        // The line's pen has a single thickness, the larger of the two settings and at least 1: 3
        // by 5 draws 5 thick.
        int pw = std::max({1, PenWidth, PenHeight});
        painter_->setPen(QPen(QBrush(ToQColor(ForeColor)), pw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        if (pw == 1) {
            painter_->drawLine(QPoint(x1, y1), QPoint(x2, y2));
        } else {
            // A thick pen lies below and to the right of the points, as a one-pixel pen does.
            double off = (pw - 1) / 2.0;
            // For a thickness of 3 the offset is 1, so a line from (10, 10) runs through (11, 11).
            painter_->drawLine(QPointF(x1 + off, y1 + off), QPointF(x2 + off, y2 + off));
        }
    });
}

void QtGraphics::DrawRect(int x, int y, int w, int h) {
    NoterDessin(AppelDessin::Trace);
    ServiceBoiteAOutils([&] {
        if (!painter_ || w <= 0 || h <= 0) return;
        // The frame is four filled bars kept inside the rectangle, so each thickness is limited to
        // the size it has to fit in. With x 10, w 20 and a pen 3 wide, the right bar starts at 27
        // and its last column is 29.
        int pw = std::min(std::max(1, PenWidth), w);
        int ph = std::min(std::max(1, PenHeight), h);
        QColor c = ToQColor(ForeColor);
        painter_->fillRect(QRect(x, y, w, ph), c);
        painter_->fillRect(QRect(x, y + h - ph, w, ph), c);
        painter_->fillRect(QRect(x, y, pw, h), c);
        painter_->fillRect(QRect(x + w - pw, y, pw, h), c);
    });
}

void QtGraphics::FillRect(int x, int y, int w, int h) {
    NoterDessin(AppelDessin::Trace);
    ServiceBoiteAOutils([&] {
        if (!painter_ || w <= 0 || h <= 0) return;
        painter_->fillRect(QRect(x, y, w, h), ToQColor(ForeColor));
    });
}

void QtGraphics::ClearRect(int x, int y, int w, int h) {
    NoterDessin(AppelDessin::Trace);
    ServiceBoiteAOutils([&] {
        if (!painter_ || w <= 0 || h <= 0) return;
        // Clearing paints opaque white, whatever ForeColor is.
        painter_->fillRect(QRect(x, y, w, h), Qt::white);
    });
}

void QtGraphics::DrawOval(int x, int y, int w, int h) {
    NoterDessin(AppelDessin::Trace);
    ServiceBoiteAOutils([&] {
        if (!painter_ || w <= 0 || h <= 0) return;
        // Only PenWidth sets the outline here; PenHeight is not read.
        int pw = std::max(1, PenWidth);
        painter_->setPen(QPen(QBrush(ToQColor(ForeColor)), pw));
        painter_->setBrush(Qt::NoBrush);
        // A one-pixel outline falls on the far edge of the rectangle it is given, hence the 1
        // taken off: x 10 and w 20 reach column 29. A thicker pen is centred on the outline, so it
        // is moved in by half: at 4 wide, the oval starts at 12 and measures 16.
        if (pw == 1)
            painter_->drawEllipse(QRect(x, y, w - 1, h - 1));
        else
            painter_->drawEllipse(QRectF(x + pw / 2.0, y + pw / 2.0, w - pw, h - pw));
    });
}

void QtGraphics::FillOval(int x, int y, int w, int h) {
    NoterDessin(AppelDessin::Trace);
    ServiceBoiteAOutils([&] {
        if (!painter_ || w <= 0 || h <= 0) return;
        // Without this, a pen left by an earlier call would outline the oval and make it larger.
        painter_->setPen(Qt::NoPen);
        painter_->setBrush(ToQColor(ForeColor));
        painter_->drawEllipse(QRectF(x, y, w, h));
    });
}

void QtGraphics::DrawRoundRect(int x, int y, int w, int h, int cw, int ch) {
    NoterDessin(AppelDessin::Trace);
    ServiceBoiteAOutils([&] {
        if (!painter_ || w <= 0 || h <= 0) return;
        int pw = std::max(1, PenWidth);
        painter_->setPen(QPen(QBrush(ToQColor(ForeColor)), pw));
        painter_->setBrush(Qt::NoBrush);
        // Same insets as in DrawOval, to keep the outline within w by h. cw and ch are full corner
        // sizes, halved into radii.
        if (pw == 1)
            painter_->drawRoundedRect(QRectF(x, y, w - 1, h - 1), std::abs(cw) / 2.0, std::abs(ch) / 2.0);
        else
            painter_->drawRoundedRect(QRectF(x + pw / 2.0, y + pw / 2.0, w - pw, h - pw), std::abs(cw) / 2.0,
                                      std::abs(ch) / 2.0);
    });
}

void QtGraphics::FillRoundRect(int x, int y, int w, int h, int cw, int ch) {
    NoterDessin(AppelDessin::Trace);
    ServiceBoiteAOutils([&] {
        if (!painter_ || w <= 0 || h <= 0) return;
        QPainterPath path;
        path.addRoundedRect(QRectF(x, y, w, h), std::abs(cw) / 2.0, std::abs(ch) / 2.0);
        // Filling a path uses neither the painter's pen nor its brush, so neither has to be set
        // first.
        painter_->fillPath(path, ToQColor(ForeColor));
    });
}

void QtGraphics::DrawString(const std::string& text, double x, double y) {
    NoterDessin(AppelDessin::Trace);
    ServiceBoiteAOutils([&] {
        if (!painter_ || text.empty()) return;
        painter_->setFont(MakeQFont(FontSpec{TextFont, TextSize, Bold, Italic, Underline}));
        painter_->setPen(QPen(ToQColor(ForeColor)));
        // x is the left end of the text and y its baseline, unlike a StringShape, which is centred
        // on its X.
        painter_->drawText(QPointF(x, y), QString::fromStdString(text));
    });
}

// Measuring depends on the text settings alone, so it also works without a painter.
double QtGraphics::StringWidth(const std::string& text) {
    return ServiceBoiteAOutils([&] {
        return platform::StringWidth(text, FontSpec{TextFont, TextSize, Bold, Italic, Underline});
    });
}

double QtGraphics::TextAscent() {
    return ServiceBoiteAOutils([&] { return platform::TextAscent(FontSpec{TextFont, TextSize, Bold, Italic, Underline}); });
}

double QtGraphics::TextHeight() {
    return ServiceBoiteAOutils([&] { return platform::TextHeight(FontSpec{TextFont, TextSize, Bold, Italic, Underline}); });
}

namespace {

// The persistent surface of a picture: it keeps the pen and text settings and
// opens a painter over the pixels for each call.
class PictureGraphics : public Graphics {
public:
    // Holds a reference, not a share: the picture must outlive this object. Picture::Graphics
    // stores it in the picture itself.
    explicit PictureGraphics(Picture& picture) : picture_(picture) {}

    int Width() const override { return picture_.Width(); }
    int Height() const override { return picture_.Height(); }

    // The temporary surface lives until the end of the statement, and its destructor ends the
    // painter, so the pixels are complete when the call returns. The other drawing calls rely on
    // this too.
    void DrawObject(const Object2D& shape, double x, double y) override { Surface()->DrawObject(shape, x, y); }
    void DrawPicture(const Picture& picture, int x, int y, int w, int h) override {
        Surface()->DrawPicture(picture, x, y, w, h);
    }
    void DrawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy, int sw, int sh) override {
        Surface()->DrawPicture(picture, x, y, w, h, sx, sy, sw, sh);
    }
    void DrawLine(int x1, int y1, int x2, int y2) override { Surface()->DrawLine(x1, y1, x2, y2); }
    void DrawRect(int x, int y, int w, int h) override { Surface()->DrawRect(x, y, w, h); }
    void FillRect(int x, int y, int w, int h) override { Surface()->FillRect(x, y, w, h); }
    void DrawOval(int x, int y, int w, int h) override { Surface()->DrawOval(x, y, w, h); }
    void FillOval(int x, int y, int w, int h) override { Surface()->FillOval(x, y, w, h); }
    void DrawRoundRect(int x, int y, int w, int h, int cw, int ch) override {
        Surface()->DrawRoundRect(x, y, w, h, cw, ch);
    }
    void FillRoundRect(int x, int y, int w, int h, int cw, int ch) override {
        Surface()->FillRoundRect(x, y, w, h, cw, ch);
    }
    void ClearRect(int x, int y, int w, int h) override { Surface()->ClearRect(x, y, w, h); }
    using Graphics::DrawString;
    void DrawString(const std::string& text, double x, double y) override { Surface()->DrawString(text, x, y); }

    double StringWidth(const std::string& text) override {
        // Measured from the settings held here, without opening a painter.
        return platform::StringWidth(text, FontSpec{TextFont, TextSize, Bold, Italic, Underline});
    }
    double TextAscent() override { return platform::TextAscent(FontSpec{TextFont, TextSize, Bold, Italic, Underline}); }
    double TextHeight() override { return platform::TextHeight(FontSpec{TextFont, TextSize, Bold, Italic, Underline}); }

private:
    // Copies the settings at each call, so a change takes effect from the next drawing on. A
    // setting added to Graphics and used by QtGraphics must be copied here as well, or it would
    // keep its default.
    std::unique_ptr<QtGraphics> Surface() {
        auto g = std::make_unique<QtGraphics>(picture_);
        g->ForeColor = ForeColor;
        g->PenWidth = PenWidth;
        g->PenHeight = PenHeight;
        g->TextFont = TextFont;
        g->TextSize = TextSize;
        g->Bold = Bold;
        g->Italic = Italic;
        g->Underline = Underline;
        return g;
    }

    Picture& picture_;
};

} // namespace

// Gives the caller a surface of its own, with its own settings and a painter that stays open until
// it is destroyed. Null for a picture without pixels.
std::unique_ptr<Graphics> Picture::NewGraphics() {
    if (!HasRGBSurface()) return nullptr;
    return std::make_unique<QtGraphics>(*this);
}

Graphics* Picture::Graphics() {
    if (!HasRGBSurface()) return nullptr;
    // Made on first use and then kept, so pen and text settings last from one call to the next.
    // The picture owns it; callers must not delete it.
    if (!graphics_) graphics_ = std::make_unique<PictureGraphics>(*this);
    return graphics_.get();
}

namespace {

// The bodies of ToQImage and FromQImage.
QImage ImageDe(const Picture& picture) {
    // The view may share the picture's memory; copy() gives the result its own pixels, so it can
    // outlive the picture.
    if (picture.HasRGBSurface()) return ImageView(picture).copy();
    QImage img(std::max(0, picture.Width()), std::max(0, picture.Height()), QImage::Format_RGB32);
    // A zero width or height, or a failed allocation, gives a null image, on which no painter
    // could be opened.
    if (img.isNull()) return img;
    img.fill(Qt::white);
    if (picture.Objects) {
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        Render(p, *picture.Objects, 0);
    }
    return img;
}

std::shared_ptr<Picture> PictureDe(const QImage& image) {
    auto pic = Picture::NewPicture(image.width(), image.height(), 32);
    // A null image still returns whatever NewPicture made of its size, with no pixels copied.
    if (!pic || image.isNull()) return pic;
    QImage rgb(image.size(), QImage::Format_RGB32);
    // The white ground shows through where the image is not opaque: a fully transparent pixel
    // becomes white.
    rgb.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read below.
        QPainter p(&rgb);
        p.drawImage(0, 0, image);
    }
    // Copied row by row into the picture's packed pixels: at width 10, row 3 starts at index 30.
    // The cast makes the product a size_t, so it cannot overflow an int.
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(rgb.constScanLine(y)), rgb.width(),
                    pic->Bits() + static_cast<size_t>(y) * rgb.width());
    return pic;
}

} // namespace

QImage ToQImage(const Picture& picture) {
    NoterDessin(AppelDessin::Surface);
    return ServiceBoiteAOutils([&] { return ImageDe(picture); });
}

std::shared_ptr<Picture> FromQImage(const QImage& image) {
    NoterDessin(AppelDessin::Surface);
    return ServiceBoiteAOutils([&] { return PictureDe(image); });
}

} // namespace platform
