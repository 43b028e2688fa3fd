// The set of traces: look-ups, amplitudes that count, new values from complex
// quantities, and the frequency handed down.
#include <gtest/gtest.h>

#include <cmath>

#include "OscilloscopeTestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "instruments/CDictionnaireOscillogrammes.h"

namespace {

// Builds small sets of sinusoidal traces and checks what the set answers about them. The last
// argument of T, the kind, decides which amplitude figures a trace enters, such as 4 for the
// voltages and 2 for the currents. The set shares its traces with the caller, so a change made
// through the set is read back on the caller's own pointer.
class DictionnaireOscillogrammesTest : public oscillo_test::OscilloscopeTest {
public:
    COscillogrammeSinusoidePtr T(const std::string& n, double A, int kind) {
        return std::make_shared<COscillogrammeSinusoide>(n, A, 0, 50, platform::Color(1, 2, 3), kind);
    }
};

} // namespace

TEST_F(DictionnaireOscillogrammesTest, EmptySet) {
    CDictionnaireOscillogrammes d;
    // With no trace to measure, 0 stands for "no amplitude".
    EXPECT_EQ(d.ValeurMaximumDesAmplitudesDesTensions(), 0);
    EXPECT_EQ(d.ValeurMinimumNonNulleDesAmplitudesDesTensions(), 0);
    EXPECT_EQ(d.ValeurMaximumDesAmplitudesDesIntensites(), 0);
    EXPECT_EQ(d.ValeurMinimumNonNulleDesAmplitudesDesIntensites(), 0);
    EXPECT_TRUE(d.DonneesDesOscillogrammes().empty());
    EXPECT_TRUE(d.NotationsDesOscillogrammes().empty());
    EXPECT_EQ(d.OscillogrammeNumero(1), nullptr);
}

TEST_F(DictionnaireOscillogrammesTest, AmplitudesThatCount) {
    CDictionnaireOscillogrammes d;
    d.Ajouter(T("U1", 2, 4));
    d.Ajouter(T("U2", 0.5, 3));
    d.Ajouter(T("U3", 0, 5));
    d.Ajouter(nullptr);
    // The null pointer is not counted. U3 is counted, but its zero amplitude is passed over by the
    // minimum, which gives 0.5.
    EXPECT_EQ(d.Count(), 3);
    EXPECT_EQ(d.ValeurMaximumDesAmplitudesDesTensions(), 2);
    EXPECT_EQ(d.ValeurMinimumNonNulleDesAmplitudesDesTensions(), 0.5);
    EXPECT_EQ(d.ValeurMaximumDesAmplitudesDesIntensites(), 0);
    EXPECT_EQ(d.ValeurMinimumNonNulleDesAmplitudesDesIntensites(), 0);
    CDictionnaireOscillogrammes e;
    e.Ajouter(T("I1", 1e-13, 1));
    EXPECT_EQ(e.ValeurMaximumDesAmplitudesDesIntensites(), 0);
    e.Ajouter(T("I2", 6e14, 2));
    EXPECT_EQ(e.ValeurMaximumDesAmplitudesDesIntensites(), 6e14);
    // The maximum accepts 6e14 but the minimum does not, and 1e-13 is taken as zero, so no
    // amplitude is left for it.
    EXPECT_EQ(e.ValeurMinimumNonNulleDesAmplitudesDesIntensites(), 0);
}

TEST_F(DictionnaireOscillogrammesTest, LookUpsAndNewValues) {
    CDictionnaireOscillogrammes d;
    auto u = T("U1", 1, 4), i = T("I1", 1, 1);
    d.Ajouter(u);
    d.Ajouter(i);
    // Traces are numbered from 1 in the order they were added.
    EXPECT_EQ(d.OscillogrammeNumero(0), nullptr);
    EXPECT_EQ(d.OscillogrammeNumero(2), i);
    EXPECT_EQ(d.OscillogrammeNumero(3), nullptr);
    EXPECT_EQ(d.Oscillogramme(u->ID()), u);
    EXPECT_EQ(d.Oscillogramme(0), nullptr);
    EXPECT_EQ(d.OscillogrammeDeNotation("u1"), u);
    EXPECT_EQ(d.NotationsDesOscillogrammes(), (std::vector<std::string>{"U1", "I1"}));
    auto l = std::make_shared<CLitteralComplexe>("U1", 0, 4, 1);
    l->leModule->valeur = 1;
    l->argument->valeur = 0.5;
    auto autre = std::make_shared<CLitteralComplexe>("U9", 0, 4, 1);
    autre->leModule->valeur = 3;
    u->Echantillonner(0.04, 200);
    const auto avant = u->Y();
    d.ChangerAmplitudesEtPhasesDesOscillogrammes({l, autre});
    // The modulus is an effective value: 1 becomes a peak of √2. U9 matches no trace and is
    // ignored.
    EXPECT_DOUBLE_EQ(u->GetValeurMaximale(), std::sqrt(2.0));
    EXPECT_EQ(u->GetPhaseOrigine(), 0.5);
    // New values leave the samples already computed as they were.
    EXPECT_EQ(u->Y(), avant);
    EXPECT_EQ(i->GetValeurMaximale(), 1);
    d.ChangerFrequence(50);
    EXPECT_DOUBLE_EQ(i->GetPeriode(), 0.02);
    d.Retirer(u->ID());
    EXPECT_EQ(d.Count(), 1);
}
