// The main of every test program: one QApplication on the offscreen platform (the
// program's own where a test program asks for it, testsupport::fabriqueApplication), a
// fatal handler that throws AssertionEchouee so that a failed internal check fails
// the test instead of ending the program, the polynomial library's writings checked
// against their guards, and a guard of the process-wide state around every test. As in the application, a refused allocation in an event's
// handler (a timer or a repaint that a computation's yield lets run) ends at the
// dispatch of that event, and the toolkit's own work (paints, repaints, layouts) is
// dispatched under a guard of the toolkit: a refusal never unwinds through the
// toolkit's own frames, which would leave its objects half changed.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "common/GardeEtatProcessus.h"
#include "algebra/ModuleMemoirePolynomes.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/Fatal.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/qt/EvenementsBoiteAOutils.h"

namespace testsupport {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string r;
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (i) r += ' ';
        r += digits[c >> 4];
        r += digits[c & 15];
    }
    return r;
}

std::string Bytes(const std::string& hex) {
    std::string r;
    int nibble = -1;
    for (char ch : hex) {
        int v;
        if (ch >= '0' && ch <= '9') v = ch - '0';
        else if (ch >= 'a' && ch <= 'f') v = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') v = ch - 'A' + 10;
        else continue;
        if (nibble < 0) nibble = v;
        else { r += static_cast<char>(nibble * 16 + v); nibble = -1; }
    }
    return r;
}

QApplication* (*fabriqueApplication)(int& argc, char** argv) = nullptr;

namespace {

class ApplicationEssai : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            if (platform::EvenementDeLaBoiteAOutils(*event)) {
                platform::GardeBoiteAOutils garde;
                return QApplication::notify(receiver, event);
            }
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            // As the application does: the computation whose yield let the event run
            // ends as one the memory could not hold.
            platform::SignalerRefusDansUnCalcul();
            return true;
        }
    }
};

// Saves the process-wide state before each test (before its fixture is built) and
// puts it back after (once its fixture is gone).
class GardeParTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { garde_ = std::make_unique<GardeEtatProcessus>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { garde_.reset(); }

private:
    std::unique_ptr<GardeEtatProcessus> garde_;
};

} // namespace

} // namespace testsupport

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::unique_ptr<QApplication> app(testsupport::fabriqueApplication
                                          ? testsupport::fabriqueApplication(argc, argv)
                                          : new testsupport::ApplicationEssai(argc, argv));
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
    platform::SetFatalHandler([](const std::string& code) { throw AssertionEchouee(code); });
    // Every writing of the polynomial library checked against the guards around it.
    ModuleMemoirePolynomes::gVerifierClassement(true);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::GardeParTest);
    return RUN_ALL_TESTS();
}
