#pragma once
// What the oscilloscope asks of its panel (the oscilloscope panel implements it). The
// instrument calls these only while the panel is shown.
#include <memory>
#include <string>

#include "core/IConteneurInstrument.h"
#include "platform/Group2D.h"

namespace platform {
class Picture;
}

class IConteneurOscilloscope : public IConteneurInstrument {
public:
    // A new screen picture: the canvas shows it, with no hot rectangle yet.
    virtual void SetImageEcran(std::shared_ptr<platform::Picture> image) = 0;
    // The screen changed (nullptr: the same picture object): canvas, hot rectangles,
    // lamp, channel buttons and cursor button follow.
    virtual void EcranModifie(std::shared_ptr<platform::Picture> image) = 0;
    // The drawing of the shown cursors and of their label in canvas pixels, or nullptr.
    virtual platform::Group2DPtr Rep2DCurseurs() const = 0;
    // A quantity was renamed: the channel button that showed it follows.
    virtual void ChangementNotationOscillogramme(const std::string& ancienne, const std::string& nouvelle) = 0;

protected:
    ~IConteneurOscilloscope() = default;
};
