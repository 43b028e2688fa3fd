#include "algebra/ModuleExpAlgFormesPolynomiales.h"

#include <algorithm>

#include "algebra/CExpAlg.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Cede.h"

namespace ModuleExpAlg {

namespace {

using namespace OperateurExpAlg;

// A power whose base is a literal and whose exponent is a whole number of 0 or more.
bool PuissanceDeLitteral(const CExpAlg& e) {
    return e.EstOperation(kPuissance) && e.operande.size() == 2 && e.operande[0]->EstUnLitteral() &&
           e.operande[0]->litteral && e.operande[1]->EstUnNombre() &&
           ExposantEntier(e.operande[1]->nombre) >= 0;
}

bool LitteralValide(const CExpAlg& e) { return e.EstUnLitteral() && e.litteral != nullptr; }

// A product whose factors are an optional leading number, then literals and powers
// of literals: the only products that are monomials.
bool ProduitPolynomial(const CExpAlg& e) {
    if (!e.EstOperation(kProduit)) return false;
    for (size_t k = 0; k < e.operande.size(); ++k) {
        const CExpAlg& f = *e.operande[k];
        if (k == 0 && f.EstUnNombre()) continue;
        if (!LitteralValide(f) && !PuissanceDeLitteral(f)) return false;
    }
    return true;
}

int32_t Exposant(const CExpAlg& puissance) { return ExposantEntier(puissance.operande[1]->nombre); }

// The monomial kinds of a sum's operand (or of a whole tree).
enum class Monome { Nombre, Litteral, Puissance, Produit, Aucun };

Monome Genre(const CExpAlg& e) {
    if (e.EstUnNombre()) return Monome::Nombre;
    if (LitteralValide(e)) return Monome::Litteral;
    if (PuissanceDeLitteral(e)) return Monome::Puissance;
    if (ProduitPolynomial(e)) return Monome::Produit;
    return Monome::Aucun;
}

// Adds the variables of a monomial of kind `g` (not a number).
void AjouterVariablesDe(CFormePolynomiale& f, const CExpAlg& e, Monome g) {
    switch (g) {
    case Monome::Litteral: f.AjouterVariable(e.litteral); break;
    case Monome::Puissance: f.AjouterVariable(e.operande[0]->litteral); break;
    case Monome::Produit: f.AjouterVariablesDuProduit(e); break;
    default: break;
    }
}

// The term of a monomial of kind `g` over the form's variables, with its sign.
CTermeFP TermeDe(const CFormePolynomiale& f, const CExpAlg& e, Monome g, double signe) {
    switch (g) {
    case Monome::Nombre: return CTermeFP(signe * e.nombre, f);
    case Monome::Litteral: return CTermeFP(f.IndexDeVariable(e.litteral.get()), signe, 1, f);
    case Monome::Puissance:
        return CTermeFP(f.IndexDeVariable(e.operande[0]->litteral.get()), signe, Exposant(e), f);
    default: {
        CTermeFP terme(e.operateur, e, f);
        if (signe < 0) terme.v = -terme.v;
        return terme;
    }
    }
}

// The leading coefficient form of a: the terms of its leading group over the
// variables 2 to n. `nombre` receives the size of the group.
PFormePolynomiale FormeCoefficientDominant(const CFormePolynomiale& a, size_t& nombre) {
    auto f = std::make_shared<CFormePolynomiale>();
    const size_t n = a.x.size();
    f->x.assign(a.x.begin() + 1, a.x.end());
    f->d.assign(n - 1, 0);
    const int32_t dominant = a.t.front().p[0];
    nombre = 0;
    for (const CTermeFP& terme : a.t) {
        if (terme.p[0] != dominant) break;
        platform::CedeParPas();
        CTermeFP c;
        c.v = terme.v;
        c.p.assign(terme.p.begin() + 1, terme.p.end());
        for (size_t i = 0; i + 1 < n; ++i)
            if (f->d[i] < c.p[i]) f->d[i] = c.p[i];
        f->t.push_back(std::move(c));
        ++nombre;
    }
    return f;
}

// The division proper, on forms that keep its contract.
bool Diviser(CFormePolynomiale& a, const CFormePolynomiale& b, PFormePolynomiale& quotient) {
    const size_t n = a.x.size();
    if (n == 0) {
        auto q = std::make_shared<CFormePolynomiale>();
        q->t.emplace_back(a.t.front().v / b.t.front().v, *q);
        quotient = q;
        return true;
    }
    // The divisor never changes: its leading group is read once.
    size_t cB = 0;
    const PFormePolynomiale fb = FormeCoefficientDominant(b, cB);
    const int32_t dB = b.t.front().p[0];
    const bool constanteB = b.t.back().EstUnTermeConstant();

    PFormePolynomiale q;
    // Each round divides the dividend's leading group by the divisor's, removes it
    // and subtracts the partial quotient times the divisor's other terms; the
    // dividend's leading degree falls strictly at each round.
    for (;;) {
        for (size_t i = 0; i < n; ++i)
            if (a.d[i] < b.d[i]) return false;
        if (a.t.back().EstUnTermeConstant() && !constanteB) return false;

        size_t cA = 0;
        const PFormePolynomiale fa = FormeCoefficientDominant(a, cA);
        const int32_t k = a.t.front().p[0] - dB;
        PFormePolynomiale q1;
        if (!Diviser(*fa, *fb, q1)) return false;

        // Q1 in the main variable: exponent k in every term.
        q1->x.insert(q1->x.begin(), a.x.front());
        q1->d.insert(q1->d.begin(), k);
        for (CTermeFP& terme : q1->t) terme.p.insert(terme.p.begin(), k);

        a.t.erase(a.t.begin(), a.t.begin() + static_cast<std::ptrdiff_t>(cA));

        // Minus Q1 times the divisor's other terms, as if each product were added in
        // turn (divisor term by divisor term); the degrees are recomputed.
        a.AjouterProduitsDeTermes(b.t, cB, {}, q1->t, -1.0, false);

        if (!q) {
            q = q1;
        } else {
            for (CTermeFP& terme : q1->t) {
                platform::CedeParPas();
                for (size_t i = 0; i < n; ++i)
                    if (q->d[i] < terme.p[i]) q->d[i] = terme.p[i];
                q->t.push_back(std::move(terme));
            }
        }
        if (a.t.empty()) {
            quotient = q;
            return true;
        }
    }
}

} // namespace

PFormePolynomiale FPNombre(double valeur) {
    auto f = std::make_shared<CFormePolynomiale>();
    CTermeFP terme;
    terme.v = valeur;
    f->t.push_back(std::move(terme));
    f->estFactorisee = true;
    return f;
}

PFormePolynomiale ConstruireFormePolynomiale(const CExpAlg& arbre) {
    // A single monomial, or the opposite of one.
    const CExpAlg* monome = &arbre;
    double signe = 1.0;
    if (arbre.EstUnNombre()) return FPNombre(arbre.nombre);
    if (arbre.EstOperation(kOpposee)) {
        if (arbre.operande.size() != 1) return nullptr;
        monome = arbre.operande[0].get();
        signe = -1.0;
    }
    if (!arbre.EstOperation(kSomme)) {
        const Monome g = Genre(*monome);
        // A number under an opposite never comes from the builders: not a monomial here.
        if (g == Monome::Aucun || g == Monome::Nombre) return nullptr;
        auto f = std::make_shared<CFormePolynomiale>();
        AjouterVariablesDe(*f, *monome, g);
        CTermeFP terme = TermeDe(*f, *monome, g, signe);
        f->DimDegre();
        f->AjouterTerme(std::move(terme));
        return f;
    }

    // A sum: every variable first, so that each term gets its full exponent list.
    auto f = std::make_shared<CFormePolynomiale>();
    const size_t n = arbre.operande.size();
    std::vector<Monome> genres(n);
    std::vector<double> signes(n, 1.0);
    std::vector<const CExpAlg*> monomes(n);
    for (size_t i = 0; i < n; ++i) {
        platform::Cede();
        const CExpAlg* e = arbre.operande[i].get();
        if (e->EstOperation(kOpposee)) {
            if (e->operande.size() != 1) return nullptr;
            e = e->operande[0].get();
            signes[i] = -1.0;
            // The opposite of anything but a literal, a power or a product (a function,
            // an inverse) is not a polynomial: the whole sum is not one either.
            if (e->EstUnNombre()) return nullptr;
        }
        monomes[i] = e;
        genres[i] = Genre(*e);
        if (genres[i] == Monome::Aucun) return nullptr;
        AjouterVariablesDe(*f, *e, genres[i]);
    }
    f->DimDegre();
    // The terms in operand order, then put in term order with like terms added in
    // that order: the form that adding them one by one would give.
    f->t.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        platform::Cede();
        if (genres[i] == Monome::Nombre && monomes[i]->nombre == 0) continue;
        f->t.push_back(TermeDe(*f, *monomes[i], genres[i], signes[i]));
    }
    f->ReordonnerTermes();
    return f;
}

