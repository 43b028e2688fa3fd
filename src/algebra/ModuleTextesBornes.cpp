/*
 * Keeps a per-thread term bound that Borne sets and puts back in scope order, and turns the
 * exception thrown by VerifierSomme into an empty text.
 */
#include "algebra/ModuleTextesBornes.h"

namespace ModuleTextesBornes {

namespace {
thread_local int tTermesAuPlus = 0;
} // namespace

int TermesAuPlus() { return tTermesAuPlus; }

void VerifierSomme(long long termes) {
    if (tTermesAuPlus > 0 && termes > tTermesAuPlus) throw SommeTropLongue{};
}

Borne::Borne(int termes) : avant_(tTermesAuPlus) { tTermesAuPlus = termes > 0 ? termes : 0; }

Borne::~Borne() { tTermesAuPlus = avant_; }

std::string TexteBorne(int termes, const std::function<std::string()>& ecrire) {
    Borne borne(termes);
    return TexteOuRien(ecrire);
}

std::string TexteOuRien(const std::function<std::string()>& ecrire) {
    try {
        return ecrire();
    } catch (const SommeTropLongue&) {
        return std::string();
    }
}

int TermesAuPlusSurLaLargeur(int largeur, int largeurSigne) {
    // With largeur 100 and largeurSigne 30 the result is 129 / 30 = 4, since a fifth term brings
    // four signs, 120 pixels.
    if (largeur <= 0 || largeurSigne <= 0) return 0;
    // (n - 1) signs of largeurSigne reach largeur from n = ceil(largeur / largeurSigne) + 1.
    return (largeur + largeurSigne - 1) / largeurSigne;
}

} // namespace ModuleTextesBornes
