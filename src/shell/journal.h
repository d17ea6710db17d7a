// The undo journal: before an apply changes anything, the prior state of every
// registry value and key, shortcut field, file and password it touches.
//
// JournalRecorder sits between the main window's tweak registry object (and
// the files, shortcuts and secrets the code tweaks use) and the real ones.
// While a session is open and no read pass runs, it captures the state of each
// place right before its first change in the session: a value's presence, type
// and raw bytes; each key created (it was absent) or a key tree deleted (every key
// and value under it); a shortcut's arguments and show command; a file's bytes
// or absence; whether a password secret existed. The automatic-logon password
// itself is never captured: its LSA secret and its clear registry value
// ("DefaultPassword" under a "Winlogon" key) are kept as present or absent only.
// When the outermost session ends, the state each place was left in ("after")
// is read too, and the whole entry is written as one journal file.
//
// Journal files (one per apply) live in the folder given to JournalStore and
// are written in one step (temporary file, flushed, renamed over). A file that
// is not a complete journal of this program (a foreign header, a line that does
// not parse, a missing or wrong end line) is refused when read: it is reported
// and never applied.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/platform.h"
#include "registry/registry.h"

namespace ost::shell {

// What one place held: absent, or present with its data.
struct RegState {
    bool present = false;
    reg::Value value;  // when present (type and raw bytes)
    bool operator==(const RegState&) const = default;
};

struct JournalRecord {
    enum class Kind { Value, Key, SecretValue, Link, File, Secret };
    Kind kind = Kind::Value;
    int tweak = -1;  // the identifier whose work changed it; -1 when none was at work
    reg::Root root = reg::Root::CurrentUser;
    std::string key;   // Value, Key, SecretValue: key path below the root, no leading backslash
    std::string name;  // Value, SecretValue: value name; Link, File: the file; Secret: the secret's name
    // Value: before and after. Key, SecretValue, File, Secret: before.present / after.present
    // (File keeps its bytes in value.data). Link: arguments as a string value, show command below.
    RegState before, after;
    int32_t showBefore = 0, showAfter = 0;  // Link
};

struct JournalEntry {
    uint64_t number = 0;  // order of the applies (file name); newest is highest
    std::string time;     // local time of the apply
    bool icu = false;     // the program mode it started in
    std::string kind;     // "apply", "reset", "load", "undo", "reapply"
    std::vector<int> tweaks;
    std::vector<JournalRecord> records;
    std::string file;  // where it was read from
    // Left by an apply that never ended (a crash): its records are the prior
    // states written ahead of the writes, and what came after is unknown.
    bool interrupted = false;
};

// The journal text of an entry, and the entry of a text. parseJournal returns
// nullopt (with the reason) for anything but a complete journal.
std::string journalText(const JournalEntry& e);
std::optional<JournalEntry> parseJournal(const std::string& text, std::string* why = nullptr);

// A journal being written: its head, then one line per record appended as the
// record is taken, each with its own check. Parsing keeps every whole line and
// drops a last line cut short; the entry is marked interrupted.
std::string pendingJournalHead(const JournalEntry& e);
std::string pendingJournalLine(const JournalRecord& r);
std::string pendingTweaksLine(const std::vector<int>& tweaks);
std::optional<JournalEntry> parsePendingJournal(const std::string& text, std::string* why = nullptr);

// The folder of journal files.
class JournalStore {
public:
    JournalStore(platform::Files& files, std::string folder) : files_(files), folder_(std::move(folder)) {}
    const std::string& folder() const { return folder_; }
    // Starts the file of an entry being recorded (its number and file are set);
    // appendLine adds a line to it, on disk when it returns true.
    bool start(JournalEntry& e);
    bool appendLine(const JournalEntry& e, const std::string& line);
    // Writes the complete entry in one step: as the next file, or in place of
    // the file start() began (which then goes); false with lastError.
    bool add(JournalEntry& e);
    struct Listing {
        std::vector<JournalEntry> entries;  // newest first
        std::vector<std::string> refused;   // "file: reason" for files that are no complete journal
    };
    Listing list();
    std::string lastError;
    // Older files beyond this many are removed when a new one is added.
    size_t keep = 50;

private:
    struct Found {
        std::string path;
        bool pending = false;
    };
    std::map<uint64_t, Found> found();
    std::string fileOf(uint64_t number, bool pending) const;
    // Takes the next free number for e and creates its file in progress (with
    // the entry's head) where no file of that number exists; sets number and file.
    bool claim(JournalEntry& e);
    platform::Files& files_;
    std::string folder_;
};

// The journal folder under the user's local application data.
std::string journalFolder(platform::System& system);

class JournalRecorder {
public:
    // registry: the backend below the journal when it is not real.registry (a cache of keys).
    explicit JournalRecorder(platform::Platform& real, reg::Backend* registry = nullptr);
    ~JournalRecorder();
    JournalRecorder(const JournalRecorder&) = delete;
    JournalRecorder& operator=(const JournalRecorder&) = delete;

