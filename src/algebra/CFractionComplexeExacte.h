#pragma once
// The complex fraction of an AC reading kept as the exact fraction it is made from:
// the reading's num and den as FLINT polynomials (CFractionExacte, some 16 to 40 bytes
// a term, the den shared with the other readings of its resolution), with the class
// and the canonical placement of its parts worked out from them, but none of the
// engine's forms (some 140 bytes a term, several copies of each part).
//
// It is the fraction of forms that the construction of CFractionComplexe makes of the
// engine's fraction of the reading, FractionFP() (the num and den of the exact fraction
// multiplied by j^placement, as CFractionExacte::Substitution::FractionFPPlacee writes
// them): the same class, the same parts, the same texts, the same values to the last
// bit. What reads the parts as forms (the texts, the sweeps, the transfer function)
// gets them from Formes(), made when asked and shared while anything holds them; the
// modulus and argument are evaluated from the polynomials, term by term in the forms'
// order with the forms' own arithmetic, the denominator's parts once for all the
// readings over it at each set of values.
//
// A fraction rebound to other literals or emptied (RemplacementLitteraux, Reset) keeps
// forms from then on, as any CFractionComplexe.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionExacte.h"

class CFractionComplexeExacte : public CFractionComplexe {
public:
    // What the readings over one denominator share: the denominator's parts described
    // once, their values at the literals' latest values, the forms made of them while
    // anything holds them.
    class Denominateur;
    using PDenominateur = std::shared_ptr<Denominateur>;

    // The reading f (in lowest terms, of a context that holds the imaginary unit j at
    // most to the power 1, or not at all) whose engine's fraction writes its num and den
    // multiplied by j^placement (0 to 3; even without j). `garde` keeps the denominator
    // of the last reading and is used again when f's is the same polynomial. nullptr
    // when f holds a power of j above 1 (its forms would merge terms: the caller makes
    // the fraction of forms).
    static std::shared_ptr<CFractionComplexeExacte> Nouvelle(std::shared_ptr<const CFractionExacte> f, int placement,
                                                            const CLitteral* j, PDenominateur& garde);
    // Nouvelle in its two steps, for readings described side by side: f's denominator,
    // the one `garde` keeps when it is the same polynomial, else described now and kept
    // there (false, `garde` left, when j stands in it to a power above 1), made in the
    // readings' order; then the fraction over that denominator, which several threads
    // may make at once (nullptr when j stands in f's num to a power above 1).
    static bool DenominateurDeLecture(const std::shared_ptr<const CFractionExacte>& f, const CLitteral* j,
                                      PDenominateur& garde);
    static std::shared_ptr<CFractionComplexeExacte> SurDenominateurDeLecture(std::shared_ptr<const CFractionExacte> f,
                                                                            int placement, const CLitteral* j,
                                                                            const PDenominateur& denominateur);
    // Fractions of one context described together, each one as Nouvelle describes it
    // with placement 0 (the same class, parts, texts and values): a polynomial that
    // stands in several of them, as a numerator or as a denominator, is held once and
    // described once, and so is one whose opposite stands on both sides of a fraction
    // (that fraction is the same over the opposites of both). So the elements of an
    // equivalent model, E = n0/d, R = n1/d and I = n0/n1, hold n0, n1 and d once. The
    // fractions given (in lowest terms) are not kept; an entry is nullptr where the
    // fraction given is, or when it holds a power of j above 1. The descriptions of the
    // polynomials held as denominators, then those of the fractions over them, are
    // independent tasks: given `executer` (see CFractionExacte::PartiesAffines), they
    // are handed to it.
    static std::vector<std::shared_ptr<CFractionComplexeExacte>> Ensemble(
        const std::vector<std::shared_ptr<const CFractionExacte>>& fractions, const CLitteral* j,
        const CFractionExacte::Executeur& executer = nullptr);
    // Fractions rebound together to the table's literals of the same notations. When
    // the literals that replace the fractions' own stand in the same order (by ID, the
    // order of a context's variables), the exact fractions stay exact, over one new
    // context, their polynomials copied once and still shared as they were: no form is
    // made. Otherwise, and for a fraction that is not exact, each is rebound as
    // RemplacementLitteraux does. nullptr entries are passed over.
    static void RemplacementLitterauxEnsemble(const std::vector<CFractionComplexe*>& fractions,
                                              const CListeLitteraux& litteraux);
    CFractionComplexeExacte(const CFractionComplexeExacte& autre);
    ~CFractionComplexeExacte() override;

