#include "analysis/ModuleFormulesComposees.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "algebra/CArbresDeFormes.h"
#include "algebra/CDepassementPile.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Thread.h"

using namespace NatureExpAlg;
using namespace OperateurExpAlg;
using namespace ModuleExpAlg;

namespace ModuleFormulesComposees {

namespace {

using Exacte = CFractionExacte;

// A reading: a literal that carries a result fraction, which stands for it.
bool EstUneLecture(const CExpAlg& e) { return e.nature == kLitteral && e.litteral && e.litteral->formuleFraction; }

// The exact value of the definition, absent when it has none (see gComposition) or
// when one of its products would multiply out more pairs of terms than `limite`
// (`tropGrand` then set): the fraction would be larger than anything the formulas
// expand, and its expansion costs more than the whole resolution.
//
// With it, the sign (`signe`, 1 or -1) by which the fraction that the readings'
// fractions make when they are multiplied through as they stand differs from the exact
// one in lowest terms, num and den both: there no sign is chosen, an inverse puts the
// numerator below as it stands, a product multiplies the denominators, and a sum over
// one denominator keeps it (the later one's when they differ only by their sign).
class Evaluation {
public:
    Evaluation(Exacte::PContexte contexte, int64_t limite) : contexte_(std::move(contexte)), limite_(limite) {}
    bool tropGrand = false;

    // The readings' fractions are shared, never copied: they are never changed.
    using PExacte = std::shared_ptr<const Exacte>;
    PExacte Valeur(const CExpAlg& e, int& signe) {
        CDepassementPile::Garde garde;
        platform::CederOuArreter();
        signe = 1;
        auto nouvelle = [](Exacte x) { return std::make_shared<const Exacte>(std::move(x)); };
        if (EstUneLecture(e)) {
            if (!e.litteral->formule) return nullptr;
            const auto& x = e.litteral->formule.FractionExacte();
            if (!x || x->GetContexte() != contexte_) return nullptr;
            return x;
        }
        if (e.nature != kOperation) {
            Exacte r(contexte_);
            if (!r.AffecterArbre(e, {})) return nullptr;
            return nouvelle(std::move(r));
        }
        if (e.operande.empty()) return nullptr;
        switch (e.operateur) {
        case kSomme:
        case kProduit: {
            const bool somme = e.operateur == kSomme;
            PExacte r = Valeur(*e.operande[0], signe);
            for (size_t k = 1; r && k < e.operande.size(); ++k) {
                int s = 1;
                PExacte t = Valeur(*e.operande[k], s);
                if (!t || !Admis(*r, *t, somme ? kSomme : kProduit)) return nullptr;
                signe = somme && MemeDenominateur(*r, *t) ? s : signe * s;
                r = nouvelle(somme ? Exacte::Somme(*r, *t) : Exacte::Produit(*r, *t));
            }
            return r;
        }
        case kOpposee: {
            if (e.operande.size() != 1) return nullptr;
            PExacte r = Valeur(*e.operande[0], signe);
            if (!r) return nullptr;
            Exacte o(*r);
            o.ChangerDeSigne();
            return nouvelle(std::move(o));
        }
        case kInverse: {
            if (e.operande.size() != 1) return nullptr;
            PExacte r = Valeur(*e.operande[0], signe);
            if (!r || r->EstNulle()) return nullptr;
            // Its numerator goes below as it stands.
            if (fmpz_sgn(fmpz_mpoly_leadcoeff(r->num)) < 0) signe = -signe;
            Exacte un(contexte_);
            un.AffecterEntier(1);
            return nouvelle(Exacte::Quotient(un, *r));
        }
        case kPuissance: {
            if (e.operande.size() != 2 || !e.operande[1]->EstUnNombre()) return nullptr;
            const double x = e.operande[1]->nombre;
            if (x != std::floor(x) || x < 0 || x > 64) return nullptr;
            int s = 1;
            PExacte base = Valeur(*e.operande[0], s);
            if (!base) return nullptr;
            if (static_cast<int>(x) % 2 == 1) signe = s;
            // By squarings.
            Exacte un(contexte_);
            un.AffecterEntier(1);
            PExacte r = nouvelle(std::move(un));
            for (int n = static_cast<int>(x); n > 0; n /= 2) {
                if (n % 2) {
                    if (!Admis(*r, *base, kProduit)) return nullptr;
                    r = nouvelle(Exacte::Produit(*r, *base));
                }
                if (n > 1) {
                    if (!Admis(*base, *base, kProduit)) return nullptr;
                    base = nouvelle(Exacte::Produit(*base, *base));
                }
            }
            return r;
        }
        default:
            return nullptr;
        }
    }

private:
    bool MemeDenominateur(const Exacte& a, const Exacte& b) const {
        const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
        return fmpz_mpoly_length(a.den, ctx) == fmpz_mpoly_length(b.den, ctx) && fmpz_mpoly_equal(a.den, b.den, ctx);
    }
    // Whether the sum or the product of a and b stays within the limit: the pairs of
    // terms that its numerator and its denominator multiply out. The readings of one
    // state mostly share their denominator: a sum over a shared denominator, or a
    // product where one's denominator is the other's numerator (a quotient of two
    // readings), multiplies nothing large out.
    bool Admis(const Exacte& a, const Exacte& b, int32_t operateur) {
        const fmpz_mpoly_ctx_struct* ctx = contexte_->ctx;
        const int64_t na = fmpz_mpoly_length(a.num, ctx), nb = fmpz_mpoly_length(b.num, ctx);
        const int64_t da = fmpz_mpoly_length(a.den, ctx), db = fmpz_mpoly_length(b.den, ctx);
        auto egaux = [ctx](const fmpz_mpoly_t p, const fmpz_mpoly_t q) {
            return fmpz_mpoly_length(p, ctx) == fmpz_mpoly_length(q, ctx) && fmpz_mpoly_equal(p, q, ctx);
        };
        int64_t paires = 0;
        if (operateur == kSomme) paires = egaux(a.den, b.den) ? na + nb : std::max({na * db, nb * da, da * db});
        else if (egaux(a.den, b.num) || egaux(a.num, b.den)) paires = 0;
        else paires = std::max(na * nb, da * db);
        if (paires <= limite_) return true;
        tropGrand = true;
        return false;
    }

