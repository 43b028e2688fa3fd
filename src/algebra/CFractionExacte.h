#pragma once
// An exact rational fraction num / den of multivariate polynomials with integer
// coefficients over a fixed list of literals, always in lowest terms: the working
// form of the symbolic linear solve.
//
// Invariant after every operation: gcd(num, den) = 1 over the integers (no common
// factor of positive degree, no common integer content), and den has a positive
// leading coefficient (in the polynomials' fixed term order). The representation of
// a fraction is therefore unique, whatever the order of the operations that made it.
//
// The polynomials are FLINT's fmpz_mpoly. Every finite double is a dyadic rational,
// so the forms of the engine (double coefficients) convert exactly; going back, an
// integer coefficient converts exactly up to 2^53.
#include <flint/fmpz_mpoly.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionFP.h"
#include "algebra/CFractionFPDifferee.h"

class CExpAlg;
class CLitteral;

class CFractionExacte : public std::enable_shared_from_this<CFractionExacte> {
public:
    class Formes;

    // The variables of a family of fractions: the literals, in increasing ID, each
    // one a variable of the polynomials.
    class Contexte {
    public:
        explicit Contexte(std::vector<std::shared_ptr<CLitteral>> litteraux);
        ~Contexte();
        Contexte(const Contexte&) = delete;
        Contexte& operator=(const Contexte&) = delete;
        // Position of the literal object among the variables, -1 when absent.
        int Position(const CLitteral* l) const;
        fmpz_mpoly_ctx_t ctx;
        std::vector<std::shared_ptr<CLitteral>> litteraux;
        std::unordered_map<const CLitteral*, int> positions;

        // The modular images that the reduction tests coprimality on.
        struct Images;
        // Those of a denominator: the fractions of a family mostly share theirs, and
        // the rows of an elimination keep theirs over several steps, so the last few
        // are kept (any thread may ask; the memory is guarded).
        std::shared_ptr<const Images> ImagesDenominateur(const fmpz_mpoly_t p) const;
        // Those kept of p, if any: nothing computed, nothing kept.
        std::shared_ptr<const Images> ImagesGardees(const fmpz_mpoly_t p) const;
        // The value of a polynomial of the context from the literals' current values.
        // The fractions of a family mostly share their denominator: for a long one, the
        // values of the last few are kept with the values of the literals they were
        // computed at, and given again while every literal holds the same value
        // (compared bit for bit).
        double ValeurDenominateur(const fmpz_mpoly_t p) const;
        // The value of the form of a denominator (Formes::Denominateur: its coefficients
        // times `echelle`), as that form gives it, kept as ValeurDenominateur keeps its
        // own, without the form.
        double ValeurDenominateurDesFormes(const fmpz_mpoly_t p, double echelle) const;

    private:
        friend class Formes;
        struct Memoire;
        struct ValeurGardee;
        mutable std::mutex verrou_;
        mutable std::vector<std::unique_ptr<Memoire>> memoires_;
        mutable std::vector<std::unique_ptr<ValeurGardee>> valeurs_;
        mutable std::vector<std::unique_ptr<ValeurGardee>> valeursFormes_;
        mutable std::weak_ptr<Formes> formes_;
    };
    using PContexte = std::shared_ptr<const Contexte>;

    // The fraction 0.
    explicit CFractionExacte(PContexte contexte);
    CFractionExacte(const CFractionExacte& autre);
    CFractionExacte(CFractionExacte&& autre) noexcept;
    CFractionExacte& operator=(const CFractionExacte& autre);
    CFractionExacte& operator=(CFractionExacte&& autre) noexcept;
    ~CFractionExacte();

    // The fraction of two forms (den nullptr for 1) over the context's literals; false
    // when a form holds a literal outside the context, a non-finite coefficient, or
    // the denominator is zero.
    bool Affecter(const CFormePolynomiale& n, const CFormePolynomiale* d);
    // The same from a fraction of the engine.
    bool Affecter(const CFractionFP& f) { return f.num && Affecter(*f.num, f.den.get()); }
    void AffecterEntier(long c);
    // The fraction n / d of two polynomials of the context, d not zero, put in
    // lowest terms.
    void AffecterQuotient(const fmpz_mpoly_t n, const fmpz_mpoly_t d);

