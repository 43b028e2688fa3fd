#pragma once
// The canonical trees of the exact fractions of one linear resolution (the entries of
// the inverse matrix and the terms of the unknowns' formulas), as the builders make
// them. The literal nodes are made once by the literal builder and copied afterwards,
// and the tree of a denominator met again (the entries of the inverse matrix mostly
// share one) is not built again.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

// The trees of the forms of one resolution. The literal nodes are made once by the
// literal builder and copied afterwards, and the tree of a denominator met again
// (the entries of the inverse matrix mostly share one) is not built again.
class CArbresDeFormes {
public:
    using Exacte = CFractionExacte;

    // limite: the largest product of the numerator's and the denominator's numbers of
    // terms for which a quotient is expanded (see Fraction). Without
    // `gardeDenominateurs`, a denominator's tree is built for each fraction and kept by
    // none: for a few fractions of long denominators, which a kept tree would hold once
    // more.
    explicit CArbresDeFormes(int64_t limite, bool gardeDenominateurs = true)
        : limite_(limite), gardeDenominateurs_(gardeDenominateurs) {}

    // The tree of a fraction: the builders' quotient of the trees of its numerator and
    // its denominator, in canonical form (a numerator sum becomes the sum of its terms,
    // each times the inverse of the denominator), as long as that expansion holds at
    // most `limite` pairs of a numerator term and a denominator term. A larger
    // quotient, whose expansion would copy the denominator into every term of the
    // numerator, stays one product of the numerator sum and the inverse of the
    // denominator sum. The tree is wholly its own; the numerator's tree is built from
    // its polynomial directly, the denominator's is made once per form and copied.
    PExpAlg Fraction(const Exacte& f, const Exacte::Contexte& contexte, Exacte::Formes& formes) {
        double echelle = 1.0;
        const PFormePolynomialePartagee den = f.DenominateurFP(&formes, echelle);
        PExpAlg n = Construire(f.num, contexte, echelle);
        if (!den) return n;
        PExpAlg d = gardeDenominateurs_ ? Trouver(den).arbre->Clone() : Construire(*den);
        if (n->EstOperation(OperateurExpAlg::kSomme) && d->EstOperation(OperateurExpAlg::kSomme) &&
            static_cast<int64_t>(n->operande.size()) * static_cast<int64_t>(d->operande.size()) > limite_) {
            PExpAlg p = ModuleExpAlg::NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kProduit);
            p->operande.push_back(std::move(n));
            p->operande.push_back(ModuleExpAlg::ExpInverse(std::move(d)));
            return p;
        }
        return ModuleExpAlg::ExpRapport(std::move(n), std::move(d));
    }

