// The equivalent circuit's work on the resolution thread: no drawing and no text
// measure there (the toolkit's painters and fonts belong to the window's thread), also
// when the current source test finds no model and the voltage source test follows on a
// second copy; the model found so against an independent solve of the network. And the element and model IDs, which both threads may take at once,
// stay unique.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <complex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "DipoleTestSupport.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CLitteralPulsation.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "circuit/CDipoleModele.h"
#include "circuit/CElementSchema.h"
#include "circuit/CSchemaAC.h"
#include "instruments/CModeleBipolaire.h"
#include "instruments/CModeleBipolaireAC.h"
#include "instruments/CModeliseurDipole.h"
#include "instruments/CModeliseurDipoleAC.h"
#include "platform/SuiviDessins.h"

using namespace dipole_test;
namespace Code = CodeResultatModelisation;
namespace T = TypeModeleBipolaire;

namespace {

// The drawing and font calls made while it lives, on the window's thread (the one that
// made it) and off it.
class Observation {
public:
    Observation() {
        fenetre_ = std::this_thread::get_id();
        surLaFenetre_ = 0;
        ailleurs_ = 0;
        precedent_ = platform::ObserverDessins(&Noter);
    }
    ~Observation() { platform::ObserverDessins(precedent_); }
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;
    long SurLaFenetre() const { return surLaFenetre_.load(); }
    long Ailleurs() const { return ailleurs_.load(); }

private:
    static void Noter(platform::AppelDessin) {
        if (std::this_thread::get_id() == fenetre_) ++surLaFenetre_;
        else ++ailleurs_;
    }
    static inline std::thread::id fenetre_;
    static inline std::atomic<long> surLaFenetre_{0};
    static inline std::atomic<long> ailleurs_{0};
    platform::ObservateurDessins precedent_ = nullptr;
};

class ModeleSurLeFil : public ::testing::Test {
public:
    void SetUp() override {
        Initialiser();
        fenetre = std::make_shared<FenetreAttenteEssai>();
        ModuleCalculSimulateur::InstallerFenetreAttente(fenetre);
    }
    void TearDown() override {
        ModuleCalculSimulateur::InstallerFenetreAttente(nullptr);
        if (ModuleExpAlg::utilisationCExpAlgEnCours) ModuleExpAlg::FinUtilisationCExpAlg();
    }
    std::shared_ptr<FenetreAttenteEssai> fenetre;
};

// A Wheatstone bridge fed by a source, whose net 3 reaches the pole net 4 only through
// an ideal current source. The current source test puts two current sources in series
// (no model: the voltage source test follows); with either test source the copy has
// four resistor branches, four nodes and three meshes, so both tests are solved on the
// resolution thread. The values are drawn from the seed; `ac` draws the sinusoidal
// sources.
struct Pont {
    double e, i;
    double r[4];
};

Pont PontAuHasard(std::mt19937& gen) {
    auto u = [&gen](int lo, int hi) { return static_cast<double>(lo + static_cast<int>(gen() % static_cast<unsigned>(hi - lo + 1))); };
    Pont p{u(1, 20), u(1, 9) / 10.0, {u(10, 900), u(10, 900), u(10, 900), u(10, 900)}};
    return p;
}

void DessinerPont(CircuitDessine& c, const Pont& p, bool ac) {
    c.D(ac ? "CSourceTensionSinus" : "CSourceTension", 0, 1, p.e);
    c.D("CResistance", 1, 2, p.r[0]);
    c.D("CResistance", 0, 2, p.r[1]);
    c.D("CResistance", 1, 3, p.r[2]);
    c.D("CResistance", 0, 3, p.r[3]);
    c.D(ac ? "CSourceCourantSinus" : "CSourceCourant", 3, 4, p.i);
    c.Construire({2, 4});
}

// The current that a short from net 2 to net 4 carries from 2 to 4.
Complexe CourantDeCourtCircuit(const Pont& p, double omega) {
    ReseauAC o;
    o.omega = omega;
    o.Ajouter(ReseauAC::E, 0, 1, p.e);
    o.Ajouter(ReseauAC::R, 1, 2, p.r[0]);
    o.Ajouter(ReseauAC::R, 0, 2, p.r[1]);
    o.Ajouter(ReseauAC::R, 1, 3, p.r[2]);
    o.Ajouter(ReseauAC::R, 0, 3, p.r[3]);
    o.Ajouter(ReseauAC::I, 3, 4, p.i);
    o.Ajouter(ReseauAC::E, 2, 4, 0);
    std::vector<Complexe> v, courants;
    EXPECT_TRUE(o.Resoudre(4, v, courants));
    return courants.empty() ? Complexe() : courants.back();
}

TEST_F(ModeleSurLeFil, TheVoltageSourceTestOnTheThreadDrawsNothingThere) {
    std::mt19937 gen(2718);
    for (const bool ac : {false, true}) {
        for (int essai = 0; essai < 3; ++essai) {
            SCOPED_TRACE(std::string(ac ? "AC" : "DC") + " bridge " + std::to_string(essai));
            const Pont p = PontAuHasard(gen);
            CircuitDessine c(ac);
            DessinerPont(c, p, ac);
            std::unique_ptr<CModeliseurDipole> m;
            if (ac) m = std::make_unique<CModeliseurDipoleAC>(c.schema);
            else m = std::make_unique<CModeliseurDipole>(c.schema);
            const int ouvertures = fenetre->ouvertures;
            int32_t code = 0;
            long surLaFenetre = 0, ailleurs = 0;
            {
                Observation observation;
                code = m->CalculModele(c.poles[2], c.poles[4]);
                surLaFenetre = observation.SurLaFenetre();
                ailleurs = observation.Ailleurs();
            }
            ASSERT_EQ(code, Code::kModeleCalcule) << m->ErreurAnalyseStructure();
            // Both tests solved behind the window, each in a wait of its own (the
            // second copy made between them).
            EXPECT_EQ(fenetre->ouvertures, ouvertures + 2);
            EXPECT_EQ(m->TypeModele(), T::kSourceCourantSeule);
            // The copies are drawn on the window's thread, where the observer sees them;
            // nothing is drawn or measured on the resolution thread.
            EXPECT_GT(surLaFenetre, 0);
            EXPECT_EQ(ailleurs, 0);
            const double omega = ac ? dynamic_cast<const CSchemaAC&>(*c.schema).GetPulsation()->valeur() : 0.0;
            const Complexe isc = CourantDeCourtCircuit(p, omega);
            if (ac) {
                const auto& l = *dynamic_cast<const CModeliseurDipoleAC&>(*m).modeleAC->intensiteCourtCircuitAC;
                const Complexe ieq = std::polar(l.leModule->valeur, l.argument->valeur);
                EXPECT_LE(std::abs(ieq - isc), 1e-9 * (1 + std::abs(isc))) << ieq << " against " << isc;
            } else {
                const auto& mo = *m->modele;
                const double ieq = mo.intensiteCourtCircuit->valeur * (mo.sourceCourantModelePermutee ? -1 : 1);
                EXPECT_PRED2(Proche, ieq, isc.real());
            }
        }
    }
}

// Element IDs and model IDs taken on several threads at once: every one different.
TEST(IdentifiantsConcurrents, ElementAndModelIDsStayUnique) {
    constexpr int kFils = 4;
    constexpr int kParFil = 20000;
    std::vector<std::vector<int32_t>> elements(kFils), modeles(kFils);
    std::atomic<int> prets{0};
    std::vector<std::thread> fils;
    for (int f = 0; f < kFils; ++f) {
        fils.emplace_back([&, f] {
            ++prets;
            while (prets.load() < kFils) std::this_thread::yield();
            for (int k = 0; k < kParFil; ++k) {
                CElementSchema e;
                e.InitialisationParDefaut();
                elements[static_cast<size_t>(f)].push_back(e.ID());
                CDipoleModele d;
                d.CreerID();
                modeles[static_cast<size_t>(f)].push_back(d.IDmodele);
            }
        });
    }
    for (auto& t : fils) t.join();
    for (const auto* ids : {&elements, &modeles}) {
        std::set<int32_t> vus;
        size_t n = 0;
        for (const auto& v : *ids) {
            vus.insert(v.begin(), v.end());
            n += v.size();
            // Each thread's IDs increase.
            EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
        }
        EXPECT_EQ(vus.size(), n);
    }
    // The last IDs handed out are the counters' values.
    EXPECT_GE(CElementSchema::DernierID(), kFils * kParFil);
}

} // namespace
