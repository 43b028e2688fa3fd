#include "algebra/CFormeEnUneVariable.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <climits>
#include <cstdint>

#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CLitteral.h"
#include "platform/Thread.h"

namespace {

using Double2 = CFormeEnUneVariable::Double2;

// The reading looks at the user's stop once every so many terms, as the term by term
// evaluation does.
constexpr unsigned kTermesEntreDeuxRegards = 256;

// a + b = s + e exactly.
Double2 DeuxSomme(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// a + b = s + e exactly, for |a| >= |b| (or a = 0).
Double2 Rapide(double a, double b) {
    const double s = a + b;
    if (!std::isfinite(s)) return {s, 0.0};
    return {s, b - (s - a)};
}

// The sum of two pairs, its error at most about 2^-104 |a + b|: Horner's rule, whose
// partial sums may cancel.
Double2 PlusPrecis(Double2 a, Double2 b) {
    Double2 s = DeuxSomme(a.h, b.h);
    if (!std::isfinite(s.h)) return {s.h, 0.0};
    const Double2 t = DeuxSomme(a.l, b.l);
    s.l += t.h;
    s = Rapide(s.h, s.l);
    s.l += t.l;
    return Rapide(s.h, s.l);
}

Double2 Fois(Double2 a, double b) {
    const double p = a.h * b;
    if (!std::isfinite(p)) return {p, 0.0};
    return Rapide(p, std::fma(a.h, b, -p) + a.l * b);
}

Double2 Fois(Double2 a, Double2 b) {
    const double p = a.h * b.h;
    if (!std::isfinite(p)) return {p, 0.0};
    return Rapide(p, std::fma(a.h, b.h, -p) + (a.h * b.l + a.l * b.h));
}

Double2 Divise(Double2 a, Double2 b) {
    const double q1 = a.h / b.h;
    if (!std::isfinite(q1)) return {q1, 0.0};
    const Double2 r = PlusPrecis(a, Fois(b, -q1));
    return Rapide(q1, r.h / b.h);
}

// x^e for a whole e (of any sign), by repeated squaring.
Double2 Puissance(double x, int32_t e) {
    Double2 r{1.0, 0.0};
    Double2 b{x, 0.0};
    for (uint32_t n = static_cast<uint32_t>(e < 0 ? -static_cast<int64_t>(e) : e); n != 0; n >>= 1) {
        if (n & 1u) r = Fois(r, b);
        if (n > 1) b = Fois(b, b);
    }
    return e < 0 ? Divise({1.0, 0.0}, r) : r;
}

double Arrondi(Double2 a) { return a.h + a.l; }

bool MemesBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// The powers v^e of the values of a polynomial's variables, for e from 0 up to what the
// terms ask (each rounded once from its exact value); those of the variable the
// polynomial is read in are all 1, so that a term's product leaves it out.
class Puissances {
public:
    Puissances(const std::vector<double>& valeurs, size_t k) : valeurs_(valeurs), k_(k) {
        tables_.resize(valeurs.size());
        debut_.resize(valeurs.size());
        degres_.resize(valeurs.size());
        for (size_t i = 0; i < valeurs.size(); ++i) Etendre(i, 1);
    }
    const double* Table(size_t i) const { return debut_[i]; }
    int64_t Degre(size_t i) const { return degres_[i]; }
    // The table of variable i, up to at least exponent e.
    void Etendre(size_t i, int32_t e) {
        auto& t = tables_[i];
        if (t.empty()) t.push_back(1.0);
        Double2 x = Puissance(valeurs_[i], static_cast<int32_t>(t.size()) - 1);
        while (static_cast<int32_t>(t.size()) <= e) {
            x = Fois(x, valeurs_[i]);
            t.push_back(i == k_ ? 1.0 : Arrondi(x));
        }
        debut_[i] = t.data();
        degres_[i] = static_cast<int64_t>(t.size()) - 1;
    }

private:
    const std::vector<double>& valeurs_;
    size_t k_;
    std::vector<std::vector<double>> tables_;
    std::vector<const double*> debut_;
    std::vector<int64_t> degres_;
};

// The product of a term's values from its exponents of the n variables, times its
// coefficient c + ec, as p + e (e the share of ec: the products themselves are
// rounded, each to half a unit in its last place). Two chains of products, the even
// and the odd variables, so that their multiplications overlap; an exponent 0 takes
// the power 1, exactly. False for a negative exponent (the engine makes none; such a
// polynomial is left to the term by term evaluation).
template <typename Exposant>
bool ProduitDuTerme(const Exposant* exposants, size_t n, Puissances& puissances, double c, double ec, double& p,
                    double& e) {
    auto puissance = [&puissances](size_t i, Exposant x) -> const double* {
        const auto a = static_cast<int64_t>(x);
        if (a > puissances.Degre(i)) {
            if (a > INT32_MAX) return nullptr;
            puissances.Etendre(i, static_cast<int32_t>(a));
        } else if (a < 0) {
            return nullptr;
        }
        return puissances.Table(i) + a;
    };
    double p1 = 1.0, p2 = 1.0;
    size_t i = 0;
    for (; i + 1 < n; i += 2) {
        const double* a = puissance(i, exposants[i]);
        const double* b = puissance(i + 1, exposants[i + 1]);
        if (!a || !b) return false;
        p1 *= *a;
        p2 *= *b;
    }
    if (i < n) {
        const double* a = puissance(i, exposants[i]);
        if (!a) return false;
        p1 *= *a;
    }
    const double autres = p1 * p2;
    p = c * autres;
    e = ec * autres;
    return true;
}

// An integer of FLINT's, cleared however its scope ends (a stop, a shortage of memory).
struct Entier {
    Entier() { fmpz_init(v); }
    ~Entier() { fmpz_clear(v); }
    Entier(const Entier&) = delete;
    Entier& operator=(const Entier&) = delete;
    fmpz_t v;
};

} // namespace

void CFormeEnUneVariable::AjouterTerme(double p, double e, int32_t degre) {
    if (degre < 0) degre = 0;
    if (static_cast<size_t>(degre) >= coefficients_.size()) coefficients_.resize(static_cast<size_t>(degre) + 1);
    // The sum's rounding goes into its low part, with the term's own error, without
    // being brought back each time (Fini does).
    Double2& c = coefficients_[static_cast<size_t>(degre)];
    const Double2 s = DeuxSomme(c.h, p);
    c.h = s.h;
    c.l += s.l + e;
}

bool CFormeEnUneVariable::Fini() {
    for (Double2& c : coefficients_) {
        if (!std::isfinite(c.h) || !std::isfinite(c.l)) return false;
        c = Rapide(c.h, c.l);
    }
    return std::isfinite(facteur_.h) && std::isfinite(facteur_.l);
}

std::unique_ptr<CFormeEnUneVariable> CFormeEnUneVariable::De(const CFormePolynomiale& forme, const CLitteral* t) {
    std::unique_ptr<CFormeEnUneVariable> r(new CFormeEnUneVariable());
    r->t_ = t;
    const size_t nv = forme.x.size();
    size_t k = nv;
    for (size_t i = 0; i < nv; ++i) {
        if (forme.x[i].get() == t) k = i;
        else r->autres_.emplace_back(forme.x[i].get(), forme.x[i]->valeur);
    }
    std::vector<double> valeurs(nv);
    for (size_t i = 0; i < nv; ++i) valeurs[i] = forme.x[i]->valeur;
    Puissances puissances(valeurs, k);
    unsigned termes = 0;
    r->coefficients_.resize(1);
    for (const CTermeFP& terme : forme.t) {
        if (++termes % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
        const size_t n = std::min(nv, static_cast<size_t>(terme.p.size()));
        const int32_t* p = terme.p.data();
        double produit, erreur;
        if (!ProduitDuTerme(p, n, puissances, terme.v, 0.0, produit, erreur)) return nullptr;
        r->AjouterTerme(produit, erreur, k < n ? p[k] : 0);
    }
    for (size_t i = 0; i < forme.facteur.size(); ++i) {
        const CLitteral* f = forme.facteur[i].get();
        const int32_t e = i < forme.exposantFacteur.size() ? forme.exposantFacteur[i] : 0;
        if (f == t) {
            r->exposantT_ += e;
            continue;
        }
        r->autres_.emplace_back(f, f->valeur);
        r->facteur_ = Fois(r->facteur_, Puissance(f->valeur, e));
    }
    if (!r->Fini()) return nullptr;
    return r;
}

std::unique_ptr<CFormeEnUneVariable> CFormeEnUneVariable::De(const std::vector<std::shared_ptr<CLitteral>>& litteraux,
                                                             const fmpz_mpoly_struct* p,
                                                             const fmpz_mpoly_ctx_struct* ctx, const CLitteral* t) {
    std::unique_ptr<CFormeEnUneVariable> r(new CFormeEnUneVariable());
    r->t_ = t;
    const size_t nvars = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
    const size_t nv = std::min(nvars, litteraux.size());
    size_t k = nv;
    std::vector<double> valeurs(nv);
    for (size_t i = 0; i < nv; ++i) {
        valeurs[i] = litteraux[i]->valeur;
        if (litteraux[i].get() == t) k = i;
        else r->autres_.emplace_back(litteraux[i].get(), litteraux[i]->valeur);
    }
    Puissances puissances(valeurs, k);
    std::vector<ulong> exps(nvars);
    Entier reste;
    const slong n = fmpz_mpoly_length(p, ctx);
    r->coefficients_.resize(1);
    for (slong j = 0; j < n; ++j) {
        if ((j + 1) % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
        // The integer coefficient as its double and what that leaves.
        const fmpz* c = p->coeffs + j;
        const double h = fmpz_get_d(c);
        double l = 0.0;
        if (!COEFF_IS_MPZ(*c) && std::fabs(h) < 0x1p53) {
            // A small integer: its double is exact.
        } else if (std::isfinite(h)) {
            fmpz_set_d(reste.v, h);
            fmpz_sub(reste.v, c, reste.v);
            l = fmpz_get_d(reste.v);
        }
        fmpz_mpoly_get_term_exp_ui(exps.data(), p, j, ctx);
        double produit, erreur;
        if (!ProduitDuTerme(exps.data(), nv, puissances, h, l, produit, erreur)) return nullptr;
        r->AjouterTerme(produit, erreur, k < nv ? static_cast<int32_t>(exps[k]) : 0);
    }
    if (!r->Fini()) return nullptr;
    return r;
}

namespace {

// A monomial of a tree: coefficient c times the literals of `facteurs` to their
// exponents (a literal may come more than once). False for any other node.
bool Monome(const CExpAlg& e, double& c, std::vector<std::pair<const CLitteral*, int32_t>>& facteurs) {
    using namespace NatureExpAlg;
    using namespace OperateurExpAlg;
    switch (e.nature) {
    case kNombre: c *= e.nombre; return true;
    case kLitteral:
        if (!e.litteral) return false;
        facteurs.emplace_back(e.litteral.get(), 1);
        return true;
    case kOperation: break;
    default: return false;
    }
    if (e.operateur == kPuissance) {
        if (e.operande.size() != 2 || !e.operande[0] || !e.operande[1] || !e.operande[0]->EstUnLitteral() ||
            !e.operande[0]->litteral || !e.operande[1]->EstUnNombre())
            return false;
        const double n = e.operande[1]->nombre;
        if (!(n >= 0) || n != std::floor(n) || n > INT32_MAX) return false;
        facteurs.emplace_back(e.operande[0]->litteral.get(), static_cast<int32_t>(n));
        return true;
    }
    if (e.operateur == kOpposee) {
        if (e.operande.size() != 1 || !e.operande[0]) return false;
        c = -c;
        return Monome(*e.operande[0], c, facteurs);
    }
    if (e.operateur != kProduit) return false;
    for (const auto& o : e.operande)
        if (!o || o->EstOperation(kProduit) || !Monome(*o, c, facteurs)) return false;
    return true;
}

} // namespace

std::unique_ptr<CFormeEnUneVariable> CFormeEnUneVariable::DeSomme(const CExpAlg& somme,
                                                                  const std::vector<const CLitteral*>& balayees) {
    if (!somme.EstOperation(OperateurExpAlg::kSomme)) return nullptr;
    // The swept literal it holds, found while its monomials are read once.
    struct Terme {
        double c;
        std::vector<std::pair<const CLitteral*, int32_t>> facteurs;
    };
    std::vector<Terme> termes;
    termes.reserve(somme.operande.size());
    const CLitteral* t = nullptr;
    unsigned vus = 0;
    for (const auto& o : somme.operande) {
        if (++vus % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
        Terme terme{1.0, {}};
        if (!o || !Monome(*o, terme.c, terme.facteurs)) return nullptr;
        for (const auto& [l, e] : terme.facteurs)
            if (e != 0 && l != t && std::find(balayees.begin(), balayees.end(), l) != balayees.end()) {
                if (t) return nullptr;
                t = l;
            }
        termes.push_back(std::move(terme));
    }
    if (!t)
        for (const CLitteral* b : balayees)
            if (b && !t) t = b;
    std::unique_ptr<CFormeEnUneVariable> r(new CFormeEnUneVariable());
    r->t_ = t;
    r->coefficients_.resize(1);
    vus = 0;
    for (const Terme& terme : termes) {
        if (++vus % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
        // The tree's product: its number first, then each literal (to its power), in order.
        double produit = terme.c;
        int32_t degre = 0;
        for (const auto& [l, e] : terme.facteurs) {
            if (l == t) {
                degre += e;
                continue;
            }
            if (std::find_if(r->autres_.begin(), r->autres_.end(), [l = l](const auto& a) { return a.first == l; }) ==
                r->autres_.end())
                r->autres_.emplace_back(l, l->valeur);
            produit = produit * (e == 1 ? l->valeur : std::pow(l->valeur, static_cast<double>(e)));
        }
        r->AjouterTerme(produit, 0.0, degre);
    }
    if (!r->Fini()) return nullptr;
    return r;
}

const CLitteral* CFormeEnUneVariable::VariableDeBalayage(const CFormePolynomiale& forme,
                                                         const std::vector<const CLitteral*>& balayees) {
    const CLitteral* r = nullptr;
    for (const CLitteral* b : balayees) {
        if (!b) continue;
        bool tenue = false;
        for (size_t i = 0; i < forme.x.size() && !tenue; ++i)
            if (forme.x[i].get() == b)
                for (const CTermeFP& terme : forme.t)
                    if (i < terme.p.size() && terme.p[i] != 0) {
                        tenue = true;
                        break;
                    }
        for (const auto& f : forme.facteur) tenue = tenue || f.get() == b;
        if (!tenue) continue;
        if (r) return nullptr;
        r = b;
    }
    if (r) return r;
    for (const CLitteral* b : balayees)
        if (b) return b;
    return nullptr;
}

const CLitteral* CFormeEnUneVariable::VariableDeBalayage(const std::vector<std::shared_ptr<CLitteral>>& litteraux,
                                                         const fmpz_mpoly_struct* p, const fmpz_mpoly_ctx_struct* ctx,
                                                         const std::vector<const CLitteral*>& balayees) {
    const size_t nvars = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
    std::vector<slong> degres(nvars, 0);
    if (!fmpz_mpoly_is_zero(p, ctx)) fmpz_mpoly_degrees_si(degres.data(), p, ctx);
    const CLitteral* r = nullptr;
    for (const CLitteral* b : balayees) {
        if (!b) continue;
        bool tenue = false;
        for (size_t i = 0; i < nvars && i < litteraux.size(); ++i) tenue = tenue || (litteraux[i].get() == b && degres[i] > 0);
        if (!tenue) continue;
        if (r) return nullptr;
        r = b;
    }
    if (r) return r;
    for (const CLitteral* b : balayees)
        if (b) return b;
    return nullptr;
}

bool CFormeEnUneVariable::Valide() const {
    for (const auto& [l, v] : autres_)
        if (!MemesBits(l->valeur, v)) return false;
    return true;
}

std::pair<Double2, Double2> CFormeEnUneVariable::AvecFacteurs(Double2 s, Double2 ds, double x) const {
    if (exposantT_ != 0) {
        // (x^e s)' = e x^(e-1) s + x^e s'
        const Double2 xe1 = Puissance(x, exposantT_ - 1);
        const Double2 xe = Fois(xe1, x);
        ds = PlusPrecis(Fois(Fois(xe1, s), static_cast<double>(exposantT_)), Fois(xe, ds));
        s = Fois(xe, s);
    }
    return {Fois(s, facteur_), Fois(ds, facteur_)};
}

double CFormeEnUneVariable::Valeur() const {
    const double x = t_ ? t_->valeur : 0.0;
    Double2 s = coefficients_.back();
    for (size_t k = coefficients_.size() - 1; k-- > 0;) s = PlusPrecis(Fois(s, x), coefficients_[k]);
    return Arrondi(AvecFacteurs(s, {}, x).first);
}

double CFormeEnUneVariable::Derivee() const {
    const double x = t_ ? t_->valeur : 0.0;
    Double2 s = coefficients_.back(), ds{};
    for (size_t k = coefficients_.size() - 1; k-- > 0;) {
        ds = PlusPrecis(Fois(ds, x), s);
        s = PlusPrecis(Fois(s, x), coefficients_[k]);
    }
    return Arrondi(AvecFacteurs(s, ds, x).second);
}
