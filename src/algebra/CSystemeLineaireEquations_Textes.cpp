/*
 * Writes the system out as plain text, each listing gathered in one string and returned whole. The
 * coefficients, right-hand sides and inverse go through one helper that writes an absent entry as
 * 0. Indices in the text count from 1, and Z turns them into positions in the vectors.
 */
#include "algebra/CSystemeLineaireEquations.h"

// The listings of the system: equations, matrices, inverse and results.
#include "algebra/CSystemeLineaireEquations_Commun.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

using namespace systeme_lineaire;

// ----------------------------------------------------------------------- listings

namespace {
const std::string kFinLigne = platform::EndOfLine;
const std::string kTab = "\t";
std::string Str(long long k) { return platform::TexteEntier(k); }
std::string TexteEntree(const PExpAlg& e) { return e ? e->Texte(false) : std::string("0"); }
} // namespace

std::string CSystemeLineaireEquations::TexteEquations() const {
    std::string s;
    for (const auto& f : equation) {
        s += f->Formule()->Texte(false) + " =  0 " + kFinLigne;
        platform::Cede();
    }
    return s;
}

std::string CSystemeLineaireEquations::TexteMatriceM() const {
    const int n = nbInconnues;
    std::string s = "Inconnues";
    for (int k = 1; k <= n; ++k) {
        s += "x(" + Str(k) + ")=" + x[Z(k)]->Notation() + kTab;
        platform::Cede();
    }
    s += kFinLigne + "Matrice du système" + kFinLigne;
    for (int i = 1; i <= n; ++i) {
        for (int k = 1; k <= n; ++k) {
            // The unknown comes first and the equation second, in the text as in storage: m(2,1)
            // is the coefficient of unknown 2 in equation 1. One line of text thus holds one
            // equation.
            s += "m(" + Str(k) + "," + Str(i) + ")=" + TexteEntree(m[Z(k)][Z(i)]) + kTab;
            platform::Cede();
        }
        s += kFinLigne;
        platform::Cede();
    }
    s += "Coefficients constants" + kFinLigne;
    for (int i = 1; i <= n; ++i) {
        s += "b(" + Str(i) + ")=" + TexteEntree(b[Z(i)]) + kTab;
        platform::Cede();
    }
    return s + kFinLigne;
}

std::string CSystemeLineaireEquations::TexteMatriceMInverse() const {
    // Must come before minv is read: an entry still absent would be listed as 0, just like a true
    // zero.
    CompleterMatriceInverse();
    const int n = nbInconnues;
    std::string s = kFinLigne + "Matrice inverse du système" + kFinLigne;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            s += "minv(" + Str(j) + "," + Str(i) + ")=" + TexteEntree(minv[Z(j)][Z(i)]) + kFinLigne;
            platform::Cede();
        }
        platform::Cede();
    }
    return s;
}

std::string CSystemeLineaireEquations::TexteResultats() const {
    std::string s = "Solution : " + kFinLigne;
    for (const auto& l : x) {
        s += l->Notation() + " =" + platform::TexteDouble(l->valeur) + kFinLigne;
        const auto& f = l->formuleFraction;
        // Without a fraction or its numerator, an unknown gets its numeric value alone. A
        // numerator without a denominator is written with no bar beneath it.
        if (f && f->num) {
            s += f->num->Texte() + kFinLigne;
            if (f->den) s += "-----------------------------" + kFinLigne + f->den->Texte() + kFinLigne;
        }
        s += kFinLigne;
        platform::Cede();
    }
    return s;
}
