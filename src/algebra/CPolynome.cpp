#include "algebra/CPolynome.h"

#include <cmath>
#include <utility>
#include <vector>

#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionFP.h"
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

PPolynome CPolynome::NouveauPolynomePartage(CLitteralPtr variable, std::shared_ptr<const CFormePolynomiale> forme) {
    if (!variable) return nullptr;
    auto p = std::make_shared<CPolynome>(std::move(variable));
    if (!forme) return p;
    if (forme->NombreTermes() < termesDifferes) {
        p->Initialisation(*forme);
    } else {
        const CFormePolynomiale& f = *forme;
        p->Lecture(f, std::move(forme));
    }
    return p;
}

void CPolynome::Initialisation(const CFormePolynomiale& forme) { Lecture(forme, nullptr); }

namespace {

// The tree of one term of an expanded form, the variable at position k left out, as the
// product builder makes it from the coefficient and the factors one at a time: the
// number (left out when it is 1) and the literals and powers of literals, distinct, put
// in canonical order at once. `noeuds` holds the literal node of each variable.
PExpAlg Monome(const CTermeFP& terme, int k, const std::vector<PExpAlg>& noeuds, std::vector<PExpAlg>& facteurs) {
    facteurs.clear();
    const int nv = static_cast<int>(noeuds.size());
    for (int j = 1; j <= nv; ++j) {
        if (j == k) continue;
        const int32_t e = terme.P(j);
        if (e == 1) {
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
    return c;
}

// The coefficient's tree from its terms' trees, as the reading sums them.
PExpAlg Somme(std::vector<PExpAlg>& t) {
    if (t.empty()) return ExpNombre(0.0);
    if (t.size() == 1) {
        t[0]->estClassee = false;
        return std::move(t[0]);
    }
    return ExpSigma(t);
}

// The literal node of each variable of the form but the one at position k.
std::vector<PExpAlg> NoeudsDesVariables(const CFormePolynomiale& f, int k) {
    const int nv = f.NombreVariables();
    std::vector<PExpAlg> noeuds(static_cast<size_t>(nv));
    for (int j = 1; j <= nv; ++j)
        if (j != k) noeuds[static_cast<size_t>(j - 1)] = Noeud(f.Variable(j));
    return noeuds;
}

} // namespace

void CPolynome::Lecture(const CFormePolynomiale& forme, std::shared_ptr<const CFormePolynomiale> tenue) {
    {
        std::lock_guard<std::mutex> verrou(verrouSignes_);
        signes_.clear();
    }
    forme_.reset();
    indice_ = 0;
    oppositions_ = 0;
    const int32_t d = forme.DegreDeLaVariable(variable.get());
    if (d == 0) {
        if (tenue && !forme.EstUneFPIdentiquementNulle()) {
            forme_ = std::move(tenue);
            a.assign(1, nullptr);
            return;
        }
        PExpAlg c = forme.ExpAlgFP();
        CAssertion::CodeCorrect(c != nullptr, CodeAssertion::kPrecondition);
        a.assign(1, std::move(c));
        return;
    }
    PFormePolynomiale copie;
    const CFormePolynomiale& f = forme.FormeDeveloppee(copie);
    const int k = f.IndexDeVariable(variable.get());
    CAssertion::CodeCorrect(k != 0, "2102081");
    if (tenue) {
        // The degrees that have terms are read from the form when asked for.
        std::vector<bool> present(static_cast<size_t>(d) + 1, false);
        for (const CTermeFP& terme : f.t) present[static_cast<size_t>(terme.P(k))] = true;
        a.clear();
        for (const bool p : present) a.push_back(p ? nullptr : ExpNombre(0.0));
        forme_ = copie ? std::shared_ptr<const CFormePolynomiale>(std::move(copie)) : std::move(tenue);
        indice_ = k;
        VerificationCoefficients();
        return;
    }
    // Each degree's terms are gathered, then summed once: a sum built a term at a time
    // orders and gathers all it holds at each step, which grows with the square of a
    // long coefficient. The terms of one degree are distinct monomials of the other
    // variables, so the one sum is the one the steps would give.
    std::vector<std::vector<PExpAlg>> termes(static_cast<size_t>(d) + 1);
    // The literal node of each variable, made once and copied.
    const std::vector<PExpAlg> noeuds = NoeudsDesVariables(f, k);
    std::vector<PExpAlg> facteurs;
    for (const CTermeFP& terme : f.t) {
        termes[static_cast<size_t>(terme.P(k))].push_back(Monome(terme, k, noeuds, facteurs));
        platform::CederOuArreter();
    }
    a.clear();
    for (auto& t : termes) {
        a.push_back(Somme(t));
        t.clear();
    }
    VerificationCoefficients();
}

PExpAlg CPolynome::ArbreLu(int degre) const {
    if (indice_ == 0) {
        PExpAlg c = forme_->ExpAlgFP();
        CAssertion::CodeCorrect(c != nullptr, CodeAssertion::kPrecondition);
        return c;
    }
    const CFormePolynomiale& f = *forme_;
    const std::vector<PExpAlg> noeuds = NoeudsDesVariables(f, indice_);
    std::vector<PExpAlg> termes, facteurs;
    for (const CTermeFP& terme : f.t) {
        if (terme.P(indice_) != degre) continue;
        termes.push_back(Monome(terme, indice_, noeuds, facteurs));
        platform::CederOuArreter();
    }
    return Somme(termes);
}

PExpAlg CPolynome::Arbre(int degre) const {
    const PExpAlg& c = a[static_cast<size_t>(degre)];
    if (c) return c;
    PExpAlg r = ArbreLu(degre);
    for (int k = 0; k < oppositions_; ++k) {
        r = ExpOpposeeSommeLongue(std::move(r));
        platform::Cede();
    }
    // As the copy of a kept tree leaves it.
    errExp = 1;
    return r;
}

bool CPolynome::CoefficientDansLaForme(int degre) const {
    return degre >= 0 && degre <= Degre() && !a[static_cast<size_t>(degre)];
}

int64_t CPolynome::TermesTenus() const { return forme_ ? forme_->NombreTermes() : 0; }

namespace {

// The sign of a literal's value as the engine tells it: '+' or '?'.
char SigneDuLitteral(const CLitteralPtr& l) {
    const PExpAlg n = l ? ExpLitteral(l) : nullptr;
    return n ? n->SigneDeLaValeurNumerique()[0] : '?';
}

char Oppose(char s) { return s == '+' ? '-' : (s == '-' ? '+' : s); }

} // namespace

std::vector<double> CPolynome::ValeursDansLaForme() const {
    std::vector<double> v(a.size(), 0.0);
    // A form that holds the variable is kept expanded (Lecture): it has no factored part.
    const CFormePolynomiale& f = *forme_;
    if (indice_ == 0) {
        v[0] = f.ValeurNumerique();
    } else {
        const int nv = f.NombreVariables();
        std::vector<double> x(static_cast<size_t>(nv));
        for (int j = 1; j <= nv; ++j) x[static_cast<size_t>(j - 1)] = f.Variable(j)->valeur;
        unsigned termes = 0;
        for (const CTermeFP& t : f.t) {
            if (++termes % 4096 == 0) platform::CederOuArreter();
            double m = t.v;
            for (int j = 1; j <= nv; ++j) {
                const int32_t e = t.P(j);
                if (j == indice_ || e == 0) continue;
                const double xj = x[static_cast<size_t>(j - 1)];
                m = m * (e == 1 ? xj : std::pow(xj, static_cast<double>(e)));
            }
            const auto d = static_cast<size_t>(t.P(indice_));
            if (d < v.size()) v[d] = v[d] + m;
        }
    }
    if (oppositions_ % 2 == 1)
        for (double& c : v) c = -c;
    return v;
}

char CPolynome::SigneDesTermes(int degre) const {
    const CFormePolynomiale& f = *forme_;
    const int nv = f.NombreVariables();
    std::vector<char> signes(static_cast<size_t>(nv));
    for (int j = 1; j <= nv; ++j) signes[static_cast<size_t>(j - 1)] = SigneDuLitteral(f.Variable(j));
    char commun = 0;
    unsigned termes = 0;
    for (const CTermeFP& t : f.t) {
        if (++termes % 4096 == 0) platform::CederOuArreter();
        if (indice_ > 0 && t.P(indice_) != degre) continue;
        char c = t.v < 0 ? '-' : '+';
        for (int j = 1; j <= nv; ++j) {
            const int32_t e = t.P(j);
            // An even power is never negative.
            if (j == indice_ || e % 2 == 0) continue;
            const char sj = signes[static_cast<size_t>(j - 1)];
            if (sj == '?') return '?';
            if (sj == '-') c = Oppose(c);
        }
        if (commun == 0) commun = c;
        else if (commun != c) return '?';
    }
    if (commun == 0) return '?';
    for (size_t i = 0; i < f.facteur.size(); ++i) {
        if (f.exposantFacteur[i] % 2 == 0) continue;
        const char sf = SigneDuLitteral(f.facteur[i]);
        if (sf == '?') return '?';
        if (sf == '-') commun = Oppose(commun);
    }
    return oppositions_ % 2 == 1 ? Oppose(commun) : commun;
}

std::string CPolynome::SigneDansLaForme(int degre) const {
    {
        std::lock_guard<std::mutex> verrou(verrouSignes_);
        if (signes_.size() < a.size()) signes_.resize(a.size());
        const SigneLu& lu = signes_[static_cast<size_t>(degre)];
        if (lu.oppositions == oppositions_) return lu.signe;
    }
    const char parLesTermes = SigneDesTermes(degre);
    std::string signe;
    if (parLesTermes != '?') signe = std::string(1, parLesTermes);
    else signe = Arbre(degre)->SigneDeLaValeurNumerique();
    std::lock_guard<std::mutex> verrou(verrouSignes_);
    signes_[static_cast<size_t>(degre)] = SigneLu{oppositions_, signe};
    return signe;
}

double CPolynome::ValeurCoefficient(int degre) const {
    // What was told before stays told: making a tree clears the error. After an error
    // a tree's value is read as the tree gives it then.
    const CodeErreurExpAlg avant = errExp;
    if (avant != 1 || !CoefficientDansLaForme(degre)) {
        const PExpAlg c = Arbre(degre);
        errExp = avant;
        return c->ValeurNumerique();
    }
    // A sum of products of the literals' values: nothing to fail.
    return ValeursDansLaForme()[static_cast<size_t>(degre)];
}

std::string CPolynome::SigneCoefficient(int degre) const {
    if (!CoefficientDansLaForme(degre)) return Arbre(degre)->SigneDeLaValeurNumerique();
    std::string s = SigneDansLaForme(degre);
    // As making its tree leaves it.
    errExp = 1;
    return s;
}

double CPolynome::ValeurEtSigneCoefficient(int degre, std::string& signe) const {
    const CodeErreurExpAlg avant = errExp;
    signe = SigneCoefficient(degre);
    errExp = avant;
    return ValeurCoefficient(degre);
}

PFormePolynomiale CPolynome::FormeCoefficient(int degre) const {
    if (degre < 0 || degre > Degre()) return nullptr;
    const PExpAlg& c = a[static_cast<size_t>(degre)];
    PFormePolynomiale forme;
    if (c) {
        // The expanded form of the tree (a polynomial tree).
        CFractionFP fraction(*c);
        CAssertion::CodeCorrect(fraction.num && !fraction.den, CodeAssertion::kPrecondition);
        forme = fraction.num->Clone();
        forme->Developper();
        return forme;
    }
    if (indice_ == 0) {
        forme = forme_->Clone();
        forme->Developper();
    } else {
        // The terms of that degree, the variable's exponent taken to 0 and the variable
        // out of the form.
        const CFormePolynomiale& f = *forme_;
        forme = std::make_shared<CFormePolynomiale>();
        forme->x = f.x;
        for (const CTermeFP& terme : f.t) {
            if (terme.P(indice_) != degre) continue;
            CTermeFP copie = terme;
            copie.P(indice_) = 0;
            forme->t.push_back(std::move(copie));
            platform::CederOuArreter();
        }
        forme->DimDegre();
        forme->ReordonnerTermes();
        forme->EnleverVariable(indice_);
    }
    if (oppositions_ % 2 == 1) forme->ChangerDeSigne();
    return forme;
}

std::string CPolynome::TexteBrut() const {
    std::string s = Arbre(0)->Texte(false);
    for (size_t i = 1; i < a.size(); ++i) {
        s += " + (" + Arbre(static_cast<int>(i))->Texte(false) + ") " + variable->Notation() + "^" +
             platform::TexteEntier(static_cast<long long>(i));
        platform::Cede();
    }
    return s;
}

int CPolynome::Degre() const { return static_cast<int>(a.size()) - 1; }

bool CPolynome::EstNul(int degre) const {
    // A coefficient kept in the form has terms.
    const PExpAlg& c = a[static_cast<size_t>(degre)];
    return c && c->EstLeNombre(0.0);
}

void CPolynome::VerificationCoefficients() {
    while (a.size() > 1 && EstNul(Degre())) {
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
        if (!c) continue;
        c = ExpOpposeeSommeLongue(c->Clone());
        platform::Cede();
    }
    // Those kept in the form change sign as they are made.
    if (forme_) ++oppositions_;
}

PExpAlg CPolynome::ExpAlgPolynome() const {
    // The coefficients may be long: their copies look at the user's stop.
    PExpAlg r = Coefficient(0);
    PExpAlg w = ExpNombre(1.0);
    PExpAlg l = Noeud(variable);
    for (size_t i = 1; i < a.size(); ++i) {
        w = ExpProduit(w->Clone(), l->Clone());
        r = ExpSomme(std::move(r), ExpProduit(Coefficient(static_cast<int>(i)), w->Clone()));
        platform::Cede();
    }
    return r;
}

PExpAlg CPolynome::Coefficient(int degre) const {
    if (degre < 0 || degre > Degre()) return nullptr;
    // A coefficient may be long: its copy looks at the user's stop.
    const PExpAlg& c = a[static_cast<size_t>(degre)];
    return c ? c->CloneParPas() : Arbre(degre);
}

bool CPolynome::PolynomeTypeAx() const { return Degre() == 1 && EstNul(0) && !EstNul(1); }

bool CPolynome::PolynomeTypeAxCarre() const {
    return Degre() == 2 && EstNul(0) && EstNul(1) && !EstNul(2);
}

bool CPolynome::PolynomeTypeUnMoinsXcarre() const {
    if (Degre() != 2 || !EstNul(1) || EstNul(0) || EstNul(2)) return false;
    const std::string s0 = SigneCoefficient(0);
    const std::string s2 = SigneCoefficient(2);
    return s0 != "?" && s2 != "?" && s0 != s2;
}

PPolynomeACoefficientsNumeriques CPolynome::PolynomeNumerique() const {
    auto p = std::make_shared<CPolynomeACoefficientsNumeriques>(variable);
    CodeErreurExpAlg premiereErreur = 1;
    // The coefficients kept in the form, valued together in one pass over its terms.
    std::vector<double> dansLaForme;
    for (size_t i = 0; i < a.size(); ++i) {
        errExp = 1;
        double v = 0;
        if (CoefficientDansLaForme(static_cast<int>(i))) {
            if (dansLaForme.empty()) dansLaForme = ValeursDansLaForme();
            v = dansLaForme[i];
        } else {
            const PExpAlg c = Arbre(static_cast<int>(i));
            errExp = 1;
            v = c->ValeurNumerique();
        }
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