    // The platform to work through: registry, files, shortcuts and secrets journaled,
    // everything else the real one.
    platform::Platform& platform();

    // True while a read pass runs (nothing is captured then).
    std::function<bool()> reading;
    // The identifier at work now, or -1.
    std::function<int()> currentTweak;
    // Where entries go; unset, or when off, sessions capture nothing.
    std::unique_ptr<JournalStore> store;
    bool enabled = true;

    // Opens a session (sessions nest: the outermost one makes the entry);
    // `tweaks` are added to the entry's list.
    void begin(const std::string& kind, bool icu, const std::vector<int>& tweaks = {});
    void addTweaks(const std::vector<int>& tweaks);
    // Closes a session; the outermost one writes the entry when it holds any
    // record. Returns false when the file could not be written (lastError says why).
    bool end();
    bool active() const { return depth_ > 0; }
    std::string lastError;
    // The entry being recorded (tests).
    const JournalEntry& current() const { return entry_; }

    // One session for the life of a scope.
    class Session {
    public:
        Session(JournalRecorder& r, const std::string& kind, bool icu, const std::vector<int>& tweaks = {}) : r_(r) {
            r_.begin(kind, icu, tweaks);
        }
        ~Session() {
            if (!ended_) r_.end();
        }
        // Ends now; false when the journal could not be written.
        bool end() {
            ended_ = true;
            return r_.end();
        }
        Session(const Session&) = delete;
        Session& operator=(const Session&) = delete;

    private:
        JournalRecorder& r_;
        bool ended_ = false;
    };

    // ---- capture (used by the journaled facilities) ----
    bool capturing() const;
    void captureValue(reg::Root root, const std::string& key, const std::string& name, const std::optional<reg::Value>& v);
    void captureKeyAbsent(reg::Root root, const std::string& key);
    void captureKeyPresent(reg::Root root, const std::string& key);
    void captureLink(const std::string& file);
    void captureFile(const std::string& path);
    void captureSecret(const std::string& name);

    struct Parts;

private:
    using SeenKey = std::tuple<int, std::string, std::string, std::string>;
    // Takes a record: on disk in the file being written before it returns (the
    // write it guards comes after), or throws and the write does not happen.
    void keep(JournalRecord r, const SeenKey& key);
    bool seen(const SeenKey& key) const { return seen_.count(key) != 0; }
    void captureKey(reg::Root root, const std::string& key, bool present);
    void finishAfterStates();
    bool started_ = false;  // the file of the entry is begun
    std::unique_ptr<Parts> parts_;
    int depth_ = 0;
    JournalEntry entry_;
    std::set<SeenKey> seen_;
};

// Whether a registry value holds the automatic-logon password in clear.
bool isPasswordValue(const std::string& key, const std::string& name);

// A value as the drift list and undo list show it ("(absent)" given by the caller).
std::string valueText(const RegState& s, const std::string& absentText);

}  // namespace ost::shell
