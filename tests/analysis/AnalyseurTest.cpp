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
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CAnalyseur.h"
#include "analysis/CAnalyseurAC.h"
#include "analysis/CDipoleSortieAO.h"
#include "analysis/CGroupeDipoles.h"
#include "analysis/CStructure.h"
#include "analysis/CStructureAC.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchemaAC.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "core/CPreferencesZandrup.h"
#include "core/ConstantesApp.h"
#include "geometry/ModuleGeometrie.h"

using dessin_test::Dessin;

namespace {

const std::string kPasDeComposants = "The circuit doesn't contain components";
const std::string kMasseAmpli = "Missing ground. The circuit contains an amplifier, and should also contain a ground";
const std::string kMassePotentiels =
    "Ground missing. One or more potentials are defined in the circuit. As  potentials values are relative to the "
    "ground, it is impossible to compute them if there is no ground in the circuit.";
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

class Analyseur : public ::testing::Test {
protected:
    void SetUp() override {
        ConstantesApp::InitialisationCaracteresSpeciaux(true);
        ModuleExpAlg::InitialisationModuleExpAlg();
        App::createurObjet = std::make_shared<CObjectCreator>();
        ModuleGeometrie::EnregistrerClasses(*App::createurObjet);
        ModuleExpAlg::EnregistrerClasses(*App::createurObjet);
        ModuleCircuit::EnregistrerClasses(*App::createurObjet);
        App::preferences = std::make_shared<CPreferencesZandrup>();
        ModuleAnalyse::EnregistrerClasses();
    }
};

// What a test expects of one analysis: the message (empty for a success), then the
// counts, and the component terminal that lies on the reference equipotential.
struct Attendu {
    std::string message;
    int equipotentielles = 0, branches = 0, noeuds = 0, mailles = 0;
};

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
    for (int k = 1; k <= st.dipoles->Count(); ++k) {
        auto d = st.dipoles->DipoleNumero(k);
        if (d->IDcomposant == bloc.ID()) return d->Equipotentielle(borne);
    }
    return nullptr;
}

void Verifier(const Cas& c) {
    SCOPED_TRACE(c.nom);
    std::unique_ptr<CSchema> schema = c.ac ? std::make_unique<CSchemaAC>() : std::make_unique<CSchema>();
    Dessin dessin(*schema);
    Attendu attendu = c.attendu;
    std::shared_ptr<CBloc> surReference;
    int borneReference = 0;
    c.dessiner(dessin, attendu, surReference, borneReference);
    dessin.Construire();
    std::unique_ptr<CStructure> st = c.ac ? std::make_unique<CStructureAC>(schema->IDSchema())
                                          : std::make_unique<CStructure>(schema->IDSchema());
    std::unique_ptr<CAnalyseur> analyseur = c.ac ? std::make_unique<CAnalyseurAC>() : std::make_unique<CAnalyseur>();
    analyseur->Analyse(*schema, *st);
    EXPECT_TRUE(st->analysee);
    EXPECT_EQ(st->erreurAnalyse, attendu.message);
    EXPECT_EQ(st->correcte, attendu.message.empty());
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
    ASSERT_NE(surReference, nullptr);
    EXPECT_EQ(st->EquipotentielleDeReference(), EquipotentielleDe(*st, *surReference, borneReference));
    // Every model is in exactly one branch, every wire gave back its label notations.
    for (int k = 1; k <= st->dipoles->Count(); ++k) EXPECT_NE(st->dipoles->DipoleNumero(k)->branche, nullptr);
}

void Ref(std::shared_ptr<CBloc>& r, int& n, const std::shared_ptr<CBloc>& b, int borne) {
    r = b;
    n = borne;
}

