// The dipole models: what each fixes of its branch, its voltage formula, its
// properties and its acceptance of a solved operating point, checked against plain
// numeric evaluations of the same circuit laws.
#include <cmath>
#include <random>

#include "AnalyseTestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "analysis/CDipoleAmperemetre.h"
#include "analysis/CDipoleBaseEmetteur.h"
#include "analysis/CDipoleCollecteurEmetteur.h"
#include "analysis/CDipoleCondensateur.h"
#include "analysis/CDipoleDiode.h"
#include "analysis/CDipoleEntreeAmpliLineaire.h"
#include "analysis/CDipoleInductance.h"
#include "analysis/CDipoleInterrupteur.h"
#include "analysis/CDipolePartiePotentiometre.h"
#include "analysis/CDipoleResistance.h"
#include "analysis/CDipoleSortieAmpliLineaire.h"
#include "analysis/CDipoleSourceCourant.h"
#include "analysis/CDipoleSourceCourantCommandee.h"
#include "analysis/CDipoleSourceTension.h"
#include "analysis/CDipoleSourceTensionCommandee.h"
#include "analysis/CDipoleVoltmetre.h"
#include "analysis/CFabriqueModelesAnalyse.h"
#include "analysis/ModuleAnalyse.h"

using namespace analyse_test;
using namespace ModuleExpAlg;

namespace {

class DipoleModeles : public AnalyseTest {};

// A branch of models between two ends that are not free, with fresh literals.
struct Chaine {
    // Each pair holds a model and its direction, true when it is laid along the branch. The order
    // of the list is the order in the branch. Current and voltage start with nature 0, which
    // EtablirFormulesIntensiteTension replaces.
    explicit Chaine(std::vector<std::pair<CDipoleModeleAnalysePtr, bool>> ms) {
        b = std::make_shared<CBranche>();
        for (auto& [m, d] : ms) b->AjouterDipole(m, d);
        b->intensite = Lit("#I1", 0, 1, 0);
        b->tension = Lit("#U1", 0, 4, 0);
    }
    std::shared_ptr<CBranche> b;
};

double Valeur(const PExpAlg& e) { return e->ValeurNumerique(); }

} // namespace

TEST_F(DipoleModeles, IdsGrowByOneAndNamesComeFromLiterals) {
    auto r = Lit("R1", 100, 10);
    CDipoleResistance m1(r);
    CDipoleResistance m2(r);
    // The identifiers come from a counter shared by the models, so the difference of one holds
    // only while nothing builds another model between these two.
    EXPECT_EQ(m2.IDmodele, m1.IDmodele + 1);
    EXPECT_EQ(m1.NomDipole(), "R1");
    EXPECT_EQ(m1.GetImpedance(), nullptr);  // DC: no impedance literal
    // The regime is changed before the third model is built, since the impedance literal belongs
    // to AC models only. Its name is derived from the component's: R1 gives #ZR1.
    Regime(1);
    CDipoleResistance ac(r);
    ASSERT_NE(ac.GetImpedance(), nullptr);
    EXPECT_EQ(ac.GetImpedance()->Notation(), "#ZR1");
    EXPECT_EQ(ac.GetImpedance()->grandeur, 28);
    EXPECT_EQ(ac.GetImpedance()->nature, 1);
}

TEST_F(DipoleModeles, RegimeFollowsLastStructure) {
    Regime(1);
    // The regime is read through static methods: it is shared by all the models, not stored per
    // branch or per circuit.
    EXPECT_TRUE(CDipoleModele::RegimeAC());
    Regime(0);
    EXPECT_TRUE(CDipoleModele::RegimeDC());
}

TEST_F(DipoleModeles, EndsAndOtherEnd) {
    auto m = std::make_shared<CDipoleResistance>(Lit("R", 1, 10));
    Banc banc(m, true);
    EXPECT_EQ(m->NumeroEquipotentielle(banc.a.get()), 1);
    EXPECT_EQ(m->NumeroEquipotentielle(banc.b.get()), 2);
    CEquipotentielle autre({}, {}, {});
    // Zero means that the node is not an end of this model.
    EXPECT_EQ(m->NumeroEquipotentielle(&autre), 0);
    // A node foreign to the model gets end 1 as its answer, not null, so a non-null result does
    // not prove that the argument was one of the ends. NumeroEquipotentielle is what tells.
    EXPECT_EQ(m->AutreEquipotentielle(&autre), banc.a.get());
    EXPECT_EQ(m->AutreEquipotentielle(banc.a.get()), banc.b.get());
}

