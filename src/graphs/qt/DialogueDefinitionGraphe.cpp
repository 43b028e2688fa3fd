/*
 * Lets the user define a graph's two axes and its swept parameter in three stacked panels bound to
 * the caller's own records. Initialisation takes copies of the records before the panels receive
 * them, and Cancel writes those copies back. A new notation in a panel clears the refusal line,
 * and one on either axis also decides again whether the parameter panel shows. OK passes the
 * panels' own checks, then the optional validation callback, and only then accepts the dialog.
 */
#include "graphs/qt/DialogueDefinitionGraphe.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "graphs/CDonneesAxe.h"
#include "graphs/qt/ConteneurDefinitionAxe.h"
#include "platform/Beep.h"
#include "platform/Texte.h"

DialogueDefinitionGraphe::DialogueDefinitionGraphe(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Graph definition");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    ConteneurDefinitionAxeHorizontal = new ConteneurDefinitionAxe(this);
    ConteneurDefinitionAxeHorizontal->move(0, 0);
    ConteneurDefinitionAxeVertical = new ConteneurDefinitionAxe(this);
    ConteneurDefinitionAxeVertical->move(0, 126);
    ConteneurDefinitionAxeParametre = new ConteneurDefinitionAxe(this);
    ConteneurDefinitionAxeParametre->move(0, 248);
    StaticTextRefus = new QLabel(this);
    StaticTextRefus->setAlignment(Qt::AlignCenter);
    StaticTextRefus->setWordWrap(true);
    StaticTextRefus->setStyleSheet("color: #FF0000;");
    boutonAnnuler = new QPushButton("Cancel", this);
    boutonOK = new QPushButton("OK", this);
    boutonOK->setDefault(true);
    // An auto-default button becomes the default one when it takes the focus, so without this
    // Return would press Cancel there.
    boutonAnnuler->setAutoDefault(false);
    connect(boutonOK, &QPushButton::clicked, this, [this] { boutonOK_Action(); });
    connect(boutonAnnuler, &QPushButton::clicked, this, [this] { boutonAnnuler_Action(); });
    // A refusal names the notations it was about: another choice ends it.
    ConteneurDefinitionAxeHorizontal->NotationAxeModifee = [this] {
        StaticTextRefus->clear();
        MiseAjourConteneurParametre();
    };
    ConteneurDefinitionAxeVertical->NotationAxeModifee = [this] {
        StaticTextRefus->clear();
        MiseAjourConteneurParametre();
    };
    // The parameter's own notation plays no part in whether its panel shows, so only the message
    // goes.
    ConteneurDefinitionAxeParametre->NotationAxeModifee = [this] { StaticTextRefus->clear(); };
    // Comes last because it places the buttons and the refusal label, which must exist by now.
    ChangerHauteur(kHauteurAvecParametre);
}

// Buttons and refusal line are placed from the bottom edge. At 433 the buttons sit at y = 393,
// under the three panels; at 433 - 125 = 308 they sit at 268, in the space the hidden parameter
// panel leaves from y = 248.
void DialogueDefinitionGraphe::ChangerHauteur(int hauteur) {
    setFixedSize(340, hauteur);
    boutonAnnuler->setGeometry(64, hauteur - 40, 80, 20);
    boutonOK->setGeometry(196, hauteur - 40, 80, 20);
    StaticTextRefus->setGeometry(4, hauteur - 19, 332, 18);
}

void DialogueDefinitionGraphe::Initialisation(std::shared_ptr<CDonneesAxe> x, std::shared_ptr<CDonneesAxe> y,
                                              std::shared_ptr<CDonneesAxe> p,
                                              const std::vector<std::string>& notationsXY,
                                              const std::vector<std::string>& notationsParametre,
                                              const platform::Dictionary<int32_t>& grandeurs,
                                              const platform::Dictionary<std::string>& unites) {
    // All three records must be non-null. The copies come first, so they hold the state before any
    // edit made through the panels.
    donneesAxeX = x->Copie();
    donneesAxeY = y->Copie();
    donneesAxeP = p->Copie();
    ConteneurDefinitionAxeHorizontal->Initialisation(x, notationsXY, grandeurs, unites);
    ConteneurDefinitionAxeVertical->Initialisation(y, notationsXY, grandeurs, unites);
    ConteneurDefinitionAxeParametre->Initialisation(p, notationsParametre, grandeurs, unites);
    MiseAjourConteneurParametre();
}

