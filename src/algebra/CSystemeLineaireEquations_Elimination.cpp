#include "algebra/CSystemeLineaireEquations.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "algebra/CArbresDeFormes.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CSystemeLineaireEquations_Commun.h"
#include "algebra/CSystemeLineaireEquations_Polynomes.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "algebra/ModuleExpAlgFractions.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;
using namespace systeme_lineaire;

// -------------------------------------------------------------------- elimination
//
// The elimination works on integer polynomials (FLINT's, through CFractionExacte):
// each equation is multiplied by the lcm of its denominators, then eliminated
// without fractions, and each result is put in lowest terms once, at the end, so
// that equal values have equal representations whatever the order of the steps.
// The choices are those of the Gauss-Jordan elimination (the unknowns, the pivots,
// the exchanges, the zero tests), made on the entries that the fraction-free
// elimination would hold: minors of the cleared matrix, computed by expansion
// (Mineurs), whose cofactors then give the columns of the inverse; for a sparser
// matrix, or beyond a limit of minors, the columns of the adjugate come from a
// frontal expansion (DeveloppementFrontal), which needs no choice (the unknowns and
// the equations keep their order); or the row operations themselves are recorded
// (the forward steps, each rows below its pivot, and the pivot rows), and a column of
// the inverse is the recorded steps applied to a column of the identity, then a back
// substitution. Any way the columns are computed for the right-hand sides that are
// present, and for the others only when the inverse is listed.
//
// Phases of Diagonalisation: 1 the fractions of the entries, 2 the equations
// cleared of their denominators, 3 the elimination (for each step the unknown, the
// pivot, the step; none by frontal expansion), 4 the columns of the inverse that the
// formulas need and the solution, 5 the formulas (1 and 2 in the file _Nettoyage, 5
// in _Formules).

