// Questions asked of a form: the literals it holds and their degrees, its numeric
// value, nullity, and how complicated it is.
#include "algebra/CFormePolynomiale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "algebra/CFormePolynomialeInterne.h"
#include "algebra/CLitteral.h"
#include "platform/Cede.h"

using namespace CFormePolynomialeInterne;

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
            platform::Cede();
            m = std::max(m, terme.P(i));
        }
        degre += m;
    }
    return degre;
}

bool CFormePolynomiale::EstUneFPIdentiquementNulle() const {
    for (const CTermeFP& terme : t) {
        platform::Cede();
        if (terme.v != 0.0) return false;
    }
    return true;
}

// The kept value: the values of the variables then of the factors that it was
// computed at, and the value. The lock lets two threads evaluate the same shared form.
struct CFormePolynomiale::MemoireValeur {
    std::mutex verrou;
    bool valide = false;
    std::vector<double> valeurs;
    double valeur = 0.0;
};

CFormePolynomiale::Memoire::Memoire() = default;
CFormePolynomiale::Memoire::Memoire(const Memoire&) {}
CFormePolynomiale::Memoire::~Memoire() = default;

void CFormePolynomiale::MemoriserValeur() const {
    if (!memoire_.p) memoire_.p = std::make_unique<MemoireValeur>();
}

void CFormePolynomiale::OublierValeur() { memoire_.p.reset(); }

double CFormePolynomiale::ValeurNumerique() const {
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
    if (!m) return Valeur(valeurs, valeurs + nv);
    const size_t octets = (nv + nf) * sizeof(double);
    {
        std::lock_guard<std::mutex> verrou(m->verrou);
        if (m->valide && m->valeurs.size() == nv + nf && std::memcmp(m->valeurs.data(), valeurs, octets) == 0)
            return m->valeur;
    }
    const double v = Valeur(valeurs, valeurs + nv);
    std::lock_guard<std::mutex> verrou(m->verrou);
    m->valeurs.assign(valeurs, valeurs + nv + nf);
    m->valeur = v;
    m->valide = true;
    return v;
}

double CFormePolynomiale::Valeur(const double* valeurs, const double* valeursFacteurs) const {
    const size_t nv = x.size();
    double somme = 0.0;
    for (const CTermeFP& terme : t) {
        platform::Cede();
        double valeur = terme.v;
        const int32_t* p = terme.p.data();
        for (size_t i = 0; i < nv; ++i) {
            // pow(v, 1) is v itself: most exponents are 1.
            if (p[i] == 1) valeur = valeur * valeurs[i];
            else if (p[i] != 0) valeur = valeur * std::pow(valeurs[i], static_cast<double>(p[i]));
        }
        somme = somme + valeur;
    }
    double produit = 1.0;
    for (size_t i = 0; i < facteur.size(); ++i) {
        platform::Cede();
        produit = produit * std::pow(valeursFacteurs[i], static_cast<double>(exposantFacteur[i]));
    }
    return produit * somme;
}

bool CFormePolynomiale::TermesNegatifsMajoritaires() const {
    int negatifs = 0;
    for (const CTermeFP& terme : t) {
        platform::Cede();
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
