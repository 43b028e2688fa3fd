#pragma once
// A terminal: a grid node at which an element can be connected. It is a grid
// position that also carries the ID of the element owning it and a terminal ID of
// its own, from a process-wide counter. A terminal is stored only as its position
// (a "CPosition" record).
#include <cstdint>
#include <memory>
#include <string>

#include "geometry/CPosition.h"

class CBorne : public CPosition {
public:
    int32_t IDelement = 0;
    int32_t IDborne = 0;

    CBorne() = default;
    // A terminal at (x, y) for the element, with a new terminal ID.
    CBorne(int32_t x, int32_t y, int32_t idElement);
    ~CBorne() override = default;

    std::shared_ptr<CPosition> Clone() const override;
    virtual std::string Listing() const;
    // Takes the next terminal ID.
    virtual void CreerID();

    // The last terminal ID given in this process.
    static int32_t DernierIDborne() { return nouvelIDborne; }

protected:
    // The words naming the kind of terminal in the listing (" de bloc ", " de segment ").
    virtual std::string GenreListing() const { return ""; }

private:
    static int32_t nouvelIDborne;
};

using CBornePtr = std::shared_ptr<CBorne>;
