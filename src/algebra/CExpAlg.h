#pragma once
// A node of an expression tree: a number, a literal or an operation with its
// operands. Trees are made by the simplifying builders of ModuleExpAlg
// (ModuleExpAlgConstructeurs.h), which keep every tree in one canonical form; the
// formula lexer and parser also create plain nodes and fill the fields themselves.
//
// Ownership: nodes are shared through std::shared_ptr (PExpAlg). The builders take
// over the nodes they are given and may change them in place, so a node belongs to
// one tree at a time: a subtree that must also stand in another tree is put there as
// a Clone, and a caller passes its own nodes with std::move (or passes a Clone when
// it still needs them).
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dictionary.h"

class CExpAlg;
class CLitteral;
class CListeLitteraux;
class CDimensionFormuleCC;
class CGroupeImpedances;
class CFormeLineaire;
class CTermeFormeLineaire;

using PExpAlg = std::shared_ptr<CExpAlg>;

// Code of CExpAlg::nature.
namespace NatureExpAlg {
inline constexpr int32_t kIndefinie = 0;          // not yet filled by a builder
inline constexpr int32_t kNombre = 1;
inline constexpr int32_t kLitteral = 2;
inline constexpr int32_t kOperation = 3;
// Token kinds of the formula lexer.
inline constexpr int32_t kParentheseOuvrante = 4;
inline constexpr int32_t kParentheseFermante = 5;
inline constexpr int32_t kOperateurBinaire = 6;
inline constexpr int32_t kNomFonction = 7;
} // namespace NatureExpAlg

// Code of CExpAlg::operateur in an operation node (0 in numbers and literals).
namespace OperateurExpAlg {
inline constexpr int32_t kAucun = 0;
inline constexpr int32_t kSomme = 1;
inline constexpr int32_t kOpposee = 2;
inline constexpr int32_t kProduit = 3;
inline constexpr int32_t kInverse = 4;
inline constexpr int32_t kPuissance = 5;
inline constexpr int32_t kSin = 6;
inline constexpr int32_t kCos = 7;
inline constexpr int32_t kTan = 8;
inline constexpr int32_t kAtn = 9;
inline constexpr int32_t kLn = 10;
inline constexpr int32_t kExp = 11;
inline constexpr int32_t kRacine = 12;
inline constexpr int32_t kAbs = 13;

// The engine's error code of function `code` (kSin to kAbs) at x: 12 for the logarithm
// of a number not above 0, 11 for the square root of a negative number, 1 when it has
// a value.
inline int32_t ErreurFonction(int32_t code, double x) {
    if (code == kLn && !(x > 0)) return 12;
    if (code == kRacine && x < 0) return 11;
    return 1;
}

// The value of function `code` (kSin to kAbs) at x, where ErreurFonction finds one.
inline double ValeurFonction(int32_t code, double x) {
    switch (code) {
    case kSin: return std::sin(x);
    case kCos: return std::cos(x);
    case kTan: return std::tan(x);
    case kAtn: return std::atan(x);
    case kLn: return std::log(x);
    case kExp: return std::exp(x);
    case kRacine: return std::sqrt(x);
    default: return std::fabs(x);
    }
}
} // namespace OperateurExpAlg

class CExpAlg {
public:
    // An empty node: nature 0, operator 0, number 0, no literal, no operand, flags false.
    CExpAlg() = default;
    virtual ~CExpAlg();
    CExpAlg(const CExpAlg&) = delete;
    CExpAlg& operator=(const CExpAlg&) = delete;

    // ------------------------------------------------------------------ fields
    int32_t operateur = 0;
    // The operands, 0-based here: operand k (k from 1) is operande[k - 1].
    std::vector<PExpAlg> operande;
    double nombre = 0.0;
    std::shared_ptr<CLitteral> litteral;
    int32_t nature = 0;
    // Placed in its canonical position among its parent's operands.
    bool estClassee = false;
    // Its own operands are in canonical order.
    bool estOrdonnee = false;

    // ----------------------------------------------------------------- helpers
    int NombreOperandes() const { return static_cast<int>(operande.size()); }
    // Operand k, counted from 1.
    const PExpAlg& Operande(int k) const { return operande[static_cast<size_t>(k - 1)]; }
    bool EstUnNombre() const { return nature == NatureExpAlg::kNombre; }
    bool EstUnLitteral() const { return nature == NatureExpAlg::kLitteral; }
    bool EstUneOperation() const { return nature == NatureExpAlg::kOperation; }
    // An operation node of that operator (false for leaves, whose operator is 0).
    bool EstOperation(int32_t op) const {
        return nature == NatureExpAlg::kOperation && operateur == op;
    }
    // A literal node of the literal j.
    bool EstLeNombreJ() const;

