// The price of what a graph's first point makes for its state (the forms of the
// quantities it evaluates), told before any of it is made, on seeded DC ladders read
// on three nodes, with the graph of a definition over those readings (S = P1 + P2,
// P1 = Ua Ub / R1, P2 = Uc Uc / R1) against the first series resistor R1, every
// polynomial evaluated term by term (so every quantity of the state is made into
// forms). In a child process whose address space is limited to less than those forms
// are priced at, the graph (on the calling thread, or on the resolution thread as a
// long one runs) is refused with the memory message before the memory is taken: next
// to no allocation, the forms of none of the quantities made, the memory's peak where
// it was; the circuit stays on with its values. Given room, the same graph
// draws, each of its points that of an exact rational nodal solve of the ladder. A
// graph whose forms are priced below the threshold never asks the system what it has.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GraphesTestSupport.h"
#include "PanneauGrapheEspion.h"
#include "algebra/CFormesDeBalayage.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteral.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CEtatCircuit.h"
#include "analysis/CPointsDeBalayage.h"
#include "analysis/CSelecteurEtat.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/EchelleGrande.h"
#include "analysis/OracleNodalExact.h"
#include "circuit/CBloc.h"
#include "circuit/CDonneesGrandeur.h"
#include "circuit/CSchema.h"
#include "common/EspaceAdresses.h"
#include "common/MemoireResidente.h"
#include "common/NouveauRefusable.h"
#include "common/PiloteEspion.h"
#include "common/ProcessusEnfant.h"
#include "graphs/CDonneesAxe.h"
#include "graphs/CGraphe.h"
#include "graphs/CGrapheur.h"
#include "platform/Tas.h"

using namespace oracle_exact;

namespace {

// The calls to the memory's estimate, counted; the estimate is the system's.
std::atomic<int> gDemandes{0};
std::size_t MemoireComptee() {
    ++gDemandes;
    return platform::MemoireDisponible();
}

class GraphePrixFormes : public graphes_test::GraphesTest {
protected:
    void SetUp() override {
        graphes_test::GraphesTest::SetUp();
        rationnels_exacts::gDebordement = false;
        gDemandes = 0;
        CPointsDeBalayage::memoireDisponible = &MemoireComptee;
        // Every sweep on the calling thread.
        CGrapheur::termesCalculEnTache = INT64_MAX;
    }
    void TearDown() override {
        CGrapheur::fabriqueConteneur = nullptr;
        CGrapheur::termesCalculEnTache = termesEnTache;
        CPointsDeBalayage::memoireDisponible = memoire;
        CPointsDeBalayage::prixSansDemande = prixSansDemande;
        CPointsDeBalayage::octetsParTerme = octetsParTerme;
    }

    // n sections, E and the resistors drawn from `graine` (small whole values, so that
    // the exact solve stays within its integers), voltmeters on the nodes of sections
    // 1 and n / 2 and on the last node; the definitions over three of them; switched on.
    void Allumer(uint32_t graine, int n) {
        std::mt19937 g(graine);
        schema = std::make_shared<CSchema>();
        const std::vector<int> milieux{1, n / 2};
        places = echelle_grande::Echelle(*schema, n, false, milieux);
        // The same ladder for the oracle: net 1 the source's terminal, net k + 1 the node
        // of section k, 0 the ground.
        branches.clear();
        nets = n + 2;
        branches.push_back({Genre::E, 0, 1, 1 + static_cast<int>(g() % 12), places[0]});
        for (int k = 1; k <= n; ++k) {
            const auto serie = static_cast<size_t>(2 * k - 1);
            branches.push_back({Genre::R, k, k + 1, 1 + static_cast<int>(g() % 3), places[serie]});
            branches.push_back({Genre::R, 0, k + 1, 1 + static_cast<int>(g() % 3), places[serie + 1]});
        }
        branches.push_back({Genre::V, 0, n + 1, 0, places[static_cast<size_t>(2 * n + 1)]});
        for (size_t m = 0; m < milieux.size(); ++m)
            branches.push_back({Genre::V, 0, milieux[m] + 1, 0, places[static_cast<size_t>(2 * n + 2) + m]});
        for (const auto& b : branches)
            if (b.genre == Genre::R || b.genre == Genre::E) b.bloc->GetLitteral()->valeur = b.valeur;
        const size_t derniere = static_cast<size_t>(2 * n + 1);
        lus = {derniere, derniere + 1, derniere + 2};
        const std::string ua = Notation(lus[0]), ub = Notation(lus[1]), uc = Notation(lus[2]), r1 = Notation(1);
        for (const auto& [notation, texte] : std::vector<std::pair<std::string, std::string>>{
                 {"P1", ua + "*" + ub + "/" + r1}, {"P2", uc + "*" + uc + "/" + r1}, {"S", "P1+P2"}}) {
            CDonneesGrandeur d;
            d.notation = notation;
            d.texteFormule = texte;
            d.unite = "W";
            ASSERT_TRUE(schema->NouvelleDefinitionGrandeur(&d)) << d.msgErreur;
        }
        simulateur = std::make_shared<CSimulateur>(schema, 1);
        simulateur->ResolutionCircuit();
        ASSERT_TRUE(Circuit()->EstEnFonctionnement()) << Circuit()->MessageErreurResolution();
        r1Litt = Table(r1);
        sLitt = Table("S");
        ASSERT_TRUE(r1Litt && sLitt);
        ASSERT_NO_FATAL_FAILURE(Oracle());
    }
    std::string Notation(size_t k) const { return branches[k].bloc->GetLitteral()->Notation(); }
    std::shared_ptr<CCircuit> Circuit() const { return simulateur->GetCircuit(); }
    std::shared_ptr<CLitteral> Table(const std::string& n) const { return Circuit()->Litteraux()->GetLitteral(n); }

