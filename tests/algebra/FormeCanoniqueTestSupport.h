#pragma once
// The canonical form of the builders, checked from outside: a tree rebuilt node by
// node through the builders (sums by ExpSigma, products factor by factor by
// ExpProduit, opposites, inverses and powers by their builders) is itself when it is
// canonical; and no product of a canonical tree holds a sum. Also the check that the
// formulas of a solved linear system are the builders' sums of minv(j, i) × b(j).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/ModuleExpAlgConstructeurs.h"

namespace forme_canonique_test {

// The tree's text, cut short for a message.
inline std::string Court(const CExpAlg& e) {
    std::string t = e.Texte(false);
    return t.size() > 300 ? t.substr(0, 300) + "..." : t;
}

// The tree rebuilt through the builders, from its leaves up.
inline PExpAlg Rebatie(const CExpAlg& e) {
    using namespace ModuleExpAlg;
    if (e.nature == NatureExpAlg::kNombre) return ExpNombre(e.nombre);
    if (e.nature != NatureExpAlg::kOperation) return e.Clone();
    std::vector<PExpAlg> o;
    for (const auto& x : e.operande) o.push_back(Rebatie(*x));
    switch (e.operateur) {
    case OperateurExpAlg::kSomme:
        return ExpSigma(o);
    case OperateurExpAlg::kOpposee:
        return ExpOpposee(std::move(o.at(0)));
    case OperateurExpAlg::kProduit: {
        PExpAlg p = std::move(o.at(0));
        for (size_t k = 1; k < o.size(); ++k) p = ExpProduit(std::move(p), std::move(o[k]));
        return p;
    }
    case OperateurExpAlg::kInverse:
        return ExpInverse(std::move(o.at(0)));
    case OperateurExpAlg::kPuissance:
        return ExpPuissance(std::move(o.at(0)), std::move(o.at(1)));
    default:
        return e.Clone();
    }
}

// No product of the tree has a sum among its factors.
inline bool SansProduitDeSomme(const CExpAlg& e) {
    for (const auto& x : e.operande) {
        if (e.EstOperation(OperateurExpAlg::kProduit) && x->EstOperation(OperateurExpAlg::kSomme)) return false;
        if (!SansProduitDeSomme(*x)) return false;
    }
    return true;
}

// The same tree, the operands of each sum taken in any order: the builders place the
// terms of a sum by pairwise comparisons that do not always order three terms the
// same way whatever the order they come in, so a sum rebuilt from its own operands
// may list them in another order.
inline bool MemeArbre(const CExpAlg& a, const CExpAlg& b) {
    if (!a.EstOperation(OperateurExpAlg::kSomme) || !b.EstOperation(OperateurExpAlg::kSomme)) {
        if (a.nature != NatureExpAlg::kOperation || b.nature != NatureExpAlg::kOperation) return a.EstIdentiqueA(b);
        if (a.operateur != b.operateur || a.operande.size() != b.operande.size()) return false;
        for (size_t k = 0; k < a.operande.size(); ++k)
            if (!MemeArbre(*a.operande[k], *b.operande[k])) return false;
        return true;
    }
    if (a.operande.size() != b.operande.size()) return false;
    std::vector<bool> pris(b.operande.size(), false);
    for (const auto& x : a.operande) {
        bool trouve = false;
        for (size_t k = 0; k < b.operande.size() && !trouve; ++k)
            if (!pris[k] && MemeArbre(*x, *b.operande[k])) pris[k] = trouve = true;
        if (!trouve) return false;
    }
    return true;
}

inline ::testing::AssertionResult Canonique(const CExpAlg& e) {
    if (!SansProduitDeSomme(e)) return ::testing::AssertionFailure() << "a product holds a sum: " << Court(e);
    PExpAlg r = Rebatie(e);
    if (!MemeArbre(e, *r))
        return ::testing::AssertionFailure() << Court(e) << " is not its builders' tree " << Court(*r);
    return ::testing::AssertionSuccess();
}

// The number of terms of a tree: the operands of a sum, 1 otherwise.
inline int64_t Termes(const CExpAlg& e) {
    return e.EstOperation(OperateurExpAlg::kSomme) ? static_cast<int64_t>(e.operande.size()) : 1;
}

// Every entry of the inverse of a solved system is canonical, or (beyond the limit of
// the expansion) one product of a numerator sum and the inverse of a denominator sum
// whose numbers of terms multiply past that limit; every unknown's formula is the
// builders' sum of minv(j, i) × b(j) over the right-hand sides that are not zero,
// and canonical when its entries are.
inline ::testing::AssertionResult FormulesCanoniques(CSystemeLineaireEquations& sys) {
    using namespace ModuleExpAlg;
    sys.CompleterMatriceInverse();
    const size_t n = sys.x.size();
    for (size_t i = 0; i < n; ++i) {
        bool entreesCanoniques = true;
        std::vector<PExpAlg> termes;
        for (size_t j = 0; j < n; ++j) {
            const auto& q = sys.minv[j][i];
            if (!q) continue;
            if (!Canonique(*q)) {
                entreesCanoniques = false;
                const bool compacte = q->EstOperation(OperateurExpAlg::kProduit) && q->operande.size() == 2 &&
                                      q->operande[0]->EstOperation(OperateurExpAlg::kSomme) &&
                                      q->operande[1]->EstOperation(OperateurExpAlg::kInverse) &&
                                      q->operande[1]->operande[0]->EstOperation(OperateurExpAlg::kSomme);
                if (!compacte ||
                    Termes(*q->operande[0]) * Termes(*q->operande[1]->operande[0]) <= sys.limiteQuotientsDeveloppes)
                    return ::testing::AssertionFailure() << "minv(" << j + 1 << ", " << i + 1 << ") = "
                                                         << Court(*q) << ": " << Canonique(*q).message();
            }
            if (!sys.b[j]->EstLeNombre(0)) termes.push_back(ExpProduit(q->Clone(), sys.b[j]->Clone()));
        }
        const auto& u = sys.x[i];
        PExpAlg attendu = termes.empty() ? ExpNombre(0) : ExpSigma(termes);
        if (!u->formule->EstIdentiqueA(*attendu))
            return ::testing::AssertionFailure() << u->Notation() << " = " << Court(*u->formule)
                                                 << " instead of " << Court(*attendu);
        if (entreesCanoniques) {
            auto c = Canonique(*u->formule);
            if (!c) return ::testing::AssertionFailure() << u->Notation() << ": " << c.message();
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace forme_canonique_test
