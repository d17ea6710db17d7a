#include "app/unattended.h"

#include <algorithm>

#include "platform/quiet_dialogs.h"
#include "restore/operations.h"
#include "restore/policy_export.h"
#include "restore/reg_export.h"
#include "restore/snapshot.h"
#include "restore/undo.h"
#include "shell/main_window.h"

namespace ost::app {

namespace {

constexpr const char* kOwn = "Ostrelle.lng";
constexpr const char* kSection = "CommandLine";

// What one run collects for its log file and its closing message.
struct Report {
    std::vector<std::string> notes;     // worth knowing, not failures
    std::vector<std::string> failures;  // one per failure
    std::vector<std::string> drifts;    // /check, and /undo without /force: one per changed value
    std::string summary;                // the operation's last log text
    int code = kExitOk;
    void fail(int c, const std::string& line) {
        failures.push_back(line);
        code = worseExit(code, c);
    }
};

std::string text(shell::Functions& f, const char* key, const std::string& p1 = {}, const std::string& p2 = {}) {
    return restore::fillIn(f.ReadLangStr(kOwn, kSection, key), p1, p2);
}

std::string logText(const Report& r) {
    std::string out;
    for (const auto& l : r.notes) out += "note: " + l + "\r\n";
    for (const auto& l : r.failures) out += "failed: " + l + "\r\n";
    for (const auto& l : r.drifts) out += "drift: " + l + "\r\n";
    out += "result " + std::to_string(r.code) + ": " + r.summary + "\r\n";
    return out;
}

void finish(const UnattendedSwitches& sw, platform::Platform& platform, shell::Functions& functions, Report& r) {
    if (!sw.log.empty() && !platform.files.writeAtomic(sw.log, logText(r))) r.code = worseExit(r.code, kExitFileUnusable);
    if (sw.quiet) return;
    std::string body = r.summary;
    for (const auto& l : r.failures) body += "\n\u2022 " + l;
    for (const auto& l : r.drifts) body += "\n\u2022 " + l;
    for (const auto& l : r.notes) body += "\n\u2022 " + l;
    platform.dialogs.messageBox(body, text(functions, "Caption"), platform::Buttons::Ok,
                                r.code == kExitOk ? platform::Icon::Information : platform::Icon::Error);
}

std::string usageProblem(const UnattendedSwitches& sw, shell::Functions& f) {
    if (!sw.unknown.empty()) {
        std::string list;
        for (const auto& u : sw.unknown) list += (list.empty() ? "" : " ") + u;
        return text(f, "Unknown", list);
    }
    if (!sw.malformed.empty()) {
        std::string list;
        for (const auto& m : sw.malformed) list += (list.empty() ? "" : " ") + m;
        return text(f, "Malformed", list);
    }
    const int exports = !sw.exportReg.empty() + !sw.exportGpp.empty() + !sw.exportIntune.empty();
    if (!sw.save.empty() && (!sw.load.empty() || exports > 0)) return text(f, "SaveAlone");
    if (!sw.exportReg.empty() && sw.load.empty()) return text(f, "ExportNeedsLoad");
    if (exports > 1) return text(f, "OneExport");
    if ((sw.undo || sw.check) && (sw.undo + sw.check + !sw.save.empty() + !sw.load.empty() + exports > 1))
        return text(f, "UndoAlone");
    return {};
}

}  // namespace

int worseExit(int a, int b) {
    auto rank = [](int c) {
        switch (c) {
            case kExitUsage: return 6;
            case kExitBusy: return 5;
            case kExitFileUnusable: return 4;
            case kExitNotConfirmed: return 3;
            case kExitDrifted: return 2;
            case kExitTweakFailed: return 1;
            default: return 0;
        }
    };
    return rank(a) >= rank(b) ? a : b;
}

std::string usageText(shell::Functions& functions) { return functions.ReadLangStr(kOwn, kSection, "Usage"); }

int showUsage(platform::Platform& platform, shell::Functions& functions) {
    platform.dialogs.messageBox(usageText(functions), text(functions, "Caption"), platform::Buttons::Ok,
                                platform::Icon::Information);
    return kExitOk;
}

int runUnattended(const UnattendedSwitches& sw, platform::Platform& real, shell::Functions& functions,
                  TfmDataModule& dataModule, const restore::AnsiCodec& codec) {
    platform::QuietDialogs quietDialogs;
    platform::Platform platform{real.registry, sw.quiet ? quietDialogs : real.dialogs,
                                real.shell,    real.listView,
                                real.system,   real.instance,
                                real.clock,    real.files,
                                real.resources, real.links,
                                real.icons,    real.secrets};
    platform.processMessages = [] {};  // no window to repaint
    Report r;

    if (const std::string problem = usageProblem(sw, functions); !problem.empty()) {
        r.fail(kExitUsage, problem);
        r.summary = text(functions, "UsageHint");
        finish(sw, platform, functions, r);
        return r.code;
    }
    // The log is made empty first, so a run never leaves an older run's lines behind.
    if (!sw.log.empty() && !platform.files.writeAtomic(sw.log, "")) {
        r.fail(kExitFileUnusable, sw.log + ": " + platform.files.lastError());
        r.summary = text(functions, "LogUnusable", sw.log);
        // No log to write: the message box (without /quiet) is all there is.
        UnattendedSwitches noLog = sw;
        noLog.log.clear();
        finish(noLog, platform, functions, r);
        return r.code;
    }
    if (platform.instance.createMutex(kUnattendedMutex) != 0) {
        r.fail(kExitBusy, kUnattendedMutex);
        r.summary = text(functions, "Busy");
        platform.instance.closeMutex();
        finish(sw, platform, functions, r);
        return r.code;
    }

    shell::TfmTweaks w(platform, functions, dataModule);
    w.applicationTitle = text(functions, "Caption");
    // The start-up read pass: its failures are found again by the operation's own read passes.
    try {
        w.FormCreate();
    } catch (const std::exception& e) {
        r.fail(kExitTweakFailed, e.what());
    }

    std::string lastLog;
    restore::SnapshotContext ctx{.w = w, .codec = codec};
    ctx.log = [&lastLog](const std::string& line, int) { lastLog = line; };
    ctx.confirmRisky = [&](const std::vector<std::string>& names) {
        if (sw.quiet) return sw.force;
        std::string list;
        for (const auto& n : names) list += "\n\u2022 " + n;
        return platform.dialogs.messageBox(restore::fillIn(w.lang(restore::kOwnFile, restore::kRestoreSection,
                                                                  "TweaksLoadRiskySure"),
                                                           list),
                                           w.applicationTitle, platform::Buttons::YesNo,
                                           platform::Icon::Warning) == platform::Answer::Yes;
    };

    restore::OperationResult result;
    auto journalText = [&](const char* key, const std::string& p1 = {}) {
        return restore::fillIn(w.lang(kOwn, "Journal", key), p1);
    };
    if (sw.undo || sw.check) {
        auto listing = w.journal->store->list();
        for (const auto& refused : listing.refused) r.notes.push_back(journalText("Refused", refused));
        if (sw.undo) {
            if (listing.entries.empty()) {
                r.fail(kExitFileUnusable, text(functions, "NothingToUndo"));
                lastLog = text(functions, "NothingToUndo");
            } else {
                if (!platform.system.isElevated()) r.notes.push_back(text(functions, "NotElevated"));
                // Values changed since the apply are overwritten with /force or a Yes; /quiet alone keeps them.
                const auto undone = restore::undoApply(w, listing.entries.front(), [&](const std::vector<restore::Drift>& changed) {
                    return sw.force || restore::askOverwriteChanged(w, changed);
                });
                for (const auto& line : restore::undoFailureLines(w, undone.failures)) r.fail(kExitTweakFailed, line);
                if (!undone.journalError.empty())
                    r.fail(kExitFileUnusable, journalText("NotWritten") + " " + undone.journalError);
                for (const auto& n : undone.notes) r.notes.push_back(n);
                for (const auto& d : undone.kept) r.drifts.push_back(restore::driftLine(w, d));
                if (!undone.kept.empty()) r.code = worseExit(r.code, kExitDrifted);
                lastLog = undone.kept.empty() ? text(functions, "UndoDone")
                                              : text(functions, "UndoKept", std::to_string(undone.kept.size()));
            }
        } else {
            for (const auto& d : restore::findDrift(w, listing.entries)) r.drifts.push_back(restore::driftLine(w, d));
            if (!r.drifts.empty()) r.code = worseExit(r.code, kExitDrifted);
            lastLog = r.drifts.empty() ? text(functions, "CheckNone")
                                       : text(functions, "CheckDrifted", std::to_string(r.drifts.size()));
        }
    } else if (!sw.exportGpp.empty() || !sw.exportIntune.empty()) {
        const bool gpp = !sw.exportGpp.empty();
        const auto exported = restore::exportPolicy(
            w, gpp ? restore::PolicyFormat::GroupPolicy : restore::PolicyFormat::Intune, sw.load,
            gpp ? sw.exportGpp : sw.exportIntune, codec, [&lastLog](const std::string& line, int) { lastLog = line; });
        if (!exported.fileError.empty()) r.fail(kExitFileUnusable, exported.errorFile + ": " + exported.fileError);
        for (const auto& n : exported.leftOut) r.notes.push_back(text(functions, "ExportedLeftOut", n));
        for (const auto& n : exported.risky) r.notes.push_back(text(functions, "ExportedRisky", n));
        result = exported;
        result.fileError.clear();
    } else if (!sw.exportReg.empty()) {
        const auto exported = restore::exportSnapshotAsReg(w, sw.load, sw.exportReg, codec,
                                                           [&lastLog](const std::string& line, int) { lastLog = line; });
        if (!exported.fileError.empty()) r.fail(kExitFileUnusable, exported.errorFile + ": " + exported.fileError);
        for (const auto& n : exported.leftOut) r.notes.push_back(text(functions, "ExportedLeftOut", n));
        for (const auto& n : exported.risky) r.notes.push_back(text(functions, "ExportedRisky", n));
        result = exported;
        result.fileError.clear();
    } else if (!sw.save.empty()) {
        result = restore::TweaksSaveToFile(ctx, sw.save);
        if (!result.fileError.empty()) r.fail(kExitFileUnusable, sw.save + ": " + result.fileError);
    } else {
        if (!platform.system.isElevated()) r.notes.push_back(text(functions, "NotElevated"));
        result = restore::TweaksLoadFromFile(ctx, sw.load);
        if (!result.fileError.empty()) r.fail(kExitFileUnusable, sw.load + ": " + result.fileError);
        if (result.cancelled) r.fail(kExitNotConfirmed, text(functions, "NotConfirmed"));
    }
    for (const auto& f : result.failures) r.fail(kExitTweakFailed, f);
    r.summary = lastLog;
    w.FormClose();
    finish(sw, platform, functions, r);
    platform.instance.closeMutex();
    return r.code;
}

}  // namespace ost::app
