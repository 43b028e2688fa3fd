/*
 * Fixes the branch current at a gain times a controlling quantity, whose two forms are set
 * separately: `grandeurCommande` supplies values for the numeric properties, `grandeurPilote`
 * supplies the symbol for the definition. The pilot must be set before EtablirIntensite, which
 * asserts it. The voltage is left unknown.
 */
#include "analysis/CDipoleSourceCourantCommandee.h"

#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

using namespace ModuleExpAlg;

CDipoleSourceCourantCommandee::CDipoleSourceCourantCommandee(CLitteralPtr gain, const std::string& notation)
    : constanteCommande(std::move(gain)), notationCommande(notation) {
    CreerID();
    nomComposant = constanteCommande->Notation() + " " + notationCommande;
}

std::string CDipoleSourceCourantCommandee::Listing() const {
    // The string is cut after the two UTF-8 bytes of the accented letter because a hexadecimal
    // escape would otherwise take the following "e" as one more digit.
    return CDipoleModele::Listing() + "   Source de courant command\xC3\xA9" "e " + nomComposant +
           " : constante  = " + constanteCommande->Notation() + "\n";
}

void CDipoleSourceCourantCommandee::SetGrandeurCommande(CLitteralPtr g, const std::string& unite) {
    grandeurCommande = std::move(g);
    // The unit is written into the gain literal itself, so other holders of that literal see it
    // too.
    constanteCommande->unite = unite;
}

void CDipoleSourceCourantCommandee::SetGrandeurPilote(CLitteralPtr pilote, bool directe) {
    grandeurPilote = std::move(pilote);
    grandeurPiloteDirecte = directe;
}

void CDipoleSourceCourantCommandee::EtablirProprietesIntensite(bool direct, CProprietesGrandeur& p) {
    // Without a controlling quantity of one of these two kinds, the properties are left exactly as
    // received.
    if (!grandeurCommande || (grandeurCommande->grandeur != 5 && grandeurCommande->grandeur != 2)) return;
    if (RegimeDC()) {
        const double v = constanteCommande->valeur * grandeurCommande->valeur;
        p.valeurConstanteParametree(direct ? -v : v);
    } else if (RegimeAC()) {
        auto c = std::dynamic_pointer_cast<CLitteralComplexe>(grandeurCommande);
        CAssertion::CodeCorrect(c != nullptr, CodeAssertion::kPrecondition);
        p.valeurConstanteParametree(constanteCommande->valeur * c->leModule->valeur);
        p.phaseConstanteParametree(direct ? c->argument->valeur + ConstantesApp::gPi : c->argument->valeur);
    }
}

bool CDipoleSourceCourantCommandee::EtablirIntensite(CLitteral& intensite, bool direct) {
    if (intensite.nature == 1 || intensite.nature == 2) return false;
    CAssertion::ObjetExistant(grandeurPilote, CodeAssertion::kPrecondition);
    intensite.nature = 2;
    PExpAlg p = ExpProduit(ExpLitteral(constanteCommande), ExpLitteral(grandeurPilote));
    // Two signs combine here: a direct model makes the current negative, and so does a pilot
    // counted the other way. With k = 2 and a pilot of 3, equal flags give -6 and different flags
    // give 6.
    intensite.formuleDefinition = direct != grandeurPiloteDirecte ? std::move(p) : ExpOpposee(std::move(p));
    return true;
}

void CDipoleSourceCourantCommandee::AjouterTension(CLitteral& tension, const CLitteral&, bool) {
    tension.nature = 3;
}
