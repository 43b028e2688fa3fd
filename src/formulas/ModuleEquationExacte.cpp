#include "formulas/ModuleEquationExacte.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "algebra/CExpAlg.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionExacte.h"
#include "algebra/CFractionExacteInterne.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "algebra/CRationnelComplexe.h"
#include "algebra/CTermeFP.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "algebra/ModuleResidusModP.h"
#include "formulas/CEquationLectures.h"
#include "platform/Thread.h"

namespace ModuleEquationExacte {

namespace {

using fraction_exacte::EntierLocal;
using fraction_exacte::PolynomeLocal;
using ModuleMemoirePolynomes::Sorties;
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
//
// The arithmetic A gives the values: the exact fractions, or the residues at a point.
// Both read the same grammar in the same order, so that a residue read at the point
// is the value there of the fraction that the exact reading gives: A::Valeur, its
// operations Somme, Difference, Produit, Quotient (by a value not nul), Opposer,
// EstNul, Nombre and Litteral (none when the piece has no value), Puissance, and
// Exposant (a whole exponent read from its operand, none when it is not one).
template <class A>
class Lecteur {
public:
    using Valeur = typename A::Valeur;
    using Resultat = std::optional<Valeur>;

    Lecteur(const Jetons& j, A& a) : jetons(j), arithmetique(a) {}

    Resultat Tout() {
        Resultat r = Somme();
        if (!r || k != jetons.size()) return std::nullopt;
        return r;
    }
    // The reading stopped at a division by a value that is 0 (with the readings'
    // fractions, a quantity that is 0 whatever the values).
    bool divisionParZero = false;

private:
    const CExpAlg* Courant() const { return k < jetons.size() ? jetons[k].get() : nullptr; }
    bool EstOperateur(int32_t code) const {
        const CExpAlg* j = Courant();
        return j && j->nature == NatureExpAlg::kOperateurBinaire && j->operateur == code;
    }

    Resultat Somme() {
        // A leading minus reads as 0 minus the product after it.
        const bool oppose = EstOperateur(OperateurExpAlg::kOpposee);
        if (oppose) ++k;
        Resultat r = Produit();
        if (r && oppose) arithmetique.Opposer(*r);
        while (r && (EstOperateur(OperateurExpAlg::kSomme) || EstOperateur(OperateurExpAlg::kOpposee))) {
            const bool plus = EstOperateur(OperateurExpAlg::kSomme);
            ++k;
            Resultat b = Produit();
            if (!b) return std::nullopt;
            r = plus ? arithmetique.Somme(*r, *b) : arithmetique.Difference(*r, *b);
        }
        return r;
    }

    Resultat Produit() {
        Resultat r = Puissance();
        while (r && (EstOperateur(OperateurExpAlg::kProduit) || EstOperateur(OperateurExpAlg::kInverse))) {
            const bool fois = EstOperateur(OperateurExpAlg::kProduit);
            ++k;
            Resultat b = Puissance();
            if (!b) return std::nullopt;
            if (!fois && arithmetique.EstNul(*b)) {
                divisionParZero = true;
                return std::nullopt;
            }
            r = fois ? arithmetique.Produit(*r, *b) : arithmetique.Quotient(*r, *b);
        }
        return r;
    }

    Resultat Puissance() {
        Resultat r = Primaire();
        while (r && EstOperateur(OperateurExpAlg::kPuissance)) {
            ++k;
            // A whole constant exponent, not negative, as the engine's parser takes it.
            long e = 0;
            if (!arithmetique.Exposant([this] { return Primaire(); }, Courant(), k, ModuleExpAlg::kExposantMax, e))
                return std::nullopt;
            r = arithmetique.Puissance(*r, e);
        }
        return r;
    }

    Resultat Primaire() {
        const CExpAlg* j = Courant();
        if (!j) return std::nullopt;
        if (j->nature == NatureExpAlg::kParentheseOuvrante) {
            ++k;
            Resultat r = Somme();
            const CExpAlg* f = Courant();
            if (!r || !f || f->nature != NatureExpAlg::kParentheseFermante) return std::nullopt;
            ++k;
            return r;
        }
        if (j->nature == NatureExpAlg::kNombre) {
            ++k;
            return arithmetique.Nombre(j->nombre);
        }
        if (j->nature == NatureExpAlg::kLitteral && j->litteral) {
            ++k;
            return arithmetique.Litteral(*j);
        }
        return std::nullopt;  // a function, or a token out of place
    }

