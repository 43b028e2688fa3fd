// CSchema: wires, straps, labels and the pad tool.
#include "circuit/CSchema.h"

#include <algorithm>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "circuit/CAppareilMesure.h"
#include "circuit/CComposant.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"
#include "core/CPilote.h"
#include "core/CPreferencesZandrup.h"
#include "geometry/CAngle.h"
#include "geometry/CQuadrillage2D.h"
#include "geometry/CRectangle.h"
#include "geometry/ModuleGeometrie.h"
#include "platform/Cede.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/RectShape.h"
#include "platform/Texte.h"

#include "circuit/CSchemaInterne.h"

using namespace CSchemaInterne;

// ==================================================================== wires

bool CSchema::InsertionSegment(const CSegmentPtr& segment) {
    // A wire that a cut took out comes back where it stood, crossing or not.
    const bool retour = filsCoupesSurUneEtiquette.erase(segment->ID()) > 0;
    // The erase doubles as the lookup: it gives 1 only for a wire noted by
    // SectionSegmentALaPosition, and it removes the note, so the exemption serves for a single
    // insertion.
    if (!retour && CroisementSurUneEtiquette(*segment)) return false;
    return PlacementSegment(segment);
}

// Splits the wire at each terminal lying on its inside, places the pieces one by one, then cuts
// the wires on whose inside its two ends land. A wire from (2,5) to (8,5) over a terminal at (4,5)
// goes in as (2,5)-(4,5) and (4,5)-(8,5). The rule about labels on crossings is not tested here:
// callers that need it go through InsertionSegment.
bool CSchema::PlacementSegment(const CSegmentPtr& segment) {
    auto e1 = segment->GetBorne(1);
    auto e2 = segment->GetBorne(2);
    if (!CPlatine::EstUnePositionInterneGrille(*e1) || !CPlatine::EstUnePositionInterneGrille(*e2)) return false;
    std::vector<CPositionPtr> coupures;
    auto v = segment->VecteurUnitaire();
    // The walk starts one step after the first end and stops on the second, so neither end is
    // taken for a cut. It stops only by meeting e2 exactly.
    auto p = *e1 + *v;
    while (!p->ConfondueAvec(*e2)) {
        // The clone is needed because p is moved in place on the next line: stored as it is, each
        // cut would follow it to the far end.
        if (platine->ContientUneBorneALaPosition(*p)) coupures.push_back(p->Clone());
        p->DeplacerDe(*v);
        platform::Cede();
    }
    std::vector<CSegmentPtr> morceaux;
    if (coupures.empty()) {
        // With no cut the caller's own object goes in and keeps its ID. Otherwise the pieces are
        // new segments with IDs of their own, and code that held the first wire does not find it
        // among the elements.
        morceaux.push_back(segment);
    } else {
        // debut only borrows: it points at e1, then at the entries of coupures, which must not
        // change before the last piece is built.
        const CPosition* debut = e1.get();
        for (const auto& c : coupures) {
            morceaux.push_back(std::make_shared<CSegment>(*debut, *c));
            CAssertion::ObjetExistant(morceaux.back(), CodeAssertion::kCreation);
            debut = c.get();
        }
        // The stretch after the last cut closes the list, so two cuts give three pieces.
        morceaux.push_back(std::make_shared<CSegment>(*debut, *e2));
        CAssertion::ObjetExistant(morceaux.back(), CodeAssertion::kCreation);
    }
    for (size_t k = 0; k < morceaux.size(); ++k) {
        if (!InsertionSegmentConforme(morceaux[k])) {
            // Takes back the pieces already placed, last first; the refused piece k was never
            // added. With k = 2 this removes 1 then 0, and with k = 0 the test ends the loop
            // before the unsigned index is used.
            for (size_t r = k; r-- > 0;) {
                ExtractionElement(morceaux[r]);
                platform::Cede();
            }
            return false;
        }
        platform::Cede();
    }
    // Done once all the pieces are in: a wire crossed by an end of the new one must have a
    // terminal there too, or the two would touch without being joined. The halves of such a cut
    // come back through PlacementSegment.
    for (const auto& extremite : {e1, e2}) {
        SectionSegmentContenant(*extremite, "1210055");
        platform::Cede();
    }
    return true;
}

// Acts on the board alone; the list of elements is not touched here.
void CSchema::ExtractionSegment(const CSegmentPtr& segment) { platine->ExtractionSegment(*segment); }

