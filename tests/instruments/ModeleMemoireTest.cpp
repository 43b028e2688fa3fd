// The equivalent circuit when the memory refuses an allocation: at every depth of a
// calculation solved on the window's thread (the copy, its analysis, the test source,
// the solve, the model), of one solved on the resolution thread, of the model document
// and of a value change, and of a timer refused while the calculation yields. No
// std::bad_alloc leaves the modeller: the calculation ends as
// the memory message with no model left, the engine free, and once the memory is back
// the next calculation gives the model of the oracle; or, where the allocation was one
// the program could do without, the model is there and right.
//
// This file replaces the program's operator new (for the whole test program): an
// allocation can be made to fail once, on the thread that armed the failure
// (common/NouveauRefusable.h).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "DipoleTestSupport.h"
#include "EchellesModeleTestSupport.h"
#include "algebra/ModuleExpAlg.h"
#include "documents/CDocument2D.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeleBipolaireAC.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/CModeliseurDipoleAC.h"
#include "platform/Cede.h"
#include "platform/Thread.h"
#include "platform/Timer.h"

#include "common/NouveauRefusableOperateurs.h"


using namespace dipole_test;
namespace Code = CodeResultatModelisation;

namespace {

class ModeleMemoire : public ::testing::Test {
public:
    void SetUp() override { Initialiser(); }
    void TearDown() override {
        nouveau_refusable::Desarmer();
        platform::SetUserCancelledHook(nullptr);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }

    // A divider behind a resistor (E1, R1 to the middle node, R2 to the ground, R3 out
    // to the pole), solved on the window's thread; with `pont`, a Wheatstone bridge
    // between its middle points, solved on the resolution thread (four resistor
    // branches, three nodes and three meshes once the test source is in).
    void Dessiner(bool pont) {
        circuit = std::make_unique<CircuitDessine>(false);
        oracle = {};
        auto d = [this](const char* classe, int a, int b, long long v) {
            circuit->D(classe, a, b, static_cast<double>(v));
            oracle.Ajouter(std::string(classe) == "CSourceTension" ? ReseauDC::E : ReseauDC::R, a, b, v);
        };
        d("CSourceTension", 0, 1, 10);
        if (pont) {
            d("CResistance", 1, 2, 100);
            d("CResistance", 0, 2, 220);
            d("CResistance", 1, 3, 330);
            d("CResistance", 0, 3, 470);
            p = 2, q = 3;
        } else {
            d("CResistance", 1, 2, 100);
            d("CResistance", 2, 0, 200);
            d("CResistance", 2, 3, 300);
            p = 3, q = 0;
        }
        circuit->Construire({p, q});
        modeliseur = std::make_unique<CModeliseurDipole>(circuit->schema);
    }
    int32_t Calcul() { return modeliseur->CalculModele(circuit->poles[p], circuit->poles[q]); }
    void VerifierModele() {
        echelles_modele::VerifierModeleDC(*modeliseur->modele, echelles_modele::OracleDC(oracle, p, q));
    }
    // What a refused allocation leaves: the memory message, no model, the engine free.
    void VerifierSansModele(int32_t code) {
        EXPECT_EQ(code, Code::kMemoireInsuffisante);
        EXPECT_EQ(modeliseur->resultatModelisation, Code::kMemoireInsuffisante);
        EXPECT_FALSE(modeliseur->modele->correct);
        EXPECT_EQ(modeliseur->TypeModele(), TypeModeleBipolaire::kNonDetermine);
        EXPECT_EQ(modeliseur->Document2DModele(true), nullptr);
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
    }
    // What a calculation that met the refusal leaves: the model, and right, where the
    // allocation was one the program could do without; else no model, and the next
    // calculation gives it.
    void VerifierApresRefus(int32_t code) {
        if (code == Code::kModeleCalcule) {
            VerifierModele();
            return;
        }
        VerifierSansModele(code);
        ASSERT_EQ(Calcul(), Code::kModeleCalcule);
        VerifierModele();
    }

    // One allocation refused after 0, 1, 3, 7 ... allocations, `armer` arming it and
    // `faire` running what is under test, until a run needs fewer: `apres` checks each
    // run that met the refusal, then the memory is back. Returns the runs that ended on
    // the memory message.
    template <class Armer, class Faire, class Apres>
    int AChaqueProfondeur(const Armer& armer, const Faire& faire, const Apres& apres) {
        int echecs = 0;
        for (long avant = 0;; avant = avant * 2 + 1) {
            SCOPED_TRACE("allocations before the refusal " + std::to_string(avant));
            armer(avant);
            int32_t code = -1;
            EXPECT_NO_THROW(code = faire());
            nouveau_refusable::Desarmer();
            platform::SetUserCancelledHook(nullptr);
            if (!nouveau_refusable::Refusee()) return echecs;  // the run needed fewer allocations
            if (code == Code::kMemoireInsuffisante) ++echecs;
            apres(code);
        }
    }