// Branch definitions of series chains, evaluated against the circuit law written
// directly: U = sum of the models' voltages along the branch.
TEST_F(DipoleModeles, SeriesDefinitionsMatchNumericLaw) {
    // The fixed seed makes the forty trials the same on every run, so a failure can be reproduced.
    std::mt19937 gen(1234);
    std::uniform_real_distribution<double> val(0.5, 20);
    for (int essai = 0; essai < 40; ++essai) {
        auto r1 = Lit("R1", val(gen), 10), r2 = Lit("R2", val(gen), 10), e = Lit("E", val(gen), 5);
        const bool d1 = gen() % 2, d2 = gen() % 2, d3 = gen() % 2;
        Chaine c({{std::make_shared<CDipoleResistance>(r1), d1},
                  {std::make_shared<CDipoleSourceTension>(e), d2},
                  {std::make_shared<CDipoleResistance>(r2), d3}});
        ASSERT_TRUE(c.b->EtablirFormulesIntensiteTension());
        // As the cases of these tests show, nature 3 is a quantity left as an unknown, 2 one whose
        // formula depends on such an unknown, and 1 one already fixed by known values.
        EXPECT_EQ(c.b->intensite->nature, 3);
        EXPECT_EQ(c.b->tension->nature, 2);
        // The current is drawn between -9.5 and 10, so both signs are met. It is set after the
        // formulas are built: the voltage formula refers to the literal and reads its value when
        // evaluated.
        c.b->intensite->valeur = val(gen) - 10;
        const double i = c.b->intensite->valeur;
        // Turning a resistor round changes the sign of both its current and its voltage, so R
        // times i is unaffected and d1 and d3 do not appear. Only the source changes sign: with R1
        // = 2, R2 = 3, i = 1 and E = 5 reversed, the sum is 2 - 5 + 3 = 0.
        const double attendu = r1->valeur * i + (d2 ? e->valeur : -e->valeur) + r2->valeur * i;
        EXPECT_NEAR(Valeur(c.b->tension->formuleDefinition), attendu, 1e-9 * (1 + std::fabs(attendu)));
    }
}

TEST_F(DipoleModeles, SourceThenResistorIsBoundEitherOrder) {
    auto e = Lit("E", 5, 5), r = Lit("R", 10, 10);
    Chaine c1({{std::make_shared<CDipoleSourceTension>(e), true}, {std::make_shared<CDipoleResistance>(r), true}});
    Chaine c2({{std::make_shared<CDipoleResistance>(r), true}, {std::make_shared<CDipoleSourceTension>(e), false}});
    ASSERT_TRUE(c1.b->EtablirFormulesIntensiteTension());
    ASSERT_TRUE(c2.b->EtablirFormulesIntensiteTension());
    EXPECT_EQ(c1.b->tension->nature, 2);
    EXPECT_EQ(c2.b->tension->nature, 2);
    Chaine seule({{std::make_shared<CDipoleSourceTension>(e), false}});
    ASSERT_TRUE(seule.b->EtablirFormulesIntensiteTension());
    // With no resistor the voltage no longer depends on the branch current, so it is fixed (nature
    // 1) instead of being a formula of an unknown (nature 2).
    EXPECT_EQ(seule.b->tension->nature, 1);
    EXPECT_DOUBLE_EQ(Valeur(seule.b->tension->formuleDefinition), -5);
}

// Which models may share a branch: the current fixed twice is refused by the second.
TEST_F(DipoleModeles, CurrentFixedTwiceIsRefused) {
    // I1 is 0, the very current an open switch imposes, yet the two are refused together in either
    // order. What counts is that a source fixes the current, not whether the values happen to
    // agree.
    auto i1 = Lit("I1", 0, 2), i2 = Lit("I2", 0.1, 2);
    struct Cas {
        const char* nom;
        // The cases hold functions, not models, so each chain gets newly built models and even the
        // pair of off diodes is two distinct objects.
        std::function<CDipoleModeleAnalysePtr()> a, b;
        bool accepte;
    };
    auto ouvert = [] { return std::make_shared<CDipoleInterrupteur>("K", false); };
    auto source = [&] { return std::make_shared<CDipoleSourceCourant>(i1); };
    auto source2 = [&] { return std::make_shared<CDipoleSourceCourant>(i2); };
    auto volt = [] { return std::make_shared<CDipoleVoltmetre>(Lit("U", 0, 4)); };
    // State 1 is the blocked diode, which forces a zero current just as an open switch does.
    auto diodeOff = [] { auto d = std::make_shared<CDipoleDiode>("D", Lit("Vd", 0.6, 12)); d->etat = 1; return d; };
    auto entree = [] { auto d = std::make_shared<CDipoleEntreeAO>("A"); d->etat = 3; return d; };
    // The rule behind the table: models that force a zero current (open switch, voltmeter, blocked
    // diode, amplifier input) may follow one another in a branch, while a current source accepts
    // neither one of them nor a second source.
    std::vector<Cas> cas = {
        {"two gaps", ouvert, volt, true},
        {"gap then source", ouvert, source, false},
        {"source (value 0) then gap", source, ouvert, false},
        {"two sources", source, source2, false},
        {"two off diodes", diodeOff, diodeOff, true},
        {"source then off diode", source, diodeOff, false},
        {"off diode then op-amp input", diodeOff, entree, true},
        {"source then op-amp input", source, entree, false},
    };
    for (auto& k : cas) {
        Chaine c({{k.a(), true}, {k.b(), true}});
        EXPECT_EQ(c.b->EtablirFormulesIntensiteTension(), k.accepte) << k.nom;
    }
}

