/*
 * Places elements on the grid by marking nodes and takes them off by removing their marks. Each
 * insertion checks the grid bounds, marks node after node, and on a refusal calls the matching
 * extraction, which must therefore cope with an element that is only partly placed. Nodes are made
 * on the first mark and dropped with the last one, so an absent node means a free position. Wire
 * and strap ends go through PlacerBorneSegment and RetirerMarqueElement, which also keep the
 * junction pads in line with the number of ends. The queries and TraceSegmentAcceptable only read
 * the marks.
 */
#include "circuit/CPlatine.h"

#include "circuit/CBloc.h"
#include "circuit/CSchema.h"
#include "circuit/CSegment.h"
#include "circuit/CStrap.h"
#include "core/CAssertion.h"
#include "geometry/CAngle.h"
#include "geometry/CPastille2D.h"
#include "geometry/CRectangle.h"
#include "platform/Cede.h"
#include "platform/StringShape.h"
#include "platform/Texte.h"

using namespace NatureMarque;

bool CPlatine::EstUnRectangleInterneGrille(const CRectangle& r) {
    // Two opposite corners are enough, since the grid is itself an upright rectangle.
    return EstUnePositionInterneGrille(*r.CoinSuperieurGauche()) && EstUnePositionInterneGrille(*r.CoinInferieurDroit());
}

CPlotPtr CPlatine::Plot(int32_t x, int32_t y) const {
    // The bounds test also protects the key, which is unique only for small x: (10005, 2) would
    // give 30005, the key of (5, 3).
    if (!EstUnePositionInterneGrille(x, y)) return nullptr;
    return Lookup(Cle(x, y), nullptr);
}

void CPlatine::Reset() { Clear(); }

void CPlatine::AjouterPlot(const CPlotPtr& plot) {
    if (plot == nullptr) return;
    CAssertion::CodeCorrect(EstUnePositionInterneGrille(*plot), "1110051");
    // A node already stored under the key would be replaced along with its marks, so the callers
    // look the position up first.
    SetValue(Cle(*plot), plot);
}

void CPlatine::RetirerPlot(const CPlotPtr& plot) {
    // Only the dictionary entry goes; a pad must be taken off the pad layer beforehand, as
    // RetirerMarqueElement does.
    if (plot == nullptr) return;
    Remove(Cle(*plot));
}

// ---------------------------------------------------------------- blocks

bool CPlatine::InsertionBloc(const CBloc& bloc) {
    auto cadre = bloc.GetCadre(false);
    if (cadre == nullptr || !EstUnRectangleInterneGrille(*cadre)) return false;
    // A sound block has its inner nodes and terminals inside its frame; a damaged record
    // may not, and a node off the grid may never be added to the board.
    if (!EstUnRectangleInterneGrille(*bloc.GetRectInterne())) return false;
    for (int n = 1; n <= bloc.NombreDeBornes(); ++n)
        if (!EstUnePositionInterneGrille(*bloc.GetBorne(n))) return false;
    if (InsertionBlocEffectuee(bloc)) return true;
    ExtractionBloc(bloc);
    return false;
}

// Does the marking for InsertionBloc and may stop halfway with nodes already placed; a direct
// caller would have to undo a refusal with ExtractionBloc.
bool CPlatine::InsertionBlocEffectuee(const CBloc& bloc) {
    const int32_t id = bloc.ID();
    auto r = bloc.GetRectInterne();
    for (int32_t x = r->gauche(); x <= r->droit(); ++x) {
        for (int32_t y = r->haut(); y <= r->bas(); ++y) {
            // The interior needs wholly free nodes: even a wire passing through refuses the block.
            // Terminals are less strict and share any node that is not private.
            if (Plot(x, y) != nullptr) return false;
            auto plot = std::make_shared<CPlot>(x, y, id, MarqueInterneBloc);
            CAssertion::ObjetExistant(plot, CodeAssertion::kCreation);
            AjouterPlot(plot);
        }
    }
    for (int n = 1; n <= bloc.NombreDeBornes(); ++n) {
        auto b = bloc.GetBorne(n);
        auto plot = Plot(*b);
        if (plot == nullptr) {
            plot = std::make_shared<CPlot>(*b, id, MarqueBorneBloc);
            CAssertion::ObjetExistant(plot, CodeAssertion::kCreation);
            AjouterPlot(plot);
        } else if (plot->prive) {
            return false;
        } else {
            plot->AjouterMarque(id, MarqueBorneBloc);
        }
    }
    return true;
}

