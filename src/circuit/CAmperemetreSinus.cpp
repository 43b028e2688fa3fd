/*
 * Gives the ammeter a complex literal, created in an admitted regime or read through the meters'
 * common record reader, and lists its modulus and argument.
 */
#include "circuit/CAmperemetreSinus.h"

#include "algebra/CLitteralComplexe.h"
#include "circuit/CSchema.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/ConstantesApp.h"

std::string CAmperemetreSinus::GetClassID() const { return "CAmperemetreSinus"; }

void CAmperemetreSinus::InitialisationLitterauxParDefaut(CSchema& schema) {
    // In a refused regime the literal stays as it was and nothing is drawn.
    if (!AdmisDansLeRegime(schema.Regime())) return;
    litteral = std::make_shared<CLitteralComplexe>(1, schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    ConstruireRep2D(nullptr);
}

std::string CAmperemetreSinus::Nomenclature() const {
    // The unchecked cast relies on creation and reading both asking for a CLitteralComplexe; the
    // literal must exist by now.
    const auto& complexe = static_cast<const CLitteralComplexe&>(*litteral);
    return EnTetePropriete() + ConstantesApp::gTAB + complexe.leModule->Notation() + ConstantesApp::gTAB +
           complexe.argument->Notation();
}

std::string CAmperemetreSinus::TexteProprietes() const { return ""; }

void CAmperemetreSinus::WriteData(CObjectStream& stream) const { CAmperemetre::WriteData(stream); }

void CAmperemetreSinus::ReadData(CObjectStream& stream) { LireAppareil(stream, "CLitteralComplexe"); }
