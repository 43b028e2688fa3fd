#pragma once
// The small picture toggle of the equivalent-dipole panel: released it asks for the
// Thevenin form and shows the Norton picture (what a click brings); pressed it asks
// for the Norton form and shows the Thevenin picture. A click raises Action once; a
// press released outside changes nothing. A grey rounded outline shows the hover.
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <functional>

class CBoutonTheveninNorton : public QWidget {
public:
    explicit CBoutonTheveninNorton(QWidget* parent = nullptr);

    // The two pictures, each loaded once: the Norton circuit (shown released) and the
    // Thevenin circuit (shown pressed).
    static const QPixmap& ImageMEN();
    static const QPixmap& ImageMET();

    std::function<void()> Action;

    bool Value() const { return enfonce; }
    bool Survole() const { return survole; }
    // Back to released, with its picture; no Action.
    void Reset();
    // The picture of the present state again, then Action; the state is kept.
    void Clic();
    // Prepares the drawn picture from `picture` and sets the help tag; a null picture
    // leaves the button without one.
    void SetImage(const QPixmap& picture);
    const QImage& ImageBouton() const { return imageBouton; }

    bool Event_MouseDown(int x, int y);
    void Event_MouseUp(int x, int y);
    void Event_MouseEnter();
    void Event_MouseExit();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QImage imageBouton;
    bool enfonce = false;
    bool survole = false;
};
