/*
 * Builds and edits a linear form by keeping a constant tree beside two parallel arrays, one of
 * coefficient trees and one of the unknowns they multiply. Adding or subtracting looks the unknown
 * up by identity, then either appends an entry at the end of both arrays or combines the trees and
 * stores the result back, removing the entry when its coefficient cancels. Single terms and whole
 * forms share this scheme, each through one worker that takes the sign as a flag. The constant may
 * be a zero node shared with other forms, so these workers take it through ConstantePropre before
 * building on it.
 */
#include "algebra/CFormeLineaire.h"

#include <utility>

#include "algebra/CFractionFP.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"

using namespace ModuleExpAlg;

namespace {

constexpr NatureLitteral kNatureConstante = 1;
constexpr NatureLitteral kNatureVariableLiee = 2;
constexpr NatureLitteral kNatureInconnue = 3;

// The symbolic zero test of a coefficient: the number 0, or a tree whose rational
// fraction has a numerator without a non-zero term.
bool EstNul(const CExpAlg& e) {
    // The number test comes first because it only looks at the node; the rational fraction is
    // built only when it fails. A literal whose current value is 0 does not count as null.
    return e.EstLeNombre(0.0) || CFractionFP::ExpressionIdentiquementNulle(e);
}

void EchecForme() { CAssertion::CodeCorrect(false, CodeAssertion::kPrecondition); }

} // namespace

CFormeLineaire::CFormeLineaire() : c(ExpNombre(0.0)) {}

// Unlike the later additions, this sum never removes an entry: the terms 2·u and -2·u leave u
// among the unknowns with a zero coefficient.
CFormeLineaire::CFormeLineaire(const std::vector<PTermeFormeLineaire>& termes)
    : c(ExpNombre(0.0)) {
    for (const auto& t : termes) {
        if (t) {
            CLitteralPtr u = t->Inconnue();
            PExpAlg k = t->Coefficient();
            if (!u) {
                c = ExpSomme(std::move(c), std::move(k));
            } else {
                const int p = IndexInconnue(u);
                if (p == 0) {
                    x.push_back(u);
                    a.push_back(std::move(k));
                } else {
                    auto& ap = a[static_cast<size_t>(p - 1)];
                    ap = ExpSomme(std::move(ap), std::move(k));
                }
            }
        }
        platform::Cede();
    }
}

// The arrays are public, so their sizes are checked here before code that indexes one by a
// position found in the other.
void CFormeLineaire::VerifierDimensions() const {
    CAssertion::CodeCorrect(a.size() == x.size(), CodeAssertion::kPrecondition);
}

int CFormeLineaire::NombreInconnues() const {
    VerifierDimensions();
    return static_cast<int>(x.size());
}

// Linear search by object identity: two distinct literal objects with the same notation are
// different unknowns. A null literal gives 0 even if a null entry is present.
int CFormeLineaire::IndexInconnue(const CLitteralPtr& litteral) const {
    const int n = NombreInconnues();
    for (int i = 1; i <= n; ++i) {
        if (x[static_cast<size_t>(i - 1)] == litteral && litteral) return i;
        platform::Cede();
    }
    return 0;
}

// Folds from the left over cloned trees, so the form keeps its own: with unknowns u and v it
// builds (c + a1·u) + a2·v.
PExpAlg CFormeLineaire::Formule() const {
    VerifierDimensions();
    PExpAlg f = c->Clone();
    for (size_t i = 0; i < x.size(); ++i) {
        PExpAlg l = ExpLitteral(x[i]);
        CAssertion::CodeCorrect(l != nullptr, CodeAssertion::kPrecondition);
        f = ExpSomme(std::move(f), ExpProduit(a[i]->Clone(), std::move(l)));
        platform::Cede();
    }
    return f;
}

PFormeLineaire CFormeLineaire::Clone() const {
    auto f = std::make_shared<CFormeLineaire>();
    if (!f) ExpAlgErreurFatale(5);
    VerifierDimensions();
    f->a.reserve(a.size());
    f->x.reserve(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        f->a.push_back(a[i]->Clone());
        f->x.push_back(x[i]);
        platform::Cede();
    }
    f->c = c->Clone();
    return f;
}

