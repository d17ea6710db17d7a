// The tweak snapshot file (".qvtweaks"): the state of every tweak entry that
// fits the OS tag, as read in the all-users mode (section "AllUsers") and in the
// current-user mode (section "CurrentUser"), three keys per entry in control
// order: name + "_Name", "_Section", "_Value".
//
// Both operations work through the main window and leave it as they found it
// (program mode, empty change set, controls showing the user's own mode),
// whatever fails inside. They report through a log callback and return what
// failed; the restore window's buttons and the unattended command line share
// them.
//
// Save: one read pass per mode, then the whole file is written with our INI
// editor and replaces the old one in one step (a failure leaves the old file): keys that exist are rewritten in place, new keys go to the end
// of their section, every other line stays. A file that exists but cannot be
// read is left alone (its foreign lines would be lost).
// Load: a file larger than kMaxSnapshotBytes, and one that holds no section
// "AllUsers" or "CurrentUser" with the value key of a tweak entry (a damaged or
// foreign file), is refused with a reason (fileError) before anything is
// written. Then per mode, a read pass in that mode first (so the file's values are
// compared with that mode's real state), then the file's values are set as the
// user's changes and the apply pass writes exactly the differences. Before
// anything is written, a load that would turn User Account Control off or
// automatic logon on names those tweaks to `confirmRisky`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "restore/ini_file.h"
#include "shell/main_window.h"

namespace ost::restore {

struct SnapshotContext {
    shell::TfmTweaks& w;
    AnsiCodec codec = latin1Codec();
    // A log line of the given kind (LogKind).
    std::function<void(const std::string& text, int kind)> log = nullptr;
    // The display names of the risky changes; true lets the load go on. Unset: refused.
    std::function<bool(const std::vector<std::string>& names)> confirmRisky = nullptr;
};

struct OperationResult {
    bool cancelled = false;             // the confirmation was declined: nothing written
    std::string fileError;              // the file could not be read or written: the system's reason
    std::vector<std::string> failures;  // one line per failed tweak: "name: reason"
    bool ok() const { return !cancelled && fileError.empty() && failures.empty(); }
};

// Far more than any snapshot (one of every tweak in both modes is about 100 KB).
constexpr long long kMaxSnapshotBytes = 4LL << 20;

constexpr const char* kSectionAllUsers = "AllUsers";
constexpr const char* kSectionCurrentUser = "CurrentUser";

OperationResult TweaksSaveToFile(SnapshotContext& ctx, const std::string& path);
OperationResult TweaksLoadFromFile(SnapshotContext& ctx, const std::string& path);

// The risky controls: their check box and the value that makes the change risky.
struct RiskyTweak {
    const char* control;
    int riskyValue;
};
// qvTweakEnableLUA going to 0 (EnableLUA = 0: UAC off), qvTweakAutoAdminLogon going to 1.
const std::vector<RiskyTweak>& riskyTweaks();

// ---- Unattended use (command line) ----

struct UnattendedOptions {
    bool quiet = false;  // no message box at all
    bool force = false;  // with quiet: a load that needs the confirmation goes on
    AnsiCodec codec = latin1Codec();
    std::function<void(const std::string& line)> log;  // every log line, as text
};
// Saves a snapshot of this machine to `path`; returns the failures (empty = success).
std::vector<std::string> saveSnapshotUnattended(shell::TfmTweaks& w, const std::string& path,
                                                const UnattendedOptions& options);
// Loads `path` into this machine; returns the failures (empty = success). A load
// that needs the confirmation and is not confirmed fails with one line saying so.
std::vector<std::string> loadSnapshotUnattended(shell::TfmTweaks& w, const std::string& path,
                                                const UnattendedOptions& options);

}  // namespace ost::restore