    // A polynomial that many fractions are put over (the determinant of a
    // resolution), with what bringing a fraction over it to lowest terms needs of it,
    // made once: its modular images and its term content. It keeps its own copy of
    // the polynomial, which never changes: held by a std::shared_ptr, it is the
    // denominator of the fractions over it that it stays the denominator of (see
    // den), shared rather than copied.
    class DenominateurCommun : public std::enable_shared_from_this<DenominateurCommun> {
    public:
        DenominateurCommun(PContexte contexte, const fmpz_mpoly_t p);
        // The same, p's terms taken rather than copied: p is left 0.
        struct PrendreTermes {};
        DenominateurCommun(PContexte contexte, fmpz_mpoly_t p, PrendreTermes);
        ~DenominateurCommun();
        DenominateurCommun(const DenominateurCommun&) = delete;
        DenominateurCommun& operator=(const DenominateurCommun&) = delete;
        const fmpz_mpoly_struct* Polynome() const { return p_; }
        // Whether its images prove the polynomial divided by its term content
        // irreducible (of degree 1 in a variable, its two coefficients there coprime): a
        // numerator is then brought to lowest terms over it without a gcd, unless it is
        // a multiple of it.
        bool ProuveIrreductible() const;

    private:
        friend class CFractionExacte;
        // The images of p, then p itself: its terms taken from `termes` (p itself) when
        // given, else copied.
        void Installer(const fmpz_mpoly_struct* p, fmpz_mpoly_struct* termes);
        // A gcd that a fraction over the polynomial had with it, and the polynomial
        // divided by it with its images: the next numerator that it divides is in
        // lowest terms over the quotient as soon as the images prove the two coprime.
        struct PgcdConnu;
        static constexpr std::size_t kPgcdsConnus = 8;
        std::vector<std::shared_ptr<const PgcdConnu>> PgcdsConnus() const;
        void RetenirPgcd(const fmpz_mpoly_t g, const fmpz_mpoly_t quotient) const;
        // The polynomial divided by g, a monomial of its term content, with a positive
        // leading coefficient: the denominator of every fraction whose numerator,
        // coprime with the polynomial but for g, has g in common with it. Made once
        // per g (the latest few kept) and shared by those fractions; nullptr when the
        // quotient's leading coefficient is not positive.
        std::shared_ptr<const DenominateurCommun> QuotientParMonome(const fmpz_mpoly_t g) const;
        struct QuotientConnu;
        static constexpr std::size_t kQuotientsConnus = 4;
        PContexte contexte_;
        fmpz_mpoly_t p_;
        fmpz_mpoly_t contenu_;
        // The polynomial's images (nullptr for a constant): made with it, or those that
        // the context keeps of the polynomial.
        std::shared_ptr<const Contexte::Images> images_;
        mutable std::mutex verrouPgcds_;
        mutable std::vector<std::shared_ptr<const PgcdConnu>> pgcds_;
        mutable std::vector<std::shared_ptr<const QuotientConnu>> quotients_;
    };
    // The fraction n / d (d of this fraction's context), as AffecterQuotient(n, d's
    // polynomial) gives it.
    void AffecterQuotient(const fmpz_mpoly_t n, const DenominateurCommun& d);
    // The same fraction, n's terms taken rather than copied: n receives the numerator
    // that this fraction held (0 for a new one).
    void PrendreQuotient(fmpz_mpoly_t n, const DenominateurCommun& d);

    // Some variables of a context replaced by fractions of another (defined below).
    class Substitution;

    // The exact value of a tree over the context's literals, a literal for which
    // `remplacement` gives a fraction (of this context) standing for that fraction;
    // false (this fraction unchanged) when the tree is not a rational fraction of them:
    // a function, a literal outside the context, a power that is not a whole number, a
    // division by 0. errExp is not touched.
    bool AffecterArbre(const CExpAlg& arbre,
                       const std::function<const CFractionExacte*(const CLitteral&)>& remplacement);
    // num / den from the literals' current values; a denominator of value 0 leaves
    // error 7 in errExp and gives the numerator's value. Inside a sweep, a long fraction
    // that a shared pointer holds takes the values of its long sides from the sweep's
    // readings (CFormesDeBalayage::Portee).
    double ValeurNumerique() const;
    // The value of the numerator, or of the denominator, term by term.
    double ValeurDuPolynome(bool denominateur) const;

