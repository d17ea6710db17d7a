// What the restore manager's operations share: passes in one program mode, the
// values of tweak entries, the names of failed tweaks, and the guard that gives
// the main window back its state whatever happens.
//
// The operations work only through the main window: its controls, its change
// set and its dispatcher. Reset also removes registry values through the main
// window's registry object where Windows' default is "no value".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "restore/tweak_entries.h"
#include "shell/main_window.h"

namespace ost::restore {

// Log kinds and their icons in the log.
enum LogKind : int {
    kLogDone = 1,      // an operation or phase completed (icon 2)
    kLogStart = 2,     // an operation starts (icon 5)
    kLogPhase = 3,     // a phase starts; an entry found at its default (icon 9)
    kLogRestored = 4,  // one tweak restored (icon 4)
    kLogFailed = 5,    // something failed (icon 3)
};
int logIcon(int kind);

constexpr const char* kOwnFile = "Ostrelle.lng";
constexpr const char* kRestoreSection = "RestoreTweaks";
constexpr const char* kCommonFile = "Quorvane_Common.lng";

// Replaces every "%1" (and "%2") in any letter case.
std::string fillIn(std::string text, const std::string& p1, const std::string& p2 = {});

// Keeps the main window's state across an operation. finish() (run by the
// destructor when not called) sets the program mode back to the user's,
// runs the closing read pass (which clears the change set, QVREAD and
// IsChangeQV) and stores the user's mode in the settings again; it returns the
// failures of that pass.
class MainWindowState {
public:
    explicit MainWindowState(shell::TfmTweaks& w);
    ~MainWindowState();
    MainWindowState(const MainWindowState&) = delete;
    MainWindowState& operator=(const MainWindowState&) = delete;
    tweaks::FailureList finish();
    bool userMode() const { return icu_; }

private:
    shell::TfmTweaks& w_;
    bool icu_;
    bool done_ = false;
};

// A read pass in the given mode; returns its failures.
tweaks::FailureList readPassIn(shell::TfmTweaks& w, bool icu);
// The apply pass over what is marked, in the mode set now; clears the change set
// and IsChangeQV afterwards and returns the failures. A failure that breaks
// the pass off counts for every marked identifier.
tweaks::FailureList applyPass(shell::TfmTweaks& w);

// The display name of a section page (GetSectionByName): the language text of
// "Quorvane_Main.lng", section "Quorvane Utils", under the page's key; "" for any other component.
std::string sectionDisplayName(shell::TfmTweaks& w, const form::Component* page);

// Identifiers an entry's control marks.
std::vector<int> identifiersOf(const TweakEntry& e);
// The entry's value as the file keeps it: 1/0, the item index, the position.
int entryValue(const TweakEntry& e);
// Sets the value as the user would: a changed value runs the change tracking of
// the main window. Returns whether the control changed.
bool setEntryValue(const TweakEntry& e, int value);
// Shows the value as a read pass would: the tweak is not entered into the
// change set, so no apply pass writes it.
void showEntryValue(shell::TfmTweaks& w, const TweakEntry& e, int value);

// The failures that touch a value of these entries (by control or by
// identifier), and those of a pass that broke off (no identifier). A read
// failure of a tweak that is no entry (the logon picture's preview, say)
// leaves every saved or loaded value as it is.
tweaks::FailureList entryFailures(const std::vector<TweakEntry>& entries, const tweaks::FailureList& failures);

// Names the failed tweaks, one line each ("name: reason"), in the order of the
// failures; the same tweak once. `entries` give the display names.
std::vector<std::string> failureLines(shell::TfmTweaks& w, const std::vector<TweakEntry>& entries,
                                      const tweaks::FailureList& failures);
std::string joinLines(const std::vector<std::string>& lines, const std::string& separator = "; ");

}  // namespace ost::restore
