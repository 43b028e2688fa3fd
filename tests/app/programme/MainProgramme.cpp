// The main of the test program of the application's own path: its Qt application is
// AppZandrup, started as the zandrup program starts it (Event_Open), with its
// preferences in a folder of its own, removed at the end; a failed internal check
// throws AssertionEchouee, so that it fails the test instead of ending the program, and
// the polynomial library's writings are checked against their guards.
#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "algebra/ModuleMemoirePolynomes.h"
#include "app/AppZandrup.h"
#include "core/CAssertion.h"
#include "platform/Fatal.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string modele = (std::filesystem::temp_directory_path() / "zandrup-programme-XXXXXX").string();
    if (!mkdtemp(modele.data())) return 2;
    setenv("XDG_CONFIG_HOME", modele.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", modele.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    int code = 0;
    {
        AppZandrup application(argc, argv);
        QLocale::setDefault(QLocale::c());
        std::setlocale(LC_NUMERIC, "C");
        if (auto fin = application.Event_Open()) return *fin;
        platform::SetFatalHandler([](const std::string& c) { throw AssertionEchouee(c); });
        ModuleMemoirePolynomes::gVerifierClassement(true);
        code = RUN_ALL_TESTS();
    }
    std::error_code erreur;
    std::filesystem::remove_all(modele, erreur);
    return code;
}