    // A polynomial of a context read once for values at many values of its literals (a
    // sweep): its coefficients as doubles and the variables of each term. Its value is
    // the one ValeurNumerique takes for a numerator or a denominator, to the last bit
    // (the same products in the same order, the same sum); it yields every few hundred
    // terms (platform::CederOuArreter). It keeps no reference to the polynomial.
    class FormeNumerique {
    public:
        FormeNumerique(PContexte contexte, const fmpz_mpoly_t p);
        double Valeur() const;
        // Whether the value is certainly not 0 from a look at the signs alone: every
        // coefficient of one sign, the value of every literal the polynomial holds above
        // 0, and the first term's value not 0. False tells nothing.
        bool NonNulleParLesSignes() const;
        slong NombreTermes() const { return static_cast<slong>(coefficients_.size()); }

    private:
        PContexte contexte_;
        bool unSeulSigne_ = false;
        std::vector<uint32_t> utilisees_;  // the variables the polynomial holds
        std::vector<double> coefficients_;
        std::vector<uint32_t> fin_;        // the end of term k's variables in variables_
        std::vector<uint32_t> variables_;  // each variable of a term once per unit of its exponent, in increasing order
    };
    const PContexte& GetContexte() const { return contexte_; }

    bool EstNulle() const;
    bool EstUn() const;
    void ChangerDeSigne();

    // This fraction read as a0 + a1·t in the literal t: with this = (n0 + n1·t) / d,
    // a0 = n0 / d and a1 = n1 / d, each in lowest terms (d's images made once for
    // both); a literal outside the context gives a0 = this fraction and a1 = 0. False
    // (a0 and a1 unchanged) when d holds t or the numerator a power of t above 1.
    // a0 and a1 take this fraction's context. Yields in its loop
    // (platform::CederOuArreter).
    bool PartiesAffines(const CLitteral& t, CFractionExacte& a0, CFractionExacte& a1) const;
    // The same, with `rapport` = a0 / a1 = n0 / n1 in lowest terms (0 when a0 or a1 is
    // 0), had from n0 and n1 themselves: no product of the parts is formed. The three
    // reductions are independent tasks: given `executer`, they are handed to it, which
    // runs tasks 0 to n - 1 each once, in any order or side by side, and returns once
    // they have all ended (or throws what ended one).
    using Executeur = std::function<void(std::size_t n, const std::function<void(std::size_t)>& tache)>;
    // tache(0) to tache(n - 1) handed to `executer`, or run here one after the other
    // without one.
    static void Executer(const Executeur& executer, std::size_t n, const std::function<void(std::size_t)>& tache);
    bool PartiesAffines(const CLitteral& t, CFractionExacte& a0, CFractionExacte& a1, CFractionExacte& rapport,
                        const Executeur& executer = nullptr) const;

    // The engine's fraction f in lowest terms, read over the literals of its own
    // forms: nullptr when it already is (its numerator and denominator have no common
    // factor of positive degree and, for forms of whole coefficients, no common
    // integer factor) or when it cannot be read exactly (a power below 0, a
    // coefficient that is not finite); otherwise the fraction of the same value with
    // the common factors divided out, as FractionFP writes it. A variable of the forms
    // is an ordinary variable here, the imaginary unit included: only the factors that
    // the forms share as polynomials are found.
    static PFractionFP FractionFPIrreductible(const CFractionFP& f);

    static CFractionExacte Somme(const CFractionExacte& a, const CFractionExacte& b);
    static CFractionExacte Difference(const CFractionExacte& a, const CFractionExacte& b);
    static CFractionExacte Produit(const CFractionExacte& a, const CFractionExacte& b);
    // a / b, b not zero.
    static CFractionExacte Quotient(const CFractionExacte& a, const CFractionExacte& b);

