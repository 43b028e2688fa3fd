// The program's operator new, in its ordinary forms: as the library's own, a block
// refused by the heap calls the new handler (the guard of the toolkit's: it gives the
// reserve back, or waits for the memory, or throws), then is asked for again; and a
// block made after its refusal is told to the guard, so that its wait for the memory
// ends with it (platform::DemanderAuTas). The library's operator delete frees them.
//
// This file defines nothing else, and nothing in the program names what it defines: a
// program that replaces these forms itself (a test program that refuses requests on
// purpose, whose forms tell the guard the same way) does not take this file from the
// library, and one that does not gets them from here. Under a sanitizer that brings its
// own allocator, its own forms are kept (they check that each block is freed as it was
// made, and tell the libraries that the sanitizer does not see): nothing is defined.
#include <cstdlib>
#include <new>

#include "platform/GardeBoiteAOutils.h"
#include "platform/Sanitizers.h"

#if !defined(ZANDRUP_SANITIZER_ALLOCATOR)

namespace {

void* PrendreTas(std::size_t taille) noexcept { return std::malloc(taille != 0 ? taille : 1); }

void* Nouveau(std::size_t taille) { return platform::DemanderAuTas(taille, &PrendreTas); }

void* NouveauSansException(std::size_t taille) noexcept {
    try {
        return Nouveau(taille);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

void* operator new(std::size_t taille) { return Nouveau(taille); }
void* operator new[](std::size_t taille) { return Nouveau(taille); }
void* operator new(std::size_t taille, const std::nothrow_t&) noexcept { return NouveauSansException(taille); }
void* operator new[](std::size_t taille, const std::nothrow_t&) noexcept { return NouveauSansException(taille); }

#endif
