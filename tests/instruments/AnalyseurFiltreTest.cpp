// The filter analysis on circuits drawn on an AC schema and switched on through the
// resolution driver: nature, order and characteristic values of standard filters
// against their closed forms, the exact texts of the normalised forms, and, on seeded
// random RLC filters, the cut-off and resonance frequencies found by the formulas
// checked against a complex nodal solve of the drawn network.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <iostream>
#include <random>
#include <set>

#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/CPolynome.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuitAC.h"
#include "analysis/CSimulateur.h"
#include "analysis/DessinCircuit.h"
#include "analysis/GrilleCarree.h"
#include "analysis/ModuleAnalyse.h"
#include "analysis/OracleAC.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "core/ConstantesApp.h"
#include "FiltresTestSupport.h"
#include "common/NouveauRefusable.h"
#include "instruments/CAnalyseurFiltre.h"
#include "platform/Texte.h"
#include "platform/Thread.h"

using namespace filtres_test;

namespace {

class AnalyseurFiltreTest : public reseau_ac_test::ReseauACTest {
public:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        NouveauSchema();
    }
    void TearDown() override {
        analyseur.reset();
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    void Recommencer() {
        analyseur.reset();
        simulateur.reset();
        partages.clear();
        OublierReseau();
        SetUp();
    }

    // Draws, switches on and analyses; the source is always 1 V between nets 0 and 1.
    std::shared_ptr<CProprietesFiltre> Analyser() {
        Construire();
        for (auto [k, modele] : partages) {
            // The component takes the notation of another: they share one literal.
            auto bloc = traces[static_cast<std::size_t>(k)].bloc;
            auto f = platform::Split(bloc->Nomenclature(), ConstantesApp::gTAB);
            for (auto& champ : f)
                if (champ == bloc->GetLitteral()->Notation())
                    champ = traces[static_cast<std::size_t>(modele)].bloc->GetLitteral()->Notation();
            std::string texte;
            for (std::size_t i = 0; i < f.size(); ++i) texte += (i ? ConstantesApp::gTAB : "") + f[i];
            bool d = false, p = false, v = false;
            EXPECT_TRUE(bloc->ChangementProprietes(texte, *schema, d, p, v)) << texte;
        }
        DonnerValeurs();
        simulateur = std::make_unique<CSimulateur>(schema, 1);
        simulateur->NouveauRegime(1, schema);
        simulateur->ResolutionCircuit();
        circuit = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit());
        EXPECT_TRUE(circuit && circuit->EstEnFonctionnement());
        analyseur = std::make_unique<CAnalyseurFiltre>(schema);
        return analyseur->ProprietesFiltre(circuit->DonneesFiltre());
    }
    double Phase(const CProprietesFiltre& p, double f) {
        p.fonctionTransfertNumerique->ApplicationNumerique(f);
        return p.fonctionTransfertNumerique->valeurArgument;
    }

    std::unique_ptr<CSimulateur> simulateur;
    std::shared_ptr<CCircuitAC> circuit;
    std::unique_ptr<CAnalyseurFiltre> analyseur;
    std::vector<std::pair<int, int>> partages;
};

// One standard circuit: how to draw it, and what the analysis must find.
struct Cas {
    const char* nom;
    std::function<void(AnalyseurFiltreTest&)> dessiner;
    int nature;
    int ordre;
    double tmax;      // 0: no Hmax value
    double fc;        // first-order cut-off in Hz (0: none)
    double centrale;  // centre frequency in Hz (0: none)
};

