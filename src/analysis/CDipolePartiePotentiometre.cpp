/*
 * Expresses the voltage of one part of the track as a resistance times a current, in three forms
 * that have to agree: numeric properties, a term added to the branch voltage's definition, and a
 * formula of the model's own voltage. The two symbolic forms take their factor from Resistance();
 * the numeric one works it out again from the literals' current values. FormuleTension only
 * applies the function that TensionDepuisGrandeur prepares to a copy of the current's formula.
 */
#include "analysis/CDipolePartiePotentiometre.h"

#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CBranche.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

CDipolePartiePotentiometre::CDipolePartiePotentiometre(int32_t n, CLitteralPtr r, CLitteralPtr x)
    : numero(n), resistancePotentiometre(std::move(r)), positionCurseur(std::move(x)) {
    CreerID();
    nomComposant = resistancePotentiometre->Notation();
}

std::string CDipolePartiePotentiometre::NomDipole() const {
    return "Partie " + std::to_string(numero) + " " + nomComposant;
}

std::string CDipolePartiePotentiometre::Listing() const {
    return CDipoleModele::Listing() + "   Partie potentiometre " + nomComposant + " : " +
           "Partie = " + std::to_string(numero) + " Position curseur = " + positionCurseur->Notation() +
           "\n";
}

// Built from the literals and not from their values, so formulas keep x and R as symbols. With R =
// 100 and x = 0.3, part 1 is worth 30 and part 2 is worth 70.
PExpAlg CDipolePartiePotentiometre::Resistance() const {
    if (numero == 1) return ExpProduit(ExpLitteral(positionCurseur), ExpLitteral(resistancePotentiometre));
    if (numero == 2)
        return ExpProduit(ExpDifference(ExpNombre(1), ExpLitteral(positionCurseur)),
                          ExpLitteral(resistancePotentiometre));
    return nullptr;
}

CProprietesGrandeurPtr CDipolePartiePotentiometre::EtablirProprietesTension(const CProprietesGrandeur& i,
                                                                            bool) {
    const double r = resistancePotentiometre->valeur;
    const double x = positionCurseur->valeur;
    const double v = numero == 1 ? r * x : r * (1 - x);
    // With the wiper against one terminal (x = 0 for part 1, x = 1 for part 2) the voltage is 0
    // whatever the current, so it is fixed here without relying on what is known of the current.
    if (v == 0) {
        auto p = std::make_shared<CProprietesGrandeur>();
        CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
        p->valeurConstante(0);
        if (RegimeAC()) p->phaseConstante(0);
        return p;
    }
    if (RegimeAC()) return i.ProprietesGrandeurProportionnelle(v, 0.0, true);
    return i.ProprietesGrandeurProportionnelle(v, true);
}

void CDipolePartiePotentiometre::AjouterTension(CLitteral& tension, const CLitteral& intensite, bool) {
    tension.nature = 2;
    PExpAlg r = Resistance();
    CAssertion::ObjetExistant(r, "07020616");
    // The term multiplies the current's definition, which must therefore be set before the
    // voltages of the branch are added up.
    CAssertion::ObjetExistant(intensite.formuleDefinition, CodeAssertion::kPrecondition);
    PExpAlg terme = ExpProduit(std::move(r), intensite.formuleDefinition->Clone());
    PExpAlg ancienne = tension.formuleDefinition ? tension.formuleDefinition->Clone() : ExpNombre(0);
    tension.formuleDefinition = ExpSomme(std::move(ancienne), std::move(terme));
}

PExpAlg CDipolePartiePotentiometre::FormuleTension() const {
    std::shared_ptr<CLitteral> i;
    std::function<PExpAlg(PExpAlg)> tension;
    TensionDepuisGrandeur(i, tension);
    return tension(i->formule->Clone());
}

bool CDipolePartiePotentiometre::TensionDepuisGrandeur(std::shared_ptr<CLitteral>& grandeur,
                                                      std::function<PExpAlg(PExpAlg)>& tension) const {
    CAssertion::CodeCorrect(branche != nullptr && branche->intensite != nullptr &&
                                branche->intensite->formule != nullptr,
                            "1602067");
    PExpAlg r = Resistance();
    CAssertion::ObjetExistant(r, "1602068");
    grandeur = branche->intensite;
    // The branch current enters a reversed model by its end 2, hence the negation: 2 A through 30
    // ohms then gives -60 V from end 1 to end 2. Direction and resistance are captured now, so a
    // later change of either is not followed.
    tension = [direct = DirectDansBranche(), r = std::move(r)](PExpAlg i) {
        if (!direct) i = ExpOpposee(std::move(i));
        return ExpProduit(r->Clone(), std::move(i));
    };
    return true;
}