    // The potentials of the exact nodal solve with R1 at `r`.
    std::vector<Q> Potentiels(int r) {
        auto b = branches;
        b[1].valeur = r;
        std::vector<Q> v, i;
        EXPECT_TRUE(ResoudreDC(nets, b, v, i));
        EXPECT_FALSE(rationnels_exacts::gDebordement);
        return v;
    }
    // S against R1 = p, from exact solves: R1 feeds the rest of the ladder, whose input
    // resistance `entree` does not depend on it, so node 2 is at V1 entree / (p +
    // entree) and every node beyond at a fixed ratio of node 2 (the readings' products
    // over V2 squared: `produits`). Both told exactly from the solve at the drawn R1,
    // then checked against exact solves at other values.
    void Oracle() {
        const int r = branches[1].valeur;
        const auto v = Potentiels(r);
        const Q v1 = v[1], v2 = v[2];
        ASSERT_FALSE(v2 == Q(0));
        const Q entree = Q(r) * v2 / (v1 - v2);
        auto noeud = [this](size_t k) { return static_cast<size_t>(branches[k].b); };
        const Q produits = (v[noeud(lus[0])] * v[noeud(lus[1])] + v[noeud(lus[2])] * v[noeud(lus[2])]) / (v2 * v2);
        for (int autre : {1, 7, 40, 333}) {
            const auto w = Potentiels(autre);
            const Q w2 = v1 * entree / (Q(autre) + entree);
            EXPECT_TRUE(w[2] == w2) << "R1 = " << autre;
            const Q s = (w[noeud(lus[0])] * w[noeud(lus[1])] + w[noeud(lus[2])] * w[noeud(lus[2])]) / Q(autre);
            EXPECT_TRUE(s == produits * w2 * w2 / Q(autre)) << "R1 = " << autre;
        }
        ASSERT_FALSE(rationnels_exacts::gDebordement);
        v1_ = static_cast<long double>(v1.Double());
        entree_ = static_cast<long double>(entree.Double());
        produits_ = static_cast<long double>(produits.Double());
    }
    double Attendu(double p) const {
        const long double v2 = v1_ * entree_ / (p + entree_);
        return static_cast<double>(produits_ * v2 * v2 / p);
    }

