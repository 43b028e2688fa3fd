// The states that a switch-on leaves for later because its values clearly refuse them:
// each is one that its own exact solve refuses at those values, and the operating
// point, the readings and the number of every state are those of a switch-on that
// solves every state at once, after the switch-on and after changes of value that
// reach states left for later, down to the last bit. A later solve that the memory
// cannot hold leaves the state for the next change.
#include <gtest/gtest.h>

#include <new>
#include <random>
#include <string>
#include <vector>

#include "RechercheEtatsTestSupport.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CSolveur.h"
#include "common/NouveauRefusable.h"
#include "platform/GardeBoiteAOutils.h"

using namespace recherche_etats_test;

namespace {

// What a switch-on left of its states, and its readings.
struct Issue {
    bool enFonctionnement = false;
    int32_t etat = 0;
    int32_t nombre = 0;
    std::vector<int32_t> differes;
    std::vector<double> lectures;
};

struct Tables;

class EtatsDifferes : public RechercheEtats {
protected:
    void Dessiner(const Tables& t, size_t k);
    using RechercheEtats::Dessiner;
    Issue Lire() const {
        Issue r;
        auto circuit = simulateur->GetCircuit();
        r.enFonctionnement = circuit->EstEnFonctionnement();
        if (!r.enFonctionnement) return r;
        const auto& s = *simulateur->solution->selecteurEtat;
        r.etat = s.GetNumeroEtatCourant();
        r.nombre = s.NombreEtats();
        for (int32_t n = 1; n <= s.NombreEtats(); ++n)
            if (s.EtatDiffere(n)) r.differes.push_back(n);
        for (const auto& [bloc, net] : lus)
            r.lectures.push_back(circuit->Litteraux()->GetLitteral(bloc->GetLitteral()->Notation())->valeur);
        return r;
    }
    // The same operating point, readings to the bit.
    static void Memes(const Issue& a, const Issue& b) {
        ASSERT_EQ(a.enFonctionnement, b.enFonctionnement);
        EXPECT_EQ(a.etat, b.etat);
        EXPECT_EQ(a.nombre, b.nombre);
        EXPECT_EQ(a.lectures, b.lectures);
    }
    // Whether state n of a solution that solved every state accepts the present values.
    bool Accepte(int32_t n) {
        auto& solution = *simulateur->solution;
        auto& s = *solution.selecteurEtat;
        EXPECT_FALSE(s.EtatDiffere(n));
        s.AppliquerEtat(n);
        s.InstallerFormules(n, *solution.litteraux);
        const bool accepte = solution.ApplicationNumeriqueEtatCourant() && s.EtatCourantAcceptable();
        ModuleExpAlg::errExp = 1;
        return accepte;
    }
};

// Seeded cascades and chains, and chains on the edge: a source that puts a diode's
// current at exactly 0 (E a whole number of thresholds), a dead circuit (E = 0), a
// source equal to one threshold; a cascade whose first output is exactly at its
// saturation voltage; and unit-gain cascades fed by 20 V (or -20 V), whose later
// stages all sit on the edge of their tests: linear at exactly a saturation voltage,
// or saturated with their input at exactly 0 V.
struct Tables {
    std::vector<Cascade> cascades;
    std::vector<Chaine> chaines;
    Tables() {
        std::mt19937 gen(1789);
        for (int k = 0; k < 8; ++k) cascades.push_back(CascadeAleatoire(gen, 2 + k % 3));
        for (int k = 0; k < 8; ++k) chaines.push_back(ChaineAleatoire(gen, 2 + k % 5));
        for (int e8 : {-5, -10, -15, 0, 5}) {
            Chaine c;
            c.shunt = {1000, 2000, 1000};
            c.seuil8 = 5;
            c.e8 = e8;
            chaines.push_back(c);
        }
        Cascade c;
        c.rin = {1000, 1000};
        c.rf = {15000, 1000};
        c.e8 = 8;
        cascades.push_back(c);
        for (const auto& [etages, e8] : {std::pair{3, 160}, std::pair{4, -160}, std::pair{5, 160}}) {
            Cascade u;
            u.rin.assign(etages, 1000);
            u.rf.assign(etages, 1000);
            u.e8 = e8;
            cascades.push_back(u);
        }
    }
    size_t Nombre() const { return cascades.size() + chaines.size(); }
    bool EstCascade(size_t k) const { return k < cascades.size(); }
    std::string Nom(size_t k) const {
        return EstCascade(k) ? "cascade " + std::to_string(k) : "chain " + std::to_string(k - cascades.size());
    }
    Modele Oracle(size_t k) const { return EstCascade(k) ? cascades[k].Oracle() : chaines[k - cascades.size()].Oracle(); }
    int& E8(size_t k) { return EstCascade(k) ? cascades[k].e8 : chaines[k - cascades.size()].e8; }
};

void EtatsDifferes::Dessiner(const Tables& t, size_t k) {
    if (t.EstCascade(k)) RechercheEtats::Dessiner(t.cascades[k]);
    else RechercheEtats::Dessiner(t.chaines[k - t.cascades.size()]);
}

} // namespace