// The standard circuits, each drawn after a 1 V source between nets 0 and 1.
std::vector<Cas> CasStandards() {
    const double R = 1000, R2 = 4700, C = 1e-7, L = 0.05;
    const double fRC = 1 / (2 * kPi * R * C), fRL = R / (2 * kPi * L), f0 = 1 / (2 * kPi * std::sqrt(L * C));
    // Unity-gain Sallen-Key, damping term S = C2 (R1 + R2)² / (4 R1 R2 C1) = 1/4: a
    // resonance of |K| / (2 √S √(1 - S)) at ω0 √(1 - 2 S).
    const double kSkTmax = 1 / (2 * 0.5 * std::sqrt(0.75));
    const double kSkFr = std::sqrt(0.5) / (2 * kPi * std::sqrt(R * R * 4 * C * C));
    return {
        {"RC low-pass", [=](AnalyseurFiltreTest& t) {
             t.D("CResistance", 1, 2, Type::R, R); t.D("CCondensateur", 2, 0, Type::C, C);
             t.D("CVoltmetreSinus", 0, 2, Type::Voltmetre); }, 1, 1, 1, fRC, fRC},
        {"RL low-pass", [=](AnalyseurFiltreTest& t) {
             t.D("CInductance", 1, 2, Type::L, L); t.D("CResistance", 2, 0, Type::R, R);
             t.D("CVoltmetreSinus", 0, 2, Type::Voltmetre); }, 1, 1, 1, fRL, fRL},
        {"RC high-pass", [=](AnalyseurFiltreTest& t) {
             t.D("CCondensateur", 1, 2, Type::C, C); t.D("CResistance", 2, 0, Type::R, R);
             t.D("CVoltmetreSinus", 0, 2, Type::Voltmetre); }, 2, 1, 1, fRC, fRC},
        {"RL high-pass", [=](AnalyseurFiltreTest& t) {
             t.D("CResistance", 1, 2, Type::R, R); t.D("CInductance", 2, 0, Type::L, L);
             t.D("CVoltmetreSinus", 0, 2, Type::Voltmetre); }, 2, 1, 1, fRL, fRL},
        {"inverting RC low-pass", [=](AnalyseurFiltreTest& t) {
             t.D("CResistance", 1, 2, Type::R, R); t.D("CResistance", 2, 3, Type::R, R2);
             t.D("CCondensateur", 2, 3, Type::C, C); t.AO(2, 0, 3);
             t.D("CVoltmetreSinus", 0, 3, Type::Voltmetre); }, 1, 1, R2 / R, 1 / (2 * kPi * R2 * C),
         1 / (2 * kPi * R2 * C)},
        {"inverting RC high-pass", [=](AnalyseurFiltreTest& t) {
             t.D("CResistance", 1, 4, Type::R, R); t.D("CCondensateur", 4, 2, Type::C, C);
             t.D("CResistance", 2, 3, Type::R, R2); t.AO(2, 0, 3);
             t.D("CVoltmetreSinus", 0, 3, Type::Voltmetre); }, 2, 1, R2 / R, fRC, fRC},
        {"RLC band-pass", [=](AnalyseurFiltreTest& t) {
             t.D("CInductance", 1, 2, Type::L, L); t.D("CCondensateur", 2, 3, Type::C, C);
             t.D("CResistance", 3, 0, Type::R, R); t.D("CVoltmetreSinus", 0, 3, Type::Voltmetre); },
         3, 2, 1, 0, f0},
        {"RLC band-stop", [=](AnalyseurFiltreTest& t) {
             t.D("CResistance", 1, 2, Type::R, R); t.D("CInductance", 2, 3, Type::L, L);
             t.D("CCondensateur", 3, 0, Type::C, C); t.D("CVoltmetreSinus", 0, 2, Type::Voltmetre); },
         4, 2, 1, 0, f0},
        {"inverting all-pass", [=](AnalyseurFiltreTest& t) {
             const int r1 = t.D("CResistance", 1, 2, Type::R, R2);
             t.partages.push_back({t.D("CResistance", 2, 3, Type::R, R2), r1});
             t.D("CCondensateur", 1, 4, Type::C, C); t.D("CResistance", 4, 0, Type::R, R); t.AO(2, 4, 3);
             t.D("CVoltmetreSinus", 0, 3, Type::Voltmetre); }, 5, 1, 1, 0, fRC},
        {"Sallen-Key low-pass", [=](AnalyseurFiltreTest& t) {
             t.D("CResistance", 1, 2, Type::R, R); t.D("CResistance", 2, 3, Type::R, R);
             t.D("CCondensateur", 2, 4, Type::C, 4 * C); t.D("CCondensateur", 3, 0, Type::C, C); t.AO(4, 3, 4);
             t.D("CVoltmetreSinus", 0, 4, Type::Voltmetre); }, 1, 2, kSkTmax, 0, kSkFr},
        {"attenuator", [=](AnalyseurFiltreTest& t) {
             t.D("CResistance", 1, 2, Type::R, R); t.D("CResistance", 2, 0, Type::R, R2);
             t.D("CVoltmetreSinus", 0, 2, Type::Voltmetre); }, -2, 0, R2 / (R + R2), 0, 0},
        {"differentiator", [=](AnalyseurFiltreTest& t) {
             t.D("CCondensateur", 1, 2, Type::C, C); t.D("CResistance", 2, 3, Type::R, R); t.AO(2, 0, 3);
             t.D("CVoltmetreSinus", 0, 3, Type::Voltmetre); }, -4, 0, 0, 0, fRC},
        {"integrator", [=](AnalyseurFiltreTest& t) {
             t.D("CResistance", 1, 2, Type::R, R); t.D("CCondensateur", 2, 3, Type::C, 100 * C); t.AO(2, 0, 3);
             t.D("CVoltmetreSinus", 0, 3, Type::Voltmetre); }, -3, 1, 0, 0, fRC / 100},
    };
}

} // namespace

