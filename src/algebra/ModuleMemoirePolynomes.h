#pragma once
// The memory of the polynomial library (FLINT, and GMP beneath its big integers). A
// system that refuses it an allocation would have the library abort the process;
// with the functions installed here the refusal becomes a std::bad_alloc thrown from
// inside the library, which unwinds through its frames (they carry unwind tables) to
// whoever runs the computation, as a refusal to the program's own code does.
//
// What a throw from inside the library leaves: the objects it was writing may hold
// blocks it had already freed or moved (a library function works on copies of their
// pointers), so they can be neither freed nor read. Every function that has the
// library write into an object that outlives the call (a member, a local that a
// destructor clears) lists it in a `Sorties` guard, which gives the object up (makes
// it an empty object again, its blocks left alone) when a refusal cut the writing.
// The library's temporaries are lost with it: a refused computation leaves a few
// blocks behind, never the polynomials that its guards gave up alone. The guards
// also list the blocks taken while they are open, and the module keeps holding the
// ones that a refused computation took and are still live: those it cannot free
// (something that survives may own them) stay held rather than lost.
//
// Freeing may itself ask for memory (the library keeps the integers it frees in a
// list that grows): a destructor that frees library objects runs inside a
// `SansException`, where a refused allocation gets the reserve that the module keeps
// for that case instead of a throw.
#include <flint/fmpz_mpoly.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace ModuleMemoirePolynomes {

// Installs the library's memory functions for the whole process (the first call),
// keeps the reserve ready (every call, once the reserve was given out), and has what
// the library keeps for the calling thread freed when that thread ends. Called
// wherever the engine starts: the engine's claim and every context of polynomials.
// On a thread other than the main one, the library's caches of that thread (its
// tables of primes, the integers it keeps for reuse) are then given back when the
// thread ends.
void gInstallation();

// Where the library's memory comes from: the system's allocator unless a test puts
// one that refuses. A function that returns nullptr refuses.
struct Fournisseur {
    void* (*allouer)(std::size_t taille);
    void* (*reallouer)(void* bloc, std::size_t taille);
    void (*liberer)(void* bloc);
};
Fournisseur gFournisseurSysteme();
// The provider from now on; the previous one is returned. Blocks are freed by the
// provider in place when they are freed, so a provider must free any block of the
// system's allocator.
Fournisseur gChangerFournisseur(const Fournisseur& f);

// The allocations refused inside the library on the calling thread so far, with the
// library's own failures: each one a throw from inside the library.
uint64_t gRefusDuFil();
// Whether the reserve is ready (for tests).
bool gReserveDisponible();
// The bytes that refused computations left and that the module holds listed because
// nothing can tell whether anything still owns them (for tests; listed only in the
// builds that carry a leak checker, 0 elsewhere).
std::size_t gOctetsRetenus();

// The library's objects that a function has it write: given up when the library
// threw on this thread (a refused allocation, a failure of its own) while the guard
// lived. The guard is declared after the
// objects it lists, so that it ends before their destructors run.
class Sorties {
public:
    Sorties(std::initializer_list<fmpz_mpoly_struct*> polynomes, std::initializer_list<fmpz*> entiers = {});
    ~Sorties();
    Sorties(const Sorties&) = delete;
    Sorties& operator=(const Sorties&) = delete;

private:
    std::array<fmpz_mpoly_struct*, 8> polynomes_{};
    std::array<fmpz*, 4> entiers_{};
    std::size_t nombrePolynomes_ = 0;
    std::size_t nombreEntiers_ = 0;
    uint64_t refus_;
};

// While one lives on a thread, an allocation refused there does not throw: the
// reserve is given back and the allocation tried again; with no memory left even
// then, the process cannot go on.
class SansException {
public:
    SansException();
    ~SansException();
    SansException(const SansException&) = delete;
    SansException& operator=(const SansException&) = delete;
};

// The blocks of p (its arrays, and its coefficients' big integers) listed as taken
// under the guards open on this thread: for the terms that an object listed by a guard
// takes from another (a swap) after the guard opened, which were made under guards
// since closed. Nothing when no guard is open or where blocks are not listed.
void gAdopterTermes(const fmpz_mpoly_struct* p);

// The object given up: empty, its blocks neither freed nor read.
void gAbandonner(fmpz_mpoly_struct* p);
void gAbandonner(fmpz* e);

} // namespace ModuleMemoirePolynomes
