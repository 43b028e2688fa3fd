#pragma once
// Base of the document controllers. The circuit document controller shows messages
// in its window's message panel; the base does nothing.
#include <string>

// Kinds of user message: 1 information, 2 caution, any other value no icon.
using TypeMessage = int;

class CPilote {
public:
    virtual ~CPilote() = default;
    virtual void AfficherMessage(const std::string& texte, TypeMessage type, bool clignotant) {
        (void)texte; (void)type; (void)clignotant;
    }
};