    const Jetons& jetons;
    A& arithmetique;
    size_t k = 0;
};

// The decimal value of a literal as a typed text reads it, a / b (the shortest decimal
// spelling of its value over a power of ten); false when it has none.
bool ValeurDecimale(const CLitteral& l, fmpz_t a, fmpz_t b) {
    Sorties sorties({}, {a, b});
    return CRationnelComplexe::Decimale(l.valeur, a, b);
}

// p(v) · prod b_i^d_i, with v_i = a_i / b_i: each term c · prod x_i^e_i of p counts as
// c · prod a_i^e_i · b_i^(d_i - e_i), a whole number.
void SommeEntiere(const fmpz_mpoly_struct* p, const fmpz_mpoly_ctx_struct* ctx,
                  const std::vector<std::unique_ptr<EntierLocal>>& a, const std::vector<std::unique_ptr<EntierLocal>>& b,
                  const std::vector<slong>& d, fmpz_t somme) {
    std::vector<ulong> e(static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx)));
    EntierLocal terme, puissance;
    Sorties sorties({}, {somme, terme.c, puissance.c});
    fmpz_zero(somme);
    const slong n = fmpz_mpoly_length(p, ctx);
    for (slong k = 0; k < n; ++k) {
        fmpz_mpoly_get_term_coeff_fmpz(terme.c, p, k, ctx);
        fmpz_mpoly_get_term_exp_ui(e.data(), p, k, ctx);
        for (size_t i = 0; i < e.size() && i < a.size(); ++i) {
            if (e[i] > 0 && !fmpz_is_one(a[i]->c)) {
                fmpz_pow_ui(puissance.c, a[i]->c, e[i]);
                fmpz_mul(terme.c, terme.c, puissance.c);
            }
            const ulong reste = static_cast<ulong>(d[i]) - e[i];
            if (reste > 0 && !fmpz_is_one(b[i]->c)) {
                fmpz_pow_ui(puissance.c, b[i]->c, reste);
                fmpz_mul(terme.c, terme.c, puissance.c);
            }
        }
        fmpz_add(somme, somme, terme.c);
        platform::CederOuArreterParPas();
    }
}

// The exact value of f at the values of its literals, each read as a typed text reads
// its value: a constant of `cible`. None when a literal of f has no such value (j, a
// complex quantity, a value that is not finite) or the denominator's value is 0.
std::optional<CFractionExacte> ValeurExacte(const CFractionExacte& f, const CFractionExacte::PContexte& cible) {
    const CFractionExacte::Contexte& contexte = *f.GetContexte();
    const fmpz_mpoly_ctx_struct* ctx = contexte.ctx;
    const size_t nv = static_cast<size_t>(fmpz_mpoly_ctx_nvars(ctx));
    std::vector<slong> dn(nv, 0), dd(nv, 0), d(nv, 0);
    fmpz_mpoly_degrees_si(dn.data(), f.num, ctx);
    fmpz_mpoly_degrees_si(dd.data(), f.den, ctx);
    std::vector<std::unique_ptr<EntierLocal>> a, b;
    const CLitteral* j = ModuleExpAlg::gNombreJ().get();
    for (size_t i = 0; i < nv; ++i) {
        d[i] = std::max<slong>({dn[i], dd[i], 0});
        a.push_back(std::make_unique<EntierLocal>());
        b.push_back(std::make_unique<EntierLocal>());
        if (d[i] == 0) continue;
        // A variable of degree above 0 is a literal of the context.
        if (i >= contexte.litteraux.size() || !contexte.litteraux[i]) return std::nullopt;
        const CLitteral& l = *contexte.litteraux[i];
        if (&l == j || dynamic_cast<const CLitteralComplexe*>(&l)) return std::nullopt;
        if (!ValeurDecimale(l, a[i]->c, b[i]->c)) return std::nullopt;
    }
    EntierLocal n, m;
    SommeEntiere(f.num, ctx, a, b, d, n.c);
    SommeEntiere(f.den, ctx, a, b, d, m.c);
    if (fmpz_is_zero(m.c)) return std::nullopt;
    std::optional<CFractionExacte> r(std::in_place, cible);
    PolynomeLocal pn(cible->ctx), pd(cible->ctx);
    {
        Sorties sorties{pn.p, pd.p};
        fmpz_mpoly_set_fmpz(pn.p, n.c, cible->ctx);
        fmpz_mpoly_set_fmpz(pd.p, m.c, cible->ctx);
    }
    r->AffecterQuotient(pn.p, pd.p);
    return r;
}

