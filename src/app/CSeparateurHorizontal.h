#pragma once
// The 10-pixel splitter under a panel of a column. A press keeps its y; each drag asks
// the host to move the boundary by the pointer's movement since the press, and the
// splitter follows when the host accepts.
#include <QImage>
#include <QWidget>

#include <cstdint>

class CSeparateurHorizontal : public QWidget {
    Q_OBJECT
public:
    explicit CSeparateurHorizontal(QWidget* parent = nullptr);

    QImage imageSeparateur;
    int yDown = 0;
    // The column (1 or 2) whose splitters hold this one; set by the window.
    int32_t numeroColonne = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