std::string CFormeLineaire::Texte() const {
    const int n = NombreInconnues();
    std::string s = c->Texte(false);
    for (int i = 0; i < n; ++i) {
        s += " + " + a[static_cast<size_t>(i)]->Texte(false) + "*" +
             x[static_cast<size_t>(i)]->Notation();
        platform::Cede();
    }
    return s;
}

// This looks at the node only: a coefficient such as k - k left as a tree makes the answer false.
// A form without unknowns gives true.
bool CFormeLineaire::CoefficientsInconnuesIdentiquementNuls() const {
    for (size_t i = 0; i < x.size() && i < a.size(); ++i) {
        if (!a[i]->EstLeNombre(0.0)) return false;
        platform::Cede();
    }
    return true;
}

void CFormeLineaire::Reset() {
    x.clear();
    a.clear();
    c = ExpNombre(0.0);
}

void CFormeLineaire::Vider() {
    x.clear();
    a.clear();
    // From here c is a handle on a node other forms may hold too, so it must not be changed in
    // place.
    c = ZeroPartage();
}

// The node is made at the first call, and the language guarantees a single initialisation even
// when several threads arrive together.
const PExpAlg& CFormeLineaire::ZeroPartage() {
    static const PExpAlg zero = [] {
        auto n = NouveauNoeud(NatureExpAlg::kNombre, OperateurExpAlg::kAucun);
        n->nombre = 0.0;
        return n;
    }();
    return zero;
}

// The shared zero is recognised by its address, not by its value. Otherwise the tree is moved out
// and c is left null, so the caller must assign c again in the same statement.
PExpAlg CFormeLineaire::ConstantePropre() {
    if (c == ZeroPartage()) return c->Clone();
    return std::move(c);
}

// Position counts from 1. Both arrays lose the same index, later unknowns move down by one, and
// references into either array from that index on are no longer valid.
void CFormeLineaire::EnleverInconnue(int position) {
    a.erase(a.begin() + (position - 1));
    x.erase(x.begin() + (position - 1));
}

void CFormeLineaire::Ajouter(const CFormeLineaire& autre) { AjouterOuSoustraireForme(autre, false); }

void CFormeLineaire::Soustraire(const CFormeLineaire& autre) { AjouterOuSoustraireForme(autre, true); }

// Example: subtracting 2·u + v from 2·u + 3 cancels u, whose entry is removed, then appends v with
// the opposite of 1, leaving 3 - v.
void CFormeLineaire::AjouterOuSoustraireForme(const CFormeLineaire& autre, bool soustraire) {
    if (&autre == this) {
        // The walk below changes this form: a form combined with itself reads a copy.
        PFormeLineaire copie = Clone();
        AjouterOuSoustraireForme(*copie, soustraire);
        return;
    }
    const size_t m = autre.x.size();
    for (size_t i = 0; i < m; ++i) {
        const CLitteralPtr& u = autre.x[i];
        const PExpAlg& k = autre.a[i];
        const int p = IndexInconnue(u);
        if (p == 0) {
            if (!EstNul(*k)) {
                a.push_back(soustraire ? ExpOpposee(k->Clone()) : k->Clone());
                x.push_back(u);
            }
        } else {
            auto& ap = a[static_cast<size_t>(p - 1)];
            ap = soustraire ? ExpDifference(std::move(ap), k->Clone())
                            : ExpSomme(std::move(ap), k->Clone());
            // The reference ap is not used after this line, since the removal invalidates it.
            if (EstNul(*ap)) EnleverInconnue(p);
        }
        platform::Cede();
    }
    // The constant is moved out of this form while the other's is cloned, which works in either
    // evaluation order only because the two forms are distinct here.
    c = soustraire ? ExpDifference(ConstantePropre(), autre.c->Clone())
                   : ExpSomme(ConstantePropre(), autre.c->Clone());
}

// One opposite is peeled off here and a second in SoustraireTerme, so -(-u) adds u; a third level
// reaches the worker as an opposite and is refused.
void CFormeLineaire::AjouterTerme(const PExpAlg& e) {
    if (!e) ExpAlgErreurFatale(10);
    if (e->EstOperation(OperateurExpAlg::kOpposee)) {
        if (e->NombreOperandes() != 1) ExpAlgErreurFatale(2);
        SoustraireTerme(e->operande[0]);
        return;
    }
    AjouterOuSoustraireTerme(*e, false);
}

