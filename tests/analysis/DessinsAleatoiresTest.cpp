// Small drawings made at random switched on, in DC and in AC: whatever the student
// drew, the switch-on ends on the circuit on or on one of the program's messages, never
// on an internal check.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "DessinsAleatoires.h"
#include "OracleDessins.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "circuit/CSchemaAC.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CircuitTestSupport.h"
#include "core/CAssertion.h"

using namespace dessins_aleatoires;

namespace {

// GoogleTest builds a new fixture for each test, so both initialisations run again before a test
// body creates its first schema or simulator.
class DessinsAleatoires : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
    }
};

// On a circuit switched on whose parts are all linear, every meter and potential label
// reads as the nodal solve says (when its system is regular); true when compared.
bool ComparerALOracle(const Tirage& t, CSchema& schema, CCircuit& circuit) {
    auto table = circuit.Litteraux();
    // The result says whether a comparison took place, not whether it succeeded: a wrong reading
    // is recorded by EXPECT_TRUE and the function still returns true.
    if (!t.ac) {
        std::vector<Lecture<rationnels_exacts::Q>> lectures;
        // Without reference readings there is nothing to check against; the caller then leaves the
        // drawing out of its count of compared circuits.
        if (!LecturesDC(t, lectures)) return false;
        for (const auto& l : lectures) {
            auto lu = table->GetLitteral(l.notation);
            const double x = l.valeur.Double();
            // The margin is absolute near zero and relative for large values: 1e-7 for x = 0,
            // about 1e-4 for x = 1000. Testing lu first makes a missing literal a failed
            // expectation instead of a null dereference.
            EXPECT_TRUE(lu && std::fabs(lu->valeur - x) <= 1e-7 * (1 + std::fabs(x)))
                << l.notation << " reads " << (lu ? lu->valeur : NAN) << " instead of " << x << ": " << t.Description();
        }
        return true;
    }
    auto ac = dynamic_cast<CSchemaAC*>(&schema);
    if (!ac) return false;
    std::vector<Lecture<std::complex<double>>> lectures;
    // The reference is solved at the schema's own angular frequency, so both sides describe the
    // same operating point.
    if (!LecturesAC(t, ac->GetPulsation()->valeur(), lectures)) return false;
    for (const auto& l : lectures) {
        auto lu = std::dynamic_pointer_cast<CLitteralComplexe>(table->GetLitteral(l.notation));
        // A missing or non-complex literal becomes NaN. Every ordered comparison with NaN is
        // false, so the expectation below fails without a separate null test.
        const std::complex<double> z = lu ? std::polar(lu->leModule->valeur, lu->argument->valeur) : NAN;
        // The distance between the two complex numbers checks modulus and phase together. Phases
        // that differ by a full turn agree, and the phase of a zero reading does not matter.
        EXPECT_TRUE(std::abs(z - l.valeur) <= 1e-7 * (1 + std::abs(l.valeur)))
            << l.notation << " reads " << z << " instead of " << l.valeur << ": " << t.Description();
    }
    return true;
}

} // namespace

