/*
 * Decides whether an equation holds, as an identity, between constants or in the circuit, and
 * words the reason when it does not. Each side is kept as text and as a tree, and eq is the tree
 * of left minus right, so the questions come down to whether a difference is 0. The answer comes
 * from exact readings of the texts, from numeric values or from polynomial fractions, according to
 * what the expression contains. Verdicts go into a CCorrection. ModuleExpAlg::errExp is state
 * shared with the engine, where 1 means no error: it is set to 1 before a computation and read
 * after it.
 */
#include "formulas/CEquation.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "algebra/CDimensionFormuleCC.h"
#include "algebra/CFormePolynomiale.h"
#include "algebra/CFractionFP.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralCompose.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CRationnelComplexe.h"
#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "algebra/ModuleExpAlgConstructeurs.h"
#include "core/CAssertion.h"
#include "formulas/CCorrection.h"
#include "formulas/CEquationLectures.h"
#include "formulas/CExpAlgElec.h"
#include "formulas/ModuleEquationExacte.h"
#include "formulas/ModuleEquationNumerique.h"
#include "platform/Cede.h"
#include "platform/Thread.h"

namespace {
const char* const kIdentite = "After simplifying this equation, it can be written as 0 = 0.";
const char* const kErreurInterne =
    "Sorry, an error occured in the program, the equation verification has to be stopped";
const char* const kConseilTermes = "The terms of a sum or a difference should have the same unit.";
const char* const kErreurCalcul = "Error while computing the numerical value of expression. ";

using QC = CRationnelComplexe;

// The value of a leaf: its number, a real quantity's value, and in the sinusoidal
// regime j and the complex value of a source (its modulus at phase 0, as the solver
// takes it). Any other complex quantity has no value here, nor has a quantity whose
// value a result fraction gives: its double is that value rounded, not its exact value.
bool ValeurFeuille(const CExpAlg& e, QC& r, bool ac) {
    r.Zero();
    if (e.EstUnNombre()) return r.AffecterDecimal(e.nombre);
    if (!e.litteral) return false;
    if (e.EstLeNombreJ()) {
        // Outside the sinusoidal regime j has no value, and the whole expression becomes a shape
        // not covered.
        if (!ac) return false;
        r.J();
        return true;
    }
    if (const auto* c = dynamic_cast<const CLitteralComplexe*>(e.litteral.get())) {
        if (!ac || !c->leModule || (c->grandeur != 2 && c->grandeur != 5)) return false;
        return r.AffecterDecimal(c->leModule->valeur);
    }
    if (e.litteral->formuleFraction) return false;
    return r.AffecterDecimal(e.litteral->valeur);
}

// 1 evaluated, 0 a shape not covered, -1 a division by 0.
int Evaluer(const CExpAlg& e, QC& r, bool ac) {
    if (e.EstUnNombre() || e.EstUnLitteral()) return ValeurFeuille(e, r, ac) ? 1 : 0;
    if (!e.EstUneOperation() || e.NombreOperandes() < 1) return 0;
    switch (e.operateur) {
    case OperateurExpAlg::kSomme:
    case OperateurExpAlg::kProduit: {
        const bool somme = e.operateur == OperateurExpAlg::kSomme;
        // The accumulator starts at the neutral element, 0 for a sum and 1 for a product.
        if (somme) r.Zero();
        else r.Un();
        int resultat = 1;
        for (const auto& o : e.operande) {
            QC t;
            const int k = Evaluer(*o, t, ac);
            if (k == 0) return 0;
            // A division by 0 does not end the loop: an operand met later that is not covered
            // still returns 0, which outranks -1. So -1 from here means that every operand was
            // covered. What r holds is then of no use.
            if (k < 0) resultat = -1;
            else if (somme) r.Ajouter(t);
            else r.Multiplier(t);
        }
        return resultat;
    }
    case OperateurExpAlg::kOpposee: {
        const int k = Evaluer(*e.Operande(1), r, ac);
        if (k > 0) r.Opposer();
        return k;
    }
    case OperateurExpAlg::kInverse: {
        const int k = Evaluer(*e.Operande(1), r, ac);
        if (k <= 0) return k;
        // Inverser refuses only a value that has no inverse, which is reported as a division by 0.
        return r.Inverser() ? 1 : -1;
    }
    case OperateurExpAlg::kPuissance: {
        if (e.NombreOperandes() != 2 || !e.Operande(2)->EstUnNombre()) return 0;
        const double x = e.Operande(2)->nombre;
        // Only whole exponents from -256 to 256 are evaluated, since the power is computed by
        // repeated products; 0.5 or 300 is a shape not covered.
        if (x != std::floor(x) || std::fabs(x) > 256) return 0;
        QC base;
        const int k = Evaluer(*e.Operande(1), base, ac);
        if (k <= 0) return k;
        // A negative exponent inverts the base first, and a base of 0 is then a division by 0. For
        // 2 to the power -3, the base becomes 1/2 and three products give 1/8.
        if (x < 0 && !base.Inverser()) return -1;
        r.Un();
        for (long n = static_cast<long>(std::fabs(x)); n > 0; --n) r.Multiplier(base);
        return 1;
    }
    default:
        return 0;
    }
}

// A fraction is 0 when its numerator is the null polynomial. The numerator must exist: callers
// test f.num first, because its absence is a failed computation and not a verdict.
bool NumerateurNul(const CFractionFP& f) { return f.num->EstUneFPIdentiquementNulle(); }
} // namespace

