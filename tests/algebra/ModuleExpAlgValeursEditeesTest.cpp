// A value text edited over the text shown for a held value: the text left as shown is
// the held value to its last digit, however few digits it shows; the number left as
// shown under another prefix of the unit is the held value scaled by the prefixes'
// ratio, correctly rounded; anything else is read as typed. The oracles are decimals
// read by the C library (strtod), independent of the program's own reading.
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <gtest/gtest.h>

#include "LitterauxTestSupport.h"

using namespace ModuleExpAlg;

namespace {

const std::string TAB = "\t";
const std::string MICRO = "\u00B5";

double Decimal(const std::string& texte) { return std::strtod(texte.c_str(), nullptr); }

struct Lu {
    bool accepte;
    double valeur;
    std::string message;
};
Lu Editer(int grandeur, const std::string& texte, const std::string& affiche, double tenue) {
    Lu r{false, -1, ""};
    r.accepte = gValeurEditeeAcceptable(grandeur, texte, affiche, tenue, r.valeur, r.message);
    return r;
}

// A random decimal of up to 15 significant digits, as digits and a decade exponent, whose
// value lies in the kind's prefix range.
struct Decimale {
    std::string chiffres;   // "d.ddd"
    int exposant;
    double Valeur(int decades = 0) const { return Decimal(chiffres + "e" + std::to_string(exposant + decades)); }
};
Decimale Aleatoire(std::mt19937& alea, int grandeur) {
    const int n = std::uniform_int_distribution<int>(2, 15)(alea);
    std::string c = std::to_string(std::uniform_int_distribution<int>(1, 9)(alea)) + ".";
    for (int k = 1; k < n; ++k) c += static_cast<char>('0' + alea() % 10);
    const int e = std::uniform_int_distribution<int>(gExposantPrefixeUniteMin[grandeur],
                                                     gExposantPrefixeUniteMax[grandeur] + 1)(alea);
    return {c, e};
}

} // namespace

class ModuleExpAlgValeursEditees : public ::testing::Test {
protected:
    void SetUp() override { litteraux_test::InitialiserAlgebre(); }
};

// Every kind the component list and the common properties edit, every digit count: the
// text shown, given back as it is (with the empty unit field of a kind without unit, or
// without it), is the held value itself.
TEST_F(ModuleExpAlgValeursEditees, TheTextAsShownIsTheHeldValueToTheLastDigit) {
    std::mt19937 alea(20240611);
    for (int grandeur : {2, 5, 6, 7, 8, 10, 12, 19, 20, 22, 26, 27, 30, 33}) {
        for (int n = 0; n < 300; ++n) {
            const Decimale d = Aleatoire(alea, grandeur);
            double v = d.Valeur();
            if (grandeur == 12) v = std::uniform_real_distribution<double>(0.0, 1.0)(alea);
            if (grandeur == 6 || grandeur == 7 || grandeur == 8) v = std::uniform_real_distribution<double>(0.01, 9.99)(alea);
            const int chiffres = 3 + n % 4;
            const std::string affiche = gConvertirValeurEnPropriete(v, chiffres, grandeur, "");
            for (const std::string& texte : {affiche, affiche + TAB}) {
                const Lu r = Editer(grandeur, texte, affiche, v);
                ASSERT_TRUE(r.accepte) << grandeur << " [" << texte << "] " << r.message;
                ASSERT_EQ(r.valeur, v) << grandeur << " [" << texte << "]";
            }
            // Read as typed, the same text gives the rounded value: the fault it keeps from.
            double tape = 0;
            std::string message;
            gValeurSaisieAcceptable(grandeur, affiche, tape, message);
            if (chiffres < 6 && d.chiffres.size() > 8) {
                ASSERT_NE(tape, v) << grandeur << " [" << affiche << "]";
            }
        }
    }
}

