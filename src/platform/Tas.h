#pragma once
// The memory policy of the program's heap. A document, a model or a solve builds and
// then drops many megabytes of small blocks; by default the allocator hands the freed
// top of the heap back to the system at once and takes it back, page by page, for the
// next one. The program keeps a margin of freed memory instead.
#include <cstddef>
#include <memory>

namespace platform {

// The free memory each heap keeps at its top, and the step by which it grows (bytes).
inline constexpr std::size_t kMargeTas = std::size_t{16} << 20;
// The size from which a block has pages of its own, given back when it is freed.
inline constexpr std::size_t kSeuilPagesPropres = std::size_t{32} << 20;
// The most heaps the allocator keeps for the process's threads.
inline constexpr int kTasAuPlus = 2;

// Sets that margin for the whole process (every thread's heap); called once at start,
// before the threads. Nothing where the system's allocator has no such setting.
void ReglerTas();

// Gives back to the system what the heaps hold free beyond their margin, when that is
// more than a few margins: called once a large solve, model or document has been
// dropped (a switch-on's clean-up, a switch-off, an instrument closed), so that the
// process does not keep for the rest of its run the memory of the largest circuit
// ever shown. True when it gave memory back. Nothing where the system's allocator
// has no such operation.
bool RendreMemoireLibre();
// The same on the thread that gives up results (below), at once: giving a large
// result's pages back takes the system a while (some tenths of a second a gigabyte),
// which the window's thread does not wait for. Requests that come while one runs make
// it run once more.
void RendreMemoireLibreEnFond();

// Room enough in the address space for one more thread (its stack, a heap of its own
// and the C library's records of its thread-local objects): always under no limit of
// the address space. A thread started without it could end the process.
bool PlacePourUnFil();

// Gives up an object on a thread of its own and returns at once: destroying a large
// result (millions of blocks) takes a second or two, which neither the window's thread
// nor the resolution thread that a Stop ends waits for. The objects given up are
// destroyed one after the other in the order given, then the heaps' free memory goes
// back to the system (RendreMemoireLibre). What an object reaches must be its alone,
// or shared only by reference counts: nothing that its destruction reads or writes is
// read or written elsewhere meanwhile (the caller detaches it first). When no thread
// can be had, or in a shortage of the address space (a thread started then could end
// the process), the object is destroyed here. Never throws.
void AbandonnerEnFond(std::shared_ptr<const void> objet) noexcept;
// Called by a destruction between its parts (the objects of a result, one after the
// other): on the thread that gives up results, once kPasDeRendu has gone by since it
// last did, what the heaps hold free goes back to the system there. Giving it back holds
// each heap while it runs, and the window's thread waits for its heap meanwhile: a
// result's gigabyte given back at once held it some tenths of a second; given back as
// it is freed, a few milliseconds at a time. Nothing on any other thread.
void RendreEntreDeuxParts();
inline constexpr int kPasDeRendu = 20;   // ms
// For tests: the time between two such give-backs (0: at every call).
void ReglerPasDeRendu(int millisecondes);
// What that thread does as it starts, before it destroys anything (the set-up of its
// own per-thread records that the objects' destruction reaches): made while the
// thread's start is waited for, when there is room for it.
void PreparerFilAbandons(void (*preparation)());
// Whether an object given up is not destroyed yet.
bool DestructionsEnCours();
// For tests: while held, the objects given up wait in their queue, destroyed once it is
// let go (what the window's thread itself destroyed is then told apart).
void RetenirAbandons(bool retenir);
// Waits until every object given up so far is destroyed and the memory asked back is
// given back (the program's end, which waits for it by itself, and the tests).
void AttendreAbandons();

// The memory that the process can still take, in bytes: the smaller of the physical
// memory (what the system has available, and the free blocks of the process's heaps
// still in memory, which the system counts as taken) and what the process's
// address-space limit leaves it (the limit less the size of its mappings, with the
// room inside them that its heaps can give again: their free blocks, and what a
// thread's heap reserved and has not yet used); SIZE_MAX when the system tells
// neither. While objects given up are being destroyed and less is free than the
// heaps hold, it waits for them (what they free counts then), unless the computation
// that asks is stopped.
std::size_t MemoireDisponible();

// Below this price (bytes) a computation does not ask the system what it can take: a
// small one never asks, and the many small steps of a large one ask nothing each.
inline constexpr double kPrixSansDemande = 64.0 * 1048576.0;
// Whether a computation priced `prix` bytes can be made: one priced under `seuil` always
// can, the system not asked; a dearer one when `disponible()` (what the process can
// still take) holds its price.
bool PlacePour(double prix, double seuil = kPrixSansDemande, std::size_t (*disponible)() = &MemoireDisponible);

// The address space that a thread's heap holds reserved and not yet usable, the
// largest such room, in bytes, read from a table of the process's mappings in the
// format of /proc/self/maps (`cartes`: its path): those heaps are kReserveTasDeFil
// each, at a multiple of that size, each a read-write mapping of anonymous memory and
// the rest of the reservation without access. 0 when the table does not read.
std::size_t ReserveDeTasDeFil(const char* cartes);
inline constexpr std::size_t kReserveTasDeFil = std::size_t{64} << 20;

} // namespace platform
