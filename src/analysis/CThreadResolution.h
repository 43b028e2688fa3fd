#pragma once
// The resolution thread: runs one resolution of a solver on a worker thread and
// reports its end through a callback that the waiting window posts to the GUI thread.
// The worker never touches a widget; a stop is a request that the solver honours at
// its next yield.
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/Thread.h"

class CCircuit;
class CSolution;
class CSolveur;
class CStructure;

class CThreadResolution {
public:
    // The stack the solver's recursive algebra is given, at least.
    static constexpr std::size_t kTaillePile = 0xE2000;

    CThreadResolution();
    ~CThreadResolution();
    CThreadResolution(const CThreadResolution&) = delete;
    CThreadResolution& operator=(const CThreadResolution&) = delete;

    // Keeps the references and starts the thread; `suite` (when given) runs on the
    // worker after the resolution, and `fin` once both have ended, whatever their
    // outcome.
    bool Lancement(std::shared_ptr<CSolveur> solveur, std::shared_ptr<CStructure> structure,
                   std::shared_ptr<CSolution> solution, std::shared_ptr<CCircuit> circuit,
                   std::function<void()> fin, std::function<void()> suite = {});
    // Another computation of the same kind (an instrument's, which records its own
    // outcome): the body runs on the worker, then `fin`; an exception that leaves the
    // body is thrown again by AttendreFin.
    bool LancementCalcul(std::function<void()> corps, std::function<void()> fin);
    bool EnCours() const { return thread_.State() == platform::Thread::Running; }
    // Whether the calling thread is a resolution thread, in its body.
    static bool SurLeFil();
    void DemanderArret() { thread_.RequestStop(); }
    // Once the body has ended; the thread's own end (the system taking back the memory
    // a stopped or finished run freed) is not waited for.
    void AttendreFin() { thread_.JoinBody(); }

    std::shared_ptr<CSolveur> solveur;
    std::shared_ptr<CStructure> laStructure;
    std::shared_ptr<CSolution> laSolution;
    std::shared_ptr<CCircuit> leCircuit;

private:
    void Event_Run(const std::function<void()>& fin, const std::function<void()>& suite);
    platform::Thread thread_;
};
