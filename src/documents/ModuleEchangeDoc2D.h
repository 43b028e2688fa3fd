#pragma once
// The forms in which document elements leave and enter a document: one element
// record (the private drag type "zqnG"), a multi-element drag payload of our own
// that keeps each element's offset from the first, and the document element made
// from a schematic group of the internal clipboard. Everything read here comes
// from outside (another process, a drop, the clipboard): it is bounded, checked
// and refused whole when it is not sound.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "documents/CElement2D.h"

namespace ModuleEchangeDoc2D {

// The private drag type of one document element record.
inline constexpr const char* kTypeElement = "zqnG";
// The drag type of several elements with their offsets, in one payload.
inline constexpr const char* kTypeElementsPlaces = "application/x-zandrup-elements-doc2d";
// The first text of that payload and its version.
inline constexpr const char* kEnTeteElementsPlaces = "Zandrup document elements";
inline constexpr int32_t kVersionElementsPlaces = 1;

// Largest drop or clipboard text read, elements in one payload, and the largest
// offset of an element from the first (page sizes stay far below it).
inline constexpr std::size_t kTailleMaxDonnees = 32u * 1024u * 1024u;
inline constexpr int32_t kNombreMaxElements = 1000;
inline constexpr double kDecalageMax = 20000.0;

// The message shown when dropped data is refused.
inline constexpr const char* kMessageDonneesRefusees = "The dropped data cannot be read. Nothing was added.";
// The message shown when a pasted or dropped item cannot be fitted into the page (a
// text is never scaled down), and when copied elements are larger than the page
// together (a group is not scaled down as a whole).
inline constexpr const char* kMessageElementTropGrand = "This item is larger than the page. Nothing was added.";
inline constexpr const char* kMessageGroupeTropGrand =
    "The copied elements are larger than the page together. Nothing was pasted: copy and paste them a few at a time.";

// The element's own record ("CElement2D" or "CElementTexte2D") as stream text; an
// empty text when the stream fails. The caller writes the element unselected.
std::string gTexteElement(const CElement2D& element);
// The element of a text holding exactly one element record of those two classes;
// nullptr for anything else (too long, damaged, another class, bytes left over).
CElement2DPtr gLireElement(const std::string& texte);

// One element of a multi-element drag, with its offset from the first element's
// top-left corner (0, 0 for the first).
struct ElementPlace {
    CElement2DPtr element;
    double dx = 0.0;
    double dy = 0.0;
};
// The payload of several elements; empty when any record cannot be written.
std::string gTexteElementsPlaces(const std::vector<ElementPlace>& elements);
// Reads a payload whole: header, version, a count from 1 to kNombreMaxElements that
// the bytes left can hold, finite offsets within kDecalageMax, and element records
// that read back, with nothing left over. False, and nothing given, otherwise.
bool gLireElementsPlaces(const std::string& texte, std::vector<ElementPlace>& elements);

// A document element showing the schematic group of the internal clipboard's stream
// text at the grid step it was copied at; nullptr when the group does not read back
// whole, is empty or the step is not a usable grid step.
CElement2DPtr gElementDuGroupeSchema(const std::string& texteGroupe, int32_t echelle);

} // namespace ModuleEchangeDoc2D
