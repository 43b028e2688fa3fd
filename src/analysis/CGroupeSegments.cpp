/*
 * Removes wires together with the notations they carry, and prints them by rank from 1.
 */
#include "analysis/CGroupeSegments.h"

void CGroupeSegments::Retirer(const std::shared_ptr<CSegment>& s) {
    // A wire outside this set keeps its notations.
    if (!s || !HasKey(s->ID())) return;
    s->notationsPotentiel.clear();
    Remove(s->ID());
}

void CGroupeSegments::Reset() {
    while (Count() > 0) Retirer(SegmentNumero(1));
}

std::string CGroupeSegments::Listing() const {
    std::string t = "------------- Segments\n";
    for (int k = 1; k <= Count(); ++k) t += SegmentNumero(k)->Listing();
    return t;
}
