#pragma once
// The process-wide services every subsystem reaches through the application:
// the assertion object, the object factory, the preferences and the active
// document controller. The Qt application (src/app) fills these in at start-up;
// tests fill in what they use.
#include <memory>

class CAssertion;
class CObjectCreator;
class CPreferencesZandrup;
class CPilote;

class App {
public:
    static std::shared_ptr<CAssertion> assertion;
    static std::shared_ptr<CObjectCreator> createurObjet;
    static std::shared_ptr<CPreferencesZandrup> preferences;

    // The active document controller, or nullptr.
    static CPilote* GetPiloteActif() { return piloteActif_; }
    static void SetPiloteActif(CPilote* p) { piloteActif_ = p; }

private:
    static CPilote* piloteActif_;
};
