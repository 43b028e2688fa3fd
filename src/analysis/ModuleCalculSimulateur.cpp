#include "analysis/ModuleCalculSimulateur.h"

#include <atomic>
#include <mutex>

#include "analysis/CSolveur.h"
#include "analysis/CThreadResolution.h"
#include "core/CAssertion.h"
#include "platform/Cede.h"

namespace ModuleCalculSimulateur {

namespace {
std::shared_ptr<IFenetreAttente> gFenetre;
std::shared_ptr<CThreadResolution> threadCalcul;
std::shared_ptr<CSolveur> leSolveur;
std::atomic<int> resolutionsEnCours{0};
bool saisieExclueAvant = false;
} // namespace

void InstallerFenetreAttente(std::shared_ptr<IFenetreAttente> fenetre) { gFenetre = std::move(fenetre); }

std::shared_ptr<CThreadResolution> ThreadCalcul() { return threadCalcul; }

void gLancementCalculsResolution(const std::shared_ptr<CSolveur>& solveur, const std::shared_ptr<CStructure>& structure,
                                 const std::shared_ptr<CSolution>& solution, const std::shared_ptr<CCircuit>& circuit) {
    // Whoever launches it, the thread writes the solver's records from here to its
    // end: the GUI's timers and repaints, which run in the wait, stay off them.
    struct Bracket {
        Bracket() { DebutResolution(); }
        ~Bracket() { FinResolution(); }
        Bracket(const Bracket&) = delete;
        Bracket& operator=(const Bracket&) = delete;
    } bracket;
    auto t = std::make_shared<CThreadResolution>();
    CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
    threadCalcul = t;
    leSolveur = solveur;
    auto fenetre = gFenetre;
    if (fenetre) fenetre->Preparer([] { gArretCalculs(); });
    const bool lance = t->Lancement(solveur, structure, solution, circuit, [fenetre] {
        if (fenetre) fenetre->SignalerFin();
    });
    CAssertion::CodeCorrect(lance, CodeAssertion::kCreation);
    if (fenetre) fenetre->Attendre();
    // The window closes only on the thread's end; the join only collects it.
    t->AttendreFin();
    gFermetureFenetreAttente();
}

void gLancementCalcul(std::function<void()> corps) {
    struct Bracket {
        Bracket() { DebutResolution(); }
        ~Bracket() {
            gFermetureFenetreAttente();
            FinResolution();
        }
        Bracket(const Bracket&) = delete;
        Bracket& operator=(const Bracket&) = delete;
    } bracket;
    auto t = std::make_shared<CThreadResolution>();
    CAssertion::ObjetExistant(t, CodeAssertion::kCreation);
    threadCalcul = t;
    auto fenetre = gFenetre;
    if (fenetre) fenetre->Preparer([] { gArretCalculs(); });
    const bool lance = t->LancementCalcul(std::move(corps), [fenetre] {
        if (fenetre) fenetre->SignalerFin();
    });
    CAssertion::CodeCorrect(lance, CodeAssertion::kCreation);
    if (fenetre) fenetre->Attendre();
    t->AttendreFin();
}

bool ResolutionEnCours() { return resolutionsEnCours.load() > 0; }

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
