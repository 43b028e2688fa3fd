#include "algebra/CSystemeLineaireEquations.h"

#include <utility>

#include "algebra/CFractionFP.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Texte.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;

namespace {

constexpr NatureLitteral kNatureConstante = 1;
constexpr NatureLitteral kNatureInconnue = 3;

constexpr CodeErreurExpAlg kEquationNulle = 100;
constexpr CodeErreurExpAlg kEquationContradictoire = 101;
constexpr CodeErreurExpAlg kTropDInconnues = 110;
constexpr CodeErreurExpAlg kSystemeSingulier = 111;

// The symbolic zero test of the elimination: the number 0, or a tree whose rational
// fraction has a numerator without a non-zero term. The literals' current values
// are never looked at, so that a solution stays valid when a value is edited.
bool EstNul(const CExpAlg& e) {
    return e.EstLeNombre(0.0) || CFractionFP::ExpressionIdentiquementNulle(e);
}

inline size_t Z(int i) { return static_cast<size_t>(i - 1); }

// T(c, r) <- T(c, r) - T(c, k) × f, an entry that comes out identically zero being
// left empty. The minuend is handed to the builder itself, since the result replaces it.
void MiseAJour(CSystemeLineaireEquations::Matrice& T, size_t c, size_t r, size_t k,
               const PExpAlg& f) {
    if (!T[c][k]) return;
    PExpAlg p = ExpProduit(T[c][k]->Clone(), f->Clone());
    PExpAlg nouveau = T[c][r] ? ExpDifference(std::move(T[c][r]), std::move(p))
                              : ExpOpposee(std::move(p));
    if (EstNul(*nouveau)) T[c][r].reset();
    else T[c][r] = std::move(nouveau);
}

void VerifierNature(bool condition) {
    CAssertion::CodeCorrect(condition, CodeAssertion::kPrecondition);
}

} // namespace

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
    for (auto& f : equation) {
        if (f) f->Reset();
        platform::Cede();
    }
    equation.clear();
    b.clear();
    numeroEquation.clear();
    m.clear();
    minv.clear();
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

// ----------------------------------------------------------------------- matrices

bool CSystemeLineaireEquations::ConstructionMatrices() {
    const int n = static_cast<int>(equation.size());
    if (n == 0) {
        nbInconnues = 0;
        return true;
    }
    const auto un = static_cast<size_t>(n);
    m.assign(un, std::vector<PExpAlg>(un));
    minv.assign(un, std::vector<PExpAlg>(un));
    b.assign(un, nullptr);
    numeroEquation.assign(un, 0);
    for (int i = 1; i <= n; ++i) {
        const CFormeLineaire& f = *equation[Z(i)];
        b[Z(i)] = ExpOpposee(f.c->Clone());
        const int p = f.NombreInconnues();
        for (int j = 1; j <= p; ++j) {
            const CLitteralPtr& u = f.x[Z(j)];
            if (u->index == 0) {
                x.push_back(u);
                u->index = static_cast<int32_t>(x.size());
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
    if (nbInconnues < n) {
        errExp = kSystemeSingulier;
        return false;
    }
    for (int i = 1; i <= n; ++i) {
        minv[Z(i)][Z(i)] = ExpNombre(1.0);
        numeroEquation[Z(i)] = i;
        platform::Cede();
    }
    return true;
}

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
            if (k > 0) forme->a[Z(k)] = ExpSomme(std::move(forme->a[Z(k)]), std::move(q));
            else forme->c = ExpSomme(std::move(forme->c), std::move(q));
        } else {
            VerifierNature(false);
        }
        platform::Cede();
    }
    return true;
}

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
        return refuser();
    }
}

// -------------------------------------------------------------------- elimination

