#pragma once
// A worker thread with a cooperative stop flag. The body polls the flag, through the
// Thread or, from code that has no reference to it, through platform::StopRequested()
// (the flag of the thread it runs on). The thread is a POSIX thread, so that it gets
// the stack size asked for.
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace platform {

class Thread {
public:
    enum { Running = 0, NotRunning = 4 };

    Thread() = default;
    // Asks a running body to stop and waits for it.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Stack size in bytes of the threads that Run starts (0: the system's default).
    // The thread gets at least this size (rounded up to whole pages and to the
    // system's minimum).
    std::size_t StackSize = 0;

    // Starts the body on a new thread; false (and nothing started) while a body is
    // still running, or when the system cannot make the thread. A finished earlier
    // run is joined first.
    bool Run(std::function<void()> body);
    // Running (0) while the body runs, NotRunning (4) before and after.
    int State() const;

    // Asks the body to stop at its next poll.
    void RequestStop();
    bool StopRequested() const;
    // The design's Kill: a thread cannot be ended from outside safely, so this asks
    // the body to stop; it ends at its next poll.
    void Kill() { RequestStop(); }

    // Waits for the body to end (nothing when it is not running; never from inside it).
    // An exception that left the body is thrown again here, once; the destructor
    // drops it.
    void Join();
    // The same, but without waiting for what the thread does once its body has ended
    // (its thread-local objects destroyed, the system taking back the pages its heap
    // held free: some tenths of a second after a large result): the thread is left to
    // end on its own.
    void JoinBody();

private:
    struct Shared {
        std::atomic<bool> stop{false};
        std::atomic<bool> running{false};
        std::exception_ptr failure;  // written by the body's thread before it ends
    };
    struct Start;
    static void* Trampoline(void* start);
    void Wait();
    std::shared_ptr<Shared> shared_;
    pthread_t thread_{};
    bool joinable_ = false;
};

// The stop flag of the calling thread: true once RequestStop was called on the
// Thread running it; always false on a thread that no Thread runs (the GUI thread).
bool StopRequested();

// The user's cancel request, polled by long symbolic computations: the calling
// thread's stop flag, or the application's cancel hook when one is installed and
// answers true.
bool UserCancelled();
// Installs the application's cancel hook (it must be callable from any thread).
void SetUserCancelledHook(std::function<bool()> hook);

// A stop that unwinds a long computation: thrown by CederOuArreter inside a
// ZoneArretable when the user has stopped.
struct ArretDemande {};

// While an object of this class lives on a thread, CederOuArreter on that thread
// throws ArretDemande once the user has stopped (UserCancelled): the computation it
// encloses must release what it holds as the exception unwinds it, and catch it.
// Zones nest; outside any, CederOuArreter only yields.
class ZoneArretable {
public:
    ZoneArretable();
    ~ZoneArretable();
    ZoneArretable(const ZoneArretable&) = delete;
    ZoneArretable& operator=(const ZoneArretable&) = delete;
};
bool DansZoneArretable();

// Inside a zone, throws ArretDemande once the user has stopped (UserCancelled); no
// yield: for a step that may take a while between the yields of its loops.
void ArreterSiDemande();

// A yield of an inner loop of a long computation: Cede, then inside a zone the
// user's stop taken into account (looked at every few calls, so that it costs
// little in the tightest loops).
void CederOuArreter();

// The same for a loop over many small steps (the terms of a polynomial), at the cost
// of a decrement per step: every kPasEntreDeuxRegards-th call on the calling thread,
// inside a zone, looks at the user's stop (UserCancelled, as CederOuArreter does every
// few calls), and every fourth of those yields (Cede): the clock is not read at each
// step. The countdown is the thread's, shared by every such loop.
inline constexpr unsigned kPasEntreDeuxRegards = 64;
void RegardApresDesPas();
namespace arret_detail {
inline thread_local unsigned tPasAvantRegard = kPasEntreDeuxRegards;
}
inline void CederOuArreterParPas() {
    if (--arret_detail::tPasAvantRegard != 0) return;
    arret_detail::tPasAvantRegard = kPasEntreDeuxRegards;
    RegardApresDesPas();
}

// The lowest address of the calling thread's stack (the stack grows down towards
// it), 0 when the system does not tell. Asked of the system once per thread.
std::uintptr_t StackLimit();

} // namespace platform
