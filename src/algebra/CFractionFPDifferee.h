#pragma once
// The result fraction of a literal (CLitteral::formuleFraction), whose forms may be
// made only when something reads them. It reads like the fraction's shared pointer
// that it stands for (->, *, get, a test for presence, an assignment of a fraction,
// reset), so every reader goes on reading a CFractionFP; the difference is when the
// forms are made.
//
// A deferred fraction holds a recipe: what makes the fraction (an exact fraction's
// FractionFP, its denominator's form shared with the others of its family), and what
// that fraction would answer without being made: its value to the last bit (the same
// arithmetic over the same coefficients), the number of terms of its forms, whether
// its numerator is 0. The fraction is made the first time it is read and kept; a test
// for presence, the value and those questions never make it.
//
// Copies. Copying the handle shares the fraction, as copying the pointer shared it.
// Copie() gives a fraction of its own, as Clone() does: a clone of the made fraction
// (the forms shared), otherwise the same recipe, whose forms are made once for all the
// copies that read them, each copy then holding its own fraction over them (a change
// to one copy's forms copies them first, as for any shared form).
#include <cstddef>
#include <cstdint>
#include <memory>

class CFractionExacte;
class CFractionFP;
using PFractionFP = std::shared_ptr<CFractionFP>;

class CFractionFPDifferee {
public:
    // How a deferred fraction is made, and what it answers unmade.
    class Recette {
    public:
        virtual ~Recette() = default;
        // A new fraction of its own at each call (whose forms may be shared).
        virtual PFractionFP Construire() const = 0;
        // CFractionFP::ValeurNumerique of that fraction, to the last bit: a denominator
        // of value 0 leaves error 7 in errExp and gives the numerator's value.
        virtual double ValeurNumerique() const = 0;
        // Whether every coefficient of its numerator's form is 0 (EstUneFPIdentiquementNulle).
        virtual bool NumerateurNul() const = 0;
        // The terms of a non-zero coefficient of its numerator's form and of its
        // denominator's (0 without denominator): what a writer bounded to shorter sums
        // counts before it writes them.
        virtual int64_t TermesNumerateur() const = 0;
        virtual int64_t TermesDenominateur() const = 0;
        // The exact fraction it is made from, nullptr when none.
        virtual std::shared_ptr<const CFractionExacte> FractionExacte() const { return nullptr; }
    };
    using PRecette = std::shared_ptr<const Recette>;

    CFractionFPDifferee() = default;
    CFractionFPDifferee(std::nullptr_t) {}
    // A fraction already made (held, not copied).
    CFractionFPDifferee(PFractionFP fraction);
    // A deferred fraction.
    explicit CFractionFPDifferee(PRecette recette);

    CFractionFPDifferee& operator=(PFractionFP fraction);
    CFractionFPDifferee& operator=(std::nullptr_t);

    // Presence, without making.
    explicit operator bool() const { return cellule_ && (cellule_->fraction || cellule_->source); }
    friend bool operator==(const CFractionFPDifferee& f, std::nullptr_t) { return !f; }
    // The same fraction (both made), as pointers compare.
    friend bool operator==(const CFractionFPDifferee& a, const CFractionFPDifferee& b) {
        return a.Fraction() == b.Fraction();
    }

    // The fraction, made on the first read.
    const PFractionFP& Fraction() const;
    operator const PFractionFP&() const& { return Fraction(); }
    // Taken out of a handle that is going away (as a moved pointer leaves it empty).
    operator PFractionFP() &&;
    CFractionFP* operator->() const { return Fraction().get(); }
    CFractionFP& operator*() const { return *Fraction(); }
    CFractionFP* get() const { return Fraction().get(); }
    void reset() { cellule_.reset(); }
    // What the handle holds (the fraction or its recipe), for whoever keeps it alive
    // to destroy it elsewhere.
    std::shared_ptr<const void> Contenu() const { return cellule_; }

    // Whether the fraction is still to be made by a recipe.
    bool EstDifferee() const { return cellule_ && !cellule_->fraction && cellule_->source; }
    // Whether its forms are made: this handle's fraction, or the one that the copies of
    // its recipe share (made for another copy that read it).
    bool FormesFaites() const {
        return cellule_ && (cellule_->fraction || (cellule_->source && cellule_->source->modele));
    }
    // A fraction of its own (see above).
    CFractionFPDifferee Copie() const;

    // Answered without making a deferred fraction, as the made one answers them:
    // whether it has a numerator (false without fraction),
    bool AvecNumerateur() const;
    // its value (CFractionFP::ValeurNumerique),
    double ValeurNumerique() const;
    // whether it has no numerator or a numerator of coefficients 0 only,
    bool NumerateurNul() const;
    // and the most terms of non-zero coefficient among its numerator and denominator
    // (0 for a made fraction: its writer counts them itself).
    int64_t SommeCertaine() const;
    // The terms of its numerator's form and of its denominator's together (their
    // NombreTermes), the forms made or not.
    int64_t TermesDesFormes() const;
    // The exact fraction of a deferred one, nullptr otherwise.
    std::shared_ptr<const CFractionExacte> FractionExacte() const;

    // Whether deferred fractions are made at once, where they are made (the making
    // they replace, for comparisons); false by default.
    static bool constructionImmediate;

private:
    // What the copies of one recipe share: the recipe, and the fraction once made.
    struct Source {
        PRecette recette;
        mutable PFractionFP modele;
    };
    struct Cellule {
        mutable PFractionFP fraction;
        // Until the fraction is made.
        mutable std::shared_ptr<const Source> source;
    };
    std::shared_ptr<Cellule> cellule_;
};
