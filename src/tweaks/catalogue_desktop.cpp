// Registry tweaks of the Desktop page (sScrollBoxDesktop) and of the window
// appearance page (sScrollBoxAppearance), group by group in form order.
//
// The code-implemented tweaks of these pages live elsewhere: Desktop 63, 132,
// 156, 187, 244, 76; Appearance 95, 126, 127, 54, 129, 103.
#include "tweaks/catalogue.h"

namespace ost::tweaks {

namespace {

constexpr const char* K1 = R"(\Software\Microsoft\Windows\CurrentVersion\Policies\Windows\Sidebar)";
constexpr const char* K2 = R"(\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
constexpr const char* K3 = R"(\Software\Microsoft\Windows\CurrentVersion\Policies\NonEnum)";
constexpr const char* K4 = R"(\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
constexpr const char* K5 = R"(\Control Panel\Desktop)";
constexpr const char* K6 = R"(\Software\Microsoft\Windows\CurrentVersion\Policies\System)";
constexpr const char* K7 = R"(\Software\Policies\Microsoft\Windows\Control Panel\Desktop)";
constexpr const char* K8 = R"(\Software\Microsoft\Windows\CurrentVersion\Policies\ActiveDesktop)";
constexpr const char* K9 = R"(\CLSID\{450D8FBA-AD25-11D0-98A8-0800361B1103})";
constexpr const char* K10 = R"(\Software\Microsoft\Windows\DWM)";
constexpr const char* K11 = R"(\Software\Policies\Microsoft\Windows\DWM)";

const CatalogueRow kRows[] = {
    // ---- Desktop page ----
    // agbTweaksDesktopElements ("XP,Vister,7,8")
    {.id = 17, .control = "qvTweakTurnOffSidebar", .root = 0, .type = 1, .key = K1, .value = "TurnOffSidebar", .tun = 1, .def = 0, .isDel = true},
    {.id = 42, .control = "qvTweakNoLowDiskSpaceChecks", .root = 0, .type = 1, .key = K2, .value = "NoLowDiskSpaceChecks", .tun = 1, .def = 0, .isDel = true},
    // 55: after its call, in both passes, disables 56, 57 and 60 while ticked and enables them otherwise.
    {.id = 55, .control = "qvTweakNoDesktop", .root = 0, .type = 1, .key = K2, .value = "NoDesktop", .tun = 1, .def = 0, .isDel = true},
    {.id = 56, .control = "qvTweakNoComputerIcon", .root = 0, .type = 1, .key = K3, .value = "{20D04FE0-3AEA-1069-A2D8-08002B30309D}", .tun = 1, .def = 0, .isDel = true},
    {.id = 57, .control = "qvTweakNoNetHood", .root = 0, .type = 1, .key = K2, .value = "NoNetHood", .tun = 1, .def = 0, .isDel = true},
    {.id = 60, .control = "qvTweakNoRecycleBinIcon", .root = 0, .type = 1, .key = K3, .value = "{645FF040-5081-101B-9F08-00AA002F954E}", .tun = 1, .def = 0, .isDel = true},
    {.id = 82, .control = "qvTweakShowInfoTip", .root = 0, .type = 1, .key = K4, .value = "ShowInfoTip", .tun = 0, .def = 1, .isDel = true},
    {.id = 118, .control = "qvTweakPaintDesktopVersion", .root = 2, .type = 1, .key = K5, .value = "PaintDesktopVersion", .tun = 1, .def = 0, .isDel = true},
    // agbTweaksDesktopPersonalizationWindow ("Vister,7,8"; its boxes carry "XP,Vister,7,8")
    {.id = 66, .control = "qvTweakNoDispCPL", .root = 0, .type = 1, .key = K6, .value = "NoDispCPL", .tun = 1, .def = 0, .isDel = true},
    {.id = 67, .control = "qvTweakNoDispAppearancePage", .root = 0, .type = 1, .key = K6, .value = "NoDispAppearancePage", .tun = 1, .def = 0, .isDel = true},
    {.id = 68, .control = "qvTweakNoDispBackgroundPage", .root = 0, .type = 1, .key = K6, .value = "NoDispBackgroundPage", .tun = 1, .def = 0, .isDel = true},
    {.id = 69, .control = "qvTweakNoDispScrSavPage", .root = 0, .type = 1, .key = K6, .value = "NoDispScrSavPage", .tun = 1, .def = 0, .isDel = true},
    {.id = 74, .control = "qvTweakNoThemesTab", .root = 0, .type = 1, .key = K2, .value = "NoThemesTab", .tun = 1, .def = 0, .isDel = true},
    // agbTweaksDesktopDisIconProperties ("XP,Vister,7,8")
    {.id = 58, .control = "qvTweakNoPropertiesMyComputer", .root = 0, .type = 1, .key = K2, .value = "NoPropertiesMyComputer", .tun = 1, .def = 0, .isDel = true},
    {.id = 61, .control = "qvTweakNoPropertiesRecycleBin", .root = 0, .type = 1, .key = K2, .value = "NoPropertiesRecycleBin", .tun = 1, .def = 0, .isDel = true},
    // agbTweaksDesktopScreensaver ("XP,Vister,7"; its boxes carry "XP,Vister,7,8")
    {.id = 71, .control = "qvTweakScreenSaverIsSecure", .root = 0, .type = 1, .key = K7, .value = "ScreenSaverIsSecure", .tun = 1, .def = 0, .isDel = true},
    {.id = 72, .control = "qvTweakScreenSaveActive", .root = 0, .type = 1, .key = K7, .value = "ScreenSaveActive", .tun = 0, .def = 1, .isDel = true},
    // agbTweaksDesktopBackground ("XP,Vister,7"; its box carries "XP,Vister,7,8")
    {.id = 83, .control = "qvTweakNoChangingWallPaper", .root = 0, .type = 1, .key = K8, .value = "NoChangingWallPaper", .tun = 1, .def = 0, .isDel = true},
    // agbTweaksDesktopWindowsVistaXPOnly ("XP,Vister")
    {.id = 183, .control = "qvTweakDisablePersonalDirChange", .root = 0, .type = 1, .key = K2, .value = "DisablePersonalDirChange", .tun = 1, .def = 0, .isDel = true},
    {.id = 184, .control = "qvTweakNoPropertiesMyDocuments", .root = 0, .type = 1, .key = K2, .value = "NoPropertiesMyDocuments", .tun = 1, .def = 0, .isDel = true},
    {.id = 185, .control = "qvTweakNoSaveSettings", .root = 0, .type = 1, .key = K2, .value = "NoSaveSettings", .tun = 1, .def = 0, .isDel = true},
    {.id = 186, .control = "qvTweakNoInternetIcon", .root = 0, .type = 1, .key = K2, .value = "NoInternetIcon", .tun = 1, .def = 0, .isDel = true},
    {.id = 188, .control = "qvTweakNoDispSettingsPage", .root = 0, .type = 1, .key = K6, .value = "NoDispSettingsPage", .tun = 1, .def = 0, .isDel = true},
    {.id = 189, .control = "qvTweakNoColorChoice", .root = 0, .type = 1, .key = K6, .value = "NoColorChoice", .tun = 1, .def = 0, .isDel = true},
    {.id = 190, .control = "qvTweakNoCloseDragDropBands", .root = 0, .type = 1, .key = K2, .value = "NoCloseDragDropBands", .tun = 1, .def = 0, .isDel = true},
    // agbTweaksDesktopWindowsXPOnly ("XP")
    {.id = 242, .control = "qvTweakNoActiveDesktop", .root = 0, .type = 1, .key = K2, .value = "NoActiveDesktop", .tun = 1, .def = 0, .isDel = false},
    {.id = 243, .control = "qvTweakDisplayBMPOnly", .root = 0, .type = 1, .key = K8, .value = "NoHTMLWallpaper", .tun = 1, .def = 0, .isDel = false},
    {.id = 294, .control = "qvTweakChooseFirstIcon", .root = 3, .type = 2, .key = K9, .value = "SortOrderIndex", .tun = 84, .def = 72, .isDel = false},

    // ---- Appearance page ----
    // agbTweaksAppearanceSelectionRect ("XP,Vister,7,8")
    {.id = 105, .control = "qvTweakEnableColorRect", .root = 2, .type = 1, .key = K4, .value = "ListviewAlphaSelect", .tun = 1, .def = 0, .isDel = false},
    // agbTweaksAppearanceInterface ("Vister,7"; its boxes carry "Vister,7,8")
    {.id = 119, .control = "qvTweakColorizationOpaqueBlend", .root = 0, .type = 1, .key = K10, .value = "ColorizationOpaqueBlend", .tun = 1, .def = 0, .isDel = true},
    {.id = 120, .control = "qvTweakDisallowAnimations", .root = 0, .type = 1, .key = K11, .value = "DisallowAnimations", .tun = 1, .def = 0, .isDel = true},
    {.id = 121, .control = "qvTweakDisallowColorizationColorChanges", .root = 0, .type = 1, .key = K11, .value = "DisallowColorizationColorChanges", .tun = 1, .def = 0, .isDel = true},
    {.id = 122, .control = "qvTweakDisallowComposition", .root = 0, .type = 1, .key = K11, .value = "DisallowComposition", .tun = 1, .def = 0, .isDel = true},
    // agbTweaksFlip3D ("Vister,7"; its box carries "Vister,7,8")
    {.id = 123, .control = "qvTweakDisallowFlip3D", .root = 0, .type = 1, .key = K11, .value = "DisallowFlip3D", .tun = 1, .def = 0, .isDel = true},
    // agbTweaksAppearanceWindowsXPOnly ("XP")
    {.id = 293, .control = "qvTweakUseSmooth", .root = 2, .type = 1, .key = K5, .value = "SmoothScroll", .tun = 1, .def = 0, .isDel = false},
};

}  // namespace

std::span<const CatalogueRow> catalogueDesktop() { return kRows; }

}  // namespace ost::tweaks
