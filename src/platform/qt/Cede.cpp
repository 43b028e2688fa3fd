#include "platform/Cede.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/GardeBoiteAOutils.h"

namespace platform {

namespace {

std::atomic<bool> gExcluded{false};

std::function<void()>& Hook() {
    static std::function<void()> h;
    return h;
}
std::thread::id& HookThread() {
    static std::thread::id id;
    return id;
}

// Changed by every SetCedeHook and by the making of an application: the answers kept by
// the threads are then asked again.
std::atomic<unsigned> gGenerationHook{0};

// The thread that made the Qt application, told by the application itself as it is
// made. Which thread the calling one is, is never asked of Qt: on a thread that Qt did
// not start, Qt's answer makes its record of the thread, whose allocations a lack of
// memory would refuse in the middle of Qt's frames.
std::atomic<std::thread::id> gFilApplication{};

void InscrireFilApplication() {
    gFilApplication.store(std::this_thread::get_id());
    ++gGenerationHook;
}

bool OnEventThreadDemande() {
    if (QCoreApplication::instance()) return std::this_thread::get_id() == gFilApplication.load();
    return Hook() && std::this_thread::get_id() == HookThread();
}

// Whether the calling thread is the event thread: worked out once per thread, and again
// only when the application object or the hook changes (the loops of the engine yield
// millions of times a second).
bool OnEventThread() {
    struct Reponse {
        const QCoreApplication* app = nullptr;
        unsigned generation = ~0u;
        bool surLeFil = false;
    };
    thread_local Reponse r;
    const QCoreApplication* app = QCoreApplication::instance();
    const unsigned generation = gGenerationHook.load(std::memory_order_relaxed);
    if (r.app != app || r.generation != generation) {
        r.surLeFil = OnEventThreadDemande();
        r.app = app;
        r.generation = generation;
    }
    return r.surLeFil;
}

thread_local int gSuspensions = 0;

bool EstSaisie(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Holds back, while it is installed on the application, the mouse, key, wheel, touch
// and tablet events posted to the event queue (the window system's own input, its
// close requests included, is held by the event loop itself); Relacher posts them
// again, in their order, for after the yield. A close asked by the program itself is
// no user input and goes through.
class RetenueSaisies : public QObject {
public:
    bool eventFilter(QObject* cible, QEvent* e) override {
        if (!EstSaisie(e->type())) return false;
        retenues.emplace_back(QPointer<QObject>(cible), e->clone());
        return true;
    }
    void Relacher() {
        auto liste = std::move(retenues);
        retenues.clear();
        for (auto& [cible, e] : liste)
            if (cible) QCoreApplication::postEvent(cible.data(), e.release());
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> retenues;
};

} // namespace

bool FilDeLApplication() {
    return QCoreApplication::instance() != nullptr && std::this_thread::get_id() == gFilApplication.load();
}

// Called by every Qt application as it is made, on the thread that makes it.
Q_COREAPP_STARTUP_FUNCTION(InscrireFilApplication)

namespace {
thread_local CalculCedant* gCalculCedant = nullptr;
} // namespace

CalculCedant::CalculCedant() : englobant_(gCalculCedant) { gCalculCedant = this; }

CalculCedant::CalculCedant(void (*arret)()) : CalculCedant() { arret_ = arret; }

void CalculCedant::Refuser() {
    refusee_ = true;
    if (arret_) arret_();
}

CalculCedant::~CalculCedant() { gCalculCedant = englobant_; }

bool SignalerRefusDansUnCalcul() {
    if (!gCalculCedant) return false;
    gCalculCedant->Refuser();
    return true;
}

void SignalerRefusServi() {
    if (gCalculCedant && gCalculCedant->evenements_ > 0) gCalculCedant->Refuser();
}

bool RefusDansLeCalcul() { return gCalculCedant && gCalculCedant->refusee_; }

bool CalculEnCours() { return gCalculCedant != nullptr; }

EvenementsDuCalcul::EvenementsDuCalcul() : calcul_(gCalculCedant) {
    if (calcul_) ++calcul_->evenements_;
}

EvenementsDuCalcul::~EvenementsDuCalcul() {
    if (calcul_) --calcul_->evenements_;
}

SansCede::SansCede() { ++gSuspensions; }

SansCede::~SansCede() { --gSuspensions; }

bool CedeSuspendu() { return gSuspensions > 0; }

void SetUserInputExcluded(bool excluded) { gExcluded = excluded; }

bool UserInputExcluded() { return gExcluded; }

void SetCedeHook(std::function<void()> hook) {
    Hook() = std::move(hook);
    HookThread() = std::this_thread::get_id();
    ++gGenerationHook;
}

void Cede() {
    if (gSuspensions > 0 || !OnEventThread()) return;
    // Only the event thread gets here, so these need no lock.
    static std::chrono::steady_clock::time_point last{};
    static bool inside = false;
    if (inside) return;
    auto now = std::chrono::steady_clock::now();
    if (now - last < std::chrono::milliseconds(kCedeIntervalMs)) return;
    inside = true;
    struct Leave {
        ~Leave() {
            inside = false;
            last = std::chrono::steady_clock::now();
        }
    } leave;
    EvenementsDuCalcul evenements;
    // What the toolkit does in this processing, between the handlers, ends whole.
    GardeBoiteAOutils garde;
    if (Hook()) {
        Hook()();
    } else if (QCoreApplication* app = QCoreApplication::instance()) {
        // The yield comes from inside an operation (often a gesture's own handler):
        // paint events and timers run, user input waits until the operation is over.
        RetenueSaisies retenue;
        app->installEventFilter(&retenue);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        app->removeEventFilter(&retenue);
        retenue.Relacher();
    }
}

} // namespace platform
