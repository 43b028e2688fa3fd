// The readings of one check of the equation checker (CEquationLectures): the value at a
// random point modulo a prime rules out only what the exact difference rules out. A
// difference that is exactly 0 is never ruled out, whatever the point (in AC also one
// that vanishes only through j^2 = -1); one that is not 0 is ruled out; a division by
// an expression that is 0 and an exponent that the point cannot read leave the exact
// reading to decide. The readings converted once for a check give the verdicts of a
// conversion per text, and in AC the reading taken as its exact fraction the verdict of
// its engine's fraction. Repeated checks, inline and on the resolution thread, leave
// nothing of the polynomial library.
#include "VerificateurLecturesTestSupport.h"

using namespace verificateur_lectures_test;

namespace {

// The value of a complex reading as the program holds it.
Complexe Valeur(const CLitteral& l) {
    if (const auto* c = dynamic_cast<const CLitteralComplexe*>(&l))
        if (c->leModule && c->argument) return std::polar(c->leModule->valeur, c->argument->valeur);
    return Complexe(l.valeur, 0);
}

class Lectures : public VerificateurLectures {
protected:
    // Every text of `vraies` is exactly 0, every one of `fausses` is not: at every point
    // the first are never ruled out (and read whole there), the second always are, and
    // the exact readings (with the check's conversions, an AC reading as its exact
    // fraction, and with a conversion per text) agree.
    void Comparer(const std::vector<std::string>& vraies, const std::vector<std::string>& fausses, bool ac) {
        ModuleExpAlg::UtilisationCExpAlg moteur(circuit->Litteraux(), true);
        ASSERT_TRUE(moteur.Acquise());
        for (uint64_t graine = 1; graine <= 40; ++graine) {
            CEquationLectures lectures(ac, graine * 0x9E3779B97F4A7C15ull);
            for (const bool vraie : {true, false})
                for (const std::string& t : vraie ? vraies : fausses) {
                    const size_t egal = t.find('=');
                    const std::string g = t.substr(0, egal), d = t.substr(egal + 1);
                    const int32_t point = ModuleEquationExacte::gDifferenceAuPoint(g, d, lectures);
                    EXPECT_EQ(point, vraie ? ModuleEquationExacte::kNulleAuPoint : ModuleEquationExacte::kNonNulleAuPoint)
                        << t << " at seed " << graine;
                    const int32_t seule = ModuleEquationExacte::gDifferenceNulle(g, d, true, ac);
                    EXPECT_EQ(seule, vraie ? 1 : 0) << t;
                    EXPECT_EQ(ModuleEquationExacte::gDifferenceNulle(g, d, true, ac, &lectures), seule) << t;
                    EXPECT_EQ(ModuleEquationExacte::gDifferenceNulle(g, d, true, ac, &lectures, true), seule) << t;
                }
        }
    }
    // A text the point cannot tell: the exact reading decides, as without the point.
    void Indecise(const std::string& t, int32_t exacte, bool ac) {
        ModuleExpAlg::UtilisationCExpAlg moteur(circuit->Litteraux(), true);
        ASSERT_TRUE(moteur.Acquise());
        CEquationLectures lectures(ac, 12345);
        const size_t egal = t.find('=');
        const std::string g = t.substr(0, egal), d = t.substr(egal + 1);
        EXPECT_EQ(ModuleEquationExacte::gDifferenceAuPoint(g, d, lectures), ModuleEquationExacte::kIndecise) << t;
        EXPECT_EQ(ModuleEquationExacte::gDifferenceNulle(g, d, true, ac), exacte) << t;
        EXPECT_EQ(ModuleEquationExacte::gDifferenceNulle(g, d, true, ac, &lectures), exacte) << t;
    }
};

} // namespace

