// The minors of the cleared matrix by frontal expansion, the budget of a resolution's
// memory and the products formed by blocks.
#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/CSystemeLineaireEquations_Polynomes.h"
#include "platform/Thread.h"

namespace systeme_lineaire {

// ------------------------------------------------------------------------ budget

size_t BudgetMemoire::Octets(const fmpz_mpoly_struct* p, const fmpz_mpoly_ctx_struct* ctx) {
    if (p->alloc == 0) return 0;
    const auto mots = static_cast<size_t>(mpoly_words_per_exp(p->bits, ctx->minfo));
    return static_cast<size_t>(p->alloc) * (sizeof(fmpz) + mots * sizeof(ulong));
}

void BudgetMemoire::Verifier(size_t octets) const {
    if (octets > limite_ || tenu_ > limite_ - octets) throw CSystemeLineaireEquations::MemoireInsuffisante();
}

void BudgetMemoire::Ajuster(size_t avant, size_t apres) {
    if (apres > avant) Verifier(apres - avant);
    tenu_ = tenu_ - std::min(tenu_, avant) + apres;
}

// ---------------------------------------------------------- products by blocks

namespace {

// About so many products of terms per block: a few milliseconds of work.
constexpr slong kProduitsParBloc = slong{1} << 18;

// The terms [debut, debut + n) of p, as a polynomial of its own.
void Tranche(fmpz_mpoly_t t, const fmpz_mpoly_t p, slong debut, slong n, const fmpz_mpoly_ctx_struct* ctx) {
    const auto mots = static_cast<size_t>(mpoly_words_per_exp(p->bits, ctx->minfo));
    fmpz_mpoly_fit_length_reset_bits(t, n, p->bits, ctx);
    for (slong k = 0; k < n; ++k) fmpz_set(t->coeffs + k, p->coeffs + debut + k);
    std::memcpy(t->exps, p->exps + static_cast<size_t>(debut) * mots, static_cast<size_t>(n) * mots * sizeof(ulong));
    _fmpz_mpoly_set_length(t, n, ctx);
}

} // namespace

void ProduitParBlocs(fmpz_mpoly_t r, const fmpz_mpoly_t a, const fmpz_mpoly_t b, const fmpz_mpoly_ctx_struct* ctx,
                     const BudgetMemoire* budget) {
    const slong la = fmpz_mpoly_length(a, ctx), lb = fmpz_mpoly_length(b, ctx);
    if (la <= 1 || lb <= 1 || la * lb <= kProduitsParBloc) {
        if (la == 1) fmpz_mpoly_mul_monomial(r, b, a, ctx);
        else if (lb == 1) fmpz_mpoly_mul_monomial(r, a, b, ctx);
        else fmpz_mpoly_mul(r, a, b, ctx);
        if (budget) budget->Verifier(BudgetMemoire::Octets(r, ctx));
        return;
    }
    // The longer operand cut into blocks, each multiplied by the other whole.
    const fmpz_mpoly_struct* longue = la >= lb ? a : b;
    const fmpz_mpoly_struct* courte = la >= lb ? b : a;
    const slong ll = std::max(la, lb), lc = std::min(la, lb);
    const slong pas = std::max<slong>(1, kProduitsParBloc / lc);
    fmpz_mpoly_t tranche, partiel, somme;
    fmpz_mpoly_init(tranche, ctx);
    fmpz_mpoly_init(partiel, ctx);
    fmpz_mpoly_init(somme, ctx);
    try {
        for (slong debut = 0; debut < ll; debut += pas) {
            Tranche(tranche, longue, debut, std::min(pas, ll - debut), ctx);
            fmpz_mpoly_mul(partiel, tranche, courte, ctx);
            fmpz_mpoly_add(somme, somme, partiel, ctx);
            if (budget)
                budget->Verifier(BudgetMemoire::Octets(somme, ctx) + BudgetMemoire::Octets(partiel, ctx) +
                                 BudgetMemoire::Octets(tranche, ctx));
            platform::CederOuArreter();
        }
    } catch (...) {
        fmpz_mpoly_clear(tranche, ctx);
        fmpz_mpoly_clear(partiel, ctx);
        fmpz_mpoly_clear(somme, ctx);
        throw;
    }
    fmpz_mpoly_swap(r, somme, ctx);
    fmpz_mpoly_clear(tranche, ctx);
    fmpz_mpoly_clear(partiel, ctx);
    fmpz_mpoly_clear(somme, ctx);
}

// ------------------------------------------------------------ frontal expansion

namespace {

bool Bit(const std::vector<uint64_t>& k, size_t c) { return (k[c / 64] >> (c % 64)) & 1; }
void Poser(std::vector<uint64_t>& k, size_t c) { k[c / 64] |= uint64_t{1} << (c % 64); }
// The members of k below c.
size_t Avant(const std::vector<uint64_t>& k, size_t c) {
    size_t n = 0;
    for (size_t m = 0; m < c / 64; ++m) n += static_cast<size_t>(std::popcount(k[m]));
    if (c % 64 != 0) n += static_cast<size_t>(std::popcount(k[c / 64] & ((uint64_t{1} << (c % 64)) - 1)));
    return n;
}

struct HachageCle {
    size_t operator()(const std::vector<uint64_t>& k) const {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (uint64_t m : k) h = (h ^ m) * 0xFF51AFD7ED558CCDull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

bool EstPlusOuMoinsUn(const Polynome& p, const fmpz_mpoly_ctx_struct* ctx, bool& negatif) {
    if (fmpz_mpoly_is_one(p.p, ctx)) {
        negatif = false;
        return true;
    }
    if (fmpz_mpoly_length(p.p, ctx) == 1 && fmpz_mpoly_is_fmpz(p.p, ctx) && fmpz_equal_si(p.p->coeffs, -1)) {
        negatif = true;
        return true;
    }
    return false;
}

} // namespace

// One pass: the rows in their order (without the row left out), and per level the
// columns that no later row meets.
struct DeveloppementFrontal::Passe {
    std::vector<size_t> lignes;
    std::vector<size_t> avantLigne;  // per level, the rows taken before that are below it
    std::vector<std::vector<size_t>> fermees;
    size_t fermeesAuDepart = 0;  // the columns that no row of the pass meets
    size_t manquantesPermises = 0;
};

DeveloppementFrontal::DeveloppementFrontal(const MatricePolynomes& a, const fmpz_mpoly_ctx_struct* ctx,
                                           BudgetMemoire& budget)
    : a_(a), ctx_(ctx), budget_(budget), n_(a.size()), colonnesDeLigne_(a.size()) {
    for (size_t c = 0; c < n_; ++c)
        for (size_t r = 0; r < n_; ++r)
            if (a_[c][r]) colonnesDeLigne_[r].push_back(c);
    // The frontal order: next, the row that leaves the fewest columns open, then the
    // one that opens the fewest, then the lowest.
    std::vector<size_t> restantes(n_, 0);  // per column, the rows not taken that meet it
    for (const auto& cs : colonnesDeLigne_)
        for (size_t c : cs) ++restantes[c];
    std::vector<char> ouverte(n_, 0), prise(n_, 0);
    size_t ouvertes = 0;
    for (size_t etape = 0; etape < n_; ++etape) {
        size_t meilleure = n_, meilleurOuvertes = 0, meilleurNeuves = 0;
        for (size_t r = 0; r < n_; ++r) {
            if (prise[r]) continue;
            size_t o = ouvertes, neuves = 0;
            for (size_t c : colonnesDeLigne_[r]) {
                if (!ouverte[c]) {
                    ++neuves;
                    if (restantes[c] > 1) ++o;
                } else if (restantes[c] == 1) {
                    --o;
                }
            }
            if (meilleure == n_ || o < meilleurOuvertes || (o == meilleurOuvertes && neuves < meilleurNeuves)) {
                meilleure = r;
                meilleurOuvertes = o;
                meilleurNeuves = neuves;
            }
        }
        prise[meilleure] = 1;
        ordre_.push_back(meilleure);
        for (size_t c : colonnesDeLigne_[meilleure]) {
            --restantes[c];
            ouverte[c] = restantes[c] > 0;
        }
        ouvertes = meilleurOuvertes;
        platform::CederOuArreter();
    }
}

DeveloppementFrontal::Passe DeveloppementFrontal::Preparer(size_t sans) const {
    Passe p;
    for (size_t r : ordre_)
        if (r != sans) p.lignes.push_back(r);
    std::vector<long> derniere(n_, -1);
    for (size_t s = 0; s < p.lignes.size(); ++s)
        for (size_t c : colonnesDeLigne_[p.lignes[s]]) derniere[c] = static_cast<long>(s);
    p.fermees.assign(p.lignes.size(), {});
    for (size_t c = 0; c < n_; ++c) {
        if (derniere[c] < 0) ++p.fermeesAuDepart;
        else p.fermees[static_cast<size_t>(derniere[c])].push_back(c);
    }
    for (size_t s = 0; s < p.lignes.size(); ++s) {
        size_t dessous = 0;
        for (size_t t = 0; t < s; ++t) dessous += p.lignes[t] < p.lignes[s] ? 1 : 0;
        p.avantLigne.push_back(dessous);
    }
    p.manquantesPermises = sans < n_ ? 1 : 0;
    return p;
}

// The levels of a pass: from the empty minor (`un`), each minor of a level handed to
// `contribuer(cible, neuve, entree, source, negatif)` for every entry of the next row
// in a column it lacks, the target being the minor with that column more (created
// when `neuve`), then given to `liberer`; false when a level would hold more than
// `limite` minors. The minors of the last level are left in `fin`.
template <class Valeur, class Contribuer, class Liberer>
bool DeveloppementFrontal::Parcourir(const Passe& passe, size_t limite, Valeur un, Contribuer contribuer,
                                     Liberer liberer, std::vector<std::pair<Cle, Valeur>>& fin) const {
    struct Etat {
        Valeur v;
        size_t manquantes;
    };
    const size_t mots = (n_ + 63) / 64;
    std::unordered_map<Cle, Etat, HachageCle> niveau, suivant;
    auto vider = [&liberer](std::unordered_map<Cle, Etat, HachageCle>& m) {
        for (auto& [k, e] : m) liberer(e.v);
        m.clear();
    };
    fin.clear();
    if (passe.fermeesAuDepart > passe.manquantesPermises) {
        liberer(un);
        return true;
    }
    niveau.emplace(Cle(mots, 0), Etat{std::move(un), passe.fermeesAuDepart});
    try {
        for (size_t s = 0; s < passe.lignes.size(); ++s) {
            const size_t r = passe.lignes[s];
            for (auto it = niveau.begin(); it != niveau.end(); it = niveau.erase(it)) {
                const Cle& k = it->first;
                for (size_t c : colonnesDeLigne_[r]) {
                    if (Bit(k, c)) continue;
                    Cle cible = k;
                    Poser(cible, c);
                    size_t manquantes = it->second.manquantes;
                    for (size_t f : passe.fermees[s]) manquantes += Bit(cible, f) ? 0 : 1;
                    if (manquantes > passe.manquantesPermises) continue;
                    const bool negatif = (passe.avantLigne[s] + Avant(k, c)) % 2 == 1;
                    auto [place, neuve] = suivant.try_emplace(std::move(cible), Etat{Valeur{}, manquantes});
                    if (neuve && suivant.size() > limite) {
                        vider(niveau);
                        vider(suivant);
                        return false;
                    }
                    contribuer(place->second.v, neuve, *a_[c][r], it->second.v, negatif);
                }
                liberer(it->second.v);
            }
            std::swap(niveau, suivant);
            for (auto it = niveau.begin(); it != niveau.end();) {
                if (!Valeur::EstNulle(it->second.v)) {
                    ++it;
                    continue;
                }
                liberer(it->second.v);
                it = niveau.erase(it);
            }
        }
    } catch (...) {
        vider(niveau);
        vider(suivant);
        throw;
    }
    for (auto& [k, e] : niveau) fin.emplace_back(k, std::move(e.v));
    return true;
}

namespace {

// The count of the products of terms that a minor sums (an upper bound on its terms).
struct Compte {
    double n = 0;
    static bool EstNulle(const Compte& c) { return c.n == 0; }
};

// A minor of a pass.
struct Mineur {
    std::optional<Polynome> p;
    static bool EstNulle(const Mineur& m) { return !m.p || m.p->EstNul(); }
};

} // namespace

bool DeveloppementFrontal::Praticable(size_t j, double* borneTermes) const {
    const Passe passe = Preparer(j);
    std::vector<std::pair<Cle, Compte>> fin;
    const bool ok = Parcourir(
        passe, kMineursParNiveau, Compte{1},
        [this](Compte& cible, bool, const Polynome& entree, const Compte& source, bool) {
            cible.n += static_cast<double>(fmpz_mpoly_length(entree.p, ctx_)) * source.n;
        },
        [](Compte&) {}, fin);
    if (borneTermes) {
        *borneTermes = 0;
        for (const auto& [k, c] : fin) *borneTermes += c.n;
    }
    return ok;
}

std::vector<std::pair<std::vector<uint64_t>, PolynomeOpt>> DeveloppementFrontal::Passer(size_t sans) {
    const Passe passe = Preparer(sans);
    // What the pass's minors hold is counted while they live.
    auto octets = [this](const Mineur& m) { return m.p ? BudgetMemoire::Octets(m.p->p, ctx_) : size_t{0}; };
    Polynome produit(ctx_);
    auto contribuer = [&](Mineur& cible, bool neuve, const Polynome& entree, Mineur& source, bool negatif) {
        if (!source.p) return;
        const size_t avant = octets(cible);
        if (neuve) cible.p.emplace(ctx_);
        bool moinsUn = false;
        const fmpz_mpoly_struct* terme = source.p->p;
        if (EstPlusOuMoinsUn(entree, ctx_, moinsUn)) {
            negatif = negatif != moinsUn;
        } else {
            ProduitParBlocs(produit.p, source.p->p, entree.p, ctx_, &budget_);
            terme = produit.p;
        }
        if (negatif) fmpz_mpoly_sub(cible.p->p, cible.p->p, terme, ctx_);
        else fmpz_mpoly_add(cible.p->p, cible.p->p, terme, ctx_);
        budget_.Ajuster(avant, octets(cible));
        platform::CederOuArreter();
    };
    auto liberer = [&](Mineur& m) {
        budget_.Ajuster(octets(m), 0);
        m.p.reset();
    };
    Mineur un;
    un.p.emplace(ctx_);
    fmpz_mpoly_one(un.p->p, ctx_);
    budget_.Ajuster(0, octets(un));
    std::vector<std::pair<Cle, Mineur>> fin;
    Parcourir(passe, std::numeric_limits<size_t>::max(), std::move(un), contribuer, liberer, fin);
    // The results stay counted until the resolution ends.
    std::vector<std::pair<Cle, PolynomeOpt>> r;
    for (auto& [k, m] : fin) r.emplace_back(k, std::move(m.p));
    return r;
}

std::vector<PolynomeOpt> DeveloppementFrontal::Cofacteurs(size_t j) {
    std::vector<PolynomeOpt> cofacteurs(n_);
    for (auto& [k, m] : Passer(j)) {
        if (!m || m->EstNul()) continue;
        size_t u = 0;
        while (u < n_ && Bit(k, u)) ++u;
        if (u < n_) cofacteurs[u] = std::move(m);
    }
    return cofacteurs;
}

PolynomeOpt DeveloppementFrontal::Determinant(const std::vector<PolynomeOpt>* cofacteurs, size_t j) {
    if (!cofacteurs) {
        // A pass over every row: its only minor is over every column.
        auto r = Passer(n_);
        if (r.empty() || !r[0].second || r[0].second->EstNul()) return std::nullopt;
        return std::move(r[0].second);
    }
    Polynome somme(ctx_), produit(ctx_);
    for (size_t u = 0; u < n_; ++u) {
        if (!a_[u][j] || !(*cofacteurs)[u]) continue;
        ProduitParBlocs(produit.p, (*cofacteurs)[u]->p, a_[u][j]->p, ctx_, &budget_);
        if ((u + j) % 2 == 0) fmpz_mpoly_add(somme.p, somme.p, produit.p, ctx_);
        else fmpz_mpoly_sub(somme.p, somme.p, produit.p, ctx_);
        platform::CederOuArreter();
    }
    if (somme.EstNul()) return std::nullopt;
    budget_.Ajuster(0, BudgetMemoire::Octets(somme.p, ctx_));
    return somme;
}

} // namespace systeme_lineaire
