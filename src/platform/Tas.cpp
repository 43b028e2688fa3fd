#include "platform/Tas.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void ReglerTas() {
#if defined(__GLIBC__)
    mallopt(M_TOP_PAD, static_cast<int>(kMargeTas));
#endif
}

} // namespace platform
