#include "editor/FenetreMessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>

#include "editor/ConteneurMessagesIndependant.h"

int FenetreMessage::ouvertes = 0;

int FenetreMessage::NombreOuvertes() { return ouvertes; }

FenetreMessage::FenetreMessage() : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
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
}

void FenetreMessage::Placer() {
    // Staggered: each window opened while others are open stands a step lower and
    // further right than the last of them, and starts again at the top left of the
    // screen's free area when it would leave it.
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const QRect libre = ecran != nullptr ? ecran->availableGeometry() : QRect(0, 0, 800, 600);
    QPoint coin = libre.topLeft() + QPoint(kPasDecalage * 2, kPasDecalage * 2);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* autre = dynamic_cast<FenetreMessage*>(w); autre != nullptr && autre != this && autre->isVisible())
            if (autre->pos().y() + kPasDecalage >= coin.y()) coin = autre->pos() + QPoint(kPasDecalage, kPasDecalage);
    if (coin.x() + width() > libre.right() || coin.y() + height() > libre.bottom())
        coin = libre.topLeft() + QPoint(kPasDecalage * 2, kPasDecalage * 2);
    move(coin);
}

void FenetreMessage::resizeEvent(QResizeEvent*) {
    afficheurMessage->setGeometry(20, 7, std::max(0, width() - 40), std::max(0, height() - 49));
    PushButtonOK->move((width() - 80) / 2, height() - 32);
}

void FenetreMessage::closeEvent(QCloseEvent* e) {
    TimerFermeture->stop();
    afficheurMessage->TimerIcone->stop();
    --ouvertes;
    QWidget::closeEvent(e);
}
