#include "analysis/ModuleFormulesComposees.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "algebra/CArbresDeFormes.h"
#include "algebra/CDepassementPile.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFormesDeBalayage.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "analysis/ModuleFormulesComposeesPlan.h"
#include "platform/Thread.h"

using namespace NatureExpAlg;
using namespace OperateurExpAlg;
using namespace ModuleExpAlg;

namespace ModuleFormulesComposees {

namespace interne {

// The exact fraction of a rational node with its num and den where the readings'
// fractions put them (a constant denominator goes into the numerator).
PExacte Placee(const Noeud& n) {
    if (n.signe > 0 || n.exacte->DenominateurConstant()) return n.exacte;
    return std::make_shared<const Exacte>(n.exacte->HautEtBasOpposes());
}

} // namespace interne

using namespace interne;

namespace {

// The error code of a power whose value is no finite number: of 0 to a negative
// exponent a division by 0, of a negative base to a fractional one a root of a
// negative number, otherwise too large a number.
int32_t ErreurPuissance(double base) { return base == 0 ? 7 : base < 0 ? 11 : 17; }

// The one walk of the definition's grammar: sums, products, opposites, inverses,
// powers of a number exponent, the eight functions, over numbers, literals and
// readings.
class LectureDefinition {
public:
    LectureDefinition(Plan& plan, bool contexteDeLEtat) : plan_(plan), contexteDeLEtat_(contexteDeLEtat) {}
    // A leaf outside the state's context (a literal that it does not hold, a reading
    // without exact fraction of it): the definition is read again in a context of its own.
    bool horsContexte = false;

    // The node of e; -1 when e is no definition.
    int32_t Lire(const CExpAlg& e) {
        CDepassementPile::Garde garde;
        platform::CederOuArreter();
        Noeud n;
        if (EstUneLecture(e)) {
            n.feuille = e.Clone();
            n.lecture = PlaceLecture(e.litteral);
            n.exacte = plan_.lectures[static_cast<size_t>(n.lecture)].exacte;
            n.rationnelle = n.exacte != nullptr;
            return Ajouter(std::move(n));
        }
        switch (e.nature) {
        case kNombre:
        case kLitteral: {
            if (e.nature == kLitteral && !e.litteral) return -1;
            n.feuille = e.Clone();
            Exacte r(plan_.contexte);
            if (r.AffecterArbre(e, {})) n.exacte = std::make_shared<const Exacte>(std::move(r));
            else if (e.nature == kLitteral) horsContexte = true;
            n.rationnelle = n.exacte != nullptr;
            return Ajouter(std::move(n));
        }
        case kOperation: break;
        default: return -1;
        }
        const int32_t op = e.operateur;
        const size_t nombreOperandes = op == kSomme || op == kProduit ? e.operande.size() : op == kPuissance ? 2 : 1;
        const bool connu = op == kSomme || op == kProduit || op == kOpposee || op == kInverse || op == kPuissance ||
                           EstUnOperateurDeFonction(op);
        if (!connu || e.operande.empty() || e.operande.size() != nombreOperandes) return -1;
        for (const auto& o : e.operande)
            if (!o) return -1;
        if (op == kPuissance) {
            if (!e.operande[1]->EstUnNombre()) return -1;
            n.nombre = e.operande[1]->nombre;
        }
        n.operateur = op;
        for (size_t k = 0; k < (op == kPuissance ? 1 : e.operande.size()); ++k) {
            const int32_t i = Lire(*e.operande[k]);
            if (i < 0) return -1;
            n.operandes.push_back(i);
        }
        // What has no value whatever the values gives its fault to every node above.
        for (int32_t i : n.operandes)
            if (N(i).erreur != 1) {
                n.erreur = N(i).erreur;
                return Ajouter(std::move(n));
            }
        switch (op) {
        case kSomme:
        case kProduit: SommeOuProduit(n); break;
        case kOpposee: {
            const Noeud& x = N(n.operandes[0]);
            n.rationnelle = x.rationnelle;
            n.signe = x.signe;
            if (x.exacte) {
                auto o = std::make_shared<Exacte>(*x.exacte);
                o->ChangerDeSigne();
                n.exacte = std::move(o);
            }
            break;
        }
        case kInverse: {
            const Noeud& x = N(n.operandes[0]);
            if ((x.exacte && x.exacte->EstNulle()) || (x.constante && x.valeurConstante == 0)) {
                n.erreur = 7;
                break;
            }
            n.rationnelle = x.rationnelle;
            if (x.exacte) {
                // Its numerator goes below as it stands.
                n.signe = x.exacte->NumerateurDeTeteNegatif() ? -x.signe : x.signe;
                Exacte un(plan_.contexte);
                un.AffecterEntier(1);
                n.exacte = std::make_shared<const Exacte>(Exacte::Quotient(un, *x.exacte));
            }
            break;
        }
        case kPuissance: Puissance(n); break;
        default: break;  // a function: not rational; Constante tells its domain at a constant
        }
        Constante(n);
        return Ajouter(std::move(n));
    }

private:
    const Noeud& N(int32_t i) const { return plan_.noeuds[static_cast<size_t>(i)]; }
    int32_t Ajouter(Noeud n) {
        if (n.exacte && !n.constante) n.constante = n.exacte->EstConstante(n.valeurConstante);
        plan_.noeuds.push_back(std::move(n));
        return plan_.Racine();
    }

