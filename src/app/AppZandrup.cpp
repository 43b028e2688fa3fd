#include "app/AppZandrup.h"

#include "algebra/ModuleExpAlg.h"
#include "circuit/ModuleCircuit.h"
#include "geometry/ModuleGeometrie.h"

#include <QMessageBox>

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CPerformanceApplication.h"
#include "core/CPreferencesZandrup.h"
#include "core/CVersionApplication.h"
#include "core/ConstantesApp.h"
#include "platform/Fatal.h"
#include "platform/Fonts.h"
#include "platform/Systeme.h"

AppZandrup::AppZandrup(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Zandrup");
}

AppZandrup::~AppZandrup() {
    platform::SetFatalHandler(nullptr);   // the handler is a member of this object
    App::SetPiloteActif(nullptr);
    App::preferences.reset();
    App::createurObjet.reset();
    App::performances.reset();
    App::versionZandrup.reset();
}

bool AppZandrup::EcranSuffisant(int largeur, int hauteur) {
    return largeur >= kLargeurEcranMin && hauteur >= kHauteurEcranMin;
}

std::string AppZandrup::ChoixPolice(const std::function<bool(const std::string&)>& policeInstallee) {
    if (policeInstallee("Verdana")) return "Verdana";
    if (policeInstallee("Arial")) return "Arial";
    return "System";
}

std::shared_ptr<CObjectCreator> AppZandrup::NouveauCreateurObjet() {
    auto createur = std::make_shared<CObjectCreator>();
    // Each layer that holds persistent classes registers their stream constructors.
    ModuleExpAlg::EnregistrerClasses(*createur);
    ModuleGeometrie::EnregistrerClasses(*createur);
    ModuleCircuit::EnregistrerClasses(*createur);
    return createur;
}

std::optional<int> AppZandrup::Event_Open() {
    // The assertion object, with the handler that shows the fatal-error dialog.
    App::assertion = std::make_shared<CAssertion>();
    if (!App::assertion) return 1;
    gestionErreurs.Installer();

    // A screen too small for the main window is refused.
    platform::TailleEcran ecran = platform::TailleEcranDisponible();
    if (!EcranSuffisant(ecran.largeur, ecran.hauteur)) {
        QMessageBox boite;
        boite.setIcon(QMessageBox::Warning);
        boite.setText(kMessageEcranTropPetit);
        boite.exec();
        return kCodeSortieEcran;
    }

    // The version, and the timing probe that waits for code being measured.
    App::versionZandrup = App::NouvelleVersionZandrup();
    App::performances = std::make_shared<CPerformanceApplication>();
    CAssertion::ObjetExistant(App::performances, CodeAssertion::kCreation);

    // The interface font, always 12 pixels.
    App::policeApplication = ChoixPolice([](const std::string& nom) { return platform::FontExists(nom); });
    App::taillePoliceApplication = 12;

    // The object factory.
    App::createurObjet = NouveauCreateurObjet();
    CAssertion::ObjetExistant(App::createurObjet, CodeAssertion::kCreation);

    // The preferences, read from their file or created with the defaults. A changed
    // value is passed on to the open document once documents exist.
    App::preferences = std::make_shared<CPreferencesZandrup>(App::GetNomEtVersionApplication());
    CAssertion::ObjetExistant(App::preferences, CodeAssertion::kCreation);

    // The application quits when its last window closes.
    setQuitOnLastWindowClosed(true);

    // The special characters: Greek letters unless the font fell back to "System".
    ConstantesApp::InitialisationCaracteresSpeciaux(App::policeApplication != "System");

    // The module initialisers: first the algebra tables and the constants j and pi.
    ModuleExpAlg::InitialisationModuleExpAlg();

    return std::nullopt;
}

bool AppZandrup::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        CAssertion::CodeCorrect(false, kCodeExceptionNonTraitee);
    }
    return true;
}
