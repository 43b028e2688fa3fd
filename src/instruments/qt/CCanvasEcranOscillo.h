#pragma once
// The screen canvas of the oscilloscope panel: a hot-rectangle canvas whose hover
// highlight shows through a copy of the screen with its grid area left unfilled, and
// which hands the keyboard focus to its panel when the mouse enters it.
#include <functional>
#include <memory>

#include "graphs/qt/CCanvasSelecteurRectangle.h"

class CCanvasEcranOscillo : public CCanvasSelecteurRectangle {
public:
    explicit CCanvasEcranOscillo(QWidget* parent = nullptr);

    // The picture under the highlights (made on demand, kept until Invalider).
    std::function<std::shared_ptr<platform::Picture>()> sourceSurbrillance;
    std::function<void()> MouseEnter;
    void Invalider() { copie.reset(); }

protected:
    std::shared_ptr<platform::Picture> SourceSurbrillance() const override;
    void enterEvent(QEnterEvent* e) override;

private:
    mutable std::shared_ptr<platform::Picture> copie;
};
