#pragma once
// Which multi-state models each part of an analysed circuit depends on, and the key of
// their present states. A branch depends on its own multi-state models: what it
// establishes (its current and voltage properties, the definitions of its current
// and voltage, its models' voltages) follows from their states and the circuit's
// values alone. A node depends on the models of the branches that count in its
// current law, a mesh on those of its branches. What a part gives for one key can
// therefore be kept and taken again for every circuit state that gives it the same
// key, instead of being made again state after state.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CBranche;
class CDipoleModele;
class CEquipotentielle;
class CMaille;
class CStructure;

class CEtatsLocaux {
public:
    // The multi-state models of one part, each once, in the order met.
    using Groupe = std::vector<const CDipoleModele*>;

    // `multiEtat`: the models whose states the selector writes.
    CEtatsLocaux(const CStructure& structure, const std::vector<std::shared_ptr<CDipoleModele>>& multiEtat);

    const Groupe& DeBranche(std::size_t i) const { return branches_[i]; }
    Groupe DeNoeud(const CEquipotentielle& noeud) const;
    Groupe DeMaille(const CMaille& maille) const;
    // The position of a branch of the structure (from 0), or -1.
    int Position(const CBranche* b) const;

    // The key of the present states of the group's models, two bits each; false when
    // the group has more models than a key holds, or a state outside 0 to 3.
    static bool Cle(const Groupe& groupe, uint64_t& cle);
    static constexpr std::size_t kModelesParCle = 32;

private:
    void Ajouter(Groupe& groupe, const CBranche* b) const;

    std::vector<Groupe> branches_;
    std::unordered_map<const CBranche*, int> position_;
};
