/*
 * A message window that shows itself when constructed and deletes itself when closed, by OK, the
 * title bar or the timer. It must therefore be made with new, and a plain pointer to it is not
 * valid for long after the closing. The constructor places it before and after show, and ouvertes
 * counts it from there until closeEvent.
 */
#include "editor/FenetreMessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

#include "editor/ConteneurMessagesIndependant.h"

int FenetreMessage::ouvertes = 0;

int FenetreMessage::NombreOuvertes() { return ouvertes; }

FenetreMessage::FenetreMessage(QWidget* fenetre)
    : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    QWidget* active = QApplication::activeWindow();
    // An active message window is not taken as the window spoken for, as it soon closes; the new
    // one then goes over the screen's centre.
    if (fenetre == nullptr && dynamic_cast<FenetreMessage*>(active) == nullptr) fenetre = active;
    fenetreDuMessage = fenetre != nullptr ? fenetre->window() : nullptr;
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FenetreMessage");
    setWindowTitle("");
    // Not resizable by the user: the window keeps the size the message gives it.
    setFixedSize(402, 169);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    afficheurMessage = new ConteneurMessagesIndependant(this);
    afficheurMessage->setGeometry(20, 7, 362, 120);
    PushButtonOK = new QPushButton("OK", this);
    PushButtonOK->setObjectName("PushButtonOK");
    PushButtonOK->setGeometry(161, 137, 80, 20);
    PushButtonOK->setDefault(true);
    PushButtonOK->setAutoDefault(true);
    QObject::connect(PushButtonOK, &QPushButton::clicked, this, [this] { close(); });
    TimerFermeture = new QTimer(this);
    TimerFermeture->setInterval(15000);
    QObject::connect(TimerFermeture, &QTimer::timeout, this, [this] { close(); });
    TimerFermeture->start();
    Placer();
    ++ouvertes;
    show();
    // Shown, it has the frame the window system gives it: placed with it.
    Placer();
}

void FenetreMessage::Placer() {
    // The QPointer is null once that window is destroyed; a hidden window is treated the same way.
    QWidget* fenetre = fenetreDuMessage.data();
    if (fenetre != nullptr && !fenetre->isVisible()) fenetre = nullptr;
    const QScreen* ecran = fenetre != nullptr ? fenetre->screen() : QGuiApplication::primaryScreen();
    if (ecran == nullptr) ecran = QGuiApplication::primaryScreen();
    const QRect libre = ecran != nullptr ? ecran->availableGeometry() : QRect(0, 0, 800, 600);
    // The frame is the window's own once shown; its size before.
    QRect cadre(QPoint(), isVisible() ? frameGeometry().size() : size());
    cadre.moveCenter(fenetre != nullptr ? fenetre->frameGeometry().center() : libre.center());
    const QPoint centre = cadre.topLeft();
    QPoint coin = centre;
    // With the centre position at (400, 300) and windows at (400, 300) and (422, 322), the corner
    // ends at (444, 344), in whichever order the list gives them.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* autre = dynamic_cast<FenetreMessage*>(w); autre != nullptr && autre != this && autre->isVisible())
            if (autre->pos().y() + kPasDecalage >= coin.y()) coin = autre->pos() + QPoint(kPasDecalage, kPasDecalage);
    cadre.moveTopLeft(coin);
    if (!libre.contains(cadre)) {
        cadre.moveTopLeft(centre);
        // A window over a corner of the screen: as near its centre as the free area allows.
        cadre.moveLeft(std::clamp(cadre.left(), libre.left(), std::max(libre.left(), libre.right() + 1 - cadre.width())));
        // The max keeps the upper bound from falling below the lower one, which std::clamp does
        // not allow, when the window is higher than the free area; its top edge then stays in
        // view.
        cadre.moveTop(std::clamp(cadre.top(), libre.top(), std::max(libre.top(), libre.bottom() + 1 - cadre.height())));
    }
    move(cadre.topLeft());
}

void FenetreMessage::resizeEvent(QResizeEvent*) {
    // Qt holds back the resize event of a hidden window until it is shown, so the children exist
    // by now. At 402 x 169 this gives the view 362 x 120 and the button (161, 137), as in the
    // constructor.
    afficheurMessage->setGeometry(20, 7, std::max(0, width() - 40), std::max(0, height() - 49));
    PushButtonOK->move((width() - 80) / 2, height() - 32);
}

void FenetreMessage::closeEvent(QCloseEvent* e) {
    // The deletion comes later, from the event loop, so both timers are stopped to keep them from
    // firing in between.
    TimerFermeture->stop();
    afficheurMessage->TimerIcone->stop();
    --ouvertes;
    QWidget::closeEvent(e);
}
