#include "restore/reg_export.h"

#include <algorithm>

#include "registry/reg_text.h"
#include "restore/operations.h"

namespace ost::restore {

std::string regExportText(const ExportPlan& plan) {
    std::string text = reg::regText(plan.changes);
    if (plan.leftOut.empty()) return text;
    const size_t afterHeader = text.find("\r\n") + 2;
    std::string notes = "\r\n; Left out (no plain registry values):\r\n";
    for (const auto& line : leftOutLines(plan)) {
        std::string one = line;
        std::replace(one.begin(), one.end(), '\r', ' ');
        std::replace(one.begin(), one.end(), '\n', ' ');
        notes += "; " + one + "\r\n";
    }
    return text.insert(afterHeader, notes);
}

std::string planSnapshotLoad(shell::TfmTweaks& w, const std::string& snapshotPath, const AnsiCodec& codec,
                             RegExportResult& result) {
    ExportPlan plan = planSnapshotExport(w, snapshotPath, codec);
    static_cast<OperationResult&>(result) = plan;
    result.risky = plan.risky;
    result.errorFile = plan.errorFile;
    result.leftOut = leftOutLines(plan);
    if (!result.fileError.empty()) return {};
    result.nothingToWrite = plan.nothingToWrite();
    return regExportText(plan);
}

RegExportResult exportSnapshotAsReg(shell::TfmTweaks& w, const std::string& snapshotPath, const std::string& regPath,
                                    const AnsiCodec& codec, const std::function<void(const std::string&, int)>& log) {
    auto say = [&](const char* key, const std::string& p2, int kind) {
        if (log) log(fillIn(w.lang(kOwnFile, kRestoreSection, key), snapshotPath, p2), kind);
    };
    RegExportResult result;
    say("TweaksExporting", regPath, kLogStart);
    const std::string text = planSnapshotLoad(w, snapshotPath, codec, result);
    if (!result.fileError.empty()) {
        say("TweaksLoadingFailed", result.fileError, kLogFailed);
        return result;
    }
    platform::Files& files = w.platform.files;
    if (!files.writeAtomic(regPath, reg::regFileBytes(text))) {
        std::string reason = files.lastError();
        result.fileError = reason.empty() ? "the file cannot be written" : reason;
        result.errorFile = regPath;
        if (log) log(fillIn(w.lang(kOwnFile, kRestoreSection, "TweaksExportingFailed"), regPath, result.fileError), kLogFailed);
        return result;
    }
    if (!result.risky.empty()) say("TweaksExportingRisky", joinLines(result.risky), kLogPhase);
    if (!result.leftOut.empty()) say("ExportLeftOut", joinLines(result.leftOut), kLogPhase);
    if (result.failures.empty())
        say("TweaksExportingOK", regPath, kLogDone);
    else
        say("TweaksExportingIncomplete", joinLines(result.failures), kLogFailed);
    return result;
}

}  // namespace ost::restore
