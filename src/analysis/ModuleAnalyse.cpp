/*
 * Registers the makers the analysis layer supplies and assembles the AC chain. ChaineAC is only
 * stored at registration; it runs when the driver's fabriqueChaineAC is called, and each call
 * builds a fresh set of objects.
 */
#include "analysis/ModuleAnalyse.h"

#include <memory>

#include "analysis/CAnalyseurAC.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CFabriqueModelesAnalyse.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolutionAC.h"
#include "analysis/CSolveurAC.h"
#include "analysis/CStructureAC.h"
#include "circuit/CSchemaAC.h"
#include "core/CAssertion.h"

namespace ModuleAnalyse {

namespace {
// The structure, solution, facade, analyser and solver of the sinusoidal regime over
// an AC schema.
CSimulateur::Chaine ChaineAC(const std::shared_ptr<CSchema>& schema) {
    auto schemaAC = std::dynamic_pointer_cast<CSchemaAC>(schema);
    // The cast gives null for a schema that is not AC, so this is checked before anything is built
    // on it.
    CAssertion::CodeCorrect(schemaAC != nullptr, "1003081");
    CSimulateur::Chaine c;
    c.structure = std::make_shared<CStructureAC>(schema->IDSchema());
    // The order matters: the solution takes the structure, and the circuit takes the solution.
    c.solution = std::make_shared<CSolutionAC>(schema->IDSchema(), c.structure);
    c.circuit = std::make_shared<CCircuitAC>(c.solution, schemaAC);
    c.analyseur = std::make_shared<CAnalyseurAC>();
    c.solveur = std::make_shared<CSolveurAC>();
    return c;
}
} // namespace

void EnregistrerClasses() {
    IFabriqueModeles::Installer(std::make_shared<CFabriqueModelesAnalyse>());
    CSimulateur::fabriqueChaineAC = ChaineAC;
}

} // namespace ModuleAnalyse
