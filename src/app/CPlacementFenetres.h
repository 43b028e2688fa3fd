#pragma once
// Keeps every window of the program inside the available area of its screen (the
// screen less its panels and docks). Installed once on the application, it sees
// every window just before it appears, whichever layer made it (the circuit window,
// reports, help, preferences, dialogs, message boxes, the waiting window, the
// instruments' dialogs): a window is given an explicit position, so that no window
// manager places it elsewhere, its frame is shrunk to the area when it is larger
// (down to its minimum size), and it is moved back inside the area.
#include <QObject>
#include <QRect>

class QWidget;

class CPlacementFenetres : public QObject {
    Q_OBJECT
public:
    // Watches every window that appears from now on; once per application.
    static void Installer();
    // Stops watching (tests).
    static void Desinstaller();

    // The available area of the screen the window is on (the primary one when it is
    // on none), in global coordinates.
    static QRect ZoneDisponible(const QWidget* fenetre);
    // Places the window in that area: a window that was never placed (the window
    // manager's default placement) stands centred over its window when it is a dialog
    // that has one, else centred in the area, shifted down and right for each other
    // window of its class already shown; then its frame is fitted into the area.
    static void PlacerDansEcran(QWidget* fenetre);
    // The rectangle a frame of that size takes when it is moved inside the area, at
    // the position asked for or as near to it as the area allows.
    static QRect RectangleDansZone(const QRect& cadre, const QRect& zone);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // The width of the frame the window system draws around a window, estimated from
    // a window already shown (left, top, right, bottom).
    static QMargins MargesCadre(const QWidget* fenetre);
};
