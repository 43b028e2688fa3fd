#pragma once
// The edit record of one user formula definition: the notation, the formula (linear
// formula text), the unit text, which of them the editing dialog changed, the ID of
// the stored definition (0 for a new one) and why the schema last refused it. Its
// record holds the three texts only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/IStreamObject.h"

class CElement2D;

class CDonneesGrandeur : public IStreamObject {
public:
    // Typesets the line notation = formula (a linear formula text) as a document
    // element, the notation drawn as a name; installed by the formula layer. While it is
    // not installed, records carry no typeset formula.
    static inline std::function<std::shared_ptr<CElement2D>(const std::string& notation, const std::string& formule)>
        gCreateurFormule2D;

    std::string notation;
    std::string texteFormule;
    std::string unite;
    bool notationModifiee = false;
    bool texteFormuleModifie = false;
    bool uniteModifee = false;
    std::shared_ptr<CElement2D> elementFormule2D;
    int32_t IDdefinition = 0;
    std::string msgErreur;

    // Read from the stream; an empty record when the stream is nullptr.
    explicit CDonneesGrandeur(CObjectStream* stream = nullptr);
    ~CDonneesGrandeur() override = default;

    virtual bool DonneesModifiees() const;
    virtual void Initialisation(const std::string& notation, const std::string& texteFormule, const std::string& unite,
                                int32_t idDefinition);
    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;

private:
    void Composer();
};

using CDonneesGrandeurPtr = std::shared_ptr<CDonneesGrandeur>;
