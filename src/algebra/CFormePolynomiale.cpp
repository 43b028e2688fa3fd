#include "algebra/CFormePolynomiale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

using namespace ModuleExpAlg;

namespace {

size_t Z(int i) { return static_cast<size_t>(i - 1); }

// Term order: -1 when a comes first (higher exponent at the first difference),
// 1 when b comes first, 0 for like terms.
int ComparerExposants(const CExposantsFP& a, const CExposantsFP& b) {
    const size_t n = a.size();
    for (size_t k = 0; k < n; ++k) {
        if (a[k] != b[k]) return a[k] > b[k] ? -1 : 1;
    }
    return 0;
}

// The j-reduction rule: the exponent's remainder by 4 gives the new exponent (0 or
// 1) and whether the sign changes.
void ReductionJ(int32_t exposant, int32_t& nouveau, bool& signeChange) {
    const int32_t r = ((exposant % 4) + 4) % 4;
    nouveau = r % 2;
    signeChange = r >= 2;
}

// The literal as written in linear formula text: a complex quantity carries its marker.
std::string TexteLitteral(const CLitteral& l) {
    if (dynamic_cast<const CLitteralComplexe*>(&l)) return l.NotationMiseEnForme();
    return l.Notation();
}

// Power text: the literal, "^e" when e > 1, and one blank.
std::string TextePuissance(const CLitteral& l, int32_t e) {
    std::string s = TexteLitteral(l);
    if (e > 1) s += "^" + platform::TexteEntier(e);
    return s + " ";
}

const std::string& NotationJ() {
    static const std::string j = "j";
    return gNombreJ() ? gNombreJ()->Notation() : j;
}

bool PositifSeulement(CodeGrandeur g) {
    return g >= 0 && static_cast<size_t>(g) < gGrandeurSaisieAValeursPositivesSeulement.size() &&
           gGrandeurSaisieAValeursPositivesSeulement[static_cast<size_t>(g)];
}

std::shared_ptr<CLitteral> Module(const std::shared_ptr<CLitteral>& l) {
    auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l);
    return c ? c->leModule : l;
}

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
        platform::Cede();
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
        platform::Cede();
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
    platform::Cede();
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
        platform::Cede();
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

void CFormePolynomiale::Reset() {
    x.clear();
    d.clear();
    t.clear();
    facteur.clear();
    exposantFacteur.clear();
}

void CFormePolynomiale::ChangerDeSigne() {
    for (CTermeFP& terme : t) {
        platform::Cede();
        terme.v = -terme.v;
    }
}

void CFormePolynomiale::MultiplierParNombreNonNul(double k) {
    for (CTermeFP& terme : t) {
        platform::Cede();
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
        platform::Cede();
        if (static_cast<size_t>(q) > terme.p.size()) terme.p.push_back(0);
        else terme.p.insert(terme.p.begin() + pos, 0);
    }
}

void CFormePolynomiale::ReordonnerTermes() {
    // A stable sort keeps like terms in their present order, so that their
    // coefficients add in the order that inserting them one by one would.
    std::stable_sort(t.begin(), t.end(), [](const CTermeFP& a, const CTermeFP& b) {
        return ComparerExposants(a.p, b.p) < 0;
    });
    std::vector<CTermeFP> fusion;
    fusion.reserve(t.size());
    for (CTermeFP& terme : t) {
        platform::Cede();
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
        platform::Cede();
        const size_t n = std::min(d.size(), terme.p.size());
        for (size_t i = 0; i < n; ++i)
            if (d[i] < terme.p[i]) d[i] = terme.p[i];
    }
}

