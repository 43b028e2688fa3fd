// The process's memory as the system counts it (Linux; 0 elsewhere): the resident set
// now and its peak since the last reset, in MiB. The kernel keeps one high-water mark
// per process, which RemiseAZeroPic brings down to the present resident set. The
// resident set of another process (a child the benchmark watches) is read the same way.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/types.h>

namespace bench_memoire {

inline double LigneStatus(const char* cle, const char* chemin = "/proc/self/status") {
    double v = 0;
    if (FILE* f = std::fopen(chemin, "r")) {
        char ligne[256];
        const size_t n = std::strlen(cle);
        while (std::fgets(ligne, sizeof ligne, f))
            if (std::strncmp(ligne, cle, n) == 0) v = std::atof(ligne + n) / 1024.0;
        std::fclose(f);
    }
    return v;
}

inline double ResidentMiB() { return LigneStatus("VmRSS:"); }
inline double ResidentMiB(pid_t pid) {
    const std::string chemin = "/proc/" + std::to_string(pid) + "/status";
    return LigneStatus("VmRSS:", chemin.c_str());
}
inline double PicMiB() { return LigneStatus("VmHWM:"); }

inline void RemiseAZeroPic() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

} // namespace bench_memoire
