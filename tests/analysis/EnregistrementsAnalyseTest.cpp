// The analysis records: equipotentials, branches, collections, paths, meshes and the
// structure: construction, numbering in insertion order, laws, and clean-up.
#include "AnalyseTestSupport.h"
#include "analysis/CDipoleResistance.h"
#include "analysis/CDipoleSourceCourant.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CGroupeBranches.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CGroupeEquipotentielles.h"
#include "analysis/CTrajet.h"

using namespace analyse_test;
using namespace ModuleExpAlg;

namespace {

// Each test wires the analysis records by hand and then queries them, so the records must be
// linked in the order the queries depend on: dipoles, then the equipotentials joining their
// terminals, then the branches holding the dipoles. Node and mesh equations also need each
// branch's formulas established first. Construire supplies the common circuit, and tests that need
// another shape, such as a loop, link their own.
class Enregistrements : public AnalyseTest {
protected:
    // E (+ on A) || R1 || R2 between A and B: three branches, two nodes, by hand as the
    // analyser would build them.
    void Construire() {
        e = std::make_shared<CDipoleSourceTension>(Lit("E", 10, 5));
        r1 = std::make_shared<CDipoleResistance>(Lit("R1", 100, 10));
        r2 = std::make_shared<CDipoleResistance>(Lit("R2", 400, 10));
        for (auto& m : {e, r1, r2}) structure_->dipoles->Ajouter(m);
        // The flags run parallel to the dipoles: true puts terminal 1 of that dipole on this
        // equipotential, false terminal 2. Building a and b therefore also sets what
        // Equipotentielle(1) and Equipotentielle(2) return on e, r1 and r2.
        a = std::make_shared<CEquipotentielle>(std::vector<CDipoleModeleAnalysePtr>{e, r1, r2},
                                               std::vector<bool>{true, true, true}, std::vector<std::string>{"VA"});
        b = std::make_shared<CEquipotentielle>(std::vector<CDipoleModeleAnalysePtr>{e, r1, r2},
                                               std::vector<bool>{false, false, false}, std::vector<std::string>{});
        structure_->equipotentielle = {a, b};
        int n = 0;
        for (auto& m : {e, r1, r2}) {
            auto br = std::make_shared<CBranche>();
            br->AjouterDipole(m, true);
            // The ends are raw pointers and own nothing; a and b stay alive through the structure
            // and the fixture members.
            br->extremite = {a.get(), b.get()};
            br->intensite = Lit("#I" + std::to_string(++n), 0, 1, 0);
            br->tension = Lit("#U" + std::to_string(n), 0, 4, 0);
            structure_->branche.push_back(br);
        }
        // One flag per dipole of the node, in the same order. All three branches run from a to b,
        // so they leave a and enter b, which gives their currents opposite signs in the two node
        // equations.
        a->brancheSortante = {true, true, true};
        b->brancheSortante = {false, false, false};
        structure_->noeud = {a, b};
        structure_->resetDonneesEffectue = false;
    }
    // These handles keep the records alive after the structure drops them, so a test can still
    // inspect a dipole once ResetDonnees has run.
    CDipoleModeleAnalysePtr e, r1, r2;
    CEquipotentiellePtr a, b;
};

} // namespace

TEST_F(Enregistrements, EquipotentialLinksAndCounts) {
    Construire();
    EXPECT_EQ(e->Equipotentielle(1), a.get());
    EXPECT_EQ(e->Equipotentielle(2), b.get());
    EXPECT_TRUE(a->EstUnNoeud());
    EXPECT_FALSE(a->Terminale());
    // With e, r1 and r2 on the node, two dipoles qualify; the first in list order is returned.
    EXPECT_EQ(a->AutreDipole(e.get()), r1.get());
    CEquipotentielle vide({}, {}, {});
    EXPECT_EQ(vide.NombreDeBranches(), 0);
    EXPECT_EQ(vide.AutreDipole(e.get()), nullptr);
    // A node without dipoles has the equation 0, which differs from the null returned while the
    // branch formulas are missing.
    EXPECT_TRUE(vide.EquationDeNoeud()->EstLeNombre(0));
}

