#pragma once
// What a schema tells the resolution driver linked to it: every change of the
// circuit's structure, of its solution, of a value and of a notation. The resolution
// driver implements it and links itself with CSchema::SetSimulateur.
#include <cstdint>
#include <string>

class ISimulateurSchema {
public:
    virtual ~ISimulateurSchema() = default;
    virtual void StructureModifiee(bool drapeau) = 0;
    virtual void SolutionModifiee(bool drapeau) = 0;
    // The quantity kind of the changed value: 22 for the frequency, 0 for any other value.
    virtual void ValeurNumeriqueModifiee(int32_t grandeur) = 0;
    virtual void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) = 0;
};
