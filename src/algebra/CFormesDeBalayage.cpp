/*
 * Serves values of long polynomials during a sweep from shared one-variable readings. A request is
 * first tested for length by Lit, then Trouver maps the object to an entry, by address and failing
 * that by content, and Lire returns the entry's reading, renewing it when it is no longer valid.
 * Tree sums skip the content search and are matched by address alone. The two ValeurDe methods
 * reach the same entries from a plain reference, by way of the object's own weak pointer. Entries
 * are never removed, so entrees_ and parObjet_ grow together until the object is destroyed.
 */
#include "algebra/CFormesDeBalayage.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "platform/Thread.h"

namespace {

// Whether two forms hold the same terms over the same literals, bit for bit.
bool MemeContenu(const CFormePolynomiale& a, const CFormePolynomiale& b) {
    // The vectors are compared in stored order, so the same polynomial with its variables listed
    // in another order counts as different and gets its own entry.
    if (a.t.size() != b.t.size() || a.x != b.x || a.facteur != b.facteur || a.exposantFacteur != b.exposantFacteur)
        return false;
    for (size_t k = 0; k < a.t.size(); ++k) {
        if ((k + 1) % 4096 == 0) platform::CederOuArreter();
        const CTermeFP& s = a.t[k];
        const CTermeFP& t = b.t[k];
        // Comparing bits keeps 0.0 and -0.0 apart and lets a NaN match itself, which == would not
        // do. The size test must come before memcmp, which reads the same number of exponents from
        // both terms.
        if (std::bit_cast<uint64_t>(s.v) != std::bit_cast<uint64_t>(t.v) || s.p.size() != t.p.size() ||
            std::memcmp(s.p.data(), t.p.data(), s.p.size() * sizeof(int32_t)) != 0)
            return false;
    }
    return true;
}

const fmpz_mpoly_struct* Polynome(const CFractionExacte& f, bool denominateur) {
    return denominateur ? f.den : f.num;
}

bool MemesTermes(const fmpz_mpoly_struct* p, const fmpz_mpoly_struct* q, const fmpz_mpoly_ctx_struct* ctx) {
    if (fmpz_mpoly_length(p, ctx) != fmpz_mpoly_length(q, ctx)) return false;
    // The denominators over one common denominator share its polynomial's terms.
    if (p->coeffs == q->coeffs && p->exps == q->exps && p->bits == q->bits) return true;
    return fmpz_mpoly_equal(p, q, ctx);
}

// Each thread has its own pointer, so a Portee opened on one thread has no effect on the values
// asked on another.
thread_local CFormesDeBalayage* tEnCours = nullptr;

} // namespace

// The previous sweep is remembered and put back by the destructor, so scopes may be nested; they
// must end in the reverse order of their opening.
CFormesDeBalayage::Portee::Portee(CFormesDeBalayage* formes) : avant_(tEnCours) { tEnCours = formes; }
CFormesDeBalayage::Portee::~Portee() { tEnCours = avant_; }
CFormesDeBalayage* CFormesDeBalayage::EnCours() { return tEnCours; }

bool CFormesDeBalayage::ValeurDe(const CFormePolynomiale& forme, double& valeur) {
    if (!Lit(static_cast<int64_t>(forme.t.size()))) return false;
    // For an object that no shared pointer owns, weak_from_this gives an empty pointer and lock a
    // null one, without throwing.
    auto partagee = forme.weak_from_this().lock();
    if (!partagee) return false;
    const CFormeEnUneVariable* u = Lecture(partagee);
    if (!u) return false;
    valeur = u->Valeur();
    return true;
}

