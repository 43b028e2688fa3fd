// The equivalent dipole of circuits whose solved formulas hold quotients too large to
// be expanded: RC ladders in AC and resistor ladders in DC of 2 to 10 sections, seen
// from the ground and the last node and from two random nets, and seeded random
// bridges in DC and AC, against nodal solves written here (std::complex in AC, exact
// rationals in DC); the modeller's calculation, its Thevenin test alone and its Norton
// test alone. A wide AC ladder's model is read from the exact fractions: the trees of
// the formulas it reads, with the impedances replaced, are never built.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "DipoleTestSupport.h"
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

using namespace dipole_test;
namespace Code = CodeResultatModelisation;
namespace T = TypeModeleBipolaire;

namespace {

// Ladder nets: 0 the ground, k + 1 the node after section k (1 the source's node).
// The label of a net stands at the end of a short wire of its own, drawn from a point
// of the net into a free place: the first of a few that takes it.
std::string Etiquette(CSchema& schema, int net) {
    auto noeud = [](int k) { return 8 + 8 * k; };
    std::vector<std::pair<CPosition, CPosition>> places;
    if (net == 0) {
        // A ground of its own below the source, the label above it.
        auto masse = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema("CMasse"));
        if (!masse) return "";
        masse->DeplacerALaPosition(CPosition(3, 34));
        if (!schema.InsertionElement(masse)) return "";
        places = {{CPosition(3, 34), CPosition(3, 30)}};
    } else if (net == 1) {
        places = {{CPosition(noeud(0), 10), CPosition(noeud(0), 16)}};
    } else {
        places = {{CPosition(noeud(net - 1), 20), CPosition(noeud(net - 1), 30)}};
    }
    for (const auto& [a, b] : places) {
        auto fil = std::make_shared<CSegment>(a, b);
        if (!schema.InsertionElement(fil)) continue;
        auto e = std::dynamic_pointer_cast<CBloc>(schema.NouvelElementSchema("CEtiquettePoint"));
        if (!e) return "";
        e->DeplacerALaPosition(b);
        if (schema.InsertionElement(e)) return e->GetLitteral()->Notation();
        schema.ExtractionElement(fil);
    }
    return "";
}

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
    static Complexe Valeur(const CLitteralComplexe& l) { return std::polar(l.leModule->valeur, l.argument->valeur); }
    static bool ProcheC(Complexe a, Complexe b) { return std::abs(a - b) <= 1e-6 * (1 + std::abs(b)); }
    static bool ProcheR(double a, double b) { return std::fabs(a - b) <= 1e-6 * (1 + std::fabs(b)); }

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
    static void VerifierAC(CModeliseurDipoleAC& modeliseur, ReseauAC o, const CSchema& schema,
                           const std::string& nomP, const std::string& nomQ, int p, int q) {
        o.omega = dynamic_cast<const CSchemaAC&>(schema).GetPulsation()->valeur();
        Complexe voc, isc, z;
        std::vector<Complexe> v, courants;
        ASSERT_TRUE(o.Resoudre(q, v, courants));
        voc = v[static_cast<size_t>(p)];
        ASSERT_TRUE(o.Impedance(p, q, z));
        // A short across the poles shorts the source itself when they are its terminals.
        const bool sourceSeule = std::abs(z) < 1e-9;
        if (!sourceSeule) {
            ASSERT_TRUE(o.Dipole(p, q, voc, isc));
        }
        TroisCalculs(modeliseur, nomP, nomQ, sourceSeule, [&]() {
            const auto& m = *modeliseur.modeleAC;
            ASSERT_TRUE(m.correct);
            if (sourceSeule) {
                EXPECT_EQ(m.typeModele, T::kSourceTensionSeule);
                EXPECT_PRED2(ProcheC, Valeur(*m.femAC), voc);
                return;
            }
            EXPECT_PRED2(ProcheC, Valeur(*m.impedance), z);
            if (std::abs(voc) < 1e-12) {
                EXPECT_EQ(m.typeModele, T::kResistanceSeule);
                return;
            }
            EXPECT_EQ(m.typeModele, T::kSourceEtResistance);
            EXPECT_PRED2(ProcheC, Valeur(*m.femAC), voc);
            EXPECT_PRED2(ProcheC, Valeur(*m.intensiteCourtCircuitAC), isc);
        });
    }

    // The DC model between the labels of nets p and q against the exact nodal solve.
    static void VerifierDC(CModeliseurDipole& modeliseur, const ReseauDC& o, const std::string& nomP,
                           const std::string& nomQ, int p, int q) {
        Q voc, isc, req;
        rationnels_exacts::gDebordement = false;
        std::vector<Q> v, courants;
        ASSERT_TRUE(o.Resoudre(q, v, courants));
        voc = v[static_cast<size_t>(p)];
        ASSERT_TRUE(o.Resistance(p, q, req));
        const bool sourceSeule = req.Nul();
        if (!sourceSeule) {
            ASSERT_TRUE(o.Dipole(p, q, voc, isc));
        }
        ASSERT_FALSE(rationnels_exacts::gDebordement);
        TroisCalculs(modeliseur, nomP, nomQ, sourceSeule, [&]() {
            const auto& m = *modeliseur.modele;
            ASSERT_TRUE(m.correct);
            // The record keeps its sources' values positive and turns the drawn source instead.
            const double e = m.fem->valeur * (m.sourceTensionModelePermutee ? -1 : 1);
            const double i = m.intensiteCourtCircuit->valeur * (m.sourceCourantModelePermutee ? -1 : 1);
            if (sourceSeule) {
                EXPECT_EQ(m.typeModele, T::kSourceTensionSeule);
                EXPECT_PRED2(ProcheR, e, voc.Double());
                return;
            }
            EXPECT_PRED2(ProcheR, m.resistance->valeur, req.Double());
            if (voc.Nul()) {
                EXPECT_EQ(m.typeModele, T::kResistanceSeule);
                return;
            }
            EXPECT_EQ(m.typeModele, T::kSourceEtResistance);
            EXPECT_PRED2(ProcheR, e, voc.Double());
            EXPECT_PRED2(ProcheR, i, isc.Double());
        });
    }

    // A ladder of n sections drawn (see Etiquette for its nets) with random values,
    // its network for the oracle, and labels on the nets asked for.
    struct Echelle {
        std::shared_ptr<CSchema> schema;
        ReseauAC ac;
        ReseauDC dc;
        std::map<int, std::string> etiquettes;
    };
    static Echelle Dessiner(int n, bool enAC, std::mt19937& gen, std::vector<int> nets) {
        Echelle e;
        e.schema = enAC ? std::shared_ptr<CSchema>(std::make_shared<CSchemaAC>()) : std::make_shared<CSchema>();
        const auto places = echelle_grande::Echelle(*e.schema, n, enAC);
        const auto source = places.front()->GetLitteral();
        const double vs = enAC ? std::dynamic_pointer_cast<CLitteralComplexe>(source)->leModule->valeur : source->valeur;
        e.ac.Ajouter(ReseauAC::E, 0, 1, vs);
        e.dc.Ajouter(ReseauDC::E, 0, 1, static_cast<long long>(vs));
        EXPECT_EQ(static_cast<double>(static_cast<long long>(vs)), vs);
        // Small resistances in DC keep the exact oracle within its integers.
        auto valeurR = [&gen, enAC]() { return enAC ? 100 * (1 + static_cast<long long>(gen() % 100)) : 1 + static_cast<long long>(gen() % 3); };
        for (int k = 1; k <= n; ++k) {
            const long long r = valeurR();
            places[static_cast<size_t>(2 * k - 1)]->GetLitteral()->valeur = static_cast<double>(r);
            e.ac.Ajouter(ReseauAC::R, k, k + 1, static_cast<double>(r));
            e.dc.Ajouter(ReseauDC::R, k, k + 1, r);
            if (enAC) {
                const double c = 1e-8 * static_cast<double>(1 + gen() % 100);
                places[static_cast<size_t>(2 * k)]->GetLitteral()->valeur = c;
                e.ac.Ajouter(ReseauAC::C, 0, k + 1, c);
            } else {
                const long long rs = valeurR();
                places[static_cast<size_t>(2 * k)]->GetLitteral()->valeur = static_cast<double>(rs);
                e.dc.Ajouter(ReseauDC::R, 0, k + 1, rs);
            }
        }
        for (int net : nets) {
            if (e.etiquettes.count(net)) continue;
            e.etiquettes[net] = Etiquette(*e.schema, net);
            EXPECT_FALSE(e.etiquettes[net].empty()) << "label on net " << net;
        }
        return e;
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
