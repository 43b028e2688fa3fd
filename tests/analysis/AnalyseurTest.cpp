// The analyser on circuits drawn through the schema: counts of equipotentials,
// branches, nodes and meshes, the reference chosen, every failure message, the node
// marks of loops, the amplifier feedback check, and the independence of the meshes
// against the cycle rank of seeded random ladders and grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>

#include "DessinCircuit.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CAnalyseur.h"
#include "analysis/CAnalyseurAC.h"
#include "analysis/CDipoleImpedance.h"
#include "analysis/CDipoleSortieAO.h"
#include "analysis/CDipoleSourceCourantCommandee.h"
#include "analysis/CDipoleSourceTensionCommandee.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CStructure.h"
#include "analysis/CStructureAC.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchemaAC.h"
#include "circuit/IFabriqueModeles.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/ModuleGeometrie.h"
#include "circuit/CircuitTestSupport.h"

using dessin_test::Dessin;

namespace {

// The expected messages are compared whole, character for character, so spelling, punctuation and
// spacing here must equal what the analyser writes.
const std::string kPasDeComposants = "The circuit doesn't contain components";
const std::string kMasseAmpli = "Missing ground. The circuit contains an amplifier, and should also contain a ground";
const std::string kMassePotentiels =
    "Ground missing. One or more potentials are defined in the circuit. As  potentials values are relative to the "
    "ground, it is impossible to compute them if there is no ground in the circuit.";
// Begins with a space and a colon because the tests put the label's own notation in front of it to
// form the full message.
const std::string kPotentielIndefini =
    " : undefined potential. It is impossible to compute the potential at a point not located on a wire or at a "
    "terminal.";
const std::string kMasseNonConnectee = "The ground is not connected to the circuit";
const std::string kFils = "The circuit contains one or more wires not connected to components";
const std::string kMailleIsolee = "The circuit contains a mesh not connected to other elements. Aanlysis abandoned";
const std::string kVoltmetre = "Incorrect voltmeter wiring. Impossible to compute the voltage across this voltmeter.";
const std::string kEntree = "Incorrect amplifier wiring. Impossible to compute the imput voltage.";
const std::string kSeparees = "The circuit contains several disconnected parts. Analysis abandoned";
const std::string kLineaire = "An amplifier of the circuit can't function in linear mode.";

// Components are drawn by class name, so the classes are registered before a test draws anything.
// No schema or analyser lives in the fixture: each test builds its own and shares none with the
// next.
class Analyseur : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
    }
};

// What a test expects of one analysis: the message (empty for a success), then the
// counts, and the component terminal that lies on the reference equipotential.
struct Attendu {
    // An empty message stands for an analysis that must succeed. A row such as {kFils} fills this
    // field alone and leaves the four counts at zero, which is harmless because the counts are not
    // read when a failure is expected.
    std::string message;
    int equipotentielles = 0, branches = 0, noeuds = 0, mailles = 0;
};

// One row of the table: a name for the failure trace, the kind of schema, a function that draws
// it, and the result to expect. The same row drives the DC and the AC classes, chosen by ac.
struct Cas {
    std::string nom;
    bool ac;
    // Draws the circuit; may rewrite the expected message (from the drawn names) and
    // names the block and terminal that must lie on the reference equipotential.
    std::function<void(Dessin&, Attendu&, std::shared_ptr<CBloc>&, int&)> dessiner;
    Attendu attendu;
};

// The equipotential of a two-terminal component's terminal, from its model's end.
CEquipotentielle* EquipotentielleDe(const CStructure& st, const CBloc& bloc, int borne) {
    // The group numbers its models from 1. The first model that carries the component's ID
    // decides, which is enough for a two-terminal component with a single model; the result is
    // null when no model has that ID.
    for (int k = 1; k <= st.dipoles->Count(); ++k) {
        auto d = st.dipoles->DipoleNumero(k);
        if (d->IDcomposant == bloc.ID()) return d->Equipotentielle(borne);
    }
    return nullptr;
}

// Runs one row from drawing to checks. The schema, the structure and the analyser must be of the
// same kind, so ac selects all three. A failed analysis is checked for what it leaves behind, a
// successful one for its counts and its reference.
void Verifier(const Cas& c) {
    SCOPED_TRACE(c.nom);
    std::unique_ptr<CSchema> schema = c.ac ? std::make_unique<CSchemaAC>() : std::make_unique<CSchema>();
    Dessin dessin(*schema);
    // A copy, since the row is const and the drawing function may need to write the message. That
    // is the case when the text holds a notation that exists only once the component is drawn.
    Attendu attendu = c.attendu;
    std::shared_ptr<CBloc> surReference;
    int borneReference = 0;
    c.dessiner(dessin, attendu, surReference, borneReference);
    // The drawing function only describes the circuit to dessin; the analysis has to wait for this
    // call.
    dessin.Construire();
    std::unique_ptr<CStructure> st = c.ac ? std::make_unique<CStructureAC>(schema->IDSchema())
                                          : std::make_unique<CStructure>(schema->IDSchema());
    std::unique_ptr<CAnalyseur> analyseur = c.ac ? std::make_unique<CAnalyseurAC>() : std::make_unique<CAnalyseur>();
    analyseur->Analyse(*schema, *st);
    EXPECT_TRUE(st->analysee);
    EXPECT_EQ(st->erreurAnalyse, attendu.message);
    EXPECT_EQ(st->correcte, attendu.message.empty());
    // A failure must leave no half-built result: no equipotential, branch or model, the flag of
    // dropped data set, and a listing that opens with the analyser's heading. The return matters,
    // as the checks below would find nothing to count and no reference.
    if (!attendu.message.empty()) {
        EXPECT_TRUE(st->equipotentielle.empty());
        EXPECT_TRUE(st->branche.empty());
        EXPECT_EQ(st->dipoles->Count(), 0);
        EXPECT_TRUE(st->resetDonneesEffectue);
        EXPECT_EQ(st->listingAnalyseur.rfind("-------------------------- Analyseur\n", 0), 0u);
        return;
    }
    EXPECT_EQ(static_cast<int>(st->equipotentielle.size()), attendu.equipotentielles);
    EXPECT_EQ(static_cast<int>(st->branche.size()), attendu.branches);
    EXPECT_EQ(static_cast<int>(st->noeud.size()), attendu.noeuds);
    EXPECT_EQ(static_cast<int>(st->maille.size()), attendu.mailles);
    // A row that expects success has to name a terminal through Ref. Stopping here keeps the next
    // line from dereferencing a null block when a new row forgets it.
    ASSERT_NE(surReference, nullptr);
    // Compares addresses: the reference must be the very equipotential object at the named
    // terminal, not one that merely resembles it.
    EXPECT_EQ(st->EquipotentielleDeReference(), EquipotentielleDe(*st, *surReference, borneReference));
    // Every model is in exactly one branch, every wire gave back its label notations.
    for (int k = 1; k <= st->dipoles->Count(); ++k) EXPECT_NE(st->dipoles->DipoleNumero(k)->branche, nullptr);
}

