#include "algebra/CPolynome.h"

#include <utility>
#include <vector>

#include "algebra/CFormePolynomiale.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Thread.h"
#include "platform/Texte.h"

using namespace ModuleExpAlg;

namespace {
// The literal node of a variable; the callers hold the engine with a table that
// names it.
PExpAlg Noeud(const CLitteralPtr& l) {
    PExpAlg n = ExpLitteral(l);
    CAssertion::CodeCorrect(n != nullptr, CodeAssertion::kPrecondition);
    return n;
}
} // namespace

CPolynome::CPolynome(CLitteralPtr v) : variable(std::move(v)) { a.push_back(ExpNombre(0.0)); }

PPolynome CPolynome::NouveauPolynome(CLitteralPtr variable, const CFormePolynomiale* forme) {
    if (!variable) return nullptr;
    auto p = std::make_shared<CPolynome>(std::move(variable));
    if (forme) p->Initialisation(*forme);
    return p;
}

void CPolynome::Initialisation(const CFormePolynomiale& forme) {
    const int32_t d = forme.DegreDeLaVariable(variable.get());
    if (d == 0) {
        PExpAlg c = forme.ExpAlgFP();
        CAssertion::CodeCorrect(c != nullptr, CodeAssertion::kPrecondition);
        a.assign(1, std::move(c));
        return;
    }
    // Each degree's terms are gathered, then summed once: a sum built a term at a time
    // orders and gathers all it holds at each step, which grows with the square of a
    // long coefficient. The terms of one degree are distinct monomials of the other
    // variables, so the one sum is the one the steps would give.
    std::vector<std::vector<PExpAlg>> termes(static_cast<size_t>(d) + 1);
    PFormePolynomiale copie;
    const CFormePolynomiale& f = forme.FormeDeveloppee(copie);
    const int k = f.IndexDeVariable(variable.get());
    CAssertion::CodeCorrect(k != 0, "2102081");
    const int nv = f.NombreVariables();
    // The literal node of each variable, made once and copied.
    std::vector<PExpAlg> noeuds(static_cast<size_t>(nv));
    for (int j = 1; j <= nv; ++j)
        if (j != k) noeuds[static_cast<size_t>(j - 1)] = Noeud(f.Variable(j));
    std::vector<PExpAlg> facteurs;
    for (const CTermeFP& terme : f.t) {
        // The monomial as the product builder makes it from the coefficient and the
        // factors one at a time: the number (left out when it is 1) and the literals
        // and powers of literals, distinct, put in canonical order at once.
        facteurs.clear();
        int32_t degre = 0;
        for (int j = 1; j <= nv; ++j) {
            const int32_t e = terme.P(j);
            if (j == k) {
                degre = e;
            } else if (e == 1) {
                facteurs.push_back(noeuds[static_cast<size_t>(j - 1)]->Clone());
            } else if (e >= 2) {
                facteurs.push_back(ExpPuissance(noeuds[static_cast<size_t>(j - 1)]->Clone(),
                                                ExpNombre(static_cast<double>(e))));
            }
        }
        PExpAlg c;
        if (facteurs.empty()) {
            c = ExpNombre(terme.v);
        } else if (facteurs.size() == 1 && terme.v == 1.0) {
            c = std::move(facteurs[0]);
        } else {
            c = NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kProduit);
            c->operande.reserve(facteurs.size() + 1);
            if (terme.v != 1.0) c->operande.push_back(ExpNombre(terme.v));
            for (auto& x : facteurs) c->operande.push_back(std::move(x));
            for (auto& o : c->operande) o->estClassee = false;
            c->OrdonnerOperandes();
        }
        termes[static_cast<size_t>(degre)].push_back(std::move(c));
        platform::CederOuArreter();
    }
    a.clear();
    for (auto& t : termes) {
        if (t.empty()) {
            a.push_back(ExpNombre(0.0));
        } else if (t.size() == 1) {
            t[0]->estClassee = false;
            a.push_back(std::move(t[0]));
        } else {
            a.push_back(ExpSigma(t));
        }
        t.clear();
    }
    VerificationCoefficients();
}

