#pragma once
// The formula definitions instrument: bound to the document's schema, it lists the
// user's own quantities (a notation defined by a formula, with a free unit) in its
// panel, which adds, edits and deletes them through the schema. The list is read from
// the schema when the panel opens; afterwards it follows only the renames of the
// circuit's quantities, which the schema has written into the definitions.
#include <functional>
#include <memory>
#include <string>

#include "core/CInstrument.h"

class CSchema;
class IConteneurInstrument;

// What the instrument asks of its panel besides what every panel offers.
class IConteneurEditeurGrandeur {
public:
    virtual IConteneurInstrument* Interface() = 0;
    // Empties the list, without touching the schema.
    virtual void Reset() = 0;
    // A quantity of the circuit was renamed: every line names the new notation.
    virtual void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) = 0;

protected:
    ~IConteneurEditeurGrandeur() = default;
};

class CEditeurGrandeur : public CInstrument {
public:
    explicit CEditeurGrandeur(std::shared_ptr<CSchema> schema);

    CConteneurInstrument* NouveauConteneur() override;
    void ConteneurFerme() override;
    std::string GetClassID() const override { return "CEditeurGrandeur"; }
    bool EstUnInstrumentDeMesure() const override { return true; }
    void Reset() override;
    // The list shows the definitions as the rename left them.
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) override;

    const std::shared_ptr<CSchema>& Schema() const { return schema; }

    // The panel maker, installed by the interface layer.
    static std::function<IConteneurEditeurGrandeur*(CEditeurGrandeur&)> fabriqueConteneur;

private:
    std::shared_ptr<CSchema> schema;
    IConteneurEditeurGrandeur* panneau = nullptr;
};
