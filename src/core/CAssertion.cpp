/*
 * Routes failed checks to platform::Fatal with their code; TexteErreur only builds the message and
 * stops nothing.
 */
#include "core/CAssertion.h"

#include "platform/Fatal.h"

void CAssertion::CodeCorrect(bool condition, const std::string& code) {
    if (!condition) Echec(code);
}

std::string CAssertion::TexteErreur(const std::string& code) {
    return std::string("Sorry, an error occurred, the application must quit.") + "\n" + "Error" + " : " + code;
}

void CAssertion::Echec(const std::string& code) { platform::Fatal(code); }
