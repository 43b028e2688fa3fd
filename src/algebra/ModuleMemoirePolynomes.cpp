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

void* Allouer(std::size_t t) {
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

void* Reallouer(void* ancien, std::size_t t) {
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

void* AllouerZeros(std::size_t n, std::size_t t) {
    if (t != 0 && n > static_cast<std::size_t>(-1) / t) Refuser(nullptr);
    void* b = Allouer(n * t);
    std::memset(b, 0, n * t);
    return b;
}

void Liberer(void* b) {
    if (b) liberer.load(std::memory_order_relaxed)(b);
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

Sorties::Sorties(std::initializer_list<fmpz_mpoly_struct*> polynomes, std::initializer_list<fmpz*> entiers)
    : refus_(refusDuFil) {
    CAssertion::CodeCorrect(polynomes.size() <= polynomes_.size() && entiers.size() <= entiers_.size(),
                            CodeAssertion::kPrecondition);
    for (fmpz_mpoly_struct* p : polynomes) polynomes_[nombrePolynomes_++] = p;
    for (fmpz* e : entiers) entiers_[nombreEntiers_++] = e;
}

Sorties::~Sorties() {
    if (refusDuFil == refus_) return;
    for (std::size_t i = 0; i < nombrePolynomes_; ++i) gAbandonner(polynomes_[i]);
    for (std::size_t i = 0; i < nombreEntiers_; ++i) gAbandonner(entiers_[i]);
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
