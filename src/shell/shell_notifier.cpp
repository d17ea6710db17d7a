#include "shell/shell_notifier.h"

#include "base/error_report.h"

namespace ost::shell {

void ShellNotifier::post(Job job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) {
        closing_ = false;
        stop_ = false;
        thread_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void ShellNotifier::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // closing, and nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        base::guarded("settings broadcast", [&] { job(stop_); });
        job = nullptr;  // what it holds goes on this thread, outside the lock
        lock.lock();
        running_ = false;
        changed_.notify_all();
    }
}

void ShellNotifier::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

bool ShellNotifier::finish(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) return true;
    const bool done = changed_.wait_for(lock, bound, [this] { return jobs_.empty() && !running_; });
    if (!done) stop_ = true;
    closing_ = true;
    changed_.notify_all();
    lock.unlock();
    thread_.join();
    return done;
}

std::thread::id ShellNotifier::workerId() const {
    std::lock_guard lock(mutex_);
    return thread_.get_id();
}

}  // namespace ost::shell