void CFormePolynomiale::AjouterProduitsDeTermes(const std::vector<CTermeFP>& lignes, size_t debut,
                                                const std::vector<size_t>& position,
                                                const std::vector<CTermeFP>& colonnes, double signe,
                                                bool sansNuls) {
    const size_t n = x.size();
    const size_t nl = debut < lignes.size() ? lignes.size() - debut : 0;
    const size_t nc = colonnes.size();
    if (nl == 0 || nc == 0) {
        RecalculerDegres();
        return;
    }
    // Every row and every column of products is in term order (a product of terms by
    // one monomial keeps their order). The products are read as streams along the
    // shorter side and merged with a heap; among like products the lower row, then the
    // lower column, comes first: the order of the one-by-one insertion.
    // A column runs over the row terms, so it is in term order only when their
    // exponents keep their order in this form (an increasing `position`).
    bool positionCroissante = true;
    for (size_t k = 1; k < position.size() && positionCroissante; ++k)
        positionCroissante = position[k - 1] < position[k];
    const bool parColonnes = nc < nl && positionCroissante;
    const size_t nf = parColonnes ? nc : nl;
    const size_t longueur = parColonnes ? nl : nc;
    std::vector<size_t> rang(nf, 0);
    auto ligneDe = [&](size_t f) { return parColonnes ? rang[f] : f; };
    auto colonneDe = [&](size_t f) { return parColonnes ? f : rang[f]; };
    // The exponents of the current product of each stream, side by side.
    std::vector<int32_t> exposants(nf * n);
    // The exponents packed eight to a word, one byte each, the first in the high byte:
    // comparing the words in turn compares the exponent lists. Once an exponent above
    // 255 has been met the bytes no longer keep the order, and the exponents
    // themselves are compared.
    const size_t nMots = (n + 7) / 8;
    std::vector<uint64_t> cles(nf * nMots);
    bool sature = false;
    auto emballer = [&](const int32_t* e, uint64_t* cle) {
        for (size_t w = 0; w < nMots; ++w) {
            uint64_t mot = 0;
            for (size_t k = 8 * w; k < 8 * w + 8; ++k) {
                uint64_t octet = 0;
                if (k < n) {
                    if (e[k] > 0xFF || e[k] < 0) sature = true;
                    octet = static_cast<uint64_t>(std::clamp<int32_t>(e[k], 0, 0xFF));
                }
                mot = (mot << 8) | octet;
            }
            cle[w] = mot;
        }
    };
    auto calculer = [&](size_t f) {
        int32_t* e = exposants.data() + f * n;
        const CExposantsFP& pc = colonnes[colonneDe(f)].p;
        std::copy(pc.begin(), pc.begin() + static_cast<std::ptrdiff_t>(n), e);
        const CExposantsFP& pl = lignes[debut + ligneDe(f)].p;
        if (position.empty()) {
            for (size_t k = 0; k < pl.size(); ++k) e[k] += pl[k];
        } else {
            for (size_t k = 0; k < pl.size(); ++k) e[position[k]] += pl[k];
        }
        emballer(e, cles.data() + f * nMots);
    };
    // -1: ea comes first, 1: eb comes first, 0: like terms.
    auto comparer = [&](const uint64_t* ca, const int32_t* ea, const uint64_t* cb, const int32_t* eb) {
        if (sature) {
            for (size_t k = 0; k < n; ++k)
                if (ea[k] != eb[k]) return ea[k] > eb[k] ? -1 : 1;
            return 0;
        }
        for (size_t w = 0; w < nMots; ++w)
            if (ca[w] != cb[w]) return ca[w] > cb[w] ? -1 : 1;
        return 0;
    };
    // Stream a's product comes before stream b's.
    auto avant = [&](uint32_t a, uint32_t b) {
        const int c = comparer(cles.data() + a * nMots, exposants.data() + a * n,
                               cles.data() + b * nMots, exposants.data() + b * n);
        if (c != 0) return c < 0;
        const size_t la = ligneDe(a), lb = ligneDe(b);
        return la != lb ? la < lb : colonneDe(a) < colonneDe(b);
    };
    // A binary heap of the streams, the first product at its root.
    std::vector<uint32_t> tas(nf);
    auto descendre = [&](size_t i) {
        const size_t taille = tas.size();
        for (;;) {
            size_t c = 2 * i + 1;
            if (c >= taille) return;
            if (c + 1 < taille && avant(tas[c + 1], tas[c])) ++c;
            if (!avant(tas[c], tas[i])) return;
            std::swap(tas[c], tas[i]);
            i = c;
        }
    };
    for (size_t f = 0; f < nf; ++f) {
        calculer(f);
        tas[f] = static_cast<uint32_t>(f);
    }
    for (size_t i = nf / 2; i-- > 0;) descendre(i);

    // The terms held come first among like terms. A like term of the last one written
    // adds into it; an exact 0.0 removes it.
    std::vector<CTermeFP> anciens;
    anciens.swap(t);
    t.reserve(anciens.size() + std::max(nl, nc));
    auto ajouter = [&](const int32_t* e, double v) -> bool {
        if (!t.empty() && std::equal(t.back().p.begin(), t.back().p.end(), e)) {
            t.back().v += v;
            if (t.back().v == 0.0) t.pop_back();
            return true;
        }
        return false;
    };
    size_t ia = 0;
    std::vector<uint64_t> cleAncien(nMots);
    if (!anciens.empty()) emballer(anciens[0].p.data(), cleAncien.data());
    while (!tas.empty()) {
        platform::Cede();
        const uint32_t f = tas.front();
        const int32_t* e = exposants.data() + f * n;
        if (ia < anciens.size() &&
            comparer(cleAncien.data(), anciens[ia].p.data(), cles.data() + f * nMots, e) <= 0) {
            CTermeFP& ancien = anciens[ia++];
            if (!ajouter(ancien.p.data(), ancien.v)) t.push_back(std::move(ancien));
            if (ia < anciens.size()) emballer(anciens[ia].p.data(), cleAncien.data());
            continue;
        }
        const double coefficient = (signe * lignes[debut + ligneDe(f)].v) * colonnes[colonneDe(f)].v;
        if (!(sansNuls && coefficient == 0.0) && !ajouter(e, coefficient)) {
            CTermeFP produit;
            produit.v = coefficient;
            produit.p.assign(e, e + n);
            t.push_back(std::move(produit));
        }
        // The stream's next product takes its place at the root, or the last stream does.
        if (++rang[f] < longueur) {
            calculer(f);
        } else {
            tas.front() = tas.back();
            tas.pop_back();
        }
        if (!tas.empty()) descendre(0);
    }
    for (; ia < anciens.size(); ++ia) {
        CTermeFP& ancien = anciens[ia];
        if (!ajouter(ancien.p.data(), ancien.v)) t.push_back(std::move(ancien));
    }
    RecalculerDegres();
}

