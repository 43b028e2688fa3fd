#pragma once
// Calls into the GUI toolkit under a lack of memory. The toolkit is not exception-safe:
// an allocation refused inside one of its operations (a widget made, a text set, a
// painter's font) unwinds through frames that do not undo their partial work, and
// leaves its objects half made (a widget whose children are freed twice, a text
// document's formats freed under their users, fonts never released). While a guard
// lives on a thread, such a refusal does not throw where it happens: the memory reserve
// is given back and the allocation is made again, the toolkit's operation ends whole,
// and the outermost guard throws std::bad_alloc when it is left, from the program's own
// frame, where the caller's handling of a lack of memory takes it.
//
// The reserve is a block of memory the process holds while nothing is short. It is
// given back at the first refusal of an allocation of the program's operator new
// (whether a guard lives or not), so that what the window does next (the memory
// message, the panels' small allocations) finds room; it is taken again when the
// outermost guard is left, once the memory allows it.
#include <cstddef>
#include <type_traits>
#include <utility>

namespace platform {

class GardeBoiteAOutils {
public:
    GardeBoiteAOutils();
    // Leaves the guard if Quitter has not (an exception unwinds through it, or the
    // caller cannot throw): a refusal served under it is then forgotten.
    ~GardeBoiteAOutils();
    GardeBoiteAOutils(const GardeBoiteAOutils&) = delete;
    GardeBoiteAOutils& operator=(const GardeBoiteAOutils&) = delete;

    // Leaves the guard. When it was the outermost one of its thread and an allocation
    // was refused under it, throws std::bad_alloc.
    void Quitter();
    // Leaves the guard without throwing; true when it was the outermost one and an
    // allocation was refused under it.
    bool QuitterSansLever();

    // Whether a guard lives on the calling thread.
    static bool Active();

private:
    bool quitte = false;
};

// Runs `appel` (code that calls into the toolkit) under a guard; std::bad_alloc is
// thrown after it has returned when an allocation was refused inside it.
template <class Appel>
decltype(auto) AppelBoiteAOutils(Appel&& appel) {
    GardeBoiteAOutils garde;
    if constexpr (std::is_void_v<decltype(std::forward<Appel>(appel)())>) {
        std::forward<Appel>(appel)();
        garde.Quitter();
    } else {
        decltype(auto) resultat = std::forward<Appel>(appel)();
        garde.Quitter();
        return resultat;
    }
}

// The size of the reserve, in bytes.
inline constexpr std::size_t kTailleReserve = std::size_t{4} << 20;

// Whether the process holds the reserve now.
bool ReserveTenue();
// Gives the reserve back to the heap (nothing when it is not held): called when a
// refusal comes, so that what follows finds room. True when it was held.
bool RendreReserve();
// Takes the reserve again when it is not held and the memory allows it; true when it is
// held afterwards.
bool ReprendreReserve();

} // namespace platform
