#pragma once
// The formula of a literal (CLitteral::formule), whose tree may be built only when
// something reads it. It reads like the tree's shared pointer that it stands for
// (->, *, get, a test for presence, an assignment of a tree, reset), so every reader
// of a formula goes on reading a tree; the difference is when that tree is made.
//
// A deferred formula holds a recipe: the steps that make its tree (the same builders'
// calls as an immediate construction, over the trees of the formulas it comes from),
// and usually the exact fraction of its value, which gives its numeric value and the
// fractions of the formulas made from it without any tree. The tree is built the
// first time it is read and kept (once per formula); a test for presence, the value
// and the fraction never build it.
//
// Copies. Copying the handle shares the formula, as copying the pointer shared the
// tree. Copie() gives a formula of its own: a clone of the tree when it is built,
// otherwise the same recipe, which builds a separate tree when that copy is read.
// Every built tree belongs to one formula and shares no node with another.
//
// A recipe reads the formulas it comes from through handles that share them: building
// a formula builds (and keeps) those it needs first, then clones their trees, as an
// immediate construction would have cloned them. Freeing a formula never built frees
// its recipe and fraction only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CExpAlg;
class CLitteral;
class CFractionExacte;
using PExpAlg = std::shared_ptr<CExpAlg>;

class CFormuleDifferee {
public:
    // How a deferred tree is made: every call gives a new tree of its own.
    class Recette {
    public:
        virtual ~Recette() = default;
        virtual PExpAlg Construire() const = 0;
        // The number of terms of a sum that every tree the recipe builds holds, told
        // without building one; 0 when the recipe does not know.
        virtual int64_t SommeCertaine() const { return 0; }
    };
    using PRecette = std::shared_ptr<const Recette>;
    using PFractionExacte = std::shared_ptr<const CFractionExacte>;
    // The literals' IDs (which order the operands of the builders' trees) as they were
    // when a family of formulas was made: a tree built later is built under them, so
    // it is the tree that would have been built then, whatever was renamed since. The
    // literals are held weakly: a literal holds its formula, which holds this table.
    using Identifiants = std::vector<std::pair<std::weak_ptr<CLitteral>, int32_t>>;
    using PIdentifiants = std::shared_ptr<const Identifiants>;

    CFormuleDifferee() = default;
    CFormuleDifferee(std::nullptr_t) {}
    // A formula whose tree is already made (the tree is held, not copied).
    CFormuleDifferee(PExpAlg arbre);
    // A deferred formula, of exact value `fraction` (nullptr when unknown).
    CFormuleDifferee(PRecette recette, PFractionExacte fraction);

    CFormuleDifferee& operator=(PExpAlg arbre);
    CFormuleDifferee& operator=(std::nullptr_t);

    // Presence, without building.
    explicit operator bool() const { return cellule_ && (cellule_->arbre || cellule_->recette); }
    friend bool operator==(const CFormuleDifferee& f, std::nullptr_t) { return !f; }
    // The same tree (both built), as pointers compare.
    friend bool operator==(const CFormuleDifferee& a, const CFormuleDifferee& b) { return a.Arbre() == b.Arbre(); }
    friend bool operator==(const CFormuleDifferee& a, const PExpAlg& b) { return a.Arbre() == b; }

    // The tree, built on the first read.
    const PExpAlg& Arbre() const;
    operator const PExpAlg&() const& { return Arbre(); }
    // Taken out of a formula that is going away (as a moved pointer leaves it empty).
    operator PExpAlg() &&;
    CExpAlg* operator->() const { return Arbre().get(); }
    CExpAlg& operator*() const { return *Arbre(); }
    CExpAlg* get() const { return Arbre().get(); }
    void reset() { cellule_.reset(); }

    // Whether the tree is made (nothing to build on a read).
    bool EstConstruite() const { return cellule_ && cellule_->arbre; }
    // Whether the tree is still to be made by a recipe.
    bool EstDifferee() const { return cellule_ && !cellule_->arbre && cellule_->recette; }
    // A formula of its own: the tree cloned when built, the recipe shared otherwise
    // (the fraction is shared: it is never changed).
    CFormuleDifferee Copie() const;
    // The number of terms of a sum that the tree holds, certainly, as far as its recipe
    // tells without building it (0 when nothing is known, or without recipe): a writer
    // bounded to shorter sums gives its text up without the tree.
    int64_t SommeCertaine() const { return cellule_ && cellule_->recette ? cellule_->recette->SommeCertaine() : 0; }
    // A new tree of its own, equal to the formula's, without keeping anything: the
    // built tree cloned, or the recipe applied. nullptr without formula.
    PExpAlg NouvelArbre() const;

