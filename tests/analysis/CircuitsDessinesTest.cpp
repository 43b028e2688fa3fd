// Circuits drawn through the schema, switched on through the resolution driver, and
// every potential, model current and reading compared with a modified nodal analysis
// written here at the literals' values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "DessinCircuit.h"
#include "SolveurTestSupport.h"
#include "algebra/CLitteral.h"
#include "analysis/CAnalyseur.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CDiode.h"
#include "circuit/ModuleCircuit.h"
#include "core/App.h"
#include "core/CObjectCreator.h"
#include "core/CPreferencesZandrup.h"
#include "geometry/ModuleGeometrie.h"
#include "circuit/CircuitTestSupport.h"

using dessin_test::Dessin;
using solveur_test::Genre;

namespace {

class CircuitsDessines : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
        schema = std::make_shared<CSchema>();
        dessin = std::make_unique<Dessin>(*schema);
    }
    // A drawn two-terminal component and its oracle element (terminal 1 on the smaller net).
    std::shared_ptr<CBloc> D(const std::string& classe, int a, int b, Genre g, double valeur = 0) {
        auto bloc = dessin->Dipole(classe, a, b);
        if (auto l = bloc->GetLitteral(); l && valeur != 0) l->valeur = valeur;
        elements.push_back({bloc, std::min(a, b), std::max(a, b), g});
        return bloc;
    }
    struct Elt {
        std::shared_ptr<CBloc> bloc;
        int a, b;
        Genre genre;
    };
    // Draws, switches on, and compares.
    void Verifier(const std::function<Genre(const Elt&, int etat, double&)>& etatOracle = {}, bool allumer = true) {
        if (allumer) {
            dessin->Construire();
            simulateur = std::make_unique<CSimulateur>(schema, 1);
            simulateur->ResolutionCircuit();
        }
        auto circuit = simulateur->GetCircuit();
        ASSERT_TRUE(circuit->EstEnFonctionnement()) << circuit->MessageErreurResolution()
                                                    << simulateur->laStructure->erreurAnalyse;
        const auto& st = *simulateur->laStructure;
        // The oracle: same nets, the multi-state models in the state chosen.
        solveur_test::Reseau r;
        std::map<int32_t, size_t> parBloc;
        for (size_t k = 0; k < elements.size(); ++k) {
            const auto& e = elements[k];
            parBloc[e.bloc->ID()] = k;
            auto l = e.bloc->GetLitteral();
            CDipoleModeleAnalysePtr modele;
            for (int m = 1; m <= st.dipoles->Count(); ++m)
                if (st.dipoles->DipoleNumero(m)->IDcomposant == e.bloc->ID()) modele = st.dipoles->DipoleNumero(m);
            ASSERT_TRUE(modele);
            const int idx = r.Ajouter(modele, e.a, e.b, e.genre, [l] { return l ? l->valeur : 0.0; });
            if (etatOracle) {
                Elt copie = e;
                r.elements[static_cast<size_t>(idx)].selonEtat = [copie, etatOracle](int etat, double& v) {
                    return etatOracle(copie, etat, v);
                };
            }
        }
        r.masse = masse;
        std::vector<double> v, i;
        ASSERT_TRUE(r.Oracle(v, i));
        auto proche = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * (1 + std::fabs(b)); };
        for (size_t k = 0; k < r.elements.size(); ++k) {
            const auto& m = r.elements[k].modele;
            SCOPED_TRACE(elements[k].bloc->GetClassID());
            EXPECT_PRED2(proche, m->Equipotentielle(1)->potentiel->valeur, v[static_cast<size_t>(r.elements[k].a)]);
            EXPECT_PRED2(proche, m->Equipotentielle(2)->potentiel->valeur, v[static_cast<size_t>(r.elements[k].b)]);
            const double ib = m->branche->intensite->valeur * (m->branche->DipoleDirect(m.get()) ? 1 : -1);
            EXPECT_PRED2(proche, ib, i[k]);
            auto l = elements[k].bloc->GetLitteral();
            auto lu = l ? circuit->Litteraux()->GetLitteral(l->Notation()) : nullptr;
            if (r.elements[k].genre == Genre::Amperemetre) {
                EXPECT_PRED2(proche, lu->valeur, i[k]);
            }
            if (elements[k].bloc->GetClassID() == "CVoltmetre") {
                EXPECT_PRED2(proche, lu->valeur,
                             v[static_cast<size_t>(r.elements[k].a)] - v[static_cast<size_t>(r.elements[k].b)]);
            }
        }
        for (auto& [etiquette, net] : etiquettes)
            EXPECT_PRED2(proche, circuit->Litteraux()->GetLitteral(etiquette->GetLitteral()->Notation())->valeur,
                         v[static_cast<size_t>(net)]);
    }
    std::shared_ptr<CSchema> schema;
    std::unique_ptr<Dessin> dessin;
    std::unique_ptr<CSimulateur> simulateur;
    std::vector<Elt> elements;
    std::vector<std::pair<std::shared_ptr<CEtiquettePotentiel>, int>> etiquettes;
    int masse = 0;
};

} // namespace

