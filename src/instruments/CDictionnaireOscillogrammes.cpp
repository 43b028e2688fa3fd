/*
 * Keeps the traces in a plain vector, so a lookup is a linear scan that stops at the first match,
 * and a trace's number is its position plus one. Ajouter refuses an ID already present, which
 * keeps lookups by ID unambiguous. New amplitudes and phases reach the traces by notation, and the
 * extremes are read back from the traces against the limits held in ModuleExpAlg.
 */
#include "instruments/CDictionnaireOscillogrammes.h"

#include <algorithm>
#include <cmath>

#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

namespace {
// An index past the end reads as 0, so a table that is too short gives a zero limit instead of an
// out-of-range access.
double Table(const std::vector<double>& t, int k) { return k < static_cast<int>(t.size()) ? t[static_cast<size_t>(k)] : 0; }
}

void CDictionnaireOscillogrammes::Ajouter(const COscillogrammeSinusoidePtr& o) {
    if (!o || Oscillogramme(o->ID())) return;
    traces.push_back(o);
}

COscillogrammeSinusoidePtr CDictionnaireOscillogrammes::OscillogrammeNumero(int32_t n) const {
    if (n < 1 || n > Count()) return nullptr;
    // Numbers are positions, not identities: once the second of three traces is removed, the
    // former number 3 answers to number 2.
    return traces[static_cast<size_t>(n - 1)];
}

void CDictionnaireOscillogrammes::Retirer(int32_t id) {
    std::erase_if(traces, [id](const auto& o) { return o->ID() == id; });
}

COscillogrammeSinusoidePtr CDictionnaireOscillogrammes::Oscillogramme(int32_t id) const {
    for (const auto& o : traces)
        if (o->ID() == id) return o;
    return nullptr;
}

COscillogrammeSinusoidePtr CDictionnaireOscillogrammes::OscillogrammeDeNotation(const std::string& n) const {
    for (const auto& o : traces)
        if (platform::TexteEgal(o->GetNotation(), n)) return o;
    return nullptr;
}

double CDictionnaireOscillogrammes::Maximum(bool tensions) const {
    const double vmin = Table(ModuleExpAlg::gValeurMinGrandeur, tensions ? 4 : 1);
    double m = 0;
    for (const auto& o : traces) {
        if (o->EstUneTension() != tensions) continue;
        const double a = o->GetValeurMaximale();
        // An amplitude equal to the lower limit or below it does not count, so the result is 0
        // when no trace of the kind exceeds it.
        if (a > vmin) m = std::max(m, a);
    }
    return m;
}

double CDictionnaireOscillogrammes::Minimum(bool tensions) const {
    const double vmin = Table(ModuleExpAlg::gValeurMinGrandeur, tensions ? 4 : 1);
    const double vmax = Table(ModuleExpAlg::gValeurMaxGrandeur, tensions ? 4 : 1);
    double m = vmax;
    for (const auto& o : traces) {
        if (o->EstUneTension() != tensions) continue;
        const double a = o->GetValeurMaximale();
        if (a > vmin) m = std::min(m, a);
    }
    // m still at vmax means that no trace counted, which is reported as 0. The test is wider than
    // that: with vmax 1000, a smallest amplitude of 600 also gives 0, while 400 is returned as it
    // is.
    return m > vmax / 2 ? 0 : m;
}

void CDictionnaireOscillogrammes::ChangerAmplitudesEtPhasesDesOscillogrammes(
    const std::vector<std::shared_ptr<CLitteralComplexe>>& litteraux) {
    for (const auto& l : litteraux) {
        if (!l) continue;
        if (auto o = OscillogrammeDeNotation(l->Notation())) {
            const double module = l->leModule ? l->leModule->valeur : 0;
            const double argument = l->argument ? l->argument->valeur : 0;
            // The modulus is scaled from an effective value to a peak one: 10 gives an amplitude
            // of about 14.14. A missing modulus or argument counts as 0, and only the first trace
            // bearing the notation is changed.
            o->ChangerValeurs(std::sqrt(2.0) * module, argument);
        }
        platform::Cede();
    }
}

void CDictionnaireOscillogrammes::ChangerFrequence(double f) {
    for (const auto& o : traces) o->ChangerFrequence(f);
}

std::vector<CDonneesOscillogrammePtr> CDictionnaireOscillogrammes::DonneesDesOscillogrammes() const {
    std::vector<CDonneesOscillogrammePtr> r;
    for (const auto& o : traces) r.push_back(o->Donnees());
    return r;
}

std::vector<std::string> CDictionnaireOscillogrammes::NotationsDesOscillogrammes() const {
    std::vector<std::string> r;
    for (const auto& o : traces) r.push_back(o->GetNotation());
    return r;
}
