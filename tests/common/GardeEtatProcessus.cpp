/*
 * Copies a set of global variables into members at construction and writes them back at
 * destruction, so the guard's scope bounds the changes made to them. The globals that are pointers
 * are saved as pointers, which restores which object is in force but not what was altered inside
 * it. The preferences object is the exception: its contents are saved and replayed as well. A
 * global added to one half must be added to the other.
 */
#include "common/GardeEtatProcessus.h"

#include "algebra/CExpAlg.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CInstrument.h"
#include "core/CObjectCreator.h"
#include "core/CPerformanceApplication.h"
#include "core/CPreferencesZandrup.h"
#include "core/CVersionApplication.h"
#include "core/ConstantesApp.h"

namespace testsupport {

namespace {

// The special characters, in a fixed order.
std::vector<std::string*> Caracteres() {
    using namespace ConstantesApp;
    // Pointers rather than values, so that the same list serves to read the characters and to
    // write them back.
    return {&gTAB, &gBeta, &gOhm, &gPhi, &gOmega, &gCaracterePi, &gCaractereFlecheDroite};
}

} // namespace

// No initialiser reads another member, so the declaration order in the header, which decides the
// order of initialisation, has no effect here.
GardeEtatProcessus::GardeEtatProcessus()
    : assertion_(App::assertion),
      createurObjet_(App::createurObjet),
      preferences_(App::preferences),
      versionZandrup_(App::versionZandrup),
      performances_(App::performances),
      policeApplication_(App::policeApplication),
      taillePoliceApplication_(App::taillePoliceApplication),
      afficheurAide_(App::afficheurAide),
      piloteActif_(App::GetPiloteActif()),
      regimeInstruments_(CInstrument::RegimeInstrumentMesure()),
      pi_(ConstantesApp::gPi),
      deuxPi_(ConstantesApp::g2Pi),
      utilisationEnCours_(ModuleExpAlg::utilisationCExpAlgEnCours),
      litteraux_(ModuleExpAlg::gLitteraux),
      litterauxPredefinis_(ModuleExpAlg::litterauxPredefinis),
      modeComplexe_(ModuleExpAlg::modeComplexe),
      errExp_(ModuleExpAlg::errExp),
      indexErreur1_(ModuleExpAlg::indexErreur1),
      indexErreur2_(ModuleExpAlg::indexErreur2),
      listeSymboles_(ModuleExpAlg::listeSymboles),
      separateurDecimal_(ModuleExpAlg::gSeparateurDecimalImpose) {
    // The saved pointer shares its object with the test, so values changed in place would survive
    // putting the pointer back; they are copied separately. Without preferences, these members
    // stay empty.
    if (preferences_) {
        lignesPreferences_ = preferences_->LignesFichier();
        cheminsRecents_ = preferences_->GetCheminsAccesFichiersRecents();
        appliquerPreference_ = preferences_->appliquerPreference;
    }
    for (const std::string* c : Caracteres()) caracteres_.push_back(*c);
}

// The shared pointers held here keep the saved objects alive until this point, even if the test
// replaced them in the globals. The active controller is a raw pointer, which the guard does not
// keep alive.
GardeEtatProcessus::~GardeEtatProcessus() {
    App::assertion = assertion_;
    App::createurObjet = createurObjet_;
    App::preferences = preferences_;
    App::versionZandrup = versionZandrup_;
    App::performances = performances_;
    App::policeApplication = policeApplication_;
    App::taillePoliceApplication = taillePoliceApplication_;
    App::SetPiloteActif(piloteActif_);
    App::afficheurAide = afficheurAide_;
    CInstrument::ChangementRegime(regimeInstruments_);
    // Tests the saved pointer, so the values go back into the object they were read from, whatever
    // the test installed since.
    if (preferences_) {
        // Read back as from the file: no change is notified.
        for (const std::string& ligne : lignesPreferences_) preferences_->InitialisationPreference(ligne);
        preferences_->SetCheminsAccesFichiersRecents(cheminsRecents_);
        preferences_->appliquerPreference = appliquerPreference_;
    }
    auto caracteres = Caracteres();
    // Pairs by position: index 2 is gOhm both when saved and here, which holds because the list's
    // order and length are fixed.
    for (size_t i = 0; i < caracteres.size(); ++i) *caracteres[i] = caracteres_[i];
    ConstantesApp::gPi = pi_;
    ConstantesApp::g2Pi = deuxPi_;
    ModuleExpAlg::gLitteraux = litteraux_;
    ModuleExpAlg::litterauxPredefinis = litterauxPredefinis_;
    ModuleExpAlg::modeComplexe = modeComplexe_;
    ModuleExpAlg::errExp = errExp_;
    ModuleExpAlg::indexErreur1 = indexErreur1_;
    ModuleExpAlg::indexErreur2 = indexErreur2_;
    ModuleExpAlg::listeSymboles = listeSymboles_;
    ModuleExpAlg::gSeparateurDecimalImpose = separateurDecimal_;
    ModuleExpAlg::utilisationCExpAlgEnCours = utilisationEnCours_;
}

} // namespace testsupport
