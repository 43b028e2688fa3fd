#pragma once
// Helpers of the document tests: an object factory that knows the document classes,
// records written and read back, drawn positions of shapes and small elements.
#include <memory>
#include <string>

#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CObjectStream.h"
#include "documents/CElement2D.h"
#include "documents/CElementTexte2D.h"
#include "documents/ModuleDocuments.h"
#include "geometry/CCadre.h"
#include "geometry/ModuleGeometrie.h"
#include "platform/Group2D.h"
#include "platform/RectShape.h"

namespace doctest2d {

// Gives the process an object factory that knows the geometry and document classes,
// and the interface font of our machines.
inline void Installer() {
    App::createurObjet = std::make_shared<CObjectCreator>();
    ModuleGeometrie::EnregistrerClasses(*App::createurObjet);
    ModuleDocuments::EnregistrerClasses(*App::createurObjet);
    App::policeApplication = "Arial";
    App::taillePoliceApplication = 12;
}

// The bytes of an object record of o.
inline std::string Enregistrement(const IStreamObject& o) {
    CObjectStream s;
    s.WriteObject(&o);
    s.Close();
    return s.GetStreamText();
}

// A picture element of the given frame: a group holding one rectangle that fills it
// (filled, without an outline, whose pen would pass the frame's right and bottom edges).
inline std::shared_ptr<CElement2D> Element(double g, double h, double l, double t) {
    auto groupe = std::make_shared<platform::Group2D>();
    auto r = std::make_shared<platform::RectShape>();
    r->Border = 0;
    r->Width = l;
    r->Height = t;
    r->SetX(g + l / 2.0);
    r->SetY(h + t / 2.0);
    groupe->Append(r);
    return std::make_shared<CElement2D>(groupe, CCadre(g, h, l, t));
}

// A plain text element (no line shapes) with the given frame.
inline std::shared_ptr<CElementTexte2D> Texte(const std::string& texte, double g, double h, double l = 100,
                                              double t = 20) {
    return std::make_shared<CElementTexte2D>(texte, std::vector<CLigneTexte>{}, nullptr, CCadre(g, h, l, t));
}

// Where a shape directly inside a group is drawn on the page.
struct Place {
    double x, y, echelle;
};
inline Place PlaceDessinee(const platform::Group2D& groupe, const platform::Object2D& item) {
    return {groupe.X() + groupe.Scale * item.X(), groupe.Y() + groupe.Scale * item.Y(), groupe.Scale * item.Scale};
}

// Item i of an element's frame picture.
inline std::shared_ptr<platform::RectShape> ItemCadre(const CElement2D& e, int i) {
    auto cadre2D = std::dynamic_pointer_cast<platform::Group2D>(e.GetRep2D()->Item(0));
    return cadre2D ? std::dynamic_pointer_cast<platform::RectShape>(cadre2D->Item(i)) : nullptr;
}

} // namespace doctest2d
