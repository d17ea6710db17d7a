// Logon page: start-up and shutdown acceleration, legal notice, status
// messages and sound, crash behaviour, automatic logon, the logon screen
// background and the XP logon options.
#include "shell/design.h"
#include "shell/design_parts.h"

namespace ost::shell {

using form::DesignItem;
using namespace parts;

namespace {

constexpr const char* P = "sScrollBoxLogon";
constexpr const char* kAll = "XP,Vister,7,8";

constexpr const char* G1 = "agbTweaksAcceleration";
constexpr const char* G2 = "agbTweaksLegalNotice";
constexpr const char* G3 = "agbTweaksApperanceAndTheSound";
constexpr const char* G4 = "agbTweaksOnErrors";
constexpr const char* G5 = "agbTweaksAutoAdminLogon";
constexpr const char* G6 = "agbTweaksLogOnScreen";
constexpr const char* G7 = "agbTweaksLogonWindowsXPOnly";

constexpr int H1 = rowsHeight(9), T1 = kFirstGroupTop;
constexpr int H2 = fit(71 + kEditHeight), T2 = below(T1, H1);
constexpr int H3 = rowsHeight(2), T3 = below(T2, H2);
constexpr int H4 = fit(66 + kEditHeight), T4 = below(T3, H3);
constexpr int H5 = fit(172 + kLabelHeight), T5 = below(T4, H4);
constexpr int H6 = fit(252 + kComboHeight), T6 = below(T5, H5);
constexpr int H7 = rowsHeight(3), T7 = below(T6, H6);

const DesignItem kPage[] = {
    group(P, G1, kAll, T1, H1),
    title(G1, "albAcceleration"),
    tweak(G1, "qvTweakRunStartupScriptSync", kAll, row(0)),
    tweak(G1, "qvTweakRunLogonScriptSync", kAll, row(1)),
    tweak(G1, "qvTweakAllowBlockingAppsAtShutdown", kAll, row(2)),
    tweak(G1, "qvTweakAutoEndTasks", kAll, row(3)),
    tweak(G1, "qvTweakReportBootOk", kAll, row(4)),
    tweak(G1, "qvTweakBootOptimizeFunction", kAll, row(5)),
    tweak(G1, "qvTweakEnablePrefetcher", kAll, row(6)),
    tweak(G1, "qvTweakSynchronousMachineGroupPolicy", kAll, row(7)),
    tweak(G1, "qvTweakNoWelcomeScreen", "XP,Vister,7", row(8)),

    // Notice shown before logon: title and text.
    group(P, G2, kAll, T2, H2),
    title(G2, "albLegalNotice"),
    tweak(G2, "qvTweakLegalNotice", kAll, row(0)),
    label(G2, "lbLegalNoticeCaption", 30, 50, 100),
    textEdit(G2, "edLegalNoticeCaption", 136, 46, 264),
    label(G2, "lbLegalNoticeText", 30, 75, 100),
    textEdit(G2, "edLegalNoticeText", 136, 71, 264),

    group(P, G3, kAll, T3, H3),
    title(G3, "albApperanceAndTheSound"),
    tweak(G3, "qvTweakVerboseStatus", kAll, row(0)),
    tweak(G3, "qvTweakDisableStartupSound", kAll, row(1)),

    // Crash behaviour and the disk check countdown, in seconds.
    group(P, G4, kAll, T4, H4),
    title(G4, "albOnErrors"),
    tweak(G4, "qvTweakLogEvent", kAll, row(0)),
    tweak(G4, "qvTweakAutoReboot", kAll, row(1)),
    tweak(G4, "qvTweakAutoChkTimeOut", kAll, 68, 250),
    numberEdit(G4, "edAutoChkTimeOut", 265, 66),
    upDown(G4, "udAutoChkTimeOut", "edAutoChkTimeOut", 305, 66, 0, 99, 10),
    label(G4, "lbSec4", 327, 70, 60, "secs."),

    // Automatic logon; every control below the box follows it, in this order.
    group(P, G5, kAll, T5, H5),
    title(G5, "albAutoAdminLogon"),
    tweak(G5, "qvTweakAutoAdminLogon", kAll, row(0)),
    label(G5, "lbDefaultDomainName", 30, 50, 120),
    textEdit(G5, "edDefaultDomainName", 156, 46, 244),
    label(G5, "lbDefaultUserName", 30, 75, 120),
    textEdit(G5, "edDefaultUserName", 156, 71, 244),
    label(G5, "lbDefaultPassword", 30, 100, 120),
    masked(textEdit(G5, "edDefaultPassword", 156, 96, 160)),
    button(G5, "btShowHideLogonPassword", 322, 95, 78, 23, "btShowHideLogonPasswordClick"),
    tweak(G5, "qvTweakForceAutoLogon", kAll, 124),
    label(G5, "lbAutoLogonCount", 30, 150, 120),
    // Typeable, filtered to five digits and checked when left.
    exits(keyPresses(edit(G5, "edAutoLogonCount", 156, 146, 50), "edAutoLogonCountKeyPress"), "edAutoLogonCountExit"),
    separators(upDown(G5, "udAutoLogonCount", "edAutoLogonCount", 206, 146, 1, 99999, 1)),
    // Shown while a password is stored (never the password itself).
    hidden(label(G5, "lbDefaultPasswordStored", 156, 172, 244)),

    // Logon screen background (Vista and 7): a click on the preview or the
    // link picks a picture; the restore button appears once one is chosen.
    group(P, G6, "Vister,7", T6, H6),
    title(G6, "albLogOnScreen"),
    label(G6, "lbOEMBackground", kBoxLeft, 24, 240),
    clicks(image(G6, "imgOEMBackground", kBoxLeft, 42, 240, 180), "imgOEMBackgroundClick"),
    link(G6, "linkOEMBackground", 264, 42, 140, "imgOEMBackgroundClick"),
    hiddenOff(button(G6, "btOEMBackgroundRestore", 264, 62, 32, 26, "btOEMBackgroundRestoreClick")),
    combo(G6, "comboLogonTextShadow", kBoxLeft, 252, 240, "Lighter shadow\nDarker shadow\nNo shadow"),
    label(G6, "lbLogonTextShadow", kBoxLeft, 236, 240),

    // Windows XP only.
    group(P, G7, "XP", T7, H7),
    title(G7, "albLogonWindowsXPOnly"),
    tweak(G7, "qvTweakNumLock", "XP", row(0)),
    tweak(G7, "qvTweakShowWelcomePage", "XP", row(1)),
    tweak(G7, "qvTweakUseFastUsersSwitces", "XP", row(2)),
};

}  // namespace

std::span<const DesignItem> designLogonPage() { return kPage; }

}  // namespace ost::shell