namespace {

using ArbresDeFormes = CArbresDeFormes;

// (p·a - m·b) / q, each of a, m, b possibly absent (zero); absent when the result is
// zero. The division is exact (the fraction-free elimination's identity).
PolynomeOpt Combinaison(const Polynome& p, const PolynomeOpt& a, const PolynomeOpt& m, const PolynomeOpt& b,
                        const Polynome& q, const fmpz_mpoly_ctx_struct* ctx, const BudgetMemoire* budget) {
    const bool avecA = a.has_value(), avecMB = m && b;
    if (!avecA && !avecMB) return std::nullopt;
    Polynome r(ctx);
    ModuleMemoirePolynomes::Sorties sortie{r.p};
    if (avecA) ProduitParBlocs(r.p, p.p, a->p, ctx, budget);
    if (avecMB) {
        Polynome t(ctx);
        ModuleMemoirePolynomes::Sorties produit{t.p, r.p};
        ProduitParBlocs(t.p, m->p, b->p, ctx, budget);
        fmpz_mpoly_sub(r.p, r.p, t.p, ctx);
    }
    if (r.EstNul()) return std::nullopt;
    if (!q.EstUn()) {
        const int exacte = fmpz_mpoly_divides(r.p, r.p, q.p, ctx);
        CAssertion::CodeCorrect(exacte != 0, CodeAssertion::kPrecondition);
    }
    return r;
}

// One step of the elimination: rows exchanged, then every row r below k replaced by
// (pivot·row_r - a(r, k)·row_k) / previous pivot. Row k, the pivot's, is kept as it
// stands at the step for the back substitution.
struct EtapeElimination {
    size_t echange;  // row exchanged with row k before the step (k for none)
    Polynome pivot;
    // a(r, k) before the step as row r held it, at step tenue[r]: the true a(r, k) is
    // multiplicateurs[r]·p_(k-1) / p_tenue[r].
    std::vector<PolynomeOpt> multiplicateurs;
    std::vector<long> tenue;
    // The pivot row's entries beyond the pivot, after step k - 1: (unknown, entry),
    // the unknown taken by its first index during the elimination, by its final
    // position once the elimination is over.
    std::vector<std::pair<size_t, Polynome>> ligne;
};


// Phase 3, first the unknown of step k: the one with the most empty entries in the
// remaining equations, exchanged with x(k); false (errExp 110) when an unknown is in
// none of them.
bool ChoisirInconnue(CSystemeLineaireEquations& s, SystemeNettoye& t, int k) {
    const int n = s.nbInconnues;
    int garde = k;
    int compteMax = 0;
    for (int p = k; p <= n; ++p) {
        int compte = 0;
        for (int q = k; q <= n; ++q)
            if (!t.a[Z(p)][Z(q)]) ++compte;
        if (compte > compteMax) {
            compteMax = compte;
            garde = p;
        }
    }
    if (compteMax == n - k + 1) {
        errExp = kTropDInconnues;
        return false;
    }
    if (compteMax >= 1 && garde != k) {
        const size_t zk = Z(k), zp = Z(garde);
        std::swap(t.a[zk], t.a[zp]);
        std::swap(t.inconnue[zk], t.inconnue[zp]);
        std::swap(s.m[zk], s.m[zp]);
        std::swap(s.x[zk], s.x[zp]);
        s.x[zk]->index = k;
        s.x[zp]->index = garde;
    }
    return true;
}

// The pivot of step t (from 0), 1 for t = -1.
const Polynome& PivotEtape(const std::vector<EtapeElimination>& etapes, const Polynome& un, long t) {
    return t < 0 ? un : etapes[static_cast<size_t>(t)].pivot;
}

// Then the pivot of step k: the present entry of least complexity, the lowest
// equation on a tie. The entry of the system as given is a(r, k) over
// echelle_r·(previous pivot), put in lowest terms only when there is a choice; with
// the row held at step t, a(r, k) = held·p_(k-1) / p_t, that is held over
// echelle_r·p_t.
int ChoisirPivot(const SystemeNettoye& t, const std::vector<EtapeElimination>& etapes, const Polynome& un, int k,
                 int n) {
    const fmpz_mpoly_ctx_struct* ctx = t.Ctx();
    const size_t zk = Z(k);
    int candidats = 0, seul = 0;
    for (int r = k; r <= n; ++r)
        if (t.a[zk][Z(r)]) {
            ++candidats;
            seul = r;
        }
    if (candidats <= 1) return seul;
    int pivot = 0;
    int32_t complexiteMin = 0;
    for (int r = k; r <= n; ++r) {
        const auto& e = t.a[zk][Z(r)];
        if (!e) continue;
        Polynome d(ctx);
        ModuleMemoirePolynomes::Sorties sortie{d.p};
        fmpz_mpoly_mul(d.p, t.echelles[Z(r)].p, PivotEtape(etapes, un, t.derniere[Z(r)]).p, ctx);
        Exacte f(t.contexte);
        f.AffecterQuotient(e->p, d.p);
        const int32_t c = f.Complexite();
        if (pivot == 0 || c < complexiteMin) {
            pivot = r;
            complexiteMin = c;
        }
    }
    return pivot;
}

// p·h / q, exact.
void Reechelonner(Polynome& h, const Polynome& p, const Polynome& q, const fmpz_mpoly_ctx_struct* ctx,
                  const BudgetMemoire* budget) {
    ModuleMemoirePolynomes::Sorties sortie{h.p};
    {
        Polynome produit(ctx);
        ModuleMemoirePolynomes::Sorties sortieProduit{produit.p};
        ProduitParBlocs(produit.p, h.p, p.p, ctx, budget);
        ModuleMemoirePolynomes::gEchanger(h.p, produit.p, ctx);
    }
    if (!q.EstUn()) {
        const int exacte = fmpz_mpoly_divides(h.p, h.p, q.p, ctx);
        CAssertion::CodeCorrect(exacte != 0, CodeAssertion::kPrecondition);
    }
}

// Then the step itself: the pivot's equation brought to row k, and column k
// eliminated from every row below. A row r whose entry a(r, k) is zero is left as
// it is (its rescaling is deferred, see derniere); a row held at step t is combined
// as (p_k·held - held(r, k)·row_k) / p_t, which is its value after step k, and the
// multiplier recorded is held(r, k) with its step t. The rows above are not
// touched: the back substitution does their share.
EtapeElimination EliminerColonne(CSystemeLineaireEquations& s, SystemeNettoye& t, int k, int pivot,
                                 const std::vector<EtapeElimination>& etapes, const Polynome& un1,
                                 const BudgetMemoire* budget) {
    const fmpz_mpoly_ctx_struct* ctx = t.Ctx();
    const size_t un = t.a.size(), zk = Z(k);
    const long lk = static_cast<long>(zk);
    EtapeElimination etape{zk, Polynome(ctx), std::vector<PolynomeOpt>(un), std::vector<long>(un, lk - 1), {}};
    if (pivot != k) {
        const size_t zr = Z(pivot);
        for (size_t c = 0; c < un; ++c) std::swap(t.a[c][zk], t.a[c][zr]);
        std::swap(s.numeroEquation[zk], s.numeroEquation[zr]);
        std::swap(t.echelles[zk], t.echelles[zr]);
        std::swap(t.derniere[zk], t.derniere[zr]);
        etape.echange = zr;
    }
    const Polynome& precedent = PivotEtape(etapes, un1, lk - 1);
    // The pivot row brought to its value after step k - 1 (which it keeps at step k).
    if (t.derniere[zk] != lk - 1) {
        const Polynome& q = PivotEtape(etapes, un1, t.derniere[zk]);
        for (size_t c = zk; c < un; ++c)
            if (t.a[c][zk]) Reechelonner(*t.a[c][zk], precedent, q, ctx, budget);
    }
    t.derniere[zk] = lk;
    etape.pivot = *t.a[zk][zk];
    for (size_t r = zk + 1; r < un; ++r) {
        if (!t.a[zk][r]) continue;
        const Polynome& q = PivotEtape(etapes, un1, t.derniere[r]);
        for (size_t c = zk + 1; c < un; ++c)
            t.a[c][r] = Combinaison(etape.pivot, t.a[c][r], t.a[zk][r], t.a[c][zk], q, ctx, budget);
        etape.tenue[r] = t.derniere[r];
        etape.multiplicateurs[r] = std::move(t.a[zk][r]);
        t.a[zk][r].reset();
        t.derniere[r] = lk;
    }
    // The pivot row is read no more.
    for (size_t c = zk + 1; c < un; ++c)
        if (t.a[c][zk]) {
            etape.ligne.emplace_back(t.inconnue[c], std::move(*t.a[c][zk]));
            t.a[c][zk].reset();
        }
    return etape;
}

} // namespace

