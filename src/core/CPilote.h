#pragma once
// Base of the document controllers. The circuit document controller shows messages
// in its window's message panel, closes the caution of a refused edit once an edit is
// accepted, and runs the numbered commands of its window; the base does nothing.
#include <cstdint>
#include <string>

// Kinds of user message: 1 information, 2 caution, any other value no icon.
using TypeMessage = int;

class CPilote {
public:
    virtual ~CPilote() = default;
    virtual void AfficherMessage(const std::string& texte, TypeMessage type, bool clignotant) {
        (void)texte; (void)type; (void)clignotant;
    }
    // A computation that told its failure with AfficherMessage takes it back when a
    // later run of it ends otherwise: the message panel closes if it still shows it.
    virtual void RetirerMessage(const std::string& texte) { (void)texte; }
    // An edit of the circuit that may be refused (a line of the component list) runs
    // between these two. A caution shown by an edit that ends refused tells why; the
    // next edit accepted closes the message panel if it still shows that caution.
    virtual void DebutEditionCircuit() {}
    virtual void FinEditionCircuit(bool acceptee) { (void)acceptee; }
    // Runs a numbered command (switch on and off, open an instrument, change regime).
    virtual void ExecuterCommande(int32_t code) { (void)code; }
};
