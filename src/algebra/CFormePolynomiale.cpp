// The form's upkeep: its variables and terms added and removed in order, degrees,
// copy and sign. The rest of its operations are in the CFormePolynomiale_*.cpp
// files, one per family: arithmetic, factoring, queries, j and signs, literals,
// trees and texts.
#include "algebra/CFormePolynomiale.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "algebra/CFormePolynomialeInterne.h"
#include "algebra/CLitteral.h"
#include "platform/Cede.h"

using namespace CFormePolynomialeInterne;

namespace {

// Term order: -1 when a comes first (higher exponent at the first difference),
// 1 when b comes first, 0 for like terms.
int ComparerExposants(const CExposantsFP& a, const CExposantsFP& b) {
    const size_t n = a.size();
    for (size_t k = 0; k < n; ++k) {
        if (a[k] != b[k]) return a[k] > b[k] ? -1 : 1;
    }
    return 0;
}

} // namespace

// =================================================================== upkeep

int CFormePolynomiale::IndexDeVariable(const CLitteral* litteral) const {
    for (size_t i = 0; i < x.size(); ++i) {
        platform::Cede();
        if (x[i].get() == litteral) return static_cast<int>(i) + 1;
    }
    return 0;
}

void CFormePolynomiale::AjouterVariable(const std::shared_ptr<CLitteral>& litteral) {
    int position = 0;
    AjouterVariable(litteral, position);
}

bool CFormePolynomiale::AjouterVariable(const std::shared_ptr<CLitteral>& litteral,
                                        int& position) {
    for (size_t i = 0; i < x.size(); ++i) {
        platform::Cede();
        if (x[i] == litteral) {
            position = static_cast<int>(i) + 1;
            return false;
        }
        if (litteral->ID < x[i]->ID) {
            x.insert(x.begin() + static_cast<std::ptrdiff_t>(i), litteral);
            position = static_cast<int>(i) + 1;
            return true;
        }
    }
    x.push_back(litteral);
    position = static_cast<int>(x.size());
    return true;
}

void CFormePolynomiale::AjouterVariablesDuProduit(const CExpAlg& produit) {
    std::vector<std::shared_ptr<CLitteral>> litteraux, bases;
    for (const auto& f : produit.operande) {
        platform::CedeParPas();
        if (f->EstUnLitteral()) {
            litteraux.push_back(f->litteral);
        } else if (f->EstOperation(OperateurExpAlg::kPuissance) && !f->operande.empty() &&
                   f->operande[0]->EstUnLitteral()) {
            bases.push_back(f->operande[0]->litteral);
        }
    }
    // The product's literals, merged by ID (both lists are in increasing ID).
    std::vector<std::shared_ptr<CLitteral>> produitLits;
    produitLits.reserve(litteraux.size() + bases.size());
    size_t i = 0, j = 0;
    while (i < litteraux.size() && j < bases.size()) {
        platform::Cede();
        if (litteraux[i]->ID < bases[j]->ID) produitLits.push_back(litteraux[i++]);
        else produitLits.push_back(bases[j++]);
    }
    while (i < litteraux.size()) produitLits.push_back(litteraux[i++]);
    while (j < bases.size()) produitLits.push_back(bases[j++]);

    // Union with the old variables, an old variable kept for an equal ID.
    std::vector<std::shared_ptr<CLitteral>> anciens;
    anciens.swap(x);
    x.reserve(anciens.size() + produitLits.size());
    i = 0;
    j = 0;
    while (i < produitLits.size() && j < anciens.size()) {
        platform::Cede();
        if (produitLits[i]->ID < anciens[j]->ID) {
            x.push_back(produitLits[i++]);
        } else if (anciens[j]->ID < produitLits[i]->ID) {
            x.push_back(anciens[j++]);
        } else {
            x.push_back(anciens[j++]);
            ++i;
        }
    }
    while (i < produitLits.size()) x.push_back(produitLits[i++]);
    while (j < anciens.size()) x.push_back(anciens[j++]);
}

void CFormePolynomiale::AjouterTerme(CTermeFP terme) { AjouterTermeApres(std::move(terme), 0); }

int CFormePolynomiale::AjouterTermeApres(CTermeFP terme, int apres) {
    platform::CedeParPas();
    int lo = std::max(apres, 0);
    int hi = NombreTermes() + 1;
    while (lo + 1 < hi) {
        const int mid = (lo + hi) / 2;
        CTermeFP& m = t[Z(mid)];
        const int c = ComparerExposants(m.p, terme.p);
        if (c == 0) {
            m.v += terme.v;
            if (m.v == 0.0) EnleverTerme(mid);
            return mid - 1;
        }
        // c < 0: the term at mid has the higher exponent and comes first.
        if (c > 0) hi = mid;
        else lo = mid;
    }
    const size_t n = std::min(d.size(), terme.p.size());
    for (size_t i = 0; i < n; ++i)
        if (d[i] < terme.p[i]) d[i] = terme.p[i];
    t.insert(t.begin() + (hi - 1), std::move(terme));
    return hi;
}

