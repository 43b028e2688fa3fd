// SI prefixes, value entry and value texts.
#include <cmath>
#include <cstdlib>
#include <random>
#include <gtest/gtest.h>

#include "LitterauxTestSupport.h"
#include "core/CAssertion.h"

using namespace ModuleExpAlg;

namespace {
const std::string TAB = "\t";
const std::string DEG = "\u00B0";
const std::string MICRO = "\u00B5";
} // namespace

class ModuleExpAlgValeurs : public ::testing::Test {
protected:
    void SetUp() override { litteraux_test::InitialiserAlgebre(); }
    void Degres(bool oui) { App::preferences->SetAnglesAffichesEnDegre(oui); }
};

TEST_F(ModuleExpAlgValeurs, ValueTexts) {
    const double pi = ConstantesApp::gPi;
    const std::string ohm = ConstantesApp::gOhm;
    struct Cas {
        double valeur;
        int grandeur;
        int chiffres;
        bool degres;
        std::string nombre;
        std::string suffixe;
    };
    const Cas cas[] = {
        {1000, 10, 3, true, "1.00", "k" + ohm},
        {4.7e-6, 26, 3, true, "4.70", MICRO + "F"},
        {-2200, 4, 3, true, "-2.20", "kV"},
        {0.0015, 1, 4, true, "1.500", "mA"},
        {1500, 11, 3, true, "1.50e3", ""},
        {150, 11, 3, true, "150", ""},
        {6283.19, 23, 3, true, "6.28e3", "rad/s"},
        {2e-13, 1, 3, true, "200e-15", "A"},
        {pi / 4, 25, 3, true, "45.0", DEG},
        {pi / 4, 25, 3, false, "785", "mrad"},
        {0.5 * pi / 180, 25, 3, true, "500", "m" + DEG},
        {999960, 10, 3, true, "1000", "k" + ohm},
        {9.996, 4, 3, true, "10.00", "V"},
        {0, 10, 5, true, "0", ohm},
        {0, 11, 5, true, "0", ""},
        {0.5, 40, 3, true, "500e-3", ""},
        {1000, 10, 1, true, "1.00", "k" + ohm},   // digits below 3 count as 3
        {1000, 10, 9, true, "1.00000", "k" + ohm}, // digits above 6 count as 6
        {0, 25, 3, true, "0", DEG},
        {0, 25, 3, false, "0", "rad"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nombre + " " + c.suffixe);
        Degres(c.degres);
        std::string attendu = c.suffixe.empty() ? c.nombre : c.nombre + TAB + c.suffixe;
        EXPECT_EQ(gConvertirValeurEnPropriete(c.valeur, c.chiffres, c.grandeur, ""), attendu);
    }
    EXPECT_EQ(gConvertirValeurEnPropriete(0, 3, 21, "W"), "0" + TAB + "W");
    EXPECT_EQ(gConvertirValeurEnPropriete(0.5, 3, 21, "W"), "500" + TAB + "mW");
    EXPECT_EQ(gConvertirValeurEnTexte(1000, 3, 10, ""), "1.00 k" + ohm);
}

