/*
 * Applies Ohm's law to one resistance literal, as numeric properties, as a term of the branch
 * voltage and as a formula. The first two are taken along the branch, where current and voltage
 * turn together, so they ignore the direction; the formula is taken from end 1 to end 2 and does
 * depend on it. The regime must be set before a model is constructed, since the constructor reads
 * it.
 */
#include "analysis/CDipoleResistance.h"

#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CBranche.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;



CDipoleResistance::CDipoleResistance(CLitteralPtr r) {
    CreerID();
    // The notation is read before the move, which leaves `r` empty.
    nomComposant = r->Notation();
    resistance = std::move(r);
    // A model constructed in DC keeps a null impedance, even if the regime changes afterwards.
    if (RegimeAC()) impedance = std::make_shared<CLitteral>("#Z" + resistance->Notation(), 0.0, 28, 1);
}

std::string CDipoleResistance::Listing() const {
    return CDipoleModele::Listing() + "   Resistance " + resistance->Notation() + "\n";
}

CProprietesGrandeurPtr CDipoleResistance::EtablirProprietesTension(const CProprietesGrandeur& i, bool) {
    if (RegimeAC()) return i.ProprietesGrandeurProportionnelle(resistance->valeur, 0.0, true);
    return i.ProprietesGrandeurProportionnelle(resistance->valeur, true);
}

void CDipoleResistance::AjouterTension(CLitteral& tension, const CLitteral& intensite, bool) {
    AjouterTermeProportionnel(tension, intensite, resistance);
}

PExpAlg CDipoleResistance::FormuleTension() const {
    std::shared_ptr<CLitteral> i;
    std::function<PExpAlg(PExpAlg)> tension;
    TensionDepuisGrandeur(i, tension);
    return tension(i->formule->Clone());
}

bool CDipoleResistance::TensionDepuisGrandeur(std::shared_ptr<CLitteral>& grandeur,
                                         std::function<PExpAlg(PExpAlg)>& tension) const {
    CAssertion::CodeCorrect(branche != nullptr && branche->intensite != nullptr &&
                                branche->intensite->formule != nullptr,
                            "1602063");
    grandeur = branche->intensite;
    tension = [direct = DirectDansBranche(), l = ExpLitteral(resistance)](PExpAlg i) {
        // In a reversed model the current from end 1 to end 2 is minus the branch current: R = 10
        // with a branch current of 3 gives -30.
        if (!direct) i = ExpOpposee(std::move(i));
        // Cloning the captured literal gives each call a tree of its own.
        return ExpProduit(l->Clone(), std::move(i));
    };
    return true;
}

PExpAlg CDipoleResistance::FormuleImpedance() const { return ExpLitteral(resistance); }
