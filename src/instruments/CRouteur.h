#pragma once
// Joins two grid positions of a schema by one strap (a straight connection in any
// direction that occupies only its two end nodes). Made for one mounting.
#include <memory>

class CPosition;
class CSchema;

class CRouteur {
public:
    explicit CRouteur(std::shared_ptr<CSchema> schema);
    virtual ~CRouteur() = default;

    // The entry point: both positions must be given ("300507").
    virtual bool Connecter(const CPosition* p1, const CPosition* p2);
    // The connection by wires: not available, always False.
    virtual bool RelierPositionsParDesFils(const CPosition& p1, const CPosition& p2);
    // True at once for one position; else the schema's verdict on one strap.
    virtual bool RelierPositionsParDesStraps(const CPosition& p1, const CPosition& p2);

    std::shared_ptr<CSchema> schema;
};