TEST_F(ModuleExpAlgValeurs, ValueEntry) {
    const std::string ohm = ConstantesApp::gOhm;
    struct Cas {
        int grandeur;
        std::string texte;
        bool accepte;
        double valeur;      // when accepted
        std::string message; // when refused
    };
    const double deg = ConstantesApp::gPi / 180;
    const Cas cas[] = {
        {10, "1.5" + TAB + "k" + ohm, true, 1500, ""},
        {10, "0" + TAB + ohm, false, 0, "Too small numerical value"},
        {10, "-5" + TAB + ohm, false, 0, "Negative value not allowed"},
        {26, "2000" + TAB + "F", false, 0, "Too large numerical value"},
        {8, "-15" + TAB + "V", true, -15, ""},
        {8, "25" + TAB + "V", false, 0, "Too large numerical value"},
        {12, "1.2", false, 0, "Too large numerical value"},
        {25, "370" + TAB + DEG, true, 10 * deg, ""},
        {25, "-370" + TAB + DEG, true, -10 * deg, ""},
        {10, "2" + TAB + "K" + ohm, true, 2000, ""},
        {10, "2" + TAB + "M" + ohm, true, 2e6, ""},
        {10, "2" + TAB + "m" + ohm, true, 0.002, ""},
        {22, "5" + TAB + "Hz", true, 5, ""},
        {25, "90" + TAB + DEG, true, 90 * deg, ""},
        // A prefixed degree is a fraction of a degree, as the value texts write it.
        {25, "500" + TAB + "m" + DEG, true, 0.5 * deg, ""},
        {25, "785" + TAB + "mrad", true, 0.785, ""},
        {2, "0", false, 0, "Too small numerical value"},
        {20, "0", false, 0, "Too small numerical value"},
        {6, "0", true, 0, ""},
        {4, "1e20", false, 0, "Too large numerical value"},
        {0, "1e999", false, 0, "Too large numerical value"},
        // A field without a number is refused, not read as zero.
        {22, "", false, 0, "Incorrect number (unit Hz)"},
        {12, "", false, 0, "Incorrect number"},
        {12, "abc", false, 0, "Incorrect number"},
        {6, "." + TAB + "V", false, 0, "Incorrect number (unit V)"},
        {12, " .5", true, 0.5, ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.grandeur) + " [" + c.texte + "]");
        double v = -1;
        std::string message = "unchanged";
        bool accepte = gValeurSaisieAcceptable(c.grandeur, c.texte, v, message);
        EXPECT_EQ(accepte, c.accepte);
        if (c.accepte) {
            EXPECT_NEAR(v, c.valeur, 1e-12 * std::max(1.0, std::fabs(c.valeur)));
            EXPECT_EQ(message, "unchanged");
        } else {
            EXPECT_EQ(message, c.message);
        }
    }
}

// The oracle of a typed decimal: the C library's reading of the same number written
// with its whole decade exponent ("700", milli is "700e-3"), correctly rounded.
double Decimal(const std::string& texteExposant) { return std::strtod(texteExposant.c_str(), nullptr); }