// The resolution's record. Three ways give the same results (each one in lowest
// terms, so independent of the way):
//
// - by minors (systems of up to 64 unknowns whose minors stay few): the choices of
//   the elimination (unknowns, pivots, exchanges, zero tests) are made on the entries
//   that the fraction-free elimination would hold, which are minors of the cleared
//   matrix C (Sylvester's identity), computed by expansion (Mineurs); the columns of
//   the inverse come from the cofactors of C: with C = diag(echelles)·A,
//   A⁻¹(u, j) = (-1)^(u+j)·echelle_j·M(j, u) / det C, M(j, u) the minor without
//   equation j and unknown u;
// - by the recorded row operations: fraction-free elimination on C. Step k (pivot
//   p_k, previous pivot p_(k-1), 1 before the first) replaces every row r below k by
//   (p_k·row_r - a(r, k)·row_k) / p_(k-1), a division that is exact (Sylvester's
//   identity); the rows below k then hold what the Gauss-Jordan steps would give
//   them, so the choices are the same. D = p_(n-1) is the determinant of C up to its
//   sign. Applied to a vector v, the steps and the back substitution over the pivot
//   rows give D·C⁻¹·v;
// - by frontal expansion (DeveloppementFrontal): the columns of adj(C) = det C·C⁻¹
//   for the rows that the right-hand sides need, so A⁻¹(u, j) = echelle_j·adj(C)(u, j)
//   / det C; no choice is made, the results (each in lowest terms) being the same
//   in any order, and no row operation forms a combination of the large minors.
//
// Any way a column of the inverse is y / D, y and D polynomials, and the only gcds
// are those that put each result in lowest terms.
struct CSystemeLineaireEquations::Elimination {
    Exacte::PContexte contexte;
    std::vector<Polynome> echelles;  // per equation, in the equations' first order
    std::vector<bool> colonneFaite;
    // The columns of the inverse computed by the resolution, their trees not built
    // yet (an empty line for a column not computed).
    std::vector<LigneExacte> colonnes;
    // By the recorded row operations.
    std::vector<EtapeElimination> etapes;
    // By minors: the cleared matrix in the first order, its minors, the unknown (in
    // the first order) at each position, and det C.
    MatricePolynomes nettoyee;
    std::unique_ptr<Mineurs> mineurs;
    std::vector<size_t> inconnueA;
    PolynomeOpt determinant;
    // By frontal expansion: the columns of adj(C) computed so far (by unknown in the
    // first order; an empty line for a row not computed, or whose column the
    // numerators took), with the budget that the expansion keeps to and the rows that
    // have a right-hand side.
    std::unique_ptr<BudgetMemoire> budget;
    std::vector<bool> avecSecondMembre;
    std::unique_ptr<DeveloppementFrontal> frontal;
    mutable std::vector<std::vector<PolynomeOpt>> adjointe;
    // The forms of the denominators converted so far.
    std::shared_ptr<Exacte::Formes> formes;
    // The determinant as the common denominator of the inverse's entries, once the
    // elimination is done (its opposite, when `determinantOppose`, so that its leading
    // coefficient is positive).
    std::shared_ptr<const Exacte::DenominateurCommun> determinantCommun;
    bool determinantOppose = false;
    // The numerators y of the columns for the right-hand sides that are present, when
    // their fractions are left until read (an empty line for the others).
    std::vector<std::vector<PolynomeOpt>> numerateurs;
    // The column read from the solution instead (see DonneesFormules), and its
    // right-hand side.
    size_t colonneDeLaSolution = DonneesFormules::kAucune;
    std::optional<Exacte> secondMembreDeLaColonne;
    // Once the formulas are written, what they and the inverse's entries are built
    // from (the columns move there).
    std::shared_ptr<DonneesFormules> donnees;

    const fmpz_mpoly_ctx_struct* Ctx() const { return contexte->ctx; }
    const Polynome& Determinant() const { return mineurs || frontal ? *determinant : etapes.back().pivot; }
    size_t Taille() const { return echelles.size(); }

