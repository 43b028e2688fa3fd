#pragma once
// An exact complex rational re + j im (im stays 0 for a real value): the value of a
// typed expression computed on the numbers as typed, so that the checker can tell an
// exact 0 from a rounding. A refused allocation inside the polynomial library while
// one is written gives its integers up (the guard of the writing gives back what they
// held) instead of freeing them half-written.
#include <flint/fmpq.h>

#include <cstdint>

class CRationnelComplexe {
public:
    CRationnelComplexe();
    ~CRationnelComplexe();
    CRationnelComplexe(const CRationnelComplexe&) = delete;
    CRationnelComplexe& operator=(const CRationnelComplexe&) = delete;

    void Zero();
    void Un();
    // j itself.
    void J();
    // The real x as its shortest decimal spelling reads (0.1 is 1/10); false, the
    // value left at 0, when x is not finite or its exponent is beyond 400.
    bool AffecterDecimal(double x);
    bool EstNul() const;
    void Ajouter(const CRationnelComplexe& b);
    void Multiplier(const CRationnelComplexe& b);
    void Opposer();
    // 1 / (a + j b) = (a - j b) / (a^2 + b^2); false (unchanged) for 0.
    bool Inverser();

    // The shortest decimal spelling of x that reads back as x, as a numerator and a
    // power of ten (1 when the exponent is not negative); false when x is not finite
    // or its exponent is beyond 400. Both outputs are initialised by the caller.
    static bool Decimale(double x, fmpz_t numerateur, fmpz_t denominateur);

private:
    struct Partie {
        fmpq_t v;
        Partie();
        ~Partie();
        Partie(const Partie&) = delete;
        Partie& operator=(const Partie&) = delete;
    };
    Partie re_, im_;
};
