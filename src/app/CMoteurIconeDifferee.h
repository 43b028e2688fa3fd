#pragma once
// The engine of an icon whose pictures are drawn when they are first asked for, not
// when the icon is made: the application's icon, offered to the desktop at every size
// of a desktop icon theme, and the pictures of the tool bar. It offers the sizes it is
// given and draws one (by the function it is given) the first time a window or the
// desktop asks for it, then keeps it; icons copied from one another share what has
// been drawn. A size between those is the next larger one scaled down (the largest,
// when none is larger), as for an icon made of pictures; a mode other than Normal is
// made from the Normal picture by the style, once.
#include <QIconEngine>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QSize>

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

class CMoteurIconeDifferee : public QIconEngine {
public:
    // The sizes in increasing order; the drawing gives the picture of one of them.
    CMoteurIconeDifferee(QList<QSize> tailles, std::function<QPixmap(const QSize&)> dessin);

    QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override;
    void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State etat) override;
    QSize actualSize(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State etat) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override { return tailles.isEmpty(); }

    // How many pictures the engines have drawn since the program started.
    static int NombreDessins();

private:
    // The offered size that serves a request of that size.
    QSize TailleServie(const QSize& taille) const;
    // The picture of an offered size in that mode, made the first time.
    QPixmap Image(const QSize& taille, QIcon::Mode mode);

    QList<QSize> tailles;
    std::function<QPixmap(const QSize&)> dessin;
    struct Cle {
        int largeur, hauteur, mode;
        bool operator<(const Cle& c) const {
            return std::tie(largeur, hauteur, mode) < std::tie(c.largeur, c.hauteur, c.mode);
        }
    };
    std::shared_ptr<QMap<Cle, QPixmap>> faites;
};
