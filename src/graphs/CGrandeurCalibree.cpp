/*
 * Builds the table of calibres as texts and a dictionary from key to number, then answers values
 * and searches from them. Initialisation must run first; until then lookups give 0 and searches
 * give an empty text. The searches all go through Recherche, which relies on the values rising
 * with the number. An object uses the same table to bound the calibres offered for its axis.
 */
#include "graphs/CGrandeurCalibree.h"

#include <cmath>
#include <cstdlib>

#include "algebra/ModuleExpAlg.h"
#include "core/CAssertion.h"
#include "platform/Texte.h"

std::vector<std::string> CGrandeurCalibree::calibrePredefini{""};
platform::Dictionary<int32_t> CGrandeurCalibree::numerosDesCalibresPredefinis;

namespace {
const char* const kMantisses[] = {"1", "2", "5", "10", "20", "50", "100", "200", "500"};

// The two blank-separated fields of a calibre text.
void Champs(const std::string& texte, std::string& mantisse, std::string& prefixe) {
    const auto b = texte.find(' ');
    mantisse = b == std::string::npos ? texte : texte.substr(0, b);
    prefixe.clear();
    if (b != std::string::npos) {
        const auto rest = texte.substr(b + 1);
        const auto b2 = rest.find(' ');
        prefixe = b2 == std::string::npos ? rest : rest.substr(0, b2);
    }
}
} // namespace

// Nine prefixes times nine mantissas, numbered from 1: "10 k" is the fourth of the sixth prefix,
// so 5 * 9 + 4 = 49. Clearing first makes a second call harmless.
void CGrandeurCalibree::Initialisation() {
    numerosDesCalibresPredefinis.Clear();
    calibrePredefini.assign(1, "");
    int32_t n = 0;
    for (int32_t e = -12; e <= 12; e += 3) {
        const std::string prefixe = ModuleExpAlg::gTexteDuPrefixe(e);
        // Gives mega a key that differs from the milli one by more than letter case.
        const std::string cle = e == 6 ? "MM" : prefixe;
        for (const char* m : kMantisses) {
            calibrePredefini.push_back(std::string(m) + " " + prefixe);
            ++n;
            numerosDesCalibresPredefinis.SetValue(std::string(m) + " " + cle, n);
        }
    }
}

int32_t CGrandeurCalibree::NumeroDuCalibre(const std::string& texte) {
    std::string m, p;
    Champs(texte, m, p);
    if (p == "MM") return 0;  // the key form of the mega calibres is no calibre text
    const std::string cle = (p == "M" && texte.find(' ') != std::string::npos) ? m + " MM" : texte;
    // An unknown text gives 0, which is no calibre's number.
    return numerosDesCalibresPredefinis.Lookup(cle, 0);
}

double CGrandeurCalibree::ValeurDuCalibre(const std::string& texte) {
    if (NumeroDuCalibre(texte) == 0) return 0;
    std::string m, p;
    Champs(texte, m, p);
    // Parsing "5e3" for "5 k" reads the value as one decimal number, without the rounding a
    // multiplied power of ten could add; Recherche compares values for equality.
    const std::string nombre = m + "e" + std::to_string(ModuleExpAlg::gExposantDuPrefixe(p));
    return std::strtod(nombre.c_str(), nullptr);
}

std::string CGrandeurCalibree::GetCalibreNumero(int32_t numero) {
    if (numero < 1 || numero >= static_cast<int32_t>(calibrePredefini.size())) return "";
    return calibrePredefini[static_cast<size_t>(numero)];
}

// Leaves lo and hi equal on an exact match or beyond an end of the table, and otherwise on the two
// neighbours around the value: 30 gives the numbers of 20 and 50.
void CGrandeurCalibree::Recherche(double valeur, int32_t& lo, int32_t& hi) {
    const int32_t n = static_cast<int32_t>(calibrePredefini.size()) - 1;
    // Written as a negated comparison so that a NaN also ends on the first calibre.
    if (n < 1 || !(valeur > V(1))) {
        lo = hi = 1;
        return;
    }
    if (valeur >= V(n)) {
        lo = hi = n;
        return;
    }
    lo = 1;
    hi = n;
    // Throughout the loop V(lo) < valeur < V(hi).
    while (hi - lo > 1) {
        const int32_t mid = (lo + hi) / 2;
        if (valeur == V(mid)) {
            lo = hi = mid;
            return;
        }
        if (valeur < V(mid)) hi = mid;
        else lo = mid;
    }
}