void CPlatine::ExtractionBloc(const CBloc& bloc) {
    const int32_t id = bloc.ID();
    auto r = bloc.GetRectInterne();
    for (int32_t x = r->gauche(); x <= r->droit(); ++x) {
        for (int32_t y = r->haut(); y <= r->bas(); ++y) {
            auto plot = Plot(x, y);
            if (plot == nullptr) continue;
            // The mark number counts from 1, and 0 means that the element has no mark here. Nodes
            // of other elements give 0 and are left alone, which lets this undo a partial
            // insertion.
            const int k = plot->NumeroMarqueElement(id);
            if (k == 1 && plot->prive) RetirerPlot(plot);
            else if (k > 1) CAssertion::CodeCorrect(false, "1010051");
        }
    }
    for (int n = 1; n <= bloc.NombreDeBornes(); ++n) {
        RetirerMarqueElement(*bloc.GetBorne(n), id);
        platform::Cede();
    }
}

// ---------------------------------------------------------------- wires and straps

bool CPlatine::PlacerBorneSegment(const CPosition& p, int32_t id) {
    auto plot = Plot(p);
    if (plot == nullptr) {
        plot = std::make_shared<CPlot>(p, id, MarqueBorneSegment);
        CAssertion::ObjetExistant(plot, CodeAssertion::kCreation);
        AjouterPlot(plot);
        return true;
    }
    // A wire end may join any node that is not private, including one in the middle of another
    // wire.
    if (plot->prive) return false;
    plot->AjouterMarque(id, MarqueBorneSegment);
    MiseAJourPastille(*plot);
    return true;
}

void CPlatine::MiseAJourPastille(CPlot& plot) {
    // Strap ends count as wire ends here, as they carry the same mark. Going from three ends to
    // four makes the pad, and going back to three removes it; with five ends the existing pad is
    // kept.
    const bool jonction = plot.NombreDeBornesDeSegment() >= 4;
    if (jonction && plot.pastille2D == nullptr) {
        plot.pastille2D = std::make_shared<CPastille2D>(plot, echelle, platform::Color(0, 0, 0));
        CAssertion::ObjetExistant(plot.pastille2D, CodeAssertion::kCreation);
        // The node holds the pad even when there is no layer yet; the layer is a second holder, so
        // removal has to clear both.
        if (pastilles2D != nullptr) pastilles2D->Append(plot.pastille2D);
    } else if (!jonction && plot.pastille2D != nullptr) {
        if (pastilles2D != nullptr) pastilles2D->Remove(std::static_pointer_cast<platform::Object2D>(plot.pastille2D));
        plot.pastille2D = nullptr;
    }
}

void CPlatine::RetirerMarqueElement(const CPosition& p, int32_t id) {
    auto plot = Plot(p);
    // Doing nothing when the node or the mark is absent is what allows extraction after a refused
    // insertion.
    if (plot == nullptr || plot->NumeroMarqueElement(id) == 0) return;
    // The element's mark is known to be present, so with fewer than two marks it is the last one
    // and the node goes too.
    if (plot->NombreDeMarques() < 2) {
        if (plot->pastille2D != nullptr && pastilles2D != nullptr)
            pastilles2D->Remove(std::static_pointer_cast<platform::Object2D>(plot->pastille2D));
        plot->pastille2D = nullptr;
        RetirerPlot(plot);
        return;
    }
    plot->RetirerMarque(id);
    // The junction dot follows the wire ends left on the node.
    MiseAJourPastille(*plot);
}

