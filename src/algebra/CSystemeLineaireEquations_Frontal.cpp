// The minors of the cleared matrix by frontal expansion, the budget of a resolution's
// memory and the products formed by blocks.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/CSystemeLineaireEquations_Polynomes.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "core/CAssertion.h"
#include "platform/Tas.h"
#include "platform/Thread.h"

namespace systeme_lineaire {

// ------------------------------------------------------------------------ budget

size_t BudgetMemoire::Octets(const fmpz_mpoly_struct* p, const fmpz_mpoly_ctx_struct* ctx) {
    if (p->alloc == 0) return 0;
    const auto mots = static_cast<size_t>(mpoly_words_per_exp(p->bits, ctx->minfo));
    return static_cast<size_t>(p->alloc) * (sizeof(fmpz) + mots * sizeof(ulong));
}

size_t BudgetMemoire::Limite() const {
    if (!connue_) {
        limite_ = platform::MemoireDisponible() / 3 * 2;
        connue_ = true;
    }
    return limite_;
}

void BudgetMemoire::Verifier(size_t octets) const {
    if (!connue_ && octets < kSansDemande && tenu_ < kSansDemande - octets) return;
    const size_t limite = Limite();
    if (octets > limite || tenu_ > limite - octets) throw CSystemeLineaireEquations::MemoireInsuffisante();
}

void BudgetMemoire::VerifierPrevision(double tenus, double prix) const {
    // A small result is not worth asking the system about, as in Verifier: the many
    // small systems of a search of states would each read it twice.
    if (!connue_ && prix < static_cast<double>(kSansDemande) - static_cast<double>(tenu_)) return;
    const auto limite = static_cast<double>(Limite());
    if (tenus > limite) throw CSystemeLineaireEquations::MemoireInsuffisante();
    if (limiteDonnee_) return;
    if (prix > static_cast<double>(platform::MemoireDisponible()))
        throw CSystemeLineaireEquations::MemoireInsuffisante();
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
        {
            ModuleMemoirePolynomes::Sorties sortie{r};
            if (la == 1) fmpz_mpoly_mul_monomial(r, b, a, ctx);
            else if (lb == 1) fmpz_mpoly_mul_monomial(r, a, b, ctx);
            else fmpz_mpoly_mul(r, a, b, ctx);
        }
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
        ModuleMemoirePolynomes::Sorties sorties{tranche, partiel, somme};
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
        ModuleMemoirePolynomes::SansException sansException;
        fmpz_mpoly_clear(tranche, ctx);
        fmpz_mpoly_clear(partiel, ctx);
        fmpz_mpoly_clear(somme, ctx);
        throw;
    }
    ModuleMemoirePolynomes::gEchanger(r, somme, ctx);
    ModuleMemoirePolynomes::SansException sansException;
    fmpz_mpoly_clear(tranche, ctx);
    fmpz_mpoly_clear(partiel, ctx);
    fmpz_mpoly_clear(somme, ctx);
}

// ------------------------------------------------------------ frontal expansion

