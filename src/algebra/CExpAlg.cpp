// The node itself: copy, identity, evaluation and the canonical order of operands.
// The rest of the node's operations are in the CExpAlg_*.cpp files, one per family:
// reductions, texts, queries and dimensions, substitutions and derivative, j and signs.
#include "algebra/CExpAlg.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

#include "algebra/CDepassementPile.h"
#include "algebra/CLitteral.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

using namespace NatureExpAlg;
using namespace OperateurExpAlg;
using namespace ModuleExpAlg;

namespace {

// Structural identity and canonical order. The node's operations of the same names
// call these; the recursion stays here, without a virtual call per node, since no
// derived class changes either.
bool Identiques(const CExpAlg& a, const CExpAlg& b) {
    if (a.nature != b.nature) return false;
    switch (a.nature) {
    case kNombre: return a.nombre == b.nombre;
    case kLitteral: return a.litteral.get() == b.litteral.get();
    case kOperation: {
        if (a.operateur != b.operateur || a.operande.size() != b.operande.size()) return false;
        CDepassementPile::Garde garde;
        for (size_t k = 0; k < a.operande.size(); ++k)
            if (!Identiques(*a.operande[k], *b.operande[k])) return false;
        return true;
    }
    default: ExpAlgErreurFatale(2);
    }
}

int32_t Comparer(const CExpAlg& r, const CExpAlg& autre) {
    if (r.nature < autre.nature) return -1;
    if (r.nature > autre.nature) return 1;
    switch (r.nature) {
    case kNombre: return 0;
    case kLitteral:
        if (r.litteral.get() == autre.litteral.get()) return 0;
        return r.litteral->ID < autre.litteral->ID ? -1 : 1;
    case kOperation: {
        if (r.operateur < autre.operateur) return -1;
        if (r.operateur > autre.operateur) return 1;
        CDepassementPile::Garde garde;
        if (r.operateur == kPuissance) {
            const int32_t c = Comparer(*r.operande[0], *autre.operande[0]);
            if (c != 0) return c;
            const int32_t d = ExposantEntier(r.operande[1]->nombre - autre.operande[1]->nombre);
            return d == 0 ? 0 : (d < 0 ? -1 : 1);
        }
        const size_t n = std::min(r.operande.size(), autre.operande.size());
        for (size_t k = 0; k < n; ++k) {
            const int32_t c = Comparer(*r.operande[k], *autre.operande[k]);
            if (c != 0) return c;
        }
        if (r.operande.size() == autre.operande.size()) return 0;
        return r.operande.size() < autre.operande.size() ? -1 : 1;
    }
    default: ExpAlgErreurFatale(2);
    }
}

template <bool kParPas>
PExpAlg CopieNoeud(const CExpAlg& s) {
    CDepassementPile::Garde garde;
    if constexpr (kParPas) platform::CederOuArreterParPas();
    PExpAlg c = NouveauNoeud(s.nature, kAucun);
    c->estOrdonnee = s.estOrdonnee;
    c->estClassee = s.estClassee;
    switch (s.nature) {
    case kOperation:
        c->operateur = s.operateur;
        c->operande.reserve(s.operande.size());
        for (const auto& o : s.operande) c->operande.push_back(CopieNoeud<kParPas>(*o));
        break;
    case kLitteral:
        if (!s.litteral) ExpAlgErreurFatale(3);
        c->litteral = s.litteral;
        break;
    case kNombre:
        c->nombre = s.nombre;
        break;
    default:
        break;
    }
    return c;
}

} // namespace

CExpAlg::~CExpAlg() {
    // A deep tree is taken apart level by level rather than by nested destructors, so
    // that freeing a tree never runs out of stack, however deep it is.
    bool profond = false;
    for (const auto& o : operande)
        if (o && !o->operande.empty() && o.use_count() == 1) {
            profond = true;
            break;
        }
    if (!profond) return;
    std::vector<PExpAlg> aDetruire = std::move(operande);
    while (!aDetruire.empty()) {
        PExpAlg n = std::move(aDetruire.back());
        aDetruire.pop_back();
        if (!n || n.use_count() != 1 || n->operande.empty()) continue;
        // Freeing must never fail: when the memory cannot hold a longer list (the
        // program is short of it), this node's subtree is freed by its own destructor.
        const std::size_t requis = aDetruire.size() + n->operande.size();
        if (aDetruire.capacity() < requis) {
            try {
                aDetruire.reserve(std::max(requis, 2 * aDetruire.capacity()));
            } catch (const std::bad_alloc&) {
                continue;
            }
        }
        for (auto& o : n->operande)
            if (o) aDetruire.push_back(std::move(o));
    }
}

bool CExpAlg::EstLeNombreJ() const {
    return nature == kLitteral && litteral && litteral.get() == leNombreJ.get();
}

// ------------------------------------------------------------ node basics

PExpAlg CExpAlg::Clone() const {
    PExpAlg c = CopieNoeud<false>(*this);
    errExp = 1;
    return c;
}

PExpAlg CExpAlg::CloneParPas() const {
    PExpAlg c = CopieNoeud<true>(*this);
    errExp = 1;
    return c;
}