// Every state left for later is refused by its own exact solve at the switch-on's
// values; the operating point, its readings and the states are those of a switch-on
// that solves them all, and the oracle's.
TEST_F(EtatsDifferes, EveryStateLeftForLaterIsOneItsExactSolveRefuses) {
    Tables t;
    size_t differes = 0;
    for (size_t k = 0; k < t.Nombre(); ++k) {
        SCOPED_TRACE(t.Nom(k));
        Dessiner(t, k);
        simulateur->ResolutionCircuit();
        Comparer(t.Oracle(k));
        const Issue tardive = Lire();
        differes += tardive.differes.size();

        Dessiner(t, k);
        simulateur->solveur->differerEtatsRefuses = false;
        simulateur->ResolutionCircuit();
        const Issue entiere = Lire();
        EXPECT_TRUE(entiere.differes.empty());
        Memes(tardive, entiere);
        for (int32_t n : tardive.differes) EXPECT_FALSE(Accepte(n)) << "state " << n;
    }
    // Most states of these circuits are left for later.
    EXPECT_GT(differes, 100u);
}

// Changes of the source (and of a resistance) that move the operating point to states
// left for later and back: the circuit that solved its states later finds what the one
// that solved them all finds, and the oracle; some of its states get solved on the way.
TEST_F(EtatsDifferes, ValueChangesFindWhatTheWholeSolveFinds) {
    Tables t;
    std::mt19937 gen(4321);
    std::uniform_int_distribution<int> e(-200, 200);
    int resolusEnChemin = 0;
    for (size_t k = 0; k < t.Nombre(); k += 2) {
        SCOPED_TRACE(t.Nom(k));
        Dessiner(t, k);
        auto entier = std::move(simulateur);
        auto schemaEntier = schema;
        auto sourceEntiere = source;
        auto lusEntiers = lus;
        entier->solveur->differerEtatsRefuses = false;
        entier->ResolutionCircuit();
        Dessiner(t, k);
        simulateur->ResolutionCircuit();
        size_t avant = Lire().differes.size();
        for (int pas = 0; pas < 10; ++pas) {
            const int e8 = e(gen);
            SCOPED_TRACE("E = " + std::to_string(e8) + "/8");
            t.E8(k) = e8;
            source->GetLitteral()->valeur = e8 / 8.0;
            sourceEntiere->GetLitteral()->valeur = e8 / 8.0;
            simulateur->ValeurNumeriqueModifiee(0);
            entier->ValeurNumeriqueModifiee(0);
            const Issue tardive = Lire();
            std::swap(simulateur, entier);
            std::swap(lus, lusEntiers);
            const Issue entiere = Lire();
            std::swap(simulateur, entier);
            std::swap(lus, lusEntiers);
            Memes(tardive, entiere);
            // A change that no state accepts discards the solution: both switch on again.
            if (!tardive.enFonctionnement) {
                simulateur->ResolutionCircuit();
                entier->ResolutionCircuit();
                avant = Lire().differes.size();
                continue;
            }
            Comparer(t.Oracle(k));
            if (tardive.differes.size() < avant) ++resolusEnChemin;
            avant = tardive.differes.size();
        }
        entier.reset();
        schemaEntier.reset();
    }
    EXPECT_GT(resolusEnChemin, 3);
}

