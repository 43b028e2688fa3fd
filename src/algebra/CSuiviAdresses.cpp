/*
 * Keeps a hash table from address to level, beside one list of addresses per level. The table
 * decides: a list may hold entries that were since removed or moved, and its readers check each
 * one against the table. Noter is the one way in, and Adopter, Remonter and Ranger only decide
 * whether to call it; entries leave one at a time through Effacer, or all together through
 * Liberer. The table uses linear probing and is kept at most half full, which is what ends the
 * probe loops.
 */
#include "algebra/CSuiviAdresses.h"

#include <cstdlib>
#include <cstring>

namespace {

std::size_t Hacher(std::uintptr_t a) {
    // The low bits of a block's address are those of the allocator's alignment.
    return static_cast<std::size_t>((a >> 4) * 0x9E3779B97F4A7C15ull);
}

} // namespace

void CSuiviAdresses::Liberer() {
    std::free(cases_);
    cases_ = nullptr;
    capacite_ = taille_ = 0;
    for (uint32_t k = 0; k < nombreNiveaux_; ++k) LibererListe(niveaux_[k].liste);
    std::free(niveaux_);
    niveaux_ = nullptr;
    nombreNiveaux_ = 0;
}

void CSuiviAdresses::LibererListe(const void** liste) { std::free(static_cast<void*>(liste)); }

// The pointer returned points into the table, so it must not be used after Agrandir or Effacer,
// which move entries.
const CSuiviAdresses::Case* CSuiviAdresses::Chercher(const void* a) const {
    // Also covers the table not yet allocated, where capacite_ - 1 would wrap and cases_ is null.
    if (taille_ == 0) return nullptr;
    const auto cle = reinterpret_cast<std::uintptr_t>(a);
    const std::size_t masque = capacite_ - 1;
    for (std::size_t i = Hacher(cle) & masque;; i = (i + 1) & masque) {
        if (cases_[i].cle == cle) return &cases_[i];
        if (cases_[i].cle == 0) return nullptr;
    }
}

CSuiviAdresses::Case* CSuiviAdresses::Chercher(const void* a) {
    return const_cast<Case*>(static_cast<const CSuiviAdresses*>(this)->Chercher(a));
}

bool CSuiviAdresses::Agrandir() {
    // Doubling keeps the capacity a power of 2, which the masks need in place of a modulo.
    const std::size_t capacite = capacite_ == 0 ? 256 : 2 * capacite_;
    auto* cases = static_cast<Case*>(std::calloc(capacite, sizeof(Case)));
    if (!cases) return false;
    const std::size_t masque = capacite - 1;
    for (std::size_t k = 0; k < capacite_; ++k) {
        if (cases_[k].cle == 0) continue;
        // Entries are placed afresh because the wider mask changes their slots; the old table is
        // freed only afterwards, and stays in use if the allocation fails.
        std::size_t i = Hacher(cases_[k].cle) & masque;
        while (cases[i].cle != 0) i = (i + 1) & masque;
        cases[i] = cases_[k];
    }
    std::free(cases_);
    cases_ = cases;
    capacite_ = capacite;
    return true;
}

bool CSuiviAdresses::Niveaux(uint32_t niveau) {
    if (niveau < nombreNiveaux_) return true;
    uint32_t nombre = nombreNiveaux_ == 0 ? 16 : nombreNiveaux_;
    while (nombre <= niveau) nombre *= 2;
    // On failure realloc leaves the old block alone, so niveaux_ is replaced only after the test.
    // Level 20 on a first call takes the count from 16 to 32.
    auto* niveaux = static_cast<Niveau*>(std::realloc(niveaux_, nombre * sizeof(Niveau)));
    if (!niveaux) return false;
    for (uint32_t k = nombreNiveaux_; k < nombre; ++k) niveaux[k] = Niveau{};
    niveaux_ = niveaux;
    nombreNiveaux_ = nombre;
    return true;
}

bool CSuiviAdresses::Ajouter(Niveau& n, const void* a) {
    if (n.longueur == n.capacite) {
        const std::size_t capacite = n.capacite == 0 ? 64 : 2 * n.capacite;
        auto* liste = static_cast<const void**>(std::realloc(static_cast<void*>(n.liste), capacite * sizeof(void*)));
        if (!liste) return false;
        n.liste = liste;
        n.capacite = capacite;
    }
    n.liste[n.longueur++] = a;
    return true;
}

