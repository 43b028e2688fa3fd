#include "algebra/CLitteralComplexe.h"

#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

namespace {
// Kind of the modulus literal for the kind of the complex literal.
CodeGrandeur GrandeurDuModule(CodeGrandeur g) {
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
} // namespace

CLitteralComplexe::CLitteralComplexe(const std::string& n, double v, CodeGrandeur g,
                                     NatureLitteral nat) {
    grandeur = g;
    CAssertion::CodeCorrect(!n.empty(), "1810072");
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

std::string CLitteralComplexe::NotationModuleCorrespondante(const std::string& n,
                                                            CodeGrandeur g) {
    switch (g) {
    case 1: case 2: case 3: case 4: case 5: return n + "rms";
    case 28: return n + "m";
    case 0: return n;
    default: return std::string();
    }
}

std::string CLitteralComplexe::NotationArgumentCorrespondante(const std::string& n) {
    return ConstantesApp::gPhi + n;
}

void CLitteralComplexe::SetNotation(const std::string& n) {
    notation = n;
    if (leModule) leModule->notation = NotationModuleCorrespondante(n, grandeur);
    if (argument) argument->notation = NotationArgumentCorrespondante(n);
}

void CLitteralComplexe::Reset() {
    formule.reset();
    formuleFraction.reset();
    for (const auto& partenaire : {leModule, argument}) {
        if (!partenaire) continue;
        partenaire->formule.reset();
        partenaire->formuleFraction.reset();
    }
    ID = 0;
    index = 0;
}

std::string CLitteralComplexe::NotationMiseEnForme() const { return "\u00A9" + notation; }