// With the analysis's own limit of expansions, and with none of its products
// multiplied out, the same nature, order and values.
TEST_F(AnalyseurFiltreTest, StandardCircuits) {
    const std::vector<Cas> cas = CasStandards();
    for (const int64_t limite : Limites()) {
        for (const auto& c : cas) {
            SCOPED_TRACE(testing::Message() << c.nom << ", limit " << limite);
            LimiteDeveloppements l(limite);
            Recommencer();
            D("CSourceTensionSinus", 0, 1, Type::E, 1);
            c.dessiner(*this);
            auto p = Analyser();
            ASSERT_TRUE(p->filtreAnalyse);
            EXPECT_EQ(p->nature, c.nature);
            EXPECT_EQ(p->ordre, c.ordre);
            EXPECT_FALSE(p->texteFormuleFonctionTransfertComplexe.empty());
            EXPECT_EQ(p->texteValeursFonctionDeTransfert.rfind("H = ", 0), 0u) << p->texteValeursFonctionDeTransfert;
            if (c.tmax > 0) {
                EXPECT_NEAR(p->Tmax, c.tmax, 1e-9 * c.tmax);
            }
            if (c.fc > 0) {
                EXPECT_NEAR(analyseur->pulsationCoupure1->valeur / (2 * kPi), c.fc, 1e-9 * c.fc);
            }
            EXPECT_NEAR(p->frequenceCentrale, c.centrale, 1e-9 * (1 + c.centrale));
            // The numeric transfer function equals the nodal solve at every decade.
            ASSERT_TRUE(p->fonctionTransfertNumerique);
            for (double f : {0.3, 17.0, 523.0, 4.4e3, 9.1e4, 2e6}) {
                const Complexe h = HOracle(2 * kPi * f);
                p->fonctionTransfertNumerique->ApplicationNumerique(f);
                ASSERT_TRUE(p->fonctionTransfertNumerique->valeursDefinies);
                EXPECT_NEAR(p->fonctionTransfertNumerique->valeurModule, std::abs(h), 1e-9 * (1 + std::abs(h))) << f;
                EXPECT_LT(std::abs(std::polar(1.0, p->fonctionTransfertNumerique->valeurArgument) - h / std::abs(h)),
                          1e-9) << f;
                EXPECT_LE(p->fonctionTransfertNumerique->valeurArgument, kPi);
                EXPECT_GT(p->fonctionTransfertNumerique->valeurArgument, -kPi);
            }
            // A first-order low- or high-pass shows its phase in a quarter-turn window
            // that holds the whole curve; the others get the full turn.
            if ((c.nature == 1 || c.nature == 2) && c.ordre == 1) {
                EXPECT_NEAR(p->phiMax - p->phiMin, kPi / 2, 1e-12);
                for (double k : {1e-4, 0.1, 1.0, 10.0, 1e4}) {
                    const double phi = Phase(*p, c.fc * k);
                    EXPECT_GE(phi, p->phiMin - 1e-9) << k;
                    EXPECT_LE(phi, p->phiMax + 1e-9) << k;
                }
            } else {
                EXPECT_DOUBLE_EQ(p->phiMax, kPi);
                EXPECT_DOUBLE_EQ(p->phiMin, -kPi);
            }
        }
    }
}

// Seeded random series RLC filters read across C, R, L and the RC pair: the cut-off
// frequencies found by the formulas give |H| = Hmax/√2, and a resonance found by the
// formulas is where |H| reaches Hmax, both by the nodal solve of the drawn network;
// with the analysis's own limit of expansions and with none.
TEST_F(AnalyseurFiltreTest, RandomRlcCutOffAndResonance) {
    for (const int64_t limite : Limites()) {
        SCOPED_TRACE(testing::Message() << "limit " << limite);
        LimiteDeveloppements l(limite);
        std::mt19937 gen(20261217);
        auto tirage = [&](double lo, double hi) {
            return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(gen));
        };
        int resonances = 0, sansResonance = 0;
        for (int essai = 0; essai < 12; ++essai) {
            const double R = tirage(10, 1e4), L = tirage(1e-4, 1), C = tirage(1e-9, 1e-5);
            for (int lecture = 0; lecture < 5; ++lecture) {
                SCOPED_TRACE(testing::Message() << essai << " " << lecture << " R=" << R << " L=" << L << " C=" << C);
                Recommencer();
                D("CSourceTensionSinus", 0, 1, Type::E, 1);
                int nature = 0;
                if (lecture == 4) {
                    // Across L of a series R, C, L: a second-order high-pass.
                    D("CResistance", 1, 2, Type::R, R);
                    D("CCondensateur", 2, 3, Type::C, C);
                    D("CInductance", 3, 0, Type::L, L);
                    D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
                    nature = 2;
                } else if (lecture == 3) {
                    D("CResistance", 1, 2, Type::R, R);
                    D("CCondensateur", 2, 0, Type::C, C);
                    D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
                    nature = 1;
                } else {
                    D("CResistance", 1, 2, Type::R, R);
                    D("CInductance", 2, 3, Type::L, L);
                    D("CCondensateur", 3, 0, Type::C, C);
                    // Across C: low-pass; across R: band-pass; across L and C: band-stop.
                    if (lecture == 0) D("CVoltmetreSinus", 0, 3, Type::Voltmetre), nature = 1;
                    if (lecture == 1) D("CVoltmetreSinus", 1, 2, Type::Voltmetre), nature = 3;
                    if (lecture == 2) D("CVoltmetreSinus", 0, 2, Type::Voltmetre), nature = 4;
                }
                auto p = Analyser();
                ASSERT_TRUE(p->filtreAnalyse);
                ASSERT_EQ(p->nature, nature);
                const double hmax = p->Tmax;
                auto moduleEn = [&](double w) { return std::abs(HOracle(w)); };
                if (nature == 3 || nature == 4) {
                    const double P = analyseur->pulsationCoupure1->valeur, Dw = analyseur->pulsationCoupure2->valeur;
                    for (double w : {P - Dw / 2, P + Dw / 2})
                        EXPECT_NEAR(moduleEn(w), hmax / std::sqrt(2.0), 1e-9 * hmax) << w;
                    EXPECT_NEAR(p->frequenceCentrale, 1 / (2 * kPi * std::sqrt(L * C)), 1e-9 * p->frequenceCentrale);
                    EXPECT_NEAR(hmax, nature == 3 ? moduleEn(1 / std::sqrt(L * C)) : moduleEn(1e-9 / std::sqrt(L * C)), 1e-9);
                } else if (p->ordre == 1) {
                    const double wc = analyseur->pulsationCoupure1->valeur;
                    EXPECT_NEAR(wc, 1 / (R * C), 1e-9 * wc);
                    EXPECT_NEAR(moduleEn(wc), hmax / std::sqrt(2.0), 1e-9 * hmax);
                } else {
                    // Second order: a resonance below (low-pass) or above (high-pass) the
                    // natural frequency when the damping is small, else the maximum at
                    // zero or infinite frequency.
                    const double S = R * R * C / (4 * L);
                    if (S < 0.5) {
                        ++resonances;
                        const double wr = analyseur->pulsationTMax->valeur;
                        const double w0 = 1 / std::sqrt(L * C);
                        EXPECT_NEAR(wr, nature == 1 ? std::sqrt(1 - 2 * S) * w0 : w0 / std::sqrt(1 - 2 * S), 1e-9 * wr);
                        EXPECT_NEAR(moduleEn(wr), hmax, 1e-9 * hmax);
                        EXPECT_LT(moduleEn(wr * 1.001), hmax);
                        EXPECT_LT(moduleEn(wr * 0.999), hmax);
                        ASSERT_EQ(p->textesTmax.size(), 2u);
                        EXPECT_NE(p->textesTmax[1].find("   when   f = "), std::string::npos) << p->textesTmax[1];
                    } else {
                        ++sansResonance;
                        EXPECT_NEAR(hmax, 1.0, 1e-12);
                        if (nature == 1) {
                            EXPECT_TRUE(analyseur->pulsationTMax->formule->EstLeNombre(0));
                        } else {
                            EXPECT_EQ(analyseur->pulsationTMax->formule, nullptr);
                            // A plain-number maximum reached at no finite frequency: the
                            // formula line alone.
                            EXPECT_EQ(p->textesTmax, std::vector<std::string>{"Hmax= 1   when   f  \u2192 \u221E"});
                        }
                    }
                }
            }
        }
        EXPECT_GT(resonances, 0);
        EXPECT_GT(sansResonance, 0);
    }
}