    std::unique_ptr<CircuitDessine> circuit;
    ReseauDC oracle;
    int p = 0, q = 0;
    std::unique_ptr<CModeliseurDipole> modeliseur;
};

// The calculation on the window's thread: everything of it, from the copy of the
// circuit to the rebinding of the model to the user's circuit, meets the refusal.
TEST_F(ModeleMemoire, RefusalInACalculationOnTheWindowsThread) {
    Dessiner(false);
    const int echecs = AChaqueProfondeur([](long avant) { nouveau_refusable::Armer(avant); },
                                         [this] { return Calcul(); },
                                         [this](int32_t code) { VerifierApresRefus(code); });
    EXPECT_GT(echecs, 10);
    ASSERT_EQ(Calcul(), Code::kModeleCalcule);
    VerifierModele();
}

// The calculation on the resolution thread, the refusal armed there at the solver's
// first look at the stop: the solve and the model's derivation meet it.
TEST_F(ModeleMemoire, RefusalOnTheResolutionThread) {
    Dessiner(true);
    const auto fil = std::this_thread::get_id();
    const int echecs = AChaqueProfondeur(
        [fil](long avant) {
            auto arme = std::make_shared<std::atomic<bool>>(false);
            platform::SetUserCancelledHook([fil, arme, avant] {
                if (std::this_thread::get_id() != fil && !arme->exchange(true)) nouveau_refusable::Armer(avant);
                return false;
            });
        },
        [this] { return Calcul(); },
        [this](int32_t code) { VerifierApresRefus(code); });
    EXPECT_GT(echecs, 5);
}

// The model document and a value change, of a model computed once: a refusal drops the
// model and gives the memory message (the panel shows it); or the document is there.
TEST_F(ModeleMemoire, RefusalInTheDocumentAndAValueChange) {
    Dessiner(false);
    for (const bool document : {true, false}) {
        SCOPED_TRACE(document ? "document" : "value change");
        ASSERT_EQ(Calcul(), Code::kModeleCalcule);
        const int echecs = AChaqueProfondeur(
            [](long avant) { nouveau_refusable::Armer(avant); },
            [this, document] {
                if (document) return modeliseur->Document2DModele(true) ? Code::kModeleCalcule : modeliseur->resultatModelisation;
                modeliseur->ChangementValeurNumerique();
                return modeliseur->modele->correct ? Code::kModeleCalcule : modeliseur->resultatModelisation;
            },
            [this](int32_t code) {
                if (code == Code::kModeleCalcule) {
                    VerifierModele();
                } else {
                    VerifierSansModele(code);
                }
                ASSERT_EQ(Calcul(), Code::kModeleCalcule);
            });
        if (document) {
            EXPECT_GT(echecs, 10);
        }
        EXPECT_NE(modeliseur->Document2DModele(true), nullptr);
    }
}

} // namespace

namespace {

// A timer of the window's thread that the memory refuses once it is started.
struct TimerRefuse {
    platform::Timer timer;
    int refus = 0;
    TimerRefuse() {
        timer.Action = [this] {
            ++refus;
            throw std::bad_alloc();
        };
        timer.SetPeriod(0);
    }
    // Started after a pause longer than the yields' interval, so that the next yield
    // runs it.
    void Armer() {
        std::this_thread::sleep_for(std::chrono::milliseconds(platform::kCedeIntervalMs + 10));
        timer.SetMode(platform::Timer::ModeSingle);
    }
};

} // namespace

// A timer that the memory refuses, run by a yield of the calculation on the window's
// thread: the calculation ends as the memory message with no model, and the next one
// gives the model of the oracle.
TEST_F(ModeleMemoire, ATimerRefusedWhileTheCalculationYieldsEndsItOnTheMemoryMessage) {
    Dessiner(false);
    TimerRefuse t;
    t.Armer();
    const int32_t code = Calcul();
    ASSERT_EQ(t.refus, 1) << "the calculation let no event run";
    VerifierSansModele(code);
    ASSERT_EQ(Calcul(), Code::kModeleCalcule);
    VerifierModele();
}