TEST_F(DipoleModeles, DanglingBranchFixesZeroAndRefusesSource) {
    auto m = std::make_shared<CDipoleResistance>(Lit("R", 10, 10));
    Banc banc(m, true);  // both ends are free
    ASSERT_TRUE(banc.branche->EtablirFormulesIntensiteTension());
    // A free end lets no current through, so the current is the known number 0 instead of an
    // unknown, whatever the resistor's value.
    EXPECT_EQ(banc.branche->intensite->nature, 1);
    EXPECT_TRUE(banc.branche->intensite->formuleDefinition->EstLeNombre(0));
    // The source is refused even though its value is also 0: as in a closed branch, a source and a
    // forced zero current conflict whatever the number.
    auto s = std::make_shared<CDipoleSourceCourant>(Lit("I", 0, 2));
    Banc b2(s, true);
    EXPECT_FALSE(b2.branche->EtablirFormulesIntensiteTension());
}

TEST_F(DipoleModeles, CurrentSourceSignsAndUnknownVoltage) {
    auto i = Lit("I", 0.25, 2);
    for (bool direct : {true, false}) {
        Chaine c({{std::make_shared<CDipoleSourceCourant>(i), direct}});
        ASSERT_TRUE(c.b->EtablirFormulesIntensiteTension());
        EXPECT_EQ(c.b->intensite->nature, 1);
        // A current source laid along the branch counts negatively: 0.25 direct gives -0.25, and
        // 0.25 once reversed.
        EXPECT_DOUBLE_EQ(Valeur(c.b->intensite->formuleDefinition), direct ? -0.25 : 0.25);
        EXPECT_EQ(c.b->tension->nature, 3);
        ASSERT_TRUE(c.b->tension->formuleDefinition->EstUnLitteral());
        // Nothing in the branch gives the voltage of a current source, so the voltage stays an
        // unknown and its definition is the literal itself, the same object and not a copy.
        EXPECT_EQ(c.b->tension->formuleDefinition->litteral, c.b->tension);
    }
}

// The voltage formulas, and the potentials carried across each model, against V1 - V2.
TEST_F(DipoleModeles, VoltageFormulasAndPropagation) {
    auto r = Lit("R", 47, 10), x = Lit("x", 0.25, 0);
    // The two parts share the literals of the total resistance and of the slider. Part 1 is x
    // times P, 0.25 x 1000 = 250, and part 2 the rest, 750, so the two add up to P whatever x is.
    auto p1 = std::make_shared<CDipolePartiePotentiometre>(1, Lit("P", 1000, 10), x);
    auto p2 = std::make_shared<CDipolePartiePotentiometre>(2, p1->resistancePotentiometre, x);
    std::vector<std::pair<CDipoleModeleAnalysePtr, double>> cas = {
        {std::make_shared<CDipoleResistance>(r), 47.0}, {p1, 250.0}, {p2, 750.0}};
    for (auto& [m, resistance] : cas)
        for (bool direct : {true, false}) {
            Banc banc(m, direct);
            // The current is given as a solved formula, not just as a number, because
            // FormuleTension builds on that formula.
            banc.branche->intensite->formule = ExpNombre(0.02);
            const double u = (direct ? 0.02 : -0.02) * resistance;  // own current times R
            EXPECT_NEAR(Valeur(m->FormuleTension()), u, 1e-12);
            // Only end 1 is known at this point, which is the condition for carrying a potential
            // across. For the 47 ohm resistor laid direct, u = 0.02 x 47 = 0.94, so end 2 becomes
            // 3 - 0.94 = 2.06.
            banc.a->potentiel->formule = ExpNombre(3);
            ASSERT_TRUE(m->AssureLaPropagationDesPotentiels());
            EXPECT_EQ(m->PropagationPotentiel(), banc.b.get());
            EXPECT_NEAR(Valeur(banc.b->potentiel->formule), 3 - u, 1e-12);
            EXPECT_FALSE(m->UnSeulPotentielCalcule());
            // Once both ends are known a second call returns null. A caller that repeats
            // propagation until nothing is returned therefore stops.
            EXPECT_EQ(m->PropagationPotentiel(), nullptr);
        }
    auto e = std::make_shared<CDipoleSourceTension>(Lit("E", 9, 5));
    Banc banc(e, true);
    // Propagation also works from end 2 to end 1, and then adds the voltage instead of subtracting
    // it: 1 + 9 = 10.
    banc.b->potentiel->formule = ExpNombre(1);
    EXPECT_EQ(e->PropagationPotentiel(), banc.a.get());
    EXPECT_DOUBLE_EQ(Valeur(banc.a->potentiel->formule), 10);
    auto courant = std::make_shared<CDipoleSourceCourant>(Lit("I", 1, 2));
    Banc bc(courant, true);
    bc.b->potentiel->formule = ExpNombre(1);
    // One potential is known here too, but a current source does not fix its own voltage, so there
    // is nothing to carry across.
    EXPECT_FALSE(courant->AssureLaPropagationDesPotentiels());
    EXPECT_EQ(courant->PropagationPotentiel(), nullptr);
}

