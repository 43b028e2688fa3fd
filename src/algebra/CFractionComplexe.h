#pragma once
// The solved result of an AC quantity, a rational fraction in which j stands as a
// literal, rewritten as (fpa + j fpb) / (fpc + j fpd) with four parts free of j,
// classified by which parts are zero (`typeFraction`) and brought into one
// canonical shape per class. It gives the numeric modulus and argument of the
// quantity and the linear formula texts of its complex value and of its modulus.
//
// Classes: 0 undefined (zero denominator, no part held), 1 zero, 2 fpa/fpc,
// 3 j fpb/fpc, 4 (fpa + j fpb)/fpc, 5 fpa/(fpc + j fpd), 6 (fpa + j fpb)/(fpc + j fpd),
// 7 fpa, 8 j fpb, 9 fpa + j fpb (in 7 to 9 fpc is the constant 1).
//
// The two result arrays (formula texts, modulus and argument) are indexed from 0.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "algebra/CFormePolynomiale.h"

class CFractionFP;
class CLitteral;
class CListeLitteraux;
class CPolynome;

class CFractionComplexe;
using PFractionComplexe = std::shared_ptr<CFractionComplexe>;

class CFractionComplexe {
public:
    // Splits, classifies and normalises. The fraction given must have a numerator
    // ("3110071"); its numerator and denominator are replaced by their forms with
    // the powers of j reduced.
    explicit CFractionComplexe(const std::shared_ptr<CFractionFP>& fraction);
    // What the construction makes of a denominator: its form with the powers of j
    // reduced and its parts free of j. The fractions of one resolution mostly share
    // their denominator (the same form): made once, then every fraction built over it
    // holds these very forms as its denominator's parts. None of them is changed once
    // made: a fraction whose classification changes a sign takes the opposite kept here.
    struct PartiesDenominateur {
        PFormePolynomialePartagee source;
        PFormePolynomialePartagee simplifiee;
        bool conforme = false;
        bool nul = false;
        PFormePolynomialePartagee a, b;
        // The opposite of a, b or of one of their opposites (then a or b itself), made
        // when first asked for; nullptr for any other form.
        PFormePolynomialePartagee Oppose(const PFormePolynomialePartagee& forme);
        // The modulus form (FormeEnModule) of a, b or of one of their opposites, made
        // when first asked for; nullptr for any other form.
        PFormePolynomialePartagee Module(const PFormePolynomialePartagee& forme);

    private:
        // 0 for a, 1 for b, 2 for -a, 3 for -b, -1 for any other form.
        int Rang(const PFormePolynomialePartagee& forme) const;
        PFormePolynomialePartagee opposes_[2];   // -a, -b
        PFormePolynomialePartagee modules_[4];   // in the order of Rang
    };
    // The same construction; `garde` keeps the parts of the last denominator, used
    // again when the fraction's denominator is the same form.
    CFractionComplexe(const std::shared_ptr<CFractionFP>& fraction, std::shared_ptr<PartiesDenominateur>& garde);
    // Deep copies of every part (none shared with the other fraction).
    CFractionComplexe(const CFractionComplexe& autre);
    CFractionComplexe& operator=(const CFractionComplexe&) = delete;
    virtual ~CFractionComplexe();

    // [complex formula text, modulus formula text]; never changes the parts.
    virtual std::vector<std::string> TextesFormules() const;
    virtual bool EstDefinie() const;
    virtual std::vector<std::string> TextesFormulesRapportReel() const;
    virtual std::vector<std::string> TextesFormulesRapportImaginaire() const;
    virtual std::vector<std::string> TextesFormulesComplexeSurReel() const;
    virtual std::vector<std::string> TextesFormulesReelSurComplexe() const;
    virtual std::vector<std::string> TextesFormulesComplexeSurComplexe() const;
    virtual std::vector<std::string> TextesFormulesReel() const;
    virtual std::vector<std::string> TextesFormulesImaginaire() const;
    virtual std::vector<std::string> TextesFormulesComplexe() const;
    // The ratio n / d, with its sign in front ("+" or "-"); "0" when d has no term.
    virtual std::string TexteRapportFPDeveloppe(const CFormePolynomiale& n,
                                                const CFormePolynomiale& d) const;
    // The absolute value of the form; a form known to be negative changes sign.
    virtual std::string TexteValeurAbsolue(CFormePolynomiale& forme) const;
    // The square of the ratio n / d, without an overall sign.
    virtual std::string TexteCarreRapportFPDeveloppe(const CFormePolynomiale& n,
                                                     const CFormePolynomiale& d) const;
    // [modulus, argument in radians] at the current values of the literals; a
    // denominator of value 0 leaves both undefined (not a number) and sets the
    // engine's error 7.
    virtual std::vector<double> CalculNumeriqueModuleEtArgument() const;
    // The same for a fraction of class `type` whose parts fpaMod to fpdMod (0 to 3) have
    // the values `partie` gives: each asked for at most once, only those the class uses
    // (2: 0 and 2; 3: 1 and 2; 4: 0 to 2; 5: 0, 2 and 3; 6: all; 7: 0; 8: 1; 9: 0 and 1).
    static std::vector<double> ModuleEtArgument(int32_t type, const std::function<double(int partie)>& partie);
    virtual PFractionComplexe Clone() const;
    // The fraction of `modele`'s class and denominator parts (the same forms, shared:
    // nobody changes them in place) over the numerator parts a and b (of that class,
    // as Classer left modele's: a numerator that differs from modele's by a factor
    // that changes no sign), their modulus forms made.
    static PFractionComplexe SurLeMemeDenominateur(const CFractionComplexe& modele, PFormePolynomiale a,
                                                   PFormePolynomiale b);
    // Rebinds the parts to the table's literals of the same notations; the
    // denominator's parts (which other fractions may hold) are replaced by rebound copies.
    // The user's stop is looked at before each copy (platform::CederOuArreter): a
    // fraction stopped there is partly rebound, and is to be let go.
    virtual void RemplacementLitteraux(const CListeLitteraux& litteraux);
    // Empties every part; the class is kept. The forms held are not emptied but let go
    // (each part becomes an empty form of the fraction's own): others may hold them.
    virtual void Reset();
    // The parts as polynomials in one variable (nullptr without variable).
    virtual std::shared_ptr<CPolynome> PartieReelleNumerateur(
        const std::shared_ptr<CLitteral>& variable) const;
    virtual std::shared_ptr<CPolynome> PartieReelleDenominateur(
        const std::shared_ptr<CLitteral>& variable) const;
    virtual std::shared_ptr<CPolynome> PartieImaginaireNumerateur(
        const std::shared_ptr<CLitteral>& variable) const;
    virtual std::shared_ptr<CPolynome> PartieImaginaireDenominateur(
        const std::shared_ptr<CLitteral>& variable) const;
    virtual int32_t GetTypeFraction() const;