TEST_F(Enregistrements, NodeEquationAgainstNumericLaw) {
    Construire();
    EXPECT_EQ(a->EquationDeNoeud(), nullptr);  // no definitions yet
    for (auto& br : structure_->branche) ASSERT_TRUE(br->EtablirFormulesIntensiteTension());
    // These currents solve the circuit: 10 V gives 0.1 A in 100 ohms and 0.025 A in 400 ohms, and
    // the source branch carries the opposite of their sum, -0.125 A.
    const double i[3] = {-0.125, 0.1, 0.025};
    for (int k = 0; k < 3; ++k) structure_->branche[static_cast<size_t>(k)]->intensite->valeur = i[k];
    EXPECT_NEAR(a->EquationDeNoeud()->ValeurNumerique(), i[0] + i[1] + i[2], 1e-15);
    EXPECT_NEAR(b->EquationDeNoeud()->ValeurNumerique(), -(i[0] + i[1] + i[2]), 1e-15);
}

// A one-dipole loop takes nothing from its node: a shorted current source does not
// count its current twice.
TEST_F(Enregistrements, OneDipoleLoopContributesNothing) {
    auto s = std::make_shared<CDipoleSourceCourant>(Lit("I", 2, 2));
    auto r = std::make_shared<CDipoleResistance>(Lit("R", 1, 10));
    // The source is listed twice because both its terminals sit on this node.
    auto n = std::make_shared<CEquipotentielle>(std::vector<CDipoleModeleAnalysePtr>{s, s, r},
                                                std::vector<bool>{true, false, true}, std::vector<std::string>{});
    auto boucle = std::make_shared<CBranche>();
    boucle->AjouterDipole(s, true);
    boucle->extremite = {n.get(), n.get()};
    boucle->estUneBoucle = true;
    boucle->intensite = Lit("#I1", 0, 1, 0);
    boucle->tension = Lit("#U1", 0, 4, 0);
    // No ends are set here: the node was given dipoles, not branches, so it reaches this branch
    // through r.
    auto autre = std::make_shared<CBranche>();
    autre->AjouterDipole(r, true);
    autre->intensite = Lit("#I2", 0, 1, 0);
    autre->tension = Lit("#U2", 0, 4, 0);
    n->brancheSortante = {true, true, true};  // even marked leaving twice
    ASSERT_TRUE(boucle->EtablirFormulesIntensiteTension());
    ASSERT_TRUE(autre->EtablirFormulesIntensiteTension());
    autre->intensite->valeur = 0.5;
    // With both loop flags true, opposite signs cannot cancel its two entries. Getting exactly the
    // resistor branch's 0.5 shows that the loop is left out of the sum.
    EXPECT_NEAR(n->EquationDeNoeud()->ValeurNumerique(), 0.5, 1e-15);
}

TEST_F(Enregistrements, BranchQueries) {
    Construire();
    auto& b1 = *structure_->branche[0];
    auto& b2 = *structure_->branche[1];
    EXPECT_TRUE(b1.EnParalleleAvec(b2));
    EXPECT_TRUE(b1.EnParalleleAvec(b1));
    EXPECT_FALSE(b1.EnLAir());
    EXPECT_TRUE(b2.ContientUneResistance());
    EXPECT_FALSE(b1.ContientUneResistance());
    EXPECT_TRUE(b1.DipoleDirect(e.get()));
    EXPECT_FALSE(b1.DipoleDirect(r1.get()));
    EXPECT_EQ(structure_->NombreDeBranchesContenantUneResistance(), 2);
    b1.proprietesIndependantesDesEtats = true;
    ASSERT_TRUE(b1.ProprietesIntensiteTensionEtablies());
    // Taken between the two calls, so the comparison below concerns the second call alone.
    auto avant = b1.proprietesTension;
    ASSERT_TRUE(b1.ProprietesIntensiteTensionEtablies());
    EXPECT_EQ(b1.proprietesTension, avant);  // kept, not recomputed
}

