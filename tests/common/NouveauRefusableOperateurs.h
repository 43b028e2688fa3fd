#pragma once
// Replaces every ordinary form of the program's operator new and delete, so that an
// allocation can be refused on the thread that armed the refusal (NouveauRefusable.h),
// and each allocation is freed by the allocator that made it (the sanitizers check that
// they pair). Included in exactly one source file of a test program.
#include <malloc.h>

#include <cstdlib>
#include <new>

#include "common/NouveauRefusable.h"

// As the library's operator new does when the memory fails, a refused request calls the
// program's new handler when it has one (which may give memory back, then the request
// is made again) and throws std::bad_alloc otherwise.
void* operator new(std::size_t taille) {
    bool refusee = false;
    for (;;) {
        if (!refusee && nouveau_refusable::Refuser(taille)) refusee = true;
        else if (void* p = std::malloc(taille ? taille : 1)) return p;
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
void* operator new[](std::size_t taille) { return operator new(taille); }
void* operator new(std::size_t taille, const std::nothrow_t&) noexcept {
    try {
        return operator new(taille);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t taille, const std::nothrow_t&) noexcept { return operator new(taille, std::nothrow); }
// A block freed in a shortage is room for what follows.
inline void LibererRefusable(void* p) noexcept {
    if (p != nullptr && nouveau_refusable::tPenurie) nouveau_refusable::Rendu(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p) noexcept { LibererRefusable(p); }
void operator delete(void* p, std::size_t) noexcept { LibererRefusable(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { LibererRefusable(p); }
void operator delete[](void* p) noexcept { LibererRefusable(p); }
void operator delete[](void* p, std::size_t) noexcept { LibererRefusable(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { LibererRefusable(p); }
