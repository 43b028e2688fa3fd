/*
 * Keeps a wire as two terminals, borne1 and borne2, and works out direction, length and
 * containment from their coordinates on each call, so nothing cached can go stale. Moves change
 * the terminals first and then shift or rebuild the drawing, and they assert that the wire is not
 * inserted. A record can bring in ends that are not on one row or column, so
 * EnregistrementAcceptable has to be asked before the geometry methods that assert a straight wire
 * are used.
 */
#include "circuit/CSegment.h"

#include <cstdlib>

#include "circuit/ModuleCircuit.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "geometry/CPoignee2D.h"
#include "geometry/CRectangle.h"
#include "geometry/CSegment2D.h"
#include "platform/Texte.h"

// The ends must differ and share a row or a column: (2,3)-(5,3) passes, (2,3)-(5,4) does not. The
// check stays out of Initialiser, which can then also serve ends that follow another rule.
CSegment::CSegment(const CPosition& p1, const CPosition& p2) {
    CAssertion::CodeCorrect(!p1.ConfondueAvec(p2) && (p1.i == p2.i || p1.j == p2.j), CodeAssertion::kPrecondition);
    Initialiser(p1, p2);
}

void CSegment::Initialiser(const CPosition& p1, const CPosition& p2) {
    // Calls the base defaults directly, because this class's own version would create placeholder
    // ends only to replace them.
    CElementSchema::InitialisationParDefaut();
    borne1 = std::make_shared<CBorneSegment>(p1.i, p1.j, ID());
    CAssertion::ObjetExistant(borne1, CodeAssertion::kCreation);
    borne2 = std::make_shared<CBorneSegment>(p2.i, p2.j, ID());
    CAssertion::ObjetExistant(borne2, CodeAssertion::kCreation);
    // Drawn last, since the drawing reads both ends.
    ConstruireRep2D(nullptr);
}

// The placeholder ends (0,0) and (1,0) form a horizontal wire of length 1, so the geometry methods
// have a valid direction before real positions arrive.
void CSegment::InitialisationParDefaut() {
    CElementSchema::InitialisationParDefaut();
    borne1 = std::make_shared<CBorneSegment>(0, 0, ID());
    CAssertion::ObjetExistant(borne1, CodeAssertion::kCreation);
    borne2 = std::make_shared<CBorneSegment>(1, 0, ID());
    CAssertion::ObjetExistant(borne2, CodeAssertion::kCreation);
}

std::string CSegment::GetClassID() const { return "CSegment"; }

// ---------------------------------------------------------------- geometry

bool CSegment::EstHorizontal() const { return borne1->j == borne2->j; }

bool CSegment::EstVertical() const { return borne1->i == borne2->i; }

// Relies on this wire being horizontal or vertical: whatever is not vertical is treated as
// horizontal. EstPerpendiculaireA makes the same assumption.
bool CSegment::EstParalleleA(const CSegment& autre) const {
    return EstVertical() ? autre.EstVertical() : autre.EstHorizontal();
}

bool CSegment::EstPerpendiculaireA(const CSegment& autre) const {
    return EstVertical() ? autre.EstHorizontal() : autre.EstVertical();
}

// The sign of the coordinate difference gives the step: ends (5,2) and (1,2) yield (-1,0).
CPositionPtr CSegment::VecteurUnitaire() const {
    auto v = std::make_shared<CPosition>(0, 0);
    CAssertion::ObjetExistant(v, CodeAssertion::kCreation);
    // Coincident ends would pass the horizontal test below and yield -1, so they are ruled out
    // first.
    CAssertion::CodeCorrect(!borne1->ConfondueAvec(*borne2), "0910058");
    if (EstHorizontal()) v->i = borne1->i < borne2->i ? 1 : -1;
    else if (EstVertical()) v->j = borne1->j < borne2->j ? 1 : -1;
    else CAssertion::CodeCorrect(false, "0910057");
    return v;
}

int32_t CSegment::Longueur() const {
    if (EstHorizontal()) return std::abs(borne2->i - borne1->i);
    if (EstVertical()) return std::abs(borne2->j - borne1->j);
    CAssertion::CodeCorrect(false, "09100510");
    return 0;
}

bool CSegment::ContientLaPositionInterne(const CPosition& p) const {
    // The product of the distances to the two ends is negative just when the position lies
    // strictly between them, whichever end comes first. With ends at 2 and 6, 4 gives 2 * -2 = -4
    // and is inside, while 6 gives 4 * 0 = 0 and is not. Widening the first factor makes the
    // multiplication 64-bit, so long distances do not overflow it.
    if (EstHorizontal())
        return p.j == borne1->j && static_cast<int64_t>(p.i - borne1->i) * (p.i - borne2->i) < 0;
    if (EstVertical())
        return p.i == borne1->i && static_cast<int64_t>(p.j - borne1->j) * (p.j - borne2->j) < 0;
    CAssertion::CodeCorrect(false, "1110052");
    return false;
}

CBorneSegmentPtr CSegment::GetBorne(int n) const {
    if (n == 1) return borne1->CloneBorne();
    if (n == 2) return borne2->CloneBorne();
    return nullptr;
}

// The result can be handed to GetBorne, which answers nullptr for 0.
int CSegment::NumeroBorneDePosition(const CPosition& p) const {
    if (borne1->ConfondueAvec(p)) return 1;
    if (borne2->ConfondueAvec(p)) return 2;
    return 0;
}

CPositionPtr CSegment::PositionAutreBorne(const CPosition& p) const { return GetAutreBorne(p); }