// The number left as shown, another unit chosen from the menu: the held value under the
// new prefix, as one correctly rounded decimal; the limits of the kind still hold.
TEST_F(ModuleExpAlgValeursEditees, AnotherPrefixScalesTheHeldValue) {
    std::mt19937 alea(7);
    const std::string ohm = ConstantesApp::gOhm;
    struct Cas {
        int grandeur;
        std::string unite;
    };
    const Cas cas[] = {{10, ohm}, {26, "F"}, {27, "H"}, {5, "V"}, {2, "A"}, {22, "Hz"}, {33, "V"}};
    for (const Cas& c : cas) {
        for (int n = 0; n < 200; ++n) {
            const Decimale d = Aleatoire(alea, c.grandeur);
            const double v = d.Valeur();
            const std::string affiche = gConvertirValeurEnPropriete(v, 3, c.grandeur, "");
            const auto champs = platform::Split(affiche, TAB);
            ASSERT_EQ(champs.size(), 2u) << affiche;
            const std::string prefixeMontre = champs[1].substr(0, champs[1].size() - c.unite.size());
            const int avant = prefixeMontre.empty() ? 0 : gExposantDuPrefixe(prefixeMontre);
            for (int e = gExposantPrefixeUniteMin[c.grandeur]; e <= gExposantPrefixeUniteMax[c.grandeur]; e += 3) {
                if (e == avant) continue;
                const std::string unite = gTexteDuPrefixe(e) + c.unite;
                const Lu r = Editer(c.grandeur, champs[0] + TAB + unite, affiche, v);
                const double attendu = d.Valeur(e - avant);
                std::string message;
                double lu = 0;
                const bool dansLesLimites =
                    gValeurSaisieAcceptable(c.grandeur, d.chiffres + "e" + std::to_string(d.exposant + e - avant), lu, message);
                ASSERT_EQ(r.accepte, dansLesLimites) << affiche << " -> " << unite;
                ASSERT_EQ(r.valeur, attendu) << affiche << " -> " << unite;
                if (!r.accepte) {
                    EXPECT_FALSE(r.message.empty());
                }
            }
        }
    }
}

// Any other text is read as typed: another number (another spelling of the shown one
// included), a number with a prefix, a refused value, another unit than the kind's; the
// decimal comma of the user's settings is shown and compared as it is.
TEST_F(ModuleExpAlgValeursEditees, AnyOtherTextIsReadAsTyped) {
    const std::string kV = TAB + "V";
    const double tenue = 1.9375;
    const std::string affiche = gConvertirValeurEnPropriete(tenue, 3, 5, "");
    ASSERT_EQ(affiche, "1.94" + kV);
    struct Cas {
        std::string texte;
        bool accepte;
        double attendu;
    };
    const Cas cas[] = {
        {"1.94" + kV, true, tenue},
        {"1.940" + kV, true, 1.94},
        {"1.94 " + kV, true, 1.94},
        {"1.9375" + kV, true, tenue},
        {"1.94m" + kV, true, Decimal("1.94e-3")},
        {"1.94" + TAB + "mV", true, Decimal("1.9375e-3")},
        {"1.94" + TAB + "kV", true, Decimal("1.9375e3")},
        {"1.94" + TAB + "MV", false, Decimal("1.9375e6")},
        {"abc" + kV, false, 0},
        {"0" + kV, false, 0},
        {"1.94" + TAB + "A", true, 1.94},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const Lu r = Editer(5, c.texte, affiche, tenue);
        EXPECT_EQ(r.accepte, c.accepte) << r.message;
        if (c.texte.rfind("abc", 0) != 0) {
            EXPECT_EQ(r.valeur, c.attendu);
        }
    }
    // A resistor shown in kilo-ohms, refusing a negative value typed over it.
    const Lu negatif = Editer(10, "-4.70" + TAB + "k" + ConstantesApp::gOhm, "4.70" + TAB + "k" + ConstantesApp::gOhm, 4712.5);
    EXPECT_FALSE(negatif.accepte);
    EXPECT_EQ(negatif.message, "Negative value not allowed");

    gSeparateurDecimalImpose = ",";
    const std::string virgule = gConvertirValeurEnPropriete(tenue, 3, 5, "");
    ASSERT_EQ(virgule, "1,94" + kV);
    EXPECT_EQ(Editer(5, virgule, virgule, tenue).valeur, tenue);
    EXPECT_EQ(Editer(5, "1.94" + kV, virgule, tenue).valeur, 1.94);
    EXPECT_EQ(Editer(5, "1,94" + TAB + MICRO + "V", virgule, tenue).valeur, Decimal("1.9375e-6"));
}

