// Desktop page: desktop items, icon view, the display-settings window, icon
// properties, screen saver, the policy wallpaper, Aero Peek and the groups for
// older Windows.
#include "shell/design.h"
#include "shell/design_parts.h"

namespace ost::shell {

using form::DesignItem;
using namespace parts;

namespace {

constexpr const char* P = "sScrollBoxDesktop";
constexpr const char* kAll = "XP,Vister,7,8";
constexpr const char* kVistaXP = "XP,Vister";

constexpr const char* G1 = "agbTweaksDesktopElements";
constexpr const char* G2 = "agbTweaksDesktopIconsView";
constexpr const char* G3 = "agbTweaksDesktopPersonalizationWindow";
constexpr const char* G4 = "agbTweaksDesktopDisIconProperties";
constexpr const char* G5 = "agbTweaksDesktopScreensaver";
constexpr const char* G6 = "agbTweaksDesktopBackground";
constexpr const char* G7 = "agbTweaksAeroPeek";
constexpr const char* G8 = "agbTweaksDesktopWindowsVistaXPOnly";
constexpr const char* G9 = "agbTweaksDesktopWindowsXPOnly";

constexpr int H1 = fit(row(9) + kEditHeight), T1 = kFirstGroupTop;
constexpr int H2 = fit(24 + 100), T2 = below(T1, H1);
constexpr int H3 = rowsHeight(5), T3 = below(T2, H2);
constexpr int H4 = rowsHeight(2), T4 = below(T3, H3);
constexpr int H5 = rowsHeight(2), T5 = below(T4, H4);
constexpr int H6 = fit(196 + kEditHeight), T6 = below(T5, H5);
constexpr int H7 = fit(22 + kEditHeight), T7 = below(T6, H6);
constexpr int H8 = rowsHeight(7), T8 = below(T7, H7);
constexpr int H9 = fit(row(4) + kEditHeight), T9 = below(T8, H8);

const DesignItem kPage[] = {
    // Desktop items; the three icon boxes are disabled while qvTweakNoDesktop is ticked.
    group(P, G1, kAll, T1, H1),
    title(G1, "albDesktopElements"),
    tweak(G1, "qvTweakNoComputerIcon", kAll, row(0)),
    tweak(G1, "qvTweakNoNetHood", kAll, row(1)),
    tweak(G1, "qvTweakNoRecycleBinIcon", kAll, row(2)),
    tweak(G1, "qvTweakNoDesktop", kAll, row(3)),
    tweak(G1, "qvTweakPaintDesktopVersion", kAll, row(4)),
    tweak(G1, "qvTweakNoLowDiskSpaceChecks", kAll, row(5)),
    tweak(G1, "qvTweakShowInfoTip", kAll, row(6)),
    tweak(G1, "qvTweakTurnOffSidebar", kAll, row(7)),
    tweak(G1, "qvTweakInfoBin", kAll, row(8)),
    textEdit(G1, "edInfoBin", 30, row(9), 370),

    // Desktop icon view, re-applied at logon through the start-up entry.
    group(P, G2, kAll, T2, H2),
    title(G2, "albDesktopIconsView"),
    tweak(G2, "qvTweakRunQVonWindowsStartup", kAll, 52, 230),
    combo(G2, "comboDesktopIconsView", kBoxLeft, 24, 230,
          "Text under icons\nDetails\nText right, dragging off\nText right, dragging on\nText right, with file type"),
    clicks(image(G2, "imgDesktopIconsViewType", 250, 24, 160, 100), "imgDesktopIconsViewTypeClick"),

    // Display settings window (Vista and later); the boxes also apply on XP.
    group(P, G3, "Vister,7,8", T3, H3),
    title(G3, "albDesktopPersonalizationWindow"),
    tweak(G3, "qvTweakNoThemesTab", kAll, row(0)),
    tweak(G3, "qvTweakNoDispCPL", kAll, row(1)),
    tweak(G3, "qvTweakNoDispAppearancePage", kAll, row(2)),
    tweak(G3, "qvTweakNoDispBackgroundPage", kAll, row(3)),
    tweak(G3, "qvTweakNoDispScrSavPage", kAll, row(4)),

    group(P, G4, kAll, T4, H4),
    title(G4, "albDesktopDisIconProperties"),
    tweak(G4, "qvTweakNoPropertiesMyComputer", kAll, row(0)),
    tweak(G4, "qvTweakNoPropertiesRecycleBin", kAll, row(1)),

    group(P, G5, "XP,Vister,7", T5, H5),
    title(G5, "albDesktopScreensaver"),
    tweak(G5, "qvTweakScreenSaveActive", kAll, row(0)),
    tweak(G5, "qvTweakScreenSaverIsSecure", kAll, row(1)),

    // Policy wallpaper: preview on the desktop colour, placement, offset.
    group(P, G6, "XP,Vister,7", T6, H6),
    title(G6, "albDesktopBackground"),
    combo(G6, "comboWhereIsPlaced", 184, 98, 150, "Centre\nTile\nStretch"),
    label(G6, "lbWhereIsPlaced", 184, 82, 150),
    shape(G6, "ShapeDesktopBackground", kBoxLeft, 24, 160, 120),
    clicks(image(G6, "imgDesktopBackground", 22, 32, 140, 104), "linkChangeDesktopBackgroundClick"),
    link(G6, "linkChangeDesktopBackground", 184, 24, 220, "linkChangeDesktopBackgroundClick"),
    hiddenOff(button(G6, "btRestoreDesktopBackground", 184, 44, 32, 26, "btRestoreDesktopBackgroundClick")),
    tweak(G6, "qvTweakNoChangingWallPaper", kAll, 154),
    tweak(G6, "qvTweakEnableDistance", kAll, 174),
    label(G6, "lbDisLeft", 30, 200, 40),
    numberEdit(G6, "edWallCoordLeft", 72, 196),
    upDown(G6, "udCoordLeft", "edWallCoordLeft", 112, 196, -999, 999, 0),
    label(G6, "lbDisPixelsLeft", 133, 200, 60),
    label(G6, "lbDisTop", 210, 200, 40),
    numberEdit(G6, "edWallCoordTop", 252, 196),
    upDown(G6, "udCoordTop", "edWallCoordTop", 292, 196, -999, 999, 0),
    label(G6, "lbDisPixelsTop", 313, 200, 60),

    // Taskbar thumbnail hover time (Windows 7 and 8), in tenths of a second.
    group(P, G7, "7,8", T7, H7),
    title(G7, "albAeroPeek"),
    tweak(G7, "qvTweakDesktopLivePreviewHoverTime", "Vister,7,8", 24, 250),
    numberEdit(G7, "edDesktopLivePreviewHoverTime", 265, 22),
    upDown(G7, "udDesktopLivePreviewHoverTime", "edDesktopLivePreviewHoverTime", 305, 22, 0, 50, 10),
    label(G7, "lbX100Msecs3", 327, 26, 60, "x100 ms"),

    group(P, G8, kVistaXP, T8, H8),
    title(G8, "albDesktopWindowsVistaXPOnly"),
    tweak(G8, "qvTweakDisablePersonalDirChange", kVistaXP, row(0)),
    tweak(G8, "qvTweakNoPropertiesMyDocuments", kVistaXP, row(1)),
    tweak(G8, "qvTweakNoSaveSettings", kVistaXP, row(2)),
    tweak(G8, "qvTweakNoInternetIcon", kVistaXP, row(3)),
    tweak(G8, "qvTweakNoDispSettingsPage", kVistaXP, row(4)),
    tweak(G8, "qvTweakNoColorChoice", kVistaXP, row(5)),
    tweak(G8, "qvTweakNoCloseDragDropBands", kVistaXP, row(6)),

    // Windows XP only.
    group(P, G9, "XP", T9, H9),
    title(G9, "albDesktopWindowsXPOnly"),
    tweak(G9, "qvTweakNoActiveDesktop", "XP", row(0)),
    tweak(G9, "qvTweakDisplayBMPOnly", "XP", row(1)),
    tweak(G9, "qvTweakChooseFirstIcon", "XP", row(2)),
    tweak(G9, "qvTweakRecycleBinCaption", "XP", row(3)),
    textEdit(G9, "edRecycleBinCaption", 30, row(4), 370),
};

}  // namespace

std::span<const DesignItem> designDesktopPage() { return kPage; }

}  // namespace ost::shell
