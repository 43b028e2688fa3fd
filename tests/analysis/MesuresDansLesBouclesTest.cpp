// Meters inside the loops of amplifiers and transistors: an ammeter in series with a
// feedback resistor or with an amplifier's output, a voltmeter across the feedback
// resistor, an ammeter in a transistor's base or collector loop. Every circuit of the
// table is drawn through the schema (in a seeded random order of its components, with
// seeded random values), switched on in DC and, for the amplifiers, in AC, and every
// reading is compared with a nodal solve written here, the amplifier taken in its
// linear state (V+ = V−, no input current) and the transistor in its linear mode
// (VBE at its threshold, IC = β IB); the solve also checks that the output stays within
// the saturation voltages and that the transistor conducts, so a solution exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "DessinCircuit.h"
#include "OracleAC.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CStructure.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CAmpliOp.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CTransistor.h"
#include "circuit/CircuitTestSupport.h"

using dessin_test::Dessin;
using oracle_ac::Complexe;
using oracle_ac::Type;

namespace {

// A circuit described once for both regimes: each piece is drawn on the schema and
// stands in the oracle.
class Montage {
public:
    Montage(bool ac, std::mt19937& g) : ac(ac), alea(g) {}

    // A two-terminal component from net a to net b (terminal 1 on the smaller net).
    void D(const std::string& classeDC, int a, int b, Type t, double valeur = 0) {
        std::string classe = classeDC;
        if (ac && classe != "CResistance") classe += "Sinus";
        Piece p;
        p.classe = classe;
        p.nets = {a, b};
        p.type = t;
        p.valeur = valeur;
        oracle_ac::Element e;
        e.type = t;
        e.a = std::min(a, b);
        e.b = std::max(a, b);
        e.valeur = valeur;
        p.element = oracle.Ajouter(e);
        pieces.push_back(p);
    }
    // A resistor of a random value in [lo, hi].
    void R(int a, int b, double lo = 1e3, double hi = 1e4) {
        D("CResistance", a, b, Type::R, std::uniform_real_distribution<double>(lo, hi)(alea));
    }
    // The amplifier: inverting input, non-inverting input, output (against the ground).
    void AO(int moins, int plus, int sortie) {
        Piece p;
        p.classe = ac ? "CAmpliLineaire" : "CAmpliOp";
        p.nets = {moins, plus, sortie};
        p.tripole = true;
        oracle_ac::Element e;
        e.type = Type::AO;
        e.a = sortie;
        e.b = 0;
        e.c1 = plus;
        e.c2 = moins;
        p.element = oracle.Ajouter(e);
        pieces.push_back(p);
    }
    // An NPN transistor in its linear mode: VBE = threshold (a source from the base to
    // the emitter carrying IB), IC = β IB (a current-controlled current source from the
    // collector to the emitter).
    void Transistor(int base, int collecteur, int emetteur, double beta, double seuil) {
        Piece p;
        p.classe = "CTransistor";
        p.nets = {base, collecteur, emetteur};
        p.tripole = true;
        p.valeur = beta;
        p.seuil = seuil;
        oracle_ac::Element be;
        be.type = Type::E;
        be.a = base;
        be.b = emetteur;
        be.valeur = seuil;
        p.element = oracle.Ajouter(be);
        oracle_ac::Element ce;
        ce.type = Type::CCCS;
        ce.a = collecteur;
        ce.b = emetteur;
        ce.valeur = -beta;  // the source drives −valeur × IB out of the collector
        ce.commande = p.element;
        oracle.Ajouter(ce);
        pieces.push_back(p);
    }

