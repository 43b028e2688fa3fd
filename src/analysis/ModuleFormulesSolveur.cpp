#include "analysis/ModuleFormulesSolveur.h"

#include <utility>
#include <vector>

#include "algebra/CGroupeImpedances.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;

namespace ModuleFormulesSolveur {

namespace {

PFractionExacte Partagee(CFractionExacte f) { return std::make_shared<const CFractionExacte>(std::move(f)); }

// Both fractions, of one context.
bool Compatibles(const PFractionExacte& a, const PFractionExacte& b) {
    return a && b && a->GetContexte() == b->GetContexte();
}

} // namespace

void gLitterauxDe(const CExpAlg& e, std::vector<CLitteralPtr>& l) {
    if (e.EstUnLitteral()) {
        if (e.litteral) l.push_back(e.litteral);
        return;
    }
    for (const auto& o : e.operande)
        if (o) gLitterauxDe(*o, l);
}

PFractionExacte gFractionArbre(const CExpAlg& arbre, const PContexte& contexte) {
    if (!contexte) return nullptr;
    CFractionExacte f(contexte);
    const bool ok = f.AffecterArbre(arbre, [](const CLitteral& l) -> const CFractionExacte* {
        return l.formule ? l.formule.FractionExacte().get() : nullptr;
    });
    return ok ? Partagee(std::move(f)) : nullptr;
}

CFormuleDifferee gFormuleConstruite(PExpAlg arbre, const PContexte& contexte) {
    if (!arbre) return nullptr;
    PFractionExacte f = gFractionArbre(*arbre, contexte);
    CFormuleDifferee r(std::move(arbre));
    r.SetFractionExacte(std::move(f));
    return r;
}

PContexte gContexteDe(const CFormuleDifferee& f) {
    // A fraction still to make is not made for its context.
    return std::static_pointer_cast<const CFractionExacte::Contexte>(f.ContexteFraction());
}

CFormuleDifferee gOpposee(const CFormuleDifferee& f, bool opposee) {
    PFractionExacte fraction = f.FractionExacte();
    if (fraction && opposee) {
        CFractionExacte o(*fraction);
        o.ChangerDeSigne();
        fraction = Partagee(std::move(o));
    }
    return CFormuleDifferee::Composition(
        {f},
        [opposee](std::vector<PExpAlg>& a) { return opposee ? ExpOpposee(std::move(a[0])) : std::move(a[0]); },
        std::move(fraction));
}

PFractionExacte gFractionSommeOuDifference(const PFractionExacte& fa, const PFractionExacte& fb, bool somme) {
    if (!Compatibles(fa, fb)) return nullptr;
    // A term 0 (the ground's potential) leaves the other fraction, shared, not
    // copied: fractions are never changed.
    if (fb->EstNulle()) return fa;
    if (fa->EstNulle() && somme) return fb;
    return Partagee(somme ? CFractionExacte::Somme(*fa, *fb) : CFractionExacte::Difference(*fa, *fb));
}

CFormuleDifferee gSommeOuDifference(const CFormuleDifferee& a, const CFormuleDifferee& b, bool somme) {
    return gSommeOuDifference(a, b, somme, gFractionSommeOuDifference(a.FractionExacte(), b.FractionExacte(), somme));
}

CFormuleDifferee gSommeOuDifference(const CFormuleDifferee& a, const CFormuleDifferee& b, bool somme,
                                    PFractionExacte fraction) {
    return CFormuleDifferee::Composition(
        {a, b},
        [somme](std::vector<PExpAlg>& t) {
            return somme ? ExpSomme(std::move(t[0]), std::move(t[1])) : ExpDifference(std::move(t[0]), std::move(t[1]));
        },
        std::move(fraction));
}

namespace {

// tension(x) = t0 + k·x: its constant term and slope as exact fractions, false when
// either has none.
bool TermesAffines(const std::function<PExpAlg(PExpAlg)>& tension, const PContexte& contexte, CFractionExacte& t0,
                   CFractionExacte& k) {
    const PExpAlg a0 = tension(ExpNombre(0.0)), a1 = tension(ExpNombre(1.0));
    CFractionExacte t1(contexte);
    if (!a0 || !a1 || !t0.AffecterArbre(*a0, {}) || !t1.AffecterArbre(*a1, {})) return false;
    k = CFractionExacte::Difference(t1, t0);
    return true;
}

// t0 + k·x.
PFractionExacte FractionAffine(const PFractionExacte& x, const CFractionExacte& t0, const CFractionExacte& k) {
    // The quantity itself: its fraction, shared.
    if (t0.EstNulle() && k.EstUn()) return x;
    CFractionExacte pente = CFractionExacte::Produit(k, *x);
    // On a mesh each such product copies a long numerator: a stop of the resolution is
    // answered between them, and the window's thread, when it is the one that makes
    // them (a potential read first by a graph), yields there.
    platform::CederOuArreter();
    // Without a constant term (a resistor's R·I) the product itself, not a copy.
    return Partagee(t0.EstNulle() ? std::move(pente) : CFractionExacte::Somme(t0, pente));
}

} // namespace

CFormuleDifferee gApplicationAffine(const CFormuleDifferee& g, std::function<PExpAlg(PExpAlg)> tension,
                                    FractionDifferee* differee) {
    PFractionExacte fraction;
    if (differee) *differee = {};
    if (const PFractionExacte& x = g.FractionExacte()) {
        auto t0 = std::make_shared<CFractionExacte>(x->GetContexte());
        auto k = std::make_shared<CFractionExacte>(x->GetContexte());
        if (TermesAffines(tension, x->GetContexte(), *t0, *k)) {
            if (!differee) {
                fraction = FractionAffine(x, *t0, *k);
            } else {
                differee->contexte = x->GetContexte();
                differee->fabrique = [x, t0, k] { return FractionAffine(x, *t0, *k); };
                // Its value from the quantity's, the fraction's terms evaluated as they stand.
                differee->valeur = [g, t0, k] {
                    const double v0 = t0->ValeurNumerique(), pente = k->ValeurNumerique();
                    return v0 + pente * g.ValeurNumerique();
                };
            }
        }
    }
    return CFormuleDifferee::Composition(
        {g}, [tension = std::move(tension)](std::vector<PExpAlg>& a) { return tension(std::move(a[0])); },
        std::move(fraction));
}

CFormuleDifferee gRemplacementInconnues(const CExpAlg& definition, const PContexte& contexte) {
    // The unknowns met, in order, each once; any other leaf must be a constant.
    std::vector<CLitteralPtr> feuilles, inconnues;
    gLitterauxDe(definition, feuilles);
    std::vector<CFormuleDifferee> formules;
    for (const auto& l : feuilles) {
        if (l->nature == 1) continue;
        CAssertion::CodeCorrect(l->nature == 3, "16020620");
        CAssertion::CodeCorrect(l->formule != nullptr, "16020621");
        bool vu = false;
        for (const auto& i : inconnues) vu = vu || i == l;
        if (vu) continue;
        inconnues.push_back(l);
        formules.push_back(l->formule);
    }
    PFractionExacte fraction = gFractionArbre(definition, contexte);
    PExpAlg arbre = definition.Clone();
    return CFormuleDifferee::Composition(
        std::move(formules),
        [arbre, inconnues](std::vector<PExpAlg>& t) {
            return arbre->RemplacerFeuilles([&](const CExpAlg& n) -> PExpAlg {
                for (size_t k = 0; k < inconnues.size(); ++k)
                    if (inconnues[k].get() == n.litteral.get()) return t[k]->Clone();
                return n.Clone();
            });
        },
        std::move(fraction));
}

CFormuleDifferee gRemplacementImpedances(const CFormuleDifferee& f, std::shared_ptr<const CGroupeImpedances> groupe) {
    if (!f) return nullptr;
    // A formula still to be built is read through a copy of its own: the formulas made
    // from the original (potentials, voltages) then hold it alone, and build its tree
    // for themselves without keeping it.
    return CFormuleDifferee::Composition(
        {f.EstDifferee() ? f.Copie() : f},
        [groupe = std::move(groupe)](std::vector<PExpAlg>& a) -> PExpAlg {
            return CExpAlg::RemplacerImpedancesParFormules(std::move(a[0]), *groupe);
        },
        nullptr);
}

} // namespace ModuleFormulesSolveur