    Exacte::PContexte contexte_;
    int64_t limite_;
};

// Whether the tree is a rational fraction of the context's literals and of readings of
// exact fractions of the context, as the evaluation reads it, leaving aside whether a
// divisor is 0 (a shape the evaluation gave up on as too large).
bool FormeRationnelle(const CExpAlg& e, const Exacte::PContexte& contexte) {
    CDepassementPile::Garde garde;
    if (EstUneLecture(e)) {
        if (!e.litteral->formule) return false;
        const auto& x = e.litteral->formule.FractionExacte();
        return x && x->GetContexte() == contexte;
    }
    if (e.nature == kNombre) return std::isfinite(e.nombre);
    if (e.nature == kLitteral) return e.litteral && contexte->Position(e.litteral.get()) >= 0;
    if (e.nature != kOperation || e.operande.empty()) return false;
    switch (e.operateur) {
    case kSomme:
    case kProduit: break;
    case kOpposee:
    case kInverse:
        if (e.operande.size() != 1) return false;
        break;
    case kPuissance: {
        if (e.operande.size() != 2 || !e.operande[1]->EstUnNombre()) return false;
        const double x = e.operande[1]->nombre;
        return x == std::floor(x) && x >= 0 && x <= 64 && FormeRationnelle(*e.operande[0], contexte);
    }
    default: return false;
    }
    for (const auto& o : e.operande)
        if (!o || !FormeRationnelle(*o, contexte)) return false;
    return true;
}

// The number of terms a tree holds, as far as the builders would expand it: a sum's
// terms, each counted with the terms it holds itself (a term that is the product of a
// monomial and the inverse of a long denominator counts that denominator's terms), the
// sum of those of a product's factors, those of the operand of an opposite, an
// inverse or a power; one for a leaf.
int64_t NombreTermes(const CExpAlg& e) {
    if (e.nature != kOperation || e.operande.empty()) return 1;
    switch (e.operateur) {
    case kSomme:
    case kProduit: {
        int64_t n = 0;
        for (const auto& f : e.operande) n += NombreTermes(*f);
        return n;
    }
    case kOpposee:
    case kInverse:
    case kPuissance: return NombreTermes(*e.operande[0]);
    default: return 1;
    }
}

PExpAlg NoeudDirect(int32_t operateur, PExpAlg a, PExpAlg b) {
    PExpAlg p = NouveauNoeud(kOperation, operateur);
    a->estClassee = false;
    b->estClassee = false;
    p->operande.push_back(std::move(a));
    p->operande.push_back(std::move(b));
    return p;
}

// The definition over the readings' trees (`arbres`, in the order of `lectures`), by
// the builders, products and powers guarded. nullptr when a leaf gives no node.
PExpAlg ArbreGarde(const CExpAlg& e, const std::vector<const CLitteral*>& lectures, std::vector<PExpAlg>& arbres,
                   std::vector<int>& restants, int64_t limite) {
    CDepassementPile::Garde garde;
    platform::CederOuArreter();
    // The readings are told by their literal: when the tree is built, their literals
    // may no longer carry their fractions.
    if (e.nature == kLitteral)
        for (size_t k = 0; k < lectures.size(); ++k)
            if (lectures[k] == e.litteral.get()) {
                if (!arbres[k]) return nullptr;
                // The last use takes the tree itself.
                if (--restants[k] == 0) return std::move(arbres[k]);
                return arbres[k]->Clone();
            }
    if (e.nature != kOperation || e.operande.empty()) return e.Clone();
    std::vector<PExpAlg> t;
    for (const auto& o : e.operande) {
        if (e.operateur == kPuissance && !t.empty()) {
            t.push_back(o->Clone());
            break;
        }
        PExpAlg x = ArbreGarde(*o, lectures, arbres, restants, limite);
        if (!x) return nullptr;
        t.push_back(std::move(x));
    }
    switch (e.operateur) {
    case kSomme: return ExpSigma(t);
    case kProduit: {
        PExpAlg r = std::move(t[0]);
        for (size_t k = 1; k < t.size(); ++k) r = gProduitGarde(std::move(r), std::move(t[k]), limite);
        return r;
    }
    case kPuissance: return t.size() == 2 ? gPuissanceGardee(std::move(t[0]), std::move(t[1]), limite) : nullptr;
    case kOpposee: return ExpOpposee(std::move(t[0]));
    case kInverse: return t[0]->EstLeNombre(0) ? nullptr : ExpInverse(std::move(t[0]));
    default: return nullptr;
    }
}

// How many times each reading occurs in the tree.
void Occurrences(const CExpAlg& e, const std::vector<const CLitteral*>& lectures, std::vector<int>& n) {
    if (e.nature == kLitteral) {
        for (size_t k = 0; k < lectures.size(); ++k) n[k] += lectures[k] == e.litteral.get();
        return;
    }
    for (const auto& o : e.operande)
        if (o) Occurrences(*o, lectures, n);
}

void LecturesDe(const CExpAlg& e, std::vector<const CLitteral*>& lectures,
                std::vector<CFormuleDifferee::PFractionExacte>& fractions) {
    if (EstUneLecture(e)) {
        for (const CLitteral* l : lectures)
            if (l == e.litteral.get()) return;
        lectures.push_back(e.litteral.get());
        fractions.push_back(e.litteral->formule ? e.litteral->formule.FractionExacte() : nullptr);
        return;
    }
    for (const auto& o : e.operande)
        if (o) LecturesDe(*o, lectures, fractions);
}

// The definition over the readings, each written as the quotient of its numerator and
// its denominator, never expanded into each other (their canonical trees may copy the
// denominator into every term of the numerator), products and powers guarded; made
// when it is read.
class RecetteGardee : public CFormuleDifferee::Recette {
public:
    RecetteGardee(PExpAlg definition, std::vector<const CLitteral*> lectures,
                  std::vector<CFormuleDifferee::PFractionExacte> fractions, std::shared_ptr<Exacte::Formes> formes,
                  int64_t limite)
        : definition_(std::move(definition)), lectures_(std::move(lectures)), fractions_(std::move(fractions)),
          formes_(std::move(formes)), limite_(limite) {}
    PExpAlg Construire() const override {
        CArbresDeFormes quotients(0);
        std::vector<PExpAlg> arbres;
        for (const auto& f : fractions_) arbres.push_back(f ? quotients.Fraction(*f, *f->GetContexte(), *formes_) : nullptr);
        std::vector<int> restants(lectures_.size(), 0);
        Occurrences(*definition_, lectures_, restants);
        return ArbreGarde(*definition_, lectures_, arbres, restants, limite_);
    }

private:
    PExpAlg definition_;
    std::vector<const CLitteral*> lectures_;
    std::vector<CFormuleDifferee::PFractionExacte> fractions_;
    std::shared_ptr<Exacte::Formes> formes_;
    int64_t limite_;
};

// The value of the definition from the literals' current values, each reading's from
// its exact fraction (the readings share their denominator, whose value the context
// keeps for the current values), without any tree. A divisor of value 0 leaves error 7
// in errExp.
double ValeurNumerique(const CExpAlg& e, const std::vector<const CLitteral*>& lectures,
                       const std::vector<CFormuleDifferee::PFractionExacte>& fractions) {
    CDepassementPile::Garde garde;
    switch (e.nature) {
    case kNombre: return e.nombre;
    case kLitteral:
        for (size_t k = 0; k < lectures.size(); ++k)
            if (lectures[k] == e.litteral.get()) return fractions[k] ? fractions[k]->ValeurNumerique() : 0.0;
        return e.litteral ? e.litteral->valeur : 0.0;
    default: break;
    }
    auto v = [&](size_t k) { return ValeurNumerique(*e.operande[k], lectures, fractions); };
    switch (e.operateur) {
    case kSomme:
    case kProduit: {
        double r = v(0);
        for (size_t k = 1; k < e.operande.size(); ++k) r = e.operateur == kSomme ? r + v(k) : r * v(k);
        return r;
    }
    case kOpposee: return -v(0);
    case kInverse: {
        const double d = v(0);
        if (d == 0.0) {
            errExp = 7;
            return 0.0;
        }
        return 1.0 / d;
    }
    case kPuissance: return std::pow(v(0), e.operande[1]->nombre);
    default: errExp = 5; return 0.0;
    }
}

// The builders' canonical tree of an exact fraction, made when it is read.
class RecetteCanonique : public CFormuleDifferee::Recette {
public:
    RecetteCanonique(CFormuleDifferee::PFractionExacte f, std::shared_ptr<Exacte::Formes> formes, int64_t limite)
        : f_(std::move(f)), formes_(std::move(formes)), limite_(limite) {}
    PExpAlg Construire() const override {
        CArbresDeFormes arbres(limite_);
        return arbres.Fraction(*f_, *f_->GetContexte(), *formes_);
    }

private:
    CFormuleDifferee::PFractionExacte f_;
    std::shared_ptr<Exacte::Formes> formes_;
    int64_t limite_;
};

} // namespace

PExpAlg gProduitGarde(PExpAlg a, PExpAlg b, int64_t limite) {
    const int64_t na = NombreTermes(*a), nb = NombreTermes(*b);
    if ((na > 1 || nb > 1) && na * nb > limite) return NoeudDirect(kProduit, std::move(a), std::move(b));
    return ExpProduit(std::move(a), std::move(b));
}

PExpAlg gPuissanceGardee(PExpAlg base, PExpAlg exposant, int64_t limite) {
    if (exposant->EstUnNombre() && exposant->nombre >= 2) {
        const int64_t n = NombreTermes(*base);
        double termes = 1;
        for (int k = 0; k < static_cast<int>(exposant->nombre) && termes <= static_cast<double>(limite); ++k)
            termes *= static_cast<double>(n);
        if (n > 1 && termes > static_cast<double>(limite)) return NoeudDirect(kPuissance, std::move(base), std::move(exposant));
    }
    return ExpPuissance(std::move(base), std::move(exposant));
}

bool gComposition(const CExpAlg& definition, const CFractionExacte::PContexte& contexte,
                  const std::shared_ptr<CFractionExacte::Formes>& formes, int64_t limite, Composition& resultat) {
    if (!contexte || !formes) return false;
    Evaluation evaluation(contexte, limite);
    int signe = 1;
    std::shared_ptr<const Exacte> exacte = evaluation.Valeur(definition, signe);
    if (!exacte && !(evaluation.tropGrand && FormeRationnelle(definition, contexte))) return false;
    if (exacte) {
        // The fraction and its formula with their num and den where the readings'
        // fractions put them (a constant denominator goes into the numerator); the
        // formula keeps the exact fraction in lowest terms.
        std::shared_ptr<const Exacte> placee = exacte;
        if (signe < 0 && !fmpz_mpoly_is_fmpz(exacte->den, contexte->ctx)) {
            Exacte o(*exacte);
            fmpz_mpoly_neg(o.num, o.num, contexte->ctx);
            fmpz_mpoly_neg(o.den, o.den, contexte->ctx);
            placee = std::make_shared<const Exacte>(std::move(o));
        }
        resultat.fraction = placee->FractionFP(formes.get());
        const int64_t paires = static_cast<int64_t>(exacte->NombreTermesNumerateur()) *
                               static_cast<int64_t>(std::max<slong>(1, exacte->NombreTermesDenominateur()));
        if (paires <= limite) {
            resultat.formule = CFormuleDifferee(std::make_shared<RecetteCanonique>(placee, formes, limite), exacte);
            return true;
        }
    }
    // Beyond the limit: the definition over the readings' quotients, unexpanded, with
    // the exact fraction when it was made, none otherwise (the value then comes from
    // the tree).
    std::vector<const CLitteral*> lectures;
    std::vector<CFormuleDifferee::PFractionExacte> fractions;
    LecturesDe(definition, lectures, fractions);
    PExpAlg arbre = definition.Clone();
    resultat.formule = CFormuleDifferee(std::make_shared<RecetteGardee>(arbre, lectures, fractions, formes, limite), exacte);
    if (!exacte)
        resultat.formule.SetEvaluation([arbre, lectures = std::move(lectures), fractions = std::move(fractions)] {
            return ValeurNumerique(*arbre, lectures, fractions);
        });
    return true;
}

} // namespace ModuleFormulesComposees
