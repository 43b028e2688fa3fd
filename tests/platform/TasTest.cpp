// The heap policy: a burst of small blocks made and freed leaves the heap its margin
// of free memory, ready for the next burst, instead of giving it back to the system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/Tas.h"

// The address sanitizer brings its own allocator, which the setting does not reach.
#if defined(__SANITIZE_ADDRESS__)
#define ZANDRUP_TAS_GLIBC 0
#elif defined(__GLIBC__)
#define ZANDRUP_TAS_GLIBC 1
#else
#define ZANDRUP_TAS_GLIBC 0
#endif

TEST(Tas, FreedMemoryStaysAtTheHeapsTop) {
#if ZANDRUP_TAS_GLIBC
    platform::ReglerTas();
    {
        // 8 MB in blocks of 200 bytes, each written to (pages taken from the system).
        std::vector<std::unique_ptr<char[]>> blocs(40000);
        for (auto& b : blocs) {
            b.reset(new char[200]);
            b[0] = 1;
            b[199] = 2;
        }
        EXPECT_EQ(blocs.back()[199], 2);
    }
    // All freed: the top of the main heap keeps at least half the margin.
    const struct mallinfo2 m = mallinfo2();
    EXPECT_GE(m.keepcost, platform::kMargeTas / 2);
    EXPECT_LE(m.keepcost, platform::kMargeTas + (std::size_t{1} << 20));
#else
    GTEST_SKIP() << "no glibc heap here";
#endif
}