    // D·C⁻¹·v, v given in the equations' first order, the result by unknown.
    //
    // The recorded steps are applied to v below each pivot row, then the unknowns
    // come from the last one up: with v'_r and a'(r, c) row r as it stood at its
    // step, p_r·x_r + Σ a'(r, c)·x_c = v'_r (c after r), so that y = D·x is
    //   y_r = (D·v'_r - Σ a'(r, c)·y_c) / p_r,
    // a polynomial (Cramer) and an exact division. The products are those of the
    // pivot rows' short entries with the results, not of the determinant with
    // every row, as the same steps carried on above the pivots would form.
    //
    // A row that a step leaves alone (its multiplier or the pivot row's entry is
    // zero) is only rescaled by p_k / p_(k-1); the rescalings telescope, so each row
    // keeps the step t of its last change, its value after step k being
    // v_r·p_k / p_t, and is brought up to date only when a step changes it.
    std::vector<PolynomeOpt> Appliquer(std::vector<PolynomeOpt> v) const {
        const fmpz_mpoly_ctx_struct* ctx = Ctx();
        const size_t n = etapes.size();
        Polynome un(ctx);
        {
            ModuleMemoirePolynomes::Sorties sortie{un.p};
            fmpz_mpoly_one(un.p, ctx);
        }
        auto pivot = [&](long t) -> const Polynome& { return t < 0 ? un : etapes[static_cast<size_t>(t)].pivot; };
        std::vector<long> derniere(n, -1);
        // v_r brought to its value after step k: v_r·p_k / p_t.
        auto aJour = [&](size_t r, long k) {
            if (derniere[r] == k || !v[r]) {
                derniere[r] = k;
                return;
            }
            CAssertion::CodeCorrect(derniere[r] < k, CodeAssertion::kPrecondition);
            Reechelonner(*v[r], pivot(k), pivot(derniere[r]), ctx, nullptr);
            derniere[r] = k;
        };
        for (size_t k = 0; k < n; ++k) {
            const EtapeElimination& e = etapes[k];
            const auto lk = static_cast<long>(k);
            if (e.echange != k) {
                std::swap(v[k], v[e.echange]);
                std::swap(derniere[k], derniere[e.echange]);
            }
            // v'_k.
            aJour(k, lk - 1);
            if (!v[k]) continue;
            // Row r is combined at the step t that its multiplier was held at (v_r
            // changes only when the row does, so it holds a step no later than t):
            // (p_k·v_r - held(r, k)·v_k) / p_t, v_r and v_k at steps t and k - 1.
            for (size_t r = k + 1; r < n; ++r) {
                if (!e.multiplicateurs[r]) continue;
                aJour(r, e.tenue[r]);
                v[r] = Combinaison(e.pivot, v[r], e.multiplicateurs[r], v[k], pivot(e.tenue[r]), ctx, nullptr);
                derniere[r] = lk;
            }
        }
        std::vector<PolynomeOpt> y(n);
        if (n == 0) return y;
        const Polynome& d = etapes.back().pivot;
        y[n - 1] = std::move(v[n - 1]);
        Polynome produit(ctx);
        for (size_t r = n - 1; r-- > 0;) {
            Polynome somme(ctx);
            ModuleMemoirePolynomes::Sorties sorties{somme.p, produit.p};
            if (v[r]) ProduitParBlocs(somme.p, d.p, v[r]->p, ctx, nullptr);
            for (const auto& [c, a] : etapes[r].ligne) {
                if (!y[c]) continue;
                ProduitParBlocs(produit.p, a.p, y[c]->p, ctx, nullptr);
                fmpz_mpoly_sub(somme.p, somme.p, produit.p, ctx);
            }
            if (somme.EstNul()) continue;
            if (!etapes[r].pivot.EstUn()) {
                const int exacte = fmpz_mpoly_divides(somme.p, somme.p, etapes[r].pivot.p, ctx);
                CAssertion::CodeCorrect(exacte != 0, CodeAssertion::kPrecondition);
            }
            y[r] = std::move(somme);
            platform::Cede();
        }
        return y;
    }

    // y for column j of the inverse (its entries y / D, by unknown position).
    std::vector<PolynomeOpt> Numerateurs(size_t j) const {
        const size_t n = Taille();
        if (frontal) {
            // The adjugate's column is y's own from here (a later read computes it
            // again): with the scale 1 its entries become y's, not copied.
            AdjointeDe(j);
            std::vector<PolynomeOpt> z = std::move(adjointe[j]);
            adjointe[j].clear();
            const bool echelleUn = echelles[j].EstUn();
            std::vector<PolynomeOpt> y(n);
            for (size_t position = 0; position < n; ++position) {
                const size_t u = inconnueA[position];
                if (!z[u]) continue;
                if (echelleUn) {
                    y[position].emplace(std::move(*z[u]));
                } else {
                    y[position].emplace(Ctx());
                    ProduitParBlocs(y[position]->p, z[u]->p, echelles[j].p, Ctx(), nullptr);
                }
                z[u].reset();
            }
            return y;
        }
        if (!mineurs) {
            std::vector<PolynomeOpt> v(n);
            v[j] = echelles[j];
            return Appliquer(std::move(v));
        }
        const Mineurs::Masque tous = Tous(n);
        std::vector<PolynomeOpt> y(n);
        for (size_t position = 0; position < n; ++position) {
            const size_t u = inconnueA[position];
            const PolynomeOpt& cofacteur = mineurs->Mineur(tous & ~Bit(j), tous & ~Bit(u));
            if (!cofacteur) continue;
            y[position].emplace(Ctx());
            ModuleMemoirePolynomes::Sorties sortie{y[position]->p};
            fmpz_mpoly_mul(y[position]->p, cofacteur->p, echelles[j].p, Ctx());
            if ((u + j) % 2 == 1) fmpz_mpoly_neg(y[position]->p, y[position]->p, Ctx());
        }
        return y;
    }

