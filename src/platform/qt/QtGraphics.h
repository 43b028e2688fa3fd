#pragma once
// The Qt backend of platform::Graphics: draws through a QPainter, either one of its
// own over a Picture's pixels, or one that a widget lends it in its paint event.
// Geometry is drawn without antialiasing (crisp lines, pixel-exact rectangles, the
// same pixels on every run); text is antialiased.
#include <QImage>

#include <memory>

#include "platform/Graphics.h"

class QPainter;

namespace platform {

class Object2D;
class Picture;

class QtGraphics : public Graphics {
public:
    // Draws through a painter owned by the caller (a widget's paint event); the
    // surface measures width x height, or the painter's device when they are omitted.
    explicit QtGraphics(QPainter* painter, int width = -1, int height = -1);
    // Draws into the pixels of a bitmap picture; finished when destroyed.
    explicit QtGraphics(Picture& picture);
    ~QtGraphics() override;
    QtGraphics(const QtGraphics&) = delete;
    QtGraphics& operator=(const QtGraphics&) = delete;

    QPainter* Painter() const { return painter_; }

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void DrawObject(const Object2D& shape, double x = 0, double y = 0) override;
    void DrawPicture(const Picture& picture, int x, int y, int w = -1, int h = -1) override;
    void DrawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy, int sw,
                     int sh) override;

    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRect(int x, int y, int w, int h) override;
    void FillRect(int x, int y, int w, int h) override;
    void DrawOval(int x, int y, int w, int h) override;
    void FillOval(int x, int y, int w, int h) override;
    void DrawRoundRect(int x, int y, int w, int h, int cw, int ch) override;
    void FillRoundRect(int x, int y, int w, int h, int cw, int ch) override;
    void ClearRect(int x, int y, int w, int h) override;
    using Graphics::DrawString;
    void DrawString(const std::string& text, double x, double y) override;

    double StringWidth(const std::string& text) override;
    double TextAscent() override;
    double TextHeight() override;

    // Renders a shape (a group with its items) with the painter's current transform.
    static void Render(QPainter& painter, const Object2D& shape);

private:
    void Prepare();

    QPainter* painter_ = nullptr;
    // The image before its painter: the painter ends before the image goes, also when
    // the construction throws.
    QImage image_;
    std::unique_ptr<QPainter> own_;
    int width_ = 0;
    int height_ = 0;
};

// The pixels of a bitmap picture as an image; white is made transparent when the
// picture's Transparent is 1. A vector picture is rendered on white.
QImage ToQImage(const Picture& picture);
// A 32-bit picture holding an image's pixels (composed over white where it is not opaque).
std::shared_ptr<Picture> FromQImage(const QImage& image);

} // namespace platform
