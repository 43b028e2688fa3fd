#include "algebra/CSystemeLineaireEquations.h"

// The equations, the resolution and the values of the unknowns.
#include <utility>

#include "algebra/CSystemeLineaireEquations_Commun.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Cede.h"

using namespace ModuleExpAlg;
using namespace systeme_lineaire;

// --------------------------------------------------------------------- equations

bool CSystemeLineaireEquations::NouvelleEquation(const PFormeLineaire& forme) {
    const int p = forme->NombreInconnues();
    if (p == 0) {
        // The constant part alone: 0 = 0, or a contradiction. Told symbolically, as the
        // solvers tell it, rather than from the literals' present values.
        errExp = EstNul(*forme->c) ? kEquationNulle : kEquationContradictoire;
        return false;
    }
    equation.push_back(forme);
    size_t u = equation.size();
    while (u >= 2 && equation[u - 1]->NombreInconnues() < equation[u - 2]->NombreInconnues()) {
        std::swap(equation[u - 1], equation[u - 2]);
        --u;
        platform::Cede();
    }
    return true;
}

void CSystemeLineaireEquations::Reset() {
    // The forms go with the system, the caller's as well: each made the empty form
    // (constant part 0, no unknown) with the 0 that emptied forms share, so that a run
    // given up for want of memory asks it for nothing here.
    for (auto& f : equation) {
        if (f) f->Vider();
        platform::Cede();
    }
    equation.clear();
    b.clear();
    numeroEquation.clear();
    m.clear();
    minv.clear();
    elimination_.reset();
    for (auto& l : x) {
        if (l) l->index = 0;
        platform::Cede();
    }
    x.clear();
    nbInconnues = 0;
}

// -------------------------------------------------------------------- resolution

bool CSystemeLineaireEquations::StockerFormule(CLitteral& inconnue, PExpAlg formule) {
    auto fraction = std::make_shared<CFractionFP>(*formule);
    // A formula without rational fraction (a shape that the fractions do not take)
    // leaves the unknown unsolved; errExp says why.
    if (!fraction->num) return false;
    inconnue.formule = std::move(formule);
    inconnue.formuleFraction = std::move(fraction);
    return true;
}

bool CSystemeLineaireEquations::Resolution() {
    estResolu = false;
    elimination_.reset();
    if (!ConstructionMatrices()) return false;
    const int n = nbInconnues;
    if (n == 0) {
        estResolu = true;
        return true;
    }
    if (n >= 2) {
        estResolu = Diagonalisation();
        return estResolu;
    }
    // One unknown: m(1,1)·x(1) = b(1). A coefficient that is identically zero was not
    // stored: the equation does not determine the unknown.
    if (!m[0][0]) {
        errExp = kSystemeSingulier;
        return false;
    }
    if (!StockerFormule(*x[0], ExpRapport(b[0]->Clone(), m[0][0]->Clone()))) return false;
    minv[0][0] = ExpInverse(m[0][0]->Clone());
    numeroEquation[0] = 1;
    estResolu = true;
    return true;
}

bool CSystemeLineaireEquations::CalculValeursInconnues() {
    CAssertion::CodeCorrect(estResolu, CodeAssertion::kPrecondition);
    for (int i = 1; i <= nbInconnues; ++i) {
        CLitteral& l = *x[Z(i)];
        const auto& f = l.formuleFraction;
        if (!f || !f->num) return false;
        const double d = f->den ? f->den->ValeurNumerique() : 1.0;
        if (d == 0.0) return false;
        l.valeur = f->num->ValeurNumerique() / d;
        platform::Cede();
    }
    return true;
}
