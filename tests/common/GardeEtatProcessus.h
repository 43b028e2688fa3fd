#pragma once
// The process-wide state a test may change, saved when the guard is built and put
// back when it goes: the `App` statics (services, interface font, active document
// controller), the regime shared by the instruments, the special character set, the algebra engine's claimed table, its
// flags and its error, and the values and the change handler of the preferences object in force. The test
// main keeps one guard around every test, so that no test leaks state into the next
// and no test has to undo its own changes. The decimal separator that a test imposes
// goes back too.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CAssertion;
class CExpAlg;
class CListeLitteraux;
class CObjectCreator;
class CPerformanceApplication;
class CPilote;
class CPreferencesZandrup;
class CVersionApplication;

namespace testsupport {

class GardeEtatProcessus {
public:
    GardeEtatProcessus();
    ~GardeEtatProcessus();
    GardeEtatProcessus(const GardeEtatProcessus&) = delete;
    GardeEtatProcessus& operator=(const GardeEtatProcessus&) = delete;

private:
    // App
    std::shared_ptr<CAssertion> assertion_;
    std::shared_ptr<CObjectCreator> createurObjet_;
    std::shared_ptr<CPreferencesZandrup> preferences_;
    std::shared_ptr<CVersionApplication> versionZandrup_;
    std::shared_ptr<CPerformanceApplication> performances_;
    std::string policeApplication_;
    std::function<void(const std::string&)> afficheurAide_;
    int taillePoliceApplication_ = 0;
    CPilote* piloteActif_ = nullptr;
    // CInstrument
    int32_t regimeInstruments_ = 0;
    // The preferences' values (the lines of their file) and recent paths.
    std::vector<std::string> lignesPreferences_;
    std::vector<std::string> cheminsRecents_;
    std::function<void(const std::string&)> appliquerPreference_;
    // ConstantesApp
    std::vector<std::string> caracteres_;
    double pi_ = 0.0;
    double deuxPi_ = 0.0;
    // ModuleExpAlg
    bool utilisationEnCours_ = false;
    std::shared_ptr<CListeLitteraux> litteraux_;
    bool litterauxPredefinis_ = false;
    bool modeComplexe_ = false;
    int32_t errExp_ = 0;
    int32_t indexErreur1_ = 0;
    int32_t indexErreur2_ = 0;
    std::vector<std::shared_ptr<CExpAlg>> listeSymboles_;
    std::string separateurDecimal_;
};

} // namespace testsupport
