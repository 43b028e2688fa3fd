// SI prefixes, value entry and value texts.
#include <cmath>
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
        {22, "", false, 0, "Incorrect number"},
        {12, "", false, 0, "Incorrect number"},
        {12, "abc", false, 0, "Incorrect number"},
        {6, "." + TAB + "V", false, 0, "Incorrect number"},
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