    // The graph of S against R1 over [10, 10000] Ω, S from 0 to a little above its
    // value at 10 Ω.
    bool Definir() {
        CGrapheur::fabriqueConteneur = [this](CGrapheur&) { return &panneau; };
        grapheur = std::make_shared<CGrapheur>(simulateur);
        grapheur->NouveauConteneur();
        grapheur->CreationGraphe(600, 400, 24);
        CDonneesAxe x = graphes_test::Axe(r1Litt, ModuleCourbes::Horizontal, 10, 10000);
        CDonneesAxe y = graphes_test::Axe(sLitt, ModuleCourbes::Vertical, 0, 1.1 * Attendu(10));
        CDonneesAxe p = graphes_test::Axe(nullptr, ModuleCourbes::Parametre, 0, 0);
        return grapheur->DefinitionGraphe(x, y, p);
    }
    // What differs from the oracle among the points drawn (fewer than 100 points
    // drawn differ too), each line starting with `ici`.
    std::string PointsJustes(const std::string& ici) const {
        std::string faux;
        size_t n = 0;
        for (const auto& s : grapheur->graphe->serie)
            for (size_t i = 0; i < s->p.size(); ++i, ++n) {
                const double attendu = Attendu(s->p[i]);
                if (!(std::fabs(s->y[i] - attendu) <= 1e-9 * std::fabs(attendu) + 1e-15) && faux.size() < 2000)
                    faux += ici + "at R1 = " + std::to_string(s->p[i]) + ": " + std::to_string(s->y[i]) + " for " +
                            std::to_string(attendu) + "\n";
            }
        if (n < 100) faux += ici + std::to_string(n) + " points drawn\n";
        return faux;
    }

    // The terms that the first point of the graph makes for its state.
    int64_t TermesAFaire() {
        auto formes = std::make_shared<CFormesDeBalayage>(std::vector<const CLitteral*>{r1Litt.get()});
        auto points = Circuit()->PointsDeBalayage({sLitt, r1Litt}, formes);
        return points ? points->TermesAFaire(Circuit()->NumeroEtatCourant()) : -1;
    }
    // The quantities of the current state whose result fraction has its forms made.
    int FormesFaites() const {
        int n = 0;
        auto& selecteur = *Circuit()->GetSolution()->selecteurEtat;
        selecteur.EtatNumero(selecteur.GetNumeroEtatCourant())
            ->PourChaqueLitteral(*Circuit()->Litteraux(), [&n](const CLitteral& s, const CLitteralPtr&, const char*) {
                if (s.formuleFraction.FormesFaites()) ++n;
            });
        return n;
    }

    int nets = 0;
    std::vector<Branche> branches;
    std::vector<size_t> lus;
    std::shared_ptr<CSchema> schema;
    std::vector<std::shared_ptr<CBloc>> places;
    std::shared_ptr<CSimulateur> simulateur;
    std::shared_ptr<CLitteral> r1Litt, sLitt;
    long double v1_ = 0, entree_ = 0, produits_ = 0;
    graphes_test::PanneauGrapheEspion panneau;
    std::shared_ptr<CGrapheur> grapheur;
    int64_t termesEnTache = CGrapheur::termesCalculEnTache;
    std::size_t (*memoire)() = CPointsDeBalayage::memoireDisponible;
    double prixSansDemande = CPointsDeBalayage::prixSansDemande;
    double octetsParTerme = CPointsDeBalayage::octetsParTerme;
};

} // namespace

