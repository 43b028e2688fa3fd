#pragma once
// Calls into the GUI toolkit under a lack of memory. The toolkit is not exception-safe:
// an allocation refused inside one of its operations (a widget made, a text set, a
// painter's font) unwinds through frames that do not undo their partial work, and
// leaves its objects half made (a widget whose children are freed twice, a text
// document's formats freed under their users, fonts never released). While a guard
// lives on a thread, such a refusal does not throw where it happens: the memory reserve
// is given back and the allocation is made again, so that the toolkit's operation ends
// whole. The refusal is counted instead (RefusServis): a caller that must not go on
// when the memory was short (a switch-on) compares the count around its steps and
// gives up from its own frame; a service that model code asks for throws it once the
// toolkit has returned (ServiceBoiteAOutils).
//
// The reserve is a block of memory the process holds while nothing is short. It is
// given back at the first refusal of an allocation of the program's operator new
// (whether a guard lives or not), so that what the window does next (the memory
// message, the panels' small allocations) finds room; it is taken again when the
// outermost guard is left, once the memory allows it. Every refusal under a guard is
// served, however many come, the reserve held or not: when there is nothing left to
// give back, the request waits for the memory instead of unwinding through the
// toolkit, looking at it again and again, with a sleep between two looks (a
// millisecond at first, a few after that: a wait takes no processor from a machine
// already short; only a first look that finds room has the request made again at
// once); each refusal it serves also tells the computation whose events are running
// that it was refused (SignalerRefusServi), which stops the resolution thread that
// holds the memory. A wait is one request's: it ends when that request is made (the
// program's operator new tells it: DemanderAuTas), and a refusal of another request
// begins another. It is bounded: one that finds no memory for kAttenteMemoireMax (the
// reserve's own room is not counted), or that has lasted five times as long (room is
// found, but not enough for the request), has the application give back what it can
// make again (its results, its instruments' data: SecoursSansMemoire::liberer) and
// waits once more, so long; a memory that still does not come back has the
// application write its modified documents to recovery copies and say so in a window
// where it can, then ends the process on the memory message (written to the error
// stream, exit code kCodeSortieSansMemoire). So the end comes only after a thread has
// had no request served for the whole bound: a program that gets through a shortage
// request by request, each made after a wait, goes on however long the shortage
// lasts; one that lasts with no request served is not waited out for ever, and
// nothing is thrown through the toolkit.
//
// Outside any guard a refusal is thrown where it happened on the program's own threads
// (the main thread, those it starts: FilDuProgramme). A thread that the toolkit started
// for its own work ends the process on an exception: there a refusal is served as under
// a guard.
#include <chrono>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

class GardeBoiteAOutils {
public:
    GardeBoiteAOutils();
    ~GardeBoiteAOutils();
    GardeBoiteAOutils(const GardeBoiteAOutils&) = delete;
    GardeBoiteAOutils& operator=(const GardeBoiteAOutils&) = delete;

    // Whether a guard lives on the calling thread.
    static bool Active();
    // The refusals that guards of the calling thread have served so far.
    static unsigned long RefusServis();
};

// Runs `appel` (code that calls into the toolkit) under a guard and returns its result.
template <class Appel>
decltype(auto) AppelBoiteAOutils(Appel&& appel) {
    GardeBoiteAOutils garde;
    return std::forward<Appel>(appel)();
}

// The same for a service of the toolkit that model code asks for (a text measure, a
// drawing into a picture), which handles a lack of memory itself: a refusal served
// inside is thrown as std::bad_alloc once the toolkit's call has returned, unless an
// outer guard lives (a paint event, a panel's refresh), whose count then tells it.
template <class Appel>
auto ServiceBoiteAOutils(Appel&& appel) {
    const bool exterieur = !GardeBoiteAOutils::Active();
    const unsigned long avant = GardeBoiteAOutils::RefusServis();
    auto lever = [&] {
        if (exterieur && GardeBoiteAOutils::RefusServis() != avant) throw std::bad_alloc();
    };
    if constexpr (std::is_void_v<decltype(std::forward<Appel>(appel)())>) {
        AppelBoiteAOutils(std::forward<Appel>(appel));
        lever();
    } else {
        auto resultat = AppelBoiteAOutils(std::forward<Appel>(appel));
        lever();
        return resultat;
    }
}

