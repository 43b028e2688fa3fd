#pragma once
// An abstract drawing surface. Coordinates are pixels from the top left corner.
// The Qt backend (platform/qt) renders with QPainter; model code only calls this.
//
// Rectangles of the integer calls cover the pixels x .. x + w - 1 and y .. y + h - 1;
// outlines lie inside that box, PenWidth pixels thick. Lines and shapes are drawn
// without antialiasing (crisp, pixel-exact lines); text is antialiased.
#include <memory>
#include <string>

#include "platform/Color.h"

namespace platform {

class Object2D;
class Picture;

class Graphics {
public:
    virtual ~Graphics() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Pen and text state, kept between calls.
    Color ForeColor = Color(0, 0, 0);
    int PenWidth = 1;
    int PenHeight = 1;
    std::string TextFont = "System";
    double TextSize = 12.0;     // pixel size
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    // A shape (and, for a group, its items) with its origin moved to (x, y).
    virtual void DrawObject(const Object2D& shape, double x = 0, double y = 0) = 0;
    // A picture at (x, y), at its own size, or scaled into w x h when they are given.
    // A picture whose Transparent is 1 leaves the surface under its white pixels
    // as it was; a vector picture (depth 0) draws its Objects group.
    virtual void DrawPicture(const Picture& picture, int x, int y, int w = -1, int h = -1) = 0;
    // The part (sx, sy, sw, sh) of a picture, scaled into the rectangle (x, y, w, h).
    virtual void DrawPicture(const Picture& picture, int x, int y, int w, int h, int sx, int sy, int sw,
                             int sh) = 0;

    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawRect(int x, int y, int w, int h) = 0;
    virtual void FillRect(int x, int y, int w, int h) = 0;
    virtual void DrawOval(int x, int y, int w, int h) = 0;
    virtual void FillOval(int x, int y, int w, int h) = 0;
    virtual void DrawRoundRect(int x, int y, int w, int h, int cw, int ch) = 0;
    virtual void FillRoundRect(int x, int y, int w, int h, int cw, int ch) = 0;
    virtual void ClearRect(int x, int y, int w, int h) = 0;
    // A text with its left edge at x and its baseline at y.
    virtual void DrawString(const std::string& text, double x, double y) = 0;
    // The same within a wrap width: a width of 0 or less draws the text on one line;
    // otherwise the text is broken at spaces into lines no wider than wrapWidth (a
    // word wider than that on its own line), one TextHeight apart, or, when condense
    // is true, kept on one line and shortened with a trailing "…" to fit in wrapWidth.
    void DrawString(const std::string& text, double x, double y, double wrapWidth, bool condense = false);

    // Text measures in the current font, size and style.
    virtual double StringWidth(const std::string& text) = 0;
    virtual double TextAscent() = 0;
    virtual double TextHeight() = 0;
};

} // namespace platform
