/*
 * Keeps a complex quantity and its two real partners, modulus and argument, in step. The
 * constructors set the kind first, build the partners, then let SetNotation derive their notations
 * from the literal's own; ReadData restores the same link after loading. A computed result sits in
 * fractionComplexe: ApplicationNumerique turns it into two numbers, DonnerModuleEtArgument writes
 * them to the partners, and Texte displays those. The literal's own valeur takes no part in that
 * path. A partner may be nil after an empty or failed load, so the methods that touch a partner's
 * fields test it first.
 */
#include "algebra/CLitteralComplexe.h"

#include <cmath>

#include "algebra/CExpAlg.h"
#include "algebra/CFractionComplexe.h"
#include "algebra/CFractionComplexeExacte.h"
#include "algebra/CFractionFP.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/ConstantesApp.h"

namespace {

// Kind of the modulus literal for the kind of the complex literal.
CodeGrandeur GrandeurDuModule(CodeGrandeur g) {
    // The modulus kind has the same unit in SetUnite as the complex kind: 2 gives 30, both in
    // amperes, and 5 gives 33, both in volts.
    switch (g) {
    case 1: return 29;
    case 2: return 30;
    case 3: return 31;
    case 4: return 32;
    case 5: return 33;
    case 28: return 28;
    default: return 0;
    }
}

// The kinds a complex literal may have.
bool GrandeurComplexeAdmise(CodeGrandeur g) { return (g >= 0 && g <= 5) || g == 28; }

} // namespace

CLitteralComplexe::CLitteralComplexe(CodeGrandeur g, const CSchema& schema) {
    CAssertion::CodeCorrect(g == 28 || (g >= 1 && g <= 5), CodeAssertion::kPrecondition);
    grandeur = g;
    CAssertion::CodeCorrect(static_cast<bool>(notationProposeeParSchema),
                            CodeAssertion::kPrecondition);
    std::string n = notationProposeeParSchema(schema, g);
    double valeurModule = 0;
    if (g == 2 || g == 5 || g == 28) nature = 1;
    if (g == 5) valeurModule = 5;
    else if (g == 2) valeurModule = 0.01;
    SetUnite();
    leModule = std::make_shared<CLitteral>(NotationModuleCorrespondante(n, g), valeurModule,
                                           GrandeurDuModule(g), 0);
    CAssertion::ObjetExistant(leModule, CodeAssertion::kCreation);
    argument = std::make_shared<CLitteral>(NotationArgumentCorrespondante(n), 0.0, 25, 0);
    CAssertion::ObjetExistant(argument, CodeAssertion::kCreation);
    // Must follow the setting of grandeur and of both partners, since the modulus suffix depends
    // on the kind and only existing partners are renamed. With kind 3 and "U1", the modulus
    // becomes "U1rms".
    SetNotation(n);
}

CLitteralComplexe::CLitteralComplexe(const std::string& n, double v, CodeGrandeur g,
                                     NatureLitteral nat) {
    grandeur = g;
    CAssertion::CodeCorrect(!n.empty(), "1810072");
    // Stays on the complex literal: the modulus below starts at 0 whatever v is.
    valeur = v;
    nature = nat;
    SetUnite();
    leModule = std::make_shared<CLitteral>(NotationModuleCorrespondante(n, g), 0.0,
                                           GrandeurDuModule(g), 0);
    CAssertion::ObjetExistant(leModule, CodeAssertion::kCreation);
    argument = std::make_shared<CLitteral>(NotationArgumentCorrespondante(n), 0.0, 25, 0);
    CAssertion::ObjetExistant(argument, CodeAssertion::kCreation);
    SetNotation(n);
}

CLitteralComplexe::CLitteralComplexe(CObjectStream* stream) {
    if (stream == nullptr) return;
    ReadData(*stream);
    SetUnite();
}

CLitteralComplexe::~CLitteralComplexe() = default;

std::string CLitteralComplexe::NotationModuleCorrespondante(const std::string& n,
                                                            CodeGrandeur g) {
    switch (g) {
    case 1: case 2: case 3: case 4: case 5: return n + "rms";
    case 28: return n + "m";
    // With kind 0 the literal and its modulus share one notation, hence one key in a table keyed
    // by notation.
    case 0: return n;
    default: return std::string();
    }
}

std::string CLitteralComplexe::NotationArgumentCorrespondante(const std::string& n) {
    return ConstantesApp::gPhi + n;
}

// The base test would mislead here: a source built from the schema has nature 1 and its own valeur
// 0, its 5 V or 0.01 A being held by the modulus, so it would pass for a null constant.
bool CLitteralComplexe::EstUneConstanteNulle() const { return false; }
bool CLitteralComplexe::EstUneConstanteNonNulle() const { return false; }

bool CLitteralComplexe::EstUneConstantePositive() const {
    CAssertion::Echec("0510074");
}

