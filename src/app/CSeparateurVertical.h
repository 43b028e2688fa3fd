#pragma once
// The 10-pixel splitter between two columns. A press keeps its x; each drag asks the
// host (the nearest ancestor that is a FenetreAvecSeparateurs) to move by the pointer's
// movement since the press, and the splitter follows when the host accepts.
#include <QImage>
#include <QWidget>

class FenetreAvecSeparateurs;

class CSeparateurVertical : public QWidget {
    Q_OBJECT
public:
    explicit CSeparateurVertical(QWidget* parent = nullptr);

    int xDown = 0;
    QImage imageSeparateur;

    // The grip picture shared by both kinds of splitter: two grey discs and a light
    // stroke on a transparent 6 x 6 picture.
    static QImage ImageGrip();
    // The host of a splitter: its nearest ancestor that hosts splitters, or nullptr.
    static FenetreAvecSeparateurs* Hote(QWidget* separateur);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
