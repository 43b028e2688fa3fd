#include "graphs/CDeriveeParametre.h"

#include <cmath>
#include <functional>

#include "algebra/CDepassementPile.h"
#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "core/CAssertion.h"
#include "platform/Thread.h"

namespace {

using namespace NatureExpAlg;
using namespace OperateurExpAlg;

// Whether the tree has at most `reste` nodes; counts no further than that.
bool AuPlusNoeuds(const CExpAlg& e, int32_t& reste) {
    CDepassementPile::Garde garde;
    if (--reste < 0) return false;
    for (const auto& o : e.operande)
        if (!o || !AuPlusNoeuds(*o, reste)) return false;
    return true;
}

// Whether the builders can derive the tree: each power's exponent a whole number of 1
// or more (the rule n u^(n-1) u' builds u^(n-1), and the builders take whole exponents
// of 0 or more only; a definition a student types may hold u^0.5).
bool DerivableEnArbre(const CExpAlg& e) {
    CDepassementPile::Garde garde;
    if (e.EstOperation(kPuissance)) {
        if (e.operande.size() != 2 || !e.operande[1] || !e.operande[1]->EstUnNombre()) return false;
        const double n = e.operande[1]->nombre;
        if (!(n >= 1) || n != std::floor(n)) return false;
    }
    for (const auto& o : e.operande)
        if (!o || !DerivableEnArbre(*o)) return false;
    return true;
}

int64_t Termes(const CFractionFP& f) {
    return (f.num ? f.num->NombreTermes() : 0) + (f.den ? f.den->NombreTermes() : 0);
}

// A value and its derivative.
struct Duale {
    double v = 0.0;
    double d = 0.0;
};

// The walk of a tree that gives each node's value, as CExpAlg::ValeurNumerique does
// (the same errors in errExp), with its derivative with respect to one literal. A
// derivative that is 0 is never multiplied into anything, so that a factor with no
// part in the derivative costs nothing and raises no error, as in the symbolic rules.
//
// A long sum of monomials that the sweep has read in its swept literals gives its value
// and its derivative from the reading (CFormesDeBalayage). A literal that is a quantity
// of the circuit with a formula of its own (a reading that a user's definition is
// written over) takes its own derivative (`derivee`), the chain rule through it; every
// other literal but the parameter is held.
class Parcours {
public:
    Parcours(const CLitteral* p, CFormesDeBalayage* formes, std::function<double(const CLitteral&)> derivee)
        : p_(p), formes_(formes), derivee_(std::move(derivee)) {}

