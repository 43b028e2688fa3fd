// New trees made from a tree: literals replaced by their formulas, impedances or
// moduli, and the derivative with respect to a literal.
#include "algebra/CExpAlg.h"

#include <memory>
#include <utility>
#include <vector>

#include "algebra/CDepassementPile.h"
#include "algebra/CGroupeImpedances.h"
#include "algebra/CIImpedance.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

using namespace NatureExpAlg;
using namespace OperateurExpAlg;
using namespace ModuleExpAlg;

namespace {

// A function node made directly, without the folding rules of ExpFonction.
PExpAlg NoeudFonction(int32_t code, PExpAlg argument) {
    PExpAlg f = NouveauNoeud(kOperation, code);
    argument->estClassee = false;
    f->operande.push_back(std::move(argument));
    return f;
}

// An inverse node made directly, without the builder (which refuses the number 0).
PExpAlg NoeudInverse(PExpAlg operande) {
    PExpAlg i = NouveauNoeud(kOperation, kInverse);
    operande->estClassee = false;
    i->operande.push_back(std::move(operande));
    return i;
}

// The product of a and b by the product builder, unless it would expand a sum factor
// into more pairs of a term and a term of the other factor than the solver's trees
// expand in a quotient: such a product (a large quotient's numerator sum times the
// inverse of its denominator sum, mostly) stays one product of the two, the form the
// solver gives a large quotient, since its expansion copies the other factor into
// every term of the sum.
PExpAlg ProduitGarde(PExpAlg a, PExpAlg b) {
    const bool aSomme = a->EstOperation(kSomme);
    const bool bSomme = b->EstOperation(kSomme);
    if (aSomme || bSomme) {
        const int64_t paires = NombreTermesFacteur(*a) * NombreTermesFacteur(*b);
        if (paires > CSystemeLineaireEquations::kLimiteQuotientsDeveloppes) {
            PExpAlg p = NouveauNoeud(kOperation, kProduit);
            a->estClassee = false;
            b->estClassee = false;
            p->operande.push_back(std::move(a));
            p->operande.push_back(std::move(b));
            return p;
        }
    }
    return ExpProduit(std::move(a), std::move(b));
}

// The walk shared by the substitutions: numbers copied, literals by `feuille`,
// sums and products refolded pairwise from the first two operands, a power's base
// substituted and its exponent copied (a product whose expansion would be larger than
// a quotient the solver expands stays unexpanded, see ProduitGarde), opposites and
// inverses rebuilt by their builders, functions rebuilt directly (not simplified),
// other natures by `autre`. With `zeroSousInverse`, an inverse whose operand became
// the number 0 is made directly, a division by 0 that the tree's value tells, rather
// than the builder's fatal stop.
// A leaf that gives no node (a literal the current table refuses, errExp 4) gives
// no tree: the walk stops there and returns nullptr with errExp as it was left.
// With `liberer`, the tree walked is the walk's own (nothing else holds any of its
// nodes): each operand is freed once it is substituted.
template <typename Feuille, typename Autre>
PExpAlg Substituer(const CExpAlg& n, Feuille& feuille, Autre& autre, bool liberer = false,
                   bool zeroSousInverse = false) {
    CDepassementPile::Garde garde;
    switch (n.nature) {
    case kNombre: return n.Clone();
    case kLitteral: return feuille(n);
    case kOperation: break;
    default: return autre(n);
    }
    if (n.operande.empty()) return n.Clone();
    // Operand k substituted; with `liberer`, freed after when the node alone holds it
    // (a node held elsewhere too is walked without freeing anything of it).
    auto operande = [&n, &feuille, &autre, liberer, zeroSousInverse](size_t k) {
        const bool seul = liberer && n.operande[k].use_count() == 1;
        PExpAlg t = Substituer(*n.operande[k], feuille, autre, seul, zeroSousInverse);
        if (seul) const_cast<CExpAlg&>(n).operande[k].reset();
        return t;
    };
    PExpAlg premier = operande(0);
    if (!premier) return nullptr;
    switch (n.operateur) {
    case kSomme: {
        // The terms gathered by the sum builder in one pass: the same canonical sum as
        // adding them one at a time, which costs a pass over the growing sum per term.
        std::vector<PExpAlg> termes;
        termes.reserve(n.operande.size());
        termes.push_back(std::move(premier));
        for (size_t k = 1; k < n.operande.size(); ++k) {
            if (k >= 2) platform::CederOuArreter();
            PExpAlg t = operande(k);
            if (!t) return nullptr;
            termes.push_back(std::move(t));
        }
        return ExpSigma(termes);
    }
    case kProduit: {
        PExpAlg r = std::move(premier);
        for (size_t k = 1; k < n.operande.size(); ++k) {
            if (k >= 2) platform::CederOuArreter();
            PExpAlg t = operande(k);
            if (!t) return nullptr;
            r = ProduitGarde(std::move(r), std::move(t));
        }
        return r;
    }
    case kPuissance: return ExpPuissance(std::move(premier), n.operande[1]->Clone());
    case kOpposee: return ExpOpposee(std::move(premier));
    case kInverse:
        if (zeroSousInverse && premier->EstLeNombre(0)) return NoeudInverse(std::move(premier));
        return ExpInverse(std::move(premier));
    default: return NoeudFonction(n.operateur, std::move(premier));
    }
}

} // namespace

