// Questions asked of a form: the literals it holds and their degrees, its numeric
// value, nullity, and how complicated it is.
#include "algebra/CFormePolynomiale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include "algebra/CFormePolynomialeInterne.h"
#include "algebra/CFormesDeBalayage.h"
#include "algebra/CLitteral.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

using namespace CFormePolynomialeInterne;

namespace {

// The numeric application of a large form looks at the user's stop (and yields) once
// every so many terms: a term costs a few multiplications, a look the clock and more.
constexpr unsigned kTermesEntreDeuxRegards = 256;

// The positions of a literal among a form's variables (k) and its factors (f): their
// counts when it is not there.
struct Positions {
    size_t k, f;
};
Positions PositionsDuLitteral(const CFormePolynomiale& forme, const CLitteral* litteral) {
    const size_t nv = forme.x.size(), nf = forme.facteur.size();
    Positions r{nv, nf};
    for (size_t i = 0; i < nv && r.k == nv; ++i)
        if (forme.x[i].get() == litteral) r.k = i;
    for (size_t i = 0; i < nf && r.f == nf; ++i)
        if (forme.facteur[i].get() == litteral) r.f = i;
    return r;
}

// A term's share of the sum of the terms and of its derivative: `autres` is its
// coefficient times the powers of the variables other than the literal, e the
// literal's exponent in it, vk the literal's value (read only when e is not 0). The
// sum itself is needed only when the literal is also a factor.
void AjouterPartDuTerme(double autres, int32_t e, const double* vk, bool sommeUtile, double& somme,
                        double& deriveeSomme) {
    if (e == 0) {
        somme += autres;
        return;
    }
    const double moinsUn = e == 1 ? 1.0 : std::pow(*vk, static_cast<double>(e - 1));
    if (sommeUtile) somme += autres * moinsUn * *vk;
    deriveeSomme += autres * static_cast<double>(e) * moinsUn;
}

// The form's derivative from the sum of its terms and the sum's derivative, with the
// factored part and its derivative, factor by factor: (u v)' = u' v + u v'.
double DeriveeAvecFacteurs(const CFormePolynomiale& forme, size_t f, bool sommeUtile, double somme,
                           double deriveeSomme) {
    double produit = 1.0, deriveeProduit = 0.0;
    for (size_t i = 0; i < forme.facteur.size(); ++i) {
        const double v = forme.facteur[i]->valeur;
        const double e = static_cast<double>(forme.exposantFacteur[i]);
        const double q = std::pow(v, e);
        const double dq = i == f ? e * std::pow(v, e - 1) : 0.0;
        deriveeProduit = deriveeProduit * q + produit * dq;
        produit *= q;
    }
    return (sommeUtile ? deriveeProduit * somme : 0.0) + produit * deriveeSomme;
}

} // namespace

// ================================================================== queries

int CFormePolynomiale::IndexDeFacteur(const CLitteral* litteral) const {
    for (size_t i = 0; i < facteur.size(); ++i) {
        platform::Cede();
        if (facteur[i].get() == litteral) return static_cast<int>(i) + 1;
    }
    return 0;
}

bool CFormePolynomiale::ContientLeLitteral(const CLitteral* litteral) const {
    if (IndexDeFacteur(litteral) > 0) return true;
    const int i = IndexDeVariable(litteral);
    return i > 0 && Degre(i) >= 1;
}

int32_t CFormePolynomiale::DegreDeLaVariable(const CLitteral* litteral) const {
    int32_t degre = 0;
    const int f = IndexDeFacteur(litteral);
    if (f > 0) degre = exposantFacteur[Z(f)];
    const int i = IndexDeVariable(litteral);
    if (i > 0) {
        int32_t m = 0;
        for (const CTermeFP& terme : t) {
            platform::CedeParPas();
            m = std::max(m, terme.P(i));
        }
        degre += m;
    }
    return degre;
}

