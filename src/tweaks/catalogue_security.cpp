// Security page: Explorer, system tools, removable storage, Ctrl+Alt+Del,
// Windows Update, logon and document-history restrictions.
#include "tweaks/catalogue.h"

namespace ost::tweaks {

namespace {

constexpr const char* K1 = "\\SYSTEM\\CurrentControlSet\\Control\\Power";
constexpr const char* K2 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
constexpr const char* K3 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
constexpr const char* K4 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
constexpr const char* K5 = "\\Software\\Policies\\Microsoft\\MMC";
constexpr const char* K6 = "\\SOFTWARE\\Policies\\Microsoft\\Windows NT\\SystemRestore";
constexpr const char* K7 = "\\SYSTEM\\CurrentControlSet\\Control\\FileSystem";
constexpr const char* K8 = "\\.reg";
constexpr const char* K9 = "\\Software\\Policies\\Microsoft\\Windows\\System";
constexpr const char* K10 = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr const char* K11 = "\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
constexpr const char* K12 = "\\SYSTEM\\CurrentControlSet\\services\\LanmanServer\\Parameters";
constexpr const char* K13 = "\\SYSTEM\\CurrentControlSet\\services\\RemoteRegistry";
constexpr const char* K14 = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
constexpr const char* K15 = "\\Software\\Policies\\Microsoft\\WindowsMediaCenter";
constexpr const char* K16 = "\\Software\\Policies\\Microsoft\\SoundRecorder";
constexpr const char* K17 = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
constexpr const char* K18 = "\\Software\\Policies\\Microsoft\\Windows\\RemovableStorageDevices\\{53f56308-b6bf-11d0-94f2-00a0c91efb8b}";
constexpr const char* K19 = "\\Software\\Policies\\Microsoft\\Windows\\RemovableStorageDevices\\{53f56311-b6bf-11d0-94f2-00a0c91efb8b}";
constexpr const char* K20 = "\\Software\\Policies\\Microsoft\\Windows\\RemovableStorageDevices\\{6AC27878-A6FA-4155-BA85-F98F491D4F33}";
constexpr const char* K21 = "\\Software\\Policies\\Microsoft\\Windows\\RemovableStorageDevices\\{F33FDC04-D1AC-4E8E-9A30-19BBD4B108AE}";
constexpr const char* K22 = "\\Software\\Policies\\Microsoft\\Windows\\RemovableStorageDevices";
constexpr const char* K23 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies";
constexpr const char* K24 = "\\SYSTEM\\CurrentControlSet\\services\\wuauserv";

const CatalogueRow kRows[] = {
    // agbTweaksSleepMode
    {.id = 70, .control = "qvTweakHibernateEnabled", .root = 1, .type = 1, .key = K1, .value = "HibernateEnabled", .tun = 0, .def = 1, .isDel = false},

    // agbTweaksSecurityExplorer
    {.id = 141, .control = "qvTweakNoFolderOptions", .root = 0, .type = 1, .key = K2, .value = "NoFolderOptions", .tun = 1, .def = 0, .isDel = true},
    {.id = 142, .control = "qvTweakHidden", .root = 0, .type = 2, .key = K3, .value = "Hidden", .tun = 2, .def = 1, .isDel = false},
    {.id = 143, .control = "qvTweakNoViewContextMenu", .root = 0, .type = 1, .key = K2, .value = "NoViewContextMenu", .tun = 1, .def = 0, .isDel = true},
    {.id = 144, .control = "qvTweakNoSecurityTab", .root = 2, .type = 1, .key = K2, .value = "NoSecurityTab", .tun = 1, .def = 0, .isDel = true},

    // agbTweaksExplorerMiscellaneous
    {.id = 47, .control = "qvTweakNoWindowsUpdate", .root = 0, .type = 1, .key = K2, .value = "NoWindowsUpdate", .tun = 1, .def = 0, .isDel = true},
    {.id = 78, .control = "qvTweakDisableRegistryTools", .root = 2, .type = 1, .key = K4, .value = "DisableRegistryTools", .tun = 1, .def = 0, .isDel = true},
    {.id = 133, .control = "qvTweakRestrictToPermittedSnapins", .root = 2, .type = 1, .key = K5, .value = "RestrictToPermittedSnapins", .tun = 1, .def = 0, .isDel = true},
    {.id = 136, .control = "qvTweakDisableConfig", .root = 1, .type = 1, .key = K6, .value = "DisableConfig", .tun = 1, .def = 0, .isDel = true},
    {.id = 137, .control = "qvTweakNoControlPanel", .root = 0, .type = 1, .key = K2, .value = "NoControlPanel", .tun = 1, .def = 0, .isDel = true},
    {.id = 138, .control = "qvTweakNtfsDisableEncryption", .root = 1, .type = 1, .key = K7, .value = "NtfsDisableEncryption", .tun = 1, .def = 0, .isDel = true},
    {.id = 139, .control = "qvTweakNoRegFiles", .root = 3, .type = 3, .key = K8, .value = "", .tunS = "txtfile", .defS = "regfile", .isDel = false},
    {.id = 140, .control = "qvTweakDisableCMD", .root = 0, .type = 2, .key = K9, .value = "DisableCMD", .tun = 2, .def = 0, .isDel = true},
    {.id = 147, .control = "qvTweakIgnoreShiftOveride", .root = 1, .type = 1, .key = K10, .value = "IgnoreShiftOveride", .tun = 1, .def = 0, .isDel = true},
    {.id = 148, .control = "qvTweakClearPageFileAtShutdown", .root = 1, .type = 1, .key = K11, .value = "ClearPageFileAtShutdown", .tun = 1, .def = 0, .isDel = true},
    {.id = 164, .control = "qvTweakAutoShareWks", .root = 1, .type = 1, .key = K12, .value = "AutoShareServer", .tun = 0, .def = 1, .isDel = true},
    {.id = 164, .control = "qvTweakAutoShareWks", .root = 1, .type = 1, .key = K12, .value = "AutoShareWks", .tun = 0, .def = 1, .isDel = true},
    {.id = 165, .control = "qvTweakRemoteRegistry", .root = 1, .type = 2, .key = K13, .value = "Start", .tun = 4, .def = 2, .isDel = false},

    // agbTweaksSystemComponents
    {.id = 135, .control = "qvTweakRestrictWelcomeCenter", .root = 1, .type = 1, .key = K14, .value = "RestrictWelcomeCenter", .tun = 1, .def = 0, .isDel = true},
    {.id = 145, .control = "qvTweakMediaCenter", .root = 0, .type = 1, .key = K15, .value = "MediaCenter", .tun = 1, .def = 0, .isDel = true},
    {.id = 146, .control = "qvTweakSoundrec", .root = 0, .type = 1, .key = K16, .value = "Soundrec", .tun = 1, .def = 0, .isDel = true},
    {.id = 163, .control = "qvTweakEnableLUA", .root = 1, .type = 1, .key = K17, .value = "EnableLUA", .tun = 1, .def = 0, .isDel = false},

    // agbTweaksExplorerDisWriteRead
    {.id = 84, .control = "qvTweakDeny_Read_CD", .root = 0, .type = 1, .key = K18, .value = "Deny_Read", .tun = 1, .def = 0, .isDel = true},
    {.id = 85, .control = "qvTweakDeny_Write_CD", .root = 0, .type = 1, .key = K18, .value = "Deny_Write", .tun = 1, .def = 0, .isDel = true},
    {.id = 86, .control = "qvTweakDeny_Read_Floppy", .root = 0, .type = 1, .key = K19, .value = "Deny_Read", .tun = 1, .def = 0, .isDel = true},
    {.id = 87, .control = "qvTweakDeny_Write_Floppy", .root = 0, .type = 1, .key = K19, .value = "Deny_Write", .tun = 1, .def = 0, .isDel = true},
    // 88 and 89 write two keys each; the read pass shows the second.
    {.id = 88, .control = "qvTweakDeny_Read_Removable", .root = 0, .type = 1, .key = K20, .value = "Deny_Read", .tun = 1, .def = 0, .isDel = true},
    {.id = 88, .control = "qvTweakDeny_Read_Removable", .root = 0, .type = 1, .key = K21, .value = "Deny_Read", .tun = 1, .def = 0, .isDel = true},
    {.id = 89, .control = "qvTweakDeny_Write_Removable", .root = 0, .type = 1, .key = K20, .value = "Deny_Write", .tun = 1, .def = 0, .isDel = true},
    {.id = 89, .control = "qvTweakDeny_Write_Removable", .root = 0, .type = 1, .key = K21, .value = "Deny_Write", .tun = 1, .def = 0, .isDel = true},
    // 90 has an extra step in both passes: ticked, it greys the captions
    // albExplorerDisWrite/albExplorerDisRead and disables the boxes of 84 to 89.
    {.id = 90, .control = "qvTweakDeny_Read_write_For_All", .root = 0, .type = 1, .key = K22, .value = "Deny_All", .tun = 1, .def = 0, .isDel = true},

    // agbTweaksCtrlAltDel
    {.id = 79, .control = "qvTweakDisableChangePassword", .root = 2, .type = 1, .key = K4, .value = "DisableChangePassword", .tun = 1, .def = 0, .isDel = true},
    {.id = 80, .control = "qvTweakDisableLockWorkstation", .root = 2, .type = 1, .key = K4, .value = "DisableLockWorkstation", .tun = 1, .def = 0, .isDel = true},
    {.id = 81, .control = "qvTweakDisableTaskMgr", .root = 0, .type = 1, .key = K4, .value = "DisableTaskMgr", .tun = 1, .def = 0, .isDel = true},
    {.id = 91, .control = "qvTweakNoLogoff", .root = 2, .type = 1, .key = K2, .value = "NoLogoff", .tun = 1, .def = 0, .isDel = true},
    {.id = 99, .control = "qvTweakHideFastUserSwitching", .root = 1, .type = 1, .key = K4, .value = "HideFastUserSwitching", .tun = 1, .def = 0, .isDel = true},
    {.id = 153, .control = "qvTweakShutdownWithoutLogon", .root = 1, .type = 1, .key = K17, .value = "ShutdownWithoutLogon", .tun = 0, .def = 1, .isDel = false},

    // agbTweaksExplorerWindowsUpdate (160 and 162 of this group are code tweaks)
    {.id = 159, .control = "qvTweakDisableWindowsUpdate", .root = 0, .type = 1, .key = K23, .value = "DisableWindowsUpdate", .tun = 1, .def = 0, .isDel = true},
    {.id = 161, .control = "qvTweakwuauserv", .root = 1, .type = 2, .key = K24, .value = "Start", .tun = 4, .def = 2, .isDel = false},

    // agbTweaksLogonSecurity
    {.id = 131, .control = "qvTweakDontDisplayLastUserName", .root = 1, .type = 1, .key = K17, .value = "DontDisplayLastUserName", .tun = 1, .def = 0, .isDel = true},
    {.id = 134, .control = "qvTweakIgnoreShiftOverride", .root = 1, .type = 3, .key = K10, .value = "IgnoreShiftOverride", .tunS = "1", .defS = "0", .isDel = true},
    {.id = 152, .control = "qvTweakDisableCAD", .root = 1, .type = 1, .key = K10, .value = "DisableCAD", .tun = 0, .def = 1, .isDel = true},
    {.id = 155, .control = "qvTweakDisplayLastLogonInfo", .root = 1, .type = 1, .key = K17, .value = "DisplayLastLogonInfo", .tun = 1, .def = 0, .isDel = true},

    // agbTweaksStartMenuSecurity
    {.id = 15, .control = "qvTweakDontSaveHistory", .root = 0, .type = 1, .key = K2, .value = "NoRecentDocsHistory", .tun = 1, .def = 0, .isDel = true},
    {.id = 18, .control = "qvTweakDisUserFolloving", .root = 0, .type = 1, .key = K2, .value = "NoInstrumentation", .tun = 1, .def = 0, .isDel = true},
    {.id = 20, .control = "qvTweakClearRecentDocsOnExit", .root = 0, .type = 1, .key = K2, .value = "ClearRecentDocsOnExit", .tun = 1, .def = 0, .isDel = true},
};

}  // namespace

std::span<const CatalogueRow> catalogueSecurity() { return kRows; }

}  // namespace ost::tweaks