void SimplificationFacteursCommunsFP(CFormePolynomiale& a, CFormePolynomiale& b) {
    // Both lists stand in decreasing ID: walking back from the ends goes up by ID.
    int i = a.NombreFacteurs();
    int j = b.NombreFacteurs();
    auto enlever = [](CFormePolynomiale& f, int k) {
        f.facteur.erase(f.facteur.begin() + (k - 1));
        f.exposantFacteur.erase(f.exposantFacteur.begin() + (k - 1));
    };
    while (i >= 1 && j >= 1) {
        platform::Cede();
        const int32_t idA = a.facteur[static_cast<size_t>(i - 1)]->ID;
        const int32_t idB = b.facteur[static_cast<size_t>(j - 1)]->ID;
        if (idA < idB) {
            --i;
        } else if (idB < idA) {
            --j;
        } else {
            int32_t& eA = a.exposantFacteur[static_cast<size_t>(i - 1)];
            int32_t& eB = b.exposantFacteur[static_cast<size_t>(j - 1)];
            if (eA > eB) {
                eA -= eB;
                enlever(b, j);
            } else if (eB > eA) {
                eB -= eA;
                enlever(a, i);
            } else {
                enlever(a, i);
                enlever(b, j);
            }
            --i;
            --j;
        }
    }
}

