#pragma once
// A document controller for the tests that keeps the messages it is asked to show and
// to take back,
// and a guard that installs it as the active controller.
#include <string>
#include <vector>

#include "core/App.h"
#include "core/CPilote.h"

namespace testsupport {

// A document controller that keeps the messages it is asked to show.
class PiloteEspion : public CPilote {
public:
    void AfficherMessage(const std::string& texte, TypeMessage type, bool clignotant) override {
        messages.push_back(texte);
        types.push_back(type);
        clignotants.push_back(clignotant);
    }
    void RetirerMessage(const std::string& texte) override { retires.push_back(texte); }
    std::vector<std::string> messages;
    // The messages taken back, in order.
    std::vector<std::string> retires;
    std::vector<TypeMessage> types;
    std::vector<bool> clignotants;
};

// Installs a spy controller for the life of the object.
class PiloteInstalle {
public:
    PiloteInstalle() { App::SetPiloteActif(&pilote); }
    ~PiloteInstalle() { App::SetPiloteActif(nullptr); }
    PiloteEspion pilote;
};

} // namespace testsupport
