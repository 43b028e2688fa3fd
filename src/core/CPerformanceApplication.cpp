/*
 * Times consecutive steps by chaining clock readings: DebutTest empties both lists and takes the
 * first reading, each Top stores the time elapsed since the previous reading, and FinTest joins
 * texts and durations into one line.
 */
#include "core/CPerformanceApplication.h"

#include <chrono>
#include <cstdio>

#include "platform/Cede.h"
#include "platform/Texte.h"

CPerformanceApplication::CPerformanceApplication() {
    horloge = [] {
        using namespace std::chrono;
        return static_cast<double>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
    };
}

void CPerformanceApplication::DebutTest() {
    // The texts are emptied too, so the caller fills parametre after this call and before FinTest.
    parametre.clear();
    duree.clear();
    dateDernierTop = horloge();
}

void CPerformanceApplication::Top() {
    double t = horloge();
    duree.push_back(t - dateDernierTop);
    dateDernierTop = t;
}

std::string CPerformanceApplication::TexteMillisecondes(double microsecondes) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", microsecondes / 1000.0);
    std::string s = buf;
    // The pattern "###.000" writes no integer digit for a value under 1.
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

void CPerformanceApplication::FinTest() {
    std::string r = platform::Join(parametre, "\t");
    // Each duration brings its own leading tab, so this one leaves an empty column between texts
    // and times.
    r += "\t";
    for (double d : duree) {
        r += "\t";
        r += TexteMillisecondes(d);
        platform::Cede();
    }
    r += platform::EndOfLine;
    texteRapport = r;
}
