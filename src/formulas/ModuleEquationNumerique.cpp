#include "formulas/ModuleEquationNumerique.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "algebra/CDepassementPile.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralCompose.h"
#include "formulas/CEquationLectures.h"
#include "platform/Thread.h"

namespace ModuleEquationNumerique {

namespace {

using namespace OperateurExpAlg;

// The other sets of values: each element's value times a factor drawn, for that set,
// from its notation (the same factors at every check).
constexpr int kAutresJeux = 3;
// The rounding allowed, relative to the size of the terms that cancel.
constexpr double kTolerance = 1e-9;

const CLitteralCompose* DefinitionSansFraction(const CExpAlg& e) {
    if (!e.EstUnLitteral() || !e.litteral || e.litteral->formuleFraction) return nullptr;
    const auto* d = dynamic_cast<const CLitteralCompose*>(e.litteral.get());
    return d && d->erreurValeur == 1 && d->formuleDefinition ? d : nullptr;
}

bool Contient(const CExpAlg& e) {
    CDepassementPile::Garde garde;
    if (DefinitionSansFraction(e)) return true;
    for (const auto& o : e.operande)
        if (o && Contient(*o)) return true;
    return false;
}

// A value and the size of the terms it was summed from (its rounding is a small part
// of that size).
struct Valeur {
    double v = 0;
    double taille = 0;
};

class Evaluation {
public:
    explicit Evaluation(int jeu) : jeu_(jeu) {}

    bool Arbre(const CExpAlg& e, Valeur& r) {
        CDepassementPile::Garde garde;
        if (e.EstUnNombre()) {
            r = {e.nombre, std::fabs(e.nombre)};
            return true;
        }
        if (e.EstUnLitteral()) return Litteral(e, r);
        if (!e.EstUneOperation() || e.operande.empty()) return false;
        Valeur a;
        switch (e.operateur) {
        case kSomme:
        case kProduit: {
            const bool somme = e.operateur == kSomme;
            r = somme ? Valeur{0, 0} : Valeur{1, 1};
            for (const auto& o : e.operande) {
                if (!o || !Arbre(*o, a)) return false;
                if (somme) r = {r.v + a.v, r.taille + a.taille};
                else r = {r.v * a.v, r.taille * a.taille};
            }
            return true;
        }
        case kOpposee:
            if (!Arbre(*e.operande[0], a)) return false;
            r = {-a.v, a.taille};
            return true;
        case kInverse:
            if (!Arbre(*e.operande[0], a) || !(std::fabs(a.v) > kTolerance * a.taille) || a.v == 0) return false;
            r = {1 / a.v, 1 / std::fabs(a.v)};
            return true;
        case kPuissance: {
            if (e.operande.size() != 2 || !e.operande[1]->EstUnNombre() || !Arbre(*e.operande[0], a)) return false;
            const double x = e.operande[1]->nombre;
            r.v = std::pow(a.v, x);
            r.taille = x >= 0 ? std::pow(a.taille, x) : std::fabs(r.v);
            return std::isfinite(r.v);
        }
        default:
            if (!EstUnOperateurFonction(e.operateur) || !Arbre(*e.operande[0], a)) return false;
            if (ErreurFonction(e.operateur, a.v) != 1) return false;
            r.v = ValeurFonction(e.operateur, a.v);
            // The argument's rounding carried through the function's slope.
            r.taille = e.operateur == kRacine ? std::sqrt(a.taille)
                       : e.operateur == kLn   ? std::fabs(r.v) + a.taille / std::fabs(a.v)
                       : e.operateur == kExp  ? std::fabs(r.v) * (1 + a.taille)
                                              : std::fabs(r.v) + a.taille;
            return std::isfinite(r.v);
        }
    }

private:
    static bool EstUnOperateurFonction(int32_t code) {
        return code == kSin || code == kCos || code == kTan || code == kAtn || code == kLn || code == kExp ||
               code == kRacine || code == kAbs;
    }

