// Meshed circuits switched on as the window switches them on: no address-space limit,
// each case in a child process of its own that the parent watches, its resident
// memory read every few milliseconds and the child stopped past a bound (--borne MiB,
// 6144 by default) or a delay (--delai s, 60 by default). Each line gives the time of
// the switch-on, the peak resident memory (the child's own high-water mark, or the
// parent's last reading when it was stopped), the outcome (on, the message that the
// circuit is too large, or stopped by the parent), and the longest time from a Stop
// pressed on the waiting window to the end of the run, the Stop pressed at 20 %, 50 %
// and 80 % of the switch-on's time (within its first 3 s), each in a child of its own.
//
// The cases: k×k grids (GrilleCarree.h) for k = 3 to 5, without and with shunts, read
// on the far corner or on every node, in DC and in AC drawn both ways (the opposite
// corner on the ground, or joined to it by a capacitor); the 4×4 grid whose voltmeter
// reads the capacitor's corner; rectangular 3×4 and 4×5 grids; 2×K strips for K = 2 to
// 12, DC (the bottom-right node on the ground) and AC (a capacitor from it), without
// and with shunts (the board holds 5 columns with shunts); the bridge of bridges
// (PontDePonts.h), DC and AC. An argument other than the options keeps the
// cases whose name contains it; --sans-arrets leaves the stops out.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GrilleCarree.h"
#include "FenetreAttenteArretee.h"
#include "InitialisationAnalyse.h"
#include "MemoireProcessus.h"
#include "PontDePonts.h"
#include "analysis/CCircuit.h"
#include "analysis/CSimulateur.h"
#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/ModuleCalculSimulateur.h"
#include "circuit/CSchema.h"
#include "circuit/CSchemaAC.h"
#include "platform/Tas.h"
#include "platform/Thread.h"