bool CExpAlg::EstIdentiqueA(const CExpAlg& autre) const { return Identiques(*this, autre); }

bool CExpAlg::EstLeNombre(double x) const { return nature == kNombre && nombre == x; }

// -------------------------------------------------------------- evaluation

double CExpAlg::ValeurNumerique() const {
    CDepassementPile::Garde garde;
    switch (nature) {
    case kNombre: return nombre;
    case kLitteral:
        if (!litteral) break;
        return litteral->valeur;
    case kOperation: {
        if (operande.empty()) break;
        double x = operande[0]->ValeurNumerique();
        if (errExp != 1) return 0;
        switch (operateur) {
        case kSomme:
        case kProduit:
            for (size_t k = 1; k < operande.size(); ++k) {
                const double v = operande[k]->ValeurNumerique();
                if (errExp != 1) return 0;
                x = operateur == kSomme ? x + v : x * v;
            }
            return x;
        case kOpposee: return -x;
        case kInverse:
            if (x == 0) {
                errExp = 7;
                return 0;
            }
            return 1.0 / x;
        case kPuissance:
            if (operande.size() != 2) break;
            return std::pow(x, operande[1]->nombre);
        case kSin:
        case kCos:
        case kTan:
        case kAtn:
        case kLn:
        case kExp:
        case kRacine:
        case kAbs:
            if (const int32_t e = ErreurFonction(operateur, x); e != 1) {
                errExp = e;
                return 0;
            }
            return ValeurFonction(operateur, x);
        default: break;
        }
        break;
    }
    default: break;
    }
    errExp = 2;
    return 0;
}

double CExpAlg::ValeurNumeriqueValide() const {
    errExp = 1;
    const double v = ValeurNumerique();
    if (errExp != 1) ExpAlgErreurFatale(errExp);
    // An infinite value is too large a number; a value that is no number is refused
    // the same way rather than handed on.
    if (!std::isfinite(v)) ExpAlgErreurFatale(17);
    return v;
}

// ---------------------------------------------------------- canonical order

int32_t CExpAlg::Comparaison(const CExpAlg& autre) const { return Comparer(*this, autre); }

namespace {
// The number of operands to be classed from which the order of those already classed
// is checked once (against a bisection of each one into them otherwise).
constexpr size_t kNouveauxPourVerifierOrdre = 64;
} // namespace

void CExpAlg::OrdonnerOperandes() {
    if (estOrdonnee || operande.size() <= 1) return;
    platform::Cede();
    // The unclassed operands leave the array; the classed ones keep their order.
    // Comparaison builds nothing, so one scratch list per thread serves every call.
    thread_local std::vector<PExpAlg> nouveaux;
    nouveaux.clear();
    size_t garde = 0;
    for (size_t k = 0; k < operande.size(); ++k) {
        if (operande[k]->estClassee) {
            if (garde != k) operande[garde] = std::move(operande[k]);
            ++garde;
        } else {
            nouveaux.push_back(std::move(operande[k]));
        }
    }
    operande.resize(garde);
    // A comparison cut short (CDepassementPile) gives the operands back, unordered.
    struct Restitution {
        std::vector<PExpAlg>& operande;
        bool fait = false;
        ~Restitution() {
            if (fait) return;
            for (auto& n : nouveaux)
                if (n) operande.push_back(std::move(n));
            nouveaux.clear();
        }
    } restitution{operande};
    size_t premier = 0;
    if (operande.empty()) {
        operande.push_back(std::move(nouveaux[0]));
        premier = 1;
    }
    // Each one goes in by bisection, after every operand found to come before it. Into
    // operands in order, one that comes after the last goes at the end, where the
    // bisection would put it, in one comparison: the terms of a form come in their
    // order, and a long sum of them is ordered in one comparison per term. Classed
    // operands are in order but after a change of the literals' IDs: checked when
    // many new ones come.
    bool enOrdre = operande.size() <= 1;
    if (!enOrdre && nouveaux.size() >= kNouveauxPourVerifierOrdre) {
        enOrdre = true;
        for (size_t k = 1; k < operande.size() && enOrdre; ++k) enOrdre = Comparer(*operande[k - 1], *operande[k]) <= 0;
    }
    for (size_t k = premier; k < nouveaux.size(); ++k) {
        const CExpAlg& p = *nouveaux[k];
        if (enOrdre && !operande.empty() && Comparer(p, *operande.back()) > 0) {
            operande.push_back(std::move(nouveaux[k]));
            continue;
        }
        size_t lo = 0;
        size_t hi = operande.size() + 1;
        while (lo + 1 < hi) {
            const size_t mid = (lo + hi) / 2;
            const int32_t c = Comparer(p, *operande[mid - 1]);
            if (c == 0) {
                hi = mid;
                break;
            }
            if (c < 0) hi = mid;
            else lo = mid;
        }
        operande.insert(operande.begin() + static_cast<std::ptrdiff_t>(hi - 1), std::move(nouveaux[k]));
    }
    nouveaux.clear();
    restitution.fait = true;
    for (auto& o : operande) o->estClassee = true;
    estOrdonnee = true;
}