// ================================================================ factoring

bool CFormePolynomiale::VariableFactorisable(int i, int32_t& exposant) const {
    exposant = 0;
    if (t.empty()) return false;
    exposant = t.back().P(i);
    if (exposant == 0) return false;
    if (i == 1) return true;
    for (int k = NombreTermes() - 1; k >= 1; --k) {
        platform::Cede();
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
        platform::Cede();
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
    for (int i = NombreVariables(); i >= 1; --i) {
        platform::Cede();
        int32_t e = 0;
        if (VariableFactorisable(i, e)) {
            facteur.push_back(x[Z(i)]);
            exposantFacteur.push_back(e);
            FactorisationVariable(i, e);
        }
    }
    estFactorisee = true;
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

// =============================================================== arithmetic

void CFormePolynomiale::MultiplierParFP(const CFormePolynomiale& operandeDonne) {
    // The receiver's terms are dropped before the operand's are read: a form
    // multiplied by itself works on a copy of itself as the operand.
    PFormePolynomiale copie;
    if (&operandeDonne == this) {
        copie = Clone();
    }
    const CFormePolynomiale& operande = copie ? *copie : operandeDonne;

    MultiplierParFacteursDe(operande);
    PFormePolynomiale c = Clone();
    const size_t m = operande.x.size();
    std::vector<size_t> position(m);
    for (size_t k = 0; k < m; ++k) {
        platform::Cede();
        int q = 0;
        if (c->AjouterVariable(operande.x[k], q)) c->InsererExposantNul(q);
    }
    // Read once every variable is in, so that no later insertion can shift a position.
    for (size_t k = 0; k < m; ++k) position[k] = Z(c->IndexDeVariable(operande.x[k].get()));
    x = c->x;
    d.assign(x.size(), 0);
    t.clear();
    // Row by row (operand term by operand term), each row in the clone's term order.
    AjouterProduitsDeTermes(operande.t, 0, position, c->t, 1.0, true);
    if (t.empty()) t.emplace_back(0.0, *this);
}

void CFormePolynomiale::AdditionnerFP(CFormePolynomiale& autre) {
    if (!facteur.empty()) Developper();
    if (&autre != this && !autre.facteur.empty()) autre.Developper();
    // Adding a form to itself reads a snapshot of its terms.
    PFormePolynomiale copie;
    if (&autre == this) copie = Clone();
    const CFormePolynomiale& source = copie ? *copie : autre;

    const size_t n = source.x.size();
    std::vector<size_t> map(n);
    for (size_t i = 0; i < n; ++i) {
        platform::Cede();
        int pos = 0;
        if (AjouterVariable(source.x[i], pos)) InsererExposantNul(pos);
    }
    // Read once every variable is in, so that no later insertion can shift a position.
    for (size_t i = 0; i < n; ++i) map[i] = Z(IndexDeVariable(source.x[i].get()));
    // The other form's terms, in its order, each added after this form's own terms.
    CTermeFP un(1.0, *this);
    AjouterProduitsDeTermes(source.t, 0, map, {un}, 1.0, false);
    estFactorisee = false;
}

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
    double somme = 0.0;
    for (const CTermeFP& terme : t) {
        platform::Cede();
        double valeur = terme.v;
        for (size_t i = 0; i < x.size(); ++i) {
            if (terme.p[i] != 0)
                valeur = valeur * std::pow(x[i]->valeur, static_cast<double>(terme.p[i]));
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

// ===================================================== signs and literals

std::string CFormePolynomiale::SigneDesValeursNumeriques() const {
    std::vector<int> positions;
    for (int i = 1; i <= NombreVariables(); ++i) {
        platform::Cede();
        if (!PositifSeulement(x[Z(i)]->grandeur)) positions.push_back(i);
    }
    std::string s = "+";
    if (!t.empty()) {
        s = t.front().SigneDesValeursNumeriques(positions);
        if (s == "?") return s;
        for (size_t k = 1; k < t.size(); ++k) {
            platform::Cede();
            if (t[k].SigneDesValeursNumeriques(positions) != s) return "?";
        }
    }
    for (size_t i = 0; i < facteur.size(); ++i) {
        platform::Cede();
        if (!PositifSeulement(facteur[i]->grandeur) && exposantFacteur[i] % 2 != 0) return "?";
    }
    return s;
}

void CFormePolynomiale::RemplacementLitteraux(const CListeLitteraux& litteraux) {
    for (auto& f : facteur) {
        platform::Cede();
        if (auto l = litteraux.GetLitteral(f->Notation())) f = l;
    }
    for (auto& v : x) {
        platform::Cede();
        if (auto l = litteraux.GetLitteral(v->Notation())) v = l;
    }

    // The new literals may stand out of ID order, or twice. Variables: sorted by
    // increasing ID (stable), each object once; the exponents of merged positions add.
    const size_t n = x.size();
    std::vector<size_t> ordre(n);
    std::iota(ordre.begin(), ordre.end(), size_t{0});
    std::stable_sort(ordre.begin(), ordre.end(),
                     [this](size_t a, size_t b) { return x[a]->ID < x[b]->ID; });
    std::vector<std::shared_ptr<CLitteral>> nouveaux;
    std::vector<size_t> place(n);
    for (size_t a : ordre) {
        auto it = std::find(nouveaux.begin(), nouveaux.end(), x[a]);
        place[a] = static_cast<size_t>(it - nouveaux.begin());
        if (it == nouveaux.end()) nouveaux.push_back(x[a]);
    }
    bool inchange = nouveaux.size() == n;
    for (size_t a = 0; a < n && inchange; ++a) inchange = place[a] == a;
    if (!inchange) {
        for (CTermeFP& terme : t) {
            platform::Cede();
            CExposantsFP p(nouveaux.size(), 0);
            for (size_t a = 0; a < n; ++a) p[place[a]] += terme.p[a];
            terme.p.swap(p);
        }
        x.swap(nouveaux);
        ReordonnerTermes();
    }

    // Factors: decreasing ID (stable), each object once with the exponents added.
    const size_t nf = facteur.size();
    std::vector<size_t> ordreF(nf);
    std::iota(ordreF.begin(), ordreF.end(), size_t{0});
    std::stable_sort(ordreF.begin(), ordreF.end(),
                     [this](size_t a, size_t b) { return facteur[a]->ID > facteur[b]->ID; });
    std::vector<std::shared_ptr<CLitteral>> facteurs;
    std::vector<int32_t> exposants;
    for (size_t a : ordreF) {
        auto it = std::find(facteurs.begin(), facteurs.end(), facteur[a]);
        if (it == facteurs.end()) {
            facteurs.push_back(facteur[a]);
            exposants.push_back(exposantFacteur[a]);
        } else {
            exposants[static_cast<size_t>(it - facteurs.begin())] += exposantFacteur[a];
        }
    }
    facteur.swap(facteurs);
    exposantFacteur.swap(exposants);
}

bool CFormePolynomiale::ContientLeLitteralDeNotation(const std::string& notation) const {
    for (size_t i = 0; i < facteur.size(); ++i) {
        platform::Cede();
        if (exposantFacteur[i] >= 1 && platform::TexteEgal(facteur[i]->Notation(), notation))
            return true;
    }
    for (size_t i = 0; i < x.size(); ++i) {
        platform::Cede();
        if (d[i] >= 1 && platform::TexteEgal(x[i]->Notation(), notation)) return true;
    }
    return false;
}

// ============================================================== powers of j

void CFormePolynomiale::SimplificationPuissancesDeJ() {
    const CLitteral* j = gNombreJ().get();
    const int i = IndexDeFacteur(j);
    if (i > 0) {
        int32_t nouveau = 0;
        bool change = false;
        ReductionJ(exposantFacteur[Z(i)], nouveau, change);
        if (nouveau == 0) {
            facteur.erase(facteur.begin() + (i - 1));
            exposantFacteur.erase(exposantFacteur.begin() + (i - 1));
        } else {
            exposantFacteur[Z(i)] = 1;
        }
        if (change) ChangerDeSigne();
    }
    const int k = IndexDeVariable(j);
    if (k == 0) return;
    bool garde = false;
    for (CTermeFP& terme : t) {
        platform::Cede();
        int32_t nouveau = 0;
        bool change = false;
        ReductionJ(terme.P(k), nouveau, change);
        terme.P(k) = nouveau;
        if (change) terme.v = -terme.v;
        if (nouveau == 1) garde = true;
    }
    if (garde) {
        d[Z(k)] = 1;
    } else {
        d[Z(k)] = 0;
        EnleverVariable(k);
    }
}

bool CFormePolynomiale::EstConformeEnJ() const {
    const CLitteral* j = gNombreJ().get();
    const int i = IndexDeFacteur(j);
    const int k = IndexDeVariable(j);
    return (i == 0 || exposantFacteur[Z(i)] <= 1) && (k == 0 || Degre(k) <= 1);
}

PFormePolynomiale CFormePolynomiale::FormeSimplifieeEnJ() const {
    PFormePolynomiale f = std::make_shared<CFormePolynomiale>();
    f->x = x;
    f->d.assign(x.size(), 0);
    const CLitteral* j = gNombreJ().get();
    const int k = IndexDeVariable(j);
    for (const CTermeFP& terme : t) {
        platform::Cede();
        CTermeFP copie = terme.Clone();
        if (k > 0) {
            int32_t nouveau = 0;
            bool change = false;
            ReductionJ(copie.P(k), nouveau, change);
            copie.P(k) = nouveau;
            if (change) copie.v = -copie.v;
        }
        f->t.push_back(std::move(copie));
    }
    // Put in term order with like terms added in this order, as inserting the copies
    // one by one would.
    f->ReordonnerTermes();
    const int i = IndexDeFacteur(j);
    for (int n = 1; n <= NombreFacteurs(); ++n) {
        platform::Cede();
        if (n != i) {
            f->facteur.push_back(facteur[Z(n)]);
            f->exposantFacteur.push_back(exposantFacteur[Z(n)]);
            continue;
        }
        int32_t nouveau = 0;
        bool change = false;
        ReductionJ(exposantFacteur[Z(n)], nouveau, change);
        if (nouveau == 1) {
            f->facteur.push_back(facteur[Z(n)]);
            f->exposantFacteur.push_back(1);
        }
        if (change) f->ChangerDeSigne();
    }
    f->estFactorisee = !f->facteur.empty();
    return f;
}

// ============================================================ modulus forms

PFormePolynomiale CFormePolynomiale::FormeEnModule() const {
    PFormePolynomiale f = std::make_shared<CFormePolynomiale>();
    CAssertion::ObjetExistant(f, "0000002");
    f->x.reserve(x.size());
    for (const auto& l : x) f->x.push_back(Module(l));
    f->d = d;
    f->t.reserve(t.size());
    for (const CTermeFP& terme : t) {
        platform::Cede();
        CTermeFP copie(terme.v, *this);
        copie.p = terme.p;
        f->t.push_back(std::move(copie));
    }
    f->facteur.reserve(facteur.size());
    for (const auto& l : facteur) f->facteur.push_back(Module(l));
    f->exposantFacteur = exposantFacteur;
    return f;
}

void CFormePolynomiale::RemplacerLitterauxComplexesParModule() {
    for (auto& l : facteur) l = Module(l);
    for (auto& l : x) l = Module(l);
}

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

// ==================================================================== texts

CFormePolynomiale::Pieces CFormePolynomiale::PiecesTexte(bool parenthesesToujours) {
    Pieces pc;
    if (!estFactorisee) FactoriserVariables();
    if (EstUneFPIdentiquementNulle()) {
        pc.nul = true;
        return pc;
    }
    double valeur = 0;
    if (EstUneFPNombre(valeur)) {
        pc.nombre = true;
        pc.coefficient = platform::TexteDouble(valeur);
        return pc;
    }
    for (int i = NombreFacteurs(); i >= 1; --i) {
        platform::Cede();
        if (exposantFacteur[Z(i)] > 0) pc.facteurs += TextePuissance(*facteur[Z(i)], exposantFacteur[Z(i)]);
    }
    auto monome = [this](const CTermeFP& terme) {
        std::string s;
        for (size_t m = 0; m < x.size(); ++m)
            if (terme.p[m] > 0) s += TextePuissance(*x[m], terme.p[m]);
        return s;
    };
    bool parentheses = true;
    if (t.size() == 1) {
        double c = t.front().v;
        if (c < 0) {
            pc.signe = "-";
            c = -c;
        }
        // A single term normally has no exponent left after the factoring; one that
        // was marked factored without it keeps its monomial after the factors.
        pc.facteurs += monome(t.front());
        if (!(c == 1.0 && !pc.facteurs.empty())) pc.coefficient = platform::TexteDouble(c);
        return pc;
    }
    if (TermesNegatifsMajoritaires()) {
        pc.signe = "-";
        ChangerDeSigne();
    } else if (pc.facteurs.empty() && !parenthesesToujours) {
        parentheses = false;
    }
    std::string somme;
    for (const CTermeFP& terme : t) {
        platform::Cede();
        double c = terme.v;
        if (c == 0.0) continue;
        if (c > 0) {
            somme += "+ ";
        } else {
            somme += "- ";
            c = -c;
        }
        const std::string nombre = platform::TexteDouble(c) + " ";
        const std::string m = monome(terme);
        if (m.empty()) somme += nombre;
        else if (c == 1.0) somme += m;
        else somme += nombre + m;
    }
    if (!somme.empty() && somme.front() == '+') somme.erase(0, 1);
    if (!somme.empty() && somme.front() == ' ') somme.erase(0, 1);
    if (!somme.empty() && somme.back() == ' ') somme.pop_back();
    pc.somme = parentheses ? "(" + somme + ")" : somme;
    return pc;
}

std::string CFormePolynomiale::Texte1() {
    Pieces pc = PiecesTexte(false);
    if (pc.nul) return "0";
    if (pc.nombre) return pc.coefficient;
    return pc.signe + pc.coefficient + pc.facteurs + pc.somme;
}

std::string CFormePolynomiale::Texte() const { return Clone()->Texte1(); }

std::string CFormePolynomiale::TexteProduitParJ() const {
    // Written from a copy, as Texte is: printing never changes the form.
    Pieces pc = Clone()->PiecesTexte(true);
    if (pc.nul) return "0";
    if (pc.nombre) return pc.coefficient + " " + NotationJ();
    std::string s = pc.signe + pc.coefficient;
    if (!s.empty()) s += " ";
    s += NotationJ();
    if (!pc.facteurs.empty() || !pc.somme.empty()) s += " " + pc.facteurs + pc.somme;
    return s;
}

std::string CFormePolynomiale::TexteDuCarre() const {
    const size_t n = t.size(), f = facteur.size(), m = x.size();
    if (m == 0 && n == 1 && f == 0) {
        const double c = t.front().v;
        return platform::TexteDouble(c * c);
    }
    if (EstUneFPIdentiquementNulle()) return "0";
    if (n == 1 && std::fabs(t.front().v) == 1.0) {
        if (f == 1 && m == 0 && exposantFacteur[0] > 0)
            return facteur[0]->Notation() + "^" + platform::TexteEntier(2LL * exposantFacteur[0]);
        if (f == 0 && m == 1 && t.front().p[0] > 0)
            return x[0]->Notation() + "^" + platform::TexteEntier(2LL * t.front().p[0]);
    }
    // Written from a copy, as Texte is: printing never changes the form.
    return "(" + Clone()->Texte1() + ")^2";
}

std::string CFormePolynomiale::TexteOld() const {
    std::string s;
    for (size_t i = 0; i < facteur.size(); ++i) {
        platform::Cede();
        s += facteur[i]->Notation();
        if (exposantFacteur[i] > 1) s += "^" + platform::TexteEntier(exposantFacteur[i]);
        s += " ";
    }
    s += "(";
    for (size_t k = 0; k < t.size(); ++k) {
        platform::Cede();
        const CTermeFP& terme = t[k];
        const bool variable = !terme.EstUnTermeConstant();
        if (variable && terme.v == -1.0) {
            s += "- ";
        } else if (variable && terme.v == 1.0) {
            if (k > 0) s += "+ ";
        } else if (terme.v < 0) {
            s += "- " + platform::TexteDouble(-terme.v) + " ";
        } else {
            s += "+ " + platform::TexteDouble(terme.v) + " ";
        }
        for (size_t j = 0; j < x.size(); ++j) {
            if (terme.p[j] > 0) {
                s += x[j]->Notation();
                if (terme.p[j] > 1) s += "^" + platform::TexteEntier(terme.p[j]);
                s += " ";
            }
        }
    }
    return s + ")";
}
