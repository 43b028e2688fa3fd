#include "editor/CMessagerUtilisateur.h"

#include "core/CAssertion.h"
#include "editor/ConteneurMessages.h"
#include "editor/ConteneurMessagesIndependant.h"
#include "editor/FenetreMessage.h"

void CMessagerUtilisateur::AfficherMessage(const std::string& texte, IFenetreMessages* fenetre, TypeMessage type,
                                           bool clignotant) {
    if (fenetre == nullptr) {
        AfficherDansFenetreMessage(texte, type, clignotant);
        return;
    }
    if (!ConteneurAffiche()) {
        conteneur = fenetre->InstallerConteneurMessages();
        fenetreConteneur = fenetre;
        if (conteneur == nullptr) {
            AfficherDansFenetreMessage(texte, type, clignotant);
            return;
        }
    }
    if (!conteneur->AfficherMessage(texte, type, clignotant)) {
        Reset();
        AfficherDansFenetreMessage(texte, type, clignotant);
    }
}

void CMessagerUtilisateur::AfficherDansFenetreMessage(const std::string& texte, TypeMessage type, bool clignotant) {
    auto* f = new FenetreMessage();
    CAssertion::ObjetExistant(f, "0000002");
    f->afficheurMessage->Afficher(texte, type, clignotant);
}

void CMessagerUtilisateur::Reset() {
    if (conteneur == nullptr) return;
    ConteneurMessages* p = conteneur;
    conteneur = nullptr;
    if (fenetreConteneur) fenetreConteneur->FermerConteneurMessages(p);
    fenetreConteneur = nullptr;
}
