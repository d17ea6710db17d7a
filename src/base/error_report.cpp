#include "base/error_report.h"

#include <cstdio>
#include <exception>
#include <mutex>

namespace ost::base {

namespace {

std::mutex& reporterMutex() {
    static std::mutex m;
    return m;
}

ErrorReporter& reporterSlot() {
    static ErrorReporter r;
    return r;
}

thread_local bool t_reporting = false;

std::string currentExceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

ErrorReporter setErrorReporter(ErrorReporter reporter) {
    std::lock_guard lock(reporterMutex());
    return std::exchange(reporterSlot(), std::move(reporter));
}

void reportError(const EscapedError& error) noexcept {
    if (t_reporting) return;
    t_reporting = true;
    try {
        ErrorReporter reporter;
        {
            std::lock_guard lock(reporterMutex());
            reporter = reporterSlot();
        }
        if (reporter)
            reporter(error);
        else
            std::fprintf(stderr, "%s: %s\n", error.where.c_str(), error.what.c_str());
    } catch (...) {
        // The report itself failed (out of memory, a dead window): nothing more can be said.
    }
    t_reporting = false;
}

void reportCurrentException(const char* where) noexcept {
    try {
        reportError({where, currentExceptionText()});
    } catch (...) {
    }
}

}  // namespace ost::base
