#pragma once
// A stored user formula definition: its notation, formula text and unit text, a
// process-wide definition ID, and the composed literal that stands for it in the
// schema's literal table.
#include <cstdint>
#include <memory>
#include <string>

#include "core/IStreamObject.h"

class CLitteralCompose;

class CDefinitionGrandeur : public IStreamObject {
public:
    std::string notation;
    std::string texteFormule;
    std::string unite;
    std::shared_ptr<CLitteralCompose> litteral;

    CDefinitionGrandeur(const std::string& notation, const std::string& texteFormule, const std::string& unite,
                        std::shared_ptr<CLitteralCompose> litteral);
    explicit CDefinitionGrandeur(CObjectStream* stream);
    ~CDefinitionGrandeur() override = default;

    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;
    // The next definition ID of the process.
    static int32_t NouvelID();
    int32_t GetID() const { return IDdef; }

private:
    int32_t IDdef = 0;
    static inline int32_t compteurID = 0;
};

using CDefinitionGrandeurPtr = std::shared_ptr<CDefinitionGrandeur>;
