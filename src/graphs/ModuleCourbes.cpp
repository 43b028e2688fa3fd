/*
 * Sets up one small scratch picture whose font settings serve to measure texts, and answers width
 * queries from it.
 */
#include "graphs/ModuleCourbes.h"

#include "core/App.h"
#include "core/CAssertion.h"
#include "graphs/CGrandeurCalibree.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace ModuleCourbes {

std::shared_ptr<platform::Picture> gImageBrouillon;
int32_t gAscentTexteGraphe = 0;

void InitialisationModuleCourbes() {
    gImageBrouillon = platform::Picture::NewPicture(10, 10, 32);
    CAssertion::ObjetExistant(gImageBrouillon, CodeAssertion::kCreation);
    auto* g = gImageBrouillon->Graphics();
    CAssertion::ObjetExistant(g, CodeAssertion::kCreation);
    g->TextFont = App::Police();
    g->TextSize = 10;
    // Read after the font and size are set, since the ascent depends on both.
    gAscentTexteGraphe = static_cast<int32_t>(g->TextAscent());
    CGrandeurCalibree::Initialisation();
}

int32_t LargeurTexte(const std::string& texte) {
    // The measure needs the picture made at start-up; without it, or for an empty text, the width
    // is 0.
    if (!gImageBrouillon || texte.empty()) return 0;
    return static_cast<int32_t>(gImageBrouillon->Graphics()->StringWidth(texte));
}

} // namespace ModuleCourbes