TEST_F(DipoleModeles, ResistorFormulaWithoutSolvedCurrentIsFatal) {
    auto m = std::make_shared<CDipoleResistance>(Lit("R", 1, 10));
    Banc banc(m, true);
    // The branch current has no solved formula yet, so an internal check stops the call. The test
    // compares the exact code, which therefore has to stay the same if the check is moved.
    EXPECT_EQ(CodeEchec([&] { m->FormuleTension(); }), "1602063");
}

// The properties each model records, in DC.
TEST_F(DipoleModeles, PropertiesOfEachModelDC) {
    auto vd = Lit("Vd", 0.6, 12);
    auto d = std::make_shared<CDipoleDiode>("D", vd);
    CProprietesGrandeur vide;
    // State 2 is the conducting diode: its voltage is the threshold itself, counted negatively
    // when the diode is reversed in the branch.
    d->etat = 2;
    auto pt = d->EtablirProprietesTension(vide, false);
    ASSERT_TRUE(pt->constante);
    EXPECT_DOUBLE_EQ(pt->constante->valeur, -0.6);
    EXPECT_FALSE(pt->constante->parametree);
    CProprietesGrandeur pi;
    d->EtablirProprietesIntensite(true, pi);
    ASSERT_TRUE(pi.limiteInf);
    // A conducting diode limits its current from below at 0 when laid direct.
    EXPECT_EQ(pi.limiteInf->valeur, 0);
    d->etat = 1;
    pt = d->EtablirProprietesTension(vide, true);
    // A blocked diode has no constant voltage, only the threshold as an upper limit.
    ASSERT_TRUE(pt->limiteSup);
    EXPECT_DOUBLE_EQ(pt->limiteSup->valeur, 0.6);

    auto e = std::make_shared<CDipoleSourceTension>(Lit("E", 5, 5));
    pt = e->EtablirProprietesTension(vide, false);
    EXPECT_DOUBLE_EQ(pt->constante->valeur, -5);
    // The source's constant is marked parametree, whereas the diode threshold above is not. The
    // flag has to survive a product: the resistor's voltage below carries it too.
    EXPECT_TRUE(pt->constante->parametree);

    CProprietesGrandeur i0;
    i0.valeurConstante(0.01);
    auto r = std::make_shared<CDipoleResistance>(Lit("R", 100, 10));
    pt = r->EtablirProprietesTension(i0, false);
    // 100 x 0.01 = 1, and the sign stays positive although the model is reversed, for the reason
    // given for series chains: current and voltage turn together.
    EXPECT_DOUBLE_EQ(pt->constante->valeur, 1.0);
    EXPECT_TRUE(pt->constante->parametree);

    // With the slider at 0, part 1 has no resistance, so its voltage is 0 for any current. That
    // zero is recorded as a plain constant, unlike the resistor's voltage under the same current.
    auto x = Lit("x", 0, 0);
    auto part1 = std::make_shared<CDipolePartiePotentiometre>(1, Lit("P", 1000, 10), x);
    pt = part1->EtablirProprietesTension(i0, true);
    EXPECT_EQ(pt->constante->valeur, 0);
    EXPECT_FALSE(pt->constante->parametree);

    auto sortie = std::make_shared<CDipoleSortieAO>("A", Lit("VsatH", 15, 4), Lit("VsatL", -15, 4));
    sortie->etat = 3;
    pt = sortie->EtablirProprietesTension(vide, false);
    // In state 3, the linear mode, the output is only bounded by the two saturations. As these are
    // symmetrical here, reversing the model leaves the interval unchanged.
    EXPECT_DOUBLE_EQ(pt->limiteInf->valeur, -15);
    EXPECT_DOUBLE_EQ(pt->limiteSup->valeur, 15);
    sortie->etat = 1;
    // State 1 is the high saturation. The -15 is VsatH = 15 read on a reversed model, not VsatL.
    EXPECT_DOUBLE_EQ(sortie->EtablirProprietesTension(vide, false)->constante->valeur, -15);
}