// A typed number and its prefix are one decimal number: the value is the double
// nearest to it, bit for bit, never the product of two rounded doubles.
TEST_F(ModuleExpAlgValeurs, TypedDecimalsAreCorrectlyRounded) {
    const std::string ohm = ConstantesApp::gOhm;
    struct Cas {
        int grandeur;
        std::string texte;
        const char* oracle;
    };
    const Cas cas[] = {
        {5, "0.7" + TAB + "V", "0.7"},
        {5, "700" + TAB + "mV", "700e-3"},
        {10, "2.2" + TAB + "k" + ohm, "2.2e3"},
        {5, "1e-3" + TAB + "V", "1e-3"},
        {26, "4.7" + TAB + MICRO + "F", "4.7e-6"},
        {5, "0.1" + TAB + "V", "0.1"},
        {2, "0.3" + TAB + "mA", "0.3e-3"},
        {26, "6.8" + TAB + "nF", "6.8e-9"},
        {10, "4.7" + TAB + "M" + ohm, "4.7e6"},
        {10, "1.1e2" + TAB + "k" + ohm, "1.1e5"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        double v = 0;
        std::string message;
        ASSERT_TRUE(gValeurSaisieAcceptable(c.grandeur, c.texte, v, message)) << message;
        EXPECT_EQ(v, Decimal(c.oracle));
        EXPECT_EQ(gConvertirProprieteEnValeur(c.texte), Decimal(c.oracle));
    }
    EXPECT_EQ(gConvertirProprieteEnValeur("700" + TAB + "mV"), 0.7);

    // Seeded random decimals: up to 7 digits, a point anywhere, a prefix of the kind.
    std::mt19937 alea(20261217);
    const char* const prefixes[] = {"p", "n", "\u00B5", "m", "", "k", "M", "G", "T"};
    for (int n = 0; n < 2000; ++n) {
        std::string chiffres = std::to_string(std::uniform_int_distribution<int>(1, 9999999)(alea));
        const size_t point = std::uniform_int_distribution<size_t>(0, chiffres.size())(alea);
        chiffres.insert(point, ".");
        const int k = std::uniform_int_distribution<int>(0, 8)(alea);
        const std::string texte = chiffres + TAB + prefixes[k] + "F";
        const double attendu = Decimal(chiffres + "e" + std::to_string(3 * k - 12));
        ASSERT_EQ(gConvertirProprieteEnValeur(texte), attendu) << texte;
    }
}

// A value typed as the list shows it reads back as the very value: a line left as it is
// holds no change.
TEST_F(ModuleExpAlgValeurs, ShownValuesReadBackUnchanged) {
    std::mt19937 alea(38);
    for (int grandeur : {5, 2, 10, 26, 27, 22}) {
        for (int n = 0; n < 500; ++n) {
            // A decimal of three significant digits within the kind's prefixes.
            const int mantisse = std::uniform_int_distribution<int>(100, 999)(alea);
            const int exposant = std::uniform_int_distribution<int>(gExposantPrefixeUniteMin[grandeur] - 2,
                                                                    gExposantPrefixeUniteMax[grandeur])(alea);
            const double v = Decimal(std::to_string(mantisse) + "e" + std::to_string(exposant));
            const std::string texte = gConvertirValeurEnPropriete(v, 3, grandeur, "");
            double lu = 0;
            std::string message;
            gValeurSaisieAcceptable(grandeur, texte, lu, message);
            ASSERT_EQ(lu, v) << grandeur << " [" << texte << "]";
        }
    }
}

// What may follow the number in the number field: a prefix of the kind's unit menu, its
// unit, or both, and they stand for the unit field's; anything else is refused.
TEST_F(ModuleExpAlgValeurs, TypedPrefixesAndUnits) {
    const std::string ohm = ConstantesApp::gOhm;
    const std::string kOhm = TAB + "k" + ohm;
    struct Cas {
        int grandeur;
        std::string texte;
        const char* oracle;   // nullptr: refused with the message
        std::string message;
    };
    const std::string refusKOhm = "Incorrect number (unit k" + ohm + ")";
    const Cas cas[] = {
        {10, "1M" + kOhm, "1e6", ""},
        {10, "2.2k" + kOhm, "2.2e3", ""},
        {10, "1 M" + ohm + kOhm, "1e6", ""},
        {10, "470 m" + kOhm, "470e-3", ""},
        {10, "5 " + ohm + kOhm, "5", ""},
        {10, "5" + ohm + kOhm, "5", ""},
        {10, " 2 " + kOhm, "2e3", ""},
        {10, "1e3" + kOhm, "1e6", ""},
        {10, "2 K" + kOhm, "2e3", ""},
        {26, "10" + MICRO + TAB + "nF", "10e-6", ""},
        {26, "10 " + MICRO + "F" + TAB + "F", "10e-6", ""},
        {22, "5 Hz" + TAB + "kHz", "5", ""},
        {22, "5 kHz" + TAB + "Hz", "5e3", ""},
        {5, "3 m" + TAB + "V", "3e-3", ""},
        {5, "3 mv", "3e-3", ""},   // the kind's unit when the field has none
        {10, "1M", "1e6", ""},
        {10, "5 ohm" + kOhm, nullptr, refusKOhm},
        {10, "1,5" + kOhm, nullptr, refusKOhm},
        {10, "1G" + kOhm, nullptr, refusKOhm},   // no gigaohm in the menu
        {10, "1 k " + ohm + kOhm, nullptr, refusKOhm},
        {10, "1e" + kOhm, nullptr, refusKOhm},
        {10, "1..5" + kOhm, nullptr, refusKOhm},
        {10, "1 V" + kOhm, nullptr, refusKOhm},
        {10, "1" + MICRO + kOhm, nullptr, refusKOhm},
        {10, "k" + kOhm, nullptr, refusKOhm},
        {5, "2 p" + TAB + "mV", nullptr, "Incorrect number (unit mV)"},
        {5, "1x", nullptr, "Incorrect number (unit V)"},
        {20, "1k", nullptr, "Incorrect number"},   // a gain has no unit, hence no prefix
        {20, "2e3", "2e3", ""},
        {12, "0.5 x", nullptr, "Incorrect number"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::to_string(c.grandeur) + " [" + c.texte + "]");
        double v = 0;
        std::string message = "none";
        const bool accepte = gValeurSaisieAcceptable(c.grandeur, c.texte, v, message);
        if (c.oracle != nullptr) {
            EXPECT_TRUE(accepte) << message;
            EXPECT_EQ(v, Decimal(c.oracle));
        } else {
            EXPECT_FALSE(accepte);
            EXPECT_EQ(message, c.message);
            // Not a number: never equal to a value held, so a caller never takes it
            // for an unchanged value.
            EXPECT_TRUE(std::isnan(v));
        }
    }
}

// The user's decimal separator reads as a decimal point, and so does "."; a text of two
// separators is refused.
TEST_F(ModuleExpAlgValeurs, DecimalCommaOfTheUsersSettings) {
    const std::string kOhm = TAB + "k" + ConstantesApp::gOhm;
    gSeparateurDecimalImpose = ",";
    EXPECT_EQ(gSeparateurDecimal(), ",");
    struct Cas { std::string texte; const char* oracle; };
    for (const Cas& c : {Cas{"1,5" + kOhm, "1.5e3"}, Cas{"1.5" + kOhm, "1.5e3"}, Cas{"0,7M" + kOhm, "0.7e6"},
                         Cas{"1,5,0" + kOhm, nullptr}, Cas{"1 000" + kOhm, nullptr}}) {
        double v = 0;
        std::string message;
        EXPECT_EQ(gValeurSaisieAcceptable(10, c.texte, v, message), c.oracle != nullptr) << c.texte;
        if (c.oracle != nullptr) {
            EXPECT_EQ(v, Decimal(c.oracle)) << c.texte;
        }
    }
    EXPECT_EQ(gConvertirValeurEnPropriete(1500, 3, 10, ""), "1,50" + kOhm);
}

TEST_F(ModuleExpAlgValeurs, RefusedEntryStillGivesTheValueRead) {
    double v = 0;
    std::string message;
    EXPECT_FALSE(gValeurSaisieAcceptable(10, "-5", v, message));
    EXPECT_EQ(v, -5);
}

TEST_F(ModuleExpAlgValeurs, ValueTextsReadBackThroughTheirOwnPrefixes) {
    for (bool degres : {true, false}) {
        Degres(degres);
        for (double v : {0.3, -1.2, 0.0087, 3.0}) {
            std::string texte = gConvertirValeurEnPropriete(v, 6, 25, "");
            EXPECT_NEAR(gConvertirProprieteEnValeur(texte), v, 1e-5 * std::fabs(v)) << texte;
        }
    }
    EXPECT_DOUBLE_EQ(gConvertirProprieteEnValeur(gConvertirValeurEnPropriete(4.7e-6, 3, 26, "")), 4.7e-6);
    EXPECT_DOUBLE_EQ(gConvertirProprieteEnValeur("abc"), 0.0);
}

TEST_F(ModuleExpAlgValeurs, Prefixes) {
    EXPECT_EQ(gExposantDuPrefixeQuelconque("1e-15"), -15);
    EXPECT_EQ(gExposantDuPrefixeQuelconque("1E6"), 6);
    EXPECT_EQ(gExposantDuPrefixeQuelconque("x"), 0);
    EXPECT_EQ(gExposantDuPrefixeQuelconque("M"), 6);
    EXPECT_EQ(gExposantDuPrefixeQuelconque("m"), -3);
    EXPECT_EQ(gTexteDuPrefixeQuelconque(-15), "1e-15");
    EXPECT_EQ(gTexteDuPrefixeQuelconque(6), "M");
    EXPECT_EQ(gTexteDuPrefixeQuelconque(-6), MICRO);
    EXPECT_EQ(gTextePrefixePourLaValeur(999.9), "");
    EXPECT_EQ(gTextePrefixePourLaValeur(1000), "k");
    EXPECT_EQ(gTextePrefixePourLaValeur(0.9), "m");
    EXPECT_EQ(gTextePrefixePourLaValeur(1e-15), "1e-15");
    EXPECT_FALSE(gEstUnPrefixeUnite(""));
    EXPECT_TRUE(gEstUnPrefixeUnite("K"));
    EXPECT_TRUE(gEstUnPrefixeUnite(MICRO));
    EXPECT_FALSE(gEstUnPrefixeUnite("H"));
    EXPECT_EQ(gExposantDuPrefixe(""), 0);
    EXPECT_EQ(gExposantDuPrefixe("P"), -12);
    EXPECT_EQ(gExposantDuPrefixe("t"), 12);
    EXPECT_DOUBLE_EQ(gValeurDuPrefixe("M"), 1e6);
    EXPECT_DOUBLE_EQ(gValeurDuPrefixe("m"), 0.001);
    EXPECT_EQ(gTexteDuPrefixe(0), "");
    EXPECT_EQ(gTexteDuPrefixe(9), "G");
}

// Zero and the values beyond finite numbers have no engineering exponent (no wrapped
// 32-bit exponent), and the smallest doubles keep a true mantissa although their
// power of ten is not a double.
TEST_F(ModuleExpAlgValeurs, ExtremeValuesHaveSoundPrefixesAndTexts) {
    EXPECT_EQ(gTextePrefixePourLaValeur(0), "");
    EXPECT_EQ(gTextePrefixePourLaValeur(HUGE_VAL), "");
    EXPECT_EQ(gTextePrefixePourLaValeur(std::nan("")), "");
    EXPECT_EQ(gTextePrefixePourLaValeur(5e-324), "1e-324");
    EXPECT_EQ(gConvertirValeurEnPropriete(5e-324, 3, 0, ""), "4.94e-324");
    EXPECT_EQ(gConvertirValeurEnPropriete(-1.5e-310, 3, 0, ""), "-150e-312");
    EXPECT_EQ(gConvertirValeurEnPropriete(1.5e308, 3, 0, ""), "150e306");
}

TEST_F(ModuleExpAlgValeurs, UnknownPrefixIsAnInternalError) {
    auto code = [](auto&& f) {
        try { f(); } catch (const AssertionEchouee& e) { return e.Code(); }
        return std::string("none");
    };
    EXPECT_EQ(code([] { gExposantDuPrefixe("x"); }), "0711051");
    EXPECT_EQ(code([] { gTexteDuPrefixe(4); }), "1111051");
    EXPECT_EQ(code([] { gValeurDuPrefixe("Hz"); }), "2806061");
}

TEST_F(ModuleExpAlgValeurs, Angles) {
    const double pi = ConstantesApp::gPi;
    EXPECT_NEAR(gValeurAngleModulo2Pi(7), 7 - 2 * pi, 1e-12);
    EXPECT_NEAR(gValeurAngleModulo2Pi(-7), -(7 - 2 * pi), 1e-12);
    EXPECT_DOUBLE_EQ(gValeurAngleModulo2Pi(-pi / 2), -pi / 2);
    EXPECT_DOUBLE_EQ(gConversionRadianEnDegre(pi), 180);
    EXPECT_DOUBLE_EQ(gConversionDegreEnRadian(90), pi / 2);
    EXPECT_EQ(gSeparateurDecimal(), ".");
}
