#pragma once
// A complex quantity of the AC regime, named like any literal, with its modulus
// literal and its argument literal whose notations follow its own. This is the part
// the literal table relies on: the partners, their notations and the renaming and
// forgetting of the whole.
#include <memory>
#include <string>

#include "algebra/CLitteral.h"

class CLitteralComplexe : public CLitteral {
public:
    // Kinds 0 to 5 and 28; an empty notation fails the check "1810072".
    CLitteralComplexe(const std::string& notation, double valeur, CodeGrandeur grandeur,
                      NatureLitteral nature);

    // The modulus notation: + "rms" for kinds 1 to 5, + "m" for kind 28, the notation
    // itself for kind 0, empty for any other kind.
    static std::string NotationModuleCorrespondante(const std::string& notation,
                                                    CodeGrandeur grandeur);
    // The argument notation: the phi character followed by the notation.
    static std::string NotationArgumentCorrespondante(const std::string& notation);

    // Renames the literal and both partners (no literal table is changed).
    void SetNotation(const std::string& n) override;
    // Forgets what was computed, for the partners' formulas too.
    void Reset() override;
    // The notation as written into linear formula text: the complex marker first.
    std::string NotationMiseEnForme() const override;

    std::shared_ptr<CLitteral> leModule;
    std::shared_ptr<CLitteral> argument;
};