// Stores the component just drawn and its terminal in one expression, so that a row can draw and
// designate its reference together.
void Ref(std::shared_ptr<CBloc>& r, int& n, const std::shared_ptr<CBloc>& b, int borne) {
    r = b;
    n = borne;
}

TEST_F(Analyseur, TableOfDrawnCircuits) {
    using A = Attendu;
    using B = std::shared_ptr<CBloc>;
    // Each row ends with its expectation in the order message, equipotentials, branches, nodes,
    // meshes. The integers given to Dipole and Tripole are the points that the terminals join. For
    // a connected circuit with nodes the counts agree with meshes = branches - nodes + 1, a quick
    // check for a new row.
    const std::vector<Cas> cas = {
        {"empty schema", false, [](Dessin&, A&, B&, int&) {}, {kPasDeComposants}},
        {"wires and a ground only", false, [](Dessin& d, A&, B&, int&) { d.Masse(0); }, {kPasDeComposants}},
        {"source and resistor ring: one loop branch, reference at the source's end 2", false,
         [](Dessin& d, A&, B& r, int& n) {
             // Both points join only two terminals, so neither is a node, and the two components
             // in series make one branch closed on itself: 2 equipotentials, 1 branch, 0 nodes, 1
             // mesh.
             Ref(r, n, d.Dipole("CSourceTension", 0, 1), 2);
             d.Dipole("CResistance", 0, 1);
         },
         {"", 2, 1, 0, 1}},
        {"three in parallel with a ground: the ground is the reference", false,
         [](Dessin& d, A&, B& r, int& n) {
             // Terminal 1 lies on point 0, where the ground is. Without the ground the source's
             // terminal 2 would be expected, as in the row above, so this row shows that the
             // ground takes precedence.
             Ref(r, n, d.Dipole("CSourceTension", 0, 1), 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Masse(0);
         },
         {"", 2, 3, 2, 2}},
        {"bridge: 6 branches, 4 nodes, 3 meshes", false,
         [](Dessin& d, A&, B& r, int& n) {
             // Three components meet at each of the four points, so none are in series and each is
             // a branch of its own: 6 - 4 + 1 = 3 meshes.
             Ref(r, n, d.Dipole("CSourceTension", 0, 1), 2);
             d.Dipole("CResistance", 0, 2);
             d.Dipole("CResistance", 1, 2);
             d.Dipole("CResistance", 0, 3);
             d.Dipole("CResistance", 1, 3);
             d.Dipole("CResistance", 2, 3);
         },
         {"", 4, 6, 4, 3}},
        {"current source only: reference at its end 2", false,
         [](Dessin& d, A&, B& r, int& n) {
             // Point 2 joins only two resistors, so they form one branch. Points 0 and 1 are the
             // nodes, with 3 branches between them and 3 - 2 + 1 = 2 meshes. The source is drawn
             // second, so being first does not explain the reference.
             d.Dipole("CResistance", 0, 1);
             Ref(r, n, d.Dipole("CSourceCourant", 0, 1), 2);
             d.Dipole("CResistance", 1, 2);
             d.Dipole("CResistance", 0, 2);
         },
         {"", 3, 3, 2, 2}},
        {"resistors only: the first equipotential is the reference", false,
         [](Dessin& d, A&, B& r, int& n) {
             Ref(r, n, d.Dipole("CResistance", 0, 1), 1);
             d.Dipole("CResistance", 0, 1);
         },
         {"", 2, 1, 0, 1}},
        {"dangling resistor beside a loop", false,
         [](Dessin& d, A&, B& r, int& n) {
             // Point 1 is the single node, where the loop closes and the hanging resistor starts.
             // The loop branch has both its ends there, which gives 2 branches and 2 - 1 = 1
             // branch left for a mesh.
             Ref(r, n, d.Dipole("CSourceTension", 0, 1), 2);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 1, 2);
         },
         {"", 3, 2, 1, 1}},
        {"two meshes joined by one resistor are one circuit", false,
         [](Dessin& d, A&, B& r, int& n) {
             // The resistor between points 1 and 2 belongs to no loop, yet it holds the two halves
             // together and counts as a branch: 7 - 4 + 1 = 4 meshes.
             Ref(r, n, d.Dipole("CSourceTension", 0, 1), 2);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 1, 2);
             d.Dipole("CResistance", 2, 3);
             d.Dipole("CResistance", 2, 3);
             d.Dipole("CResistance", 2, 3);
         },
         {"", 4, 7, 4, 4}},
        {"single isolated resistor", false,
         [](Dessin& d, A&, B& r, int& n) { Ref(r, n, d.Dipole("CResistance", 0, 1), 1); }, {"", 2, 1, 0, 0}},
        {"inverting op-amp with a ground", false,
         [](Dessin& d, A&, B& r, int& n) {
             // The points are the inverting input, the non-inverting input and the output. The
             // amplifier brings two models, one across its inputs and one from output to ground.
             // With the series pairs merged this leaves three branches between points 0 and 1,
             // hence 2 meshes.
             d.Tripole("CAmpliOp", 1, 0, 2);
             Ref(r, n, d.Dipole("CSourceTension", 0, 3), 1);
             d.Dipole("CResistance", 1, 3);
             d.Dipole("CResistance", 1, 2);
             d.Masse(0);
         },
         {"", 4, 3, 2, 2}},
        {"two separate parts with nodes", false,
         [](Dessin& d, A&, B&, int&) {
             // Both parts have nodes of their own, which is what sets this refusal apart from the
             // one for two plain rings further down.
             d.Dipole("CSourceTension", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 2, 3);
             d.Dipole("CResistance", 2, 3);
             d.Dipole("CResistance", 2, 3);
         },
         {kSeparees}},
        {"isolated resistor beside a working circuit", false,
         [](Dessin& d, A&, B&, int&) {
             d.Dipole("CSourceTension", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 2, 3);
         },
         {kSeparees}},
        {"two plain rings", false,
         [](Dessin& d, A&, B&, int&) {
             // Neither ring has a node, so the message is the one for an isolated mesh rather than
             // the one for disconnected parts.
             d.Dipole("CSourceTension", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 2, 3);
             d.Dipole("CResistance", 2, 3);
         },
         {kMailleIsolee}},
        {"voltmeter hanging by one terminal", false,
         [](Dessin& d, A&, B&, int&) {
             // Nothing else touches point 2, so no voltage can be set across the voltmeter, even
             // though a resistor hanging the same way is accepted in an earlier row.
             d.Dipole("CSourceTension", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CVoltmetre", 1, 2);
         },
         {kVoltmetre}},
        {"amplifier input with a free terminal", false,
         [](Dessin& d, A&, B&, int&) {
             // The inverting input is alone on point 3, while the output and the other input are
             // wired. The ground is drawn so that the missing ground message cannot come first.
             d.Tripole("CAmpliOp", 3, 0, 2);
             d.Dipole("CSourceTension", 0, 2);
             d.Dipole("CResistance", 0, 2);
             d.Masse(0);
         },
         {kEntree}},
        {"amplifier without ground, labels too", false,
         [](Dessin& d, A&, B&, int&) {
             // Both the amplifier and the label call for a ground. The amplifier's message is the
             // one expected, which fixes the order of the two checks.
             d.Tripole("CAmpliOp", 1, 0, 2);
             d.Dipole("CResistance", 1, 2);
             d.Dipole("CResistance", 0, 1);
             d.Etiquette(1);
         },
         {kMasseAmpli}},
        {"potential label without ground", false,
         [](Dessin& d, A&, B&, int&) {
             d.Dipole("CSourceTension", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Etiquette(1);
         },
         {kMassePotentiels}},
        {"label on nothing, no component", false,
         [](Dessin& d, A& a, B&, int&) {
             // The schema has no component either, yet the label's message is expected: a
             // misplaced label is reported before the absence of components. The text is built
             // here because the notation is known only once the label exists.
             d.Masse(0);
             a.message = d.Etiquette(0, false)->NotationPotentiel() + kPotentielIndefini;
         },
         {}},
        {"ground touching nothing", false,
         [](Dessin& d, A&, B&, int&) {
             d.Dipole("CSourceTension", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.MasseSeule();
         },
         {kMasseNonConnectee}},
        {"wire touching nothing", false,
         [](Dessin& d, A&, B&, int&) {
             d.Dipole("CSourceTension", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Masse(0);
             d.FilSeul();
         },
         {kFils}},
        {"controlled source without its control quantity", false,
         [](Dessin& d, A& a, B&, int&) {
             // The source is drawn with no control quantity given, and the message shows a
             // question mark in its place. The source's own notation is read back from the drawn
             // component rather than assumed.
             auto s = d.Dipole("CSourceTensionCommandee", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 0, 1);
             a.message = "Controlled voltage source " + s->GetLitteral()->Notation() +
                         " ? : control voltage or intensity is not defined in the circuit";
         },
         {}},
        {"AC inverting amplifier passes", true,
         [](Dessin& d, A&, B& r, int& n) {
             d.Tripole("CAmpliLineaire", 1, 0, 2);
             Ref(r, n, d.Dipole("CSourceTensionSinus", 0, 3), 1);
             d.Dipole("CResistance", 1, 3);
             d.Dipole("CResistance", 1, 2);
             d.Masse(0);
         },
         {"", 4, 3, 2, 2}},
        {"three grounds apart make one ground equipotential", false,
         [](Dessin& d, A&, B& r, int& n) {
             // The grounds merge points 0 and 2, leaving 2 equipotentials. The resistor between
             // points 0 and 2 now has both ends on the ground and makes a loop branch; the source
             // and the other resistor make the second one, so one node carries 2 branches and 2
             // meshes.
             Ref(r, n, d.Dipole("CSourceTension", 0, 1), 1);
             d.Dipole("CResistance", 1, 2);
             d.Dipole("CResistance", 0, 2);
             d.Masse(0);
             d.Masse(2);
             d.Masse(0);
         },
         {"", 2, 2, 1, 2}},
        {"star of three dangling branches", false,
         [](Dessin& d, A&, B& r, int& n) {
             // The centre joins three components and is a node; the three outer points join one
             // each and are not. With no closed path there are no meshes.
             Ref(r, n, d.Dipole("CResistance", 0, 1), 1);
             d.Dipole("CResistance", 0, 2);
             d.Dipole("CResistance", 0, 3);
         },
         {"", 4, 3, 1, 0}},
        {"AC amplifier without ground", true,
         [](Dessin& d, A&, B&, int&) {
             d.Tripole("CAmpliLineaire", 1, 0, 2);
             d.Dipole("CResistance", 1, 2);
             d.Dipole("CResistance", 0, 1);
         },
         {kMasseAmpli}},
        {"AC check comes after the meshes: a voltmeter fault wins", true,
         [](Dessin& d, A&, B&, int&) {
             // Two faults are drawn at once: the voltmeter ends on point 4, which nothing else
             // touches, and the output has no way back to the inverting input except through the
             // ground. Only the first must be reported.
             d.Tripole("CAmpliLineaire", 1, 2, 3);
             d.Dipole("CSourceTensionSinus", 0, 1);
             d.Dipole("CSourceTensionSinus", 0, 2);
             d.Dipole("CResistance", 0, 3);
             d.Dipole("CVoltmetreSinus", 3, 4);
             d.Masse(0);
         },
         {kVoltmetre}},
        {"AC comparator has no feedback", true,
         [](Dessin& d, A&, B&, int&) {
             // From the output at point 3, the resistor leads to the ground and a source leads
             // from there to the inverting input. A path through the ground does not count as
             // feedback, otherwise this circuit would pass.
             d.Tripole("CAmpliLineaire", 1, 2, 3);
             d.Dipole("CSourceTensionSinus", 0, 1);
             d.Dipole("CSourceTensionSinus", 0, 2);
             d.Dipole("CResistance", 0, 3);
             d.Masse(0);
         },
         {kLineaire}},
        {"AC return to the + input only", true,
         [](Dessin& d, A&, B&, int&) {
             // The resistor between points 2 and 3 does feed the output back, but to the
             // non-inverting input. The inverting input at point 1 is still reached only across
             // the ground, so linear operation is refused.
             d.Tripole("CAmpliLineaire", 1, 2, 3);
             d.Dipole("CSourceTensionSinus", 0, 1);
             d.Dipole("CResistance", 2, 3);
             d.Dipole("CResistance", 0, 2);
             d.Masse(0);
         },
         {kLineaire}},
        {"AC non-inverting amplifier through a divider passes", true,
         [](Dessin& d, A&, B& r, int& n) {
             // The resistor from point 3 to point 1 returns the output straight to the inverting
             // input without touching the ground, which satisfies the feedback check.
             d.Tripole("CAmpliLineaire", 1, 2, 3);
             Ref(r, n, d.Dipole("CSourceTensionSinus", 0, 2), 1);
             d.Dipole("CResistance", 1, 3);
             d.Dipole("CResistance", 0, 1);
             d.Masse(0);
         },
         {"", 4, 3, 2, 2}},
    };
    for (const auto& c : cas) Verifier(c);
}

} // namespace

namespace {

// Rank of a small integer matrix, by elimination on doubles (entries are -1, 0, 1 and
// the sizes small, so the pivots stay exact enough).
int Rang(std::vector<std::vector<double>> m) {
    // Counts the pivots found and is also the row where the next one goes. For the rows (1, 1),
    // (1, -1), (2, 0), the first column turns the last two rows into (0, -2) twice, the second
    // column cancels one of them, and the rank is 2. The matrix is passed by value, so the
    // caller's rows stay intact.
    int rang = 0;
    const size_t colonnes = m.empty() ? 0 : m[0].size();
    for (size_t c = 0; c < colonnes && rang < static_cast<int>(m.size()); ++c) {
        size_t p = static_cast<size_t>(rang);
        while (p < m.size() && std::abs(m[p][c]) < 1e-9) ++p;
        // A column without a pivot leaves rang unchanged, so the next column looks again from the
        // same row.
        if (p == m.size()) continue;
        std::swap(m[p], m[static_cast<size_t>(rang)]);
        // Clears the column above the pivot as well as below it. The pivot row itself must be
        // skipped, or it would be subtracted from itself and vanish.
        for (size_t r = 0; r < m.size(); ++r) {
            if (r == static_cast<size_t>(rang) || std::abs(m[r][c]) < 1e-9) continue;
            const double f = m[r][c] / m[static_cast<size_t>(rang)][c];
            for (size_t k = c; k < colonnes; ++k) m[r][k] -= f * m[static_cast<size_t>(rang)][k];
        }
        ++rang;
    }
    return rang;
}

// Seeded random ladders and grids of resistors, with chords and missing rungs: the
// number of independent meshes is the cycle rank of the drawn graph (components minus
// nets plus one), every mesh is closed, and the meshes are linearly independent.
TEST_F(Analyseur, MeshesOfRandomGridsMatchTheCycleRank) {
    // The seed is fixed so that a failing case can be run again. The expected rank is computed
    // from the edges actually kept, so it stays right whatever order the shuffle gives.
    std::mt19937 alea(20261217);
    for (int essai = 0; essai < 12; ++essai) {
        SCOPED_TRACE("case " + std::to_string(essai));
        const int lignes = 2 + static_cast<int>(alea() % 2);
        const int colonnes = 2 + static_cast<int>(alea() % 2);
        const int nets = lignes * colonnes;
        std::vector<std::pair<int, int>> aretes, arbre;
        std::vector<int> parent(static_cast<size_t>(nets));
        std::iota(parent.begin(), parent.end(), 0);
        // Finds the representative of a point's set and shortens the path on the way back by
        // storing the root in each point visited. Two points with the same root are already joined
        // by kept edges.
        std::function<int(int)> racine = [&](int x) {
            return parent[static_cast<size_t>(x)] == x ? x : parent[static_cast<size_t>(x)] = racine(parent[static_cast<size_t>(x)]);
        };
        for (int l = 0; l < lignes; ++l)
            for (int c = 0; c < colonnes; ++c) {
                const int n = l * colonnes + c;
                // Each point is linked to its right and lower neighbours only, which lists each
                // grid edge once. A grid of 2 rows and 3 columns has 4 horizontal and 3 vertical
                // edges, 7 in all.
                if (c + 1 < colonnes) aretes.push_back({n, n + 1});
                if (l + 1 < lignes) aretes.push_back({n, n + colonnes});
            }
        std::shuffle(aretes.begin(), aretes.end(), alea);
        std::vector<std::pair<int, int>> gardees;
        for (auto [a, b] : aretes) {
            // An edge that joins two separate sets is kept without a draw, so the kept edges
            // contain a spanning tree and the circuit stays in one piece. Dropping such an edge
            // would make the analyser refuse the circuit as disconnected. The other edges are kept
            // about two times in three.
            const bool pont = racine(a) != racine(b);
            if (pont) parent[static_cast<size_t>(racine(a))] = racine(b);
            if (pont || alea() % 3 != 0) gardees.push_back({a, b});
        }
        const int cordes = static_cast<int>(alea() % 3);
        for (int k = 0; k < cordes; ++k) {
            const int a = static_cast<int>(alea() % static_cast<unsigned>(nets));
            const int b = static_cast<int>(alea() % static_cast<unsigned>(nets));
            // A chord may double an existing edge, which gives resistors in parallel and is a
            // valid case. One with equal ends is discarded; loops on a single point have their own
            // test.
            if (a != b) gardees.push_back({a, b});
        }
        CSchema schema;
        Dessin dessin(schema);
        for (auto [a, b] : gardees) dessin.Dipole("CResistance", a, b);
        dessin.Construire();
        CStructure st(schema.IDSchema());
        CAnalyseur analyseur;
        analyseur.Analyse(schema, st);
        ASSERT_TRUE(st.correcte) << st.erreurAnalyse;
        // With a 2 by 3 grid, all 7 edges kept and no chord, this is 7 - 6 + 1 = 2. The formula
        // holds because all the points are connected; with several parts, the last term would be
        // their number.
        const int rangCyclique = static_cast<int>(gardees.size()) - nets + 1;
        EXPECT_EQ(static_cast<int>(st.maille.size()), rangCyclique);
        // The same count from the analysed graph: mesh branches, their end equipotentials.
        std::set<const CEquipotentielle*> bouts;
        int branchesDeMaille = 0;
        for (const auto& b : st.branche)
            if (!b->EnLAir()) {
                // Only branches that are not left hanging take part in this second count. The set
                // keeps each end once: a single ring is one branch whose two ends are the same
                // equipotential, so 1 - 1 + 1 = 1 mesh.
                ++branchesDeMaille;
                bouts.insert(b->Extremite(1));
                bouts.insert(b->Extremite(2));
            }
        // When only the spanning tree was kept, no mesh branch exists and the formula would give 0
        // - 0 + 1 = 1 instead of 0 meshes.
        if (branchesDeMaille > 0) {
            EXPECT_EQ(static_cast<int>(st.maille.size()), branchesDeMaille - static_cast<int>(bouts.size()) + 1);
        }
        std::vector<std::vector<double>> matrice;
        for (const auto& m : st.maille) {
            std::map<const CEquipotentielle*, int> bilan;
            std::vector<double> ligne(st.branche.size(), 0.0);
            for (size_t i = 0; i < m->branche.size(); ++i) {
                const auto& b = m->branche[i];
                const int sens = m->directe[i] ? 1 : -1;
                // A branch followed along its direction adds 1 at its first end and takes 1 from
                // its second; followed backwards, the reverse. In a closed mesh each equipotential
                // is entered as often as it is left, so the totals come to zero.
                bilan[b->Extremite(1)] += sens;
                bilan[b->Extremite(2)] -= sens;
                // The lookup compares shared pointers, so a mesh must refer to the same branch
                // objects as the structure's list. The position found is the branch's column in
                // the matrix.
                const auto pos = std::find(st.branche.begin(), st.branche.end(), b) - st.branche.begin();
                ligne[static_cast<size_t>(pos)] += sens;
            }
            for (auto& [e, v] : bilan) EXPECT_EQ(v, 0);
            matrice.push_back(ligne);
        }
        // A rank equal to the number of rows means that no mesh is a combination of the others.
        // Together with the right count, this shows that the meshes form a complete set of
        // independent loops.
        EXPECT_EQ(Rang(matrice), static_cast<int>(st.maille.size()));
    }
}

// A component whose two terminals are on one node: one of its two entries leaves, the
// other enters, so its current cancels in the node's law; every branch leaves exactly
// once, at its first end.
TEST_F(Analyseur, OneDipoleLoopLeavesItsNodeOnce) {
    CSchema schema;
    Dessin d(schema);
    d.Dipole("CSourceTension", 0, 1);
    d.Dipole("CResistance", 0, 1);
    d.Dipole("CResistance", 0, 1);
    // Both terminals go to the same point, once here on point 1 and once below on point 0 with a
    // current source, so each of the two nodes has one such loop.
    auto boucle = d.Dipole("CResistance", 1, 1);
    auto courtCircuit = d.Dipole("CSourceCourant", 0, 0);
    d.Construire();
    CStructure st(schema.IDSchema());
    CAnalyseur analyseur;
    analyseur.Analyse(schema, st);
    ASSERT_TRUE(st.correcte) << st.erreurAnalyse;
    int boucles = 0;
    for (const auto& e : st.equipotentielle) {
        // The two lists are read with the same index further down, so equal sizes have to be
        // established first.
        ASSERT_EQ(e->brancheSortante.size(), e->dipole.size());
        int sortantes = 0, debuts = 0;
        for (bool s : e->brancheSortante) sortantes += s ? 1 : 0;
        for (const auto& b : st.branche) debuts += b->Extremite(1) == e.get() ? 1 : 0;
        // Each branch leaving an equipotential must be marked exactly once there. A loop branch
        // has its two ends here but begins only once, so marking both of its entries would make
        // the first count exceed the second.
        EXPECT_EQ(sortantes, debuts);
        for (const auto& bloc : {boucle, courtCircuit}) {
            int entrees = 0, marques = 0;
            for (size_t j = 0; j < e->dipole.size(); ++j)
                if (e->dipole[j]->IDcomposant == bloc->ID()) {
                    ++entrees;
                    marques += e->brancheSortante[j] ? 1 : 0;
                }
            // Each loop sits on one equipotential only, so it is absent from the others and there
            // is nothing to check there.
            if (entrees == 0) continue;
            ++boucles;
            EXPECT_EQ(entrees, 2);
            EXPECT_EQ(marques, 1);
        }
    }
    // Ensures that both loops were really met; without it, the checks above could be skipped
    // entirely and the test would still pass.
    EXPECT_EQ(boucles, 2);
}

// A second analysis of an analysed structure changes nothing; the analyser, idle after
// each end, serves the next circuit; the multi-state components are listed in DC.
TEST_F(Analyseur, StructureAnalysedOnceAnalyserReusable) {
    CSchema schema;
    Dessin d(schema);
    d.Dipole("CSourceTension", 0, 1);
    auto diode = d.Dipole("CDiode", 0, 1);
    d.Dipole("CResistance", 0, 1);
    d.Construire();
    CAnalyseur analyseur;
    CStructure st(schema.IDSchema());
    analyseur.Analyse(schema, st);
    ASSERT_TRUE(st.correcte) << st.erreurAnalyse;
    ASSERT_EQ(st.composantMultiEtat.size(), 1u);
    EXPECT_EQ(st.composantMultiEtat[0]->ID(), diode->ID());
    // Copies the shared pointers, so the comparison after the second call is between objects:
    // branches rebuilt identically would not be equal.
    const auto branches = st.branche;
    analyseur.Analyse(schema, st);
    EXPECT_EQ(st.branche, branches);

    CSchema vide;
    CStructure st2(vide.IDSchema());
    // The analyser that has just succeeded now meets a failure, then the same failed structure
    // again. It must come out of the error ready for use, as the following analysis of the first
    // circuit shows.
    analyseur.Analyse(vide, st2);
    EXPECT_EQ(st2.erreurAnalyse, kPasDeComposants);
    analyseur.Analyse(vide, st2);
    EXPECT_EQ(st2.erreurAnalyse, kPasDeComposants);
    // Reset makes the structure open to analysis again. Only the number of branches is compared
    // with the first run, not the objects.
    st.Reset();
    analyseur.Analyse(schema, st);
    EXPECT_TRUE(st.correcte);
    EXPECT_EQ(st.branche.size(), branches.size());
}

} // namespace

namespace {

// The models of every kind of component are filed: the transistor's collector-emitter
// model is a controlled dipole, the potentiometer's part 2 is listed, the multi-state
// transistor is listed once, and every model is in the dipole group.
TEST_F(Analyseur, ModellingFilesTransistorAndPotentiometer) {
    CSchema schema;
    Dessin d(schema);
    auto t = d.Tripole("CTransistor", 1, 2, 0);
    d.Tripole("CPotentiometre", 2, 3, 0);
    d.Dipole("CSourceTension", 0, 2);
    d.Dipole("CResistance", 1, 3);
    d.Masse(0);
    d.Construire();
    CStructure st(schema.IDSchema());
    CAnalyseur analyseur;
    analyseur.Analyse(schema, st);
    ASSERT_TRUE(st.correcte) << st.erreurAnalyse;
    // Two models for the transistor, two for the potentiometer, one for the source and one for the
    // resistor.
    EXPECT_EQ(st.dipoles->Count(), 6);
    auto composant = std::dynamic_pointer_cast<CComposant>(t);
    ASSERT_EQ(composant->nombreDeModeles(), 2);
    // The IDs are held in a vector indexed from 0, so this is the transistor's second model.
    // Comparing whole vectors also proves that no other model was filed as controlled.
    EXPECT_EQ(st.IDdipoleCommande, std::vector<int32_t>{composant->IDmodele()[1]});
    EXPECT_EQ(st.IDpartie2Potentiometre.size(), 1u);
    ASSERT_EQ(st.composantMultiEtat.size(), 1u);
    EXPECT_EQ(st.composantMultiEtat[0]->ID(), t->ID());
    EXPECT_EQ(st.noeud.size(), 3u);
    // Six models for five branches: two of them are in series. The meshes follow as 5 - 3 + 1 = 3.
    EXPECT_EQ(st.branche.size(), 5u);
    EXPECT_EQ(st.maille.size(), 3u);
}

// AC: one sinusoidal source, one voltmeter and no current source make a filter; the
// capacitor gets the schema's angular frequency and brings its impedance literal;
// nothing is multi-state; the phase reference is copied.
TEST_F(Analyseur, AcModellingFilterImpedanceAndPhaseReference) {
    CSchemaAC schema;
    Dessin d(schema);
    auto e = d.Dipole("CSourceTensionSinus", 0, 1);
    d.Dipole("CResistance", 1, 2);
    auto c = d.Dipole("CCondensateur", 0, 2);
    auto v = d.Dipole("CVoltmetreSinus", 0, 2);
    d.Masse(0);
    d.Construire();
    CStructureAC st(schema.IDSchema());
    CAnalyseurAC analyseur;
    analyseur.Analyse(schema, st);
    ASSERT_TRUE(st.correcte) << st.erreurAnalyse;
    EXPECT_TRUE(st.composantMultiEtat.empty());
    EXPECT_EQ(st.referencePhases, schema.ProprieteReferencePhases());
    // Index 0 holds the filter's input, the source, and index 1 its output, the voltmeter.
    EXPECT_EQ(st.notationTensionFiltre[0], e->GetLitteral()->Notation());
    EXPECT_EQ(st.notationTensionFiltre[1], v->GetLitteral()->Notation());
    auto condensateur = std::dynamic_pointer_cast<CDipoleImpedance>(
        st.dipoles->Dipole(std::dynamic_pointer_cast<CComposant>(c)->IDmodele()[0]));
    ASSERT_NE(condensateur, nullptr);
    EXPECT_EQ(condensateur->pulsation, schema.GetPulsation());
    // The list must hold the capacitor's model and nothing else, so the resistor is not filed as
    // an impedance.
    EXPECT_EQ(st.IDImpedance, std::vector<int32_t>{condensateur->IDmodele});
    EXPECT_TRUE(st.litteraux->Contient(condensateur->GetImpedance()->Notation()));

    // A second voltmeter: no filter.
    CSchemaAC schema2;
    Dessin d2(schema2);
    d2.Dipole("CSourceTensionSinus", 0, 1);
    d2.Dipole("CResistance", 0, 1);
    d2.Dipole("CVoltmetreSinus", 0, 1);
    d2.Dipole("CVoltmetreSinus", 0, 1);
    d2.Construire();
    CStructureAC st2(schema2.IDSchema());
    // The same analyser goes on to a second circuit. With two voltmeters the output would be
    // ambiguous, and both notations must stay empty although the analysis succeeds.
    analyseur.Analyse(schema2, st2);
    ASSERT_TRUE(st2.correcte) << st2.erreurAnalyse;
    EXPECT_EQ(st2.notationTensionFiltre[0], "");
    EXPECT_EQ(st2.notationTensionFiltre[1], "");
}

// Collects the schema's wires from the group that the analysis itself receives. Elements are
// numbered from 1, and those that are not segments are left out by the cast.
std::vector<CSegmentPtr> Fils(CSchema& schema) {
    std::shared_ptr<CGroupe> g;
    std::shared_ptr<CListeLitteraux> l;
    schema.DonneesAnalyseStructure(g, l, nullptr);
    std::vector<CSegmentPtr> r;
    for (int k = 1; k <= g->Count(); ++k)
        if (auto s = std::dynamic_pointer_cast<CSegment>(g->ElementNumero(k))) r.push_back(s);
    return r;
}

// A label on a wire names its equipotential; after the analysis, and after a later
// label fails, no wire keeps a label notation.
TEST_F(Analyseur, PotentialLabelsTravelWithTheirWire) {
    CSchema schema;
    Dessin d(schema);
    auto r = d.Dipole("CSourceTension", 0, 1);
    d.Dipole("CResistance", 0, 1);
    d.Masse(0);
    auto etiquette = d.Etiquette(1);
    d.Construire();
    CStructure st(schema.IDSchema());
    CAnalyseur analyseur;
    analyseur.Analyse(schema, st);
    ASSERT_TRUE(st.correcte) << st.erreurAnalyse;
    // The source's terminal 2 is on point 1, where the label was put; its terminal 1 is on the
    // ground and must show no label.
    auto e = EquipotentielleDe(st, *r, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->notationsPotentiel, std::vector<std::string>{etiquette->NotationPotentiel()});
    EXPECT_TRUE(EquipotentielleDe(st, *r, 1)->notationsPotentiel.empty());
    for (const auto& f : Fils(schema)) EXPECT_TRUE(f->notationsPotentiel.empty());

    CSchema schema2;
    Dessin d2(schema2);
    d2.Dipole("CSourceTension", 0, 1);
    d2.Dipole("CResistance", 0, 1);
    d2.Masse(0);
    d2.Etiquette(1);
    // The first label is well placed and the second is attached to nothing. The analysis therefore
    // stops with an error after a wire may already have received a notation, and the wires must
    // still come back empty.
    auto perdue = d2.Etiquette(0, false);
    d2.Construire();
    CStructure st2(schema2.IDSchema());
    analyseur.Analyse(schema2, st2);
    EXPECT_EQ(st2.erreurAnalyse, perdue->NotationPotentiel() + kPotentielIndefini);
    for (const auto& f : Fils(schema2)) EXPECT_TRUE(f->notationsPotentiel.empty());
}

} // namespace

namespace {

// The amplifier check run on a structure built by hand.
class Sonde : public CAnalyseurAC {
public:
    // Sets by hand the members that the check reads, calls it alone, then clears them so that the
    // analyser keeps no pointer to a structure owned by the caller.
    bool Verifier(CStructure& st) {
        laStructure = &st;
        dipoles = st.dipoles;
        const bool r = FonctionnementLineaireAmplisPossible();
        laStructure = nullptr;
        dipoles.reset();
        return r;
    }
};

// An amplifier whose output feeds a chain of 40 diamonds (two resistors in parallel
// between successive points): 2^40 simple paths lead to the end of the chain. Its
// inverting input hangs from the ground through a resistor, or is also joined to the
// end of the chain. The answer comes at once either way: the search visits each
// equipotential once.
TEST_F(Analyseur, FeedbackSearchVisitsEachEquipotentialOnce) {
    for (bool retour : {false, true}) {
        SCOPED_TRACE(retour ? "with feedback" : "without feedback");
        CStructureAC st(0);
        auto* f = IFabriqueModeles::Installee();
        ASSERT_NE(f, nullptr);
        // With 40 diamonds, a search that followed each path separately would have about 1.1
        // million million of them to try, and the test would not end in any reasonable time.
        constexpr int kDiamants = 40;
        // Points: 0 the ground, 1 the inverting input, 2 + i the chain.
        std::map<int, std::vector<std::pair<CDipoleModeleAnalysePtr, bool>>> entrees;
        // Files the model in the group and records it at both points, with true at the point of
        // its end 1 and false at that of its end 2. The equipotentials are built from these
        // records once all the links are made.
        auto relier = [&](const CDipoleModelePtr& m, int a, int b) {
            auto d = std::dynamic_pointer_cast<CDipoleModeleAnalyse>(m);
            st.dipoles->Ajouter(d);
            entrees[a].push_back({d, true});
            entrees[b].push_back({d, false});
            return d;
        };
        auto resistance = [&](int a, int b) {
            relier(f->Resistance(std::make_shared<CLitteral>("R", 1.0, 0, 1)), a, b);
        };
        auto [entree, sortie] = f->Amplificateur("A", std::make_shared<CLitteral>("H", 15.0, 4, 1),
                                                 std::make_shared<CLitteral>("B", -15.0, 4, 1), true);
        // The output runs from point 2, the start of the chain, to the ground; the input lies
        // between the ground, as non-inverting input, and point 1.
        relier(sortie, 2, 0);
        relier(entree, 0, 1);
        for (int i = 0; i < kDiamants; ++i) {
            // The two identical calls are the two sides of one diamond. The last pass, i = 39,
            // joins points 41 and 42, so the chain ends at 2 + kDiamants.
            resistance(2 + i, 3 + i);
            resistance(2 + i, 3 + i);
        }
        // Present in both runs, this resistor offers a way from the output to the inverting input
        // through the ground. The run without feedback must still answer false, so that way has to
        // be ignored.
        resistance(0, 1);
        if (retour) resistance(2 + kDiamants, 1);
        // The map is walked in ascending order of points, so the ground, point 0, becomes the
        // first equipotential. The choice of the reference just after relies on it.
        for (auto& [point, liste] : entrees) {
            std::vector<CDipoleModeleAnalysePtr> ds;
            std::vector<bool> ss;
            for (auto& [d, s] : liste) {
                ds.push_back(d);
                ss.push_back(s);
            }
            st.equipotentielle.push_back(std::make_shared<CEquipotentielle>(ds, ss, std::vector<std::string>{}));
        }
        st.SetEquipotentielleDeReference(st.equipotentielle.front().get());
        // Analyse is not run here, so the list of amplifier outputs has to be filled by hand.
        st.IDSortieAO.push_back(sortie->IDmodele);
        // The flag is true on a structure whose data were dropped, as after a failed analysis;
        // this one now holds data.
        st.resetDonneesEffectue = false;
        Sonde sonde;
        EXPECT_EQ(sonde.Verifier(st), retour);
    }
}

} // namespace

namespace {

// Gives a drawn controlled source a control notation through its list line.
void Commander(CSchema& schema, const CBloc& source, const std::string& notation) {
    // The list line separates its fields by tabs, the last one being the control quantity.
    // Everything up to and including the last tab is kept and the new notation takes the place of
    // what followed.
    std::string texte = source.Nomenclature();
    const auto pos = texte.rfind(ConstantesApp::gTAB);
    ASSERT_NE(pos, std::string::npos);
    texte = texte.substr(0, pos + ConstantesApp::gTAB.size()) + notation;
    CElementSchemaPtr element;
    bool complete = false;
    // The element and the flag are outputs that the call requires and that are not used here. An
    // ASSERT inside a helper leaves the helper only, so the calling test goes on after a failure.
    ASSERT_TRUE(schema.ChangementProprietesElement(source.ID(), texte, element, complete)) << texte;
}

// The control quantity of a controlled source: found whatever its letter case; its
// kind gives the constant's unit (transresistance, gain, transconductance) or refuses
// the source.
TEST_F(Analyseur, ControlledSourcesTakeTheirControlQuantity) {
    struct Essai {
        std::string classe;
        int commande;  // 0 the voltmeter, 1 the ammeter, 2 a resistor
        bool minuscules;
        std::string unite;  // empty when refused
        std::string prefixe;
    };
    // The unit follows from what is produced over what commands: volts per ampere give ohms,
    // amperes per volt give siemens, and like over like gives a plain gain with an empty unit. A
    // dash marks the rows where the source must be refused.
    const std::vector<Essai> essais = {
        {"CSourceTensionCommandee", 0, true, "", "Controlled voltage source "},
        {"CSourceTensionCommandee", 1, false, ConstantesApp::gOhm, "Controlled voltage source "},
        {"CSourceTensionCommandee", 2, false, "-", "Controlled voltage source "},
        {"CSourceCourantCommandee", 0, false, "S", "Controlled current source "},
        {"CSourceCourantCommandee", 1, true, "", "Controlled current source "},
        {"CSourceCourantCommandee", 2, false, "-", "Controlled current source "},
    };
    for (const auto& e : essais) {
        SCOPED_TRACE(e.classe + " " + std::to_string(e.commande));
        CSchema schema;
        Dessin d(schema);
        d.Dipole("CSourceTension", 0, 1);
        // The ammeter is in series with the resistor, and the voltmeter is across that resistor,
        // so the three candidates for control belong to one working circuit. The controlled source
        // feeds its own resistor on point 3.
        auto ampere = d.Dipole("CAmperemetre", 1, 2);
        auto resistance = d.Dipole("CResistance", 0, 2);
        auto volt = d.Dipole("CVoltmetre", 0, 2);
        auto source = d.Dipole(e.classe, 0, 3);
        d.Dipole("CResistance", 0, 3);
        d.Masse(0);
        d.Construire();
        const CBloc* cible = e.commande == 0 ? volt.get() : e.commande == 1 ? ampere.get() : resistance.get();
        std::string notation = cible->GetLitteral()->Notation();
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which the bytes of a non-ASCII notation can be where char is signed.
        if (e.minuscules)
            for (auto& ch : notation) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // The source is changed through the schema, so the circuit must have been built first, and
        // the notation must be in place before the analysis looks it up.
        Commander(schema, *source, notation);
        CStructure st(schema.IDSchema());
        CAnalyseur analyseur;
        analyseur.Analyse(schema, st);
        if (e.unite == "-") {
            // The message repeats the control notation as it was typed, after the source's own.
            EXPECT_EQ(st.erreurAnalyse, e.prefixe + source->GetLitteral()->Notation() + " " + notation +
                                            " : this source can be only controlled by a voltage or an intensity");
            continue;
        }
        ASSERT_TRUE(st.correcte) << st.erreurAnalyse;
        auto modele = st.dipoles->Dipole(std::dynamic_pointer_cast<CComposant>(source)->IDmodele()[0]);
        ASSERT_EQ(st.IDdipoleCommande, std::vector<int32_t>{modele->IDmodele});
        if (auto v = std::dynamic_pointer_cast<CDipoleSourceTensionCommandee>(modele)) {
            // Compares pointers: the source must be tied to the meter's own literal, so that a
            // notation typed in lower case still leads to that object.
            EXPECT_EQ(v->grandeurCommande, cible->GetLitteral());
            EXPECT_EQ(v->constanteCommande->unite, e.unite);
        } else {
            // A model that is not a controlled voltage source has to be a controlled current
            // source; any other class stops the test here.
            auto c = std::dynamic_pointer_cast<CDipoleSourceCourantCommandee>(modele);
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(c->GetGrandeurCommande(), cible->GetLitteral());
            EXPECT_EQ(c->constanteCommande->unite, e.unite);
        }
    }
}

} // namespace
