#include "editor/CMessagerUtilisateur.h"

#include <QApplication>
#include <QWidget>

#include <new>

#include "analysis/CSolveur.h"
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
    Montrer(texte, [&] { return Router(texte, fenetre, type, clignotant); });
}

void CMessagerUtilisateur::AfficherDansFenetreMessage(const std::string& texte, TypeMessage type, bool clignotant) {
    Montrer(texte, [&] { return NouvelleFenetreMessage(texte, type, clignotant); });
}

void CMessagerUtilisateur::Montrer(const std::string& texte, const std::function<FenetreMessage*()>& montrer) {
    // The panel or the window is made, placed and given its text whole, even when an
    // allocation is refused meanwhile (served from the memory reserve).
    platform::GardeBoiteAOutils garde;
    FenetreMessage* f = montrer();
    if (!garde.QuitterSansLever() || texte == CSolveur::kMemoireInsuffisante) return;
    // A refusal came: the action that sent the message is given up with the memory
    // message, which takes the panel's text; a message window of its own is closed,
    // so that it does not say what the action no longer did. The memory message itself
    // stays, since it is what a refusal tells.
    if (f != nullptr) platform::AppelBoiteAOutils([f] { f->close(); });
    throw std::bad_alloc();
}

FenetreMessage* CMessagerUtilisateur::Router(const std::string& texte, QWidget* fenetre, TypeMessage type,
                                            bool clignotant) {
    auto* circuit = dynamic_cast<IFenetreInstruments*>(fenetre);
    if (circuit == nullptr) return NouvelleFenetreMessage(texte, type, clignotant);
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
            return NouvelleFenetreMessage(texte, type, clignotant);
        }
    }
    if (Panneau()->AfficherMessage(texte, type, clignotant)) return nullptr;
    Reset();
    return NouvelleFenetreMessage(texte, type, clignotant);
}

FenetreMessage* CMessagerUtilisateur::NouvelleFenetreMessage(const std::string& texte, TypeMessage type,
                                                            bool clignotant) {
    auto* f = new FenetreMessage();
    CAssertion::ObjetExistant(f, "0000002");
    f->afficheurMessage->Afficher(texte, type, clignotant);
    return f;
}

void CMessagerUtilisateur::RetirerMessage(const std::string& texte) {
    const QString t = QString::fromStdString(texte);
    // Closed whole, even when the memory is short: nothing is lost there.
    platform::GardeBoiteAOutils garde;
    if (ConteneurAffiche() && Panneau()->champMessage->toPlainText() == t) Conteneur()->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<FenetreMessage*>(w); f != nullptr && f->isVisible())
            if (f->afficheurMessage->ChampMessage->toPlainText() == t) f->close();
}

void CMessagerUtilisateur::Reset() {
    // The panel's closing takes it out of its column and clears `conteneur`.
    if (ConteneurAffiche()) platform::AppelBoiteAOutils([this] { Conteneur()->close(); });
}
