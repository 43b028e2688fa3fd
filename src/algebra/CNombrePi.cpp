/*
 * Sets up pi as a literal carrying its value, once the count shows this is the first instance.
 */
#include "algebra/CNombrePi.h"

#include "core/CAssertion.h"
#include "core/ConstantesApp.h"

int32_t CNombrePi::nbInstances = 0;

CNombrePi::CNombrePi() {
    ++nbInstances;
    CAssertion::CodeCorrect(nbInstances == 1, "1112071");
    notation = ConstantesApp::gCaracterePi;
    valeur = ConstantesApp::gPi;
    nature = 1;
    grandeur = 0;
}
