#pragma once
#include <memory>

#include "platform/Picture.h"
#include "platform/RectShape.h"

namespace platform {

// A bitmap placed by its centre (X, Y), drawn at Scale; Width and Height are the picture's.
class PixmapShape : public RectShape {
public:
    explicit PixmapShape(std::shared_ptr<Picture> image) : Image(std::move(image)) {
        if (Image) { Width = Image->Width(); Height = Image->Height(); SourceWidth = Width; SourceHeight = Height; }
    }
    // A copy that shows the same picture.
    std::shared_ptr<Object2D> Clone() const override { return std::make_shared<PixmapShape>(*this); }
    // Equal when the other fields are and both show the same picture.
    bool operator==(const PixmapShape&) const = default;
    std::shared_ptr<Picture> Image;
    double SourceLeft = 0.0;
    double SourceTop = 0.0;
    double SourceWidth = 0.0;
    double SourceHeight = 0.0;
};

} // namespace platform
