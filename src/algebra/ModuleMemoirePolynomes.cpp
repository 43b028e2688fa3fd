#include "algebra/ModuleMemoirePolynomes.h"

#include <dlfcn.h>
#include <flint/flint.h>
#include <flint/ulong_extras.h>
#include <gmp.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <stdexcept>

#include "algebra/CSuiviAdresses.h"

// The library's list of the integers it keeps for reuse (one per thread). Growing it,
// the library counts the new size before it asks for the memory: a refusal there
// takes the count back (see RetablirListeEntiers). Its list of the functions that
// free its caches when a thread ends, one of the blocks that its computations may
// take and keep.
extern "C" {
extern __thread __mpz_struct** mpz_free_arr;
extern __thread ulong mpz_free_num;
extern __thread ulong mpz_free_alloc;
extern __thread void** flint_cleanup_functions;
}

namespace ModuleMemoirePolynomes {

namespace {

// What the reserve holds: room for the library's lists while a refused computation
// is freed.
constexpr std::size_t kTailleReserve = std::size_t{32} << 20;

void* AllouerSysteme(std::size_t t) { return std::malloc(t); }
void* ReallouerSysteme(void* b, std::size_t t) { return std::realloc(b, t); }
void LibererSysteme(void* b) { std::free(b); }

std::atomic<void* (*)(std::size_t)> allouer{AllouerSysteme};
std::atomic<void* (*)(void*, std::size_t)> reallouer{ReallouerSysteme};
std::atomic<void (*)(void*)> liberer{LibererSysteme};

std::atomic<void*> reserve{nullptr};

// What the module keeps per thread. Trivially destroyed, so that the allocation
// functions reach it at no cost of their own and up to the thread's last free; its
// tables are given back by FinDuFil.
struct EtatFil {
    uint64_t refus = 0;
    int sansException = 0;
    // The guards open, the innermost one.
    uint32_t niveau = 0;
    Sorties* interieure = nullptr;
    // Inside the library's own management of its free integers, or while the module
    // gives back what a guard filed: nothing taken then is filed.
    int interne = 0;
    bool finPrevue = false;
    // The library makes a page of integers (its list of free ones was empty): once the
    // page's block is had, the rest of the page is made whole, from the reserve if need
    // be, so that no refusal leaves a page that no list holds or whose integers were
    // never all made (its block would never be freed).
    bool pageAFaire = false;
    bool pageCommencee = false;
    // The integers of the thread's pages (the library makes a page when its list is
    // empty).
    uint64_t entiersCrees = 0;
    CSuiviAdresses blocs;
    CSuiviAdresses entiers;
};
thread_local EtatFil etat;

struct Interne {
    Interne() { ++etat.interne; }
    ~Interne() { --etat.interne; }
    Interne(const Interne&) = delete;
    Interne& operator=(const Interne&) = delete;
};

// The library's caches of a thread (its tables of primes, its list of the integers
// it keeps for reuse, the pages those integers live in): the library keeps them per
// thread and never frees them on its own. A thread other than the main one that
// installed the library here gives them back when it ends: each switching on runs on
// a thread of its own, which would otherwise leave them behind. The integers that the
// thread made and that outlive it (a result) stay valid: the library frees their pages
// once the last of them is cleared, from whatever thread. The main thread keeps its
// caches to the process's end. The module's tables of the thread go last.
struct FinDuFil {
    bool rendreCaches = false;
    FinDuFil() = default;
    FinDuFil(const FinDuFil&) = delete;
    FinDuFil& operator=(const FinDuFil&) = delete;
    ~FinDuFil() {
        if (rendreCaches) {
            SansException sansException;
            flint_cleanup();
        }
        etat.blocs.Liberer();
        etat.entiers.Liberer();
    }
};
thread_local FinDuFil finDuFil;

void PrevoirFinDuFil() {
    if (etat.finPrevue) return;
    etat.finPrevue = true;
    (void)&finDuFil;
}

// ------------------------------------------------------------- the library's integers
//
// The library takes a big integer from its thread's list of free ones
// (_fmpz_new_mpz) and gives it back there (_fmpz_clear_mpz), its limbs with it. The
// program defines both functions, which the dynamic linker then binds the library's
// own calls to as well: each calls the library's and files, or stops following, the
// integer. Inside them the library may grow its list or make a page of new integers:
// blocks of its own, not filed.

using NouvelEntier = __mpz_struct* (*)();
using EntierRendu = void (*)(fmpz);

NouvelEntier NouvelEntierBibliotheque() {
    static const auto f = reinterpret_cast<NouvelEntier>(dlsym(RTLD_NEXT, "_fmpz_new_mpz"));
    return f;
}
EntierRendu EntierRenduBibliotheque() {
    static const auto f = reinterpret_cast<EntierRendu>(dlsym(RTLD_NEXT, "_fmpz_clear_mpz"));
    return f;
}

std::atomic<bool> entiersVus{false};

[[noreturn]] void SansBibliotheque() {
    std::fputs("Zandrup: the polynomial library's integer functions are not found\n", stderr);
    std::abort();
}

// ------------------------------------------------------------------------ blocks

void Noter(void* b) {
    EtatFil& e = etat;
    if (e.niveau == 0 || e.interne > 0) return;
    e.blocs.Noter(b, e.niveau);
}

// The block is freed or moved: it is followed no more.
void Oublier(void* b) {
    EtatFil& e = etat;
    if (e.niveau == 0) return;
    e.blocs.Retirer(b);
}

void RendreReserve() {
    if (void* r = reserve.exchange(nullptr)) std::free(r);
}

void PreparerReserve() {
    if (reserve.load(std::memory_order_relaxed)) return;
    void* r = std::malloc(kTailleReserve);
    if (!r) return;
    void* attendu = nullptr;
    if (!reserve.compare_exchange_strong(attendu, r)) std::free(r);
}

// The library's list of integers as it was before the refused growth: the count it
// had taken is its old size, the number of entries (the list grows when full).
void RetablirListeEntiers(const void* ancien) {
    if (mpz_free_arr == nullptr) mpz_free_alloc = 0;
    else if (ancien == mpz_free_arr) mpz_free_alloc = mpz_free_num;
}

[[noreturn]] void PlusDeMemoire() {
    // Freeing the library's objects needs memory that the system no longer gives,
    // reserve included: nothing can be freed any more, so nothing can go on.
    std::fputs("Zandrup: out of memory while freeing the polynomial library's objects\n", stderr);
    std::abort();
}

[[noreturn]] void Refuser(const void* ancien) {
    RetablirListeEntiers(ancien);
    ++etat.refus;
    // The computation is going to be freed: the reserve gives that room.
    RendreReserve();
    throw std::bad_alloc();
}

// What a page of the library's integers takes: 16 pages and one more to align them.
std::size_t TaillePage() {
    static const std::size_t t = 17 * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return t;
}

bool SansRefus() { return etat.sansException > 0 || etat.pageCommencee; }

void* AllouerBloc(std::size_t t) {
    if (void* b = allouer.load(std::memory_order_relaxed)(t)) return b;
    if (SansRefus()) {
        RendreReserve();
        if (void* b = std::malloc(t)) return b;
        PlusDeMemoire();
    }
    Refuser(nullptr);
}

// The room beyond the size asked that the allocator's rounding gives a block.
constexpr std::size_t kMargeBloc = 32;

void* ReallouerBloc(void* ancien, std::size_t t) {
    // A block grown within the room it already has is kept as it is, without asking
    // the provider: no refusal can then come of it that the caller would not see. A
    // block asked to shrink by more goes to the provider, which gives the rest back.
    if (ancien) {
        const std::size_t place = malloc_usable_size(ancien);
        if (t <= place && t + kMargeBloc >= place) return ancien;
    }
    if (void* b = reallouer.load(std::memory_order_relaxed)(ancien, t)) return b;
    if (SansRefus()) {
        RendreReserve();
        if (void* b = std::realloc(ancien, t)) return b;
        PlusDeMemoire();
    }
    Refuser(ancien);
}

void* Allouer(std::size_t t) {
    void* b = AllouerBloc(t);
    if (etat.pageAFaire && t == TaillePage()) etat.pageCommencee = true;
    Noter(b);
    return b;
}

void* Reallouer(void* ancien, std::size_t t) {
    void* b = ReallouerBloc(ancien, t);
    // The old block is gone (or is the same one, filed again where it is taken).
    if (ancien) Oublier(ancien);
    Noter(b);
    return b;
}

void* AllouerZeros(std::size_t n, std::size_t t) {
    if (t != 0 && n > static_cast<std::size_t>(-1) / t) Refuser(nullptr);
    void* b = Allouer(n * t);
    std::memset(b, 0, n * t);
    return b;
}

void Liberer(void* b) {
    if (!b) return;
    Oublier(b);
    liberer.load(std::memory_order_relaxed)(b);
}

void* ReallouerGmp(void* ancien, std::size_t, std::size_t apres) { return Reallouer(ancien, apres); }
void LibererGmp(void* b, std::size_t) { Liberer(b); }

// The library's own failures (an exception it raises, such as a division by zero)
// would abort the process: they go on as a failure of the computation instead, and,
// cut as a refusal cuts it, what the library was writing is given up as well.
[[noreturn]] void FinBibliotheque() {
    ++etat.refus;
    throw std::runtime_error("polynomial library failure");
}

// ------------------------------------------------------------------------ guards

// The blocks that the library takes in a computation and keeps for its thread
// afterwards (its tables of primes, its list of cleaning functions): filed when a
// computation takes them, never given back with it.
bool BlocDeLaBibliotheque(const void* b) {
    if (b == mpz_free_arr || b == flint_cleanup_functions) return true;
    for (int k = 0; k < FLINT_BITS; ++k)
        if (b == _flint_primes[k] || b == _flint_prime_inverses[k]) return true;
    return false;
}

// What an integer holds: the integer itself if it is a big one, and its limbs.
template <typename Bloc, typename Entier>
void PourLEntier(fmpz e, Bloc&& bloc, Entier&& entier) {
    if (!COEFF_IS_MPZ(e)) return;
    const __mpz_struct* z = COEFF_TO_PTR(e);
    entier(static_cast<const void*>(z));
    if (z->_mp_alloc > 0) bloc(static_cast<const void*>(z->_mp_d));
}

// What a polynomial holds: its two arrays, and its coefficients'. With `toutes`, every
// coefficient up to the arrays' room (each one an integer that its clearing frees);
// otherwise its terms' alone: the library leaves no big integer past them (it demotes
// what a shorter polynomial no longer holds), and a big one overlooked there would only
// stay unfiled (lost with its holder, never given back twice), so that the walks that
// file (a guard that opens, what a guard that ends files further out) go only through
// the terms, and the walk that stops following what moved to a holder of its own
// goes through them all.
template <typename Bloc, typename Entier>
void PourLeContenu(const fmpz_mpoly_struct* p, Bloc&& bloc, Entier&& entier, bool toutes = false) {
    bloc(static_cast<const void*>(p->coeffs));
    bloc(static_cast<const void*>(p->exps));
    if (!p->coeffs) return;
    const slong n = toutes ? p->alloc : p->length;
    for (slong i = 0; i < n; ++i) PourLEntier(p->coeffs[i], bloc, entier);
}

// What the guard at `niveau` filed, given back: each integer to the library's list,
// then each block to the system but the library's own. An integer's limbs go with it,
// never alone: filed here for an integer filed further out, they go on with it there.
// The limbs of a followed integer are followed while they are its own, so that limbs
// that are not were freed as the library wrote the integer (GMP frees an integer's old
// limbs before it asks for the new ones, and a refusal then leaves it the freed ones):
// such an integer gets new limbs before it is given back. GMP may also have counted
// the room of limbs that it was then refused: an integer given back counts the room
// that its limbs have. Nothing taken meanwhile is filed; a refusal meanwhile gets the
// reserve.
void Rendre(EtatFil& e, uint32_t niveau) {
    Interne interne;
    SansException sansException;
    e.entiers.PourChacune([&e, niveau](const void* a) {
        const uint32_t sien = e.entiers.NiveauDe(a);
        if (sien < niveau) e.blocs.Remonter(static_cast<const __mpz_struct*>(a)->_mp_d, niveau, sien);
    });
    e.entiers.Vider(niveau, [&e](void* a) {
        auto* z = static_cast<__mpz_struct*>(a);
        if (z->_mp_alloc > 0 && e.blocs.Retirer(z->_mp_d)) {
            const std::size_t limbes = malloc_usable_size(z->_mp_d) / sizeof(mp_limb_t);
            z->_mp_alloc = static_cast<int>(std::min<std::size_t>(limbes, INT_MAX));
        } else {
            z->_mp_d = static_cast<mp_limb_t*>(AllouerBloc(2 * sizeof(mp_limb_t)));
            z->_mp_alloc = 2;
        }
        z->_mp_size = 0;
        EntierRenduBibliotheque()(PTR_TO_COEFF(z));
    });
    e.blocs.Vider(niveau, [](void* b) {
        if (!BlocDeLaBibliotheque(b)) liberer.load(std::memory_order_relaxed)(b);
    });
}

} // namespace

void gInstallation() {
    static std::once_flag installee;
    std::call_once(installee, [] {
        if (!NouvelEntierBibliotheque() || !EntierRenduBibliotheque()) SansBibliotheque();
        __flint_set_memory_functions(Allouer, AllouerZeros, Reallouer, Liberer);
        mp_set_memory_functions(Allouer, ReallouerGmp, LibererGmp);
        flint_set_abort(FinBibliotheque);
    });
    // On Linux the main thread's ID is the process's.
    PrevoirFinDuFil();
    if (!finDuFil.rendreCaches && gettid() != getpid()) finDuFil.rendreCaches = true;
    PreparerReserve();
}

Fournisseur gFournisseurSysteme() { return {AllouerSysteme, ReallouerSysteme, LibererSysteme}; }

Fournisseur gChangerFournisseur(const Fournisseur& f) {
    Fournisseur avant{allouer.load(), reallouer.load(), liberer.load()};
    allouer = f.allouer;
    reallouer = f.reallouer;
    liberer = f.liberer;
    return avant;
}

uint64_t gRefusDuFil() { return etat.refus; }

bool gReserveDisponible() { return reserve.load() != nullptr; }

bool gRefusPossible() { return !SansRefus(); }

bool gEntiersSuivis() {
    // A big integer made and freed: the library's own calls reach the module's.
    static const bool suivis = [] {
        entiersVus = false;
        fmpz_t x;
        fmpz_init(x);
        fmpz_set_ui(x, UWORD_MAX);
        fmpz_clear(x);
        return entiersVus.load();
    }();
    return suivis;
}

bool gSortiesOuvertes() { return etat.niveau > 0; }

std::size_t gBlocsSuivis() { return etat.blocs.Nombre(); }

std::size_t gEntiersSuivisDuFil() { return etat.entiers.Nombre(); }

std::size_t gEntiersEnUsage() { return static_cast<std::size_t>(etat.entiersCrees - mpz_free_num); }

Sorties::Sorties(std::initializer_list<fmpz_mpoly_struct*> polynomes, std::initializer_list<fmpz*> entiers)
    : refus_(etat.refus), exceptions_(std::uncaught_exceptions()) {
    if (polynomes.size() > polynomes_.size() || entiers.size() > entiers_.size()) {
        std::fputs("Zandrup: a guard of the polynomial library lists too many objects\n", stderr);
        std::abort();
    }
    for (fmpz_mpoly_struct* p : polynomes) polynomes_[nombrePolynomes_++] = p;
    for (fmpz* z : entiers) entiers_[nombreEntiers_++] = z;
    EtatFil& e = etat;
    PrevoirFinDuFil();
    englobante_ = e.interieure;
    e.interieure = this;
    niveau_ = ++e.niveau;
    // What the objects hold now: lost with them if they are given up.
    for (std::size_t i = 0; i < nombrePolynomes_; ++i)
        PourLeContenu(
            polynomes_[i], [&](const void* a) { e.blocs.Adopter(a, niveau_); },
            [&](const void* a) { e.entiers.Adopter(a, niveau_); });
    for (std::size_t i = 0; i < nombreEntiers_; ++i)
        PourLEntier(
            *entiers_[i], [&](const void* a) { e.blocs.Adopter(a, niveau_); },
            [&](const void* a) { e.entiers.Adopter(a, niveau_); });
}

bool Sorties::Liste(const fmpz_mpoly_struct* p) const {
    for (std::size_t i = 0; i < nombrePolynomes_; ++i)
        if (polynomes_[i] == p) return true;
    return false;
}

namespace {

Sorties* GardeQuiListe(Sorties* g, const fmpz_mpoly_struct* p) {
    for (; g; g = g->Englobante())
        if (g->Liste(p)) return g;
    return nullptr;
}

std::atomic<bool> verifierClassement{false};

void VerifierClassement(const EtatFil& e, const Sorties& garde) {
    bool faux = false;
    for (const Sorties* g = garde.Englobante(); g; g = g->Englobante())
        for (const fmpz_mpoly_struct* p : g->Polynomes()) {
            if (garde.Liste(p)) continue;
            PourLeContenu(
                p, [&](const void* a) { faux = faux || e.blocs.NiveauDe(a) == garde.Niveau(); },
                [&](const void* a) { faux = faux || e.entiers.NiveauDe(a) == garde.Niveau(); }, true);
        }
    if (!faux) return;
    std::fputs("Zandrup: the polynomial library wrote an object of an outer guard under a guard that does not list it\n",
               stderr);
    std::abort();
}

} // namespace

Sorties::~Sorties() {
    EtatFil& e = etat;
    const bool coupe = e.refus != refus_ || std::uncaught_exceptions() > exceptions_;
    if (coupe) {
        for (std::size_t i = 0; i < nombrePolynomes_; ++i) gAbandonner(polynomes_[i]);
        for (std::size_t i = 0; i < nombreEntiers_; ++i) gAbandonner(entiers_[i]);
        Rendre(e, niveau_);
    } else {
        // What an object that an outer guard lists too holds goes on being filed,
        // under that guard; the rest is its holders'.
        for (std::size_t i = 0; i < nombrePolynomes_; ++i) {
            const Sorties* g = GardeQuiListe(englobante_, polynomes_[i]);
            if (!g) continue;
            PourLeContenu(
                polynomes_[i], [&](const void* a) { e.blocs.Remonter(a, niveau_, g->niveau_); },
                [&](const void* a) { e.entiers.Remonter(a, niveau_, g->niveau_); });
        }
        for (std::size_t i = 0; i < nombreEntiers_; ++i) {
            for (const Sorties* g = englobante_; g; g = g->englobante_) {
                bool liste = false;
                for (std::size_t j = 0; j < g->nombreEntiers_; ++j) liste = liste || g->entiers_[j] == entiers_[i];
                if (!liste) continue;
                PourLEntier(
                    *entiers_[i], [&](const void* a) { e.blocs.Remonter(a, niveau_, g->niveau_); },
                    [&](const void* a) { e.entiers.Remonter(a, niveau_, g->niveau_); });
                break;
            }
        }
        if (verifierClassement.load(std::memory_order_relaxed)) VerifierClassement(e, *this);
        e.blocs.Oublier(niveau_);
        e.entiers.Oublier(niveau_);
    }
    e.interieure = englobante_;
    --e.niveau;
}

void gRanger(fmpz_mpoly_struct* p) noexcept {
    EtatFil& e = etat;
    if (e.niveau == 0) return;
    if (const Sorties* g = GardeQuiListe(e.interieure, p)) {
        const uint32_t niveau = g->Niveau();
        PourLeContenu(
            p, [&](const void* a) { e.blocs.Ranger(a, niveau); }, [&](const void* a) { e.entiers.Ranger(a, niveau); });
    } else {
        PourLeContenu(
            p, [&](const void* a) { e.blocs.Retirer(a); }, [&](const void* a) { e.entiers.Retirer(a); }, true);
    }
}

void gEchanger(fmpz_mpoly_struct* p, fmpz_mpoly_struct* q, const fmpz_mpoly_ctx_struct* ctx) noexcept {
    fmpz_mpoly_swap(p, q, ctx);
    gRanger(p);
    gRanger(q);
}

void gVerifierClassement(bool verifier) { verifierClassement = verifier; }

SansException::SansException() { ++etat.sansException; }
SansException::~SansException() { --etat.sansException; }

void gAbandonner(fmpz_mpoly_struct* p) {
    p->coeffs = nullptr;
    p->exps = nullptr;
    p->alloc = 0;
    p->length = 0;
}

void gAbandonner(fmpz* e) { *e = 0; }

} // namespace ModuleMemoirePolynomes

