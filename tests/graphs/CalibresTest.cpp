// The calibre table, its lookups and nearest searches, and calibrated quantities.
#include <cmath>
#include <random>

#include "algebra/ModuleExpAlg.h"

#include "GraphesTestSupport.h"
#include "graphs/CGrandeurCalibree.h"

namespace {
class Calibres : public graphes_test::GraphesTest {};
}

TEST_F(Calibres, TableHasEightyOneCalibresInIncreasingValue) {
    const auto& t = CGrandeurCalibree::calibrePredefini;
    ASSERT_EQ(t.size(), 82u);
    EXPECT_EQ(t[0], "");
    const char* prefixes[] = {"p", "n", "\u00B5", "m", "", "k", "M", "G", "T"};
    const int mantisses[] = {1, 2, 5, 10, 20, 50, 100, 200, 500};
    for (int k = 0; k < 9; ++k)
        for (int j = 0; j < 9; ++j) {
            const int n = 9 * k + j + 1;
            const std::string texte = std::to_string(mantisses[j]) + " " + prefixes[k];
            EXPECT_EQ(t[static_cast<size_t>(n)], texte);
            EXPECT_EQ(CGrandeurCalibree::NumeroDuCalibre(texte), n) << texte;
            EXPECT_EQ(CGrandeurCalibree::GetCalibreNumero(n), texte);
            // The value: the mantissa times ten to the prefix's exponent, the nearest double.
            const double attendu = std::stod(std::to_string(mantisses[j]) + "e" + std::to_string(3 * k - 12));
            EXPECT_EQ(CGrandeurCalibree::ValeurDuCalibre(texte), attendu) << texte;
            if (n > 1) {
                EXPECT_GT(CGrandeurCalibree::ValeurDuCalibre(texte), CGrandeurCalibree::ValeurDuCalibre(t[n - 1u]));
            }
        }
    // Keys: the mega calibres are told from the milli ones.
    EXPECT_EQ(CGrandeurCalibree::numerosDesCalibresPredefinis.Count(), 81);
    EXPECT_TRUE(CGrandeurCalibree::numerosDesCalibresPredefinis.HasKey("1 MM"));
    EXPECT_EQ(CGrandeurCalibree::NumeroDuCalibre("1 M"), 55);
    EXPECT_EQ(CGrandeurCalibree::NumeroDuCalibre("1 m"), 28);
    // Texts that are no calibre.
    for (const char* faux : {"1", "3 m", "1 MM", "", "2 x", "1e-15 "}) {
        EXPECT_EQ(CGrandeurCalibree::NumeroDuCalibre(faux), 0) << faux;
        EXPECT_EQ(CGrandeurCalibree::ValeurDuCalibre(faux), 0) << faux;
    }
    EXPECT_EQ(CGrandeurCalibree::ValeurDuCalibre("200 m"), 0.2);
    EXPECT_EQ(CGrandeurCalibree::ValeurDuCalibre("5 \u00B5"), 5e-6);
    EXPECT_EQ(CGrandeurCalibree::GetCalibreNumero(0), "");
    EXPECT_EQ(CGrandeurCalibree::GetCalibreNumero(82), "");
    // A second initialisation builds the same table.
    CGrandeurCalibree::Initialisation();
    EXPECT_EQ(CGrandeurCalibree::calibrePredefini.size(), 82u);
}