// Whether every coefficient of a form is a whole number that a double holds exactly:
// one that is not (0.1 or 1/3 of a definition, rounded to a double) carries only the
// digits of the double.
bool CoefficientsEntiers(const CFormePolynomiale* f) {
    if (!f) return true;
    constexpr double kEntierExact = 9007199254740992.0;  // 2^53
    for (const CTermeFP& t : f->t)
        if (t.v != std::floor(t.v) || std::fabs(t.v) > kEntierExact) return false;
    return true;
}

// The exact value at the circuit's values of a literal that carries a result fraction
// (a definition of the student's, a solved quantity): its fraction read with each of
// its literals at its value, as the typed text's numbers are read, rather than the
// double that the fraction's value was rounded to. None when it has no such value.
// `arrondie` tells a fraction whose coefficients were rounded to doubles: its exact
// value is only that of the doubles.
std::optional<CFractionExacte> ValeurDeLaFraction(const CLitteral& l, const CFractionExacte::PContexte& cible,
                                                  bool& arrondie) {
    arrondie = false;
    if (l.formuleFraction.EstDifferee())
        if (const auto exacte = l.formuleFraction.FractionExacte()) return ValeurExacte(*exacte, cible);
    CEquationLectures::PlacePourLesFormes(l);
    const auto f = l.FractionResultat();
    if (!f || !f->num) return std::nullopt;
    arrondie = !CoefficientsEntiers(f->num.get()) || !CoefficientsEntiers(f->den.get());
    std::vector<std::shared_ptr<CLitteral>> litteraux;
    CEquationLectures::AjouterLitteraux(f->num.get(), litteraux);
    CEquationLectures::AjouterLitteraux(f->den.get(), litteraux);
    const auto contexte = std::make_shared<CFractionExacte::Contexte>(CEquationLectures::Uniques(litteraux));
    CFractionExacte exacte(contexte);
    if (!exacte.Affecter(*f)) return std::nullopt;
    return ValeurExacte(exacte, cible);
}

// The exact fractions of a reading. With `fractions`, a literal that carries a result
// fraction stands for it (taken from `lectures`, converted once per check, when given);
// with `valeurs`, every literal but j is read as its value, and one that carries a
// result fraction as that fraction's exact value there (`arrondie` then tells one whose
// coefficients were rounded). `unite`: j, the imaginary unit (nullptr in DC), so that a
// divisor that is 0 once j^2 = -1 is a division by 0.
class Exacte {
public:
    using Valeur = CFractionExacte;
    Exacte(const CFractionExacte::PContexte& c, bool f, bool v, CEquationLectures* l, bool t, const CLitteral* u)
        : contexte(c), fractions(f), valeurs(v), lectures(l), telleQuelle(t), unite(u) {}

    static CFractionExacte Somme(const CFractionExacte& a, const CFractionExacte& b) {
        return CFractionExacte::Somme(a, b);
    }
    static CFractionExacte Difference(const CFractionExacte& a, const CFractionExacte& b) {
        return CFractionExacte::Difference(a, b);
    }
    static CFractionExacte Produit(const CFractionExacte& a, const CFractionExacte& b) {
        return CFractionExacte::Produit(a, b);
    }
    static CFractionExacte Quotient(const CFractionExacte& a, const CFractionExacte& b) {
        return CFractionExacte::Quotient(a, b);
    }
    static void Opposer(CFractionExacte& a) { a.ChangerDeSigne(); }
    bool EstNul(const CFractionExacte& a) const { return a.EstNulle() || (unite && a.NumerateurNulEnJ(unite)); }