// The library's integers, taken from and given back to its list (see above).
extern "C" __mpz_struct* _fmpz_new_mpz(void) {
    using namespace ModuleMemoirePolynomes;
    const auto bibliotheque = NouvelEntierBibliotheque();
    if (!bibliotheque) SansBibliotheque();
    EtatFil& e = etat;
    // An empty list makes a page: what it holds then (less the one taken) is the page,
    // or what a refusal let the library make of it.
    struct Page {
        EtatFil& e;
        bool nouvelle = mpz_free_num == 0;
        bool prise = false;
        explicit Page(EtatFil& f) : e(f) { e.pageAFaire = nouvelle; }
        ~Page() {
            if (nouvelle) e.entiersCrees += mpz_free_num + (prise ? 1 : 0);
            e.pageAFaire = e.pageCommencee = false;
        }
    } page{e};
    __mpz_struct* z;
    {
        Interne interne;
        z = bibliotheque();
    }
    page.prise = true;
    entiersVus.store(true, std::memory_order_relaxed);
    if (e.niveau > 0 && e.interne == 0) {
        // Its limbs, kept from its last use, are its own while it is followed.
        e.entiers.Noter(z, e.niveau);
        if (z->_mp_alloc > 0) e.blocs.Adopter(z->_mp_d, e.niveau);
    }
    return z;
}

extern "C" void _fmpz_clear_mpz(fmpz f) {
    using namespace ModuleMemoirePolynomes;
    const auto bibliotheque = EntierRenduBibliotheque();
    if (!bibliotheque) SansBibliotheque();
    const __mpz_struct* z = COEFF_TO_PTR(f);
    const void* limbes = z->_mp_d;
    {
        Interne interne;
        bibliotheque(f);
    }
    EtatFil& e = etat;
    if (e.niveau == 0) return;
    // In the library's list, its limbs with it (or freed with them, an integer of
    // another thread's page): neither is filed any more.
    e.entiers.Retirer(z);
    e.blocs.Retirer(limbes);
}
