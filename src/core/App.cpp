/*
 * Holds the storage of the application-wide services and answers name and version queries from the
 * installed version object, or from a default one.
 */
#include "core/App.h"

#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CPerformanceApplication.h"
#include "core/CPreferencesZandrup.h"
#include "core/CVersionApplication.h"
#include "platform/Systeme.h"

std::shared_ptr<CAssertion> App::assertion;
std::shared_ptr<CObjectCreator> App::createurObjet;
std::shared_ptr<CPreferencesZandrup> App::preferences;
std::function<void(const std::string&)> App::afficheurAide;
// A plain pointer that App does not own: it must be reset through SetPiloteActif before the
// controller is destroyed, or GetPiloteActif returns a dangling pointer.
CPilote* App::piloteActif_ = nullptr;
std::shared_ptr<CVersionApplication> App::versionZandrup;
std::shared_ptr<CPerformanceApplication> App::performances;
std::string App::policeApplication = "System";
int App::taillePoliceApplication = 12;

std::shared_ptr<CVersionApplication> App::NouvelleVersionZandrup() {
    return std::make_shared<CVersionApplication>("Zandrup", 2, 5, 4, 1);
}

namespace {
// The installed object is looked up at each call, so installing one later takes effect at once.
// The default is built on first need and then kept for the rest of the run.
const CVersionApplication& Version() {
    if (App::versionZandrup) return *App::versionZandrup;
    static const std::shared_ptr<CVersionApplication> parDefaut = App::NouvelleVersionZandrup();
    return *parDefaut;
}
} // namespace

std::string App::GetNomApplication() { return Version().NomApplication(); }
std::string App::GetVersionApplication() { return Version().VersionApplication(); }
std::string App::GetNomEtVersionApplication() { return Version().NomEtVersionApplication(); }

platform::Color App::CouleurSelection() { return platform::CouleurSurlignage(); }
