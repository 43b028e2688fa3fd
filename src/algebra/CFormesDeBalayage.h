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
//
// While a Portee lives on the sweep's thread, the values that any code asks there of
// a long form or a long exact fraction held by a std::shared_ptr (a user's definition
// evaluated through its own formula, an operating point sought whole) come from the
// same readings: CFormePolynomiale::ValeurNumerique and CFractionExacte::ValeurNumerique
// ask for them (ValeurDe). A value asked of an object that no shared pointer holds is
// computed term by term, as everywhere else.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "algebra/CFormeEnUneVariable.h"

class CExpAlg;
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
    // The same for a tree's long sum of monomials (CFormeEnUneVariable::DeSomme); nullptr
    // also for any other node.
    const CFormeEnUneVariable* Lecture(const std::shared_ptr<const CExpAlg>& somme);

    // The readings made so far (each counts once, whoever asked).
    int NombreDeLectures() const { return lectures_; }

    // The sweep whose readings serve the values asked on this thread while it lives.
    class Portee {
    public:
        explicit Portee(CFormesDeBalayage* formes);
        ~Portee();
        Portee(const Portee&) = delete;
        Portee& operator=(const Portee&) = delete;

    private:
        CFormesDeBalayage* avant_;
    };
    // The sweep of the calling thread's Portee, nullptr outside one.
    static CFormesDeBalayage* EnCours();
    // The value of the form, or of the exact fraction (CFractionExacte::ValeurNumerique's
    // rule: a denominator of value 0 leaves error 7 in errExp and gives the numerator's
    // value), from the readings of its long polynomials; false (nothing set) when no
    // reading serves it (it is short, no shared pointer holds it, ...).
    bool ValeurDe(const CFormePolynomiale& forme, double& valeur);
    bool ValeurDe(const CFractionExacte& fraction, double& valeur);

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
