/*
 * Gives the label a CLitteralComplexe, whether built by default or read from a record, and lists
 * the notations of its modulus and argument.
 */
#include "circuit/CEtiquettePotentielSinus.h"

#include "algebra/CLitteralComplexe.h"
#include "circuit/CComposant.h"
#include "circuit/CSchema.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/ConstantesApp.h"

std::string CEtiquettePotentielSinus::GetClassID() const { return "CEtiquettePotentielSinus"; }

void CEtiquettePotentielSinus::InitialisationLitterauxParDefaut(CSchema& schema) {
    // On a regime other than AC nothing is touched: litteral keeps its value and no drawing is
    // built.
    if (!AdmisDansLeRegime(schema.Regime())) return;
    litteral = std::make_shared<CLitteralComplexe>(3, schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    grandeurEtiquette = 3;
    ConstruireRep2D(nullptr);
}

std::string CEtiquettePotentielSinus::Nomenclature() const {
    // The cast is unchecked and relies on litteral being the complex literal that the defaults
    // create or ReadData asks for.
    const auto& complexe = static_cast<const CLitteralComplexe&>(*litteral);
    return EnTetePropriete() + ConstantesApp::gTAB + complexe.leModule->Notation() + ConstantesApp::gTAB +
           complexe.argument->Notation();
}

std::string CEtiquettePotentielSinus::TexteProprietes() const { return ""; }

void CEtiquettePotentielSinus::WriteData(CObjectStream& stream) const { CEtiquettePotentiel::WriteData(stream); }

void CEtiquettePotentielSinus::ReadData(CObjectStream& stream) { LireEtiquette(stream, "CLitteralComplexe"); }