    // The schema of the regime with the pieces drawn in the order `ordre` (indices into
    // `pieces`), the ground before or after them.
    std::shared_ptr<CSchema> Dessiner(const std::vector<std::size_t>& ordre, bool masseAvant) {
        std::shared_ptr<CSchema> schema = ac ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
        Dessin d(*schema);
        if (masseAvant) d.Masse(0);
        for (std::size_t k : ordre) {
            auto& p = pieces[k];
            p.bloc = p.tripole ? d.Tripole(p.classe, p.nets[0], p.nets[1], p.nets[2])
                               : d.Dipole(p.classe, p.nets[0], p.nets[1]);
        }
        if (!masseAvant) d.Masse(0);
        d.Construire();
        return schema;
    }
    // The schema switched on in the regime.
    std::unique_ptr<CSimulateur> Allumer(const std::shared_ptr<CSchema>& schema) const {
        auto simulateur = std::make_unique<CSimulateur>(schema, ac ? 1 : 0);
        if (ac) simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        return simulateur;
    }

    struct Piece {
        std::string classe;
        std::vector<int> nets;
        Type type = Type::R;
        double valeur = 0;
        double seuil = 0;
        bool tripole = false;
        int element = -1;
        std::shared_ptr<CBloc> bloc;
    };

    // The piece's value given to its drawn component's literal (its modulus in AC), when
    // it has one.
    static void DonnerLaValeur(const Piece& p) {
        auto l = p.bloc->GetLitteral();
        if (!l || p.valeur == 0) return;
        if (auto z = std::dynamic_pointer_cast<CLitteralComplexe>(l)) z->leModule->valeur = p.valeur;
        else l->valeur = p.valeur;
    }