    // A formula made from others: `construire` receives a tree of its own for each
    // formula of `entrees` (a formula that something else holds is built and kept
    // there, then cloned; one that only this recipe holds is built for it alone) and
    // makes the tree with the builders. Deferred, unless constructionImmediate.
    using Construction = std::function<PExpAlg(std::vector<PExpAlg>& arbres)>;
    static CFormuleDifferee Composition(std::vector<CFormuleDifferee> entrees, Construction construire,
                                        PFractionExacte fraction);

    // A tree of its own for a recipe that reads this formula (see Composition).
    PExpAlg ArbreDEntree() const;

    // The exact fraction of the value, nullptr when the formula carries none. A
    // fraction deferred is made here on its first read (once, whichever thread reads
    // it first) and kept.
    const PFractionExacte& FractionExacte() const;
    void SetFractionExacte(PFractionExacte fraction);
    // A fraction made only when something reads it: a long numerator that nothing may
    // ever read (a node's potential, a sum along the circuit of the solution's
    // fractions) takes no memory until then. `contexte` is the context that the made
    // fraction will have, told without making it. The formula's value is then its
    // evaluation (SetEvaluation) when it has one, so that reading it makes nothing; a
    // failed or stopped making leaves the fraction to make at the next read.
    using FabriqueFraction = std::function<PFractionExacte()>;
    void SetFractionDifferee(std::shared_ptr<const void> contexte, FabriqueFraction fabrique);
    // Whether the formula carries an exact fraction, made or still to make.
    bool AvecFractionExacte() const;
    // Whether that fraction is still to make.
    bool FractionADifferer() const;
    // The context of that fraction without making it (nullptr without fraction).
    std::shared_ptr<const void> ContexteFraction() const;
    // The value from the literals' current values: the exact fraction's when it is
    // carried (a denominator of value 0 leaves error 7 in errExp), else that of the
    // formula's own evaluation when it has one, the tree's otherwise. The exact
    // fraction's value of a long fraction is kept with the values of its literals it
    // was computed at, and given again while each holds the same value (compared bit
    // for bit): the operating point computed again after a sweep, at the values it
    // had before, evaluates none of them again. The formula's copies share it.
    double ValeurNumerique() const;
    // Whether that value is the exact fraction's (a formula of the complex regime takes
    // its tree's), up to its rounding for a deferred fraction that its evaluation
    // stands for.
    bool ValeurDeLaFractionExacte() const { return AvecFractionExacte() && !cellule_->modeComplexe; }
    // How the value of a formula without exact fraction is had, without its tree and
    // whether the tree is built or not (it leaves its errors in errExp, as the tree's
    // evaluation would, and says the faults the tree's evaluation does not: a power
    // that is no finite number).
    using Evaluation = std::function<double()>;
    void SetEvaluation(Evaluation evaluation);

    // Whether deferred formulas are built at once, where they are made (the
    // construction they replace, for comparisons); false by default.
    static bool constructionImmediate;
    // The IDs that the deferred formulas made on this thread take with them (the
    // solver sets them while it solves, nullptr otherwise).
    static thread_local PIdentifiants identifiantsCourants;

private:
    struct MemoireValeur;
    struct FractionAFaire;
    struct Cellule {
        mutable PExpAlg arbre;
        PRecette recette;
        PFractionExacte fraction;
        // The fraction still to make, shared with the formula's copies (nullptr once
        // made, or for a fraction given at once).
        std::shared_ptr<FractionAFaire> aFaire;
        // The exact fraction's last value, for a long fraction.
        std::shared_ptr<MemoireValeur> memoire;
        Evaluation evaluation;
        // The engine's state when the recipe was made, restored while it builds.
        bool modeComplexe = false;
        PIdentifiants identifiants;
    };
    // Applies the recipe of the cell under the state it was made in.
    static PExpAlg Construire(const Cellule& c);
    static std::shared_ptr<MemoireValeur> NouvelleMemoire(const PFractionExacte& fraction);
    static double ValeurDeLaFraction(const Cellule& c, const CFractionExacte& f);
    std::shared_ptr<Cellule> cellule_;
};