    // The place of a reading among the plan's readings, added at its first meeting.
    int32_t PlaceLecture(const std::shared_ptr<CLitteral>& l) {
        auto& lectures = plan_.lectures;
        for (size_t k = 0; k < lectures.size(); ++k)
            if (lectures[k].litteral == l.get()) return static_cast<int32_t>(k);
        Lecture lu;
        lu.litteral = l.get();
        lu.formule = l->formule;
        lu.fraction = l->formuleFraction;
        if (contexteDeLEtat_) {
            const auto& x = l->formule ? l->formule.FractionExacte() : nullptr;
            if (x && x->GetContexte() == plan_.contexte) lu.exacte = x;
            else horsContexte = true;
        } else {
            auto r = std::make_shared<Exacte>(plan_.contexte);
            if (r->Affecter(*l->formuleFraction)) lu.exacte = std::move(r);
        }
        lectures.push_back(std::move(lu));
        return static_cast<int32_t>(lectures.size()) - 1;
    }

    // The exact fraction of a and b summed or multiplied, nullptr when one has none or
    // when the result would multiply out more pairs of terms than the limit: it would be
    // larger than anything the formulas expand, and its expansion costs more than the
    // whole resolution.
    PExacte Combiner(const PExacte& a, const PExacte& b, int32_t op) const {
        if (!a || !b) return nullptr;
        const int64_t paires =
            op == kSomme ? Exacte::PairesDeTermesSomme(*a, *b) : Exacte::PairesDeTermesProduit(*a, *b);
        if (paires > plan_.limite) return nullptr;
        return std::make_shared<const Exacte>(op == kSomme ? Exacte::Somme(*a, *b) : Exacte::Produit(*a, *b));
    }
    // The same over operands, with the sign of the result's placement.
    PExacte Combiner(const std::vector<int32_t>& operandes, int32_t op, int& signe) const {
        PExacte r = N(operandes[0]).exacte;
        signe = N(operandes[0]).signe;
        for (size_t k = 1; r && k < operandes.size(); ++k) {
            const Noeud& t = N(operandes[k]);
            const bool meme = op == kSomme && t.exacte && Exacte::MemeDenominateur(*r, *t.exacte);
            r = Combiner(r, t.exacte, op);
            signe = meme ? t.signe : signe * t.signe;
        }
        return r;
    }

