// The factored part: literals common to every term taken out as factors, put back
// by Developper, and multiplied with another form's factors.
#include "algebra/CFormePolynomiale.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "algebra/CFormePolynomialeInterne.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "platform/Cede.h"

using namespace ModuleExpAlg;
using namespace CFormePolynomialeInterne;

// ================================================================ factoring

bool CFormePolynomiale::VariableFactorisable(int i, int32_t& exposant) const {
    exposant = 0;
    if (t.empty()) return false;
    exposant = t.back().P(i);
    if (exposant == 0) return false;
    if (i == 1) return true;
    for (int k = NombreTermes() - 1; k >= 1; --k) {
        platform::CedeParPas();
        const int32_t e = t[Z(k)].P(i);
        if (e < exposant) {
            exposant = e;
            if (exposant == 0) return false;
        }
    }
    return true;
}

void CFormePolynomiale::FactorisationVariable(int i, int32_t e) {
    for (int k = NombreTermes(); k >= 1; --k) {
        platform::CedeParPas();
        int32_t& p = t[Z(k)].P(i);
        p -= e;
        if (p < 0) ExpAlgErreurFatale(25);
        if (p == 0 && k != NombreTermes() && t[Z(k)].EstUnTermeConstant()) {
            CTermeFP constant = std::move(t[Z(k)]);
            t.erase(t.begin() + (k - 1));
            t.push_back(std::move(constant));
        }
    }
    d[Z(i)] -= e;
    if (d[Z(i)] == 0) EnleverVariable(i);
}

void CFormePolynomiale::FactoriserVariables() {
    if (estFactorisee) return;
    // The variables taken out come in decreasing ID; a factored part already there
    // (a product's) takes them in by merge, so that it stays in decreasing ID.
    CFormePolynomiale sortis;
    // Each variable's exponent in the factor, found on the terms as they are: taking a
    // variable out changes no other variable's exponents, and the term that it leaves
    // constant (then moved last) has exponent 0 in the variables not yet looked at.
    const int nv = NombreVariables();
    std::vector<int32_t> exposants(static_cast<size_t>(nv), 0);
    std::vector<int> sorties;
    for (int i = nv; i >= 1; --i) {
        platform::Cede();
        int32_t e = 0;
        if (VariableFactorisable(i, e)) {
            sortis.facteur.push_back(x[Z(i)]);
            sortis.exposantFacteur.push_back(e);
            exposants[Z(i)] = e;
            sorties.push_back(i);
        }
    }
    if (!sorties.empty()) {
        // Then taken out of every term in one pass, and the variables left at degree 0
        // dropped in another.
        const int n = NombreTermes();
        int constant = 0;
        for (int k = 1; k <= n; ++k) {
            platform::CedeParPas();
            CTermeFP& terme = t[Z(k)];
            bool nul = false;
            for (const int i : sorties) {
                int32_t& p = terme.P(i);
                p -= exposants[Z(i)];
                nul = nul || p == 0;
            }
            if (nul && constant == 0 && terme.EstUnTermeConstant()) constant = k;
        }
        if (constant != 0 && constant != n) {
            CTermeFP c = std::move(t[Z(constant)]);
            t.erase(t.begin() + (constant - 1));
            t.push_back(std::move(c));
        }
        // The positions (from 0, increasing) of the variables left at degree 0.
        std::vector<size_t> enlevees;
        for (int i = 1; i <= nv; ++i) {
            d[Z(i)] -= exposants[Z(i)];
            if (exposants[Z(i)] != 0 && d[Z(i)] == 0) enlevees.push_back(Z(i));
        }
        if (!enlevees.empty()) {
            // Each term's exponents closed up over the dropped ones, run by run.
            for (CTermeFP& terme : t) {
                platform::CedeParPas();
                int32_t* e = terme.p.data();
                const size_t taille = terme.p.size();
                size_t m = 0, debut = 0;
                for (const size_t i : enlevees) {
                    if (i >= taille) break;
                    std::memmove(e + m, e + debut, (i - debut) * sizeof(int32_t));
                    m += i - debut;
                    debut = i + 1;
                }
                if (debut < taille) {
                    std::memmove(e + m, e + debut, (taille - debut) * sizeof(int32_t));
                    m += taille - debut;
                }
                terme.p.resize(m);
            }
            size_t m = 0, prochaine = 0;
            for (size_t i = 0; i < static_cast<size_t>(nv); ++i) {
                if (prochaine < enlevees.size() && enlevees[prochaine] == i) {
                    ++prochaine;
                    continue;
                }
                x[m] = std::move(x[i]);
                d[m] = d[i];
                ++m;
            }
            x.resize(m);
            d.resize(m);
        }
    }
    MultiplierParFacteursDe(sortis);
    estFactorisee = true;
}

const CFormePolynomiale& CFormePolynomiale::FormeDeveloppee(PFormePolynomiale& copie) const {
    if (facteur.empty()) return *this;
    copie = Clone();
    copie->Developper();
    return *copie;
}

void CFormePolynomiale::Developper() {
    const size_t nf = facteur.size();
    for (size_t k = 0; k < nf; ++k) {
        platform::Cede();
        const int32_t e = exposantFacteur[k];
        int q = 0;
        const bool insere = AjouterVariable(facteur[k], q);
        if (!insere) {
            for (CTermeFP& terme : t) terme.P(q) += e;
        } else {
            InsererExposantNul(q);
            for (CTermeFP& terme : t) terme.P(q) = e;
        }
        // A degree is the highest exponent over the terms: none without terms.
        if (!t.empty()) d[Z(q)] += e;
    }
    facteur.clear();
    exposantFacteur.clear();
    estFactorisee = false;
}

void CFormePolynomiale::MultiplierParFacteursDe(const CFormePolynomiale& autre) {
    if (&autre == this) {
        for (int32_t& e : exposantFacteur) e *= 2;
        return;
    }
    const size_t m = autre.facteur.size();
    if (m == 0) return;
    size_t n = facteur.size();
    if (n == 0) {
        facteur = autre.facteur;
        exposantFacteur = autre.exposantFacteur;
        return;
    }
    size_t i = 0, j = 0;
    while (i < n && j < m) {
        platform::Cede();
        const int32_t idRecepteur = facteur[i]->ID;
        const int32_t idAutre = autre.facteur[j]->ID;
        if (idRecepteur == idAutre) {
            exposantFacteur[i] += autre.exposantFacteur[j];
            ++j;
        } else if (idRecepteur < idAutre) {
            facteur.insert(facteur.begin() + static_cast<std::ptrdiff_t>(i), autre.facteur[j]);
            exposantFacteur.insert(exposantFacteur.begin() + static_cast<std::ptrdiff_t>(i),
                                   autre.exposantFacteur[j]);
            ++j;
            ++n;
        }
        ++i;
    }
    for (; j < m; ++j) {
        facteur.push_back(autre.facteur[j]);
        exposantFacteur.push_back(autre.exposantFacteur[j]);
    }
}
