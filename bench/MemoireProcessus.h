// The process's memory as the system counts it (Linux; 0 elsewhere): the resident set
// now and its peak since the last reset, in MiB. The kernel keeps one high-water mark
// per process, which RemiseAZeroPic brings down to the present resident set.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench_memoire {

inline double LigneStatus(const char* cle) {
    double v = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char ligne[256];
        const size_t n = std::strlen(cle);
        while (std::fgets(ligne, sizeof ligne, f))
            if (std::strncmp(ligne, cle, n) == 0) v = std::atof(ligne + n) / 1024.0;
        std::fclose(f);
    }
    return v;
}

inline double ResidentMiB() { return LigneStatus("VmRSS:"); }
inline double PicMiB() { return LigneStatus("VmHWM:"); }

inline void RemiseAZeroPic() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

} // namespace bench_memoire
