#include "algebra/CArbresDeFormes.h"

// The same term part: the same variables and terms (coefficients equal).
bool CArbresDeFormes::TermesEgaux(const CFormePolynomiale& f, const CFormePolynomiale& g) {
    if (f.x != g.x || f.t.size() != g.t.size()) return false;
    for (size_t k = 0; k < f.t.size(); ++k)
        if (f.t[k].v != g.t[k].v || f.t[k].p != g.t[k].p) return false;
    return true;
}