// ------------------------------------------------------------- substitutions

PExpAlg CExpAlg::RemplacerVariableLieeParFormuleDefinition(const std::shared_ptr<CLitteral>& l) const {
    auto feuille = [&l](const CExpAlg& n) -> PExpAlg {
        if (n.litteral.get() != l.get()) return n.Clone();
        CAssertion::CodeCorrect(l->formuleDefinition != nullptr, CodeAssertion::kPrecondition);
        return l->formuleDefinition->Clone();
    };
    auto autre = [](const CExpAlg& n) { return n.Clone(); };
    // A user's definition over another that cancels a divisor (1/(C - U) with C = U)
    // is a definition without value, which its composition tells, not a fault of the
    // program.
    return Substituer(*this, feuille, autre, false, true);
}

namespace {

// Bound variables are followed through their formulas; `chaine` holds the ones being
// followed, so that a formula leading back to one of them leaves that leaf as it is.
PExpAlg RemplacerParFormules(const CExpAlg& racine, std::vector<const CLitteral*>& chaine) {
    CDepassementPile::Garde garde;
    auto feuille = [&chaine](const CExpAlg& n) -> PExpAlg {
        const CLitteral* l = n.litteral.get();
        if (l && l->nature == 2 && l->formule) {
            for (const CLitteral* c : chaine)
                if (c == l) return n.Clone();
            chaine.push_back(l);
            PExpAlg r = RemplacerParFormules(*l->formule, chaine);
            chaine.pop_back();
            return r;
        }
        if (l && l->nature == 3 && l->formule) return l->formule->Clone();
        return n.Clone();
    };
    auto autre = [](const CExpAlg& n) { return n.Clone(); };
    return Substituer(racine, feuille, autre);
}

} // namespace

PExpAlg CExpAlg::RemplacerVariablesParFormules() const {
    std::vector<const CLitteral*> chaine;
    return RemplacerParFormules(*this, chaine);
}

PExpAlg CExpAlg::RemplacerVariablesLieesParFormulesOld() const { return nullptr; }

PExpAlg CExpAlg::RemplacerInconnuesParFormules() const {
    auto feuille = [](const CExpAlg& n) -> PExpAlg {
        const CLitteral& l = *n.litteral;
        if (l.nature == 1) return n.Clone();
        if (l.nature == 3) {
            CAssertion::CodeCorrect(l.formule != nullptr, "16020621");
            return l.formule->Clone();
        }
        CAssertion::CodeCorrect(false, "16020620");
        return nullptr;
    };
    auto autre = [](const CExpAlg&) -> PExpAlg {
        CAssertion::CodeCorrect(false, "16020622");
        return nullptr;
    };
    return Substituer(*this, feuille, autre);
}

PExpAlg CExpAlg::RemplacerFeuilles(const std::function<PExpAlg(const CExpAlg&)>& remplacement) const {
    auto feuille = [&remplacement](const CExpAlg& n) -> PExpAlg { return remplacement(n); };
    auto autre = [](const CExpAlg&) -> PExpAlg {
        CAssertion::CodeCorrect(false, "16020622");
        return nullptr;
    };
    return Substituer(*this, feuille, autre);
}

namespace {

PExpAlg SubstitutionImpedances(const CExpAlg& racine, const CGroupeImpedances& groupe, bool liberer) {
    // Each impedance's formula is built once and copied at each of its leaves (a
    // large formula holds the same few impedances thousands of times).
    // A literal that is no impedance of the group is kept (no formula); an impedance
    // whose formula cannot be built gives no tree.
    struct Formule {
        const CLitteral* litteral;
        bool impedance;
        PExpAlg arbre;
    };
    std::vector<Formule> formules;
    auto feuille = [&groupe, &formules](const CExpAlg& n) -> PExpAlg {
        if (!n.litteral) return n.Clone();
        const Formule* f = nullptr;
        for (const auto& g : formules)
            if (g.litteral == n.litteral.get()) f = &g;
        if (!f) {
            const bool impedance = groupe.Contient(n.litteral->Notation());
            PExpAlg arbre = impedance ? groupe.Impedance(n.litteral->Notation())->FormuleImpedance() : nullptr;
            if (impedance && !arbre) return nullptr;
            formules.push_back({n.litteral.get(), impedance, std::move(arbre)});
            f = &formules.back();
        }
        return f->impedance ? f->arbre->Clone() : n.Clone();
    };
    auto autre = [](const CExpAlg& n) { return n.Clone(); };
    return Substituer(racine, feuille, autre, liberer);
}

} // namespace

