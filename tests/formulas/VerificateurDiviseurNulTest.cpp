// The equation checker on a circuit whose quantities a student can divide by while they
// are 0 whatever the values: an ammeter in series with a voltmeter, the sum of the
// voltages around a mesh. Each such equation gets the verdict of a division by 0, the
// equations around them keep theirs, and no internal check is reached: a child process
// runs the checks, so that a fatal path would end only the child.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/ProcessusEnfant.h"
#include "CircuitVerifieTestSupport.h"
#include "core/CInstrument.h"
#include "formulas/CCorrection.h"
#include "formulas/CVerificateurEquation.h"

namespace {

class VerificateurDiviseurNul : public verificateur_test::CircuitVerifie {
protected:
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
        CInstrument::ChangementRegime(0);
        verificateur_test::CircuitVerifie::TearDown();
    }

    // What the checks find wrong, empty when every verdict is the expected one.
    std::string Verdicts() {
        // E behind the ammeter I1 and the divider R1, R2 (U1 across R1, U2 across R2);
        // the ammeter I0 in series with the voltmeter U0 across R2.
        Source("E", 12, 1, 0);
        Ampere("I1", 1, 2);
        Resistance("R1", 1000, 2, 3);
        Volt("U1", 2, 3);
        Resistance("R2", 2200, 3, 0);
        Volt("U2", 3, 0);
        Ampere("I0", 3, 4);
        Volt("U0", 4, 0);
        Allumer();
        if (HasFatalFailure()) return "not on";
        CVerificateurEquation verificateur(circuit, true);
        const std::string division = "Error while computing the numerical value of expression. Division by 0";
        struct Cas {
            std::string texte, annotation;
            int32_t code;
        };
        const std::vector<Cas> cas = {
            {"U2/I0 = R2", division, TypeErreurEquation::kDivisionParZero},
            {"R2 = U0/I0", division, TypeErreurEquation::kDivisionParZero},
            {"U1 = R1*I1*I1/I0", division, TypeErreurEquation::kDivisionParZero},
            {"R1*I1/(U1 + U2 - E) = 1", division, TypeErreurEquation::kDivisionParZero},
            {"I1 = E*E/(R1*(R1*I0 + U0 - U2))", division, TypeErreurEquation::kDivisionParZero},
            {"U2*I1/(I0*I0) = R2", division, TypeErreurEquation::kDivisionParZero},
            // A sign flipped by the search must not divide by 0 either: U1 + U2 is E.
            {"E/(U1 + U2 + E) = 1", "Incorrect equation", TypeErreurEquation::kIncorrecte},
            {"U1 + U2 = E", "Correct equation", TypeErreurEquation::kAucune},
            {"I0 = 0", "Correct equation", TypeErreurEquation::kAucune},
            {"U0 = U2", "Correct equation", TypeErreurEquation::kAucune},
            {"R1/R2 = U1/U2", "Correct equation", TypeErreurEquation::kAucune},
        };
        std::string faux;
        for (const Cas& c : cas) {
            auto r = verificateur.VerificationEquation(c.texte);
            if (!r) {
                faux += c.texte + ": no verdict\n";
                continue;
            }
            if (r->annotation != c.annotation || r->typeErreur != c.code)
                faux += c.texte + ": \"" + r->annotation + "\" (" + std::to_string(r->typeErreur) + ")\n";
            if (ModuleExpAlg::utilisationCExpAlgEnCours) faux += c.texte + ": the engine kept\n";
        }
        return faux;
    }
};

} // namespace

TEST_F(VerificateurDiviseurNul, ADivisionByAQuantityThatIsAlwaysZeroGetsItsVerdict) {
    processus_enfant::SansFaute([this] { return Verdicts(); });
}