    // The sizes of results before they are made (CFractionExacte_Tailles.cpp): the
    // pairs of terms that the sum or the product of a and b multiplies out in its
    // numerator and its denominator. A sum over a shared denominator multiplies nothing
    // out, nor does a product where the denominator of one is the numerator of the
    // other (a quotient of two readings of one resolution, which mostly share their
    // denominator).
    static int64_t PairesDeTermesSomme(const CFractionExacte& a, const CFractionExacte& b);
    static int64_t PairesDeTermesProduit(const CFractionExacte& a, const CFractionExacte& b);
    // The pairs of a numerator term and a denominator term that the expansion of the
    // quotient num / den holds (the numerator's terms when den is 1).
    int64_t PairesDeTermesQuotient() const;
    // Whether the fraction is a constant (a number: num constant, den 1), and its value.
    bool EstConstante(double& valeur) const;
    // Whether a and b have the same denominator.
    static bool MemeDenominateur(const CFractionExacte& a, const CFractionExacte& b);
    // Whether a and b are the same fraction of one context (the same num and den: the
    // lowest terms are unique). Costs a look at the lengths when they differ.
    static bool Egales(const CFractionExacte& a, const CFractionExacte& b);
    // Whether the leading coefficient of num (in the polynomials' term order) is negative.
    bool NumerateurDeTeteNegatif() const;
    // Whether den is a constant.
    bool DenominateurConstant() const;

    // The pieces of a typed text, read exactly (CFractionExacte_Lecture.cpp): the real
    // x as its shortest decimal spelling reads (0.1 is 1/10), false (the fraction left
    // unchanged) when x is not finite or its exponent is beyond 400; the variable of a
    // literal of the context, false when the literal is outside it.
    bool AffecterDecimal(double x);
    bool AffecterVariable(const CLitteral* l);
    // Whether the fraction is a whole constant from 0 to `maximum`, and which.
    bool EntierNaturel(long maximum, long& valeur) const;
    // Whether the numerator is a constant.
    bool NumerateurConstant() const;
    // Whether the numerator is 0 once j^2 = -1 is applied in the variable of `j` (a
    // plain test of 0 when j is outside the context or nullptr).
    bool NumerateurNulEnJ(const CLitteral* j) const;
    // The fraction with num and den both negated: the same value, den's leading
    // coefficient negative (outside the invariant; for the engine's forms of it only).
    CFractionExacte HautEtBasOpposes() const;

    // Forms of polynomials already converted, found again by their polynomial: the
    // fractions of one resolution mostly share their denominator.
    class Formes {
    public:
        explicit Formes(PContexte contexte);
        ~Formes();
        Formes(const Formes&) = delete;
        Formes& operator=(const Formes&) = delete;
        // The form of a denominator (its leading coefficient made 1 when its inverse
        // is exact), made once for equal polynomials and shared by the fractions.
        const PFormePolynomialePartagee& Denominateur(const fmpz_mpoly_t p);
        // The set of the context's forms that everything converting its fractions (the
        // unknowns, the readings) shares while any of them holds it; a new one when
        // none is held.
        static std::shared_ptr<Formes> Partagees(const PContexte& contexte);

    private:
        struct Entree;
        PContexte contexte_;
        std::mutex verrou_;
        std::vector<std::unique_ptr<Entree>> entrees_;
    };

