#pragma once
// The electrical model of a two-terminal piece of a component, as the components
// know it: the model's own ID (from a process-wide counter, taken by every concrete
// model's constructor through CreerID) and the element ID of the component it
// belongs to. The dipole models of the analysis derive from it.
#include <cstdint>
#include <memory>

class CDipoleModele {
public:
    int32_t IDcomposant = 0;
    int32_t IDmodele = 0;

    virtual ~CDipoleModele() = default;

    // Takes the next model ID.
    void CreerID() { IDmodele = ++nouvelIDmodele; }

private:
    static inline int32_t nouvelIDmodele = 0;
};

using CDipoleModelePtr = std::shared_ptr<CDipoleModele>;
