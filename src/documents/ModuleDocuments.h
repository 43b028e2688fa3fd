#pragma once
// What the 2D document layer gives the others besides its classes: the registration
// of its persistent classes with the object factory, the readers of the stored forms
// of documents, element groups and single elements (each refused whole when damaged),
// and the flattening of a picture for its record.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Color.h"

class CObjectCreator;
class CObjectStream;
class CDocument2D;
class CGroupeElements2D;
class CElement2D;

namespace platform {
class Group2D;
}

namespace ModuleDocuments {

// A colour written as &hRRGGBB.
constexpr platform::Color Couleur(uint32_t rrggbb) {
    return platform::Color(static_cast<uint8_t>((rrggbb >> 16) & 0xFF), static_cast<uint8_t>((rrggbb >> 8) & 0xFF),
                           static_cast<uint8_t>(rrggbb & 0xFF));
}

// Registers the stream constructors of "CDocument2D", "CPageDoc2D", "CElement2D",
// "CElementTexte2D", "CGroupeElements2D" and "CFormatTexte".
void EnregistrerClasses(CObjectCreator& createur);

// Reads one object record of the class from the stream. Anything else, a damaged
// record or a stream already in error gives nullptr and leaves the stream in its
// error state. Nothing is yielded to the event loop while reading.
std::shared_ptr<CDocument2D> LireDocument(CObjectStream& stream);
std::shared_ptr<CGroupeElements2D> LireGroupe(CObjectStream& stream);
// One "CElement2D" or "CElementTexte2D" record.
std::shared_ptr<CElement2D> LireElement(CObjectStream& stream);
// The same from a whole stream text holding nothing but that one record.
std::shared_ptr<CDocument2D> LireDocument(const std::string& texte);
std::shared_ptr<CGroupeElements2D> LireGroupe(const std::string& texte);
std::shared_ptr<CElement2D> LireElement(const std::string& texte);

// A deep copy of a picture in which the placement, scale and rotation of every group
// is carried down to the shapes it holds: every group of the copy stands at (0, 0),
// scale 1, no rotation, and the copy draws exactly as the source. The stream keeps
// the shapes but not the groups' own placement, so pictures are written in this form.
std::shared_ptr<platform::Group2D> CopieAplatie(const platform::Group2D& source);

} // namespace ModuleDocuments
