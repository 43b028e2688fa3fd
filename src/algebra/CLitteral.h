#pragma once
// A named quantity of a circuit: notation, value, quantity kind, nature, the
// formulas the solver gives it and its unit. Literals are the leaves of expression
// trees and are shared by reference between literal tables, elements and trees.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "algebra/CFormuleDifferee.h"
#include "algebra/CFractionFPDifferee.h"
#include "algebra/ModuleExpAlg.h"
#include "core/IStreamObject.h"

class CExpAlg;
class CFractionFP;
class CSchema;
class CComposant;
class CObjectStream;

class CLitteral : public IStreamObject {
public:
    // An empty literal: every field 0, empty or nil (the subclasses' starting point).
    CLitteral();
    // A literal for a drawing or a text: kind 0, no unit.
    CLitteral(const std::string& notation, double valeur);
    // The default literal of a kind for an element placed in a circuit: a free
    // notation proposed by the circuit, the default value and nature of the kind.
    CLitteral(CodeGrandeur grandeur, const CSchema& schema);
    CLitteral(const std::string& notation, double valeur, CodeGrandeur grandeur,
              NatureLitteral nature);
    // The model-parameter literal of a component ("Vd", "Vl", "Vt", "VsatH", "VsatL").
    CLitteral(const CComposant& composant, CodeGrandeur grandeur);
    // The stream constructor: reads the record's content (nothing with a nil stream).
    explicit CLitteral(CObjectStream* stream);
    ~CLitteral() override;

    CLitteral(const CLitteral&) = delete;
    CLitteral& operator=(const CLitteral&) = delete;

    virtual bool EstUneConstanteNulle() const;
    virtual bool EstUneConstanteNonNulle() const;
    virtual bool EstUneConstantePositive() const;
    virtual bool EstUneConstanteNegative() const;
    std::string GetClassID() const override;
    virtual std::string Listing() const;
    virtual bool PlusieursOccurencesAutorisees() const;
    void ReadData(CObjectStream& stream) override;
    // Whether a notation read from a record is one the program may have written: UTF-8
    // text with no control character.
    static bool NotationLisible(const std::string& notation);
    void WriteData(CObjectStream& stream) const override;
    virtual std::string Propriete() const;
    virtual std::string ProprieteValeur() const;
    virtual void SetUnite();
    virtual void Reset();
    virtual bool EstUnLitteralNumerique() const;
    virtual std::shared_ptr<CLitteral> CopieLitteralCalcule() const;
    virtual void ApplicationNumerique();
    virtual std::string Texte() const;
    virtual std::string NotationMiseEnForme() const;
    virtual std::string TexteValeur() const;
    // Writes the notation; a complex literal also renames its partners.
    virtual void SetNotation(const std::string& n);
    // Moves on at every renaming of any literal: what keeps a formula's text made of
    // notations (a result's texts) tells by it that the text is still the one it made.
    static inline std::atomic<std::uint64_t> generationNotations{0};
    const std::string& Notation() const { return notation; }

    double valeur = 0.0;
    CodeGrandeur grandeur = 0;
    int32_t nbOccurences = 0;
    NatureLitteral nature = 0;
    // Read as the tree's pointer; a solved quantity's tree may be built on its first
    // read (CFormuleDifferee).
    CFormuleDifferee formule;
    int32_t index = 0;
    int32_t ID = 0;
    // Read as the fraction's pointer; a solved quantity's forms may be made on their
    // first read (CFractionFPDifferee).
    CFractionFPDifferee formuleFraction;
    // The result fraction as the engine writes it: formuleFraction, or for a quantity
    // that keeps its result otherwise (an AC reading's exact complex fraction) the
    // engine's fraction of it, made at each call. nullptr without result.
    virtual std::shared_ptr<CFractionFP> FractionResultat() const;
    std::shared_ptr<CExpAlg> formuleDefinition;
    std::string unite;

    // What the circuit layer plugs in, since literals cannot see circuits:
    // the notation the schema's literal table proposes for a new literal of a kind
    // (the schema installs it) ...
    static std::function<std::string(const CSchema& schema, CodeGrandeur grandeur)>
        notationProposeeParSchema;
    // ... and whether a component is of a class or derives from it ("CDiode", "CLED",
    // "CTransistor", "CAmpliOp").
    static std::function<bool(const CComposant& composant, const std::string& classe)>
        composantEstDeClasse;

protected:
    // Written only through SetNotation, so a complex literal's partners follow.
    std::string notation;
    friend class CLitteralComplexe;

    // The significant digits of value texts, from the preferences (3 without them).
    static int32_t ChiffresSignificatifs();
    // The value text of this literal's kind with a given unit ("" for the kind's).
    std::string ValeurEnPropriete(const std::string& uniteTexte) const;
    // Gives the copy made by CopieLitteralCalcule its own copies of this literal's
    // formula (a formula not built yet stays so in the copy, which builds its own tree
    // when read), definition formula and result fraction.
    void CopierFormulesDans(CLitteral& copie) const;
};

using CLitteralPtr = std::shared_ptr<CLitteral>;