    template <class LireOperande>
    bool Exposant(LireOperande lire, const CExpAlg*, size_t&, long maximum, long& e) const {
        const std::optional<CFractionExacte> exposant = lire();
        return exposant && exposant->EntierNaturel(maximum, e);
    }
    CFractionExacte Puissance(const CFractionExacte& r, long e) const {
        CFractionExacte p(contexte);
        p.AffecterEntier(1);
        for (long i = 0; i < e; ++i) p = CFractionExacte::Produit(p, r);
        return p;
    }

    std::optional<CFractionExacte> Nombre(double x) const {
        std::optional<CFractionExacte> r(std::in_place, contexte);
        if (!r->AffecterDecimal(x)) return std::nullopt;
        return r;
    }

    std::optional<CFractionExacte> Litteral(const CExpAlg& j) {
        if (valeurs && !j.EstLeNombreJ()) {
            if (const auto* c = dynamic_cast<const CLitteralComplexe*>(j.litteral.get())) {
                if (!c->leModule || (c->grandeur != 2 && c->grandeur != 5)) return std::nullopt;
                return Nombre(c->leModule->valeur);
            }
            if (j.litteral->formuleFraction) {
                bool arrondi = false;
                std::optional<CFractionExacte> v = ValeurDeLaFraction(*j.litteral, contexte, arrondi);
                arrondie = arrondie || arrondi;
                return v;
            }
            return Nombre(j.litteral->valeur);
        }
        std::optional<CFractionExacte> r(std::in_place, contexte);
        if (fractions) {
            if (lectures) {
                bool lue = false;
                if (const CFractionExacte* f = lectures->FractionExacte(*j.litteral, telleQuelle, lue)) return *f;
                if (!lue) return std::nullopt;
            } else {
                CEquationLectures::PlacePourLesFormes(*j.litteral);
                if (const auto f = j.litteral->FractionResultat()) {
                    if (!r->Affecter(*f)) return std::nullopt;
                    return r;
                }
            }
        }
        if (!r->AffecterVariable(j.litteral.get())) return std::nullopt;
        return r;
    }

private:
    CFractionExacte::PContexte contexte;
    bool fractions;
    bool valeurs;
    CEquationLectures* lectures;
    bool telleQuelle;
    const CLitteral* unite;

public:
    bool arrondie = false;
};

// The residues at the point of `lectures`, each literal with a result fraction its
// value there. What this reading cannot tell from the point leaves `indecis` set: a
// piece without a value there, a division by a residue 0 (which may be that of a
// fraction that is not 0), an exponent that is not a number of the text.
class Modulaire {
public:
    using Valeur = CEquationLectures::Residu;
    using R = CEquationLectures::Residu;
    explicit Modulaire(CEquationLectures& l) : lectures(l) {}

    static R Somme(const R& a, const R& b) { return R::Somme(a, b); }
    static R Difference(const R& a, const R& b) { return R::Difference(a, b); }
    static R Produit(const R& a, const R& b) { return R::Produit(a, b); }
    static R Quotient(const R& a, const R& b) { return R::Produit(a, R::Inverse(b)); }
    static void Opposer(R& a) { a = R::Oppose(a); }
    static bool EstNul(const R& a) { return a.EstNul(); }

    template <class LireOperande>
    bool Exposant(LireOperande, const CExpAlg* j, size_t& k, long maximum, long& e) {
        // The exact reading takes the exponent's exact value, which a residue does not
        // tell: only a number of the text is read here, as the exact reading reads it
        // (a whole decimal from 0 to the maximum).
        if (!j || j->nature != NatureExpAlg::kNombre) {
            indecis = true;
            return false;
        }
        const double x = j->nombre;
        if (!(x >= 0 && x <= static_cast<double>(maximum) && x == std::floor(x))) {
            indecis = true;
            return false;
        }
        ++k;
        e = static_cast<long>(x);
        return true;
    }
    static R Puissance(const R& r, long e) { return R::Puissance(r, static_cast<uint64_t>(e)); }

    std::optional<R> Nombre(double x) {
        const std::optional<uint64_t> r = ModuleResidusModP::ResiduDecimal(x);
        if (!r) {
            indecis = true;
            return std::nullopt;
        }
        return R::Reel(*r);
    }
    std::optional<R> Litteral(const CExpAlg& j) {
        std::optional<R> r = lectures.ValeurLitteral(*j.litteral);
        if (!r) indecis = true;
        return r;
    }