bool DivisionEuclidienneFP(CFormePolynomiale& dividende, const CFormePolynomiale& diviseur,
                           PFormePolynomiale& quotient) {
    // Outside the contract the answer is no, and nothing is touched.
    if (dividende.t.empty() || diviseur.t.empty() || &dividende == &diviseur) return false;
    if (dividende.x != diviseur.x) return false;
    if (dividende.d.size() != dividende.x.size() || diviseur.d.size() != diviseur.x.size())
        return false;
    for (const CTermeFP& terme : diviseur.t)
        if (terme.v == 0.0) return false;
    return Diviser(dividende, diviseur, quotient);
}

void DivisionFormesPolynomiales(PFormePolynomiale& n, PFormePolynomiale& d) {
    n->FactoriserVariables();
    d->FactoriserVariables();
    SimplificationFacteursCommunsFP(*n, *d);

    // The division is tried only when it can come out: the divisor has two terms or
    // more, and every variable of it is a variable of the dividend, of no higher degree.
    if (d->NombreTermes() >= 2) {
        PFormePolynomiale n2 = n->Clone();
        PFormePolynomiale d2 = d->Clone();
        bool possible = n2->NombreVariables() >= d2->NombreVariables();
        for (int i = 1; possible; ++i) {
            platform::Cede();
            if (d2->NombreVariables() < i) break;
            if (n2->NombreVariables() < i) {
                possible = false;
                break;
            }
            const int32_t idN = n2->Variable(i)->ID;
            const int32_t idD = d2->Variable(i)->ID;
            if (idN < idD) {
                d2->x.insert(d2->x.begin() + (i - 1), n2->Variable(i));
                d2->d.insert(d2->d.begin() + (i - 1), 0);
                for (CTermeFP& terme : d2->t) {
                    platform::CedeParPas();
                    terme.p.insert(terme.p.begin() + (i - 1), 0);
                }
            } else if (idD < idN) {
                possible = false;
            } else if (n2->Degre(i) < d2->Degre(i)) {
                possible = false;
            }
        }
        if (possible) {
            for (int i = d2->NombreVariables() + 1; i <= n2->NombreVariables(); ++i) {
                platform::Cede();
                d2->x.push_back(n2->Variable(i));
                d2->d.push_back(0);
                for (CTermeFP& terme : d2->t) {
                    platform::CedeParPas();
                    terme.p.push_back(0);
                }
            }
            PFormePolynomiale q;
            if (DivisionEuclidienneFP(*n2, *d2, q)) {
                q->MultiplierParFacteursDe(*n);
                n = q->Clone();
                d->x.clear();
                d->d.clear();
                d->t.clear();
                d->t.emplace_back(1.0, *d);
            }
        }
    }
    n->Developper();
    d->Developper();
}

} // namespace ModuleExpAlg
