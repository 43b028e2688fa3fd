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

class CBloc;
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
    // that gives no schematic element.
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
    // Gives this group's blocks a common suffix when one of their notations is used by
    // a block of the other group.
    virtual void ResolutionConflitsNotationsAvec(const CGroupe& autre);
    // The first block whose literal is that very object; nullptr when none.
    virtual std::shared_ptr<CBloc> BlocUtilisantLeLitteral(const std::shared_ptr<CLitteral>& l) const;
};

using CGroupePtr = std::shared_ptr<CGroupe>;
