#include "formulas/CEquationAC.h"

#include "algebra/CDepassementPile.h"
#include "algebra/CDimensionFormuleAC.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionFP.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "formulas/CCorrection.h"
#include "formulas/CEquationLectures.h"
#include "formulas/CExpAlgElec.h"
#include "formulas/ModuleEquationExacte.h"
#include "platform/Thread.h"

namespace {
// The numerator with j^2 = -1 applied is null; nullopt-like -1 without numerator.
int NumerateurNulEnJ(const CFractionFP& f) {
    if (!f.num) return -1;
    auto simplifie = f.num->FormeSimplifieeEnJ();
    return simplifie && simplifie->EstUneFPIdentiquementNulle() ? 1 : 0;
}
} // namespace

CEquationAC::CEquationAC(const std::string& g, const std::string& d, PExpAlg mg, PExpAlg md)
    : CEquation(g, d, std::move(mg), std::move(md), true) {
    auto difference = ModuleExpAlg::ExpDifference(membreGauche->Clone(), membreDroit->Clone());
    CAssertion::ObjetExistant(difference, CodeAssertion::kCreation);
    // The sides as typed: their difference may have cancelled such a divisor away.
    divisionParZeroEnJ =
        DiviseParZeroEnJ(*membreGauche) || DiviseParZeroEnJ(*membreDroit) || DiviseParZeroEnJ(*difference);
    // Over a divisor of 0 the difference stays as it is, for the tests before the one
    // that says so.
    auto simplifiee = divisionParZeroEnJ ? difference->Clone() : difference->ExpressionSimplifieeEnJ();
    CAssertion::ObjetExistant(simplifiee, CodeAssertion::kCreation);
    eq = std::make_shared<CExpAlgElec>();
    CAssertion::ObjetExistant(eq, CodeAssertion::kCreation);
    eq->Initialisation(*simplifiee);
}

bool CEquationAC::ContientUnLitteralComposeAvecUniteInconnue() const {
    return (membreGauche && membreGauche->ContientUnLitteralComposeAvecUniteInconnue(true)) ||
           (membreDroit && membreDroit->ContientUnLitteralComposeAvecUniteInconnue(true));
}

bool CEquationAC::EstHomogene(CCorrection& c) const {
    return VerdictHomogeneite(c, CDimensionFormuleAC::DimensionDeLaFormuleAC(*membreGauche).get(),
                              CDimensionFormuleAC::DimensionDeLaFormuleAC(*membreDroit).get());
}

bool CEquationAC::DiviseParZeroEnJ(const CExpAlg& e) {
    CDepassementPile::Garde garde;
    if (!e.EstUneOperation()) return false;
    for (const auto& o : e.operande)
        if (o && DiviseParZeroEnJ(*o)) return true;
    // Its operands divide by nothing that is 0: the simplification of the divisor can be made.
    if (e.operateur != OperateurExpAlg::kInverse || e.operande.empty() || !e.operande[0] ||
        e.operande[0]->EstLeNombreJ())
        return false;
    const auto diviseur = e.operande[0]->ExpressionSimplifieeEnJ();
    return diviseur && diviseur->EstLeNombre(0.0);
}

bool CEquationAC::EstUneIdentite(CCorrection& c) const {
    CAssertion::CodeCorrect(eq && eq->nature != 0, CodeAssertion::kPrecondition);
    if (divisionParZeroEnJ) {
        DivisionParZero(c);
        return false;
    }
    const int32_t exacte = ModuleEquationExacte::gDifferenceNulle(texteGauche, texteDroite, false, true);
    if (exacte == ModuleEquationExacte::kDivisionParZero) {
        DivisionParZero(c);
        return false;
    }
    if (exacte >= 0) {
        if (exacte == 1) IdentiteTrouvee(c);
        return exacte == 1;
    }
    if (eq->EstLeNombre(0.0)) {
        IdentiteTrouvee(c);
        return true;
    }
    CFractionFP f(*eq);
    const int nul = NumerateurNulEnJ(f);
    if (nul < 0) {
        ErreurInterne(c);
        return false;
    }
    if (nul == 1) {
        IdentiteTrouvee(c);
        return true;
    }
    return false;
}

bool CEquationAC::EstCompatibleAvecLeCircuit(CCorrection& c) const {
    CAssertion::CodeCorrect(eq && eq->nature != 0, "3005081");
    // Not 0 at the point: not 0, which the exact difference would only confirm.
    const int32_t auPoint = ModuleEquationExacte::gDifferenceAuPoint(texteGauche, texteDroite, Lectures());
    if (auPoint == ModuleEquationExacte::kNonNulleAuPoint) return false;
    const int32_t exacte = ModuleEquationExacte::gDifferenceNulle(texteGauche, texteDroite, true, true, &Lectures(),
                                                                  auPoint == ModuleEquationExacte::kNulleAuPoint);
    if (exacte == ModuleEquationExacte::kDivisionParZero) {
        DivisionParZero(c);
        return false;
    }
    if (exacte >= 0) return exacte == 1;
    CEquationLectures::PlacePourLesFormes(*eq);
    CFractionFP f(*eq, true);
    const int nul = NumerateurNulEnJ(f);
    if (nul < 0) {
        ErreurInterne(c);
        return false;
    }
    return nul == 1;
}

bool CEquationAC::EquationModifieeCompatibleAvecCircuit(const std::string& g, const std::string& d) const {
    // Each candidate of the sign search looks at the user's stop first.
    platform::ArreterSiDemande();
    // Only a text that the engine reads is an equation; the exact reading then gives
    // it the same meaning.
    ModuleExpAlg::errExp = 1;
    auto a = ModuleExpAlg::ExpTexte(g);
    if (ModuleExpAlg::errExp != 1 || !a) return false;
    auto b = ModuleExpAlg::ExpTexte(d);
    if (ModuleExpAlg::errExp != 1 || !b) return false;
    // Not 0 at the point: it does not hold.
    const int32_t auPoint = ModuleEquationExacte::gDifferenceAuPoint(g, d, Lectures());
    if (auPoint == ModuleEquationExacte::kNonNulleAuPoint) return false;
    // A candidate that divides by 0 holds in no circuit.
    if (const int32_t exacte = ModuleEquationExacte::gDifferenceNulle(g, d, true, true, &Lectures(),
                                                                     auPoint == ModuleEquationExacte::kNulleAuPoint);
        exacte >= 0 || exacte == ModuleEquationExacte::kDivisionParZero)
        return exacte == 1;
    auto difference = ModuleExpAlg::ExpDifference(std::move(a), std::move(b));
    if (ModuleExpAlg::errExp != 1 || !difference) return false;
    CEquationLectures::PlacePourLesFormes(*difference);
    CFractionFP f(*difference, true);
    return NumerateurNulEnJ(f) == 1;
}

int32_t CEquationAC::ValeurConstanteNulle(int32_t& erreur) const {
    const int32_t exacte = ModuleEquationExacte::gValeurDifferenceNulle(texteGauche, texteDroite, true);
    if (exacte >= 0) return exacte;
    if (exacte == ModuleEquationExacte::kDivisionParZero) {
        erreur = 7;
        return 0;
    }
    const int32_t nulle = ValeurExacteNulle(*eq, erreur, true);
    if (nulle >= 0) return nulle;
    erreur = 2;
    return 0;
}
