// Products and sums of forms: the variables of the operand brought in, then every
// product of terms merged into the term list in term order.
#include "algebra/CFormePolynomiale.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "algebra/CFormePolynomialeInterne.h"
#include "platform/Cede.h"

using namespace CFormePolynomialeInterne;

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

// ======================================================== products of terms

namespace {

// Exponent lists compared through keys: the exponents packed eight to a word, one
// byte each, the first in the high byte, so that comparing the words in turn compares
// the lists. Once an exponent above 255 has been met the bytes no longer keep the
// order, and the exponents themselves are compared.
class ClesDExposants {
public:
    explicit ClesDExposants(size_t n) : n_(n), nMots_((n + 7) / 8) {}

    // The number of words of a key.
    size_t Mots() const { return nMots_; }

    // The key of the n exponents e, written to cle.
    void Emballer(const int32_t* e, uint64_t* cle) {
        for (size_t w = 0; w < nMots_; ++w) {
            uint64_t mot = 0;
            for (size_t k = 8 * w; k < 8 * w + 8; ++k) {
                uint64_t octet = 0;
                if (k < n_) {
                    if (e[k] > 0xFF || e[k] < 0) sature_ = true;
                    octet = static_cast<uint64_t>(std::clamp<int32_t>(e[k], 0, 0xFF));
                }
                mot = (mot << 8) | octet;
            }
            cle[w] = mot;
        }
    }

    // -1: ea comes first, 1: eb comes first, 0: like terms.
    int Comparer(const uint64_t* ca, const int32_t* ea, const uint64_t* cb, const int32_t* eb) const {
        if (sature_) {
            for (size_t k = 0; k < n_; ++k)
                if (ea[k] != eb[k]) return ea[k] > eb[k] ? -1 : 1;
            return 0;
        }
        for (size_t w = 0; w < nMots_; ++w)
            if (ca[w] != cb[w]) return ca[w] > cb[w] ? -1 : 1;
        return 0;
    }

private:
    size_t n_;
    size_t nMots_;
    bool sature_ = false;
};

// The products of the row terms (from index `debut`) by the column terms, read one
// by one in term order; among like products the lower row, then the lower column,
// comes first: the order of the one-by-one insertion. Every row and every column of
// products is in term order (a product of terms by one monomial keeps their order).
// The products are read as streams along the shorter side and merged with a binary
// heap of the streams, the stream of the first product at its root.
class FusionDeProduits {
public:
    FusionDeProduits(const std::vector<CTermeFP>& lignes, size_t debut, const std::vector<size_t>& position,
                     const std::vector<CTermeFP>& colonnes, size_t n, ClesDExposants& cles)
        : lignes_(lignes), debut_(debut), position_(position), colonnes_(colonnes), n_(n), cles_(cles) {
        const size_t nl = debut < lignes.size() ? lignes.size() - debut : 0;
        const size_t nc = colonnes.size();
        // A column runs over the row terms, so it is in term order only when their
        // exponents keep their order in this form (an increasing `position`).
        bool positionCroissante = true;
        for (size_t k = 1; k < position.size() && positionCroissante; ++k)
            positionCroissante = position[k - 1] < position[k];
        parColonnes_ = nc < nl && positionCroissante;
        const size_t nf = parColonnes_ ? nc : nl;
        longueur_ = parColonnes_ ? nl : nc;
        rang_.assign(nf, 0);
        exposants_.resize(nf * n);
        clesDesFlux_.resize(nf * cles_.Mots());
        tas_.resize(nf);
        for (size_t f = 0; f < nf; ++f) {
            Calculer(f);
            tas_[f] = static_cast<uint32_t>(f);
        }
        for (size_t i = nf / 2; i-- > 0;) Descendre(i);
    }

    bool Finie() const { return tas_.empty(); }

    // The first product: its exponents, their key, its coefficient.
    const int32_t* Exposants() const { return exposants_.data() + tas_.front() * n_; }
    const uint64_t* Cle() const { return clesDesFlux_.data() + tas_.front() * cles_.Mots(); }
    double Coefficient(double signe) const {
        const size_t f = tas_.front();
        return (signe * lignes_[debut_ + Ligne(f)].v) * colonnes_[Colonne(f)].v;
    }

    // On to the next product: the first stream's next product takes its place at the
    // root, or the last stream does.
    void Avancer() {
        const uint32_t f = tas_.front();
        if (++rang_[f] < longueur_) {
            Calculer(f);
        } else {
            tas_.front() = tas_.back();
            tas_.pop_back();
        }
        if (!tas_.empty()) Descendre(0);
    }

private:
    size_t Ligne(size_t f) const { return parColonnes_ ? rang_[f] : f; }
    size_t Colonne(size_t f) const { return parColonnes_ ? f : rang_[f]; }

