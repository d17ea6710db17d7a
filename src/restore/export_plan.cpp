#include "restore/export_plan.h"

#include <algorithm>
#include <functional>

#include "app/data_module.h"
#include "base/utf.h"
#include "platform/quiet_dialogs.h"
#include "restore/operations.h"
#include "shell/settings.h"

namespace ost::restore {

namespace {

constexpr const char* kRefused = "an export changes nothing outside the registry";

// Reads pass through; every change is refused.
class ReadOnlyFiles : public platform::Files {
public:
    explicit ReadOnlyFiles(platform::Files& f) : f_(f) {}
    std::optional<std::string> read(const std::string& p) override { return f_.read(p); }
    bool write(const std::string&, const std::string&) override { return false; }
    bool append(const std::string&, const std::string&) override { return false; }
    bool createNew(const std::string&, const std::string&) override { return false; }
    bool rename(const std::string&, const std::string&) override { return false; }
    bool exists(const std::string& p) override { return f_.exists(p); }
    bool remove(const std::string&) override { return false; }
    long long size(const std::string& p) override { return f_.size(p); }
    std::vector<std::string> list(const std::string& d, const std::string& pat) override { return f_.list(d, pat); }
    bool directoryExists(const std::string& p) override { return f_.directoryExists(p); }
    bool createDirectories(const std::string&) override { return false; }
    std::optional<std::string> createTempFile() override { return std::nullopt; }
    std::string lastError() override { return kRefused; }

private:
    platform::Files& f_;
};

class SilentShell : public platform::Shell {
public:
    explicit SilentShell(platform::Shell& s) : s_(s) {}
    void changeNotify(long, unsigned) override {}
    bool systemParametersInfo(unsigned, unsigned, const std::optional<std::string>&, unsigned) override { return true; }
    std::string currentWallpaper() override { return s_.currentWallpaper(); }
    bool execute(const std::string&, const std::string&, const std::string&) override { return false; }
    void broadcastSettingChange(const std::atomic<bool>&) override {}
    bool refreshActiveDesktop() override { return true; }
    bool progmanCommand(unsigned) override { return true; }

private:
    platform::Shell& s_;
};

class SilentListView : public platform::DesktopListView {
public:
    uintptr_t handle() override { return 0; }
    intptr_t send(uintptr_t, unsigned, uintptr_t, intptr_t) override { return 0; }
};

class ReadOnlyLinks : public platform::ShellLinks {
public:
    explicit ReadOnlyLinks(platform::ShellLinks& l) : l_(l) {}
    bool read(platform::ShellLinkInfo& info) override { return l_.read(info); }
    bool setArguments(const std::string&, const std::string&) override { return false; }
    bool setShowCommand(const std::string&, int32_t) override { return false; }

private:
    platform::ShellLinks& l_;
};

class ReadOnlySecrets : public platform::Secrets {
public:
    explicit ReadOnlySecrets(platform::Secrets& s) : s_(s) {}
    bool store(const std::string&, const std::string&) override { return false; }
    bool remove(const std::string&) override { return false; }
    bool exists(const std::string& name) override { return s_.exists(name); }

private:
    platform::Secrets& s_;
};

// Everything the planning window works on.
struct Planning {
    explicit Planning(platform::Platform& real)
        : recording(real.registry), files(real.files), shell(real.shell), links(real.links), secrets(real.secrets),
          platform{recording, dialogs,       shell,      listView,   real.system, real.instance,
                   real.clock, files,        real.resources, links, real.icons,  secrets} {}
    reg::RecordingBackend recording;
    platform::QuietDialogs dialogs;
    ReadOnlyFiles files;
    SilentShell shell;
    SilentListView listView;
    ReadOnlyLinks links;
    ReadOnlySecrets secrets;
    platform::Platform platform;
};

// The planning window, created and read as the program starts, and what it
// learns: the tweak whose work runs, and the tweaks an apply pass ran.
struct Planner {
    explicit Planner(shell::TfmTweaks& w)
        : planning(w.platform), dataModule(w.dataModule), plan(planning.platform, w.functions, dataModule) {
        plan.applicationTitle = w.applicationTitle;
        plan.journal->enabled = false;  // a plan changes nothing that could be undone
        // The keys the read passes open (and so create) are no change an export means to make.
        planning.recording.reading = [this] { return plan.QVREAD; };
        planning.recording.author = [this] { return current < 0 ? current : current + authorOffset; };
        plan.tweakStarting = [this](int id) {
            current = id;
            if (id >= 0 && !plan.QVREAD && authorOffset == 0) applied.insert(id);
        };
        plan.FormCreate();
    }
    ~Planner() {
        planning.recording.reading = nullptr;
        planning.recording.author = nullptr;
    }
    // Closes the planning window and returns its plan, the program's own settings left out.
    std::vector<reg::PlannedChange> close() {
        plan.FormClose();
        auto changes = planning.recording.plan({{reg::Root::CurrentUser, shell::kSettingsPath}});
        std::erase_if(changes, [this](const reg::PlannedChange& c) { return c.author >= dropAuthorsFrom; });
        return changes;
    }

