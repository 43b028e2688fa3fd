/*
 * Turns the equations into a square matrix m with right-hand side b, and splits a single
 * expression into one coefficient per unknown plus a constant. ConstructionMatrices numbers the
 * unknowns in order of first appearance, keeping the number both in the literal's index and as its
 * position in x. The two form builders look unknowns up through that numbering and nbInconnues, so
 * they need a successful build first. One walks the terms of a sum and hands each operation to the
 * other, which returns a single coefficient and the number of its unknown.
 */
#include "algebra/CSystemeLineaireEquations.h"

// The matrices of the system, and linear forms over its unknowns.
#include "algebra/CSystemeLineaireEquations_Commun.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Cede.h"

using namespace ModuleExpAlg;
using namespace systeme_lineaire;

// ----------------------------------------------------------------------- matrices

bool CSystemeLineaireEquations::ConstructionMatrices() {
    // The unknowns are numbered anew: a build that stopped on too many unknowns (a
    // reading solved alone before the whole system) leaves more than the matrices hold.
    for (auto& l : x) {
        // The index lives in the literal, which may be shared beyond x, so it is zeroed before the
        // list lets go of it.
        if (l) l->index = 0;
        platform::Cede();
    }
    x.clear();
    const int n = static_cast<int>(equation.size());
    if (n == 0) {
        nbInconnues = 0;
        return true;
    }
    const auto un = static_cast<size_t>(n);
    // Stored by column: the first subscript is the unknown, the second the equation. An entry left
    // null stands for zero.
    m.assign(un, std::vector<PExpAlg>(un));
    minv.assign(un, std::vector<PExpAlg>(un));
    b.assign(un, nullptr);
    numeroEquation.assign(un, 0);
    for (int i = 1; i <= n; ++i) {
        const CFormeLineaire& f = *equation[Z(i)];
        // A form reads a·x + c = 0, so its constant changes sign on the right: 2x + 3y - 5 = 0
        // gives b = 5.
        b[Z(i)] = ExpOpposee(f.c->Clone());
        const int p = f.NombreInconnues();
        for (int j = 1; j <= p; ++j) {
            const CLitteralPtr& u = f.x[Z(j)];
            // An index that is not this system's (left by a system that was not reset,
            // an unknown shared with one) numbers the unknown anew.
            const bool numerote = u->index >= 1 && static_cast<size_t>(u->index) <= x.size() &&
                                  x[Z(u->index)].get() == u.get();
            if (!numerote) {
                x.push_back(u);
                u->index = static_cast<int32_t>(x.size());
                // Stopping here keeps the write to m below within its n columns. With 2 equations,
                // the third distinct unknown ends the build, already appended to x.
                if (u->index > n) {
                    errExp = kTropDInconnues;
                    return false;
                }
            }
            // Every listed unknown is numbered and counted; a coefficient that is
            // identically zero is left out of the matrix, so it is never a pivot.
            const PExpAlg& a = f.a[Z(j)];
            if (!EstNul(*a)) m[Z(u->index)][Z(i)] = a->Clone();
            platform::Cede();
        }
        platform::Cede();
    }
    nbInconnues = static_cast<int32_t>(x.size());
    // More unknowns than equations was refused in the loop, so only a square system gets past this
    // test.
    if (nbInconnues < n) {
        errExp = kSystemeSingulier;
        return false;
    }
    for (int i = 1; i <= n; ++i) {
        // minv starts as the identity, its zeros left null, and numeroEquation as the unpermuted
        // order of the rows.
        minv[Z(i)][Z(i)] = ExpNombre(1.0);
        numeroEquation[Z(i)] = i;
        platform::Cede();
    }
    return true;
}

