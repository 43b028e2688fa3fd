#pragma once
// What a linear system's resolution shows, for the tests that solve one system several
// ways: in the final order of the unknowns and equations (the elimination's choices
// included), or unknown by unknown, so that a way that keeps the first order (the
// frontal expansion) compares with one that exchanges them (the row operations).
#include <algorithm>
#include <string>
#include <vector>

#include "algebra/CFractionFP.h"
#include "algebra/CSystemeLineaireEquations.h"

namespace listings_systeme {

// The unknowns and the matrix in their final order, the rows' equations, each
// unknown's formula and fraction, the inverse.
inline std::string Listings(CSystemeLineaireEquations& sys) {
    std::string s = sys.TexteMatriceM();
    for (int32_t k : sys.numeroEquation) s += " " + std::to_string(k);
    for (const auto& u : sys.x) s += "\n" + u->formule->Texte(false) + "\n" + u->formuleFraction->Texte();
    return s + sys.TexteMatriceMInverse();
}

// The same content, each unknown by its notation (in the order of the notations) and
// each equation by its number as given: the unknown's coefficients in every equation,
// its entries of the inverse for every equation, its formula and fraction; then the
// right-hand sides.
inline std::string ListingsParInconnue(CSystemeLineaireEquations& sys) {
    sys.CompleterMatriceInverse();
    auto texte = [](const PExpAlg& e) { return e ? e->Texte(false) : std::string("0"); };
    std::vector<size_t> positions(sys.x.size());
    for (size_t k = 0; k < positions.size(); ++k) positions[k] = k;
    std::sort(positions.begin(), positions.end(),
              [&sys](size_t a, size_t b) { return sys.x[a]->Notation() < sys.x[b]->Notation(); });
    std::string s;
    for (size_t k : positions) {
        const auto& u = sys.x[k];
        s += u->Notation() + ":";
        for (size_t i = 0; i < sys.b.size(); ++i) s += " m " + texte(sys.m[k][i]);
        for (size_t i = 0; i < sys.b.size(); ++i) s += " minv " + texte(sys.minv[i][k]);
        s += "\n" + u->formule->Texte(false) + "\n" + u->formuleFraction->Texte() + "\n";
    }
    for (const auto& e : sys.b) s += " b " + texte(e);
    return s;
}

} // namespace listings_systeme
