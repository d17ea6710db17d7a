#include "restore/snapshot.h"

#include <algorithm>
#include <optional>

#include "restore/operations.h"

namespace ost::restore {

namespace {

struct Pass {
    bool icu;
    const char* section;
};
constexpr Pass kPasses[] = {{false, kSectionAllUsers}, {true, kSectionCurrentUser}};

std::string text(SnapshotContext& ctx, const char* key, const std::string& path, const std::string& p2 = {}) {
    return fillIn(ctx.w.lang(kOwnFile, kRestoreSection, key), path, p2);
}

void log(SnapshotContext& ctx, const std::string& line, int kind) {
    if (ctx.log) ctx.log(line, kind);
}

std::string systemReason(platform::Files& files, const char* fallback) {
    std::string reason = files.lastError();
    return reason.empty() ? fallback : reason;
}

// Whether the file holds what only a snapshot holds: a section of one of the
// modes with the value key of a tweak entry (of any Windows version, so a
// snapshot of another edition is still one).
bool isSnapshot(const IniFile& ini, const form::Form& form) {
    const auto entries = tweakEntries(form, "", false);
    for (const Pass& pass : kPasses)
        for (const auto& e : entries)
            if (ini.read(pass.section, e.control->name() + "_Value")) return true;
    return false;
}

// The snapshot at `path`, or nullopt with the reason in `why`: a file that
// cannot be read, one too large for a snapshot (never read whole), and a
// damaged or foreign one.
std::optional<IniFile> readSnapshot(SnapshotContext& ctx, const std::string& path, std::string& why) {
    platform::Files& files = ctx.w.platform.files;
    const std::string limit = std::to_string(kMaxSnapshotBytes >> 20);
    auto tooLarge = [&](long long size) {
        return fillIn(ctx.w.lang(kOwnFile, kRestoreSection, "TweaksFileTooLarge"),
                      std::to_string((size + (1 << 20) - 1) >> 20), limit);
    };
    if (const long long size = files.size(path); size > kMaxSnapshotBytes) {
        why = tooLarge(size);
        return std::nullopt;
    }
    auto bytes = files.read(path);
    if (!bytes) {
        why = systemReason(files, "the file cannot be read");
        return std::nullopt;
    }
    if (static_cast<long long>(bytes->size()) > kMaxSnapshotBytes) {  // it grew since
        why = tooLarge(static_cast<long long>(bytes->size()));
        return std::nullopt;
    }
    IniFile ini(ctx.codec);
    ini.parse(*bytes);
    if (!isSnapshot(ini, ctx.w.form)) {
        why = ctx.w.lang(kOwnFile, kRestoreSection, "TweaksFileForeign");
        return std::nullopt;
    }
    return ini;
}

void appendFailures(std::vector<std::string>& to, const std::vector<std::string>& lines) {
    for (const auto& l : lines)
        if (std::find(to.begin(), to.end(), l) == to.end()) to.push_back(l);
}

}  // namespace

const std::vector<RiskyTweak>& riskyTweaks() {
    static const std::vector<RiskyTweak> risky = {{"qvTweakEnableLUA", 0}, {"qvTweakAutoAdminLogon", 1}};
    return risky;
}

OperationResult TweaksSaveToFile(SnapshotContext& ctx, const std::string& path) {
    shell::TfmTweaks& w = ctx.w;
    platform::Files& files = w.platform.files;
    OperationResult result;
    log(ctx, text(ctx, "TweaksSaving", path), kLogStart);

    IniFile ini(ctx.codec);
    if (files.exists(path)) {
        auto bytes = files.read(path);
        if (!bytes) {
            result.fileError = systemReason(files, "the file cannot be read");
            log(ctx, text(ctx, "TweaksSavingFailed", path, result.fileError), kLogFailed);
            return result;
        }
        ini.parse(*bytes);
    }

    const auto entries = tweakEntries(w.form, w.OSTag(), false);
    {
        MainWindowState state(w);
        for (const Pass& pass : kPasses) {
            const auto readFailures = readPassIn(w, pass.icu);
            appendFailures(result.failures, failureLines(w, entries, entryFailures(entries, readFailures)));
            for (const auto& e : entries) {
                const std::string& name = e.control->name();
                ini.write(pass.section, name + "_Name", displayName(w.form, e));
                ini.write(pass.section, name + "_Section", sectionDisplayName(w, e.page));
                ini.write(pass.section, name + "_Value", std::to_string(entryValue(e)));
            }
        }
        appendFailures(result.failures, failureLines(w, entries, entryFailures(entries, state.finish())));
    }

    if (!files.exists(path) || ini.modified()) {
        if (!files.writeAtomic(path, ini.bytes())) {
            result.fileError = systemReason(files, "the file cannot be written");
            log(ctx, text(ctx, "TweaksSavingFailed", path, result.fileError), kLogFailed);
            return result;
        }
    }
    if (result.failures.empty())
        log(ctx, text(ctx, "TweaksSavingOK", path), kLogDone);
    else
        log(ctx, text(ctx, "TweaksSavingIncomplete", path, joinLines(result.failures)), kLogFailed);
    return result;
}

OperationResult TweaksLoadFromFile(SnapshotContext& ctx, const std::string& path) {
    shell::TfmTweaks& w = ctx.w;
    OperationResult result;
    log(ctx, text(ctx, "TweaksLoadingFromFile", path), kLogStart);

    // Refused before anything is read from the registry or written to it.
    auto snapshot = readSnapshot(ctx, path, result.fileError);
    if (!snapshot) {
        log(ctx, text(ctx, "TweaksLoadingFailed", path, result.fileError), kLogFailed);
        return result;
    }
    const IniFile& ini = *snapshot;

    const auto entries = tweakEntries(w.form, w.OSTag(), false);
    MainWindowState state(w);

    // Ask before anything is written when the file would turn off UAC or turn on automatic logon.
    std::vector<std::string> risky;
    for (const Pass& pass : kPasses) {
        if (!ini.sectionExists(pass.section)) continue;
        bool read = false;
        for (const auto& e : entries) {
            for (const auto& r : riskyTweaks()) {
                if (e.control->name() != r.control) continue;
                const auto value = ini.read(pass.section, e.control->name() + "_Value");
                if (!value || (ini.readInteger(pass.section, e.control->name() + "_Value", 0) != 0) != (r.riskyValue != 0))
                    continue;
                if (!read) {
                    readPassIn(w, pass.icu);
                    read = true;
                }
                if (entryValue(e) == r.riskyValue) continue;  // already so: nothing changes
                const std::string name = displayName(w.form, e);
                if (std::find(risky.begin(), risky.end(), name) == risky.end()) risky.push_back(name);
            }
        }
    }
    if (!risky.empty() && !(ctx.confirmRisky && ctx.confirmRisky(risky))) {
        result.cancelled = true;
        state.finish();
        log(ctx, text(ctx, "TweaksLoadingCancelled", path), kLogPhase);
        return result;
    }

    shell::JournalRecorder::Session journal(*w.journal, "load", state.userMode());
    for (const Pass& pass : kPasses) {
        if (!ini.sectionExists(pass.section)) continue;
        readPassIn(w, pass.icu);  // compare with this mode's own state
        for (const auto& e : entries) {
            const std::string key = e.control->name() + "_Value";
            if (!ini.read(pass.section, key)) continue;
            setEntryValue(e, ini.readInteger(pass.section, key, 0));
        }
        appendFailures(result.failures, failureLines(w, entries, applyPass(w)));
    }
    if (!journal.end()) result.failures.push_back(w.lang(kOwnFile, "Journal", "NotWritten") + " " + w.journal->lastError);
    appendFailures(result.failures, failureLines(w, entries, entryFailures(entries, state.finish())));

    if (result.failures.empty())
        log(ctx, text(ctx, "TweaksLoadingFromFileOK", path), kLogDone);
    else
        log(ctx, text(ctx, "TweaksLoadingIncomplete", path, joinLines(result.failures)), kLogFailed);
    return result;
}

// ---- Unattended ----

namespace {
SnapshotContext unattendedContext(shell::TfmTweaks& w, const UnattendedOptions& o, std::vector<std::string>& log) {
    SnapshotContext ctx{.w = w, .codec = o.codec};
    ctx.log = [&log, &o](const std::string& line, int) {
        log.push_back(line);
        if (o.log) o.log(line);
    };
    ctx.confirmRisky = [&w, &o](const std::vector<std::string>& names) {
        if (o.quiet) return o.force;
        std::string list;
        for (const auto& n : names) list += "\n\u2022 " + n;
        const auto a = w.platform.dialogs.messageBox(fillIn(w.lang(kOwnFile, kRestoreSection, "TweaksLoadRiskySure"), list),
                                                     w.lang(kCommonFile, "Common", "Confirmation"),
                                                     platform::Buttons::YesNo, platform::Icon::Warning);
        return a == platform::Answer::Yes;
    };
    return ctx;
}

std::vector<std::string> failuresOf(const OperationResult& r, const std::string& path, shell::TfmTweaks& w) {
    std::vector<std::string> out;
    if (!r.fileError.empty()) out.push_back(path + ": " + r.fileError);
    if (r.cancelled) out.push_back(fillIn(w.lang(kOwnFile, kRestoreSection, "TweaksLoadingCancelled"), path));
    out.insert(out.end(), r.failures.begin(), r.failures.end());
    return out;
}
}  // namespace

std::vector<std::string> saveSnapshotUnattended(shell::TfmTweaks& w, const std::string& path,
                                                const UnattendedOptions& options) {
    std::vector<std::string> log;
    SnapshotContext ctx = unattendedContext(w, options, log);
    return failuresOf(TweaksSaveToFile(ctx, path), path, w);
}

std::vector<std::string> loadSnapshotUnattended(shell::TfmTweaks& w, const std::string& path,
                                                const UnattendedOptions& options) {
    std::vector<std::string> log;
    SnapshotContext ctx = unattendedContext(w, options, log);
    return failuresOf(TweaksLoadFromFile(ctx, path), path, w);
}

}  // namespace ost::restore
