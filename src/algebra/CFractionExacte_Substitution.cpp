// Variables of a context replaced by fractions of another, term by term.
#include "algebra/CFractionExacte.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "algebra/CFractionExacteInterne.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "core/CAssertion.h"
#include "platform/Thread.h"

namespace {

// A polynomial of a context, owned.
using Poly = fraction_exacte::PolynomeLocal;

// An integer, owned.
using Entier = fraction_exacte::EntierLocal;

// The runs of terms pushed in order at most (the later ones are sorted).
constexpr uint32_t kSuitesEnOrdre = 7;

struct HachageExposants {
    size_t operator()(const std::vector<ulong>& e) const {
        size_t h = 0x9E3779B97F4A7C15ull;
        for (ulong x : e) h = (h ^ x) * 0x100000001B3ull;
        return h;
    }
};

} // namespace

// A denominator replaced: the source's polynomial and the degrees it was multiplied
// through with, the result, and the least power of j among its terms before their
// reduction.
struct CFractionExacte::Substitution::DenominateurRemplace {
    fraction_exacte::PolynomeLocal source;
    std::vector<slong> degres;
    std::shared_ptr<const DenominateurCommun> cible;
    ulong puissanceJ = 0;
    // Whether the result was negated to lead with a positive coefficient (the
    // numerators over it are negated too).
    bool oppose = false;
    // Made (cible set, or the replaced polynomial found zero: nul); or given up by the
    // thread that made it (a stop, a refusal), no longer listed.
    bool pret = false;
    bool nul = false;
    bool abandonne = false;
    explicit DenominateurRemplace(const fmpz_mpoly_ctx_struct* ctx) : source(ctx) {}
};

// Each polynomial replaced once for the fractions that share it: listed with a copy of
// the source's polynomial and the degrees by the thread that replaces it, which makes it
// without the lock; those that need it meanwhile wait for it (`fait`). One given up by
// its thread (a stop, a refusal) leaves the list and is made by the next that needs it.
struct CFractionExacte::Substitution::PolynomesPartages::Donnees {
    struct Entree {
        fraction_exacte::PolynomeLocal source;
        std::vector<slong> degres;
        fraction_exacte::PolynomeLocal resultat;
        ulong puissanceJ = 0;
        bool pret = false;
        bool abandonne = false;
        Entree(const fmpz_mpoly_ctx_struct* cs, const fmpz_mpoly_ctx_struct* cc) : source(cs), resultat(cc) {}
    };
    std::vector<std::shared_ptr<Entree>> entrees;
    std::mutex verrou;
    std::condition_variable fait;
    // The replacements given (each a copy of an entry's), from any thread.
    std::atomic<std::size_t> copies{0};
};

CFractionExacte::Substitution::PolynomesPartages::PolynomesPartages() : d_(std::make_unique<Donnees>()) {}
CFractionExacte::Substitution::PolynomesPartages::~PolynomesPartages() = default;

std::size_t CFractionExacte::Substitution::PolynomesPartages::Remplaces() const {
    std::lock_guard<std::mutex> garde(d_->verrou);
    return d_->entrees.size();
}

std::size_t CFractionExacte::Substitution::PolynomesPartages::Copies() const { return d_->copies.load(); }

struct CFractionExacte::Substitution::Donnees {
    struct Variable {
        int source;  // position in the source
        CFractionExacte valeur;
        // p^i and q^i, made as they are needed (index i).
        std::deque<Poly> puissancesP, puissancesQ;
    };
    // Per source variable: its position in the target, -1 for a replaced one.
    std::vector<int> cible;
    std::deque<Variable> remplacees;
    int unite = -1;  // the imaginary unit's position in the target