TEST_F(Analyseur, TableOfDrawnCircuits) {
    using A = Attendu;
    using B = std::shared_ptr<CBloc>;
    const std::vector<Cas> cas = {
        {"empty schema", false, [](Dessin&, A&, B&, int&) {}, {kPasDeComposants}},
        {"wires and a ground only", false, [](Dessin& d, A&, B&, int&) { d.Masse(0); }, {kPasDeComposants}},
        {"source and resistor ring: one loop branch, reference at the source's end 2", false,
         [](Dessin& d, A&, B& r, int& n) {
             Ref(r, n, d.Dipole("CSourceTension", 0, 1), 2);
             d.Dipole("CResistance", 0, 1);
         },
         {"", 2, 1, 0, 1}},
        {"three in parallel with a ground: the ground is the reference", false,
         [](Dessin& d, A&, B& r, int& n) {
             Ref(r, n, d.Dipole("CSourceTension", 0, 1), 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Masse(0);
         },
         {"", 2, 3, 2, 2}},
        {"bridge: 6 branches, 4 nodes, 3 meshes", false,
         [](Dessin& d, A&, B& r, int& n) {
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
             Ref(r, n, d.Dipole("CSourceTension", 0, 1), 2);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 1, 2);
         },
         {"", 3, 2, 1, 1}},
        {"two meshes joined by one resistor are one circuit", false,
         [](Dessin& d, A&, B& r, int& n) {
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
             d.Tripole("CAmpliOp", 1, 0, 2);
             Ref(r, n, d.Dipole("CSourceTension", 0, 3), 1);
             d.Dipole("CResistance", 1, 3);
             d.Dipole("CResistance", 1, 2);
             d.Masse(0);
         },
         {"", 4, 3, 2, 2}},
        {"two separate parts with nodes", false,
         [](Dessin& d, A&, B&, int&) {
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
             d.Dipole("CSourceTension", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 2, 3);
             d.Dipole("CResistance", 2, 3);
         },
         {kMailleIsolee}},
        {"voltmeter hanging by one terminal", false,
         [](Dessin& d, A&, B&, int&) {
             d.Dipole("CSourceTension", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CResistance", 0, 1);
             d.Dipole("CVoltmetre", 1, 2);
         },
         {kVoltmetre}},
        {"amplifier input with a free terminal", false,
         [](Dessin& d, A&, B&, int&) {
             d.Tripole("CAmpliOp", 3, 0, 2);
             d.Dipole("CSourceTension", 0, 2);
             d.Dipole("CResistance", 0, 2);
             d.Masse(0);
         },
         {kEntree}},
        {"amplifier without ground, labels too", false,
         [](Dessin& d, A&, B&, int&) {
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
        {"AC comparator has no feedback", true,
         [](Dessin& d, A&, B&, int&) {
             d.Tripole("CAmpliLineaire", 1, 2, 3);
             d.Dipole("CSourceTensionSinus", 0, 1);
             d.Dipole("CSourceTensionSinus", 0, 2);
             d.Dipole("CResistance", 0, 3);
             d.Masse(0);
         },
         {kLineaire}},
        {"AC return to the + input only", true,
         [](Dessin& d, A&, B&, int&) {
             d.Tripole("CAmpliLineaire", 1, 2, 3);
             d.Dipole("CSourceTensionSinus", 0, 1);
             d.Dipole("CResistance", 2, 3);
             d.Dipole("CResistance", 0, 2);
             d.Masse(0);
         },
         {kLineaire}},
        {"AC non-inverting amplifier through a divider passes", true,
         [](Dessin& d, A&, B& r, int& n) {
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
    int rang = 0;
    const size_t colonnes = m.empty() ? 0 : m[0].size();
    for (size_t c = 0; c < colonnes && rang < static_cast<int>(m.size()); ++c) {
        size_t p = static_cast<size_t>(rang);
        while (p < m.size() && std::abs(m[p][c]) < 1e-9) ++p;
        if (p == m.size()) continue;
        std::swap(m[p], m[static_cast<size_t>(rang)]);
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
    std::mt19937 alea(20261217);
    for (int essai = 0; essai < 12; ++essai) {
        SCOPED_TRACE("case " + std::to_string(essai));
        const int lignes = 2 + static_cast<int>(alea() % 2);
        const int colonnes = 2 + static_cast<int>(alea() % 2);
        const int nets = lignes * colonnes;
        std::vector<std::pair<int, int>> aretes, arbre;
        std::vector<int> parent(static_cast<size_t>(nets));
        std::iota(parent.begin(), parent.end(), 0);
        std::function<int(int)> racine = [&](int x) {
            return parent[static_cast<size_t>(x)] == x ? x : parent[static_cast<size_t>(x)] = racine(parent[static_cast<size_t>(x)]);
        };
        for (int l = 0; l < lignes; ++l)
            for (int c = 0; c < colonnes; ++c) {
                const int n = l * colonnes + c;
                if (c + 1 < colonnes) aretes.push_back({n, n + 1});
                if (l + 1 < lignes) aretes.push_back({n, n + colonnes});
            }
        std::shuffle(aretes.begin(), aretes.end(), alea);
        std::vector<std::pair<int, int>> gardees;
        for (auto [a, b] : aretes) {
            const bool pont = racine(a) != racine(b);
            if (pont) parent[static_cast<size_t>(racine(a))] = racine(b);
            if (pont || alea() % 3 != 0) gardees.push_back({a, b});
        }
        const int cordes = static_cast<int>(alea() % 3);
        for (int k = 0; k < cordes; ++k) {
            const int a = static_cast<int>(alea() % static_cast<unsigned>(nets));
            const int b = static_cast<int>(alea() % static_cast<unsigned>(nets));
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
        const int rangCyclique = static_cast<int>(gardees.size()) - nets + 1;
        EXPECT_EQ(static_cast<int>(st.maille.size()), rangCyclique);
        // The same count from the analysed graph: mesh branches, their end equipotentials.
        std::set<const CEquipotentielle*> bouts;
        int branchesDeMaille = 0;
        for (const auto& b : st.branche)
            if (!b->EnLAir()) {
                ++branchesDeMaille;
                bouts.insert(b->Extremite(1));
                bouts.insert(b->Extremite(2));
            }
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
                bilan[b->Extremite(1)] += sens;
                bilan[b->Extremite(2)] -= sens;
                const auto pos = std::find(st.branche.begin(), st.branche.end(), b) - st.branche.begin();
                ligne[static_cast<size_t>(pos)] += sens;
            }
            for (auto& [e, v] : bilan) EXPECT_EQ(v, 0);
            matrice.push_back(ligne);
        }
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
    auto boucle = d.Dipole("CResistance", 1, 1);
    auto courtCircuit = d.Dipole("CSourceCourant", 0, 0);
    d.Construire();
    CStructure st(schema.IDSchema());
    CAnalyseur analyseur;
    analyseur.Analyse(schema, st);
    ASSERT_TRUE(st.correcte) << st.erreurAnalyse;
    int boucles = 0;
    for (const auto& e : st.equipotentielle) {
        ASSERT_EQ(e->brancheSortante.size(), e->dipole.size());
        int sortantes = 0, debuts = 0;
        for (bool s : e->brancheSortante) sortantes += s ? 1 : 0;
        for (const auto& b : st.branche) debuts += b->Extremite(1) == e.get() ? 1 : 0;
        EXPECT_EQ(sortantes, debuts);
        for (const auto& bloc : {boucle, courtCircuit}) {
            int entrees = 0, marques = 0;
            for (size_t j = 0; j < e->dipole.size(); ++j)
                if (e->dipole[j]->IDcomposant == bloc->ID()) {
                    ++entrees;
                    marques += e->brancheSortante[j] ? 1 : 0;
                }
            if (entrees == 0) continue;
            ++boucles;
            EXPECT_EQ(entrees, 2);
            EXPECT_EQ(marques, 1);
        }
    }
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
    const auto branches = st.branche;
    analyseur.Analyse(schema, st);
    EXPECT_EQ(st.branche, branches);

    CSchema vide;
    CStructure st2(vide.IDSchema());
    analyseur.Analyse(vide, st2);
    EXPECT_EQ(st2.erreurAnalyse, kPasDeComposants);
    analyseur.Analyse(vide, st2);
    EXPECT_EQ(st2.erreurAnalyse, kPasDeComposants);
    st.Reset();
    analyseur.Analyse(schema, st);
    EXPECT_TRUE(st.correcte);
    EXPECT_EQ(st.branche.size(), branches.size());
}

} // namespace
