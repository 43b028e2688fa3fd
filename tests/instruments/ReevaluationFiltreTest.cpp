// A value change on a switched-on filter, told through the resolution driver as the
// schema tells it: the filter analysis is kept and evaluated again at the new values
// (a second-order low- or high-pass, whose formulas the damping chooses, is analysed
// again), and what it then gives (H at the circuit's frequency, the cut-off, centre
// and resonance frequencies) is checked on seeded random RC and RLC filters against a
// complex nodal solve of the drawn network and against a complete analysis made anew.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>

#include "FiltresTestSupport.h"
#include "algebra/CPolynome.h"
#include "algebra/CLitteral.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralFrequence.h"
#include "instruments/CAnalyseurFiltre.h"
#include "instruments/CProprietesFiltre.h"
#include "instruments/ModuleFiltres.h"

using namespace filtres_test;

namespace {

class ReevaluationFiltreTest : public FiltreTest {
public:
    // One seeded value of a component: its literal and its element in the oracle.
    void Changer(int trace, double valeur) {
        auto& t = traces[static_cast<std::size_t>(trace)];
        t.bloc->GetLitteral()->valeur = valeur;
        oracle.elements[static_cast<std::size_t>(t.element)].valeur = valeur;
    }
    // What the description shows, against the oracle and a fresh complete analysis.
    void Verifier(const CProprietesFiltre& p) {
        CAnalyseurFiltre& a = ModuleFiltres::gAnalyseurFiltre(*circuit);
        const double w = 2 * kPi * schema->ValeurFrequence();
        const Complexe h = HOracle(w);
        EXPECT_NEAR(a.fonctionTransfert->leModule->valeur, std::abs(h), 1e-9 * std::abs(h));
        EXPECT_NEAR(std::remainder(a.fonctionTransfert->argument->valeur - std::arg(h), 2 * kPi), 0.0, 1e-9);
        auto module = [this](double x) { return std::abs(HOracle(x)); };
        if (p.nature == 1 && p.ordre == 1) {
            const double wc = a.pulsationCoupure1->valeur;
            EXPECT_NEAR(module(wc), p.Tmax / std::sqrt(2.0), 1e-9 * p.Tmax);
        } else if (p.nature == 3 || p.nature == 4) {
            const double c = a.pulsationCoupure1->valeur, dw = a.pulsationCoupure2->valeur;
            for (double x : {c - dw / 2, c + dw / 2}) EXPECT_NEAR(module(x), p.Tmax / std::sqrt(2.0), 1e-9 * p.Tmax);
        } else if (p.nature == 1 && a.pulsationTMax->formule && !a.pulsationTMax->formule->EstLeNombre(0)) {
            // A resonance: the maximum is reached there.
            EXPECT_NEAR(module(a.pulsationTMax->valeur), p.Tmax, 1e-9 * p.Tmax);
        }
        // The same figures as a complete analysis of the same circuit at the same values.
        auto neuve = std::make_unique<CAnalyseurFiltre>(schema);
        auto q = neuve->ProprietesFiltre(circuit->DonneesFiltre());
        ASSERT_TRUE(q->filtreAnalyse);
        EXPECT_EQ(q->nature, p.nature);
        EXPECT_EQ(q->textesTmax, p.textesTmax);
        EXPECT_EQ(q->textesFrequenceCoupure, p.textesFrequenceCoupure);
        EXPECT_EQ(q->texteValeursFonctionDeTransfert, p.texteValeursFonctionDeTransfert);
        EXPECT_DOUBLE_EQ(q->frequenceCentrale, p.frequenceCentrale);
        EXPECT_DOUBLE_EQ(q->Tmax, p.Tmax);
    }
    // Seeded random filters switched on, analysed, then changed three times.
    void ChangementsAleatoires();
};

} // namespace

// With the analysis's own limit of expansions and with none of its products
// multiplied out.
TEST_F(ReevaluationFiltreTest, RandomValueChangesKeepTheAnalysisAndGiveTheSolvedValues) {
    // With the coefficients as trees, and kept in the parts' forms (the formulas over
    // them kept as their recipes, as a long transfer function's are).
    const int64_t differes = CPolynome::termesDifferes;
    for (const int64_t termes : {differes, int64_t{0}}) {
        CPolynome::termesDifferes = termes;
        for (const int64_t limite : Limites()) {
            SCOPED_TRACE(testing::Message() << "limit " << limite << ", kept from " << termes << " terms");
            LimiteDeveloppements garde(limite);
            ChangementsAleatoires();
        }
    }
    CPolynome::termesDifferes = differes;
}

