// The minors of the cleared matrix, computed on demand by expansion and kept.
#include <bit>

#include "algebra/CSystemeLineaireEquations_Polynomes.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "platform/Cede.h"

namespace systeme_lineaire {

const PolynomeOpt& Mineurs::Mineur(Masque L, Masque K) {
        if (L == 0) return un_;
        if (deborde_) return zero_;
        const Cle cle{L, K};
        if (auto it = memo_.find(cle); it != memo_.end()) return it->second;
        if (memo_.size() >= limite_) {
            deborde_ = true;
            return zero_;
        }
        // The row of expansion: the last chosen, or the last row of those not chosen.
        size_t r = 0;
        int rangMax = -1;
        for (Masque m = L; m != 0; m &= m - 1) {
            const auto i = static_cast<size_t>(std::countr_zero(m));
            if (rang_[i] >= rangMax) {
                rangMax = rang_[i];
                r = i;
            }
        }
        const Masque sansR = L & ~(Masque{1} << r);
        const int positionR = std::popcount(L & ((Masque{1} << r) - 1));
        Polynome somme(ctx_), produit(ctx_);
        ModuleMemoirePolynomes::Sorties sorties{somme.p, produit.p};
        int positionC = 0;
        for (Masque m = K; m != 0; m &= m - 1, ++positionC) {
            const auto c = static_cast<size_t>(std::countr_zero(m));
            const PolynomeOpt& e = a_[c][r];
            if (!e) continue;
            const PolynomeOpt& sous = Mineur(sansR, K & ~(Masque{1} << c));
            if (!sous) continue;
            fmpz_mpoly_mul(produit.p, e->p, sous->p, ctx_);
            if ((positionR + positionC) % 2 == 0) fmpz_mpoly_add(somme.p, somme.p, produit.p, ctx_);
            else fmpz_mpoly_sub(somme.p, somme.p, produit.p, ctx_);
        }
        if (deborde_) return zero_;
        platform::Cede();
        PolynomeOpt& place = memo_[cle];
        if (!somme.EstNul()) place = std::move(somme);
        return place;
}

// The sign of the permutation that sorts a list of distinct positions.
int SigneTri(const std::vector<size_t>& l) {
    int inversions = 0;
    for (size_t i = 0; i < l.size(); ++i)
        for (size_t j = i + 1; j < l.size(); ++j)
            if (l[i] > l[j]) ++inversions;
    return inversions % 2 == 0 ? 1 : -1;
}

} // namespace systeme_lineaire
