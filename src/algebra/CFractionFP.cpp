#include "algebra/CFractionFP.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "algebra/CDepassementPile.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "algebra/ModuleExpAlgFractions.h"
#include "algebra/ModuleResidusModP.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;
using namespace NatureExpAlg;
using namespace OperateurExpAlg;

namespace {

// Engine error codes left in errExp when a tree has no rational fraction.
constexpr CodeErreurExpAlg kErreurDivisionParZero = 7;
constexpr CodeErreurExpAlg kErreurArbreNonPris = 25;

bool EstPuissanceDeLitteral(const CExpAlg& e) {
    return e.EstOperation(kPuissance) && e.NombreOperandes() == 2 &&
           e.operande[0]->EstUnLitteral() && e.operande[0]->litteral &&
           e.operande[1]->EstUnNombre();
}

bool EstLitteral(const CExpAlg& e) { return e.EstUnLitteral() && e.litteral != nullptr; }

// A monomial that the form builder reads as one term: a literal, a power of a
// literal, or a product of an optional leading number and such factors.
bool EstMonome(const CExpAlg& e) {
    if (EstLitteral(e) || EstPuissanceDeLitteral(e)) return true;
    if (!e.EstOperation(kProduit) || e.operande.empty()) return false;
    for (size_t k = 0; k < e.operande.size(); ++k) {
        const CExpAlg& f = *e.operande[k];
        if (k == 0 && f.EstUnNombre()) continue;
        if (!EstLitteral(f) && !EstPuissanceDeLitteral(f)) return false;
    }
    return true;
}

bool EstTermeDeSomme(const CExpAlg& e) {
    if (e.EstUnNombre() || EstMonome(e)) return true;
    return e.EstOperation(kOpposee) && e.NombreOperandes() == 1 && EstMonome(*e.operande[0]);
}

// The shapes of a tree without inverse that the form builder takes: anything else
// (a function, a power of anything but a literal, a sum inside a sum ...) has no
// polynomial form, and asking the builder for one would stop the application.
bool EstArbrePolynomial(const CExpAlg& e) {
    if (EstTermeDeSomme(e)) return true;
    if (!e.EstOperation(kSomme) || e.operande.empty()) return false;
    for (const auto& o : e.operande)
        if (!EstTermeDeSomme(*o)) return false;
    return true;
}

// A form for a new holder: shared, unless it is marked factored (a copy is never
// marked, and the mark decides what factoring it again does).
PFormePolynomialePartagee Partage(const PFormePolynomialePartagee& f) {
    return f && f->estFactorisee ? f->Clone() : f;
}

// The form at `f` made the holder's own, to be changed in place.
CFormePolynomiale& Propre(PFormePolynomialePartagee& f) {
    PFormePolynomiale p = FormeModifiable(std::move(f));
    CFormePolynomiale& forme = *p;
    f = std::move(p);
    return forme;
}

// ------------------------------------------- exact evaluation modulo a prime
// A tree whose value, computed exactly modulo a large prime with every literal
// replaced by a fixed pseudo-random residue, is not 0 is not identically zero as a
// rational fraction: the zero test needs no fraction for it. Every finite double is
// a dyadic rational, so numbers map exactly to residues. Only a result 0 (or a
// shape that cannot be evaluated so: a function, an inverse of a residue 0) leaves
// the answer to the fraction.
namespace modp {

using namespace ModuleResidusModP;

uint64_t Litteral(const CLitteral* l) {
    // splitmix64 of the object's address: a fixed residue per literal object.
    uint64_t z = reinterpret_cast<uintptr_t>(l) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    const uint64_t r = z % kP;
    return r == 0 ? 1 : r;
}

std::optional<uint64_t> Valeur(const CExpAlg& e) {
    CDepassementPile::Garde garde;
    switch (e.nature) {
    case kNombre: return ResiduNombre(e.nombre);
    case kLitteral:
        if (!e.litteral) return std::nullopt;
        return Litteral(e.litteral.get());
    case kOperation: break;
    default: return std::nullopt;
    }
    switch (e.operateur) {
    case kSomme:
    case kProduit: {
        const bool somme = e.operateur == kSomme;
        uint64_t r = somme ? 0 : 1;
        for (const auto& o : e.operande) {
            const auto v = Valeur(*o);
            if (!v) return std::nullopt;
            r = somme ? Add(r, *v) : Mul(r, *v);
        }
        return r;
    }
    case kOpposee: {
        if (e.operande.size() != 1) return std::nullopt;
        const auto v = Valeur(*e.operande[0]);
        if (!v) return std::nullopt;
        return Neg(*v);
    }
    case kInverse: {
        if (e.operande.size() != 1) return std::nullopt;
        const auto v = Valeur(*e.operande[0]);
        if (!v || *v == 0) return std::nullopt;
        return Inv(*v);
    }
    case kPuissance: {
        if (e.operande.size() != 2 || !e.operande[1]->EstUnNombre()) return std::nullopt;
        const double x = e.operande[1]->nombre;
        if (x != std::floor(x) || x < 0 || x > 1e6) return std::nullopt;
        const auto v = Valeur(*e.operande[0]);
        if (!v) return std::nullopt;
        return Pow(*v, static_cast<uint64_t>(x));
    }
    default:
        return std::nullopt;
    }
}

} // namespace modp

using FormeDeFraction = PFormePolynomialePartagee CFractionFP::*;

// The index of the first operand that has the form `forme` (num or den); n when none.
size_t PremierOperandeAvec(const std::vector<PFractionFP>& operandes, FormeDeFraction forme) {
    const size_t n = operandes.size();
    size_t i = 0;
    while (i < n && !((*operandes[i]).*forme)) {
        ++i;
        platform::CederOuArreter();
    }
    return i;
}

// The product, from 1, of the forms `forme` (num or den) of the operands that have one.
PFormePolynomiale ProduitDesFormes(const std::vector<PFractionFP>& operandes, FormeDeFraction forme) {
    PFormePolynomiale produit = FPNombre(1.0);
    for (auto& s : operandes) {
        if ((*s).*forme) produit = FPProduit(*produit, Propre((*s).*forme));
        platform::CederOuArreter();
    }
    return produit;
}

// The sum of the forms, added two by two in rounds (a sum merges its two operands'
// terms, so adding one form at a time to a growing sum costs its whole length at each
// step); nullptr for none.
PFormePolynomialePartagee SommeDesFormes(std::vector<PFormePolynomialePartagee> formes) {
    while (formes.size() > 1) {
        std::vector<PFormePolynomialePartagee> suivantes;
        suivantes.reserve(formes.size() / 2 + 1);
        for (size_t i = 0; i + 1 < formes.size(); i += 2) {
            suivantes.push_back(FPSomme(*formes[i], *formes[i + 1], false));
            platform::CederOuArreter();
        }
        if (formes.size() % 2 == 1) suivantes.push_back(std::move(formes.back()));
        formes = std::move(suivantes);
    }
    return formes.empty() ? nullptr : std::move(formes[0]);
}

} // namespace

