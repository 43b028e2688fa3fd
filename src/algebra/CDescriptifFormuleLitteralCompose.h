#pragma once
// The parsed definition of one composed literal: its formula tree, the composed
// literals the formula still refers to, and the message when the text does not parse.
// Made while the algebra engine is claimed, so that notations are looked up in the
// engine's current literal table.
#include <memory>
#include <string>

#include "algebra/CExpAlg.h"
#include "platform/Dictionary.h"

class CLitteralCompose;

class CDescriptifFormuleLitteralCompose {
public:
    explicit CDescriptifFormuleLitteralCompose(const CLitteralCompose& litteral);
    virtual ~CDescriptifFormuleLitteralCompose() = default;

    // When the formula refers to that composed literal, puts its definition formula
    // in place of each of its leaves and forgets the reference.
    virtual void RemplacerLitteralParSaFormuleDefinition(const std::shared_ptr<CLitteralCompose>& litteral);

    std::string notation;  // empty when the text does not parse
    PExpAlg formule;       // nullptr when the text does not parse
    // Notations of the composed literals the formula refers to (key and value alike);
    // nullptr when the text does not parse.
    std::shared_ptr<platform::Dictionary<std::string>> references;
    std::string msgErreur;  // the English message when the text does not parse
};
