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
#include "platform/GardeBoiteAOutils.h"

// The heap's own requests, made from the caller at `appelant` (under ThreadSanitizer,
// unseen when it is a library that the sanitizer does not instrument).
inline void* PrendreTas(std::size_t taille, [[maybe_unused]] void* appelant) {
#if defined(ZANDRUP_SANITIZER_THREAD)
    bibliotheques_non_instrumentees::Invisible invisible(appelant);
#endif
    return std::malloc(taille ? taille : 1);
}

// As the program's operator new does (platform::DemanderAuTas), a refused request calls
// the program's new handler when it has one (which may give memory back, then the
// request is made again; a request made after its refusal is told to the guard) and
// throws std::bad_alloc otherwise.
inline void* NouveauRefusable(std::size_t taille, void* appelant) {
    bool refusee = false;
    try {
        return platform::DemanderAuTas(taille, [&refusee, appelant](std::size_t t) -> void* {
            bool (*encore)() = nouveau_refusable::tRefuserEncore;
            if ((!refusee || (encore != nullptr && encore())) && nouveau_refusable::Refuser(t)) {
                refusee = true;
                return nullptr;
            }
            return PrendreTas(t, appelant);
        });
    } catch (...) {
        nouveau_refusable::RefusLance();
        throw;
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
