#pragma once
// The memory of the polynomial library (FLINT, and GMP beneath its big integers). A
// system that refuses it an allocation would have the library abort the process;
// with the functions installed here the refusal becomes a std::bad_alloc thrown from
// inside the library, which unwinds through its frames (they carry unwind tables) to
// whoever runs the computation, as a refusal to the program's own code does.
//
// What a throw from inside the library leaves: the objects it was writing may hold
// blocks it had already freed or moved (a library function works on copies of their
// pointers), so they can be neither freed nor read; its temporaries are known to
// nothing once its frames are gone. So that a refused computation leaves nothing
// behind, the module follows, on each thread, what the library takes while a
// `Sorties` guard is open: the blocks it allocates, and the big integers it takes
// from its list of free ones (the library keeps them in pages of its own and reuses
// them; they are given back to that list, never freed). Each is filed under the
// innermost guard open when it was taken. A guard also files, when it opens, what the
// objects it lists hold then.
//
// A guard that an exception goes through (a refusal inside the library, or any other)
// gives up the objects it lists (makes them empty objects again, their memory neither
// freed nor read) and gives back everything filed under it: every integer to the
// library's list, every block to the system. That is exactly what the computation
// abandoned when the rules below hold:
// - what the library writes, under the innermost guard open, is an object that guard
//   lists, a temporary of the library, or a plain local of the function that nothing
//   frees once an exception went through (a struct without destructor); anything else
//   the library writes (a member of an object that outlives the computation, a cache,
//   an object freed by a destructor after the guard has ended) is written under a
//   guard of its own that lists it;
// - an object that a guard lists owns what it holds while the guard lives (never the
//   arrays of another object, shared);
// - what a listed object holds leaves it, while the guard lives, only by the library's
//   own writing or by gRanger (a swap, a move), never by a plain copy of its struct.
// A guard that ends without an exception keeps nothing filed: what it made is held by
// the objects it wrote; what the objects it lists that an outer guard lists too hold
// goes on being filed, under that outer guard.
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
#include <span>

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
// Whether an allocation that a provider refused now, on the calling thread, would be
// refused to the library (a throw from inside it), rather than had from the reserve
// (inside a SansException, or while the library makes a page of integers): what a
// provider that refuses on purpose asks first (for tests).
bool gRefusPossible();
// Whether the library's integers are followed: the library takes them from and gives
// them back to its list through the module (for tests; without it, a refused
// computation's blocks and integers are left where they are, none given back).
bool gEntiersSuivis();
// Whether a guard is open on the calling thread. What it filed is this thread's to give
// back, should an exception end it: an object that holds some of it is destroyed
// there, never handed to another thread (which would free it a second time). Objects
// made once no guard is open, or whose guards have ended, hold nothing filed and may be
// destroyed on any thread: their integers go back to the pages they came from.
bool gSortiesOuvertes();
// What is filed on the calling thread under the guards open (for tests: nothing once
// they have all ended).
std::size_t gBlocsSuivis();
std::size_t gEntiersSuivisDuFil();
// The integers of the calling thread's pages that the library has taken from its list
// and not given back to it (for tests; integers given back by another thread are
// freed there, not given back to this thread's list, and still count).
std::size_t gEntiersEnUsage();

// For tests: while on, a guard that ends without an exception checks that nothing it
// filed is held by an object that an outer guard lists and it does not (the library
// wrote it under the wrong guard: a refusal of the outer one would lose it); such a
// fault ends the process with a message. Costs a look at every object that the outer
// guards list, at every guard's end.
void gVerifierClassement(bool verifier);

// The library's objects that a function has it write (see the rules above). The guard
// is declared after the objects it lists, so that it ends before their destructors
// run.
class Sorties {
public:
    Sorties(std::initializer_list<fmpz_mpoly_struct*> polynomes, std::initializer_list<fmpz*> entiers = {});
    ~Sorties();
    Sorties(const Sorties&) = delete;
    Sorties& operator=(const Sorties&) = delete;

    // Whether the guard lists p.
    bool Liste(const fmpz_mpoly_struct* p) const;
    // The guard open around this one on its thread (nullptr for the outermost), and
    // this one's level (1 for the outermost).
    Sorties* Englobante() const { return englobante_; }
    uint32_t Niveau() const { return niveau_; }
    // The polynomials it lists.
    std::span<fmpz_mpoly_struct* const> Polynomes() const { return {polynomes_.data(), nombrePolynomes_}; }

private:
    std::array<fmpz_mpoly_struct*, 8> polynomes_{};
    std::array<fmpz*, 12> entiers_{};
    std::size_t nombrePolynomes_ = 0;
    std::size_t nombreEntiers_ = 0;
    uint64_t refus_;
    int exceptions_;
    uint32_t niveau_;
    Sorties* englobante_;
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

// p has just taken what it holds from another object (a swap, a move): what it holds
// is filed under the innermost open guard that lists p, and followed no more when no
// open guard lists it (its holder owns it). Nothing when no guard is open.
void gRanger(fmpz_mpoly_struct* p) noexcept;
// p and q exchanged (fmpz_mpoly_swap), what each holds then filed as gRanger files it.
void gEchanger(fmpz_mpoly_struct* p, fmpz_mpoly_struct* q, const fmpz_mpoly_ctx_struct* ctx) noexcept;

// The object given up: empty, its blocks neither freed nor read.
void gAbandonner(fmpz_mpoly_struct* p);
void gAbandonner(fmpz* e);

} // namespace ModuleMemoirePolynomes