// ------------------------------------------------------------------ construction

CFractionFP::CFractionFP(const CExpAlg& arbre) { Construire(arbre, false); }

CFractionFP::CFractionFP(const CExpAlg& arbre, bool avecFractions) {
    CAssertion::CodeCorrect(avecFractions, CodeAssertion::kPrecondition);
    Construire(arbre, true);
}

CFractionFP::CFractionFP(const CFractionFP& source) : den(Partage(source.den)), num(Partage(source.num)) {}

CFormePolynomiale& CFractionFP::NumerateurModifiable() { return Propre(num); }
CFormePolynomiale& CFractionFP::DenominateurModifiable() { return Propre(den); }

void CFractionFP::Echec(int32_t code) {
    num.reset();
    den.reset();
    operandeFraction.clear();
    if (code != 0) errExp = code;
}

void CFractionFP::Construire(const CExpAlg& arbre, bool avecFractions) {
    CDepassementPile::Garde garde;
    if (avecFractions && arbre.EstUnLitteral() && arbre.litteral &&
        arbre.litteral->formuleFraction) {
        // A solved unknown stands for (a copy of) its result fraction.
        const CFractionFP& f = *arbre.litteral->formuleFraction;
        if (!f.num) {
            Echec(kErreurArbreNonPris);
            return;
        }
        num = Partage(f.num);
        den = Partage(f.den);
        return;
    }
    const bool polynome = !arbre.ContientUnInverse() &&
                          (!avecFractions || !arbre.ContientUnLitteralAvecFraction());
    if (polynome) {
        if (EstArbrePolynomial(arbre)) num = ConstruireFormePolynomiale(arbre);
        if (!num) Echec(kErreurArbreNonPris);
        return;
    }
    if (!arbre.EstUneOperation()) {
        Echec(kErreurArbreNonPris);
        return;
    }
    switch (arbre.operateur) {
    case kSomme:
        ConstruireSomme(arbre, avecFractions);
        break;
    case kOpposee: {
        CFractionFP s;
        if (!ConstruireOperandeUnique(arbre, avecFractions, s)) return;
        num = std::move(s.num);
        Propre(num).ChangerDeSigne();
        den = std::move(s.den);
        break;
    }
    case kProduit:
        ConstruireProduit(arbre, avecFractions);
        break;
    case kInverse: {
        CFractionFP s;
        if (!ConstruireOperandeUnique(arbre, avecFractions, s)) return;
        num = s.den ? std::move(s.den) : FPNombre(1.0);
        den = std::move(s.num);
        break;
    }
    case kPuissance:
        if (!avecFractions) {
            Echec(kErreurArbreNonPris);
            return;
        }
        ConstruirePuissance(arbre);
        break;
    default:
        // A function, or an operator that no fraction stands for.
        Echec(kErreurArbreNonPris);
        return;
    }
    if (!num) return;
    // A constant denominator is divided into the numerator.
    double v = 0.0;
    if (den && den->EstUneFPNombre(v)) {
        if (v == 0.0) {
            Echec(kErreurDivisionParZero);
            return;
        }
        Propre(num).MultiplierParNombreNonNul(1.0 / v);
        den.reset();
    }
}

