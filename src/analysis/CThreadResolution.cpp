#include "analysis/CThreadResolution.h"

#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/CStructure.h"

namespace {
// Set while the body of a resolution thread runs on the calling thread.
thread_local bool tSurLeFil = false;
struct SurLeFilDuCalcul {
    SurLeFilDuCalcul() { tSurLeFil = true; }
    ~SurLeFilDuCalcul() { tSurLeFil = false; }
};
} // namespace

CThreadResolution::CThreadResolution() { thread_.StackSize = kTaillePile; }

bool CThreadResolution::SurLeFil() { return tSurLeFil; }

CThreadResolution::~CThreadResolution() {
    if (EnCours()) DemanderArret();
    thread_.Join();
}

bool CThreadResolution::Lancement(std::shared_ptr<CSolveur> s, std::shared_ptr<CStructure> structure,
                                  std::shared_ptr<CSolution> solution, std::shared_ptr<CCircuit> circuit,
                                  std::function<void()> fin, std::function<void()> suite) {
    solveur = std::move(s);
    laStructure = std::move(structure);
    laSolution = std::move(solution);
    leCircuit = std::move(circuit);
    return thread_.Run(
        [this, fin = std::move(fin), suite = std::move(suite)] { Event_Run(fin, suite); });
}

bool CThreadResolution::LancementCalcul(std::function<void()> corps, std::function<void()> fin) {
    return thread_.Run([corps = std::move(corps), fin = std::move(fin)] {
        SurLeFilDuCalcul surLeFil;
        // The end is signalled whatever happens, so that the waiting window closes.
        struct Fin {
            const std::function<void()>& f;
            ~Fin() {
                if (f) f();
            }
        } signal{fin};
        corps();
    });
}

void CThreadResolution::Event_Run(const std::function<void()>& fin, const std::function<void()>& suite) {
    SurLeFilDuCalcul surLeFil;
    try {
        solveur->Resolution(laStructure, laSolution, leCircuit.get());
        // The suite records its own outcome; what escapes it is lost with the results
        // that it did not make (the caller then finds them unmade).
        if (suite) {
            try {
                suite();
            } catch (...) {
            }
        }
    } catch (...) {
        // The solver records its own failures; anything that still escapes it is
        // recorded here, with the solver's message for it, so that the run never
        // ends silently. When even that lacks memory, the run ends without its
        // verdict, which whoever launched it reads as a lack of memory.
        try {
            const std::string message = CSolveur::MessageEchecSurException();
            if (laSolution) {
                laSolution->calculee = true;
                laSolution->correcte = false;
                laSolution->erreurResolution = message;
            }
        } catch (...) {
        }
    }
    solveur.reset();
    laStructure.reset();
    laSolution.reset();
    if (fin) fin();
}