bool CFormesDeBalayage::ValeurDe(const CFractionExacte& fraction, double& valeur) {
    const auto& contexte = fraction.GetContexte();
    const int64_t n = fmpz_mpoly_length(fraction.num, contexte->ctx), d = fmpz_mpoly_length(fraction.den, contexte->ctx);
    // One long side is enough to go on: with the default minimum of 4096, a numerator of 5000
    // terms over a denominator of 10 has only its numerator read.
    if (!Lit(std::max(n, d))) return false;
    auto partagee = fraction.weak_from_this().lock();
    if (!partagee) return false;
    // A short side is evaluated term by term, as the fraction's own value takes it.
    const CFormeEnUneVariable* un = Lit(n) ? Lecture(partagee, false) : nullptr;
    const CFormeEnUneVariable* ud = Lit(d) ? Lecture(partagee, true) : nullptr;
    // A long side without a reading gives up the whole fraction, before valeur or errExp is
    // touched, so the caller can still compute everything its own way.
    if ((Lit(n) && !un) || (Lit(d) && !ud)) return false;
    const double vn = un ? un->Valeur() : fraction.ValeurDuPolynome(false);
    const double vd = ud ? ud->Valeur() : fraction.ValeurDuPolynome(true);
    if (vd == 0.0) {
        ModuleExpAlg::errExp = 7;
        valeur = vn;
    } else {
        valeur = vn / vd;
    }
    return true;
}

// One polynomial and its reading. Exactly one of fp, exacte and somme is set, and denominateur has
// a meaning only with exacte.
struct CFormesDeBalayage::Entree {
    std::shared_ptr<const CFormePolynomiale> fp;      // the form, or
    std::shared_ptr<const CFractionExacte> exacte;    // the exact fraction's side, or
    std::shared_ptr<const CExpAlg> somme;             // the tree's sum
    bool denominateur = false;
    // Holding these objects keeps their addresses from being reused, which parObjet_ relies on
    // since it is keyed by raw address.
    std::vector<std::shared_ptr<const void>> objets;  // the objects found to hold it
    std::unique_ptr<CFormeEnUneVariable> lue;
    int lectures = 0;
    int64_t termes = 0;
};

CFormesDeBalayage::CFormesDeBalayage(const std::vector<const CLitteral*>& balayees) {
    for (const CLitteral* b : balayees)
        if (b && std::find(balayees_.begin(), balayees_.end(), b) == balayees_.end()) balayees_.push_back(b);
}

// Defined here, where Entree is complete, because destroying the vector of unique_ptr<Entree>
// needs the full type.
CFormesDeBalayage::~CFormesDeBalayage() = default;

CFormesDeBalayage::Entree* CFormesDeBalayage::Trouver(const std::shared_ptr<const CFormePolynomiale>& forme) {
    const void* objet = forme.get();
    if (auto it = parObjet_.find(objet); it != parObjet_.end()) return it->second;
    const auto termes = static_cast<int64_t>(forme->t.size());
    Entree* trouvee = nullptr;
    // The list mixes the three kinds of entry, hence the test of fp; the term count then rules out
    // most candidates before the costly comparison of contents.
    for (const auto& e : entrees_)
        if (e->fp && e->termes == termes && MemeContenu(*e->fp, *forme)) {
            trouvee = e.get();
            break;
        }
    if (!trouvee) {
        auto e = std::make_unique<Entree>();
        e->fp = forme;
        e->termes = termes;
        entrees_.push_back(std::move(e));
        // The raw pointer stays good when entrees_ grows, since only the unique_ptrs move, not the
        // entries they own.
        trouvee = entrees_.back().get();
    }
    trouvee->objets.push_back(forme);
    parObjet_[objet] = trouvee;
    return trouvee;
}

CFormesDeBalayage::Entree* CFormesDeBalayage::Trouver(const std::shared_ptr<const CFractionExacte>& fraction,
                                                      bool denominateur) {
    const fmpz_mpoly_struct* p = Polynome(*fraction, denominateur);
    // The key is the address of the side's polynomial, so the two sides of one fraction are looked
    // up separately. A numerator may still share the entry of an equal denominator.
    const void* objet = p;
    if (auto it = parObjet_.find(objet); it != parObjet_.end()) return it->second;
    const auto& contexte = fraction->GetContexte();
    const auto termes = static_cast<int64_t>(fmpz_mpoly_length(p, contexte->ctx));
    Entree* trouvee = nullptr;
    for (const auto& e : entrees_)
        if (e->exacte && e->termes == termes && e->exacte->GetContexte() == contexte &&
            MemesTermes(Polynome(*e->exacte, e->denominateur), p, contexte->ctx)) {
            trouvee = e.get();
            break;
        }
    if (!trouvee) {
        auto e = std::make_unique<Entree>();
        e->exacte = fraction;
        e->denominateur = denominateur;
        e->termes = termes;
        entrees_.push_back(std::move(e));
        trouvee = entrees_.back().get();
    }
    trouvee->objets.push_back(fraction);
    parObjet_[objet] = trouvee;
    return trouvee;
}

