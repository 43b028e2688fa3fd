#include "app/FenetreAttenteResolution.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ModuleDialogues.h"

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
    // The window cannot be closed but by the end of the resolution.
    fenetre->setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void FenetreAttenteResolution::SignalerFin() { emit finSignalee(); }

void FenetreAttenteResolution::Fin() {
    fin = true;
    if (fenetre != nullptr && fenetre->isVisible()) {
        // An end that overtakes the window's first turn of events still finds it shown.
        Affiche();
        fenetre->accept();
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
        // Escape does not end the wait either: only the end of the resolution does.
        while (!fin) fenetre->exec();
    }
    Detruire();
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