// The angle of a phase shown in degrees: left as shown it keeps its value; its unit is
// no prefix of a unit, and another one typed is read as typed.
TEST_F(ModuleExpAlgValeursEditees, AnAngleShownInDegreesKeepsItsValue) {
    App::preferences->SetAnglesAffichesEnDegre(true);
    const double tenue = 0.123456789;
    const std::string affiche = gConvertirValeurEnPropriete(tenue, 3, 25, "");
    EXPECT_EQ(Editer(25, affiche, affiche, tenue).valeur, tenue);
    const auto champs = platform::Split(affiche, TAB);
    ASSERT_EQ(champs.size(), 2u);
    const Lu radians = Editer(25, champs[0] + TAB + "rad", affiche, tenue);
    double tape = 0;
    std::string message;
    gValeurSaisieAcceptable(25, champs[0] + TAB + "rad", tape, message);
    EXPECT_EQ(radians.valeur, tape);
}

// A held value's digits moved by whole decades: the decimal of those digits under the
// new exponent, correctly rounded, and moved back the held value itself; never the
// product's rounding of the value by a power of ten.
TEST_F(ModuleExpAlgValeursEditees, DecadesMoveTheHeldDigits) {
    std::mt19937 alea(1234);
    int differentsDuProduit = 0;
    for (int n = 0; n < 2000; ++n) {
        const Decimale d = Aleatoire(alea, 22);
        const double v = d.Valeur();
        for (int k : {-3, -1, 1, 2, 6}) {
            const std::string t = gTexteDecimalDecale(v, k);
            const double decale = Decimal(t);
            ASSERT_EQ(decale, d.Valeur(k)) << d.chiffres << "e" << d.exposant << " by " << k << ": " << t;
            ASSERT_EQ(Decimal(gTexteDecimalDecale(decale, -k)), v) << t;
            if (decale != v * std::pow(10.0, k)) ++differentsDuProduit;
        }
    }
    // The fault it keeps from: the product is often another double.
    EXPECT_GT(differentsDuProduit, 0);
    EXPECT_EQ(gTexteDecimalDecale(1234.5678, 1), "1.2345678e4");
    EXPECT_EQ(gTexteDecimalDecale(0.5, -1), "5e-2");
    EXPECT_EQ(Decimal(gTexteDecimalDecale(-1.9375, 3)), -1937.5);
}

// Read without the kind's limits, as a limit of a graph is: the text as shown is the
// held value, whatever it is; the number as shown under another prefix is the held value
// scaled; any other text is read as gLireValeurSaisie reads it, failing where it fails.
TEST_F(ModuleExpAlgValeursEditees, ReadingWithoutTheKindsLimitsKeepsTheHeldValueAsWell) {
    std::mt19937 alea(99);
    for (int n = 0; n < 500; ++n) {
        const Decimale d = Aleatoire(alea, 5);
        const double v = (n % 2 ? -1 : 1) * d.Valeur();
        const std::string affiche = gConvertirValeurEnPropriete(v, 3 + n % 4, 5, "");
        double lu = 0;
        ASSERT_TRUE(gLireValeurEditee(5, affiche, affiche, v, lu)) << affiche;
        ASSERT_EQ(lu, v) << affiche;
        const auto champs = platform::Split(affiche, TAB);
        ASSERT_EQ(champs.size(), 2u);
        const std::string prefixe = champs[1].substr(0, champs[1].size() - 1);
        const int avant = prefixe.empty() ? 0 : gExposantDuPrefixe(prefixe);
        ASSERT_TRUE(gLireValeurEditee(5, champs[0] + TAB + "mV", affiche, v, lu));
        ASSERT_EQ(lu, (n % 2 ? -1 : 1) * d.Valeur(-3 - avant)) << affiche;
    }
    // Beyond the kind's largest value, as shown: still the held value.
    const double grande = 1.23456789e9;
    const std::string affiche = gConvertirValeurEnPropriete(grande, 3, 5, "");
    double lu = 0;
    EXPECT_TRUE(gLireValeurEditee(5, affiche, affiche, grande, lu));
    EXPECT_EQ(lu, grande);
    // Other texts as typed.
    EXPECT_TRUE(gLireValeurEditee(5, "5m" + TAB + "V", "1.94" + TAB + "V", 1.9375, lu));
    EXPECT_EQ(lu, Decimal("5e-3"));
    EXPECT_FALSE(gLireValeurEditee(5, "5x" + TAB + "V", "1.94" + TAB + "V", 1.9375, lu));
    EXPECT_FALSE(gLireValeurEditee(5, "" + TAB + "V", "1.94" + TAB + "V", 1.9375, lu));
}
