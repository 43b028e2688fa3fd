#include "algebra/ModuleExpAlgFractions.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory_resource>
#include <optional>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "algebra/ModuleResidusModP.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

namespace ModuleExpAlg {

namespace {

inline int32_t Id(const std::shared_ptr<CLitteral>& l) { return l->ID; }

// Inserts the literal as variable `position` (from 1) of the form, with degree 0 and
// exponent 0 in every term: the term order and the degrees stay exact.
void InsererVariable(CFormePolynomiale& f, int position, const std::shared_ptr<CLitteral>& l) {
    const auto pos = static_cast<std::ptrdiff_t>(position - 1);
    f.x.insert(f.x.begin() + pos, l);
    f.d.insert(f.d.begin() + pos, 0);
    for (CTermeFP& terme : f.t) {
        terme.p.insert(terme.p.begin() + pos, 0);
        platform::CederOuArreter();
    }
}

// Gives the candidate divisor b the variable list of the candidate multiple a, so
// that the Euclidean division can run: a's variables that b lacks are inserted at
// their places with degree 0. False, and nothing to divide, when b has a variable
// that a lacks or a higher degree in a shared one. Variables are matched by ID.
bool AlignerDiviseur(const CFormePolynomiale& a, CFormePolynomiale& b) {
    const int nA = a.NombreVariables();
    for (int k = 1;; ++k) {
        platform::CederOuArreter();
        if (b.NombreVariables() < k) {
            for (int i = k; i <= nA; ++i) InsererVariable(b, i, a.Variable(i));
            return true;
        }
        if (nA < k) return false;
        const int32_t idA = Id(a.Variable(k));
        const int32_t idB = Id(b.Variable(k));
        if (idA < idB) {
            InsererVariable(b, k, a.Variable(k));
        } else if (idB < idA) {
            return false;
        } else if (a.Degre(k) < b.Degre(k)) {
            return false;
        }
    }
}

// ----------------------------------------------- exact arithmetic modulo a prime
// A division that the Euclidean division would refuse is told cheaply beforehand:
// with every variable but the first replaced by a fixed pseudo-random residue
// modulo a large prime, an exact quotient of the forms would give an exact quotient
// of the two polynomials in the first variable over the residues; a non-zero
// remainder there proves that the forms do not divide (every finite coefficient is
// a dyadic rational, which maps exactly to a residue). Only a division that passes
// this test is run.
namespace modp {

using namespace ModuleResidusModP;

bool Nombre(double v, uint64_t& r) {
    const std::optional<uint64_t> residu = ResiduNombre(v);
    if (!residu) return false;
    r = *residu;
    return true;
}

// A fixed pseudo-random residue per literal ID (forms match their variables by ID).
uint64_t Litteral(int32_t id) {
    uint64_t z = static_cast<uint64_t>(static_cast<uint32_t>(id)) + 0x2545F4914F6CDD1Dull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const uint64_t r = z % kP;
    return r == 0 ? 1 : r;
}

// The form's term part as a polynomial in the variable of ID `id` over the residues
// (a constant polynomial when the form lacks it); false when a coefficient is not a
// finite number.
bool EnUneVariable(const CFormePolynomiale& f, int32_t id, std::vector<uint64_t>& poly) {
    const size_t n = f.x.size();
    size_t v = n;
    for (size_t i = 0; i < n; ++i)
        if (f.x[i]->ID == id) v = i;
    poly.assign(v < n ? static_cast<size_t>(f.d[v]) + 1 : 1, 0);
    // The powers of each variable's residue, up to its degree.
    std::vector<std::vector<uint64_t>> puissances(n);
    for (size_t i = 0; i < n; ++i) {
        const uint64_t r = Litteral(f.x[i]->ID);
        auto& p = puissances[i];
        p.assign(static_cast<size_t>(f.d[i]) + 1, 1);
        for (size_t e = 1; e < p.size(); ++e) p[e] = Mul(p[e - 1], r);
    }
    for (const CTermeFP& t : f.t) {
        uint64_t c = 0;
        if (!Nombre(t.v, c)) return false;
        for (size_t i = 0; i < n; ++i) {
            if (i == v || t.p[i] <= 0) continue;
            const auto e = static_cast<size_t>(t.p[i]);
            if (e >= puissances[i].size()) return false;  // degrees not exact: nothing told
            c = Mul(c, puissances[i][e]);
        }
        const size_t k = v < n ? static_cast<size_t>(t.p[v]) : 0;
        if (k >= poly.size()) return false;
        poly[k] = Add(poly[k], c);
    }
    return true;
}

} // namespace modp

// True when the term part of a cannot be an exact multiple of the term part of b,
// told before the variables are aligned: b holds a variable (by ID) that a lacks,
// or has a higher degree in one (the alignment would refuse them), or, taken in a
// variable of b of highest degree with the others replaced by residues, leaves a
// remainder.
bool DivisionExclue(const CFormePolynomiale& a, const CFormePolynomiale& b) {
    int32_t idV = 0;
    int32_t degreV = 0;
    // For each variable of b, its position in a.
    thread_local std::vector<size_t> dansA;
    dansA.assign(b.x.size(), 0);
    for (size_t i = 0; i < b.x.size(); ++i) {
        size_t j = 0;
        while (j < a.x.size() && a.x[j]->ID != b.x[i]->ID) ++j;
        if (j == a.x.size() || a.d[j] < b.d[i]) return true;
        dansA[i] = j;
        if (b.d[i] > degreV) {
            degreV = b.d[i];
            idV = b.x[i]->ID;
        }
    }
    if (degreV == 0 || a.t.empty() || b.t.empty()) return false;
    // The first and the last terms of a quotient times b are the first and the last of
    // the multiple: each exponent of b's must not exceed the multiple's (a's variables
    // that b lacks have exponent 0 in b).
    for (size_t i = 0; i < b.x.size(); ++i) {
        if (b.t.front().p[i] > a.t.front().p[dansA[i]]) return true;
        if (b.t.back().p[i] > a.t.back().p[dansA[i]]) return true;
    }
    std::vector<uint64_t> pa, pb;
    if (!modp::EnUneVariable(a, idV, pa) || !modp::EnUneVariable(b, idV, pb)) return false;
    while (!pb.empty() && pb.back() == 0) pb.pop_back();
    if (pb.size() < 2) return false;  // no trace of the variable here: nothing told
    const uint64_t inverse = modp::Inv(pb.back());
    const size_t db = pb.size() - 1;
    for (size_t k = pa.size(); k-- > db;) {
        if (pa[k] == 0) continue;
        const uint64_t q = modp::Mul(pa[k], inverse);
        for (size_t j = 0; j <= db; ++j) pa[k - db + j] = modp::Sub(pa[k - db + j], modp::Mul(q, pb[j]));
    }
    for (size_t k = 0; k < db && k < pa.size(); ++k)
        if (pa[k] != 0) return true;
    return false;
}

// The exact division of aligned forms (the same variable list): true with the
// quotient when b divides a, the dividend being consumed either way. A dividend
// whose terms are those of the divisor times one number has that number as its
// quotient (the callers have ruled out with DivisionExclue a division that cannot
// come out). Otherwise the quotient is found term by term in the term order: the leading term
// of what is left of a, divided by the leading term of b, gives the next term of the
// quotient, whose product with b is taken off; the division is exact when nothing
// is left (coefficients compared exactly, as the Euclidean division of forms does).
bool DivisionExacte(CFormePolynomiale& a, const CFormePolynomiale& b, PFormePolynomiale& q) {
    if (a.t.empty() || b.t.empty() || !(a.x == b.x)) return false;
    double c = 0.0;
    const size_t n = a.x.size();
    auto quotient = std::make_shared<CFormePolynomiale>();
    quotient->x = a.x;
    quotient->d.assign(n, 0);
    if (FormesProportionnelles(a, b, c)) {
        quotient->t.emplace_back(c, *quotient);
    } else {
        for (size_t i = 0; i < n; ++i)
            if (a.d[i] < b.d[i]) return false;
        const CTermeFP& tete = b.t.front();
        if (tete.v == 0.0) return false;
        // What is left of the dividend, in the term order (decreasing exponent lists);
        // its nodes live in one arena released at the end.
        struct OrdreDesTermes {
            bool operator()(const CExposantsFP& u, const CExposantsFP& w) const {
                return std::lexicographical_compare(w.begin(), w.end(), u.begin(), u.end());
            }
        };
        std::pmr::monotonic_buffer_resource arena;
        std::pmr::map<CExposantsFP, double, OrdreDesTermes> reste(&arena);
        for (const CTermeFP& terme : a.t) reste.emplace(terme.p, terme.v);
        std::vector<int32_t> e(n);
        while (!reste.empty()) {
            auto premier = reste.begin();
            for (size_t i = 0; i < n; ++i) {
                e[i] = premier->first[i] - tete.p[i];
                if (e[i] < 0) return false;
            }
            const double k = premier->second / tete.v;
            CTermeFP terme;
            terme.v = k;
            terme.p = e;
            quotient->t.push_back(std::move(terme));
            reste.erase(premier);
            CExposantsFP p(n, 0);
            for (size_t j = 1; j < b.t.size(); ++j) {
                for (size_t i = 0; i < n; ++i) p[i] = e[i] + b.t[j].p[i];
                auto [it, insere] = reste.try_emplace(p, (-b.t[j].v) * k);
                if (!insere) {
                    it->second += (-b.t[j].v) * k;
                    if (it->second == 0.0) reste.erase(it);
                }
            }
            platform::CederOuArreter();
        }
        for (const CTermeFP& terme : quotient->t)
            for (size_t i = 0; i < n; ++i)
                if (quotient->d[i] < terme.p[i]) quotient->d[i] = terme.p[i];
    }
    a.t.clear();
    std::fill(a.d.begin(), a.d.end(), 0);
    q = std::move(quotient);
    return true;
}

// The terms of the product of a and b into r, whose variables (n of them, with each
// one's index in a and in b, 0 where that operand lacks it) and degrees (all 0) are
// set. The products of one term of the shorter operand with the ordered terms of
// the other come out in the term order: these runs are merged, like products added
// up in the order of the rows of the product (term i of a with the terms of b, for
// i = 1, 2 ...), a sum of exactly 0 dropping its term (a later like product then
// starts afresh), and products whose coefficient is 0.0 left out. The terms and
// coefficients are those of inserting the products row by row.
void FusionnerProduits(const CFormePolynomiale& a, const CFormePolynomiale& b, const std::vector<int>& ia,
                       const std::vector<int>& ib, CFormePolynomiale& r) {
    const size_t n = r.x.size();
    const size_t ta = a.t.size(), tb = b.t.size();
    const bool parB = tb <= ta;  // a run: one term of b (or of a) with every term of the other
    const size_t nRuns = parB ? tb : ta;
    const size_t longueur = parB ? ta : tb;
    // The head of each run: its position, the exponents and coefficient of its product.
    thread_local std::vector<size_t> position;
    thread_local std::vector<int32_t> tetes;
    thread_local std::vector<double> coefs;
    thread_local std::vector<uint32_t> tas;
    position.assign(nRuns, 0);
    tetes.assign(nRuns * n, 0);
    coefs.assign(nRuns, 0.0);
    tas.clear();
    auto indices = [&](size_t run, size_t pos, size_t& i, size_t& j) {
        i = parB ? pos : run;
        j = parB ? run : pos;
    };
    // Loads the product at the run's position (skipping zero products); false at the end.
    auto charger = [&](size_t run) {
        for (; position[run] < longueur; ++position[run]) {
            size_t i = 0, j = 0;
            indices(run, position[run], i, j);
            const double c = a.t[i].v * b.t[j].v;
            if (c == 0.0) continue;
            coefs[run] = c;
            int32_t* e = tetes.data() + run * n;
            for (size_t k = 0; k < n; ++k) {
                const int32_t ea = ia[k] ? a.t[i].p[static_cast<size_t>(ia[k] - 1)] : 0;
                const int32_t eb = ib[k] ? b.t[j].p[static_cast<size_t>(ib[k] - 1)] : 0;
                e[k] = ea + eb;
            }
            return true;
        }
        return false;
    };
    // The heap's top is the next product: the greatest exponents, then the lowest row
    // of a, then the lowest term of b.
    auto apres = [&](uint32_t u, uint32_t w) {
        const int32_t* eu = tetes.data() + u * n;
        const int32_t* ew = tetes.data() + w * n;
        for (size_t k = 0; k < n; ++k)
            if (eu[k] != ew[k]) return eu[k] < ew[k];
        size_t iu = 0, ju = 0, iw = 0, jw = 0;
        indices(u, position[u], iu, ju);
        indices(w, position[w], iw, jw);
        return iu != iw ? iu > iw : ju > jw;
    };
    for (size_t run = 0; run < nRuns; ++run)
        if (charger(run)) tas.push_back(static_cast<uint32_t>(run));
    std::make_heap(tas.begin(), tas.end(), apres);
    r.t.reserve(ta + tb);
    bool enCours = false;
    CTermeFP courant;
    auto vider = [&]() {
        if (enCours && courant.v != 0.0) {
            for (size_t k = 0; k < n; ++k)
                if (r.d[k] < courant.p[k]) r.d[k] = courant.p[k];
            r.t.push_back(std::move(courant));
        }
        enCours = false;
    };
    while (!tas.empty()) {
        std::pop_heap(tas.begin(), tas.end(), apres);
        const uint32_t run = tas.back();
        const int32_t* e = tetes.data() + run * n;
        if (enCours && std::equal(e, e + n, courant.p.begin())) {
            courant.v += coefs[run];
        } else {
            vider();
            courant = CTermeFP();
            courant.v = coefs[run];
            courant.p.assign(e, e + n);
            enCours = true;
        }
        ++position[run];
        if (charger(run)) std::push_heap(tas.begin(), tas.end(), apres);
        else tas.pop_back();
        platform::CederOuArreter();
    }
    vider();
}

// Resets the form's term part to the constant 1; its factored part stays.
void TermesAUn(CFormePolynomiale& f) {
    f.x.clear();
    f.d.clear();
    f.t.clear();
    f.t.emplace_back(1.0, f);
    if (f.t.empty()) ExpAlgErreurFatale(5);
}

} // namespace

PFormePolynomiale FPSomme(const CFormePolynomiale& a, const CFormePolynomiale& b, bool soustraire) {
    PFormePolynomiale ca, cb;
    const CFormePolynomiale* pa = &a;
    const CFormePolynomiale* pb = &b;
    if (!a.facteur.empty()) {
        ca = a.Clone();
        ca->Developper();
        pa = ca.get();
    }
    if (!b.facteur.empty()) {
        cb = b.Clone();
        cb->Developper();
        pb = cb.get();
    }
    // The variables of a, then those of b that a lacks (matched by identity), each
    // inserted before the first variable of greater ID, as the sum in place does.
    auto r = std::make_shared<CFormePolynomiale>();
    r->x = pa->x;
    for (const auto& l : pb->x) {
        int position = 0;
        r->AjouterVariable(l, position);
    }
    const size_t n = r->x.size();
    r->d.assign(n, 0);
    auto positions = [&](const CFormePolynomiale& f) {
        std::vector<size_t> map(f.x.size());
        size_t j = 0;
        for (size_t i = 0; i < f.x.size(); ++i) {
            while (r->x[j] != f.x[i]) ++j;
            map[i] = j;
        }
        return map;
    };
    // The exponents of both over the merged variables, side by side in two buffers.
    // (Buffers kept from call to call per thread, as for the product.)
    auto etendre = [&](const CFormePolynomiale& f, std::vector<int32_t>& e) {
        const std::vector<size_t> map = positions(f);
        e.assign(f.t.size() * n, 0);
        for (size_t i = 0; i < f.t.size(); ++i)
            for (size_t k = 0; k < map.size(); ++k) e[i * n + map[k]] = f.t[i].p[k];
    };
    thread_local std::vector<int32_t> ea, eb;
    etendre(*pa, ea);
    etendre(*pb, eb);
    auto ajouter = [&](const int32_t* e, double v) {
        CTermeFP terme;
        terme.v = v;
        terme.p.assign(e, e + n);
        r->t.push_back(std::move(terme));
    };
    // Both term lists are in the term order over the merged variables: one merge.
    const size_t na = pa->t.size(), nb = pb->t.size();
    size_t i = 0, j = 0;
    r->t.reserve(na + nb);
    while (i < na || j < nb) {
        const int32_t* u = ea.data() + i * n;
        const int32_t* w = eb.data() + j * n;
        const double vb = j < nb ? (soustraire ? -pb->t[j].v : pb->t[j].v) : 0.0;
        int ordre = 0;  // < 0: a's term first, > 0: b's term first
        if (j >= nb) ordre = -1;
        else if (i >= na) ordre = 1;
        else if (std::lexicographical_compare(w, w + n, u, u + n)) ordre = -1;
        else if (std::lexicographical_compare(u, u + n, w, w + n)) ordre = 1;
        if (ordre < 0) {
            ajouter(u, pa->t[i++].v);
        } else if (ordre > 0) {
            ajouter(w, vb);
            ++j;
        } else {
            const double v = pa->t[i++].v + vb;
            if (v != 0.0) ajouter(u, v);
            ++j;
        }
        platform::CederOuArreter();
    }
    for (const CTermeFP& terme : r->t)
        for (size_t k = 0; k < n; ++k)
            if (r->d[k] < terme.p[k]) r->d[k] = terme.p[k];
    return r;
}

void DivisionDenominateurCommun(PFormePolynomiale& n, PFormePolynomiale& d) {
    n->FactoriserVariables();
    d->FactoriserVariables();
    SimplificationFacteursCommunsFP(*n, *d);
    if (d->NombreTermes() >= 2 && n->NombreVariables() >= d->NombreVariables()) {
        PFormePolynomiale a, b, q;
        if (!DivisionExclue(*n, *d) && AlignerDiviseur(*(a = n->Clone()), *(b = d->Clone())) &&
            DivisionExacte(*a, *b, q)) {
            q->MultiplierParFacteursDe(*n);
            n = q->Clone();
            TermesAUn(*d);
        }
    }
    n->Developper();
    d->Developper();
}

bool FormesProportionnelles(const CFormePolynomiale& a, const CFormePolynomiale& b, double& c) {
    const size_t n = a.t.size();
    if (n == 0 || n != b.t.size() || b.t[0].v == 0.0) return false;
    const double k = a.t[0].v / b.t[0].v;
    for (size_t i = 0; i < n; ++i) {
        // The test of the division: no remainder once k times the divisor's term is
        // taken off the dividend's.
        if (a.t[i].p != b.t[i].p || a.t[i].v + (-b.t[i].v) * k != 0.0) return false;
    }
    c = k;
    return true;
}

// ------------------------------------------------------------------------- product

PFormePolynomiale FPProduit(CFormePolynomiale& a, CFormePolynomiale& b) {
    auto r = std::make_shared<CFormePolynomiale>();
    if (!r) ExpAlgErreurFatale(5);
    bool termesFaits = false;
    if (a.NombreTermes() == 1 && b.NombreTermes() == 1) {
        // Single terms: their variables go into the factored parts, which the merge
        // below multiplies, so that the product term is a plain number.
        a.FactoriserVariables();
        b.FactoriserVariables();
        // A form already marked factored keeps whatever variables its term holds;
        // such a term is multiplied out by the general case instead.
        if (a.x.empty() && b.x.empty()) {
            r->t.emplace_back(a.t[0].v * b.t[0].v, *r);
            termesFaits = true;
        }
    }
    if (!termesFaits) {
        // Variables merged by ascending ID, with each one's index in a and in b
        // (0 where that operand lacks it).
        const int na = a.NombreVariables();
        const int nb = b.NombreVariables();
        std::vector<int> ia, ib;
        ia.reserve(static_cast<size_t>(na + nb));
        ib.reserve(static_cast<size_t>(na + nb));
        r->x.reserve(static_cast<size_t>(na + nb));
        int i = 1, j = 1;
        while (i <= na && j <= nb) {
            const int32_t idA = Id(a.Variable(i));
            const int32_t idB = Id(b.Variable(j));
            if (idA < idB) {
                r->x.push_back(a.Variable(i));
                ia.push_back(i++);
                ib.push_back(0);
            } else if (idB < idA) {
                r->x.push_back(b.Variable(j));
                ia.push_back(0);
                ib.push_back(j++);
            } else {
                r->x.push_back(a.Variable(i));
                ia.push_back(i++);
                ib.push_back(j++);
            }
            platform::CederOuArreter();
        }
        for (; i <= na; ++i) {
            r->x.push_back(a.Variable(i));
            ia.push_back(i);
            ib.push_back(0);
        }
        for (; j <= nb; ++j) {
            r->x.push_back(b.Variable(j));
            ia.push_back(0);
            ib.push_back(j);
        }
        const size_t n = r->x.size();
        r->d.assign(n, 0);
        // Terms, row by row: term i of a times every term of b, in order. The products
        // are gathered, put in the term order (stably, so that like products keep the
        // order of their rows) and like products added up in that order; a sum that
        // is exactly 0 leaves no term. This gives the terms and coefficients that
        // inserting the products one at a time would give, without moving the
        // growing list at each insertion.
        const size_t ta = a.t.size();
        const size_t tb = b.t.size();
        if (ta > 0 && tb > 0) FusionnerProduits(a, b, ia, ib, *r);
    }
    // Factored parts merged by decreasing ID; a literal of both gets the sum of its
    // exponents (and a's literal object).
    {
        const size_t fa = a.facteur.size();
        const size_t fb = b.facteur.size();
        r->facteur.reserve(fa + fb);
        r->exposantFacteur.reserve(fa + fb);
        size_t i = 0, j = 0;
        while (i < fa && j < fb) {
            const int32_t idA = Id(a.facteur[i]);
            const int32_t idB = Id(b.facteur[j]);
            if (idB < idA) {
                r->facteur.push_back(a.facteur[i]);
                r->exposantFacteur.push_back(a.exposantFacteur[i]);
                ++i;
            } else if (idA < idB) {
                r->facteur.push_back(b.facteur[j]);
                r->exposantFacteur.push_back(b.exposantFacteur[j]);
                ++j;
            } else {
                r->facteur.push_back(a.facteur[i]);
                r->exposantFacteur.push_back(a.exposantFacteur[i] + b.exposantFacteur[j]);
                ++i;
                ++j;
            }
            platform::CederOuArreter();
        }
        for (; i < fa; ++i) {
            r->facteur.push_back(a.facteur[i]);
            r->exposantFacteur.push_back(a.exposantFacteur[i]);
        }
        for (; j < fb; ++j) {
            r->facteur.push_back(b.facteur[j]);
            r->exposantFacteur.push_back(b.exposantFacteur[j]);
        }
    }
    if (r->t.empty()) {
        r->t.emplace_back(0.0, *r);
        if (r->t.empty()) ExpAlgErreurFatale(5);
    }
    return r;
}

// ----------------------------------------------------------- ratio simplification

void SimplificationRapportFP(PFormePolynomiale& n, PFormePolynomiale& d) {
    n->FactoriserVariables();
    d->FactoriserVariables();
    SimplificationFacteursCommunsFP(*n, *d);
    if (n->NombreTermes() < 2 || d->NombreTermes() < 2) return;
    // The side with more variables (d when they have as many) is tried as the multiple.
    const bool numerateurDividende = d->NombreVariables() < n->NombreVariables();
    PFormePolynomiale& dividende = numerateurDividende ? n : d;
    PFormePolynomiale& diviseur = numerateurDividende ? d : n;
    if (DivisionExclue(*dividende, *diviseur)) return;
    PFormePolynomiale A = dividende->Clone();
    PFormePolynomiale B = diviseur->Clone();
    if (!AlignerDiviseur(*A, *B)) return;
    PFormePolynomiale q;
    if (!DivisionExacte(*A, *B, q)) return;
    q->SuppressionVarsDegre0DansFPDeveloppee();
    q->MultiplierParFacteursDe(*dividende);
    dividende = q->Clone();
    TermesAUn(*diviseur);
}

// ---------------------------------------------------------------- common multiple

void MultipleCommunFPFactorisees(PFormePolynomiale& a, PFormePolynomiale& b) {
    if (a->NombreTermes() < 2 || b->NombreTermes() < 2) return;
    const bool premierMultiple = b->NombreVariables() < a->NombreVariables();
    PFormePolynomiale& multiple = premierMultiple ? a : b;
    if (DivisionExclue(*multiple, *(premierMultiple ? b : a))) return;
    PFormePolynomiale M = multiple->Clone();
    PFormePolynomiale D = (premierMultiple ? b : a)->Clone();
    if (!AlignerDiviseur(*M, *D)) return;
    PFormePolynomiale q;
    if (!DivisionExacte(*M, *D, q)) return;
    q->SuppressionVarsDegre0DansFPDeveloppee();
    multiple = q->Clone();
}

// ------------------------------------------------------------------ exact division

bool DivisionFormesPolynomialesEffectuee(PFormePolynomiale& a, PFormePolynomiale& b) {
    a->FactoriserVariables();
    b->FactoriserVariables();
    SimplificationFacteursCommunsFP(*a, *b);
    bool effectuee = false;
    if (b->NombreTermes() >= 2 && a->NombreVariables() >= b->NombreVariables()) {
        PFormePolynomiale ca, cb, q;
        if (!DivisionExclue(*a, *b) && AlignerDiviseur(*(ca = a->Clone()), *(cb = b->Clone())) &&
            DivisionExacte(*ca, *cb, q)) {
            q->MultiplierParFacteursDe(*a);
            a = q->Clone();
            TermesAUn(*b);
            effectuee = true;
        }
    }
    a->Developper();
    b->Developper();
    return effectuee;
}

// ---------------------------------------------------------------- common divisor

PFormePolynomiale DeterminationEtSimplificationFacteursCommunsFP(CFormePolynomiale& a,
                                                                 CFormePolynomiale& b) {
    PFormePolynomiale r = FPNombre(1.0);
    // The walk starts from the smallest IDs, at the ends of both lists; a common factor
    // found goes to the front of r, so r's list keeps the decreasing order.
    int i = a.NombreFacteurs();
    int j = b.NombreFacteurs();
    while (i >= 1 && j >= 1) {
        platform::CederOuArreter();
        const size_t zi = static_cast<size_t>(i - 1);
        const size_t zj = static_cast<size_t>(j - 1);
        const int32_t ida = Id(a.facteur[zi]);
        const int32_t idb = Id(b.facteur[zj]);
        if (ida < idb) {
            --i;
            continue;
        }
        if (idb < ida) {
            --j;
            continue;
        }
        const int32_t e1 = a.exposantFacteur[zi];
        const int32_t e2 = b.exposantFacteur[zj];
        const int32_t commun = e2 < e1 ? e2 : e1;
        r->facteur.insert(r->facteur.begin(), a.facteur[zi]);
        r->exposantFacteur.insert(r->exposantFacteur.begin(), commun);
        if (e2 < e1) {
            a.exposantFacteur[zi] = e1 - e2;
        } else {
            a.facteur.erase(a.facteur.begin() + static_cast<std::ptrdiff_t>(zi));
            a.exposantFacteur.erase(a.exposantFacteur.begin() + static_cast<std::ptrdiff_t>(zi));
        }
        if (e1 < e2) {
            b.exposantFacteur[zj] = e2 - e1;
        } else {
            b.facteur.erase(b.facteur.begin() + static_cast<std::ptrdiff_t>(zj));
            b.exposantFacteur.erase(b.exposantFacteur.begin() + static_cast<std::ptrdiff_t>(zj));
        }
        --i;
        --j;
    }
    return r;
}

bool FPDiviseurCommun(PFormePolynomiale& a, PFormePolynomiale& b, PFormePolynomiale& diviseur) {
    a->FactoriserVariables();
    b->FactoriserVariables();
    PFormePolynomiale communs = DeterminationEtSimplificationFacteursCommunsFP(*a, *b);
    const bool aDesFacteurs = !communs->facteur.empty();
    if (a->NombreTermes() >= 2 && b->NombreTermes() >= 2) {
        const bool premierDividende = b->NombreVariables() < a->NombreVariables();
        PFormePolynomiale& dividende = premierDividende ? a : b;
        PFormePolynomiale& cote = premierDividende ? b : a;
        PFormePolynomiale B;
        // The dividend is divided as it is (AlignerDiviseur only reads it, and a
        // division that does not come out leaves it as it was); the other form is
        // aligned on a copy.
        if (!DivisionExclue(*dividende, *cote) && AlignerDiviseur(*dividende, *(B = cote->Clone()))) {
            PFormePolynomiale q;
            if (DivisionExacte(*dividende, *B, q)) {
                // The divisor: the other form as it stands now (its literal factors
                // replaced by the common ones), which itself becomes 1 times its
                // factored part.
                PFormePolynomiale instantane = cote;
                cote = std::make_shared<CFormePolynomiale>();
                cote->facteur = instantane->facteur;
                cote->exposantFacteur = instantane->exposantFacteur;
                cote->estFactorisee = instantane->estFactorisee;
                instantane->estFactorisee = false;
                instantane->OublierValeur();
                q->SuppressionVarsDegre0DansFPDeveloppee();
                q->MultiplierParFacteursDe(*dividende);
                q->estFactorisee = false;
                q->OublierValeur();
                dividende = std::move(q);
                TermesAUn(*cote);
                instantane->facteur.clear();
                instantane->exposantFacteur.clear();
                instantane->MultiplierParFacteursDe(*communs);
                diviseur = instantane;
                return true;
            }
            diviseur = communs;
            return aDesFacteurs;
        }
    }
    if (aDesFacteurs) {
        diviseur = communs;
        return true;
    }
    diviseur = FPNombre(1.0);
    return false;
}

} // namespace ModuleExpAlg
