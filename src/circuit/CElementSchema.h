#pragma once
// Base of every element that can stand on the schematic: blocks, wires and straps.
// It gives each element its process-wide element ID, its inserted and selected
// flags, its scale, its drawing colour and its drawing group, fixes the virtual
// protocol that the schema, the board and the groups call on any element, and
// writes and reads the first section of every element record.
//
// Elements are made in two steps, because the virtual protocol of construction must
// reach the most derived class: a constructor makes the object, then Construire
// (stream or nullptr) reads it or gives it its defaults and draws it. Nouveau<T>
// does both.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IStreamObject.h"
#include "platform/Color.h"
#include "platform/Group2D.h"

class CAngle;
class CLitteral;
class CObjectStream;
class CPosition;
class CRectangle;
class CSchema;

class CElementSchema : public IStreamObject, public std::enable_shared_from_this<CElementSchema> {
public:
    static constexpr platform::Color kGris = platform::Color(128, 128, 128);
    static constexpr platform::Color kNoir = platform::Color(0, 0, 0);
    static constexpr platform::Color kBleu = platform::Color(19, 73, 229);

    CElementSchema() = default;
    ~CElementSchema() override = default;
    CElementSchema(const CElementSchema&) = delete;
    CElementSchema& operator=(const CElementSchema&) = delete;

    // The construction protocol: with a stream, ReadData then ConstruireRep2D(nullptr);
    // without one, InitialisationParDefaut, then ConstruireRep2D(nullptr) unless the
    // element is a block (a block draws itself once its literals exist).
    void Construire(CObjectStream* stream);
    template <typename T>
    static std::shared_ptr<T> Nouveau(CObjectStream* stream = nullptr) {
        auto e = std::make_shared<T>();
        e->Construire(stream);
        return e;
    }

    int32_t ID() const { return pID; }
    bool insere() const { return pInsere; }
    void SetInsere(bool v);
    bool selectionne() const { return pSelectionne; }
    void SetSelectionne(bool v);
    int32_t echelle() const { return pEchelle; }
    void SetEchelleValeur(int32_t v);

    platform::Color couleur = kGris;

    // IStreamObject.
    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;
    std::string GetClassID() const override;

    // Draws the element into the group, or into rep2D when the group is nullptr.
    virtual void ConstruireRep2D(platform::Group2D* groupe);
    // Turns the element; an element may rewrite the angle it is given.
    virtual void Rotation(CAngle& angle);
    virtual void Permutation();
    virtual std::shared_ptr<platform::Group2D> GetRep2D() const;
    virtual void ViderRep2D(platform::Group2D* groupe);
    virtual std::shared_ptr<CRectangle> GetCadre(bool avecTexte) const;
    virtual void DeplacerALaPosition(const CPosition& p);
    virtual void DeplacerDe(const CPosition& d);
    virtual std::shared_ptr<platform::Group2D> CopieRep2D();
    virtual void InitialisationParDefaut();
    virtual void ChangementNormeSchema();
    virtual void SetEchelle(int32_t e);
    virtual std::string Nomenclature() const;
    virtual bool ChangementProprietes(const std::string& texte, CSchema& schema, bool& representationModifiee,
                                      bool& nomenclatureModifiee, bool& valeurModifiee);
    virtual void TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const;
    virtual std::string TexteProprietes() const;
    virtual void ReconstruireSchema();

    // Whether the element read from a record has a shape it may take on the schematic:
    // every position and size it stores within kLimiteCoordonnee. Construire asks it
    // before the first drawing and puts the stream in error when it answers false.
    virtual bool EnregistrementAcceptable() const { return true; }

    // The last element ID given in this process.
    static int32_t DernierID() { return nouvelID.load(); }

protected:
    // The group a drawing goes into (the one given, else rep2D), emptied first;
    // nullptr when there is none.
    platform::Group2D* GroupeDeDessin(platform::Group2D* groupe);
    // Appends a line segment in the element's colour.
    void AjouterTrait(platform::Group2D& g, double x1, double y1, double x2, double y2) const;

    // The coordinates a record may hold, in grid steps: a hundred times the drawing area
    // each way. Elements only ever stand on the 100 × 70 grid; a record beyond this bound
    // is damaged, and its moves and frames could not be computed in 32 bits. Offsets kept
    // from the anchor (signs, arrows, texts) have the same bound, so that an anchor plus
    // an offset, times the largest grid step, stays far inside 32 bits.
    static constexpr int32_t kLimiteCoordonnee = 10000;
    static bool CoordonneesAcceptables(const CPosition& p);
    static bool CoordonneesAcceptables(const CRectangle& r);

    // True for blocks, whose first drawing waits for their literals.
    virtual bool EstUnBloc() const { return false; }

    int32_t pID = 0;
    bool pSelectionne = false;
    bool pInsere = false;
    std::shared_ptr<platform::Group2D> rep2D;
    int32_t pEchelle = 12;

private:
    // Elements are made on the window's thread and on others (a computation's copy of
    // a circuit): each ID is taken whole, so no two elements share one.
    static std::atomic<int32_t> nouvelID;
};

using CElementSchemaPtr = std::shared_ptr<CElementSchema>;
