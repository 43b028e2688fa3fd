#pragma once
// A schematic element with a body on the grid: an anchor, a frame, an inner area that
// nothing else may occupy, numbered terminals, a quarter-turn orientation, a swap
// flag and one quantity (its literal) whose notation is drawn beside it. Every
// component, the labels, the ground and the test block derive from it. The block
// itself draws, turns and swaps nothing: its subclasses do.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circuit/CBorneBloc.h"
#include "circuit/CElementSchema.h"
#include "platform/Dictionary.h"

class CStyleTexte2D;

class CBloc : public CElementSchema {
public:
    CBloc() = default;
    ~CBloc() override = default;

    // IStreamObject: the block record after the element section.
    void ReadData(CObjectStream& stream) override;
    void WriteData(CObjectStream& stream) const override;

    void Rotation(CAngle& angle) override;
    void Permutation() override;
    // The frame in grid steps, widened horizontally to the literal's text on request.
    std::shared_ptr<CRectangle> GetCadre(bool avecTexte) const override;
    void DeplacerALaPosition(const CPosition& p) override;
    void DeplacerDe(const CPosition& d) override;
    void InitialisationParDefaut() override;
    void SetEchelle(int32_t e) override;
    std::string Nomenclature() const override;
    bool ChangementProprietes(const std::string& texte, CSchema& schema, bool& representationModifiee,
                              bool& nomenclatureModifiee, bool& valeurModifiee) override;
    void TestLitterauxUtilises(std::vector<std::shared_ptr<CLitteral>>& litteraux) const override;
    // A block read from a record keeps its anchor, frame, inner rectangle, terminals and
    // text position within the coordinates a record may hold.
    bool EnregistrementAcceptable() const override;

    virtual int NombreDeBornes() const;
    virtual std::shared_ptr<CRectangle> GetRectInterne() const;
    // A copy of terminal n (from 1), or nullptr.
    virtual CBorneBlocPtr GetBorne(int n) const;
    virtual void WriteBornes(CObjectStream* stream) const;
    virtual void ReadBornes(CObjectStream* stream);
    virtual void InitialisationLitterauxParDefaut(CSchema& schema);
    virtual void AjouterLitterauxDansSchema(CSchema& schema);
    virtual void RetirerLitterauxDuSchema(CSchema& schema);
    // The stored literal itself (nullptr when there is none).
    virtual std::shared_ptr<CLitteral> GetLitteral() const;
    virtual void SetLitteral(const std::shared_ptr<CLitteral>& l);
    virtual std::string EnTetePropriete() const;
    virtual bool VerificationEnTeteProprietes(const std::string& texte, CSchema& schema);
    virtual CPositionPtr GetAncrage() const;
    // A copy of the lowest-numbered terminal at the position, or nullptr.
    virtual CBorneBlocPtr GetBorneDePosition(const CPosition& p) const;
    // Appends one dot per terminal when the terminal-dot preference is on.
    virtual void DessinerBornes2D(platform::Group2D& groupe) const;
    // The notations of the block's literals, counted from index 0.
    virtual std::vector<std::string> NotationsUtilisees() const;
    // Renames the literal through a map from old to new notations (block not inserted).
    virtual void MiseAJourNotations(const platform::Dictionary<std::string>& table);
    // Whether the block may stand in a schema of the regime (CodeRegime): a class that
    // belongs to one regime only is refused by the other's schema.
    virtual bool AdmisDansLeRegime(int32_t regime) const { (void)regime; return true; }
    // Brings what the block shows of its literal's value in step with it (a source's
    // poles follow the sign of its value, whoever changed it); true when it changed.
    virtual bool AccorderAuLitteral() { return false; }
    // A literal of the schema was renamed (or, with "?", left the schema): a block that
    // refers to it by notation follows; true when the block changed.
    virtual bool RenommerNotationCommande(const std::string& ancienne, const std::string& nouvelle) {
        (void)ancienne; (void)nouvelle;
        return false;
    }

    // Read access for drawing code and tests.
    bool EstPermute() const { return permute; }
    const CAngle& GetPositionAngulaire() const { return *positionAngulaire; }
    const CPosition& GetPositionTexteLitteral() const { return *positionTexteLitteral; }
    const CStyleTexte2D& GetStyleTexte() const { return *styleTexte; }

protected:
    bool EstUnBloc() const override { return true; }
    // Appends a new terminal at (x, y) for this block and checks it exists.
    void AjouterBorne(int32_t x, int32_t y);

    std::shared_ptr<CRectangle> cadre;
    std::shared_ptr<CRectangle> rectInterne;
    CPositionPtr ancrage;
    std::shared_ptr<CAngle> positionAngulaire;
    std::vector<CBorneBlocPtr> borne;   // terminal n is borne[n - 1]
    bool permute = false;
    std::shared_ptr<CLitteral> litteral;
    CPositionPtr positionTexteLitteral;
    std::shared_ptr<CStyleTexte2D> styleTexte;
};

using CBlocPtr = std::shared_ptr<CBloc>;