    Planning planning;
    app::TfmDataModule dataModule;
    shell::TfmTweaks plan;
    int current = -1;
    int authorOffset = 0;               // added to the identifier a change is recorded with
    int dropAuthorsFrom = 1 << 30;      // changes recorded with this author or above are left out
    std::set<int> applied;
};

bool representable(const reg::PlannedChange& c) {
    if (c.kind != reg::PlannedChange::Kind::SetValue) return true;
    const auto& v = c.value;
    auto plainText = [](const std::string& s) {
        return std::none_of(s.begin(), s.end(), [](char ch) {
            const auto u = static_cast<unsigned char>(ch);
            return u < 0x20 && ch != '\t' && ch != '\r' && ch != '\n';
        });
    };
    if (!plainText(c.name) || !plainText(c.key)) return false;
    switch (v.type) {
        case reg::DataType::String:
        case reg::DataType::ExpandString: {
            // Only text that reads back to the same bytes (one final NUL).
            const std::string text = reg::stringFromWire(v.data);
            return reg::makeString(text, v.type).data == v.data && plainText(text);
        }
        case reg::DataType::MultiString: {
            const auto parts = multiStrings(v);
            return makeMultiString(parts).data == v.data &&
                   std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return !p.empty() && plainText(p); });
        }
        case reg::DataType::Dword: return v.data.size() == 4;
        case reg::DataType::Qword: return v.data.size() == 8;
        case reg::DataType::Binary: return true;
        default: return false;
    }
}

// Fills in the captions, takes out what the formats leave out, and names it.
void finishPlan(shell::TfmTweaks& w, Planner& p, ExportPlan& out) {
    auto changes = p.close();
    const auto entries = tweakEntries(w.form, w.OSTag(), false);
    std::vector<const form::Component*> pages;  // in creation order
    for (const auto& e : entries)
        if (std::find(pages.begin(), pages.end(), e.page) == pages.end()) pages.push_back(e.page);
    auto describe = [&](int id) {
        PlannedTweak t;
        t.id = id;
        t.caption = id >= 0 ? "#" + std::to_string(id) : std::string();
        t.sectionOrder = static_cast<int>(pages.size());
        bool named = false;  // a caption of its own, not "*control*"
        for (const auto& e : entries) {
            const auto ids = identifiersOf(e);
            if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
            const std::string caption = displayName(w.form, e);
            if (named || (t.section.size() && caption.rfind('*', 0) == 0)) continue;
            t.caption = caption;
            t.section = sectionDisplayName(w, e.page);
            t.sectionOrder = static_cast<int>(std::find(pages.begin(), pages.end(), e.page) - pages.begin());
            named = caption.rfind('*', 0) != 0;
        }
        return t;
    };
    // Every name a failure line may give the tweak.
    auto namesOf = [&](int id) {
        std::vector<std::string> names{"#" + std::to_string(id)};
        for (const auto& e : entries) {
            const auto ids = identifiersOf(e);
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) names.push_back(displayName(w.form, e));
        }
        return names;
    };
    std::map<int, std::string> reasons;
    for (const auto& [id, key] : leftOutTweaks())
        if (p.applied.count(id) != 0) reasons[id] = w.lang(kOwnFile, kRestoreSection, key);
    for (const auto& c : changes)
        if (!representable(c) && reasons.count(c.author) == 0)
            reasons[c.author] = w.lang(kOwnFile, kRestoreSection, "ExportLeftOutData");
    for (const auto& [id, reason] : reasons) out.leftOut.push_back({id, describe(id).caption, reason});
    std::erase_if(changes, [&](const reg::PlannedChange& c) { return reasons.count(c.author) != 0; });
    // A tweak that is left out has not failed: what it could not do is why it is left out.
    std::erase_if(out.failures, [&](const std::string& line) {
        for (const auto& l : out.leftOut)
            for (const auto& name : namesOf(l.id))
                if (line.rfind(name + ": ", 0) == 0) return true;
        return false;
    });
    // Nor does a risky change the export does not make.
    std::erase_if(out.risky, [&](const std::string& name) {
        return std::any_of(out.leftOut.begin(), out.leftOut.end(), [&](const LeftOutTweak& l) { return l.caption == name; });
    });
    for (const auto& c : changes)
        if (out.tweaks.count(c.author) == 0) out.tweaks.emplace(c.author, describe(c.author));
    out.changes = std::move(changes);
}

void appendLines(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    for (const auto& l : lines)
        if (std::find(to.begin(), to.end(), l) == to.end()) to.push_back(l);
}

}  // namespace

Scope scopeOf(reg::Root root) {
    return root == reg::Root::CurrentUser || root == reg::Root::Users ? Scope::User : Scope::Machine;
}