    static constexpr size_t kDenominateursGardes = 4;
    // The denominators replaced or being replaced, read and written under `verrou`; the
    // powers of the replacements, under `verrouPuissances`: fractions are replaced on
    // several threads at once (the readings of a resolution, the elements of a model),
    // each numerator without any lock but while it takes a power. A denominator is
    // replaced by the first thread that needs it, without the lock: the others that
    // need the same one wait for it (`denominateurFait`), those that need another make
    // theirs meanwhile.
    std::deque<std::shared_ptr<DenominateurRemplace>> denominateurs;
    std::mutex verrou;
    std::condition_variable denominateurFait;
    std::mutex verrouPuissances;

    // x^i for x = p or q of variable k. The power stays where it is while the
    // substitution lives (a deque keeps its elements in place as it grows).
    const fmpz_mpoly_struct* Puissance(Variable& v, bool p, ulong i, const fmpz_mpoly_ctx_struct* ctx) {
        std::lock_guard<std::mutex> garde(verrouPuissances);
        std::deque<Poly>& l = p ? v.puissancesP : v.puissancesQ;
        while (l.size() <= i) {
            l.emplace_back(ctx);
            try {
                // Kept after the computation that asks it: a guard of its own.
                ModuleMemoirePolynomes::Sorties sortie{l.back().p};
                if (l.size() == 1) fmpz_mpoly_one(l.back().p, ctx);
                else fmpz_mpoly_mul(l.back().p, l[l.size() - 2].p, p ? v.valeur.num : v.valeur.den, ctx);
            } catch (...) {
                // A power that could not be made (given up by the guard) is not kept.
                l.pop_back();
                throw;
            }
        }
        return l[i].p;
    }
    // puissanceJ: lowered to the least power of j among the terms before their
    // reduction.
    void Remplacer(const fmpz_mpoly_t p, const std::vector<slong>& d, const fmpz_mpoly_ctx_struct* cs,
                   const fmpz_mpoly_ctx_struct* cc, fmpz_mpoly_t r, ulong& puissanceJ);
};

CFractionExacte::Substitution::Substitution(PContexte source, PContexte cible, std::vector<Remplacement> remplacements,
                                            const CLitteral* unite)
    : source_(std::move(source)), cible_(std::move(cible)), d_(std::make_unique<Donnees>()) {
    const size_t ns = source_->litteraux.size();
    d_->cible.assign(ns, -1);
    for (size_t i = 0; i < ns; ++i) {
        const CLitteral* l = source_->litteraux[i].get();
        bool remplacee = false;
        for (const auto& r : remplacements) remplacee = remplacee || r.variable == l;
        if (!remplacee) {
            d_->cible[i] = cible_->Position(l);
            CAssertion::CodeCorrect(d_->cible[i] >= 0, CodeAssertion::kPrecondition);
        }
    }
    for (auto& r : remplacements) {
        const int s = source_->Position(r.variable);
        CAssertion::CodeCorrect(r.valeur.GetContexte() == cible_ && !r.valeur.EstNulle(), CodeAssertion::kPrecondition);
        // A replacement of a variable the source lacks changes nothing.
        if (s < 0) continue;
        d_->remplacees.push_back(Donnees::Variable{s, std::move(r.valeur), {}, {}});
    }
    if (unite) d_->unite = cible_->Position(unite);
}

CFractionExacte::Substitution::~Substitution() = default;

