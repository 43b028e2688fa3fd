#pragma once
// A check run in a child process, so that a fatal path of the program (an internal
// check, an abort) would end only the child: `fautes` runs there and returns what it
// found wrong, empty when nothing; the test fails, with that text, unless the child
// ends normally with nothing wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace processus_enfant {

inline void SansFaute(const std::function<std::string()>& fautes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string faux = fautes();
            std::fprintf(stderr, "%s", faux.c_str());
            std::fflush(stderr);
            std::_Exit(faux.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace processus_enfant