    // Part k (0 to 3: fpa, fpb, fpc, fpd) and its modulus form (fpaMod to fpdMod) as
    // forms; nullptr for an absent part. A fraction that keeps its parts otherwise
    // (CFractionComplexeExacte) makes them when asked.
    virtual PFormePolynomialePartagee Partie(int k) const;
    virtual PFormePolynomialePartagee PartieModule(int k) const;
    // The terms of part k, 0 for an absent part, without making it.
    virtual int64_t TermesPartie(int k) const;
    // The fraction whose parts are forms: `f` itself unless it keeps its parts
    // otherwise; then the fraction of forms equal to it, made when asked and the same
    // one while anything holds it. nullptr stays.
    static PFractionComplexe EnFormes(const PFractionComplexe& f);

    // The numerator's parts are the fraction's own. The denominator's are read-only:
    // a fraction built over a kept denominator shares them (and their modulus forms)
    // with the other fractions over it.
    PFormePolynomiale fpa;
    PFormePolynomiale fpb;
    PFormePolynomialePartagee fpc;
    PFormePolynomialePartagee fpd;
    int32_t typeFraction = 0;
    PFormePolynomiale fpaMod;
    PFormePolynomiale fpbMod;
    PFormePolynomialePartagee fpcMod;
    PFormePolynomialePartagee fpdMod;

protected:
    CFractionComplexe() = default;
    // The fraction of forms equal to this one, nullptr when this one is made of forms.
    virtual PFractionComplexe FormesPropres() const;
    // Under a bound of the forms' texts (CFormePolynomiale::TexteBorne): whether the form
    // has more nonzero terms than the bound, so that any line one of whose runs holds its
    // sum is left out, whole or cut short.
    static bool AuDelaDeLaBorne(const CFormePolynomiale& f);
    // The two formula texts of a fraction when a form that each of them holds in one run
    // is beyond the bound: both are left out, whole or cut short; they are stood for by
    // that form's text, cut short, in the same run.
    static std::vector<std::string> LaissesDeCote(const CFormePolynomiale& f);
    // A fraction made for one text and let go after it (CFractionComplexeExacte's
    // parts as forms): a text that changes a copy of a part it reads no more takes the
    // part itself, when nothing else holds it.
    bool partiesJetables = false;
    // A copy of the part for a text to change, or the part itself as a copy would be
    // (not factored, no value kept) when the parts are disposable and it is held alone.
    PFormePolynomiale CopieAChanger(const PFormePolynomiale& partie) const;
    PFormePolynomiale CopieAChanger(const PFormePolynomialePartagee& partie) const;

private:
    CFractionComplexe(const std::shared_ptr<CFractionFP>& fraction, std::shared_ptr<PartiesDenominateur>* garde);
    // `parties` gives the opposites of the denominator's parts (nullptr without one).
    void Classer(PartiesDenominateur* parties);
    // The real parts of the numerator and the denominator with their common divisor
    // looked for (FPDiviseurCommun); false when either is beyond the bound of the forms'
    // texts in force, `laisses` then the two texts left out that stand for the whole.
    bool PartiesReellesDivisees(PFormePolynomiale& A, PFormePolynomiale& C, PFormePolynomiale& G, bool& diviseur,
                                std::vector<std::string>& laisses) const;
    // The ratio's text, developed (or squared), shared by the two ratio texts.
    std::string TexteRapport(const CFormePolynomiale& n, const CFormePolynomiale& d,
                             bool carre) const;
};
