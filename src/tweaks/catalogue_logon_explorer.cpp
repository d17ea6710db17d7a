// Registry tweaks of the Logon page (sScrollBoxLogon) and of the Explorer page
// (sScrollBoxExplorer), group by group in form order. An identifier with two
// rows makes both calls in this order; in the read pass the second decides.
//
// The code-implemented tweaks of these pages live elsewhere: Logon 19, 92,
// 149, 150, 12; Explorer 115, 116, 117, 198, 257, 197, 21, 48, 75, 77.
#include "tweaks/catalogue.h"

namespace ost::tweaks {

namespace {

constexpr const char* K1 = R"(\SOFTWARE\Microsoft\Dfrg\BootOptimizeFunction)";
constexpr const char* K2 = R"(\Software\Microsoft\Windows\CurrentVersion\Policies\System)";
constexpr const char* K3 = R"(\Software\Policies\Microsoft\Windows\System)";
constexpr const char* K4 = R"(\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System)";
constexpr const char* K5 = R"(\Control Panel\Desktop)";
constexpr const char* K6 = R"(\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management\PrefetchParameters)";
constexpr const char* K7 = R"(\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
constexpr const char* K8 = R"(\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
constexpr const char* K9 = R"(\SYSTEM\CurrentControlSet\Control\CrashControl)";
constexpr const char* K10 = R"(\Control Panel\Keyboard)";
constexpr const char* K11 = R"(\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer)";
constexpr const char* K12 = R"(\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
constexpr const char* K13 = R"(\SYSTEM\CurrentControlSet\Control\FileSystem)";
constexpr const char* K14 = R"(\Software\Microsoft\Windows NT\CurrentVersion\Winlogon)";
constexpr const char* K15 = R"(\SYSTEM\CurrentControlSet\services\WSearch)";
constexpr const char* K16 = R"(\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced\)";  // trailing backslash kept
constexpr const char* K17 = R"(\Control Panel\Desktop\WindowMetrics\)";                          // trailing backslash kept
constexpr const char* K18 = R"(\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
constexpr const char* K19 = R"(\Control Panel\Desktop\WindowMetrics)";
constexpr const char* K20 = R"(\AllFilesystemObjects\shellex\ContextMenuHandlers\CopyTo)";
constexpr const char* K21 = R"(\AllFilesystemObjects\shellex\ContextMenuHandlers\MoveTo)";
constexpr const char* K22 = R"(\AllFilesystemObjects\shellex\ContextMenuHandlers\SendTo)";
constexpr const char* K23 = R"(\Software\Microsoft\Windows\CurrentVersion\Explorer)";

const CatalogueRow kRows[] = {
    // ---- Logon page ----
    // agbTweaksAcceleration ("XP,Vister,7,8")
    {.id = 26, .control = "qvTweakBootOptimizeFunction", .root = 1, .type = 3, .key = K1, .value = "Enable", .tunS = "Y", .defS = "N", .isDel = false},
    {.id = 94, .control = "qvTweakRunLogonScriptSync", .root = 0, .type = 1, .key = K2, .value = "RunLogonScriptSync", .tun = 1, .def = 0, .isDel = true},
    {.id = 101, .control = "qvTweakAllowBlockingAppsAtShutdown", .root = 1, .type = 1, .key = K3, .value = "AllowBlockingAppsAtShutdown", .tun = 1, .def = 0, .isDel = true},
    {.id = 104, .control = "qvTweakRunStartupScriptSync", .root = 1, .type = 1, .key = K4, .value = "RunStartupScriptSync", .tun = 0, .def = 1, .isDel = false},
    {.id = 108, .control = "qvTweakAutoEndTasks", .root = 2, .type = 3, .key = K5, .value = "AutoEndTasks", .tunS = "1", .defS = "0", .isDel = true},
    {.id = 112, .control = "qvTweakEnablePrefetcher", .root = 1, .type = 2, .key = K6, .value = "EnablePrefetcher", .tun = 2, .def = 3, .isDel = false},
    {.id = 112, .control = "qvTweakEnablePrefetcher", .root = 1, .type = 2, .key = K6, .value = "EnableSuperfetch", .tun = 2, .def = 3, .isDel = false},
    // Machine-only: Winlogon values are read from HKLM\...\Winlogon alone (ReportBootOk).
    {.id = 113, .control = "qvTweakReportBootOk", .root = 0, .type = 3, .key = K7, .value = "ReportBootOk", .tunS = "0", .defS = "1", .isDel = true, .machineOnly = true},
    {.id = 125, .control = "qvTweakSynchronousMachineGroupPolicy", .root = 1, .type = 1, .key = K4, .value = "SynchronousMachineGroupPolicy", .tun = 0, .def = 1, .isDel = true},
    {.id = 125, .control = "qvTweakSynchronousMachineGroupPolicy", .root = 1, .type = 1, .key = K4, .value = "SynchronousUserGroupPolicy", .tun = 0, .def = 1, .isDel = true},
    {.id = 154, .control = "qvTweakNoWelcomeScreen", .root = 1, .type = 1, .key = K8, .value = "NoWelcomeScreen", .tun = 1, .def = 0, .isDel = true},  // box "XP,Vister,7"
    // agbTweaksApperanceAndTheSound ("XP,Vister,7,8")
    {.id = 97, .control = "qvTweakVerboseStatus", .root = 1, .type = 1, .key = K2, .value = "VerboseStatus", .tun = 1, .def = 0, .isDel = false},
    {.id = 98, .control = "qvTweakDisableStartupSound", .root = 1, .type = 1, .key = K2, .value = "DisableStartupSound", .tun = 1, .def = 0, .isDel = true},
    // agbTweaksOnErrors ("XP,Vister,7,8")
    {.id = 109, .control = "qvTweakAutoReboot", .root = 1, .type = 1, .key = K9, .value = "AutoReboot", .tun = 0, .def = 1, .isDel = true},
    {.id = 111, .control = "qvTweakLogEvent", .root = 1, .type = 1, .key = K9, .value = "LogEvent", .tun = 0, .def = 1, .isDel = true},
    // agbTweaksAutoAdminLogon ("XP,Vister,7,8"); the box is also enabled and disabled by 150
    {.id = 151, .control = "qvTweakForceAutoLogon", .root = 1, .type = 3, .key = K7, .value = "ForceAutoLogon", .tunS = "1", .defS = "0", .isDel = true},
    // agbTweaksLogonWindowsXPOnly ("XP")
    {.id = 290, .control = "qvTweakNumLock", .root = 2, .type = 3, .key = K10, .value = "InitialKeyboardIndicators", .tunS = "2", .defS = "1", .isDel = false},
    {.id = 291, .control = "qvTweakShowWelcomePage", .root = 1, .type = 1, .key = K7, .value = "LogonType", .tun = 1, .def = 0, .isDel = false},
    // Machine-only: Winlogon values are read from HKLM\...\Winlogon alone (AllowMultipleTSSessions).
    {.id = 292, .control = "qvTweakUseFastUsersSwitces", .root = 0, .type = 1, .key = K7, .value = "AllowMultipleTSSessions", .tun = 1, .def = 0, .isDel = false, .machineOnly = true},

    // ---- Explorer page ----
    // agbTweaksExplorerView ("XP,Vister,7,8")
    {.id = 102, .control = "qvTweakShowDriveLettersFirst", .root = 0, .type = 2, .key = K11, .value = "ShowDriveLettersFirst", .tun = 4, .def = 0, .isDel = true},
    {.id = 110, .control = "qvTweakIconsOnly", .root = 0, .type = 1, .key = K12, .value = "DisableThumbnails", .tun = 1, .def = 0, .isDel = true},
    {.id = 128, .control = "qvTweakNoFileMenu", .root = 0, .type = 1, .key = K12, .value = "NoFileMenu", .tun = 1, .def = 0, .isDel = true},
    // agbTweaksExplorerKernel ("XP,Vister,7,8")
    {.id = 53, .control = "qvTweakNtfsDisableLastAccessUpdate", .root = 1, .type = 1, .key = K13, .value = "NtfsDisableLastAccessUpdate", .tun = 0, .def = 1, .isDel = false},
    // Machine-only: Winlogon values are read from HKLM\...\Winlogon alone (AutoRestartShell).
    {.id = 106, .control = "qvTweakAutoRestartShell", .root = 0, .type = 1, .key = K14, .value = "AutoRestartShell", .tun = 1, .def = 0, .isDel = false, .machineOnly = true},
    {.id = 124, .control = "qvTweakDisableWinSearchIndexer", .root = 1, .type = 2, .key = K15, .value = "Start", .tun = 4, .def = 2, .isDel = false},
    // agbTweaksExplorerWindowsVistaXPOnly ("XP,Vister")
    {.id = 195, .control = "qvTweakFriendlyTree", .root = 0, .type = 1, .key = K16, .value = "FriendlyTree", .tun = 1, .def = 0, .isDel = true},
    {.id = 196, .control = "qvTweakIconTitleWrap", .root = 2, .type = 3, .key = K17, .value = "IconTitleWrap", .tunS = "1", .defS = "0", .isDel = false},
    // agbTweaksExplorerWindowsXPOnly ("XP")
    {.id = 245, .control = "qvTweakClassicShell", .root = 0, .type = 1, .key = K12, .value = "ClassicShell", .tun = 1, .def = 0, .isDel = false},
    // 246 shares "NoToolbarCustomize" with 280 of the Internet page; the higher identifier writes last.
    {.id = 246, .control = "qvTweakNoCustMenu", .root = 0, .type = 1, .key = K12, .value = "NoToolbarCustomize", .tun = 1, .def = 0, .isDel = false},
    {.id = 247, .control = "qvTweakGroupTheSameButtons", .root = 0, .type = 1, .key = K18, .value = "TaskbarGlomming", .tun = 0, .def = 1, .isDel = false},
    {.id = 248, .control = "qvTweakShowCententOfWindows", .root = 2, .type = 3, .key = K5, .value = "DragFullWindows", .tunS = "1", .defS = "0", .isDel = false},
    {.id = 249, .control = "qvTweakNewWindowsProcess", .root = 0, .type = 1, .key = K18, .value = "SeparateProcess", .tun = 1, .def = 0, .isDel = false},
    {.id = 250, .control = "qvTweakMinAnimate", .root = 2, .type = 3, .key = K19, .value = "MinAnimate", .tunS = "0", .defS = "1", .isDel = false},
    // 251-253 address the key's default value; the class identifiers keep their letter case.
    {.id = 251, .control = "qvTweakAddCopyTo", .root = 3, .type = 3, .key = K20, .value = "", .tunS = "{C2FBB630-2971-11d1-A18C-00C04FD75D13}", .defS = "", .isDel = false},
    {.id = 252, .control = "qvTweakAddReplaceTo", .root = 3, .type = 3, .key = K21, .value = "", .tunS = "{C2FBB631-2971-11D1-A18C-00C04FD75D13}", .defS = "", .isDel = false},
    {.id = 253, .control = "qvTweakHideSentTo", .root = 3, .type = 3, .key = K22, .value = "", .tunS = "", .defS = "{7BA4C740-9E81-11CF-99D3-00AA004AE837}", .isDel = false},
    {.id = 254, .control = "qvTweakFileConnected", .root = 0, .type = 1, .key = K12, .value = "NoFileFolderConnection", .tun = 1, .def = 0, .isDel = false},
    {.id = 255, .control = "qvTweakShowBalloonTips", .root = 0, .type = 1, .key = K18, .value = "EnableBalloonTips", .tun = 0, .def = 1, .isDel = false},
    {.id = 256, .control = "qvTweakAutoHideTrayIcons", .root = 0, .type = 1, .key = K23, .value = "EnableAutoTray", .tun = 0, .def = 1, .isDel = false},
};

}  // namespace

std::span<const CatalogueRow> catalogueLogonExplorer() { return kRows; }

}  // namespace ost::tweaks
