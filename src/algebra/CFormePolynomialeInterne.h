#pragma once
// Helpers shared by the source files of the polynomial form (CFormePolynomiale.cpp
// and the CFormePolynomiale_*.cpp files), and by the exact fractions' evaluation of the
// forms they would make (CFractionExacte_Formes.cpp). Internal to them: no other file
// includes this one.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "algebra/CFormePolynomiale.h"

namespace CFormePolynomialeInterne {

// The index in a 0-based array of the position i, counted from 1.
inline size_t Z(int i) { return static_cast<size_t>(i - 1); }

// The powers of 2 and more that the terms of a form take, each computed once for the
// whole sum: pow(v, e) of variable i, for e up to its degree d[i], at
// puissances[debut[i] + e - 2]. The same pow of the same numbers as a call per term:
// the same value. On the stack for the usual forms.
class Puissances {
public:
    Puissances(const std::vector<int32_t>& d, size_t nv, const double* valeurs) : d_(d), valeurs_(valeurs) {
        size_t nombre = 0;
        for (size_t i = 0; i < nv && i < d.size(); ++i)
            if (d[i] >= 2) nombre += static_cast<size_t>(d[i]) - 1;
        if (nombre > kFixes) {
            puissancesLongues_.resize(nombre);
            puissances_ = puissancesLongues_.data();
        }
        if (nv > kFixes) {
            debutLongs_.resize(nv);
            debut_ = debutLongs_.data();
        }
        size_t place = 0;
        for (size_t i = 0; i < nv; ++i) {
            debut_[i] = place;
            const int32_t degre = i < d.size() ? d[i] : 0;
            for (int32_t e = 2; e <= degre; ++e) puissances_[place++] = std::pow(valeurs[i], static_cast<double>(e));
        }
    }
    Puissances(const Puissances&) = delete;
    Puissances& operator=(const Puissances&) = delete;
    double operator()(size_t i, int32_t e) const {
        const int32_t degre = i < d_.size() ? d_[i] : 0;
        return e <= degre ? puissances_[debut_[i] + static_cast<size_t>(e) - 2]
                          : std::pow(valeurs_[i], static_cast<double>(e));
    }

private:
    static constexpr size_t kFixes = 64;
    const std::vector<int32_t>& d_;
    const double* valeurs_;
    double puissancesFixes_[kFixes];
    size_t debutFixes_[kFixes];
    std::vector<double> puissancesLongues_;
    std::vector<size_t> debutLongs_;
    double* puissances_ = puissancesFixes_;
    size_t* debut_ = debutFixes_;
};

} // namespace CFormePolynomialeInterne

// What a form that nobody changes any more keeps (MemoriserValeur): its value, with the
// values of the variables then of the factors that it was computed at; its texts (plain
// and opposite), with the notations of the variables then of the factors that they were
// written with. The lock lets two threads read the same shared form.
struct CFormePolynomiale::MemoireValeur {
    std::mutex verrou;
    bool valide = false;
    std::vector<double> valeurs;
    double valeur = 0.0;
    struct Texte {
        bool fait = false;
        std::vector<std::string> notations;
        std::string texte;
    };
    Texte textes[2];
};
