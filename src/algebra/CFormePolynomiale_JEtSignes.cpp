// The sign of a form's numeric values, and its powers of the imaginary unit j
// reduced to 0 or 1.
#include "algebra/CFormePolynomiale.h"

#include <string>
#include <utility>
#include <vector>

#include "algebra/CFormePolynomialeInterne.h"
#include "algebra/CLitteral.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

using namespace ModuleExpAlg;
using namespace CFormePolynomialeInterne;

namespace {

// The j-reduction rule: the exponent's remainder by 4 gives the new exponent (0 or
// 1) and whether the sign changes.
void ReductionJ(int32_t exposant, int32_t& nouveau, bool& signeChange) {
    // C++'s % keeps the sign of the dividend, so adding 4 and reducing again brings negative
    // exponents into 0 to 3 too. Exponent 6 gives r = 2, so 0 with a sign change (j^6 = -1);
    // exponent -1 gives r = 3, so 1 with a sign change (1/j = -j).
    const int32_t r = ((exposant % 4) + 4) % 4;
    nouveau = r % 2;
    signeChange = r >= 2;
}

// A quantity outside the table, negative or past its end, counts as one that may take either sign.
bool PositifSeulement(CodeGrandeur g) {
    return g >= 0 && static_cast<size_t>(g) < gGrandeurSaisieAValeursPositivesSeulement.size() &&
           gGrandeurSaisieAValeursPositivesSeulement[static_cast<size_t>(g)];
}

} // namespace

// ==================================================================== signs

std::string CFormePolynomiale::SigneDesValeursNumeriques() const {
    // The variables whose sign is not known in advance, by position from 1; each term judges its
    // own sign from them.
    std::vector<int> positions;
    for (int i = 1; i <= NombreVariables(); ++i) {
        platform::Cede();
        if (!PositifSeulement(x[Z(i)]->grandeur)) positions.push_back(i);
    }
    // A form without terms keeps "+" unless a factor below makes it "?".
    std::string s = "+";
    if (!t.empty()) {
        s = t.front().SigneDesValeursNumeriques(positions);
        if (s == "?") return s;
        // Terms of one common sign give a sum of that sign; a single term that differs leaves the
        // sum undecided.
        for (size_t k = 1; k < t.size(); ++k) {
            platform::CedeParPas();
            if (t[k].SigneDesValeursNumeriques(positions) != s) return "?";
        }
    }
    // An even power cannot turn the sign, so only odd exponents matter: 2 keeps s, 3 gives "?".
    // Testing != 0 also catches negative odd exponents, whose remainder is -1.
    for (size_t i = 0; i < facteur.size(); ++i) {
        platform::Cede();
        if (!PositifSeulement(facteur[i]->grandeur) && exposantFacteur[i] % 2 != 0) return "?";
    }
    return s;
}

// ============================================================== powers of j

void CFormePolynomiale::SimplificationPuissancesDeJ() {
    const CLitteral* j = gNombreJ().get();
    const int i = IndexDeFacteur(j);
    if (i > 0) {
        int32_t nouveau = 0;
        bool change = false;
        ReductionJ(exposantFacteur[Z(i)], nouveau, change);
        // The literal and its exponent go together, since the two vectors are read by the same
        // index.
        if (nouveau == 0) {
            facteur.erase(facteur.begin() + (i - 1));
            exposantFacteur.erase(exposantFacteur.begin() + (i - 1));
        } else {
            exposantFacteur[Z(i)] = 1;
        }
        if (change) ChangerDeSigne();
    }
    const int k = IndexDeVariable(j);
    if (k == 0) return;
    // Tells whether some term still holds j once reduced. With only j^2 and j^4, the coefficients
    // become -v and v, and the variable is dropped.
    bool garde = false;
    for (CTermeFP& terme : t) {
        platform::CederOuArreterParPas();
        int32_t nouveau = 0;
        bool change = false;
        ReductionJ(terme.P(k), nouveau, change);
        terme.P(k) = nouveau;
        if (change) terme.v = -terme.v;
        if (nouveau == 1) garde = true;
    }
    if (garde) {
        d[Z(k)] = 1;
    } else {
        d[Z(k)] = 0;
        EnleverVariable(k);
    }
}

// The factor and the terms are tested separately: j at power 1 in both places conforms.
bool CFormePolynomiale::EstConformeEnJ() const {
    const CLitteral* j = gNombreJ().get();
    const int i = IndexDeFacteur(j);
    const int k = IndexDeVariable(j);
    return (i == 0 || exposantFacteur[Z(i)] <= 1) && (k == 0 || Degre(k) <= 1);
}

PFormePolynomiale CFormePolynomiale::FormeSimplifieeEnJ() const {
    PFormePolynomiale f = std::make_shared<CFormePolynomiale>();
    f->x = x;
    // The degrees are not copied from this form, as the reduction can lower that of j, from 3 to 1
    // for example.
    f->d.assign(x.size(), 0);
    const CLitteral* j = gNombreJ().get();
    const int k = IndexDeVariable(j);
    for (const CTermeFP& terme : t) {
        platform::CederOuArreterParPas();
        CTermeFP copie = terme.Clone();
        if (k > 0) {
            int32_t nouveau = 0;
            bool change = false;
            ReductionJ(copie.P(k), nouveau, change);
            copie.P(k) = nouveau;
            if (change) copie.v = -copie.v;
        }
        f->t.push_back(std::move(copie));
    }
    // Put in term order with like terms added in this order, as inserting the copies
    // one by one would.
    f->ReordonnerTermes();
    // 0 when j is not a factor: n then never equals i, and every factor is copied as it is, in the
    // same order.
    const int i = IndexDeFacteur(j);
    for (int n = 1; n <= NombreFacteurs(); ++n) {
        platform::Cede();
        if (n != i) {
            f->facteur.push_back(facteur[Z(n)]);
            f->exposantFacteur.push_back(exposantFacteur[Z(n)]);
            continue;
        }
        int32_t nouveau = 0;
        bool change = false;
        ReductionJ(exposantFacteur[Z(n)], nouveau, change);
        if (nouveau == 1) {
            f->facteur.push_back(facteur[Z(n)]);
            f->exposantFacteur.push_back(1);
        }
        if (change) f->ChangerDeSigne();
    }
    // A form whose only factor was an even power of j ends without factors, so it is not marked as
    // factored.
    f->estFactorisee = !f->facteur.empty();
    return f;
}
