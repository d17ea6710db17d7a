// Explorer page: view and context-menu options, kernel and file-system
// options, shortcuts, shutdown timings and the groups for older Windows.
#include "shell/design.h"
#include "shell/design_parts.h"

namespace ost::shell {

using form::DesignItem;
using namespace parts;

namespace {

constexpr const char* P = "sScrollBoxExplorer";
constexpr const char* kAll = "XP,Vister,7,8";
constexpr const char* kVistaXP = "XP,Vister";

constexpr const char* G1 = "agbTweaksExplorerView";
constexpr const char* G2 = "agbTweaksExplorerKernel";
constexpr const char* G3 = "agbTweaksShortcuts";
constexpr const char* G4 = "agbTweaksExplorerTiming";
constexpr const char* G5 = "agbTweaksExplorerWindowsVistaXPOnly";
constexpr const char* G6 = "agbTweaksExplorerWindowsXPOnly";

constexpr int H1 = rowsHeight(5), T1 = kFirstGroupTop;
constexpr int H2 = rowsHeight(3), T2 = below(T1, H1);
constexpr int H3 = fit(108 + 25), T3 = below(T2, H2);
constexpr int H4 = fit(70 + kEditHeight), T4 = below(T3, H3);
constexpr int H5 = fit(112 + kEditHeight), T5 = below(T4, H4);
constexpr int H6 = fit(268 + kComboHeight), T6 = below(T5, H5);

const DesignItem kPage[] = {
    group(P, G1, kAll, T1, H1),
    title(G1, "albExplorerView"),
    tweak(G1, "qvTweakIconsOnly", kAll, row(0)),
    tweak(G1, "qvTweakNoFileMenu", kAll, row(1)),
    tweak(G1, "qvTweakMoveToFolder", kAll, row(2)),
    tweak(G1, "qvTweakCopyToFolder", kAll, row(3)),
    tweak(G1, "qvTweakShowDriveLettersFirst", kAll, row(4)),

    group(P, G2, kAll, T2, H2),
    title(G2, "albExplorerKernel"),
    tweak(G2, "qvTweakAutoRestartShell", kAll, row(0)),
    tweak(G2, "qvTweakNtfsDisableLastAccessUpdate", kAll, row(1)),
    tweak(G2, "qvTweakDisableWinSearchIndexer", kAll, row(2)),

    // Shortcut name suffix and arrow overlay: the arrow picture lies over the
    // sample icon, bottom edges aligned; a click on either picks another arrow.
    group(P, G3, kAll, T3, H3),
    title(G3, "albShortcuts"),
    tweak(G3, "qvTweakLink", kAll, row(0)),
    tweak(G3, "qvTweakShortcutArrow", kAll, row(1)),
    clicks(image(G3, "imgShortcutArrowIcon", 30, 66, 32, 32), "imgShortcutArrowClick"),
    clicks(image(G3, "imgShortcutArrow", 30, 82, 16, 16), "imgShortcutArrowClick"),
    link(G3, "linkShortcutArrow", 72, 76, 160, "imgShortcutArrowClick"),
    hiddenOff(button(G3, "btShortcutArrowRestore", 239, 70, 32, 26, "btShortcutArrowRestoreClick")),
    button(G3, "btEmptyIconCache", kBoxLeft, 108, 160, 25, "btEmptyIconCacheClick"),

    // Timeouts when ending programs and services, in seconds.
    group(P, G4, kAll, T4, H4),
    title(G4, "albExplorerTiming"),
    tweak(G4, "qvTweakHungAppTimeout", kAll, 24, 250),
    numberEdit(G4, "edHungAppTimeout", 265, 22),
    upDown(G4, "udHungAppTimeout", "edHungAppTimeout", 305, 22, 1, 50, 5),
    label(G4, "lbSec2", 327, 26, 60, "secs."),
    tweak(G4, "qvTweakWaitToKillApp", kAll, 48, 250),
    numberEdit(G4, "edWaitToKillApp", 265, 46),
    upDown(G4, "udWaitToKillApp", "edWaitToKillApp", 305, 46, 2, 50, 20),
    label(G4, "lbSec1", 327, 50, 60, "secs."),
    tweak(G4, "qvTweakWaitToKillServiceTimeout", kAll, 72, 250),
    numberEdit(G4, "edWaitToKillServiceTimeout", 265, 70),
    upDown(G4, "udWaitToKillServiceTimeout", "edWaitToKillServiceTimeout", 305, 70, 2, 50, 12),
    label(G4, "lbSec3", 327, 74, 60, "secs."),

    // XP and Vista; the cache size edit takes typing, the toolbar picture has a browse button.
    group(P, G5, kVistaXP, T5, H5),
    title(G5, "albExplorerWindowsVistaXPOnly"),
    tweak(G5, "qvTweakFriendlyTree", kVistaXP, row(0)),
    tweak(G5, "qvTweakIconTitleWrap", kVistaXP, row(1)),
    tweak(G5, "qvTweakCachedIcon", kVistaXP, 68, 250),
    edit(G5, "edCachedIcon", 265, 66),  // typeable: the cache size may be typed
    upDown(G5, "udCachedIcon", "edCachedIcon", 305, 66, 100, 8000, 500),
    label(G5, "lbCachedIconKb", 327, 70, 60),
    tweak(G5, "qvTweakExplorerToolbarBackground", kVistaXP, 92),
    textEdit(G5, "edExplorerToolbarBackground", 30, 112, 340),
    button(G5, "btExplorerToolbarBackground", 374, 112, 26, kEditHeight, "btExplorerToolbarBackgroundClick"),

    // Windows XP only.
    group(P, G6, "XP", T6, H6),
    title(G6, "albExplorerWindowsXPOnly"),
    tweak(G6, "qvTweakClassicShell", "XP", row(0)),
    tweak(G6, "qvTweakNoCustMenu", "XP", row(1)),
    tweak(G6, "qvTweakGroupTheSameButtons", "XP", row(2)),
    tweak(G6, "qvTweakShowCententOfWindows", "XP", row(3)),
    tweak(G6, "qvTweakNewWindowsProcess", "XP", row(4)),
    tweak(G6, "qvTweakMinAnimate", "XP", row(5)),
    tweak(G6, "qvTweakAddCopyTo", "XP", row(6)),
    tweak(G6, "qvTweakAddReplaceTo", "XP", row(7)),
    tweak(G6, "qvTweakHideSentTo", "XP", row(8)),
    tweak(G6, "qvTweakFileConnected", "XP", row(9)),
    tweak(G6, "qvTweakShowBalloonTips", "XP", row(10)),
    tweak(G6, "qvTweakAutoHideTrayIcons", "XP", row(11)),
    combo(G6, "comboIconColors", 170, 268, 150, "Low (16 bits)\nNormal (24 bits)\nHigh (32 bits)"),
    label(G6, "lbIconColors", kBoxLeft, 272, 150),
};

}  // namespace

std::span<const DesignItem> designExplorerPage() { return kPage; }

}  // namespace ost::shell
