#include "algebra/ModuleExpAlgConstructeurs.h"

#include <cmath>
#include <limits>
#include <new>
#include <utility>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlg.h"
#include "core/CAssertion.h"
#include "platform/Thread.h"

namespace ModuleExpAlg {

using namespace NatureExpAlg;
using namespace OperateurExpAlg;

// ------------------------------------------------------------ shared helpers

namespace {
// A poll of the user's stop in the loops over the terms of a sum, every 64 terms: the
// expansion of a product of long sums is the longest work of the builders.
inline void Sonder(size_t k) {
    if (k % 64 == 63) platform::CederOuArreter();
}

// The limit of the expansions of this thread's products, negative for none.
thread_local int64_t limiteDeveloppement = -1;

// Whether the expansion of a product of a and b, one of them a sum, is within the limit.
bool DeveloppementPermis(const CExpAlg& a, const CExpAlg& b) {
    if (limiteDeveloppement < 0) return true;
    const int64_t na = NombreTermesFacteur(a), nb = NombreTermesFacteur(b);
    return na <= limiteDeveloppement && (na == 0 || nb <= limiteDeveloppement / na);
}

// Whether the expansion of a sum of `termes` terms to the power n is within the limit.
bool PuissanceDeveloppable(int64_t termes, int32_t n) {
    if (limiteDeveloppement < 0) return true;
    int64_t paires = 1;
    for (int32_t k = 0; k < n; ++k) {
        if (termes > 0 && paires > limiteDeveloppement / termes) return false;
        paires *= termes;
    }
    return paires <= limiteDeveloppement;
}
} // namespace

LimiteDeveloppement::LimiteDeveloppement(int64_t limite) : precedente_(limiteDeveloppement) {
    limiteDeveloppement = limite;
}

LimiteDeveloppement::~LimiteDeveloppement() { limiteDeveloppement = precedente_; }

int64_t NombreTermesFacteur(const CExpAlg& e) {
    if (e.nature != kOperation || e.operande.empty()) return 1;
    switch (e.operateur) {
    case kSomme: return static_cast<int64_t>(e.operande.size());
    case kOpposee:
    case kInverse: return NombreTermesFacteur(*e.operande[0]);
    case kProduit: {
        int64_t n = 0;
        for (const auto& f : e.operande) n += NombreTermesFacteur(*f);
        return n;
    }
    default: return 1;
    }
}

PExpAlg NouveauNoeud(int32_t natureNoeud, int32_t op) {
    // A node the memory cannot give is no fault of the program: std::bad_alloc goes
    // on to whoever runs the computation (a resolution ends on it with its message).
    PExpAlg n = std::make_shared<CExpAlg>();
    n->nature = natureNoeud;
    n->operateur = op;
    return n;
}

double NombreReplie(double v) {
    if (!std::isfinite(v)) errExp = 17;
    return v;
}

int32_t ExposantEntier(double x) {
    if (std::isnan(x)) return 0;
    double r = std::round(x);
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

int32_t ResteExposant(double x, int32_t m) {
    if (!std::isfinite(x)) return 0;
    double r = std::fmod(std::round(x), static_cast<double>(m));
    if (r < 0) r += m;
    return static_cast<int32_t>(r);
}

// ------------------------------------------------------------------- leaves

PExpAlg ExpNombre(double x) {
    PExpAlg n = NouveauNoeud(kNombre, kAucun);
    n->nombre = x;
    errExp = 1;
    return n;
}

PExpAlg ExpLitteral(const std::shared_ptr<CLitteral>& l) {
    PExpAlg n = NouveauNoeud(kIndefinie, kAucun);
    if (!l) ExpAlgErreurFatale(3);
    // Restricted to the predefined literals, a literal must be named in the current
    // table. Without a current table (no engine use) there is nothing to check
    // against, and outside the restriction the table is left alone: it refuses
    // changes while the engine uses it.
    if (litterauxPredefinis && gLitteraux && !gLitteraux->Contient(l)) {
        errExp = 4;
        return nullptr;
    }
    n->nature = kLitteral;
    n->litteral = l;
    errExp = 1;
    return n;
}

const std::shared_ptr<CNombreJ>& gNombreJ() { return leNombreJ; }

bool EstUnOperateurDeFonction(int32_t code) { return code >= kSin && code <= kAbs; }

// ---------------------------------------------------- opposite and inverse

PExpAlg ExpOpposee(PExpAlg e) {
    if (e->nature == kNombre) {
        e->nombre = -e->nombre;
        return e;
    }
    if (e->operateur == kOpposee) return std::move(e->operande[0]);
    if (e->operateur == kSomme) {
        std::vector<PExpAlg> termes = std::move(e->operande);
        e.reset();
        PExpAlg r = ExpSomme(ExpOpposee(std::move(termes[0])), ExpOpposee(std::move(termes[1])));
        for (size_t k = 2; k < termes.size(); ++k) {
            Sonder(k);
            r = ExpSomme(std::move(r), ExpOpposee(std::move(termes[k])));
        }
        return r;
    }
    if (e->operateur == kProduit && e->operande[0]->nature == kNombre) {
        e->operande[0]->nombre = -e->operande[0]->nombre;
        return e;
    }
    PExpAlg r = NouveauNoeud(kOperation, kOpposee);
    e->estClassee = false;
    r->operande.push_back(std::move(e));
    return r;
}

PExpAlg ExpOpposeeSommeLongue(PExpAlg e) {
    if (e->operateur != kSomme || e->operande.size() <= kTermesOpposeeTermeATerme) return ExpOpposee(std::move(e));
    std::vector<PExpAlg> termes = std::move(e->operande);
    e.reset();
    for (size_t k = 0; k < termes.size(); ++k) {
        Sonder(k);
        termes[k] = ExpOpposee(std::move(termes[k]));
    }
    return ExpSigma(termes);
}

PExpAlg ExpInverse(PExpAlg e) {
    if (e->nature == kNombre) {
        if (e->nombre == 0) ExpAlgErreurFatale(7);
        e->nombre = NombreReplie(1.0 / e->nombre);
        return e;
    }
    if (e->operateur == kOpposee) return ExpOpposee(ExpInverse(std::move(e->operande[0])));
    if (e->operateur == kInverse) return std::move(e->operande[0]);
    if (e->operateur == kProduit) {
        std::vector<PExpAlg> facteurs = std::move(e->operande);
        e.reset();
        PExpAlg r = ExpProduit(ExpInverse(std::move(facteurs[0])),
                               ExpInverse(std::move(facteurs[1])));
        for (size_t k = 2; k < facteurs.size(); ++k)
            r = ExpProduit(std::move(r), ExpInverse(std::move(facteurs[k])));
        return r;
    }
    PExpAlg r = NouveauNoeud(kOperation, kInverse);
    e->estClassee = false;
    r->operande.push_back(std::move(e));
    return r;
}

// ---------------------------------------------------------------------- sums

namespace {

// The operand left alone in a collapsing sum or product, handed back unclassed.
PExpAlg Seul(PExpAlg& n) {
    PExpAlg r = std::move(n->operande[0]);
    r->estClassee = false;
    return r;
}

// Steps common to ExpSomme and ExpSigma once the terms stand in one ordered sum R
// and its leading numbers are added: drop a number 0, cancel opposite operands,
// gather like terms, strip coefficients 1, order again, collapse.
PExpAlg FinitionSomme(PExpAlg r) {
    auto& ops = r->operande;
    if (ops[0]->nature == kNombre && ops[0]->nombre == 0) {
        if (ops.size() == 1) return ExpNombre(0);
        ops.erase(ops.begin());
    }
    if (ops.size() == 1) return Seul(r);
    r->ReductionSommeOperandesOpposes();
    if (ops.size() == 1) return Seul(r);
    if (ops.empty()) return ExpNombre(0);
    r->FactorisationNumeriqueSomme();
    for (auto& t : ops) {
        if (t->operateur == kProduit && t->operande[0]->nature == kNombre &&
            t->operande[0]->nombre == 1) {
            if (t->operande.size() == 2) {
                PExpAlg second = std::move(t->operande[1]);
                second->estClassee = false;
                t = std::move(second);
                r->estOrdonnee = false;
            } else {
                t->operande.erase(t->operande.begin());
            }
        }
    }
    r->OrdonnerOperandes();
    if (ops.size() == 1) return Seul(r);
    if (ops.empty()) return ExpNombre(0);
    return r;
}

void Ajouter(CExpAlg& parent, PExpAlg n) {
    n->estClassee = false;
    parent.operande.push_back(std::move(n));
}

// Appends the operands of `source` to `cible`, unclassed.
void Deverser(CExpAlg& cible, CExpAlg& source) {
    cible.operande.reserve(cible.operande.size() + source.operande.size());
    for (auto& o : source.operande) Ajouter(cible, std::move(o));
    source.operande.clear();
}

} // namespace

PExpAlg ExpSomme(PExpAlg a, PExpAlg b) {
    if (a.get() == b.get()) ExpAlgErreurFatale(25);
    PExpAlg r;
    const bool aSomme = a->operateur == kSomme;
    const bool bSomme = b->operateur == kSomme;
    if (aSomme && bSomme) {
        if (a->operande.size() > b->operande.size()) {
            Deverser(*a, *b);
            r = std::move(a);
        } else {
            Deverser(*b, *a);
            r = std::move(b);
        }
    } else if (aSomme) {
        Ajouter(*a, std::move(b));
        r = std::move(a);
    } else if (bSomme) {
        Ajouter(*b, std::move(a));
        r = std::move(b);
    } else {
        r = NouveauNoeud(kOperation, kSomme);
        r->operande.reserve(2);
        Ajouter(*r, std::move(a));
        Ajouter(*r, std::move(b));
    }
    r->estOrdonnee = false;
    r->OrdonnerOperandes();
    auto& ops = r->operande;
    if (ops[0]->nature == kNombre && ops[1]->nature == kNombre) {
        ops[0]->nombre = NombreReplie(ops[0]->nombre + ops[1]->nombre);
        ops.erase(ops.begin() + 1);
    }
    return FinitionSomme(std::move(r));
}

PExpAlg ExpSigma(const std::vector<PExpAlg>& termes) {
    if (termes.empty()) ExpAlgErreurFatale(25);
    if (termes.size() == 1) return termes[0];
    if (termes.size() == 2) return ExpSomme(termes[0], termes[1]);
    PExpAlg r = NouveauNoeud(kOperation, kSomme);
    r->operande.reserve(termes.size());
    for (size_t k = 0; k < termes.size(); ++k) {
        Sonder(k);
        const auto& t = termes[k];
        if (t->operateur == kSomme) Deverser(*r, *t);
        else Ajouter(*r, t);
    }
    r->estOrdonnee = false;
    r->OrdonnerOperandes();
    auto& ops = r->operande;
    size_t nbNombres = 1;
    while (nbNombres < ops.size() && ops[nbNombres]->nature == kNombre) ++nbNombres;
    if (ops[0]->nature == kNombre && nbNombres > 1) {
        double s = ops[0]->nombre;
        for (size_t k = 1; k < nbNombres; ++k) s += ops[k]->nombre;
        ops[0]->nombre = NombreReplie(s);
        ops.erase(ops.begin() + 1, ops.begin() + static_cast<std::ptrdiff_t>(nbNombres));
    }
    return FinitionSomme(std::move(r));
}

PExpAlg ExpDifference(PExpAlg a, PExpAlg b) {
    if (a.get() == b.get()) ExpAlgErreurFatale(25);
    return ExpSomme(std::move(a), ExpOpposee(std::move(b)));
}

PExpAlg ExpSommeN(const std::vector<PExpAlg>& termes) {
    if (termes.empty()) return nullptr;
    PExpAlg r = termes[0]->Clone();
    for (size_t k = 1; k < termes.size(); ++k) r = ExpSomme(std::move(r), termes[k]->Clone());
    return r;
}

// ------------------------------------------------------------------ products

PExpAlg ExpProduit(PExpAlg a, PExpAlg b) {
    if (a.get() == b.get()) ExpAlgErreurFatale(25);
    // A factor times its own inverse.
    if ((b->operateur == kInverse && a->EstIdentiqueA(*b->operande[0])) ||
        (a->operateur == kInverse && b->EstIdentiqueA(*a->operande[0])))
        return ExpNombre(1);
    // Opposites go in front of the product.
    const bool aOpp = a->operateur == kOpposee;
    const bool bOpp = b->operateur == kOpposee;
    if (aOpp && bOpp) return ExpProduit(std::move(a->operande[0]), std::move(b->operande[0]));
    if (aOpp) return ExpOpposee(ExpProduit(std::move(a->operande[0]), std::move(b)));
    if (bOpp) return ExpOpposee(ExpProduit(std::move(a), std::move(b->operande[0])));
    // A sum factor is expanded into the sum of the products of its terms (within the
    // thread's limit of expansions, if any).
    const bool aSomme = a->operateur == kSomme;
    const bool bSomme = b->operateur == kSomme;
    if ((aSomme || bSomme) && DeveloppementPermis(*a, *b)) {
        errExp = 1;
        std::vector<PExpAlg> produits;
        if (aSomme && bSomme) {
            produits.reserve(a->operande.size() * b->operande.size());
            for (const auto& ta : a->operande)
                for (const auto& tb : b->operande) {
                    Sonder(produits.size());
                    produits.push_back(ExpProduit(ta->Clone(), tb->Clone()));
                }
        } else if (aSomme) {
            produits.reserve(a->operande.size());
            for (auto& ta : a->operande) {
                Sonder(produits.size());
                produits.push_back(ExpProduit(std::move(ta), b->Clone()));
            }
        } else {
            produits.reserve(b->operande.size());
            for (auto& tb : b->operande) {
                Sonder(produits.size());
                produits.push_back(ExpProduit(a->Clone(), std::move(tb)));
            }
        }
        return ExpSigma(produits);
    }
    // The factors of both into one product P, the shorter list moving into the longer.
    PExpAlg p;
    const bool aProduit = a->operateur == kProduit;
    const bool bProduit = b->operateur == kProduit;
    if (aProduit && bProduit) {
        if (b->operande.size() < a->operande.size()) {
            Deverser(*a, *b);
            p = std::move(a);
        } else {
            Deverser(*b, *a);
            p = std::move(b);
        }
    } else if (aProduit) {
        Ajouter(*a, std::move(b));
        p = std::move(a);
    } else if (bProduit) {
        Ajouter(*b, std::move(a));
        p = std::move(b);
    } else {
        p = NouveauNoeud(kOperation, kProduit);
        p->operande.reserve(2);
        Ajouter(*p, std::move(a));
        Ajouter(*p, std::move(b));
    }
    p->estOrdonnee = false;
    p->OrdonnerOperandes();
    auto& ops = p->operande;
    if (ops[0]->nature == kNombre && ops[1]->nature == kNombre) {
        ops[0]->nombre = NombreReplie(ops[0]->nombre * ops[1]->nombre);
        ops.erase(ops.begin() + 1);
    }
    if (ops[0]->nature == kNombre && ops[0]->nombre == 0) return ExpNombre(0);
    if (ops[0]->nature == kNombre && ops[0]->nombre == 1) ops.erase(ops.begin());
    if (ops.size() == 1) return Seul(p);
    p->ReductionProduitOperandesInverses();
    if (ops.size() == 1) return Seul(p);
    if (ops.empty()) return ExpNombre(1);
    p->FactorisationNumeriqueProduit();
    if (ops.size() == 1) return Seul(p);
    if (ops.empty()) return ExpNombre(1);
    return p;
}

PExpAlg ExpRapport(PExpAlg a, PExpAlg b) {
    if (a.get() == b.get()) ExpAlgErreurFatale(25);
    return ExpProduit(std::move(a), ExpInverse(std::move(b)));
}

PExpAlg ExpProduitN(const std::vector<PExpAlg>& facteurs) {
    if (facteurs.empty()) return nullptr;
    PExpAlg r = facteurs[0]->Clone();
    for (size_t k = 1; k < facteurs.size(); ++k)
        r = ExpProduit(std::move(r), facteurs[k]->Clone());
    return r;
}

// --------------------------------------------------- powers, roots, functions

PExpAlg ExpPuissance(PExpAlg base, PExpAlg exposant) {
    if (base.get() == exposant.get()) ExpAlgErreurFatale(25);
    if (exposant->nature != kNombre) ExpAlgErreurFatale(26);
    const int32_t n = ExposantEntier(exposant->nombre);
    if (n < 0) ExpAlgErreurFatale(24);
    if (n == 0) {
        // Made directly, so that the engine error code stays as it was.
        PExpAlg un = NouveauNoeud(kNombre, kAucun);
        un->nombre = 1;
        return un;
    }
    if (n == 1) return base;
    if (base->nature == kNombre) {
        base->nombre = NombreReplie(std::pow(base->nombre, static_cast<double>(n)));
        return base;
    }
    switch (base->operateur) {
    case kSomme: {
        // Beyond the thread's limit of expansions, the power of the sum stays.
        if (!PuissanceDeveloppable(static_cast<int64_t>(base->operande.size()), n)) break;
        // n copies multiplied from the left; the base node itself is dropped.
        PExpAlg r = base->Clone();
        for (int32_t k = 1; k < n; ++k) {
            platform::CederOuArreter();
            r = ExpProduit(std::move(r), base->Clone());
        }
        return r;
    }
    case kProduit: {
        std::vector<PExpAlg> facteurs = std::move(base->operande);
        base.reset();
        PExpAlg r = ExpPuissance(std::move(facteurs[0]), exposant->Clone());
        for (size_t k = 1; k < facteurs.size(); ++k)
            r = ExpProduit(std::move(r), ExpPuissance(std::move(facteurs[k]), exposant->Clone()));
        return r;
    }
    case kInverse:
        return ExpInverse(ExpPuissance(std::move(base->operande[0]), std::move(exposant)));
    case kPuissance: {
        exposant->nombre *= base->operande[1]->nombre;
        return ExpPuissance(std::move(base->operande[0]), std::move(exposant));
    }
    case kOpposee:
        if (n % 2 == 0) return ExpPuissance(std::move(base->operande[0]), std::move(exposant));
        return ExpOpposee(ExpPuissance(std::move(base->operande[0]), std::move(exposant)));
    default:
        break;
    }
    PExpAlg r = NouveauNoeud(kOperation, kPuissance);
    base->estClassee = false;
    exposant->estClassee = false;
    r->operande.reserve(2);
    r->operande.push_back(std::move(base));
    r->operande.push_back(std::move(exposant));
    return r;
}

namespace {

// The square root of one factor of a radicand, or nullptr when the root cannot be
// taken out of it. A power of even exponent 2k gives its base to the power k; when
// k is odd the result has the sign of the base, so the base must be known to be
// positive ("+", the result as is) or negative ("-", its opposite).
PExpAlg RacineDePuissance(const CExpAlg& puissance) {
    const double e = std::round(puissance.operande[1]->nombre);
    if (ResteExposant(e, 2) != 0) return nullptr;
    const double k = e / 2;
    bool oppose = false;
    if (ResteExposant(k, 2) != 0) {
        const std::string signe = puissance.operande[0]->SigneDeLaValeurNumerique();
        if (signe == "-") oppose = true;
        else if (signe != "+") return nullptr;
    }
    PExpAlg r = ExpPuissance(puissance.operande[0]->Clone(), ExpNombre(k));
    return oppose ? ExpOpposee(std::move(r)) : r;
}

PExpAlg RacineDeFacteur(const CExpAlg& f) {
    if (f.nature == kNombre) {
        if (f.nombre > 0) return ExpNombre(std::sqrt(f.nombre));
        return nullptr;
    }
    if (f.operateur == kPuissance) return RacineDePuissance(f);
    if (f.operateur == kInverse && f.operande[0]->operateur == kPuissance) {
        PExpAlg r = RacineDePuissance(*f.operande[0]);
        return r ? ExpInverse(std::move(r)) : nullptr;
    }
    return nullptr;
}

} // namespace

PExpAlg ExpRacine(PExpAlg argument) {
    if (argument->nature == kNombre) {
        if (argument->nombre < 0) ExpAlgErreurFatale(11);
        if (argument->nombre == 0) return ExpNombre(0);
        if (argument->nombre == 1) return ExpNombre(1);
    }
    // The root is taken out of a product factor by factor, when every factor allows
    // it. Any other argument, a lone power or the inverse of one included, stays
    // under the root.
    if (argument->EstOperation(kProduit)) {
        PExpAlg sortie = ExpNombre(1);
        for (const auto& f : argument->operande) {
            PExpAlg r = RacineDeFacteur(*f);
            if (!r) {
                sortie.reset();
                break;
            }
            sortie = ExpProduit(std::move(sortie), std::move(r));
        }
        if (sortie) return sortie;
    }
    PExpAlg racine = NouveauNoeud(kOperation, kRacine);
    racine->operande.push_back(argument->Clone());
    return racine;
}

PExpAlg ExpFonction(int32_t code, PExpAlg argument, bool evaluer) {
    CAssertion::CodeCorrect(EstUnOperateurDeFonction(code), "0511072");
    CAssertion::CodeCorrect(argument != nullptr && !argument->ContientUnLitteralComplexe(),
                            "0511073");
    if (argument->nature == kNombre && evaluer) {
        const double x = argument->nombre;
        if (const int32_t e = ErreurFonction(code, x); e != 1) ExpAlgErreurFatale(e);
        const double v = ValeurFonction(code, x);
        PExpAlg r = ExpNombre(v);
        NombreReplie(v);
        return r;
    }
    const bool zero = argument->EstLeNombre(0);
    switch (code) {
    case kSin:
        if (zero) return ExpNombre(0);
        break;
    case kCos:
        if (zero) return ExpNombre(1);
        break;
    case kTan:
        if (zero) return ExpNombre(0);
        if (argument->operateur == kAtn) return std::move(argument->operande[0]);
        break;
    case kAtn:
        // atn(tan u) is u only for u between -pi/2 and pi/2: it stays as it is.
        if (zero) return ExpNombre(0);
        break;
    case kLn:
        if (argument->nature == kNombre && !(argument->nombre > 0)) ExpAlgErreurFatale(12);
        if (argument->EstLeNombre(1)) return ExpNombre(0);
        if (argument->operateur == kExp) return std::move(argument->operande[0]);
        break;
    case kExp:
        if (zero) return ExpNombre(1);
        if (argument->operateur == kLn) return std::move(argument->operande[0]);
        break;
    case kRacine:
        return ExpRacine(std::move(argument));
    case kAbs: {
        if (argument->nature == kNombre) {
            if (argument->nombre < 0) argument->nombre = -argument->nombre;
            return argument;
        }
        const std::string signe = argument->SigneDeLaValeurNumerique();
        if (signe == "+") return argument;
        if (signe == "-") return ExpOpposee(std::move(argument));
        break;
    }
    default:
        break;
    }
    PExpAlg f = NouveauNoeud(kOperation, code);
    argument->estClassee = false;
    f->operande.push_back(std::move(argument));
    return f;
}

} // namespace ModuleExpAlg