    void SommeOuProduit(Noeud& n) {
        std::vector<int32_t> rationnels, autres;
        for (int32_t i : n.operandes) (N(i).rationnelle ? rationnels : autres).push_back(i);
        if (autres.empty()) {
            n.rationnelle = true;
            n.exacte = Combiner(n.operandes, n.operateur, n.signe);
            return;
        }
        if (rationnels.size() < 2) return;
        Noeud groupe;
        groupe.operateur = n.operateur;
        groupe.operandes = rationnels;
        groupe.rationnelle = true;
        groupe.exacte = Combiner(rationnels, n.operateur, groupe.signe);
        Constante(groupe);
        n.operandes = {Ajouter(std::move(groupe))};
        n.operandes.insert(n.operandes.end(), autres.begin(), autres.end());
    }

    void Puissance(Noeud& n) {
        const Noeud& base = N(n.operandes[0]);
        if (!PuissanceEntiere(n.nombre) || !base.rationnelle) return;
        n.rationnelle = true;
        if (!base.exacte) return;
        if (static_cast<long>(n.nombre) % 2 == 1) n.signe = base.signe;
        // By squarings.
        Exacte un(plan_.contexte);
        un.AffecterEntier(1);
        PExacte r = std::make_shared<const Exacte>(std::move(un));
        PExacte b = base.exacte;
        for (int k = static_cast<int>(n.nombre); r && k > 0; k /= 2) {
            if (k % 2) r = Combiner(r, b, kProduit);
            if (r && k > 1) b = Combiner(b, b, kProduit);
            if (!b) r = nullptr;
        }
        n.exacte = std::move(r);
    }

    // A node whose operands all have a value whatever the values (or a product with a
    // factor 0) has one too; one that is no finite number has none.
    void Constante(Noeud& n) const {
        if (n.erreur != 1 || n.constante || n.operandes.empty()) return;
        std::vector<double> v;
        for (int32_t i : n.operandes) {
            const Noeud& o = N(i);
            if (n.operateur == kProduit && o.constante && o.valeurConstante == 0) {
                n.constante = true;
                n.valeurConstante = 0;
                return;
            }
            if (!o.constante) return;
            v.push_back(o.valeurConstante);
        }
        double r = v[0];
        switch (n.operateur) {
        case kSomme:
            for (size_t k = 1; k < v.size(); ++k) r += v[k];
            break;
        case kProduit:
            for (size_t k = 1; k < v.size(); ++k) r *= v[k];
            break;
        case kOpposee: r = -r; break;
        case kInverse: r = 1 / r; break;
        case kPuissance: {
            const double p = std::pow(r, n.nombre);
            if (!std::isfinite(p)) {
                n.erreur = ErreurPuissance(r);
                return;
            }
            r = p;
            break;
        }
        default:
            if ((n.erreur = ErreurFonction(n.operateur, r)) != 1) return;
            r = ValeurFonction(n.operateur, r);
            break;
        }
        if (!std::isfinite(r)) {
            n.erreur = 17;
            return;
        }
        n.constante = true;
        n.valeurConstante = r;
    }

