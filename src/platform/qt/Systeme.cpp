// The desktop's highlight colour and screen size, through QtGui.
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <chrono>

#include "platform/Systeme.h"

namespace platform {

Color CouleurSurlignage() {
    // A palette needs the application object; without one a fixed blue is returned.
    if (!QGuiApplication::instance()) return Color(0, 120, 215);
    QColor c = QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return RGB(c.red(), c.green(), c.blue());
}

// Without an application or a screen the default TailleEcran is returned. The available area
// leaves out what the desktop reserves, such as a taskbar.
TailleEcran TailleEcranDisponible() {
    TailleEcran t;
    if (!QGuiApplication::instance()) return t;
    QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran) return t;
    QRect r = ecran->availableGeometry();
    t.largeur = r.width();
    t.hauteur = r.height();
    return t;
}

bool ToucheCommandeEnfoncee() {
    if (!QGuiApplication::instance()) return false;
    // On macOS, Qt reports the Command key as ControlModifier by default.
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
}

int32_t TicksSysteme() {
    using namespace std::chrono;
    // Sixtieths of a second: 1500 ms gives 90. The mask keeps the count non-negative as it wraps.
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<int32_t>((ms * 60 / 1000) & 0x7FFFFFFF);
}

} // namespace platform
