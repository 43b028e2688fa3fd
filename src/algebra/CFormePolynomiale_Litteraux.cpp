// The form's literals replaced: by the literals of the same notations in a list, or
// complex quantities by their moduli.
#include "algebra/CFormePolynomiale.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Thread.h"
#include "platform/Texte.h"

namespace {

// A literal that is not complex is returned itself, so the result shares it with the form.
std::shared_ptr<CLitteral> Module(const std::shared_ptr<CLitteral>& l) {
    auto c = std::dynamic_pointer_cast<CLitteralComplexe>(l);
    return c ? c->leModule : l;
}

} // namespace

// ================================================================= literals

void CFormePolynomiale::RemplacementLitteraux(const CListeLitteraux& litteraux) {
    // A literal whose notation finds nothing in the list stays in place.
    for (auto& f : facteur) {
        platform::Cede();
        if (auto l = litteraux.GetLitteral(f->Notation())) f = l;
    }
    for (auto& v : x) {
        platform::Cede();
        if (auto l = litteraux.GetLitteral(v->Notation())) v = l;
    }

    // The new literals may stand out of ID order, or twice. Variables: sorted by
    // increasing ID (stable), each object once; the exponents of merged positions add.
    const size_t n = x.size();
    // ordre lists the old positions in their new order, and place gives each old position its new
    // one. With IDs 5, 3, 5 (the first and last being one object), place is 1, 0, 1, and a term's
    // exponents 2, 1, 4 become 1, 6.
    std::vector<size_t> ordre(n);
    std::iota(ordre.begin(), ordre.end(), size_t{0});
    std::stable_sort(ordre.begin(), ordre.end(),
                     [this](size_t a, size_t b) { return x[a]->ID < x[b]->ID; });
    std::vector<std::shared_ptr<CLitteral>> nouveaux;
    std::vector<size_t> place(n);
    for (size_t a : ordre) {
        // Compares pointers, not IDs: two distinct objects with equal IDs stay separate variables.
        auto it = std::find(nouveaux.begin(), nouveaux.end(), x[a]);
        place[a] = static_cast<size_t>(it - nouveaux.begin());
        if (it == nouveaux.end()) nouveaux.push_back(x[a]);
    }
    // Nothing merged and nothing moved: the terms can stay as they are.
    bool inchange = nouveaux.size() == n;
    for (size_t a = 0; a < n && inchange; ++a) inchange = place[a] == a;
    if (!inchange) {
        for (CTermeFP& terme : t) {
            platform::CedeParPas();
            CExposantsFP p(nouveaux.size(), 0);
            for (size_t a = 0; a < n; ++a) p[place[a]] += terme.p[a];
            terme.p.swap(p);
        }
        x.swap(nouveaux);
        // Moved exponents can upset the order of the terms, and merged variables can make terms
        // alike: 2a + 3b becomes two terms in the same literal when one literal replaces both a
        // and b.
        ReordonnerTermes();
    }

    // Factors: decreasing ID (stable), each object once with the exponents added.
    const size_t nf = facteur.size();
    std::vector<size_t> ordreF(nf);
    std::iota(ordreF.begin(), ordreF.end(), size_t{0});
    // MultiplierParFacteursDe merges two factor lists in step and relies on this decreasing order.
    std::stable_sort(ordreF.begin(), ordreF.end(),
                     [this](size_t a, size_t b) { return facteur[a]->ID > facteur[b]->ID; });
    std::vector<std::shared_ptr<CLitteral>> facteurs;
    std::vector<int32_t> exposants;
    for (size_t a : ordreF) {
        auto it = std::find(facteurs.begin(), facteurs.end(), facteur[a]);
        if (it == facteurs.end()) {
            facteurs.push_back(facteur[a]);
            exposants.push_back(exposantFacteur[a]);
        } else {
            exposants[static_cast<size_t>(it - facteurs.begin())] += exposantFacteur[a];
        }
    }
    facteur.swap(facteurs);
    exposantFacteur.swap(exposants);
}

// Literals are matched by the text of their notation, not by object as in ContientLeLitteral. One
// present only at exponent or degree 0 does not count.
bool CFormePolynomiale::ContientLeLitteralDeNotation(const std::string& notation) const {
    for (size_t i = 0; i < facteur.size(); ++i) {
        platform::Cede();
        if (exposantFacteur[i] >= 1 && platform::TexteEgal(facteur[i]->Notation(), notation))
            return true;
    }
    for (size_t i = 0; i < x.size(); ++i) {
        platform::Cede();
        if (d[i] >= 1 && platform::TexteEgal(x[i]->Notation(), notation)) return true;
    }
    return false;
}

// ============================================================ modulus forms

PFormePolynomiale CFormePolynomiale::FormeEnModule() const {
    PFormePolynomiale f = std::make_shared<CFormePolynomiale>();
    CAssertion::ObjetExistant(f, "0000002");
    f->x.reserve(x.size());
    // Each modulus takes the position of its literal, with no sorting or merging, so the degrees
    // and the terms' exponents can be copied position by position. Coefficients keep their values,
    // sign included.
    for (const auto& l : x) f->x.push_back(Module(l));
    f->d = d;
    f->t.reserve(t.size());
    for (const CTermeFP& terme : t) {
        platform::CederOuArreterParPas();
        CTermeFP copie(terme.v, *this);
        copie.p = terme.p;
        f->t.push_back(std::move(copie));
    }
    f->facteur.reserve(facteur.size());
    for (const auto& l : facteur) f->facteur.push_back(Module(l));
    f->exposantFacteur = exposantFacteur;
    return f;
}

// Works in place, unlike FormeEnModule: only the literal pointers change, while terms, degrees and
// exponents are untouched. Neither list is sorted again by the IDs of the moduli.
void CFormePolynomiale::RemplacerLitterauxComplexesParModule() {
    for (auto& l : facteur) l = Module(l);
    for (auto& l : x) l = Module(l);
}
