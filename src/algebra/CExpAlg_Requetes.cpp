// Questions asked of a tree (the literals it holds, its length and complexity), its
// dimensional homogeneity, the identically-null test and the tree read as a linear form.
#include "algebra/CExpAlg.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "algebra/CDepassementPile.h"
#include "algebra/CDimensionFormuleAC.h"
#include "algebra/CDimensionFormuleCC.h"
#include "algebra/CExpAlgInterne.h"
#include "algebra/CFormeLineaire.h"
#include "algebra/CFractionFP.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "core/ConstantesApp.h"
#include "platform/Cede.h"
#include "platform/Texte.h"

using namespace NatureExpAlg;
using namespace OperateurExpAlg;
using namespace ModuleExpAlg;
using namespace CExpAlgInterne;

// ------------------------------------------------------------------ queries

bool CExpAlg::ContientUnInverse() const {
    // A new guard is built at each level of the recursion and lives until that level returns, so
    // it covers the descent into the operands; keep it ahead of the recursive calls.
    CDepassementPile::Garde garde;
    if (nature != kOperation) return false;
    if (operateur == kInverse) return true;
    // Depth-first search that stops at the first operand answering true, so the remaining operands
    // are not walked.
    for (const auto& o : operande)
        if (o->ContientUnInverse()) return true;
    return false;
}

bool CExpAlg::ContientUneFonctionMath() const {
    CDepassementPile::Garde garde;
    if (nature != kOperation) return false;
    if (EstUnOperateurDeFonction(operateur)) return true;
    for (const auto& o : operande)
        if (o->ContientUneFonctionMath()) return true;
    return false;
}

// The match is on the object's address, not its notation: two distinct literals written the same
// way are different here.
bool CExpAlg::ContientLeLitteral(const std::shared_ptr<CLitteral>& l) const {
    CDepassementPile::Garde garde;
    if (nature == kLitteral) return litteral.get() == l.get();
    if (nature != kOperation) return false;
    for (const auto& o : operande)
        if (o->ContientLeLitteral(l)) return true;
    return false;
}

bool CExpAlg::ContientUnLitteralDeNatureVarInconnue() const {
    CDepassementPile::Garde garde;
    // Two different natures meet here: the node's own says that it is a leaf holding a literal,
    // while litteral->nature classifies that literal. A leaf without a literal answers false.
    if (nature == kLitteral) return litteral && litteral->nature == 3;
    if (nature != kOperation) return false;
    for (const auto& o : operande)
        if (o->ContientUnLitteralDeNatureVarInconnue()) return true;
    return false;
}

// Counts the direct operands plus one for the operator, without descending: a + b + c gives 4 even
// when b is itself a large product. A leaf gives 1.
int32_t CExpAlg::Longueur() const {
    if (nature != kOperation) return 1;
    return static_cast<int32_t>(operande.size()) + 1;
}

// A shallow weight that places a number (1) below a literal (2) and both below an operation, which
// starts at 3: a sum of two operands weighs 5 whatever they contain.
int32_t CExpAlg::Complexite() const {
    if (nature == kNombre) return 1;
    if (nature == kLitteral) return 2;
    return static_cast<int32_t>(operande.size()) + 3;
}

bool CExpAlg::ContientUnLitteralAvecFraction() const {
    CDepassementPile::Garde garde;
    if (nature == kLitteral) return litteral && litteral->formuleFraction != nullptr;
    if (nature != kOperation) return false;
    for (const auto& o : operande)
        if (o->ContientUnLitteralAvecFraction()) return true;
    return false;
}

// Counts occurrences, not distinct literals: x*x + x gives 3. Numbers add nothing.
int32_t CExpAlg::NombreLitteraux() const {
    CDepassementPile::Garde garde;
    if (nature == kLitteral) return 1;
    int32_t total = 0;
    if (nature == kOperation)
        for (const auto& o : operande) total += o->NombreLitteraux();
    return total;
}