void ReevaluationFiltreTest::ChangementsAleatoires() {
    std::mt19937 gen(5604);
    auto tirage = [&](double lo, double hi) {
        return std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(gen));
    };
    int gardees = 0, refaites = 0;
    for (int essai = 0; essai < 8; ++essai) {
        for (int lecture = 0; lecture < 4; ++lecture) {
            SCOPED_TRACE(testing::Message() << essai << " " << lecture);
            Recommencer();
            D("CSourceTensionSinus", 0, 1, Type::E, 1);
            const int r = D("CResistance", 1, 2, Type::R, tirage(10, 1e4));
            int l = -1, c = -1;
            if (lecture == 0) {
                c = D("CCondensateur", 2, 0, Type::C, tirage(1e-9, 1e-5));
                D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
            } else {
                l = D("CInductance", 2, 3, Type::L, tirage(1e-4, 1));
                c = D("CCondensateur", 3, 0, Type::C, tirage(1e-9, 1e-5));
                // Across C: a second-order low-pass; across R: band-pass; across L and C: band-stop.
                if (lecture == 1) D("CVoltmetreSinus", 0, 3, Type::Voltmetre);
                if (lecture == 2) D("CVoltmetreSinus", 1, 2, Type::Voltmetre);
                if (lecture == 3) D("CVoltmetreSinus", 0, 2, Type::Voltmetre);
            }
            Allumer();
            ASSERT_TRUE(circuit);
            auto p = ModuleFiltres::gProprietesFiltre(*circuit);
            ASSERT_TRUE(p->filtreAnalyse);
            CAnalyseurFiltre& a = ModuleFiltres::gAnalyseurFiltre(*circuit);
            ASSERT_NO_FATAL_FAILURE(Verifier(*p));
            for (int changement = 0; changement < 3; ++changement) {
                SCOPED_TRACE(changement);
                const int64_t avant = a.analysesCompletes;
                const auto* polynome = a.fta.get();
                int32_t genre = 0;
                if (changement == 0) {
                    schema->GetFrequence()->SetValeur(tirage(10, 1e5));
                    genre = 22;
                } else {
                    Changer(r, tirage(10, 1e4));
                    Changer(c, tirage(1e-9, 1e-5));
                    if (l >= 0) Changer(l, tirage(1e-4, 1));
                }
                simulateur->ValeurNumeriqueModifiee(genre);
                ASSERT_TRUE(circuit->EstEnFonctionnement());
                p = ModuleFiltres::gProprietesFiltre(*circuit);
                ASSERT_TRUE(p->filtreAnalyse);
                // Only the low-pass of order two chooses its formulas by its damping.
                const bool selonValeurs = lecture == 1;
                EXPECT_EQ(a.analysesCompletes, selonValeurs ? avant + 1 : avant);
                if (!selonValeurs) {
                    EXPECT_EQ(a.fta.get(), polynome);
                }
                (selonValeurs ? refaites : gardees)++;
                ASSERT_NO_FATAL_FAILURE(Verifier(*p));
            }
        }
    }
    EXPECT_GT(gardees, 0);
    EXPECT_GT(refaites, 0);
}

// A change of the display settings is not a change of value: the texts are written
// again by a complete analysis.
TEST_F(ReevaluationFiltreTest, ADigitsChangeAnalysesAgain) {
    DessinerPasseBasRC(1000, 1e-7);
    Allumer();
    ASSERT_TRUE(circuit);
    ASSERT_TRUE(ModuleFiltres::gProprietesFiltre(*circuit)->filtreAnalyse);
    CAnalyseurFiltre& a = ModuleFiltres::gAnalyseurFiltre(*circuit);
    ASSERT_EQ(a.analysesCompletes, 1);
    const int32_t chiffres = App::preferences->nombreChiffresSignificatifs();
    App::preferences->SetNombreChiffresSignificatifs(chiffres + 1);
    simulateur->AppliquerPreference("nombreChiffresSignificatifs");
    auto p = ModuleFiltres::gProprietesFiltre(*circuit);
    App::preferences->SetNombreChiffresSignificatifs(chiffres);
    EXPECT_EQ(a.analysesCompletes, 2);
    ASSERT_EQ(p->textesFrequenceCoupure.size(), 2u);
    EXPECT_NE(p->textesFrequenceCoupure[1].find("1.592"), std::string::npos) << p->textesFrequenceCoupure[1];
}