void CFormePolynomiale::DimDegre() { d.resize(x.size(), 0); }

void CFormePolynomiale::EnleverTerme(int position) {
    CTermeFP enleve = std::move(t[Z(position)]);
    t.erase(t.begin() + (position - 1));
    for (int j = static_cast<int>(std::min(d.size(), enleve.p.size())); j >= 1; --j) {
        platform::Cede();
        if (d[Z(j)] > enleve.P(j)) continue;
        int32_t m = 0;
        for (const CTermeFP& terme : t) m = std::max(m, terme.P(j));
        d[Z(j)] = m;
    }
}

void CFormePolynomiale::EnleverVariable(int position) {
    for (CTermeFP& terme : t) {
        platform::CedeParPas();
        terme.p.erase(terme.p.begin() + (position - 1));
    }
    x.erase(x.begin() + (position - 1));
    d.erase(d.begin() + (position - 1));
}

PFormePolynomiale CFormePolynomiale::Clone() const {
    PFormePolynomiale c(new CFormePolynomiale(*this));
    c->estFactorisee = false;
    return c;
}

PFormePolynomiale CFormePolynomiale::Copie() const { return PFormePolynomiale(new CFormePolynomiale(*this)); }

PFormePolynomiale FormeModifiable(PFormePolynomialePartagee forme) {
    if (!forme) return nullptr;
    if (forme.use_count() == 1) {
        // The last handle: what other threads did through theirs happened before.
        std::atomic_thread_fence(std::memory_order_acquire);
        // Every form is made non-const; only the handle was. The caller is about to
        // change it: a kept value would outlive its terms.
        PFormePolynomiale f = std::const_pointer_cast<CFormePolynomiale>(std::move(forme));
        f->OublierValeur();
        return f;
    }
    return forme->Copie();
}

void CFormePolynomiale::Reset() {
    x.clear();
    d.clear();
    t.clear();
    facteur.clear();
    exposantFacteur.clear();
}

void CFormePolynomiale::ChangerDeSigne() {
    for (CTermeFP& terme : t) {
        platform::CedeParPas();
        terme.v = -terme.v;
    }
}

void CFormePolynomiale::MultiplierParNombreNonNul(double k) {
    for (CTermeFP& terme : t) {
        platform::CedeParPas();
        terme.v = terme.v * k;
    }
}

bool CFormePolynomiale::EstUneFPNombre(double& valeur) const {
    if (!x.empty() || t.size() != 1 || !facteur.empty()) return false;
    valeur = t.front().v;
    return true;
}

void CFormePolynomiale::InsererExposantNul(int q) {
    const auto pos = static_cast<std::ptrdiff_t>(q - 1);
    if (static_cast<size_t>(q) > d.size()) d.push_back(0);
    else d.insert(d.begin() + pos, 0);
    for (CTermeFP& terme : t) {
        platform::CedeParPas();
        if (static_cast<size_t>(q) > terme.p.size()) terme.p.push_back(0);
        else terme.p.insert(terme.p.begin() + pos, 0);
    }
}

void CFormePolynomiale::ReordonnerTermes() {
    // Terms already in strict order (a change that kept it: the powers of j of a form
    // that has none above 1) are left as the sort and the merge would leave them.
    bool enOrdre = true;
    for (size_t k = 1; k < t.size() && enOrdre; ++k) {
        platform::CedeParPas();
        enOrdre = ComparerExposants(t[k - 1].p, t[k].p) < 0;
    }
    if (enOrdre) {
        RecalculerDegres();
        return;
    }
    // A stable sort keeps like terms in their present order, so that their
    // coefficients add in the order that inserting them one by one would.
    std::stable_sort(t.begin(), t.end(), [](const CTermeFP& a, const CTermeFP& b) {
        return ComparerExposants(a.p, b.p) < 0;
    });
    std::vector<CTermeFP> fusion;
    fusion.reserve(t.size());
    for (CTermeFP& terme : t) {
        platform::CedeParPas();
        if (!fusion.empty() && ComparerExposants(fusion.back().p, terme.p) == 0) {
            fusion.back().v += terme.v;
            if (fusion.back().v == 0.0) fusion.pop_back();
        } else {
            fusion.push_back(std::move(terme));
        }
    }
    t.swap(fusion);
    RecalculerDegres();
}

void CFormePolynomiale::RecalculerDegres() {
    d.assign(x.size(), 0);
    for (const CTermeFP& terme : t) {
        platform::CedeParPas();
        const size_t n = std::min(d.size(), terme.p.size());
        for (size_t i = 0; i < n; ++i)
            if (d[i] < terme.p[i]) d[i] = terme.p[i];
    }
}