    // The engine's fraction: num and den as forms, the denominator left out when it
    // is 1; a constant denominator is divided into the numerator when its inverse is
    // exact (a power of 2), kept otherwise so that every coefficient stays exact. The
    // denominator's form is the one of `formes` when given, shared.
    PFractionFP FractionFP(Formes* formes = nullptr) const;
    // FractionFP(formes) of f, made when something first reads it (CFractionFPDifferee):
    // until then no form is made, and its value (to the last bit that of the forms),
    // the terms of its forms and whether its numerator is 0 are told from f. f and
    // formes are held until then.
    static CFractionFPDifferee FractionFPDifferee(std::shared_ptr<const CFractionExacte> f,
                                                  std::shared_ptr<Formes> formes);
    // The two halves of FractionFP: the factor that the numerator's form takes, and the
    // denominator's form (nullptr when the fraction has none), from `formes` when
    // given.
    PFormePolynomialePartagee DenominateurFP(Formes* formes, double& echelleNumerateur) const;
    // What DenominateurFP decides, without making a form: whether the engine's fraction
    // keeps a denominator, and the factor that its numerator's form takes (the
    // denominator's form takes it too).
    bool DenominateurEcrit(double& echelleNumerateur) const;
    // The forms of p's real part and of its imaginary part (the coefficient of j, the
    // engine's imaginary unit, when it is one of the context's literals): those that
    // the split of p's form gives (CFormuleComplexe), each made from p's terms alone.
    // False, both left, when j stands in p to a power above 1. A part not asked for
    // (faireReelle, faireImaginaire) is left as it is.
    static bool FormesDesParties(const Contexte& contexte, const fmpz_mpoly_t p, PFormePolynomiale& reelle,
                                 PFormePolynomiale& imaginaire, bool faireReelle = true, bool faireImaginaire = true);
    // The complexity of the fraction's canonical tree (CFractionFP::ComplexiteCanonique).
    int32_t Complexite() const;
    // Whether num and den have a common factor of positive degree or a common
    // integer content, which the invariant excludes (for tests).
    bool EstIrreductible() const;
    slong NombreTermesNumerateur() const;
    slong NombreTermesDenominateur() const;

    fmpz_mpoly_t num;
    // May be the polynomial of a DenominateurCommun, shared by the fractions over it
    // and their copies: read only. Written only by this class, which makes it the
    // fraction's own first.
    fmpz_mpoly_t den;

private:
    // Reads the polynomials of its readings as the engine's fractions write them.
    friend class CFractionComplexeExacte;
    // The DenominateurCommun whose polynomial den is, nullptr when den is the
    // fraction's own.
    std::shared_ptr<const DenominateurCommun> denCommun_;
    // den made the fraction's own (a copy of the shared one), so as to be written.
    void DenPropre();
    // This fraction and `autre` exchanged (their contexts are the same).
    void Echanger(CFractionExacte& autre) noexcept;
    // den given up for another: the shared one forgotten, the fraction's own freed; den
    // is then an empty polynomial of its own.
    void LacherDen();
    // den the polynomial of d, shared (den given up before).
    void PartagerDen(std::shared_ptr<const DenominateurCommun> d);
    // num over d's polynomial, in lowest terms (num just written, den given up).
    void SurDenominateurCommun(const DenominateurCommun& d);
    // Whether this numerator divided by its term content is proved coprime with d's
    // polynomial divided by its own, d's leading coefficient positive, as Reduire would
    // find them (false tells nothing); g then receives the gcd of the two term contents.
    bool PrimitifPremierAuDenominateurCommun(const DenominateurCommun& d, fmpz_mpoly_t g) const;
    // Restores the invariant: the gcd divided out, den's leading coefficient positive.
    // `commun`, when given, is den's.
    void Reduire(const DenominateurCommun* commun = nullptr);
    // Lowest terms through a gcd that an earlier fraction over `commun` (den itself)
    // had with it; false, num and den unchanged, when none serves.
    bool ReduireParPgcdConnu(const DenominateurCommun& commun);
    static CFractionExacte SommeOuDifference(const CFractionExacte& a, const CFractionExacte& b, bool soustraire);
    bool PartiesAffines(const CLitteral& t, CFractionExacte& a0, CFractionExacte& a1, CFractionExacte& rapport,
                        bool avecRapport, const Executeur& executer) const;
    static PFormePolynomiale Forme(const Contexte& contexte, const fmpz_mpoly_t p);
    bool Polynome(const CFormePolynomiale& f, fmpz_mpoly_t p, slong& exposant2) const;
    PContexte contexte_;
};

// Some variables of a context (the source) replaced by fractions of another (the
// target, which holds every other variable of the source). A fraction N / D of the
// source becomes N' / D' in lowest terms: with z_k = p_k / q_k and d_k the larger
// of the degrees of N and D in z_k, each term of N and of D is multiplied through
// by the product of the q_k^d_k, its z_k^e standing for p_k^e·q_k^(d_k - e). A
// variable of the target may be the imaginary unit, whose powers are then reduced
// by j^2 = -1 (to j or 1, with their signs). The fractions of one resolution mostly
// share their denominator: the last few denominators replaced are kept with what
// their lowest terms need (DenominateurCommun), and not replaced again.
class CFractionExacte::Substitution {
public:
    struct Remplacement {
        const CLitteral* variable;  // of the source
        CFractionExacte valeur;     // of the target, not zero
    };
    // unite: the target's imaginary unit, nullptr for none.
    Substitution(PContexte source, PContexte cible, std::vector<Remplacement> remplacements,
                 const CLitteral* unite);
    ~Substitution();
    Substitution(const Substitution&) = delete;
    Substitution& operator=(const Substitution&) = delete;

