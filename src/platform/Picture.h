#pragma once
// A picture: either a 32-bit bitmap (RGB pixels, drawable through Graphics())
// or a vector picture (depth 0) whose content is its Objects group.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Color.h"

namespace platform {

class Graphics;
class Group2D;

class Picture {
public:
    // A bitmap of width x height pixels, white, at `depth` 32; depth 0 makes a vector picture.
    Picture(int width, int height, int depth = 32);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // A new picture, or nullptr when the size is negative or too large to allocate.
    static std::shared_ptr<Picture> NewPicture(int width, int height, int depth = 32);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Depth() const { return depth_; }

    // 0: drawn opaque; 1: white pixels are drawn as transparent.
    int Transparent = 0;

    // Pixel access of a bitmap (the RGBSurface); false for a vector picture.
    bool HasRGBSurface() const { return depth_ != 0; }
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    // Replaces every channel value v of every pixel by map[v] (one map for the three
    // channels, or one per channel); values outside 0..255 are clamped.
    void Transform(const std::array<int, 256>& map);
    void Transform(const std::array<int, 256>& redMap, const std::array<int, 256>& greenMap,
                   const std::array<int, 256>& blueMap);
    // Raw 0xFFRRGGBB pixels, row by row (for the drawing backend).
    uint32_t* Bits() { return pixels_.data(); }
    const uint32_t* Bits() const { return pixels_.data(); }

    // The vector content of a depth-0 picture.
    std::shared_ptr<Group2D> Objects;

    // A drawing surface over the bitmap. Drawing is flushed into the pixels when
    // the returned object is released. A vector picture (depth 0) has none: its
    // content is its Objects group, and this returns nullptr.
    std::unique_ptr<platform::Graphics> NewGraphics();
    // The picture's own drawing surface: the same object at every call, so that its
    // pen and text settings persist from one use to the next; each call draws into
    // the pixels at once. nullptr for a vector picture.
    platform::Graphics* Graphics();

private:
    std::unique_ptr<platform::Graphics> graphics_;
    int width_;
    int height_;
    int depth_;
    std::vector<uint32_t> pixels_;
};

} // namespace platform
