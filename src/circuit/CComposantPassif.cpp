/*
 * Supplies what the passive components have in common, with the quantity kind and section marker
 * set once at construction. A new component gets its geometry and its literal in two separate
 * steps, while one read from a stream takes its literal from the record. Edits and turns are
 * handed to the two-terminal code of the base class, and modelling passes the installed factory to
 * the derived class, which returns one dipole model.
 */
#include "circuit/CComposantPassif.h"

#include <utility>

#include "algebra/CLitteral.h"
#include "circuit/IFabriqueModeles.h"
#include "core/CAssertion.h"
#include "core/CObjectStream.h"
#include "core/ConstantesApp.h"

CComposantPassif::CComposantPassif(CodeGrandeur grandeur, std::string marqueur)
    : grandeurValeur(grandeur), marqueurSection(std::move(marqueur)) {}

void CComposantPassif::InitialisationParDefaut() {
    CComposant::InitialisationParDefaut();
    InitialisationDeuxBornes();
}

void CComposantPassif::InitialisationLitterauxParDefaut(CSchema& schema) {
    litteral = std::make_shared<CLitteral>(grandeurValeur, schema);
    CAssertion::ObjetExistant(litteral, CodeAssertion::kCreation);
    // Drawn last because the drawing needs the literal in place.
    ConstruireRep2D(nullptr);
}

std::string CComposantPassif::Nomenclature() const {
    return EnTetePropriete() + ConstantesApp::gTAB + litteral->ProprieteValeur();
}

std::string CComposantPassif::TexteProprietes() const { return litteral->Texte(); }

bool CComposantPassif::ChangementProprietes(const std::string& texte, CSchema& schema,
                                            bool& notationModifiee, bool& miseAJourComplete,
                                            bool& valeurModifiee) {
    return ChangementProprietesValeur(texte, schema, notationModifiee, miseAJourComplete, valeurModifiee);
}

void CComposantPassif::Rotation(CAngle& angle) { RotationDeuxBornes(angle); }

std::vector<CDipoleModelePtr> CComposantPassif::ConstruireModele() {
    IFabriqueModeles* fabrique = IFabriqueModeles::Installee();
    // Without a factory the component has no model, so the base class records none and reports
    // model ID 0 for its terminals.
    if (fabrique == nullptr) return {};
    auto modele = Modele(*fabrique);
    CAssertion::ObjetExistant(modele, CodeAssertion::kCreation);
    return {modele};
}

void CComposantPassif::WriteData(CObjectStream& stream) const {
    CComposant::WriteData(stream);
    stream.WriteText(marqueurSection);
    stream.WriteObject(litteral.get());
}

void CComposantPassif::ReadData(CObjectStream& stream) {
    // The reads follow the order of WriteData: base data, marker, literal.
    CComposant::ReadData(stream);
    (void)stream.ReadText();   // the section marker, taken as it comes
    litteral = stream.ReadObjectAs<CLitteral>("CLitteral");
}

bool CComposantPassif::EnregistrementAcceptable() const {
    // The null test must come before the kind test, which dereferences the literal.
    return CComposant::EnregistrementAcceptable() && NombreDeBornes() == 2 && litteral != nullptr &&
           litteral->grandeur == grandeurValeur;
}
