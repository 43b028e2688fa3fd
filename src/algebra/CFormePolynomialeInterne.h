#pragma once
// Helpers shared by the source files of the polynomial form (CFormePolynomiale.cpp
// and the CFormePolynomiale_*.cpp files). Internal to them: no other file includes
// this one.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "algebra/CFormePolynomiale.h"

namespace CFormePolynomialeInterne {

// The index in a 0-based array of the position i, counted from 1.
inline size_t Z(int i) { return static_cast<size_t>(i - 1); }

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
