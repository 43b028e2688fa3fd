#pragma once
// A two-terminal test block: a box between two leads, with a value literal of the
// resistance kind whose notation is drawn beside the box, and a name literal held in
// the literal table but drawn nowhere. A small dot beside the box marks the side of
// terminal 1 and moves to the other side when the block is swapped. It has no
// electrical model and no line in the component list; it is made by class ID only.
#include <memory>
#include <string>

#include "circuit/CBloc.h"

class CBlocTest : public CBloc {
public:
    CBlocTest() = default;
    ~CBlocTest() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    void ConstruireRep2D(platform::Group2D* groupe) override;
    // Turns about the anchor; a block standing at angle 1 returns to angle 0 whatever
    // turn is asked, and the angle given is rewritten to say so.
    void Rotation(CAngle& angle) override;
    void Permutation() override;
    void InitialisationParDefaut() override;
    void InitialisationLitterauxParDefaut(CSchema& schema) override;
    void AjouterLitterauxDansSchema(CSchema& schema) override;
    void RetirerLitterauxDuSchema(CSchema& schema) override;
    // Both literals: the value and the name, each held in the literal table.
    void TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const override;
    // A record read holds a resistance (kind 10) and a name (kind 16), as every test block
    // has: a literal of another kind could meet a notation in use for which the literal
    // table has no fresh notation to give.
    bool EnregistrementAcceptable() const override;

    std::shared_ptr<CLitteral> GetNom() const { return nom; }

private:
    std::shared_ptr<CLitteral> nom;
};
