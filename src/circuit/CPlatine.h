#pragma once
// The board: the grid nodes that elements occupy, each under the key x + 10000 × y,
// with the marks that decide which elements connect. Only the schema changes it,
// through the placement operations of blocks, wires and straps; a refused placement
// leaves the board as it was. It also keeps the pad layer (junction dots where four
// wire ends or more meet) and the grid step the pads are drawn with.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circuit/CDictionnaireEntier.h"
#include "circuit/CPlot.h"
#include "platform/Group2D.h"

class CBloc;
class CPastille2D;
class CRectangle;
class CSchema;
class CSegment;
class CStrap;

class CPlatine : public CDictionnaireEntier<CPlotPtr> {
public:
    // The pad layer, part of the schema's drawing; nullptr until the schema builds it.
    std::shared_ptr<platform::Group2D> pastilles2D;
    // The grid step, in pixels, the pads are drawn with.
    int32_t echelle = 0;

    CPlatine() = default;
    ~CPlatine() override = default;

    static int32_t Cle(int32_t x, int32_t y) { return x + 10000 * y; }
    static int32_t Cle(const CPosition& p) { return Cle(p.i, p.j); }
    static bool EstUnePositionInterneGrille(int32_t x, int32_t y) { return x > 0 && y > 0 && x < 100 && y < 70; }
    static bool EstUnePositionInterneGrille(const CPosition& p) { return EstUnePositionInterneGrille(p.i, p.j); }
    static bool EstUnRectangleInterneGrille(const CRectangle& r);

    // The node at the position, or nullptr (no node, or outside the grid).
    virtual CPlotPtr Plot(int32_t x, int32_t y) const;
    CPlotPtr Plot(const CPosition& p) const { return Plot(p.i, p.j); }
    virtual void Reset();
    virtual void AjouterPlot(const CPlotPtr& plot);
    virtual void RetirerPlot(const CPlotPtr& plot);

    // Blocks.
    virtual bool InsertionBloc(const CBloc& bloc);
    virtual bool InsertionBlocEffectuee(const CBloc& bloc);
    virtual void ExtractionBloc(const CBloc& bloc);
    // Wires (never straps).
    virtual bool InsertionSegment(const CSegment& segment);
    virtual bool InsertionSegmentEffectuee(const CSegment& segment);
    virtual void ExtractionSegment(const CSegment& segment);
    // Straps.
    virtual bool InsertionStrap(const CStrap& strap);
    virtual void ExtractionStrap(const CStrap& strap);

    // Position queries.
    virtual int32_t IDElementUniqueALaPosition(const CPosition& p) const;
    virtual int32_t IDSegmentContenantPositionInterne(const CPosition& p) const;
    virtual bool ContientUneBorneALaPosition(const CPosition& p) const;
    virtual bool ContientUneMarqueInterneBlocALaPosition(const CPosition& p) const;
    virtual bool SegmentsCroisesALaPosition(const CPosition& p) const;
    // Pad and crossing queries of the pad tool; they append the IDs they find.
    virtual bool PastillePresenteALaPosition(const CPosition& p, std::vector<int32_t>& ids) const;
    virtual bool SegmentsCroisesALaPosition(const CPosition& p, std::vector<int32_t>& ids) const;

    // Whether a wire may start at the node; on True `limites` holds the farthest
    // reachable node in each direction, in this order: increasing x, increasing y,
    // decreasing x, decreasing y. On False it is empty.
    virtual bool TraceSegmentAcceptable(const CPosition& depart, std::vector<CPositionPtr>& limites) const;

    // A diagnostic map: a letter at every node, red on private nodes, blue elsewhere.
    virtual std::shared_ptr<platform::Group2D> Carte2D() const;
    virtual std::string TestConformite(const CSchema& schema) const;
    virtual void SetEchelle(int32_t pas);

private:
    // Appends a wire-end mark at the node of the position (made when absent); false
    // when the node is private. Makes the pad of a node that reaches four wire ends.
    bool PlacerBorneSegment(const CPosition& p, int32_t id);
    // Gives the node a pad while it holds four wire ends or more, and none otherwise.
    void MiseAJourPastille(CPlot& plot);
    // Removes the element's mark from the node at the position (the node when it was
    // the last), then recomputes the node's pad from the wire ends left.
    void RetirerMarqueElement(const CPosition& p, int32_t id);
    // True when another wire or strap than `id` already ends on both nodes: a second
    // wire between the same two nodes, which would lie over the first.
    bool ExtremitesDejaReliees(const CPosition& a, const CPosition& b, int32_t id) const;
};
