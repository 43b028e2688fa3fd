#pragma once
// The wires met by an analysis, keyed by element ID, in insertion order. A wire that
// leaves the set loses the label notations the analysis gave it.
#include <cstdint>
#include <memory>
#include <string>

#include "analysis/GroupeOrdonne.h"
#include "circuit/CSegment.h"

class CGroupeSegments : public GroupeOrdonne<int32_t, std::shared_ptr<CSegment>> {
public:
    void Ajouter(const std::shared_ptr<CSegment>& s) { if (s) SetValue(s->ID(), s); }
    void Retirer(const std::shared_ptr<CSegment>& s);
    std::shared_ptr<CSegment> SegmentNumero(int n) const { return Numero(n); }
    bool Contient(const CSegment& s) const { return HasKey(s.ID()); }
    bool Contient(int32_t id) const { return HasKey(id); }
    // Takes every wire out through Retirer.
    void Reset();
    std::shared_ptr<CSegment> Segment(int32_t id) const { return Valeur(id); }
    std::string Listing() const;
};