    // ------------------------------------- virtual operations, in table order
    // A deep copy; literal nodes of the copy name the same literal objects. errExp := 1.
    virtual PExpAlg Clone() const;
    // The same copy, looking at the user's stop every few nodes (CederOuArreterParPas):
    // a long tree copied inside a long computation (a stop unwinds the copy).
    PExpAlg CloneParPas() const;
    // Debugging text of the subtree with its ordering flags.
    virtual std::string TexteBrut() const;
    // Value from the literals' current values; errors go to errExp (2, 7, 11, 12),
    // which is never reset here.
    virtual double ValeurNumerique() const;
    // Value of a successful evaluation; any error, an infinite or a NaN value is fatal.
    virtual double ValeurNumeriqueValide() const;
    // Canonical order: -1 this first, 1 other first, 0 not told apart.
    virtual int32_t Comparaison(const CExpAlg& autre) const;
    // Puts the unclassed operands into canonical order among the classed ones.
    virtual void OrdonnerOperandes();
    // In a sum: removes each opposite together with one operand identical to its own.
    virtual void ReductionSommeOperandesOpposes();
    // In a product: removes each inverse together with one factor identical to its own.
    virtual void ReductionProduitOperandesInverses();
    // In a sum: gathers the terms that differ only by a numeric coefficient.
    virtual void FactorisationNumeriqueSomme();
    // Structural identity (literals by object, numbers exactly, operands in order).
    virtual bool EstIdentiqueA(const CExpAlg& autre) const;
    // In a product: gathers the factors of one base into powers.
    virtual void FactorisationNumeriqueProduit();
    // The one-line listing text; `compact` joins a top product's factors by blanks.
    virtual std::string Texte(bool compact) const;
    virtual void FactorisationNumeriqueExposants();
    virtual void FactorisationNumeriqueExposantsInverses();
    virtual bool ContientUnInverse() const;
    virtual bool ContientUneFonctionMath() const;
    virtual bool ContientLeLitteral(const std::shared_ptr<CLitteral>& l) const;
    virtual bool ContientUnLitteralDeNatureVarInconnue() const;
    virtual bool EstLeNombre(double x) const;
    // A new tree with every leaf of l replaced by a copy of l's definition formula.
    virtual PExpAlg RemplacerVariableLieeParFormuleDefinition(
        const std::shared_ptr<CLitteral>& l) const;
    // A new tree with bound variables and unknowns replaced by their formulas.
    virtual PExpAlg RemplacerVariablesParFormules() const;
    // True when the numerator of the tree's rational fraction has no non-zero term
    // (CFractionFP::ExpressionIdentiquementNulle); false for a tree without fraction.
    virtual bool EstIdentiquementNulle() const;
    virtual int32_t Longueur() const;
    virtual int32_t Complexite() const;
    virtual bool ContientUnLitteralAvecFraction() const;
    // Literal occurrences of the tree.
    virtual int32_t NombreLitteraux() const;
    // The direct-current dimension of the tree into `d`; false when not consistent.
    virtual bool EstHomogeneA(CDimensionFormuleCC& d) const;
    virtual std::shared_ptr<platform::Dictionary<std::shared_ptr<CLitteral>>>
    LitterauxContenusDansExpression() const;
    virtual void AjouterLitterauxDansListe(
        platform::Dictionary<std::shared_ptr<CLitteral>>& liste) const;
    virtual bool ContientUnLitteralDeLaListe(const CListeLitteraux& liste) const;
    // Does nothing: always nullptr.
    virtual PExpAlg RemplacerVariablesLieesParFormulesOld() const;
    // The tree read as a linear form over the unknowns, nullptr when it is not one.
    virtual std::shared_ptr<CFormeLineaire> FormeLineaire() const;
    // Adds every unknown of the tree to the list (alone, without complex partners).
    virtual void LitterauxDeNatureVarInconnueDansExpression(CListeLitteraux& liste) const;
    // The term of the node in a linear form, nullptr when it is not linear.
    virtual std::shared_ptr<CTermeFormeLineaire> TermeDeFormeLineaire() const;
    // A new tree with every unknown replaced by its formula; no bound variable allowed.
    virtual PExpAlg RemplacerInconnuesParFormules() const;
    // The same walk with every literal leaf replaced by what `feuille` gives for it (a
    // tree of its own), rebuilt through the same builders.
    PExpAlg RemplacerFeuilles(const std::function<PExpAlg(const CExpAlg& feuille)>& feuille) const;
    // Sets notation -> notation for every composed literal met; nullptr does nothing.
    virtual void ReferencesLitterauxComposes(platform::Dictionary<std::string>* references) const;
    // A composed literal whose unit the dimension tables do not know (AC units when `ac`).
    virtual bool ContientUnLitteralComposeAvecUniteInconnue(bool ac) const;
    // The derivative with respect to a literal, as a new canonical tree.
    virtual PExpAlg DeriveeParRapportA(const std::shared_ptr<CLitteral>& variable) const;
    // A new tree with the impedance literals of the group replaced by their formulas.
    virtual PExpAlg RemplacerImpedancesParFormules(const CGroupeImpedances& groupe) const;
    // The same tree made from `arbre`, which nothing else holds: its nodes are freed as
    // the walk leaves them, so that the two trees are never both whole in memory.
    static PExpAlg RemplacerImpedancesParFormules(PExpAlg arbre, const CGroupeImpedances& groupe);
    // In a product: rewrites its first power or inverse of j by j^2 = -1, in place.
    virtual void ReductionNombreJDansProduit();
    virtual bool EstConformeEnJ() const;
    // A new tree with each source's complex literal replaced by its modulus literal;
    // nullptr with errExp 4 when the current table refuses a modulus literal.
    virtual PExpAlg RemplacerLitterauxComplexesParModule() const;
    virtual bool ContientUnLitteralComplexe() const;
    // "+" (cannot be negative), "-" (negative) or "?" from the tree's shape and kinds.
    virtual std::string SigneDeLaValeurNumerique() const;
    virtual bool EstCorrecte() const;
    virtual std::string TextePlusJExp() const;
    virtual std::string TexteMoinsJExp() const;
    // Linear formula text of the node as an operand.
    virtual std::string Texte2Dp() const;
    // Linear formula text of a formula whose top node is this node.
    virtual std::string Texte2D() const;
    virtual std::string Texte1Sur2PiFoisExp() const;
    virtual std::shared_ptr<CLitteral> ContientUnLitteralAbsentDeLaListe(
        const CListeLitteraux& liste) const;
    // A new tree with the powers and inverses of j rewritten by j^2 = -1.
    virtual PExpAlg ExpressionSimplifieeEnJ() const;
    virtual std::shared_ptr<CLitteral> LitteralDeGrandeurDonneeDansExpression(
        int32_t grandeur) const;
};
