/*
 * Parses a composed literal's formula into a tree and records which composed literals it refers
 * to, so that they can be replaced one by one by their definitions. A failed parse leaves only an
 * error message, and replacement then does nothing.
 */
#include "algebra/CDescriptifFormuleLitteralCompose.h"

#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "core/CAssertion.h"

CDescriptifFormuleLitteralCompose::CDescriptifFormuleLitteralCompose(const CLitteralCompose& litteral) {
    PExpAlg arbre = ModuleExpAlg::ExpTexte(litteral.texteFormule);
    if (!arbre) {
        // The error code is shared state, so it is read right after the parse that set it.
        if (ModuleExpAlg::errExp == 4)
            msgErreur = "The formula of " + litteral.Notation() + " " + "contains an undefined notation";
        else
            msgErreur = "The formula of " + litteral.Notation() + " " + "is incorrect";
        return;
    }
    notation = litteral.Notation();
    formule = std::move(arbre);
    references = std::make_shared<platform::Dictionary<std::string>>();
    CAssertion::ObjetExistant(references, CodeAssertion::kCreation);
    formule->ReferencesLitterauxComposes(references.get());
}

void CDescriptifFormuleLitteralCompose::RemplacerLitteralParSaFormuleDefinition(
    const std::shared_ptr<CLitteralCompose>& litteral) {
    if (!references || !litteral || !references->HasKey(litteral->Notation())) return;
    CAssertion::ObjetExistant(litteral->formuleDefinition, "2705061");
    // The result is reassigned because the root itself may be the variable replaced.
    formule = formule->RemplacerVariableLieeParFormuleDefinition(litteral);
    // Once removed, the same notation passed again is ignored.
    references->Remove(litteral->Notation());
}
