#pragma once
// The application's internal clipboard: a schematic group kept as the object-stream
// text of its record with the scale it was copied at, or the property text of one
// component. Storing one kind of data clears the others. Restoring a group reads new
// elements from the text at each call.
#include <cstdint>
#include <memory>
#include <string>

class CGroupe;

class CPressePapierZandrup {
public:
    // The application's one clipboard (created on first use).
    static std::shared_ptr<CPressePapierZandrup>& Application();

    // Kinds 1 and 2: a schematic group; 4: component properties; others: false.
    bool DonneesDisponibles(int32_t type) const;
    // Writes the group; a non-empty text replaces every stored kind of data.
    void StockerGroupe(const CGroupe* groupe, int32_t echelle);
    // A new group of new elements read from the stored text; empty when nothing is
    // stored or the text cannot be read.
    std::shared_ptr<CGroupe> RestituerGroupe() const;
    int32_t EchelleGroupe() const { return echelleGroupe; }
    // Keeps a component's property text (an empty text is ignored).
    void StockerProprietesComposant(const std::string& texte);
    const std::string& ProprietesComposant() const { return proprietesComposant; }
    void Effacer();

private:
    std::string texteGroupe;
    int32_t echelleGroupe = 0;
    std::string proprietesComposant;
};