bool CPlatine::InsertionSegment(const CSegment& segment) {
    auto b1 = segment.GetBorne(1);
    auto b2 = segment.GetBorne(2);
    if (!EstUnePositionInterneGrille(*b1) || !EstUnePositionInterneGrille(*b2)) return false;
    // The take-back recomputes the pads of the end nodes from the ends left there, so
    // the board is as it was.
    if (InsertionSegmentEffectuee(segment)) return true;
    ExtractionSegment(segment);
    return false;
}

bool CPlatine::InsertionSegmentEffectuee(const CSegment& segment) {
    const int32_t id = segment.ID();
    auto b1 = segment.GetBorne(1);
    auto b2 = segment.GetBorne(2);
    // The ends are marked before the path is examined, so a refusal further down leaves marks that
    // InsertionSegment takes back.
    if (!PlacerBorneSegment(*b1, id)) return false;
    if (!PlacerBorneSegment(*b2, id)) return false;
    // A wire from (3,5) to (4,5) has no node between its ends, so the walk further down would find
    // nothing to test.
    if (segment.Longueur() < 2) {
        // With no interior node to meet another wire, a one-step wire overlaps one that
        // joins the same two nodes, or one of the same direction that passes through an
        // end (the other end is then on it too): refused as a longer overlap is.
        if (ExtremitesDejaReliees(*b1, *b2, id)) return false;
        const bool horizontal = segment.EstHorizontal();
        for (const auto& b : {b1, b2}) {
            auto plot = Plot(*b);
            if (plot == nullptr) continue;
            if (horizontal ? plot->ContientUneMarqueInterneSegmentHorizontal()
                           : plot->ContientUneMarqueInterneSegmentVertical())
                return false;
        }
        return true;
    }
    auto v = segment.VecteurUnitaire();
    auto p = *b1 + *v;
    CAssertion::ObjetExistant(p, CodeAssertion::kPrecondition);
    const bool horizontal = segment.EstHorizontal();
    const int32_t nature = horizontal ? MarqueInterneSegmentHorizontal : MarqueInterneSegmentVertical;
    // Visits only the nodes strictly between the ends: from (3,5) to (6,5) these are (4,5) and
    // (5,5).
    while (!p->ConfondueAvec(*b2)) {
        auto plot = Plot(*p);
        if (plot == nullptr) {
            plot = std::make_shared<CPlot>(*p, id, nature);
            CAssertion::ObjetExistant(plot, CodeAssertion::kCreation);
            AjouterPlot(plot);
        } else {
            // A wire may not run over a terminal. It may cross a wire of the other direction, in
            // which case the node carries one horizontal and one vertical mark.
            if (plot->prive || plot->ContientUneBorne()) return false;
            if (horizontal && plot->ContientUneMarqueInterneSegmentHorizontal()) return false;
            if (!horizontal && plot->ContientUneMarqueInterneSegmentVertical()) return false;
            plot->AjouterMarque(id, nature);
        }
        p->DeplacerDe(*v);
    }
    return true;
}

void CPlatine::ExtractionSegment(const CSegment& segment) {
    const int32_t id = segment.ID();
    auto b1 = segment.GetBorne(1);
    auto b2 = segment.GetBorne(2);
    // A clone is walked because DeplacerDe moves the very object it is called on.
    auto p = b1->Clone();
    CAssertion::ObjetExistant(p, CodeAssertion::kPrecondition);
    auto v = segment.VecteurUnitaire();
    const int32_t longueur = segment.Longueur();
    // The bound is inclusive so that both ends are visited: a length of 3 covers 4 nodes.
    for (int32_t k = 0; k <= longueur; ++k) {
        RetirerMarqueElement(*p, id);
        p->DeplacerDe(*v);
    }
}