// Seeded random RLC networks, some behind an inverting op-amp stage, each analysed
// twice: with the analysis's own limit of expansions and with none of its products
// multiplied out. Both find the same nature and order and write the same values, and
// the numeric transfer function is the nodal solve's.
TEST_F(AnalyseurFiltreTest, RandomNetworksAnalysedWithAndWithoutMultiplyingOut) {
    std::set<int> natures;
    int analyses = 0;
    for (unsigned graine = 1; graine <= 80; ++graine) {
        SCOPED_TRACE(graine);
        Recommencer();
        std::mt19937 g(graine);
        auto entier = [&g](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
        auto passif = [&](int a, int b) {
            reseau_ac_test::PassifAleatoire(g, a, b, [this](auto&&... x) { D(x...); });
        };
        // One network in five behind an op-amp stage, which leaves room for fewer nets.
        const bool etage = entier(0, 4) == 0;
        const int nets = etage ? 3 : entier(3, 5);
        D("CSourceTensionSinus", 0, 1, Type::E, 1);
        for (int k = 2; k < nets; ++k) passif(entier(0, k - 1), k);
        for (int n = entier(etage ? 0 : 1, etage ? 1 : 2); n > 0; --n) {
            const int a = entier(0, nets - 1);
            int b = entier(0, nets - 2);
            if (b >= a) ++b;
            passif(a, b);
        }
        int ua = entier(2, nets - 1), ub = 0;
        if (etage) {
            // An inverting stage after the network: a resistor from a net of it to the
            // stage's input, a feedback element, read at the stage's output.
            D("CResistance", entier(2, nets - 1), nets, Type::R, std::uniform_real_distribution<double>(100, 1e4)(g));
            AO(nets, 0, nets + 1);
            passif(nets + 1, nets);
            ua = nets + 1;
        } else if (entier(0, 3) == 0) {
            ua = entier(0, nets - 1);
            ub = entier(0, nets - 2);
            if (ub >= ua) ++ub;
        }
        D("CVoltmetreSinus", ua, ub, Type::Voltmetre);
        auto p = Analyser();
        if (!p->filtreAnalyse) continue;
        ++analyses;
        natures.insert(p->nature);
        std::shared_ptr<CProprietesFiltre> q;
        {
            LimiteDeveloppements sans(0);
            CAnalyseurFiltre entiers(schema);
            q = entiers.ProprietesFiltre(circuit->DonneesFiltre());
        }
        ASSERT_TRUE(q->filtreAnalyse);
        EXPECT_EQ(q->nature, p->nature);
        EXPECT_EQ(q->ordre, p->ordre);
        EXPECT_NEAR(q->Tmax, p->Tmax, 1e-9 * std::abs(p->Tmax));
        EXPECT_NEAR(q->frequenceCentrale, p->frequenceCentrale, 1e-9 * p->frequenceCentrale);
        EXPECT_DOUBLE_EQ(q->phiMax, p->phiMax);
        EXPECT_DOUBLE_EQ(q->phiMin, p->phiMin);
        EXPECT_EQ(q->texteValeursFonctionDeTransfert, p->texteValeursFonctionDeTransfert);
        // The value lines (after each formula line) are the same.
        ASSERT_EQ(q->textesTmax.size(), p->textesTmax.size());
        if (p->textesTmax.size() == 2) {
            EXPECT_EQ(q->textesTmax[1], p->textesTmax[1]);
        }
        ASSERT_EQ(q->textesFrequenceCoupure.size(), p->textesFrequenceCoupure.size());
        for (std::size_t k = 1; k < p->textesFrequenceCoupure.size(); k += 2)
            EXPECT_EQ(q->textesFrequenceCoupure[k], p->textesFrequenceCoupure[k]);
        for (double f : {0.7, 43.0, 810.0, 2.2e4, 6.5e5}) {
            const Complexe h = HOracle(2 * kPi * f);
            q->fonctionTransfertNumerique->ApplicationNumerique(f);
            if (std::abs(h) < 1e-12) continue;
            ASSERT_TRUE(q->fonctionTransfertNumerique->valeursDefinies) << f;
            EXPECT_NEAR(q->fonctionTransfertNumerique->valeurModule, std::abs(h), 1e-9 * (1 + std::abs(h))) << f;
        }
    }
    // Most networks define a filter (a reading that the emf does not reach defines none),
    // of many natures.
    EXPECT_GT(analyses, 40);
    EXPECT_GE(natures.size(), 5u);
}

namespace {

std::size_t Noeuds(const CExpAlg& e) {
    std::size_t n = 1;
    for (const auto& o : e.operande) n += Noeuds(*o);
    return n;
}

} // namespace

// A 2 x 5 strip of resistors whose far corner goes to the ground through a capacitor,
// read on the far corner of the first row: a compensated attenuator whose coefficients
// hold hundreds of terms, kept in the parts' forms. Its characteristic pulsation, kept
// as its recipe, holds them once each when its tree is made instead of copying one
// coefficient into every term of the other, and the analysis finds what it finds with
// its products multiplied out.
TEST_F(AnalyseurFiltreTest, AMeshedAttenuatorKeepsItsQuotientsWhole) {
    // Every part of some seventy terms or more read as a long one.
    struct Differes {
        int64_t avant = CPolynome::termesDifferes;
        Differes() { CPolynome::termesDifferes = 64; }
        ~Differes() { CPolynome::termesDifferes = avant; }
    } differes;
    grille_carree::Options o{2, 5, true, false, false, true, false};
    o.serre = true;
    grille_carree::Dessiner(*schema, o);
    simulateur = std::make_unique<CSimulateur>(schema, 1);
    simulateur->NouveauRegime(1, schema);
    simulateur->ResolutionCircuit();
    circuit = std::dynamic_pointer_cast<CCircuitAC>(simulateur->GetCircuit());
    ASSERT_TRUE(circuit && circuit->EstEnFonctionnement());
    analyseur = std::make_unique<CAnalyseurFiltre>(schema);
    auto p = analyseur->ProprietesFiltre(circuit->DonneesFiltre());
    ASSERT_TRUE(p->filtreAnalyse);
    ASSERT_EQ(p->nature, 7);
    // The long coefficients stay in the parts' forms, and the characteristic pulsation
    // over them is kept as its recipe: no tree of theirs is held.
    EXPECT_TRUE(analyseur->pulsationCaracteristique->formule.EstDifferee());
    std::size_t coefficients = 0;
    for (const auto& [poly, degre] : {std::pair{analyseur->fta, 0}, {analyseur->ftb, 1}, {analyseur->ftc, 0},
                                      {analyseur->ftd, 1}}) {
        EXPECT_TRUE(poly->CoefficientDansLaForme(degre));
        EXPECT_EQ(poly->a[static_cast<std::size_t>(degre)], nullptr);
        const PExpAlg coefficient = poly->Coefficient(degre);
        ASSERT_GT(coefficient->NombreOperandes(), 70);
        coefficients += Noeuds(*coefficient);
    }
    ASSERT_TRUE(analyseur->pulsationCaracteristique->formule);
    EXPECT_LT(Noeuds(*analyseur->pulsationCaracteristique->formule), coefficients + 16);
    std::shared_ptr<CProprietesFiltre> q;
    {
        LimiteDeveloppements developpees(-1);
        CAnalyseurFiltre entiers(schema);
        q = entiers.ProprietesFiltre(circuit->DonneesFiltre());
        EXPECT_GT(Noeuds(*entiers.pulsationCaracteristique->formule), 10 * coefficients);
    }
    EXPECT_EQ(q->nature, p->nature);
    EXPECT_NEAR(q->frequenceCentrale, p->frequenceCentrale, 1e-12 * p->frequenceCentrale);
    EXPECT_GT(p->frequenceCentrale, 0);
    EXPECT_EQ(q->texteValeursFonctionDeTransfert, p->texteValeursFonctionDeTransfert);
    EXPECT_EQ(q->texteFormuleFonctionTransfertComplexe, p->texteFormuleFonctionTransfertComplexe);
}

// One allocation refused after 0, 1, 2, 3, 4, 6 ... allocations in the analysis of filters
// whose nature rests on an identity of their coefficients (a phase shifter, a
// band-stop, a compensated attenuator), with the analysis's own limit of expansions
// and with none: no std::bad_alloc leaves the analysis itself (one refused around it,
// in the snapshot, goes on to the window, which says it); a refused analysis keeps
// nothing, says the memory rather than a stop, frees the engine, and asked for again
// it finds the filter of the analysis that met no refusal.
TEST_F(AnalyseurFiltreTest, RefusedMemoryAtEveryDepthOfTheIdentities) {
    const std::vector<Cas> standards = CasStandards();
    std::vector<Cas> cas;
    for (const auto& c : standards)
        if (c.nature == 5 || c.nature == 4) cas.push_back(c);
    cas.push_back({"compensated attenuator", [](AnalyseurFiltreTest& t) {
                       t.D("CResistance", 1, 2, Type::R, 1000); t.D("CCondensateur", 1, 2, Type::C, 1e-7);
                       t.D("CResistance", 2, 0, Type::R, 4700); t.D("CVoltmetreSinus", 0, 2, Type::Voltmetre); },
                   7, 1, 0, 0, 0});
    ASSERT_EQ(cas.size(), 3u);
    for (const int64_t limite : Limites()) {
        for (const auto& c : cas) {
            SCOPED_TRACE(testing::Message() << c.nom << ", limit " << limite);
            LimiteDeveloppements l(limite);
            Recommencer();
            D("CSourceTensionSinus", 0, 1, Type::E, 1);
            c.dessiner(*this);
            auto attendu = Analyser();
            ASSERT_TRUE(attendu->filtreAnalyse);
            ASSERT_EQ(attendu->nature, c.nature);
            int refus = 0;
            for (long avant = 0;; avant += 1 + avant / 4) {
                SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
                analyseur->NotationOuValeurModifiee();
                std::shared_ptr<CProprietesFiltre> p;
                bool autour = false;
                nouveau_refusable::Armer(avant);
                try {
                    p = analyseur->ProprietesFiltre(circuit->DonneesFiltre());
                } catch (const std::bad_alloc&) {
                    autour = true;
                }
                nouveau_refusable::Desarmer();
                EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
                if (!nouveau_refusable::Refusee()) break;
                if (!autour && p->filtreAnalyse) {
                    // An allocation the analysis could do without.
                    EXPECT_EQ(p->nature, c.nature);
                    continue;
                }
                if (!autour) {
                    ++refus;
                    EXPECT_TRUE(analyseur->analyseArretee);
                    EXPECT_FALSE(analyseur->arretParUtilisateur);
                    EXPECT_FALSE(analyseur->resultatsDisponibles);
                    EXPECT_EQ(analyseur->fonctionTransfertNumerique, nullptr);
                    EXPECT_EQ(ModuleExpAlg::errExp, 1);
                }
                // Asked for again, the memory back.
                analyseur->analyseArretee = false;
                auto q = analyseur->ProprietesFiltre(circuit->DonneesFiltre());
                ASSERT_TRUE(q->filtreAnalyse);
                EXPECT_EQ(q->nature, attendu->nature);
                EXPECT_EQ(q->texteFormuleFonctionTransfertComplexe, attendu->texteFormuleFonctionTransfertComplexe);
                EXPECT_EQ(q->texteValeursFonctionDeTransfert, attendu->texteValeursFonctionDeTransfert);
                EXPECT_DOUBLE_EQ(q->frequenceCentrale, attendu->frequenceCentrale);
            }
            EXPECT_GT(refus, 3);
        }
    }
}

// The normalised forms and the lines of the description, exactly.
TEST_F(AnalyseurFiltreTest, ExactTexts) {
    struct Attendu {
        std::string h;
        std::vector<std::string> tmax, coupure;
        std::string valeurs;
    };
    const std::vector<Attendu> attendus = {
        {"  1/( 1 + j ω C1 R1)", {"Hmax = 1   when   f =  0 Hz "}, {"fc = 1/(2π C1 R1)", "fc = 1.59 kHz"},
         "H = 998e-3   θH = -3.60 °   when f = 100 Hz"},
        {"-( 1 - j ω C1 R3)/( 1 + j ω C1 R3)", {}, {}, "H = 1.00   θH = 173 °   when f = 100 Hz"},
        {"( j ω C1 R1 )/(1 - C1 L1 ω^2+ j ω C1 R1)",
         {"Hmax = 1   when   f = 1/(2π √(C1 L1))", "Hmax   when   f = 2.25 kHz"},
         {"fc1 = 1/(2π)  *  (√((0.25 R1^2)/(L1^2)+1/(C1 L1))- 1/2 * (R1)/(L1))", "fc1 = 1.17 kHz",
          "fc2 = 1/(2π)  *  (√((0.25 R1^2)/(L1^2)+1/(C1 L1))+ 1/2 * (R1)/(L1))", "fc2 = 4.35 kHz"},
         "H = 62.8e-3   θH = 86.4 °   when f = 100 Hz"},
        {"  1/( 1 - j 1/(ω C1 R1))", {"Hmax = 1   when   f  → ∞"}, {"fc = 1/(2π C1 R1)", "fc = 1.59 kHz"},
         "H = 62.7e-3   θH = 86.4 °   when f = 100 Hz"},
    };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        Recommencer();
        D("CSourceTensionSinus", 0, 1, Type::E, 1);
        if (k == 0) {
            D("CResistance", 1, 2, Type::R, 1000);
            D("CCondensateur", 2, 0, Type::C, 1e-7);
            D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
        } else if (k == 1) {
            // (-1 + jτω)/(1 + jτω): a phase shifter with its minus sign in front.
            const int r1 = D("CResistance", 1, 2, Type::R, 1000);
            partages.push_back({D("CResistance", 2, 3, Type::R, 1), r1});
            D("CCondensateur", 1, 4, Type::C, 1e-7);
            D("CResistance", 4, 0, Type::R, 1000);
            AO(2, 4, 3);
            D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
        } else if (k == 2) {
            D("CInductance", 1, 2, Type::L, 0.05);
            D("CCondensateur", 2, 3, Type::C, 1e-7);
            D("CResistance", 3, 0, Type::R, 1000);
            D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
        } else {
            D("CCondensateur", 1, 2, Type::C, 1e-7);
            D("CResistance", 2, 0, Type::R, 1000);
            D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
        }
        auto p = Analyser();
        const auto& a = attendus[static_cast<std::size_t>(k)];
        EXPECT_EQ(p->texteFormuleFonctionTransfertComplexe, a.h);
        EXPECT_EQ(p->textesTmax, a.tmax);
        EXPECT_EQ(p->textesFrequenceCoupure, a.coupure);
        EXPECT_EQ(p->texteValeursFonctionDeTransfert, a.valeurs);
        if (k == 1) {
            EXPECT_EQ(p->nature, 5);
            EXPECT_NEAR(p->Tmax, 1.0, 0);
            EXPECT_TRUE(p->TypeQuadripole().empty());
        }
    }
}