TEST_F(DipoleModeles, StateOutOfRangeIsFatal) {
    auto d = std::make_shared<CDipoleDiode>("D", Lit("Vd", 0.6, 12));
    CProprietesGrandeur p;
    // Diode states are 1 and 2 and amplifier states 1 to 3, so 0 and 4 fall just outside. Each
    // method makes its own check with its own code, hence the two calls on the same diode.
    d->etat = 0;
    EXPECT_EQ(CodeEchec([&] { d->EtablirProprietesIntensite(true, p); }), "29010610");
    EXPECT_EQ(CodeEchec([&] { d->EtablirProprietesTension(p, true); }), "3001062");
    auto s = std::make_shared<CDipoleSortieAO>("A", Lit("H", 15, 4), Lit("B", -15, 4));
    s->etat = 4;
    EXPECT_EQ(CodeEchec([&] { s->FormuleTension(); }), "1602065");
}

// Acceptance of a solved operating point, boundaries included: each boundary belongs
// to exactly one state. The oracle is the state's own physical condition.
TEST_F(DipoleModeles, DiodeAcceptanceBoundaries) {
    auto vd = Lit("Vd", 0.6, 12);
    struct Cas { int etat; bool direct; double v, i; bool accepte; };
    // A blocked diode accepts a voltage up to and including the threshold. A conducting one needs
    // a strictly positive current of its own: reversed in the branch, it accepts -2e-3 because
    // that is +2e-3 through the diode.
    std::vector<Cas> cas = {
        {1, true, 0.59, 0, true},  {1, true, 0.6, 0, true},   {1, true, 0.61, 0, false},
        {2, true, 0.6, 0, false},  {2, true, 0.6, 2e-3, true}, {2, false, 0.6, -2e-3, true},
        {2, false, 0.6, 2e-3, false},
    };
    for (auto& k : cas) {
        auto d = std::make_shared<CDipoleDiode>("D", vd);
        d->etat = k.etat;
        Banc banc(d, k.direct, k.v, 0, k.i);
        EXPECT_EQ(d->EtatAcceptable(), k.accepte) << k.etat << " " << k.v << " " << k.i;
    }
    // At exactly the threshold with no current, exactly one state accepts.
    int acceptes = 0;
    for (int etat : {1, 2}) {
        auto d = std::make_shared<CDipoleDiode>("D", vd);
        d->etat = etat;
        Banc banc(d, true, 0.6, 0, 0);
        // The boolean result adds 0 or 1. A total of 0 would leave the point without any valid
        // state, and 2 would make the state found depend on the order of the search.
        acceptes += d->EtatAcceptable();
    }
    EXPECT_EQ(acceptes, 1);
}

TEST_F(DipoleModeles, AmplifierAcceptanceBoundaries) {
    auto h = Lit("VsatH", 15, 4), b = Lit("VsatL", -15, 4);
    struct Cas { int etat; double vIn, vOut; bool entree, sortie; };
    // The linear mode accepts both saturation values and refuses only beyond them, at 15.01. The
    // saturated modes need an input strictly positive (state 1) or strictly negative (state 2), so
    // a zero input belongs to the linear mode alone.
    std::vector<Cas> cas = {
        {3, 0, 14.99, true, true}, {3, 0, 15, true, true}, {3, 0, -15, true, true}, {3, 0, 15.01, true, false},
        {1, 0, 15, false, true},   {1, 1e-6, 15, true, true}, {2, -1e-6, -15, true, true}, {2, 0, -15, false, true},
    };
    for (auto& k : cas) {
        auto in = std::make_shared<CDipoleEntreeAO>("A");
        auto out = std::make_shared<CDipoleSortieAO>("A", h, b);
        // Input and output are two models of one amplifier and must be given the same state. Each
        // judges only its own quantity, which is why the table has a separate verdict for each.
        in->etat = out->etat = k.etat;
        Banc bi(in, true, k.vIn, 0), bo(out, true, k.vOut, 0);
        EXPECT_EQ(in->EtatAcceptable(), k.entree) << k.etat << " " << k.vIn;
        EXPECT_EQ(out->EtatAcceptable(), k.sortie) << k.etat << " " << k.vOut;
    }
    // Output exactly at the high saturation with a zero input (an operating point the
    // low saturation cannot give): linear mode only.
    int acceptes = 0;
    for (int etat : {1, 3}) {
        auto in = std::make_shared<CDipoleEntreeAO>("A");
        auto out = std::make_shared<CDipoleSortieAO>("A", h, b);
        in->etat = out->etat = etat;
        Banc bi(in, true, 0, 0), bo(out, true, 15, 0);
        acceptes += in->EtatAcceptable() && out->EtatAcceptable();
    }
    EXPECT_EQ(acceptes, 1);
}

