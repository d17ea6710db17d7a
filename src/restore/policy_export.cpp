#include "restore/policy_export.h"

#include "restore/gpp_export.h"
#include "restore/intune_export.h"
#include "restore/operations.h"

namespace ost::restore {

std::vector<std::string> policyFiles(PolicyFormat format, const std::string& file) {
    if (format == PolicyFormat::GroupPolicy) return {gppFileName(file, Scope::Machine), gppFileName(file, Scope::User)};
    return {intuneFileName(file, Scope::Machine, false), intuneFileName(file, Scope::Machine, true),
            intuneFileName(file, Scope::User, false), intuneFileName(file, Scope::User, true)};
}

PolicyExportResult exportPolicy(shell::TfmTweaks& w, PolicyFormat format, const std::string& snapshotPath,
                                const std::string& file, const AnsiCodec& codec,
                                const std::function<void(const std::string&, int)>& log) {
    const std::string source =
        snapshotPath.empty() ? w.lang(kOwnFile, kRestoreSection, "ThisComputer") : snapshotPath;
    auto say = [&](const char* key, const std::string& p1, const std::string& p2, int kind) {
        if (log) log(fillIn(w.lang(kOwnFile, kRestoreSection, key), p1, p2), kind);
    };
    PolicyExportResult result;
    say("PolicyExporting", source, file, kLogStart);
    const ExportPlan plan = snapshotPath.empty() ? planStateExport(w) : planSnapshotExport(w, snapshotPath, codec);
    static_cast<OperationResult&>(result) = plan;
    result.risky = plan.risky;
    result.errorFile = plan.errorFile;
    result.leftOut = leftOutLines(plan);
    result.nothingToWrite = plan.nothingToWrite();
    if (!result.fileError.empty()) {
        say("TweaksLoadingFailed", snapshotPath, result.fileError, kLogFailed);
        return result;
    }
    std::vector<platform::FileBytes> files;
    const auto names = policyFiles(format, file);
    if (format == PolicyFormat::GroupPolicy) {
        files = {{names[0], gppRegistryXml(plan, Scope::Machine)}, {names[1], gppRegistryXml(plan, Scope::User)}};
    } else {
        files = {{names[0], intuneDetectionScript(plan, Scope::Machine)},
                 {names[1], intuneRemediationScript(plan, Scope::Machine)},
                 {names[2], intuneDetectionScript(plan, Scope::User)},
                 {names[3], intuneRemediationScript(plan, Scope::User)}};
    }
    // A set: a detection script beside the remediation script of another export would do harm.
    platform::Files& out = w.platform.files;
    if (!out.writeAtomicSet(files, &result.errorFile)) {
        const std::string reason = out.lastError();
        result.fileError = reason.empty() ? "the file cannot be written" : reason;
        say("PolicyExportingFailed", result.errorFile, result.fileError, kLogFailed);
        return result;
    }
    result.written = names;
    if (!result.leftOut.empty()) say("ExportLeftOut", source, joinLines(result.leftOut), kLogPhase);
    if (!result.risky.empty()) say("TweaksExportingRisky", source, joinLines(result.risky), kLogPhase);
    if (result.failures.empty())
        say("PolicyExportingOK", source, joinLines(result.written), kLogDone);
    else
        say("PolicyExportingIncomplete", source, joinLines(result.failures), kLogFailed);
    return result;
}

}  // namespace ost::restore