// Gives 1 for a value of exactly 0, 0 for another value and -1 when the tree has a shape not
// covered. A division by 0 also gives 0, with erreur set to 7; erreur is otherwise left alone, so
// the caller sets it beforehand and reads it along with the result.
int32_t CEquation::ValeurExacteNulle(const CExpAlg& arbre, int32_t& erreur, bool ac) {
    QC r;
    const int k = Evaluer(arbre, r, ac);
    if (k == 0) return -1;
    if (k < 0) {
        erreur = 7;
        return 0;
    }
    return r.EstNul() ? 1 : 0;
}

// The result counts only if erreur is still 1 afterwards. Several paths never write erreur, so the
// caller must set it to 1 before the call.
int32_t CEquation::ValeurConstanteNulle(int32_t& erreur) const {
    // A definition that no fraction gives has no exact decimal value: at its values.
    if (ModuleEquationNumerique::gContientUneDefinitionSansFraction(*eq))
        if (const int32_t nulle = ModuleEquationNumerique::gNulleAuxValeurs(*eq, true); nulle >= 0) return nulle;
    // On the typed numbers first: the canonical tree already folded them in doubles.
    const int32_t exacte = ModuleEquationExacte::gValeurDifferenceNulle(texteGauche, texteDroite, false);
    // A result of 0 or 1 is a verdict. The division by 0 has a code of its own, and any other
    // negative code means no verdict, so the next method is tried.
    if (exacte >= 0) return exacte;
    if (exacte == ModuleEquationExacte::kDivisionParZero) {
        erreur = 7;
        return 0;
    }
    const int32_t nulle = ValeurExacteNulle(*eq, erreur, false);
    if (nulle >= 0) return nulle;
    // A shape the exact evaluation does not cover: the engine's value for its faults,
    // and 0 within the rounding of its terms, which an exact 0 of its rounded value
    // would refuse.
    ModuleExpAlg::errExp = 1;
    // The engine reports its faults through errExp, which is why it is reset just before the call
    // and copied just after, ahead of any other computation that could change it.
    const double v = eq->ValeurNumerique();
    erreur = ModuleExpAlg::errExp;
    if (erreur != 1) return 0;
    if (const int32_t arrondie = ModuleEquationNumerique::gNulleAuxValeurs(*eq, true); arrondie >= 0) return arrondie;
    // Reached only when the comparison within rounding gives no verdict either; the computed value
    // must then be 0 itself.
    return v == 0.0 ? 1 : 0;
}

// Keeps the sides and their texts but leaves eq null. EstUneIdentite and
// EstCompatibleAvecLeCircuit assert eq and other methods dereference it, so it must be set before
// they are called.
CEquation::CEquation(const std::string& g, const std::string& d, PExpAlg mg, PExpAlg md, bool ac)
    : membreGauche(std::move(mg)), membreDroit(std::move(md)), texteGauche(g), texteDroite(d),
      lectures(std::make_unique<CEquationLectures>(ac, CEquationLectures::NouvelleGraine())) {
    CAssertion::CodeCorrect(membreGauche && membreDroit, CodeAssertion::kPrecondition);
}

