#include "formulas/ModuleEquationExacte.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlgConstructeurs.h"

namespace ModuleEquationExacte {

namespace {

// The largest exponent the engine's parser takes.
constexpr long kExposantMax = 1000;

using Jetons = std::vector<std::shared_ptr<CExpAlg>>;
using Fraction = std::optional<CFractionExacte>;

// The tokens of a text, or false when the lexer refuses it.
bool Lire(const std::string& texte, Jetons& jetons) {
    ModuleExpAlg::errExp = 1;
    ModuleExpAlg::AnalyseLexicale(texte);
    jetons = ModuleExpAlg::listeSymboles;
    ModuleExpAlg::listeSymboles.clear();
    const bool lu = ModuleExpAlg::errExp == 1 && !jetons.empty();
    ModuleExpAlg::errExp = 1;
    return lu;
}

// A recursive descent over the tokens that reads a text exactly as the engine's
// parser does (ModuleExpAlg::ExpTexte), so that both give a text the same meaning:
// sums and differences, then products and quotients, then powers, each from left to
// right (a^b^c is (a^b)^c); a minus sign only at the start of the text or right
// after "(", where it applies to the whole product that follows; no plus sign there;
// the exponent of a power a single operand (a number or a parenthesised expression)
// that is a whole constant from 0 up. A text the engine would refuse is not read.
class Lecteur {
public:
    // `valeurs`: every literal but j is read as its value.
    Lecteur(const Jetons& j, const CFractionExacte::PContexte& c, bool f, bool v = false)
        : jetons(j), contexte(c), fractions(f), valeurs(v) {}

    Fraction Tout() {
        Fraction r = Somme();
        if (!r || k != jetons.size()) return std::nullopt;
        return r;
    }
    // The reading stopped at a division by an expression that is 0 (with the readings'
    // fractions, a quantity that is 0 whatever the values).
    bool divisionParZero = false;

private:
    const CExpAlg* Courant() const { return k < jetons.size() ? jetons[k].get() : nullptr; }
    bool EstOperateur(int32_t code) const {
        const CExpAlg* j = Courant();
        return j && j->nature == NatureExpAlg::kOperateurBinaire && j->operateur == code;
    }

    Fraction Somme() {
        // A leading minus reads as 0 minus the product after it.
        const bool oppose = EstOperateur(OperateurExpAlg::kOpposee);
        if (oppose) ++k;
        Fraction r = Produit();
        if (r && oppose) r->ChangerDeSigne();
        while (r && (EstOperateur(OperateurExpAlg::kSomme) || EstOperateur(OperateurExpAlg::kOpposee))) {
            const bool plus = EstOperateur(OperateurExpAlg::kSomme);
            ++k;
            Fraction b = Produit();
            if (!b) return std::nullopt;
            r = plus ? CFractionExacte::Somme(*r, *b) : CFractionExacte::Difference(*r, *b);
        }
        return r;
    }

    Fraction Produit() {
        Fraction r = Puissance();
        while (r && (EstOperateur(OperateurExpAlg::kProduit) || EstOperateur(OperateurExpAlg::kInverse))) {
            const bool fois = EstOperateur(OperateurExpAlg::kProduit);
            ++k;
            Fraction b = Puissance();
            if (!b) return std::nullopt;
            if (!fois && b->EstNulle()) {
                divisionParZero = true;
                return std::nullopt;
            }
            r = fois ? CFractionExacte::Produit(*r, *b) : CFractionExacte::Quotient(*r, *b);
        }
        return r;
    }

    Fraction Puissance() {
        Fraction r = Primaire();
        while (r && EstOperateur(OperateurExpAlg::kPuissance)) {
            ++k;
            Fraction exposant = Primaire();
            if (!exposant) return std::nullopt;
            // A whole constant exponent, not negative, as the engine's parser takes it.
            long e = 0;
            if (!exposant->EntierNaturel(kExposantMax, e)) return std::nullopt;
            CFractionExacte p(contexte);
            p.AffecterEntier(1);
            for (long i = 0; i < e; ++i) p = CFractionExacte::Produit(p, *r);
            r = std::move(p);
        }
        return r;
    }

