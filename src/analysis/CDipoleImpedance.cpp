/*
 * Writes the voltage of an inductor or capacitor through its impedance literal, either as a term
 * of a branch sum or as a function of the solved current. The derived models build their impedance
 * formula with JOmega, which needs SetPulsation to have been called.
 */
#include "analysis/CDipoleImpedance.h"

#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CBranche.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

CDipoleImpedance::CDipoleImpedance(const CLitteralPtr& valeur) {
    CreerID();
    nomComposant = valeur->Notation();
    // The literal starts at 0; ValeurImpedance computes the modulus separately and does not read
    // it.
    impedance = std::make_shared<CLitteral>("#Z" + valeur->Notation(), 0.0, 28, 1);
}

void CDipoleImpedance::AjouterTension(CLitteral& tension, const CLitteral& intensite, bool) {
    // The current must already have a defining formula, since a copy of it is multiplied by the
    // impedance.
    AjouterTermeProportionnel(tension, intensite, impedance);
}

PExpAlg CDipoleImpedance::FormuleTension() const {
    std::shared_ptr<CLitteral> i;
    std::function<PExpAlg(PExpAlg)> tension;
    TensionDepuisGrandeur(i, tension);
    return tension(i->formule->Clone());
}

bool CDipoleImpedance::TensionDepuisGrandeur(std::shared_ptr<CLitteral>& grandeur,
                                         std::function<PExpAlg(PExpAlg)>& tension) const {
    CAssertion::CodeCorrect(branche != nullptr && branche->intensite != nullptr &&
                                branche->intensite->formule != nullptr,
                            "1602063");
    grandeur = branche->intensite;
    // The orientation and literal node are captured by value, so the function can run later
    // without this model. A reversed dipole gives Z × (-I), which keeps the voltage from end 1 to
    // end 2.
    tension = [direct = DirectDansBranche(), l = ExpLitteral(impedance)](PExpAlg i) {
        if (!direct) i = ExpOpposee(std::move(i));
        return ExpProduit(l->Clone(), std::move(i));
    };
    return true;
}

PExpAlg CDipoleImpedance::JOmega(const CLitteralPtr& valeur) const {
    CAssertion::ObjetExistant(pulsation, CodeAssertion::kPrecondition);
    return ExpProduit(ExpProduit(ExpLitteral(gNombreJ()), ExpLitteral(valeur)), ExpLitteral(pulsation));
}
