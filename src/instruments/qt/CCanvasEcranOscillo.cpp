/*
 * Fetches the highlight picture on demand, keeps it in copie for later calls, and reports each
 * mouse entry through MouseEnter after the base class has handled it.
 */
#include "instruments/qt/CCanvasEcranOscillo.h"

CCanvasEcranOscillo::CCanvasEcranOscillo(QWidget* parent) : CCanvasSelecteurRectangle(parent) {
    setFocusPolicy(Qt::NoFocus);
}

std::shared_ptr<platform::Picture> CCanvasEcranOscillo::SourceSurbrillance() const {
    // A null result is not remembered: the base class's picture serves, and the next call asks
    // again.
    if (!copie && sourceSurbrillance) copie = sourceSurbrillance();
    return copie ? copie : CCanvasSelecteurRectangle::SourceSurbrillance();
}

void CCanvasEcranOscillo::enterEvent(QEnterEvent* e) {
    CCanvasSelecteurRectangle::enterEvent(e);
    if (MouseEnter) MouseEnter();
}
