/*
 * Measures text on a small picture's drawing surface, which keeps the font and the last size set.
 */
#include "geometry/MesureTexte.h"

#include "core/CAssertion.h"
#include "geometry/ModuleGeometrie.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

MesureTexte::MesureTexte(const std::string& police) {
    image_ = platform::Picture::NewPicture(10, 10, 32);
    CAssertion::ObjetExistant(image_, CodeAssertion::kCreation);
    g_ = image_->NewGraphics();
    CAssertion::ObjetExistant(g_, CodeAssertion::kCreation);
    g_->TextFont = police;
}

// Defined here, where Graphics is a complete type, as the unique_ptr needs to delete it.
MesureTexte::~MesureTexte() = default;

void MesureTexte::SetTaille(double taille) { g_->TextSize = taille; }

int32_t MesureTexte::Largeur(const std::string& texte) {
    return ModuleGeometrie::PartieEntiere(g_->StringWidth(texte));
}
