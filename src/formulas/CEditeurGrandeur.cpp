/*
 * Opens the instrument's panel through an installed maker and forwards resets and renames to it.
 * The panel pointer is set when the container is made and cleared when it closes, and each
 * forwarded call tests it first.
 */
#include "formulas/CEditeurGrandeur.h"

#include "circuit/CSchema.h"
#include "core/CAssertion.h"
#include "platform/GardeBoiteAOutils.h"

std::function<IConteneurEditeurGrandeur*(CEditeurGrandeur&)> CEditeurGrandeur::fabriqueConteneur;

CEditeurGrandeur::CEditeurGrandeur(std::shared_ptr<CSchema> s) : schema(std::move(s)) {
    CAssertion::CodeCorrect(schema != nullptr, "2405061");
}

CConteneurInstrument* CEditeurGrandeur::NouveauConteneur() {
    if (!fabriqueConteneur) return nullptr;
    panneau = fabriqueConteneur(*this);
    CAssertion::ObjetExistant(panneau, CodeAssertion::kCreation);
    AttacherConteneur(panneau->Interface());
    return Conteneur();
}

void CEditeurGrandeur::ConteneurFerme() {
    panneau = nullptr;
    CInstrument::ConteneurFerme();
}

void CEditeurGrandeur::Reset() {
    if (panneau && ConteneurAffiche()) platform::AppelBoiteAOutils([this] { panneau->Reset(); });
}

void CEditeurGrandeur::NotationModifiee(const std::string& ancienne, const std::string& nouvelle) {
    // Needs only an existing container, where Reset needs a displayed one: a hidden panel still
    // follows the renames.
    if (panneau && ConteneurExistant())
        platform::AppelBoiteAOutils([&] { panneau->NotationModifiee(ancienne, nouvelle); });
}