bool CFractionFP::ConstruireOperandeUnique(const CExpAlg& arbre, bool avecFractions, CFractionFP& s) {
    if (arbre.NombreOperandes() != 1) {
        Echec(kErreurArbreNonPris);
        return false;
    }
    s.Construire(*arbre.operande[0], avecFractions);
    if (!s.num) {
        Echec(0);
        return false;
    }
    return true;
}

void CFractionFP::ConstruireSomme(const CExpAlg& arbre, bool avecFractions) {
    operandeFraction.clear();
    // The polynomial operands are gathered into one, after the others.
    PFractionFP accumulateur;
    std::vector<PFormePolynomialePartagee> polynomes;
    for (const auto& o : arbre.operande) {
        auto s = std::make_shared<CFractionFP>();
        s->Construire(*o, avecFractions);
        if (!s->num) {
            Echec(0);
            return;
        }
        if (!s->den) {
            if (!accumulateur) accumulateur = std::move(s);
            else polynomes.push_back(std::move(s->num));
        } else {
            operandeFraction.push_back(std::move(s));
        }
        platform::CederOuArreter();
    }
    if (accumulateur) {
        if (!polynomes.empty()) {
            polynomes.insert(polynomes.begin(), std::move(accumulateur->num));
            accumulateur->num = SommeDesFormes(std::move(polynomes));
        }
        operandeFraction.push_back(std::move(accumulateur));
    }
    if (operandeFraction.empty()) {
        Echec(kErreurArbreNonPris);
        return;
    }
    SommeFractions();
    operandeFraction.clear();
}

void CFractionFP::ConstruireProduit(const CExpAlg& arbre, bool avecFractions) {
    operandeFraction.clear();
    for (const auto& o : arbre.operande) {
        auto s = std::make_shared<CFractionFP>();
        const bool inverse = o->EstOperation(kInverse) && o->NombreOperandes() == 1;
        s->Construire(inverse ? *o->operande[0] : *o, avecFractions);
        if (!s->num) {
            Echec(0);
            return;
        }
        if (inverse) std::swap(s->num, s->den);
        operandeFraction.push_back(std::move(s));
        platform::CederOuArreter();
    }
    if (operandeFraction.empty()) {
        Echec(kErreurArbreNonPris);
        return;
    }
    ProduitFractions();
    operandeFraction.clear();
}

