/*
 * Puts AC objects into the inherited dipole calculation. The constructor makes the analyser, the
 * solver and the model record once, while InitialisationCalculModele makes a fresh schema copy
 * with its own structure and solution. LancementResolution reads that structure and solution, so
 * the initialisation has to come first.
 */
#include "instruments/CModeliseurDipoleAC.h"

#include "analysis/CAnalyseurAC.h"
#include "analysis/CSolutionAC.h"
#include "analysis/CStructureAC.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"
#include "instruments/CModeleBipolaireAC.h"
#include "instruments/CSolveurModeleAC.h"

// The PourAC tag selects the base constructor that leaves the analyser, solver and record to this
// class. The checks read schemaOriginal because s has been moved from.
CModeliseurDipoleAC::CModeliseurDipoleAC(std::shared_ptr<CSchema> s) : CModeliseurDipole(std::move(s), PourAC{}) {
    CAssertion::CodeCorrect(dynamic_cast<CSchemaAC*>(schemaOriginal.get()) != nullptr, CodeAssertion::kPrecondition);
    analyseur = std::make_shared<CAnalyseurAC>();
    CAssertion::ObjetExistant(analyseur, CodeAssertion::kCreation);
    solveurAC = std::make_shared<CSolveurModeleAC>();
    CAssertion::ObjetExistant(solveurAC, CodeAssertion::kCreation);
    modeleAC = std::make_shared<CModeleBipolaireAC>(*schemaOriginal);
    CAssertion::ObjetExistant(modeleAC, CodeAssertion::kCreation);
    // Both pointers share one record: what is written through modeleAC is read by the base class
    // through modele.
    modele = modeleAC;
    resultatModelisation = CodeResultatModelisation::kAucunCalcul;
    nombrePolesSchema = static_cast<int32_t>(NomsDesPolesDuSchema().size());
}

void CModeliseurDipoleAC::InitialisationCalculModele() {
    schema = schemaOriginal->Copie();
    // An empty copy is a failure only when the original has content.
    if (!schemaOriginal->SchemaVide() && (schema == nullptr || schema->SchemaVide())) {
        resultatModelisation = CodeResultatModelisation::kCopieEchouee;
        schema.reset();
        return;
    }
    laStructure = std::make_shared<CStructureAC>(schema->IDSchema());
    CAssertion::ObjetExistant(laStructure, CodeAssertion::kCreation);
    solution = std::make_shared<CSolutionAC>(schema->IDSchema(), laStructure);
    CAssertion::ObjetExistant(solution, CodeAssertion::kCreation);
    resultatModelisation = CodeResultatModelisation::kAucunCalcul;
    messageErreurAnalyseStructure.clear();
}

bool CModeliseurDipoleAC::MontageSourceCourant() { return MontageSource("CSourceCourantSinus"); }

bool CModeliseurDipoleAC::MontageSourceTension() { return MontageSource("CSourceTensionSinus"); }

void CModeliseurDipoleAC::LancementResolution() {
    // The launch call takes no model, so the solver receives the record beforehand; the direct
    // call passes it as an argument.
    if (!surLeFil && RegleResolutionEnTache()) {
        solveurAC->PreparerModele(modeleAC);
        ModuleCalculSimulateur::gLancementCalculsResolution(solveurAC, laStructure, solution, nullptr);
    } else {
        solveurAC->Resolution(laStructure, solution, modeleAC);
    }
}
