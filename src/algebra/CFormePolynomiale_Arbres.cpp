// The expression trees of a form: reduced through the builders, or kept as the
// product of its sum and its factors.
#include "algebra/CFormePolynomiale.h"

#include <utility>

#include "algebra/CFormePolynomialeInterne.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Cede.h"

using namespace ModuleExpAlg;
using namespace CFormePolynomialeInterne;

namespace {

// The monomial tree of a term (from the absolute value of its coefficient), shared
// by the two tree builders.
PExpAlg Monome(const CFormePolynomiale& f, const CTermeFP& terme) {
    const double v = terme.v;
    PExpAlg m = ExpNombre(v < 0 ? -v : v);
    for (int j = 1; j <= f.NombreVariables(); ++j) {
        platform::Cede();
        const int32_t e = terme.P(j);
        if (e == 1) {
            m = ExpProduit(std::move(m), ExpLitteral(f.Variable(j)));
        } else if (e >= 2) {
            m = ExpProduit(std::move(m), ExpPuissance(ExpLitteral(f.Variable(j)),
                                                      ExpNombre(static_cast<double>(e))));
        }
    }
    return m;
}

// The canonical sum of the monomials of the form's terms (the number 0 without terms).
PExpAlg SommeDesMonomes(const CFormePolynomiale& f) {
    PExpAlg r = ExpNombre(0);
    for (const CTermeFP& terme : f.t) {
        platform::CedeParPas();
        PExpAlg m = Monome(f, terme);
        r = terme.v < 0 ? ExpDifference(std::move(r), std::move(m))
                        : ExpSomme(std::move(r), std::move(m));
    }
    return r;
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
