#pragma once
// The text caret: a vertical bar, one pixel wide, grey, laid over the document
// canvas of a view, that blinks while a text is edited. Its place in the text
// picture (x, y) plus its origin (X0, Y0, the picture's top-left corner in view
// coordinates) gives its end points in view coordinates. The view draws the bar
// from X1, Y1, X2, Y2 while Visible holds, and tells where its canvas lies.
#include <cstdint>
#include <functional>
#include <memory>

#include "documents/CPositionCaractere.h"
#include "platform/Color.h"

class CTimerCurseurTexte;

class CCurseurTexte {
public:
    CCurseurTexte();
    virtual ~CCurseurTexte();
    CCurseurTexte(const CCurseurTexte&) = delete;
    CCurseurTexte& operator=(const CCurseurTexte&) = delete;

    // Where the document canvas lies in the view that holds the caret.
    struct ZoneCanvas {
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    // Given by the view: false when it has no document canvas.
    std::function<bool(ZoneCanvas&)> canvasDoc;
    // Called when the bar moves, shows or hides, so that the view repaints it.
    std::function<void()> Changement;

    // The bar, in view coordinates.
    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;
    bool Visible = true;
    platform::Color BorderColor = platform::Color(0x77, 0x77, 0x77);
    int32_t BorderWidth = 1;

    std::unique_ptr<CTimerCurseurTexte> monTimer;
    bool clignotant = false;
    int32_t x = 0;
    int32_t y = 0;
    int32_t numLigne = 0;
    int32_t numCaractere = 0;
    int32_t positionDansTexte = 0;
    int32_t hauteur = 0;
    int32_t X0 = 0;
    int32_t Y0 = 0;

    // Opening: hidden, grey, with a timer that is off. Closing drops the timer.
    virtual void Event_Open();
    virtual void Event_Close();
    virtual void Menage();
    // One blink step: inverts the visibility while the bar lies strictly inside the
    // canvas, hides it otherwise.
    virtual void TopTimer();
    virtual void Clignoter();
    virtual void Arreter();
    virtual bool EstClignotant() const { return clignotant; }
    virtual void SetPosition(int32_t position, int32_t ligne, int32_t numero, int32_t px, int32_t py);
    virtual void SetPosition(const CPositionCaractere& p);
    virtual void SetOrigine(int32_t x0, int32_t y0);
    virtual void DeplacementOrigine(int32_t dx, int32_t dy);

private:
    void PlacerBarre();
    void SetVisible(bool visible);
};
