#pragma once
// A closed loop of branches with, for each, whether the loop walks it in its own
// direction (from its end 1 to its end 2).
#include <memory>
#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "analysis/CBranche.h"

class CTrajet;
class CGroupeEquipotentielles;

class CMaille {
public:
    // The mesh of a closed path.
    explicit CMaille(const CTrajet& trajet);

    // The models' names around the loop, in walking order.
    std::string Listing() const;
    // The equipotentials the loop passes through, each once.
    std::shared_ptr<CGroupeEquipotentielles> Noeuds() const;
    // The loop's voltage law: the branch voltages' definitions, + when walked in
    // their direction, - otherwise; nil when one has no definition.
    PExpAlg EquationDeMaille() const;

    std::vector<CBranchePtr> branche;
    std::vector<bool> directe;
};

using CMaillePtr = std::shared_ptr<CMaille>;