// A strap marks only its two end nodes, so whatever lies between them does not matter.
bool CPlatine::InsertionStrap(const CStrap& strap) {
    auto b1 = strap.GetBorne(1);
    auto b2 = strap.GetBorne(2);
    if (!EstUnePositionInterneGrille(*b1) || !EstUnePositionInterneGrille(*b2)) return false;
    for (const auto& b : {b1, b2}) {
        if (!PlacerBorneSegment(*b, strap.ID())) {
            ExtractionStrap(strap);
            return false;
        }
    }
    // A strap between two nodes that a wire or strap already joins lies over it.
    if (ExtremitesDejaReliees(*b1, *b2, strap.ID())) {
        ExtractionStrap(strap);
        return false;
    }
    return true;
}

// Looks for an element with an end mark on both nodes. With ends of 7 and 9 on a, ends of 9 and 4
// on b, and id 7, element 9 gives true. The element's own marks are skipped because they are
// already placed when this is called.
bool CPlatine::ExtremitesDejaReliees(const CPosition& a, const CPosition& b, int32_t id) const {
    auto pa = Plot(a);
    auto pb = Plot(b);
    if (pa == nullptr || pb == nullptr || pa == pb) return false;
    for (const auto& m : pa->marque) {
        if (m.nature != MarqueBorneSegment || m.IDelement == id) continue;
        for (const auto& n : pb->marque)
            if (n.nature == MarqueBorneSegment && n.IDelement == m.IDelement) return true;
    }
    return false;
}

void CPlatine::ExtractionStrap(const CStrap& strap) {
    for (int n = 1; n <= 2; ++n) {
        RetirerMarqueElement(*strap.GetBorne(n), strap.ID());
    }
}

// ---------------------------------------------------------------- queries

int32_t CPlatine::IDElementUniqueALaPosition(const CPosition& p) const {
    auto plot = Plot(p);
    // Gives 0 both for an empty position and for a node shared by several marks.
    if (plot == nullptr || plot->NombreDeMarques() != 1) return 0;
    return plot->marque[0].IDelement;
}

int32_t CPlatine::IDSegmentContenantPositionInterne(const CPosition& p) const {
    auto plot = Plot(p);
    return plot == nullptr ? 0 : plot->IDSegmentPassantParPlot();
}

bool CPlatine::ContientUneBorneALaPosition(const CPosition& p) const {
    auto plot = Plot(p);
    return plot != nullptr && plot->ContientUneBorne();
}

bool CPlatine::ContientUneMarqueInterneBlocALaPosition(const CPosition& p) const {
    auto plot = Plot(p);
    return plot != nullptr && plot->ContientUneMarqueInterneBloc();
}

bool CPlatine::SegmentsCroisesALaPosition(const CPosition& p) const {
    std::vector<int32_t> ids;
    return SegmentsCroisesALaPosition(p, ids);
}

bool CPlatine::PastillePresenteALaPosition(const CPosition& p, std::vector<int32_t>& ids) const {
    auto plot = Plot(p);
    if (plot == nullptr || plot->pastille2D == nullptr) return false;
    // Block terminals can share the node, so marks of any other nature are left out of the list.
    for (const auto& m : plot->marque)
        if (m.nature == MarqueBorneSegment) ids.push_back(m.IDelement);
    return true;
}

bool CPlatine::SegmentsCroisesALaPosition(const CPosition& p, std::vector<int32_t>& ids) const {
    auto plot = Plot(p);
    // With exactly two marks, one horizontal and one vertical, the node is a plain crossing with
    // no end on it. The IDs follow the order of the marks, so the horizontal wire is not
    // necessarily first.
    if (plot == nullptr || plot->NombreDeMarques() != 2) return false;
    if (!plot->ContientUneMarqueInterneSegmentHorizontal() || !plot->ContientUneMarqueInterneSegmentVertical())
        return false;
    ids.push_back(plot->marque[0].IDelement);
    ids.push_back(plot->marque[1].IDelement);
    return true;
}