// E behind the ammeter I, R1 with U1 across it, then R2 with U2 across it.
TEST_F(Lectures, InDCThePointRulesOutOnlyWhatIsNotZero) {
    Allumer({{"CSourceTension", 0, 1, Type::E, 10},
             {"CAmperemetre", 1, 2, Type::Amperemetre, 0},
             {"CResistance", 2, 3, Type::R, 1000},
             {"CVoltmetre", 2, 3, Type::Voltmetre, 0},
             {"CResistance", 3, 0, Type::R, 4700},
             {"CVoltmetre", 3, 0, Type::Voltmetre, 0}},
            false);
    if (HasFatalFailure()) return;
    // Each reading with the sign that makes it positive here (the meters' orientation).
    auto p = [&](size_t k) {
        return blocs[k]->GetLitteral()->valeur < 0 ? "(-" + N(k) + ")" : N(k);
    };
    const std::string e = N(0), i = p(1), r1 = N(2), u1 = p(3), r2 = N(4), u2 = p(5);
    Comparer(
        {
            u1 + " + " + u2 + " = " + e,
            u1 + " = " + r1 + "*" + i,
            u2 + "*(" + r1 + " + " + r2 + ") = " + e + "*" + r2,
            "-" + u1 + " = -(" + e + " - " + u2 + ")",
            u1 + "/" + u2 + " = " + r1 + "/" + r2,
            u1 + "^2 = " + r1 + "*" + r1 + "*" + i + "*" + i,
            "0.5*" + u1 + " + 0.5*" + u2 + " = " + e + "/2",
        },
        {
            u1 + " - " + u2 + " = " + e,
            u1 + " = -" + r1 + "*" + i,
            u2 + "*(" + r1 + " + " + r2 + ") = " + e + "*" + r1,
            u1 + "/" + u2 + " = " + r2 + "/" + r1,
            u1 + " = 2*" + u2,
            u1 + " = 2*" + u2 + " + " + u1 + "/3",
            "0.5*" + u1 + " + 0.5*" + u2 + " = 0.3*" + e,
        },
        false);
    // A division by an expression that is 0: the exact reading says so.
    Indecise(e + "/(" + u1 + " + " + u2 + " - " + e + ") = 1", ModuleEquationExacte::kDivisionParZero, false);
    // An exponent that is no number of the text: the exact reading reads it.
    Indecise("(" + u1 + ")^(1 + 1) = " + u1 + "*" + u1, 1, false);
    Indecise("(" + u1 + ")^(1 + 1) = " + u1 + "*" + u2, 0, false);
}

