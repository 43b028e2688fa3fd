#pragma once
// The component list of a circuit: one text line per listed component, grouped by
// class in a fixed class order, and inside a class in the order the components were
// added. Wires, straps, ground symbols, test blocks and classes outside the order get
// no line. Lines and their indexes count from 0 (row r of the list box is line r).
#include <cstdint>
#include <string>
#include <vector>

#include "circuit/CDictionnaireEntier.h"
#include "platform/Dictionary.h"

class CElementSchema;
class CGroupe;

class CNomenclature {
public:
    // The class order of a DC circuit.
    static constexpr const char* kOrdreClassesNomenclature =
        "CResistance,CPotentiometre,CInterrupteur,CDiode,CLED,CSourceTension,CSourceTensionCommandee,"
        "CSourceCourant,CSourceCourantCommandee,CTransistor,CAmpliOp,CVoltmetre,CAmperemetre,"
        "CEtiquettePotentiel,CEtiquettePoint";

    CNomenclature();
    virtual ~CNomenclature() = default;

    virtual void Reset();
    virtual void Ajouter(const CElementSchema& e);
    virtual void Retirer(const CElementSchema& e);
    virtual bool ContientElement(int32_t id) const;
    virtual std::string TestConformite(const CGroupe& groupe) const;
    virtual int NombreElementsDansNomenclature() const;
    virtual std::vector<std::string> ListeNomenclaturesElements() const;
    // Index of the element's line, −1 when it has none.
    virtual int IndexElement(int32_t id) const;
    virtual std::string ProprietesElement(int index) const;
    virtual void Modifier(const CElementSchema& e);
    virtual void MiseAJourComplete(const CGroupe& groupe);
    // IDs of the listed elements of the class, in list order, from index 0.
    virtual std::vector<int32_t> IDdesElementsDeLaClasse(const std::string& classe) const;

protected:
    // Builds the class tables from an order text of nbClassID names.
    virtual void Initialisation(const std::string& ordre);

    std::vector<std::string> nomenclatureElement;
    platform::Dictionary<int32_t> ordreClassID;
    platform::Dictionary<int32_t> positionClassID;
    CDictionnaireEntier<int32_t> indexIDElement;
    std::vector<std::string> listeClassID;   // index 0 holds an empty text
    int32_t nbClassID = 15;

private:
    static int32_t IDDeLigne(const std::string& ligne);
    static std::string ClasseDeLigne(const std::string& ligne);
};