bool CLitteralComplexe::EstUneConstanteNegative() const {
    CAssertion::Echec("0510073");
}

std::string CLitteralComplexe::GetClassID() const { return "CLitteralComplexe"; }

void CLitteralComplexe::ReadData(CObjectStream& stream) {
    // Read first, because both partners' notations are derived from this notation and kind.
    CLitteral::ReadData(stream);
    if (stream.AnErrorOccurred()) return;
    // What the constructors refuse is refused here too: a damaged record never
    // yields a complex literal without a modulus notation.
    if (!GrandeurComplexeAdmise(grandeur) || notation.empty()) {
        stream.SignalerErreur();
        return;
    }
    auto module = stream.ReadObjectAs<CLitteral>("CLitteral");
    if (!module) {
        stream.SignalerErreur();
        return;
    }
    // Replaces the notation stored in the partner's record, so a loaded partner cannot disagree
    // with its owner.
    module->notation = NotationModuleCorrespondante(notation, grandeur);
    leModule = module;
    auto arg = stream.ReadObjectAs<CLitteral>("CLitteral");
    if (!arg) {
        stream.SignalerErreur();
        return;
    }
    arg->notation = NotationArgumentCorrespondante(notation);
    argument = arg;
}

void CLitteralComplexe::WriteData(CObjectStream& stream) const {
    CLitteral::WriteData(stream);
    // Modulus before argument, the order in which ReadData takes them back.
    stream.WriteObject(leModule.get());
    stream.WriteObject(argument.get());
}

std::string CLitteralComplexe::Propriete() const { return notation; }
std::string CLitteralComplexe::ProprieteValeur() const { return notation; }

void CLitteralComplexe::Reset() {
    formule.reset();
    formuleFraction.reset();
    // Clears the partners' formulas field by field rather than through their own Reset, which
    // would also zero their ID and index.
    for (const auto& partenaire : {leModule, argument}) {
        if (!partenaire) continue;
        partenaire->formule.reset();
        partenaire->formuleFraction.reset();
    }
    fractionComplexe.reset();
    ID = 0;
    index = 0;
}

std::shared_ptr<CLitteral> CLitteralComplexe::CopieLitteralCalcule() const {
    auto copie = std::make_shared<CLitteralComplexe>(notation, 0.0, grandeur, nature);
    CAssertion::ObjetExistant(copie, CodeAssertion::kCreation);
    // Copies this literal's formulas only; the copy's partners, made by its constructor, have
    // none.
    CopierFormulesDans(*copie);
    if (fractionComplexe) copie->fractionComplexe = fractionComplexe->Clone();
    return copie;
}

std::shared_ptr<CFractionFP> CLitteralComplexe::FractionResultat() const {
    if (formuleFraction) return formuleFraction;
    // The cast gives nil both for a missing fraction and for one that is not of the exact class,
    // and the result is then nullptr.
    if (const auto* e = dynamic_cast<const CFractionComplexeExacte*>(fractionComplexe.get())) return e->FractionFP();
    return nullptr;
}

void CLitteralComplexe::ApplicationNumerique() {
    if (!fractionComplexe) return;
    DonnerModuleEtArgument(fractionComplexe->CalculNumeriqueModuleEtArgument());
}

void CLitteralComplexe::DonnerModuleEtArgument(const std::vector<double>& r) {
    // r must hold at least two elements; its size is not checked.
    if (leModule) leModule->valeur = r[0];
    if (argument) argument->valeur = r[1];
    // Cleared first so that a message from an earlier failure does not outlive a successful
    // computation. The test below reads the global errExp, so it must run before another
    // evaluation changes that code.
    diagnosticValeurs.clear();
    if ((std::isnan(r[0]) || std::isnan(r[1])) && ModuleExpAlg::errExp == 7)
        diagnosticValeurs = ModuleExpAlg::DiagnosticErreurExpressionAlgebrique(std::string());
}

std::string CLitteralComplexe::Texte() const {
    auto texte = [this](const std::shared_ptr<CLitteral>& partenaire) {
        if (!partenaire) return std::string();
        // Tested per partner: one with a defined value still shows its number. NaN without a
        // diagnostic falls through to the ordinary text.
        if (std::isnan(partenaire->valeur) && !diagnosticValeurs.empty())
            return partenaire->notation + " = " + diagnosticValeurs;
        return partenaire->Texte();
    };
    return texte(leModule) + "    " + texte(argument);
}

std::string CLitteralComplexe::NotationMiseEnForme() const {
    return MarqueurNotationComplexe + notation;
}

void CLitteralComplexe::SetNotation(const std::string& n) {
    notation = n;
    ++generationNotations;
    // Writes the partners' fields directly, so one rename moves generationNotations once, not
    // three times.
    if (leModule) leModule->notation = NotationModuleCorrespondante(n, grandeur);
    if (argument) argument->notation = NotationArgumentCorrespondante(n);
}
