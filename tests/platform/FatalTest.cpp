// The one reaction to a failed internal check: while a FatalThrown lives on a thread, a
// failed check there is thrown to that thread's own code and the handler is not
// called (on that thread only, and no longer once it has gone); an exception that
// nothing caught is, once FatalOnTerminate is set, a failed check with its code: the
// handler is called with it, then the process ends with the failure's exit code.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "platform/Fatal.h"

namespace {

// The handler of the test program, put back at the end.
class Gestionnaire {
public:
    Gestionnaire()
        : avant_(platform::SetFatalHandler([this](const std::string& code) {
              codes.push_back(code);
              throw std::runtime_error("handled " + code);
          })) {}
    ~Gestionnaire() { platform::SetFatalHandler(avant_); }
    std::vector<std::string> codes;

private:
    platform::FatalHandler avant_;
};

} // namespace

TEST(Fatal, AFailedCheckUnderAFatalThrownIsThrownToTheThreadsOwnCode) {
    Gestionnaire g;
    {
        platform::FatalThrown controles;
        EXPECT_THROW(platform::Fatal("3012264"), platform::CheckThrown);
        {
            platform::FatalThrown interieur;
            EXPECT_THROW(platform::Fatal("3012264"), platform::CheckThrown);
        }
        // Still under the outer one.
        EXPECT_THROW(platform::Fatal("3012264"), platform::CheckThrown);
        // Another thread has its handler as before.
        std::thread autre([] { EXPECT_THROW(platform::Fatal("3012265"), std::runtime_error); });
        autre.join();
        EXPECT_EQ(g.codes, std::vector<std::string>{"3012265"});
    }
    EXPECT_THROW(platform::Fatal("3012266"), std::runtime_error);
    EXPECT_EQ(g.codes, (std::vector<std::string>{"3012265", "3012266"}));
}

TEST(Fatal, AnExceptionThatNothingCaughtCallsTheHandlerWithTheCodeThenEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool surUnAutreFil : {false, true}) {
        SCOPED_TRACE(surUnAutreFil ? "another thread" : "this thread");
        EXPECT_EXIT(
            {
                platform::SetFatalHandler([](const std::string& code) {
                    const std::string dit = "handler: " + code + "\n";
                    const ssize_t ecrit = ::write(STDERR_FILENO, dit.data(), dit.size());
                    (void)ecrit;
                });
                platform::FatalOnTerminate("0411051");
                auto lancer = [] { throw std::runtime_error("nobody catches this"); };
                if (surUnAutreFil) {
                    std::thread autre(lancer);
                    autre.join();
                } else {
                    // A function that may not throw lets nothing out.
                    [lancer]() noexcept { lancer(); }();
                }
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(1), "handler: 0411051\nFatal error: 0411051");
    }
}