    // Column j of adj(C), by frontal expansion (computed once).
    const std::vector<PolynomeOpt>& AdjointeDe(size_t j) const {
        if (adjointe[j].empty()) adjointe[j] = frontal->ColonneAdjointe(j);
        return adjointe[j];
    }

    // The entries y / D in lowest terms.
    LigneExacte Fractions(const std::vector<PolynomeOpt>& y) const {
        LigneExacte f(y.size());
        for (size_t k = 0; k < y.size(); ++k) {
            if (!y[k]) continue;
            f[k].emplace(contexte);
            if (!determinantCommun) {
                f[k]->AffecterQuotient(y[k]->p, Determinant().p);
            } else if (determinantOppose) {
                Polynome oppose(Ctx());
                {
                    ModuleMemoirePolynomes::Sorties sortie{oppose.p};
                    fmpz_mpoly_neg(oppose.p, y[k]->p, Ctx());
                }
                f[k]->AffecterQuotient(oppose.p, *determinantCommun);
            } else {
                f[k]->AffecterQuotient(y[k]->p, *determinantCommun);
            }
        }
        return f;
    }

    // Column c of the inverse (its entries for the unknowns 1..n), as exact fractions:
    // the inverse of A = diag(echelles)⁻¹·C is C⁻¹·diag(echelles).
    LigneExacte Colonne(size_t c) const { return Fractions(Numerateurs(c)); }

    // Phase 3 by the recorded row operations: the n steps; false with errExp 110 or
    // 111 when the system has no unique solution.
    bool Eliminer(CSystemeLineaireEquations& s, SystemeNettoye& t) {
        const int n = s.nbInconnues;
        Polynome un(Ctx());
        {
            ModuleMemoirePolynomes::Sorties sortie{un.p};
            fmpz_mpoly_one(un.p, Ctx());
        }
        for (int k = 1; k <= n; ++k) {
            int pivot = n;
            if (k < n) {
                if (!ChoisirInconnue(s, t, k)) return false;
                pivot = ChoisirPivot(t, etapes, un, k, n);
            } else if (!t.a[Z(n)][Z(n)]) {
                errExp = kSystemeSingulier;
                return false;
            }
            EtapeElimination etape = EliminerColonne(s, t, k, pivot, etapes, un, budget.get());
            etapes.push_back(std::move(etape));
            platform::Cede();
        }
        // The pivot rows' unknowns by their final positions.
        std::vector<size_t> position(t.inconnue.size());
        for (size_t p = 0; p < t.inconnue.size(); ++p) position[t.inconnue[p]] = p;
        for (auto& e : etapes)
            for (auto& entree : e.ligne) entree.first = position[entree.first];
        colonneFaite.assign(static_cast<size_t>(n), false);
        return true;
    }

    static Mineurs::Masque Bit(size_t i) { return Mineurs::Masque{1} << i; }
    static Mineurs::Masque Tous(size_t n) { return n >= 64 ? ~Mineurs::Masque{0} : Bit(n) - 1; }

