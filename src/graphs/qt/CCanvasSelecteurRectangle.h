#pragma once
// A canvas that shows one picture with hot rectangles over it. While active, the
// rectangle under the mouse is highlighted in yellow, a press on a clickable one
// (reference 0 or more) is reported with its reference, and a press on a draggable
// one (negative reference) or on the free picture starts a drag reported as relative
// moves, optionally held to one axis with Shift. A press with Ctrl or Alt held is
// always reported on its own. While inactive the canvas only shows its picture and
// passes the mouse on. The highlight is state: it is painted in the paint event.
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/CRectangle.h"

namespace platform {
class Graphics;
class Picture;
}

class CCanvasSelecteurRectangle : public QWidget {
public:
    explicit CCanvasSelecteurRectangle(QWidget* parent = nullptr);
    ~CCanvasSelecteurRectangle() override;

    // ---- events raised to the panel (a missing handler does nothing)
    std::function<void(int32_t reference)> RectangleClique;
    std::function<void(int32_t dx, int32_t dy)> DragSouris;
    std::function<void(int32_t dx, int32_t dy)> FinDragSouris;
    std::function<bool(int32_t x, int32_t y)> MouseDown;
    std::function<void(int32_t x, int32_t y)> MouseDrag;
    std::function<void(int32_t x, int32_t y)> MouseUp;
    std::function<void(int32_t x, int32_t y)> MouseMove;
    std::function<void()> MouseExit;
    std::function<void(platform::Graphics& g)> FinDessin;
    std::function<void(int32_t x, int32_t y)> MouseDownOptionKey;

    // Installs a picture (nullptr keeps the current one) and the hot rectangles, sets
    // `actif` and repaints the whole canvas.
    void Initialisation(const std::vector<std::shared_ptr<CRectangle>>& rectangles,
                        std::shared_ptr<platform::Picture> image, bool actif);
    std::shared_ptr<platform::Picture> GetImage() const { return imageCanvas; }
    // Moves the hot rectangle with the same negative reference and rebuilds its highlight.
    void RectangleDeDragDeplace(const CRectangle& r);

    bool actif() const { return pActif; }
    void setActif(bool v);
    // The hot rectangles kept (clipped to the canvas), in order.
    const std::vector<std::shared_ptr<CRectangle>>& Rectangles() const { return rect; }
    // The hovered rectangle, or nullptr.
    std::shared_ptr<CRectangle> RectangleSurvole() const { return rectangleSurvole; }
    int32_t referenceRectangleDrague = 0;

    // ---- the mouse, in canvas pixels (the Qt handlers call these)
    void Event_MouseMove(int32_t x, int32_t y);
    void Event_MouseExit();
    bool Event_MouseDown(int32_t x, int32_t y, Qt::KeyboardModifiers m);
    void Event_MouseDrag(int32_t x, int32_t y, Qt::KeyboardModifiers m);
    void Event_MouseUp(int32_t x, int32_t y);

    // The colours of a highlight box and of its frame.
    static constexpr QRgb kJaune = 0xFFFFDD00;
    static constexpr QRgb kCadre = 0xFFC6B639;

protected:
    // The picture whose content shows through a highlight; the installed one by
    // default. A panel whose picture has a background of its own gives another one.
    virtual std::shared_ptr<platform::Picture> SourceSurbrillance() const { return imageCanvas; }
    int32_t NumeroRectangleContenantLePoint(int32_t x, int32_t y) const;
    QImage ImageDuRectangleSurvole(const CRectangle& r) const;

    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void ChangerSurvol(int32_t n);
    void RepeindreRectangle(const std::shared_ptr<CRectangle>& r);

    std::shared_ptr<platform::Picture> imageCanvas;
    std::vector<std::shared_ptr<CRectangle>> rect;
    int32_t numeroRectangleSurvole = -1;
    std::shared_ptr<CRectangle> rectangleSurvole;
    bool pActif = false;
    std::vector<QImage> imageRect;
    int32_t xDrag = 0;
    int32_t yDrag = 0;
    bool dragEnCours = false;
    bool dragAvecContrainte = false;
    bool dragHorizontal = false;
    // The press was claimed: the moves and the release that follow are ours.
    bool presseSuivie = false;
};
