/*
 * Asks one question in a small fixed-size modal box and turns the button clicked into an answer
 * string. Every button goes through Repondre, which accepts the dialog, so the result code does
 * not tell the answers apart: the caller must read choixUtilisateur once the dialog has closed. A
 * rejection, such as Escape, becomes the Cancel answer or is dropped.
 */
#include "app/DialogueSauverAvantDeFermer.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "core/App.h"

DialogueSauverAvantDeFermer::DialogueSauverAvantDeFermer(QWidget* parent) : QDialog(parent) {
    setObjectName("DialogueSauverAvantDeFermer");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(404, 109);
    setModal(true);

    auto* icone = new QLabel(this);
    icone->setObjectName("CanvasCautionIcon");
    icone->setGeometry(28, 21, 32, 32);
    icone->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));

    QFont police(QString::fromStdString(App::Police()));
    police.setPixelSize(12);

    auto* texte = new QLabel("Save before closing ?", this);
    texte->setObjectName("StaticText1");
    texte->setGeometry(80, 31, 303, 22);
    texte->setFont(police);
    texte->setWordWrap(true);

    boutonNePasEnregistrer = new QPushButton("Don't save", this);
    boutonNePasEnregistrer->setObjectName("BoutonNePasEnregistrer");
    boutonNePasEnregistrer->setGeometry(13, 76, 130, 20);
    // Push buttons in a QDialog are auto-default unless told otherwise and take Return while
    // focused. Turned off here and for Cancel, this leaves Return to Save.
    boutonNePasEnregistrer->setAutoDefault(false);

    boutonEnregistrer = new QPushButton("Save", this);
    boutonEnregistrer->setObjectName("BoutonEnregistrer");
    boutonEnregistrer->setGeometry(302, 76, 89, 20);
    boutonEnregistrer->setDefault(true);

    boutonAnnuler = new QPushButton("Cancel", this);
    boutonAnnuler->setObjectName("BoutonAnnuler");
    boutonAnnuler->setGeometry(178, 76, 89, 20);
    boutonAnnuler->setAutoDefault(false);

    for (QPushButton* b : {boutonNePasEnregistrer, boutonEnregistrer, boutonAnnuler}) b->setFont(police);

    nomApplication = new QLabel(QString::fromStdString(App::GetNomApplication()), this);
    nomApplication->setObjectName("StaticTextNomApplication");
    nomApplication->setGeometry(80, 8, 171, 20);
    QFont gras = police;
    gras.setBold(true);
    nomApplication->setFont(gras);

    connect(boutonEnregistrer, &QPushButton::clicked, this, [this] { Repondre("Enregistrer"); });
    connect(boutonNePasEnregistrer, &QPushButton::clicked, this, [this] { Repondre("NePasEnregistrer"); });
    connect(boutonAnnuler, &QPushButton::clicked, this, [this] { Repondre("Annuler"); });
}

// The answer is stored before accept(), which ends exec() and emits the dialog's signals, so
// whoever is woken by them already finds it.
void DialogueSauverAvantDeFermer::Repondre(const char* choix) {
    choixUtilisateur = choix;
    accept();
}

// With Cancel hidden nothing happens and the dialog stays up, because the base reject() is not
// called: one of the other two buttons must be used.
void DialogueSauverAvantDeFermer::reject() {
    if (boutonAnnuler->isVisible()) Repondre("Annuler");
}
