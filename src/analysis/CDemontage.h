#pragma once
// What a result alone holds, taken out of it as it is emptied and destroyed once the
// emptying is over: on the thread that gives results up (platform::AbandonnerEnFond)
// for a document's driver, so that neither the window's thread nor the resolution
// thread that a Stop ends spends a second or two freeing gigabytes; where it is emptied
// otherwise.
//
// The emptying itself stays with its caller, on the thread that owns the result: the
// literals shared with the schema are reset there, the models' links cleared there and
// the literal tables taken out of the register there (renaming a notation re-keys
// every registered table), so that what is destroyed later reaches nothing that the
// window or a new switch-on reads or writes meanwhile: only the formulas' trees, their
// fractions and recipes, and the objects kept, which hold one another and the literals
// by reference counts alone.
#include <cstddef>
#include <memory>
#include <vector>

#include "algebra/CFormuleDifferee.h"

class CListeLitteraux;
class CLitteral;

class CDemontage {
public:
    // `enFond`: destroyed on the thread that gives results up; otherwise nothing is kept
    // and each object goes where its holder drops it, as without a dismantling.
    explicit CDemontage(bool enFond);
    // Gives up what was kept.
    ~CDemontage();
    // What the thread that gives results up makes before it destroys anything (the
    // polynomial library's memory functions), installed once: at the program's start,
    // before that thread runs, it is made as the thread starts and nothing waits for it
    // later. Installed by the first dismantling otherwise, which then waits for the
    // thread's work under way (the memory of a switch-on given back: some tenths of a
    // second for a large one, on the window's thread at a switch-off).
    static void PreparerFilDesAbandons();
    CDemontage(const CDemontage&) = delete;
    CDemontage& operator=(const CDemontage&) = delete;

    // Room for so many formulas and objects more, asked for once before a walk, so that
    // keeping them asks no memory on the way.
    void Reserver(std::size_t formules, std::size_t objets) noexcept;
    // What resetting the literal drops (CLitteral::Reset and its subclasses', and the
    // solver's emptying of its computed literals): its formula, result fraction and
    // definition, and for a complex literal its complex fraction and its partners'
    // formulas and fractions. Kept, they are destroyed with the rest when the literal
    // is reset.
    void GarderFormules(const CLitteral& l) noexcept;
    // The literals of a table reset and the table emptied: what their reset drops, and
    // the literals themselves, kept.
    void Table(CListeLitteraux& table);
    // An object, destroyed with the rest once this one's reference is the last.
    void Garder(std::shared_ptr<const void> objet) noexcept;
    template <class T>
    void Garder(std::vector<std::shared_ptr<T>>&& objets) noexcept {
        for (auto& o : objets) Garder(std::move(o));
        objets.clear();
    }

private:
    struct Contenu {
        std::vector<CFormuleDifferee> formules;
        std::vector<std::shared_ptr<const void>> objets;
        // Destroyed one object after the other, what each freed given back to the
        // system as it goes on the thread that gives results up
        // (platform::RendreEntreDeuxParts).
        ~Contenu();
    };
    void GarderFormule(const CFormuleDifferee& f) noexcept;
    // Kept only where room was had: what finds none is freed by its holder's reset, at
    // once, as before.
    std::shared_ptr<Contenu> contenu_;
};