std::string CGrandeurCalibree::CalibreLePlusPetitSuperieurA(double valeur) {
    int32_t lo, hi;
    Recherche(valeur, lo, hi);
    return GetCalibreNumero(hi);
}

std::string CGrandeurCalibree::CalibreLePlusGrandInferieurA(double valeur) {
    int32_t lo, hi;
    Recherche(valeur, lo, hi);
    return GetCalibreNumero(lo);
}

std::string CGrandeurCalibree::CalibreLePlusProche(double valeur) {
    int32_t lo, hi;
    Recherche(valeur, lo, hi);
    if (lo == hi) return GetCalibreNumero(lo);
    // For 30 between 20 and 50, 30 / 20 = 1.5 is below 50 / 30 = 1.67, so 20 is chosen.
    return valeur / V(lo) <= V(hi) / valeur ? GetCalibreNumero(lo) : GetCalibreNumero(hi);
}

CGrandeurCalibree::CGrandeurCalibree(const std::string& n, int32_t g, const std::string& u, double a, double b,
                                     const std::string& c)
    : notation(n), unite(u), calibre(c) {
    numeroCalibre = NumeroDuCalibre(c);
    CAssertion::CodeCorrect(numeroCalibre > 0, "2707061");
    const bool degres = u == "°";
    const double m = std::max(std::fabs(a), std::fabs(b));
    auto ligne = [](const std::vector<int32_t>& t, int32_t g) {
        return g >= 0 && static_cast<size_t>(g) < t.size() ? t[static_cast<size_t>(g)] : 0;
    };
    const int32_t e = degres ? 0 : ligne(ModuleExpAlg::gExposantPrefixeUniteMax, g);
    const double vmax = g >= 0 && static_cast<size_t>(g) < ModuleExpAlg::gValeurMaxGrandeur.size()
                            ? ModuleExpAlg::gValeurMaxGrandeur[static_cast<size_t>(g)]
                            : 0.0;
    // Limits scale with the calibre: if 10 is current, the largest limit is 50 and the kind allows
    // 1000, calibres up to 1000 / 50 * 10 = 200 fit.
    double borne = vmax / m * ValeurDuCalibre(c);
    if (degres) borne = ModuleExpAlg::gConversionRadianEnDegre(borne);
    numeroMaxCalibre = NumeroDuCalibre("100 " + ModuleExpAlg::gTexteDuPrefixe(e));
    // Limits far beyond the kind's largest value stop the range at the first calibre.
    while (numeroMaxCalibre > 1 && V(numeroMaxCalibre) > borne) --numeroMaxCalibre;
    int32_t f = degres ? 0 : ligne(ModuleExpAlg::gExposantPrefixeUniteMin, g);
    if (g == 12) f = -6;
    // By the same proportion, the calibre at which the axis would span 1e-9.
    const double petite = ValeurDuCalibre(c) * 1e-9 / (b - a);
    numeroMinCalibre = NumeroDuCalibre("1 " + ModuleExpAlg::gTexteDuPrefixe(f));
    // The minimum never starts above the maximum, and the climb below stops there at the latest.
    if (numeroMinCalibre >= numeroMaxCalibre) numeroMinCalibre = numeroMaxCalibre;
    while (numeroMinCalibre < numeroMaxCalibre && !(V(numeroMinCalibre) >= petite)) ++numeroMinCalibre;
}

// For 3 and 70 the range becomes 5 to 50. Values beyond the table fall back on its first or last
// calibre.
void CGrandeurCalibree::RestreindreCalibresLimites(double x, double y) {
    numeroMinCalibre = NumeroDuCalibre(CalibreLePlusPetitSuperieurA(x));
    numeroMaxCalibre = NumeroDuCalibre(CalibreLePlusGrandInferieurA(y));
}
