// The imaginary unit in products and trees (its powers and inverses reduced), the
// sign of a tree's numeric value and the soundness check.
#include "algebra/CExpAlg.h"

#include <string>
#include <utility>

#include "algebra/CDepassementPile.h"
#include "algebra/CExpAlgInterne.h"
#include "algebra/CLitteral.h"
#include "algebra/CNombreJ.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"

using namespace NatureExpAlg;
using namespace OperateurExpAlg;
using namespace ModuleExpAlg;
using namespace CExpAlgInterne;

namespace {

// A new literal node for j. The node stands for a factor in j of the same tree, so
// j is an admitted literal here and the table is not asked again.
PExpAlg NouveauJ() {
    // The literal is set directly on the new node, which shares the leNombreJ object, so later
    // tests can recognise j by comparing pointers.
    PExpAlg j = NouveauNoeud(kLitteral, kAucun);
    j->litteral = leNombreJ;
    errExp = 1;
    return j;
}

} // namespace

// --------------------------------------------------------------- j in products

void CExpAlg::ReductionNombreJDansProduit() {
    auto changerSigne = [this]() {
        // The sign goes into a leading number when there is one, so 3·x becomes -3·x; otherwise a
        // factor -1 is put in front and the later positions shift by one.
        if (!operande.empty() && operande[0]->nature == kNombre) operande[0]->nombre = -operande[0]->nombre;
        else operande.insert(operande.begin(), ExpNombre(-1));
    };
    const int n = NombreOperandes();
    // At most one factor is reduced per call: the first one found to be j, 1/j, a power of j or
    // the inverse of such a power ends the walk.
    for (int i = 1; i <= n; ++i) {
        const CExpAlg& f = *Op(*this, i);
        if (f.litteral && f.litteral.get() == leNombreJ.get()) return;
        if (f.operateur == kInverse && f.operande[0]->EstLeNombreJ()) {
            // 1/j equals -j. The replacement comes before the sign change, since inserting -1
            // would make i point at another factor; f is not read once its node has been replaced.
            Op(*this, i) = NouveauJ();
            changerSigne();
            OrdonnerOperandes();
            return;
        }
        int k = -1;
        if (f.operateur == kPuissance && f.operande[0]->EstLeNombreJ()) {
            k = ResteExposant(f.operande[1]->nombre, 4);
        } else if (f.operateur == kInverse && f.operande[0]->operateur == kPuissance &&
                   f.operande[0]->operande[0]->EstLeNombreJ()) {
            k = ResteExposant(f.operande[0]->operande[1]->nombre, 4);
            // Inverting a power of j swaps remainders 1 and 3 and leaves 0 and 2 as they are:
            // 1/j^5 has remainder 1, becomes 3, and so gives -j.
            if (k == 1) k = 3;
            else if (k == 3) k = 1;
        }
        switch (k) {
        case 0:
            Retirer(*this, i);
            // A product is never left without operands here: j^4 alone becomes the number 1, while
            // x·j^4 keeps x as its single operand.
            if (operande.empty()) operande.push_back(ExpNombre(1));
            return;
        case 1:
            Op(*this, i) = NouveauJ();
            OrdonnerOperandes();
            return;
        case 2:
            // j^2 is -1, so the factor disappears and only the sign remains: 3·j^2 gives -3.
            Retirer(*this, i);
            if (operande.empty()) operande.push_back(ExpNombre(-1));
            else changerSigne();
            return;
        case 3:
            Op(*this, i) = NouveauJ();
            changerSigne();
            OrdonnerOperandes();
            return;
        // k is still -1, so this factor is no power of j and the walk goes on.
        default:
            platform::Cede();
            break;
        }
    }
}

// Sums, opposites and products conform when each operand does, and so do empty ones. A power or an
// inverse is judged by its first operand alone, and any other operator is refused.
bool CExpAlg::EstConformeEnJ() const {
    CDepassementPile::Garde garde;
    if (nature == kNombre || nature == kLitteral) return true;
    if (nature != kOperation) return false;
    switch (operateur) {
    case kPuissance:
    case kInverse: return operande.empty() || !operande[0]->EstLeNombreJ();
    case kSomme:
    case kOpposee:
    case kProduit:
        for (const auto& o : operande) {
            if (!o->EstConformeEnJ()) return false;
            platform::Cede();
        }
        return true;
    default: return false;
    }
}

