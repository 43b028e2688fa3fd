// The equivalent dipole of circuits whose solved formulas hold quotients too large to
// be expanded: RC ladders in AC and resistor ladders in DC of 2 to 10 sections, seen
// from the ground and the last node and from two random nets, and seeded random
// bridges in DC and AC, against nodal solves written here (std::complex in AC, exact
// rationals in DC); the modeller's calculation, its Thevenin test alone and its Norton
// test alone. A wide AC ladder's model is read from the exact fractions: the trees of
// the formulas it reads, with the impedances replaced, are never built. The user's stop
// at every depth of a ten-section ladder's model leaves no model behind.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "DipoleTestSupport.h"
#include "EchellesModeleTestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "analysis/CBranche.h"
#include "analysis/CDipoleSourceCourant.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CEquipotentielle.h"
#include "analysis/EchelleGrande.h"
#include "circuit/CSchemaAC.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeleBipolaireAC.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/CModeliseurDipoleAC.h"
#include "instruments/CSolveurModeleAC.h"
#include "platform/Group2D.h"
#include "platform/Thread.h"

using namespace dipole_test;
using namespace echelles_modele;
namespace Code = CodeResultatModelisation;
namespace T = TypeModeleBipolaire;

namespace {

// Counts, after each derivation, the formulas it read whose tree was built.
class SolveurComptantLesArbres : public CSolveurModeleAC {
public:
    void FormulesThevenin(const CDipoleSourceCourant& source) override {
        CSolveurModeleAC::FormulesThevenin(source);
        ++derivations;
        for (int n : {1, 2})
            if (CEquipotentielle* e = source.Equipotentielle(n)) Compter(*e->potentiel);
    }
    void FormulesNorton(const CDipoleSourceTension& source) override {
        CSolveurModeleAC::FormulesNorton(source);
        ++derivations;
        Compter(*source.branche->intensite);
    }
    void Compter(const CLitteral& l) {
        if (l.formule.EstConstruite()) ++arbresConstruits;
    }
    int derivations = 0;
    int arbresConstruits = 0;
};

class ModeleEchelles : public ::testing::Test {
public:
    void SetUp() override { Initialiser(); }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    // One of the modeller's two tests alone (after a full calculation between the same
    // labels): the Thevenin test with a current source, the Norton test with a voltage
    // source, as CalculModele runs them.
    static int32_t Essai(CModeliseurDipole& m, bool thevenin) {
        m.modele->Reset();
        m.InitialisationCalculModele();
        if (m.resultatModelisation != Code::kAucunCalcul) return m.resultatModelisation;
        if (thevenin) m.TestMET();
        else m.TestMEN();
        const int32_t code = m.resultatModelisation;
        m.FinCalculModele();
        return code;
    }
    // The three calculations between the labels: the modeller's, the Thevenin test and,
    // unless the poles are a source's terminals, the Norton test.
    template <class Verifier>
    static void TroisCalculs(CModeliseurDipole& m, const std::string& nomP, const std::string& nomQ, bool sourceSeule,
                             const Verifier& verifier) {
        {
            SCOPED_TRACE("modeller");
            ASSERT_EQ(m.CalculModele(nomP, nomQ), Code::kModeleCalcule) << m.ErreurAnalyseStructure();
            verifier();
        }
        {
            SCOPED_TRACE("Thevenin test");
            ASSERT_EQ(Essai(m, true), Code::kModeleCalcule) << m.ErreurAnalyseStructure();
            verifier();
        }
        if (sourceSeule) return;
        SCOPED_TRACE("Norton test");
        ASSERT_EQ(Essai(m, false), Code::kModeleCalcule) << m.ErreurAnalyseStructure();
        verifier();
    }

    // The AC model between the labels of nets p and q against the complex nodal solve.
    static void VerifierAC(CModeliseurDipoleAC& modeliseur, const ReseauAC& o, const CSchema& schema,
                           const std::string& nomP, const std::string& nomQ, int p, int q) {
        const AttenduAC a = OracleAC(o, schema, p, q);
        TroisCalculs(modeliseur, nomP, nomQ, a.sourceSeule, [&]() { VerifierModeleAC(*modeliseur.modeleAC, a); });
    }