    Plan& plan_;
    bool contexteDeLEtat_;
};

// ---------------------------------------------------------------- its value

// The value of node i from the literals' current values, each reading's its own, each
// rational part's from its exact fraction, without any tree. A value that fails leaves
// its error code in errExp.
double Valeur(const Plan& p, int32_t i) {
    CDepassementPile::Garde garde;
    const Noeud& n = p.noeuds[static_cast<size_t>(i)];
    if (n.erreur != 1) {
        errExp = n.erreur;
        return 0;
    }
    // A reading's value is its own (its long numerator evaluated once for the reading
    // and every definition that names it); inside a sweep, that of its exact fraction,
    // which takes its long sides' values from the sweep's readings.
    if (n.lecture >= 0 && !(n.exacte && CFormesDeBalayage::EnCours()))
        return p.lectures[static_cast<size_t>(n.lecture)].Valeur();
    if (n.exacte) return n.exacte->ValeurNumerique();
    if (n.operateur == kAucun) {
        return n.feuille->ValeurNumerique();
    }
    const double x = Valeur(p, n.operandes[0]);
    if (errExp != 1) return 0;
    double r = x;
    switch (n.operateur) {
    case kSomme:
    case kProduit:
        for (size_t k = 1; k < n.operandes.size(); ++k) {
            const double y = Valeur(p, n.operandes[k]);
            if (errExp != 1) return 0;
            r = n.operateur == kSomme ? r + y : r * y;
        }
        return r;
    case kOpposee: return -x;
    case kInverse:
        if (x == 0) {
            errExp = 7;
            return 0;
        }
        return 1 / x;
    case kPuissance:
        r = std::pow(x, n.nombre);
        if (!std::isfinite(r)) {
            errExp = ErreurPuissance(x);
            return 0;
        }
        return r;
    default:
        if (const int32_t e = ErreurFonction(n.operateur, x); e != 1) {
            errExp = e;
            return 0;
        }
        r = ValeurFonction(n.operateur, x);
        if (!std::isfinite(r)) {
            errExp = 17;
            return 0;
        }
        return r;
    }
}

// ------------------------------------------------------------- its formula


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

// The nodes of a tree, counted up to `borne` (a larger tree counts borne + 1): what
// a copy of it costs.
int64_t TailleBornee(const CExpAlg& e, int64_t borne) {
    int64_t n = 0;
    std::vector<const CExpAlg*> pile{&e};
    while (!pile.empty() && n <= borne) {
        const CExpAlg* x = pile.back();
        pile.pop_back();
        ++n;
        for (const auto& o : x->operande)
            if (o) pile.push_back(o.get());
    }
    return n;
}

// The nodes that the builders' expansion may copy, per pair of terms of the limit: a
// product or a power of sums whose terms are small trees stays within it as the pairs
// do; one that would copy a large tree into every term of a sum does not.
constexpr int64_t kNoeudsParPaire = 16;

// The terms of a sum, 1 for any other tree.
int64_t TermesSomme(const CExpAlg& e) {
    return e.nature == kOperation && e.operateur == kSomme ? static_cast<int64_t>(e.operande.size()) : 1;
}

// Whether the builders' square root leaves its argument under the root as it stands:
// anything but a number or a product whose every factor is a number, a power or the
// inverse of a power.
bool RacineTelleQuelle(const CExpAlg& a) {
    if (a.nature == kNombre) return false;
    if (!a.EstOperation(kProduit)) return true;
    for (const auto& f : a.operande) {
        const bool sortable = f->nature == kNombre || f->EstOperation(kPuissance) ||
                              (f->EstOperation(kInverse) && !f->operande.empty() && f->operande[0]->EstOperation(kPuissance));
        if (!sortable) return true;
    }
    return false;
}

// A node of the operands as they stand, without the builders.
PExpAlg NoeudDirect(int32_t operateur, std::vector<PExpAlg> operandes) {
    PExpAlg p = NouveauNoeud(kOperation, operateur);
    for (auto& o : operandes) {
        o->estClassee = false;
        p->operande.push_back(std::move(o));
    }
    return p;
}

// The tree of a plan. A rational part that stands alone (the definition, or a part of
// it that is not rational) is the builders' canonical tree of its exact fraction while
// that expands within the limit; beyond it, or without exact fraction, the part is
// built by the builders over its readings, each written as the quotient of its
// numerator and its denominator, never expanded into each other (their canonical trees
// may copy the denominator into every term of the numerator), products and powers
// guarded. Around the rational parts, the builders, the same guards kept.
class Construction {
public:
    explicit Construction(const Plan& p)
        : plan_(p), quotients_(0, false), quotientsFaits_(p.lectures.size()), restants_(p.lectures.size(), 0) {
        Compter(plan_.Racine(), false);
    }
    PExpAlg Arbre() { return Construire(plan_.Racine(), false); }

private:
    const Noeud& N(int32_t i) const { return plan_.noeuds[static_cast<size_t>(i)]; }
    // A rational part given by its canonical tree.
    bool Canonique(const Noeud& n) const { return n.exacte && n.exacte->PairesDeTermesQuotient() <= plan_.limite; }