// The texts of the description of every standard circuit, exactly as they were
// written before the products of the analysis were taken without multiplying out
// (within the limit of expansions they are the same trees).
TEST_F(AnalyseurFiltreTest, TheTextsOfTheStandardCircuits) {
    struct Attendu {
        std::string nom, h;
        std::vector<std::string> tmax, coupure;
        std::string valeurs;
    };
    const std::vector<Attendu> attendus = {
        {"RC low-pass",
         "  1/( 1 + j ω C1 R1)",
         {"Hmax = 1   when   f =  0 Hz "},
         {"fc = 1/(2π C1 R1)", "fc = 1.59 kHz"},
         "H = 998e-3   θH = -3.60 °   when f = 100 Hz"},
        {"RL low-pass",
         "  1/( 1 + j (ω L1)/(R1))",
         {"Hmax = 1   when   f =  0 Hz "},
         {"fc = 1/(2π)  *  (R1)/(L1)", "fc = 3.18 kHz"},
         "H = 1000e-3   θH = -1.80 °   when f = 100 Hz"},
        {"RC high-pass",
         "  1/( 1 - j 1/(ω C1 R1))",
         {"Hmax = 1   when   f  → ∞"},
         {"fc = 1/(2π C1 R1)", "fc = 1.59 kHz"},
         "H = 62.7e-3   θH = 86.4 °   when f = 100 Hz"},
        {"RL high-pass",
         "  1/( 1 - j (R1)/(ω L1))",
         {"Hmax = 1   when   f  → ∞"},
         {"fc = 1/(2π)  *  (R1)/(L1)", "fc = 3.18 kHz"},
         "H = 31.4e-3   θH = 88.2 °   when f = 100 Hz"},
        {"inverting RC low-pass",
         "-(R2)/(R1)  1/( 1 + j ω C1 R2)",
         {"Hmax = (R2)/(R1)   when   f =  0 Hz ", "Hmax = 4.70"},
         {"fc = 1/(2π C1 R2)", "fc = 339 Hz"},
         "H = 4.51   θH = 164 °   when f = 100 Hz"},
        {"inverting RC high-pass",
         "(- R2)/(R1)  1/( 1 - j 1/(ω C1 R1))",
         {"Hmax = (R2)/(R1)   when   f  → ∞", "Hmax = 4.70"},
         {"fc = 1/(2π C1 R1)", "fc = 1.59 kHz"},
         "H = 295e-3   θH = -93.6 °   when f = 100 Hz"},
        {"RLC band-pass",
         "( j ω C1 R1 )/(1 - C1 L1 ω^2+ j ω C1 R1)",
         {"Hmax = 1   when   f = 1/(2π √(C1 L1))", "Hmax   when   f = 2.25 kHz"},
         {"fc1 = 1/(2π)  *  (√((0.25 R1^2)/(L1^2)+1/(C1 L1))- 1/2 * (R1)/(L1))",
          "fc1 = 1.17 kHz",
          "fc2 = 1/(2π)  *  (√((0.25 R1^2)/(L1^2)+1/(C1 L1))+ 1/2 * (R1)/(L1))",
          "fc2 = 4.35 kHz"},
         "H = 62.8e-3   θH = 86.4 °   when f = 100 Hz"},
        {"RLC band-stop",
         "( 1 - C1 L1 ω^2)/( 1 - C1 L1 ω^2+ j ω C1 R1)",
         {"Hmax = 1"},
         {"fc1 = 1/(2π)  *  (√((0.25 R1^2)/(L1^2)+1/(C1 L1))- 1/2 * (R1)/(L1))",
          "fc1 = 1.17 kHz",
          "fc2 = 1/(2π)  *  (√((0.25 R1^2)/(L1^2)+1/(C1 L1))+ 1/2 * (R1)/(L1))",
          "fc2 = 4.35 kHz"},
         "H = 998e-3   θH = -3.60 °   when f = 100 Hz"},
        {"inverting all-pass",
         "-( 1 - j ω C1 R3)/( 1 + j ω C1 R3)",
         {},
         {},
         "H = 1.00   θH = 173 °   when f = 100 Hz"},
        {"Sallen-Key low-pass",
         "1/(1 - C1 C2 R1 R2 ω^2+ j (ω C2 R1+ω C2 R2))",
         {"Hmax = 1/(√((2 C2)/(C1)+(- R1 C2^2)/(R2 C1^2)+(- R2 C2^2)/(R1 C1^2)"
           "+(-0.25 C2^2 R2^2)/(C1^2 R1^2)+(-0.25 C2^2 R1^2)/(C1^2 R2^2)+(-1.5 C2^2)/(C1^2)"
           "+(C2 R1)/(C1 R2)+(C2 R2)/(C1 R1)))   when   f = 1/(2π)  *  √(-1/(R1 R2 C1^2)"
           "+(-0.5)/(C1^2 R1^2)+(-0.5)/(C1^2 R2^2)+1/(C1 C2 R1 R2))",
          "Hmax = 1.15   when   f = 563 Hz"},
         {},
         "H = 1.01   θH = -7.28 °   when f = 100 Hz"},
        {"attenuator",
         "(R2)/(R1+R2)",
         {},
         {},
         "H = 825e-3   θH = 0 °   when f = 100 Hz"},
        {"differentiator",
         "- j ω C1 R1",
         {},
         {},
         "H = 62.8e-3   θH = -90.0 °   when f = 100 Hz"},
        {"integrator",
         "(-1)/( j ω C1 R1)",
         {},
         {},
         "H = 159e-3   θH = 90.0 °   when f = 100 Hz"},
    };
    const std::vector<Cas> cas = CasStandards();
    ASSERT_EQ(cas.size(), attendus.size());
    for (std::size_t k = 0; k < cas.size(); ++k) {
        const Attendu& a = attendus[k];
        SCOPED_TRACE(a.nom);
        ASSERT_EQ(a.nom, cas[k].nom);
        Recommencer();
        D("CSourceTensionSinus", 0, 1, Type::E, 1);
        cas[k].dessiner(*this);
        auto p = Analyser();
        EXPECT_EQ(p->texteFormuleFonctionTransfertComplexe, a.h);
        EXPECT_EQ(p->textesTmax, a.tmax);
        EXPECT_EQ(p->textesFrequenceCoupure, a.coupure);
        EXPECT_EQ(p->texteValeursFonctionDeTransfert, a.valeurs);
    }
}

