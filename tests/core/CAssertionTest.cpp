/*
 * Runs the internal checks on good and bad input and expects silence or an AssertionEchouee that
 * carries the given code, then compares the dialog text built from such a code.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/CAssertion.h"

TEST(CAssertion, PassingChecksDoNothing) {
    auto objet = std::make_shared<int>(1);
    EXPECT_NO_THROW(CAssertion::CodeCorrect(true, "0000001"));
    EXPECT_NO_THROW(CAssertion::ObjetExistant(objet, "0000002"));
}

TEST(CAssertion, FailingChecksReportTheirCode) {
    std::shared_ptr<int> rien;
    struct Cas { std::function<void()> verif; const char* code; };
    // The null object is tried both as an empty shared_ptr and as a raw null pointer.
    for (const Cas& c : {Cas{[] { CAssertion::CodeCorrect(false, "0411051"); }, "0411051"},
                         Cas{[&] { CAssertion::ObjetExistant(rien, "0000002"); }, "0000002"},
                         Cas{[] { CAssertion::ObjetExistant(static_cast<int*>(nullptr), "03020613"); }, "03020613"}}) {
        try {
            c.verif();
            // Reached when the check returns without throwing, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << "no failure for " << c.code;
        } catch (const AssertionEchouee& e) {
            EXPECT_EQ(e.Code(), c.code);
        }
    }
}

TEST(CAssertion, DialogText) {
    EXPECT_EQ(CAssertion::TexteErreur("0000002"),
              "Sorry, an error occurred, the application must quit.\nError : 0000002");
    EXPECT_EQ(CAssertion::TexteErreur("Error in algebraic expression computation"),
              "Sorry, an error occurred, the application must quit.\nError : Error in algebraic expression computation");
}