// r = p with the replacements, multiplied through by the q_k^d_k.
void CFractionExacte::Substitution::Donnees::Remplacer(const fmpz_mpoly_t p, const std::vector<slong>& d,
                                                       const fmpz_mpoly_ctx_struct* cs,
                                                       const fmpz_mpoly_ctx_struct* cc, fmpz_mpoly_t r,
                                                       ulong& puissanceJ) {
    Donnees& s = *this;
    const auto nvs = static_cast<size_t>(fmpz_mpoly_ctx_nvars(cs));
    const auto nvc = static_cast<size_t>(fmpz_mpoly_ctx_nvars(cc));
    const size_t m = s.remplacees.size();
    std::vector<ulong> e(nvs), ec(nvc), et(nvc), cle(m);
    // The factor of each combination of the replaced variables' exponents: the
    // product of the p_k^e and q_k^(d_k - e), and the first of its runs (below).
    struct Facteur {
        std::unique_ptr<Poly> f;
        uint32_t premiereSuite = 0;
        std::vector<std::vector<ulong>> exposants;  // of each of its terms
    };
    std::unordered_map<std::vector<ulong>, Facteur, HachageExposants> facteurs;
    // The terms of p that share their replaced variables' exponents, each times one
    // and the same term of their factor, form a run: in the target they are their kept
    // variables' exponents (in the same order as in the source, as their IDs order
    // them) plus one and the same monomial, the power of j included when the source
    // holds no j, so that the run keeps p's order. The first runs are each pushed into
    // a polynomial of their own, which they leave in order, and the result is their
    // sum; the terms of the others, or of a source that holds j (its powers reduced
    // term by term), are sorted.
    bool enSuites = true;
    int precedente = -1;
    for (size_t i = 0; i < nvs; ++i) {
        if (s.cible[i] < 0) continue;
        enSuites = enSuites && s.cible[i] != s.unite && s.cible[i] > precedente;
        precedente = s.cible[i];
    }
    uint32_t suites = 0;
    bool aTrier = false;
    fmpz_mpoly_zero(r, cc);
    Entier entier;
    fmpz* c = entier.c;
    Poly s0(cc), s1(cc), s2(cc), s3(cc), s4(cc), s5(cc), s6(cc);
    fmpz_mpoly_struct* enOrdre[kSuitesEnOrdre] = {s0.p, s1.p, s2.p, s3.p, s4.p, s5.p, s6.p};
    ModuleMemoirePolynomes::Sorties sorties{{r, s0.p, s1.p, s2.p, s3.p, s4.p, s5.p, s6.p}, {c}};
    const slong n = fmpz_mpoly_length(p, cs);
    const fraction_exacte::LecteurExposants lecteur(p, cs);
    // The factor of the previous term: the terms come grouped by the exponents of the
    // first variables, so that the next one mostly takes the same.
    auto it = facteurs.end();
    std::vector<ulong> clePrecedente;
    for (slong k = 0; k < n; ++k) {
        lecteur.Lire(k, e.data());
        for (size_t v = 0; v < m; ++v) cle[v] = e[static_cast<size_t>(s.remplacees[v].source)];
        if (it == facteurs.end() || cle != clePrecedente) {
            it = facteurs.find(cle);
            clePrecedente = cle;
        }
        if (it == facteurs.end()) {
            auto f = std::make_unique<Poly>(cc);
            {
                ModuleMemoirePolynomes::Sorties facteur{f->p};
                fmpz_mpoly_one(f->p, cc);
                for (size_t v = 0; v < m; ++v) {
                    auto& x = s.remplacees[v];
                    const auto dv = static_cast<ulong>(d[static_cast<size_t>(x.source)]);
                    if (cle[v] > 0) fmpz_mpoly_mul(f->p, f->p, s.Puissance(x, true, cle[v], cc), cc);
                    if (dv > cle[v]) fmpz_mpoly_mul(f->p, f->p, s.Puissance(x, false, dv - cle[v], cc), cc);
                }
            }
            const auto nf = static_cast<uint32_t>(fmpz_mpoly_length(f->p, cc));
            std::vector<std::vector<ulong>> exposants(nf, std::vector<ulong>(nvc));
            for (uint32_t t = 0; t < nf; ++t) fmpz_mpoly_get_term_exp_ui(exposants[t].data(), f->p, t, cc);
            it = facteurs.emplace(cle, Facteur{std::move(f), suites, std::move(exposants)}).first;
            suites += nf;
        }
        std::fill(ec.begin(), ec.end(), 0);
        for (size_t i = 0; i < nvs; ++i)
            if (s.cible[i] >= 0) ec[static_cast<size_t>(s.cible[i])] += e[i];
        const fmpz_mpoly_struct* f = it->second.f->p;
        const slong nf = fmpz_mpoly_length(f, cc);
        for (slong t = 0; t < nf; ++t) {
            const std::vector<ulong>& ef = it->second.exposants[static_cast<size_t>(t)];
            for (size_t v = 0; v < nvc; ++v) et[v] = ef[v] + ec[v];
            fmpz_mul(c, p->coeffs + k, f->coeffs + t);
            if (s.unite >= 0) {
                // j^q = ±j^(q mod 2).
                ulong& q = et[static_cast<size_t>(s.unite)];
                puissanceJ = std::min(puissanceJ, q);
                if (q % 4 >= 2) fmpz_neg(c, c);
                q %= 2;
            }
            const uint32_t suite = it->second.premiereSuite + static_cast<uint32_t>(t);
            const bool enOrdreSansTri = enSuites && suite < kSuitesEnOrdre;
            aTrier = aTrier || !enOrdreSansTri;
            fmpz_mpoly_push_term_fmpz_ui(enOrdreSansTri ? enOrdre[suite] : r, c, et.data(), cc);
        }
        platform::CederOuArreterParPas();
    }
    if (aTrier) {
        fmpz_mpoly_sort_terms(r, cc);
        fmpz_mpoly_combine_like_terms(r, cc);
    }
    for (uint32_t g = 0; g < suites && g < kSuitesEnOrdre; ++g) {
        if (fmpz_mpoly_is_zero(enOrdre[g], cc)) continue;
        if (fmpz_mpoly_is_zero(r, cc)) ModuleMemoirePolynomes::gEchanger(r, enOrdre[g], cc);
        else fmpz_mpoly_add(r, r, enOrdre[g], cc);
        platform::CederOuArreterParPas();
    }
    // The result is kept (a reading's numerator): without the room its growth left.
    if (r->alloc > r->length) fmpz_mpoly_realloc(r, r->length, cc);
}

