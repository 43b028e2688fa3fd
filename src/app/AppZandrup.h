#pragma once
// The Qt application of Zandrup. Its start-up (Event_Open) creates the process-wide
// services that the rest of the program reaches through App (src/core): the
// assertion object with the fatal-error handler, the version, the interface font,
// the object factory, the preferences and the special characters. It turns an
// exception that no handler caught into a fatal error.
#include <QApplication>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CGestionErreurFatale.h"

class CObjectCreator;

class AppZandrup : public QApplication {
    Q_OBJECT
public:
    // Least available screen size the main window needs.
    static constexpr int kLargeurEcranMin = 630;
    static constexpr int kHauteurEcranMin = 549;
    static constexpr const char* kMessageEcranTropPetit =
        "Sorry, the screen resolution is too small, the main window can't be properly displayed. The screen "
        "minimum screen resolution is 800 x 600";
    // Code of an exception that nothing caught.
    static constexpr const char* kCodeExceptionNonTraitee = "0411051";
    // Exit code when the screen is refused.
    static constexpr int kCodeSortieEcran = 1;

    AppZandrup(int& argc, char** argv);
    // Releases the services in the reverse order of their creation (the preferences
    // write their file back).
    ~AppZandrup() override;

    // The start-up sequence. Nothing when the application goes on; an exit code when
    // it must quit (a screen too small).
    std::optional<int> Event_Open();

    bool notify(QObject* receiver, QEvent* event) override;

    // True when a screen with this available size can show the main window.
    static bool EcranSuffisant(int largeur, int hauteur);
    // The interface font: "Verdana" when installed, else "Arial", else "System".
    static std::string ChoixPolice(const std::function<bool(const std::string&)>& policeInstallee);
    // The object factory with the stream constructors of every layer linked in.
    static std::shared_ptr<CObjectCreator> NouveauCreateurObjet();

    CGestionErreurFatale gestionErreurs;
};
