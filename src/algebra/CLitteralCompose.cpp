/*
 * Builds a literal from a notation, a formula text and a unit text, and uses that unit whenever
 * the literal is written out as property text.
 */
#include "algebra/CLitteralCompose.h"

#include "core/ConstantesApp.h"

CLitteralCompose::CLitteralCompose(const std::string& n, const std::string& texte,
                                   const std::string& u) {
    notation = n;
    texteFormule = texte;
    unite = u;
    grandeur = 21;
}

std::string CLitteralCompose::Propriete() const {
    return notation + ConstantesApp::gTAB + ValeurEnPropriete(unite);
}

std::string CLitteralCompose::ProprieteValeur() const { return ValeurEnPropriete(unite); }

void CLitteralCompose::SetUnite() {}

void CLitteralCompose::Reset() {
    CLitteral::Reset();
    formuleDefinition.reset();
    erreurValeur = 1;
}

std::shared_ptr<CLitteral> CLitteralCompose::CopieLitteralCalcule() const {
    auto copie = CLitteral::CopieLitteralCalcule();
    // Set after the base copy, so the copy carries this literal's unit whatever the base class put
    // there.
    copie->unite = unite;
    return copie;
}
