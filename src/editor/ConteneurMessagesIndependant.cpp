/*
 * Shows a text under an icon that may blink, on a white ground it paints itself. Afficher changes
 * the height of the window that holds the view, not of the view; that window must pass its new
 * height on in its own layout, and resizeEvent then gives it to the text field.
 */
#include "editor/ConteneurMessagesIndependant.h"

#include <QPainter>

#include "editor/CChampTexte.h"
#include "editor/ModuleIconesMessages.h"
#include "platform/GardeBoiteAOutils.h"

ConteneurMessagesIndependant::ConteneurMessagesIndependant(QWidget* parent) : QWidget(parent) {
    setObjectName("afficheurMessage");
    resize(362, 120);
    ChampMessage = new CChampTexte(this);
    ChampMessage->setObjectName("ChampMessage");
    ChampMessage->setGeometry(0, 30, 362, 90);
    TimerIcone = new QTimer(this);
    TimerIcone->setInterval(600);
    QObject::connect(TimerIcone, &QTimer::timeout, this, [this] { TimerIcone_Action(); });
}

void ConteneurMessagesIndependant::resizeEvent(QResizeEvent*) {
    ChampMessage->setGeometry(0, 30, width(), std::max(0, height() - 30));
}

void ConteneurMessagesIndependant::Afficher(const std::string& texte, TypeMessage type, bool clignotant) {
    ChampMessage->setPlainText(QString::fromStdString(texte));
    // Negative when the text is lower than its field, which shrinks the window. A text 40 pixels
    // too high takes a window of 169 to 169 + 40 + 5 = 214.
    const int difference = ChampMessage->HauteurTexte() - ChampMessage->height();
    if (QWidget* fenetre = window(); fenetre != this) {
        // A window of fixed size (the message window, which the user cannot resize)
        // keeps it fixed at its new height.
        const QSize taille(fenetre->width(), fenetre->height() + difference + 5);
        // With equal minimum and maximum sizes, a plain resize would be held to the old size.
        if (fenetre->minimumSize() == fenetre->maximumSize()) fenetre->setFixedSize(taille);
        else fenetre->resize(taille);
    } else {
        resize(width(), height() + difference + 5);
    }
    iconeMessage = (type == 1 || type == 2) ? type : 0;
    update(kCanvasIcone);
    if (!clignotant) {
        TimerIcone->stop();
    } else if (iconeMessage != 0) {
        nbTopTimer = 10;
        saveIcone = iconeMessage;
        TimerIcone->start();
    }
}

void ConteneurMessagesIndependant::TimerIcone_Action() {
    // The count ends on 0, an even number, so the icon is left shown when the blinking stops.
    iconeMessage = nbTopTimer % 2 == 0 ? saveIcone : 0;
    update(kCanvasIcone);
    if (nbTopTimer < 1) TimerIcone->stop();
    else --nbTopTimer;
}

void ConteneurMessagesIndependant::paintEvent(QPaintEvent*) {
    // Painted whole when the memory is short (the toolkit is not exception-safe).
    platform::GardeBoiteAOutils garde;
    // Made after the guard, so it is destroyed, and its painting ended, while the guard still
    // stands.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The icon at its own size, centred in its 50 x 20 area.
    const QRect icone(kCanvasIcone.x() + (kCanvasIcone.width() - kTailleIcone) / 2,
                      kCanvasIcone.y() + (kCanvasIcone.height() - kTailleIcone) / 2, kTailleIcone, kTailleIcone);
    // The icon's corner falls at 6 + (50 - 20) / 2 = 21 and 4 + (20 - 20) / 2 = 4.
    ModuleIconesMessages::Dessiner(p, icone, iconeMessage);
}
