#pragma once
// The result record of the equivalent-dipole instrument in the DC regime: the
// Thevenin/Norton model of the circuit seen from two poles. It holds the three model
// elements (Eeq, Ieq, Req) as constant literals with their result fractions and
// values, the kind of model found, the bookkeeping of the test source mounted in the
// working copy, the two pole names, and the flags telling the drawing to reverse a
// source whose sign was changed so that its value shows non-negative.
//
// The record is not stored in files and is not part of the circuit's literal table.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Group2D.h"

class CBloc;
class CCadre;
class CLitteral;
class CSchema;

// TypeModeleBipolaire.
namespace TypeModeleBipolaire {
inline constexpr int32_t kNonDetermine = 0;
inline constexpr int32_t kCourtCircuit = 1;
inline constexpr int32_t kCircuitOuvert = 2;
inline constexpr int32_t kResistanceSeule = 3;
inline constexpr int32_t kSourceTensionSeule = 4;
inline constexpr int32_t kSourceCourantSeule = 5;
inline constexpr int32_t kSourceEtResistance = 6;
} // namespace TypeModeleBipolaire

class CModeleBipolaire {
public:
    // The three literals take notations the schema does not use ("Eeq", "Eeq1" ...).
    explicit CModeleBipolaire(const CSchema& schema);
    virtual ~CModeleBipolaire();
    CModeleBipolaire(const CModeleBipolaire&) = delete;
    CModeleBipolaire& operator=(const CModeleBipolaire&) = delete;

    virtual void Reset();
    virtual std::string Listing() const;
    // Evaluates the elements from their fractions and keeps the source values
    // non-negative (nothing while the model is not correct). An element whose fraction
    // meets a denominator of value 0 (an impedance a controlled source makes infinite)
    // has no value: it is not a number, and its value line gives the engine's message.
    virtual void CalculValeursNumeriquesDesElements();
    // The drawing of the equivalent circuit: empty while not correct, else one child.
    virtual platform::Group2DPtr SchemaEquivalent2D(bool formeThevenin, bool pole1AGauche) const;
    virtual std::shared_ptr<CCadre> CadreSchemaEquivalent() const;
    // The formula and value lines from index 1 (index 0 holds an empty text).
    virtual std::vector<std::string> TexteDesFormulesEtValeurs(bool formeThevenin) const;
    // Rebinds the fractions to the literals of the same notations in the schema.
    virtual void RemplacerLitteraux(CSchema& schema);

    // The formula texts of every element that the model's type shows in that form,
    // written now (under the bound of the forms' texts in force on this thread,
    // CFormePolynomiale::TexteBorne), for TexteDesFormulesEtValeurs to take them while
    // the same bound holds and nothing that they are written from changes: a reset, a
    // new evaluation of the values (which may change a sign, or the sign a modulus text
    // is written with), a rebinding or OublierTextes forgets them. So the document's
    // texts can be written where the model is computed, on the resolution thread, with
    // the algebra engine held as the document holds it.
    void PreparerTextes(bool formeThevenin);
    // Forgets them (a renamed notation, a changed preference).
    void OublierTextes();

    bool correct = false;
    int32_t IDsourceMontee = 0;
    int32_t IDmodeleSource = 0;
    std::string notationSource;
    int32_t typeModele = TypeModeleBipolaire::kNonDetermine;
    // Eeq, Ieq and Req; never created by the AC record (nullptr there).
    std::shared_ptr<CLitteral> fem;
    std::shared_ptr<CLitteral> intensiteCourtCircuit;
    std::shared_ptr<CLitteral> resistance;
    // Entries 1 and 2 used.
    std::vector<std::string> nomPole = std::vector<std::string>(3);
    bool sourceTensionModelePermutee = false;
    bool sourceCourantModelePermutee = false;
    bool fonctionnementLineaireAOImpossible = false;

    // The first free notation among base, base1, base2 ... in the schema.
    static std::string NotationLibre(const CSchema& schema, const std::string& base);

    // The engine's message for an element whose value the last evaluation could not
    // give, empty for one that has its value.
    std::string DiagnosticValeur(const CLitteral* element) const;

protected:
    // For the AC record, which makes its own literals.
    CModeleBipolaire();
    // The common part of both records' Reset (everything but the literals).
    void ResetChamps();
    // The drawing shared by both regimes: the makers give, on demand, the model's
    // voltage source, current source and resistor, each in its default state and
    // already holding its literal.
    using Fabrique = std::function<std::shared_ptr<CBloc>()>;
    platform::Group2DPtr Dessin(bool formeThevenin, bool pole1AGauche, const Fabrique& sourceTension,
                                const Fabrique& sourceCourant, const Fabrique& resistanceModele) const;
    // The elements without value at the last evaluation, with the engine's message.
    std::vector<std::pair<const CLitteral*, std::string>> diagnostics;
    // The formula texts of an element as its record writes them (for the DC record,
    // "notation = fraction"; for the AC one, the complex formula and the modulus
    // formula): those prepared when the bound in force is the one they were written
    // under, else written now.
    std::vector<std::string> TextesFormules(const CLitteral& element) const;
    // The same written now.
    virtual std::vector<std::string> EcrireTextesFormules(const CLitteral& element) const;
    // The elements whose texts the type shows in that form.
    virtual std::vector<const CLitteral*> ElementsMontres(bool formeThevenin) const;

private:
    struct TextesPrepares {
        const CLitteral* element;
        std::vector<std::string> textes;
    };
    std::vector<TextesPrepares> textesPrepares_;
    std::size_t borneTextesPrepares_ = 0;
};
