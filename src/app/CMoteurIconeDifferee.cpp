/*
 * Serves painting and pixmap requests through one path: TailleServie picks an offered size, Image
 * draws it or finds it in the cache, and pixmap shrinks the result when it is too large. The cache
 * is keyed by offered size and mode, so requests for 20 and 22 pixels both served by 24 cost one
 * drawing. Clones hold the same map through a shared pointer.
 */
#include "app/CMoteurIconeDifferee.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {
int gNombreDessins = 0;
} // namespace

CMoteurIconeDifferee::CMoteurIconeDifferee(QList<QSize> t, std::function<QPixmap(const QSize&)> d)
    : tailles(std::move(t)), dessin(std::move(d)), faites(std::make_shared<QMap<Cle, QPixmap>>()) {}

int CMoteurIconeDifferee::NombreDessins() { return gNombreDessins; }

QSize CMoteurIconeDifferee::TailleServie(const QSize& taille) const {
    // The first size covering both sides is the smallest one only because the list is increasing:
    // with 16, 32 and 64, a request for 20 gives 32 and one for 100 gives 64.
    for (const QSize& t : tailles)
        if (t.width() >= taille.width() && t.height() >= taille.height()) return t;
    return tailles.isEmpty() ? QSize() : tailles.back();
}

QPixmap CMoteurIconeDifferee::Image(const QSize& taille, QIcon::Mode mode) {
    const Cle cle{taille.width(), taille.height(), static_cast<int>(mode)};
    auto it = faites->find(cle);
    if (it != faites->end()) return *it;
    QPixmap p;
    if (mode == QIcon::Normal) {
        ++gNombreDessins;
        p = dessin ? dessin(taille) : QPixmap();
    } else {
        p = Image(taille, QIcon::Normal);
        // Styles need a QApplication; without one the Normal picture serves for this mode too.
        if (!p.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            const QPixmap faite = QApplication::style()->generatedIconPixmap(mode, p, &option);
            if (!faite.isNull()) p = faite;
        }
    }
    // A null picture is kept as well, so a drawing that gave nothing is not tried again.
    faites->insert(cle, p);
    return p;
}

QPixmap CMoteurIconeDifferee::pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State) {
    if (taille.isEmpty() || tailles.isEmpty()) return QPixmap();
    QPixmap p = Image(TailleServie(taille), mode);
    if (p.width() > taille.width() || p.height() > taille.height())
        p = p.scaled(taille, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return p;
}

void CMoteurIconeDifferee::paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State etat) {
    const QPixmap image = pixmap(rect.size(), mode, etat);
    p->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, image.size(), rect), image);
}

QSize CMoteurIconeDifferee::actualSize(const QSize& taille, QIcon::Mode, QIcon::State) {
    if (taille.isEmpty() || tailles.isEmpty()) return QSize();
    QSize t = TailleServie(taille);
    // Same shrinking rule as pixmap, worked out without drawing anything.
    if (t.width() > taille.width() || t.height() > taille.height()) t.scale(taille, Qt::KeepAspectRatio);
    return t;
}

QList<QSize> CMoteurIconeDifferee::availableSizes(QIcon::Mode, QIcon::State) { return tailles; }

QIconEngine* CMoteurIconeDifferee::clone() const { return new CMoteurIconeDifferee(*this); }

QString CMoteurIconeDifferee::key() const { return QStringLiteral("CMoteurIconeDifferee"); }