    // Phase 3 by minors: the same choices, on the entries that the row operations
    // would give; 1 done, 0 failed (errExp 110 or 111), -1 the minors too many.
    int EliminerParMineurs(CSystemeLineaireEquations& s, const SystemeNettoye& t, size_t limite) {
        const int n = s.nbInconnues;
        const fmpz_mpoly_ctx_struct* ctx = Ctx();
        nettoyee = t.a;
        mineurs = std::make_unique<Mineurs>(nettoyee, ctx, limite);
        inconnueA.resize(static_cast<size_t>(n));
        for (size_t u = 0; u < inconnueA.size(); ++u) inconnueA[u] = u;
        auto ligneA = [&s](int position) { return Z(s.numeroEquation[Z(position)]); };
        // The entry (equation q, unknown p) after k - 1 steps: the minor of the rows at
        // positions 1..k-1 and q and the columns 1..k-1 and p, taken in that order.
        std::vector<size_t> lignes, colonnes;
        auto entree = [&](int k, int q, int p, int* signe) -> const PolynomeOpt& {
            lignes.clear();
            colonnes.clear();
            for (int i = 1; i < k; ++i) {
                lignes.push_back(ligneA(i));
                colonnes.push_back(inconnueA[Z(i)]);
            }
            lignes.push_back(ligneA(q));
            colonnes.push_back(inconnueA[Z(p)]);
            Mineurs::Masque L = 0, K = 0;
            for (size_t i : lignes) L |= Bit(i);
            for (size_t c : colonnes) K |= Bit(c);
            if (signe) *signe = SigneTri(lignes) * SigneTri(colonnes);
            return mineurs->Mineur(L, K);
        };
        auto signe = [ctx](const Polynome& p, int sg) {
            Polynome r(p);
            ModuleMemoirePolynomes::Sorties sortie{r.p};
            if (sg < 0) fmpz_mpoly_neg(r.p, r.p, ctx);
            return r;
        };
        Polynome precedent(ctx);
        {
            ModuleMemoirePolynomes::Sorties sortie{precedent.p};
            fmpz_mpoly_one(precedent.p, ctx);
        }
        for (int k = 1; k <= n; ++k) {
            const size_t zk = Z(k);
            int pivot = n;
            if (k < n) {
                // The unknown with the most empty entries in the remaining equations.
                int garde = k, compteMax = 0;
                for (int p = k; p <= n; ++p) {
                    int compte = 0;
                    for (int q = k; q <= n; ++q)
                        if (!entree(k, q, p, nullptr)) ++compte;
                    if (mineurs->Deborde()) return -1;
                    if (compte > compteMax) {
                        compteMax = compte;
                        garde = p;
                    }
                }
                if (compteMax == n - k + 1) {
                    errExp = kTropDInconnues;
                    return 0;
                }
                if (compteMax >= 1 && garde != k) {
                    const size_t zp = Z(garde);
                    std::swap(inconnueA[zk], inconnueA[zp]);
                    std::swap(s.m[zk], s.m[zp]);
                    std::swap(s.x[zk], s.x[zp]);
                    s.x[zk]->index = k;
                    s.x[zp]->index = garde;
                }
                // The pivot: the present entry of least complexity, as a fraction of
                // the system as given, the lowest equation on a tie.
                int candidats = 0, seul = 0;
                for (int r = k; r <= n; ++r)
                    if (entree(k, r, k, nullptr)) {
                        ++candidats;
                        seul = r;
                    }
                pivot = seul;
                if (candidats > 1) {
                    pivot = 0;
                    int32_t complexiteMin = 0;
                    for (int r = k; r <= n; ++r) {
                        int sg = 1;
                        const PolynomeOpt& e = entree(k, r, k, &sg);
                        if (!e) continue;
                        Polynome d(ctx);
                        ModuleMemoirePolynomes::Sorties sortie{d.p};
                        fmpz_mpoly_mul(d.p, echelles[ligneA(r)].p, precedent.p, ctx);
                        Exacte f(contexte);
                        f.AffecterQuotient(signe(*e, sg).p, d.p);
                        const int32_t c = f.Complexite();
                        if (pivot == 0 || c < complexiteMin) {
                            pivot = r;
                            complexiteMin = c;
                        }
                    }
                }
            } else if (!entree(n, n, n, nullptr)) {
                if (mineurs->Deborde()) return -1;
                errExp = kSystemeSingulier;
                return 0;
            }
            if (mineurs->Deborde()) return -1;
            if (pivot != k) std::swap(s.numeroEquation[zk], s.numeroEquation[Z(pivot)]);
            mineurs->Choisir(ligneA(k), k - 1);
            int sg = 1;
            const PolynomeOpt& p = entree(k, k, k, &sg);
            precedent = signe(*p, sg);
            platform::Cede();
        }
        determinant = mineurs->Mineur(Tous(static_cast<size_t>(n)), Tous(static_cast<size_t>(n)));
        colonneFaite.assign(static_cast<size_t>(n), false);
        return mineurs->Deborde() ? -1 : 1;
    }

