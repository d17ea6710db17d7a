// The program's error report: where an exception ends up that no step caught.
//
// A failure that a step expects is handled by that step (a tweak that cannot be
// written is listed, a file that cannot be read is refused). Anything else that
// is thrown must still never leave a window procedure, where it would unwind
// through the system's own frames, nor a thread's entry, where it would end the
// process. Each of those entries runs its work through guarded(): what escapes
// is reported here and the program goes on.
//
// The reporter is set once by the program (the window program shows a message
// box owned by its main window); any thread may report. Without one, the report
// is written to the standard error stream.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace ost::base {

struct EscapedError {
    std::string where;  // the procedure or worker the exception escaped from
    std::string what;   // its own message
    bool operator==(const EscapedError&) const = default;
};

using ErrorReporter = std::function<void(const EscapedError&)>;

// Sets the reporter and returns the one it replaces (empty: standard error).
ErrorReporter setErrorReporter(ErrorReporter reporter);

// Hands the report to the reporter. Never throws. A report made on a thread that
// is already reporting (a handler failing again while the first report's message
// box is up) is dropped, so one fault gives one report, not a cascade.
void reportError(const EscapedError& error) noexcept;

// Call inside a catch block: reports the exception being handled.
void reportCurrentException(const char* where) noexcept;

// Runs `body`; an exception it lets out is reported. False when it threw.
template <class Body>
bool guarded(const char* where, Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        reportCurrentException(where);
        return false;
    }
}

}  // namespace ost::base
