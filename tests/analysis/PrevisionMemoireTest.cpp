// The forecast of a switch-on against what it takes, in child processes: seeded strips
// and grids, in AC and in DC, read on a corner or on every node. Switched on without a
// limit, each takes no more resident memory than its forecast, and not far less.
// Under an address-space limit a little above what it takes, it switches on with the
// same reading; under one below, it is refused with the message that the memory does
// not suffice, before the memory is taken.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "GrilleCarree.h"
#include "algebra/CListeLitteraux.h"
#include "algebra/CLitteralComplexe.h"
#include "algebra/CSystemeLineaireEquations.h"
#include "algebra/ModuleExpAlg.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolveur.h"
#include "analysis/ModuleAnalyse.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "circuit/CircuitTestSupport.h"
#include "common/EspaceAdresses.h"
#include "common/MemoireResidente.h"
#include "platform/Sanitizers.h"

namespace {

struct Cas {
    std::string nom;
    grille_carree::Options options;
};

// What a child tells of its switch-on.
struct Mesure {
    int code = 0;  // 0 on, 1 refused for its memory, 2 off otherwise, 3 no measure
    double prevision = 0, pris = 0, valeur = 0;
};

// The cases, seeded: strips of 2 x 9 in AC (a capacitor at the far corner, or the
// opposite corner read), the 4 x 4 grid of resistors in AC, the 2 x 10 strip in DC,
// and a 3 x 4 grid with shunts read on every node, in DC or in AC.
std::vector<Cas> LesCas() {
    std::mt19937 alea(20261230);
    auto tirage = [&alea] { return alea() % 2 == 1; };
    std::vector<Cas> cas;
    for (int k = 0; k < 2; ++k) {
        grille_carree::Options o{2, 9, true};
        o.serre = true;
        o.coinCondensateur = tirage();
        o.lectureCoinOppose = !o.coinCondensateur && tirage();
        cas.push_back({"AC strip 2 x 9" + std::string(o.coinCondensateur ? ", capacitor" : "") +
                           (o.lectureCoinOppose ? ", opposite corner" : ""),
                       o});
    }
    cas.push_back({"AC grid 4 x 4", grille_carree::Options{4, 4, true}});
    {
        grille_carree::Options o{2, 10, false};
        o.serre = true;
        cas.push_back({"DC strip 2 x 10", o});
    }
    {
        grille_carree::Options o{3, 4, tirage(), true, true};
        cas.push_back({std::string(o.ac ? "AC" : "DC") + " grid 3 x 4 with shunts, every node", o});
    }
    return cas;
}

// Where a measuring process is told its case, its bound and where to write.
constexpr const char* kVariableEnfant = "ZANDRUP_PREVISION_ENFANT";

// In the measuring process: after a first switch-on of a small grid in the same regime
// (as a running program has made one: its threads and their heaps are there), the
// case switched on with the address space bounded `marge` bytes above what the
// process holds (unbounded for 0): the forecast, the resident memory taken and the
// reading's value (its modulus in AC).
Mesure Mesurer(const Cas& c, double marge) {
    Mesure m;
    {
        std::shared_ptr<CSchema> petit = c.options.ac ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
        grille_carree::Dessiner(*petit, grille_carree::Options{2, 2, c.options.ac, true, true});
        auto s = std::make_unique<CSimulateur>(petit, 1);
        if (c.options.ac) s->NouveauRegime(1, petit);
        s->ResolutionCircuit();
        if (!s->GetCircuit()->EstEnFonctionnement()) return {3};
    }
    std::shared_ptr<CSchema> schema = c.options.ac ? std::make_shared<CSchemaAC>() : std::make_shared<CSchema>();
    const auto g = grille_carree::Dessiner(*schema, c.options);
    // The first voltmeter drawn.
    std::string notation;
    for (const auto& ligne : g.voltmetre)
        for (const auto& v : ligne)
            if (v && notation.empty()) notation = v->GetLitteral()->Notation();
    auto simulateur = std::make_unique<CSimulateur>(schema, 1);
    if (c.options.ac) simulateur->NouveauRegime(1, schema);
    if (marge > 0 && !espace_adresses::BornerAPlus(static_cast<long>(marge))) return {3};
    if (!memoire_residente::RemettreLePic()) return {3};
    const double avant = static_cast<double>(memoire_residente::Champ("VmRSS:"));
    simulateur->ResolutionCircuit();
    m.pris = static_cast<double>(memoire_residente::Champ("VmHWM:")) - avant;
    m.prevision = simulateur->solveur->systemeLineaire->prevision.prix;
    auto circuit = simulateur->GetCircuit();
    if (circuit->EstEnFonctionnement()) {
        auto l = circuit->Litteraux()->GetLitteral(notation);
        auto complexe = std::dynamic_pointer_cast<CLitteralComplexe>(l);
        m.valeur = complexe ? complexe->leModule->valeur : l ? l->valeur : 0;
    } else {
        m.code = circuit->MessageErreurResolution() == CSolveur::kMemoireInsuffisante ? 1 : 2;
    }
    return m;
}

class PrevisionMemoire : public ::testing::Test {
protected:
    void SetUp() override {
        circuit_test::Initialiser();
        ModuleAnalyse::EnregistrerClasses();
    }

