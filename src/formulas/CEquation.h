#pragma once
// One typed equation of the direct-current regime: both sides as typed and as
// trees, and their canonical difference with the law recognisers. The checker runs
// its tests in order (homogeneity, identity, constants only, compatibility with the
// solved circuit) and, for an equation that does not hold, the error analysis: one
// wrong sign, then the law the student seems to have attempted. Every test uses the
// claimed engine and decides on exact zero, except over a user's definition that no
// fraction gives (a root, a function), or whose fraction's coefficients were rounded
// to doubles, in an equation of constants only: its value decides, within the rounding
// of its terms (ModuleEquationNumerique).
#include <memory>
#include <string>

#include "algebra/CExpAlg.h"
#include "platform/Dictionary.h"

class CEquationLectures;
class CExpAlgElec;
class CLitteral;
class CLitteralCompose;
struct CCorrection;

class CEquation {
public:
    CEquation(const std::string& texteGauche, const std::string& texteDroite, PExpAlg membreGauche,
              PExpAlg membreDroit);
    virtual ~CEquation();
    CEquation(const CEquation&) = delete;
    CEquation& operator=(const CEquation&) = delete;

    virtual bool EstHomogene(CCorrection& correction) const;
    virtual bool NeContientPasDeGrandeurVariable(
        CCorrection& correction, const platform::Dictionary<std::shared_ptr<CLitteral>>& constantes) const;
    virtual bool EstUneIdentite(CCorrection& correction) const;
    virtual bool EstCompatibleAvecLeCircuit(CCorrection& correction) const;
    virtual void AnalyseErreur(CCorrection& correction) const;
    virtual bool ErreurDeSigneTrouvee(CCorrection& correction) const;
    virtual bool EquationModifieeCompatibleAvecCircuit(const std::string& texteGauche,
                                                       const std::string& texteDroite) const;
    // Whether the character at the 1-based position is a unary minus.
    virtual bool MoinsUnaire(const std::string& texte, int32_t position) const;
    virtual bool ErreurDeSigneTrouveeDansUnMembre(bool dansMembreGauche, CCorrection& correction) const;
    // True when a side holds a quantity defined by a user formula whose unit the
    // regime's dimension tables do not know: its homogeneity cannot be judged.
    virtual bool ContientUnLitteralComposeAvecUniteInconnue() const;
    // The first quantity of the difference that has no value in the running state (a
    // user's definition whose evaluation failed: its stored value is no value), null
    // when there is none. A verdict that needs the values cannot be given over it.
    const CLitteralCompose* GrandeurSansValeur() const;
    // When the difference holds such a quantity, writes the verdict that says so, with
    // the quantity and its reason, and answers true; otherwise writes nothing.
    bool GrandeurSansValeurTrouvee(CCorrection& correction) const;

    const CExpAlgElec& Eq() const { return *eq; }

protected:
    // The homogeneity verdict from the dimensions of the two sides (null where a side
    // has none); each regime computes the dimensions with its own tables.
    template <class Dimension>
    bool VerdictHomogeneite(CCorrection& c, const Dimension* gauche, const Dimension* droite) const {
        return VerdictHomogeneite(c, gauche != nullptr, droite != nullptr,
                                  gauche != nullptr && droite != nullptr && gauche->IdentiqueA(*droite));
    }
    bool VerdictHomogeneite(CCorrection& c, bool gaucheHomogene, bool droitHomogene, bool memeUnite) const;

public:

    // The exact value of a tree of numbers and constants, evaluated over the
    // rationals with every number and value read as its shortest decimal spelling
    // (0.1 is 1/10); with `ac`, over the complex rationals, j being the imaginary unit
    // and a source its modulus. Returns 1 when the value is 0, 0 when it is not, and
    // -1 when the tree has a shape the exact evaluation does not cover; `erreur` takes
    // the engine code of a division by 0 (7).
    static int32_t ValeurExacteNulle(const CExpAlg& arbre, int32_t& erreur, bool ac = false);
    // Whether the value of `eq`, an equation of constants only, is 0 (1) or not (0):
    // exactly over the typed numbers, the values' decimals and the definitions' result
    // fractions at those values, within the rounding of its terms where a value is only
    // a double's; `erreur` takes the engine code of a failed evaluation (1 when none).
    virtual int32_t ValeurConstanteNulle(int32_t& erreur) const;

protected:
    // For the AC child, which builds `eq` its own way.
    CEquation(const std::string& texteGauche, const std::string& texteDroite, PExpAlg membreGauche,
              PExpAlg membreDroit, bool);
    static void IdentiteTrouvee(CCorrection& correction);
    static void ErreurInterne(CCorrection& correction);
    // The verdict of a side that divides by an expression that is 0 (in the running
    // circuit, whatever the values): the check ends on it.
    static void DivisionParZero(CCorrection& correction);
    // What the check reads of the circuit, read once for every equation it tries.
    CEquationLectures& Lectures() const { return *lectures; }

    PExpAlg membreGauche;
    PExpAlg membreDroit;
    std::shared_ptr<CExpAlgElec> eq;
    std::string texteGauche;
    std::string texteDroite;
    std::unique_ptr<CEquationLectures> lectures;
};