// Gives the expression as a dense form: coefficient k goes with unknown k of the system, zeros
// included. On refusal the form is reset, so no partly filled result is left to read.
bool CSystemeLineaireEquations::ConstructionFormeLineaireDesInconnues(const PExpAlg& e,
                                                                      PFormeLineaire& forme) const {
    forme = std::make_shared<CFormeLineaire>();
    if (!forme) ExpAlgErreurFatale(5);
    for (int k = 1; k <= nbInconnues; ++k) {
        forme->x.push_back(x[Z(k)]);
        forme->a.push_back(ExpNombre(0.0));
        platform::Cede();
    }
    forme->c = ExpNombre(0.0);
    // The index alone proves nothing, as a literal of another system may carry the same number;
    // the entry of x must be this very object.
    auto numeroDe = [this](const CLitteral& l) -> int32_t {
        return (l.index >= 1 && l.index <= nbInconnues && x[Z(l.index)].get() == &l) ? l.index : 0;
    };
    auto refuser = [&forme]() {
        forme->Reset();
        return false;
    };
    switch (e->nature) {
    case NatureExpAlg::kNombre:
        forme->c = e->Clone();
        return true;
    case NatureExpAlg::kLitteral: {
        const CLitteral& l = *e->litteral;
        if (l.nature == kNatureInconnue) {
            const int32_t k = numeroDe(l);
            if (k == 0) return refuser();
            forme->a[Z(k)] = ExpNombre(1.0);
            return true;
        }
        VerifierNature(l.nature == kNatureConstante);
        forme->c = e->Clone();
        return true;
    }
    case NatureExpAlg::kOperation:
        break;
    default:
        VerifierNature(false);
        return false;
    }
    // An operation other than a sum is a single term, so it fills one coefficient or the constant
    // and leaves the rest at zero.
    if (e->operateur != OperateurExpAlg::kSomme) {
        PExpAlg q;
        int32_t k = 0;
        if (!CoefficientFormeLineaireDansExpression(e, q, k)) return refuser();
        if (k > 0) forme->a[Z(k)] = std::move(q);
        else forme->c = std::move(q);
        return true;
    }
    for (const auto& o : e->operande) {
        if (o->EstUnNombre()) {
            // Terms accumulate, so an unknown may occur several times: in x + 2x + 5, the
            // coefficient of x gathers 1 then 2, and the constant gathers 5.
            forme->c = ExpSomme(std::move(forme->c), o->Clone());
        } else if (o->EstUnLitteral()) {
            const CLitteral& l = *o->litteral;
            if (l.nature == kNatureInconnue) {
                const int32_t k = numeroDe(l);
                if (k == 0) return refuser();
                forme->a[Z(k)] = ExpSomme(std::move(forme->a[Z(k)]), ExpNombre(1.0));
            } else {
                VerifierNature(l.nature == kNatureConstante);
                forme->c = ExpSomme(std::move(forme->c), o->Clone());
            }
        } else if (o->EstUneOperation()) {
            PExpAlg q;
            int32_t k = 0;
            if (!CoefficientFormeLineaireDansExpression(o, q, k)) return refuser();
            // Number 0 marks a term without unknowns, which belongs to the constant.
            if (k > 0) forme->a[Z(k)] = ExpSomme(std::move(forme->a[Z(k)]), std::move(q));
            else forme->c = ExpSomme(std::move(forme->c), std::move(q));
        } else {
            VerifierNature(false);
        }
        platform::Cede();
    }
    return true;
}

// Reads one operation as coefficient times unknown, numero being 0 when it is a pure constant. A
// sum holding an unknown is refused even under an opposite, since -(x + y) has no single unknown
// to report.
bool CSystemeLineaireEquations::CoefficientFormeLineaireDansExpression(const PExpAlg& e,
                                                                      PExpAlg& coefficient,
                                                                      int32_t& numero) const {
    auto refuser = [&]() {
        coefficient.reset();
        numero = 0;
        return false;
    };
    // The number of an unknown of this system, 0 for any other literal object.
    auto numeroDe = [this](const CLitteral& l) -> int32_t {
        return (l.index >= 1 && l.index <= nbInconnues && x[Z(l.index)].get() == &l) ? l.index : 0;
    };
    VerifierNature(e->EstUneOperation());
    // Tested before the operator, so an inverse, a power or a function made of constants alone is
    // accepted whole as a constant.
    if (!e->ContientUnLitteralDeNatureVarInconnue()) {
        coefficient = e->Clone();
        numero = 0;
        return true;
    }
    switch (e->operateur) {
    case OperateurExpAlg::kOpposee: {
        VerifierNature(e->NombreOperandes() == 1);
        const PExpAlg& o = e->operande[0];
        if (o->EstUnLitteral()) {
            // The opposite of a bare unknown: coefficient -1 on it.
            const int32_t k = numeroDe(*o->litteral);
            if (o->litteral->nature != kNatureInconnue || k == 0) return refuser();
            coefficient = ExpNombre(-1.0);
            numero = k;
            return true;
        }
        // The sign is applied after the inner term is read: -(3x) yields 3 on x from the
        // recursion, then the opposite of 3 on the same unknown.
        PExpAlg q;
        int32_t k = 0;
        if (!CoefficientFormeLineaireDansExpression(o, q, k)) return refuser();
        coefficient = ExpOpposee(std::move(q));
        numero = k;
        return true;
    }
    case OperateurExpAlg::kProduit: {
        PExpAlg q = ExpNombre(1.0);
        int32_t k = 0;
        for (const auto& f : e->operande) {
            if (f->EstUnNombre()) {
                q = ExpProduit(std::move(q), f->Clone());
            } else if (f->EstUnLitteral()) {
                const CLitteral& l = *f->litteral;
                if (l.nature == kNatureInconnue) {
                    // Numbers start at 1, so a nonzero k also records that an unknown was already
                    // met; x·x is refused just as x·y is.
                    if (k != 0) return refuser();  // a product of two unknowns
                    k = numeroDe(l);
                    if (k == 0) return refuser();  // not an unknown of this system
                } else {
                    VerifierNature(l.nature == kNatureConstante);
                    q = ExpProduit(std::move(q), f->Clone());
                }
            } else if (f->EstUneOperation()) {
                // An unknown inside an inverse, a power or a function is not linear.
                if (f->ContientUnLitteralDeNatureVarInconnue()) return refuser();
                // Only operations free of unknowns reach the coefficient. The factors are not
                // searched recursively, so 2·(-x) is refused although -x alone is accepted.
                q = ExpProduit(std::move(q), f->Clone());
            } else {
                VerifierNature(false);
            }
            platform::Cede();
        }
        coefficient = std::move(q);
        numero = k;
        return true;
    }
    default:
        // Any other operator reaching this point has an unknown beneath it, and no single
        // coefficient is extracted from it.
        return refuser();
    }
}

