/*
 * Moves a handle between three states: empty, deferred (its cell holds a source) and made (its
 * cell holds a fraction). Reads of the forms go through Fraction(), which makes the fraction once,
 * stores it in the cell and drops the source. The questions about value, terms and numerator test
 * EstDifferee() first and put the question to the recipe, so they leave a deferred cell as it is.
 */
#include "algebra/CFractionFPDifferee.h"

#include <utility>

#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionFP.h"
#include "algebra/ModuleExpAlg.h"

CFractionFPDifferee::CFractionFPDifferee(PFractionFP fraction) {
    if (!fraction) return;
    cellule_ = std::make_shared<Cellule>();
    cellule_->fraction = std::move(fraction);
}

bool CFractionFPDifferee::constructionImmediate = false;

CFractionFPDifferee::CFractionFPDifferee(PRecette recette) {
    if (!recette) return;
    auto source = std::make_shared<Source>();
    source->recette = std::move(recette);
    cellule_ = std::make_shared<Cellule>();
    cellule_->source = std::move(source);
    if (constructionImmediate) Fraction();
}

CFractionFPDifferee& CFractionFPDifferee::operator=(PFractionFP fraction) {
    *this = CFractionFPDifferee(std::move(fraction));
    return *this;
}

CFractionFPDifferee& CFractionFPDifferee::operator=(std::nullptr_t) {
    cellule_.reset();
    return *this;
}

const PFractionFP& CFractionFPDifferee::Fraction() const {
    // Gives handles without a cell something lasting to return by reference.
    static const PFractionFP kAucune;
    if (!cellule_) return kAucune;
    if (!cellule_->fraction && cellule_->source) {
        // s refers into the source that the reset below may free, so it is read only before that
        // reset.
        const Source& s = *cellule_->source;
        // Made once for every copy of the recipe; each copy reads a fraction of its own
        // over the same forms. A failure (memory, a stop) leaves everything unmade.
        if (!s.modele) s.modele = s.recette->Construire();
        cellule_->fraction = std::make_shared<CFractionFP>(*s.modele);
        cellule_->source.reset();
    }
    return cellule_->fraction;
}

CFractionFPDifferee::operator PFractionFP() && {
    // A cell held by this handle alone gives up its pointer; a shared one is copied from, so the
    // other handles keep their fraction. An empty handle has a use count of 0 and takes the second
    // branch, which leaves the static empty pointer of Fraction() untouched.
    PFractionFP f = cellule_.use_count() == 1 ? std::move(const_cast<PFractionFP&>(Fraction())) : Fraction();
    cellule_.reset();
    return f;
}

CFractionFPDifferee CFractionFPDifferee::Copie() const {
    CFractionFPDifferee c;
    if (!*this) return c;
    if (cellule_->fraction) {
        c.cellule_ = std::make_shared<Cellule>();
        c.cellule_->fraction = cellule_->fraction->Clone();
        // A clone that comes back null gives an empty handle, not a cell with nothing in it.
        if (!c.cellule_->fraction) c.cellule_.reset();
        return c;
    }
    c.cellule_ = std::make_shared<Cellule>();
    // The source is shared but the cell is not: reading one copy leaves the others deferred,
    // though they will find the model already made.
    c.cellule_->source = cellule_->source;
    return c;
}

bool CFractionFPDifferee::AvecNumerateur() const {
    if (!cellule_) return false;
    if (cellule_->fraction) return cellule_->fraction->num != nullptr;
    // A recipe counts as having a numerator without being asked.
    return cellule_->source != nullptr;
}

double CFractionFPDifferee::ValeurNumerique() const {
    if (EstDifferee()) return cellule_->source->recette->ValeurNumerique();
    const PFractionFP& f = Fraction();
    if (!f) {
        ModuleExpAlg::errExp = 5;
        return 0.0;
    }
    return f->ValeurNumerique();
}

bool CFractionFPDifferee::NumerateurNul() const {
    if (EstDifferee()) return cellule_->source->recette->NumerateurNul();
    const PFractionFP& f = Fraction();
    return !f || !f->num || f->num->EstUneFPIdentiquementNulle();
}

int64_t CFractionFPDifferee::SommeCertaine() const {
    if (!EstDifferee()) return 0;
    const Recette& r = *cellule_->source->recette;
    // With 3 terms above and 5 below, the answer is 5.
    const int64_t n = r.TermesNumerateur(), d = r.TermesDenominateur();
    return n > d ? n : d;
}

int64_t CFractionFPDifferee::TermesDesFormes() const {
    if (EstDifferee()) {
        const Recette& r = *cellule_->source->recette;
        return r.TermesNumerateur() + r.TermesDenominateur();
    }
    const PFractionFP& f = Fraction();
    if (!f) return 0;
    return (f->num ? f->num->NombreTermes() : 0) + (f->den ? f->den->NombreTermes() : 0);
}

std::shared_ptr<const CFractionExacte> CFractionFPDifferee::FractionExacte() const {
    return EstDifferee() ? cellule_->source->recette->FractionExacte() : nullptr;
}