    // Case k measured in a new run of this program (whose heaps hold nothing that a
    // test before left free, as a bound must count from what the process can take).
    static Mesure Allumer(size_t k, double marge) {
        int tube[2];
        if (pipe(tube) != 0) return {3};
        const pid_t enfant = fork();
        if (enfant < 0) return {3};
        if (enfant == 0) {
            close(tube[0]);
            const std::string consigne =
                std::to_string(k) + " " + std::to_string(static_cast<long long>(marge)) + " " + std::to_string(tube[1]);
            setenv(kVariableEnfant, consigne.c_str(), 1);
            execl("/proc/self/exe", "/proc/self/exe", "--gtest_filter=PrevisionMemoire.*", static_cast<char*>(nullptr));
            _exit(104);
        }
        close(tube[1]);
        Mesure m{3};
        const bool lue = read(tube[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        close(tube[0]);
        int etat = 0;
        waitpid(enfant, &etat, 0);
        if (!lue || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0) return {3};
        return m;
    }
};

} // namespace

TEST_F(PrevisionMemoire, ASwitchOnTakesNoMoreThanItsForecastAndFitsWhereItIsForecastToFit) {
#if defined(ZANDRUP_SANITIZER_SHADOW)
    GTEST_SKIP() << "the sanitizer's shadow memory takes the address space";
#else
    const std::vector<Cas> cas = LesCas();
    if (const char* consigne = std::getenv(kVariableEnfant)) {
        // The measuring process: its one measure, written where it was told.
        size_t k = 0;
        long long marge = 0;
        int fd = -1;
        Mesure m{3};
        if (std::sscanf(consigne, "%zu %lld %d", &k, &marge, &fd) == 3 && k < cas.size()) {
            try {
                m = Mesurer(cas[k], static_cast<double>(marge));
            } catch (...) {
                m = {3};
            }
        }
        const bool ecrite = write(fd, &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        _exit(ecrite ? 0 : 102);
    }
    for (size_t k = 0; k < cas.size(); ++k) {
        const Cas& c = cas[k];
        SCOPED_TRACE(c.nom);
        const Mesure libre = Allumer(k, 0);
        ASSERT_EQ(libre.code, 0);
        // Large enough that the allocator's own rounding does not count.
        ASSERT_GT(libre.pris, 40.0 * 1048576);
        EXPECT_GE(libre.prevision, libre.pris);
        // The prices follow what the window makes of a result (its Solution, texts
        // and forms), which a switch-on without a window does not: its forecast is
        // above, within bounds.
        EXPECT_LE(libre.prevision, 4.0 * libre.pris);
        // Bounded a little above what it took (and what its forecast says): on, with
        // the same reading.
        const Mesure au = Allumer(k, std::max(1.3 * libre.pris, 1.1 * libre.prevision));
        EXPECT_EQ(au.code, 0);
        EXPECT_NEAR(au.valeur, libre.valeur, 1e-12 * std::fabs(libre.valeur));
        // Bounded below what it takes: refused, before the memory is taken.
        const Mesure sous = Allumer(k, 0.8 * libre.pris);
        EXPECT_EQ(sous.code, 1);
        EXPECT_LT(sous.pris, 0.25 * libre.pris);
    }
#endif
}