void CFractionFP::ConstruirePuissance(const CExpAlg& arbre) {
    // Only a solved unknown to a whole power reaches here: the power of a literal
    // without result fraction is a polynomial.
    if (!EstPuissanceDeLitteral(arbre)) {
        Echec(kErreurArbreNonPris);
        return;
    }
    const CLitteral& l = *arbre.operande[0]->litteral;
    const int32_t n = ExposantEntier(arbre.operande[1]->nombre);
    if (!l.formuleFraction || !l.formuleFraction->num || n < 1) {
        Echec(kErreurArbreNonPris);
        return;
    }
    const CFractionFP& f = *l.formuleFraction;
    PFormePolynomiale puissanceNum = f.num->Clone();
    PFormePolynomiale puissanceDen = f.den ? f.den->Clone() : nullptr;
    for (int32_t k = 2; k <= n; ++k) {
        // A fresh copy each time: the product may factor its arguments in place.
        puissanceNum = FPProduit(*puissanceNum, *f.num->Clone());
        if (f.den) puissanceDen = FPProduit(*puissanceDen, *f.den->Clone());
        platform::CederOuArreter();
    }
    num = std::move(puissanceNum);
    den = std::move(puissanceDen);
}

// ------------------------------------------------------------ sums and products

void CFractionFP::SommeFractions() {
    num = FPNombre(0.0);
    den = FPNombre(1.0);
    const size_t n = operandeFraction.size();
    // A fraction plus a polynomial: (a + b·p) / b, the first sub-fraction's forms.
    if (n == 2 && !operandeFraction[1]->den) {
        CFractionFP& premiere = *operandeFraction[0];
        const PFormePolynomiale produit = FPProduit(Propre(premiere.den), Propre(operandeFraction[1]->num));
        den = premiere.den;
        num = FPSomme(*premiere.num, *produit, false);
        return;
    }
    const size_t m = operandeFraction[n - 1]->den ? n : n - 1;
    // Only the last sub-fraction may lack its denominator (the constructor gathers the
    // polynomial operands there).
    for (size_t i = 0; i < m; ++i)
        CAssertion::CodeCorrect(operandeFraction[i]->den != nullptr, CodeAssertion::kPrecondition);
    // Factored part of the common denominator: each literal with the largest exponent
    // with which it stands in a denominator, in decreasing ID.
    std::vector<PFormePolynomiale> copies;
    copies.reserve(m);
    std::vector<std::shared_ptr<CLitteral>> facteurs;
    std::vector<int32_t> exposants;
    for (size_t i = 0; i < m; ++i) {
        PFormePolynomiale c = operandeFraction[i]->den->Clone();
        c->FactoriserVariables();
        size_t j = 0, k = 0;
        while (k < c->facteur.size() && j < facteurs.size()) {
            if (facteurs[j]->ID < c->facteur[k]->ID) {
                facteurs.insert(facteurs.begin() + static_cast<std::ptrdiff_t>(j), c->facteur[k]);
                exposants.insert(exposants.begin() + static_cast<std::ptrdiff_t>(j),
                                 c->exposantFacteur[k]);
                ++k;
            } else if (facteurs[j] == c->facteur[k]) {
                if (exposants[j] < c->exposantFacteur[k]) exposants[j] = c->exposantFacteur[k];
                ++k;
            }
            ++j;
            platform::CederOuArreter();
        }
        for (; k < c->facteur.size(); ++k) {
            facteurs.push_back(c->facteur[k]);
            exposants.push_back(c->exposantFacteur[k]);
        }
        c->facteur.clear();
        c->exposantFacteur.clear();
        copies.push_back(std::move(c));
        platform::CederOuArreter();
    }
    // Cofactors: where one divides another exactly, the multiple becomes the quotient.
    for (size_t i = 0; i < copies.size(); ++i) {
        if (copies[i]->NombreTermes() > 1) {
            for (size_t j = i + 1; j < copies.size(); ++j) {
                MultipleCommunFPFactorisees(copies[i], copies[j]);
                platform::CederOuArreter();
            }
        }
        platform::CederOuArreter();
    }
    PFormePolynomiale commun = FPNombre(1.0);
    commun->facteur = facteurs;
    commun->exposantFacteur = exposants;
    for (auto& c : copies) {
        commun = FPProduit(*commun, *c);
        platform::CederOuArreter();
    }
    // Each numerator times the common denominator over its own denominator. The
    // division cancels the literal factors and divides out a cofactor of two terms or
    // more; what it leaves of the sub-fraction's denominator is a constant (a cofactor
    // of one term: -R leaves -1, 2R leaves 2), which still divides the numerator.
    std::vector<PFormePolynomiale> multiplicateurs(n);
    for (size_t i = 0; i < n; ++i) {
        CFractionFP& s = *operandeFraction[i];
        if (!s.den) continue;
        PFormePolynomiale q = commun->Clone();
        PFormePolynomiale r = s.den->Clone();
        DivisionDenominateurCommun(q, r);
        double c = 0.0;
        if (!r->EstUneFPNombre(c) || c == 0.0) {
            // The denominator does not divide the common one as expected: the plain
            // product of the denominators is a common denominator in every case.
            SommeParProduitDesDenominateurs();
            return;
        }
        if (c != 1.0) q->MultiplierParNombreNonNul(1.0 / c);
        multiplicateurs[i] = std::move(q);
        platform::CederOuArreter();
    }
    std::vector<PFormePolynomialePartagee> termes;
    termes.reserve(n + 1);
    termes.push_back(std::move(num));
    for (size_t i = 0; i < n; ++i) {
        CFractionFP& s = *operandeFraction[i];
        s.num = FPProduit(Propre(s.num), s.den ? *multiplicateurs[i] : *commun);
        termes.push_back(s.num);
        platform::CederOuArreter();
    }
    num = SommeDesFormes(std::move(termes));
    den = std::move(commun);
    FinirSomme();
}