    // f (of the source) with the replacements made (a fraction of the target);
    // nothing when f is not of the source or its denominator vanishes once
    // replaced. Yields in its loops over the terms (platform::CederOuArreter). May be
    // called on several threads at once: a denominator not replaced yet is replaced by
    // one of them while the others that need it wait, the numerators side by side.
    //
    // `placement`, when given, receives the power k of j (0 to 3) that puts the
    // result's num and den where a reading of the replaced trees puts them: there N
    // and D are multiplied through with the powers of j kept whole, the factors that
    // every term of both then shares are cancelled (a power of j among them), the
    // powers of j are reduced last, and no sign is chosen. That fraction is
    // j^k·num / (j^k·den), up to a positive monomial, when the reduction of j leaves
    // num and den no common polynomial factor (the case of the circuits' readings).
    // Always 0 or 2 without imaginary unit.
    //
    // `partages`, when given, is shared by fractions replaced together whose
    // polynomials repeat (a model's elements: its source's numerator is its current's,
    // its resistance's numerator its current's denominator): each polynomial, with the
    // degrees it is multiplied through with, is replaced once, by the first thread that
    // needs it, the others waiting for it and then taking a copy.
    class PolynomesPartages;
    std::optional<CFractionExacte> Appliquer(const CFractionExacte& f, int* placement = nullptr,
                                             PolynomesPartages* partages = nullptr) const;
    // f's denominator replaced as Appliquer(f) replaces it, kept for it (or waited for
    // while another thread replaces it): a thread of its own may make it while another
    // replaces f's numerator. Nothing when f is not of the source.
    void PreparerDenominateur(const CFractionExacte& f, PolynomesPartages* partages = nullptr) const;
    // The engine's fraction of f (of the target) with its num and den both multiplied
    // by j^placement (j^2 = -1), as the trees' reading writes it; a constant
    // denominator keeps its sign, as that reading divides it into the numerator. The
    // denominator's form is the one of `formes` when given.
    PFractionFP FractionFPPlacee(const CFractionExacte& f, int placement, Formes* formes) const;
    const PContexte& Cible() const { return cible_; }

private:
    struct Donnees;
    struct DenominateurRemplace;
    // The degrees that f is multiplied through with: per source variable, its degree
    // in f for a replaced one, else 0.
    std::vector<slong> Degres(const CFractionExacte& f) const;
    // f's denominator replaced with the degrees d, made here or by another thread.
    std::shared_ptr<const DenominateurRemplace> Denominateur(const CFractionExacte& f, const std::vector<slong>& d,
                                                             PolynomesPartages* partages) const;
    // p (of the source) replaced with the degrees d into r, or copied from the one of
    // `partages` (made here or by another thread); puissanceJ as Donnees::Remplacer.
    void Remplacer(const fmpz_mpoly_t p, const std::vector<slong>& d, fmpz_mpoly_t r, ulong& puissanceJ,
                   PolynomesPartages* partages) const;
    PContexte source_;
    PContexte cible_;
    std::unique_ptr<Donnees> d_;
};

// The polynomials replaced for fractions replaced together (see Substitution::Appliquer):
// a copy of each and its replacement, held while it lives.
class CFractionExacte::Substitution::PolynomesPartages {
public:
    PolynomesPartages();
    ~PolynomesPartages();
    PolynomesPartages(const PolynomesPartages&) = delete;
    PolynomesPartages& operator=(const PolynomesPartages&) = delete;
    // The polynomials replaced (once each), and the replacements given from them.
    std::size_t Remplaces() const;
    std::size_t Copies() const;

private:
    friend class Substitution;
    struct Donnees;
    std::unique_ptr<Donnees> d_;
};