    Fraction Primaire() {
        const CExpAlg* j = Courant();
        if (!j) return std::nullopt;
        if (j->nature == NatureExpAlg::kParentheseOuvrante) {
            ++k;
            Fraction r = Somme();
            const CExpAlg* f = Courant();
            if (!r || !f || f->nature != NatureExpAlg::kParentheseFermante) return std::nullopt;
            ++k;
            return r;
        }
        if (j->nature == NatureExpAlg::kNombre) {
            ++k;
            return Nombre(j->nombre);
        }
        if (j->nature == NatureExpAlg::kLitteral && j->litteral) {
            ++k;
            if (valeurs && !j->EstLeNombreJ()) {
                if (const auto* c = dynamic_cast<const CLitteralComplexe*>(j->litteral.get())) {
                    if (!c->leModule || (c->grandeur != 2 && c->grandeur != 5)) return std::nullopt;
                    return Nombre(c->leModule->valeur);
                }
                return Nombre(j->litteral->valeur);
            }
            Fraction r(std::in_place, contexte);
            if (fractions) {
                if (const auto f = j->litteral->FractionResultat()) {
                    if (!r->Affecter(*f)) return std::nullopt;
                    return r;
                }
            }
            if (!r->AffecterVariable(j->litteral.get())) return std::nullopt;
            return r;
        }
        return std::nullopt;  // a function, or a token out of place
    }

    Fraction Nombre(double x) const {
        Fraction r(std::in_place, contexte);
        if (!r->AffecterDecimal(x)) return std::nullopt;
        return r;
    }

    const Jetons& jetons;
    CFractionExacte::PContexte contexte;
    bool fractions;
    bool valeurs;
    size_t k = 0;
};

void AjouterLitteraux(const CFormePolynomiale* f, std::vector<std::shared_ptr<CLitteral>>& l) {
    if (!f) return;
    l.insert(l.end(), f->x.begin(), f->x.end());
    l.insert(l.end(), f->facteur.begin(), f->facteur.end());
}

} // namespace

namespace {

int32_t DifferenceNulle(const std::string& gauche, const std::string& droite, bool avecFractions, bool ac,
                        bool valeurs) {
    Jetons g, d;
    if (!Lire(gauche, g) || !Lire(droite, d)) return -1;
    // The variables: the literals of both sides and of the fractions they stand for.
    std::vector<std::shared_ptr<CLitteral>> litteraux;
    for (const Jetons* jetons : {&g, &d})
        for (const auto& j : *jetons) {
            if (j->nature != NatureExpAlg::kLitteral || !j->litteral) continue;
            litteraux.push_back(j->litteral);
            if (const auto f = avecFractions ? j->litteral->FractionResultat() : nullptr) {
                if (!f->num) return -1;
                AjouterLitteraux(f->num.get(), litteraux);
                AjouterLitteraux(f->den.get(), litteraux);
            }
        }
    std::vector<std::shared_ptr<CLitteral>> uniques;
    std::set<const CLitteral*> vus;
    for (const auto& l : litteraux)
        if (l && vus.insert(l.get()).second) uniques.push_back(l);
    auto contexte = std::make_shared<CFractionExacte::Contexte>(uniques);
    Lecteur lg(g, contexte, avecFractions, valeurs), ld(d, contexte, avecFractions, valeurs);
    Fraction a = lg.Tout();
    if (!a) return lg.divisionParZero ? kDivisionParZero : -1;
    Fraction b = ld.Tout();
    if (!b) return ld.divisionParZero ? kDivisionParZero : -1;
    const CFractionExacte difference = CFractionExacte::Difference(*a, *b);
    const CLitteral* j = ac ? static_cast<const CLitteral*>(ModuleExpAlg::gNombreJ().get()) : nullptr;
    if (valeurs && !ac && !difference.NumerateurConstant()) return -1;
    return difference.NumerateurNulEnJ(j) ? 1 : 0;
}

} // namespace

int32_t gDifferenceNulle(const std::string& gauche, const std::string& droite, bool avecFractions, bool ac) {
    return DifferenceNulle(gauche, droite, avecFractions, ac, false);
}

int32_t gValeurDifferenceNulle(const std::string& gauche, const std::string& droite, bool ac) {
    return DifferenceNulle(gauche, droite, false, ac, true);
}

} // namespace ModuleEquationExacte