    // The exponents of stream f's current product, and their key.
    void Calculer(size_t f) {
        int32_t* e = exposants_.data() + f * n_;
        const CExposantsFP& pc = colonnes_[Colonne(f)].p;
        std::copy(pc.begin(), pc.begin() + static_cast<std::ptrdiff_t>(n_), e);
        const CExposantsFP& pl = lignes_[debut_ + Ligne(f)].p;
        if (position_.empty()) {
            for (size_t k = 0; k < pl.size(); ++k) e[k] += pl[k];
        } else {
            for (size_t k = 0; k < pl.size(); ++k) e[position_[k]] += pl[k];
        }
        cles_.Emballer(e, clesDesFlux_.data() + f * cles_.Mots());
    }

    // Stream a's product comes before stream b's.
    bool Avant(uint32_t a, uint32_t b) const {
        const size_t nMots = cles_.Mots();
        const int c = cles_.Comparer(clesDesFlux_.data() + a * nMots, exposants_.data() + a * n_,
                                     clesDesFlux_.data() + b * nMots, exposants_.data() + b * n_);
        if (c != 0) return c < 0;
        const size_t la = Ligne(a), lb = Ligne(b);
        return la != lb ? la < lb : Colonne(a) < Colonne(b);
    }

    void Descendre(size_t i) {
        const size_t taille = tas_.size();
        for (;;) {
            size_t c = 2 * i + 1;
            if (c >= taille) return;
            if (c + 1 < taille && Avant(tas_[c + 1], tas_[c])) ++c;
            if (!Avant(tas_[c], tas_[i])) return;
            std::swap(tas_[c], tas_[i]);
            i = c;
        }
    }

    const std::vector<CTermeFP>& lignes_;
    const size_t debut_;
    const std::vector<size_t>& position_;
    const std::vector<CTermeFP>& colonnes_;
    const size_t n_;
    ClesDExposants& cles_;
    bool parColonnes_ = false;
    size_t longueur_ = 0;                // products in a stream
    std::vector<size_t> rang_;           // each stream's current product
    std::vector<int32_t> exposants_;     // the exponents of those products, side by side
    std::vector<uint64_t> clesDesFlux_;  // and their keys
    std::vector<uint32_t> tas_;
};

// A term of exponents e and coefficient v written after the last term of a list in
// term order, when it is like it: it adds into it, and an exact 0.0 removes it. False
// when it is not like the last term (the list is then unchanged).
bool AjouterAuDernierTerme(std::vector<CTermeFP>& t, const int32_t* e, double v) {
    if (!t.empty() && std::equal(t.back().p.begin(), t.back().p.end(), e)) {
        t.back().v += v;
        if (t.back().v == 0.0) t.pop_back();
        return true;
    }
    return false;
}

void EcrireTerme(std::vector<CTermeFP>& t, CTermeFP& terme) {
    if (!AjouterAuDernierTerme(t, terme.p.data(), terme.v)) t.push_back(std::move(terme));
}

void EcrireProduit(std::vector<CTermeFP>& t, const int32_t* e, size_t n, double v) {
    if (AjouterAuDernierTerme(t, e, v)) return;
    CTermeFP produit;
    produit.v = v;
    produit.p.assign(e, e + n);
    t.push_back(std::move(produit));
}

} // namespace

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
    ClesDExposants cles(n);
    FusionDeProduits produits(lignes, debut, position, colonnes, n, cles);
    // The products are merged with the terms held, which come first among like terms.
    std::vector<CTermeFP> anciens;
    anciens.swap(t);
    t.reserve(anciens.size() + std::max(nl, nc));
    size_t ia = 0;
    std::vector<uint64_t> cleAncien(cles.Mots());
    if (!anciens.empty()) cles.Emballer(anciens[0].p.data(), cleAncien.data());
    while (!produits.Finie()) {
        platform::CedeParPas();
        if (ia < anciens.size() &&
            cles.Comparer(cleAncien.data(), anciens[ia].p.data(), produits.Cle(), produits.Exposants()) <= 0) {
            EcrireTerme(t, anciens[ia++]);
            if (ia < anciens.size()) cles.Emballer(anciens[ia].p.data(), cleAncien.data());
            continue;
        }
        const double coefficient = produits.Coefficient(signe);
        if (!(sansNuls && coefficient == 0.0)) EcrireProduit(t, produits.Exposants(), n, coefficient);
        produits.Avancer();
    }
    for (; ia < anciens.size(); ++ia) EcrireTerme(t, anciens[ia]);
    RecalculerDegres();
}
