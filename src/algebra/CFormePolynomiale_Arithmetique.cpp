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