    // An element's value in this set.
    double Element(const CLitteral& l) const {
        if (jeu_ == 0) return l.valeur;
        uint32_t h = 2166136261u + static_cast<uint32_t>(jeu_) * 16777619u;
        for (const char c : l.Notation()) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return l.valeur * (0.55 + static_cast<double>(h % 1000) / 800.0);
    }

    // The value of a form in this set, each variable's powers computed once (the same
    // std::pow of the same numbers as term by term, so the same value to the last bit),
    // and each form once per set: the readings of a resolution share their
    // denominator, and a definition reads them again.
    bool Forme(const CFormePolynomiale& f, Valeur& r) {
        if (auto it = formes_.find(&f); it != formes_.end()) {
            r = it->second.valeur;
            return it->second.evaluee;
        }
        const size_t n = f.x.size();
        std::vector<std::vector<double>> puissances(n);
        for (size_t i = 0; i < n; ++i) {
            const double x = Element(*f.x[i]);
            auto& p = puissances[i];
            p.resize(static_cast<size_t>(i < f.d.size() ? std::max(f.d[i], 0) : 0) + 1);
            for (size_t e = 1; e < p.size(); ++e) p[e] = std::pow(x, static_cast<double>(e));
        }
        double somme = 0, taille = 0;
        unsigned k = 0;
        for (const CTermeFP& t : f.t) {
            if (++k % 256 == 0) platform::CederOuArreter();
            double v = t.v;
            for (size_t i = 0; i < n; ++i) {
                const int32_t e = t.p[i];
                if (e == 0) continue;
                v *= static_cast<size_t>(e) < puissances[i].size() ? puissances[i][static_cast<size_t>(e)]
                                                                   : std::pow(Element(*f.x[i]), static_cast<double>(e));
            }
            somme += v;
            taille += std::fabs(v);
        }
        double facteurs = 1;
        for (size_t i = 0; i < f.facteur.size(); ++i)
            facteurs *= std::pow(Element(*f.facteur[i]), static_cast<double>(f.exposantFacteur[i]));
        r = {somme * facteurs, taille * std::fabs(facteurs)};
        const bool evaluee = std::isfinite(r.v);
        formes_[&f] = {r, evaluee};
        return evaluee;
    }

    // The value of a polynomial of an exact fraction in this set, read term by term from
    // the polynomial itself: no form of it is made, nothing of its size is copied. The
    // same sum as the form that the fraction would make of it, which holds the same
    // coefficients times one constant (the fraction's value is the same). Each
    // polynomial once per set, known by its terms' array: the readings of a resolution
    // share their denominator's.
    bool Polynome(const std::shared_ptr<const CFractionExacte>& f, const fmpz_mpoly_struct* p, Valeur& r) {
        const void* cle = p->coeffs ? static_cast<const void*>(p->coeffs) : static_cast<const void*>(p);
        if (auto it = polynomes_.find(cle); it != polynomes_.end()) {
            r = it->second.valeur;
            return it->second.evaluee;
        }
        const CFractionExacte::Contexte& contexte = *f->GetContexte();
        const fmpz_mpoly_ctx_struct* ctx = contexte.ctx;
        const size_t n = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
        std::vector<slong> degres(n, 0);
        fmpz_mpoly_degrees_si(degres.data(), p, ctx);
        // The powers of each variable's value, up to its degree; a variable of degree
        // above 0 is a literal of the context.
        std::vector<std::vector<double>> puissances(n);
        for (size_t i = 0; i < n; ++i) {
            if (degres[i] <= 0) continue;
            if (i >= contexte.litteraux.size() || !contexte.litteraux[i]) return false;
            const double x = Element(*contexte.litteraux[i]);
            auto& q = puissances[i];
            q.resize(static_cast<size_t>(degres[i]) + 1);
            q[0] = 1;
            for (size_t e = 1; e < q.size(); ++e) q[e] = std::pow(x, static_cast<double>(e));
        }
        std::vector<ulong> exposants(n);
        double somme = 0, taille = 0;
        const slong termes = fmpz_mpoly_length(p, ctx);
        for (slong k = 0; k < termes; ++k) {
            if ((k + 1) % 256 == 0) platform::CederOuArreter();
            double v = fmpz_get_d(p->coeffs + k);
            fmpz_mpoly_get_term_exp_ui(exposants.data(), p, k, ctx);
            for (size_t i = 0; i < n; ++i)
                if (exposants[i] != 0) v *= puissances[i][exposants[i]];
            somme += v;
            taille += std::fabs(v);
        }
        r = {somme, taille};
        const bool evaluee = std::isfinite(r.v);
        polynomes_[cle] = {f, r, evaluee};
        return evaluee;
    }

