#pragma once
// A complex quantity of the AC regime (a current, a potential, a voltage, a source's
// EMF or current, an impedance, a transfer function), named like any literal so
// that it can stand in formulas, and shown through two real literals that it owns:
// its modulus `leModule` (rms value or magnitude) and its argument `argument` (the
// phase, in radians), whose notations follow its own. Once the circuit is solved
// it holds its result split into real and imaginary parts, `fractionComplexe`,
// from which the partners' values are computed.
#include <memory>
#include <string>
#include <vector>

#include "algebra/CLitteral.h"

class CFractionComplexe;

// The character that marks a complex quantity's notation in linear formula text.
inline constexpr const char* MarqueurNotationComplexe = "\xC2\xA9";   // U+00A9

class CLitteralComplexe : public CLitteral {
public:
    // The default quantity of an AC component: kind 1 to 5 or 28 (else the check
    // "0000001" fails), a fresh notation proposed by the circuit; sources (kinds 2
    // and 5) and impedances (28) are constants, a source's modulus has its default
    // value (0.01 A, 5 V).
    CLitteralComplexe(CodeGrandeur grandeur, const CSchema& schema);
    // Kinds 0 to 5 and 28; an empty notation fails the check "1810072". The
    // partners' values are 0.
    CLitteralComplexe(const std::string& notation, double valeur, CodeGrandeur grandeur,
                      NatureLitteral nature);
    // The stream constructor: reads the record's content (nothing with a nil stream).
    explicit CLitteralComplexe(CObjectStream* stream);
    ~CLitteralComplexe() override;

    // The modulus notation: + "rms" for kinds 1 to 5, + "m" for kind 28, the notation
    // itself for kind 0, empty for any other kind.
    static std::string NotationModuleCorrespondante(const std::string& notation,
                                                    CodeGrandeur grandeur);
    // The argument notation: the phase sign followed by the notation.
    static std::string NotationArgumentCorrespondante(const std::string& notation);

    // A complex quantity is never a known zero or non-zero constant, and its sign is
    // never asked for ("0510074", "0510073").
    bool EstUneConstanteNulle() const override;
    bool EstUneConstanteNonNulle() const override;
    bool EstUneConstantePositive() const override;
    bool EstUneConstanteNegative() const override;
    std::string GetClassID() const override;
    // The base literal's record, then the two partners as "CLitteral" object records.
    // A record whose kind is not 0 to 5 or 28, or whose notation is empty, is refused:
    // the stream goes into its error state.
    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    // The notation alone (the values are the partners').
    std::string Propriete() const override;
    std::string ProprieteValeur() const override;
    // Forgets what was computed, for the partners' formulas too; values are kept.
    void Reset() override;
    // A new complex literal of the same notation, kind and nature, value 0, fresh
    // partners of value 0, and copies of the formulas and fractions.
    std::shared_ptr<CLitteral> CopieLitteralCalcule() const override;
    // Sets the partners' values from the complex fraction (nothing without one). A
    // denominator of value 0 leaves both undefined (not a number), the engine's
    // error 7 in place and its message in `diagnosticValeurs`.
    void ApplicationNumerique() override;
    // The partners' values from [modulus, argument] of the complex fraction's numeric
    // application (CFractionComplexe::CalculNumeriqueModuleEtArgument), with its
    // diagnostic as ApplicationNumerique leaves it.
    void DonnerModuleEtArgument(const std::vector<double>& r);
    // The partners' display texts, four blanks apart; an undefined value is shown as
    // the engine's message ("Division by 0"), never as a number.
    std::string Texte() const override;
    // The marker followed by the notation.
    std::string NotationMiseEnForme() const override;
    // formuleFraction, or the engine's fraction of an exact complex fraction
    // (CFractionComplexeExacte::FractionFP).
    std::shared_ptr<CFractionFP> FractionResultat() const override;
    // Renames the literal and both partners (no literal table is changed).
    void SetNotation(const std::string& n) override;

    std::shared_ptr<CLitteral> leModule;
    std::shared_ptr<CLitteral> argument;
    std::shared_ptr<CFractionComplexe> fractionComplexe;
    // Why the last numeric application left the partners' values undefined; empty
    // when they are defined.
    std::string diagnosticValeurs;

private:
    // The base literal's fields and the two partners of a complex literal.
    void CreerPartenaires(double valeurModule);
};
