#pragma once
// The on/off lamp of the oscilloscope panel: the "on" picture while `marche`, else the
// "off" picture, at its own size in the top-left corner.
#include <QWidget>

class CVoyantMarcheArret : public QWidget {
public:
    explicit CVoyantMarcheArret(QWidget* parent = nullptr);

    bool marche() const { return pMarche; }
    // A change repaints the lamp; the same value does nothing.
    void SetMarche(bool v);
    // Paints since the lamp was made (for the tests).
    int NombreDessins() const { return dessins; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool pMarche = false;
    int dessins = 0;
};
