#pragma once
// The 10-pixel splitter between the outline list and the page area of a document
// view. A press keeps its x; each drag step with the pointer's movement since the
// press (other than 0) asks the view whether it may move by that much, and on yes the
// splitter moves its own left edge by the same amount, so that it stays under the
// pointer. The view lays out the list and the page area for the move.
#include <QImage>
#include <QWidget>

#include <functional>

class CSeparateurPlanDoc2D : public QWidget {
public:
    explicit CSeparateurPlanDoc2D(QWidget* parent = nullptr);

    // The view's answer to a move of dx pixels (positive to the right).
    std::function<bool(int dx)> DragSeparateurVertical;

    int xDown = 0;
    QImage imageSeparateur;

    // The grip picture of every splitter of the program.
    static QImage ImageGrip();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
