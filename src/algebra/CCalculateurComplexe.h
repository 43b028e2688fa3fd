#pragma once
// After an AC solve, gives each complex quantity of a literal table (or one complex
// quantity) its complex fraction, built from a copy of its result fraction, and
// attaches it only when it is defined. A false answer is a failure of the caller's
// computation; nothing is rolled back.
#include <memory>

#include "algebra/CFractionComplexe.h"

class CListeLitteraux;
class CLitteralComplexe;

class CCalculateurComplexe {
public:
    // Goes through the caller's table (not a copy).
    explicit CCalculateurComplexe(std::shared_ptr<CListeLitteraux> litteraux);
    // Without a table, for one literal at a time.
    CCalculateurComplexe();

    // True when every complex literal of the table received a defined complex
    // fraction; false at the first one that did not (the later ones are not treated).
    bool CalculerFormules();
    // True when the literal received a defined complex fraction.
    bool CalculFormulesDuLitteralComplexe(CLitteralComplexe& litteral);
    static bool CalculerLesFormulesDuLitteralComplexe(CLitteralComplexe& litteral);

    std::shared_ptr<CListeLitteraux> litteraux;

private:
    // The parts of the last denominator, for the next literal over the same one.
    std::shared_ptr<CFractionComplexe::PartiesDenominateur> denominateur_;
};