CEquation::CEquation(const std::string& g, const std::string& d, PExpAlg mg, PExpAlg md)
    : CEquation(g, d, std::move(mg), std::move(md), false) {
    eq = std::make_shared<CExpAlgElec>();
    CAssertion::ObjetExistant(eq, CodeAssertion::kCreation);
    // The difference is built from clones, so the two sides stay whole for the unit checks. For U
    // = R*I, eq stands for U - R*I.
    auto difference = ModuleExpAlg::ExpDifference(membreGauche->Clone(), membreDroit->Clone());
    CAssertion::ObjetExistant(difference, CodeAssertion::kCreation);
    eq->Initialisation(*difference);
}

CEquation::~CEquation() = default;

void CEquation::IdentiteTrouvee(CCorrection& c) { c.Ecrire(kIdentite, TypeErreurEquation::kIdentite); }
void CEquation::ErreurInterne(CCorrection& c) { c.Ecrire(kErreurInterne, TypeErreurEquation::kErreurInterne); }
void CEquation::DivisionParZero(CCorrection& c) {
    c.Ecrire(std::string(kErreurCalcul) + "Division by 0", TypeErreurEquation::kDivisionParZero);
}

bool CEquation::ContientUnLitteralComposeAvecUniteInconnue() const {
    return membreGauche->ContientUnLitteralComposeAvecUniteInconnue(false) ||
           membreDroit->ContientUnLitteralComposeAvecUniteInconnue(false);
}

bool CEquation::EstHomogene(CCorrection& c) const {
    // The raw pointers come from temporaries that last until the end of this statement: they must
    // not be kept beyond the call.
    return VerdictHomogeneite(c, CDimensionFormuleCC::DimensionDeLaFormuleCC(*membreGauche).get(),
                              CDimensionFormuleCC::DimensionDeLaFormuleCC(*membreDroit).get());
}

// Writes only the first fault found: terms of the left side, terms of the right side, then the two
// sides against each other. Nothing is written when the result is true.
bool CEquation::VerdictHomogeneite(CCorrection& c, bool gaucheHomogene, bool droitHomogene, bool memeUnite) const {
    if (!gaucheHomogene) {
        c.Ecrire("The left side of equation is not homgeneous", TypeErreurEquation::kEquationIncorrecte,
                 IndexAideEquation::kUnitesDesTermes, kConseilTermes);
        return false;
    }
    if (!droitHomogene) {
        c.Ecrire("The right side of equation is not homogeneous", TypeErreurEquation::kEquationIncorrecte,
                 IndexAideEquation::kUnitesDesTermes, kConseilTermes);
        return false;
    }
    // A side that is the number 0 agrees with any unit, so U1 - U2 = 0 passes even if 0 carries
    // none.
    if (memeUnite || membreDroit->EstLeNombre(0.0) || membreGauche->EstLeNombre(0.0)) return true;
    c.Ecrire("Non homogeneous equation", TypeErreurEquation::kEquationIncorrecte,
             IndexAideEquation::kUnitesDesMembres, "The terms on each side of = should have the same unit");
    return false;
}

// False has two meanings: the equation is not an identity and c is untouched, or the check failed
// on a division by 0 or an internal error, which is then written in c.
bool CEquation::EstUneIdentite(CCorrection& c) const {
    CAssertion::CodeCorrect(eq && eq->nature != 0, CodeAssertion::kPrecondition);
    // Exactly, on the typed numbers, where the exact reading covers the sides.
    const int32_t exacte = ModuleEquationExacte::gDifferenceNulle(texteGauche, texteDroite, false, false);
    if (exacte == ModuleEquationExacte::kDivisionParZero) {
        DivisionParZero(c);
        return false;
    }
    // A verdict of 0 is final too; only the lack of a verdict leads to the tree and the fraction
    // below.
    if (exacte >= 0) {
        if (exacte == 1) IdentiteTrouvee(c);
        return exacte == 1;
    }
    if (eq->EstLeNombre(0.0)) {
        IdentiteTrouvee(c);
        return true;
    }
    // Written as one fraction of polynomials, a difference such as a*(b+c) - a*b - a*c has a null
    // numerator, whatever the values of a, b and c.
    CFractionFP f(*eq);
    if (!f.num) {
        ErreurInterne(c);
        return false;
    }
    if (NumerateurNul(f)) {
        IdentiteTrouvee(c);
        return true;
    }
    return false;
}

