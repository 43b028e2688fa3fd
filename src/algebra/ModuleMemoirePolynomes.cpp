#include "algebra/ModuleMemoirePolynomes.h"

#include <flint/flint.h>
#include <gmp.h>
#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_map>

#include "core/CAssertion.h"

// The library's list of the integers it keeps for reuse (one per thread). Growing it,
// the library counts the new size before it asks for the memory: a refusal there
// takes the count back (see RetablirListeEntiers).
extern "C" {
extern __thread __mpz_struct** mpz_free_arr;
extern __thread ulong mpz_free_num;
extern __thread ulong mpz_free_alloc;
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

thread_local uint64_t refusDuFil = 0;
thread_local int sansException = 0;

// What a refused computation leaves. The library's temporaries in its frames and the
// blocks of the objects given up are known to nothing once the refusal has unwound
// them; among the blocks still live that the computation took there are also blocks
// that survivors own (the library's list of integers, the contexts' tables), and
// nothing tells the two apart, so none of them can be freed. They are kept listed
// instead, so that the program still holds what it cannot free: the blocks taken
// while a `Sorties` guard is open on a thread are listed there, and when the
// outermost guard ends after a refusal the ones still live join the blocks retained,
// which a block leaves when it is freed. Freeing or reading a listed block is left to
// its owner, if it has one.
using Blocs = std::unordered_map<void*, std::size_t>;

// The blocks are listed only where a leak checker looks at the process (the
// sanitizers' builds): held or lost, a refusal's leftovers are the same memory, and the
// listing of every block that the library takes under a guard costs the many small
// computations of a search of states about a tenth of their time.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBlocsListes = true;
#else
constexpr bool kBlocsListes = false;
#endif

// The guards open on this thread, and the blocks taken since the outermost opened.
thread_local int gardesOuvertes = 0;
thread_local Blocs pris;

struct Retenus {
    std::mutex verrou;
    Blocs blocs;
    std::size_t octets = 0;
};
// Never destroyed: the blocks it lists stay held until the process ends.
Retenus& LesRetenus() {
    static Retenus* r = new Retenus;
    return *r;
}
std::atomic<std::size_t> nombreRetenus{0};

// Lists a block taken under a guard. Listing is only a record: when it cannot get
// memory, the block goes unlisted rather than failing the allocation that was given.
void Noter(void* b, std::size_t t) {
    if (!kBlocsListes || gardesOuvertes == 0) return;
    try {
        pris[b] = t;
    } catch (const std::bad_alloc&) {
    }
}

// A block that an object listed by a guard holds when the guard opens: the library
// may hand it to one of its temporaries, lost if it is refused, so it is listed as
// taken. Its size is asked of the allocator only if it comes to be retained.
constexpr std::size_t kTailleAVoir = 0;
void Adopter(void* b) {
    if (!kBlocsListes || !b) return;
    try {
        pris.emplace(b, kTailleAVoir);
    } catch (const std::bad_alloc&) {
    }
}

// The block is freed or moved: no list holds it any more.
void Oublier(void* b) {
    if (!kBlocsListes) return;
    if (gardesOuvertes > 0) pris.erase(b);
    if (nombreRetenus.load(std::memory_order_acquire) == 0) return;
    Retenus& r = LesRetenus();
    std::lock_guard<std::mutex> v(r.verrou);
    auto it = r.blocs.find(b);
    if (it == r.blocs.end()) return;
    r.octets -= it->second;
    r.blocs.erase(it);
    nombreRetenus.store(r.blocs.size(), std::memory_order_release);
}

// The outermost guard ends: after a refusal, what the computation took and is still
// live is retained; the thread's list starts again empty.
void Clore(bool refuse) {
    if (!kBlocsListes) return;
    if (refuse && !pris.empty()) {
        Retenus& r = LesRetenus();
        std::lock_guard<std::mutex> v(r.verrou);
        for (auto& [b, t] : pris) {
            if (t == kTailleAVoir) t = malloc_usable_size(b);
            r.octets += t;
        }
        try {
            // Moves the entries without asking for memory beyond the table's growth.
            r.blocs.merge(pris);
        } catch (const std::bad_alloc&) {
        }
        for (const auto& [b, t] : pris) r.octets -= t;
        nombreRetenus.store(r.blocs.size(), std::memory_order_release);
    }
    pris.clear();
    // A large computation's table is not kept for the small ones that follow.
    if (pris.bucket_count() > (std::size_t{1} << 12)) Blocs().swap(pris);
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
    ++refusDuFil;
    // The computation is going to be freed: the reserve gives that room.
    RendreReserve();
    throw std::bad_alloc();
}

void* AllouerBloc(std::size_t t) {
    if (void* b = allouer.load(std::memory_order_relaxed)(t)) return b;
    if (sansException > 0) {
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
    if (sansException > 0) {
        RendreReserve();
        if (void* b = std::realloc(ancien, t)) return b;
        PlusDeMemoire();
    }
    Refuser(ancien);
}

void* Allouer(std::size_t t) {
    void* b = AllouerBloc(t);
    Noter(b, t);
    return b;
}

void* Reallouer(void* ancien, std::size_t t) {
    void* b = ReallouerBloc(ancien, t);
    // The old block is gone (or is the same one, listed again at its new size).
    if (ancien) Oublier(ancien);
    Noter(b, t);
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
    ++refusDuFil;
    throw std::runtime_error("polynomial library failure");
}

// The library's caches of a thread (its tables of primes, its list of the integers
// it keeps for reuse, the pages those integers live in): the library keeps them per
// thread and never frees them on its own. A thread other than the main one that
// installed the library here gives them back when it ends: each switching on runs on
// a thread of its own, which would otherwise leave them behind. The integers that the
// thread made and that outlive it (a result) stay valid: the library frees their pages
// once the last of them is cleared, from whatever thread. The main thread keeps its
// caches to the process's end.
struct CachesDuFil {
    bool aRendre = false;
    CachesDuFil() = default;
    CachesDuFil(const CachesDuFil&) = delete;
    CachesDuFil& operator=(const CachesDuFil&) = delete;
    ~CachesDuFil() {
        if (!aRendre) return;
        SansException sansException;
        flint_cleanup();
    }
};
thread_local CachesDuFil cachesDuFil;

} // namespace

void gInstallation() {
    static std::once_flag installee;
    std::call_once(installee, [] {
        __flint_set_memory_functions(Allouer, AllouerZeros, Reallouer, Liberer);
        mp_set_memory_functions(Allouer, ReallouerGmp, LibererGmp);
        flint_set_abort(FinBibliotheque);
    });
    // On Linux the main thread's ID is the process's.
    if (!cachesDuFil.aRendre && gettid() != getpid()) cachesDuFil.aRendre = true;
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

uint64_t gRefusDuFil() { return refusDuFil; }

bool gReserveDisponible() { return reserve.load() != nullptr; }

std::size_t gOctetsRetenus() {
    Retenus& r = LesRetenus();
    std::lock_guard<std::mutex> v(r.verrou);
    return r.octets;
}

Sorties::Sorties(std::initializer_list<fmpz_mpoly_struct*> polynomes, std::initializer_list<fmpz*> entiers)
    : refus_(refusDuFil) {
    CAssertion::CodeCorrect(polynomes.size() <= polynomes_.size() && entiers.size() <= entiers_.size(),
                            CodeAssertion::kPrecondition);
    for (fmpz_mpoly_struct* p : polynomes) polynomes_[nombrePolynomes_++] = p;
    for (fmpz* e : entiers) entiers_[nombreEntiers_++] = e;
    ++gardesOuvertes;
    for (fmpz_mpoly_struct* p : polynomes) {
        Adopter(p->coeffs);
        Adopter(p->exps);
    }
    for (fmpz* e : entiers)
        if (COEFF_IS_MPZ(*e)) Adopter(COEFF_TO_PTR(*e)->_mp_d);
}

Sorties::~Sorties() {
    const bool refuse = refusDuFil != refus_;
    if (refuse) {
        for (std::size_t i = 0; i < nombrePolynomes_; ++i) gAbandonner(polynomes_[i]);
        for (std::size_t i = 0; i < nombreEntiers_; ++i) gAbandonner(entiers_[i]);
    }
    if (--gardesOuvertes == 0) Clore(refuse);
}

void gAdopterTermes(const fmpz_mpoly_struct* p) {
    if (!kBlocsListes || gardesOuvertes == 0) return;
    Adopter(p->coeffs);
    Adopter(p->exps);
    // Every coefficient up to the arrays' room is an integer that the clearing frees.
    for (slong i = 0; i < p->alloc; ++i)
        if (COEFF_IS_MPZ(p->coeffs[i])) Adopter(COEFF_TO_PTR(p->coeffs[i])->_mp_d);
}

SansException::SansException() { ++sansException; }
SansException::~SansException() { --sansException; }

void gAbandonner(fmpz_mpoly_struct* p) {
    p->coeffs = nullptr;
    p->exps = nullptr;
    p->alloc = 0;
    p->length = 0;
}

void gAbandonner(fmpz* e) { *e = 0; }

} // namespace ModuleMemoirePolynomes