    // How many times each reading's quotient is used (the last use takes the tree).
    void Compter(int32_t i, bool dansUnePartie) {
        const Noeud& n = N(i);
        if (!dansUnePartie && n.rationnelle) {
            if (Canonique(n)) return;
            dansUnePartie = true;
        }
        if (n.lecture >= 0 && dansUnePartie) ++restants_[static_cast<size_t>(n.lecture)];
        for (int32_t o : n.operandes) Compter(o, dansUnePartie);
    }

    // `dansUnePartie`: inside a rational part too large for its canonical tree.
    PExpAlg Construire(int32_t i, bool dansUnePartie) {
        CDepassementPile::Garde garde;
        platform::CederOuArreter();
        const Noeud& n = N(i);
        if (!dansUnePartie && n.rationnelle) {
            if (Canonique(n)) {
                CArbresDeFormes arbres(plan_.limite);
                return arbres.Fraction(*Placee(n), *plan_.contexte, *plan_.formes);
            }
            dansUnePartie = true;
        }
        if (n.operateur == kAucun) {
            if (n.lecture >= 0) {
                const Lecture& l = plan_.lectures[static_cast<size_t>(n.lecture)];
                if (dansUnePartie && l.exacte) return Quotient(n.lecture);
                return l.Arbre();
            }
            return n.feuille->Clone();
        }
        std::vector<PExpAlg> t;
        for (int32_t o : n.operandes) t.push_back(Construire(o, dansUnePartie));
        return Operation(n, std::move(t));
    }

    PExpAlg Quotient(int32_t k) {
        auto& q = quotientsFaits_[static_cast<size_t>(k)];
        if (!q) {
            const Lecture& l = plan_.lectures[static_cast<size_t>(k)];
            q = quotients_.Fraction(*l.exacte, *l.exacte->GetContexte(), *plan_.formes);
        }
        if (--restants_[static_cast<size_t>(k)] <= 0) return std::move(q);
        return q->Clone();
    }

    // The builders' node of n over the trees of its operands. A divisor or an argument
    // that the builders made the number 0 or a number outside the function's domain
    // (which the reading of the definition did not see as such) is kept as it stands:
    // its value then says the fault.
    PExpAlg Operation(const Noeud& n, std::vector<PExpAlg> t) const {
        switch (n.operateur) {
        case kSomme: return ExpSigma(t);
        case kProduit: {
            PExpAlg r = std::move(t[0]);
            for (size_t k = 1; k < t.size(); ++k) r = gProduitGarde(std::move(r), std::move(t[k]), plan_.limite);
            return r;
        }
        case kOpposee: return ExpOpposee(std::move(t[0]));
        case kInverse:
            if (t[0]->EstLeNombre(0)) return NoeudDirect(kInverse, std::move(t));
            return gInverseGardee(std::move(t[0]), plan_.limite);
        case kPuissance:
            if (PuissanceEntiere(n.nombre)) return gPuissanceGardee(std::move(t[0]), ExpNombre(n.nombre), plan_.limite);
            t.push_back(ExpNombre(n.nombre));
            return NoeudDirect(kPuissance, std::move(t));
        default:
            if (t[0]->EstUnNombre() && ErreurFonction(n.operateur, t[0]->nombre) != 1)
                return NoeudDirect(n.operateur, std::move(t));
            // A radicand that the builders would leave under the root as it stands is
            // put there without their copy of it (a long one would be held twice).
            if (n.operateur == kRacine && RacineTelleQuelle(*t[0])) return NoeudDirect(kRacine, std::move(t));
            return ExpFonction(n.operateur, std::move(t[0]), true);
        }
    }