    // Phase 4: the columns of the inverse for the right-hand sides that are present,
    // kept in colonnes (minv is emptied, its trees built when it is read), and the
    // solution; false when the minors are too many (minv untouched then). With
    // y(j) / D the column j of the inverse, the solution is Σ b(j)·y(j) / D, taken
    // over B·D, B the lcm of the denominators of the b(j).
    bool ColonnesEtSolution(CSystemeLineaireEquations& s, const SystemeNettoye& t, LigneExacte& solution) {
        const fmpz_mpoly_ctx_struct* ctx = Ctx();
        const size_t un = Taille();
        std::vector<std::vector<PolynomeOpt>> y(un);
        for (size_t j = 0; j < un; ++j)
            if (t.secondMembre[j]) y[j] = Numerateurs(j);
        if (mineurs && mineurs->Deborde()) return false;
        colonnes.assign(un, LigneExacte());
        for (auto& ligne : s.minv)
            for (auto& e : ligne) e.reset();
        std::vector<const Exacte*> presents;
        for (size_t j = 0; j < un; ++j)
            if (t.secondMembre[j]) presents.push_back(&*t.secondMembre[j]);
        bool sansDenominateur = true;
        for (const Exacte* b : presents) sansDenominateur = sansDenominateur && fmpz_mpoly_is_one(b->den, ctx);
        if (sansDenominateur && !determinantCommun) {
            // The columns y(j) / D are put in lowest terms only when they are read.
            SolutionSansDenominateurs(contexte, y, t.secondMembre, Determinant(), determinantCommun,
                                      determinantOppose, solution);
            numerateurs.assign(un, {});
            // A single right-hand side b(j): y(j) / D is the solution over b(j), the
            // same fractions in lowest terms, wherever y(j) and the solution have
            // their entries at the same positions (b(j) is then not zero, nor is any
            // entry of y(j)). The column is then read from the solution, y(j) freed.
            size_t seule = un;
            for (size_t j = 0; j < un; ++j)
                if (t.secondMembre[j]) seule = presents.size() == 1 ? j : un;
            bool memesPlaces = seule < un;
            for (size_t k = 0; memesPlaces && k < un; ++k)
                memesPlaces = y[seule][k].has_value() == solution[k].has_value();
            if (memesPlaces) {
                numerateurs[seule].assign(un, std::nullopt);
                colonneDeLaSolution = seule;
                secondMembreDeLaColonne.emplace(*t.secondMembre[seule]);
            } else {
                for (size_t j = 0; j < un; ++j)
                    if (t.secondMembre[j]) numerateurs[j] = std::move(y[j]);
            }
            if (mineurs) mineurs->SansLimite();
            return true;
        }
        // Every entry of the inverse is over the determinant: its images are made once.
        if (!determinantCommun)
            determinantCommun = std::make_shared<const Exacte::DenominateurCommun>(contexte, Determinant().p);
        if (presents.size() == 1) {
            // One right-hand side b_j: x_k = minv(k, j)·b_j, the product of two
            // fractions in lowest terms, which only the cross gcds can simplify (the
            // same fraction as the sum over a common denominator below gives).
            for (size_t j = 0; j < un; ++j) {
                if (!t.secondMembre[j]) continue;
                colonnes[j] = Fractions(y[j]);
                solution.assign(un, std::nullopt);
                for (size_t k = 0; k < un; ++k) {
                    if (!colonnes[j][k]) continue;
                    Exacte x = Exacte::Produit(*colonnes[j][k], *t.secondMembre[j]);
                    if (!x.EstNulle()) solution[k].emplace(std::move(x));
                }
                platform::Cede();
            }
            if (mineurs) mineurs->SansLimite();
            return true;
        }
        const Polynome lcm = PpcmDesDenominateurs(presents, ctx);
        std::vector<PolynomeOpt> numerateurs(un);
        for (size_t j = 0; j < un; ++j) {
            if (!t.secondMembre[j]) continue;
            colonnes[j] = Fractions(y[j]);
            const Polynome bj = Nettoyee(*t.secondMembre[j], lcm, ctx);
            for (size_t k = 0; k < un; ++k) {
                if (!y[j][k]) continue;
                Polynome p(ctx);
                ModuleMemoirePolynomes::Sorties sorties{p.p, numerateurs[k] ? numerateurs[k]->p : p.p};
                fmpz_mpoly_mul(p.p, y[j][k]->p, bj.p, ctx);
                if (numerateurs[k]) fmpz_mpoly_add(numerateurs[k]->p, numerateurs[k]->p, p.p, ctx);
                else numerateurs[k] = std::move(p);
            }
            platform::Cede();
        }
        // The solution over lcm·D (right-hand sides without denominators were solved
        // above, so lcm is not 1).
        std::shared_ptr<const Exacte::DenominateurCommun> denominateur;
        {
            Polynome produit(ctx);
            ModuleMemoirePolynomes::Sorties sortie{produit.p};
            fmpz_mpoly_mul(produit.p, lcm.p, Determinant().p, ctx);
            denominateur = std::make_shared<const Exacte::DenominateurCommun>(contexte, produit.p);
        }
        solution.assign(un, std::nullopt);
        for (size_t k = 0; k < un; ++k) {
            if (!numerateurs[k] || numerateurs[k]->EstNul()) continue;
            solution[k].emplace(contexte);
            solution[k]->AffecterQuotient(numerateurs[k]->p, *denominateur);
        }
        if (mineurs) mineurs->SansLimite();
        return true;
    }
};

void CSystemeLineaireEquations::CompleterMatriceInverse() const {
    if (!elimination_) return;
    ArbresDeFormes arbres(limiteQuotientsDeveloppes);
    const size_t n = elimination_->Taille();
    for (size_t c = 0; c < n; ++c) {
        if (elimination_->colonneFaite[c]) continue;
        LigneExacte v;
        const auto& donnees = elimination_->donnees;
        if (donnees && donnees->Presente(c)) v = donnees->Colonne(c);
        else v = elimination_->Colonne(c);
        for (size_t k = 0; k < n; ++k) {
            if (v[k]) minv[c][k] = arbres.Fraction(*v[k], *elimination_->contexte, *elimination_->formes);
            else minv[c][k].reset();
        }
        elimination_->colonneFaite[c] = true;
        platform::Cede();
    }
}

