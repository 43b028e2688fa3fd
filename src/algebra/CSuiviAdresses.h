#pragma once
// Addresses followed on one thread while guards are open (ModuleMemoirePolynomes), each
// with the level of the guard that holds it (1 for the outermost), and per level the
// list of its addresses, so that a guard that ends deals with its own in a time that
// is theirs, whatever the outer levels hold.
//
// Its memory is the C library's own (malloc): following an address asks neither the
// polynomial library's provider nor the program's operator new, so it never refuses
// what it follows. When the system cannot grow it, an address goes unfollowed (as one
// taken outside any guard would).
#include <cstddef>
#include <cstdint>

class CSuiviAdresses {
public:
    constexpr CSuiviAdresses() = default;
    CSuiviAdresses(const CSuiviAdresses&) = delete;
    CSuiviAdresses& operator=(const CSuiviAdresses&) = delete;
    // Its memory given back: what it followed is followed no more.
    void Liberer();

    // a taken at `niveau` (any earlier entry of a replaced).
    void Noter(const void* a, uint32_t niveau);
    // a followed at `niveau` unless it is followed already (at any level).
    void Adopter(const void* a, uint32_t niveau);
    // a followed no more; false when it was not.
    bool Retirer(const void* a);
    // a, followed at `de`, followed at `vers` instead; nothing otherwise.
    void Remonter(const void* a, uint32_t de, uint32_t vers);
    // a followed at `niveau` unless it is followed at that level or an outer one
    // (a lower level): one deeper comes up to it.
    void Ranger(const void* a, uint32_t niveau);
    // Whether a is followed (at any level).
    bool Suivie(const void* a) const;
    // The level a is followed at, 0 when it is not.
    uint32_t NiveauDe(const void* a) const;
    // The addresses followed (at every level).
    std::size_t Nombre() const { return taille_; }

    // Calls f(a) for each address followed at `niveau`, after it is followed no more; f
    // may follow or forget others (at other levels).
    template <typename F>
    void Vider(uint32_t niveau, F&& f) {
        if (niveau >= nombreNiveaux_) return;
        Niveau& n = niveaux_[niveau];
        // Taken apart first: what f notes or retires never touches the list read.
        const void** liste = n.liste;
        const std::size_t longueur = n.longueur;
        n.liste = nullptr;
        n.longueur = n.capacite = 0;
        n.vivantes = 0;
        for (std::size_t i = 0; i < longueur; ++i) {
            const Case* c = Chercher(liste[i]);
            if (!c || c->niveau != niveau) continue;
            const void* a = liste[i];
            Effacer(a);
            f(const_cast<void*>(a));
        }
        LibererListe(liste);
    }
    // Forgets every address followed at `niveau`.
    void Oublier(uint32_t niveau) {
        Vider(niveau, [](void*) {});
    }
    // Calls f(a) for every address followed (at every level); f changes nothing here.
    template <typename F>
    void PourChacune(F&& f) const {
        for (std::size_t k = 0; k < capacite_; ++k)
            if (cases_[k].cle != 0) f(reinterpret_cast<const void*>(cases_[k].cle));
    }

private:
    struct Case {
        std::uintptr_t cle;  // 0: empty
        uint32_t niveau;
    };
    struct Niveau {
        const void** liste = nullptr;
        std::size_t longueur = 0, capacite = 0;
        // The addresses of the list still followed at this level (the list may hold
        // others, freed or moved since, and is compacted when they are too many).
        std::size_t vivantes = 0;
    };

    const Case* Chercher(const void* a) const;
    Case* Chercher(const void* a);
    // Removes a's entry, if any, and counts it off its level.
    void Effacer(const void* a);
    bool Agrandir();
    bool Ajouter(Niveau& n, const void* a);
    void Compacter(uint32_t niveau);
    bool Niveaux(uint32_t niveau);
    static void LibererListe(const void** liste);

    Case* cases_ = nullptr;
    std::size_t capacite_ = 0;  // a power of 2, or 0
    std::size_t taille_ = 0;
    Niveau* niveaux_ = nullptr;
    uint32_t nombreNiveaux_ = 0;
};
