#pragma once
// The solver of the states that a resolution left for later (CEtatCircuit::differe):
// made by the resolution that left them, held by the state selector through its
// preparation function, and run on the thread that needs a state (a change of value,
// a sweep's point) while no resolution of the same circuit runs. Each call claims the
// algebra engine (or runs under the claim of the sweep that asks, on the sweep's
// thread, when it holds the engine for the solution's table), links the controlled
// dipoles, applies the state, solves it as the resolution would have (first asking
// whether the present values clearly refuse it, when told to) and gives everything
// back: the applied state, the engine, the links.
// The structure and the solution are held weakly: once they are gone, nothing is
// solved.
#include <cstdint>
#include <memory>
#include <vector>

#include "algebra/CFormuleDifferee.h"
#include "algebra/CLitteral.h"
#include "analysis/CSolveur.h"

class CListeLitteraux;

class CResolveurEtatsDifferes : public CSolveur {
public:
    // `inconnues`: the resolution's unknowns (its computed literals).
    CResolveurEtatsDifferes(const std::shared_ptr<CStructure>& structure, const std::shared_ptr<CSolution>& solution,
                            const CListeLitteraux& inconnues);
    ~CResolveurEtatsDifferes() override;

    // State n made ready (CSelecteurEtat::Preparateur): true when it then has its
    // formulas; false when the values clearly refuse it (it stays for later), when it
    // has no solution (it is marked so), or when the engine is taken.
    bool Preparer(int32_t n, bool cribler);

    // A failure of the later solve is the state's alone: the solution is not touched.
    void EchecResolution(const std::string& message) override;

protected:
    void NoterIssueEtat(CEtatCircuit& etat, bool resolu, bool refuse) override;

private:
    // Everything the call took, given back.
    void Rendre(int32_t etatAvant);

    std::weak_ptr<CStructure> structure_;
    std::weak_ptr<CSolution> solution_;
    std::vector<CLitteralPtr> inconnues_;
    bool moteurDuDemandeur_ = false;
    CFormuleDifferee::PIdentifiants identifiantsDuDemandeur_;
};