// A later solve that the memory cannot hold, at every depth: the change ends on the
// refusal with the engine free and the state still left for later; the next change
// finds the oracle's operating point, as a whole solve does.
TEST_F(EtatsDifferes, ALaterSolveWithoutMemoryLeavesTheStateForTheNextChange) {
    // The change valued inline, where the refusal armed on this thread reaches it (on
    // the resolution thread it ends as the window's tests of values check).
    struct Inline {
        Inline() { CSimulateur::valeursEnTacheImposees = false; }
        ~Inline() { CSimulateur::valeursEnTacheImposees.reset(); }
    } enLigne;
    Cascade c;
    c.rin = {1000, 2000, 1000};
    c.rf = {10000, 4000, 3000};
    int refus = 0;
    for (long profondeur = 0;; profondeur += 1 + profondeur / 4) {
        SCOPED_TRACE("depth " + std::to_string(profondeur));
        c.e8 = 16;  // stage 1 saturated
        Dessiner(c);
        simulateur->ResolutionCircuit();
        ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
        const size_t differes = Lire().differes.size();
        ASSERT_GT(differes, 0u);
        c.e8 = 1;  // every stage linear: a state left for later
        source->GetLitteral()->valeur = c.e8 / 8.0;
        bool refusee = false;
        nouveau_refusable::Armer(profondeur);
        try {
            simulateur->ValeurNumeriqueModifiee(0);
        } catch (const std::bad_alloc&) {
            refusee = true;
        }
        nouveau_refusable::Desarmer();
        if (!nouveau_refusable::Refusee()) {
            // Deep enough: the change ran whole.
            Comparer(c.Oracle());
            break;
        }
        if (!refusee) {
            // The refusal fell where a tree is freed, which does without the memory it
            // asked (CExpAlg's destructor), or in the toolkit's own processing of a
            // yield, which served it: the change ran whole.
            Comparer(c.Oracle());
            continue;
        }
        EXPECT_FALSE(ModuleExpAlg::utilisationCExpAlgEnCours);
        ++refus;
        if (simulateur->GetCircuit()->EstEnFonctionnement() || simulateur->solution->selecteurEtat) {
            // The solution was kept: the next change solves what it has to.
            simulateur->ValeurNumeriqueModifiee(0);
        } else {
            simulateur->ResolutionCircuit();
        }
        Comparer(c.Oracle());
    }
    EXPECT_GT(refus, 3);
}

// Values that put a diode's current or voltage within rounding of its threshold:
// thresholds with no exact binary form and sources a whole number of them, or a
// whole number give or take the last bit. The circuit that solves its states later
// finds the operating point and the readings of the one that solves them all.
TEST_F(EtatsDifferes, ValuesOnAThresholdToTheLastBitChooseAsTheWholeSolveDoes) {
    for (double seuil : {0.7, 0.3, 0.1, 0.65, 0.45}) {
        for (int k = 1; k <= 3; ++k) {
            for (int ulp = -2; ulp <= 2; ++ulp) {
                double e = -k * seuil;
                for (int u = 0; u < std::abs(ulp); ++u) e = std::nextafter(e, ulp > 0 ? 1.0 : -1.0);
                SCOPED_TRACE("threshold " + std::to_string(seuil) + ", E = " + std::to_string(k) + " thresholds, " +
                             std::to_string(ulp) + " ulp");
                Chaine c;
                c.shunt = {1000, 3000, 7000};
                Issue issues[2];
                for (int entiere = 0; entiere < 2; ++entiere) {
                    Dessiner(c);
                    source->GetLitteral()->valeur = e;
                    for (const auto& d : composants) std::dynamic_pointer_cast<CDiode>(d)->GetTensionSeuil()->valeur = seuil;
                    simulateur->solveur->differerEtatsRefuses = entiere == 0;
                    simulateur->ResolutionCircuit();
                    issues[entiere] = Lire();
                }
                Memes(issues[0], issues[1]);
            }
        }
    }
}

// A reading renamed while the circuit is on, then a change of value that needs a state
// left for later: that state is solved under the new name, and the reading has the
// oracle's value under it.
TEST_F(EtatsDifferes, AStateSolvedAfterARenameNamesTheQuantityAsItIsNowNamed) {
    Cascade c;
    c.rin = {1000, 2000, 1000};
    c.rf = {10000, 4000, 3000};
    c.e8 = 16;
    Dessiner(c);
    simulateur->ResolutionCircuit();
    ASSERT_TRUE(simulateur->GetCircuit()->EstEnFonctionnement());
    auto lecture = lus.back().first->GetLitteral();
    const std::string ancienne = lecture->Notation();
    ASSERT_TRUE(schema->ChangementNotationLitteral(lecture, "Uout"));
    ASSERT_EQ(lus.back().first->GetLitteral()->Notation(), "Uout");
    const int32_t avant = simulateur->solution->selecteurEtat->GetNumeroEtatCourant();
    const size_t differes = Lire().differes.size();
    c.e8 = 1;
    source->GetLitteral()->valeur = c.e8 / 8.0;
    simulateur->ValeurNumeriqueModifiee(0);
    Comparer(c.Oracle());
    const auto& s = *simulateur->solution->selecteurEtat;
    EXPECT_NE(s.GetNumeroEtatCourant(), avant);
    EXPECT_LT(Lire().differes.size(), differes);
    // The new state's own reading, and none under the old name.
    const auto& mesures = *s.GetEtatCourant()->litterauxMesures;
    EXPECT_TRUE(mesures.GetLitteral("Uout"));
    EXPECT_FALSE(mesures.GetLitteral(ancienne));
}