void CFractionFP::SommeParProduitDesDenominateurs() {
    const size_t n = operandeFraction.size();
    PFormePolynomiale produit = FPNombre(1.0);
    for (auto& s : operandeFraction) {
        if (s->den) produit = FPProduit(*produit, *s->den->Clone());
        platform::CederOuArreter();
    }
    den = std::move(produit);
    num = FPNombre(0.0);
    for (size_t i = 0; i < n; ++i) {
        PFormePolynomiale p = operandeFraction[i]->num->Clone();
        for (size_t j = 0; j < n; ++j) {
            if (j != i && operandeFraction[j]->den) p = FPProduit(*p, *operandeFraction[j]->den->Clone());
        }
        num = FPSomme(*num, *p, false);
        platform::CederOuArreter();
    }
    FinirSomme();
}

void CFractionFP::FinirSomme() {
    if (!num->t.empty() && num->t.back().EstUnTermeConstant() && num->t.back().v == 0.0) {
        CFormePolynomiale& n = Propre(num);
        n.EnleverTerme(n.NombreTermes());
    }
    if (num->t.empty()) {
        num = FPNombre(0.0);
        den.reset();
        return;
    }
    if (!den->t.empty() && den->t.back().EstUnTermeConstant() && den->t.back().v == 0.0) {
        if (den->NombreTermes() > 1) {
            CFormePolynomiale& d = Propre(den);
            d.EnleverTerme(d.NombreTermes());
        } else {
            // The common denominator is zero: no fraction (error 7 for the caller).
            Echec(kErreurDivisionParZero);
            return;
        }
    }
    PFormePolynomiale n = FormeModifiable(std::move(num));
    PFormePolynomiale d = FormeModifiable(std::move(den));
    SimplificationRapportFP(n, d);
    num = std::move(n);
    den = std::move(d);
}