// The life cycle: one analysis for any number of snapshots, a new one after a value
// change, a busy engine that keeps the last results and is tried again, and data
// that define no transfer function.
TEST_F(AnalyseurFiltreTest, LifeCycle) {
    D("CSourceTensionSinus", 0, 1, Type::E, 1);
    const int r = D("CResistance", 1, 2, Type::R, 1000);
    D("CCondensateur", 2, 0, Type::C, 1e-7);
    D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
    auto p1 = Analyser();
    auto numerique = analyseur->fonctionTransfertNumerique;
    auto p2 = analyseur->ProprietesFiltre(circuit->DonneesFiltre());
    EXPECT_NE(p1, p2);
    EXPECT_EQ(p2->fonctionTransfertNumerique, numerique);
    EXPECT_EQ(p2->texteFormuleFonctionTransfertComplexe, p1->texteFormuleFonctionTransfertComplexe);
    EXPECT_EQ(p2->TypeQuadripole(), "Low-pass filter");
    EXPECT_EQ(p2->notationTensionSortie, circuit->DonneesFiltre().notationTensionSortie);

    // A value change, analysed while the engine is claimed elsewhere: the last results
    // stay on show and the analysis runs once the engine is free.
    traces[static_cast<std::size_t>(r)].bloc->GetLitteral()->valeur = 2000;
    analyseur->NotationOuValeurModifiee();
    ASSERT_TRUE(ModuleExpAlg::DebutUtilisationCExpAlg(schema->GetReferenceLitteraux(analyseur.get()), true));
    auto occupe = analyseur->ProprietesFiltre(circuit->DonneesFiltre());
    ModuleExpAlg::FinUtilisationCExpAlg();
    EXPECT_TRUE(occupe->filtreAnalyse);
    EXPECT_EQ(occupe->nature, 1);
    EXPECT_EQ(occupe->textesFrequenceCoupure, p1->textesFrequenceCoupure);
    EXPECT_FALSE(analyseur->filtreAnalyse);
    auto p3 = analyseur->ProprietesFiltre(circuit->DonneesFiltre());
    EXPECT_TRUE(analyseur->filtreAnalyse);
    EXPECT_NE(p3->fonctionTransfertNumerique, numerique);
    EXPECT_NEAR(p3->frequenceCentrale, 1 / (2 * kPi * 2000 * 1e-7), 1e-9);
    ASSERT_EQ(p3->textesFrequenceCoupure.size(), 2u);
    EXPECT_EQ(p3->textesFrequenceCoupure[1], "fc = 796 Hz");

    // Data that define no transfer function: nothing analysed, notations empty, and
    // each request tries again.
    CDonneesFiltre vide;
    analyseur->NotationOuValeurModifiee();
    auto p4 = analyseur->ProprietesFiltre(vide);
    EXPECT_FALSE(p4->filtreAnalyse);
    EXPECT_TRUE(p4->notationTensionEntree.empty());
    EXPECT_TRUE(p4->textesTmax.empty());
    EXPECT_DOUBLE_EQ(analyseur->Tmax->valeur, 0.0);
    auto p5 = analyseur->ProprietesFiltre(circuit->DonneesFiltre());
    EXPECT_TRUE(p5->filtreAnalyse);
    EXPECT_EQ(p5->textesFrequenceCoupure, p3->textesFrequenceCoupure);
}