// Returns the first composed quantity whose value could not be computed, or null if there is none.
// Its erreurValeur uses the codes of errExp, where 1 means no error.
const CLitteralCompose* CEquation::GrandeurSansValeur() const {
    auto litteraux = eq->LitterauxContenusDansExpression();
    if (!litteraux) return nullptr;
    for (const auto& [notation, l] : *litteraux) {
        const auto* d = dynamic_cast<const CLitteralCompose*>(l.get());
        if (d && d->erreurValeur != 1) return d;
        platform::CederOuArreter();
    }
    return nullptr;
}

bool CEquation::GrandeurSansValeurTrouvee(CCorrection& c) const {
    const CLitteralCompose* d = GrandeurSansValeur();
    if (!d) return false;
    // The reason in the words the message panel gives it at the switch-on.
    const int32_t erreur = ModuleExpAlg::errExp;
    // DiagnosticErreurExpressionAlgebrique words the code found in errExp, so the quantity's code
    // is lent to it for the call. The former code is put back, or the caller would see an error
    // that is not its own.
    ModuleExpAlg::errExp = d->erreurValeur;
    std::string raison = ModuleExpAlg::DiagnosticErreurExpressionAlgebrique("");
    ModuleExpAlg::errExp = erreur;
    if (raison.empty()) raison = "Error while computing the numerical value of expression.";
    c.Ecrire("Equation not verified. The formula of " + d->Notation() + " has no value: " + raison,
             TypeErreurEquation::kGrandeurSansValeur);
    return true;
}

// True means that the equation holds only constants and that c has its verdict, good or bad: both
// 2+3 = 5 and 2+3 = 6 return true, with different messages. False means that a variable quantity
// was found, with nothing written, and the other checks are still to be made. An equation without
// any literal counts as constant.
bool CEquation::NeContientPasDeGrandeurVariable(
    CCorrection& c, const platform::Dictionary<std::shared_ptr<CLitteral>>& constantes) const {
    auto litteraux = eq->LitterauxContenusDansExpression();
    if (litteraux) {
        for (const auto& cle : litteraux->Keys()) {
            if (!constantes.HasKey(cle)) return false;
            platform::CederOuArreter();
        }
    }
    // The values decide here: a quantity without one leaves nothing to compute.
    if (GrandeurSansValeurTrouvee(c)) return true;
    ModuleExpAlg::errExp = 1;
    int32_t erreur = 1;
    const bool valeurNulle = ValeurConstanteNulle(erreur) == 1;
    // The exact paths give their error only in erreur, so it is copied to errExp for whoever reads
    // the shared code afterwards.
    ModuleExpAlg::errExp = erreur;
    if (erreur == 1) {
        if (valeurNulle) c.Ecrire("Correct expression", TypeErreurEquation::kAucune);
        else
            c.Ecrire("Equation with constant terms only and not numerically verified",
                     TypeErreurEquation::kConstantesNonVerifiees);
        return true;
    }
    // These codes have a message of their own; any other error gets the general sentence alone.
    switch (erreur) {
    case 7: c.Ecrire(std::string(kErreurCalcul) + "Division by 0", TypeErreurEquation::kDivisionParZero); break;
    case 12:
        c.Ecrire(std::string(kErreurCalcul) + "Logarithm of a negative or null number",
                 TypeErreurEquation::kLogarithme);
        break;
    case 11:
        c.Ecrire(std::string(kErreurCalcul) + "Square root of a negative number", TypeErreurEquation::kRacineCarree);
        break;
    default: c.Ecrire(kErreurCalcul, TypeErreurEquation::kEquationIncorrecte); break;
    }
    return true;
}

