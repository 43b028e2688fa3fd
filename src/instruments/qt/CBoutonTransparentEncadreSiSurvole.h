#pragma once
// A small picture button with no face of its own: it paints its picture, a rounded
// frame while the mouse is over it, and raises Action when a click is released
// inside it. The frame is state (`survole`) painted in the paint event.
#include <QPixmap>
#include <QWidget>

#include <functional>

class CBoutonTransparentEncadreSiSurvole : public QWidget {
public:
    explicit CBoutonTransparentEncadreSiSurvole(QWidget* parent = nullptr);

    // Raised after a release inside the button.
    std::function<void()> Action;

    bool survole = false;
    // The button's picture; null for none.
    QPixmap monImage;

    // The mouse, in button coordinates (the Qt handlers call these).
    void Event_MouseEnter();
    void Event_MouseExit();
    bool Event_MouseDown(int x, int y);
    void Event_MouseUp(int x, int y);

protected:
    // The hover frame: #CCCCCC, 2 pixels, rounded 5 x 5.
    virtual void DessinerEncadrement(class QPainter& g);

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};