TEST_F(CircuitsDessines, DividerWithMetersAndLabel) {
    D("CSourceTension", 0, 1, Genre::E, 12);
    D("CResistance", 1, 2, Genre::R, 1000);
    D("CAmperemetre", 2, 3, Genre::Amperemetre);
    D("CResistance", 3, 0, Genre::R, 2000);
    D("CVoltmetre", 3, 0, Genre::Ouvert);
    dessin->Masse(0);
    etiquettes.push_back({dessin->Etiquette(3), 3});
    Verifier();
}

// Four resistor branches, three nodes and three meshes: solved on the resolution thread.
TEST_F(CircuitsDessines, WheatstoneBridgeOnTheResolutionThread) {
    D("CSourceTension", 0, 1, Genre::E, 10);
    D("CResistance", 1, 2, Genre::R, 100);
    D("CResistance", 2, 0, Genre::R, 220);
    D("CResistance", 1, 3, Genre::R, 330);
    D("CResistance", 3, 0, Genre::R, 470);
    D("CAmperemetre", 2, 4, Genre::Amperemetre);
    D("CResistance", 4, 3, Genre::R, 50);
    dessin->Masse(0);
    Verifier();
    EXPECT_TRUE(simulateur->laStructure->noeud.size() > 2 && simulateur->laStructure->maille.size() > 2);
}

TEST_F(CircuitsDessines, LadderAndCurrentSource) {
    D("CSourceCourant", 0, 1, Genre::I, 0.01);
    for (int k = 1; k <= 4; ++k) {
        D("CResistance", k, k + 1, Genre::R, 10.0 * k);
        D("CResistance", k + 1, 0, Genre::R, 100.0 + k);
    }
    dessin->Masse(0);
    Verifier();
}

// A diode clipper: the source's + pole on the ground makes the diode conduct; reversed
// by a value change, the diode blocks, and the same symbolic solution serves.
TEST_F(CircuitsDessines, DiodeClipperAndValueChange) {
    auto e = D("CSourceTension", 0, 1, Genre::E, 5);
    D("CResistance", 1, 2, Genre::R, 1000);
    auto d = D("CDiode", 0, 2, Genre::Ouvert);  // anode (terminal 1) on the ground side
    D("CVoltmetre", 0, 2, Genre::Ouvert);
    dessin->Masse(0);
    auto etat = [](const Elt& x, int etat, double& v) {
        if (x.bloc->GetClassID() != "CDiode") {
            v = x.bloc->GetLitteral() ? x.bloc->GetLitteral()->valeur : 0;
            return x.genre;
        }
        v = std::dynamic_pointer_cast<CDiode>(x.bloc)->GetTensionSeuil()->valeur;
        return etat == 2 ? Genre::E : Genre::Ouvert;
    };
    Verifier(etat);
    auto uv = simulateur->GetCircuit()->Litteraux()->GetLitteral(elements[3].bloc->GetLitteral()->Notation());
    const double seuil = std::dynamic_pointer_cast<CDiode>(d)->GetTensionSeuil()->valeur;
    EXPECT_NEAR(uv->valeur, seuil, 1e-12);
    auto st = simulateur->laStructure;
    auto solution = simulateur->solution;
    e->GetLitteral()->valeur = -5;
    simulateur->ValeurNumeriqueModifiee(0);
    EXPECT_EQ(simulateur->solution, solution);
    EXPECT_TRUE(st->analysee);
    ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
    Verifier(etat, false);
    EXPECT_NEAR(uv->valeur, -5, 1e-12);
}

#include <thread>