bool CSystemeLineaireEquations::Diagonalisation() {
    const int n = nbInconnues;
    const auto un = static_cast<size_t>(n);
    // Phase 1: the working copy of the coefficients.
    Matrice w(un, std::vector<PExpAlg>(un));
    for (size_t i = 0; i < un; ++i) {
        for (size_t j = 0; j < un; ++j) {
            if (m[j][i]) w[j][i] = m[j][i]->Clone();
            platform::Cede();
        }
    }
    // Phase 2: forward elimination.
    for (int k = 1; k <= n - 1; ++k) {
        const size_t zk = Z(k);
        // The unknown with the most empty entries in the remaining equations first.
        int garde = k;
        int compteMax = 0;
        for (int p = k; p <= n; ++p) {
            int compte = 0;
            for (int q = k; q <= n; ++q)
                if (!w[Z(p)][Z(q)]) ++compte;
            if (compte > compteMax) {
                compteMax = compte;
                garde = p;
            }
            platform::Cede();
        }
        if (compteMax == n - k + 1) {
            errExp = kTropDInconnues;
            return false;
        }
        if (compteMax >= 1 && garde != k) {
            const size_t zp = Z(garde);
            std::swap(w[zk], w[zp]);
            std::swap(m[zk], m[zp]);
            std::swap(x[zk], x[zp]);
            x[zk]->index = k;
            x[zp]->index = garde;
        }
        // The pivot: the present entry of least complexity, the lowest equation on a tie.
        int pivot = 0;
        int32_t complexiteMin = 0;
        for (int r = k; r <= n; ++r) {
            const PExpAlg& e = w[zk][Z(r)];
            if (e) {
                const int32_t c = e->Complexite();
                if (pivot == 0 || c < complexiteMin) {
                    pivot = r;
                    complexiteMin = c;
                }
            }
            platform::Cede();
        }
        if (pivot != k) {
            const size_t zr = Z(pivot);
            for (size_t c = zk; c < un; ++c) std::swap(w[c][zk], w[c][zr]);
            for (size_t c = 0; c < un; ++c) std::swap(minv[c][zk], minv[c][zr]);
            std::swap(numeroEquation[zk], numeroEquation[zr]);
        }
        // Elimination below the pivot.
        for (int r = k + 1; r <= n; ++r) {
            const size_t zr = Z(r);
            if (w[zk][zr]) {
                PExpAlg f = ExpRapport(w[zk][zr]->Clone(), w[zk][zk]->Clone());
                for (size_t c = 0; c < un; ++c) {
                    MiseAJour(minv, c, zr, zk, f);
                    platform::Cede();
                }
                for (size_t c = zk + 1; c < un; ++c) {
                    MiseAJour(w, c, zr, zk, f);
                    platform::Cede();
                }
                w[zk][zr].reset();
            }
            platform::Cede();
        }
    }
    // Phase 3: the last pivot.
    {
        const PExpAlg& e = w[un - 1][un - 1];
        if (!e || EstNul(*e)) {
            errExp = kSystemeSingulier;
            return false;
        }
    }
    // Phase 4: elimination above the pivots, on minv alone.
    for (int k = n; k >= 2; --k) {
        const size_t zk = Z(k);
        for (int r = k - 1; r >= 1; --r) {
            const size_t zr = Z(r);
            if (w[zk][zr]) {
                PExpAlg f = ExpRapport(w[zk][zr]->Clone(), w[zk][zk]->Clone());
                for (size_t c = 0; c < un; ++c) {
                    MiseAJour(minv, c, zr, zk, f);
                    platform::Cede();
                }
                w[zk][zr].reset();
            }
            platform::Cede();
        }
    }
    // Phase 5: each row of minv divided by its pivot.
    for (size_t k = 0; k < un; ++k) {
        const PExpAlg& d = w[k][k];
        for (size_t c = 0; c < un; ++c) {
            if (minv[c][k]) minv[c][k] = ExpRapport(std::move(minv[c][k]), d->Clone());
            platform::Cede();
        }
    }
    // Phase 6: the formula of each unknown, the sum of minv(j, i) × b(j).
    std::vector<PExpAlg> termes;
    for (size_t i = 0; i < un; ++i) {
        for (size_t j = 0; j < un; ++j) {
            if (minv[j][i]) termes.push_back(ExpProduit(minv[j][i]->Clone(), b[j]->Clone()));
            platform::Cede();
        }
        PExpAlg formule = termes.empty() ? ExpNombre(0.0) : ExpSigma(termes);
        termes.clear();
        if (!StockerFormule(*x[i], std::move(formule))) return false;
        platform::Cede();
        if (platform::UserCancelled()) return false;
    }
    return true;
}

// ----------------------------------------------------------------------- listings

namespace {
const std::string kFinLigne = platform::EndOfLine;
const std::string kTab = "\t";
std::string Str(long long k) { return platform::TexteEntier(k); }
std::string TexteEntree(const PExpAlg& e) { return e ? e->Texte(false) : std::string("0"); }
} // namespace

std::string CSystemeLineaireEquations::TexteEquations() const {
    std::string s;
    for (const auto& f : equation) {
        s += f->Formule()->Texte(false) + " =  0 " + kFinLigne;
        platform::Cede();
    }
    return s;
}

std::string CSystemeLineaireEquations::TexteMatriceM() const {
    const int n = nbInconnues;
    std::string s = "Inconnues";
    for (int k = 1; k <= n; ++k) {
        s += "x(" + Str(k) + ")=" + x[Z(k)]->notation + kTab;
        platform::Cede();
    }
    s += kFinLigne + "Matrice du système" + kFinLigne;
    for (int i = 1; i <= n; ++i) {
        for (int k = 1; k <= n; ++k) {
            s += "m(" + Str(k) + "," + Str(i) + ")=" + TexteEntree(m[Z(k)][Z(i)]) + kTab;
            platform::Cede();
        }
        s += kFinLigne;
        platform::Cede();
    }
    s += "Coefficients constants" + kFinLigne;
    for (int i = 1; i <= n; ++i) {
        s += "b(" + Str(i) + ")=" + TexteEntree(b[Z(i)]) + kTab;
        platform::Cede();
    }
    return s + kFinLigne;
}

std::string CSystemeLineaireEquations::TexteMatriceMInverse() const {
    const int n = nbInconnues;
    std::string s = kFinLigne + "Matrice inverse du système" + kFinLigne;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            s += "minv(" + Str(j) + "," + Str(i) + ")=" + TexteEntree(minv[Z(j)][Z(i)]) + kFinLigne;
            platform::Cede();
        }
        platform::Cede();
    }
    return s;
}

std::string CSystemeLineaireEquations::TexteResultats() const {
    std::string s = "Solution : " + kFinLigne;
    for (const auto& l : x) {
        s += l->notation + " =" + platform::TexteDouble(l->valeur) + kFinLigne;
        const auto& f = l->formuleFraction;
        if (f && f->num) {
            s += f->num->Texte() + kFinLigne;
            if (f->den) s += "-----------------------------" + kFinLigne + f->den->Texte() + kFinLigne;
        }
        s += kFinLigne;
        platform::Cede();
    }
    return s;
}