namespace {

// Whether every term of p holds the variable at position u.
bool ToutTermeAvecJ(const fmpz_mpoly_t p, slong u, const fmpz_mpoly_ctx_struct* ctx) {
    const slong n = fmpz_mpoly_length(p, ctx);
    for (slong t = 0; t < n; ++t)
        if (fmpz_mpoly_get_term_var_exp_ui(p, t, u, ctx) == 0) return false;
    return n > 0;
}

} // namespace

std::vector<slong> CFractionExacte::Substitution::Degres(const CFractionExacte& f) const {
    const fmpz_mpoly_ctx_struct* cs = source_->ctx;
    const auto nvs = static_cast<size_t>(fmpz_mpoly_ctx_nvars(cs));
    std::vector<slong> dn(nvs), dd(nvs), d(nvs, 0);
    fmpz_mpoly_degrees_si(dn.data(), f.num, cs);
    fmpz_mpoly_degrees_si(dd.data(), f.den, cs);
    for (const auto& x : d_->remplacees) {
        const auto i = static_cast<size_t>(x.source);
        d[i] = std::max<slong>({dn[i], dd[i], 0});
    }
    return d;
}

std::shared_ptr<const CFractionExacte::Substitution::DenominateurRemplace>
CFractionExacte::Substitution::Denominateur(const CFractionExacte& f, const std::vector<slong>& d,
                                            PolynomesPartages* partages) const {
    const fmpz_mpoly_ctx_struct* cs = source_->ctx;
    const fmpz_mpoly_ctx_struct* cc = cible_->ctx;
    // Replaced once: the other threads that need it wait for it.
    std::unique_lock<std::mutex> verrou(d_->verrou);
    for (;;) {
        std::shared_ptr<DenominateurRemplace> entree;
        for (const auto& e : d_->denominateurs)
            if (e->degres == d && fmpz_mpoly_equal(e->source.p, f.den, cs)) entree = e;
        if (!entree) break;
        d_->denominateurFait.wait(verrou, [&entree] { return entree->pret || entree->abandonne; });
        if (entree->pret) return entree;
        // Given up where it was being made: made here.
    }
    // Listed first, with a copy of the source's polynomial, then made without the lock.
    auto e = std::make_shared<DenominateurRemplace>(cs);
    {
        ModuleMemoirePolynomes::Sorties copie{e->source.p};
        fmpz_mpoly_set(e->source.p, f.den, cs);
    }
    e->degres = d;
    if (d_->denominateurs.size() >= Donnees::kDenominateursGardes) d_->denominateurs.pop_front();
    d_->denominateurs.push_back(e);
    verrou.unlock();
    // Without imaginary unit no term holds a power of j.
    ulong puissanceJ = d_->unite >= 0 ? ~0ul : 0;
    bool negatif = false;
    std::shared_ptr<const DenominateurCommun> fait;
    try {
        Poly den(cc);
        Remplacer(f.den, d, den.p, puissanceJ, partages);
        if (!fmpz_mpoly_is_zero(den.p, cc)) {
            // Kept leading with a positive coefficient, as the lowest terms of the
            // fractions over it have their den: they then share it (a den of negative
            // leading coefficient gives each of them a copy of its own, and a gcd to
            // find). Each numerator is negated with it: the fraction is the same.
            negatif = fmpz_sgn(fmpz_mpoly_leadcoeff(den.p)) < 0;
            if (negatif) fmpz_mpoly_neg(den.p, den.p, cc);
            fait = std::make_shared<const DenominateurCommun>(cible_, den.p, DenominateurCommun::PrendreTermes{});
        }
    } catch (...) {
        std::lock_guard<std::mutex> garde(d_->verrou);
        e->abandonne = true;
        auto& l = d_->denominateurs;
        l.erase(std::remove(l.begin(), l.end(), e), l.end());
        d_->denominateurFait.notify_all();
        throw;
    }
    verrou.lock();
    e->cible = std::move(fait);
    e->nul = !e->cible;
    e->puissanceJ = puissanceJ;
    e->oppose = negatif;
    e->pret = true;
    d_->denominateurFait.notify_all();
    return e;
}