// A plain false writes nothing in c, while a division by 0 or an internal error returns false with
// its message written. The caller has to tell the two apart before looking for the cause of a
// wrong equation.
bool CEquation::EstCompatibleAvecLeCircuit(CCorrection& c) const {
    CAssertion::CodeCorrect(eq && eq->nature != 0, CodeAssertion::kPrecondition);
    // Over a definition that no fraction gives, the exact readings would take it for a
    // free variable: the values decide.
    if (ModuleEquationNumerique::gContientUneDefinitionSansFraction(*eq))
        if (const int32_t nulle = ModuleEquationNumerique::gNulleAuxValeurs(*eq, false); nulle >= 0) return nulle == 1;
    // Not 0 at the point: not 0, which the exact difference would only confirm.
    const int32_t auPoint = ModuleEquationExacte::gDifferenceAuPoint(texteGauche, texteDroite, Lectures());
    if (auPoint == ModuleEquationExacte::kNonNulleAuPoint) return false;
    // A difference that is 0 at the point is not yet proved null: x*(x-1) is 0 at x = 1 and not
    // elsewhere. The exact reading therefore follows, and is told what the point gave.
    const int32_t exacte = ModuleEquationExacte::gDifferenceNulle(texteGauche, texteDroite, true, false, &Lectures(),
                                                                  auPoint == ModuleEquationExacte::kNulleAuPoint);
    if (exacte == ModuleEquationExacte::kDivisionParZero) {
        DivisionParZero(c);
        return false;
    }
    if (exacte >= 0) return exacte == 1;
    CEquationLectures::PlacePourLesFormes(*eq);
    CFractionFP f(*eq, true);
    if (!f.num) {
        ErreurInterne(c);
        return false;
    }
    return NumerateurNul(f);
}

// Meant for an equation already found wrong, since every branch writes a fault. The sign search
// goes first because it can also offer a corrected text; after it, the first shape that eq matches
// names the law, so the order of the tests matters.
void CEquation::AnalyseErreur(CCorrection& c) const {
    if (ErreurDeSigneTrouvee(c)) return;
    if (eq->TypeSigmaIntensite())
        c.Ecrire("Incorrect node equation", TypeErreurEquation::kLoiDesNoeuds, IndexAideEquation::kLoiDesNoeuds);
    else if (eq->TypeSigmaTension())
        c.Ecrire("Incorrect addition of voltages", TypeErreurEquation::kAdditionTensions,
                 IndexAideEquation::kAdditionTensions);
    else if (eq->TypeLoiOhm())
        c.Ecrire("Incorrect use of Ohm's law", TypeErreurEquation::kLoiOhm, IndexAideEquation::kLoiOhm);
    else if (eq->TypeLoiMaille())
        c.Ecrire("Incorrect mesh equation", TypeErreurEquation::kLoiDesMailles, IndexAideEquation::kLoiDesMailles);
    else
        c.Ecrire("Incorrect equation", TypeErreurEquation::kIncorrecte);
}

// The right side is searched only if no change on the left works. One sign is changed at a time,
// so an equation with two independent sign errors is not recognised here.
bool CEquation::ErreurDeSigneTrouvee(CCorrection& c) const {
    return ErreurDeSigneTrouveeDansUnMembre(true, c) || ErreurDeSigneTrouveeDansUnMembre(false, c);
}

// Tries texts that differ from the side by one sign, the other side unchanged, and stops at the
// first that holds in the circuit. That equation goes into c.texteEquationCorrigee. Three rounds
// follow each other: change a sign already there, put a minus in front, then put a minus after an
// opening bracket.
bool CEquation::ErreurDeSigneTrouveeDansUnMembre(bool gauche, CCorrection& c) const {
    const std::string& s = gauche ? texteGauche : texteDroite;
    auto essayer = [&](const std::string& candidat) {
        const std::string& g = gauche ? candidat : texteGauche;
        const std::string& d = gauche ? texteDroite : candidat;
        if (!EquationModifieeCompatibleAvecCircuit(g, d)) return false;
        c.Ecrire("Incorrect equation. Sign error", TypeErreurEquation::kErreurDeSigne);
        c.texteEquationCorrigee = g + "=" + d;
        return true;
    };
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        std::string candidat = s;
        if (s[i] == '+') {
            candidat[i] = '-';
        } else if (s[i] == '-') {
            if (MoinsUnaire(s, static_cast<int32_t>(i + 1))) candidat.erase(i, 1);
            else candidat[i] = '+';
        } else {
            continue;
        }
        if (essayer(candidat)) return true;
        platform::CederOuArreter();
    }
    if (n > 0 && s[0] != '-' && essayer("-" + s)) return true;
    // Writing i + 2 < n instead of subtracting from n keeps the unsigned count from wrapping on a
    // very short text. In R*(I1-I2), the bracket at i = 2 gives R*(-I1-I2).
    for (size_t i = 0; i + 2 < n; ++i) {
        if (s[i] == '(' && s[i + 1] != '-') {
            if (essayer(s.substr(0, i + 1) + "-" + s.substr(i + 1))) return true;
        }
        platform::CederOuArreter();
    }
    return false;
}

