/*
 * Hands one job at a time to a dedicated thread: run posts a pointer and sleeps until serve
 * reports it done, with all shared state under mutex_.
 */
#include "gstreamer/plugin_thread.h"

#include <utility>

namespace zv::gstreamer {

PluginThread::PluginThread() : thread_([this] { serve(); }) {}

PluginThread::~PluginThread() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void PluginThread::run(const std::function<void()>& job) {
    std::unique_lock lock(mutex_);
    // A pointer is enough, since run does not return before the job has ended.
    job_ = &job;
    done_ = false;
    changed_.notify_all();
    changed_.wait(lock, [this] { return done_; });
    if (failure_) {
        // Taking the exception out keeps it from being thrown again by the next run.
        std::rethrow_exception(std::exchange(failure_, nullptr));
    }
}

void PluginThread::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return job_ != nullptr || ending_; });
        // A waiting job goes before ending_, so it still runs.
        if (job_ == nullptr) {
            return;
        }
        const std::function<void()>* job = std::exchange(job_, nullptr);
        lock.unlock();
        std::exception_ptr failure;
        try {
            (*job)();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        done_ = true;
        changed_.notify_all();
    }
}

}  // namespace zv::gstreamer