// The result is indexed by notation, so a literal that occurs several times has a single entry,
// unlike the count made by NombreLitteraux.
std::shared_ptr<platform::Dictionary<std::shared_ptr<CLitteral>>>
CExpAlg::LitterauxContenusDansExpression() const {
    auto d = std::make_shared<platform::Dictionary<std::shared_ptr<CLitteral>>>();
    CAssertion::ObjetExistant(d, CodeAssertion::kCreation);
    AjouterLitterauxDansListe(*d);
    return d;
}

// Adds to the caller's dictionary without clearing it, which lets the recursion, or a caller with
// several trees, gather into the same one.
void CExpAlg::AjouterLitterauxDansListe(
    platform::Dictionary<std::shared_ptr<CLitteral>>& liste) const {
    if (nature == kLitteral) {
        if (litteral) liste.SetValue(litteral->Notation(), litteral);
    } else if (nature == kOperation) {
        for (const auto& o : operande) o->AjouterLitterauxDansListe(liste);
    }
}

bool CExpAlg::ContientUnLitteralDeLaListe(const CListeLitteraux& liste) const {
    CDepassementPile::Garde garde;
    if (nature == kLitteral) return liste.Contient(litteral);
    if (nature != kOperation) return false;
    for (const auto& o : operande)
        if (o->ContientUnLitteralDeLaListe(liste)) return true;
    return false;
}

// Adds to the list without emptying it first. TermeDeFormeLineaire takes the resulting count as
// the number of distinct unknowns, so x*x has to leave one entry, not two.
void CExpAlg::LitterauxDeNatureVarInconnueDansExpression(CListeLitteraux& liste) const {
    if (nature == kLitteral) {
        if (litteral && litteral->nature == 3) liste.Ajouter(litteral, true);
    } else if (nature == kOperation) {
        for (const auto& o : operande) o->LitterauxDeNatureVarInconnueDansExpression(liste);
    }
}

// A null dictionary is accepted and makes the call do nothing. The notation serves as both key and
// value.
void CExpAlg::ReferencesLitterauxComposes(platform::Dictionary<std::string>* references) const {
    if (!references) return;
    if (nature == kLitteral) {
        // The cast of a null pointer yields null, so a leaf without a literal is skipped before
        // its notation is read.
        if (dynamic_cast<const CLitteralCompose*>(litteral.get()))
            references->SetValue(litteral->Notation(), litteral->Notation());
    } else if (nature == kOperation) {
        for (const auto& o : operande) o->ReferencesLitterauxComposes(references);
    }
}

// The flag ac chooses which of the two dimension classes judges the unit. Only composite literals
// are judged: a plain literal answers false whatever its unit.
bool CExpAlg::ContientUnLitteralComposeAvecUniteInconnue(bool ac) const {
    CDepassementPile::Garde garde;
    if (nature == kLitteral) {
        const auto* compose = dynamic_cast<const CLitteralCompose*>(litteral.get());
        if (!compose) return false;
        return ac ? !CDimensionFormuleAC::UniteConnue(compose->unite)
                  : !CDimensionFormuleCC::UniteConnue(compose->unite);
    }
    if (nature != kOperation) return false;
    for (const auto& o : operande)
        if (o->ContientUnLitteralComposeAvecUniteInconnue(ac)) return true;
    return false;
}

bool CExpAlg::ContientUnLitteralComplexe() const {
    CDepassementPile::Garde garde;
    if (nature == kLitteral) return EstComplexe(litteral.get());
    if (nature != kOperation) return false;
    for (const auto& o : operande) {
        if (o->ContientUnLitteralComplexe()) return true;
        platform::CedeParPas();
    }
    return false;
}

// Returns the first literal missing from the list, in depth-first, left-to-right order; nullptr
// means that the walk found none to report.
std::shared_ptr<CLitteral> CExpAlg::ContientUnLitteralAbsentDeLaListe(
    const CListeLitteraux& liste) const {
    if (nature == kLitteral) return liste.Contient(litteral) ? nullptr : litteral;
    if (nature != kOperation) return nullptr;
    for (const auto& o : operande) {
        if (auto l = o->ContientUnLitteralAbsentDeLaListe(liste)) return l;
        platform::CedeParPas();
    }
    return nullptr;
}