TEST_F(DipoleModeles, LinearAmplifierPeakAgainstSaturation) {
    Regime(1);
    struct Cas { double h, b, rms; bool accepte; };
    // The modulus is an rms value, so the peak is the square root of 2 times larger: 10 gives
    // 14.14, under 15, and 10.7 gives 15.13, over it. The nearer saturation decides: against -5,
    // 3.5 (4.95) passes and 3.6 (5.09) does not. A saturation at 0 is refused even without a
    // signal.
    std::vector<Cas> cas = {{15, -15, 10, true}, {15, -15, 10.7, false}, {15, -5, 3.5, true},
                            {15, -5, 3.6, false}, {15, 0, 0, false}};
    for (auto& k : cas) {
        auto out = std::make_shared<CDipoleSortieAmpliLineaire>("A", Lit("H", k.h, 4), Lit("B", k.b, 4));
        Banc banc(out, true);
        auto v1 = std::make_shared<CLitteralComplexe>("V1", 0, 3, 3);
        auto v2 = std::make_shared<CLitteralComplexe>("V2", 0, 3, 3);
        v1->leModule->valeur = k.rms;
        // The phase is not zero but plays no part in the verdict, which depends on the amplitude
        // alone.
        v1->argument->valeur = 0.3;
        banc.a->potentiel = v1;
        banc.b->potentiel = v2;
        EXPECT_EQ(out->EtatAcceptable(), k.accepte) << k.rms;
    }
}

TEST_F(DipoleModeles, TransistorAcceptanceBoundaries) {
    auto vt = Lit("Vt", 0.6, 12), beta = Lit("beta", 100, 0);
    // vBE, iB, vCE, iC (own quantities, models direct), per state and type.
    struct Cas { int type, etat; double vbe, ib, vce, ic; bool be, ce; };
    // Type 1 follows the rules of type 0 with every sign reversed. Blocked: vBE up to the
    // threshold, included. Linear: iB and vCE strictly positive. Saturated: iC at most beta times
    // iB, so with beta = 100, 44e-6 allows only 4.4e-3 and refuses 1e-2, while 1e-4 allows exactly
    // 1e-2.
    std::vector<Cas> cas = {
        {0, 1, 0.6, 0, 5, 0, true, true},      {0, 1, 0.61, 0, 5, 0, false, true},
        {1, 1, -0.6, 0, -5, 0, true, true},    {1, 1, -0.61, 0, -5, 0, false, true},
        {0, 2, 0.6, 44e-6, 5.6, 4.4e-3, true, true},
        {0, 2, 0.6, 0, 5, 0, false, true},     {0, 2, 0.6, 1e-6, 0, 1e-4, true, false},
        {0, 3, 0.6, 1e-4, 0, 1e-2, true, true}, {0, 3, 0.6, 44e-6, 0, 1e-2, true, false},
        {0, 3, 0.6, 1e-4, 0, 0, true, true},   {1, 3, -0.6, -1e-4, 0, 0, true, true},
        {1, 2, -0.6, -44e-6, -5.6, -4.4e-3, true, true},
    };
    for (auto& k : cas) {
        auto be = std::make_shared<CDipoleBaseEmetteur>("T", vt, k.type);
        auto ce = std::make_shared<CDipoleCollecteurEmetteur>("T", beta, k.type, be);
        be->etat = ce->etat = k.etat;
        // The collector model was given the base model, whose current it needs to judge
        // saturation, so the base has to be on its bench before the collector is asked.
        Banc bb(be, true, k.vbe, 0, k.ib), bc(ce, true, k.vce, 0, k.ic);
        EXPECT_EQ(be->EtatAcceptable(), k.be) << k.type << " " << k.etat << " " << k.vbe;
        EXPECT_EQ(ce->EtatAcceptable(), k.ce) << k.type << " " << k.etat << " " << k.vce << " " << k.ic;
    }
}