bool CPlatine::TraceSegmentAcceptable(const CPosition& depart, std::vector<CPositionPtr>& limites) const {
    limites.clear();
    if (!EstUnePositionInterneGrille(depart)) return false;
    if (auto plot = Plot(depart)) {
        // A start is refused on a private node, on one that already has four wire ends, and on a
        // crossing of two wires.
        if (plot->prive || plot->NombreDeBornesDeSegment() >= 4) return false;
        if (plot->ContientUneMarqueInterneSegmentHorizontal() && plot->ContientUneMarqueInterneSegmentVertical())
            return false;
    }
    auto pas = std::make_shared<CPosition>(1, 0);
    const CPosition origine(0, 0);
    auto quart = std::make_shared<CAngle>(1);
    CAssertion::ObjetExistant(pas, CodeAssertion::kCreation);
    CAssertion::ObjetExistant(quart, CodeAssertion::kCreation);
    bool horizontal = true;
    // Each turn walks one ray, then rotates the step by a quarter: (1,0), (0,1), (-1,0), (0,-1).
    // The horizontal flag flips with it, so that only wires along the ray stop the walk.
    for (int direction = 1; direction <= 4; ++direction) {
        auto p = depart + *pas;
        while (EstUnePositionInterneGrille(*p)) {
            // Terminals do not stop the walk, whereas InsertionSegmentEffectuee refuses a wire
            // that runs over one; a limit is therefore an outer bound, not a promise of
            // acceptance.
            if (auto plot = Plot(*p)) {
                if (plot->prive) break;
                if (horizontal && plot->ContientUneMarqueInterneSegmentHorizontal()) break;
                if (!horizontal && plot->ContientUneMarqueInterneSegmentVertical()) break;
            }
            p->DeplacerDe(*pas);
        }
        // The walk ends on the first node it cannot use, so the limit is one step back. From
        // (97,5) on a free row it stops at (100,5) and gives (99,5); when the first step is
        // blocked, the limit is the start itself.
        limites.push_back(*p - *pas);
        pas->Rotation(origine, *quart);
        horizontal = !horizontal;
    }
    CAssertion::CodeCorrect(limites.size() == 4, "1410051");
    // One direction with room is enough; if all four limits equal the start, the list is emptied
    // and the start refused.
    for (const auto& l : limites)
        if (!l->ConfondueAvec(depart)) return true;
    limites.clear();
    return false;
}

// ---------------------------------------------------------------- map, test, scale

std::shared_ptr<platform::Group2D> CPlatine::Carte2D() const {
    auto carte = std::make_shared<platform::Group2D>();
    CAssertion::ObjetExistant(carte, CodeAssertion::kCreation);
    for (int k = 0; k < Count(); ++k) {
        const auto& plot = ValueAt(k);
        auto s = std::make_shared<platform::StringShape>();
        s->Text.assign(1, 'o');
        s->TextSize = 9;
        s->FillColor = plot->prive ? platform::Color(0xFF, 0, 0) : platform::Color(0, 0, 0xFF);
        // The map has its own fixed step of 12 per node and does not follow echelle.
        s->SetX(plot->i * 12.0);
        s->SetY(plot->j * 12.0 + 3.0);
        carte->Append(s);
    }
    return carte;
}

std::string CPlatine::TestConformite(const CSchema& schema) const {
    for (int k = 0; k < Count(); ++k) {
        const auto& plot = ValueAt(k);
        // The null test comes first because the later ones dereference the node. The first error
        // found ends the test, and an error from a node is passed on unchanged.
        if (plot == nullptr) return "erreur platine 1";
        if (!EstUnePositionInterneGrille(*plot)) return "erreur platine 2";
        std::string t = plot->TestConformite(schema);
        if (t != "aucune erreur") return t;
    }
    return "aucune erreur";
}

void CPlatine::SetEchelle(int32_t pas) {
    // An unchanged step returns early, leaving the pads untouched.
    if (pas == echelle) return;
    if (pastilles2D != nullptr) {
        for (int k = 0; k < pastilles2D->Count(); ++k)
            if (auto p = std::dynamic_pointer_cast<CPastille2D>(pastilles2D->Item(k))) p->ChangementEchelle(echelle, pas);
    }
    // Assigned after the loop, because ChangementEchelle needs the old step as well as the new
    // one. Pads made from now on use the new step.
    echelle = pas;
}
