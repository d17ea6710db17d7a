// Hardware page: memory and kernel options, the Windows Vista group and the
// Windows XP group of ports, graphics adapters, disk and network settings.
#include "tweaks/catalogue.h"

namespace ost::tweaks {

namespace {

constexpr const char* K1 = "\\SYSTEM\\CurrentControlSet\\Control\\PriorityControl";
constexpr const char* K2 = "\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
constexpr const char* K3 = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\explorer";
constexpr const char* K4 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
constexpr const char* K5 = "\\Software\\Policies\\Microsoft\\Windows\\System\\Fdeploy";
constexpr const char* K6 = "\\Software\\Microsoft\\Windows\\DWM";
constexpr const char* K7 = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Ports";
constexpr const char* K8 = "\\Software\\NVIDIA Corporation\\Global\\NVTweak";
constexpr const char* K9 = "\\SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E96A-E325-11CE-BFC1-08002BE10318}\\0000";
constexpr const char* K10 = "\\Software\\3dfx Interactive\\3dfx Tools\\Installed\\Tools\\{AB040305-8AA1-11D2-8DD1-00104BB5EAD6}";
constexpr const char* K11 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Controls Folder\\Keyboard\\shellex\\PropertySheetHandlers\\Logitech";
constexpr const char* K12 = "\\Software\\ATI Technologies\\CDS\\0000\\0\\ASIC";
constexpr const char* K13 = "\\Software\\ATI Technologies\\Driver\\ddhal";
constexpr const char* K14 = "\\Software\\ATI Technologies\\CDS\\0000\\0\\DAC";
constexpr const char* K15 = "\\Software\\ATI Technologies\\Driver\\OpenGL\\Private";
constexpr const char* K16 = "\\Software\\ATI Technologies\\Driver\\OpenGL";
constexpr const char* K17 = "\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters";

const CatalogueRow kRows[] = {
    // agbTweaksMemoryOptimization (93 and 114 of this group are code tweaks)
    {.id = 59, .control = "qvTweakIRQ8Priority", .root = 1, .type = 1, .key = K1, .value = "IRQ8Priority", .tun = 1, .def = 0, .isDel = true},
    // 64 and 65: memory guard, the call is skipped when 0 < TotalMemory < 1.9 GiB.
    {.id = 64, .control = "qvTweakLargeSystemCache", .root = 1, .type = 1, .key = K2, .value = "LargeSystemCache", .tun = 1, .def = 0, .isDel = false},
    {.id = 65, .control = "qvTweakDisablePagingExecutive", .root = 1, .type = 1, .key = K2, .value = "DisablePagingExecutive", .tun = 1, .def = 0, .isDel = false},
    {.id = 107, .control = "qvTweakAlwaysUnloadDll", .root = 0, .type = 1, .key = K3, .value = "AlwaysUnloadDll", .tun = 1, .def = 0, .isDel = true},

    // agbTweaksHardwareWindowsVistaOnly
    // 192 writes four policy values; the read pass shows "NoInternetOpenWith".
    {.id = 192, .control = "qvTweakNoInternetOpenWith", .root = 0, .type = 1, .key = K4, .value = "NoOnlinePrintsWizard", .tun = 1, .def = 0, .isDel = true},
    {.id = 192, .control = "qvTweakNoInternetOpenWith", .root = 0, .type = 1, .key = K4, .value = "NoPublishingWizard", .tun = 1, .def = 0, .isDel = true},
    {.id = 192, .control = "qvTweakNoInternetOpenWith", .root = 0, .type = 1, .key = K4, .value = "NoWebServices", .tun = 1, .def = 0, .isDel = true},
    {.id = 192, .control = "qvTweakNoInternetOpenWith", .root = 0, .type = 1, .key = K4, .value = "NoInternetOpenWith", .tun = 1, .def = 0, .isDel = true},
    {.id = 193, .control = "qvTweakLocalizeXPRelativePaths", .root = 1, .type = 1, .key = K5, .value = "LocalizeXPRelativePaths", .tun = 1, .def = 0, .isDel = true},
    {.id = 194, .control = "qvTweakCompositionPolicy", .root = 0, .type = 2, .key = K6, .value = "CompositionPolicy", .tun = 0, .def = 2, .isDel = false},

    // agbTweaksHardwareWindowsXPOnly
    // 258 sets the nine ports from COM9 down to COM1; the read pass shows "COM1:".
    // Machine-only: the port defaults are read from HKLM\...\Windows NT\CurrentVersion\Ports; "p" is hardware
    // handshaking (Microsoft KB Q73234 on the COM port settings format).
    {.id = 258, .control = "qvTweakCOMOptimiz", .root = 0, .type = 3, .key = K7, .value = "COM9:", .tunS = "921600,n,8,1,p", .defS = "9600,n,8,1", .isDel = false, .machineOnly = true},
    {.id = 258, .control = "qvTweakCOMOptimiz", .root = 0, .type = 3, .key = K7, .value = "COM8:", .tunS = "921600,n,8,1,p", .defS = "9600,n,8,1", .isDel = false, .machineOnly = true},
    {.id = 258, .control = "qvTweakCOMOptimiz", .root = 0, .type = 3, .key = K7, .value = "COM7:", .tunS = "921600,n,8,1,p", .defS = "9600,n,8,1", .isDel = false, .machineOnly = true},
    {.id = 258, .control = "qvTweakCOMOptimiz", .root = 0, .type = 3, .key = K7, .value = "COM6:", .tunS = "921600,n,8,1,p", .defS = "9600,n,8,1", .isDel = false, .machineOnly = true},
    {.id = 258, .control = "qvTweakCOMOptimiz", .root = 0, .type = 3, .key = K7, .value = "COM5:", .tunS = "921600,n,8,1,p", .defS = "9600,n,8,1", .isDel = false, .machineOnly = true},
    {.id = 258, .control = "qvTweakCOMOptimiz", .root = 0, .type = 3, .key = K7, .value = "COM4:", .tunS = "921600,n,8,1,p", .defS = "9600,n,8,1", .isDel = false, .machineOnly = true},
    {.id = 258, .control = "qvTweakCOMOptimiz", .root = 0, .type = 3, .key = K7, .value = "COM3:", .tunS = "921600,n,8,1,p", .defS = "9600,n,8,1", .isDel = false, .machineOnly = true},
    {.id = 258, .control = "qvTweakCOMOptimiz", .root = 0, .type = 3, .key = K7, .value = "COM2:", .tunS = "921600,n,8,1,p", .defS = "9600,n,8,1", .isDel = false, .machineOnly = true},
    {.id = 258, .control = "qvTweakCOMOptimiz", .root = 0, .type = 3, .key = K7, .value = "COM1:", .tunS = "921600,n,8,1,p", .defS = "9600,n,8,1", .isDel = false, .machineOnly = true},
    // Machine-only: Session Manager\Memory Management is under HKLM\SYSTEM only.
    {.id = 259, .control = "qvTweakAMDAGP", .root = 0, .type = 2, .key = K2, .value = "LargePageMinimum", .tun = 1, .def = 0, .isDel = false, .machineOnly = true},
    {.id = 260, .control = "qvTweakGeForceOverClocking", .root = 1, .type = 2, .key = K8, .value = "Coolbits", .tun = 2, .def = 1, .isDel = false},
    // Machine-only: device class keys live under HKLM\SYSTEM only.
    {.id = 261, .control = "qvTweakUDMA66", .root = 0, .type = 1, .key = K9, .value = "EnableUDMA66", .tun = 1, .def = 0, .isDel = false, .machineOnly = true},
    {.id = 262, .control = "qvTweak3DFX", .root = 0, .type = 2, .key = K10, .value = "CompleteRegistration", .tun = 2, .def = 0, .isDel = false},
    {.id = 263, .control = "qvTweakLogitechExtra", .root = 0, .type = 1, .key = K11, .value = "{D60F93E2-8A7B-11D0-8B13-008048808AB0}", .tun = 1, .def = 0, .isDel = false},
    {.id = 264, .control = "qvTweakMotionCompression", .root = 0, .type = 3, .key = K12, .value = "EnableMultiTexture", .tunS = "Yes", .defS = "No", .isDel = false},
    {.id = 265, .control = "qvTweakDithering", .root = 0, .type = 3, .key = K13, .value = "DitherInit", .tunS = "No", .defS = "Yes", .isDel = false},
    {.id = 266, .control = "qvTweakAntialiasing", .root = 0, .type = 3, .key = K13, .value = "AntiAlias", .tunS = "Yes", .defS = "No", .isDel = false},
    {.id = 267, .control = "qvTweakATI128GammaCorrection", .root = 0, .type = 3, .key = K14, .value = "Gamma Correction Support", .tunS = "Yes (0x00000001)", .defS = "No (0x00000000)", .isDel = false},
    {.id = 268, .control = "qvTweakATI128PentiumIII", .root = 0, .type = 1, .key = K13, .value = "EnableKatmai", .tun = 1, .def = 0, .isDel = false},
    {.id = 269, .control = "qvTweakMultiTexturing", .root = 0, .type = 1, .key = K15, .value = "EnableMultiTexture", .tun = 1, .def = 0, .isDel = false},
    {.id = 270, .control = "qvTweakATI12832To16bit", .root = 0, .type = 1, .key = K16, .value = "OGLConvertTextures32To16", .tun = 1, .def = 0, .isDel = false},
    // 271 shares "DisableTaskOffload" with 168 of the Internet page.
    // Machine-only: service keys live under HKLM\SYSTEM only (Tcpip Parameters).
    {.id = 271, .control = "qvTweakEnableNetworkAdapter", .root = 0, .type = 1, .key = K17, .value = "DisableTaskOffload", .tun = 0, .def = 1, .isDel = false, .machineOnly = true},
};

}  // namespace

std::span<const CatalogueRow> catalogueHardware() { return kRows; }

}  // namespace ost::tweaks
