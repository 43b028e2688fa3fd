#pragma once
// The user-message channel of a circuit document, an instrument whose panel is the
// message panel: it routes a message to that panel at the bottom of the circuit
// window's second column, made on demand and reused while it stays open, or, when
// there is no circuit window, no room or not enough height, to a message window of
// its own.
#include <string>

#include "core/CInstrument.h"
#include "core/CPilote.h"

class ConteneurMessages;
class QWidget;

class CMessagerUtilisateur : public CInstrument {
public:
    std::string GetClassID() const override { return "CMessagerUtilisateur"; }
    CConteneurInstrument* NouveauConteneur() override;
    // Both close the message panel when it is shown.
    void Reset() override;
    void Actualisation() override { Reset(); }

    // `fenetre` is the document's circuit window (an IFenetreInstruments), or nullptr
    // while there is none.
    void AfficherMessage(const std::string& texte, QWidget* fenetre, TypeMessage type, bool clignotant);
    // A message window of its own, over `fenetre` (over the active window when nullptr).
    void AfficherDansFenetreMessage(const std::string& texte, TypeMessage type, bool clignotant,
                                    QWidget* fenetre = nullptr);
    ConteneurMessages* Panneau() const;
    // Takes a message back once what it said no longer holds: the panel closes when it
    // shows that text, and so does every message window that shows it.
    void RetirerMessage(const std::string& texte);
};