// Replaces one wire by two that share p as a terminal: (2,5)-(8,5) cut at (4,5) leaves (2,5)-(4,5)
// and (4,5)-(8,5).
void CSchema::SectionSegmentALaPosition(const CSegmentPtr& segment, const CPosition& p) {
    // p has to lie strictly between the ends: at an end, one of the halves would have no length.
    CAssertion::CodeCorrect(segment->ContientLaPositionInterne(p), "1110053");
    auto a = std::make_shared<CSegment>(*segment->GetBorne(1), p);
    CAssertion::ObjetExistant(a, CodeAssertion::kCreation);
    auto b = std::make_shared<CSegment>(p, *segment->GetBorne(2));
    CAssertion::ObjetExistant(b, CodeAssertion::kCreation);
    // Must come before the extraction, since ElementConformeEnPlace answers true for an element
    // that is not inserted. The note lets InsertionSegment put this wire back later although it
    // crosses another on a label's anchor.
    if (!ElementConformeEnPlace(*segment)) filsCoupesSurUneEtiquette.insert(segment->ID());
    ExtractionElement(segment);
    // The pieces lie where the wire stood.
    if (PlacementSegment(a)) PlacementSegment(b);
}

// Cuts the wire whose inside holds p, if there is one. The code is the caller's own, so a failed
// assertion tells a wire's end from a strap's.
void CSchema::SectionSegmentContenant(const CPosition& p, const char* code) {
    // Finding no element is the ordinary case: the end landed on no wire's inside and there is
    // nothing to cut.
    auto e = elements->Element(platine->IDSegmentContenantPositionInterne(p));
    if (e == nullptr) return;
    auto segment = std::dynamic_pointer_cast<CSegment>(e);
    CAssertion::CodeCorrect(segment != nullptr && segment->insere(), code);
    SectionSegmentALaPosition(segment, p);
}

// The board decides first and the element is registered only on its agreement, so a refused wire
// leaves the list of elements as it was.
bool CSchema::InsertionSegmentConforme(const CSegmentPtr& segment) {
    const bool accepte = platine->InsertionSegment(*segment);
    if (accepte) ElementAjoute(segment);
    return accepte;
}

bool CSchema::TraceSegmentAcceptable(const CPosition& depart, std::vector<CPositionPtr>& limites) const {
    return platine->TraceSegmentAcceptable(depart, limites);
}

std::shared_ptr<platform::Group2D> CSchema::Carte2DPlatine() const { return platine->Carte2D(); }

// ==================================================================== straps and labels

bool CSchema::InsertionStrap(const CStrapPtr& strap) {
    auto e1 = strap->GetBorne(1);
    auto e2 = strap->GetBorne(2);
    // Only the two ends are tested and used: unlike a wire, a strap is not walked node by node nor
    // split at the terminals it passes over.
    if (!CPlatine::EstUnePositionInterneGrille(*e1) || !CPlatine::EstUnePositionInterneGrille(*e2)) return false;
    if (!platine->InsertionStrap(*strap)) return false;
    ElementAjoute(strap);
    // A wire passing under an end of the strap is cut there, so that both have a terminal on the
    // node.
    for (const auto& extremite : {e1, e2}) {
        SectionSegmentContenant(*extremite, "3005076");
        platform::Cede();
    }
    return true;
}

void CSchema::ExtractionStrap(const CStrapPtr& strap) { platine->ExtractionStrap(*strap); }

// Looks at the anchor alone, which must not lie inside a block, on a crossing of wires or on the
// anchor of another label. It is meant for a label not yet in the circuit: one in place would meet
// its own anchor in the loop, which is why ElementConformeEnPlace makes its own tests.
bool CSchema::InsertionEtiquettePossible(const CBlocPtr& etiquette) const {
    if (etiquette == nullptr) return false;
    auto ancrage = etiquette->GetAncrage();
    if (platine->ContientUneMarqueInterneBlocALaPosition(*ancrage)) return false;
    if (platine->SegmentsCroisesALaPosition(*ancrage)) return false;
    // Potential labels have a different class in each regime, and the nomenclature is asked by
    // class name; point labels have the same class in both.
    const std::string classePotentiel = Regime() == CodeRegime::AC ? "CEtiquettePotentielSinus" : "CEtiquettePotentiel";
    const std::pair<std::string, const char*> classes[] = {{"CEtiquettePoint", "2311051"}, {classePotentiel, "2311052"}};
    for (const auto& [classe, code] : classes) {
        for (int32_t id : nomenclature->IDdesElementsDeLaClasse(classe)) {
            auto autre = std::dynamic_pointer_cast<CBloc>(elements->Element(id));
            CAssertion::CodeCorrect(autre != nullptr && ModuleCircuit::EstUneEtiquette(autre.get()), code);
            if (autre->GetAncrage()->ConfondueAvec(*ancrage)) return false;
            platform::Cede();
        }
    }
    return true;
}

// ==================================================================== labels and crossings

