// Undo of an apply and the drift check, both from the undo journal
// (shell/journal.h).
//
// Undo writes back what the journal recorded, and nothing else: values get
// their prior type and bytes or are deleted again, key trees the apply deleted
// are made again with their values, shortcut fields and files get their prior
// contents. Keys the apply created go last, deepest first, and each only while
// it is empty: a value another program or a policy put into one since stays,
// and the key with it. A value that holds something else now than the apply
// left there (the drift check's comparison) belongs to whoever changed it: it
// is kept and reported unless the caller agrees to overwrite it. A password
// cannot come back (the journal never holds one): where one existed before,
// the result says it must be entered again. The undo is itself journaled
// (kind "undo"), so it can be undone too; a read pass follows, so the window
// shows the registry again.
//
// The drift check compares what the last applies left in the registry with
// what it holds now and lists each tweak's value that something else changed
// since; re-applying writes the applied state back (journaled as "reapply").
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/main_window.h"

namespace ost::restore {

struct Drift {
    int tweak = -1;
    reg::Root root = reg::Root::CurrentUser;
    std::string key, name;  // name unused for a key
    bool isKey = false;
    shell::RegState now, applied;
};

struct UndoResult {
    tweaks::FailureList failures;    // one per write that failed
    std::vector<std::string> notes;  // worth saying: a password to enter again, a key that stays
    std::vector<Drift> kept;         // values changed since the apply, left as they are
    std::string journalError;        // the undo's own journal could not be written
    bool ok() const { return failures.empty() && journalError.empty(); }
};

// Asked with the values of the entry that were changed since it was applied
// (only when there are any); true overwrites them with their prior state too,
// false (or no function) keeps them.
using OverwriteChanged = std::function<bool(const std::vector<Drift>& changed)>;
UndoResult undoApply(shell::TfmTweaks& w, const shell::JournalEntry& entry, const OverwriteChanged& overwrite = {});
// The user's answer to that question (a Yes/No box listing the values; No keeps them).
bool askOverwriteChanged(shell::TfmTweaks& w, const std::vector<Drift>& changed);

// The drifted places of the newest `applies` journal entries (newest first in
// `entries`); where several wrote one place, the newest counts.
std::vector<Drift> findDrift(shell::TfmTweaks& w, const std::vector<shell::JournalEntry>& entries, size_t applies = 10);
// Writes the applied state of each drift back, then runs a read pass.
UndoResult reapplyDrift(shell::TfmTweaks& w, const std::vector<Drift>& chosen);

// A tweak's name as the restore list shows it; "#id" where it has none.
std::string tweakCaption(shell::TfmTweaks& w, int id);
// One line per failure: "tweak - ROOT\key [value]: reason".
std::vector<std::string> undoFailureLines(shell::TfmTweaks& w, const tweaks::FailureList& failures);
// "ROOT\key [name]" of a drift.
std::string driftPlace(const Drift& d);
// "tweak - ROOT\key [name]: now X, applied Y", as the drift lists say it.
std::string driftLine(shell::TfmTweaks& w, const Drift& d);

}  // namespace ost::restore
