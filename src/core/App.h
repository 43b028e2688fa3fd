#pragma once
// The process-wide services every subsystem reaches through the application:
// the assertion object, the object factory, the preferences, the version, the
// interface font and the active document controller. The Qt application (src/app)
// fills these in at start-up; tests fill in what they use.
#include <functional>
#include <memory>
#include <string>

#include "platform/Color.h"

class CAssertion;
class CObjectCreator;
class CPreferencesZandrup;
class CPilote;
class CVersionApplication;
class CPerformanceApplication;

class App {
public:
    static std::shared_ptr<CAssertion> assertion;
    static std::shared_ptr<CObjectCreator> createurObjet;
    static std::shared_ptr<CPreferencesZandrup> preferences;
    static std::shared_ptr<CVersionApplication> versionZandrup;
    static std::shared_ptr<CPerformanceApplication> performances;

    // The interface font chosen at start-up ("Verdana", else "Arial", else "System")
    // and its pixel size.
    static std::string policeApplication;
    static int taillePoliceApplication;
    static std::string Police() { return policeApplication; }
    static int TaillePolice() { return taillePoliceApplication; }

    // The running application's version object: "Zandrup" 2.5, final release.
    static std::shared_ptr<CVersionApplication> NouvelleVersionZandrup();
    // "Zandrup", "2.5" and "Zandrup 2.5" (from `versionZandrup`, or from a fresh
    // version object while none is installed).
    static std::string GetNomApplication();
    static std::string GetVersionApplication();
    static std::string GetNomEtVersionApplication();

    // The system's highlight colour, asked at each call.
    static platform::Color CouleurSelection();

    // Shows the application help at a topic ("Equations", "Formulas", "Graphs",
    // "Oscilloscope", "Frequency response"; empty for the start of the help). The Qt
    // application installs `afficheurAide`; without one the call does nothing.
    static std::function<void(const std::string& rubrique)> afficheurAide;
    static void AfficherAideZandrup(const std::string& rubrique) {
        if (afficheurAide) afficheurAide(rubrique);
    }

    // The active document controller, or nullptr.
    static CPilote* GetPiloteActif() { return piloteActif_; }
    static void SetPiloteActif(CPilote* p) { piloteActif_ = p; }

private:
    static CPilote* piloteActif_;
};