void CFractionExacte::Substitution::Remplacer(const fmpz_mpoly_t p, const std::vector<slong>& d, fmpz_mpoly_t r,
                                              ulong& puissanceJ, PolynomesPartages* partages) const {
    const fmpz_mpoly_ctx_struct* cs = source_->ctx;
    const fmpz_mpoly_ctx_struct* cc = cible_->ctx;
    if (partages == nullptr) {
        d_->Remplacer(p, d, cs, cc, r, puissanceJ);
        return;
    }
    using Entree = PolynomesPartages::Donnees::Entree;
    PolynomesPartages::Donnees& l = *partages->d_;
    // p is an entry's polynomial, or its opposite (the fractions' lowest terms choose
    // their signs each): the replacement of -p is the opposite of p's.
    bool oppose = false;
    auto meme = [&p, &oppose, cs](const Entree& e) {
        if (e.source.p->length != p->length) return false;
        if (fmpz_mpoly_equal(e.source.p, p, cs)) {
            oppose = false;
            return true;
        }
        oppose = fraction_exacte::Opposes(e.source.p, p, cs);
        return oppose;
    };
    std::unique_lock<std::mutex> verrou(l.verrou);
    std::shared_ptr<const Entree> faite;
    for (;;) {
        std::shared_ptr<const Entree> entree;
        for (const auto& e : l.entrees)
            if (e->degres == d && meme(*e)) {
                entree = e;
                break;
            }
        if (!entree) break;
        l.fait.wait(verrou, [&entree] { return entree->pret || entree->abandonne; });
        if (entree->pret) {
            faite = std::move(entree);
            break;
        }
        // Given up where it was being made: made here.
    }
    if (!faite) {
        oppose = false;
        auto e = std::make_shared<Entree>(cs, cc);
        {
            ModuleMemoirePolynomes::Sorties copie{e->source.p};
            fmpz_mpoly_set(e->source.p, p, cs);
        }
        e->degres = d;
        e->puissanceJ = puissanceJ;
        l.entrees.push_back(e);
        verrou.unlock();
        try {
            d_->Remplacer(p, d, cs, cc, e->resultat.p, e->puissanceJ);
        } catch (...) {
            std::lock_guard<std::mutex> garde(l.verrou);
            e->abandonne = true;
            l.entrees.erase(std::remove(l.entrees.begin(), l.entrees.end(), e), l.entrees.end());
            l.fait.notify_all();
            throw;
        }
        verrou.lock();
        e->pret = true;
        l.fait.notify_all();
        faite = std::move(e);
    }
    verrou.unlock();
    // Made, it is no longer written: copied without the lock.
    {
        ModuleMemoirePolynomes::Sorties copie{r};
        if (oppose) fmpz_mpoly_neg(r, faite->resultat.p, cc);
        else fmpz_mpoly_set(r, faite->resultat.p, cc);
    }
    puissanceJ = std::min(puissanceJ, faite->puissanceJ);
    ++l.copies;
}

