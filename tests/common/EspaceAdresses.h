#pragma once
// The test process's address space, as an address-space limit counts it, and such a
// limit set some bytes above it (for tests that run in a child process).
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace espace_adresses {

// The mappings of the process, in bytes (0 when /proc cannot be read).
inline long Octets() {
    unsigned long long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return static_cast<long>(pages) * sysconf(_SC_PAGESIZE);
}

// The limit set to `marge` bytes more than the process holds; with `dure` the hard
// limit too (it cannot be raised again), otherwise the hard limit is left as it is.
// False when it could not be set.
inline bool BornerAPlus(long marge, bool dure = false) {
    rlimit limite{};
    if (getrlimit(RLIMIT_AS, &limite) != 0) return false;
    limite.rlim_cur = static_cast<rlim_t>(Octets() + marge);
    if (dure) limite.rlim_max = limite.rlim_cur;
    return setrlimit(RLIMIT_AS, &limite) == 0;
}

// The limit put back to the hard limit.
inline bool Deborner() {
    rlimit limite{};
    if (getrlimit(RLIMIT_AS, &limite) != 0) return false;
    limite.rlim_cur = limite.rlim_max;
    return setrlimit(RLIMIT_AS, &limite) == 0;
}

} // namespace espace_adresses
