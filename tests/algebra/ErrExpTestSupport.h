#pragma once
// The engine's error protocol in one call: errExp is given its starting code (1, no
// error, unless the test says otherwise), the operation runs, and the code it leaves
// is read back.
#include <utility>

#include "algebra/ModuleExpAlg.h"

namespace testsupport {

template <class Operation>
CodeErreurExpAlg ErrExpApres(Operation&& operation, CodeErreurExpAlg depart = 1) {
    ModuleExpAlg::errExp = depart;
    std::forward<Operation>(operation)();
    return ModuleExpAlg::errExp;
}

} // namespace testsupport
