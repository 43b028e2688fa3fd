/*
 * Keeps a chain of dipole models in step with their direction flags and derives the branch's
 * current and voltage from them. Both derivations work the same way: the models in series share
 * one current, so each first adds its constraint to it, and the voltage is then summed along the
 * chain from the settled current. A dangling branch starts with a current of 0, which its models
 * must then be compatible with.
 */
#include "analysis/CBranche.h"

#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CDipoleEntreeAO.h"
#include "analysis/CDipoleResistance.h"
#include "analysis/CDipoleVoltmetre.h"
#include "analysis/CEquipotentielle.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

CBranche::~CBranche() { Menage(); }

void CBranche::AjouterDipole(const CDipoleModeleAnalysePtr& d, bool estDirect) {
    dipole.push_back(d);
    direct.push_back(estDirect);
    if (d) d->branche = this;
}

void CBranche::Menage() {
    for (auto& d : dipole)
        if (d && d->branche == this) d->branche = nullptr;
    dipole.clear();
    extremite = {nullptr, nullptr};
}

// An end not yet set counts as not terminal, so a branch without ends is not reported as dangling.
bool CBranche::EnLAir() const {
    return (extremite[0] && extremite[0]->Terminale()) || (extremite[1] && extremite[1]->Terminale());
}

bool CBranche::NonConnectee() const {
    return extremite[0] && extremite[0]->Terminale() && extremite[1] && extremite[1]->Terminale();
}

bool CBranche::EnParalleleAvec(const CBranche& b) const {
    return (extremite[0] == b.extremite[0] && extremite[1] == b.extremite[1]) ||
           (extremite[0] == b.extremite[1] && extremite[1] == b.extremite[0]);
}

void CBranche::ResetProprietes() {
    proprietesIntensite.reset();
    proprietesTension.reset();
}

bool CBranche::ProprietesIntensiteTensionEtablies() {
    if (proprietesIntensite) {
        // Properties that do not depend on the states are computed once, and later calls repeat
        // the verdict from the stored current; otherwise they are rebuilt for the present states.
        if (proprietesIndependantesDesEtats) return !proprietesIntensite->ProprietesJamaisVerifiees();
        ResetProprietes();
    }
    proprietesIntensite = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(proprietesIntensite, CodeAssertion::kCreation);
    proprietesTension = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(proprietesTension, CodeAssertion::kCreation);
    if (EnLAir()) proprietesIntensite->valeurConstante(0);
    CAssertion::CodeCorrect(!dipole.empty(), CodeAssertion::kPrecondition);
    for (size_t i = 0; i < dipole.size(); ++i) {
        dipole[i]->EtablirProprietesIntensite(direct[i], *proprietesIntensite);
        // A contradiction stops here, before the voltage properties have received anything from
        // the models.
        if (proprietesIntensite->ProprietesJamaisVerifiees()) return false;
    }
    // The voltage pass waits until every model has constrained the current, because each voltage
    // is derived from the complete current properties. The first model gives the starting value
    // and the others are added to it.
    proprietesTension = dipole[0]->EtablirProprietesTension(*proprietesIntensite, direct[0]);
    for (size_t i = 1; i < dipole.size(); ++i) {
        auto p = dipole[i]->EtablirProprietesTension(*proprietesIntensite, direct[i]);
        proprietesTension = CProprietesGrandeur::ProprietesSomme(*proprietesTension, *p);
    }
    return true;
}

bool CBranche::DipoleDirect(const CDipoleModele* d) const {
    for (size_t i = 0; i < dipole.size(); ++i)
        if (dipole[i].get() == d) return direct[i];
    return false;
}

bool CBranche::EtablirFormulesIntensiteTension() {
    CAssertion::CodeCorrect(intensite != nullptr && tension != nullptr, CodeAssertion::kPrecondition);
    if (EnLAir()) {
        intensite->nature = 1;
        intensite->formuleDefinition = ExpNombre(0);
    }
    for (size_t i = 0; i < dipole.size(); ++i)
        if (!dipole[i]->EtablirIntensite(*intensite, direct[i])) return false;
    // A nature still 0 means that neither a dangling end nor a model has fixed the current, so it
    // becomes an unknown whose formula is its own literal.
    if (intensite->nature == 0) {
        intensite->nature = 3;
        intensite->formuleDefinition = ExpLitteral(intensite);
    }
    CAssertion::CodeCorrect(intensite->nature != 0 && intensite->formuleDefinition != nullptr,
                            "07020620");
    // The sum starts from 0 and each model adds its share. Once the nature is 3 the total is
    // unknown, so the voltage's own literal replaces the partial sum and the loop stops: if the
    // second of three models sets it, the third is not asked.
    tension->formuleDefinition = ExpNombre(0);
    for (size_t i = 0; i < dipole.size(); ++i) {
        dipole[i]->AjouterTension(*tension, *intensite, direct[i]);
        if (tension->nature == 3) {
            tension->formuleDefinition = ExpLitteral(tension);
            break;
        }
    }
    CAssertion::CodeCorrect(tension->nature != 0 && tension->formuleDefinition != nullptr, "07020621");
    return true;
}

bool CBranche::ContientUneEntreeAO() const {
    // The cast yields null for a model of another class and for a null entry, so both are passed
    // over.
    for (auto& d : dipole)
        if (dynamic_cast<const CDipoleEntreeAO*>(d.get())) return true;
    return false;
}

bool CBranche::ContientUneResistance() const {
    for (auto& d : dipole)
        if (dynamic_cast<const CDipoleResistance*>(d.get())) return true;
    return false;
}

bool CBranche::ContientUnVoltmetre() const {
    for (auto& d : dipole)
        if (dynamic_cast<const CDipoleVoltmetre*>(d.get())) return true;
    return false;
}

std::string CBranche::Listing() const {
    std::string t = "Branche ";
    for (auto& d : dipole) t += d->NomDipole() + "    ";
    t += proprietesIndependantesDesEtats ? "\nProprietes independantes des etats"
                                         : "\nProprietes dependantes des etats";
    if (intensite) t += "\nintensite " + intensite->Listing();
    t += "\n";
    return t;
}