const PlannedTweak& ExportPlan::tweak(int id) const {
    static const PlannedTweak none;
    auto it = tweaks.find(id);
    return it == tweaks.end() ? none : it->second;
}

const std::map<int, const char*>& leftOutTweaks() {
    static const std::map<int, const char*> kLeftOut = {
        {12, "ExportLeftOutPicture"},   // the logon background: a picture file
        {16, "ExportLeftOutLink"},      // the taskbar's Explorer shortcut: a shell link
        {48, "ExportLeftOutIcon"},      // the shortcut arrow: blank.ico beside this program, through the icon cache
        {150, "ExportLeftOutSecret"},   // automatic logon: the password is an LSA secret
    };
    return kLeftOut;
}

ExportPlan planSnapshotExport(shell::TfmTweaks& w, const std::string& snapshotPath, const AnsiCodec& codec) {
    ExportPlan out;
    {
        Planner p(w);
        SnapshotContext ctx{.w = p.plan, .codec = codec};
        // A load the snapshot would ask about changes nothing here: it is exported, and named.
        ctx.confirmRisky = [&out](const std::vector<std::string>& names) {
            out.risky = names;
            return true;
        };
        static_cast<OperationResult&>(out) = TweaksLoadFromFile(ctx, snapshotPath);
        if (!out.fileError.empty()) {
            out.errorFile = snapshotPath;
            p.close();
            return out;
        }
        finishPlan(w, p, out);
    }
    return out;
}

// The state of this machine, in two applies per mode. The program's tweaks
// delete a value only where it exists, so an apply of the state alone would
// not name the values that are absent here and must be absent on the target.
// So every check box is first applied ticked (its values then exist in the
// plan), then every entry is set back to this machine's state and applied:
// an unticked box now deletes what the first apply made, and that deletion is
// recorded even though nothing is there underneath. What the first apply wrote
// and the second did not touch again (its author still marked) is no part of
// the state and is dropped.
ExportPlan planStateExport(shell::TfmTweaks& w) {
    constexpr int kFirstApply = 100000;  // author mark of the first apply's writes
    ExportPlan out;
    Planner p(w);
    shell::TfmTweaks& plan = p.plan;
    {
        MainWindowState state(plan);
        const auto entries = tweakEntries(plan.form, plan.OSTag(), false);
        for (bool icu : {false, true}) {
            readPassIn(plan, icu);
            std::vector<int> values;
            for (const auto& e : entries) {
                values.push_back(entryValue(e));
                for (const auto& r : riskyTweaks()) {
                    if (e.control->name() != r.control || entryValue(e) != r.riskyValue) continue;
                    const std::string name = displayName(plan.form, e);
                    if (std::find(out.risky.begin(), out.risky.end(), name) == out.risky.end()) out.risky.push_back(name);
                }
            }
            p.authorOffset = kFirstApply;
            for (const auto& e : entries)
                if (e.kind == EntryKind::CheckBox) setEntryValue(e, 1);
            applyPass(plan);  // its failures do not count: only the state's own apply does
            p.authorOffset = 0;
            for (size_t i = 0; i < entries.size(); ++i) {
                setEntryValue(entries[i], values[i]);
                for (int id : identifiersOf(entries[i])) plan.Tool.at(id) = 1;
            }
            plan.IsChangeQV = true;
            p.planning.recording.recordAbsentDeletions = true;
            appendLines(out.failures, failureLines(plan, entries, applyPass(plan)));
            p.planning.recording.recordAbsentDeletions = false;
        }
        appendLines(out.failures, failureLines(plan, entries, entryFailures(entries, state.finish())));
    }
    p.dropAuthorsFrom = kFirstApply;
    finishPlan(w, p, out);
    return out;
}

std::vector<std::string> multiStrings(const reg::Value& v) {
    std::vector<std::string> out;
    std::u16string cur;
    for (size_t i = 0; i + 1 < v.data.size(); i += 2) {
        const char16_t c = static_cast<char16_t>(v.data[i] | (v.data[i + 1] << 8));
        if (c != 0) {
            cur.push_back(c);
            continue;
        }
        if (cur.empty()) break;  // the second NUL ends the list
        out.push_back(utf16ToUtf8(cur));
        cur.clear();
    }
    if (!cur.empty()) out.push_back(utf16ToUtf8(cur));
    return out;
}

reg::Value makeMultiString(const std::vector<std::string>& parts) {
    reg::Value v{reg::DataType::MultiString, {}};
    for (const auto& p : parts) {
        const auto one = reg::makeString(p, reg::DataType::MultiString).data;
        v.data.insert(v.data.end(), one.begin(), one.end());
    }
    v.data.push_back(0);
    v.data.push_back(0);
    return v;
}

std::vector<std::string> leftOutLines(const ExportPlan& plan) {
    std::vector<std::string> out;
    for (const auto& l : plan.leftOut) out.push_back(l.caption + ": " + l.reason);
    return out;
}

}  // namespace ost::restore