    bool Litteral(const CExpAlg& e, Valeur& r) {
        if (!e.litteral || e.EstLeNombreJ()) return false;
        const CLitteral& l = *e.litteral;
        // A reading whose forms are still to be made: from its exact fraction, as the
        // checker's other readings take it, its forms never made (on a large network
        // they hold millions of terms).
        if (l.formuleFraction.EstDifferee())
            if (const auto exacte = l.formuleFraction.FractionExacte()) {
                Valeur n, d;
                if (!Polynome(exacte, exacte->num, n) || !Polynome(exacte, exacte->den, d)) return false;
                if (d.v == 0) return false;
                r = {n.v / d.v, n.taille / std::fabs(d.v)};
                return true;
            }
        if (const auto& f = l.formuleFraction) {
            CEquationLectures::PlacePourLesFormes(l);
            Valeur n, d{1, 1};
            if (!f->num || !Forme(*f->num, n) || (f->den && !Forme(*f->den, d))) return false;
            if (d.v == 0) return false;
            r = {n.v / d.v, n.taille / std::fabs(d.v)};
            return true;
        }
        if (const auto* c = dynamic_cast<const CLitteralCompose*>(&l)) {
            if (c->erreurValeur != 1) return false;
            if (!c->formuleDefinition) {
                if (jeu_ != 0) return false;
                r = {l.valeur, std::fabs(l.valeur)};
                return true;
            }
            return Arbre(*c->formuleDefinition, r);
        }
        // A reading without a fraction has no value but its own (at the circuit's
        // values): the other sets cannot tell what it would read.
        const bool lecture = l.grandeur == 1 || l.grandeur == 3 || l.grandeur == 4;
        if (lecture && jeu_ != 0) return false;
        r.v = Element(l);
        r.taille = std::fabs(r.v);
        return true;
    }

    int jeu_;
    // The forms evaluated in this set (the literals keep them for the check's length).
    struct FormeEvaluee {
        Valeur valeur;
        bool evaluee = false;
    };
    std::unordered_map<const CFormePolynomiale*, FormeEvaluee> formes_;
    // The polynomials of exact fractions evaluated in this set, each with its fraction.
    struct PolynomeEvalue {
        std::shared_ptr<const CFractionExacte> garde;
        Valeur valeur;
        bool evaluee = false;
    };
    std::unordered_map<const void*, PolynomeEvalue> polynomes_;
};

// Whether the value is 0 within the rounding of its terms.
bool Nulle(const Valeur& v) { return v.v == 0 || std::fabs(v.v) <= kTolerance * v.taille; }

} // namespace

bool gContientUneDefinitionSansFraction(const CExpAlg& arbre) {
    try {
        return Contient(arbre);
    } catch (const CDepassementPile&) {
        return false;
    }
}

int32_t gNulleAuxValeurs(const CExpAlg& arbre, bool valeursCourantes) {
    try {
        Valeur v;
        if (!Evaluation(0).Arbre(arbre, v)) return -1;
        if (!Nulle(v)) return 0;
        if (valeursCourantes) return 1;
        for (int jeu = 1; jeu <= kAutresJeux; ++jeu) {
            platform::CederOuArreter();
            // A set where a part has no value (a root of a quantity that changed sign)
            // tells nothing.
            if (Evaluation(jeu).Arbre(arbre, v) && !Nulle(v)) return 0;
        }
        return 1;
    } catch (const CDepassementPile&) {
        return -1;
    }
}

} // namespace ModuleEquationNumerique