void CFormeLineaire::SoustraireTerme(const PExpAlg& e) {
    if (!e) ExpAlgErreurFatale(10);
    if (e->EstOperation(OperateurExpAlg::kOpposee)) {
        // Subtracting an opposite adds its operand.
        if (e->NombreOperandes() != 1) ExpAlgErreurFatale(2);
        AjouterOuSoustraireTerme(*e->operande[0], false);
        return;
    }
    AjouterOuSoustraireTerme(*e, true);
}

// Sorts the term by shape: a lone literal, a number, then a product of two literals. The sign is
// applied to the coefficient or to the constant, never to the unknown.
void CFormeLineaire::AjouterOuSoustraireTerme(const CExpAlg& e, bool soustraire) {
    errExp = 1;
    auto versConstante = [&](const CExpAlg& terme) {
        c = soustraire ? ExpDifference(ConstantePropre(), terme.Clone())
                       : ExpSomme(ConstantePropre(), terme.Clone());
    };
    if (e.nature == NatureExpAlg::kLitteral) {
        const CLitteralPtr& l = e.litteral;
        if (!l) ExpAlgErreurFatale(3);
        switch (l->nature) {
        case kNatureInconnue: {
            const int i = IndexInconnue(l);
            if (i == 0) {
                x.push_back(l);
                a.push_back(ExpNombre(soustraire ? -1.0 : 1.0));
            } else {
                auto& ai = a[static_cast<size_t>(i - 1)];
                ai = ExpSomme(std::move(ai), ExpNombre(soustraire ? -1.0 : 1.0));
                if (ai->EstLeNombre(0.0)) EnleverInconnue(i);
            }
            return;
        }
        case kNatureConstante:
            // A literal is never identically zero, whatever its present value.
            versConstante(e);
            return;
        case kNatureVariableLiee:
            ExpAlgErreurFatale(25);
        default:
            return;
        }
    }
    if (e.nature == NatureExpAlg::kNombre) {
        // Skipping 0 also leaves a shared zero constant in place, without a copy.
        if (!e.EstLeNombre(0.0)) versConstante(e);
        return;
    }
    if (e.nature != NatureExpAlg::kOperation) {
        EchecForme();
        return;
    }
    if (!e.EstOperation(OperateurExpAlg::kProduit) || e.NombreOperandes() != 2) {
        EchecForme();
        return;
    }
    const PExpAlg& f1 = e.operande[0];
    const PExpAlg& f2 = e.operande[1];
    // Both factors must be literal nodes, so a number times an unknown, such as 5·u, is refused.
    if (!f1->EstUnLitteral() || !f2->EstUnLitteral() || !f1->litteral || !f2->litteral) {
        EchecForme();
        return;
    }
    const NatureLitteral n1 = f1->litteral->nature;
    const NatureLitteral n2 = f2->litteral->nature;
    if (n1 == kNatureConstante && n2 == kNatureConstante) {
        versConstante(e);
        return;
    }
    // Points at the constant factor inside e, whichever side it stands on; it is cloned only when
    // stored. Two unknowns match neither case, as their product is not linear.
    const PExpAlg* constante = nullptr;
    CLitteralPtr inconnue;
    if (n1 == kNatureConstante && n2 == kNatureInconnue) {
        constante = &f1;
        inconnue = f2->litteral;
    } else if (n1 == kNatureInconnue && n2 == kNatureConstante) {
        constante = &f2;
        inconnue = f1->litteral;
    } else {
        EchecForme();
        return;
    }
    const int i = IndexInconnue(inconnue);
    if (i == 0) {
        x.push_back(inconnue);
        a.push_back(soustraire ? ExpOpposee((*constante)->Clone()) : (*constante)->Clone());
        return;
    }
    auto& ai = a[static_cast<size_t>(i - 1)];
    ai = soustraire ? ExpDifference(std::move(ai), (*constante)->Clone())
                    : ExpSomme(std::move(ai), (*constante)->Clone());
    // Adding k·u to a form holding -k·u removes u, because the sum is zero for every k; a k that
    // merely equals 0 at present would keep it.
    if (EstNul(*ai)) EnleverInconnue(i);
}
