// Security page, the Windows XP group. Every box is tagged "XP" and every row
// writes its default when unticked.
#include "tweaks/catalogue.h"

namespace ost::tweaks {

namespace {

constexpr const char* K1 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
constexpr const char* K2 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\UnInstall";
constexpr const char* K3 = "\\SYSTEM\\CurrentControlSet\\Services\\CDRom";
constexpr const char* K4 = "\\SYSTEM\\CurrentControlSet\\Control\\CrashControl";
constexpr const char* K5 = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr const char* K6 = "\\SYSTEM\\CurrentControlSet\\Control\\Windows";
constexpr const char* K7 = "\\SOFTWARE\\Microsoft\\PCHealth\\ErrorReporting";
constexpr const char* K8 = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\AeDebug";
constexpr const char* K9 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Network";
constexpr const char* K10 = "\\SYSTEM\\CurrentControlSet\\Services\\RasMan\\Parameters";
constexpr const char* K11 = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\WindowsUpdate\\Auto Update";
constexpr const char* K12 = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\SystemRestore";
constexpr const char* K13 = "\\Control Panel\\Desktop";
constexpr const char* K14 = "\\Software\\Policies\\Microsoft\\Windows\\System\\Power";
constexpr const char* K15 = "\\SYSTEM\\CurrentControlSet\\Control\\FileSystem";

const CatalogueRow kRows[] = {
    // agbTweaksSecurityWindowsXPOnly
    {.id = 213, .control = "qvTweakNoTypes", .root = 1, .type = 1, .key = K1, .value = "NoFileAssociate", .tun = 1, .def = 0, .isDel = false},
    {.id = 214, .control = "qvTweakNoEffects", .root = 0, .type = 1, .key = K1, .value = "NoChangeAnimation", .tun = 1, .def = 0, .isDel = false},
    {.id = 215, .control = "qvTweakInstallProgs", .root = 0, .type = 1, .key = K2, .value = "NoAddRemovePrograms", .tun = 1, .def = 0, .isDel = false},
    {.id = 216, .control = "qvTweakAddRemNoUnInstall", .root = 0, .type = 1, .key = K2, .value = "NoRemovePage", .tun = 1, .def = 0, .isDel = false},
    {.id = 217, .control = "qvTweakNoSupportInfo", .root = 0, .type = 1, .key = K2, .value = "NoSupportInfo", .tun = 1, .def = 0, .isDel = false},
    {.id = 218, .control = "qvTweakNoAddPage", .root = 0, .type = 1, .key = K2, .value = "NoAddPage", .tun = 1, .def = 0, .isDel = false},
    {.id = 219, .control = "qvTweakNoCDorDisketa", .root = 0, .type = 1, .key = K2, .value = "NoAddFromCDorFloppy", .tun = 1, .def = 0, .isDel = false},
    {.id = 220, .control = "qvTweakNoAddFromInternet", .root = 0, .type = 1, .key = K2, .value = "NoAddFromInternet", .tun = 1, .def = 0, .isDel = false},
    {.id = 221, .control = "qvTweakNoAddFromNetwork", .root = 0, .type = 1, .key = K2, .value = "NoAddFromNetwork", .tun = 1, .def = 0, .isDel = false},
    {.id = 222, .control = "qvTweakNoWindowsSetupPage", .root = 0, .type = 1, .key = K2, .value = "NoWindowsSetupPage", .tun = 1, .def = 0, .isDel = false},
    {.id = 223, .control = "qvTweakNoALT", .root = 0, .type = 1, .key = K1, .value = "NoChangeKeyboardNavigationIndicators", .tun = 1, .def = 0, .isDel = false},
    {.id = 224, .control = "qvTweakAddPrinter", .root = 0, .type = 1, .key = K1, .value = "NoAddPrinter", .tun = 1, .def = 0, .isDel = false},
    {.id = 225, .control = "qvTweakNoManageMyComputerVerb", .root = 0, .type = 1, .key = K1, .value = "NoManageMyComputerVerb", .tun = 1, .def = 0, .isDel = false},
    // Machine-only: service keys live under HKLM\SYSTEM only (CDRom Autorun).
    {.id = 226, .control = "qvTweakDisableAutorunFunction", .root = 0, .type = 1, .key = K3, .value = "Autorun", .tun = 0, .def = 1, .isDel = false, .machineOnly = true},
    {.id = 227, .control = "qvTweakHideAllDrives", .root = 0, .type = 2, .key = K1, .value = "NoViewOnDrive", .tun = 67108863, .def = 0, .isDel = false},
    // Machine-only: CrashControl is HKLM\SYSTEM\CurrentControlSet (SendAlert, CrashDumpEnabled).
    {.id = 228, .control = "qvTweakSendErrorMessage", .root = 0, .type = 1, .key = K4, .value = "SendAlert", .tun = 1, .def = 0, .isDel = false, .machineOnly = true},
    {.id = 229, .control = "qvTweakSaveErrorInformation", .root = 0, .type = 1, .key = K4, .value = "CrashDumpEnabled", .tun = 1, .def = 0, .isDel = false, .machineOnly = true},
    // Machine-only: Winlogon values are read from HKLM\...\Winlogon alone (SfcDisable).
    {.id = 230, .control = "qvTweakDisableSFP", .root = 0, .type = 2, .key = K5, .value = "SfcDisable", .tun = 1, .def = 0, .isDel = false, .machineOnly = true},
    // Machine-only: HKLM\SYSTEM\...\Control\Windows (ErrorMode).
    {.id = 231, .control = "qvTweakDisableSysMessages", .root = 0, .type = 2, .key = K6, .value = "ErrorMode", .tun = 2, .def = 0, .isDel = false, .machineOnly = true},
    // 232: first call under HKEY_CLASSES_ROOT, second by the program mode; the read pass shows the second.
    {.id = 232, .control = "qvTweakNoErrorsReports", .root = 3, .type = 1, .key = K7, .value = "DoReport", .tun = 0, .def = 1, .isDel = false},
    // Machine-only (the HKLM row): XP error reporting keeps its settings in HKLM\SOFTWARE\Microsoft\PCHealth\ErrorReporting;
    // its policy counterpart "Configure Error Reporting" is Computer Configuration only.
    {.id = 232, .control = "qvTweakNoErrorsReports", .root = 0, .type = 1, .key = K7, .value = "DoReport", .tun = 0, .def = 1, .isDel = false, .machineOnly = true},
    // Machine-only: automatic debugging is configured under HKLM\...\Windows NT\CurrentVersion\AeDebug only.
    {.id = 233, .control = "qvTweakDisableDrWatson", .root = 0, .type = 3, .key = K8, .value = "Auto", .tunS = "0", .defS = "1", .isDel = false, .machineOnly = true},
    {.id = 234, .control = "qvTweakNoCachePass", .root = 0, .type = 1, .key = K9, .value = "DisablePwdCaching", .tun = 1, .def = 0, .isDel = false},
    // Machine-only: service keys live under HKLM\SYSTEM only (RasMan Parameters).
    {.id = 235, .control = "qvTweakDisSavePasswords", .root = 0, .type = 1, .key = K10, .value = "DisableSavePassword", .tun = 1, .def = 0, .isDel = false, .machineOnly = true},
    // 236: the read pass shows whether "AUState" is 7.
    // Machine-only: Automatic Updates reads HKLM\...\WindowsUpdate\Auto Update; its policy "Configure Automatic
    // Updates" is Computer Configuration only.
    {.id = 236, .control = "qvTweakDisableAutoUpdate", .root = 0, .type = 2, .key = K11, .value = "AUOptions", .tun = 1, .def = 2, .isDel = false, .machineOnly = true},
    {.id = 236, .control = "qvTweakDisableAutoUpdate", .root = 0, .type = 2, .key = K11, .value = "AUState", .tun = 7, .def = 2, .isDel = false, .machineOnly = true},
    {.id = 237, .control = "qvTweakDisableSystemRestore", .root = 1, .type = 1, .key = K12, .value = "DisableSR", .tun = 1, .def = 0, .isDel = false},
    {.id = 238, .control = "qvTweakCoolSwitch", .root = 2, .type = 3, .key = K13, .value = "CoolSwitch", .tunS = "0", .defS = "1", .isDel = false},
    {.id = 239, .control = "qvTweakRequredPassAfterWaitState", .root = 0, .type = 1, .key = K14, .value = "PromptPasswordOnResume", .tun = 1, .def = 0, .isDel = false},
    // Machine-only: HKLM\SYSTEM\...\Control\FileSystem (NtfsDisable8dot3NameCreation).
    {.id = 240, .control = "qvTweakNTFSDisable8dot3NameCreation", .root = 0, .type = 1, .key = K15, .value = "NtfsDisable8dot3NameCreation", .tun = 1, .def = 0, .isDel = false, .machineOnly = true},
    // Machine-only: Winlogon values are read from HKLM\...\Winlogon alone (RegDone).
    {.id = 241, .control = "qvTweakWinUpdateWithoutReg", .root = 0, .type = 3, .key = K5, .value = "RegDone", .tunS = "1", .defS = "0", .isDel = false, .machineOnly = true},
};

}  // namespace

std::span<const CatalogueRow> catalogueSecurityXP() { return kRows; }

}  // namespace ost::tweaks
