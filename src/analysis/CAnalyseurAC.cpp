/*
 * Runs the stages of an AC analysis in a fixed order over the members inherited from the DC
 * analyser, each stage after the checks starting only while erreurTrouvee is false. Modelling
 * fills the dipole group, the literal table and the structure's lists, from which the later stages
 * build the equipotentials, branches, nodes and meshes. The amplifier test comes last and is a
 * pure graph question: it walks from equipotential to equipotential through their dipole lists, so
 * it needs that network in place.
 */
#include "analysis/CAnalyseurAC.h"

#include <deque>
#include <unordered_set>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "analysis/CDipoleEntreeAO.h"
#include "analysis/CDipoleImpedance.h"
#include "analysis/CDipoleSortieAO.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CDipoleVoltmetre.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CStructureAC.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"

void CAnalyseurAC::Analyse(CSchema& s, CStructure& structure) {
    if (structure.analysee) return;
    InitialisationAnalyse(s, structure);
    VerificationsPrealables();
    if (!erreurTrouvee) ModelisationComposants();
    if (!erreurTrouvee) ConstructionPotentiels();
    if (!erreurTrouvee) ConstructionBranches();
    if (!erreurTrouvee) ConstructionNoeuds();
    if (!erreurTrouvee) ConstructionMailles();
    if (erreurTrouvee) return;
    // This test returns its verdict without raising the error itself, so the failure is declared
    // here and the success call is skipped.
    if (!FonctionnementLineaireAmplisPossible()) {
        EchecAnalyse("An amplifier of the circuit can't function in linear mode.");
        return;
    }
    ReussiteAnalyse();
}

void CAnalyseurAC::VerificationsPrealables() { CAnalyseur::VerificationsPrealables(); }

// Reached through the VerificationApresComposants hook during the preliminary checks, hence before
// any component is modelled.
void CAnalyseurAC::VerificationReferenceDesPhases() {
    auto* structure = dynamic_cast<CStructureAC*>(laStructure);
    auto* schemaAC = dynamic_cast<CSchemaAC*>(schema);
    CAssertion::CodeCorrect(structure != nullptr && schemaAC != nullptr, CodeAssertion::kPrecondition);
    structure->referencePhases = schemaAC->ProprieteReferencePhases();
}

void CAnalyseurAC::ModelisationComposants() {
    auto* structure = dynamic_cast<CStructureAC*>(laStructure);
    auto* schemaAC = dynamic_cast<CSchemaAC*>(schema);
    CAssertion::CodeCorrect(structure != nullptr && schemaAC != nullptr, CodeAssertion::kPrecondition);
    int nbTension = 0;
    int nbCourant = 0;
    std::shared_ptr<CDipoleVoltmetre> voltmetre;
    for (int n = 1; n <= composants->Count(); ++n) {
        auto c = composants->ComposantNumero(n);
        for (const auto& m : c->Modelisation()) {
            auto d = std::dynamic_pointer_cast<CDipoleModeleAnalyse>(m);
            CAssertion::ObjetExistant(d, CodeAssertion::kPrecondition);
            const bool enregistre = EnregistrerModele(d, nbTension, nbCourant);
            // Registration can raise the error flag; leaving at once keeps the rejected model out
            // of the dipole group.
            if (erreurTrouvee) return;
            if (auto v = std::dynamic_pointer_cast<CDipoleVoltmetre>(d)) voltmetre = v;
            auto impedance = std::dynamic_pointer_cast<CDipoleImpedance>(d);
            // The angular frequency goes only to impedances that no registration rule claimed, and
            // before their literal is read below.
            if (!enregistre && impedance) impedance->SetPulsation(schemaAC->GetPulsation());
            dipoles->Ajouter(d);
            if (impedance) {
                auto z = impedance->GetImpedance();
                CAssertion::ObjetExistant(z, CodeAssertion::kPrecondition);
                // Impedances of equal notation share one literal. The first puts its own in the
                // table and its model's ID in IDImpedance; with two models noted Z1, the second
                // takes the table's literal and its ID is not listed.
                if (!litteraux->Contient(z->Notation())) {
                    litteraux->AjouterOccurence(z);
                    structure->IDImpedance.push_back(d->IDmodele);
                } else {
                    impedance->SetImpedance(litteraux->GetLitteral(z->Notation()));
                }
            }
        }
    }
    // A filter is recognised only with one independent voltage source, no current source and one
    // voltmeter. The loop keeps the last voltmeter seen, which is unambiguous because the list
    // must hold exactly one. Entry 0 is the input, entry 1 the output; two sources, for instance,
    // leave both empty.
    if (nbTension == 1 && nbCourant == 0 && structure->IDvoltmetre.size() == 1 && voltmetre) {
        structure->notationTensionFiltre[0] = dipoleSourceTension1->NotationFem();
        structure->notationTensionFiltre[1] = voltmetre->NotationTension();
    } else {
        structure->notationTensionFiltre[0].clear();
        structure->notationTensionFiltre[1].clear();
    }
}