bool CFormePolynomiale::EstUneFPIdentiquementNulle() const {
    for (const CTermeFP& terme : t) {
        platform::CedeParPas();
        if (terme.v != 0.0) return false;
    }
    return true;
}

CFormePolynomiale::Memoire::Memoire() = default;
CFormePolynomiale::Memoire::Memoire(const Memoire&) {}
CFormePolynomiale::Memoire::~Memoire() = default;

void CFormePolynomiale::MemoriserValeur() const {
    if (!memoire_.p) memoire_.p = std::make_unique<MemoireValeur>();
}

void CFormePolynomiale::OublierValeur() { memoire_.p.reset(); }

double CFormePolynomiale::ValeurNumerique() const {
    // Inside a sweep, a long form that it has read takes its value from the reading.
    if (CFormesDeBalayage* balayage = CFormesDeBalayage::EnCours()) {
        double v;
        if (balayage->ValeurDe(*this, v)) return v;
    }
    return ValeurAuxValeursDesLitteraux(
        [this](const double* valeurs, const double* valeursFacteurs) { return Valeur(valeurs, valeursFacteurs); });
}

double CFormePolynomiale::ValeurAuxValeursDesLitteraux(
    const std::function<double(const double* valeurs, const double* valeursFacteurs)>& calcul) const {
    // The literals' values read once, not once per term: the variables', then the
    // factors'.
    const size_t nv = x.size(), nf = facteur.size();
    double valeursFixes[2 * CExposantsFP::kInterne];
    std::vector<double> valeursLongues;
    double* valeurs = valeursFixes;
    if (nv + nf > 2 * CExposantsFP::kInterne) {
        valeursLongues.resize(nv + nf);
        valeurs = valeursLongues.data();
    }
    for (size_t i = 0; i < nv; ++i) valeurs[i] = x[i]->valeur;
    for (size_t i = 0; i < nf; ++i) valeurs[nv + i] = facteur[i]->valeur;
    MemoireValeur* m = memoire_.p.get();
    if (!m) return calcul(valeurs, valeurs + nv);
    const size_t octets = (nv + nf) * sizeof(double);
    {
        std::lock_guard<std::mutex> verrou(m->verrou);
        if (m->valide && m->valeurs.size() == nv + nf && std::memcmp(m->valeurs.data(), valeurs, octets) == 0)
            return m->valeur;
    }
    const double v = calcul(valeurs, valeurs + nv);
    std::lock_guard<std::mutex> verrou(m->verrou);
    m->valeurs.assign(valeurs, valeurs + nv + nf);
    m->valeur = v;
    m->valide = true;
    return v;
}