    bool ac;
    std::mt19937& alea;
    std::vector<Piece> pieces;
    oracle_ac::Reseau oracle;
};

using Decrire = std::function<void(Montage&)>;

struct Cas {
    const char* nom;
    bool ac;  // also switched on in AC
    Decrire decrire;
};

double Uniforme(std::mt19937& g, double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(g); }

// The inverting stage: E1 from the ground to net 3, R1 from 3 to the inverting input 1,
// the non-inverting input grounded, the output on net 2; the gain stays below 5 and the
// source below 2 V, far from the saturation voltages.
void Inverseur(Montage& m) {
    m.AO(1, 0, 2);
    m.D("CSourceTension", 0, 3, Type::E, Uniforme(m.alea, 0.2, 2));
}

// The same with R1 between 2 and 5 kΩ.
void InverseurAvecR1(Montage& m) {
    Inverseur(m);
    m.R(1, 3, 2e3, 5e3);
}

// The non-inverting stage: E1 from the ground to the non-inverting input 3, the
// inverting input on net 1, the output on net 2.
void NonInverseur(Montage& m) {
    m.AO(1, 3, 2);
    m.D("CSourceTension", 0, 3, Type::E, Uniforme(m.alea, 0.2, 2));
}

// The transistor stages' supply: net 1 between 10 and 15 V above the ground.
void Alimentation(Montage& m) { m.D("CSourceTension", 0, 1, Type::E, -Uniforme(m.alea, 10, 15)); }

const std::vector<Cas>& Table() {
    static const std::vector<Cas> cas = {
        {"inverting: ammeter between R2 and the output", true,
         [](Montage& m) {
             InverseurAvecR1(m);
             m.R(1, 4, 1e3, 9e3);
             m.D("CAmperemetre", 4, 2, Type::Amperemetre);
         }},
        {"inverting: ammeter between the inverting input and R2", true,
         [](Montage& m) {
             InverseurAvecR1(m);
             m.D("CAmperemetre", 1, 4, Type::Amperemetre);
             m.R(4, 2, 1e3, 9e3);
         }},
        {"inverting: ammeter in series with R1 and another in the loop", true,
         [](Montage& m) {
             Inverseur(m);
             m.D("CAmperemetre", 3, 5, Type::Amperemetre);
             m.R(5, 1, 2e3, 5e3);
             m.R(1, 4, 1e3, 9e3);
             m.D("CAmperemetre", 4, 2, Type::Amperemetre);
             m.D("CVoltmetre", 2, 0, Type::Voltmetre);
         }},
        {"inverting: a voltage source between the inverting input and R2", true,
         [](Montage& m) {
             InverseurAvecR1(m);
             m.D("CSourceTension", 1, 4, Type::E, Uniforme(m.alea, 0.2, 1));
             m.R(4, 2, 1e3, 4e3);
             m.D("CAmperemetre", 2, 5, Type::Amperemetre);
             m.R(5, 0);
         }},
        {"inverting: voltmeter across R2", true,
         [](Montage& m) {
             InverseurAvecR1(m);
             m.R(1, 2, 1e3, 9e3);
             m.D("CVoltmetre", 1, 2, Type::Voltmetre);
         }},
        {"inverting: voltmeter across R2 and ammeter in the loop", true,
         [](Montage& m) {
             InverseurAvecR1(m);
             m.R(1, 4, 1e3, 9e3);
             m.D("CVoltmetre", 1, 4, Type::Voltmetre);
             m.D("CAmperemetre", 4, 2, Type::Amperemetre);
         }},
        {"inverting: ammeter in series with the output, feedback after it", true,
         [](Montage& m) {
             InverseurAvecR1(m);
             m.D("CAmperemetre", 2, 4, Type::Amperemetre);
             m.R(4, 0);
             m.R(1, 4, 1e3, 9e3);
         }},
        {"inverting: ammeter in series with the output, feedback before it", true,
         [](Montage& m) {
             InverseurAvecR1(m);
             m.R(1, 2, 1e3, 9e3);
             m.D("CAmperemetre", 2, 4, Type::Amperemetre);
             m.R(4, 0);
             m.D("CVoltmetre", 4, 0, Type::Voltmetre);
         }},
        {"non-inverting: ammeter in the feedback, voltmeter at the output", true,
         [](Montage& m) {
             NonInverseur(m);
             m.R(1, 0, 2e3, 5e3);
             m.R(1, 4, 1e3, 9e3);
             m.D("CAmperemetre", 4, 2, Type::Amperemetre);
             m.D("CVoltmetre", 2, 0, Type::Voltmetre);
         }},
        {"follower through an ammeter, with a load", true,
         [](Montage& m) {
             NonInverseur(m);
             m.D("CAmperemetre", 1, 2, Type::Amperemetre);
             m.R(2, 0);
         }},
        {"ammeter in the non-inverting input's return", true,
         [](Montage& m) {
             m.AO(1, 4, 2);
             m.D("CAmperemetre", 4, 0, Type::Amperemetre);
             m.D("CSourceTension", 0, 3, Type::E, Uniforme(m.alea, 0.2, 2));
             m.R(1, 3, 2e3, 5e3);
             m.R(1, 5, 1e3, 9e3);
             m.D("CAmperemetre", 5, 2, Type::Amperemetre);
         }},
        {"inverting: two ammeters in the loop, one each side of R2", true,
         [](Montage& m) {
             InverseurAvecR1(m);
             m.D("CAmperemetre", 1, 4, Type::Amperemetre);
             m.R(4, 5, 1e3, 9e3);
             m.D("CAmperemetre", 5, 2, Type::Amperemetre);
             m.D("CVoltmetre", 4, 5, Type::Voltmetre);
         }},
        {"transistor: ammeters in the base and the collector", false,
         [](Montage& m) {
             Alimentation(m);
             m.R(1, 5, 45e3, 50e3);
             m.D("CAmperemetre", 5, 2, Type::Amperemetre);
             m.R(2, 0, 9e3, 11e3);
             m.R(1, 6, 2e3, 3e3);
             m.D("CAmperemetre", 6, 3, Type::Amperemetre);
             m.R(4, 0, 1e3, 1.5e3);
             m.Transistor(2, 3, 4, Uniforme(m.alea, 80, 200), 0.7);
         }},
        {"transistor: ammeters at the base and the emitter terminals", false,
         [](Montage& m) {
             Alimentation(m);
             m.R(1, 2, 45e3, 50e3);
             m.R(2, 0, 9e3, 11e3);
             m.D("CAmperemetre", 2, 5, Type::Amperemetre);
             m.R(1, 3, 2e3, 3e3);
             m.D("CAmperemetre", 4, 6, Type::Amperemetre);
             m.R(6, 0, 1e3, 1.5e3);
             m.Transistor(5, 3, 4, Uniforme(m.alea, 80, 200), 0.7);
         }},
    };
    return cas;
}

class MesuresDansLesBoucles : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
    }
    void TearDown() override {
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // Draws the circuit in a random order, switches it on and compares every reading.
    static void Verifier(const Cas& c, bool ac, std::mt19937& g) {
        Montage m(ac, g);
        c.decrire(m);
        // The three-terminal component first (the drawing helper gives it a band of
        // rows of its own), the others in a random order.
        std::vector<std::size_t> ordre;
        for (std::size_t k = 0; k < m.pieces.size(); ++k)
            if (m.pieces[k].tripole) ordre.push_back(k);
        const auto premiers = static_cast<std::ptrdiff_t>(ordre.size());
        for (std::size_t k = 0; k < m.pieces.size(); ++k)
            if (!m.pieces[k].tripole) ordre.push_back(k);
        std::shuffle(ordre.begin() + premiers, ordre.end(), g);
        const bool masseAvant = std::uniform_int_distribution<int>(0, 1)(g) == 0;
        std::shared_ptr<CSchema> schema = m.Dessiner(ordre, masseAvant);
        // The values, now that the literals are those of the schema.
        double vsatH = 0, vsatL = 0;
        for (auto& p : m.pieces) {
            if (auto t = std::dynamic_pointer_cast<CTransistor>(p.bloc)) {
                t->Beta()->valeur = p.valeur;
                t->TensionSeuil()->valeur = p.seuil;
                continue;
            }
            if (auto a = std::dynamic_pointer_cast<CAmpliOp>(p.bloc)) {
                vsatH = a->TensionSaturationHaute()->valeur;
                vsatL = a->TensionSaturationBasse()->valeur;
                continue;
            }
            Montage::DonnerLaValeur(p);
        }
        auto simulateur = m.Allumer(schema);

        // The oracle: a linear solution exists, within the saturation voltages and with
        // the transistor conducting.
        m.oracle.masse = 0;
        m.oracle.omega = ac ? std::dynamic_pointer_cast<CSchemaAC>(schema)->GetPulsation()->valeur() : 1;
        std::vector<Complexe> v, i;
        ASSERT_TRUE(m.oracle.Resoudre(v, i));
        for (auto& p : m.pieces) {
            if (p.classe == "CAmpliOp" || p.classe == "CAmpliLineaire") {
                const double crete = std::abs(v[static_cast<std::size_t>(p.nets[2])]) * (ac ? std::sqrt(2.0) : 1);
                ASSERT_LT(crete, std::min(vsatH, -vsatL) - 1) << "the case must keep its amplifiers linear";
            }
            if (p.classe == "CTransistor") {
                ASSERT_GT(i[static_cast<std::size_t>(p.element)].real(), 0) << "the base current";
                ASSERT_GT((v[static_cast<std::size_t>(p.nets[1])] - v[static_cast<std::size_t>(p.nets[2])]).real(), 0.1)
                    << "VCE in the linear mode";
            }
        }

        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
        int lus = 0;
        for (auto& p : m.pieces) {
            if (p.type != Type::Amperemetre && p.type != Type::Voltmetre) continue;
            const auto& e = m.oracle.elements[static_cast<std::size_t>(p.element)];
            const Complexe attendu = p.type == Type::Amperemetre
                                         ? i[static_cast<std::size_t>(p.element)]
                                         : v[static_cast<std::size_t>(e.a)] - v[static_cast<std::size_t>(e.b)];
            auto l = circuit->Litteraux()->GetLitteral(p.bloc->GetLitteral()->Notation());
            ASSERT_NE(l, nullptr) << p.bloc->GetLitteral()->Notation();
            SCOPED_TRACE(l->Notation());
            const double echelle = 1e-9 * (1 + std::abs(attendu));
            if (!ac) {
                EXPECT_NEAR(l->valeur, attendu.real(), echelle);
            } else {
                auto z = std::dynamic_pointer_cast<CLitteralComplexe>(l);
                ASSERT_NE(z, nullptr);
                EXPECT_LT(std::abs(std::polar(z->leModule->valeur, z->argument->valeur) - attendu), echelle);
            }
            ++lus;
        }
        EXPECT_GT(lus, 0);
    }
};

} // namespace

