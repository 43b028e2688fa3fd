#pragma once
// Stand-ins for the AC components that the tests of the AC schema and of the element
// group need before those classes exist: a two-terminal component (terminals at
// (x − 3, y) and (x + 3, y), inner area (x − 2, y − 2) to (x + 2, y + 1)) holding one
// complex literal, filed under the class ID of an independent or a controlled
// sinusoidal source or of a sinusoidal voltmeter. They are registered with the object
// factory only under the class IDs it does not know yet, so that the real classes take
// their place once they exist; the tests use them through the factory and the block
// interface alone.
#include <memory>
#include <string>

#include "CircuitTestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "circuit/CComposant.h"
#include "core/CObjectStream.h"

namespace circuit_test {

template <int Grandeur>
class ComposantSinusEssai : public CComposant {
public:
    void ReadData(CObjectStream& stream) override {
        CBloc::ReadData(stream);
        (void)stream.ReadText();
        if (auto l = stream.ReadObjectAs<CLitteralComplexe>("CLitteralComplexe")) litteral = l;
    }
    void WriteData(CObjectStream& stream) const override {
        CBloc::WriteData(stream);
        stream.WriteText("ComposantSinusEssai");
        stream.WriteObject(litteral.get());
    }
    void InitialisationParDefaut() override {
        CBloc::InitialisationParDefaut();
        AjouterBorne(-3, 0);
        AjouterBorne(3, 0);
        cadre = std::make_shared<CRectangle>(-3, -2, 6, 3);
        rectInterne = std::make_shared<CRectangle>(-2, -2, 4, 3);
        positionTexteLitteral = std::make_shared<CPosition>(0, -1);
    }
    void InitialisationLitterauxParDefaut(CSchema& schema) override {
        litteral = std::make_shared<CLitteralComplexe>(Grandeur, schema);
    }
    bool EnregistrementAcceptable() const override { return CBloc::EnregistrementAcceptable() && litteral != nullptr; }
};

class SourceTensionSinusEssai : public ComposantSinusEssai<5> {
public:
    std::string GetClassID() const override { return "CSourceTensionSinus"; }
};
class SourceCourantSinusEssai : public ComposantSinusEssai<2> {
public:
    std::string GetClassID() const override { return "CSourceCourantSinus"; }
};
class SourceCommandeeSinusEssai : public ComposantSinusEssai<5> {
public:
    std::string GetClassID() const override { return "CSourceTensionCommandeeSinus"; }
};
class VoltmetreSinusEssai : public ComposantSinusEssai<4> {
public:
    std::string GetClassID() const override { return "CVoltmetreSinus"; }
};

template <typename T>
void EnregistrerSiAbsent(const std::string& classID) {
    if (App::createurObjet->EstEnregistre(classID)) return;
    App::createurObjet->Enregistrer(classID, [](CObjectStream* stream) -> IStreamObjectPtr {
        auto e = CElementSchema::Nouveau<T>(stream);
        if (stream != nullptr && !e->EnregistrementAcceptable()) return nullptr;
        return e;
    });
}

inline void InitialiserComposantsSinus() {
    Initialiser();
    EnregistrerSiAbsent<SourceTensionSinusEssai>("CSourceTensionSinus");
    EnregistrerSiAbsent<SourceCourantSinusEssai>("CSourceCourantSinus");
    EnregistrerSiAbsent<SourceCommandeeSinusEssai>("CSourceTensionCommandeeSinus");
    EnregistrerSiAbsent<VoltmetreSinusEssai>("CVoltmetreSinus");
}

// A block of the class made by the schema, anchored at (x, y), not inserted.
inline CBlocPtr BlocDeClasse(CSchema& schema, const std::string& classID, int x, int y) {
    auto b = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema(classID));
    b->DeplacerALaPosition(CPosition(x, y));
    return b;
}

} // namespace circuit_test