TEST_F(Enregistrements, GroupsKeepInsertionOrder) {
    CGroupeDipoles g;
    auto x = std::make_shared<CDipoleResistance>(Lit("X", 1, 10));
    auto y = std::make_shared<CDipoleResistance>(Lit("Y", 1, 10));
    g.Ajouter(y);
    g.Ajouter(x);
    // Adding y again changes nothing: the count stays 2 and y keeps its first place.
    g.Ajouter(y);
    EXPECT_EQ(g.Count(), 2);
    EXPECT_EQ(g.DipoleNumero(1), y);
    EXPECT_EQ(g.DipoleNumero(2), x);
    // Numbers run from 1 to Count(); 0 and 3 fall just outside and give null.
    EXPECT_EQ(g.DipoleNumero(0), nullptr);
    EXPECT_EQ(g.DipoleNumero(3), nullptr);
    EXPECT_EQ(g.Dipole(-5), nullptr);
    x->IDcomposant = 9;
    EXPECT_EQ(g.IDModele1DuComposant(9), x->IDmodele);
    EXPECT_EQ(g.IDModele1DuComposant(10), 0);
    EXPECT_EQ(g.NombreDeResistances(), 2);
    g.Retirer(y);
    // A number is a position, not an identity: removing y moves x from 2 to 1.
    EXPECT_EQ(g.DipoleNumero(1), x);
}

TEST_F(Enregistrements, MeshStartBranchAndCopy) {
    Construire();
    CGroupeBranches g;
    for (auto& br : structure_->branche) g.Ajouter(br);
    EXPECT_EQ(g.BrancheDepartDeMaille(), structure_->branche[0]);
    auto copie = g.Copie();
    // The copy has its own list, so removing a branch from it leaves the original's three in
    // place.
    copie->Retirer(structure_->branche[0]);
    EXPECT_EQ(g.Count(), 3);
    EXPECT_EQ(copie->Count(), 2);
    EXPECT_EQ(CGroupeBranches().BrancheDepartDeMaille(), nullptr);
}

TEST_F(Enregistrements, PathsAndMeshes) {
    Construire();
    CGroupeBranches g;
    for (auto& br : structure_->branche) g.Ajouter(br);
    CTrajet t(structure_->branche[0]);
    EXPECT_FALSE(t.EstUneMaille());
    EXPECT_EQ(t.depart, a.get());
    std::vector<CTrajetPtr> nouveaux;
    // The path has reached b, where R1 and R2 can each extend it, giving two new paths back at a.
    // The path itself is not modified and keeps its single branch.
    t.Prolongation(g, nouveaux);
    ASSERT_EQ(nouveaux.size(), 2u);
    EXPECT_TRUE(nouveaux[0]->EstUneMaille());
    EXPECT_EQ(t.branche.size(), 1u);
    CMaille m(*nouveaux[0]);
    // The mesh goes from a to b through E, along the branch, then returns from b to a through R1,
    // against it.
    EXPECT_EQ(m.directe, (std::vector<bool>{true, false}));
    EXPECT_EQ(m.Noeuds()->Count(), 2);
    EXPECT_EQ(m.EquationDeMaille(), nullptr);
    for (auto& br : structure_->branche) ASSERT_TRUE(br->EtablirFormulesIntensiteTension());
    structure_->branche[1]->intensite->valeur = 0.1;
    // U(E) - U(R1) = 10 - 100 * 0.1
    EXPECT_NEAR(m.EquationDeMaille()->ValeurNumerique(), 0.0, 1e-12);
    EXPECT_EQ(m.Listing(), "E R1 \n");
    // t still starts at a and ends at b; building a mesh from such an open path raises an
    // assertion.
    EXPECT_EQ(CodeEchec([&] { CMaille ouverte(t); }), "0000001");
}