TEST_F(DipoleModeles, TransistorLinearCurrentFollowsPilot) {
    auto beta = Lit("beta", 100, 0);
    auto be = std::make_shared<CDipoleBaseEmetteur>("T", Lit("Vt", 0.6, 12), 0);
    for (bool direct : {true, false})
        for (bool pd : {true, false}) {
            auto ce = std::make_shared<CDipoleCollecteurEmetteur>("T", beta, 0, be);
            ce->etat = 2;
            // The base current is an unknown of another branch (nature 3). The collector current
            // is a formula of it and so gets nature 2, not 1, although its own branch holds
            // nothing else.
            auto ib = Lit("#I9", 2e-3, 1, 3);
            ce->SetGrandeurPilote(ib, pd);
            Chaine c({{ce, direct}});
            ASSERT_TRUE(c.b->EtablirFormulesIntensiteTension());
            EXPECT_EQ(c.b->intensite->nature, 2);
            // Only the relative direction counts: 100 x 2e-3 = 0.2 is positive when the collector
            // model and the base current are both direct or both reversed, and negative otherwise.
            EXPECT_NEAR(Valeur(c.b->intensite->formuleDefinition), (direct == pd ? 1 : -1) * 0.2, 1e-12);
            EXPECT_EQ(c.b->tension->nature, 3);
        }
}

TEST_F(DipoleModeles, ControlledSourcesUsePilotAndGain) {
    auto k = Lit("k", 3, 0), u = Lit("U", 2, 4), e = Lit("E", 4, 5);
    auto vcvs = std::make_shared<CDipoleSourceTensionCommandee>(k, "U");
    EXPECT_EQ(vcvs->NomDipole(), "k U");
    // The source takes its controlling quantity twice: the command serves the properties, and the
    // pilot, with its direction, serves the formula.
    vcvs->SetGrandeurCommande(u, "");
    vcvs->SetGrandeurPilote(u, false);
    Chaine c({{vcvs, true}});
    ASSERT_TRUE(c.b->EtablirFormulesIntensiteTension());
    // 3 x 2 = 6, negative because the pilot is read in the reverse direction while the source
    // itself is direct.
    EXPECT_DOUBLE_EQ(Valeur(c.b->tension->formuleDefinition), -6);
    // Properties only from a source value.
    CProprietesGrandeur vide;
    EXPECT_TRUE(vcvs->EtablirProprietesTension(vide, true)->ValeurQuelconque());
    vcvs->SetGrandeurCommande(e, "");
    // The command is now a source literal, so its value is known before any solving: 3 x 4 = 12,
    // counted negatively on a reversed model.
    EXPECT_DOUBLE_EQ(vcvs->EtablirProprietesTension(vide, false)->constante->valeur, -12);
    // Without a pilot no formula can be written, and an internal check reports it instead of a
    // null pointer being followed.
    vcvs->SetGrandeurPilote(nullptr, true);
    EXPECT_EQ(CodeEchec([&] { vcvs->FormuleTension(); }), "1602061");

    auto cccs = std::make_shared<CDipoleSourceCourantCommandee>(k, "I");
    cccs->SetGrandeurCommande(Lit("I", 0.5, 1), "");
    cccs->SetGrandeurPilote(Lit("#I2", 0.5, 1, 3), true);
    Chaine c2({{cccs, true}});
    ASSERT_TRUE(c2.b->EtablirFormulesIntensiteTension());
    // The controlled current source keeps the sign convention of the independent one: laid direct,
    // 3 x 0.5 gives -1.5.
    EXPECT_DOUBLE_EQ(Valeur(c2.b->intensite->formuleDefinition), -1.5);
    // Two controlled sources are refused in one branch even with the same gain and command name,
    // as two independent ones are.
    Chaine deux({{cccs, true}, {std::make_shared<CDipoleSourceCourantCommandee>(k, "I"), true}});
    EXPECT_FALSE(deux.b->EtablirFormulesIntensiteTension());
}

