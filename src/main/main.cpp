// The zandrup program: the Qt application, its start-up, then its event loop.
#include <QApplication>

#ifdef ZANDRUP_HAS_APP
#include "app/AppZandrup.h"
#include "core/CAssertion.h"
#endif

int main(int argc, char** argv) {
#ifdef ZANDRUP_HAS_APP
    AppZandrup application(argc, argv);
    try {
        if (auto fin = application.Event_Open()) return *fin;
    } catch (...) {
        CAssertion::CodeCorrect(false, AppZandrup::kCodeExceptionNonTraitee);
    }
    // No document window exists yet, so there is nothing for the event loop to run:
    // the application quits at once.
    return 0;
#else
    QApplication application(argc, argv);
    return 0;
#endif
}
