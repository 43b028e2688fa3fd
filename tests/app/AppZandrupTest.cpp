#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "app/AppZandrup.h"
#include "app/CMoteurIconeDifferee.h"
#include "app/RessourcesZandrup.h"
#include "algebra/CLitteralComplexe.h"
#include "core/CObjectCreator.h"
#include "core/ConstantesApp.h"
#include "platform/Fonts.h"

TEST(AppZandrup, ScreenCheck) {
    struct Cas { int l, h; bool ok; };
    for (const Cas& c : {Cas{630, 549, true}, Cas{629, 549, false}, Cas{630, 548, false}, Cas{800, 600, true},
                         Cas{0, 0, false}, Cas{2000, 500, false}}) {
        EXPECT_EQ(AppZandrup::EcranSuffisant(c.l, c.h), c.ok) << c.l << " x " << c.h;
    }
    EXPECT_STREQ(AppZandrup::kMessageEcranTropPetit,
                 "Sorry, the screen resolution is too small, the main window can't be properly displayed. "
                 "The screen minimum screen resolution is 800 x 600");
}

TEST(AppZandrup, InterfaceFontChoice) {
    using Polices = std::vector<std::string>;
    struct Cas { Polices installees; const char* police; };
    for (const Cas& c : {Cas{{"Arial", "Verdana"}, "Verdana"}, Cas{{"Verdana"}, "Verdana"}, Cas{{"Arial"}, "Arial"},
                         Cas{{"Helvetica", "Times"}, "System"}, Cas{{}, "System"}}) {
        auto installee = [&](const std::string& nom) {
            for (const auto& p : c.installees)
                if (p == nom) return true;
            return false;
        };
        EXPECT_EQ(AppZandrup::ChoixPolice(installee), c.police);
    }
}

// With the set-up of the README (Liberation Sans standing in for Arial) the interface
// font is available, so the special characters are the Greek ones: the argument of a
// complex E1 reads "θE1", never "PhiE1".
TEST(AppZandrup, InterfaceFontGivesTheGreekPhaseSign) {
    const std::string police = AppZandrup::ChoixPolice([](const std::string& nom) { return platform::FontExists(nom); });
    EXPECT_NE(police, "System");
    ConstantesApp::InitialisationCaracteresSpeciaux(police != "System");
    EXPECT_EQ(ConstantesApp::gPhi, "\xCE\xB8");
    EXPECT_EQ(CLitteralComplexe::NotationArgumentCorrespondante("E1"), "\xCE\xB8" "E1");
}

TEST(AppZandrup, FactoryOfTheApplicationRefusesWhatIsNotRegistered) {
    auto f = AppZandrup::NouveauCreateurObjet();
    ASSERT_NE(f, nullptr);
    for (const char* id : {"CAngle", "CPosition", "CRectangle", "CCadre", "CLitteral", "CElementSchema", "CSegment", "CStrap", "CBlocTest", "CDonneesGrandeur"}) EXPECT_TRUE(f->EstEnregistre(id)) << id;
    for (const std::string& id : CObjectCreator::NomsDeClasses()) {
        auto o = f->NewObject(id, nullptr);
        if (f->EstEnregistre(id)) {
            ASSERT_NE(o, nullptr) << id;
            EXPECT_EQ(o->GetClassID(), id);
        } else {
            EXPECT_EQ(o, nullptr) << id;
        }
    }
    for (const char* id : {"CBloc", "CComposant", "", "cresistance"}) EXPECT_EQ(f->NewObject(id, nullptr), nullptr);
}

// A window of the program shows the application's icon, and belongs to the desktop
// entry zandrup.desktop, which names the same icon.
TEST(AppZandrup, WindowsShowTheApplicationIcon) {
    const QIcon icone = QApplication::windowIcon();
    const QString entree = QGuiApplication::desktopFileName();
    AppZandrup::IdentifierAuBureau();
    QWidget fenetre;
    fenetre.show();
    for (int n : {16, 48}) {
        EXPECT_EQ(fenetre.windowIcon().pixmap(QSize(n, n)).toImage().convertToFormat(QImage::Format_ARGB32),
                  RessourcesZandrup::IconeApplication(n))
            << n;
    }
    EXPECT_EQ(QGuiApplication::desktopFileName(), "zandrup");
    QApplication::setWindowIcon(icone);
    QGuiApplication::setDesktopFileName(entree);
}

// The first window shows before the icon's pictures are drawn: the desktop asks for
// every size of the icon as soon as a window has it, so the windows get it once that
// window has been painted, and then show it.
TEST(AppZandrup, TheIconComesOnceTheFirstWindowIsPainted) {
    const QIcon icone = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon());
    const int dessins = CMoteurIconeDifferee::NombreDessins();
    QWidget fenetre;
    fenetre.resize(200, 100);
    AppZandrup::IdentifierApresPremiereImage(&fenetre);
    fenetre.show();
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    EXPECT_EQ(CMoteurIconeDifferee::NombreDessins(), dessins);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    QTRY_VERIFY(!QApplication::windowIcon().isNull());
    EXPECT_EQ(fenetre.windowIcon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32),
              RessourcesZandrup::IconeApplication(16));
    QApplication::setWindowIcon(icone);
}
