/*
 * Fills, copies and clears the values of an axis definition. Copie goes through RecopierDonneesDe,
 * so a new field must be added there to reach either kind of copy. Default limits depend on unite
 * and grandeur, which must be set first.
 */
#include "graphs/CDonneesAxe.h"

#include "core/CAssertion.h"
#include "core/ConstantesApp.h"
#include "platform/Texte.h"

std::shared_ptr<CDonneesAxe> CDonneesAxe::Copie() const {
    auto c = std::make_shared<CDonneesAxe>();
    CAssertion::ObjetExistant(c, CodeAssertion::kCreation);
    c->RecopierDonneesDe(*this);
    return c;
}

void CDonneesAxe::SetValeurLimitesParDefaut() {
    using platform::TexteEgal;
    // Kept when no unit below matches.
    double a = 0, b = 1;
    // The comma binds loosest, so b is set whichever way the condition goes: grandeur 31 gives 0
    // to 20, grandeur 1 gives -20 to 20.
    if (TexteEgal(unite, "V")) a = (grandeur == 31 || grandeur == 32 || grandeur == 33) ? 0 : -20, b = 20;
    else if (TexteEgal(unite, "A")) a = (grandeur == 29 || grandeur == 30) ? 0 : -0.02, b = 0.02;
    else if (TexteEgal(unite, ConstantesApp::gOhm)) a = 0, b = 10000;
    else if (TexteEgal(unite, "S")) a = 0, b = 10;
    else if (TexteEgal(unite, "W")) a = -1, b = 1;
    else if (TexteEgal(unite, "Hz")) a = 0, b = 1000;
    else if (TexteEgal(unite, "rad/s")) a = 0, b = 5000;
    else if (TexteEgal(unite, "rad")) a = -ConstantesApp::gPi, b = ConstantesApp::gPi;
    else if (TexteEgal(unite, "°")) a = -180, b = 180;
    else if (TexteEgal(unite, "F")) a = 0, b = 0.00001;
    else if (TexteEgal(unite, "H")) a = 0, b = 1;
    valeurMinimum = a;
    valeurMaximum = b;
}

void CDonneesAxe::RecopierDonneesDe(const CDonneesAxe& autre) {
    grandeur = autre.grandeur;
    notation = autre.notation;
    typeAxe = autre.typeAxe;
    unite = autre.unite;
    valeurMaximum = autre.valeurMaximum;
    valeurMinimum = autre.valeurMinimum;
}

void CDonneesAxe::Reset() {
    grandeur = 0;
    notation.clear();
    unite.clear();
    // Equal limits leave an empty range until new ones are set.
    valeurMinimum = 0;
    valeurMaximum = 0;
}