TEST_F(DessinsAleatoires, ASwitchOnEndsOnOrOnAMessageNeverOnAnInternalCheck) {
    std::mt19937 alea(Graine(20261230));
    std::map<std::string, int> codes;
    std::map<std::string, int> messages;
    std::vector<std::string> exemples;
    int allumes = 0, comparees = 0;
    const int n = Nombre(3000);
    for (int k = 0; k < n; ++k) {
        Tirage t;
        auto schema = NouveauDessin(alea, false, t);
        if (HasFailure()) {
            ADD_FAILURE() << "drawn: " << t.Description();
            return;
        }
        auto simulateur = std::make_unique<CSimulateur>(schema, 1);
        // The AC regime has to be set between the construction of the simulator and the
        // resolution.
        if (t.ac) simulateur->NouveauRegime(1, schema);
        // The try block sits inside the loop, so one drawing that trips an internal check is
        // recorded and the walk goes on to the next.
        try {
            simulateur->ResolutionCircuit();
            auto circuit = simulateur->GetCircuit();
            if (circuit->EstEnFonctionnement()) {
                ++allumes;
                if (ComparerALOracle(t, *schema, *circuit)) ++comparees;
            } else {
                std::string m = circuit->MessageErreurResolution();
                // A refusal can leave its text in either of two places: the circuit's resolution
                // message is taken first, then the structure's analysis error. If both are empty
                // the student would see nothing, which is a failure.
                if (m.empty()) m = simulateur->laStructure->erreurAnalyse;
                ++messages[m];
                EXPECT_FALSE(m.empty()) << t.Description();
            }
        } catch (const AssertionEchouee& e) {
            // The post-increment counts each occurrence but keeps a description for the first
            // three of each code only: a code met 50 times gives three examples and a count of 50.
            if (codes[e.what()]++ < 3) exemples.push_back(std::string("internal check ") + e.what() + ": " +
                                                         t.Description() + " controls" + t.texteCommandes);
        }
        // This runs after the normal path and after the catch alike, so an algebra session still
        // marked as open is closed before the next drawing starts.
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    for (const auto& e : exemples) ADD_FAILURE() << e;
    for (auto& [code, nombre] : codes) ADD_FAILURE() << nombre << " x " << code;
    // The walk reaches circuits that switch on and circuits that are refused.
    EXPECT_GT(allumes, n / 20);
    // The divisions are integer ones. With n = 3000 more than 150 drawings must switch on; if 400
    // do, more than 100 must have been compared. Without these floors, a generator whose drawings
    // were all refused would pass unnoticed.
    EXPECT_GT(comparees, allumes / 4);
    EXPECT_GT(static_cast<int>(messages.size()), 2);
    if (std::getenv("ZANDRUP_DESSINS_ALEATOIRES"))
        for (auto& [m, nombre] : messages) std::printf("%6d  %s\n", nombre, m.c_str());
    if (std::getenv("ZANDRUP_DESSINS_ALEATOIRES")) std::printf("%d on, %d compared\n", allumes, comparees);
}

// The drawings found to end on an internal check: each now ends on the circuit on,
// reading as the nodal solve says, or on a message.
TEST_F(DessinsAleatoires, DrawingsThatOnceEndedOnAnInternalCheck) {
    struct Cas {
        const char* nom;
        bool ac;
        int nets;
        std::vector<Piece> pieces;
    };
    using enum Sorte;
    // In each piece the first two numbers are the nets it joins, and they must stay below the
    // case's nets.
    const std::vector<Cas> cas = {
        {"two ammeters side by side in a loop that hangs from one node", false, 3,
         {UnePiece(E, 0, 1, 10), UnePiece(R, 0, 1, 100), UnePiece(A, 1, 2), UnePiece(A, 1, 2)}},
        {"the same in AC", true, 3,
         {UnePiece(E, 0, 1, 10), UnePiece(R, 0, 1, 100), UnePiece(A, 1, 2), UnePiece(A, 1, 2)}},
        {"a loop of two current-controlled voltage sources on an ammeter no current crosses", false, 5,
         {UnePiece(E, 0, 1, 1), UnePiece(R, 0, 1, 100), UnePiece(A, 1, 2), UnePiece(SU, 3, 4, -1, 2),
          UnePiece(SU, 3, 4, 2, 2)}},
        {"two voltage-controlled current sources on one voltmeter, each beside a resistor", false, 4,
         {UnePiece(SI, 0, 1, 2, 4), UnePiece(R, 0, 1, 100), UnePiece(SI, 2, 3, 3, 4),
          UnePiece(R, 2, 3, 200), UnePiece(V, 1, 2)}},
        {"an AC voltage-controlled voltage source beside a voltmeter", true, 2,
         {UnePiece(SU, 0, 1, 2, 1), UnePiece(V, 0, 1)}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Tirage t;
        t.ac = c.ac;
        t.nets = c.nets;
        t.pieces = c.pieces;
        t.masse = 0;
        // The dynamic type of the schema matters later: ComparerALOracle casts it to CSchemaAC to
        // find the angular frequency, and returns false if that fails.
        std::shared_ptr<CSchema> schema =
            t.ac ? std::shared_ptr<CSchema>(std::make_shared<CSchemaAC>()) : std::make_shared<CSchema>();
        ASSERT_TRUE(Dessiner(t, *schema));
        auto simulateur = std::make_unique<CSimulateur>(schema, 1);
        if (t.ac) simulateur->NouveauRegime(1, schema);
        try {
            simulateur->ResolutionCircuit();
            auto circuit = simulateur->GetCircuit();
            if (circuit->EstEnFonctionnement()) {
                // Stricter than the random walk: a false result, which there only leaves the
                // drawing uncounted, is a failure here. A case added to the table must therefore
                // have a regular reference solve if it switches on.
                EXPECT_TRUE(ComparerALOracle(t, *schema, *circuit)) << t.Description();
            } else {
                EXPECT_FALSE(circuit->MessageErreurResolution().empty() && simulateur->laStructure->erreurAnalyse.empty());
            }
        } catch (const AssertionEchouee& e) {
            ADD_FAILURE() << "internal check " << e.what() << ": " << t.Description();
        }
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
}