    // The engine's fraction of the reading: what the reading's formuleFraction was made
    // as. A new fraction at each call (its denominator's form shared while held).
    PFractionFP FractionFP() const;
    // The fraction of forms that CFractionComplexe builds of FractionFP(); the same
    // one while anything holds it. Without exact fraction (rebound, emptied), nullptr.
    PFractionComplexe Formes() const;
    // Whether the parts are still kept exact (not rebound nor emptied).
    bool EstExacte() const { return exacte_ != nullptr; }
    // The exact fraction that this one is: nullptr once not exact, or when its
    // denominator is described from another polynomial than the fraction's own den.
    std::shared_ptr<const CFractionExacte> Exacte() const;
    // The polynomials read as the numerator and as the denominator (nullptr once not
    // exact): what fractions described together share.
    std::pair<const void*, const void*> Polynomes() const;

    std::vector<std::string> TextesFormules() const override;
    std::vector<std::string> TextesFormulesRapportReel() const override;
    std::vector<std::string> TextesFormulesRapportImaginaire() const override;
    std::vector<std::string> TextesFormulesComplexeSurReel() const override;
    std::vector<std::string> TextesFormulesReelSurComplexe() const override;
    std::vector<std::string> TextesFormulesComplexeSurComplexe() const override;
    std::vector<std::string> TextesFormulesReel() const override;
    std::vector<std::string> TextesFormulesImaginaire() const override;
    std::vector<std::string> TextesFormulesComplexe() const override;
    std::vector<double> CalculNumeriqueModuleEtArgument() const override;
    // The sums that the values read (the numerator's and the denominator's parts at the
    // literals' current values) made now and kept for CalculNumeriqueModuleEtArgument,
    // which then reads them: several fractions may make theirs side by side (nothing
    // else is written, the engine's error untouched). A polynomial shared with fractions
    // described together is summed once for them all.
    void PreparerValeur() const;
    PFractionComplexe Clone() const override;
    void RemplacementLitteraux(const CListeLitteraux& litteraux) override;
    void Reset() override;
    std::shared_ptr<CPolynome> PartieReelleNumerateur(const std::shared_ptr<CLitteral>& variable) const override;
    std::shared_ptr<CPolynome> PartieReelleDenominateur(const std::shared_ptr<CLitteral>& variable) const override;
    std::shared_ptr<CPolynome> PartieImaginaireNumerateur(const std::shared_ptr<CLitteral>& variable) const override;
    std::shared_ptr<CPolynome> PartieImaginaireDenominateur(const std::shared_ptr<CLitteral>& variable) const override;
    PFormePolynomialePartagee Partie(int k) const override;
    PFormePolynomialePartagee PartieModule(int k) const override;
    int64_t TermesPartie(int k) const override;