// Priced at 512 MiB (its terms' price raised to that), the graph's first point is
// refused under a limit of the address space that leaves 256 MiB (more than the
// switched-on circuit and the forms' real size need): the memory message, nothing of
// the forms made, next to no allocation and no growth of the memory; the circuit on,
// its values as they were. With 2 GiB left, the same graph draws the oracle's curve and
// takes the message back.
TEST_F(GraphePrixFormes, FormsPricedBeyondWhatTheProcessCanTakeAreRefusedBeforeTheyAreMade) {
#if defined(ZANDRUP_SANITIZER_SHADOW)
    GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
#else
    // On the calling thread, then on the resolution thread (a long graph's).
    for (const auto& [graine, enTache] : {std::pair{3u, false}, std::pair{11u, true}}) {
        SCOPED_TRACE("ladder of seed " + std::to_string(graine) + (enTache ? ", on the resolution thread" : ""));
        processus_enfant::SansFaute([this, graine = graine, enTache = enTache] {
            graphes_test::SeuilLectures termeATerme(INT64_MAX);
            if (enTache) CGrapheur::termesCalculEnTache = 0;
            Allumer(graine, 10);
            if (::testing::Test::HasFailure()) return std::string("not switched on\n");
            const int64_t termes = TermesAFaire();
            if (termes < 20000) return "only " + std::to_string(termes) + " terms to make\n";
            const double prix = 512.0 * 1048576.0;
            CPointsDeBalayage::octetsParTerme = prix / static_cast<double>(termes);
            const int faites = FormesFaites();
            const double s0 = sLitt->valeur, r0 = r1Litt->valeur;
            rlimit avant{};
            getrlimit(RLIMIT_AS, &avant);
            std::string faux;
            testsupport::PiloteInstalle pilote;
            for (const long mib : {256L, 2048L}) {
                const bool tient = mib > 512;
                const std::string ici = std::to_string(mib) + " MiB left: ";
                rlimit borne = avant;
                borne.rlim_cur = static_cast<rlim_t>(espace_adresses::Octets() + (mib << 20));
                if (setrlimit(RLIMIT_AS, &borne) != 0) return std::string("no limit set\n");
                gDemandes = 0;
                memoire_residente::RemettreLePic();
                const long tenu = memoire_residente::Champ("VmRSS:");
                // The allocations of the graph's computation, counted on this thread (all
                // of them when it runs there).
                nouveau_refusable::Armer(LONG_MAX);
                const bool defini = tient ? (grapheur->Actualisation(), true) : Definir();
                const long allocations = LONG_MAX - nouveau_refusable::tAvantRefus;
                nouveau_refusable::Desarmer();
                const long pic = memoire_residente::Champ("VmHWM:") - tenu;
                setrlimit(RLIMIT_AS, &avant);
                if (!defini) return ici + "graph not defined: " + grapheur->RaisonRefus() + "\n";
                if (grapheur->CalculEnTache() != enTache) faux += ici + "not on the thread asked for\n";
                if (gDemandes != 1) faux += ici + std::to_string(gDemandes.load()) + " questions to the system\n";
                if (!Circuit()->EstEnFonctionnement()) faux += ici + "the circuit is off\n";
                if (ModuleExpAlg::utilisationCExpAlgEnCours) faux += ici + "the engine still claimed\n";
                if (r1Litt->valeur != r0 || sLitt->valeur != s0) faux += ici + "the values changed\n";
                if (tient) {
                    if (!grapheur->EchecCalcul().empty()) faux += ici + "failed: " + grapheur->EchecCalcul() + "\n";
                    if (pilote.pilote.retires != std::vector<std::string>{CSolveur::kMemoireInsuffisante})
                        faux += ici + "the message not taken back\n";
                    faux += PointsJustes(ici);
                    continue;
                }
                if (grapheur->graphe->ContientDesSeries()) faux += ici + "drawn\n";
                if (grapheur->EchecCalcul() != CSolveur::kMemoireInsuffisante)
                    faux += ici + "failure told: '" + grapheur->EchecCalcul() + "'\n";
                if (pilote.pilote.messages != std::vector<std::string>{CSolveur::kMemoireInsuffisante})
                    faux += ici + "not the memory message in the panel\n";
                // Refused before anything was made: none of the forms (each of their terms
                // is an allocation of its own), and the memory held as it was.
                if (FormesFaites() != faites) faux += ici + std::to_string(FormesFaites() - faites) + " forms made\n";
                if (!enTache && allocations > termes / 10) faux += ici + std::to_string(allocations) + " allocations\n";
                if (pic > (long{16} << 20)) faux += ici + "peak " + std::to_string(pic >> 20) + " MiB above what was held\n";
            }
            return faux;
        });
    }
#endif
}

// Priced below the threshold (that of the program), the graph does not ask what the
// system has; at the threshold, it asks once for its state. It draws either way, with
// the oracle's points.
TEST_F(GraphePrixFormes, ASmallGraphNeverAsksTheSystem) {
    graphes_test::SeuilLectures termeATerme(INT64_MAX);
    for (const uint32_t graine : {5u, 8u, 21u}) {
        for (const bool demande : {false, true}) {
            SCOPED_TRACE("ladder of seed " + std::to_string(graine) +
                         (demande ? ", at the threshold" : ", below the threshold"));
            // Switched on anew: the forms that a graph makes stay for the next.
            ASSERT_NO_FATAL_FAILURE(Allumer(graine, 6 + static_cast<int>(graine % 3)));
            const double prix = CPointsDeBalayage::octetsParTerme * static_cast<double>(TermesAFaire());
            ASSERT_GT(prix, 0);
            EXPECT_LT(prix, prixSansDemande);
            CPointsDeBalayage::prixSansDemande = demande ? prix : prixSansDemande;
            gDemandes = 0;
            ASSERT_TRUE(Definir()) << grapheur->RaisonRefus();
            EXPECT_EQ(gDemandes, demande ? 1 : 0);
            EXPECT_TRUE(grapheur->EchecCalcul().empty());
            EXPECT_EQ(PointsJustes(""), "");
        }
    }
}