private:
    struct Denominateur {
        PFormePolynomialePartagee forme;
        PExpAlg arbre;
    };

    // The form is kept as it is (it is only read).
    Denominateur& Trouver(const PFormePolynomialePartagee& forme) {
        for (auto& d : denominateurs_)
            if (d.forme == forme || (d.forme->facteur == forme->facteur &&
                                     d.forme->exposantFacteur == forme->exposantFacteur && TermesEgaux(*d.forme, *forme)))
                return d;
        denominateurs_.push_back({forme, Construire(*forme)});
        return denominateurs_.back();
    }

    PExpAlg Litteral(const std::shared_ptr<CLitteral>& l) {
        auto it = litteraux_.find(l.get());
        if (it == litteraux_.end()) {
            PExpAlg noeud = ModuleExpAlg::ExpLitteral(l);
            CAssertion::CodeCorrect(noeud != nullptr, CodeAssertion::kPrecondition);
            it = litteraux_.emplace(l.get(), std::move(noeud)).first;
        }
        return it->second->Clone();
    }

    // The canonical tree of a form: its expanded terms gathered by the sum builder in
    // one pass (the same canonical sum as adding the monomials one at a time, which
    // costs a pass over the growing sum for every term).
    PExpAlg Construire(const CFormePolynomiale& forme) {
        PFormePolynomiale developpee;
        const CFormePolynomiale* f = &forme.FormeDeveloppee(developpee);
        std::vector<PExpAlg> monomes;
        monomes.reserve(f->t.size());
        const int nv = f->NombreVariables();
        for (const CTermeFP& terme : f->t) {
            if (terme.v == 0.0) continue;
            facteurs_.clear();
            for (int j = 1; j <= nv; ++j) Facteur(f->Variable(j), terme.P(j));
            monomes.push_back(Monome(terme.v));
            platform::CederOuArreter();
        }
        return Somme(monomes);
    }

    // The same tree for the polynomial p·echelle, p of the context: its terms are
    // those of the form that the fraction would give, in the same order.
    PExpAlg Construire(const fmpz_mpoly_t p, const Exacte::Contexte& contexte, double echelle) {
        const fmpz_mpoly_ctx_struct* ctx = contexte.ctx;
        const slong n = fmpz_mpoly_length(p, ctx);
        std::vector<PExpAlg> monomes;
        monomes.reserve(static_cast<size_t>(n));
        std::vector<ulong> exps(static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx)));
        for (slong k = 0; k < n; ++k) {
            const double v = fmpz_get_d(p->coeffs + k) * echelle;
            if (v == 0.0) continue;
            fmpz_mpoly_get_term_exp_ui(exps.data(), p, k, ctx);
            facteurs_.clear();
            for (size_t i = 0; i < contexte.litteraux.size(); ++i)
                Facteur(contexte.litteraux[i], static_cast<int32_t>(exps[i]));
            monomes.push_back(Monome(v));
            platform::CederOuArreter();
        }
        return Somme(monomes);
    }

    // A factor of the monomial being built: the literal, or its power.
    void Facteur(const std::shared_ptr<CLitteral>& l, int32_t e) {
        if (e == 1) facteurs_.push_back(Litteral(l));
        else if (e >= 2) facteurs_.push_back(ModuleExpAlg::ExpPuissance(Litteral(l), ModuleExpAlg::ExpNombre(static_cast<double>(e))));
    }

    // The monomial of coefficient v and of the factors gathered, as the product
    // builder makes it: the number (left out when it is 1) and the literals and powers
    // of literals, put in canonical order at once; a lone factor stands alone.
    PExpAlg Monome(double v) {
        const double c = v < 0 ? -v : v;
        PExpAlg m;
        if (facteurs_.empty()) {
            m = ModuleExpAlg::ExpNombre(c);
        } else if (facteurs_.size() == 1 && c == 1.0) {
            m = std::move(facteurs_[0]);
        } else {
            m = ModuleExpAlg::NouveauNoeud(NatureExpAlg::kOperation, OperateurExpAlg::kProduit);
            m->operande.reserve(facteurs_.size() + 1);
            if (c != 1.0) m->operande.push_back(ModuleExpAlg::ExpNombre(c));
            for (auto& x : facteurs_) m->operande.push_back(std::move(x));
            for (auto& o : m->operande) o->estClassee = false;
            m->OrdonnerOperandes();
        }
        return v < 0 ? ModuleExpAlg::ExpOpposee(std::move(m)) : m;
    }

    static PExpAlg Somme(std::vector<PExpAlg>& monomes) {
        if (monomes.empty()) return ModuleExpAlg::ExpNombre(0.0);
        return ModuleExpAlg::ExpSigma(monomes);
    }

    // The same term part: the same variables and terms (coefficients equal).
    static bool TermesEgaux(const CFormePolynomiale& f, const CFormePolynomiale& g);

    int64_t limite_;
    bool gardeDenominateurs_;
    std::vector<PExpAlg> facteurs_;
    std::unordered_map<const CLitteral*, PExpAlg> litteraux_;
    std::deque<Denominateur> denominateurs_;
};
