#pragma once
// The sanitizers the program is built with, as far as they change how it gets its
// memory. GCC names them by macros (__SANITIZE_ADDRESS__, __SANITIZE_THREAD__,
// __SANITIZE_HWADDRESS__), Clang by __has_feature (address, thread, memory and
// hwaddress sanitizers; the leak sanitizer on its own).
//
// ZANDRUP_SANITIZER_SHADOW: a sanitizer that maps shadow memory over the address space
// (address, thread, memory, hwaddress). It reserves terabytes of address space at
// start-up, so that a limit of the address space (RLIMIT_AS) leaves it no room to
// work in; it also brings its own allocator and makes every access slower.
// ZANDRUP_SANITIZER_ALLOCATOR: a sanitizer that replaces malloc and free (the ones
// above, and the leak sanitizer on its own): the C library's heap settings and
// statistics (mallopt, malloc_trim, mallinfo2) do not reach the memory the program
// uses.
// ZANDRUP_SANITIZER_LEAKS: a leak checker looks at the process when it ends (the
// address sanitizer's, or the leak sanitizer on its own).

#if defined(__has_feature)
#define ZANDRUP_HAS_FEATURE(x) __has_feature(x)
#else
#define ZANDRUP_HAS_FEATURE(x) 0
#endif

#if defined(__SANITIZE_ADDRESS__) || ZANDRUP_HAS_FEATURE(address_sanitizer)
#define ZANDRUP_SANITIZER_ADDRESS 1
#endif
#if defined(__SANITIZE_THREAD__) || ZANDRUP_HAS_FEATURE(thread_sanitizer)
#define ZANDRUP_SANITIZER_THREAD 1
#endif
#if ZANDRUP_HAS_FEATURE(memory_sanitizer)
#define ZANDRUP_SANITIZER_MEMORY 1
#endif
#if defined(__SANITIZE_HWADDRESS__) || ZANDRUP_HAS_FEATURE(hwaddress_sanitizer)
#define ZANDRUP_SANITIZER_HWADDRESS 1
#endif
#if ZANDRUP_HAS_FEATURE(leak_sanitizer)
#define ZANDRUP_SANITIZER_LEAK 1
#endif

#if defined(ZANDRUP_SANITIZER_ADDRESS) || defined(ZANDRUP_SANITIZER_THREAD) || \
    defined(ZANDRUP_SANITIZER_MEMORY) || defined(ZANDRUP_SANITIZER_HWADDRESS)
#define ZANDRUP_SANITIZER_SHADOW 1
#endif
#if defined(ZANDRUP_SANITIZER_SHADOW) || defined(ZANDRUP_SANITIZER_LEAK)
#define ZANDRUP_SANITIZER_ALLOCATOR 1
#endif
#if defined(ZANDRUP_SANITIZER_ADDRESS) || defined(ZANDRUP_SANITIZER_LEAK)
#define ZANDRUP_SANITIZER_LEAKS 1
#endif
