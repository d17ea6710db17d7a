// The program's error report and the shell notifier's worker: what escapes a
// procedure or a thread's entry is reported once and the program goes on; the
// settings broadcasts leave the window's thread, in order, and stop at exit.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/error_report.h"
#include "fakes/fakes.h"
#include "registry/registry.h"
#include "shell/shell_notifier.h"

using namespace ost;
using base::EscapedError;

namespace {

TEST(ErrorReport, WhatEscapesIsReportedWithItsMessageAndGoesNoFurther) {
    struct Case {
        const char* name;
        void (*thrower)();
        std::string what;
    };
    const Case cases[] = {
        {"runtime error", [] { throw std::runtime_error("the disk is full"); }, "the disk is full"},
        {"registry error", [] { throw reg::RegistryError("Access is denied. (5)", 5); }, "Access is denied. (5)"},
        {"out of memory", [] { throw std::bad_alloc(); }, std::bad_alloc().what()},
        {"not an exception class", [] { throw 42; }, "unknown exception"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        fakes::RecordedErrors errors;
        EXPECT_FALSE(base::guarded("window", tc.thrower));
        EXPECT_EQ(errors.list(), (std::vector<EscapedError>{{"window", tc.what}}));
    }
    fakes::RecordedErrors errors;
    EXPECT_TRUE(base::guarded("window", [] {}));
    EXPECT_TRUE(errors.list().empty());
}

TEST(ErrorReport, AFailureUnderTheReportIsDroppedAndAFailingReporterStaysInside) {
    // A handler that fails again while the first report is up (its message box
    // runs a message loop) gives no second report on that thread; another
    // thread's report still comes through.
    std::vector<EscapedError> seen;
    auto previous = base::setErrorReporter([&](const EscapedError& e) {
        seen.push_back(e);
        if (e.where != "click") return;
        base::guarded("paint", [] { throw std::runtime_error("again"); });
        std::thread([] { base::reportError({"worker", "elsewhere"}); }).join();
    });
    base::guarded("click", [] { throw std::runtime_error("first"); });
    EXPECT_EQ(seen, (std::vector<EscapedError>{{"click", "first"}, {"worker", "elsewhere"}}));
    // The next fault is reported again.
    base::guarded("click", [] { throw std::runtime_error("second"); });
    EXPECT_EQ(seen.size(), 4u);

    base::setErrorReporter([](const EscapedError&) { throw std::runtime_error("no window to show it in"); });
    EXPECT_FALSE(base::guarded("click", [] { throw std::runtime_error("lost"); }));
    base::setErrorReporter(std::move(previous));
}

TEST(ShellNotifier, RunsJobsInOrderOnItsOwnThreadAndGoesOnAfterOneThatThrows) {
    fakes::RecordedErrors errors;
    std::mutex m;
    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
    shell::ShellNotifier notifier;
    auto job = [&](const std::string& name) {
        return [&, name](const std::atomic<bool>&) {
            std::lock_guard lock(m);
            ran.push_back(name);
            threads.push_back(std::this_thread::get_id());
        };
    };
    notifier.post(job("nudge"));
    notifier.post([](const std::atomic<bool>&) { throw reg::RegistryError("Access is denied. (5)", 5); });
    notifier.post(job("put back"));
    notifier.post(job("refresh"));
    notifier.wait();
    EXPECT_EQ(ran, (std::vector<std::string>{"nudge", "put back", "refresh"}));
    for (auto id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, notifier.workerId());
    }
    EXPECT_EQ(errors.list(), (std::vector<EscapedError>{{"settings broadcast", "Access is denied. (5)"}}));
    EXPECT_TRUE(notifier.finish(shell::ShellNotifier::kExitBound));
}

TEST(ShellNotifier, AtExitAJobPastTheBoundIsAskedToStopAndTheQueuedOnesStillRun) {
    std::mutex m;
    std::condition_variable changed;
    bool started = false;
    bool stopSeen = false, laterRan = false, laterStopped = false;
    shell::ShellNotifier notifier;
    // A broadcast to windows that never answer, until it is asked to stop (bounded
    // so that a notifier that never asks fails the test instead of hanging it).
    notifier.post([&](const std::atomic<bool>& stop) {
        {
            std::lock_guard lock(m);
            started = true;
        }
        changed.notify_all();
        for (int i = 0; i < 1000 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stopSeen = stop;
    });
    // The put-back of a nudged value: it runs although the broadcasts are stopped.
    notifier.post([&](const std::atomic<bool>& stop) {
        laterRan = true;
        laterStopped = stop;
    });
    {
        std::unique_lock lock(m);
        changed.wait(lock, [&] { return started; });
    }
    EXPECT_FALSE(notifier.finish(std::chrono::milliseconds(20)));
    EXPECT_TRUE(stopSeen);
    EXPECT_TRUE(laterRan);
    EXPECT_TRUE(laterStopped);
    // Finished once; going away finishes nothing more.
    EXPECT_TRUE(notifier.finish(std::chrono::milliseconds(0)));
}

}  // namespace