bool CSchema::EtiquetteAncreeA(const CPosition& p, const CBloc* sauf) const {
    // Kept in a named string because the loop holds its c_str(), which would dangle if taken from
    // a temporary.
    const std::string classePotentiel = Regime() == CodeRegime::AC ? "CEtiquettePotentielSinus" : "CEtiquettePotentiel";
    for (const char* classe : {"CEtiquettePoint", classePotentiel.c_str()}) {
        for (int32_t id : nomenclature->IDdesElementsDeLaClasse(classe)) {
            auto etiquette = std::dynamic_pointer_cast<CBloc>(elements->Element(id));
            // The label to leave aside is recognised by its address, so another label with the
            // same notation still counts. With sauf null, each label counts.
            if (etiquette != nullptr && etiquette.get() != sauf && etiquette->GetAncrage()->ConfondueAvec(p)) return true;
        }
    }
    return false;
}

// Foresees the crossings a wire would make, so it has to run before the wire is on the board: once
// placed, its own mark would change the count of one tested below.
bool CSchema::CroisementSurUneEtiquette(const CSegment& segment) const {
    // A strap has no inside on the board.
    if (dynamic_cast<const CStrap*>(&segment) != nullptr) return false;
    const auto e1 = segment.GetBorne(1);
    const auto v = segment.VecteurUnitaire();
    const int32_t longueur = segment.Longueur();
    // Only the inside nodes are visited, as an end makes a terminal and not a crossing. From (2,5)
    // to (6,5) the length is 4 and k runs from 1 to 3, over (3,5), (4,5) and (5,5).
    for (int32_t k = 1; k < longueur; ++k) {
        const CPosition p(e1->i + k * v->i, e1->j + k * v->j);
        // The wire would make a crossing where the node holds the inside of one
        // perpendicular wire and nothing else.
        auto plot = platine->Plot(p);
        if (plot == nullptr || plot->NombreDeMarques() != 1) continue;
        const bool perpendiculaire = segment.EstHorizontal() ? plot->ContientUneMarqueInterneSegmentVertical()
                                                              : plot->ContientUneMarqueInterneSegmentHorizontal();
        // The search through the labels comes last, so it runs only at nodes where a crossing
        // would really appear.
        if (perpendiculaire && EtiquetteAncreeA(p)) return true;
    }
    return false;
}

// Tells whether an element already in the circuit keeps the rules its insertion would demand. As
// its marks are on the board, crossings are read directly there instead of being foreseen. An
// element out of the circuit breaks no rule and gives true.
bool CSchema::ElementConformeEnPlace(const CElementSchema& e) const {
    if (!e.insere()) return true;
    if (auto segment = dynamic_cast<const CSegment*>(&e)) {
        if (dynamic_cast<const CStrap*>(&e) != nullptr) return true;
        const auto e1 = segment->GetBorne(1);
        const auto v = segment->VecteurUnitaire();
        for (int32_t k = 1; k < segment->Longueur(); ++k) {
            const CPosition p(e1->i + k * v->i, e1->j + k * v->j);
            if (platine->SegmentsCroisesALaPosition(p) && EtiquetteAncreeA(p)) return false;
        }
        return true;
    }
    auto bloc = dynamic_cast<const CBloc*>(&e);
    if (bloc == nullptr) return true;
    if (ModuleCircuit::EstUneEtiquette(bloc)) {
        // The anchor tests of InsertionEtiquettePossible, the label itself left aside
        // (its own inside never holds its anchor).
        const auto ancrage = bloc->GetAncrage();
        if (platine->ContientUneMarqueInterneBlocALaPosition(*ancrage)) return false;
        if (platine->SegmentsCroisesALaPosition(*ancrage)) return false;
        if (EtiquetteAncreeA(*ancrage, bloc)) return false;
    }
    // Labels reach this test too, after those on their anchor.
    return !CouvreUneEtiquette(*bloc);
}

bool CSchema::RemiseEnPlaceElement(const CElementSchemaPtr& e) {
    // An element already inserted is refused, which keeps it from being placed twice.
    if (e == nullptr || e->insere() || !ElementDuRegime(*e)) return false;
    if (auto bloc = std::dynamic_pointer_cast<CBloc>(e)) {
        // InsertionBloc without the labels' rules.
        return PlacementBloc(bloc);
    }
    // The strap is tried before the wire because a strap can also be seen as a CSegment, and would
    // otherwise be placed and split like a wire.
    if (auto strap = std::dynamic_pointer_cast<CStrap>(e)) return InsertionStrap(strap);
    if (auto segment = std::dynamic_pointer_cast<CSegment>(e)) return PlacementSegment(segment);
    return false;
}

