/*
 * Makes the voltage a gain times a controlling quantity. Values come from `grandeurCommande` for
 * the numeric properties, and symbols from `grandeurPilote` for the branch definition and the
 * formula, so both setters have to be called for the model to be complete. FormuleTension first
 * tries the pilot's formula through TensionDepuisGrandeur, then falls back on the pilot's literal.
 * The model's direction matters only to what is taken along the branch; the pilot's direction
 * affects every symbolic form.
 */
#include "analysis/CDipoleSourceTensionCommandee.h"

#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

using namespace ModuleExpAlg;

CDipoleSourceTensionCommandee::CDipoleSourceTensionCommandee(CLitteralPtr gain, const std::string& notation)
    : constanteCommande(std::move(gain)), notationCommande(notation) {
    CreerID();
    nomComposant = constanteCommande->Notation() + " " + notationCommande;
}

std::string CDipoleSourceTensionCommandee::Listing() const {
    return CDipoleModele::Listing() + "   Source de tension command\xC3\xA9" "e " + nomComposant +
           " : constante  = " + constanteCommande->Notation() + "\n";
}

void CDipoleSourceTensionCommandee::SetGrandeurCommande(CLitteralPtr g, const std::string& unite) {
    grandeurCommande = std::move(g);
    // Changes the gain literal that was passed in, not a private copy.
    constanteCommande->unite = unite;
}

void CDipoleSourceTensionCommandee::SetGrandeurPilote(CLitteralPtr pilote, bool directe) {
    grandeurPilote = std::move(pilote);
    grandeurPiloteDirecte = directe;
}

CProprietesGrandeurPtr CDipoleSourceTensionCommandee::EtablirProprietesTension(const CProprietesGrandeur&,
                                                                               bool direct) {
    auto p = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    // Empty properties mean that nothing is known of the voltage; this happens while no
    // controlling quantity is set, or when it is of another kind.
    if (!grandeurCommande || (grandeurCommande->grandeur != 5 && grandeurCommande->grandeur != 2)) return p;
    if (RegimeDC()) {
        const double v = constanteCommande->valeur * grandeurCommande->valeur;
        p->valeurConstanteParametree(direct ? v : -v);
    } else if (RegimeAC()) {
        auto c = std::dynamic_pointer_cast<CLitteralComplexe>(grandeurCommande);
        CAssertion::CodeCorrect(c != nullptr, CodeAssertion::kPrecondition);
        p->valeurConstanteParametree(constanteCommande->valeur * c->leModule->valeur);
        // Only the direction of the model changes the phase here; the pilot's flag is not used,
        // because the values come from the controlling quantity itself.
        p->phaseConstanteParametree(direct ? c->argument->valeur : c->argument->valeur + ConstantesApp::gPi);
    }
    return p;
}

void CDipoleSourceTensionCommandee::AjouterTension(CLitteral& tension, const CLitteral&, bool direct) {
    // The pilot must be known before the branch voltages are added up, since its literal becomes
    // part of the definition.
    CAssertion::ObjetExistant(grandeurPilote, CodeAssertion::kPrecondition);
    tension.nature = 2;
    PExpAlg terme = ExpProduit(ExpLitteral(constanteCommande), ExpLitteral(grandeurPilote));
    // The first term of a branch is added to 0, so a definition not yet set needs no separate
    // case.
    PExpAlg ancienne = tension.formuleDefinition ? tension.formuleDefinition->Clone() : ExpNombre(0);
    // Reversing both the model and the pilot cancels out, so equal flags add the term. With k = 2
    // and a pilot of 3, the branch voltage gains 6 when the flags are equal and loses 6 when they
    // differ.
    tension.formuleDefinition = direct == grandeurPiloteDirecte
                                    ? ExpSomme(std::move(ancienne), std::move(terme))
                                    : ExpDifference(std::move(ancienne), std::move(terme));
}

PExpAlg CDipoleSourceTensionCommandee::FormuleTension() const {
    CAssertion::ObjetExistant(grandeurPilote, "1602061");
    std::shared_ptr<CLitteral> g;
    std::function<PExpAlg(PExpAlg)> tension;
    // Replacing the pilot by a copy of its formula leaves the pilot's own formula intact.
    if (TensionDepuisGrandeur(g, tension)) return tension(g->formule->Clone());
    // A pilot that the state leaves undetermined (a voltmeter across a part that nothing
    // else reaches) gives no voltage: the potential beyond the source stays unknown.
    if (grandeurPilote->nature != 1) return nullptr;
    // A pilot of nature 1 without a formula stays in the result as a symbol, with the same sign
    // rule as in TensionDepuisGrandeur.
    PExpAlg p = ExpLitteral(grandeurPilote);
    if (!grandeurPiloteDirecte) p = ExpOpposee(std::move(p));
    return ExpProduit(ExpLitteral(constanteCommande), std::move(p));
}

bool CDipoleSourceTensionCommandee::TensionDepuisGrandeur(std::shared_ptr<CLitteral>& grandeur,
                                                         std::function<PExpAlg(PExpAlg)>& tension) const {
    CAssertion::ObjetExistant(grandeurPilote, "1602061");
    // Both outputs are left unset on this path, so a caller must test the result before using
    // them.
    if (!grandeurPilote->formule) return false;
    grandeur = grandeurPilote;
    // The function holds its own gain tree and flag and does not refer back to the model. A
    // reversed pilot is negated before the product: k = 2 and a formula worth 3 give -6.
    tension = [direct = grandeurPiloteDirecte, k = ExpLitteral(constanteCommande)](PExpAlg g) {
        if (!direct) g = ExpOpposee(std::move(g));
        return ExpProduit(k->Clone(), std::move(g));
    };
    return true;
}