// AC impedances: values, formulas and the open circuit of a capacitor at zero
// frequency, which keeps infinity out of the properties.
TEST_F(DipoleModeles, ImpedancesAndZeroFrequency) {
    Regime(1);
    auto w = std::make_shared<CLitteralPulsation>();
    // CLitteralPulsation has a method called valeur that hides the field of its base class, so the
    // number has to be set through a reference to CLitteral.
    static_cast<CLitteral&>(*w).valeur = 100;
    auto l = std::make_shared<CDipoleInductance>(Lit("L", 0.01, 27));
    auto c = std::make_shared<CDipoleCondensateur>(Lit("C", 0.001, 26));
    // Both models share this one literal, so setting it to 0 further down changes the frequency of
    // the two at once.
    l->SetPulsation(w);
    c->SetPulsation(w);
    // L times w is 0.01 x 100 = 1, and 1 / (C times w) is 1 / (0.001 x 100) = 10.
    EXPECT_DOUBLE_EQ(l->ValeurImpedance(), 1);
    EXPECT_DOUBLE_EQ(c->ValeurImpedance(), 10);
    EXPECT_EQ(l->GetImpedance()->Notation(), "#ZL");
    CProprietesGrandeur i;
    i.valeurConstante(2);
    i.phaseConstante(0.1);
    auto pl = l->EtablirProprietesTension(i, true), pc = c->EtablirProprietesTension(i, true);
    // The voltage is the impedance times the current of 2, giving 2 and 20. The phase goes forward
    // a quarter turn for the inductor and back a quarter turn for the capacitor.
    EXPECT_DOUBLE_EQ(pl->constante->valeur, 2);
    EXPECT_DOUBLE_EQ(pl->phase->valeur, 0.1 + ConstantesApp::gPi / 2);
    EXPECT_DOUBLE_EQ(pc->constante->valeur, 20);
    EXPECT_DOUBLE_EQ(pc->phase->valeur, 0.1 - ConstantesApp::gPi / 2);

    // At w = 0 the capacitor's impedance would be a division by zero. The model fixes a zero
    // current instead and leaves the voltage free, so no 0 times infinity is ever formed. The
    // inductor only falls to a zero impedance, which stays finite.
    static_cast<CLitteral&>(*w).valeur = 0;
    CProprietesGrandeur courant;
    c->EtablirProprietesIntensite(true, courant);
    ASSERT_TRUE(courant.constante);
    EXPECT_EQ(courant.constante->valeur, 0);
    auto pv = c->EtablirProprietesTension(courant, true);
    EXPECT_TRUE(pv->ValeurQuelconque());
    EXPECT_TRUE(std::isfinite(l->EtablirProprietesTension(i, true)->constante->valeur));
}

TEST_F(DipoleModeles, ListingsAndNames) {
    auto k = std::make_shared<CDipoleInterrupteur>("K", true);
    k->IDcomposant = 7;
    // The identifier is read back from the model, since its value depends on how many models were
    // built before this test.
    EXPECT_EQ(k->Listing(), "IDmodele = " + std::to_string(k->IDmodele) +
                                "   IDcomposant = 7   Interrupteur K :  ferm\xC3\xA9 = true\n");
    auto p = std::make_shared<CDipolePartiePotentiometre>(2, Lit("P", 1, 10), Lit("x", 0.5, 0));
    EXPECT_EQ(p->NomDipole(), "Partie 2 P");
    // The literal is cut in two because a hexadecimal escape takes every hex digit that follows:
    // joined together, the e after \xA9 would become part of the escape.
    EXPECT_EQ(std::make_shared<CDipoleEntreeAO>("A1")->NomDipole(), "Entr\xC3\xA9" "e A1");
    auto be = std::make_shared<CDipoleBaseEmetteur>("T1", Lit("Vt", 0.6, 12), 0);
    EXPECT_EQ(be->NomDipole(), "BE T1");
    EXPECT_EQ(std::make_shared<CDipoleCollecteurEmetteur>("T1", Lit("b", 1, 0), 0, be)->NomDipole(), "CE T1");
}

TEST_F(DipoleModeles, MakerBuildsLinkedPairs) {
    // Registering the classes is what installs the maker fetched on the next line.
    ModuleAnalyse::EnregistrerClasses();
    auto* f = IFabriqueModeles::Installee();
    ASSERT_NE(f, nullptr);
    auto [in, out] = f->Amplificateur("A", Lit("H", 15, 4), Lit("B", -15, 4), true);
    auto e = std::dynamic_pointer_cast<CDipoleEntreeAmpliLineaire>(in);
    auto s = std::dynamic_pointer_cast<CDipoleSortieAmpliLineaire>(out);
    ASSERT_TRUE(e && s);
    // Each half of a pair knows the other by its identifier, so a maker that set the link on one
    // side only would fail one of these checks.
    EXPECT_EQ(e->IDmodeleSortie, s->IDmodele);
    EXPECT_EQ(s->IDmodeleEntree, e->IDmodele);
    auto [b, c] = f->Transistor("T", Lit("Vt", 0.6, 12), "T", Lit("beta", 100, 0), 1);
    auto be = std::dynamic_pointer_cast<CDipoleBaseEmetteur>(b);
    auto ce = std::dynamic_pointer_cast<CDipoleCollecteurEmetteur>(c);
    ASSERT_TRUE(be && ce);
    EXPECT_EQ(be->IDmodeleCE, ce->IDmodele);
    EXPECT_EQ(ce->IDmodeleBE, be->IDmodele);
    // Besides the identifier, the collector model holds the base model itself.
    EXPECT_EQ(ce->modeleBE, be);
    EXPECT_NE(std::dynamic_pointer_cast<CDipoleDiode>(f->Diode("D1", Lit("Vd", 0.6, 12))), nullptr);
    // The installed maker is global to the program, so it is removed here instead of being left
    // for the tests that run afterwards.
    IFabriqueModeles::Installer(nullptr);
}
