#pragma once
// Runs a resolution on the resolution thread while the GUI waits in the modal waiting
// window. The window itself belongs to the application, which installs it behind
// IFenetreAttente; without one (tests, command-line use) the caller simply waits for
// the thread to end.
#include <functional>
#include <memory>

class CCircuit;
class CSolution;
class CSolveur;
class CStructure;
class CThreadResolution;

namespace ModuleCalculSimulateur {

// The waiting window ("Solving ..." with its Stop button), seen from the model.
class IFenetreAttente {
public:
    virtual ~IFenetreAttente() = default;
    // GUI thread, before the thread starts: creates the window; `arret` is its Stop.
    virtual void Preparer(std::function<void()> arret) = 0;
    // Worker thread, at the end: posts the end to the GUI thread (queued) and returns.
    virtual void SignalerFin() = 0;
    // GUI thread: shows the window modally until the end has been signalled; returns
    // at once when it already has been (the window then never opens).
    virtual void Attendre() = 0;
    // GUI thread: takes down whatever a Preparer or an Attendre that the memory could
    // not hold left of the window.
    virtual void Abandonner() {}
};

void InstallerFenetreAttente(std::shared_ptr<IFenetreAttente> fenetre);

// Runs the resolution on a new thread, then `suite` on the same thread (when given: it
// looks at the outcome itself and records its own), and returns once that thread has
// ended. When the system cannot make the thread, the run ends as one the memory could
// not hold.
void gLancementCalculsResolution(const std::shared_ptr<CSolveur>& solveur, const std::shared_ptr<CStructure>& structure,
                                 const std::shared_ptr<CSolution>& solution, const std::shared_ptr<CCircuit>& circuit,
                                 std::function<void()> suite = {});
// A run of the driver's solver that ended without its verdict: begun (its data no
// longer clear) and not recorded as ended, or recorded as failed without its message
// (the memory could not hold the failure's own record).
bool SansVerdict(const CSolution& solution);
// Ends the run as one the memory could not hold: its data cleared, its message.
void FinSansMemoire(CSolution& solution);
// Runs an instrument's long computation the same way: on the resolution thread, behind
// the waiting window with its Stop, inside the bracket of ResolutionEnCours, and
// returns once it has ended. The body takes the stop into account itself (a
// platform::ZoneArretable of its own); an exception that leaves it is thrown again
// here, on the caller's thread; a thread that the system cannot make is a
// std::bad_alloc there.
void gLancementCalcul(std::function<void()> corps);
// Stop: asks the running thread to stop; ignored when none runs.
void gArretCalculs();
// Forgets the thread and the solver once the window has closed.
void gFermetureFenetreAttente();
// The Stops the user pressed on the waiting window since the program started: a
// caller that runs several computations behind the window (a switching on and the
// refresh of its instruments) tells by it whether one of them was stopped.
long NombreArretsDemandes();
// The thread of the resolution in progress, or none.
std::shared_ptr<CThreadResolution> ThreadCalcul();

// True while a circuit is being switched on (CSimulateur::ResolutionCircuit, inline or
// on the resolution thread): its structure, solution, facade and formulas are being
// written, so the timers and repaints of the GUI, which still run in the yields and in
// the waiting window, leave them alone until it ends. User input stays queued meanwhile.
bool ResolutionEnCours();
// The driver's bracket around a switching on (nested brackets count once).
void DebutResolution();
void FinResolution();

} // namespace ModuleCalculSimulateur