TEST_F(Calibres, NearestSearches) {
    struct Cas {
        double v;
        const char* superieur;
        const char* inferieur;
    } cas[] = {{0.3, "500 m", "200 m"}, {0.2, "200 m", "200 m"}, {3, "5 ", "2 "},    {1e-15, "1 p", "1 p"},
               {0, "1 p", "1 p"},        {1e15, "500 T", "500 T"}, {-4, "1 p", "1 p"}, {7e6, "10 M", "5 M"}};
    for (const auto& c : cas) {
        EXPECT_EQ(CGrandeurCalibree::CalibreLePlusPetitSuperieurA(c.v), c.superieur) << c.v;
        EXPECT_EQ(CGrandeurCalibree::CalibreLePlusGrandInferieurA(c.v), c.inferieur) << c.v;
    }
    EXPECT_EQ(CGrandeurCalibree::CalibreLePlusProche(0.3), "200 m");
    EXPECT_EQ(CGrandeurCalibree::CalibreLePlusProche(0.4), "500 m");
    EXPECT_EQ(CGrandeurCalibree::CalibreLePlusProche(1e-14), "1 p");
    EXPECT_EQ(CGrandeurCalibree::CalibreLePlusProche(1e16), "500 T");
    // Against a brute-force search over the whole table, on random values.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> exposant(-13, 16);
    for (int k = 0; k < 500; ++k) {
        const double v = std::pow(10.0, exposant(rng));
        int sup = 81, inf = 1;
        for (int n = 81; n >= 1; --n)
            if (CGrandeurCalibree::ValeurDuCalibre(CGrandeurCalibree::GetCalibreNumero(n)) >= v) sup = n;
        for (int n = 1; n <= 81; ++n)
            if (CGrandeurCalibree::ValeurDuCalibre(CGrandeurCalibree::GetCalibreNumero(n)) <= v) inf = n;
        if (v < 1e-12) inf = 1;
        EXPECT_EQ(CGrandeurCalibree::NumeroDuCalibre(CGrandeurCalibree::CalibreLePlusPetitSuperieurA(v)), sup) << v;
        EXPECT_EQ(CGrandeurCalibree::NumeroDuCalibre(CGrandeurCalibree::CalibreLePlusGrandInferieurA(v)), inf) << v;
    }
}

TEST_F(Calibres, CalibratedQuantityRange) {
    // A voltage (kind 3) between -20 and 20 at the calibre 5: the range runs up to the
    // calibre at which a limit would pass the kind's largest value.
    CGrandeurCalibree q("U1", 3, "V", -20, 20, "5 ");
    EXPECT_EQ(q.numeroCalibre, 39);
    EXPECT_EQ(q.calibre, "5 ");
    EXPECT_GE(q.numeroMaxCalibre, q.numeroCalibre);
    EXPECT_LE(q.numeroMinCalibre, q.numeroCalibre);
    const double vmax = ModuleExpAlg::gValeurMaxGrandeur[3];
    const double borne = vmax / 20 * 5;
    EXPECT_LE(CGrandeurCalibree::ValeurDuCalibre(CGrandeurCalibree::GetCalibreNumero(q.numeroMaxCalibre)), borne);
    // Degrees: the searches start at 100 and 1 without prefix.
    CGrandeurCalibree d("phi", 25, "\u00B0", -180, 180, "50 ");
    EXPECT_LE(d.numeroMaxCalibre, 43);
    EXPECT_GE(d.numeroMinCalibre, 37);
    // Limits far beyond the kind's largest value: the range stops at the first
    // calibre, no internal error.
    CGrandeurCalibree grand("U1", 3, "V", -1e300, 1e300, "1 ");
    EXPECT_EQ(grand.numeroMaxCalibre, 1);
    EXPECT_EQ(grand.numeroMinCalibre, 1);
    // A calibre that is not in the table is a fault of the program.
    EXPECT_EQ(graphes_test::CodeEchec([] { CGrandeurCalibree("U", 3, "V", 0, 1, "3 m"); }), "2707061");
    // Narrowing.
    q.RestreindreCalibresLimites(0.003, 30);
    EXPECT_EQ(q.numeroMinCalibre, CGrandeurCalibree::NumeroDuCalibre("5 m"));
    EXPECT_EQ(q.numeroMaxCalibre, CGrandeurCalibree::NumeroDuCalibre("20 "));
    EXPECT_EQ(q.numeroCalibre, 39);
}
