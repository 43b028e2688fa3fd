#pragma once
// The structure's state compatibility test (CStructure::CompatibleAvecEtatCircuit)
// asked of every circuit state of one resolution, with what each part gives kept: a
// branch's current and voltage properties are established once per state of its own
// multi-state models (CEtatsLocaux), and each distinct value of them gets a number;
// the verdict of a node's law is kept under the numbers of its branches' current
// properties, a mesh's under those of their voltage properties, since the test makes
// a law's verdict from these properties alone. Every verdict and every by-reference
// result is the test's own, state for state; after each call the branches hold the
// properties of the applied state, as after the test. A law that has met more than
// kVerdictsGardes keys (a long mesh through many multi-state models) keeps no more:
// its verdict is then made again for each new key.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/CEtatsLocaux.h"
#include "analysis/CProprietesGrandeur.h"

class CBranche;
class CDipoleModele;
class CStructure;

class CCompatibiliteEtats {
public:
    CCompatibiliteEtats(CStructure& structure, const std::vector<std::shared_ptr<CDipoleModele>>& multiEtat);

    // The test for the state that the selector has applied.
    bool CompatibleAvecEtatCircuit(bool& possiblePourValeursCourantes);

    static constexpr std::size_t kVerdictsGardes = 4096;

private:
    struct Proprietes {
        bool etablies = false;
        CProprietesGrandeurPtr intensite, tension;
        uint64_t numeroI = 0, numeroU = 0;  // the numbers of their values
    };
    struct PartieBranche {
        CEtatsLocaux::Groupe groupe;
        std::unordered_map<uint64_t, Proprietes> vu;
        uint64_t derniere = 0;
        const Proprietes* dernier = nullptr;
        std::vector<CProprietesGrandeurPtr> intensites, tensions;  // the distinct values, by number
    };
    struct Loi {
        bool jamais = false;
        bool possible = true;
    };
    struct PartieLoi {
        // The branches whose properties may change from state to state, with where
        // each one's number goes in the key; a law of too many of them is not kept.
        std::vector<std::pair<int, int>> branches;
        bool memorisable = true;
        std::unordered_map<uint64_t, Loi> vu;
        // The last key asked and its verdict: the next state mostly gives the same.
        uint64_t derniere = 0;
        const Loi* dernier = nullptr;
    };
    PartieLoi Partie(const std::vector<const CBranche*>& branches) const;
    static uint64_t Numero(std::vector<CProprietesGrandeurPtr>& connues, const CProprietesGrandeurPtr& p);
    // The verdict of one law, kept under its key; `faire` makes it.
    template <typename F>
    Loi Verdict(PartieLoi& partie, bool intensites, F faire) const;

    CStructure& structure_;
    CEtatsLocaux locaux_;
    std::vector<PartieBranche> branches_;
    std::vector<const Proprietes*> courantes_;  // the applied state's, per branch
    std::vector<PartieLoi> noeuds_;
    std::vector<PartieLoi> mailles_;
};