TEST_F(MesuresDansLesBoucles, EveryReadingMatchesTheNodalSolve) {
    std::mt19937 g(20261219);
    for (const auto& c : Table()) {
        for (int regime = 0; regime <= (c.ac ? 1 : 0); ++regime) {
            for (int tour = 0; tour < 6; ++tour) {
                SCOPED_TRACE(std::string(c.nom) + (regime ? " (AC)" : " (DC)") + " draw " + std::to_string(tour));
                Verifier(c, regime == 1, g);
            }
        }
    }
}

// An amplifier whose output has no way back to its inverting input stays refused in
// linear mode when an ammeter joins that input to the rest of the circuit. With the
// inverting input grounded through the ammeter the inputs are at the same potential:
// no state holds in DC (neither saturation is consistent, the linear state leaves the
// output free). With a resistor after the ammeter the inverting input lies below the
// grounded non-inverting one (E1 puts net 3 at −E1): a comparator, in high saturation
// in DC. In AC the linear mode is refused before solving in both.
TEST_F(MesuresDansLesBoucles, WithoutAReturnPathTheAmplifierIsStillRefused) {
    const std::vector<Decrire> sansRetour = {
        [](Montage& m) {  // the inverting input grounded through an ammeter
            Inverseur(m);
            m.R(1, 3);
            m.D("CAmperemetre", 1, 0, Type::Amperemetre);
            m.R(2, 0);
        },
        [](Montage& m) {  // an ammeter and a resistor from the inverting input to the ground
            Inverseur(m);
            m.R(1, 3);
            m.D("CAmperemetre", 1, 4, Type::Amperemetre);
            m.R(4, 0);
            m.R(2, 0);
            m.D("CVoltmetre", 2, 0, Type::Voltmetre);
        },
    };
    std::mt19937 g(7);
    for (std::size_t k = 0; k < sansRetour.size(); ++k) {
        for (bool ac : {false, true}) {
            SCOPED_TRACE(std::to_string(k) + (ac ? " AC" : " DC"));
            Montage m(ac, g);
            sansRetour[k](m);
            std::vector<std::size_t> ordre(m.pieces.size());
            for (std::size_t n = 0; n < ordre.size(); ++n) ordre[n] = n;
            std::shared_ptr<CSchema> schema = m.Dessiner(ordre, false);
            for (auto& p : m.pieces)
                if (p.type == Type::R || p.type == Type::E) Montage::DonnerLaValeur(p);
            auto simulateur = m.Allumer(schema);
            auto circuit = simulateur->GetCircuit();
            if (ac) {
                EXPECT_FALSE(circuit->EstEnFonctionnement());
                EXPECT_EQ(simulateur->laStructure->erreurAnalyse,
                          "An amplifier of the circuit can't function in linear mode.");
            } else if (k == 0) {
                EXPECT_FALSE(circuit->EstEnFonctionnement());
                EXPECT_EQ(circuit->MessageErreurResolution(), "No solution was found, analysis abandoned");
            } else {
                ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution();
                auto ao = std::dynamic_pointer_cast<CAmpliOp>(m.pieces[0].bloc);
                ASSERT_NE(ao, nullptr);
                auto sortie = circuit->Litteraux()->GetLitteral(m.pieces.back().bloc->GetLitteral()->Notation());
                ASSERT_NE(sortie, nullptr);
                // The voltmeter runs from net 0 to the output: it reads V(0) − V(2).
                EXPECT_DOUBLE_EQ(-sortie->valeur, ao->TensionSaturationHaute()->valeur);
            }
        }
    }
}
