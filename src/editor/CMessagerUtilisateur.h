#pragma once
// Routes a user message: to the message panel of the circuit window's second column,
// made on demand and reused while it stays open, or, when there is no circuit window,
// no room or not enough height, to a message window of its own.
#include <string>

#include "core/CPilote.h"

class ConteneurMessages;

// What the circuit window offers the messenger.
class IFenetreMessages {
public:
    virtual ~IFenetreMessages() = default;
    // Installs a new message panel at the bottom of the second column; nullptr when
    // there is no room.
    virtual ConteneurMessages* InstallerConteneurMessages() = 0;
    // Takes the panel out of its column and closes it.
    virtual void FermerConteneurMessages(ConteneurMessages* panneau) = 0;
};

class CMessagerUtilisateur {
public:
    std::string GetClassID() const { return "CMessagerUtilisateur"; }
    void AfficherMessage(const std::string& texte, IFenetreMessages* fenetre, TypeMessage type, bool clignotant);
    void AfficherDansFenetreMessage(const std::string& texte, TypeMessage type, bool clignotant);
    bool ConteneurAffiche() const { return conteneur != nullptr; }
    void Reset();
    void Actualisation() { Reset(); }
    // The window tells the messenger that its panel closed (close box, column emptied).
    void ConteneurFerme() { conteneur = nullptr; }
    ConteneurMessages* Conteneur() const { return conteneur; }

private:
    ConteneurMessages* conteneur = nullptr;
    IFenetreMessages* fenetreConteneur = nullptr;
};
