#pragma once
// The verdict of one equation check: what was found, what to do about it, the
// verdict code and the help index of the kind of error. The checker makes one per
// check and its tests fill it; the panel shows it and keeps nothing.
#include <cstdint>
#include <string>

namespace TypeErreurEquation {
inline constexpr int32_t kAucune = 0;
inline constexpr int32_t kEgalManquant = 1;
inline constexpr int32_t kEquationIncorrecte = 3;
inline constexpr int32_t kDivisionParZero = 4;
inline constexpr int32_t kLogarithme = 5;
inline constexpr int32_t kRacineCarree = 6;
inline constexpr int32_t kConstantesNonVerifiees = 7;
inline constexpr int32_t kErreurInterne = 8;
inline constexpr int32_t kIdentite = 9;
inline constexpr int32_t kIncorrecte = 10;
inline constexpr int32_t kErreurDeSigne = 11;
inline constexpr int32_t kLoiDesNoeuds = 12;
inline constexpr int32_t kAdditionTensions = 13;
inline constexpr int32_t kLoiOhm = 14;
inline constexpr int32_t kLoiDesMailles = 15;
// The equation does not hold whatever the values and names a quantity that has no
// value in the running state: it can be judged neither right nor wrong.
inline constexpr int32_t kGrandeurSansValeur = 16;
// The refusals of a notation not allowed and of a mathematical function.
inline constexpr int32_t kRefusee = 3;
} // namespace TypeErreurEquation

namespace IndexAideEquation {
inline constexpr int32_t kAucun = 0;
inline constexpr int32_t kUnitesDesMembres = 6;
inline constexpr int32_t kUnitesDesTermes = 7;
inline constexpr int32_t kLoiOhm = 8;
inline constexpr int32_t kLoiDesMailles = 9;
inline constexpr int32_t kAdditionTensions = 10;
inline constexpr int32_t kLoiDesNoeuds = 11;
} // namespace IndexAideEquation

struct CCorrection {
    std::string annotation;
    std::string conseil;
    // Set by the checker to whether the verdict found nothing wrong.
    bool formuleCorrecte = false;
    int32_t typeErreur = 0;
    std::string texteEquationCorrigee;
    std::string formuleVerifiee;
    int32_t indexAideDansDoc = 0;

    void Ecrire(const std::string& a, int32_t type, int32_t aide = 0, const std::string& c = {}) {
        annotation = a;
        typeErreur = type;
        indexAideDansDoc = aide;
        conseil = c;
    }
};
