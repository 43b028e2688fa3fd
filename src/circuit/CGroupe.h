#pragma once
// A set of schematic elements keyed by element ID: the schema's elements, its
// selection, and every copied, dragged, exported or imported group. A group holds
// shared references; the same element is commonly in several groups. It owns the
// group record in which elements travel through object streams: a count, then one
// object record per element.
#include <cstdint>
#include <memory>

#include "circuit/CDictionnaireEntier.h"
#include "circuit/CElementSchema.h"

namespace platform { class Picture; }

class CBloc;
class CCadre;
class CLitteral;
class CObjectStream;
class CPosition;
class CRectangle;

class CGroupe : public CDictionnaireEntier<CElementSchemaPtr> {
public:
    CGroupe() = default;
    ~CGroupe() override = default;

    // Writes the count, then elements 1 to count as object records.
    virtual void EcrireDonnees(CObjectStream& stream) const;
    // Reads a group record and adds the elements it yields; stops at the first record
    // that gives no schematic element, with the stream in error.
    virtual void LireDonnees(CObjectStream* stream);
    virtual void Ajouter(const CElementSchemaPtr& e);
    virtual void Retirer(const CElementSchemaPtr& e);
    // Element n in the group's order, from 1; nullptr outside 1 to count.
    virtual CElementSchemaPtr ElementNumero(int n) const;
    virtual bool Contient(const CElementSchemaPtr& e) const;
    virtual bool Contient(int32_t id) const;
    virtual void Reset();
    virtual CElementSchemaPtr Element(int32_t id) const;
    virtual CElementSchemaPtr ElementExistant(int32_t id) const;
    // The union of the elements' frames in grid steps; nullptr for an empty group.
    virtual std::shared_ptr<CRectangle> GetCadre(bool avecTexte) const;
    virtual void Ajouter(const CGroupe* autre);
    // A new group holding the same element objects.
    virtual std::shared_ptr<CGroupe> Copie() const;
    virtual void DeplacerDe(const CPosition& d);

    // ---- pictures of the group, from fresh drawings of its elements at their own
    // scale; `echelle` must be that scale and sizes the picture or frame.

    // What a 2D document element of the group is made of: the group's drawing moved so
    // that the frame's corner is at the origin, and that frame (left and top 0).
    struct ElementVectoriel {
        std::shared_ptr<platform::Group2D> dessin;
        std::shared_ptr<CCadre> cadre;
    };
    // A vector picture (depth 0) one grid step larger than the group's frame on every
    // side; a blank 10 x 10 picture for an empty group.
    virtual std::shared_ptr<platform::Picture> ImageDuGroupe(int echelle, bool transparent) const;
    // The elements' drawings, in the group's order, at their own pixel positions.
    virtual std::shared_ptr<platform::Group2D> Representation2D() const;
    // The drawing framed 2 pixels beyond the group's frame; nullptr for an empty group,
    // which has no frame (a paste of it then does nothing).
    virtual std::shared_ptr<ElementVectoriel> ElementVectorielDuGroupe(int echelle) const;
    // A transparent 32-bit bitmap of the framed drawing; a blank 10 x 10 picture of depth
    // 0 for an empty group.
    virtual std::shared_ptr<platform::Picture> ImageBitMapDuGroupe(int echelle) const;

    // Gives this group's blocks a common suffix when one of their notations is used by
    // a block of the other group.
    virtual void ResolutionConflitsNotationsAvec(const CGroupe& autre);
    // The first block whose literal is that very object; nullptr when none.
    virtual std::shared_ptr<CBloc> BlocUtilisantLeLitteral(const std::shared_ptr<CLitteral>& l) const;
};

using CGroupePtr = std::shared_ptr<CGroupe>;