    // A part of the canonical fraction: a part of the exact num or den (0: num without
    // j, 1: num's coefficient of j, 2 and 3 the same of den) times `facteur` (plus or
    // minus the scale that the engine's fraction gives num and den), or a constant.
    struct PartieCanonique {
        int source = -1;
        double facteur = 1.0;
        double constante = 0.0;
    };
    // Part k (0 to 3: fpa to fpd) of the canonical fraction, and the position of j among
    // the exact fraction's variables (-1 without j): what a part's form is made of alone.
    const PartieCanonique& Canonique(int k) const { return parties_[k]; }
    int PositionJ() const { return unite_; }

protected:
    PFractionComplexe FormesPropres() const override;

private:
    CFractionComplexeExacte() = default;
    class SommesGardees;
    static std::shared_ptr<SommesGardees> NouvellesSommes();
    // The denominator's sums kept in `sommes` (shared with a fraction over the same
    // polynomial as its num).
    static void PartagerSommes(const PDenominateur& d, std::shared_ptr<SommesGardees> sommes);
    // The factors of the parts of num and den that the canonical parts take (0 for a part
    // not taken).
    void Facteurs(double facteurNum[2], double facteurDen[2]) const;
    // The sums kept of the numerator, made when first asked for.
    std::shared_ptr<SommesGardees> SommesDuNumerateur() const;
    // The fraction num(f) / the denominator's polynomial, of that placement, j at position
    // `unite` (-1 for none): its parts described and classified. nullptr when j stands in
    // num(f) to a power above 1.
    static std::shared_ptr<CFractionComplexeExacte> SurDenominateur(std::shared_ptr<const CFractionExacte> f,
                                                                   const PDenominateur& denominateur, int placement,
                                                                   int unite);
    // What the files of the class read of a denominator: its description over the den
    // of `porteur` (its num when duNumerateur), nullptr when j stands there to a power
    // above 1; the same description over another fraction's num, j at `unite`; its
    // polynomial and the position of j.
    static PDenominateur DecrireDenominateur(std::shared_ptr<const CFractionExacte> porteur, bool duNumerateur,
                                             int unite);
    static PDenominateur DenominateurSur(const Denominateur& d, std::shared_ptr<const CFractionExacte> porteur,
                                         int unite);
    static const fmpz_mpoly_struct* PolynomeDe(const Denominateur& d);
    static int UniteDe(const Denominateur& d);
    // Whether the fraction of forms is asked of the base class: no exact fraction.
    bool EnFormes() const { return exacte_ == nullptr; }
    // The forms given up: the parts of the exact fraction dropped for `formes` (fields).
    void PrendreFormes(const CFractionComplexe& formes);
    // The fraction of forms of the four parts alone, each made once from the exact
    // polynomials: what the texts read (the forms of Formes() with neither their
    // modulus forms nor the engine's fraction they are split from). Made for the text
    // asked and let go after it.
    // `parties` (bits 1, 2, 4, 8 for parts 0 to 3) the parts made; the others nullptr.
    PFractionComplexe PartiesEnFormes(int parties = 15) const;
    // The texts of a fraction whose first part that every text writes whole is beyond
    // the bound of the forms' texts in force (CFormePolynomiale::TexteBorne), as
    // CFractionComplexe::TextesFormules gives them, from the forms of that part alone
    // (of the real parts once divided by their common divisor, for the classes whose
    // texts look for it): nothing when no part is beyond it.
    std::optional<std::vector<std::string>> TextesLaissesDeCote() const;

    // The fraction whose num is this fraction's numerator (its den is this one's
    // denominator, unless the denominator is described from another polynomial).
    std::shared_ptr<const CFractionExacte> exacte_;
    int placement_ = 0;
    int unite_ = -1;
    // The scale of num and den in the engine's fraction; whether it leaves den out.
    double echelle_ = 1.0;
    bool sansDenominateur_ = false;
    PDenominateur denominateur_;
    PartieCanonique parties_[4];
    int64_t termesNum_[2] = {0, 0};
    mutable std::mutex verrou_;
    mutable std::weak_ptr<CFractionComplexe> formes_;
    // The texts last written under a bound of the sums (a line's width: short texts),
    // with the bounds and the notations they were written with: a value changed leaves
    // them as they are, and a refresh of the page reads them instead of making the
    // parts' forms again.
    struct TextesGardes {
        int termes = 0;
        std::size_t termesFormes = 0;
        std::uint64_t notations = 0;
        std::vector<std::string> textes;
    };
    mutable std::optional<TextesGardes> textesGardes_;
    mutable std::shared_ptr<SommesGardees> sommesNumerateur_;
    std::vector<std::string> TextesFormulesFaits() const;
};