    bool indecis = false;

private:
    CEquationLectures& lectures;
};

} // namespace

namespace {

int32_t DifferenceNulle(const std::string& gauche, const std::string& droite, bool avecFractions, bool ac,
                        bool valeurs, CEquationLectures* lectures, bool telleQuelle) {
    Jetons g, d;
    if (!Lire(gauche, g) || !Lire(droite, d)) return -1;
    CFractionExacte::PContexte contexte;
    if (avecFractions && lectures) {
        // The literals of both sides; the check's readings add those of their fractions.
        std::vector<std::shared_ptr<CLitteral>> litteraux;
        for (const Jetons* jetons : {&g, &d})
            for (const auto& j : *jetons)
                if (j->nature == NatureExpAlg::kLitteral && j->litteral) litteraux.push_back(j->litteral);
        if (!lectures->Contexte(litteraux, contexte)) return -1;
    } else {
        // The variables: the literals of both sides and of the fractions they stand for.
        std::vector<std::shared_ptr<CLitteral>> litteraux;
        for (const Jetons* jetons : {&g, &d})
            for (const auto& j : *jetons) {
                if (j->nature != NatureExpAlg::kLitteral || !j->litteral) continue;
                litteraux.push_back(j->litteral);
                if (avecFractions) CEquationLectures::PlacePourLesFormes(*j->litteral);
                if (const auto f = avecFractions ? j->litteral->FractionResultat() : nullptr) {
                    if (!f->num) return -1;
                    CEquationLectures::AjouterLitteraux(f->num.get(), litteraux);
                    CEquationLectures::AjouterLitteraux(f->den.get(), litteraux);
                }
            }
        contexte = std::make_shared<CFractionExacte::Contexte>(CEquationLectures::Uniques(litteraux));
        lectures = nullptr;
    }
    const CLitteral* j = ac ? static_cast<const CLitteral*>(ModuleExpAlg::gNombreJ().get()) : nullptr;
    Exacte arithmetique(contexte, avecFractions, valeurs, lectures, telleQuelle, j);
    Lecteur<Exacte> lg(g, arithmetique), ld(d, arithmetique);
    std::optional<CFractionExacte> a = lg.Tout();
    if (!a) return lg.divisionParZero ? kDivisionParZero : -1;
    std::optional<CFractionExacte> b = ld.Tout();
    if (!b) return ld.divisionParZero ? kDivisionParZero : -1;
    const CFractionExacte difference = CFractionExacte::Difference(*a, *b);
    if (valeurs && !ac && !difference.NumerateurConstant()) return -1;
    const bool nulle = difference.NumerateurNulEnJ(j);
    // Over a fraction of rounded coefficients a difference that is not 0 exactly may be
    // 0 within their digits: not told here.
    if (!nulle && arithmetique.arrondie) return -1;
    return nulle ? 1 : 0;
}

} // namespace

int32_t gDifferenceNulle(const std::string& gauche, const std::string& droite, bool avecFractions, bool ac,
                         CEquationLectures* lectures, bool telleQuelle) {
    return DifferenceNulle(gauche, droite, avecFractions, ac, false, lectures, telleQuelle);
}

int32_t gValeurDifferenceNulle(const std::string& gauche, const std::string& droite, bool ac) {
    return DifferenceNulle(gauche, droite, false, ac, true, nullptr, false);
}

int32_t gDifferenceAuPoint(const std::string& gauche, const std::string& droite, CEquationLectures& lectures) {
    Jetons g, d;
    if (!Lire(gauche, g) || !Lire(droite, d)) return kIndecise;
    Modulaire arithmetique(lectures);
    Lecteur<Modulaire> lg(g, arithmetique), ld(d, arithmetique);
    const std::optional<CEquationLectures::Residu> a = lg.Tout();
    if (!a || arithmetique.indecis || lg.divisionParZero) return kIndecise;
    const std::optional<CEquationLectures::Residu> b = ld.Tout();
    if (!b || arithmetique.indecis || ld.divisionParZero) return kIndecise;
    return CEquationLectures::Residu::Difference(*a, *b).EstNul() ? kNulleAuPoint : kNonNulleAuPoint;
}

} // namespace ModuleEquationExacte