void CSuiviAdresses::Compacter(uint32_t niveau) {
    // An address freed and taken again at this level is listed twice: kept once, its
    // entry marked while the list is read.
    constexpr uint32_t kMarque = uint32_t{1} << 31;
    Niveau& n = niveaux_[niveau];
    std::size_t garde = 0;
    for (std::size_t i = 0; i < n.longueur; ++i) {
        Case* c = Chercher(n.liste[i]);
        // Skips addresses removed or moved to another level, and also a second listing of one
        // already kept, whose mark makes its level differ. Levels must therefore stay below 2^31.
        if (!c || c->niveau != niveau) continue;
        c->niveau |= kMarque;
        n.liste[garde++] = n.liste[i];
    }
    n.longueur = garde;
    // The marks must all go before returning, or later comparisons of levels would fail.
    for (std::size_t i = 0; i < n.longueur; ++i) Chercher(n.liste[i])->niveau &= ~kMarque;
}

void CSuiviAdresses::Noter(const void* a, uint32_t niveau) {
    if (!a || !Niveaux(niveau)) return;
    if (Case* c = Chercher(a)) {
        if (c->niveau == niveau) return;
        // The old level's list keeps its now stale entry; Compacter or Vider drops it when reading
        // the list.
        if (c->niveau < nombreNiveaux_) --niveaux_[c->niveau].vivantes;
        c->niveau = niveau;
    } else {
        // Grows before the table would pass half full: with 256 slots, the 129th address doubles
        // it.
        if (2 * (taille_ + 1) > capacite_ && !Agrandir()) return;
        const auto cle = reinterpret_cast<std::uintptr_t>(a);
        const std::size_t masque = capacite_ - 1;
        std::size_t i = Hacher(cle) & masque;
        while (cases_[i].cle != 0) i = (i + 1) & masque;
        cases_[i] = Case{cle, niveau};
        ++taille_;
    }
    Niveau& n = niveaux_[niveau];
    if (!Ajouter(n, a)) {
        // Not listed, not followed: as if taken outside any guard.
        Effacer(a);
        return;
    }
    ++n.vivantes;
    // Compacts once stale entries clearly outnumber live ones, so that the cost is spread over
    // many calls: with vivantes at 10, the list is compacted at its 85th entry.
    if (n.longueur > 2 * n.vivantes + 64) Compacter(niveau);
}

void CSuiviAdresses::Adopter(const void* a, uint32_t niveau) {
    // Tested here because Noter would move an address already followed to the new level.
    if (!a || Chercher(a)) return;
    Noter(a, niveau);
}

void CSuiviAdresses::Effacer(const void* a) {
    if (taille_ == 0) return;
    const auto cle = reinterpret_cast<std::uintptr_t>(a);
    const std::size_t masque = capacite_ - 1;
    std::size_t i = Hacher(cle) & masque;
    while (cases_[i].cle != cle) {
        if (cases_[i].cle == 0) return;
        i = (i + 1) & masque;
    }
    if (cases_[i].niveau < nombreNiveaux_) --niveaux_[cases_[i].niveau].vivantes;
    // Backward shift: the entries after it that it displaced move up.
    std::size_t vide = i;
    for (std::size_t j = (i + 1) & masque; cases_[j].cle != 0; j = (j + 1) & masque) {
        const std::size_t ideal = Hacher(cases_[j].cle) & masque;
        // j's entry may fill the hole when its ideal slot is not in (vide, j].
        const bool entre = vide <= j ? (ideal > vide && ideal <= j) : (ideal > vide || ideal <= j);
        if (!entre) {
            cases_[vide] = cases_[j];
            vide = j;
        }
    }
    cases_[vide] = Case{0, 0};
    --taille_;
}

bool CSuiviAdresses::Retirer(const void* a) {
    // Effacer does not tell whether it found anything, hence the search beforehand.
    if (!a || !Chercher(a)) return false;
    Effacer(a);
    return true;
}

void CSuiviAdresses::Remonter(const void* a, uint32_t de, uint32_t vers) {
    Case* c = a ? Chercher(a) : nullptr;
    if (!c || c->niveau != de) return;
    Noter(a, vers);
}

void CSuiviAdresses::Ranger(const void* a, uint32_t niveau) {
    if (!a) return;
    const Case* c = Chercher(a);
    // Moves only towards the outer levels: for niveau 2, an address at 3 comes to 2 and one at 1
    // stays.
    if (c && c->niveau <= niveau) return;
    Noter(a, niveau);
}

bool CSuiviAdresses::Suivie(const void* a) const { return a && Chercher(a); }

uint32_t CSuiviAdresses::NiveauDe(const void* a) const {
    const Case* c = a ? Chercher(a) : nullptr;
    // 0 can stand for an address not followed because guard levels count from 1.
    return c ? c->niveau : 0;
}
