/*
 * Shows a text with an icon that may blink, and fits the panel's height to the text.
 * AfficherMessage sets the text, measures it, asks the window for the difference in height, and
 * only then sets the icon and the blinking. The timer counts nbTopTimer down and switches
 * iconeMessage between saveIcone and none.
 */
#include "editor/ConteneurMessages.h"

#include <QCloseEvent>
#include <QPainter>

#include "core/App.h"
#include "editor/CChampTexte.h"
#include "editor/IFenetreInstruments.h"
#include "editor/ModuleIconesMessages.h"

ConteneurMessages::ConteneurMessages(QWidget* parent) : CConteneurInstrument(parent) {
    setObjectName("ConteneurMessages");
    aUneBarreDeTitre = true;
    caseFermetureVisible = true;
    resize(310, 120);
    champMessage = new CChampTexte(this);
    champMessage->setObjectName("champMessage");
    champMessage->setGeometry(5, 28, 300, 86);
    const int taille = App::TaillePolice() > 0 ? App::TaillePolice() : 12;
    champMessage->SetTailleTexte(taille);
    TimerIcone = new QTimer(this);
    TimerIcone->setInterval(600);
    QObject::connect(TimerIcone, &QTimer::timeout, this, [this] { TimerIcone_Action(); });
}

int ConteneurMessages::HauteurMinimum() const {
    // Once placed in its window: the text field's top and one line of text (the size
    // plus 3 pixels of spacing). Before, the design's 60 pixels.
    if (parentWidget() == nullptr) return 60;
    return 28 + champMessage->TailleTexte() + 3;
}

void ConteneurMessages::resizeEvent(QResizeEvent*) {
    // The field keeps 28 pixels above it and 6 below: a height of 120 leaves it 86.
    champMessage->setGeometry(5, 28, std::max(0, width() - 10), std::max(0, height() - 34));
}

bool ConteneurMessages::AfficherMessage(const std::string& texte, TypeMessage type, bool clignotant) {
    if (parentWidget() == nullptr) return false;
    champMessage->setPlainText(QString::fromStdString(texte));
    const int difference = champMessage->HauteurTexte() - champMessage->height();
    auto* fenetre = dynamic_cast<IFenetreInstruments*>(window());
    // A negative difference asks the window to shrink the panel, and a refusal is ignored since
    // the text fits anyway. A refused growth returns false, with the new text already in the field
    // but the icon unchanged.
    if (fenetre != nullptr && difference != 0 && !fenetre->AjustementHauteurConteneur(this, difference) &&
        difference > 0)
        return false;
    iconeMessage = (type == 1 || type == 2) ? type : 0;
    update(QRect(3, 3, 20, 20));
    if (!clignotant) {
        TimerIcone->stop();
    } else if (iconeMessage != 0) {
        nbTopTimer = 10;
        saveIcone = iconeMessage;
        TimerIcone->start();
    }
    return true;
}

void ConteneurMessages::TimerIcone_Action() {
    // Even counts show the icon and odd ones hide it. From 10 down to 0 that makes eleven ticks of
    // 600 ms, about 6.6 seconds, and the last one leaves the icon shown.
    iconeMessage = nbTopTimer % 2 == 0 ? saveIcone : 0;
    update(QRect(3, 3, 20, 20));
    if (nbTopTimer < 1) TimerIcone->stop();
    else --nbTopTimer;
}

void ConteneurMessages::Reset() {
    champMessage->clear();
    iconeMessage = 0;
    TimerIcone->stop();
    update();
}

void ConteneurMessages::DessinerConteneur(QPainter& p) {
    p.fillRect(QRect(0, 26, width(), height() - 26), Qt::white);
    CConteneurInstrument::DessinerConteneur(p);
    // Drawn last, so that nothing the base class paints covers it.
    ModuleIconesMessages::Dessiner(p, QRect(3, 3, 20, 20), iconeMessage);
}

void ConteneurMessages::closeEvent(QCloseEvent* e) {
    // No tick reaches a closed panel.
    TimerIcone->stop();
    CConteneurInstrument::closeEvent(e);
}