// Builds a new tree and leaves this one unchanged. Operators without a case below raise the
// assertion and give a null pointer.
PExpAlg CExpAlg::ExpressionSimplifieeEnJ() const {
    CDepassementPile::Garde garde;
    if (nature == kNombre || nature == kLitteral) return Clone();
    if (nature != kOperation) {
        CAssertion::CodeCorrect(false, "2305082");
        return nullptr;
    }
    switch (operateur) {
    case kPuissance: {
        if (!operande[0]->EstLeNombreJ()) return Clone();
        const int32_t k = ResteExposant(operande[1]->nombre, 4);
        switch (k) {
        case 0: return ExpNombre(1);
        case 1: return operande[0]->Clone();
        case 2: return ExpNombre(-1);
        // Remainder 3: j^7 is j^3, that is -j.
        default: return ExpOpposee(operande[0]->Clone());
        }
    }
    case kInverse:
        if (operande[0]->EstLeNombreJ()) return ExpOpposee(operande[0]->Clone());
        return ExpRapport(ExpNombre(1), operande[0]->ExpressionSimplifieeEnJ());
    case kProduit:
    case kSomme: {
        // The operands are folded from the left, a·b·c being rebuilt as (a·b)·c, which requires at
        // least one operand.
        PExpAlg r = operande[0]->ExpressionSimplifieeEnJ();
        for (size_t k = 1; k < operande.size(); ++k) {
            PExpAlg s = operande[k]->ExpressionSimplifieeEnJ();
            r = operateur == kProduit ? ExpProduit(std::move(r), std::move(s))
                                      : ExpSomme(std::move(r), std::move(s));
            platform::Cede();
        }
        return r;
    }
    case kOpposee: return ExpOpposee(operande[0]->ExpressionSimplifieeEnJ());
    default:
        CAssertion::CodeCorrect(false, "2305081");
        return nullptr;
    }
}

// ---------------------------------------------------------- sign and soundness

namespace CExpAlgInterne {

char Signe(const CExpAlg& t) {
    CDepassementPile::Garde garde;
    switch (t.nature) {
    // Zero counts as '+', so '+' means not negative rather than strictly positive.
    case kNombre: return t.nombre < 0 ? '-' : '+';
    case kLitteral: {
        const CLitteral* l = t.litteral.get();
        if (!l || EstComplexe(l)) return '?';
        const auto& positifs = gGrandeurSaisieAValeursPositivesSeulement;
        // The quantity number indexes the table only after both bounds are checked; a number
        // outside it leaves the sign unknown.
        if (l->grandeur >= 0 && static_cast<size_t>(l->grandeur) < positifs.size() &&
            positifs[static_cast<size_t>(l->grandeur)])
            return '+';
        return '?';
    }
    case kOperation: break;
    default: return '?';
    }
    // The cases below read the first operand without testing for it.
    if (t.operande.empty()) return '?';
    switch (t.operateur) {
    // Only terms of one common sign settle a sum; the numbers are not added, so 2 + (-3) gives
    // '?'.
    case kSomme: {
        const char s1 = Signe(*t.operande[0]);
        if (s1 == '?') return '?';
        for (size_t k = 1; k < t.operande.size(); ++k) {
            if (Signe(*t.operande[k]) != s1) return '?';
            platform::Cede();
        }
        return s1;
    }
    case kOpposee: {
        const char s = Signe(*t.operande[0]);
        return s == '+' ? '-' : (s == '-' ? '+' : '?');
    }
    case kProduit: {
        char s = Signe(*t.operande[0]);
        if (s == '?') return '?';
        for (size_t k = 1; k < t.operande.size(); ++k) {
            const char u = Signe(*t.operande[k]);
            if (u == '?') return '?';
            // Equal signs give '+', different ones '-': for (-2)·(-3)·(-4), s goes from '-' to '+'
            // and back to '-'.
            s = u == s ? '+' : '-';
            platform::Cede();
        }
        return s;
    }
    case kInverse: return Signe(*t.operande[0]);
    case kPuissance:
        if (t.operande.size() != 2) return '?';
        // An even exponent gives '+' without a look at the base, otherwise the base decides:
        // (-2)^4 gives '+', (-2)^3 gives '-'.
        if (ResteExposant(t.operande[1]->nombre, 2) == 0) return '+';
        return Signe(*t.operande[0]);
    case kExp:
    case kRacine:
    case kAbs: return '+';
    default: return '?';
    }
}

} // namespace CExpAlgInterne

std::string CExpAlg::SigneDeLaValeurNumerique() const { return std::string(1, Signe(*this)); }

bool CExpAlg::EstCorrecte() const {
    CDepassementPile::Garde garde;
    if (nature == kOperation)
        for (const auto& o : operande) {
            o->EstCorrecte();
            platform::Cede();
        }
    return true;
}