// Returns the entry's reading, renewed if needed, or nullptr once its attempts are spent. The
// entry owns the result: a pointer returned earlier dangles once a later call finds that reading
// invalid.
const CFormeEnUneVariable* CFormesDeBalayage::Lire(Entree& e) {
    if (e.lue && e.lue->Valide()) return e.lue.get();
    e.lue.reset();
    if (e.lectures >= CFormeEnUneVariable::kLecturesParBalayage) return nullptr;
    // Counted before the attempt, so a failed one counts too. With a limit of 3, for example, the
    // first reading and two renewals are allowed, and the next invalid one gives nullptr.
    ++e.lectures;
    ++lectures_;
    if (e.somme) {
        e.lue = CFormeEnUneVariable::DeSomme(*e.somme, balayees_);
    } else if (e.fp) {
        if (const CLitteral* t = CFormeEnUneVariable::VariableDeBalayage(*e.fp, balayees_))
            e.lue = CFormeEnUneVariable::De(*e.fp, t);
    } else {
        const auto& contexte = *e.exacte->GetContexte();
        const fmpz_mpoly_struct* p = Polynome(*e.exacte, e.denominateur);
        if (const CLitteral* t = CFormeEnUneVariable::VariableDeBalayage(contexte.litteraux, p, contexte.ctx, balayees_))
            e.lue = CFormeEnUneVariable::De(contexte.litteraux, p, contexte.ctx, t);
    }
    // A polynomial that no variable of the sweep reads (two of them, a coefficient
    // that is not finite) is not read again.
    if (!e.lue) e.lectures = CFormeEnUneVariable::kLecturesParBalayage;
    return e.lue.get();
}

const CFormeEnUneVariable* CFormesDeBalayage::Lecture(const std::shared_ptr<const CExpAlg>& somme) {
    if (!somme || !somme->EstOperation(OperateurExpAlg::kSomme) || !Lit(static_cast<int64_t>(somme->operande.size())))
        return nullptr;
    Entree* e;
    if (auto it = parObjet_.find(somme.get()); it != parObjet_.end()) {
        e = it->second;
    } else {
        auto nouvelle = std::make_unique<Entree>();
        // The entry's own shared pointer keeps the node alive, and with it the address used as
        // key; objets stays empty here.
        nouvelle->somme = somme;
        nouvelle->termes = static_cast<int64_t>(somme->operande.size());
        entrees_.push_back(std::move(nouvelle));
        e = entrees_.back().get();
        parObjet_[somme.get()] = e;
    }
    return Lire(*e);
}

bool CFormesDeBalayage::Lit(int64_t termes) const {
    // Without a swept literal nothing is read. The bound is inclusive: at the default minimum,
    // 4096 terms are read and 4095 are not.
    return !balayees_.empty() && CFormeEnUneVariable::enService && termes >= termesMinimum;
}

const CFormeEnUneVariable* CFormesDeBalayage::Lecture(const std::shared_ptr<const CFormePolynomiale>& forme) {
    // Tested before Trouver, so that a short form neither creates an entry nor is kept alive by
    // one.
    if (!forme || !Lit(static_cast<int64_t>(forme->t.size()))) return nullptr;
    return Lire(*Trouver(forme));
}

const CFormeEnUneVariable* CFormesDeBalayage::Lecture(const std::shared_ptr<const CFractionExacte>& fraction,
                                                      bool denominateur) {
    if (!fraction) return nullptr;
    const auto& ctx = fraction->GetContexte()->ctx;
    if (!Lit(static_cast<int64_t>(fmpz_mpoly_length(Polynome(*fraction, denominateur), ctx)))) return nullptr;
    return Lire(*Trouver(fraction, denominateur));
}
