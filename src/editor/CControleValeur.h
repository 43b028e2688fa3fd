#pragma once
// The frequency strip: a slider track that shows the value's place within its decade
// and two zones that divide or multiply it by 10. It proposes new values through
// ValeurModifiee (the zones a change of decade through DecadeModifiee, when handled)
// and shows only what its owner gives it back (SetValeur).
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "geometry/CPosition.h"
#include "geometry/CRectangle.h"

class CControleValeur : public QWidget {
public:
    explicit CControleValeur(QWidget* parent = nullptr);
    void Event_Open();
    bool Event_MouseDown(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    void NouvelleImage();
    void SetValeur(double v);

    std::function<void(double)> ValeurModifiee;
    // Raised instead of ValeurModifiee by the divide-by-10 (-1) and multiply-by-10 (+1)
    // zones when handled: the owner moves its own value by that many decades.
    std::function<void(int32_t)> DecadeModifiee;

    double Valeur() const { return valeur; }
    double XCurseur() const { return xCurseur; }
    double Vmin() const { return vmin; }
    double Vmax() const { return vmax; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage Dessiner(int zoneFoncee) const;
    bool SurCurseur(int x, int y) const;

    double valeur = 0.0;
    const QImage* imageControles = nullptr;
    double xCurseur = 205.0;
    CRectangle rectSur10{15, 2, 53, 16};
    CRectangle rectFois10{85, 2, 53, 16};
    int xmin = 160;
    int xmax = 250;
    double vmin = 1.0;
    double vmax = 10.0;
    double echelle = 0.1;
    int xDrag = 0;
    bool dragEnCours = false;
    bool suivi = false;
    // A press being handled, and a release that came while it was.
    bool pressionEnCours = false;
    std::optional<QPoint> relacheeEnAttente;
    QImage imageControleFSur10Fonce;
    QImage imageControleFFois10Fonce;
    QImage imageControlesNormale;
};