bool CSystemeLineaireEquations::Diagonalisation() {
    elimination_.reset();
    std::vector<std::vector<PFractionFP>> fm;
    std::vector<PFractionFP> fb;
    SystemeNettoye t;
    if (!FractionsDesEntrees(*this, fm, fb, t.contexte)) return false;
    if (!Nettoyer(fm, fb, t)) return false;
    // The memory that the resolution's polynomials may hold.
    const size_t limite = budgetMemoire;
    auto nouvelle = [&t, limite]() {
        auto e = std::make_shared<Elimination>();
        e->contexte = t.contexte;
        e->echelles = t.echellesInitiales;
        e->formes = Exacte::Formes::Partagees(t.contexte);
        e->budget = std::make_unique<BudgetMemoire>(limite);
        return e;
    };
    // The columns and trees of a finished elimination, shared from then on by the
    // unknowns' formulas and the inverse's entries.
    auto donnees = [this, &t](Elimination& e) {
        auto d = std::make_shared<DonneesFormules>();
        d->contexte = t.contexte;
        d->formes = e.formes;
        d->colonnes = std::move(e.colonnes);
        e.colonnes.clear();
        d->numerateurs = std::move(e.numerateurs);
        e.numerateurs.clear();
        d->colonneDeLaSolution = e.colonneDeLaSolution;
        d->secondMembreDeLaColonne = std::move(e.secondMembreDeLaColonne);
        e.secondMembreDeLaColonne.reset();
        d->determinant = e.determinantCommun;
        d->b = b;
        d->limite = limiteQuotientsDeveloppes;
        e.donnees = d;
        return d;
    };
    // By minors when the matrix is at least half full: there the row operations'
    // products of large polynomials dominate; a sparser matrix (a ladder) keeps them
    // few, and its minors are many.
    size_t presents = 0;
    for (const auto& colonne : m)
        for (const auto& e : colonne)
            if (e) ++presents;
    const auto n = static_cast<size_t>(nbInconnues);
    LigneExacte solution;
    if (limiteMineurs > 0 && n <= Mineurs::kLignesMax && 2 * presents >= n * n) {
        // By minors; past the limit, everything that it exchanged is put back and the
        // row operations take over.
        const std::vector<CLitteralPtr> x0 = x;
        const Matrice m0 = m;
        const std::vector<int32_t> numeros0 = numeroEquation;
        auto elim = nouvelle();
        const int r = elim->EliminerParMineurs(*this, t, static_cast<size_t>(limiteMineurs));
        if (r == 0) return false;
        if (r == 1 && elim->ColonnesEtSolution(*this, t, solution)) {
            elimination_ = elim;
            return EcrireFormules(*this, solution, donnees(*elim));
        }
        x = x0;
        for (size_t k = 0; k < x.size(); ++k) x[k]->index = static_cast<int32_t>(k + 1);
        m = m0;
        numeroEquation = numeros0;
    }
    if (developpementFrontal && nbInconnues >= inconnuesFrontales && n <= DeveloppementFrontal::kInconnuesMax) {
        // By frontal expansion: the columns of adj(C) for the rows whose right-hand
        // side is present, and det C.
        auto elim = nouvelle();
        elim->nettoyee = t.a;
        elim->adjointe.assign(n, {});
        std::vector<size_t> lignes;
        for (size_t j = 0; j < n; ++j) {
            elim->avecSecondMembre.push_back(t.secondMembre[j].has_value());
            if (t.secondMembre[j]) lignes.push_back(j);
        }
        elim->frontal =
            std::make_unique<DeveloppementFrontal>(elim->nettoyee, elim->avecSecondMembre, t.Ctx(), *elim->budget);
        // Refused before anything is formed when the results cannot be held.
        elim->frontal->VerifierPrevision(lignes, prixEnAval, prevision);
        for (size_t j : lignes) elim->AdjointeDe(j);
        elim->determinant = elim->frontal->Determinant();
        // A singular system: the row operations tell how (110 or 111). A regular one
        // needs no choice: the unknowns and the equations keep their order, and no
        // polynomial beyond the expansion's is formed.
        if (elim->determinant) {
            elim->inconnueA = t.inconnue;
            elim->colonneFaite.assign(n, false);
            elim->ColonnesEtSolution(*this, t, solution);
            elimination_ = elim;
            return EcrireFormules(*this, solution, donnees(*elim));
        }
    }
    auto elim = nouvelle();
    if (!elim->Eliminer(*this, t)) return false;
    elim->ColonnesEtSolution(*this, t, solution);
    elimination_ = elim;
    return EcrireFormules(*this, solution, donnees(*elim));
}
