#include "algebra/ModuleExpAlgFractions.h"

#include <utility>
#include <vector>

#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgFormesPolynomiales.h"
#include "platform/Cede.h"

namespace ModuleExpAlg {

namespace {

inline int32_t Id(const std::shared_ptr<CLitteral>& l) { return l->ID; }

// Inserts the literal as variable `position` (from 1) of the form, with degree 0 and
// exponent 0 in every term: the term order and the degrees stay exact.
void InsererVariable(CFormePolynomiale& f, int position, const std::shared_ptr<CLitteral>& l) {
    const auto pos = static_cast<std::ptrdiff_t>(position - 1);
    f.x.insert(f.x.begin() + pos, l);
    f.d.insert(f.d.begin() + pos, 0);
    for (CTermeFP& terme : f.t) {
        terme.p.insert(terme.p.begin() + pos, 0);
        platform::Cede();
    }
}

// Gives the candidate divisor b the variable list of the candidate multiple a, so
// that the Euclidean division can run: a's variables that b lacks are inserted at
// their places with degree 0. False, and nothing to divide, when b has a variable
// that a lacks or a higher degree in a shared one. Variables are matched by ID.
bool AlignerDiviseur(const CFormePolynomiale& a, CFormePolynomiale& b) {
    const int nA = a.NombreVariables();
    for (int k = 1;; ++k) {
        platform::Cede();
        if (b.NombreVariables() < k) {
            for (int i = k; i <= nA; ++i) InsererVariable(b, i, a.Variable(i));
            return true;
        }
        if (nA < k) return false;
        const int32_t idA = Id(a.Variable(k));
        const int32_t idB = Id(b.Variable(k));
        if (idA < idB) {
            InsererVariable(b, k, a.Variable(k));
        } else if (idB < idA) {
            return false;
        } else if (a.Degre(k) < b.Degre(k)) {
            return false;
        }
    }
}

// Resets the form's term part to the constant 1; its factored part stays.
void TermesAUn(CFormePolynomiale& f) {
    f.x.clear();
    f.d.clear();
    f.t.clear();
    f.t.emplace_back(1.0, f);
    if (f.t.empty()) ExpAlgErreurFatale(5);
}

} // namespace

// ------------------------------------------------------------------------- product

PFormePolynomiale FPProduit(CFormePolynomiale& a, CFormePolynomiale& b) {
    auto r = std::make_shared<CFormePolynomiale>();
    if (!r) ExpAlgErreurFatale(5);
    bool termesFaits = false;
    if (a.NombreTermes() == 1 && b.NombreTermes() == 1) {
        // Single terms: their variables go into the factored parts, which the merge
        // below multiplies, so that the product term is a plain number.
        a.FactoriserVariables();
        b.FactoriserVariables();
        // A form already marked factored keeps whatever variables its term holds;
        // such a term is multiplied out by the general case instead.
        if (a.x.empty() && b.x.empty()) {
            r->t.emplace_back(a.t[0].v * b.t[0].v, *r);
            termesFaits = true;
        }
    }
    if (!termesFaits) {
        // Variables merged by ascending ID, with each one's index in a and in b
        // (0 where that operand lacks it).
        const int na = a.NombreVariables();
        const int nb = b.NombreVariables();
        std::vector<int> ia, ib;
        ia.reserve(static_cast<size_t>(na + nb));
        ib.reserve(static_cast<size_t>(na + nb));
        r->x.reserve(static_cast<size_t>(na + nb));
        int i = 1, j = 1;
        while (i <= na && j <= nb) {
            const int32_t idA = Id(a.Variable(i));
            const int32_t idB = Id(b.Variable(j));
            if (idA < idB) {
                r->x.push_back(a.Variable(i));
                ia.push_back(i++);
                ib.push_back(0);
            } else if (idB < idA) {
                r->x.push_back(b.Variable(j));
                ia.push_back(0);
                ib.push_back(j++);
            } else {
                r->x.push_back(a.Variable(i));
                ia.push_back(i++);
                ib.push_back(j++);
            }
            platform::Cede();
        }
        for (; i <= na; ++i) {
            r->x.push_back(a.Variable(i));
            ia.push_back(i);
            ib.push_back(0);
        }
        for (; j <= nb; ++j) {
            r->x.push_back(b.Variable(j));
            ia.push_back(0);
            ib.push_back(j);
        }
        const size_t n = r->x.size();
        r->d.assign(n, 0);
        // Terms, row by row: term i of a times every term of b, in order.
        const size_t ta = a.t.size();
        const size_t tb = b.t.size();
        if (ta > 0 && tb > 0) {
            r->t.reserve(tb);
            for (size_t ra = 0; ra < ta; ++ra) {
                const CTermeFP& terA = a.t[ra];
                int apres = 0;
                for (size_t cb = 0; cb < tb; ++cb) {
                    platform::Cede();
                    const CTermeFP& terB = b.t[cb];
                    const double coef = terA.v * terB.v;
                    if (coef == 0.0) continue;
                    CTermeFP produit;
                    produit.v = coef;
                    produit.p.resize(n);
                    for (size_t k = 0; k < n; ++k) {
                        const int32_t ea = ia[k] ? terA.p[static_cast<size_t>(ia[k] - 1)] : 0;
                        const int32_t eb = ib[k] ? terB.p[static_cast<size_t>(ib[k] - 1)] : 0;
                        produit.p[k] = ea + eb;
                    }
                    if (ra == 0) {
                        // The products of one term of a with the ordered terms of b come
                        // out in decreasing order: appended without a search.
                        for (size_t k = 0; k < n; ++k)
                            if (r->d[k] < produit.p[k]) r->d[k] = produit.p[k];
                        r->t.push_back(std::move(produit));
                    } else {
                        apres = r->AjouterTermeApres(std::move(produit), apres);
                    }
                }
            }
        }
    }
    // Factored parts merged by decreasing ID; a literal of both gets the sum of its
    // exponents (and a's literal object).
    {
        const size_t fa = a.facteur.size();
        const size_t fb = b.facteur.size();
        r->facteur.reserve(fa + fb);
        r->exposantFacteur.reserve(fa + fb);
        size_t i = 0, j = 0;
        while (i < fa && j < fb) {
            const int32_t idA = Id(a.facteur[i]);
            const int32_t idB = Id(b.facteur[j]);
            if (idB < idA) {
                r->facteur.push_back(a.facteur[i]);
                r->exposantFacteur.push_back(a.exposantFacteur[i]);
                ++i;
            } else if (idA < idB) {
                r->facteur.push_back(b.facteur[j]);
                r->exposantFacteur.push_back(b.exposantFacteur[j]);
                ++j;
            } else {
                r->facteur.push_back(a.facteur[i]);
                r->exposantFacteur.push_back(a.exposantFacteur[i] + b.exposantFacteur[j]);
                ++i;
                ++j;
            }
            platform::Cede();
        }
        for (; i < fa; ++i) {
            r->facteur.push_back(a.facteur[i]);
            r->exposantFacteur.push_back(a.exposantFacteur[i]);
        }
        for (; j < fb; ++j) {
            r->facteur.push_back(b.facteur[j]);
            r->exposantFacteur.push_back(b.exposantFacteur[j]);
        }
    }
    if (r->t.empty()) {
        r->t.emplace_back(0.0, *r);
        if (r->t.empty()) ExpAlgErreurFatale(5);
    }
    return r;
}

// ----------------------------------------------------------- ratio simplification

void SimplificationRapportFP(PFormePolynomiale& n, PFormePolynomiale& d) {
    n->FactoriserVariables();
    d->FactoriserVariables();
    SimplificationFacteursCommunsFP(*n, *d);
    if (n->NombreTermes() < 2 || d->NombreTermes() < 2) return;
    // The side with more variables (d when they have as many) is tried as the multiple.
    const bool numerateurDividende = d->NombreVariables() < n->NombreVariables();
    PFormePolynomiale& dividende = numerateurDividende ? n : d;
    PFormePolynomiale& diviseur = numerateurDividende ? d : n;
    PFormePolynomiale A = dividende->Clone();
    PFormePolynomiale B = diviseur->Clone();
    if (!AlignerDiviseur(*A, *B)) return;
    PFormePolynomiale q;
    if (!DivisionEuclidienneFP(*A, *B, q)) return;
    q->SuppressionVarsDegre0DansFPDeveloppee();
    q->MultiplierParFacteursDe(*dividende);
    dividende = q->Clone();
    TermesAUn(*diviseur);
}

// ---------------------------------------------------------------- common multiple

void MultipleCommunFPFactorisees(PFormePolynomiale& a, PFormePolynomiale& b) {
    if (a->NombreTermes() < 2 || b->NombreTermes() < 2) return;
    const bool premierMultiple = b->NombreVariables() < a->NombreVariables();
    PFormePolynomiale& multiple = premierMultiple ? a : b;
    PFormePolynomiale M = multiple->Clone();
    PFormePolynomiale D = (premierMultiple ? b : a)->Clone();
    if (!AlignerDiviseur(*M, *D)) return;
    PFormePolynomiale q;
    if (!DivisionEuclidienneFP(*M, *D, q)) return;
    q->SuppressionVarsDegre0DansFPDeveloppee();
    multiple = q->Clone();
}

// ------------------------------------------------------------------ exact division

bool DivisionFormesPolynomialesEffectuee(PFormePolynomiale& a, PFormePolynomiale& b) {
    a->FactoriserVariables();
    b->FactoriserVariables();
    SimplificationFacteursCommunsFP(*a, *b);
    bool effectuee = false;
    if (b->NombreTermes() >= 2 && a->NombreVariables() >= b->NombreVariables()) {
        PFormePolynomiale ca = a->Clone();
        PFormePolynomiale cb = b->Clone();
        PFormePolynomiale q;
        if (AlignerDiviseur(*ca, *cb) && DivisionEuclidienneFP(*ca, *cb, q)) {
            q->MultiplierParFacteursDe(*a);
            a = q->Clone();
            TermesAUn(*b);
            effectuee = true;
        }
    }
    a->Developper();
    b->Developper();
    return effectuee;
}

// ---------------------------------------------------------------- common divisor

PFormePolynomiale DeterminationEtSimplificationFacteursCommunsFP(CFormePolynomiale& a,
                                                                 CFormePolynomiale& b) {
    PFormePolynomiale r = FPNombre(1.0);
    // The walk starts from the smallest IDs, at the ends of both lists; a common factor
    // found goes to the front of r, so r's list keeps the decreasing order.
    int i = a.NombreFacteurs();
    int j = b.NombreFacteurs();
    while (i >= 1 && j >= 1) {
        platform::Cede();
        const size_t zi = static_cast<size_t>(i - 1);
        const size_t zj = static_cast<size_t>(j - 1);
        const int32_t ida = Id(a.facteur[zi]);
        const int32_t idb = Id(b.facteur[zj]);
        if (ida < idb) {
            --i;
            continue;
        }
        if (idb < ida) {
            --j;
            continue;
        }
        const int32_t e1 = a.exposantFacteur[zi];
        const int32_t e2 = b.exposantFacteur[zj];
        const int32_t commun = e2 < e1 ? e2 : e1;
        r->facteur.insert(r->facteur.begin(), a.facteur[zi]);
        r->exposantFacteur.insert(r->exposantFacteur.begin(), commun);
        if (e2 < e1) {
            a.exposantFacteur[zi] = e1 - e2;
        } else {
            a.facteur.erase(a.facteur.begin() + static_cast<std::ptrdiff_t>(zi));
            a.exposantFacteur.erase(a.exposantFacteur.begin() + static_cast<std::ptrdiff_t>(zi));
        }
        if (e1 < e2) {
            b.exposantFacteur[zj] = e2 - e1;
        } else {
            b.facteur.erase(b.facteur.begin() + static_cast<std::ptrdiff_t>(zj));
            b.exposantFacteur.erase(b.exposantFacteur.begin() + static_cast<std::ptrdiff_t>(zj));
        }
        --i;
        --j;
    }
    return r;
}

bool FPDiviseurCommun(PFormePolynomiale& a, PFormePolynomiale& b, PFormePolynomiale& diviseur) {
    a->FactoriserVariables();
    b->FactoriserVariables();
    PFormePolynomiale communs = DeterminationEtSimplificationFacteursCommunsFP(*a, *b);
    PFormePolynomiale s1 = a->Clone();
    PFormePolynomiale s2 = b->Clone();
    const bool aDesFacteurs = !communs->facteur.empty();
    if (a->NombreTermes() >= 2 && b->NombreTermes() >= 2) {
        const bool premierDividende = b->NombreVariables() < a->NombreVariables();
        PFormePolynomiale& dividende = premierDividende ? a : b;
        PFormePolynomiale& cote = premierDividende ? b : a;
        PFormePolynomiale A = dividende->Clone();
        PFormePolynomiale B = cote->Clone();
        if (AlignerDiviseur(*A, *B)) {
            PFormePolynomiale q;
            if (DivisionEuclidienneFP(*A, *B, q)) {
                q->SuppressionVarsDegre0DansFPDeveloppee();
                q->MultiplierParFacteursDe(*dividende);
                dividende = q->Clone();
                TermesAUn(*cote);
                PFormePolynomiale& instantane = premierDividende ? s2 : s1;
                instantane->facteur.clear();
                instantane->exposantFacteur.clear();
                instantane->MultiplierParFacteursDe(*communs);
                diviseur = instantane;
                return true;
            }
            diviseur = communs;
            return aDesFacteurs;
        }
    }
    if (aDesFacteurs) {
        diviseur = communs;
        return true;
    }
    diviseur = FPNombre(1.0);
    return false;
}

} // namespace ModuleExpAlg