    Duale Noeud(const PExpAlg& pt) {
        CDepassementPile::Garde garde;
        if (++noeuds_ % 256 == 0) platform::CederOuArreter();
        auto erreur = [](int32_t code) {
            ModuleExpAlg::errExp = code;
            return Duale{};
        };
        if (!pt) return erreur(2);
        const CExpAlg& t = *pt;
        switch (t.nature) {
        case kNombre: return {t.nombre, 0.0};
        case kLitteral:
            if (!t.litteral) return erreur(2);
            if (t.litteral.get() == p_) return {t.litteral->valeur, 1.0};
            if (derivee_ && (t.litteral->formule || t.litteral->formuleFraction)) {
                const double d = derivee_(*t.litteral);
                if (ModuleExpAlg::errExp != 1) return {};
                return {t.litteral->valeur, d};
            }
            return {t.litteral->valeur, 0.0};
        case kOperation: break;
        default: return erreur(2);
        }
        if (t.operande.empty()) return erreur(2);
        if (formes_ && t.operateur == kSomme)
            if (const CFormeEnUneVariable* u = formes_->Lecture(std::shared_ptr<const CExpAlg>(pt)))
                return {u->Valeur(), u->Variable() == p_ ? u->Derivee() : 0.0};
        Duale a = Noeud(t.operande[0]);
        if (ModuleExpAlg::errExp != 1) return {};
        const double x = a.v, dx = a.d;
        switch (t.operateur) {
        case kSomme:
        case kProduit:
            for (size_t k = 1; k < t.operande.size(); ++k) {
                const Duale b = Noeud(t.operande[k]);
                if (ModuleExpAlg::errExp != 1) return {};
                if (t.operateur == kSomme) {
                    a.v += b.v;
                    a.d += b.d;
                } else {
                    // (u v)' = u' v + u v'
                    a.d = (a.d != 0 ? a.d * b.v : 0.0) + (b.d != 0 ? a.v * b.d : 0.0);
                    a.v *= b.v;
                }
            }
            return a;
        case kOpposee: return {-x, -dx};
        case kInverse:
            if (x == 0) return erreur(7);
            return {1.0 / x, dx != 0 ? -dx / (x * x) : 0.0};
        case kPuissance: {
            if (t.operande.size() != 2) break;
            const double n = t.operande[1]->nombre;
            return {std::pow(x, n), dx != 0 ? n * std::pow(x, n - 1) * dx : 0.0};
        }
        case kSin: return {std::sin(x), dx != 0 ? std::cos(x) * dx : 0.0};
        case kCos: return {std::cos(x), dx != 0 ? -std::sin(x) * dx : 0.0};
        case kTan: {
            const double c = std::cos(x);
            return {std::tan(x), dx != 0 ? dx / (c * c) : 0.0};
        }
        case kAtn: return {std::atan(x), dx != 0 ? dx / (1 + x * x) : 0.0};
        case kLn:
            if (!(x > 0)) return erreur(12);
            return {std::log(x), dx != 0 ? dx / x : 0.0};
        case kExp: {
            const double e = std::exp(x);
            return {e, dx != 0 ? e * dx : 0.0};
        }
        case kRacine: {
            if (x < 0) return erreur(11);
            const double r = std::sqrt(x);
            return {r, dx != 0 ? dx / (2 * r) : 0.0};
        }
        case kAbs: return {std::fabs(x), dx != 0 ? dx * std::fabs(x) / x : 0.0};
        default: break;
        }
        return erreur(2);
    }

private:
    const CLitteral* p_;
    CFormesDeBalayage* formes_;
    std::function<double(const CLitteral&)> derivee_;
    unsigned noeuds_ = 0;
};

// Whether a literal of the tree is a quantity with a formula of its own.
bool TientDesQuantites(const CExpAlg& e) {
    CDepassementPile::Garde garde;
    if (e.EstUnLitteral()) return e.litteral && (e.litteral->formule || e.litteral->formuleFraction);
    for (const auto& o : e.operande)
        if (o && TientDesQuantites(*o)) return true;
    return false;
}

} // namespace

std::shared_ptr<CDeriveeParametre> CDeriveeParametre::Nouvelle(const CLitteral& l,
                                                               const std::shared_ptr<CLitteral>& p) {
    std::shared_ptr<CDeriveeParametre> d(new CDeriveeParametre());
    CAssertion::ObjetExistant(d, CodeAssertion::kCreation);
    d->parametre_ = p;
    if (&l == p.get()) d->constante_ = 1.0;
    return d;
}

std::shared_ptr<const CDeriveeParametre> CDeriveeParametre::De(const CLitteral& l, const std::shared_ptr<CLitteral>& p,
                                                               std::shared_ptr<CFormesDeBalayage> formes) {
    std::shared_ptr<CDeriveeParametre> d = Nouvelle(l, p);
    d->formes_ = std::move(formes);
    if (&l == p.get()) return d;
    std::shared_ptr<const CFractionFP> fraction = l.FractionResultat();
    if (fraction && !fraction->num) fraction = nullptr;
    if (!l.formule && !fraction) return d;
    // A large fraction: its formula is not even read (a tree not built yet stays so).
    if (fraction && Termes(*fraction) > termesDeriveeSymbolique) {
        d->Fraction(std::move(fraction));
        return d;
    }
    if (l.formule && !l.formule.EstConstruite() && l.formule.SommeCertaine() > sommeArbreNonConstruit) return d;
    PExpAlg formule = l.formule ? static_cast<const PExpAlg&>(l.formule) : fraction->ExpressionAlgebrique();
    if (!formule) return d;
    int32_t reste = noeudsDeriveeSymbolique;
    // A formula over quantities of the circuit is walked, through their own derivatives.
    if (AuPlusNoeuds(*formule, reste) && !TientDesQuantites(*formule)) {
        auto symbolique = Deriver(l, p);
        symbolique->formes_ = d->formes_;
        reste = noeudsArbreDerivee;
        if (symbolique->methode_ != Methode::Arbre || !symbolique->arbre_ || AuPlusNoeuds(*symbolique->arbre_, reste))
            return symbolique;
    }
    if (fraction) {
        d->Fraction(std::move(fraction));
    } else {
        d->methode_ = Methode::Parcours;
        d->arbre_ = std::move(formule);
    }
    return d;
}

