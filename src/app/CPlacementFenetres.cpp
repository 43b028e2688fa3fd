#include "app/CPlacementFenetres.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <typeinfo>

namespace {

// The shift of each further window of a class on its default placement, and how many
// shifts before the next one starts again from the first place.
constexpr int kDecalage = 24;
constexpr int kDecalagesMax = 8;

bool EstFenetrePlacee(const QWidget* w) {
    if (w == nullptr || !w->isWindow()) return false;
    switch (w->windowType()) {
    // Menus, lists of choices and tips place themselves beside what opened them.
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
    case Qt::SubWindow:
    case Qt::ForeignWindow:
        return false;
    default:
        return true;
    }
}

} // namespace

void CPlacementFenetres::Installer() {
    if (qApp == nullptr || qApp->findChild<CPlacementFenetres*>(QString(), Qt::FindDirectChildrenOnly)) return;
    // The filter is a child of the application, found again by the test above.
    auto* filtre = new CPlacementFenetres;
    filtre->setParent(qApp);
    qApp->installEventFilter(filtre);
}

void CPlacementFenetres::Desinstaller() {
    if (qApp == nullptr) return;
    delete qApp->findChild<CPlacementFenetres*>(QString(), Qt::FindDirectChildrenOnly);
}

QRect CPlacementFenetres::ZoneDisponible(const QWidget* fenetre) {
    QScreen* ecran = fenetre != nullptr ? fenetre->screen() : nullptr;
    if (ecran == nullptr) ecran = QGuiApplication::primaryScreen();
    return ecran != nullptr ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
}

QMargins CPlacementFenetres::MargesCadre(const QWidget* fenetre) {
    auto marges = [](const QWidget* w) {
        const QRect g = w->geometry();
        const QRect f = w->frameGeometry();
        return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    };
    if (fenetre->frameGeometry() != fenetre->geometry()) return marges(fenetre);
    // Not framed yet: the frame of another window shown, when the window system draws one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != fenetre && w->isVisible() && EstFenetrePlacee(w) && w->frameGeometry() != w->geometry())
            return marges(w);
    return QMargins();
}

QRect CPlacementFenetres::RectangleDansZone(const QRect& cadre, const QRect& zone) {
    QRect r = cadre;
    // Too wide or too high: the top left corner (the title bar) stays in the area.
    const int x = r.width() >= zone.width() ? zone.left()
                                             : std::clamp(r.left(), zone.left(), zone.right() + 1 - r.width());
    const int y = r.height() >= zone.height() ? zone.top()
                                               : std::clamp(r.top(), zone.top(), zone.bottom() + 1 - r.height());
    r.moveTopLeft(QPoint(x, y));
    return r;
}

void CPlacementFenetres::PlacerDansEcran(QWidget* fenetre) {
    if (!EstFenetrePlacee(fenetre)) return;
    const QRect zone = ZoneDisponible(fenetre);
    const QMargins marges = MargesCadre(fenetre);
    const QSize cadreMax = zone.size().shrunkBy(marges);

    // A window larger than the area shrinks to it, down to its minimum size.
    QSize taille = fenetre->size();
    const QSize ajustee = taille.boundedTo(cadreMax).expandedTo(fenetre->minimumSize());
    if (ajustee != taille) {
        fenetre->resize(ajustee);
        taille = fenetre->size();
    }
    QRect cadre(fenetre->pos(), taille.grownBy(marges));

    // A window the window manager would place: a dialog stands centred over the window
    // it belongs to; any other window centred in the area, each further one of its
    // class shown a step lower and further right.
    if (!fenetre->testAttribute(Qt::WA_Moved)) {
        if (qobject_cast<QDialog*>(fenetre) != nullptr && fenetre->parentWidget() != nullptr) {
            cadre.moveCenter(fenetre->parentWidget()->window()->frameGeometry().center());
        } else {
            int autres = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != fenetre && w->isVisible() && typeid(*w) == typeid(*fenetre)) ++autres;
            const int decalage = kDecalage * (autres % kDecalagesMax);
            cadre.moveCenter(zone.center());
            cadre.translate(decalage, decalage);
        }
    }
    const QRect place = RectangleDansZone(cadre, zone);
    // An explicit position, even where it does not change, so that the window manager
    // keeps it.
    if (place.topLeft() != fenetre->pos() || !fenetre->testAttribute(Qt::WA_Moved)) fenetre->move(place.topLeft());
}

bool CPlacementFenetres::eventFilter(QObject* objet, QEvent* evenement) {
    // The show event of a window comes before the window system shows it.
    if (evenement->type() == QEvent::Show && !evenement->spontaneous() && objet->isWidgetType()) {
        auto* w = static_cast<QWidget*>(objet);
        if (EstFenetrePlacee(w)) PlacerDansEcran(w);
    }
    return QObject::eventFilter(objet, evenement);
}
