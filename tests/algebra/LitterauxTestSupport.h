#pragma once
// What the tests of literals and literal tables share: the special characters, the
// algebra tables and default preferences, set up once per test program.
#include <memory>
#include <string>
#include <vector>

#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "core/CPilote.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"

namespace litteraux_test {

inline void InitialiserAlgebre() {
    ConstantesApp::InitialisationCaracteresSpeciaux(true);
    ModuleExpAlg::InitialisationModuleExpAlg();
    App::preferences = std::make_shared<CPreferencesZandrup>();
}

// A document controller that keeps the messages it is asked to show.
class PiloteEspion : public CPilote {
public:
    void AfficherMessage(const std::string& texte, TypeMessage type, bool clignotant) override {
        messages.push_back(texte);
        types.push_back(type);
        clignotants.push_back(clignotant);
    }
    std::vector<std::string> messages;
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

} // namespace litteraux_test
