#include "analysis/CLecturesParalleles.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "algebra/ModuleMemoirePolynomes.h"
#include "analysis/CThreadResolution.h"
#include "platform/Cede.h"
#include "platform/Tas.h"
#include "platform/Thread.h"

namespace {

// How often the waiting thread looks at the user's stop.
constexpr auto kRegard = std::chrono::milliseconds(2);

// What the workers of one run share with the thread that waits for them.
struct Commun {
    std::size_t n = 0;
    const std::function<void(std::size_t)>* tache = nullptr;
    std::atomic<std::size_t> suivante{0};
    std::atomic<std::size_t> faites{0};
    // A task failed (or was stopped): the tasks not begun are left.
    std::atomic<bool> echec{false};
    std::mutex verrou;
    std::condition_variable fin;
    int finis = 0;
};

void Tache(const Commun& c, std::size_t i, bool ouvrier) {
    if (CLecturesParalleles::avantUneTache) CLecturesParalleles::avantUneTache(i, ouvrier);
    (*c.tache)(i);
}

// A worker's body: the tasks one after the other while any is left, until a stop or
// a failure.
void Ouvrier(Commun& c) {
    struct Fini {
        Commun& c;
        ~Fini() {
            {
                std::lock_guard<std::mutex> verrou(c.verrou);
                ++c.finis;
            }
            c.fin.notify_all();
        }
    } fini{c};
    try {
        ModuleMemoirePolynomes::gInstallation();
        platform::ZoneArretable zone;
        while (!c.echec.load() && !platform::StopRequested()) {
            const std::size_t i = c.suivante.fetch_add(1);
            if (i >= c.n) break;
            Tache(c, i, true);
            ++c.faites;
        }
    } catch (...) {
        c.echec = true;
        throw;
    }
}

} // namespace

int CLecturesParalleles::NombreDeFils(std::size_t n, int64_t termes) {
    if (filsAuPlus <= 1 || n < 2 || termes < termesMinimum) return 1;
    const unsigned coeurs = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<int>(std::min<std::size_t>({static_cast<std::size_t>(filsAuPlus), n, coeurs}));
}

void CLecturesParalleles::Executer(std::size_t n, int fils, const std::function<void(std::size_t)>& tache) {
    Commun c;
    c.n = n;
    c.tache = &tache;
    if (fils <= 1 || n <= 1) {
        for (std::size_t i = 0; i < n; ++i) Tache(c, i, false);
        return;
    }
    // Declared after what they share: a worker left running by an exception here is
    // stopped and waited for (the Thread's destructor) before that goes.
    std::vector<std::unique_ptr<platform::Thread>> ouvriers;
    ouvriers.reserve(static_cast<std::size_t>(fils));
    for (int k = 0; k < fils; ++k) {
        if (!platform::PlacePourUnFil()) break;
        auto t = std::make_unique<platform::Thread>();
        t->StackSize = CThreadResolution::kTaillePile;
        if (!t->Run([&c] { Ouvrier(c); })) break;
        ouvriers.push_back(std::move(t));
    }
    if (ouvriers.empty()) {
        for (std::size_t i = 0; i < n; ++i) Tache(c, i, false);
        return;
    }
    const int lances = static_cast<int>(ouvriers.size());
    bool arrete = false;
    bool arretDemande = false;
    bool refus = false;
    for (;;) {
        {
            std::unique_lock<std::mutex> verrou(c.verrou);
            if (c.finis == lances) break;
            c.fin.wait_for(verrou, kRegard, [&c, lances] { return c.finis == lances; });
            if (c.finis == lances) break;
        }
        if (arrete) continue;
        // The wait yields as the tasks' own loops would on the calling thread (on the
        // GUI thread: its paints and timers); an event it let run that the memory could
        // not hold ends the run as one the memory could not hold.
        platform::Cede();
        if (platform::DansZoneArretable() && platform::RefusDansLeCalcul()) refus = true;
        if (platform::UserCancelled()) arretDemande = true;
        if (arretDemande || refus || c.echec.load()) {
            arrete = true;
            for (auto& t : ouvriers) t->RequestStop();
        }
    }
    // What ended the run: a task's failure before a stop (which the failure caused).
    std::exception_ptr echec;
    for (auto& t : ouvriers) {
        try {
            t->Join();
        } catch (const platform::ArretDemande&) {
        } catch (...) {
            if (!echec) echec = std::current_exception();
        }
    }
    if (echec) std::rethrow_exception(echec);
    if (refus) throw std::bad_alloc();
    // Stopped, by the user or on a worker's own look at the stop: some tasks not made.
    if (arretDemande || c.faites.load() < n) throw platform::ArretDemande{};
}
