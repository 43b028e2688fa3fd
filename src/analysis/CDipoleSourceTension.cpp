/*
 * Gives its voltage from the emf literal alone, never reading the current. Along the branch the
 * emf is counted positively when the model is direct and negatively otherwise; FormuleTension,
 * taken from end 1 to end 2, needs no sign.
 */
#include "analysis/CDipoleSourceTension.h"

#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

using namespace ModuleExpAlg;

CDipoleSourceTension::CDipoleSourceTension(CLitteralPtr e) : fem(std::move(e)) {
    CreerID();
    nomComposant = fem->Notation();
}

std::string CDipoleSourceTension::Listing() const {
    return CDipoleModele::Listing() + "   Source de tension " + fem->Notation() + "\n";
}

CProprietesGrandeurPtr CDipoleSourceTension::EtablirProprietesTension(const CProprietesGrandeur&,
                                                                      bool direct) {
    auto p = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    if (RegimeDC()) {
        // An emf of 9 V reads as 9 along the branch in a direct model and as -9 in a reversed one.
        p->valeurConstanteParametree(direct ? fem->valeur : -fem->valeur);
    } else if (RegimeAC()) {
        auto c = std::dynamic_pointer_cast<CLitteralComplexe>(fem);
        // In AC the emf literal must be a complex one, since both its modulus and its argument are
        // read.
        CAssertion::CodeCorrect(c != nullptr, "2110075");
        p->valeurConstanteParametree(c->leModule->valeur);
        // Adding pi to the phase reverses the voltage while its modulus stays unchanged.
        p->phaseConstanteParametree(direct ? c->argument->valeur : c->argument->valeur + ConstantesApp::gPi);
    }
    return p;
}

void CDipoleSourceTension::AjouterTension(CLitteral& tension, const CLitteral&, bool direct) {
    // The emf enters as a symbol, so the definition does not depend on its present value.
    AjouterTermeConstant(tension, ExpLitteral(fem), direct);
}

PExpAlg CDipoleSourceTension::FormuleTension() const { return ExpLitteral(fem); }
