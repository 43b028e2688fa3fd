/*
 * Creates pictures and gives access to their pixels, one 32-bit word each, row after row. The
 * depth set at construction decides the rest: 0 makes an Objects group and leaves the pixel array
 * empty, so SetPixel and Transform change nothing. NewPicture reports a refusal as nullptr, where
 * the constructor raises negative sizes to 0 and lets bad_alloc through.
 */
#include "platform/Picture.h"

#include <limits>
#include <new>

#include "platform/Graphics.h"
#include "platform/Group2D.h"

namespace platform {

Picture::Picture(int width, int height, int depth)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height), depth_(depth) {
    if (depth_ == 0) {
        Objects = std::make_shared<Group2D>();
    } else {
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xFFFFFFFFu);
    }
}

// Defined here because destroying graphics_ needs the complete Graphics type, which the header
// only declares.
Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::NewPicture(int width, int height, int depth) {
    if (width < 0 || height < 0) return nullptr;
    // Refuse sizes beyond 2^28 pixels (1 GiB of pixels): no picture of the system comes near.
    if (depth != 0 && static_cast<long long>(width) * height > (1LL << 28)) return nullptr;
    try {
        return std::make_shared<Picture>(width, height, depth);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Color Picture::Pixel(int x, int y) const {
    if (depth_ == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return Color();
    // In a picture 10 wide, x 3 and y 2 give index 23.
    uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
    return Color(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p));
}

void Picture::SetPixel(int x, int y, Color c) {
    if (depth_ == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] =
        0xFF000000u | (uint32_t(c.red) << 16) | (uint32_t(c.green) << 8) | uint32_t(c.blue);
}

void Picture::Transform(const std::array<int, 256>& map) { Transform(map, map, map); }

void Picture::Transform(const std::array<int, 256>& redMap, const std::array<int, 256>& greenMap,
                        const std::array<int, 256>& blueMap) {
    // Clamped before packing: an entry of 300 would otherwise spill into the neighbouring channel.
    auto clamp = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    for (uint32_t& p : pixels_) {
        uint32_t r = clamp(redMap[(p >> 16) & 0xFF]);
        uint32_t g = clamp(greenMap[(p >> 8) & 0xFF]);
        uint32_t b = clamp(blueMap[p & 0xFF]);
        p = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}

} // namespace platform
