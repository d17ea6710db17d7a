// Security page: sleep mode, Explorer and system-tool restrictions, system
// components, removable storage, Ctrl+Alt+Del, Windows Update, logon, document
// history, and the Windows XP group.
#include "shell/design.h"
#include "shell/design_parts.h"

namespace ost::shell {

using form::DesignItem;
using namespace parts;

namespace {

constexpr const char* P = "sScrollBoxSecurity";
constexpr const char* kAll = "XP,Vister,7,8";
constexpr const char* kNo8 = "XP,Vister,7";

constexpr const char* G1 = "agbTweaksSleepMode";
constexpr const char* G2 = "agbTweaksSecurityExplorer";
constexpr const char* G3 = "agbTweaksExplorerMiscellaneous";
constexpr const char* G4 = "agbTweaksSystemComponents";
constexpr const char* G5 = "agbTweaksExplorerDisWriteRead";
constexpr const char* G6 = "agbTweaksCtrlAltDel";
constexpr const char* G7 = "agbTweaksExplorerWindowsUpdate";
constexpr const char* G8 = "agbTweaksLogonSecurity";
constexpr const char* G9 = "agbTweaksStartMenuSecurity";
constexpr const char* G10 = "agbTweaksSecurityWindowsXPOnly";

// Write and read columns of the removable-storage group.
constexpr int kColW = 190, kCol2 = 215;

constexpr int H1 = rowsHeight(1), T1 = kFirstGroupTop;
constexpr int H2 = rowsHeight(4), T2 = below(T1, H1);
constexpr int H3 = rowsHeight(12), T3 = below(T2, H2);
constexpr int H4 = fit(108 + 32), T4 = below(T3, H3);
constexpr int H5 = fit(104 + kBoxHeight), T5 = below(T4, H4);
constexpr int H6 = rowsHeight(6), T6 = below(T5, H5);
constexpr int H7 = fit(94 + kEditHeight), T7 = below(T6, H6);
constexpr int H8 = rowsHeight(4), T8 = below(T7, H7);
constexpr int H9 = rowsHeight(3), T9 = below(T8, H8);
constexpr int H10 = rowsHeight(29), T10 = below(T9, H9);

const DesignItem kPage[] = {
    group(P, G1, kNo8, T1, H1),
    title(G1, "albSleepMode"),
    tweak(G1, "qvTweakHibernateEnabled", kAll, row(0)),
    frameAround(G1, "ShapeTip2", kBoxLeft, row(0), kBoxWidth, kBoxHeight),

    group(P, G2, kAll, T2, H2),
    title(G2, "albSecurityExplorer"),
    tweak(G2, "qvTweakNoFolderOptions", kAll, row(0)),
    tweak(G2, "qvTweakHidden", kNo8, row(1)),
    tweak(G2, "qvTweakNoViewContextMenu", kAll, row(2)),
    tweak(G2, "qvTweakNoSecurityTab", kAll, row(3)),

    group(P, G3, kAll, T3, H3),
    title(G3, "albExplorerMiscellaneous"),
    tweak(G3, "qvTweakDisableRegistryTools", kAll, row(0)),
    tweak(G3, "qvTweakNoRegFiles", kAll, row(1)),
    tweak(G3, "qvTweakNoWindowsUpdate", kNo8, row(2)),
    tweak(G3, "qvTweakRestrictToPermittedSnapins", kAll, row(3)),
    tweak(G3, "qvTweakDisableConfig", kAll, row(4)),
    tweak(G3, "qvTweakNoControlPanel", kAll, row(5)),
    tweak(G3, "qvTweakNtfsDisableEncryption", kAll, row(6)),
    tweak(G3, "qvTweakDisableCMD", kNo8, row(7)),
    tweak(G3, "qvTweakIgnoreShiftOveride", kAll, row(8)),
    tweak(G3, "qvTweakClearPageFileAtShutdown", kAll, row(9)),
    tweak(G3, "qvTweakAutoShareWks", kAll, row(10)),
    frameAround(G3, "shapeAutoShareWks", kBoxLeft, row(10), kBoxWidth, kBoxHeight),
    tweak(G3, "qvTweakRemoteRegistry", kAll, row(11)),
    frameAround(G3, "shapeRemoteRegistry", kBoxLeft, row(11), kBoxWidth, kBoxHeight),

    // Also opens the Windows features and UAC settings windows.
    group(P, G4, kAll, T4, H4),
    title(G4, "albSystemComponents"),
    tweak(G4, "qvTweakRestrictWelcomeCenter", kNo8, row(0)),
    tweak(G4, "qvTweakEnableLUA", kAll, row(1)),
    frameAround(G4, "shapeEnableLUA", kBoxLeft, row(1), kBoxWidth, kBoxHeight),
    tweak(G4, "qvTweakMediaCenter", kNo8, row(2)),
    tweak(G4, "qvTweakSoundrec", kAll, row(3)),
    link(G4, "linkSystemComponents", 50, 118, 150, "linkSystemComponentsClick"),
    image(G4, "imgOptionalFeatures", kBoxLeft, 108, 32, 32),
    link(G4, "linkUAC", 250, 118, 150, "linkUACClick"),
    image(G4, "imgUAC", 212, 108, 32, 32),

    // Removable storage: a write column, a read column and the switch for all
    // classes, which greys both column captions and disables the six boxes.
    group(P, G5, kAll, T5, H5),
    title(G5, "albExplorerDisWriteRead"),
    label(G5, "albExplorerDisWrite", kBoxLeft, row(0), kColW),
    tweakAt(G5, "qvTweakDeny_Write_Removable", kAll, kBoxLeft, row(1), kColW),
    tweakAt(G5, "qvTweakDeny_Write_CD", kAll, kBoxLeft, row(2), kColW),
    tweakAt(G5, "qvTweakDeny_Write_Floppy", kAll, kBoxLeft, row(3), kColW),
    tweak(G5, "qvTweakDeny_Read_write_For_All", kAll, row(4)),
    label(G5, "albExplorerDisRead", kCol2, row(0), kColW),
    tweakAt(G5, "qvTweakDeny_Read_Removable", kAll, kCol2, row(1), kColW),
    tweakAt(G5, "qvTweakDeny_Read_CD", kAll, kCol2, row(2), kColW),
    tweakAt(G5, "qvTweakDeny_Read_Floppy", kAll, kCol2, row(3), kColW),

    group(P, G6, kAll, T6, H6),
    title(G6, "albCtrlAltDel"),
    tweak(G6, "qvTweakDisableLockWorkstation", kAll, row(0)),
    tweak(G6, "qvTweakHideFastUserSwitching", kAll, row(1)),
    tweak(G6, "qvTweakNoLogoff", kAll, row(2)),
    tweak(G6, "qvTweakDisableChangePassword", kAll, row(3)),
    tweak(G6, "qvTweakDisableTaskMgr", kNo8, row(4)),
    tweak(G6, "qvTweakShutdownWithoutLogon", kNo8, row(5)),

    group(P, G7, kAll, T7, H7),
    title(G7, "albExplorerWindowsUpdate"),
    tweak(G7, "qvTweakDisableWindowsUpdate", kAll, 24),
    tweak(G7, "qvTweakRebootRelaunchTimeout", kAll, 48, 250),
    rightAligned(numberEdit(G7, "edRebootRelaunchTimeout", 265, 46)),
    upDown(G7, "udRebootRelaunchTimeout", "edRebootRelaunchTimeout", 305, 46, 0, 1400, 1400),
    tweak(G7, "qvTweakwuauserv", kAll, 72),
    tweak(G7, "qvTweakDetectionFrequency", kAll, 96, 250),
    rightAligned(numberEdit(G7, "edDetectionFrequency", 265, 94)),
    upDown(G7, "udDetectionFrequency", "edDetectionFrequency", 305, 94, 1, 22, 22),

    group(P, G8, kAll, T8, H8),
    title(G8, "albLogonSecurity"),
    tweak(G8, "qvTweakDisableCAD", kAll, row(0)),
    tweak(G8, "qvTweakDisplayLastLogonInfo", kAll, row(1)),
    tweak(G8, "qvTweakIgnoreShiftOverride", kAll, row(2)),
    tweak(G8, "qvTweakDontDisplayLastUserName", kAll, row(3)),

    group(P, G9, kAll, T9, H9),
    title(G9, "albStartMenuSecurity"),
    tweak(G9, "qvTweakDisUserFolloving", kAll, row(0)),
    tweak(G9, "qvTweakDontSaveHistory", kAll, row(1)),
    tweak(G9, "qvTweakClearRecentDocsOnExit", kAll, row(2)),
    frame(G9, "ShapeTip1", 0, 0, kGroupWidth, H9),  // frames the whole group

    group(P, G10, "XP", T10, H10),
    title(G10, "albSecurityWindowsXPOnly"),
    tweak(G10, "qvTweakNoTypes", "XP", row(0)),
    tweak(G10, "qvTweakNoEffects", "XP", row(1)),
    tweak(G10, "qvTweakInstallProgs", "XP", row(2)),
    tweak(G10, "qvTweakAddRemNoUnInstall", "XP", row(3)),
    tweak(G10, "qvTweakNoSupportInfo", "XP", row(4)),
    tweak(G10, "qvTweakNoAddPage", "XP", row(5)),
    tweak(G10, "qvTweakNoCDorDisketa", "XP", row(6)),
    tweak(G10, "qvTweakNoAddFromInternet", "XP", row(7)),
    tweak(G10, "qvTweakNoAddFromNetwork", "XP", row(8)),
    tweak(G10, "qvTweakNoWindowsSetupPage", "XP", row(9)),
    tweak(G10, "qvTweakNoALT", "XP", row(10)),
    tweak(G10, "qvTweakAddPrinter", "XP", row(11)),
    tweak(G10, "qvTweakNoManageMyComputerVerb", "XP", row(12)),
    tweak(G10, "qvTweakDisableAutorunFunction", "XP", row(13)),
    tweak(G10, "qvTweakHideAllDrives", "XP", row(14)),
    tweak(G10, "qvTweakSendErrorMessage", "XP", row(15)),
    tweak(G10, "qvTweakSaveErrorInformation", "XP", row(16)),
    tweak(G10, "qvTweakDisableSFP", "XP", row(17)),
    tweak(G10, "qvTweakDisableSysMessages", "XP", row(18)),
    tweak(G10, "qvTweakNoErrorsReports", "XP", row(19)),
    tweak(G10, "qvTweakDisableDrWatson", "XP", row(20)),
    tweak(G10, "qvTweakNoCachePass", "XP", row(21)),
    tweak(G10, "qvTweakDisSavePasswords", "XP", row(22)),
    tweak(G10, "qvTweakDisableAutoUpdate", "XP", row(23)),
    tweak(G10, "qvTweakDisableSystemRestore", "XP", row(24)),
    tweak(G10, "qvTweakCoolSwitch", "XP", row(25)),
    tweak(G10, "qvTweakRequredPassAfterWaitState", "XP", row(26)),
    tweak(G10, "qvTweakWinUpdateWithoutReg", "XP", row(27)),
    tweak(G10, "qvTweakNTFSDisable8dot3NameCreation", "XP", row(28)),
};

}  // namespace

std::span<const DesignItem> designSecurityPage() { return kPage; }

}  // namespace ost::shell
