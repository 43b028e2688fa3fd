/*
 * Keeps the ordered marks of one grid node and answers questions about them. Both constructors go
 * through AjouterMarque, so a node starts with one mark and its private flag follows from that
 * mark's nature. Lookups by nature or by element scan from the oldest mark, so the first match
 * wins. TestConformite checks the list against the rules for sharing a node and against the
 * schema's elements.
 */
#include "circuit/CPlot.h"

#include <set>

#include "circuit/CSchema.h"
#include "core/CAssertion.h"
#include "platform/Texte.h"

using namespace NatureMarque;

CPlot::CPlot(int32_t x, int32_t y, int32_t idElement, int32_t natureMarque) : CPosition(x, y) {
    AjouterMarque(idElement, natureMarque);
}

CPlot::CPlot(const CPosition& p, int32_t idElement, int32_t natureMarque) : CPosition(p.i, p.j) {
    AjouterMarque(idElement, natureMarque);
}

void CPlot::AjouterMarque(int32_t idElement, int32_t natureMarque) {
    // A block's interior mark can only be the first one: on a node that already has marks it trips
    // the assertion and is dropped, leaving the list and the flag as they were.
    if (!marque.empty() && natureMarque == MarqueInterneBloc) {
        CAssertion::CodeCorrect(false, "0910055");
        return;
    }
    marque.emplace_back(idElement, natureMarque);
    if (natureMarque == MarqueInterneBloc) prive = true;
}

bool CPlot::ContientNature(int32_t nature) const {
    for (const auto& m : marque)
        if (m.nature == nature) return true;
    return false;
}

bool CPlot::ContientUneBorne() const {
    for (const auto& m : marque)
        if (m.nature == MarqueBorneBloc || m.nature == MarqueBorneSegment) return true;
    return false;
}

bool CPlot::ContientUneMarqueInterneSegmentHorizontal() const {
    return ContientNature(MarqueInterneSegmentHorizontal);
}

bool CPlot::ContientUneMarqueInterneSegmentVertical() const { return ContientNature(MarqueInterneSegmentVertical); }

bool CPlot::ContientUneMarqueInterneBloc() const { return ContientNature(MarqueInterneBloc); }

void CPlot::RetirerMarque(int32_t idElement) {
    // Two marks are required because the erase below would otherwise leave a node with none. Only
    // the element's first mark goes, and an id with no mark here changes nothing.
    CAssertion::CodeCorrect(marque.size() >= 2, CodeAssertion::kPrecondition);
    for (size_t k = 0; k < marque.size(); ++k) {
        if (marque[k].IDelement == idElement) {
            marque.erase(marque.begin() + static_cast<std::ptrdiff_t>(k));
            return;
        }
    }
}

int CPlot::NumeroMarqueElement(int32_t idElement) const {
    for (size_t k = 0; k < marque.size(); ++k)
        if (marque[k].IDelement == idElement) return static_cast<int>(k) + 1;
    return 0;
}

int CPlot::NombreDeMarques() const { return static_cast<int>(marque.size()); }

// Where two wires cross, only the one marked first is returned. For marks H(5) then V(9) the
// answer is 5.
int32_t CPlot::IDSegmentPassantParPlot() const {
    for (const auto& m : marque)
        if (m.nature == MarqueInterneSegmentHorizontal || m.nature == MarqueInterneSegmentVertical) return m.IDelement;
    return 0;
}

int CPlot::NombreDeBornesDeSegment() const {
    int n = 0;
    for (const auto& m : marque)
        if (m.nature == MarqueBorneSegment) ++n;
    return n;
}

std::string CPlot::TestConformite(const CSchema& schema) const {
    auto erreur = [](int k) { return "erreur plot  " + platform::TexteEntier(k); };
    const int n = NombreDeMarques();
    if (n == 0) return erreur(1);
    if (prive) {
        if (n == 1 && marque[0].nature == MarqueInterneBloc)
            return schema.ContientUnElementAvecID(marque[0].IDelement) ? "aucune erreur" : erreur(11);
        return erreur(2);
    }
    if (n == 1) return "aucune erreur";
    std::set<int32_t> vus;
    bool horizontal = false;
    bool vertical = false;
    int bornesSegment = 0;
    int bornesBloc = 0;
    bool interieurSegment = false;
    bool borne = false;
    for (const auto& m : marque) {
        // An element may mark a node once, so a second mark with the same id is an error whatever
        // its nature.
        if (vus.count(m.IDelement) > 0) return erreur(3);
        vus.insert(m.IDelement);
        if (!schema.ContientUnElementAvecID(m.IDelement)) return erreur(4);
        switch (m.nature) {
        case MarqueInterneBloc:
            return erreur(5);
        case MarqueInterneSegmentHorizontal:
            if (horizontal) return erreur(6);
            horizontal = true;
            interieurSegment = true;
            break;
        case MarqueInterneSegmentVertical:
            if (vertical) return erreur(7);
            vertical = true;
            interieurSegment = true;
            break;
        case MarqueBorneSegment:
            borne = true;
            // The count is raised before the test, so four ends pass and the fifth gives error 8.
            if (++bornesSegment > 4) return erreur(8);
            break;
        case MarqueBorneBloc:
            borne = true;
            ++bornesBloc;
            break;
        default:
            break;
        }
    }
    if (bornesBloc > 8) return erreur(9);
    // A horizontal and a vertical wire may cross here, but neither may run through a node that
    // also holds an end or a terminal.
    if (borne && interieurSegment) return erreur(10);
    return "aucune erreur";
}