PExpAlg CExpAlg::RemplacerImpedancesParFormules(const CGroupeImpedances& groupe) const {
    return SubstitutionImpedances(*this, groupe, false);
}

PExpAlg CExpAlg::RemplacerImpedancesParFormules(PExpAlg arbre, const CGroupeImpedances& groupe) {
    if (!arbre) return nullptr;
    return SubstitutionImpedances(*arbre, groupe, arbre.use_count() == 1);
}

PExpAlg CExpAlg::RemplacerLitterauxComplexesParModule() const {
    auto feuille = [](const CExpAlg& n) -> PExpAlg {
        const auto* c = dynamic_cast<const CLitteralComplexe*>(n.litteral.get());
        if (!c) return n.Clone();
        CAssertion::CodeCorrect((c->leModule && c->grandeur == 5) || c->grandeur == 2, "0511071");
        // A modulus the current table lacks: nullptr and errExp 4, handed up the walk.
        return ExpLitteral(c->leModule);
    };
    auto autre = [](const CExpAlg& n) { return n.Clone(); };
    return Substituer(*this, feuille, autre);
}

// -------------------------------------------------------------- derivative

namespace {

PExpAlg Derivee(const CExpAlg& t, const CLitteral* v) {
    CDepassementPile::Garde garde;
    switch (t.nature) {
    case kNombre: return ExpNombre(0);
    case kLitteral: return ExpNombre(t.litteral.get() == v ? 1 : 0);
    case kOperation: break;
    default: ExpAlgErreurFatale(2);
    }
    CAssertion::CodeCorrect(!t.operande.empty(), "3108067");
    const CExpAlg& u = *t.operande[0];
    switch (t.operateur) {
    case kSomme: {
        PExpAlg d = Derivee(u, v);
        for (size_t k = 1; k < t.operande.size(); ++k) {
            platform::CederOuArreter();
            d = ExpSomme(std::move(d), Derivee(*t.operande[k], v));
        }
        return d;
    }
    case kOpposee: return ExpOpposee(Derivee(u, v));
    case kProduit: {
        // The product rule: one term per factor, that factor derived, the others copied.
        // A factor of derivative 0 gives no term.
        PExpAlg somme;
        for (size_t i = 0; i < t.operande.size(); ++i) {
            PExpAlg di = Derivee(*t.operande[i], v);
            platform::CederOuArreter();
            if (di->EstLeNombre(0)) continue;
            PExpAlg terme;
            for (size_t j = 0; j < t.operande.size(); ++j) {
                PExpAlg f = j == i ? std::move(di) : t.operande[j]->Clone();
                terme = terme ? ExpProduit(std::move(terme), std::move(f)) : std::move(f);
            }
            somme = somme ? ExpSomme(std::move(somme), std::move(terme)) : std::move(terme);
        }
        return somme ? somme : ExpNombre(0);
    }
    default: break;
    }
    // Every remaining rule is a product with the operand's derivative (chain rule).
    PExpAlg du = Derivee(u, v);
    if (du->EstLeNombre(0)) return ExpNombre(0);
    switch (t.operateur) {
    case kInverse:
        // -u'/u^2
        return ExpOpposee(ExpRapport(std::move(du), ExpPuissance(u.Clone(), ExpNombre(2))));
    case kPuissance: {
        // n u^(n-1) u'
        const CExpAlg& n = *t.operande[1];
        PExpAlg puissance = ExpPuissance(u.Clone(), ExpDifference(n.Clone(), ExpNombre(1)));
        return ExpProduit(ExpProduit(n.Clone(), std::move(du)), std::move(puissance));
    }
    case kSin: return ExpProduit(NoeudFonction(kCos, u.Clone()), std::move(du));
    case kCos: return ExpOpposee(ExpProduit(NoeudFonction(kSin, u.Clone()), std::move(du)));
    case kTan:
        // u'/cos(u)^2
        return ExpRapport(std::move(du), ExpPuissance(NoeudFonction(kCos, u.Clone()), ExpNombre(2)));
    case kAtn:
        // u'/(1+u^2)
        return ExpRapport(std::move(du),
                          ExpSomme(ExpNombre(1), ExpPuissance(u.Clone(), ExpNombre(2))));
    case kLn: return ExpRapport(std::move(du), u.Clone());
    case kExp: return ExpProduit(t.Clone(), std::move(du));
    case kRacine:
        // u'/(2 sqrt(u))
        return ExpRapport(std::move(du), ExpProduit(ExpNombre(2), t.Clone()));
    case kAbs:
        // u' |u|/u
        return ExpRapport(ExpProduit(std::move(du), t.Clone()), u.Clone());
    default: ExpAlgErreurFatale(2);
    }
}

} // namespace

PExpAlg CExpAlg::DeriveeParRapportA(const std::shared_ptr<CLitteral>& variable) const {
    return Derivee(*this, variable.get());
}
