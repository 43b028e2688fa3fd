#pragma once
// A drawing that blinks over the canvas: shown four times for 500 ms with 500 ms
// between, then the canvas is told that the blinking is over.
#include <memory>

#include "editor/CAnimateur2D.h"

class CTimerAnimateur;

class CAnimateur2DClignotant : public CAnimateur2D {
public:
    CAnimateur2DClignotant();
    ~CAnimateur2DClignotant() override;
    void Initialisation(std::shared_ptr<platform::Object2D> dessin, std::shared_ptr<CRectangle> rectangle, int x,
                        int y, CCanvasSchema* canvas) override;
    void Reset() override;
    virtual void ClignotementTermine();
    CTimerAnimateur* Timer() const { return monTimer.get(); }

private:
    std::unique_ptr<CTimerAnimateur> monTimer;
};
