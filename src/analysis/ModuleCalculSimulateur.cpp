#include "analysis/ModuleCalculSimulateur.h"

#include <atomic>
#include <mutex>
#include <new>

#include "analysis/CSolution.h"
#include "analysis/CSolveur.h"
#include "analysis/CThreadResolution.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"

namespace ModuleCalculSimulateur {

namespace {
std::shared_ptr<IFenetreAttente> gFenetre;
std::shared_ptr<CThreadResolution> threadCalcul;
std::shared_ptr<CSolveur> leSolveur;
std::atomic<int> resolutionsEnCours{0};
// The Stops pressed on the waiting window since the start.
std::atomic<long> arretsDemandes{0};
bool saisieExclueAvant = false;
} // namespace

void InstallerFenetreAttente(std::shared_ptr<IFenetreAttente> fenetre) { gFenetre = std::move(fenetre); }

std::shared_ptr<CThreadResolution> ThreadCalcul() { return threadCalcul; }

namespace {

// While it lives, the thread writes the solver's records (or the computation's):
// the GUI's timers and repaints, which run in the wait, stay off them. The waiting
// window closes before the bracket does.
struct CrochetResolution {
    CrochetResolution() { DebutResolution(); }
    ~CrochetResolution() {
        gFermetureFenetreAttente();
        FinResolution();
    }
    CrochetResolution(const CrochetResolution&) = delete;
    CrochetResolution& operator=(const CrochetResolution&) = delete;
};

// How a run behind the waiting window went.
enum class Lancement {
    Lance,          // the thread ran to its end behind the window
    NonLance,        // no memory for the thread or its window: nothing ran
    AttenteManquee,  // the window's wait found no memory: the run was stopped, then joined
    EvenementRefuse  // an event that the wait let run (a timer, a repaint) found no memory
};

// The stop of the resolution thread when an event that its wait let run was refused its
// memory: the thread gives its memory back as it unwinds, and the wait ends with it.
void ArretSurRefus() { gArretCalculs(); }

// A new resolution thread started by `lancer(thread, end)` behind the waiting window,
// whose Stop stops it; returns once the thread has ended. The window closes only on
// the thread's end; the join only collects it. A thread or a window that the system
// cannot make runs nothing. The window's making, its wait and the end that the thread
// posts to it run under a guard of the toolkit: a refusal there is served, never
// thrown through the toolkit's frames; one served in the wait (or thrown by the
// handler of an event that the wait let run) stops the thread as Stop does, and the
// run ends as one that the memory could not hold. A wait that still finds no memory
// stops the run and collects the thread before it returns: no unwinding goes on while
// the thread still writes what the GUI reads.
template <class Lancer>
Lancement EnTacheDerriereLaFenetre(Lancer lancer) {
    CrochetResolution crochet;
    auto t = std::make_shared<CThreadResolution>();
    CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
    threadCalcul = t;
    auto fenetre = gFenetre;
    if (fenetre) {
        try {
            platform::AppelBoiteAOutils([&] {
                fenetre->Preparer([] {
                    ++arretsDemandes;
                    gArretCalculs();
                });
            });
        } catch (const std::bad_alloc&) {
            platform::AppelBoiteAOutils([&] { fenetre->Abandonner(); });
            return Lancement::NonLance;
        }
    }
    const bool lance = lancer(*t, [fenetre] {
        // On the thread, whose end the toolkit posts to the window.
        if (fenetre) platform::AppelBoiteAOutils([&] { fenetre->SignalerFin(); });
    });
    if (!lance) {
        if (fenetre) platform::AppelBoiteAOutils([&] { fenetre->Abandonner(); });
        return Lancement::NonLance;
    }
    Lancement issue = Lancement::Lance;
    if (fenetre) {
        try {
            // The run is the computation of every event that the wait lets run.
            platform::CalculCedant attente(&ArretSurRefus);
            {
                platform::EvenementsDuCalcul evenements;
                platform::AppelBoiteAOutils([&] { fenetre->Attendre(); });
            }
            if (attente.Refusee()) issue = Lancement::EvenementRefuse;
        } catch (const std::bad_alloc&) {
            issue = Lancement::AttenteManquee;
            gArretCalculs();
        }
    }
    t->AttendreFin();
    if (issue == Lancement::AttenteManquee) platform::AppelBoiteAOutils([&] { fenetre->Abandonner(); });
    return issue;
}

} // namespace

void gLancementCalculsResolution(const std::shared_ptr<CSolveur>& solveur, const std::shared_ptr<CStructure>& structure,
                                 const std::shared_ptr<CSolution>& solution, const std::shared_ptr<CCircuit>& circuit,
                                 std::function<void()> suite) {
    leSolveur = solveur;
    const Lancement issue = EnTacheDerriereLaFenetre([&](CThreadResolution& t, std::function<void()> fin) {
        return t.Lancement(solveur, structure, solution, circuit, std::move(fin), std::move(suite));
    });
    if (!solution) return;
    // No memory for the thread or its window, or for an event that its wait let run:
    // the run ends as one the memory could not hold; so does a run that its wait had to
    // stop, unless it ended before the stop.
    const bool sansMemoire =
        issue == Lancement::NonLance || issue == Lancement::EvenementRefuse ||
        (issue == Lancement::AttenteManquee && !(solution->calculee && solution->correcte));
    if (sansMemoire) FinSansMemoire(*solution);
}

bool SansVerdict(const CSolution& solution) {
    return !solution.resetDonneesEffectue && (!solution.calculee || (!solution.correcte && solution.erreurResolution.empty()));
}

void FinSansMemoire(CSolution& solution) {
    // Said whole however short the memory is: a refusal here is served from the memory
    // reserve, so that the solution never ends reset without its message.
    platform::GardeBoiteAOutils garde;
    solution.ResetDonnees();
    solution.calculee = true;
    solution.correcte = false;
    solution.erreurResolution = CSolveur::kMemoireInsuffisante;
}

void gLancementCalcul(std::function<void()> corps) {
    const Lancement issue = EnTacheDerriereLaFenetre([&](CThreadResolution& t, std::function<void()> fin) {
        return t.LancementCalcul(std::move(corps), std::move(fin));
    });
    // No memory for the thread, its window, its wait or an event that the wait let run:
    // the computation's caller gives it up as any other it has not the memory for.
    if (issue != Lancement::Lance) throw std::bad_alloc();
}

bool ResolutionEnCours() { return resolutionsEnCours.load() > 0; }

long NombreArretsDemandes() { return arretsDemandes.load(); }

void DebutResolution() {
    if (resolutionsEnCours++ == 0) {
        saisieExclueAvant = platform::UserInputExcluded();
        platform::SetUserInputExcluded(true);
    }
}

void FinResolution() {
    if (--resolutionsEnCours == 0) platform::SetUserInputExcluded(saisieExclueAvant);
}

void gArretCalculs() {
    if (threadCalcul && threadCalcul->EnCours()) threadCalcul->DemanderArret();
}

void gFermetureFenetreAttente() {
    threadCalcul.reset();
    leSolveur.reset();
}

} // namespace ModuleCalculSimulateur
