#include "app/FenetreAttenteResolution.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ModuleDialogues.h"
#include "platform/Beep.h"

FenetreAttenteResolution::FenetreAttenteResolution() {
    // Emitted by the worker, received on the GUI thread that owns this object.
    connect(this, &FenetreAttenteResolution::finSignalee, this, &FenetreAttenteResolution::Fin, Qt::QueuedConnection);
}

FenetreAttenteResolution::~FenetreAttenteResolution() { Detruire(); }

void FenetreAttenteResolution::Preparer(std::function<void()> arret) {
    Detruire();
    fin = false;
    fenetre = new QDialog(ModuleDialogues::gParent);
    fenetre->setObjectName("FenetreAttente");
    fenetre->setWindowTitle("Zandrup");
    fenetre->setModal(true);
    auto* colonne = new QVBoxLayout(fenetre);
    auto* texte = new QLabel(kTexte, fenetre);
    colonne->addWidget(texte);
    auto* roue = new QProgressBar(fenetre);
    roue->setRange(0, 0);   // busy indicator
    colonne->addWidget(roue);
    boutonArret = new QPushButton(kBoutonArret, fenetre);
    boutonArret->setObjectName("boutonArret");
    // Only a click stops: the button answers neither Return nor Enter, and takes no
    // focus, so that Space cannot press it either.
    boutonArret->setAutoDefault(false);
    boutonArret->setDefault(false);
    boutonArret->setFocusPolicy(Qt::NoFocus);
    auto* ligne = new QHBoxLayout();
    ligne->addStretch();
    ligne->addWidget(boutonArret);
    colonne->addLayout(ligne);
    // The button that was clicked, which lives as long as its window: a click that
    // reaches a window already taken down (and not yet deleted) finds it still.
    connect(boutonArret, &QPushButton::clicked, fenetre, [bouton = boutonArret, arret = std::move(arret)] {
        bouton->setEnabled(false);
        if (arret) arret();
    });
}

void FenetreAttenteResolution::SignalerFin() { emit finSignalee(); }

void FenetreAttenteResolution::Fin() {
    fin = true;
    if (fenetre != nullptr && fenetre->isVisible()) {
        // An end that overtakes the window's first turn of events still finds it shown.
        Affiche();
        fermetureParLaFin = true;
        fenetre->accept();
        fermetureParLaFin = false;
    }
}

void FenetreAttenteResolution::Affiche() {
    if (affichageSignale || !surAffichage) return;
    affichageSignale = true;
    surAffichage(*this);
}

void FenetreAttenteResolution::Attendre() {
    if (!fin && fenetre != nullptr) {
        affichageSignale = false;
        if (surAffichage) QTimer::singleShot(0, this, [this] { if (fenetre != nullptr) Affiche(); });
        // Only the end of the resolution ends the wait. While it lasts, the keys typed
        // are refused and its close box stops as Stop does (`eventFilter`).
        qApp->installEventFilter(this);
        struct Retrait {
            FenetreAttenteResolution* attente;
            ~Retrait() { qApp->removeEventFilter(attente); }
        } retrait{this};
        while (!fin) fenetre->exec();
    }
    Detruire();
}

bool FenetreAttenteResolution::eventFilter(QObject* cible, QEvent* e) {
    if (fenetre == nullptr) return false;
    // A window opened over this one (a message) has its keys.
    if (QWidget* modale = QApplication::activeModalWidget(); modale != nullptr && modale != fenetre) return false;
    switch (e->type()) {
    case QEvent::ShortcutOverride:
        // Taken as a key, so that no shortcut of a window behind runs either.
        e->accept();
        return true;
    case QEvent::KeyPress: {
        // Neither the window's button nor the windows it holds still take a key:
        // refused, and said so, whichever receives it. A modifier alone says nothing.
        const int touche = static_cast<QKeyEvent*>(e)->key();
        if (touche != Qt::Key_Shift && touche != Qt::Key_Control && touche != Qt::Key_Meta && touche != Qt::Key_Alt &&
            touche != Qt::Key_AltGr && touche != Qt::Key_CapsLock)
            platform::Beep();
        e->accept();
        return true;
    }
    case QEvent::KeyRelease:
        e->accept();
        return true;
    case QEvent::Close:
        // The close box, or any close but the end's own: Stop, the window staying up
        // until the resolution has ended.
        if (cible != fenetre || fermetureParLaFin) return false;
        if (boutonArret != nullptr) boutonArret->click();
        e->ignore();
        return true;
    default:
        return false;
    }
}

void FenetreAttenteResolution::Abandonner() {
    // The end that the thread may still have queued finds no window.
    fin = true;
    Detruire();
}

void FenetreAttenteResolution::Detruire() {
    if (fenetre != nullptr) {
        fenetre->hide();
        fenetre->deleteLater();
    }
    fenetre = nullptr;
    boutonArret = nullptr;
}
