#pragma once
// A polynomial form in which j stands at most to the first power, written as
// a + j b: `a` holds the terms without j and `b` the coefficient of j (the terms
// that held j, with j taken out). Neither part contains j; a part without any
// non-zero term is the constant form 0.
#include <memory>
#include <string>

#include "algebra/CFormePolynomiale.h"

class CLitteral;

class CFormuleComplexe {
public:
    // Splits a copy of the form, expanded; the form itself is not changed. Any
    // exponent of j other than 0 counts as j itself: the caller reduces the powers.
    explicit CFormuleComplexe(const CFormePolynomiale& forme);
    // The same split of a form that nothing else holds, its terms moved into the parts
    // rather than copied: the form is consumed.
    explicit CFormuleComplexe(PFormePolynomiale&& forme);
    // a = b = 0.
    CFormuleComplexe();
    // Deep copies of the other formula's parts.
    CFormuleComplexe(const CFormuleComplexe& autre);
    CFormuleComplexe& operator=(const CFormuleComplexe&) = delete;

    // " ( a ) + j ( b )".
    std::string Texte() const;
    bool EstIdentiquementNulle() const;
    bool ContientLeLitteral(const CLitteral* litteral) const;

    PFormePolynomiale a;
    PFormePolynomiale b;

private:
    // The split of an expanded form, its terms moved out when `deplacer` (a form of
    // this split's own).
    template <class Forme>
    void Separer(Forme& forme, bool deplacer);
    template <class Forme>
    static CTermeFP Prendre(Forme& forme, int n, bool deplacer);
};
