// The expression trees of a form: reduced through the builders, or kept as the
// product of its sum and its factors.
#include "algebra/CFormePolynomiale.h"

#include <utility>
#include <vector>

#include "algebra/CFormePolynomialeInterne.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Cede.h"

using namespace ModuleExpAlg;
using namespace CFormePolynomialeInterne;

namespace {

// The monomial trees of the form's terms (from the absolute values of their
// coefficients), shared by the two tree builders. Each is the one the product builder
// makes from the coefficient and the factors taken one at a time: the number (left
// out when it is 1) and the literals and powers of literals, distinct, put in
// canonical order at once. The literal node of each variable is made once and copied.
class Monomes {
public:
    explicit Monomes(const CFormePolynomiale& f) : f_(f), noeuds_(static_cast<size_t>(f.NombreVariables())) {}

    PExpAlg Monome(const CTermeFP& terme) {
        const double c = terme.v < 0 ? -terme.v : terme.v;
        facteurs_.clear();
        for (int j = 1; j <= f_.NombreVariables(); ++j) {
            platform::Cede();
            const int32_t e = terme.P(j);
            if (e == 1) facteurs_.push_back(Noeud(j));
            else if (e >= 2) facteurs_.push_back(ExpPuissance(Noeud(j), ExpNombre(static_cast<double>(e))));
        }
        if (facteurs_.empty()) return ExpNombre(c);
        if (facteurs_.size() == 1 && c == 1.0) return std::move(facteurs_[0]);
        PExpAlg m = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kProduit);
        m->operande.reserve(facteurs_.size() + 1);
        if (c != 1.0) m->operande.push_back(ExpNombre(c));
        for (auto& x : facteurs_) m->operande.push_back(std::move(x));
        for (auto& o : m->operande) o->estClassee = false;
        m->OrdonnerOperandes();
        return m;
    }

private:
    // A copy of variable j's literal node (the callers hold the engine with a table
    // that admits it).
    PExpAlg Noeud(int j) {
        PExpAlg& n = noeuds_[static_cast<size_t>(j - 1)];
        if (!n) n = ExpLitteral(f_.Variable(j));
        return n->Clone();
    }

    const CFormePolynomiale& f_;
    std::vector<PExpAlg> noeuds_;
    std::vector<PExpAlg> facteurs_;
};

// The canonical sum of the monomials of the form's terms (the number 0 without terms),
// the opposite of a monomial for a negative coefficient. The monomials are gathered
// by the sum builder in one pass: the terms of a form are distinct monomials, so this
// is the sum that adding them one at a time would give, which costs a pass over the
// growing sum for every term.
PExpAlg SommeDesMonomes(const CFormePolynomiale& f) {
    if (f.t.empty()) return ExpNombre(0);
    Monomes monomes(f);
    std::vector<PExpAlg> termes;
    termes.reserve(f.t.size());
    for (const CTermeFP& terme : f.t) {
        platform::CedeParPas();
        PExpAlg m = monomes.Monome(terme);
        termes.push_back(terme.v < 0 ? ExpOpposee(std::move(m)) : std::move(m));
    }
    return ExpSigma(termes);
}

// Multiplies r by each factor with a positive exponent, through the product builder.
PExpAlg MultiplierParFacteurs(PExpAlg r, const CFormePolynomiale& f) {
    for (int k = 1; k <= f.NombreFacteurs(); ++k) {
        platform::Cede();
        const int32_t e = f.exposantFacteur[Z(k)];
        if (e == 1) {
            r = ExpProduit(std::move(r), ExpLitteral(f.facteur[Z(k)]));
        } else if (e >= 2) {
            r = ExpProduit(std::move(r), ExpPuissance(ExpLitteral(f.facteur[Z(k)]),
                                                      ExpNombre(static_cast<double>(e))));
        }
    }
    return r;
}

} // namespace

// ==================================================================== trees

PExpAlg CFormePolynomiale::ExpAlgFP() const {
    if (t.empty()) return ExpNombre(0);
    // Every literal of the tree must be one the current table admits: a variable that
    // some term raises to a positive power, a factor of positive exponent. One that
    // it refuses gives no tree, with the literal builder's errExp 4.
    for (int j = 1; j <= NombreVariables(); ++j) {
        for (const CTermeFP& terme : t) {
            if (terme.P(j) < 1) continue;
            if (!ExpLitteral(Variable(j))) return nullptr;
            break;
        }
    }
    for (size_t k = 0; k < facteur.size(); ++k)
        if (exposantFacteur[k] >= 1 && !ExpLitteral(facteur[k])) return nullptr;
    return MultiplierParFacteurs(SommeDesMonomes(*this), *this);
}

PExpAlg CFormePolynomiale::ExpAlgNonReduiteFPFactorisee() const {
    PExpAlg somme = SommeDesMonomes(*this);
    if (t.empty() || facteur.empty()) return somme;
    PExpAlg produit = MultiplierParFacteurs(ExpNombre(1), *this);
    if (t.size() == 1 && t.front().EstUnTermeConstant())
        return ExpProduit(ExpNombre(t.front().v), std::move(produit));
    PExpAlg noeud = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kProduit);
    noeud->operande.push_back(std::move(somme));
    noeud->operande.push_back(std::move(produit));
    return noeud;
}