// A series R, L, C circuit behind the source and the ammeter, a voltmeter across each.
TEST_F(Lectures, InACTheDifferenceThatVanishesThroughJIsNeverRuledOut) {
    Allumer({{"CSourceTensionSinus", 0, 1, Type::E, 5},
             {"CAmperemetreSinus", 1, 2, Type::Amperemetre, 0},
             {"CResistance", 2, 3, Type::R, 220},
             {"CVoltmetreSinus", 2, 3, Type::Voltmetre, 0},
             {"CInductance", 3, 4, Type::L, 0.1},
             {"CVoltmetreSinus", 3, 4, Type::Voltmetre, 0},
             {"CCondensateur", 4, 0, Type::C, 1e-6},
             {"CVoltmetreSinus", 4, 0, Type::Voltmetre, 0}},
            true);
    if (HasFatalFailure()) return;
    const std::string w = dynamic_cast<CSchemaAC&>(*schema).GetPulsation()->Notation();
    const std::string e = N(0), r = N(2), l = N(4), c = N(6);
    const Complexe ve = Valeur(*blocs[0]->GetLitteral()), vi = Valeur(*blocs[1]->GetLitteral());
    // Each reading with the sign that the source's orientation gives it: the current
    // agrees with E / Z, each voltage with its impedance times the current.
    const double omega = dynamic_cast<CSchemaAC&>(*schema).GetPulsation()->valeur();
    const Complexe j(0, 1);
    const Complexe z = 220.0 + j * omega * 0.1 + 1.0 / (j * omega * 1e-6);
    auto signe = [](const Complexe& lu, const Complexe& attendu) { return std::abs(lu - attendu) < std::abs(lu + attendu); };
    const std::string i = signe(vi, ve / z) ? N(1) : "(-" + N(1) + ")";
    const Complexe courant = ve / z;
    const std::string ur = signe(Valeur(*blocs[3]->GetLitteral()), 220.0 * courant) ? N(3) : "(-" + N(3) + ")";
    const std::string ul = signe(Valeur(*blocs[5]->GetLitteral()), j * omega * 0.1 * courant) ? N(5) : "(-" + N(5) + ")";
    const std::string uc =
        signe(Valeur(*blocs[7]->GetLitteral()), courant / (j * omega * 1e-6)) ? N(7) : "(-" + N(7) + ")";
    Comparer(
        {
            ur + " + " + ul + " + " + uc + " = " + e,
            ur + " = " + r + "*" + i,
            ul + " = j*" + l + "*" + w + "*" + i,
            uc + "*j*" + c + "*" + w + " = " + i,
            // 0 only once j^2 = -1: from the text and from the reading together.
            ul + "*j = -" + l + "*" + w + "*" + i,
            ul + "*j*j = -" + ul,
            i + "*(" + r + " + j*" + l + "*" + w + " + 1/(j*" + c + "*" + w + ")) = " + e,
        },
        {
            ur + " + " + ul + " - " + uc + " = " + e,
            ul + " = " + l + "*" + w + "*" + i,
            ul + "*j = " + l + "*" + w + "*" + i,
            ul + "*j*j = " + ul,
            uc + " = j*" + c + "*" + w + "*" + i,
            ur + " = 2*" + e,
        },
        true);
    // A divisor that is 0 once j is the imaginary unit, though not as a fraction of j:
    // a division by 0, as the point cannot tell.
    Indecise(ul + "/(j*j + 1) = " + ul, ModuleEquationExacte::kDivisionParZero, true);
}

// Repeated checks give back what they take: after a first round, the same checks again,
// inline and on the thread, leave no block of the polynomial library held.
TEST_F(Lectures, RepeatedChecksLeaveNothingOfThePolynomialLibrary) {
    for (const bool ac : {false, true}) {
        SCOPED_TRACE(ac ? "AC" : "DC");
        if (ac)
            Allumer({{"CSourceTensionSinus", 0, 1, Type::E, 5},
                     {"CAmperemetreSinus", 1, 2, Type::Amperemetre, 0},
                     {"CResistance", 2, 3, Type::R, 220},
                     {"CVoltmetreSinus", 2, 3, Type::Voltmetre, 0},
                     {"CCondensateur", 3, 0, Type::C, 1e-6},
                     {"CVoltmetreSinus", 3, 0, Type::Voltmetre, 0}},
                    true);
        else
            Allumer({{"CSourceTension", 0, 1, Type::E, 10},
                     {"CAmperemetre", 1, 2, Type::Amperemetre, 0},
                     {"CResistance", 2, 3, Type::R, 1000},
                     {"CVoltmetre", 2, 3, Type::Voltmetre, 0},
                     {"CResistance", 3, 0, Type::R, 4700},
                     {"CVoltmetre", 3, 0, Type::Voltmetre, 0}},
                    false);
        if (HasFatalFailure()) return;
        const std::string e = N(0), i = N(1), r = N(2), u = N(3), u2 = N(5);
        const std::vector<std::string> textes = {u + " + " + u2 + " = " + e, u + " - " + u2 + " = " + e,
                                                 "-" + u + " = " + r + "*" + i, u + " = 2*" + u2 + " + " + u + "/3",
                                                 u + "*(" + r + " + 1) = " + i};
        for (const std::string& t : textes) Verifier(t);
        memoire_polynomes_test::FournisseurRefusant fournisseur;
        for (int tour = 0; tour < 3; ++tour)
            for (const std::string& t : textes) Verifier(t);
        fournisseur.Armer(-1);
        for (int tour = 0; tour < 3; ++tour)
            for (const std::string& t : textes) Verifier(t);
        EXPECT_EQ(fournisseur.OctetsPerdusDepuisArmement(), 0u);
    }
}
