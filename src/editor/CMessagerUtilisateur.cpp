#include "editor/CMessagerUtilisateur.h"

#include <QApplication>
#include <QWidget>

#include "core/CAssertion.h"
#include "editor/CChampTexte.h"
#include "editor/ConteneurMessages.h"
#include "editor/ConteneurMessagesIndependant.h"
#include "editor/FenetreMessage.h"
#include "editor/IFenetreInstruments.h"
#include "platform/GardeBoiteAOutils.h"

CConteneurInstrument* CMessagerUtilisateur::NouveauConteneur() {
    auto* panneau = new ConteneurMessages();
    AttacherConteneur(panneau);
    return panneau;
}

ConteneurMessages* CMessagerUtilisateur::Panneau() const { return static_cast<ConteneurMessages*>(Conteneur()); }

void CMessagerUtilisateur::AfficherMessage(const std::string& texte, QWidget* fenetre, TypeMessage type,
                                           bool clignotant) {
    // The panel or the window is made, placed and given its text whole, even when an
    // allocation is refused meanwhile (served from the memory reserve).
    platform::GardeBoiteAOutils garde;
    auto* circuit = dynamic_cast<IFenetreInstruments*>(fenetre);
    if (circuit == nullptr) {
        AfficherDansFenetreMessage(texte, type, clignotant, fenetre);
        return;
    }
    if (!ConteneurAffiche()) {
        // A panel made earlier and never shown is dropped first.
        if (CConteneurInstrument* ancien = Conteneur()) {
            ancien->Menage();
            ancien->deleteLater();
        }
        CConteneurInstrument* panneau = NouveauConteneur();
        panneau->numeroColonne = 2;
        panneau->jusquEnBas = false;
        panneau->caseFermetureVisible = true;
        if (!circuit->InstallerConteneur(panneau)) {
            panneau->Menage();
            delete panneau;
            AfficherDansFenetreMessage(texte, type, clignotant, fenetre);
            return;
        }
    }
    if (!Panneau()->AfficherMessage(texte, type, clignotant)) {
        Reset();
        AfficherDansFenetreMessage(texte, type, clignotant, fenetre);
    }
}

void CMessagerUtilisateur::AfficherDansFenetreMessage(const std::string& texte, TypeMessage type, bool clignotant,
                                                      QWidget* fenetre) {
    platform::GardeBoiteAOutils garde;
    auto* f = new FenetreMessage(fenetre);
    CAssertion::ObjetExistant(f, "0000002");
    f->afficheurMessage->Afficher(texte, type, clignotant);
    // Its height is the message's now: centred again over the window.
    f->Placer();
}

void CMessagerUtilisateur::RetirerMessage(const std::string& texte) {
    platform::GardeBoiteAOutils garde;
    const QString t = QString::fromStdString(texte);
    if (ConteneurAffiche() && Panneau()->champMessage->toPlainText() == t) Conteneur()->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<FenetreMessage*>(w); f != nullptr && f->isVisible())
            if (f->afficheurMessage->ChampMessage->toPlainText() == t) f->close();
}

void CMessagerUtilisateur::Reset() {
    // The panel's closing takes it out of its column and clears `conteneur`.
    if (!ConteneurAffiche()) return;
    platform::GardeBoiteAOutils garde;
    Conteneur()->close();
}