void CFractionFP::ProduitFractions() {
    const size_t n = operandeFraction.size();
    // Without any numerator: 1 over the product of the denominators.
    const size_t i = PremierOperandeAvec(operandeFraction, &CFractionFP::num);
    if (i == n) {
        num = FPNombre(1.0);
        den = ProduitDesFormes(operandeFraction, &CFractionFP::den);
        return;
    }
    PFormePolynomiale A = operandeFraction[i]->num->Clone();
    // Without any denominator: the product of the numerators over 1.
    const size_t k = PremierOperandeAvec(operandeFraction, &CFractionFP::den);
    if (k == n) {
        den = FPNombre(1.0);
        num = ProduitDesFormes(operandeFraction, &CFractionFP::num);
        return;
    }
    PFormePolynomiale D = operandeFraction[k]->den->Clone();
    for (size_t j = 1; j < n; ++j) {
        CFractionFP& s = *operandeFraction[j];
        if (s.num && j != i) {
            PFormePolynomiale sn = FormeModifiable(std::move(s.num));
            SimplificationRapportFP(sn, D);
            A = FPProduit(*A, *sn);
            s.num = std::move(sn);
        }
        if (s.den && j != k) {
            PFormePolynomiale sd = FormeModifiable(std::move(s.den));
            SimplificationRapportFP(A, sd);
            D = FPProduit(*D, *sd);
            s.den = std::move(sd);
        }
        platform::CederOuArreter();
    }
    num = std::move(A);
    den = std::move(D);
}

// ------------------------------------------------------------- small operations

double CFractionFP::ValeurNumerique() const {
    if (!num) {
        errExp = 5;
        return 0.0;
    }
    double diviseur = 1.0;
    if (den) {
        diviseur = den->ValeurNumerique();
        if (diviseur == 0.0) {
            errExp = kErreurDivisionParZero;
            diviseur = 1.0;
        }
    }
    return num->ValeurNumerique() / diviseur;
}

double CFractionFP::ValeurNumeriqueValide() const {
    if (!num) ExpAlgErreurFatale(5);
    double diviseur = 1.0;
    if (den) {
        diviseur = den->ValeurNumerique();
        if (diviseur == 0.0) ExpAlgErreurFatale(kErreurDivisionParZero);
    }
    return num->ValeurNumerique() / diviseur;
}

std::string CFractionFP::Texte() const {
    std::string s;
    AjouterTexte(s);
    return s;
}

void CFractionFP::AjouterTexte(std::string& s) const {
    if (!num) return;
    if (!den) {
        num->AjouterTexte(s);
        return;
    }
    // The texts of the opposites, read from the forms themselves.
    const bool oppose = den->TermesNegatifsMajoritaires();
    s += '(';
    num->AjouterTexte(s, oppose);
    s += ")/(";
    den->AjouterTexte(s, oppose);
    s += ')';
}

PExpAlg CFractionFP::ExpressionAlgebrique() const {
    if (!num) return nullptr;
    // A form holding a literal the current table lacks gives no tree (errExp 4).
    PExpAlg n = num->ExpAlgFP();
    if (!n || !den) return n;
    PExpAlg d = den->ExpAlgFP();
    if (!d) return nullptr;
    return ExpRapport(std::move(n), std::move(d));
}

void CFractionFP::Reset() {
    if (den) Propre(den).Reset();
    if (num) Propre(num).Reset();
}

PFractionFP CFractionFP::Clone() const {
    auto f = std::make_shared<CFractionFP>(*this);
    CAssertion::ObjetExistant(f, CodeAssertion::kCreation);
    if (!f->num) return nullptr;
    return f;
}

PFractionFP CFractionFP::CopieDistincte() const {
    auto f = std::make_shared<CFractionFP>();
    CAssertion::ObjetExistant(f, CodeAssertion::kCreation);
    if (num) f->num = num->Clone();
    if (den) f->den = den->Clone();
    return f;
}

void CFractionFP::ChangerDeSigne() {
    if (num) Propre(num).ChangerDeSigne();
}

void CFractionFP::RemplacementLitteraux(const CListeLitteraux& litteraux) {
    if (num) Propre(num).RemplacementLitteraux(litteraux);
    if (den) Propre(den).RemplacementLitteraux(litteraux);
}

// ------------------------------------------------------ simplification by a factor

bool CFractionFP::SimplifierPar(const PExpAlg& facteur) {
    if (!den || !num || !facteur) return false;
    if (facteur->ContientUnInverse() || !EstArbrePolynomial(*facteur)) return false;
    PFormePolynomiale F = ConstruireFormePolynomiale(*facteur);
    if (!F) return false;
    PFormePolynomiale n = num->Clone();
    PFormePolynomiale f = F->Clone();
    if (!DivisionFormesPolynomialesEffectuee(n, f)) return false;
    PFormePolynomiale d = den->Clone();
    f = F->Clone();
    if (!DivisionFormesPolynomialesEffectuee(d, f)) return false;
    num = std::move(n);
    den = std::move(d);
    return true;
}

