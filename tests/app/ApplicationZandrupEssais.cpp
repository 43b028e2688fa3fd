// The window tests run under the program's own application: a refused allocation, an
// exception that an event's handler lets go, reach AppZandrup::notify as in the program.
#include "common/TestSupport.h"
#include "app/AppZandrup.h"

namespace {

const bool kInstallee = [] {
    testsupport::fabriqueApplication = [](int& argc, char** argv) -> QApplication* {
        return new AppZandrup(argc, argv);
    };
    return true;
}();

} // namespace
