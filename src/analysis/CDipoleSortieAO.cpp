/*
 * Turns the state of an amplifier's output into what is known of its voltage: a saturation literal
 * in states 1 and 2, an interval or an unknown in state 3. The state must be chosen before the
 * voltage methods are called, because any other value ends in an assertion failure. Properties and
 * branch terms follow the branch's direction, while FormuleTension and EtatAcceptable work from
 * end 1 to end 2.
 */
#include "analysis/CDipoleSortieAO.h"

#include <cmath>

#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreComplexe.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/CEquipotentielle.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

CDipoleSortieAO::CDipoleSortieAO(const std::string& nom, CLitteralPtr haute, CLitteralPtr basse)
    : tensionSaturationHaute(std::move(haute)), tensionSaturationBasse(std::move(basse)) {
    CreerID();
    nomComposant = nom;
}

std::string CDipoleSortieAO::NomDipole() const { return "Sortie " + nomComposant; }

std::string CDipoleSortieAO::Listing() const {
    return CDipoleModele::Listing() + "   Sortie AO " + nomComposant + " : tensions de saturation " +
           tensionSaturationHaute->Notation() + " " + tensionSaturationBasse->Notation() + "\n";
}

CProprietesGrandeurPtr CDipoleSortieAO::EtablirProprietesTension(const CProprietesGrandeur&, bool direct) {
    auto p = std::make_shared<CProprietesGrandeur>();
    CAssertion::ObjetExistant(p, CodeAssertion::kCreation);
    const double h = tensionSaturationHaute->valeur;
    const double b = tensionSaturationBasse->valeur;
    if (etat == 3) {
        if (direct) {
            p->valeurLimiteSuperieure(h);
            p->valeurLimiteInferieure(b);
        } else {
            // Turning the voltage round negates both bounds and swaps their roles: saturations of
            // 15 and -12 give the range -15 to 12 along the branch.
            p->valeurLimiteInferieure(-h);
            p->valeurLimiteSuperieure(-b);
        }
    } else if (etat == 1) {
        p->valeurConstante(direct ? h : -h);
    } else if (etat == 2) {
        p->valeurConstante(direct ? b : -b);
    } else {
        CAssertion::Echec("3001064");
    }
    return p;
}

void CDipoleSortieAO::AjouterTension(CLitteral& tension, const CLitteral&, bool direct) {
    // No term is added in linear mode; nature 3 marks the branch voltage as unknown. The saturated
    // states add their literal, or subtract it when the model is reversed.
    if (etat == 3) tension.nature = 3;
    else if (etat == 1) AjouterTermeConstant(tension, ExpLitteral(tensionSaturationHaute), direct);
    else if (etat == 2) AjouterTermeConstant(tension, ExpLitteral(tensionSaturationBasse), direct);
    else CAssertion::Echec("07020612");
}

PExpAlg CDipoleSortieAO::FormuleTension() const {
    // Agrees with TensionCalculable, which is false in this state: no formula can be given for the
    // voltage.
    if (etat == 3) return nullptr;
    if (etat == 2) return ExpLitteral(tensionSaturationBasse);
    if (etat == 1) return ExpLitteral(tensionSaturationHaute);
    CAssertion::Echec("1602065");
}

bool CDipoleSortieAO::EtatAcceptable() const {
    // A saturated state passes without any test of the voltage here; only the linear state is
    // checked against the potentials' values.
    if (etat == 1 || etat == 2) return true;
    if (etat == 3) {
        const double u = ValeurTension();
        return tensionSaturationBasse->valeur <= u && u <= tensionSaturationHaute->valeur;
    }
    CAssertion::Echec("1902063");
}