    const Plan& plan_;
    CArbresDeFormes quotients_;
    std::vector<PExpAlg> quotientsFaits_;
    std::vector<int> restants_;
};

// The formula's tree, made when it is read.
class RecettePlan : public CFormuleDifferee::Recette {
public:
    explicit RecettePlan(std::shared_ptr<const Plan> plan) : plan_(std::move(plan)) {}
    PExpAlg Construire() const override { return Construction(*plan_).Arbre(); }
    int64_t SommeCertaine() const override { return interne::SommeCertaine(*plan_); }

private:
    std::shared_ptr<const Plan> plan_;
};

// The literals a context of the definition's own holds: those of its leaves and of the
// readings' fractions.
std::vector<std::shared_ptr<CLitteral>> LitterauxDuPlan(const Plan& p) {
    std::vector<std::shared_ptr<CLitteral>> l;
    auto formes = [&l](const CFormePolynomiale* f) {
        if (!f) return;
        l.insert(l.end(), f->x.begin(), f->x.end());
        l.insert(l.end(), f->facteur.begin(), f->facteur.end());
    };
    for (const Noeud& n : p.noeuds) {
        if (n.operateur != kAucun || !n.feuille || !n.feuille->litteral) continue;
        if (n.lecture < 0) {
            l.push_back(n.feuille->litteral);
        } else if (const auto& f = n.feuille->litteral->formuleFraction) {
            formes(f->num.get());
            formes(f->den.get());
        }
    }
    std::vector<std::shared_ptr<CLitteral>> uniques;
    std::set<const CLitteral*> vus;
    for (auto& x : l)
        if (x && vus.insert(x.get()).second) uniques.push_back(std::move(x));
    return uniques;
}

// Reads the definition into `plan` over `contexte`; false when it is no definition.
bool Lire(const CExpAlg& definition, Plan& plan, const Exacte::PContexte& contexte, bool contexteDeLEtat,
          bool& horsContexte) {
    plan.noeuds.clear();
    plan.lectures.clear();
    plan.contexte = contexte;
    LectureDefinition lecture(plan, contexteDeLEtat);
    const bool lue = lecture.Lire(definition) >= 0;
    horsContexte = lecture.horsContexte;
    return lue;
}

} // namespace

PExpAlg gProduitGarde(PExpAlg a, PExpAlg b, int64_t limite) {
    const int64_t na = NombreTermes(*a), nb = NombreTermes(*b);
    if ((na > 1 || nb > 1) && na * nb > limite) return NoeudDirect(kProduit, {std::move(a), std::move(b)});
    // Every term of a sum gets a copy of the other factor.
    const int64_t sa = TermesSomme(*a), sb = TermesSomme(*b);
    if (sa > 1 || sb > 1) {
        const int64_t borne = kNoeudsParPaire * std::max<int64_t>(limite, 1);
        int64_t copies = 0;
        if (sb > 1) copies += sb * TailleBornee(*a, borne);
        if (sa > 1) copies += sa * TailleBornee(*b, borne);
        if (copies > borne) return NoeudDirect(kProduit, {std::move(a), std::move(b)});
    }
    return ExpProduit(std::move(a), std::move(b));
}

PExpAlg gInverseGardee(PExpAlg e, int64_t limite) {
    if (e->nature == kOperation && e->operateur == kOpposee && e->operande.size() == 1)
        return ExpOpposee(gInverseGardee(std::move(e->operande[0]), limite));
    if (e->nature == kOperation && e->operateur == kProduit && e->operande.size() >= 2) {
        // The inverse of each factor, multiplied under the guard: the inverse of a
        // quotient puts its denominator, a long sum, beside the inverse of its
        // numerator, never multiplied into it.
        std::vector<PExpAlg> facteurs = std::move(e->operande);
        e.reset();
        PExpAlg r = gInverseGardee(std::move(facteurs[0]), limite);
        for (size_t k = 1; k < facteurs.size(); ++k) {
            platform::CederOuArreter();
            r = gProduitGarde(std::move(r), gInverseGardee(std::move(facteurs[k]), limite), limite);
        }
        return r;
    }
    return ExpInverse(std::move(e));
}

PExpAlg gPuissanceGardee(PExpAlg base, PExpAlg exposant, int64_t limite) {
    if (exposant->EstUnNombre() && exposant->nombre >= 2) {
        const int64_t n = NombreTermes(*base);
        double termes = 1;
        for (int k = 0; k < static_cast<int>(exposant->nombre) && termes <= static_cast<double>(limite); ++k)
            termes *= static_cast<double>(n);
        if (n > 1 && termes > static_cast<double>(limite))
            return NoeudDirect(kPuissance, {std::move(base), std::move(exposant)});
        // Each term of the expansion holds copies of the base's terms.
        const int64_t borne = kNoeudsParPaire * std::max<int64_t>(limite, 1);
        if (n > 1 && termes * static_cast<double>(TailleBornee(*base, borne)) > static_cast<double>(borne))
            return NoeudDirect(kPuissance, {std::move(base), std::move(exposant)});
    }
    return ExpPuissance(std::move(base), std::move(exposant));
}

bool gComposition(const CExpAlg& definition, const CFractionExacte::PContexte& contexte, int64_t limite,
                  Composition& resultat) {
    auto plan = std::make_shared<Plan>();
    plan->limite = limite;
    bool horsContexte = !contexte;
    if (contexte && !Lire(definition, *plan, contexte, true, horsContexte)) return false;
    if (horsContexte) {
        // Read once over no variable, to list the leaves; then over their literals.
        if (!contexte && !Lire(definition, *plan, std::make_shared<const Exacte::Contexte>(
                                                      std::vector<std::shared_ptr<CLitteral>>{}),
                               false, horsContexte))
            return false;
        auto propre = std::make_shared<const Exacte::Contexte>(LitterauxDuPlan(*plan));
        if (!Lire(definition, *plan, propre, false, horsContexte)) return false;
    }
    // A rational node's exact fraction is kept where no rational node above holds one:
    // the value and the tree read it there only.
    for (Noeud& n : plan->noeuds)
        if (n.exacte)
            for (int32_t o : n.operandes) plan->noeuds[static_cast<size_t>(o)].exacte.reset();
    const Noeud& racine = plan->noeuds.back();
    if (racine.erreur != 1) {
        resultat.erreur = racine.erreur;
        return true;
    }
    plan->formes = Exacte::Formes::Partagees(plan->contexte);
    const PExacte exacte = racine.rationnelle ? racine.exacte : nullptr;
    if (exacte) {
        // The fraction and its formula with their num and den where the readings'
        // fractions put them; the formula's value keeps the exact fraction in lowest
        // terms.
        // Its forms are made when something reads them, as the readings' are.
        resultat.fraction = Exacte::FractionFPDifferee(Placee(racine), plan->formes);
        if (exacte->PairesDeTermesQuotient() <= limite) {
            // Its canonical tree: the plan of its root alone.
            auto seule = std::make_shared<Plan>();
            seule->contexte = plan->contexte;
            seule->formes = plan->formes;
            seule->limite = limite;
            Noeud n;
            n.rationnelle = true;
            n.exacte = exacte;
            n.signe = racine.signe;
            seule->noeuds.push_back(std::move(n));
            resultat.formule = CFormuleDifferee(std::make_shared<RecettePlan>(std::move(seule)), exacte);
            return true;
        }
    }
    // Beyond the limit or not rational: the definition over the readings' quotients
    // and its rational parts, unexpanded, with the exact fraction when it was made;
    // otherwise the value comes from the plan, without a tree.
    resultat.formule = CFormuleDifferee(std::make_shared<RecettePlan>(plan), exacte);
    if (!exacte) {
        const int32_t r = plan->Racine();
        resultat.formule.SetEvaluation([plan, r] { return Valeur(*plan, r); });
    }
    return true;
}

} // namespace ModuleFormulesComposees