void CFractionExacte::Substitution::PreparerDenominateur(const CFractionExacte& f, PolynomesPartages* partages) const {
    if (f.GetContexte() != source_ || f.EstNulle()) return;
    (void)Denominateur(f, Degres(f), partages);
}

std::optional<CFractionExacte> CFractionExacte::Substitution::Appliquer(const CFractionExacte& f, int* placement,
                                                                       PolynomesPartages* partages) const {
    if (placement) *placement = 0;
    if (f.GetContexte() != source_) return std::nullopt;
    const fmpz_mpoly_ctx_struct* cc = cible_->ctx;
    CFractionExacte r(cible_);
    if (f.EstNulle()) return r;
    const std::vector<slong> d = Degres(f);
    // Without imaginary unit no term holds a power of j.
    const ulong sansJ = d_->unite >= 0 ? ~0ul : 0;
    // The numerator first, without any lock: the threads that replace fractions over
    // the same denominator at once make their numerators side by side while one of
    // them replaces the denominator (the least power of j is the least of both).
    Poly num(cc);
    ulong puissanceJNum = sansJ;
    Remplacer(f.num, d, num.p, puissanceJNum, partages);
    const std::shared_ptr<const DenominateurRemplace> entree = Denominateur(f, d, partages);
    if (entree->nul) return std::nullopt;
    const std::shared_ptr<const DenominateurCommun> commun = entree->cible;
    ulong puissanceJ = entree->puissanceJ;
    const bool oppose = entree->oppose;
    puissanceJ = std::min(puissanceJ, puissanceJNum);
    if (oppose) fmpz_mpoly_neg(num.p, num.p, cc);
    const bool numAvecJ = placement && d_->unite >= 0 && ToutTermeAvecJ(num.p, d_->unite, cc);
    r.PrendreQuotient(num.p, *commun);
    if (placement) {
        // The reading of the trees divides num and den by j^m, m the power of j that
        // all their terms share before the reduction, and chooses no sign: its
        // denominator is den replaced, D', over the reduction of j^m. r's is D' over
        // the gcd of num and den replaced (up to its sign: r's leading coefficient is
        // positive), a monomial of positive coefficient that holds j when every term
        // of both does.
        const ulong m = puissanceJ == ~0ul ? 0 : puissanceJ;
        const int signe = oppose ? 2 : 0;
        const int dansPgcd = numAvecJ && ToutTermeAvecJ(commun->Polynome(), d_->unite, cc) ? 1 : 0;
        *placement = (signe + dansPgcd + 4 - static_cast<int>(m % 4)) % 4;
    }
    return r;
}