// The parameter panel is wanted when both axes have a notation and neither is in the parameter
// panel's list. With a list of A and B, axes C and D show it; axes A and D, or an axis without
// notation, hide it.
void DialogueDefinitionGraphe::MiseAjourConteneurParametre() {
    const std::string h = ConteneurDefinitionAxeHorizontal->donneesAxe ? ConteneurDefinitionAxeHorizontal->donneesAxe->notation : "";
    const std::string v = ConteneurDefinitionAxeVertical->donneesAxe ? ConteneurDefinitionAxeVertical->donneesAxe->notation : "";
    const auto& liste = ConteneurDefinitionAxeParametre->notationUtilisable;
    auto dansListe = [&liste](const std::string& n) {
        for (const auto& e : liste)
            if (platform::TexteEgal(e, n)) return true;
        return false;
    };
    const bool voulu = !h.empty() && !v.empty() && !dansListe(h) && !dansListe(v);
    // isHidden tells an explicit hide, even before the dialog is on screen, when isVisible would
    // be false for a panel due to appear with it. A state that already fits needs no new layout.
    if (voulu == !ConteneurDefinitionAxeParametre->isHidden()) return;
    if (voulu) {
        // The dialog grows before the panel shows, and below shrinks after it hides, so the
        // buttons never lie over a shown panel.
        ChangerHauteur(kHauteurAvecParametre);
        ConteneurDefinitionAxeParametre->show();
    } else {
        ConteneurDefinitionAxeParametre->hide();
        ChangerHauteur(kHauteurAvecParametre - kHauteurPanneau);
    }
}

void DialogueDefinitionGraphe::boutonOK_Action() {
    // A hidden parameter panel is not part of the definition: it is not checked.
    if (!ConteneurDefinitionAxeHorizontal->DonneesCorrectes() || !ConteneurDefinitionAxeVertical->DonneesCorrectes())
        return;
    if (!ConteneurDefinitionAxeParametre->isHidden() && !ConteneurDefinitionAxeParametre->DonneesCorrectes()) return;
    std::string raison;
    // The callback is optional, and calling an empty std::function would throw. On a refusal the
    // records keep the user's choices.
    if (validation && !validation(raison)) {
        platform::Beep();
        StaticTextRefus->setText(QString::fromStdString(raison));
        return;
    }
    StaticTextRefus->clear();
    accept();
}

// Contents are copied back into the same record objects, because the caller holds those and would
// not see a replaced pointer.
void DialogueDefinitionGraphe::boutonAnnuler_Action() {
    const std::pair<ConteneurDefinitionAxe*, std::shared_ptr<CDonneesAxe>> paires[] = {
        {ConteneurDefinitionAxeHorizontal, donneesAxeX},
        {ConteneurDefinitionAxeVertical, donneesAxeY},
        {ConteneurDefinitionAxeParametre, donneesAxeP}};
    for (const auto& [panneau, copie] : paires) {
        if (!panneau->donneesAxe || !copie) continue;
        panneau->donneesAxe->RecopierDonneesDe(*copie);
        // Cleared after the copy, so that whatever flag the record had, a cancelled edit is not
        // reported as a change.
        panneau->donneesAxe->modifiees = false;
    }
    // The qualified call is needed: reject() is overridden to call this method, so a plain
    // reject() would recurse without end.
    QDialog::reject();
}

// The close box is Cancel.
void DialogueDefinitionGraphe::reject() { boutonAnnuler_Action(); }

void DialogueDefinitionGraphe::keyPressEvent(QKeyEvent* e) {
    // Return in a limits cell ends its edit; it does not confirm the dialog. Cancel is
    // not the window's cancel button: Escape does not give the choices up.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