void CFractionFP::SimplificationPar(const PExpAlg& facteur) { SimplifierPar(facteur); }

bool CFractionFP::SimplificationParFacteurEffectuee(const PExpAlg& facteur) {
    return SimplifierPar(facteur);
}

bool CFractionFP::EstProportionnelleA(const CLitteral* litteral) const {
    if (!num) return false;
    if (den && den->ContientLeLitteral(litteral)) return false;
    // At any position among the factors: a gain literal whose ID sorts before the
    // emf's must not hide a reading proportional to it.
    return num->IndexDeFacteur(litteral) >= 1;
}

void CFractionFP::DiviserParFacteur(const CLitteral* litteral) {
    if (!num) return;
    const int k = num->IndexDeFacteur(litteral);
    if (k == 0) return;
    const size_t z = static_cast<size_t>(k - 1);
    CFormePolynomiale& n = Propre(num);
    if (--n.exposantFacteur[z] == 0) {
        n.facteur.erase(n.facteur.begin() + static_cast<std::ptrdiff_t>(z));
        n.exposantFacteur.erase(n.exposantFacteur.begin() + static_cast<std::ptrdiff_t>(z));
    }
}

// -------------------------------------------------------------------- complexity

namespace {

// Number of factors that a term of the form brings to a canonical product.
int FacteursDuTerme(const CFormePolynomiale& f, const CTermeFP& t) {
    int n = 0;
    for (int32_t e : t.p)
        if (e > 0) ++n;
    for (int32_t e : f.exposantFacteur)
        if (e > 0) ++n;
    return n;
}

// The canonical tree of num / den is the sum of the terms of num, each over den, or
// a single product of a coefficient, literal factors and inverse factors (an
// opposite node when the coefficient is -1).
} // namespace

int32_t CFractionFP::ComplexiteCanonique() const {
    if (!num) return 0;
    const CFractionFP& f = *this;
    const CFormePolynomiale& n = *f.num;
    const size_t termes = n.t.size();
    if (termes == 0) return 1;
    if (termes >= 2) return 3 + static_cast<int32_t>(termes);
    double c = n.t[0].v;
    int facteursNum = FacteursDuTerme(n, n.t[0]);
    int facteursDen = 0;
    bool inversePuissance = false;
    if (f.den) {
        const CFormePolynomiale& d = *f.den;
        if (d.t.size() >= 2) {
            facteursDen = 1;
        } else if (d.t.size() == 1) {
            c /= d.t[0].v;
            facteursDen = FacteursDuTerme(d, d.t[0]);
        }
    }
    if (facteursNum == 1 && facteursDen == 0) {
        for (int32_t e : n.t[0].p) inversePuissance = inversePuissance || e >= 2;
        for (int32_t e : n.exposantFacteur) inversePuissance = inversePuissance || e >= 2;
    }
    const int facteurs = facteursNum + facteursDen;
    if (facteurs == 0) return 1;
    if (c == -1.0) return 4;  // the opposite of a literal, a power or a product
    const int nombre = c == 1.0 ? 0 : 1;
    if (facteurs == 1 && nombre == 0) {
        if (facteursDen == 1) return 4;        // an inverse
        return inversePuissance ? 5 : 2;       // a power of a literal, or the literal
    }
    return 3 + facteurs + nombre;
}


// ------------------------------------------------------------------- zero test

bool CFractionFP::ExpressionCertainementNonNulle(const CExpAlg& arbre) {
    const auto residu = modp::Valeur(arbre);
    return residu && *residu != 0;
}

bool CFractionFP::ExpressionIdentiquementNulle(const CExpAlg& arbre) {
    // A non-zero exact residue proves the tree non-zero without building its fraction.
    if (ExpressionCertainementNonNulle(arbre)) return false;
    CFractionFP f(arbre);
    if (!f.num) return false;
    return f.num->EstUneFPIdentiquementNulle();
}
