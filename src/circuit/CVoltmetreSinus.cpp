/*
 * Swaps the parent's literal for a complex one, both at creation and on reading, and lists its two
 * notations.
 */
#include "circuit/CVoltmetreSinus.h"

#include "algebra/CLitteralComplexe.h"
#include "circuit/CSchema.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/ConstantesApp.h"

std::string CVoltmetreSinus::GetClassID() const { return "CVoltmetreSinus"; }

void CVoltmetreSinus::InitialisationLitterauxParDefaut(CSchema& schema) {
    // Outside AC no literal is created and nothing is drawn.
    if (!AdmisDansLeRegime(schema.Regime())) return;
    litteral = std::make_shared<CLitteralComplexe>(4, schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    ConstruireRep2D(nullptr);
}

std::string CVoltmetreSinus::Nomenclature() const {
    // The unchecked cast relies on the literal being complex, which creation and ReadData both
    // arrange.
    const auto& complexe = static_cast<const CLitteralComplexe&>(*litteral);
    return EnTetePropriete() + ConstantesApp::gTAB + complexe.leModule->Notation() + ConstantesApp::gTAB +
           complexe.argument->Notation();
}

std::string CVoltmetreSinus::TexteProprietes() const { return ""; }

void CVoltmetreSinus::WriteData(CObjectStream& stream) const { CVoltmetre::WriteData(stream); }

// Naming the complex class here keeps Nomenclature's cast valid for blocks read from a record.
void CVoltmetreSinus::ReadData(CObjectStream& stream) { LireAppareil(stream, "CLitteralComplexe"); }