namespace {

using Cle = std::array<uint64_t, DeveloppementFrontal::kInconnuesMax / 64>;

bool Bit(const Cle& k, size_t c) { return (k[c / 64] >> (c % 64)) & 1; }
void Poser(Cle& k, size_t c) { k[c / 64] |= uint64_t{1} << (c % 64); }
// The members of k below c.
size_t Avant(const Cle& k, size_t c) {
    size_t n = 0;
    for (size_t m = 0; m < c / 64; ++m) n += static_cast<size_t>(std::popcount(k[m]));
    if (c % 64 != 0) n += static_cast<size_t>(std::popcount(k[c / 64] & ((uint64_t{1} << (c % 64)) - 1)));
    return n;
}

struct HachageCle {
    size_t operator()(const Cle& k) const {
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
    size_t fermeesAuDepart = 0;  // the core's columns that no row of the pass meets
    size_t manquantesPermises = 0;
};

DeveloppementFrontal::DeveloppementFrontal(const MatricePolynomes& a, const std::vector<bool>& secondMembre,
                                           const fmpz_mpoly_ctx_struct* ctx, BudgetMemoire& budget, bool eplucher)
    : a_(a), secondMembre_(secondMembre), ctx_(ctx), budget_(budget), n_(a.size()), ligneNoyau_(a.size(), 1),
      colonneNoyau_(a.size(), 1), colonnesDeLigne_(a.size()), cofacteursNoyau_(a.size()) {
    // The peeling: a column with one entry in the rows left, or a row without
    // right-hand side with one entry in the columns left, until there is none.
    std::vector<size_t> parLigne(n_, 0), parColonne(n_, 0);
    for (size_t c = 0; c < n_; ++c)
        for (size_t r = 0; r < n_; ++r)
            if (a_[c][r]) {
                ++parLigne[r];
                ++parColonne[c];
            }
    for (bool epluche = eplucher; epluche;) {
        epluche = false;
        for (size_t c = 0; c < n_ && !epluche; ++c) {
            if (!colonneNoyau_[c] || parColonne[c] != 1) continue;
            size_t r = 0;
            while (!ligneNoyau_[r] || !a_[c][r]) ++r;
            epluchages_.push_back({r, c, true, false});
            epluche = true;
        }
        for (size_t r = 0; r < n_ && !epluche; ++r) {
            if (!ligneNoyau_[r] || parLigne[r] != 1 || secondMembre_[r]) continue;
            size_t c = 0;
            while (!colonneNoyau_[c] || !a_[c][r]) ++c;
            epluchages_.push_back({r, c, false, false});
            epluche = true;
        }
        if (!epluche) break;
        Epluchage& e = epluchages_.back();
        // The sign of the entry's cofactor: its row's and column's positions among
        // those left.
        size_t position = 0;
        for (size_t i = 0; i < e.ligne; ++i) position += ligneNoyau_[i] ? 1 : 0;
        for (size_t i = 0; i < e.colonne; ++i) position += colonneNoyau_[i] ? 1 : 0;
        e.negatif = position % 2 == 1;
        ligneNoyau_[e.ligne] = 0;
        colonneNoyau_[e.colonne] = 0;
        for (size_t r = 0; r < n_; ++r)
            if (a_[e.colonne][r]) --parLigne[r];
        for (size_t c = 0; c < n_; ++c)
            if (a_[c][e.ligne]) --parColonne[c];
        platform::CederOuArreter();
    }
    for (size_t c = 0; c < n_; ++c)
        for (size_t r = 0; r < n_; ++r)
            if (a_[c][r] && ligneNoyau_[r] && colonneNoyau_[c]) colonnesDeLigne_[r].push_back(c);
    // The frontal order of the core: next, the row that leaves the fewest columns
    // open, then the one that opens the fewest, then the lowest.
    std::vector<size_t> restantes(n_, 0);  // per column, the rows not taken that meet it
    for (const auto& cs : colonnesDeLigne_)
        for (size_t c : cs) ++restantes[c];
    std::vector<char> ouverte(n_, 0), prise(n_, 0);
    size_t ouvertes = 0, lignes = 0;
    for (size_t r = 0; r < n_; ++r) lignes += ligneNoyau_[r] ? 1 : 0;
    for (size_t etape = 0; etape < lignes; ++etape) {
        size_t meilleure = n_, meilleurOuvertes = 0, meilleurNeuves = 0;
        for (size_t r = 0; r < n_; ++r) {
            if (prise[r] || !ligneNoyau_[r]) continue;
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

DeveloppementFrontal::~DeveloppementFrontal() = default;

DeveloppementFrontal::Passe DeveloppementFrontal::Preparer(size_t sans) const {
    Passe p;
    for (size_t r : ordre_)
        if (r != sans) p.lignes.push_back(r);
    std::vector<long> derniere(n_, -1);
    for (size_t s = 0; s < p.lignes.size(); ++s)
        for (size_t c : colonnesDeLigne_[p.lignes[s]]) derniere[c] = static_cast<long>(s);
    p.fermees.assign(p.lignes.size(), {});
    for (size_t c = 0; c < n_; ++c) {
        if (!colonneNoyau_[c]) continue;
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
// `contribuer(cible, neuve, entree, source, negatif, derniere)` for every entry of the
// next row in a column it lacks, the target being the minor with that column more
// (created when `neuve`; `derniere` for the source's last target, which may take its
// polynomial), then given to `liberer`. The minors of the last level are left in `fin`.
template <class Valeur, class Contribuer, class Liberer>
void DeveloppementFrontal::Parcourir(const Passe& passe, Valeur un, Contribuer contribuer, Liberer liberer,
                                     std::vector<std::pair<Cle, Valeur>>& fin) const {
    struct Etat {
        Valeur v;
        size_t manquantes;
    };
    std::unordered_map<Cle, Etat, HachageCle> niveau, suivant;
    fin.clear();
    if (passe.fermeesAuDepart > passe.manquantesPermises) {
        liberer(un);
        return;
    }
    niveau.emplace(Cle{}, Etat{std::move(un), passe.fermeesAuDepart});
    try {
        for (size_t s = 0; s < passe.lignes.size(); ++s) {
            const size_t r = passe.lignes[s];
            std::vector<std::pair<size_t, size_t>> cibles;  // (column, missing columns)
            for (auto it = niveau.begin(); it != niveau.end(); it = niveau.erase(it)) {
                const Cle& k = it->first;
                cibles.clear();
                for (size_t c : colonnesDeLigne_[r]) {
                    if (Bit(k, c)) continue;
                    size_t manquantes = it->second.manquantes;
                    for (size_t f : passe.fermees[s]) manquantes += (f == c || Bit(k, f)) ? 0 : 1;
                    if (manquantes <= passe.manquantesPermises) cibles.emplace_back(c, manquantes);
                }
                for (size_t m = 0; m < cibles.size(); ++m) {
                    const auto [c, manquantes] = cibles[m];
                    Cle cible = k;
                    Poser(cible, c);
                    const bool negatif = (passe.avantLigne[s] + Avant(k, c)) % 2 == 1;
                    auto [place, neuve] = suivant.try_emplace(std::move(cible), Etat{Valeur{}, manquantes});
                    contribuer(place->second.v, neuve, *a_[c][r], it->second.v, negatif, m + 1 == cibles.size());
                }
                liberer(it->second.v);
            }
            std::swap(niveau, suivant);
            suivant.reserve(niveau.size());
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
        // Unwinding: the minors go without the accounts of a level left (the budget
        // goes with the resolution).
        niveau.clear();
        suivant.clear();
        throw;
    }
    for (auto& [k, e] : niveau) fin.emplace_back(k, std::move(e.v));
}

namespace {

// A minor of a pass.
struct Mineur {
    std::optional<Polynome> p;
    static bool EstNulle(const Mineur& m) { return !m.p || m.p->EstNul(); }
};

} // namespace

std::vector<std::pair<DeveloppementFrontal::Cle, PolynomeOpt>> DeveloppementFrontal::Passer(size_t sans) {
    const Passe passe = Preparer(sans);
    // Every polynomial that the pass holds is counted while it lives: the minors, the
    // arrays of the minors freed, kept for new ones (fresh memory costs the system a
    // fault per page), the product and the sum under way.
    struct Tampons {
        BudgetMemoire& budget;
        const fmpz_mpoly_ctx_struct* ctx;
        std::vector<Polynome> libres;
        Polynome produit, somme, oppose;
        Tampons(BudgetMemoire& b, const fmpz_mpoly_ctx_struct* c)
            : budget(b), ctx(c), produit(c), somme(c), oppose(c) {}
        ~Tampons() {
            for (const auto& p : libres) budget.Ajuster(BudgetMemoire::Octets(p.p, ctx), 0);
            budget.Ajuster(BudgetMemoire::Octets(produit.p, ctx) + BudgetMemoire::Octets(somme.p, ctx), 0);
        }
        size_t Octets() const {
            return BudgetMemoire::Octets(produit.p, ctx) + BudgetMemoire::Octets(somme.p, ctx);
        }
        Polynome Prendre() {
            if (libres.empty()) return Polynome(ctx);
            Polynome p(std::move(libres.back()));
            libres.pop_back();
            return p;
        }
        void Rendre(Polynome& p) {
            if (libres.size() < 16) {
                fmpz_mpoly_zero(p.p, ctx);
                libres.emplace_back(std::move(p));
            } else {
                budget.Ajuster(BudgetMemoire::Octets(p.p, ctx), 0);
                Polynome vide(ctx);
                ModuleMemoirePolynomes::gEchanger(vide.p, p.p, ctx);
            }
        }
    } tampons(budget_, ctx_);
    // A minor holds its key, its place in the level's table and its polynomial's
    // arrays.
    const size_t parMineur = sizeof(Polynome) + sizeof(Cle) + 64;
    auto octets = [this, parMineur](const Mineur& m) {
        return m.p ? parMineur + BudgetMemoire::Octets(m.p->p, ctx_) : size_t{0};
    };
    auto contribuer = [&](Mineur& cible, bool neuve, const Polynome& entree, Mineur& source, bool negatif,
                          bool derniere) {
        if (!source.p) return;
        bool moinsUn = false;
        const bool unite = EstPlusOuMoinsUn(entree, ctx_, moinsUn);
        if (unite) negatif = negatif != moinsUn;
        if (neuve && unite && derniere) {
            // The source has no other target left: its polynomial goes on.
            cible.p.emplace(std::move(*source.p));
            source.p.reset();
            ModuleMemoirePolynomes::Sorties sortie{cible.p->p};
            if (negatif) fmpz_mpoly_neg(cible.p->p, cible.p->p, ctx_);
        } else if (neuve) {
            // The first term of a minor is made in place, in a freed array.
            cible.p.emplace(tampons.Prendre());
            const size_t avant = BudgetMemoire::Octets(cible.p->p, ctx_);
            if (unite) {
                ModuleMemoirePolynomes::Sorties sortie{cible.p->p};
                if (negatif) fmpz_mpoly_neg(cible.p->p, source.p->p, ctx_);
                else fmpz_mpoly_set(cible.p->p, source.p->p, ctx_);
            } else if (negatif) {
                {
                    ModuleMemoirePolynomes::Sorties sortie{tampons.oppose.p};
                    fmpz_mpoly_neg(tampons.oppose.p, entree.p, ctx_);
                }
                ProduitParBlocs(cible.p->p, source.p->p, tampons.oppose.p, ctx_, &budget_);
            } else {
                ProduitParBlocs(cible.p->p, source.p->p, entree.p, ctx_, &budget_);
            }
            budget_.Ajuster(avant, octets(cible));
        } else {
            // cible ± entree·source into the sum's array, which then takes the target's.
            const size_t avant = octets(cible) + tampons.Octets();
            const fmpz_mpoly_struct* terme = source.p->p;
            if (!unite) {
                ProduitParBlocs(tampons.produit.p, source.p->p, entree.p, ctx_, &budget_);
                terme = tampons.produit.p;
            }
            // The sum's array takes both lengths at first: checked before it is taken.
            const auto bits = std::max(cible.p->p->bits, terme->bits);
            const auto mots = static_cast<size_t>(mpoly_words_per_exp(bits, ctx_->minfo));
            const auto longueur = static_cast<size_t>(cible.p->p->length + terme->length);
            budget_.Verifier(longueur * (sizeof(fmpz) + mots * sizeof(ulong)));
            {
                ModuleMemoirePolynomes::Sorties sortie{tampons.somme.p};
                if (negatif) fmpz_mpoly_sub(tampons.somme.p, cible.p->p, terme, ctx_);
                else fmpz_mpoly_add(tampons.somme.p, cible.p->p, terme, ctx_);
            }
            // The sum, whole, takes the target's place once its guard has ended: no guard
            // is left to file either side under.
            ModuleMemoirePolynomes::gEchanger(tampons.somme.p, cible.p->p, ctx_);
            budget_.Ajuster(avant, octets(cible) + tampons.Octets());
        }
        platform::CederOuArreter();
    };
    auto liberer = [&](Mineur& m) {
        if (!m.p) return;
        budget_.Ajuster(octets(m), BudgetMemoire::Octets(m.p->p, ctx_));
        tampons.Rendre(*m.p);
        m.p.reset();
    };
    Mineur un;
    un.p.emplace(ctx_);
    {
        ModuleMemoirePolynomes::Sorties sortie{un.p->p};
        fmpz_mpoly_one(un.p->p, ctx_);
    }
    budget_.Ajuster(0, octets(un));
    std::vector<std::pair<Cle, Mineur>> fin;
    Parcourir(passe, std::move(un), contribuer, liberer, fin);
    // The results stay counted until the resolution ends.
    std::vector<std::pair<Cle, PolynomeOpt>> r;
    for (auto& [k, m] : fin) r.emplace_back(k, std::move(m.p));
    return r;
}

namespace {

// A minor of a pass over numbers: its value with every literal 1, and whether it is
// formed (a minor of value 0 may have terms).
struct Nombre {
    double v = 0;
    bool present = false;
    static bool EstNulle(const Nombre& m) { return !m.present; }
    double Termes() const { return present ? std::max(1.0, std::abs(v)) : 0.0; }
};

// The value of a polynomial with every literal 1: the sum of its coefficients.
double ValeurEnUn(const fmpz_mpoly_struct* p) {
    double s = 0;
    for (slong k = 0; k < p->length; ++k) s += fmpz_get_d(p->coeffs + k);
    return s;
}

} // namespace

DeveloppementFrontal::Prevision DeveloppementFrontal::Prevoir(const std::vector<size_t>& lignes,
                                                              double plafond) const {
    Prevision r;
    // The entries peeled multiply det C' into det C, and the core's cofactors.
    double facteur = 1;
    size_t colonnesSeules = 0;
    for (const Epluchage& e : epluchages_) {
        facteur *= std::max(1.0, std::abs(ValeurEnUn(a_[e.colonne][e.ligne]->p)));
        colonnesSeules += e.colonneSeule ? 1 : 0;
    }
    double determinant = 0;
    unsigned long appels = 0;
    // One pass: the terms held at most, and the sum of the magnitudes of its last
    // level's minors.
    auto passer = [&](size_t sans, double dejaTenus) {
        double tenus = 0, fin = 0;
        auto contribuer = [&](Nombre& cible, bool, const Polynome& entree, Nombre& source, bool negatif, bool) {
            if (!source.present) return;
            tenus -= cible.Termes();
            const double e = ValeurEnUn(entree.p);
            cible.v += (negatif ? -e : e) * source.v;
            cible.present = true;
            tenus += cible.Termes();
            r.tenusMax = std::max(r.tenusMax, dejaTenus + tenus);
            if (r.tenusMax > plafond) throw CSystemeLineaireEquations::MemoireInsuffisante();
            if (++appels % 4096 == 0) platform::CederOuArreter();
        };
        auto liberer = [&](Nombre& m) {
            tenus -= m.Termes();
            m.present = false;
        };
        Nombre un{1, true};
        std::vector<std::pair<Cle, Nombre>> derniers;
        Parcourir(Preparer(sans), un, contribuer, liberer, derniers);
        for (const auto& [k, m] : derniers) fin += m.Termes();
        return fin;
    };
    if (!ordre_.empty()) determinant = passer(n_, 0) * facteur;
    else determinant = facteur;
    r.determinant = determinant;
    for (size_t j : lignes) {
        // A core row: its cofactors times the entries peeled, and the unknowns peeled
        // from them; a peeled row: unknowns of about the determinant's size.
        const double colonne =
            ligneNoyau_[j] ? passer(j, r.Resultats()) * facteur + static_cast<double>(colonnesSeules) * determinant
                           : static_cast<double>(colonnesSeules + 1) * determinant;
        r.numerateurs += colonne;
        r.tenusMax = std::max(r.tenusMax, r.Resultats());
    }
    return r;
}

double DeveloppementFrontal::OctetsParTerme() const {
    const auto mots = static_cast<double>(mpoly_words_per_exp(8, ctx_->minfo));
    return 2.0 * (static_cast<double>(sizeof(fmpz)) + mots * static_cast<double>(sizeof(ulong)));
}

void DeveloppementFrontal::VerifierPrevision(const std::vector<size_t>& lignes,
                                             const CSystemeLineaireEquations::PrixEnAval& aval,
                                             CSystemeLineaireEquations::Prevision& sortie) const {
    const double parTerme = OctetsParTerme();
    const double plafond = static_cast<double>(budget_.Limite()) / parTerme;
    sortie = {};
    sortie.octetsParTerme = parTerme;
    Prevision p;
    try {
        p = Prevoir(lignes, plafond);
    } catch (const CSystemeLineaireEquations::MemoireInsuffisante&) {
        // Stopped past the budget: its polynomials would hold more than that.
        sortie.tenus = plafond * parTerme;
        throw;
    }
    sortie.determinant = p.determinant;
    sortie.numerateurs = p.numerateurs;
    sortie.tenus = p.tenusMax * parTerme;
    // With several right-hand sides, the columns are kept beside the solution made of
    // them. The expansion's own peak is priced beside the results, or is among what
    // the solver's prices cover.
    const double parNumerateur =
        lignes.size() > 1 && aval.numerateursPlusieurs > 0 ? aval.numerateursPlusieurs : aval.numerateurs;
    const double resultats = p.determinant * aval.denominateur + p.numerateurs * parNumerateur;
    sortie.prix = aval.expansion > 0 ? resultats + aval.expansion * sortie.tenus : std::max(sortie.tenus, resultats);
    budget_.VerifierPrevision(sortie.tenus, sortie.prix);
}

const std::vector<PolynomeOpt>& DeveloppementFrontal::CofacteursNoyau(size_t j) {
    std::vector<PolynomeOpt>& cofacteurs = cofacteursNoyau_[j];
    if (!cofacteurs.empty()) return cofacteurs;
    cofacteurs.resize(n_);
    for (auto& [k, m] : Passer(j)) {
        if (!m || m->EstNul()) continue;
        size_t u = 0;
        while (u < n_ && (!colonneNoyau_[u] || Bit(k, u))) ++u;
        if (u < n_) cofacteurs[u] = std::move(m);
    }
    return cofacteurs;
}

const PolynomeOpt& DeveloppementFrontal::DeterminantNoyau() {
    if (determinantNoyau_) return *determinantNoyau_;
    // Along a core row whose cofactors are known, else by an expansion with every row.
    size_t j = n_;
    for (size_t r = 0; r < n_ && j == n_; ++r)
        if (ligneNoyau_[r] && !cofacteursNoyau_[r].empty()) j = r;
    PolynomeOpt d;
    if (ordre_.empty()) {
        d.emplace(ctx_);
        ModuleMemoirePolynomes::Sorties sortie{d->p};
        fmpz_mpoly_one(d->p, ctx_);
    } else if (j == n_) {
        auto r = Passer(n_);
        if (!r.empty() && r[0].second && !r[0].second->EstNul()) d = std::move(r[0].second);
    } else {
        const std::vector<PolynomeOpt>& m = cofacteursNoyau_[j];
        Polynome somme(ctx_), produit(ctx_);
        ModuleMemoirePolynomes::Sorties sortie{somme.p};
        size_t pj = 0, pu = 0;
        for (size_t i = 0; i < j; ++i) pj += ligneNoyau_[i] ? 1 : 0;
        for (size_t u = 0; u < n_; ++u) {
            if (!colonneNoyau_[u]) continue;
            const bool negatif = (pj + pu++) % 2 == 1;
            if (!a_[u][j] || !m[u]) continue;
            ProduitParBlocs(produit.p, m[u]->p, a_[u][j]->p, ctx_, &budget_);
            if (negatif) fmpz_mpoly_sub(somme.p, somme.p, produit.p, ctx_);
            else fmpz_mpoly_add(somme.p, somme.p, produit.p, ctx_);
            platform::CederOuArreter();
        }
        if (!somme.EstNul()) {
            budget_.Ajuster(0, BudgetMemoire::Octets(somme.p, ctx_));
            d = std::move(somme);
        }
    }
    determinantNoyau_ = std::move(d);
    return *determinantNoyau_;
}

void DeveloppementFrontal::MultiplierParEpluchees(Polynome& p) {
    Polynome produit(ctx_);
    ModuleMemoirePolynomes::Sorties sortie{produit.p};
    for (const Epluchage& e : epluchages_) {
        ProduitParBlocs(produit.p, p.p, a_[e.colonne][e.ligne]->p, ctx_, &budget_);
        if (e.negatif) fmpz_mpoly_neg(produit.p, produit.p, ctx_);
        ModuleMemoirePolynomes::gEchanger(produit.p, p.p, ctx_);
    }
}

const PolynomeOpt& DeveloppementFrontal::Determinant() {
    if (determinant_) return *determinant_;
    // det C = ±a·det C' for each entry peeled.
    PolynomeOpt d;
    if (const PolynomeOpt& noyau = DeterminantNoyau()) {
        d = *noyau;
        MultiplierParEpluchees(*d);
        budget_.Ajuster(0, BudgetMemoire::Octets(d->p, ctx_));
    }
    determinant_ = std::move(d);
    return *determinant_;
}

std::vector<PolynomeOpt> DeveloppementFrontal::ColonneAdjointe(size_t j) {
    // z = det C·x, x = C⁻¹·e_j. The peeled unknowns are found from the innermost out:
    // x_c = -(Σ C(r, c')·x_c') / a from row r for a column of one entry a (the
    // division exact in z, an entry of the adjugate), 0 for a row of one entry. Those
    // peeled after the one whose row is j are 0, and that one is 1 / a.
    std::vector<PolynomeOpt> z(n_);
    const PolynomeOpt& d = Determinant();
    if (!d) return z;
    size_t depuis = epluchages_.size();
    if (ligneNoyau_[j]) {
        // The core's unknowns: its adjugate column times the product of the entries
        // peeled (det C / det C'), with the cofactors' signs along the core. The
        // cofactors are the column's own from here (another read of the column makes
        // them again): without a peeled entry they become its entries, not copied.
        CofacteursNoyau(j);
        std::vector<PolynomeOpt> m = std::move(cofacteursNoyau_[j]);
        cofacteursNoyau_[j].clear();
        Polynome facteur(ctx_);
        {
            ModuleMemoirePolynomes::Sorties sortie{facteur.p};
            fmpz_mpoly_one(facteur.p, ctx_);
            MultiplierParEpluchees(facteur);
        }
        const bool facteurUn = facteur.EstUn();
        size_t pj = 0, pu = 0;
        for (size_t i = 0; i < j; ++i) pj += ligneNoyau_[i] ? 1 : 0;
        for (size_t u = 0; u < n_; ++u) {
            if (!colonneNoyau_[u]) continue;
            const bool negatif = (pj + pu++) % 2 == 1;
            if (!m[u]) continue;
            if (facteurUn) {
                // Counted since the pass made it.
                z[u].emplace(std::move(*m[u]));
                m[u].reset();
                if (negatif) {
                    ModuleMemoirePolynomes::Sorties sortie{z[u]->p};
                    fmpz_mpoly_neg(z[u]->p, z[u]->p, ctx_);
                }
            } else {
                z[u].emplace(ctx_);
                {
                    ModuleMemoirePolynomes::Sorties sortie{z[u]->p};
                    ProduitParBlocs(z[u]->p, m[u]->p, facteur.p, ctx_, &budget_);
                    if (negatif) fmpz_mpoly_neg(z[u]->p, z[u]->p, ctx_);
                }
                budget_.Ajuster(0, BudgetMemoire::Octets(z[u]->p, ctx_));
                // The cofactor is freed with its count.
                budget_.Ajuster(BudgetMemoire::Octets(m[u]->p, ctx_), 0);
                m[u].reset();
            }
            platform::CederOuArreter();
        }
    } else {
        depuis = 0;
        while (epluchages_[depuis].ligne != j) ++depuis;
        const Epluchage& e = epluchages_[depuis];
        if (!e.colonneSeule) {
            // A row of one entry: x is no simpler without the peeling (a column that
            // only a listing asks for).
            if (!entier_) entier_ = std::make_unique<DeveloppementFrontal>(a_, secondMembre_, ctx_, budget_, false);
            return entier_->ColonneAdjointe(j);
        }
        z[e.colonne].emplace(ctx_);
        int exacte = 0;
        {
            ModuleMemoirePolynomes::Sorties sortie{z[e.colonne]->p};
            exacte = fmpz_mpoly_divides(z[e.colonne]->p, d->p, a_[e.colonne][e.ligne]->p, ctx_);
        }
        CAssertion::CodeCorrect(exacte != 0, CodeAssertion::kPrecondition);
        budget_.Ajuster(0, BudgetMemoire::Octets(z[e.colonne]->p, ctx_));
    }
    Polynome somme(ctx_), produit(ctx_);
    ModuleMemoirePolynomes::Sorties sortie{somme.p};
    for (size_t t = depuis; t-- > 0;) {
        const Epluchage& e = epluchages_[t];
        if (!e.colonneSeule) continue;
        fmpz_mpoly_zero(somme.p, ctx_);
        for (size_t c = 0; c < n_; ++c) {
            if (c == e.colonne || !a_[c][e.ligne] || !z[c]) continue;
            ProduitParBlocs(produit.p, z[c]->p, a_[c][e.ligne]->p, ctx_, &budget_);
            fmpz_mpoly_sub(somme.p, somme.p, produit.p, ctx_);
            platform::CederOuArreter();
        }
        if (somme.EstNul()) continue;
        z[e.colonne].emplace(ctx_);
        int exacte = 0;
        {
            ModuleMemoirePolynomes::Sorties sortieZ{z[e.colonne]->p};
            exacte = fmpz_mpoly_divides(z[e.colonne]->p, somme.p, a_[e.colonne][e.ligne]->p, ctx_);
        }
        CAssertion::CodeCorrect(exacte != 0, CodeAssertion::kPrecondition);
        budget_.Ajuster(0, BudgetMemoire::Octets(z[e.colonne]->p, ctx_));
    }
    return z;
}

} // namespace systeme_lineaire
