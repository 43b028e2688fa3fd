/*
 * Puts one limits selector in a small dialog of its own. The typed texts stay in the selector's
 * cells until OK calls its ActualisationDonnees, which writes the record or shows a refusal and
 * keeps the dialog open; Cancel therefore has nothing to restore.
 */
#include "graphs/qt/DialogueLimitesParametre.h"

#include <QLabel>
#include <QPushButton>

#include "graphs/CDonneesAxe.h"
#include "graphs/qt/ConteneurSelecteurLimitesAxe.h"

DialogueLimitesParametre::DialogueLimitesParametre(QWidget* parent) : QDialog(parent) {
    setFixedSize(340, 115);
    selecteurLimitesParametre = new ConteneurSelecteurLimitesAxe(this);
    selecteurLimitesParametre->move(0, 0);
    PushButtonOK = new QPushButton("OK", this);
    PushButtonOK->setGeometry(204, 75, 80, 20);
    PushButtonOK->setDefault(true);
    PushButtonAnnuler = new QPushButton("Cancel", this);
    PushButtonAnnuler->setGeometry(56, 75, 80, 20);
    PushButtonAnnuler->setAutoDefault(false);
    connect(PushButtonOK, &QPushButton::clicked, this, [this] { PushButtonOK_Action(); });
    connect(PushButtonAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogueLimitesParametre::Initialisation(std::shared_ptr<CDonneesAxe> donnees) {
    setWindowTitle(QString::fromStdString("Parameter " + (donnees ? donnees->notation : std::string())));
    selecteurLimitesParametre->Initialisation(donnees);
    // Must follow the selector's Initialisation, which sets this title again; the window title
    // already names the parameter.
    selecteurLimitesParametre->StaticTextTitre->clear();
}

void DialogueLimitesParametre::PushButtonOK_Action() {
    if (selecteurLimitesParametre->ActualisationDonnees()) accept();
}
