#pragma once
// The traces of one oscilloscope keyed by trace ID, in insertion order (trace number
// n is the n-th added). Finds a trace by ID, number or notation, hands new
// frequencies, amplitudes and phases down to the traces, lists their notations and
// records, and reads the largest and the smallest counting amplitude of the voltage
// traces and of the current traces.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "instruments/COscillogrammeSinusoide.h"

class CLitteralComplexe;

class CDictionnaireOscillogrammes {
public:
    void Ajouter(const COscillogrammeSinusoidePtr& o);
    // Trace n from 1; nullptr outside 1..Count.
    COscillogrammeSinusoidePtr OscillogrammeNumero(int32_t n) const;
    void Retirer(int32_t id);
    double ValeurMaximumDesAmplitudesDesTensions() const { return Maximum(true); }
    double ValeurMaximumDesAmplitudesDesIntensites() const { return Maximum(false); }
    double ValeurMinimumNonNulleDesAmplitudesDesIntensites() const { return Minimum(false); }
    double ValeurMinimumNonNulleDesAmplitudesDesTensions() const { return Minimum(true); }
    // Each trace of a literal's notation takes sqrt(2) x the modulus value as amplitude
    // and the argument value as phase.
    void ChangerAmplitudesEtPhasesDesOscillogrammes(const std::vector<std::shared_ptr<CLitteralComplexe>>& litteraux);
    // The first trace whose notation equals the text, case ignored; nullptr when none.
    COscillogrammeSinusoidePtr OscillogrammeDeNotation(const std::string& notation) const;
    void ChangerFrequence(double f);
    // The records of the traces, in order (0-based here; numbers are index + 1).
    std::vector<CDonneesOscillogrammePtr> DonneesDesOscillogrammes() const;
    std::vector<std::string> NotationsDesOscillogrammes() const;
    COscillogrammeSinusoidePtr Oscillogramme(int32_t id) const;
    int32_t Count() const { return static_cast<int32_t>(traces.size()); }
    void Clear() { traces.clear(); }

private:
    double Maximum(bool tensions) const;
    double Minimum(bool tensions) const;
    std::vector<COscillogrammeSinusoidePtr> traces;
};