// A request that the program's operator new made after the memory had refused it (the
// new handler called, then the request made at a later try): the calling thread's wait
// for the memory, that request's, is over.
void DemandeServie() noexcept;

// The program's operator new, in its ordinary forms (NouveauDuProgramme.cpp), and a
// replacement of them (a test program's): `prendre(taille)` asks the heap for the
// block, null when it refuses. A refusal calls the new handler (which makes room, or
// waits for it, or throws), then the block is asked for again; with no handler the
// refusal is thrown. A block made after a refusal is told to the guard
// (DemandeServie).
template <class Prendre>
void* DemanderAuTas(std::size_t taille, Prendre&& prendre) {
    bool refusee = false;
    for (;;) {
        if (void* p = prendre(taille)) {
            if (refusee) DemandeServie();
            return p;
        }
        std::new_handler gestionnaire = std::get_new_handler();
        if (gestionnaire == nullptr) throw std::bad_alloc();
        refusee = true;
        gestionnaire();
    }
}

// The size of the reserve, in bytes.
inline constexpr std::size_t kTailleReserve = std::size_t{4} << 20;

// How long a request under a guard waits for memory that does not come back, before
// the application gives back what it can make again and again after that; the exit
// code of the process that it then ends.
inline constexpr std::chrono::milliseconds kAttenteMemoireMax{2000};
inline constexpr int kCodeSortieSansMemoire = 1;
// The message written when the process ends so (the application's memory message); the
// text must live as long as the process.
void DefinirMessageSansMemoire(const char* message);

// The last resort of a shortage that lasts, given by the application (each may be
// null). `liberer` gives back what the program holds and can make again, and tells
// whether it gave anything; it is called, on the thread that waits, once in a wait
// that has ended (above). When the memory still does not come back, `sauver` writes
// the modified documents to their recovery copies (a refusal inside is thrown to it:
// it must catch it), then `dire` says so in a window (a refusal inside ends the
// process at once), and the process ends on the memory message. Before `sauver`, a
// second block held for the purpose (kTailleReserveSecours) is given back. Only one
// thread runs that end; another that gets there waits for it, only so long.
struct SecoursSansMemoire {
    bool (*liberer)() = nullptr;
    void (*sauver)() = nullptr;
    void (*dire)() = nullptr;
};
void DefinirSecoursSansMemoire(const SecoursSansMemoire& secours);
// While one lives on a thread, a refusal there is thrown where it happens, under a
// guard too, and never waited for, as in the writing of the recovery copies above: the
// copies written at a failed check's end give up the document that the memory refuses.
class RefusLeves {
public:
    RefusLeves();
    ~RefusLeves();
    RefusLeves(const RefusLeves&) = delete;
    RefusLeves& operator=(const RefusLeves&) = delete;

private:
    int etape_;
};
// The room held for the recovery copies and their window, in bytes: taken by an
// outermost guard while it is not held (when the memory allows it), given back only
// at the process's end.
inline constexpr std::size_t kTailleReserveSecours = std::size_t{8} << 20;
bool ReserveSecoursTenue();

// For tests: what a wait for the memory asks of the system, each replaced when given
// (null: the system's own): the look at the memory (whether the heap has room for
// twice the reserve: pages of that size asked of the system), the clock that the wait
// is measured on, and the sleep between two looks.
struct SystemeAttenteMemoire {
    bool (*regarder)() = nullptr;
    std::chrono::steady_clock::time_point (*maintenant)() = nullptr;
    void (*dormir)(std::chrono::milliseconds) = nullptr;
};
void ReglerAttenteMemoire(const SystemeAttenteMemoire& systeme);

// Marks the calling thread as one of the program's own (the thread that gives results
// up, a resolution thread): outside any guard a refusal is thrown there. The main
// thread is one from the start.
void FilDuProgramme();
// Whether the calling thread is one of the program's own.
bool EstFilDuProgramme();

// Whether the process holds the reserve now.
bool ReserveTenue();
// Gives the reserve back to the heap (nothing when it is not held): called when a
// refusal comes, so that what follows finds room. True when it was held.
bool RendreReserve();
// Takes the reserve again when it is not held and the memory allows it; true when it is
// held afterwards.
bool ReprendreReserve();

} // namespace platform
