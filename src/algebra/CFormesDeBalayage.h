#pragma once
// The polynomials of one sweep read in its swept literals (CFormeEnUneVariable), each
// once for all who evaluate it: the operating points of the sweep and the derivatives
// of its plotted quantities meet the same numerators and denominators, and fractions of
// one resolution hold many equal denominators in separate objects.
//
// A polynomial is found by its object, then among those of the same size by its
// content (a denominator met again in another object). Its reading is kept while the
// other literals keep the values it was read at; read again when they change, at most
// CFormeEnUneVariable::kLecturesParBalayage times (then it is left to the term by
// term evaluation: nullptr).
//
// Made for one sweep, on the thread that runs it; it keeps the polynomials it read
// alive until it goes.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "algebra/CFormeEnUneVariable.h"

class CFormePolynomiale;
class CFractionExacte;
class CLitteral;

class CFormesDeBalayage {
public:
    // `balayees`: the literals whose values the sweep changes (nullptr entries and
    // repeats are dropped).
    explicit CFormesDeBalayage(const std::vector<const CLitteral*>& balayees);
    ~CFormesDeBalayage();
    CFormesDeBalayage(const CFormesDeBalayage&) = delete;
    CFormesDeBalayage& operator=(const CFormesDeBalayage&) = delete;

    const std::vector<const CLitteral*>& Balayees() const { return balayees_; }

    // A polynomial of fewer terms is evaluated term by term: its reading would save
    // little, and its value stays that of the whole operating point to the last bit.
    static inline int64_t termesMinimum = 4096;
    // Whether a polynomial of that many terms is read (else evaluated term by term).
    bool Lit(int64_t termes) const;

    // The form read in the swept literal it holds, at the other literals' present
    // values; nullptr when it is to be evaluated term by term (it is short, it holds
    // two swept literals, a coefficient in one is not finite, its literals keep
    // changing, or sweeps evaluate term by term: CFormeEnUneVariable::enService false).
    const CFormeEnUneVariable* Lecture(const std::shared_ptr<const CFormePolynomiale>& forme);
    // The same for the numerator or the denominator of an exact fraction.
    const CFormeEnUneVariable* Lecture(const std::shared_ptr<const CFractionExacte>& fraction, bool denominateur);

    // The readings made so far (each counts once, whoever asked).
    int NombreDeLectures() const { return lectures_; }

private:
    struct Entree;
    Entree* Trouver(const std::shared_ptr<const CFormePolynomiale>& forme);
    Entree* Trouver(const std::shared_ptr<const CFractionExacte>& fraction, bool denominateur);
    const CFormeEnUneVariable* Lire(Entree& e);

    std::vector<const CLitteral*> balayees_;
    std::vector<std::unique_ptr<Entree>> entrees_;
    // The entry of each object met (a form, an exact fraction's side).
    std::unordered_map<const void*, Entree*> parObjet_;
    int lectures_ = 0;
};