// The position counts from 1. One below 1 breaks the precondition and is asserted; one past the
// end, or on a character other than a minus, just returns false.
bool CEquation::MoinsUnaire(const std::string& t, int32_t position) const {
    if (position < 1 || static_cast<size_t>(position) > t.size() || t[static_cast<size_t>(position - 1)] != '-') {
        CAssertion::CodeCorrect(position >= 1, CodeAssertion::kPrecondition);
        return false;
    }
    size_t k = static_cast<size_t>(position - 1);
    // Blanks before the sign are skipped so that spacing does not change the answer: in a - b, the
    // character examined is a, and the minus is binary.
    while (k > 0 && t[k - 1] == ' ') {
        --k;
        platform::CederOuArreter();
    }
    if (k == 0) return true;
    const char p = t[k - 1];
    const bool binaire = (p >= '0' && p <= '9') || (p >= 'a' && p <= 'z') || (p >= 'A' && p <= 'Z');
    return !binaire;
}

bool CEquation::EquationModifieeCompatibleAvecCircuit(const std::string& g, const std::string& d) const {
    // Each candidate of the sign search looks at the user's stop first.
    platform::ArreterSiDemande();
    // Only a text that the engine reads is an equation; the exact reading then gives
    // it the same meaning.
    ModuleExpAlg::errExp = 1;
    // The second reading relies on the first having left errExp at 1, so it is not reset in
    // between. A candidate that the engine cannot read is refused without any message.
    auto a = ModuleExpAlg::ExpTexte(g);
    if (ModuleExpAlg::errExp != 1 || !a) return false;
    auto b = ModuleExpAlg::ExpTexte(d);
    if (ModuleExpAlg::errExp != 1 || !b) return false;
    if (ModuleEquationNumerique::gContientUneDefinitionSansFraction(*a) ||
        ModuleEquationNumerique::gContientUneDefinitionSansFraction(*b)) {
        // a and b are given away here, which is sound only because every path of this block
        // returns: the code further down moves them again.
        auto difference = ModuleExpAlg::ExpDifference(std::move(a), std::move(b));
        if (ModuleExpAlg::errExp != 1 || !difference) return false;
        // No verdict from the values refuses the candidate, whereas EstCompatibleAvecLeCircuit
        // would go on to the exact readings.
        return ModuleEquationNumerique::gNulleAuxValeurs(*difference, false) == 1;
    }
    // Not 0 at the point: it does not hold.
    const int32_t auPoint = ModuleEquationExacte::gDifferenceAuPoint(g, d, Lectures());
    if (auPoint == ModuleEquationExacte::kNonNulleAuPoint) return false;
    // A candidate that divides by 0 holds in no circuit.
    if (const int32_t exacte = ModuleEquationExacte::gDifferenceNulle(g, d, true, false, &Lectures(),
                                                                     auPoint == ModuleEquationExacte::kNulleAuPoint);
        exacte >= 0 || exacte == ModuleEquationExacte::kDivisionParZero)
        return exacte == 1;
    auto difference = ModuleExpAlg::ExpDifference(std::move(a), std::move(b));
    if (ModuleExpAlg::errExp != 1 || !difference) return false;
    CEquationLectures::PlacePourLesFormes(*difference);
    CFractionFP f(*difference, true);
    // A fraction that cannot be built only rules out this candidate. No internal error is
    // reported, and the search goes on with the next one.
    if (!f.num) return false;
    return NumerateurNul(f);
}
