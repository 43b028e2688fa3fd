#pragma once
// Where a drawing actually puts ink. The frames that callers compute for a drawing
// come from its layout (grid frames, text advances) and may miss what the drawing
// shows beyond them: the signs of a source standing on its frame's edge, the
// overhang of a glyph past its advance. These measures draw the shapes at scale 1
// on a white bitmap and read which pixels changed, so that a frame can be widened
// to hold everything the drawing shows.
#include <functional>
#include <memory>

class CCadre;

namespace platform {
class Object2D;
}

namespace ModuleEncombrement2D {

// The smallest frame of whole pixels, in the drawing's own coordinates, holding
// every pixel that the drawing inks inside the zone; nullptr when it inks none there
// (or when the zone is empty or too large to draw).
std::shared_ptr<CCadre> gCadreEncre(const platform::Object2D& dessin, const CCadre& zone);

// The frame widened, where needed, so that every pixel that the drawing inks within
// `marge` pixels around it lies inside it, with `degagement` clear pixels between the
// ink and each edge. The frame is returned unchanged when the ink already stays so.
std::shared_ptr<CCadre> gCadreTenantLeDessin(const platform::Object2D& dessin, const CCadre& cadre, double marge,
                                             int degagement);

// The same, each of the four bands along the edges being looked at in the drawing that
// `dessinDe` gives for it (nullptr: nothing there). A drawing that leaves out only
// shapes that ink nothing in its band gives the same frame, so that a large drawing
// need not be drawn whole four times.
std::shared_ptr<CCadre> gCadreTenantLeDessin(const std::function<std::shared_ptr<const platform::Object2D>(const CCadre& bande)>& dessinDe,
                                             const CCadre& cadre, double marge, int degagement);

} // namespace ModuleEncombrement2D
