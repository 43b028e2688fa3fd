/*
 * Gives the formula editor its character set and finds the function name that closes a run of
 * letters and digits. Letters, numbers and names are all judged by ModuleExpAlg, so runs are cut
 * by the reader's own rules.
 */
#include "formulas/ModuleFormules2D.h"

#include "algebra/ModuleExpAlg.h"
#include "algebra/ModuleExpAlgAnalyseTexte.h"
#include "core/ConstantesApp.h"
#include "platform/Texte.h"

namespace ModuleFormules2D {

std::string gAlphabet2DStandard() {
    return std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\u00DF\u00B5\u03A9"
                       "0123456789+-*/^=<>() .,\"") +
           ConstantesApp::gOmega + ConstantesApp::gPhi + "\u00B0[]" + ConstantesApp::gCaracterePi +
           ConstantesApp::gCaractereFlecheDroite + "\u221E";
}

namespace {
bool EstLettreLue(char32_t c) { return ModuleExpAlg::EstUneLettre(platform::EncodeUtf8(c)); }
bool EstChiffreLu(char32_t c) { return c >= U'0' && c <= U'9'; }
} // namespace

bool gDansUnMot(char32_t c) { return EstChiffreLu(c) || EstLettreLue(c); }

int32_t gDebutFonctionFinale(const std::vector<char32_t>& mot) {
    const size_t n = mot.size();
    size_t p = 0;
    while (p < n) {
        if (EstLettreLue(mot[p])) {
            // A name goes on over letters and digits to the end of the run.
            int32_t code = 0;
            const std::vector<char32_t> nom(mot.begin() + static_cast<std::ptrdiff_t>(p), mot.end());
            return ModuleExpAlg::EstUneFonction(platform::FromCodePoints(nom), code) ? static_cast<int32_t>(p) : -1;
        }
        if (!EstChiffreLu(mot[p])) return -1;
        // A number, by the reader's states (an e after digits begins its exponent).
        int etat = 1;
        // An answer of 0 ends the number and leaves p on the character after it: for 2ln the scan
        // stops at p = 1 and the outer loop takes ln as a name.
        for (; p < n; ++p) {
            const int suivant = ModuleExpAlg::gEtatNombreSuivant(etat, mot[p]);
            if (suivant == -1) return -1;
            if (suivant == 0) break;
            etat = suivant;
        }
    }
    // Reached by an empty run or by one that ends in a number, such as 12.
    return -1;
}

} // namespace ModuleFormules2D
