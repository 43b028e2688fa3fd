#pragma once
// What every piece of graph drawing shares: the scratch picture on which labels and
// legends measure their texts (the interface font at size 10), that font's ascent,
// and the enumerations naming the axes, the place of the zero against an axis's
// limits and the side of an anchor on which a label stands.
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Picture;
}

namespace ModuleCourbes {

enum ETypeAxe : int32_t { Horizontal = 0, Vertical = 1, Parametre = 2 };

namespace EPlaceAxe {
enum : int32_t { Zero = 0, Positif = 1, Negatif = 2 };
}

namespace EPlaceEtiquette {
enum : int32_t { Gauche = 0, Droite = 1, Dessous = 2, Dessus = 3 };
}

extern std::shared_ptr<platform::Picture> gImageBrouillon;
extern int32_t gAscentTexteGraphe;

// The scratch picture (the interface font, size 10), its ascent, and the calibre
// table. Runs at start-up; a second call does it again.
void InitialisationModuleCourbes();
// The width of a text on the scratch picture, the fraction dropped (0 before the
// module's initialisation).
int32_t LargeurTexte(const std::string& texte);

} // namespace ModuleCourbes