std::string CPolynome::TexteBrut() const {
    std::string s = a[0]->Texte(false);
    for (size_t i = 1; i < a.size(); ++i) {
        s += " + (" + a[i]->Texte(false) + ") " + variable->Notation() + "^" +
             platform::TexteEntier(static_cast<long long>(i));
        platform::Cede();
    }
    return s;
}

int CPolynome::Degre() const { return static_cast<int>(a.size()) - 1; }

bool CPolynome::EstNul(int degre) const { return a[static_cast<size_t>(degre)]->EstLeNombre(0.0); }

void CPolynome::VerificationCoefficients() {
    while (a.size() > 1 && a.back()->EstLeNombre(0.0)) {
        a.pop_back();
        platform::Cede();
    }
}

bool CPolynome::EstIdentiquementNul() const { return Degre() == 0 && EstNul(0); }

int CPolynome::PariteDesDegresDesTermes() const {
    const int n = Degre();
    if (n == 0 && EstNul(0)) return 3;
    for (int i = n - 1; i >= 0; i -= 2) {
        if (!EstNul(i)) return 0;
        platform::Cede();
    }
    return n % 2 == 0 ? 1 : 2;
}

void CPolynome::ChangerDeSigne() {
    // The coefficients are the trees of forms (a long one negated in one pass).
    for (auto& c : a) {
        c = ExpOpposeeSommeLongue(c->Clone());
        platform::Cede();
    }
}

PExpAlg CPolynome::ExpAlgPolynome() const {
    // The coefficients may be long: their copies look at the user's stop.
    PExpAlg r = a[0]->CloneParPas();
    PExpAlg w = ExpNombre(1.0);
    PExpAlg l = Noeud(variable);
    for (size_t i = 1; i < a.size(); ++i) {
        w = ExpProduit(w->Clone(), l->Clone());
        r = ExpSomme(std::move(r), ExpProduit(a[i]->CloneParPas(), w->Clone()));
        platform::Cede();
    }
    return r;
}

PExpAlg CPolynome::Coefficient(int degre) const {
    if (degre < 0 || degre > Degre()) return nullptr;
    // A coefficient may be long: its copy looks at the user's stop.
    return a[static_cast<size_t>(degre)]->CloneParPas();
}

bool CPolynome::PolynomeTypeAx() const { return Degre() == 1 && EstNul(0) && !EstNul(1); }

bool CPolynome::PolynomeTypeAxCarre() const {
    return Degre() == 2 && EstNul(0) && EstNul(1) && !EstNul(2);
}

bool CPolynome::PolynomeTypeUnMoinsXcarre() const {
    if (Degre() != 2 || !EstNul(1) || EstNul(0) || EstNul(2)) return false;
    const std::string s0 = a[0]->SigneDeLaValeurNumerique();
    const std::string s2 = a[2]->SigneDeLaValeurNumerique();
    return s0 != "?" && s2 != "?" && s0 != s2;
}

PPolynomeACoefficientsNumeriques CPolynome::PolynomeNumerique() const {
    auto p = std::make_shared<CPolynomeACoefficientsNumeriques>(variable);
    CodeErreurExpAlg premiereErreur = 1;
    for (size_t i = 0; i < a.size(); ++i) {
        errExp = 1;
        const double v = a[i]->ValeurNumerique();
        // A failed evaluation counts as 0; the first failure is the one reported.
        if (errExp != 1) {
            if (premiereErreur == 1) premiereErreur = errExp;
        } else {
            p->AjouterAuTermeDeDegre(v, static_cast<int>(i));
        }
        platform::Cede();
    }
    errExp = premiereErreur;
    return p;
}
