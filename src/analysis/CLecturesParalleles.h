#pragma once
// The readings of a solved state made side by side: tasks independent of one another
// (each reading's exact fraction, its impedances replaced, from the solved system) run
// on a few worker threads while the thread that asks them (the resolution thread)
// waits for them, looking at the user's stop every few milliseconds.
//
// Each worker is a platform::Thread with the resolution thread's stack, inside a
// stoppable zone (platform::ZoneArretable) with the polynomial library's memory set up
// for it (ModuleMemoirePolynomes::gInstallation): what a task leaves behind when it
// fails or is stopped is given back on its own thread, and its results, made once its
// guards have ended, may be used and destroyed on any thread.
//
// The user's stop seen by the waiting thread is handed to every worker, which stops at
// its next look; a task that fails (a refused allocation, any exception) has the other
// workers stopped the same way, and so has an event that the wait's yields let run
// (platform::Cede, on the GUI thread) and that the memory could not hold. Once every
// worker has ended, the waiting thread throws what ended the run: the first failure of
// a task other than a stop, else std::bad_alloc for that event, else the stop
// (platform::ArretDemande). Nothing is thrown when every task ran.
#include <cstddef>
#include <cstdint>
#include <functional>

class CLecturesParalleles {
public:
    // The workers at most (1: the tasks run on the calling thread, one after the
    // other), and the least size of the work, in terms of the fractions read, for
    // which workers are started: below it the tasks run on the calling thread (a
    // thread's start and its set-up cost more than a small reading). Tests set them.
    static inline int filsAuPlus = 4;
    static inline int64_t termesMinimum = 200000;
    // For tests: called on the thread that runs a task, before the task (its index, and
    // whether that thread is a worker rather than the calling thread).
    static inline std::function<void(std::size_t, bool)> avantUneTache;

    // The number of workers for n tasks of `termes` terms in all: 1 (no worker) when
    // there is one task or the work is too small.
    static int NombreDeFils(std::size_t n, int64_t termes);

    // tache(0) to tache(n - 1), on `fils` workers when fils > 1 (fewer when the system
    // cannot make more, or the address space has no room for them: none at all, the
    // calling thread runs them), each task once, in no set order. Returns once every
    // one has ended; throws as said above.
    static void Executer(std::size_t n, int fils, const std::function<void(std::size_t)>& tache);
};
