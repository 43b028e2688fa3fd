#pragma once
// Yield to the event loop from inside a long loop. On the GUI thread (the thread that
// made the Qt application) Cede processes the pending paint events, timers and other
// non-input events, at most once every 50 ms, under a GardeBoiteAOutils: a refusal in
// the toolkit's frames of that processing is served, never thrown through them. User
// input (mouse, keys, wheel, close, whether from the window system or posted) is never
// delivered inside a Cede: it stays queued, in its order, until the operation that
// yields has returned, so that no gesture or command runs in the middle of another. A
// Cede reached from an event that an outer Cede is processing does nothing. On any
// other thread Cede does nothing, and asks the toolkit nothing (a thread's first
// question to the toolkit makes the toolkit's record of that thread, which a refused
// allocation would leave half made).
#include <functional>

namespace platform {

void Cede();

// Whether the calling thread is the one that made the Qt application (false while there
// is none). The toolkit is not asked: on a thread that it did not start, its answer
// would make its record of that thread.
bool FilDeLApplication();

// The yield of a loop over many small steps (the terms of a form, the operands of a
// long sum): Cede at every kPasEntreDeuxCedes-th call on the calling thread only, so
// that a step costs a decrement, not a look at the clock. The countdown is the
// thread's, shared by every such loop: nested or successive loops yield at the same
// pace.
inline constexpr unsigned kPasEntreDeuxCedes = 256;
namespace cede_detail {
inline thread_local unsigned tPasAvantCede = kPasEntreDeuxCedes;
}
inline void CedeParPas() {
    if (--cede_detail::tPasAvantCede != 0) return;
    cede_detail::tPasAvantCede = kPasEntreDeuxCedes;
    Cede();
}

// Interval between two event processings of Cede, in milliseconds.
inline constexpr int kCedeIntervalMs = 50;

// Records that the algebra engine is claimed (the resolution sets it); Cede holds
// user input back in every case.
void SetUserInputExcluded(bool excluded);
bool UserInputExcluded();

// Replaces the event processing of Cede on the GUI thread (still at most every
// 50 ms) by the application's own; an empty hook restores the default. Without a
// Qt application, the hook runs on the thread that installed it.
void SetCedeHook(std::function<void()> hook);

// A computation that yields (or waits for its thread) on the GUI thread: a switch-on,
// an instrument's refresh. While one lives there, an allocation refused in the handler
// of an event that its yields or its wait let run is the computation's: a refusal that
// reaches the event's dispatch (std::bad_alloc, the handler cut there), which the
// application records on the innermost one instead of telling the user, and one that
// a GardeBoiteAOutils of the handler served from the memory reserve (the handler ended
// whole). The computation then ends as one that the memory could not hold, which says
// so. Inside a ZoneArretable the yields of the computation's loops (CederOuArreter)
// then throw std::bad_alloc, as a refusal of its own would; a computation outside any
// zone is told once it has returned (Refusee). A computation that runs on another
// thread while this one waits gives its stop (`arret`, called on the GUI thread at
// the refusal, from inside the new handler when the refusal was served: it must
// neither allocate nor throw), so that the wait ends as soon as that thread has
// stopped.
class CalculCedant {
public:
    CalculCedant();
    explicit CalculCedant(void (*arret)());
    ~CalculCedant();
    CalculCedant(const CalculCedant&) = delete;
    CalculCedant& operator=(const CalculCedant&) = delete;
    // Whether a refusal reached it while it lived (an inner one takes its own).
    bool Refusee() const { return refusee_; }

private:
    friend class EvenementsDuCalcul;
    friend bool SignalerRefusDansUnCalcul();
    friend void SignalerRefusServi();
    friend bool RefusDansLeCalcul();
    void Refuser();
    CalculCedant* englobant_;
    void (*arret_)() = nullptr;
    bool refusee_ = false;
    int evenements_ = 0;  // the yields and waits of this computation in progress
};
// The application's dispatch caught a refused allocation: recorded on the innermost
// CalculCedant of the calling thread (true), or false when none lives there (the
// application then tells the user itself).
bool SignalerRefusDansUnCalcul();
// A GardeBoiteAOutils of the calling thread served a refusal from the reserve: recorded
// on the innermost CalculCedant when the events run in one of its yields or its wait
// (not when it is that computation's own call into the toolkit, nor the code of an
// inner computation that an event started).
void SignalerRefusServi();
// Whether the innermost CalculCedant of the calling thread was refused.
bool RefusDansLeCalcul();
// Whether a CalculCedant lives on the calling thread.
bool CalculEnCours();

// While one lives, the events that run are let in by the innermost CalculCedant of the
// calling thread (Cede's processing, a computation's wait for its thread).
class EvenementsDuCalcul {
public:
    EvenementsDuCalcul();
    ~EvenementsDuCalcul();
    EvenementsDuCalcul(const EvenementsDuCalcul&) = delete;
    EvenementsDuCalcul& operator=(const EvenementsDuCalcul&) = delete;

private:
    CalculCedant* calcul_;
};

// While an object of this class lives on a thread, Cede does nothing on that thread:
// a reader of untrusted data holds one, so that no event can reach the document or
// the stream in the middle of a reading.
class SansCede {
public:
    SansCede();
    ~SansCede();
    SansCede(const SansCede&) = delete;
    SansCede& operator=(const SansCede&) = delete;
};
bool CedeSuspendu();

} // namespace platform
