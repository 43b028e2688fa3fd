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

bool RendreMemoireLibre() {
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    // A few margins of free memory are kept: the next solve takes them back at once.
    const struct mallinfo2 m = mallinfo2();
    if (m.fordblks <= 4 * kMargeTas) return false;
    return malloc_trim(kMargeTas) != 0;
#else
    return false;
#endif
}

} // namespace platform
