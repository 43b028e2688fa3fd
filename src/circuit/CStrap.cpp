/*
 * Answers geometry questions from the differences between end nodes, so any slope works, where
 * unit steps and grid lengths have no meaning.
 */
#include "circuit/CStrap.h"

#include "core/CAssertion.h"

CStrap::CStrap(const CPosition& p1, const CPosition& p2) {
    CAssertion::CodeCorrect(!p1.ConfondueAvec(p2), CodeAssertion::kPrecondition);
    Initialiser(p1, p2);
}

std::string CStrap::GetClassID() const { return "CStrap"; }

bool CStrap::EnregistrementAcceptable() const {
    // A record read back does not pass through the two-node constructor, so distinct ends are
    // tested again here.
    return CoordonneesAcceptables(*borne1) && CoordonneesAcceptables(*borne2) && !borne1->ConfondueAvec(*borne2);
}

bool CStrap::EstParalleleA(const CSegment& autre) const {
    auto a1 = autre.GetBorne(1);
    auto a2 = autre.GetBorne(2);
    const int64_t sx = borne1->i - borne2->i, sy = borne1->j - borne2->j;
    const int64_t ox = a1->i - a2->i, oy = a1->j - a2->j;
    // A zero cross product means parallel: (-2, -1) and (4, 2) give -4 + 4 = 0. The products are
    // taken in 64 bits.
    return sx * oy - sy * ox == 0;
}

bool CStrap::EstPerpendiculaireA(const CSegment& autre) const {
    auto a1 = autre.GetBorne(1);
    auto a2 = autre.GetBorne(2);
    const int64_t sx = borne1->i - borne2->i, sy = borne1->j - borne2->j;
    const int64_t ox = a1->i - a2->i, oy = a1->j - a2->j;
    return sx * ox + sy * oy == 0;
}

CPositionPtr CStrap::VecteurUnitaire() const {
    CAssertion::CodeCorrect(false, "3005074");
    return nullptr;
}

int32_t CStrap::Longueur() const {
    CAssertion::CodeCorrect(false, "3005073");
    return 0;
}

bool CStrap::ContientLaPositionInterne(const CPosition& p) const {
    (void)p;
    return false;
}
