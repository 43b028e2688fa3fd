#include "editor/CMessagerUtilisateur.h"

#include <QWidget>

#include "core/CAssertion.h"
#include "editor/ConteneurMessages.h"
#include "editor/ConteneurMessagesIndependant.h"
#include "editor/FenetreMessage.h"
#include "editor/IFenetreInstruments.h"

CConteneurInstrument* CMessagerUtilisateur::NouveauConteneur() {
    auto* panneau = new ConteneurMessages();
    AttacherConteneur(panneau);
    return panneau;
}

ConteneurMessages* CMessagerUtilisateur::Panneau() const { return static_cast<ConteneurMessages*>(Conteneur()); }

void CMessagerUtilisateur::AfficherMessage(const std::string& texte, QWidget* fenetre, TypeMessage type,
                                           bool clignotant) {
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
    auto* f = new FenetreMessage(fenetre);
    CAssertion::ObjetExistant(f, "0000002");
    f->afficheurMessage->Afficher(texte, type, clignotant);
    // Its height is the message's now: centred again over the window.
    f->Placer();
}

void CMessagerUtilisateur::Reset() {
    // The panel's closing takes it out of its column and clears `conteneur`.
    if (ConteneurAffiche()) Conteneur()->close();
}