double CFormePolynomiale::Valeur(const double* valeurs, const double* valeursFacteurs) const {
    const size_t nv = x.size();
    // (On the stack of this call: a yield in the loop may evaluate other forms.)
    const Puissances puissance(d, nv, valeurs);
    double somme = 0.0;
    unsigned termes = 0;
    for (const CTermeFP& terme : t) {
        if (++termes % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
        double valeur = terme.v;
        const int32_t* p = terme.p.data();
        for (size_t i = 0; i < nv; ++i) {
            // pow(v, 1) is v itself: most exponents are 1.
            if (p[i] == 1) valeur = valeur * valeurs[i];
            else if (p[i] != 0) valeur = valeur * puissance(i, p[i]);
        }
        somme = somme + valeur;
    }
    double produit = 1.0;
    for (size_t i = 0; i < facteur.size(); ++i)
        produit = produit * std::pow(valeursFacteurs[i], static_cast<double>(exposantFacteur[i]));
    return produit * somme;
}

CFormePolynomiale::FormeNumerique::FormeNumerique(std::shared_ptr<const CFormePolynomiale> forme)
    : forme_(std::move(forme)) {
    const size_t nv = forme_->x.size();
    coefficients_.reserve(forme_->t.size());
    fin_.reserve(forme_->t.size());
    bool positifs = true, negatifs = true;
    unsigned termes = 0;
    for (const CTermeFP& terme : forme_->t) {
        coefficients_.push_back(terme.v);
        positifs = positifs && terme.v > 0;
        negatifs = negatifs && terme.v < 0;
        for (size_t i = 0; i < nv; ++i)
            if (terme.p[i] != 0) variables_.emplace_back(static_cast<uint32_t>(i), terme.p[i]);
        fin_.push_back(static_cast<uint32_t>(variables_.size()));
        // Made from a reading of a large circuit (a graph's sweep): as long as a value.
        if (++termes % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
    }
    unSeulSigne_ = !coefficients_.empty() && (positifs || negatifs);
}

double CFormePolynomiale::FormeNumerique::Valeur() const {
    // ValeurNumerique with the form's kept value.
    return forme_->ValeurAuxValeursDesLitteraux(
        [this](const double* valeurs, const double* valeursFacteurs) { return Calculer(valeurs, valeursFacteurs); });
}

double CFormePolynomiale::FormeNumerique::Calculer(const double* valeurs, const double* valeursFacteurs) const {
    // Valeur's own arithmetic (the powers of 2 and more computed once each, the terms'
    // products in the order of the variables, the sum in the order of the terms), over
    // the variables that each term holds only.
    const Puissances puissance(forme_->d, forme_->x.size(), valeurs);
    double somme = 0.0;
    unsigned termes = 0;
    size_t j = 0;
    const auto* v = variables_.data();
    for (size_t k = 0; k < coefficients_.size(); ++k) {
        if (++termes % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
        double valeur = coefficients_[k];
        for (const size_t fin = fin_[k]; j < fin; ++j) {
            if (v[j].second == 1) valeur = valeur * valeurs[v[j].first];
            else valeur = valeur * puissance(v[j].first, v[j].second);
        }
        somme = somme + valeur;
    }
    const auto& exposantFacteur = forme_->exposantFacteur;
    double produit = 1.0;
    for (size_t i = 0; i < forme_->facteur.size(); ++i)
        produit = produit * std::pow(valeursFacteurs[i], static_cast<double>(exposantFacteur[i]));
    return produit * somme;
}

double CFormePolynomiale::FormeNumerique::DeriveePartielle(const CLitteral* litteral) const {
    // DeriveePartielle's own arithmetic, over the terms that hold the literal (the
    // others add nothing to the derivative) and the variables each holds.
    const auto& x = forme_->x;
    const size_t nv = x.size();
    const auto [k, f] = PositionsDuLitteral(*forme_, litteral);
    if (k == nv && f == forme_->facteur.size()) return 0.0;
    const bool sommeUtile = f < forme_->facteur.size();
    if (!sommeUtile && litteralDerive_ != litteral) {
        termesDerives_.clear();
        for (size_t t = 0; t < coefficients_.size(); ++t)
            for (size_t j = t ? fin_[t - 1] : 0; j < fin_[t]; ++j)
                if (variables_[j].first == k) {
                    termesDerives_.push_back(static_cast<uint32_t>(t));
                    break;
                }
        litteralDerive_ = litteral;
    }
    std::vector<double> valeurs(nv);
    for (size_t i = 0; i < nv; ++i) valeurs[i] = x[i]->valeur;
    double somme = 0.0, deriveeSomme = 0.0;
    unsigned termes = 0;
    auto terme = [&](size_t t) {
        if (++termes % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
        int32_t e = 0;
        double autres = coefficients_[t];
        for (size_t j = t ? fin_[t - 1] : 0; j < fin_[t]; ++j) {
            const auto [i, ei] = variables_[j];
            if (i == k) {
                e = ei;
                continue;
            }
            autres = ei == 1 ? autres * valeurs[i] : autres * std::pow(valeurs[i], static_cast<double>(ei));
        }
        AjouterPartDuTerme(autres, e, valeurs.data() + k, sommeUtile, somme, deriveeSomme);
    };
    if (sommeUtile)
        for (size_t t = 0; t < coefficients_.size(); ++t) terme(t);
    else
        for (uint32_t t : termesDerives_) terme(t);
    return DeriveeAvecFacteurs(*forme_, f, sommeUtile, somme, deriveeSomme);
}

bool CFormePolynomiale::FormeNumerique::NonNulleParLesSignes() const {
    if (!unSeulSigne_) return false;
    for (const auto& l : forme_->x)
        if (!(l->valeur > 0)) return false;
    const auto& facteur = forme_->facteur;
    double produit = 1.0;
    for (size_t i = 0; i < facteur.size(); ++i) {
        if (!(facteur[i]->valeur > 0)) return false;
        produit = produit * std::pow(facteur[i]->valeur, static_cast<double>(forme_->exposantFacteur[i]));
    }
    // Every term of the sum has the sign of the first or is 0: the sum, whatever its
    // rounding, is at least as far from 0 as the first term, and so is its product by
    // the factored part.
    double valeur = coefficients_[0];
    for (size_t j = 0; j < fin_[0]; ++j)
        valeur = valeur * std::pow(forme_->x[variables_[j].first]->valeur, static_cast<double>(variables_[j].second));
    return produit * valeur != 0.0;
}

double CFormePolynomiale::DeriveePartielle(const CLitteral* litteral) const {
    const size_t nv = x.size();
    const auto [k, f] = PositionsDuLitteral(*this, litteral);
    if (k == nv && f == facteur.size()) return 0.0;
    std::vector<double> valeurs(nv);
    for (size_t i = 0; i < nv; ++i) valeurs[i] = x[i]->valeur;
    // The sum of the terms and its derivative: in each term that holds the literal,
    // e v^(e-1) times the product of the other variables' powers.
    const bool sommeUtile = f < facteur.size();
    double somme = 0.0, deriveeSomme = 0.0;
    unsigned termes = 0;
    for (const CTermeFP& terme : t) {
        if (++termes % kTermesEntreDeuxRegards == 0) platform::CederOuArreter();
        const int32_t* p = terme.p.data();
        const int32_t e = k < nv ? p[k] : 0;
        if (e == 0 && !sommeUtile) continue;
        double autres = terme.v;
        for (size_t i = 0; i < nv; ++i) {
            if (i == k || p[i] == 0) continue;
            autres = p[i] == 1 ? autres * valeurs[i] : autres * std::pow(valeurs[i], static_cast<double>(p[i]));
        }
        AjouterPartDuTerme(autres, e, valeurs.data() + k, sommeUtile, somme, deriveeSomme);
    }
    return DeriveeAvecFacteurs(*this, f, sommeUtile, somme, deriveeSomme);
}

bool CFormePolynomiale::TermesNegatifsMajoritaires() const {
    int negatifs = 0;
    for (const CTermeFP& terme : t) {
        platform::CedeParPas();
        if (terme.v < 0.0) ++negatifs;
    }
    return NombreTermes() - negatifs < negatifs;
}

int CFormePolynomiale::NombreDeFacteursPossibles() const {
    if (estFactorisee) return NombreFacteurs();
    int n = 0;
    for (int i = 1; i <= NombreVariables(); ++i) {
        platform::Cede();
        int32_t e = 0;
        if (VariableFactorisable(i, e)) ++n;
    }
    return n;
}

bool CFormePolynomiale::EstPlusCompliqueeQue(const CFormePolynomiale& autre) const {
    if (NombreTermes() > autre.NombreTermes()) return true;
    if (NombreTermes() < autre.NombreTermes()) return false;
    const int fA = NombreDeFacteursPossibles();
    if (fA == 0) return false;
    return autre.NombreDeFacteursPossibles() < fA;
}

void CFormePolynomiale::SuppressionVarsDegre0DansFPDeveloppee() {
    for (int i = NombreVariables(); i >= 1; --i) {
        platform::Cede();
        if (Degre(i) == 0) EnleverVariable(i);
    }
}
