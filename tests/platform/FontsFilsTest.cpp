// Text measures asked on a thread other than the application's: the same measures as
// on the application's thread, from fonts of that thread's own, which end with the
// thread (the sanitizer's leak check sees none left behind).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/Fonts.h"

using platform::FontSpec;

TEST(FontsFils, AnotherThreadMeasuresAsTheMainOneAndKeepsNothing) {
    const std::vector<FontSpec> polices = {{"Arial", 12.0}, {"Arial", 17.0, true}, {"System", 11.0, false, true}};
    std::vector<double> principal, fil;
    for (const auto& p : polices) principal.push_back(platform::StringWidth("Thevenin R1", p));
    for (int k = 0; k < 3; ++k) {
        fil.clear();
        std::thread t([&] {
            for (const auto& p : polices) fil.push_back(platform::StringWidth("Thevenin R1", p));
        });
        t.join();
        EXPECT_EQ(fil, principal);
    }
}