double CDeriveeParametre::DeriveeDe(const CLitteral& l) const {
    for (const auto& [litteral, derivee] : derivees_)
        if (litteral == &l) return derivee->ValeurNumerique();
    derivees_.emplace_back(&l, De(l, std::const_pointer_cast<CLitteral>(parametre_), formes_));
    return derivees_.back().second->ValeurNumerique();
}

std::shared_ptr<const CDeriveeParametre> CDeriveeParametre::Symbolique(const CLitteral& l,
                                                                      const std::shared_ptr<CLitteral>& p) {
    return Deriver(l, p);
}

std::shared_ptr<CDeriveeParametre> CDeriveeParametre::Deriver(const CLitteral& l, const std::shared_ptr<CLitteral>& p) {
    std::shared_ptr<CDeriveeParametre> d = Nouvelle(l, p);
    if (&l == p.get()) return d;
    PExpAlg formule;
    if (l.formule) formule = l.formule;
    else if (const auto f = l.FractionResultat(); f && f->num) formule = f->ExpressionAlgebrique();
    if (!formule) return d;
    if (!DerivableEnArbre(*formule)) {
        d->methode_ = Methode::Parcours;
        d->arbre_ = std::move(formule);
        return d;
    }
    d->methode_ = Methode::Arbre;
    d->arbre_ = formule->DeriveeParRapportA(p);
    return d;
}

double CDeriveeParametre::ValeurNumerique() const {
    switch (methode_) {
    case Methode::Constante: return constante_;
    case Methode::Arbre: return arbre_ ? arbre_->ValeurNumerique() : 0.0;
    case Methode::Parcours:
        return Parcours(parametre_.get(), formes_.get(), [this](const CLitteral& l) { return DeriveeDe(l); })
            .Noeud(arbre_)
            .d;
    case Methode::Fraction: break;
    }
    // (N/D)' = (N' - (N/D) D') / D. N and D are those of the quantity's own value at
    // these values (a form shared by many fractions keeps its value).
    double dn = 0.0;
    if (!denominateur_.forme) {
        ValeurEtDerivee(numerateur_, nullptr, dn);
        return dn;
    }
    double den = 0.0, dd = 0.0;
    ValeurEtDerivee(denominateur_, &den, dd);
    if (den == 0.0) {
        ModuleExpAlg::errExp = 7;
        return 0.0;
    }
    double num = 0.0;
    ValeurEtDerivee(numerateur_, dd == 0.0 ? nullptr : &num, dn);
    if (dd == 0.0) return dn / den;
    return (dn - num / den * dd) / den;
}

void CDeriveeParametre::ValeurEtDerivee(Partie& partie, double* valeur, double& derivee) const {
    if (const CFormeEnUneVariable* u = formes_ ? formes_->Lecture(partie.forme) : nullptr) {
        // Read in the parameter, or in another swept literal (the parameter is then not
        // in the form).
        derivee = u->Variable() == parametre_.get() ? u->Derivee() : 0.0;
        if (valeur) *valeur = u->Valeur();
        return;
    }
    if (!partie.numerique) partie.numerique = std::make_unique<const CFormePolynomiale::FormeNumerique>(partie.forme);
    derivee = partie.numerique->DeriveePartielle(parametre_.get());
    if (valeur) *valeur = partie.numerique->Valeur();
}

void CDeriveeParametre::Fraction(std::shared_ptr<const CFractionFP> fraction) {
    methode_ = Methode::Fraction;
    fraction_ = std::move(fraction);
    numerateur_.forme = fraction_->num;
    denominateur_.forme = fraction_->den;
}