bool fraction_exacte::Opposes(const fmpz_mpoly_struct* p, const fmpz_mpoly_struct* q, const fmpz_mpoly_ctx_struct* ctx) {
    const slong n = fmpz_mpoly_length(p, ctx);
    if (n != fmpz_mpoly_length(q, ctx) || n == 0) return false;
    for (slong k = 0; k < n; ++k)
        if (fmpz_cmpabs(p->coeffs + k, q->coeffs + k) != 0 || fmpz_sgn(p->coeffs + k) == fmpz_sgn(q->coeffs + k))
            return false;
    if (p->bits == q->bits) {
        const auto mots = static_cast<size_t>(mpoly_words_per_exp(p->bits, ctx->minfo) * n);
        return std::memcmp(p->exps, q->exps, sizeof(ulong) * mots) == 0;
    }
    const auto nv = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
    std::vector<ulong> ep(nv), eq(nv);
    for (slong k = 0; k < n; ++k) {
        fmpz_mpoly_get_term_exp_ui(ep.data(), p, k, ctx);
        fmpz_mpoly_get_term_exp_ui(eq.data(), q, k, ctx);
        if (ep != eq) return false;
    }
    return true;
}

// p times j^k (k odd), j at position u of the context, every power of j in p 0 or 1:
// j·(a + j·b) = -b + j·a, and -j times it is its opposite.
void fraction_exacte::ProduitParPuissanceImpaireDeJ(fmpz_mpoly_t p, int k, slong u, const fmpz_mpoly_ctx_struct* ctx) {
    const auto nv = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
    std::vector<ulong> e(nv);
    PolynomeLocal r(ctx);
    EntierLocal entier;
    ModuleMemoirePolynomes::Sorties sorties{{r.p}, {entier.c}};
    const slong n = fmpz_mpoly_length(p, ctx);
    for (slong t = 0; t < n; ++t) {
        fmpz_mpoly_get_term_exp_ui(e.data(), p, t, ctx);
        fmpz_mpoly_get_term_coeff_fmpz(entier.c, p, t, ctx);
        ulong& q = e[static_cast<size_t>(u)];
        // j·j^q: j^(q + 1), with j^2 = -1.
        if (q == 1) fmpz_neg(entier.c, entier.c);
        q = 1 - q;
        if (k == 3) fmpz_neg(entier.c, entier.c);
        fmpz_mpoly_push_term_fmpz_ui(r.p, entier.c, e.data(), ctx);
        platform::CederOuArreterParPas();
    }
    fmpz_mpoly_sort_terms(r.p, ctx);
    ModuleMemoirePolynomes::gEchanger(p, r.p, ctx);
}

PFractionFP CFractionExacte::Substitution::FractionFPPlacee(const CFractionExacte& f, int placement,
                                                            Formes* formes) const {
    const fmpz_mpoly_ctx_struct* ctx = cible_->ctx;
    CAssertion::CodeCorrect(f.GetContexte() == cible_ && placement >= 0 && placement < 4 &&
                                (placement % 2 == 0 || d_->unite >= 0),
                            CodeAssertion::kPrecondition);
    // A constant denominator goes into the numerator, whatever its sign.
    if (placement == 2 && fmpz_mpoly_is_fmpz(f.den, ctx)) placement = 0;
    if (placement == 0) return f.FractionFP(formes);
    CFractionExacte g(f);
    g.DenPropre();
    {
        ModuleMemoirePolynomes::Sorties sorties{g.num, g.den};
        for (fmpz_mpoly_struct* p : {g.num, g.den}) {
            if (placement == 2) fmpz_mpoly_neg(p, p, ctx);
            else fraction_exacte::ProduitParPuissanceImpaireDeJ(p, placement, d_->unite, ctx);
        }
    }
    return g.FractionFP(formes);
}
