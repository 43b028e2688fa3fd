#pragma once
// Replaces every ordinary form of the program's operator new and delete, so that an
// allocation can be refused on the thread that armed the refusal (NouveauRefusable.h),
// and each allocation is freed by the allocator that made it (the sanitizers check that
// they pair). Included in exactly one source file of a test program.
#include <malloc.h>

#include <cstdlib>
#include <new>

#include "common/BibliothequesNonInstrumentees.h"
#include "common/NouveauRefusable.h"

// The heap's own requests, made from the caller at `appelant` (under ThreadSanitizer,
// unseen when it is a library that the sanitizer does not instrument).
inline void* PrendreTas(std::size_t taille, [[maybe_unused]] void* appelant) {
#if defined(ZANDRUP_SANITIZER_THREAD)
    bibliotheques_non_instrumentees::Invisible invisible(appelant);
#endif
    return std::malloc(taille ? taille : 1);
}

// As the library's operator new does when the memory fails, a refused request calls the
// program's new handler when it has one (which may give memory back, then the request
// is made again) and throws std::bad_alloc otherwise.
inline void* NouveauRefusable(std::size_t taille, void* appelant) {
    bool refusee = false;
    for (;;) {
        if (!refusee && nouveau_refusable::Refuser(taille)) refusee = true;
        else if (void* p = PrendreTas(taille, appelant)) return p;
        std::new_handler gestionnaire = std::get_new_handler();
        try {
            if (gestionnaire == nullptr) throw std::bad_alloc();
            gestionnaire();
        } catch (...) {
            nouveau_refusable::RefusLance();
            throw;
        }
    }
}
inline void* NouveauRefusableSansException(std::size_t taille, void* appelant) noexcept {
    try {
        return NouveauRefusable(taille, appelant);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// A block freed in a shortage is room for what follows.
inline void LibererRefusable(void* p, [[maybe_unused]] void* appelant) noexcept {
    if (p != nullptr && nouveau_refusable::tPenurie) nouveau_refusable::Rendu(malloc_usable_size(p));
#if defined(ZANDRUP_SANITIZER_THREAD)
    bibliotheques_non_instrumentees::Invisible invisible(appelant);
#endif
    std::free(p);
}

void* operator new(std::size_t taille) { return NouveauRefusable(taille, __builtin_return_address(0)); }
void* operator new[](std::size_t taille) { return NouveauRefusable(taille, __builtin_return_address(0)); }
void* operator new(std::size_t taille, const std::nothrow_t&) noexcept {
    return NouveauRefusableSansException(taille, __builtin_return_address(0));
}
void* operator new[](std::size_t taille, const std::nothrow_t&) noexcept {
    return NouveauRefusableSansException(taille, __builtin_return_address(0));
}
void operator delete(void* p) noexcept { LibererRefusable(p, __builtin_return_address(0)); }
void operator delete(void* p, std::size_t) noexcept { LibererRefusable(p, __builtin_return_address(0)); }
void operator delete(void* p, const std::nothrow_t&) noexcept { LibererRefusable(p, __builtin_return_address(0)); }
void operator delete[](void* p) noexcept { LibererRefusable(p, __builtin_return_address(0)); }
void operator delete[](void* p, std::size_t) noexcept { LibererRefusable(p, __builtin_return_address(0)); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { LibererRefusable(p, __builtin_return_address(0)); }