TEST_F(Enregistrements, CompatibilityTestRulesOutImpossibleStates) {
    Construire();
    auto m = std::make_shared<CMaille>([&] {
        CTrajet t(structure_->branche[0]);
        t.branche.push_back(structure_->branche[1]);
        // Closes the path by hand: arrival must equal departure for CMaille to accept it.
        t.arrivee = a.get();
        return t;
    }());
    structure_->mailleCircuit = {m};
    bool courant = false;
    EXPECT_TRUE(structure_->CompatibleAvecEtatCircuit(courant));
    EXPECT_TRUE(courant);  // unknown currents and a resistor's voltage: nothing rules it out
    // A second source of another emf across the first: the mesh law can never hold.
    auto e2 = std::make_shared<CDipoleSourceTension>(Lit("E2", 5, 5));
    auto br = std::make_shared<CBranche>();
    br->AjouterDipole(e2, true);
    br->extremite = {a.get(), b.get()};
    structure_->branche.push_back(br);
    CTrajet t(structure_->branche[0]);
    t.branche.push_back(br);
    t.arrivee = a.get();
    structure_->mailleCircuit.push_back(std::make_shared<CMaille>(t));
    // Going out through E and back through E2 leaves 10 - 5 = 5 V, with no unknown to absorb it.
    // The first mesh is still possible, so one impossible mesh is enough to reject the state.
    EXPECT_FALSE(structure_->CompatibleAvecEtatCircuit(courant));
}

TEST_F(Enregistrements, ReferenceResetAndCleanUp) {
    Construire();
    structure_->SetEquipotentielleDeReference(b.get());
    // The reference is stored as a position counted from 1, so b, second in the list, gives 2;
    // after the reset 0 means none.
    EXPECT_EQ(structure_->numeroEquipotentielleDeReference, 2);
    EXPECT_EQ(structure_->EquipotentielleDeReference(), b.get());
    CEquipotentielle etrangere({}, {}, {});
    EXPECT_EQ(CodeEchec([&] { structure_->SetEquipotentielleDeReference(&etrangere); }), "0000001");
    EXPECT_NE(structure_->Listing().find("--------------- Mailles "), std::string::npos);
    structure_->analysee = true;
    std::weak_ptr<CDipoleModeleAnalyse> w = e;
    std::weak_ptr<CEquipotentielle> we = a;
    structure_->ResetDonnees();
    // ResetDonnees empties the records but keeps the analysed mark, which Reset clears.
    EXPECT_TRUE(structure_->analysee);
    EXPECT_EQ(e->branche, nullptr);
    EXPECT_EQ(e->Equipotentielle(1), nullptr);
    EXPECT_TRUE(structure_->branche.empty());
    EXPECT_EQ(structure_->dipoles->Count(), 0);
    EXPECT_EQ(structure_->numeroEquipotentielleDeReference, 0);
    structure_->Reset();
    EXPECT_FALSE(structure_->analysee);
    // The fixture's own references must go first; the weak pointers then expire only if no other
    // owner or ownership cycle remains.
    e.reset(); r1.reset(); r2.reset(); a.reset(); b.reset();
    EXPECT_TRUE(w.expired());
    EXPECT_TRUE(we.expired());
}

TEST_F(Enregistrements, ACStructureSetsRegimeAndClearsItsLists) {
    CStructureAC s(3);
    // The regime is static state set by constructing a structure: the AC one switches it to AC,
    // and the plain one built below switches it back to DC.
    EXPECT_TRUE(CDipoleModele::RegimeAC());
    s.IDImpedance = {4};
    s.referencePhases = "E";
    s.notationTensionFiltre = {"E", "U"};
    s.resetDonneesEffectue = false;
    s.ResetDonnees();
    EXPECT_TRUE(s.IDImpedance.empty());
    EXPECT_TRUE(s.referencePhases.empty());
    // Unlike the impedance list and the phase reference, the filter's voltage notations survive
    // ResetDonnees.
    EXPECT_EQ(s.notationTensionFiltre[1], "U");
    CStructure dc(4);
    EXPECT_TRUE(CDipoleModele::RegimeDC());
}