// When several literals share the requested grandeur, the leftmost one in the tree is returned.
std::shared_ptr<CLitteral> CExpAlg::LitteralDeGrandeurDonneeDansExpression(int32_t grandeur) const {
    if (nature == kLitteral)
        return litteral && litteral->grandeur == grandeur ? litteral : nullptr;
    if (nature != kOperation) return nullptr;
    for (const auto& o : operande) {
        if (auto l = o->LitteralDeGrandeurDonneeDansExpression(grandeur)) return l;
        platform::CedeParPas();
    }
    return nullptr;
}

// --------------------------------------------------- dimensional homogeneity

namespace {

// A unit outside the listed ones, or an empty one, counts as dimensionless instead of being
// rejected, so a literal in Hz combines with pure numbers without making the expression
// inhomogeneous.
void DimensionDeLUnite(const std::string& unite, CDimensionFormuleCC& d) {
    // Siemens is told from seconds by its exact capital.
    if (platform::TexteEgal(unite, "A")) d.SetIntensite();
    else if (platform::TexteEgal(unite, "V")) d.SetTension();
    else if (platform::TexteEgal(unite, ConstantesApp::gOhm)) d.SetResistance();
    else if (unite == "S") d.SetSiemens();
    else if (platform::TexteEgal(unite, "W")) d.SetWatt();
    else d.SetSansDimension();
}

} // namespace

// Computes the dimension bottom-up into d and returns whether the tree is consistent. Whatever d
// held before is overwritten. Use d only after a true result: a product that fails partway leaves
// in it the dimension of the factors already multiplied.
bool CExpAlg::EstHomogeneA(CDimensionFormuleCC& d) const {
    CDepassementPile::Garde garde;
    d.SetSansDimension();
    if (nature == kNombre) return true;
    if (nature == kLitteral) {
        DimensionDeLUnite(litteral ? litteral->unite : std::string(), d);
        return true;
    }
    // One scratch dimension serves all the operands in turn; the recursive call resets it on
    // entry, so nothing carries over from the previous operand.
    auto e = std::make_shared<CDimensionFormuleCC>();
    CAssertion::ObjetExistant(e, CodeAssertion::kCreation);
    // A function needs a single dimensionless argument and gives a dimensionless result. This is
    // settled before the switch, whose default case treats an unlisted operator as a broken
    // precondition.
    if (EstUnOperateurDeFonction(operateur)) {
        if (operande.size() == 1 && operande[0]->EstHomogeneA(*e) && e->EstSansDimension()) {
            d.SetSansDimension();
            return true;
        }
        return false;
    }
    switch (operateur) {
    case kSomme: {
        CAssertion::CodeCorrect(!operande.empty(), CodeAssertion::kPrecondition);
        if (!operande[0]->EstHomogeneA(*e)) return false;
        // The first term sets the reference. It has to be copied, because e is overwritten by the
        // next term. With R in ohms, R + 1 fails: the 1 is dimensionless.
        d.Copier(*e);
        for (size_t k = 1; k < operande.size(); ++k)
            if (!operande[k]->EstHomogeneA(*e) || !d.IdentiqueA(*e)) return false;
        return true;
    }
    case kOpposee:
        if (operande.empty() || !operande[0]->EstHomogeneA(*e)) return false;
        d.Copier(*e);
        return true;
    case kProduit:
        // d is still dimensionless from the reset at the top, the neutral start for a product. For
        // U * 1/R it becomes volts, then is multiplied by the inverted ohms.
        for (const auto& o : operande) {
            if (!o->EstHomogeneA(*e)) return false;
            d.MultiplierPar(*e);
        }
        return true;
    case kInverse:
        if (operande.empty() || !operande[0]->EstHomogeneA(*e)) return false;
        e->Inverser();
        d.Copier(*e);
        return true;
    case kPuissance:
        // The base alone is walked for a dimension; the exponent is read directly from its node's
        // number. U^2 with U in volts gives volts squared.
        if (operande.size() != 2 || !operande[0]->EstHomogeneA(*e)) return false;
        e->EleverALaPuissance(ExposantEntier(operande[1]->nombre));
        d.Copier(*e);
        return true;
    default:
        CAssertion::CodeCorrect(false, CodeAssertion::kPrecondition);
        return false;
    }
}

