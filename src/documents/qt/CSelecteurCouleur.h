#pragma once
// A colour swatch: shows a colour framed in grey; a click opens the colour picker on
// it and, when the user confirms a colour (the same one included), shows it and
// raises CouleurChangee. Setting the colour from code raises nothing. A new swatch
// shows white.
#include <QWidget>

#include <functional>
#include <optional>

#include "platform/Color.h"

class CSelecteurCouleur : public QWidget {
    Q_OBJECT
public:
    explicit CSelecteurCouleur(QWidget* parent = nullptr);
    platform::Color Couleur() const { return pCouleur; }
    // Shows the colour without raising CouleurChangee.
    void SetCouleur(platform::Color c);
    // The user picked a colour: shows it and raises CouleurChangee.
    void ChoisirCouleur(platform::Color c);

    // The system colour picker, on the current colour; nothing when cancelled.
    // Replaceable, so that a test can answer it.
    static std::function<std::optional<platform::Color>(platform::Color courante, QWidget* parent)> selectColor;
    static void SelectColorParDefaut();

signals:
    void CouleurChangee(platform::Color c);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    platform::Color pCouleur{255, 255, 255};
};
