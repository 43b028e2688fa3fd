#include "platform/GardeBoiteAOutils.h"

#include <sys/mman.h>
#include <unistd.h>
#include <unwind.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include "platform/Cede.h"

namespace platform {

namespace {

// The guards alive on this thread; the refusals served on this thread.
thread_local int tProfondeur = 0;
thread_local unsigned long tRefusServis = 0;

std::atomic<void*> gReserve{nullptr};
std::atomic<void*> gReserveSecours{nullptr};
std::atomic<const char*> gMessageSansMemoire{"Out of memory."};

// The application's last resort (DefinirSecoursSansMemoire).
std::atomic<bool (*)()> gLiberer{nullptr};
std::atomic<void (*)()> gSauver{nullptr};
std::atomic<void (*)()> gDire{nullptr};
// Set by the thread that runs the process's end.
std::atomic<bool> gFinEnCours{false};
// What replaces the system's look at the memory, clock and sleep in a wait
// (ReglerAttenteMemoire).
std::atomic<bool (*)()> gRegard{nullptr};
std::atomic<std::chrono::steady_clock::time_point (*)()> gHorloge{nullptr};
std::atomic<void (*)(std::chrono::milliseconds)> gDormir{nullptr};

// The thread that ran the program's static set-up: its main thread. The threads the
// program starts mark themselves (FilDuProgramme).
const std::thread::id kFilPrincipal = std::this_thread::get_id();
thread_local bool tFilDuProgramme = false;

// The wait of this thread for the memory: whether one is under way, when it began,
// when the heap was last found with room, and when the thread came back from its last
// look. A wait is one request's: the program's operator new tells when that request is
// made (DemandeServie), which ends it, so that the requests of one loop, each made
// after its refusal, wait each on its own, however quickly they follow one another. A
// look from another request than the last one's (its call stack is another) begins a
// new wait too, and so does a look long after the thread came back from the last one
// (the request was made by a form of operator new that does not tell, and the thread
// got on with its work in between). Room is room for as much as the reserve held
// beyond the reserve's own (given back, it is room that a request larger than it does
// not fit in): a look that finds none for kAttenteMemoireMax ends the wait, and so
// does any wait after kAttenteMemoireTotale, so that a request larger than the room
// that keeps being found is not made again for ever. Between two looks of a wait the
// thread sleeps, a little longer each time (up to kPauseMax): it waits for another
// thread or process to give memory back, and takes no processor from them meanwhile.
thread_local bool tAttenteEnCours = false;
thread_local std::chrono::steady_clock::time_point tAttenteDebut{};
thread_local std::chrono::steady_clock::time_point tAttentePlace{};
thread_local std::chrono::steady_clock::time_point tAttenteDernier{};
thread_local std::uintptr_t tAttenteDemande = 0;
thread_local std::chrono::milliseconds tPause{0};
constexpr auto kPremierePause = std::chrono::milliseconds(1);
constexpr auto kPauseMax = std::chrono::milliseconds(4);
constexpr auto kEntreDeuxAttentes = std::chrono::milliseconds(100);
constexpr auto kAttenteMemoireTotale = 5 * kAttenteMemoireMax;
constexpr std::size_t kTailleSonde = 2 * kTailleReserve;
// Whether the application was asked in this wait to give back what it can make again,
// and whether it is doing so now (a refusal served inside it waits, but asks nothing).
thread_local bool tLiberationFaite = false;
thread_local bool tEnLiberation = false;
// The process's end under way on this thread: the recovery copies written (a refusal
// is thrown to the code that writes them), then the window that says so (a refusal
// ends the process at once).
enum class Etape { Aucune, Sauvegarde, Fenetre };
thread_local Etape tEtape = Etape::Aucune;
// How long a thread that reaches the end while another runs it waits for that one.
constexpr auto kAttenteAutreFin = std::chrono::seconds(30);

// The memory message written to the error stream (with no request to the heap), and
// the process ended as it is at a failed check, at once, without the ordinary closing
// steps: the files on disk stay as they were.
[[noreturn]] void Terminer() {
    const char* message = gMessageSansMemoire.load();
    const ssize_t ecrit = ::write(STDERR_FILENO, message, std::strlen(message));
    const ssize_t fin = ::write(STDERR_FILENO, "\n", 1);
    (void)ecrit;
    (void)fin;
    std::_Exit(kCodeSortieSansMemoire);
}

void RendreReserveSecours();

// Which request of the thread's is refused: its call stack (the return addresses and
// frames of the nearest calls), as a number. The same request made again after a look
// at the memory has the same; the next request of a program that got on with its work
// has another, but for one made again by the same loop at the same depth (whose wait
// the program's operator new ends as it makes the one before). The unwinder takes
// nothing from the heap.
struct EmpreinteDemande {
    std::uintptr_t valeur = 14695981039346656037u;
    int cadres = 0;
};
_Unwind_Reason_Code AjouterCadre(_Unwind_Context* contexte, void* donnees) {
    auto* e = static_cast<EmpreinteDemande*>(donnees);
    for (const std::uintptr_t mot : {static_cast<std::uintptr_t>(_Unwind_GetIP(contexte)),
                                     static_cast<std::uintptr_t>(_Unwind_GetCFA(contexte))})
        e->valeur = (e->valeur ^ mot) * 1099511628211u;
    return ++e->cadres < 12 ? _URC_NO_REASON : _URC_END_OF_STACK;
}
std::uintptr_t DemandeRefusee() {
    EmpreinteDemande e;
    _Unwind_Backtrace(&AjouterCadre, &e);
    return e.valeur;
}

// The memory does not come back, even after the application gave back what it could:
// the room held for the purpose goes back to the system, the application writes its
// recovery copies and says so where it can, then the process ends on the memory
// message.
[[noreturn]] void FinirSansMemoire() {
    if (gFinEnCours.exchange(true)) {
        // Another thread is ending the process: it is waited for, only so long.
        const auto debut = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - debut < kAttenteAutreFin)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        Terminer();
    }
    RendreReserveSecours();
    if (void (*sauver)() = gSauver.load()) {
        tEtape = Etape::Sauvegarde;
        try {
            sauver();
        } catch (...) {
            // What could be written is.
        }
    }
    if (void (*dire)() = gDire.load()) {
        tEtape = Etape::Fenetre;
        try {
            dire();
        } catch (...) {
        }
    }
    Terminer();
}

std::chrono::steady_clock::time_point Maintenant() {
    if (std::chrono::steady_clock::time_point (*horloge)() = gHorloge.load()) return horloge();
    return std::chrono::steady_clock::now();
}

void Dormir(std::chrono::milliseconds duree) {
    if (void (*dormir)(std::chrono::milliseconds) = gDormir.load()) dormir(duree);
    else std::this_thread::sleep_for(duree);
}

// Whether the heap has room for twice the reserve: pages of that size taken from the
// system and given back at once, which leaves the heaps' own settings as they were.
bool PlaceDansLeTas() {
    if (bool (*regarder)() = gRegard.load()) return regarder();
    void* sonde = ::mmap(nullptr, kTailleSonde, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (sonde == MAP_FAILED) return false;
    ::munmap(sonde, kTailleSonde);
    return true;
}

// Under a guard, once the reserve is given back. The first look of a wait that finds
// room has the request made again at once; after any other look the thread sleeps
// first, in which another thread (a stopped computation unwinding, the thread that
// gives results up) may give memory back. A wait that ends (above) has the application
// give back what it can make again, once, and waits as long again; then it ends the
// process: the request can neither be made nor thrown through the toolkit's frames.
void AttendreLaMemoire() {
    const auto maintenant = Maintenant();
    const std::uintptr_t demande = DemandeRefusee();
    const bool nouvelle =
        !tAttenteEnCours || maintenant - tAttenteDernier > kEntreDeuxAttentes || demande != tAttenteDemande;
    if (nouvelle) {
        tAttenteEnCours = true;
        tAttenteDebut = tAttentePlace = maintenant;
        tLiberationFaite = tEnLiberation;
        tPause = kPremierePause;
    }
    tAttenteDemande = demande;
    const bool place = PlaceDansLeTas();
    if (place) tAttentePlace = maintenant;
    if (maintenant - tAttentePlace >= kAttenteMemoireMax || maintenant - tAttenteDebut >= kAttenteMemoireTotale) {
        if (tLiberationFaite) FinirSansMemoire();
        bool (*liberer)() = gLiberer.load();
        // A refusal served inside waits its whole time, then ends the process.
        tLiberationFaite = true;
        tAttenteDebut = tAttentePlace = maintenant;
        tEnLiberation = true;
        const bool liberee = liberer != nullptr && liberer();
        tEnLiberation = false;
        if (!liberee) FinirSansMemoire();
        // Refused again, the request waits as long once more, and no more (the waits of
        // the requests refused while the application gave back were their own).
        tLiberationFaite = true;
        tAttenteEnCours = true;
        tAttenteDebut = tAttentePlace = tAttenteDernier = Maintenant();
        tAttenteDemande = demande;
        tPause = kPremierePause;
        return;
    }
    if (!nouvelle || !place) {
        Dormir(tPause);
        tPause = std::min(2 * tPause, kPauseMax);
    }
    tAttenteDernier = Maintenant();
}

// What the program's operator new calls when the memory refuses an allocation: the
// reserve goes back to the heap; under a guard, or on a thread that is not the
// program's own, the allocation is made again (every time: the toolkit's operation
// must end whole; while the memory lasts); elsewhere the refusal is thrown where it
// happened, for the program's own handling.
void GestionnaireRefus() {
    const bool rendue = RendreReserve();
    if (tEtape == Etape::Sauvegarde) throw std::bad_alloc();
    if (tEtape == Etape::Fenetre) Terminer();
    if (tProfondeur == 0 && EstFilDuProgramme()) throw std::bad_alloc();
    ++tRefusServis;
    // An event that a computation's yield or wait let in: the computation was refused.
    SignalerRefusServi();
    if (!rendue) AttendreLaMemoire();
}

// The room for the recovery copies, taken when it is not held and the end has not come:
// pages of its own, outside the heaps (whose blocks it would otherwise sit among),
// which its giving back returns to the system, for the heap to take again.
void PrendreReserveSecours() {
    if (gReserveSecours.load() != nullptr || gFinEnCours.load()) return;
    void* p = ::mmap(nullptr, kTailleReserveSecours, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    void* attendu = nullptr;
    if (!gReserveSecours.compare_exchange_strong(attendu, p)) ::munmap(p, kTailleReserveSecours);
}

void RendreReserveSecours() {
    if (void* p = gReserveSecours.exchange(nullptr)) ::munmap(p, kTailleReserveSecours);
}

} // namespace

GardeBoiteAOutils::GardeBoiteAOutils() {
    // The handler stays for the whole process once the first guard has been made.
    static const bool installe = [] {
        // The unwinder's first walk may set up what it keeps: done while nothing is short.
        (void)DemandeRefusee();
        std::set_new_handler(&GestionnaireRefus);
        return true;
    }();
    (void)installe;
    // The outermost guard starts with the reserve, when the memory allows it.
    if (++tProfondeur == 1) {
        ReprendreReserve();
        PrendreReserveSecours();
    }
}

GardeBoiteAOutils::~GardeBoiteAOutils() {
    if (--tProfondeur == 0) ReprendreReserve();
}

bool GardeBoiteAOutils::Active() { return tProfondeur > 0; }

unsigned long GardeBoiteAOutils::RefusServis() { return tRefusServis; }

void DemandeServie() noexcept {
    // The next refusal, whatever its call stack, begins a wait of its own.
    tAttenteEnCours = false;
}

void ReglerAttenteMemoire(const SystemeAttenteMemoire& systeme) {
    gRegard = systeme.regarder;
    gHorloge = systeme.maintenant;
    gDormir = systeme.dormir;
}

void DefinirMessageSansMemoire(const char* message) { gMessageSansMemoire = message; }

void DefinirSecoursSansMemoire(const SecoursSansMemoire& secours) {
    gLiberer = secours.liberer;
    gSauver = secours.sauver;
    gDire = secours.dire;
}

RefusLeves::RefusLeves() : etape_(static_cast<int>(tEtape)) { tEtape = Etape::Sauvegarde; }

RefusLeves::~RefusLeves() { tEtape = static_cast<Etape>(etape_); }

bool ReserveSecoursTenue() { return gReserveSecours.load() != nullptr; }

void FilDuProgramme() { tFilDuProgramme = true; }

bool EstFilDuProgramme() { return tFilDuProgramme || std::this_thread::get_id() == kFilPrincipal; }

bool ReserveTenue() { return gReserve.load() != nullptr; }

bool RendreReserve() {
    void* p = gReserve.exchange(nullptr);
    std::free(p);
    return p != nullptr;
}

bool ReprendreReserve() {
    if (gReserve.load() != nullptr) return true;
    // From the heap itself, not through operator new: taking the reserve is never a
    // refusal of the program's.
    void* p = std::malloc(kTailleReserve);
    if (p == nullptr) return false;
    void* attendu = nullptr;
    if (!gReserve.compare_exchange_strong(attendu, p)) std::free(p);
    return true;
}

} // namespace platform