    // The DC model between the labels of nets p and q against the exact nodal solve.
    static void VerifierDC(CModeliseurDipole& modeliseur, const ReseauDC& o, const std::string& nomP,
                           const std::string& nomQ, int p, int q) {
        const AttenduDC a = OracleDC(o, p, q);
        TroisCalculs(modeliseur, nomP, nomQ, a.sourceSeule, [&]() { VerifierModeleDC(*modeliseur.modele, a); });
    }

    // Two distinct nets of 0 .. count - 1.
    static std::pair<int, int> Paire(std::mt19937& gen, int count) {
        const int p = static_cast<int>(gen() % static_cast<unsigned>(count));
        const int q = (p + 1 + static_cast<int>(gen() % static_cast<unsigned>(count - 1))) % count;
        return {p, q};
    }
};

// An RC ladder seen from the ground and its last node, and from two random nets: the
// solved voltage and current hold quotients too large to be expanded from four
// sections on.
TEST_F(ModeleEchelles, ACLaddersOfTwoToTenSections) {
    std::mt19937 gen(5602);
    for (int n = 2; n <= 10; ++n) {
        SCOPED_TRACE(testing::Message() << n << " sections");
        const auto [p, q] = Paire(gen, n + 2);
        Echelle e = Dessiner(n, true, gen, {0, n + 1, p, q});
        CModeliseurDipoleAC m(e.schema);
        {
            SCOPED_TRACE("ground and last node");
            VerifierAC(m, e.ac, *e.schema, e.etiquettes[0], e.etiquettes[n + 1], 0, n + 1);
        }
        SCOPED_TRACE(testing::Message() << "nets " << p << " and " << q);
        VerifierAC(m, e.ac, *e.schema, e.etiquettes[p], e.etiquettes[q], p, q);
    }
}

// A ladder whose formulas are too wide to be shown, seen from the ground and its last
// node: the same model, the trees of the potentials and current it reads never built.
TEST_F(ModeleEchelles, WideACLadderIsReadWithoutItsTrees) {
    std::mt19937 gen(5605);
    const int n = 7;
    Echelle e = Dessiner(n, true, gen, {0, n + 1});
    CModeliseurDipoleAC m(e.schema);
    auto solveur = std::make_shared<SolveurComptantLesArbres>();
    m.solveurAC = solveur;
    VerifierAC(m, e.ac, *e.schema, e.etiquettes[0], e.etiquettes[n + 1], 0, n + 1);
    EXPECT_GE(solveur->derivations, 3);
    EXPECT_EQ(solveur->arbresConstruits, 0);
}

// The same with resistors in DC, against exact rationals.
TEST_F(ModeleEchelles, DCLaddersOfTwoToTenSections) {
    std::mt19937 gen(5603);
    for (int n = 2; n <= 10; ++n) {
        SCOPED_TRACE(testing::Message() << n << " sections");
        const auto [p, q] = Paire(gen, n + 2);
        Echelle e = Dessiner(n, false, gen, {0, n + 1, p, q});
        CModeliseurDipole m(e.schema);
        {
            SCOPED_TRACE("ground and last node");
            VerifierDC(m, e.dc, e.etiquettes[0], e.etiquettes[n + 1], 0, n + 1);
        }
        SCOPED_TRACE(testing::Message() << "nets " << p << " and " << q);
        VerifierDC(m, e.dc, e.etiquettes[p], e.etiquettes[q], p, q);
    }
}

// Seeded random bridges: a chain of nets, each joined to the next and to the one after
// it (the bridge's diagonals) and to the ground, fed by a source through a resistor,
// with labels on two random nets; in DC (resistors, exact rationals) and in AC (a
// resistor on every link of the chain, R, L or C elsewhere).
TEST_F(ModeleEchelles, RandomBridges) {
    std::mt19937 gen(5604);
    for (bool enAC : {false, true}) {
        for (int essai = 0; essai < 4; ++essai) {
            SCOPED_TRACE(testing::Message() << (enAC ? "AC" : "DC") << " bridge " << essai);
            const int nets = 5 + static_cast<int>(gen() % 2);  // 0 the ground, nets - 1 the source's
            CircuitDessine c(enAC);
            ReseauAC ac;
            ReseauDC dc;
            auto resistance = [&](int a, int b) {
                const long long r = enAC ? 10 * (1 + static_cast<long long>(gen() % 100)) : 1 + static_cast<long long>(gen() % 3);
                c.D("CResistance", a, b, static_cast<double>(r));
                ac.Ajouter(ReseauAC::R, a, b, static_cast<double>(r));
                dc.Ajouter(ReseauDC::R, a, b, r);
            };
            auto passif = [&](int a, int b) {
                if (!enAC) return resistance(a, b);
                const double v = 1 + static_cast<double>(gen() % 50);
                switch (gen() % 3) {
                case 0: return resistance(a, b);
                case 1: c.D("CInductance", a, b, v * 1e-3); ac.Ajouter(ReseauAC::L, a, b, v * 1e-3); return;
                default: c.D("CCondensateur", a, b, v * 1e-7); ac.Ajouter(ReseauAC::C, a, b, v * 1e-7); return;
                }
            };
            const int s = nets - 1;
            const long long e = 1 + static_cast<long long>(gen() % 20);
            c.D(enAC ? "CSourceTensionSinus" : "CSourceTension", 0, s, static_cast<double>(e));
            ac.Ajouter(ReseauAC::E, 0, s, static_cast<double>(e));
            dc.Ajouter(ReseauDC::E, 0, s, e);
            resistance(1, s);
            for (int k = 1; k + 1 < s; ++k) {
                resistance(k, k + 1);
                if (k + 2 < s) passif(k, k + 2);
                passif(0, k + 1);
            }
            const auto [p, q] = Paire(gen, nets);
            c.Construire({p, q});
            if (enAC) {
                CModeliseurDipoleAC m(c.schema);
                VerifierAC(m, ac, *c.schema, c.poles[p], c.poles[q], p, q);
            } else {
                CModeliseurDipole m(c.schema);
                VerifierDC(m, dc, c.poles[p], c.poles[q], p, q);
            }
        }
    }
}

} // namespace

