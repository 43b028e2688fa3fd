// The zandrup program: the Qt application, its start-up, then its event loop.
#include <QApplication>
#include <QTimer>

#include <cstdlib>

#ifdef ZANDRUP_HAS_APP
#include "app/AppZandrup.h"
#include "app/CMarquot.h"
#include "app/FenetreZandrup.h"
#include "core/CAssertion.h"
#include "platform/Tas.h"
#endif

int main(int argc, char** argv) {
#ifdef ZANDRUP_HAS_APP
    platform::ReglerTas();
    AppZandrup application(argc, argv);
    try {
        if (auto fin = application.Event_Open()) return *fin;
        // Files named on the command line (the desktop hands a document over this way):
        // a circuit file opens in the circuit window, a report file in a report window.
        const QStringList arguments = application.arguments();
        for (int k = 1; k < arguments.size(); ++k) application.OuvrirLigneDeCommande(arguments[k].toStdString());
    } catch (...) {
        CAssertion::CodeCorrect(false, AppZandrup::kCodeExceptionNonTraitee);
    }
    // ZANDRUP_FERMER_APRES_DEMARRAGE closes the window once the event loop runs (the
    // start-up test of the build).
    if (std::getenv("ZANDRUP_FERMER_APRES_DEMARRAGE") != nullptr) {
        QTimer::singleShot(0, &application, [&application] {
            if (CMarquot* p = application.Pilote())
                if (FenetreZandrup* f = p->Fenetre()) f->close();
        });
    }
    return application.exec();
#else
    QApplication application(argc, argv);
    return 0;
#endif
}
