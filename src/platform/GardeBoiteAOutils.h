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
// give back, the request waits for the memory (looked at every millisecond) instead of
// unwinding through the toolkit; each one it serves also tells the computation whose
// events are running that it was refused (SignalerRefusServi), which stops the
// resolution thread that holds the memory. A wait that finds no memory for
// kAttenteMemoireMax ends the process on the memory message (written to the error
// stream, exit code kCodeSortieSansMemoire): a shortage that lasts is not waited out
// for ever, and nothing is thrown through the toolkit.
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

// The size of the reserve, in bytes.
inline constexpr std::size_t kTailleReserve = std::size_t{4} << 20;

// How long a request under a guard waits for memory that does not come back, and the
// exit code of the process that it then ends.
inline constexpr std::chrono::milliseconds kAttenteMemoireMax{2000};
inline constexpr int kCodeSortieSansMemoire = 1;
// The message written when the process ends so (the application's memory message); the
// text must live as long as the process.
void DefinirMessageSansMemoire(const char* message);

// Whether the process holds the reserve now.
bool ReserveTenue();
// Gives the reserve back to the heap (nothing when it is not held): called when a
// refusal comes, so that what follows finds room. True when it was held.
bool RendreReserve();
// Takes the reserve again when it is not held and the memory allows it; true when it is
// held afterwards.
bool ReprendreReserve();

} // namespace platform
