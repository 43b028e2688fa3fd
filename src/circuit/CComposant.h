#pragma once
// A block that takes part in the electrical analysis: it builds its dipole models,
// stamps them with its element ID and keeps their IDs, tells which model end each of
// its terminals is connected to, and declares its states.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "circuit/CBloc.h"
#include "circuit/CDipoleModele.h"

// The regime of a circuit: direct current or sinusoidal steady state.
namespace CodeRegime {
inline constexpr int32_t DC = 0;
inline constexpr int32_t AC = 1;
}

class CComposant : public CBloc {
public:
    // The regime shared by every component, set by each schema's constructor.
    static inline int32_t regime = CodeRegime::DC;
    // Sets the components' regime from the schema's class.
    static void NouveauRegime(const CSchema& schema);

    CComposant() = default;
    ~CComposant() override = default;

    int32_t nombreDeModeles() const { return pNbModeles; }
    // The model IDs of the last modelling, IDmodele[k - 1] for model k.
    const std::vector<int32_t>& IDmodele() const { return pIDmodele; }

    // Builds the models and records their IDs; the caller owns the models.
    virtual std::vector<CDipoleModelePtr> Modelisation();
    // The component's models, in order; none for the base class.
    virtual std::vector<CDipoleModelePtr> ConstruireModele();
    // Appends, for the terminal, the IDs of the models connected there and their end numbers.
    virtual void IDModeleConnecteEn(int32_t idBorne, std::vector<int32_t>& idModeles,
                                    std::vector<int32_t>& extremites) const;
    virtual int NombreEtatsPossibles() const;
    virtual std::string TexteEtat(int etat) const;
    virtual std::string GetNom() const;

protected:
    // ---- shared by the two-terminal components
    // Terminals (−3, 0) and (3, 0), frame (−3, −2, 6, 3), inner rectangle (−2, −2, 4, 3)
    // and text point (0, −1), after the block's defaults.
    void InitialisationDeuxBornes();
    // A quarter turn about the anchor. A standing component (orientation 1) turns back
    // by three quarter turns, written into the angle, so that it only ever alternates
    // between lying and standing and a turn by minus the rewritten angle undoes it.
    void RotationDeuxBornes(CAngle& angle);
    // Text point and alignment of the orientation: lying (0, −1) centred, standing
    // (1, 0) beginning at the point.
    void PlacerTexteSelonOrientation();
    // ---- property edits: every field is checked before any is applied
    // One literal of an edited line: the notation typed for it and, when the line shows
    // its value, the value text (number, TAB, prefixed unit).
    struct ChampLitteral {
        std::shared_ptr<CLitteral>* litteral = nullptr;  // the component's own field
        std::string notation;
        bool valeurEditee = false;
        std::string texteValeur;
        bool valeurDuModule = false;  // the value shown is a complex literal's modulus
        // Set by VerifierChamps.
        bool renommer = false;  // the notation differs (letter case ignored)
        bool rejoint = false;   // ... and names a literal in use, which it will share
        bool change = false;    // the value read differs from the value held
        double valeur = 0.0;
    };
    // Checks the fields without changing anything: each rename must be accepted by the
    // literal table (its refusal shown), no two onto one notation; each value read
    // against the literal held before the edit must be acceptable when it differs (the
    // refusal shown). A literal renamed onto a notation in use joins that literal and
    // takes its value, so its value text must leave the value as it was.
    static bool VerifierChamps(CSchema& schema, std::vector<ChampLitteral>& champs);
    // Applies checked fields: the renames, then the values; `plusieursElementsModifies`
    // when a changed value is shared.
    static bool AppliquerChamps(CSchema& schema, std::vector<ChampLitteral>& champs,
                                bool& plusieursElementsModifies, bool& valeurNumeriqueModifiee);
    // Of the differences that a checked text makes after the header's rename (field by
    // field, each notation before its value), keeps only the first: an edit from the
    // list changes one cell, and a text that differs in several places applies the
    // first difference found. Every field has been checked all the same.
    static void PremierChangementSeul(std::vector<ChampLitteral>& champs);
    // The value the field's literal will hold once applied.
    static double ValeurFinale(const CSchema& schema, const ChampLitteral& champ);
    // The literal that holds the value a field shows.
    static CLitteral& PorteurValeur(CLitteral& l, bool module);
    // The edit of a component whose line is its header and the value text of its literal
    // (value, prefix and unit): at least 5 fields; the notation and the value are both
    // checked before either is applied, so that a refused edit changes nothing.
    bool ChangementProprietesValeur(const std::string& texte, CSchema& schema, bool& notationModifiee,
                                    bool& miseAJourComplete, bool& valeurModifiee);
    // Renames the literal held in `l` through the schema (a check has accepted it).
    static bool Renommer(CSchema& schema, std::shared_ptr<CLitteral>& l, const std::string& nouvelle);
    // Reads an edited value text for the literal's kind, over the text the line shows
    // for its value: a text left as shown is the held value (no change), the number as
    // shown with another unit prefix the held value scaled. False, with the value
    // check's message shown as a caution, when it gives another value that the check
    // refuses; otherwise true, with `change` telling whether the value read differs from
    // the literal's. Nothing is changed.
    static bool ValeurEditeeAcceptable(const CLitteral& litteral, const std::string& texteValeur,
                                       double& valeur, bool& change);

private:
    std::vector<int32_t> pIDmodele;
    int32_t pNbModeles = 0;
};
