#pragma once
// What is known of one quantity of a circuit (a branch current or voltage, or a sum
// of them around a node or a mesh) in one combination of component states, before
// any equation is solved: a constant value (in AC its modulus), strict lower and
// upper limits (DC only) and a constant phase (AC only), each marked when it depends
// on the user's parameter values. From these alone the object tells whether the
// quantity can exist: never, always, or for the current values only. Every
// comparison is exact: a limit excludes its own value.
#include <cstdint>
#include <memory>

#include "analysis/CCaracteristiqueGrandeur.h"

class CProprietesGrandeur;
using CProprietesGrandeurPtr = std::shared_ptr<CProprietesGrandeur>;

class CProprietesGrandeur {
public:
    // Nothing known: always verified and verified for the current values.
    CProprietesGrandeur() = default;

    // The setters: each records one more fact (see the .cpp for the rules).
    void valeurConstante(double v);
    void valeurConstanteParametree(double v);
    void valeurLimiteInferieure(double v);
    void valeurLimiteInferieureParametree(double v);
    void valeurLimiteSuperieure(double v);
    void valeurLimiteSuperieureParametree(double v);
    void phaseConstante(double v);
    void phaseConstanteParametree(double v);

    // The consistency test of the constant against the limits; run by the setters.
    void Actualisation();
    // In place: the properties of the opposite quantity.
    void ProprietesGrandeurOpposee();
    // Neither a constant nor a limit is known (the phase is not considered).
    bool ValeurQuelconque() const;
    // Turns the properties into the equation quantity = 0, and decides it.
    void EquationEgalZero();
    bool EquationToujoursPossible() const;
    bool EquationJamaisPossible() const;
    bool EquationPossiblePourValeursCourantes() const;
    bool ProprietesJamaisVerifiees() const { return jamaisVerifiees; }
    // The properties of k times the quantity (DC; k > 0).
    CProprietesGrandeurPtr ProprietesGrandeurProportionnelle(double k, bool parametre) const;
    // The properties of the quantity times a complex factor of modulus k and argument
    // `dephasage` (AC).
    CProprietesGrandeurPtr ProprietesGrandeurProportionnelle(double k, double dephasage,
                                                             bool parametre) const;
    CProprietesGrandeurPtr Copie() const;
    bool GrandeurNonConstante() const { return constante == nullptr; }

    // The properties of the sum of two quantities.
    static CProprietesGrandeurPtr ProprietesSomme(const CProprietesGrandeur& a,
                                                  const CProprietesGrandeur& b);

    // The regime the properties follow (CodeRegime: 0 DC, 1 AC), set by each solver
    // as it is made.
    static void NouveauRegime(int32_t codeRegime) { regime = codeRegime; }
    static bool RegimeAC() { return regime == 1; }
    static bool RegimeDC() { return regime == 0; }

    std::unique_ptr<CCaracteristiqueGrandeur> constante;
    std::unique_ptr<CCaracteristiqueGrandeur> limiteInf;
    std::unique_ptr<CCaracteristiqueGrandeur> limiteSup;
    bool jamaisVerifiees = false;
    bool toujoursVerifees = true;
    bool verifieesPourValeursCourantes = true;
    bool estUneEquation = false;
    std::unique_ptr<CCaracteristiqueGrandeur> phase;

private:
    void FixerValeur(std::unique_ptr<CCaracteristiqueGrandeur>& cible, double v, bool marque);
    void FixerLimite(std::unique_ptr<CCaracteristiqueGrandeur>& cible, double v, bool marque,
                     bool inferieure);
    void Verdict(bool vrai, bool marque);
    void JamaisVerifiees();

    static inline int32_t regime = 0;
};
