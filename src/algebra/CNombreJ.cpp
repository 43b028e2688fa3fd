/*
 * Sets up the literal j, counting before the check so the first construction sees 1.
 */
#include "algebra/CNombreJ.h"

#include "core/CAssertion.h"

int32_t CNombreJ::nbInstances = 0;

CNombreJ::CNombreJ() {
    ++nbInstances;
    CAssertion::CodeCorrect(nbInstances == 1, "2010071");
    notation = std::string("j");
}