#include "analysis/CSolveur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "platform/Cede.h"

// While a circuit is switched on, inline or on the resolution thread, the driver and
// the module say a resolution runs (the GUI's timers and repaints read it) and user
// input stays queued; both end with it, and the circuit is solved as usual.
TEST_F(CircuitsDessines, ResolutionRunningFlagCoversInlineAndThreadRuns) {
    struct Sonde : CSolveur {
        CSimulateur* simulateur = nullptr;
        bool module = false, pilote = false, saisieExclue = false;
        std::thread::id fil;
        void Resolution(const std::shared_ptr<CStructure>& st, const std::shared_ptr<CSolution>& so,
                        CCircuit* c) override {
            fil = std::this_thread::get_id();
            module = ModuleCalculSimulateur::ResolutionEnCours();
            pilote = simulateur->ResolutionEnCours();
            saisieExclue = platform::UserInputExcluded();
            CSolveur::Resolution(st, so, c);
        }
    };
    for (bool grand : {false, true}) {
        SCOPED_TRACE(grand);
        auto s = std::make_shared<CSchema>();
        Dessin d(*s);
        d.Dipole("CSourceTension", 0, 1);
        d.Dipole("CResistance", 1, 2);
        d.Dipole("CResistance", 2, 0);
        if (grand) {
            d.Dipole("CResistance", 1, 3);
            d.Dipole("CResistance", 3, 0);
            d.Dipole("CResistance", 2, 3);
        }
        d.Masse(0);
        d.Construire();
        CSimulateur sim(s, 1);
        auto sonde = std::make_shared<Sonde>();
        sonde->simulateur = &sim;
        sim.solveur = sonde;
        EXPECT_FALSE(sim.ResolutionEnCours());
        sim.ResolutionCircuit();
        EXPECT_EQ(sonde->fil != std::this_thread::get_id(), grand);
        EXPECT_TRUE(sonde->module);
        EXPECT_TRUE(sonde->pilote);
        EXPECT_TRUE(sonde->saisieExclue);
        EXPECT_FALSE(ModuleCalculSimulateur::ResolutionEnCours());
        EXPECT_FALSE(sim.ResolutionEnCours());
        EXPECT_FALSE(platform::UserInputExcluded());
        EXPECT_TRUE(sim.GetCircuit()->EstEnFonctionnement()) << sim.GetCircuit()->MessageErreurResolution();
    }
}

// A run that another owner than the driver puts on the resolution thread (the dipole
// modeller's model solves do) counts as running too, from its start to its end: the
// GUI's timers, which turn in its wait, keep off what it writes.
TEST_F(CircuitsDessines, AThreadRunLaunchedOutsideTheDriverCountsAsRunning) {
    struct Sonde : CSolveur {
        bool module = false;
        std::thread::id fil;
        void Resolution(const std::shared_ptr<CStructure>& st, const std::shared_ptr<CSolution>& so,
                        CCircuit* c) override {
            fil = std::this_thread::get_id();
            module = ModuleCalculSimulateur::ResolutionEnCours();
            CSolveur::Resolution(st, so, c);
        }
    };
    auto s = std::make_shared<CSchema>();
    Dessin d(*s);
    d.Dipole("CSourceTension", 0, 1);
    d.Dipole("CResistance", 1, 2);
    d.Dipole("CResistance", 2, 0);
    d.Dipole("CResistance", 1, 3);
    d.Dipole("CResistance", 3, 0);
    d.Dipole("CResistance", 2, 3);
    d.Masse(0);
    d.Construire();
    CSimulateur sim(s, 1);
    sim.analyseur->Analyse(*sim.schema, *sim.laStructure);
    ASSERT_TRUE(sim.RegleResolutionEnTache());
    auto sonde = std::make_shared<Sonde>();
    ModuleCalculSimulateur::gLancementCalculsResolution(sonde, sim.laStructure, sim.solution, sim.GetCircuit());
    EXPECT_NE(sonde->fil, std::this_thread::get_id());
    EXPECT_TRUE(sonde->module);
    EXPECT_FALSE(ModuleCalculSimulateur::ResolutionEnCours());
    EXPECT_FALSE(platform::UserInputExcluded());
    EXPECT_TRUE(sim.GetCircuit()->EstEnFonctionnement()) << sim.GetCircuit()->MessageErreurResolution();
}
