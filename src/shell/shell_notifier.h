// The shell's settings broadcasts, sent from a worker thread of their own.
//
// Telling every top-level window that settings changed waits for each window
// in turn (a slow one up to a timeout), so one broadcast can take seconds and
// emptying the icon cache sends three. Like Windows' own settings pages, the
// program sends them from a worker: the window's thread queues the work and
// goes on answering its messages.
//
// Jobs run one after another in the order they were queued, so broadcasts
// keep their order, and so do the registry writes between them that they
// announce. Each job runs behind the error barrier (base/error_report.h): one
// that throws is reported and the next one still runs.
//
// Closing: finish() waits for the queued jobs up to a bound. Past it, the jobs
// are asked to stop: a broadcast then ends before its next window, while the
// registry writes still run, so a value nudged for a broadcast is always put
// back. The worker is joined either way.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ost::shell {

class ShellNotifier {
public:
    // A job gets the stop request to hand on to the broadcasts it sends.
    using Job = std::function<void(const std::atomic<bool>& stop)>;
    static constexpr std::chrono::milliseconds kExitBound{5000};

    ShellNotifier() = default;
    ~ShellNotifier() { finish(kExitBound); }
    ShellNotifier(const ShellNotifier&) = delete;
    ShellNotifier& operator=(const ShellNotifier&) = delete;

    // Queues a job; the worker starts with the first.
    void post(Job job);
    // Waits until every job queued so far has run.
    void wait();
    // Waits up to `bound` for the queued jobs, then asks them to stop and joins
    // the worker. True when they all ran without being asked to stop.
    bool finish(std::chrono::milliseconds bound);
    // The worker's thread (a default id before the first job).
    std::thread::id workerId() const;

private:
    void run();
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    bool running_ = false;  // a job is running
    bool closing_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace ost::shell