CBranchePtr CAnalyseurAC::CreationBranche(CEquipotentielle* depart, const CDipoleModeleAnalysePtr& premier,
                                          CGroupeDipoles& enAttente) {
    // RegimeMultiEtats is false here: no model is asked for its states and every
    // branch's properties are independent of the states.
    return CAnalyseur::CreationBranche(depart, premier, enAttente);
}

// The result vector doubles as the search queue. If a constant voltage joins the reference to A
// and another joins A to B, the result is reference, A, B; the set stops a loop of sources from
// adding a point twice.
std::vector<CEquipotentielle*> CAnalyseurAC::EquipotentiellesDePotentielConstant() {
    std::vector<CEquipotentielle*> resultat{laStructure->EquipotentielleDeReference()};
    std::unordered_set<const CEquipotentielle*> dedans{resultat.front()};
    // Indexed on purpose: push_back may reallocate the vector, which would invalidate an iterator.
    for (size_t k = 0; k < resultat.size(); ++k) {
        CEquipotentielle* e = resultat[k];
        for (const auto& d : e->dipole) {
            if (!d->TensionConstante()) continue;
            CEquipotentielle* o = d->AutreEquipotentielle(e);
            if (o != nullptr && dedans.insert(o).second) resultat.push_back(o);
        }
    }
    return resultat;
}

bool CAnalyseurAC::FonctionnementLineaireAmplisPossible() {
    if (laStructure->IDSortieAO.empty()) return true;
    std::vector<std::shared_ptr<CDipoleSortieAO>> sorties;
    std::vector<std::shared_ptr<CDipoleEntreeAO>> entrees;
    for (int32_t id : laStructure->IDSortieAO) {
        auto sortie = std::dynamic_pointer_cast<CDipoleSortieAO>(dipoles->Dipole(id));
        if (!sortie) continue;
        auto entree = std::dynamic_pointer_cast<CDipoleEntreeAO>(dipoles->Dipole(sortie->IDmodeleEntree));
        CAssertion::CodeCorrect(entree != nullptr, "0206071");
        // Both vectors grow together, so index k designates the output and the input of the same
        // amplifier.
        sorties.push_back(sortie);
        entrees.push_back(entree);
    }
    if (sorties.empty()) return true;
    // Fixed equipotentials do not depend on the amplifier, so they are gathered once for the whole
    // loop.
    const auto constants = EquipotentiellesDePotentielConstant();
    const std::unordered_set<const CEquipotentielle*> fixes(constants.begin(), constants.end());
    for (size_t k = 0; k < sorties.size(); ++k) {
        const CEquipotentielle* depart = sorties[k]->Equipotentielle(1);
        // A return path that reaches a point joined to the input by fixed voltages has
        // reached the input.
        const auto jointes = entrees[k]->Equipotentielle(2)->JointesParTensionsFixes(laStructure->EquipotentielleDeReference());
        const std::unordered_set<const CEquipotentielle*> buts(jointes.begin(), jointes.end());
        // The output is already joined to the inverting input, so no walk is needed.
        if (buts.count(depart) > 0) continue;
        // A return path runs from the output to the inverting input through dipoles
        // of free current, crossing no equipotential of fixed potential (the goal
        // excepted). Whether one exists is a reachability question: a breadth-first
        // walk that visits each equipotential once answers it without enumerating paths.
        std::unordered_set<const CEquipotentielle*> vus{depart};
        std::deque<const CEquipotentielle*> file{depart};
        bool trouve = false;
        while (!file.empty() && !trouve) {
            const CEquipotentielle* e = file.front();
            file.pop_front();
            for (const auto& d : e->dipole) {
                // The amplifier's own output model is skipped, since a path through it would not
                // be a return path.
                if (!d->IntensiteNonConstante() || d == sorties[k]) continue;
                const CEquipotentielle* o = d->AutreEquipotentielle(e);
                // The goal is tested before the fixed potentials: an inverting input held at the
                // reference is in both sets and must still count as reached.
                if (buts.count(o) > 0) {
                    trouve = true;
                    break;
                }
                if (o == nullptr || fixes.count(o) > 0 || !vus.insert(o).second) continue;
                file.push_back(o);
            }
        }
        // One amplifier without a return path is enough to refuse the circuit.
        if (!trouve) return false;
    }
    return true;
}