namespace {

using Horloge = std::chrono::steady_clock;

double Ms(Horloge::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Cas {
    std::string nom;
    bool pont = false;
    grille_carree::Options grille;
};

std::vector<Cas> LesCas() {
    std::vector<Cas> cas;
    auto grille = [&cas](const std::string& famille, int l, int c, bool ac, bool condensateur, bool shunts,
                         bool chaque, bool coinOppose = false) {
        Cas k;
        k.nom = famille + " " + std::to_string(l) + "x" + std::to_string(c) + (ac ? " AC" : " DC") +
                (condensateur ? " capacitor" : "") + (coinOppose ? " read-on-it" : "") +
                (shunts ? " shunts" : " bare") + (chaque ? " every-node" : " corner");
        k.grille = grille_carree::Options{l, c, ac, shunts, chaque, condensateur, coinOppose};
        cas.push_back(k);
    };
    for (int k = 3; k <= 5; ++k)
        for (const bool shunts : {false, true})
            for (const bool chaque : {false, true}) {
                grille("grid", k, k, false, false, shunts, chaque);
                grille("grid", k, k, true, false, shunts, chaque);
                grille("grid", k, k, true, true, shunts, chaque);
            }
    grille("grid", 4, 4, true, true, false, false, true);
    for (const auto& [l, c] : {std::pair{3, 4}, std::pair{4, 5}})
        for (const bool shunts : {false, true}) {
            grille("grid", l, c, false, false, shunts, false);
            grille("grid", l, c, true, true, shunts, false);
        }
    // The strips without shunts drawn tight (the board's width holds 12 columns then);
    // with shunts, 5 columns at most.
    for (int k = 2; k <= 12; ++k)
        for (const bool shunts : {false, true}) {
            if (shunts && k > 5) continue;
            grille("strip", 2, k, false, false, shunts, false);
            grille("strip", 2, k, true, true, shunts, false);
            if (!shunts) cas[cas.size() - 2].grille.serre = cas.back().grille.serre = true;
        }
    for (const bool ac : {false, true}) {
        Cas k;
        k.nom = std::string("bridge of bridges") + (ac ? " AC" : " DC");
        k.pont = true;
        k.grille.ac = ac;
        cas.push_back(k);
    }
    return cas;
}

// ------------------------------------------------------------------ the child

struct Issue {
    bool allume = false;
    std::string message;
    double ms = 0;
};

Issue Allumer(const Cas& c) {
    const auto debut = Horloge::now();
    std::shared_ptr<CSchema> schema;
    if (c.grille.ac) schema = std::make_shared<CSchemaAC>();
    else schema = std::make_shared<CSchema>();
    if (c.pont) pont_de_ponts::Dessiner(*schema, c.grille.ac);
    else grille_carree::Dessiner(*schema, c.grille);
    auto simulateur = std::make_unique<CSimulateur>(schema, 0);
    if (c.grille.ac) simulateur->NouveauRegime(1, schema);
    simulateur->ResolutionCircuit();
    auto circuit = simulateur->GetCircuit();
    Issue r;
    r.allume = circuit->EstEnFonctionnement();
    r.message = circuit->MessageErreurResolution();
    r.ms = Ms(Horloge::now() - debut);
    // The document is left to the end of the process: its freeing is not timed.
    static std::vector<std::shared_ptr<void>> gardes;
    gardes.push_back(std::shared_ptr<void>(simulateur.release(), [](void*) {}));
    gardes.push_back(schema);
    return r;
}

using bench_attente::FenetreAttente;

// One switch-on, or with `arret` >= 0 one stopped after so many ms: its line on the
// standard output.
int Enfant(const Cas& c, double arret) {
    InitialisationAnalyse();
    if (arret < 0) {
        const Issue r = Allumer(c);
        std::printf("ms %.1f allume %d trop_grand %d pic %.0f message %s\n", r.ms, r.allume ? 1 : 0,
                    r.message == CSolveur::kMemoireInsuffisante ? 1 : 0, bench_memoire::PicMiB(), r.message.c_str());
        return 0;
    }
    const auto debut = Horloge::now();
    const auto moment = debut + std::chrono::microseconds(static_cast<long>(arret * 1000));
    ModuleCalculSimulateur::InstallerFenetreAttente(std::make_shared<FenetreAttente>(moment));
    platform::SetUserCancelledHook([moment] { return Horloge::now() >= moment; });
    const Issue r = Allumer(c);
    const auto fin = Horloge::now();
    double apres = -1;  // ended before the stop
    if (fin >= moment) {
        // A run may end on its own (on, or with the message that the circuit is too
        // large) after the stop was asked but before any look at it; -2 for a run that
        // ended otherwise.
        const bool arrete = r.allume || r.message == CSolution::kCalculsInterrompus ||
                            r.message == CSolveur::kMemoireInsuffisante;
        apres = arrete ? Ms(fin - moment) : -2;
    }
    std::printf("arret %.1f\n", apres);
    return 0;
}

// ----------------------------------------------------------------- the parent

struct Mesure {
    bool fini = false, tue = false;
    std::string ligne;
    double picParent = 0, ms = 0;
};

Mesure Lancer(const char* programme, size_t cas, double arret, double borneMiB, double delaiS) {
    Mesure m;
    int tube[2];
    if (pipe(tube) != 0) return m;
    const auto debut = Horloge::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(tube[1], 1);
        close(tube[0]);
        close(tube[1]);
        const std::string a = std::to_string(cas), b = std::to_string(arret);
        execl(programme, programme, "--cas", a.c_str(), b.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(tube[1]);
    fcntl(tube[0], F_SETFL, O_NONBLOCK);
    int statut = 0;
    for (;;) {
        char tampon[4096];
        ssize_t lus;
        while ((lus = read(tube[0], tampon, sizeof tampon)) > 0) m.ligne.append(tampon, static_cast<size_t>(lus));
        if (waitpid(pid, &statut, WNOHANG) == pid) break;
        m.picParent = std::max(m.picParent, bench_memoire::ResidentMiB(pid));
        if (m.picParent > borneMiB || Ms(Horloge::now() - debut) > delaiS * 1000) {
            kill(pid, SIGKILL);
            waitpid(pid, &statut, 0);
            m.tue = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    char tampon[4096];
    ssize_t lus;
    while ((lus = read(tube[0], tampon, sizeof tampon)) > 0) m.ligne.append(tampon, static_cast<size_t>(lus));
    close(tube[0]);
    m.ms = Ms(Horloge::now() - debut);
    m.fini = !m.tue && WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
    return m;
}

double Champ(const std::string& ligne, const char* cle) {
    const auto k = ligne.find(std::string(cle) + " ");
    return k == std::string::npos ? 0 : std::atof(ligne.c_str() + k + std::strlen(cle) + 1);
}

} // namespace

int main(int argc, char** argv) {
    platform::ReglerTas();
    const std::vector<Cas> cas = LesCas();
    if (argc >= 4 && std::strcmp(argv[1], "--cas") == 0)
        return Enfant(cas[static_cast<size_t>(std::atoi(argv[2]))], std::atof(argv[3]));
    if (argc == 2 && std::strcmp(argv[1], "--liste") == 0) {
        for (size_t k = 0; k < cas.size(); ++k) std::printf("%zu %s\n", k, cas[k].nom.c_str());
        return 0;
    }
    double borne = 6144, delai = 60;
    bool arrets = true;
    std::vector<std::string> filtres;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--borne") == 0 && i + 1 < argc) borne = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--delai") == 0 && i + 1 < argc) delai = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--sans-arrets") == 0) arrets = false;
        else filtres.emplace_back(argv[i]);
    }
    std::printf("%-48s %10s %9s  %-10s %9s\n", "case", "ms", "peak MiB", "outcome", "stop ms");
    for (size_t k = 0; k < cas.size(); ++k) {
        bool garde = filtres.empty();
        for (const auto& f : filtres) garde = garde || cas[k].nom.find(f) != std::string::npos;
        if (!garde) continue;
        const Mesure m = Lancer(argv[0], k, -1, borne, delai);
        std::string issue = "failed";
        double ms = m.ms, pic = m.picParent;
        if (m.tue) {
            issue = m.picParent > borne ? "over bound" : "over delay";
        } else if (m.fini) {
            ms = Champ(m.ligne, "ms");
            pic = std::max(pic, Champ(m.ligne, "pic"));
            issue = Champ(m.ligne, "allume") != 0 ? "on" : Champ(m.ligne, "trop_grand") != 0 ? "too large" : "refused";
        }
        std::string arret = "-";
        if (arrets && m.fini) {
            double pire = 0;
            bool faux = false;
            for (const double f : {0.2, 0.5, 0.8}) {
                const Mesure a = Lancer(argv[0], k, f * std::min(ms, 3000.0), borne, delai);
                const double v = a.fini ? Champ(a.ligne, "arret") : -2;
                faux = faux || v == -2;
                pire = std::max(pire, v);
            }
            char t[32];
            std::snprintf(t, sizeof t, "%.0f%s", pire, faux ? " (!)" : "");
            arret = t;
        }
        std::printf("%-48s %10.0f %9.0f  %-10s %9s\n", cas[k].nom.c_str(), ms, pic, issue.c_str(), arret.c_str());
        std::fflush(stdout);
    }
    return 0;
}
