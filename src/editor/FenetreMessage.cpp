#include "editor/FenetreMessage.h"

#include <QCloseEvent>
#include <QPushButton>

#include "editor/ConteneurMessagesIndependant.h"

int FenetreMessage::ouvertes = 0;

int FenetreMessage::NombreOuvertes() { return ouvertes; }

FenetreMessage::FenetreMessage() : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("FenetreMessage");
    setWindowTitle("");
    setMinimumSize(64, 64);
    resize(402, 169);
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
    ++ouvertes;
    show();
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
