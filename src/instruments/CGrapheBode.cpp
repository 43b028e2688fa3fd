/*
 * Keeps five axes alive and puts two of them into the base's drawing according to the graph type.
 * axeHorizontal and axeVertical point to the displayed pair, and the other methods compare them
 * with the named axes to learn what is shown. A change of type, limits or angle unit on a
 * displayed axis is followed by PlacementAxes and then by the update of the background and grid.
 */
#include "instruments/CGrapheBode.h"

#include "algebra/ModuleExpAlg.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CPreferencesZandrup.h"
#include "instruments/CAxeGain.h"
#include "instruments/CAxeLineaireFrequence.h"
#include "instruments/CAxeLogFrequence.h"
#include "instruments/CAxePhase.h"
#include "instruments/CAxeT.h"
#include "instruments/CLimitesAxeLogFrequence.h"

namespace {
// Hands back the pointer it checked, so that an axis is created, checked and stored in one
// expression.
template <typename T>
std::shared_ptr<T> Verifie(std::shared_ptr<T> p) {
    CAssertion::ObjetExistant(p, "0000002");
    return p;
}
} // namespace

CGrapheBode::CGrapheBode(int32_t W, int32_t H) : CGraphe(W, H, 0) {
    axeT = Verifie(std::make_shared<CAxeT>(H - 40));
    axeGain = Verifie(std::make_shared<CAxeGain>(H - 40));
    axePhase = Verifie(std::make_shared<CAxePhase>(H - 40));
    axeLineaireFrequence = Verifie(std::make_shared<CAxeLineaireFrequence>(W - 72));
    axeLogFrequence = Verifie(std::make_shared<CAxeLogFrequence>(W - 72));
    typeGraphe = 1;
    axeVertical = axeGain;
    axeHorizontal = axeLogFrequence;
    // The base's drawing with the Bode pair in place of the generic axes, and no strip.
    graphe2D->Remove(3);
    // Index 3 was removed first, since removing 2 would have shifted it. SetType later expects the
    // horizontal axis at index 2 and the vertical one at 3.
    graphe2D->Remove(2);
    graphe2D->Append(axeHorizontal->axe2D);
    graphe2D->Append(axeVertical->axe2D);
    while (parametre2D->Count() > 0) parametre2D->Remove(0);
    couleursSeries.Clear();
    MiseAJourFondEtQuadrillage();
    PlacementAxes();
    MiseAJourFondEtQuadrillage();
}

void CGrapheBode::SetType(int32_t type) {
    if (type == typeGraphe) return;
    std::shared_ptr<CAxeHorizontal> h;
    std::shared_ptr<CAxeVertical> v;
    switch (type) {
    case 1: h = axeLogFrequence, v = axeGain; break;
    case 2: h = axeLineaireFrequence, v = axeT; break;
    case 3: h = axeLogFrequence, v = axePhase; break;
    case 4: h = axeLineaireFrequence, v = axePhase; break;
    default: return;
    }
    // The lengths are read from the outgoing pair before it is replaced, so an incoming axis fits
    // the present picture. Going from type 1 to 3 swaps only the vertical axis and leaves the
    // logarithmic one alone.
    const int32_t lH = axeHorizontal->GetLongueur(), lV = axeVertical->GetLongueur();
    if (h != axeHorizontal) {
        h->SetLongueur(lH);
        axeHorizontal = h;
    }
    if (v != axeVertical) {
        v->SetLongueur(lV);
        axeVertical = v;
    }
    typeGraphe = type;
    // Each removal is followed at once by an insertion at the same index, which keeps the other
    // axis and the items behind in place.
    graphe2D->Remove(2);
    graphe2D->Insert(2, axeHorizontal->axe2D);
    graphe2D->Remove(3);
    graphe2D->Insert(3, axeVertical->axe2D);
    PlacementAxes();
    MiseAJourFondEtQuadrillage();
}

void CGrapheBode::AjustementLimitesAxes(const std::vector<double>& limites) {
    CAssertion::CodeCorrect(limites.size() == 5, "0404082");
    if (limites.size() != 5) return;
    axeHorizontal->ChangementLimites(limites[1], limites[2]);
    double a = limites[3], b = limites[4];
    // The limits arrive in radians, so they are converted only for a displayed phase axis
    // graduated in degrees: pi/2 becomes 90. Gain and ratio limits pass unchanged.
    if (axeVertical == axePhase && axePhase->AxeEnDegre()) {
        a = ModuleExpAlg::gConversionRadianEnDegre(a);
        b = ModuleExpAlg::gConversionRadianEnDegre(b);
    }
    axeVertical->ChangementLimites(a, b);
    PlacementAxes();
    MiseAJourFondEtQuadrillage();
}

std::shared_ptr<CLimitesAxeLogFrequence> CGrapheBode::GetLimitesAxeLogFrequence() const {
    return axeLogFrequence->GetLimites();
}

void CGrapheBode::ChangementLimitesAxeLogFrequence(const CLimitesAxeLogFrequence& limites) {
    CAssertion::CodeCorrect(axeHorizontal == axeLogFrequence, "1004083");
    if (axeHorizontal != axeLogFrequence) return;
    axeLogFrequence->ChangementLimites(limites.GetLimiteInf(), limites.GetLimiteSup());
    PlacementAxes();
    MiseAJourFondEtQuadrillage();
}

void CGrapheBode::PlacementAxes() {
    const int32_t xo = axeHorizontal->PositionOrigine() - 36, lH = axeHorizontal->GetLongueur();
    // The vertical axis is shifted back to the nearer end when the horizontal origin falls outside
    // the axis. With a length of 400, an origin at -50 gives a shift of 50 and one at 450 a shift
    // of -50. A logarithmic axis takes the first branch whatever its origin.
    if (xo < 0 || axeHorizontal == axeLogFrequence) axeVertical->Decalage(-xo);
    else if (xo > lH) axeVertical->Decalage(lH - xo);
    else axeVertical->Decalage(0);
    // The same rule for the horizontal axis along the vertical one, without the logarithmic case.
    // The 36 and 20 are half of the 72 and 40 taken off the picture size for the axis lengths.
    const int32_t yo = axeVertical->PositionOrigine() - 20, lV = axeVertical->GetLongueur();
    if (yo < 0) axeHorizontal->Decalage(-yo);
    else if (yo > lV) axeHorizontal->Decalage(lV - yo);
    else axeHorizontal->Decalage(0);
}

void CGrapheBode::ChangementDimensions(int32_t W, int32_t H) {
    // Hidden axes are resized too, so all five stay in step with the picture, not just the
    // displayed pair.
    axeLineaireFrequence->SetLongueur(W - 72);
    axeLogFrequence->SetLongueur(W - 72);
    axeGain->SetLongueur(H - 40);
    axePhase->SetLongueur(H - 40);
    axeT->SetLongueur(H - 40);
    RedimensionnerFond(W, H);
    ChangementEchellesSeries();
}

bool CGrapheBode::ChangementUniteAngle(const std::string& unite) {
    const bool affiche = axeVertical == axePhase;
    const bool change = axePhase->ChangementUniteAngle(unite);
    // A hidden phase axis has its new unit by now but needs no layout; SetType does that when the
    // axis is displayed.
    if (!change || !affiche) return false;
    PlacementAxes();
    MiseAJourFondEtQuadrillage();
    return true;
}
