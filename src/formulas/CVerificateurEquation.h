#pragma once
// The equation checker instrument: it judges an equation typed by the student
// against the running circuit and answers with one verdict. A check claims the
// algebra engine over the circuit's literals for its whole length (construction,
// tests, error analysis) and releases it on every outcome. A text that is no single
// equality with its brackets paired is refused before its sides are read, and a side
// that the engine refuses without a message of its own gets a reason read in its text:
// no refusal is left without its reason. A long check runs behind the waiting window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CInstrument.h"

class CCircuit;
class CEquation;
class IConteneurInstrument;
struct CCorrection;

// What the checker asks of its panel besides what every panel offers.
class IConteneurEquation {
public:
    virtual IConteneurInstrument* Interface() = 0;
    // Editing enabled, with the notations an equation may use.
    virtual void Activation(const std::vector<std::string>& notations) = 0;
    virtual void Desactivation() = 0;
    // A quantity of the circuit was renamed: the equation being typed names the new
    // notation.
    virtual void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) = 0;

protected:
    ~IConteneurEquation() = default;
};

class CVerificateurEquation : public CInstrument {
public:
    CVerificateurEquation(std::shared_ptr<CCircuit> circuit, bool afficherResultat);

    CConteneurInstrument* NouveauConteneur() override;
    void Actualisation() override;
    // The equation typed follows the rename, and the menu of notations is read again.
    void NotationModifiee(const std::string& ancienne, const std::string& nouvelle) override;
    std::string GetClassID() const override { return "CVerificateurEquation"; }
    bool EstUnInstrumentDeMesure() const override { return true; }
    void ConteneurFerme() override;

    bool ModeAffichageResultat() const { return resultatAffiche; }
    std::vector<std::string> NotationsGrandeurs() const;
    std::vector<std::string> NotationsGrandeursComplexes() const;
    // The verdict of one equation; nullptr while the circuit is off.
    std::shared_ptr<CCorrection> VerificationEquation(const std::string& texte);
    void VerifierEquation(const std::string& texte, CCorrection& correction);
    bool ConstructionEquation(const std::string& texteGauche, const std::string& texteDroite,
                              std::unique_ptr<CEquation>& equation, CCorrection& correction);

    // True while a check runs (it yields to the event loop).
    bool VerificationEnCours() const { return verificationEnCours; }
    const std::shared_ptr<CCircuit>& Circuit() const { return circuit; }

    // A check that reads result fractions of this many terms or more (those of the
    // quantities its text names, and of those the definitions it names read), or that
    // multiplies readings whose terms' product reaches the second bound (the exact
    // difference multiplies them out), runs on the resolution thread, behind the
    // waiting window and its Stop; a stopped check gives the blank verdict.
    static inline int64_t termesVerificationEnTache = 20000;
    static inline int64_t produitVerificationEnTache = 2000000;

    // The panel maker, installed by the interface layer.
    static std::function<IConteneurEquation*(CVerificateurEquation&)> fabriqueConteneur;

protected:
    // What a check of the text reads of the result fractions: the terms of the
    // quantities it names and of the quantities that the definitions it names read, in
    // all, and the product of the two largest readings' terms, which the exact
    // difference may multiply out (the largest squared when it is the only one and the
    // text multiplies, divides or raises to a power). Read from the lexer's tokens of
    // the text's parts between its "=" signs; what it does not read counts nothing (the
    // check refuses it at once). Told on the window's thread before the check is sent
    // anywhere: a result fraction whose forms are still to be made is counted by its
    // exact fraction, and no form is made. Inside the engine's claim.
    struct TermesLus {
        int64_t somme = 0;
        int64_t produit = 0;
    };
    static TermesLus TermesDeLaVerification(const std::string& texte);

private:
    bool resultatAffiche = true;
    std::shared_ptr<CCircuit> circuit;
    IConteneurEquation* panneau = nullptr;
    bool verificationEnCours = false;
};