CBorneSegmentPtr CSegment::GetAutreBorne(const CPosition& p) const {
    if (borne1->ConfondueAvec(p)) return borne2->CloneBorne();
    if (borne2->ConfondueAvec(p)) return borne1->CloneBorne();
    return nullptr;
}

// ---------------------------------------------------------------- moves

void CSegment::DeplacerDe(const CPosition& d) {
    CAssertion::CodeCorrect(!insere(), "0510055");
    borne1->DeplacerDe(d);
    borne2->DeplacerDe(d);
    // A translation keeps the shape, so the existing drawing is shifted by the grid displacement
    // times the scale instead of being rebuilt.
    if (rep2D != nullptr) ModuleCircuit::DeplacerDessin(*rep2D, d.i * echelle(), d.j * echelle());
}

void CSegment::DeplacerALaPosition(const CPosition& p) {
    // Measured from end 1, which therefore lands on p while end 2 keeps its offset: (1,1)-(4,1)
    // sent to (3,2) moves by (2,1) and becomes (3,2)-(6,2).
    auto d = p - *borne1;
    DeplacerDe(*d);
}

void CSegment::DeplacerBorneEn(int n, const CPosition& p) {
    CAssertion::CodeCorrect(!insere(), CodeAssertion::kPrecondition);
    CBorneSegment* mobile = nullptr;
    const CBorneSegment* fixe = nullptr;
    if (n == 1) { mobile = borne1.get(); fixe = borne2.get(); }
    else if (n == 2) { mobile = borne2.get(); fixe = borne1.get(); }
    else { CAssertion::CodeCorrect(false, "0710054"); return; }
    // A position on the fixed end would give a wire of no length, so the wire stays as it is. Past
    // this test at least one of dx and dy is nonzero, which keeps the ends distinct.
    if (p.ConfondueAvec(*fixe)) return;
    const int32_t dx = p.i - fixe->i;
    const int32_t dy = p.j - fixe->j;
    // The larger displacement picks the axis and the other is dropped; a tie goes to horizontal.
    // With the fixed end at (2,2), p = (7,4) puts the moving end at (7,2), and p = (4,6) puts it
    // at (2,6).
    if (std::abs(dy) <= std::abs(dx)) { mobile->i = fixe->i + dx; mobile->j = fixe->j; }
    else { mobile->i = fixe->i; mobile->j = fixe->j + dy; }
    ConstruireRep2D(nullptr);
}

// ---------------------------------------------------------------- drawing, frame, listing

void CSegment::ConstruireRep2D(platform::Group2D* groupe) {
    platform::Group2D* g = GroupeDeDessin(groupe);
    if (g == nullptr) return;
    // The scale is applied to copies, so the wire's own ends stay in grid units.
    auto a = borne1->Clone();
    auto b = borne2->Clone();
    a->NouvelleEchelle(echelle());
    b->NouvelleEchelle(echelle());
    auto ligne = std::make_shared<CSegment2D>(*a, *b, couleur);
    CAssertion::ObjetExistant(ligne, CodeAssertion::kCreation);
    g->Append(ligne);
    if (selectionne()) {
        for (const auto& p : {a, b}) {
            auto poignee = std::make_shared<CPoignee2D>(*p, couleur);
            if (poignee != nullptr) g->Append(poignee);
        }
    }
}

std::shared_ptr<CRectangle> CSegment::GetCadre(bool avecTexte) const {
    (void)avecTexte;
    // Taking minima and absolute differences makes the frame independent of the order of the ends:
    // (5,2)-(1,2) gives corner (1,2), width 4, height 0. It is in grid units, and avecTexte has no
    // effect.
    auto r = std::make_shared<CRectangle>(std::min(borne1->i, borne2->i), std::min(borne1->j, borne2->j),
                                          std::abs(borne2->i - borne1->i), std::abs(borne2->j - borne1->j));
    CAssertion::ObjetExistant(r, CodeAssertion::kCreation);
    return r;
}

std::string CSegment::Listing() const {
    using platform::TexteEntier;
    return "Segment : ID = " + TexteEntier(ID()) + "   borne(1) = " + TexteEntier(borne1->i) + "," +
           TexteEntier(borne1->j) + "   borne(2) = " + TexteEntier(borne2->i) + "," + TexteEntier(borne2->j) +
           platform::EndOfLine;
}

// ---------------------------------------------------------------- record

void CSegment::WriteData(CObjectStream& stream) const {
    // ReadData takes the items back in this same order: base data, marker, end 1, end 2.
    CElementSchema::WriteData(stream);
    stream.WriteText("/segment/");
    stream.WriteObject(borne1.get());
    stream.WriteObject(borne2.get());
}

void CSegment::ReadData(CObjectStream& stream) {
    CElementSchema::ReadData(stream);
    (void)stream.ReadText();
    CBorneSegmentPtr* bornes[2] = {&borne1, &borne2};
    for (auto* b : bornes) {
        // Only the coordinates are taken from the record; the terminal is made anew with this
        // wire's ID.
        auto p = stream.ReadObjectAs<CPosition>("CPosition");
        // A failed read stops here and leaves this end, and any after it, as they were.
        if (p == nullptr) return;
        *b = std::make_shared<CBorneSegment>(p->i, p->j, ID());
        CAssertion::ObjetExistant(*b, CodeAssertion::kCreation);
    }
}

// Both ends must exist when this is called, since they are dereferenced without a test.
bool CSegment::EnregistrementAcceptable() const {
    if (!CoordonneesAcceptables(*borne1) || !CoordonneesAcceptables(*borne2)) return false;
    return !borne1->ConfondueAvec(*borne2) && (EstHorizontal() || EstVertical());
}