// All or nothing: either each member of the group stands again, or the circuit is brought back to
// its earlier elements. An empty group gives true.
bool CSchema::RemiseEnPlaceGroupe(CGroupe* groupe) {
    // The circuit's own list cannot serve as the group: placing elements adds to that list while
    // the loop is still reading it.
    CAssertion::CodeCorrect(groupe != elements.get() && groupe != selection.get(), CodeAssertion::kPrecondition);
    if (groupe == nullptr) return false;
    // Taken before the first placement: RetablirElements compares against it to find the pieces
    // made by cuts, which belong to no group.
    const std::vector<CElementSchemaPtr> avant = ElementsEnPlace();
    for (int k = 1; k <= groupe->Count(); ++k) {
        if (!RemiseEnPlaceElement(groupe->ElementNumero(k))) {
            RetablirElements(avant, *groupe);
            return false;
        }
        platform::Cede();
    }
    return true;
}

// ==================================================================== pad tool

bool CSchema::MiseAJourPastille(const CPosition& noeud) {
    // Switches the node between its two states: a pad joining four wire ends becomes a plain
    // crossing of two wires, and a crossing becomes a pad. True means the circuit was changed.
    std::vector<int32_t> ids;
    if (platine->PastillePresenteALaPosition(noeud, ids)) {
        // A pad joins exactly four wire ends, one on each side of the node; any other
        // pad (a fifth end, two wires on the same two nodes, a diagonal strap) is left
        // as it is, decided before any wire is removed.
        if (ids.size() != 4) return false;
        CPositionPtr gauche, droite, haut, bas;
        std::vector<CSegmentPtr> segments;
        for (int32_t id : ids) {
            auto segment = std::dynamic_pointer_cast<CSegment>(elements->Element(id));
            CAssertion::CodeCorrect(segment != nullptr, "1910057");
            auto autre = segment->PositionAutreBorne(noeud);
            CAssertion::CodeCorrect(autre != nullptr, "1910052");
            CPositionPtr* case_ = nullptr;
            // The side is read from the far end of the wire, with j growing downwards. For a node
            // at (5,5), a far end at (2,5) fills gauche and one at (5,8) fills bas.
            if (segment->EstHorizontal()) case_ = autre->i < noeud.i ? &gauche : &droite;
            else if (segment->EstVertical()) case_ = autre->j < noeud.j ? &haut : &bas;
            if (case_ == nullptr || *case_ != nullptr) return false;
            *case_ = autre;
            // The wires are only gathered here, as a later one may still make the method give up.
            segments.push_back(segment);
            platform::Cede();
        }
        if (gauche == nullptr || droite == nullptr || haut == nullptr || bas == nullptr) return false;
        // With no other terminal on the node, the two wires would cross there: not on a
        // label's anchor.
        if (platine->Plot(noeud)->NombreDeMarques() == 4 && EtiquetteAncreeA(noeud)) return false;
        // The four wires leave before the two long ones come: their terminals on the node would
        // make PlacementSegment cut the new wires there again.
        for (const auto& segment : segments) ExtractionElement(segment);
        auto horizontal = std::make_shared<CSegment>(*gauche, *droite);
        CAssertion::ObjetExistant(horizontal, CodeAssertion::kCreation);
        auto vertical = std::make_shared<CSegment>(*haut, *bas);
        CAssertion::ObjetExistant(vertical, CodeAssertion::kCreation);
        // They lie where the four wires stood, and the node was checked above.
        const bool accepte = PlacementSegment(horizontal) && PlacementSegment(vertical);
        CAssertion::CodeCorrect(accepte, "1910056");
        return true;
    }
    if (platine->SegmentsCroisesALaPosition(noeud, ids)) {
        std::vector<CPositionPtr> extremites;
        for (int32_t id : ids) {
            auto segment = std::dynamic_pointer_cast<CSegment>(elements->Element(id));
            CAssertion::CodeCorrect(segment != nullptr, "1910058");
            // The ends are noted for both wires before any piece is placed, two for each wire,
            // hence four pieces below.
            extremites.push_back(segment->GetBorne(1));
            extremites.push_back(segment->GetBorne(2));
            ExtractionElement(segment);
            platform::Cede();
        }
        // Each piece starts at the node, which gives it four terminals. Wires (2,5)-(8,5) and
        // (5,1)-(5,9) crossing at (5,5) become four wires from (5,5) to those four ends.
        for (const auto& extremite : extremites) {
            auto segment = std::make_shared<CSegment>(noeud, *extremite);
            CAssertion::ObjetExistant(segment, CodeAssertion::kCreation);
            // The pieces lie where the two wires stood.
            CAssertion::CodeCorrect(PlacementSegment(segment), "1910059");
            platform::Cede();
        }
        return true;
    }
    // Neither a pad nor a crossing: nothing was touched.
    return false;
}
