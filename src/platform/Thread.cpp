#include "platform/Thread.h"

#include <mutex>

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

} // namespace

Thread::~Thread() {
    RequestStop();
    // Destroyed by its own body: the thread cannot wait for itself, it ends on its own.
    if (thread_.joinable() && thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        Wait();
}

bool Thread::Run(std::function<void()> body) {
    if (State() == Running) return false;
    Wait();
    shared_ = std::make_shared<Shared>();
    shared_->running = true;
    auto shared = shared_;
    thread_ = std::thread([shared, body = std::move(body)]() {
        tCurrentStop = &shared->stop;
        try {
            if (body) body();
        } catch (...) {
            shared->failure = std::current_exception();
        }
        tCurrentStop = nullptr;
        shared->running = false;
    });
    return true;
}

int Thread::State() const { return (shared_ && shared_->running) ? Running : NotRunning; }

void Thread::RequestStop() {
    if (shared_) shared_->stop = true;
}

bool Thread::StopRequested() const { return shared_ && shared_->stop; }

void Thread::Wait() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void Thread::Join() {
    Wait();
    if (thread_.joinable() || !shared_ || !shared_->failure) return;
    std::exception_ptr failure = std::move(shared_->failure);
    shared_->failure = nullptr;
    std::rethrow_exception(failure);
}

bool StopRequested() { return tCurrentStop && tCurrentStop->load(); }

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

} // namespace platform