// ------------------------------------------------ zero test and linear forms

bool CExpAlg::EstIdentiquementNulle() const { return CFractionFP::ExpressionIdentiquementNulle(*this); }

// A sum gives one term per direct operand; any other tree is tried as a single term. One operand
// that is not linear makes the whole result nullptr: 2*x + 3 gives two terms, x*y + 3 gives none.
std::shared_ptr<CFormeLineaire> CExpAlg::FormeLineaire() const {
    std::vector<PTermeFormeLineaire> termes;
    if (EstOperation(kSomme)) {
        termes.reserve(operande.size());
        for (const auto& o : operande) {
            PTermeFormeLineaire t = o->TermeDeFormeLineaire();
            if (!t) return nullptr;
            termes.push_back(std::move(t));
            platform::CedeParPas();
        }
    } else {
        PTermeFormeLineaire t = TermeDeFormeLineaire();
        if (!t) return nullptr;
        termes.push_back(std::move(t));
    }
    auto forme = std::make_shared<CFormeLineaire>(termes);
    CAssertion::ObjetExistant(forme, CodeAssertion::kCreation);
    return forme;
}

// Accepts a number, a literal, an opposite or a product. Other operators give nullptr, even
// without unknowns, so a sum nested under an opposite, as in -(x + 3), is refused.
std::shared_ptr<CTermeFormeLineaire> CExpAlg::TermeDeFormeLineaire() const {
    switch (nature) {
    case kNombre: return CTermeFormeLineaire::CreerTerme(nombre);
    case kLitteral: return CTermeFormeLineaire::CreerTerme(litteral);
    case kOperation: break;
    default: return nullptr;
    }
    if (operateur == kOpposee) {
        CAssertion::CodeCorrect(operande.size() == 1, CodeAssertion::kPrecondition);
        PTermeFormeLineaire t = operande[0]->TermeDeFormeLineaire();
        // The sign is changed on the term already built, so nested opposites cancel out; a refused
        // operand stays nullptr.
        if (t) t->ChangerEnTermeOppose();
        return t;
    }
    if (operateur != kProduit) return nullptr;
    // The distinct unknowns of the product, anywhere in it.
    auto inconnues = std::make_shared<CListeLitteraux>(0);
    CAssertion::ObjetExistant(inconnues, CodeAssertion::kCreation);
    LitterauxDeNatureVarInconnueDansExpression(*inconnues);
    const int32_t k = inconnues->NombreLitteraux();
    // Two distinct unknowns multiplied together, or one divided by the other, as in x*y or x *
    // 1/y, cannot be a linear term.
    if (k >= 2) return nullptr;
    // Without an unknown the whole product, such as R*3, is a constant term, marked by the null
    // literal. A copy is handed over because this tree is const and keeps its own nodes.
    if (k == 0) return CTermeFormeLineaire::CreerTerme(Clone(), nullptr);
    // One unknown x: the coefficient is the product over x, which still holds x when x
    // is not a plain factor of exponent one (and the factory then refuses it).
    CLitteralPtr x = inconnues->LitteralNumero(1);
    PExpAlg noeud = ExpLitteral(x);
    // The builder may give no node for the literal; the product then has no term.
    if (!noeud) return nullptr;
    // For R*x*3 the quotient is R*3, paired with x. For x*x it is x, which still contains the
    // unknown.
    return CTermeFormeLineaire::CreerTerme(ExpRapport(Clone(), std::move(noeud)), x);
}
