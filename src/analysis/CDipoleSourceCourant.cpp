/*
 * Fixes the current of its branch and leaves its own voltage unknown. EtablirProprietesIntensite
 * gives the numeric side and EtablirIntensite the symbolic one; both use the same sign, negative
 * when the model is direct.
 */
#include "analysis/CDipoleSourceCourant.h"

#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

using namespace ModuleExpAlg;

CDipoleSourceCourant::CDipoleSourceCourant(CLitteralPtr i) : intensiteSource(std::move(i)) {
    CreerID();
    nomComposant = intensiteSource->Notation();
}

std::string CDipoleSourceCourant::Listing() const {
    return CDipoleModele::Listing() + "  Source de courant " + intensiteSource->Notation() + "\n";
}

void CDipoleSourceCourant::EtablirProprietesIntensite(bool direct, CProprietesGrandeur& p) {
    if (RegimeDC()) {
        p.valeurConstanteParametree(direct ? -intensiteSource->valeur : intensiteSource->valeur);
    } else if (RegimeAC()) {
        auto c = std::dynamic_pointer_cast<CLitteralComplexe>(intensiteSource);
        CAssertion::CodeCorrect(c != nullptr, CodeAssertion::kPrecondition);
        p.valeurConstanteParametree(c->leModule->valeur);
        // A modulus carries no sign, so the reversal is made by adding pi to the phase.
        p.phaseConstanteParametree(direct ? c->argument->valeur + ConstantesApp::gPi : c->argument->valeur);
    }
}

bool CDipoleSourceCourant::EtablirIntensite(CLitteral& intensite, bool direct) {
    // A current already fixed, for instance by another source in the same branch, is refused and
    // left untouched; the caller learns it from the result.
    if (intensite.nature == 1 || intensite.nature == 2) return false;
    intensite.nature = 1;
    // A source of 2 A in a direct model gives the branch current -2 A, and 2 A in a reversed one.
    intensite.formuleDefinition =
        direct ? ExpOpposee(ExpLitteral(intensiteSource)) : ExpLitteral(intensiteSource);
    return true;
}

void CDipoleSourceCourant::AjouterTension(CLitteral& tension, const CLitteral&, bool) { tension.nature = 3; }
