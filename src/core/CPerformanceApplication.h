#pragma once
// A timing probe: marks the start of a measured sequence (DebutTest), the end of
// each step (Top), and builds a one-line tab-separated report of the step durations
// in milliseconds (FinTest). Nothing in the program calls it; it serves code being
// measured.
#include <functional>
#include <string>
#include <vector>

class CPerformanceApplication {
public:
    CPerformanceApplication();
    virtual ~CPerformanceApplication() = default;

    virtual void DebutTest();
    virtual void Top();
    virtual void FinTest();

    // Texts describing the measured case, set by the caller (index from 0).
    std::vector<std::string> parametre;
    // One duration per Top, in microseconds (index from 0).
    std::vector<double> duree;
    // Clock value of the last DebutTest or Top, in microseconds.
    double dateDernierTop = 0.0;
    // The report of the last FinTest.
    std::string texteRapport;

    // The microsecond clock (a monotonic clock by default; tests plug in their own).
    std::function<double()> horloge;

    // A duration in microseconds as milliseconds with three decimals and no zero
    // before the point: 250 gives ".250", 1500 gives "1.500".
    static std::string TexteMillisecondes(double microsecondes);
};
