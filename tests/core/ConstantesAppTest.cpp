/*
 * Checks the symbol texts, numbers and selection colour that the program offers as globals and
 * functions. InitialisationCaracteresSpeciaux rewrites the symbols for the whole process, so the
 * tests that read them call it first and do not depend on the order in which they run.
 */
#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>

#include <cmath>

#include "core/App.h"
#include "core/ConstantesApp.h"

using namespace ConstantesApp;

TEST(ConstantesApp, GreekSet) {
    InitialisationCaracteresSpeciaux(true);
    EXPECT_EQ(gTAB, "\t");
    EXPECT_EQ(gBeta, "\xC3\x9F");            // U+00DF
    EXPECT_EQ(gOhm, "\xCE\xA9");             // U+03A9
    EXPECT_EQ(gPhi, "\xCE\xB8");             // U+03B8, theta
    EXPECT_EQ(gOmega, "\xCF\x89");           // U+03C9
    EXPECT_EQ(gCaracterePi, "\xCF\x80");     // U+03C0
    EXPECT_EQ(gCaractereFlecheDroite, "\xE2\x86\x92");   // U+2192
    EXPECT_EQ(gPi, 3.141592653589793);
    EXPECT_EQ(g2Pi, 2 * 3.141592653589793);
}

TEST(ConstantesApp, PlainSetKeepsBetaAndTab) {
    InitialisationCaracteresSpeciaux(false);
    EXPECT_EQ(gTAB, "\t");
    EXPECT_EQ(gBeta, "\xC3\x9F");
    EXPECT_EQ(gOhm, "Ohm");
    EXPECT_EQ(gPhi, "Phi");
    EXPECT_EQ(gOmega, "w");
    EXPECT_EQ(gCaracterePi, "pi");
    EXPECT_EQ(gCaractereFlecheDroite, ">");
    EXPECT_EQ(gPi, std::acos(-1.0));
}

TEST(ConstantesApp, BooleanTextsAreLowerCase) {
    EXPECT_EQ(gBooleanToText(true), "true");
    EXPECT_EQ(gBooleanToText(false), "false");
}

TEST(ConstantesApp, SelectedTextColourFollowsTheDesktop) {
    QPalette ancienne = QGuiApplication::palette();
    QPalette p = ancienne;
    p.setColor(QPalette::Highlight, QColor(1, 2, 3));
    QGuiApplication::setPalette(p);
    EXPECT_EQ(gCouleurTexteSelectionne(), platform::Color(1, 2, 3));
    EXPECT_EQ(App::CouleurSelection(), platform::Color(1, 2, 3));
    // A second colour proves that the palette is read at each call: a value kept from the first
    // one would still be (1, 2, 3).
    p.setColor(QPalette::Highlight, QColor(40, 50, 60));
    QGuiApplication::setPalette(p);
    EXPECT_EQ(gCouleurTexteSelectionne(), platform::Color(40, 50, 60));
    // The palette belongs to the whole application, so it must be put back for later tests. The
    // checks above are EXPECT, not ASSERT, so a failed one still reaches this line.
    QGuiApplication::setPalette(ancienne);
}
