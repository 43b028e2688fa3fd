#pragma once
// Places one component beside the circuit of a schema, in the first band outside the
// circuit's frame (left, above, right, below) where it fits on the board, or at a
// fixed spot in an empty schema, then inserts it. Made for one mounting.
#include <memory>

class CComposant;
class CSchema;

class CMonteur {
public:
    explicit CMonteur(std::shared_ptr<CSchema> schema);
    virtual ~CMonteur() = default;

    // True when the schema accepted the component. A band whose insertion the schema
    // refuses gives way to the next band that has room; False when none is left (the
    // component then stays uninserted, at the last place tried if any).
    virtual bool PlacerComposant(const std::shared_ptr<CComposant>& composant);

    std::shared_ptr<CSchema> schema;
};
