/*
 * Joins two positions by inserting one strap into the schema; Connecter checks the pointers before
 * passing them on as references.
 */
#include "instruments/CRouteur.h"

#include "circuit/CSchema.h"
#include "circuit/CStrap.h"
#include "core/CAssertion.h"
#include "geometry/CPosition.h"

// The check reads the member, since s is empty after the move.
CRouteur::CRouteur(std::shared_ptr<CSchema> s) : schema(std::move(s)) {
    CAssertion::CodeCorrect(schema != nullptr, CodeAssertion::kPrecondition);
}

bool CRouteur::Connecter(const CPosition* p1, const CPosition* p2) {
    CAssertion::CodeCorrect(p1 != nullptr && p2 != nullptr, "300507");
    return RelierPositionsParDesStraps(*p1, *p2);
}

bool CRouteur::RelierPositionsParDesFils(const CPosition& /*p1*/, const CPosition& /*p2*/) { return false; }

// Coincident positions already count as joined, so no zero-length strap is inserted.
bool CRouteur::RelierPositionsParDesStraps(const CPosition& p1, const CPosition& p2) {
    if (p1.ConfondueAvec(p2)) return true;
    auto strap = std::make_shared<CStrap>(p1, p2);
    CAssertion::ObjetExistant(strap, CodeAssertion::kCreation);
    return schema->InsertionElement(strap);
}
