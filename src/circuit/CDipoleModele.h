#pragma once
// The electrical model of a two-terminal piece of a component, as the components
// know it: the model's own ID (from a process-wide counter, taken by every concrete
// model's constructor through CreerID, whole on any thread), the element ID of the component it belongs
// to, its name, its two end equipotentials, its branch and the state it is being
// solved in. The end and branch links are plain observer pointers: the analysis
// structure owns equipotentials and branches, and their clean-up clears these links.
//
// The part of the models' protocol that needs no analysis type lives here with its
// base behaviour; the analysis layer's model base (CDipoleModeleAnalyse) adds the
// operations on quantity properties and on potentials. A plain CDipoleModele is what
// a test's maker may hand to a component.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "algebra/CExpAlg.h"

class CLitteral;
class CEquipotentielle;
class CBranche;

class CDipoleModele {
public:
    int32_t IDcomposant = 0;
    int32_t IDmodele = 0;
    // The component's name as the model knows it (a literal's notation, or the name
    // handed to the constructor).
    std::string nomComposant;
    // The equipotentials at end 1 and end 2: equipotentielle[0] is end 1.
    std::array<CEquipotentielle*, 2> equipotentielle{nullptr, nullptr};
    CBranche* branche = nullptr;
    // EtatComposant: 0 while no state is applied.
    int32_t etat = 0;

    virtual ~CDipoleModele() = default;

    // Takes the next model ID.
    void CreerID() { IDmodele = ++nouvelIDmodele; }

    // End n (1 or 2); nil for any other n.
    CEquipotentielle* Equipotentielle(int n) const {
        return (n == 1 || n == 2) ? equipotentielle[static_cast<size_t>(n - 1)] : nullptr;
    }
    void SetEquipotentielle(int n, CEquipotentielle* e) {
        if (n == 1 || n == 2) equipotentielle[static_cast<size_t>(n - 1)] = e;
    }

    // "IDmodele = <id>   IDcomposant = <id>".
    virtual std::string Listing() const {
        return "IDmodele = " + std::to_string(IDmodele) + "   IDcomposant = " +
               std::to_string(IDcomposant);
    }
    virtual std::string NomDipole() const { return nomComposant; }
    // 1 for the end-1 equipotential, else 2 for the end-2 one, else 0.
    int NumeroEquipotentielle(const CEquipotentielle* e) const {
        if (e == equipotentielle[0]) return 1;
        if (e == equipotentielle[1]) return 2;
        return 0;
    }
    // The end-2 equipotential when e is the end-1 one, otherwise the end-1 one.
    CEquipotentielle* AutreEquipotentielle(const CEquipotentielle* e) const {
        return e == equipotentielle[0] ? equipotentielle[1] : equipotentielle[0];
    }
    virtual bool EstUnDipoleAPlusieursEtats() const { return false; }
    // Fixes the branch current when the model's state fixes it; false when an earlier
    // model of the branch fixed it in a way this one cannot accept.
    virtual bool EtablirIntensite(CLitteral& /*intensite*/, bool /*direct*/) { return true; }
    // Adds the model's voltage, along the branch, to the branch voltage's definition.
    virtual void AjouterTension(CLitteral& /*tension*/, const CLitteral& /*intensite*/,
                                bool /*direct*/) {}
    // The formula of V(end 1) - V(end 2), nil when the model cannot give it.
    virtual PExpAlg FormuleTension() const { return nullptr; }
    virtual bool TensionCalculable() const { return false; }
    virtual bool EtatAcceptable() const { return true; }
    virtual bool TensionConstante() const { return false; }
    virtual bool IntensiteNonConstante() const { return true; }

    // The regime shared by every model (CodeRegime: 0 DC, 1 AC).
    static bool RegimeAC() { return regime == 1; }
    static bool RegimeDC() { return regime == 0; }

protected:
    static void SetRegime(int32_t codeRegime) { regime = codeRegime; }

private:
    static inline std::atomic<int32_t> nouvelIDmodele{0};
    static inline int32_t regime = 0;
};

using CDipoleModelePtr = std::shared_ptr<CDipoleModele>;
