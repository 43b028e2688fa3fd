#pragma once
// The internal clipboard: one payload at a time, always held as text (an object
// stream's bytes or a properties text), so that every paste builds new objects.
//   kind 1 and 2: a schematic group (with the grid step it was shown at),
//   kind 3: a group of report elements (stream text of one "CGroupeElements2D"),
//   kind 4: the properties text of one component.
// It never touches the system clipboard.
#include <cstdint>
#include <memory>
#include <string>

class CGroupe;

class CPressePapierZandrup {
public:
    virtual ~CPressePapierZandrup() = default;

    virtual bool DonneesDisponibles(int32_t type) const;
    // Stores a copy of the group; nothing without a group or when it cannot be written.
    virtual void StockerGroupe(const CGroupe* groupe, int32_t echelle);
    // New elements read from the stored group; an empty group when none is stored or
    // the text cannot be read whole.
    virtual std::shared_ptr<CGroupe> RestituerGroupe() const;
    virtual void StockerProprietesComposant(const std::string& texte);
    virtual std::string RestituerProprietesComposant() const { return proprietesComposant; }
    // A ready-made stream text of report elements (kind 3); an empty text is ignored.
    virtual void StockerDonneesGroupeElementsDoc2D(const std::string& texte);
    virtual void Effacer();

    int32_t EchelleGroupe() const { return echelleGroupe; }
    const std::string& ElementsSchema() const { return elementsSchema; }
    const std::string& ElementsDoc2D() const { return elementsDoc2D; }

    // The one clipboard of the process (made at start-up; nullptr before).
    static std::shared_ptr<CPressePapierZandrup> pressePapier;
    // The process's clipboard, made on first use when start-up has not made it.
    static std::shared_ptr<CPressePapierZandrup>& Application();

private:
    std::string elementsSchema;
    int32_t echelleGroupe = 0;
    std::string elementsDoc2D;
    std::string proprietesComposant;
};
