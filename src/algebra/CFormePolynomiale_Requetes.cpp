// Questions asked of a form: the literals it holds and their degrees, its numeric
// value, nullity, and how complicated it is.
#include "algebra/CFormePolynomiale.h"

#include <algorithm>
#include <cmath>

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

double CFormePolynomiale::ValeurNumerique() const {
    // The variables' values read once, not once per term.
    const size_t nv = x.size();
    double valeursFixes[CExposantsFP::kInterne];
    std::vector<double> valeursLongues;
    double* valeurs = valeursFixes;
    if (nv > CExposantsFP::kInterne) {
        valeursLongues.resize(nv);
        valeurs = valeursLongues.data();
    }
    for (size_t i = 0; i < nv; ++i) valeurs[i] = x[i]->valeur;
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
        produit = produit * std::pow(facteur[i]->valeur, static_cast<double>(exposantFacteur[i]));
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