namespace {

// The user's stop after a growing number of looks at it (half as many again at each
// run), through the equivalent circuit of ten-section ladders between the nodes of
// sections 1 and 6 (nets 2 and 7), in AC and in DC, up to a run that ends before its
// stop: each stopped run says so, keeps no model (none to show, none to draw, no
// document) and leaves the engine free, however late the stop lands (inside the
// modulus and argument formulas of the model, after the model was read); the press
// that follows each stop, not stopped, gives the model of the oracle.
TEST_F(ModeleEchelles, StopAtAnyDepthLeavesNoModel) {
    for (const bool enAC : {true, false}) {
        SCOPED_TRACE(enAC ? "AC" : "DC");
        std::mt19937 gen(enAC ? 5606 : 5607);
        Echelle e = Dessiner(10, enAC, gen, {2, 7});
        const std::string p = e.etiquettes[2], q = e.etiquettes[7];
        std::unique_ptr<CModeliseurDipole> m;
        if (enAC) m = std::make_unique<CModeliseurDipoleAC>(e.schema);
        else m = std::make_unique<CModeliseurDipole>(e.schema);
        auto verifier = [&]() {
            if (enAC) VerifierModeleAC(*dynamic_cast<CModeliseurDipoleAC&>(*m).modeleAC, OracleAC(e.ac, *e.schema, 2, 7));
            else VerifierModeleDC(*m->modele, OracleDC(e.dc, 2, 7));
        };
        int arrets = 0, appelsDUnTour = 0;
        for (int arret = 1;; arret += arret / 2 + 1) {
            SCOPED_TRACE("stop at poll " + std::to_string(arret));
            int appels = 0;
            platform::SetUserCancelledHook([&appels, arret] { return ++appels >= arret; });
            const int32_t code = m->CalculModele(p, q);
            platform::SetUserCancelledHook(nullptr);
            EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
            if (appels < arret) {  // ended before the stop
                appelsDUnTour = appels;
                ASSERT_EQ(code, Code::kModeleCalcule);
                verifier();
                break;
            }
            ++arrets;
            EXPECT_EQ(code, Code::kCalculArrete);
            EXPECT_EQ(m->resultatModelisation, Code::kCalculArrete);
            EXPECT_FALSE(m->modele->correct);
            EXPECT_EQ(m->TypeModele(), T::kNonDetermine);
            EXPECT_EQ(m->Document2DModele(true), nullptr);
            EXPECT_EQ(m->Schema2DModele(true)->Count(), 0);
            // The next press, not stopped, is right.
            ASSERT_EQ(m->CalculModele(p, q), Code::kModeleCalcule);
            verifier();
        }
        EXPECT_GT(arrets, 15);
        // The model's own work polls the stop too, not only the solve.
        EXPECT_GT(appelsDUnTour, 1000);
    }
}

} // namespace
