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
    const auto& e = f.FractionExacte();
    return e ? e->GetContexte() : nullptr;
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

CFormuleDifferee gSommeOuDifference(const CFormuleDifferee& a, const CFormuleDifferee& b, bool somme) {
    PFractionExacte fraction;
    const PFractionExacte& fa = a.FractionExacte();
    const PFractionExacte& fb = b.FractionExacte();
    if (Compatibles(fa, fb)) {
        // A term 0 (the ground's potential) leaves the other fraction, shared, not
        // copied: fractions are never changed.
        if (fb->EstNulle()) fraction = fa;
        else if (fa->EstNulle() && somme) fraction = fb;
        else fraction = Partagee(somme ? CFractionExacte::Somme(*fa, *fb) : CFractionExacte::Difference(*fa, *fb));
    }
    return gSommeOuDifference(a, b, somme, std::move(fraction));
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

CFormuleDifferee gApplicationAffine(const CFormuleDifferee& g, std::function<PExpAlg(PExpAlg)> tension,
                                    bool* fractionPossible) {
    // tension(x) = t0 + (t1 - t0)·x, t0 and t1 its values at 0 and 1.
    PFractionExacte fraction;
    if (fractionPossible) *fractionPossible = false;
    if (const PFractionExacte& x = g.FractionExacte()) {
        const PContexte& contexte = x->GetContexte();
        const PExpAlg a0 = tension(ExpNombre(0.0)), a1 = tension(ExpNombre(1.0));
        CFractionExacte t0(contexte), t1(contexte);
        if (a0 && a1 && t0.AffecterArbre(*a0, {}) && t1.AffecterArbre(*a1, {})) {
            const CFractionExacte k = CFractionExacte::Difference(t1, t0);
            if (fractionPossible) {
                *fractionPossible = true;
            } else if (t0.EstNulle() && k.EstUn()) {
                // The quantity itself: its fraction, shared.
                fraction = x;
            } else {
                CFractionExacte pente = CFractionExacte::Produit(k, *x);
                // On a mesh each such product copies a long numerator: a stop of the
                // resolution is answered between them.
                platform::ArreterSiDemande();
                // Without a constant term (a resistor's R·I) the product itself, not a copy.
                fraction = Partagee(t0.EstNulle() ? std::move(pente) : CFractionExacte::Somme(t0, pente));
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
