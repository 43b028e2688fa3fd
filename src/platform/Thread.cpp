#include "platform/Thread.h"

#include <unistd.h>

#include <chrono>
#include <climits>
#include <mutex>
#include <new>
#include <thread>

#include "platform/Cede.h"
#include "platform/GardeBoiteAOutils.h"

namespace platform {

namespace {

thread_local const std::atomic<bool>* tCurrentStop = nullptr;

std::mutex& HookMutex() {
    static std::mutex m;
    return m;
}
std::function<bool()>& CancelHook() {
    static std::function<bool()> h;
    return h;
}

// The size given to the system: at least the wished size and the system's minimum,
// in whole pages.
std::size_t TailleSysteme(std::size_t voulue) {
    std::size_t taille = voulue < static_cast<std::size_t>(PTHREAD_STACK_MIN)
                             ? static_cast<std::size_t>(PTHREAD_STACK_MIN)
                             : voulue;
    const long page = sysconf(_SC_PAGESIZE);
    if (page > 0) {
        const auto p = static_cast<std::size_t>(page);
        taille = (taille + p - 1) / p * p;
    }
    return taille;
}

} // namespace

struct Thread::Start {
    std::shared_ptr<Shared> shared;
    std::function<void()> body;
};

void* Thread::Trampoline(void* p) {
    std::unique_ptr<Start> start(static_cast<Start*>(p));
    Shared& shared = *start->shared;
    tCurrentStop = &shared.stop;
    // A refusal outside any guard is thrown to the body, for its own handling.
    FilDuProgramme();
    try {
        if (start->body) start->body();
    } catch (...) {
        shared.failure = std::current_exception();
    }
    tCurrentStop = nullptr;
    // The body and what it holds go before the end is told.
    start->body = nullptr;
    auto keep = std::move(start->shared);
    start.reset();
    keep->running = false;
    return nullptr;
}

Thread::~Thread() {
    RequestStop();
    // Destroyed by its own body: the thread cannot wait for itself, it ends on its own.
    if (joinable_ && pthread_equal(thread_, pthread_self())) {
        pthread_detach(thread_);
        joinable_ = false;
    } else {
        Wait();
    }
}

bool Thread::Run(std::function<void()> body) {
    if (State() == Running) return false;
    Wait();
    shared_ = std::make_shared<Shared>();
    shared_->running = true;
    auto start = std::make_unique<Start>(Start{shared_, std::move(body)});
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) {
        shared_->running = false;
        return false;
    }
    bool ok = true;
    if (StackSize > 0) ok = pthread_attr_setstacksize(&attr, TailleSysteme(StackSize)) == 0;
    if (ok) ok = pthread_create(&thread_, &attr, &Thread::Trampoline, start.get()) == 0;
    pthread_attr_destroy(&attr);
    if (!ok) {
        shared_->running = false;
        return false;
    }
    start.release();  // the thread owns it now
    joinable_ = true;
    return true;
}

int Thread::State() const { return (shared_ && shared_->running) ? Running : NotRunning; }

void Thread::RequestStop() {
    if (shared_) shared_->stop = true;
}

bool Thread::StopRequested() const { return shared_ && shared_->stop; }

void Thread::Wait() {
    if (!joinable_ || pthread_equal(thread_, pthread_self())) return;
    pthread_join(thread_, nullptr);
    joinable_ = false;
}

void Thread::Join() {
    Wait();
    if (joinable_ || !shared_ || !shared_->failure) return;
    std::exception_ptr failure = std::move(shared_->failure);
    shared_->failure = nullptr;
    std::rethrow_exception(failure);
}

void Thread::JoinBody() {
    if (!joinable_ || pthread_equal(thread_, pthread_self())) return;
    // The body has ended once `running` is false: what it wrote is written by then.
    while (shared_ && shared_->running.load()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    pthread_detach(thread_);
    joinable_ = false;
    Join();
}

bool StopRequested() { return tCurrentStop && tCurrentStop->load(); }

namespace {
thread_local int tZonesArretables = 0;
thread_local unsigned tAppelsCederOuArreter = 0;
constexpr unsigned kAppelsEntreDeuxRegards = 64;
} // namespace

ZoneArretable::ZoneArretable() { ++tZonesArretables; }
ZoneArretable::~ZoneArretable() { --tZonesArretables; }
bool DansZoneArretable() { return tZonesArretables > 0; }

void CederOuArreter() {
    Cede();
    if (tZonesArretables == 0) return;
    // An event that the yield let run was refused its memory: the computation ends as
    // one that the memory could not hold.
    if (RefusDansLeCalcul()) throw std::bad_alloc();
    // The thread's own flag costs an atomic read; the hook, a lock: it is asked
    // every few calls only.
    if (StopRequested()) throw ArretDemande{};
    if (++tAppelsCederOuArreter % kAppelsEntreDeuxRegards == 0 && UserCancelled()) throw ArretDemande{};
}

void ArreterSiDemande() {
    if (tZonesArretables > 0 && UserCancelled()) throw ArretDemande{};
}

void RegardApresDesPas() {
    thread_local unsigned regards = 0;
    if (++regards % 4 == 0) Cede();
    if (tZonesArretables == 0) return;
    if (RefusDansLeCalcul()) throw std::bad_alloc();
    if (UserCancelled()) throw ArretDemande{};
}

bool UserCancelled() {
    if (StopRequested()) return true;
    std::function<bool()> hook;
    {
        std::lock_guard<std::mutex> lock(HookMutex());
        hook = CancelHook();
    }
    return hook && hook();
}

void SetUserCancelledHook(std::function<bool()> hook) {
    std::lock_guard<std::mutex> lock(HookMutex());
    CancelHook() = std::move(hook);
}

std::uintptr_t StackLimit() {
    thread_local std::uintptr_t limite = [] {
        std::uintptr_t bas = 0;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void* adresse = nullptr;
            std::size_t taille = 0;
            if (pthread_attr_getstack(&attr, &adresse, &taille) == 0) bas = reinterpret_cast<std::uintptr_t>(adresse);
            pthread_attr_destroy(&attr);
        }
        return bas;
    }();
    return limite;
}

} // namespace platform
