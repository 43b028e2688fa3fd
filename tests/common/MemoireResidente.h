#pragma once
// The test process's resident memory as the system tells it: a field of its status,
// and its peak brought back down to what is resident, for tests that measure what a
// computation takes.
#include <cstring>
#include <fstream>
#include <string>

namespace memoire_residente {

// A field of /proc/self/status ("VmRSS:", "VmHWM:" ...), in bytes; -1 when it cannot
// be read.
inline long Champ(const char* champ) {
    std::ifstream f("/proc/self/status");
    std::string ligne;
    const size_t n = std::strlen(champ);
    while (std::getline(f, ligne))
        if (ligne.compare(0, n, champ) == 0) return std::stol(ligne.substr(n)) * 1024;
    return -1;
}

// The resident set's peak (VmHWM) brought down to the resident set; false when the
// system did not take it.
inline bool RemettreLePic() {
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
    f.flush();
    return static_cast<bool>(f);
}

} // namespace memoire_residente
