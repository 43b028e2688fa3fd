/*
 * Gives the branch a voltage of zero whatever the current or direction, as bounds, as a literal
 * and as an expression, so no state is ever consulted.
 */
#include "analysis/CDipoleAmperemetre.h"

#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"

CDipoleAmperemetre::CDipoleAmperemetre(CLitteralPtr i) : intensite(std::move(i)) {
    CreerID();
    // The literal must exist, since its notation is read here to name the component.
    nomComposant = intensite->Notation();
}

std::string CDipoleAmperemetre::Listing() const {
    return CDipoleModele::Listing() + "   Amperemetre " + intensite->Notation() + "\n";
}

CProprietesGrandeurPtr CDipoleAmperemetre::EtablirProprietesTension(const CProprietesGrandeur&, bool) {
    auto p = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    p->valeurConstante(0);
    // In AC the zero value also gets a phase, set to 0.
    if (RegimeAC()) p->phaseConstante(0);
    return p;
}

void CDipoleAmperemetre::AjouterTension(CLitteral& tension, const CLitteral&, bool) { TensionNulle(tension); }

PExpAlg CDipoleAmperemetre::FormuleTension() const { return ModuleExpAlg::ExpNombre(0); }
