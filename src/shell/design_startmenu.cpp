// Start menu page: taskbar Explorer shortcut, menu timings, Start menu and
// taskbar restrictions, and the groups for older Windows.
#include "shell/design.h"
#include "shell/design_parts.h"

namespace ost::shell {

using form::DesignItem;
using namespace parts;

namespace {

constexpr const char* P = "sScrollBoxStartMenu";
constexpr const char* kAll = "XP,Vister,7,8";
constexpr const char* kNo8 = "XP,Vister,7";

constexpr const char* G1 = "agbTweaksTaskbarExplorer";
constexpr const char* G2 = "agbTweaksStartMenuTimings";
constexpr const char* G3 = "agbTweaksStartMenuRemoveElements";
constexpr const char* G4 = "agbTweaksStartMenuTaskBarProperties";
constexpr const char* G5 = "agbTweaksStartMenuToolbars";
constexpr const char* G6 = "agbTweaksStartMenuDifferent";
constexpr const char* G7 = "agbTweaksStartMenuTray";
constexpr const char* G8 = "agbTweaksStartMenuDoNotSearch";
constexpr const char* G9 = "agbTweaksStartMenuWindowsVistaXPOnly";
constexpr const char* G10 = "agbTweaksStartMenuWindowsXPOnly";

constexpr int H1 = fit(72 + kComboHeight), T1 = kFirstGroupTop;
constexpr int H2 = fit(46 + kEditHeight), T2 = below(T1, H1);
constexpr int H3 = rowsHeight(20), T3 = below(T2, H2);
constexpr int H4 = rowsHeight(6), T4 = below(T3, H3);
constexpr int H5 = rowsHeight(3), T5 = below(T4, H4);
constexpr int H6 = rowsHeight(3), T6 = below(T5, H5);
constexpr int H7 = rowsHeight(6), T7 = below(T6, H6);
constexpr int H8 = rowsHeight(3), T8 = below(T7, H7);
constexpr int H9 = rowsHeight(8), T9 = below(T8, H8);
constexpr int H10 = rowsHeight(14), T10 = below(T9, H9);

const DesignItem kPage[] = {
    // Explorer shortcut pinned to the taskbar (Windows 7).
    group(P, G1, "7", T1, H1),
    title(G1, "albTaskbarExplorer"),
    radio(G1, "rbTaskbarExplorerSystemFolder", kBoxLeft, 24, 180),
    radio(G1, "rbTaskbarExplorerSpecifiedFolder", kBoxLeft, 48, 180),
    edit(G1, "edTaskbarExplorerSpecifiedFolder", 200, 46, 170),
    button(G1, "btTaskbarExplorerBrowseForFolder", 374, 46, 26, 21, "btTaskbarExplorerBrowseForFolderClick"),
    combo(G1, "comboTaskbarExplorerSystemFolderChoose", 200, 22, 200, "Libraries (Default)\nComputer\nDocuments\nControl Panel"),
    combo(G1, "comboTaskbarExplorerWindowStatus", 200, 72, 200, "Normal\nMaximize\nMinimize"),
    label(G1, "lbTaskbarExplorerWindowStatus", kBoxLeft, 76, 180),

    // Menu and hover delays, in tenths of a second.
    group(P, G2, kAll, T2, H2),
    title(G2, "albStartMenuTimings"),
    tweak(G2, "qvTweakMenuShowDelay", kAll, 24, 250),
    numberEdit(G2, "edMenuShowDelay", 265, 22),
    upDown(G2, "udMenuShowDelay", "edMenuShowDelay", 305, 22, 0, 50, 4),
    label(G2, "lbX100Msecs", 327, 26, 60, "x100 ms"),
    tweak(G2, "qvTweakMouseHoverTime", kAll, 48, 250),
    numberEdit(G2, "edMouseHoverTime", 265, 46),
    upDown(G2, "udMouseHoverTime", "edMouseHoverTime", 305, 46, 0, 50, 4),
    label(G2, "lbX100Msecs2", 327, 50, 60, "x100 ms"),

    group(P, G3, kAll, T3, H3),
    title(G3, "albStartMenuRemoveElements"),
    tweak(G3, "qvTweakNoStartMenuPinnedList", kAll, row(0)),
    tweak(G3, "qvTweakNoStartMenuMFUprogramsList", kAll, row(1)),
    tweak(G3, "qvTweakNoStartMenuMorePrograms", kAll, row(2)),
    tweak(G3, "qvTweakNoCommonGroups", kAll, row(3)),
    tweak(G3, "qvTweakNoUserFolderInStartMenu", kAll, row(4)),
    tweak(G3, "qvTweakNoStartMenuSubFolders", kAll, row(5)),
    tweak(G3, "qvTweakNoSMMyDocs", kAll, row(6)),
    tweak(G3, "qvTweakNoRecentDocsMenu", kAll, row(7)),
    tweak(G3, "qvTweakNoSetFolders", kAll, row(8)),
    tweak(G3, "qvTweakNoStartMenuMyGames", kAll, row(9)),
    tweak(G3, "qvTweakNoStartMenuMyMusic", kAll, row(10)),
    tweak(G3, "qvTweakNoSMMyPictures", kAll, row(11)),
    tweak(G3, "qvTweakNoFavoritesMenu", kAll, row(12)),
    tweak(G3, "qvTweakNoSMHelp", kAll, row(13)),
    tweak(G3, "qvTweakNoSMConfigurePrograms", kAll, row(14)),
    tweak(G3, "qvTweakNoNetworkConnections", kAll, row(15)),
    tweak(G3, "qvTweakNoStartMenuNetworkPlaces", kAll, row(16)),
    tweak(G3, "qvTweakNoRun", kAll, row(17)),
    tweak(G3, "qvTweakStartMenuLogOff", kAll, row(18)),
    tweak(G3, "qvTweakDisableShutDown", kAll, row(19)),

    group(P, G4, kAll, T4, H4),
    title(G4, "albStartMenuTaskBarProperties"),
    tweak(G4, "qvTweakDisToChangeTaskPanel", kAll, row(0)),
    tweak(G4, "qvTweakDisTaskPanelEdition", kAll, row(1)),
    tweak(G4, "qvTweakZakrepitPanelZadach", kAll, row(2)),
    tweak(G4, "qvTweakDisToChangeASizeOfTaskPanel", kAll, row(3)),
    tweak(G4, "qvTweakDisToReplaceOfTaskPanel", kAll, row(4)),
    tweak(G4, "qvTweakNoTaskGrouping", kAll, row(5)),

    group(P, G5, kAll, T5, H5),
    title(G5, "albStartMenuToolbars"),
    tweak(G5, "qvTweakDisToReplaceOfToolPanel", kAll, row(0)),
    tweak(G5, "qvTweakDisToAddNewTaskPanels", kAll, row(1)),
    tweak(G5, "qvTweakDontShowTheToolBar", kAll, row(2)),

    group(P, G6, kAll, T6, H6),
    title(G6, "albStartMenuDifferent"),
    tweak(G6, "qvTweakDontShowTips", kNo8, row(0)),
    tweak(G6, "qvTweakDisContextMenu", kAll, row(1)),
    tweak(G6, "qvTweakNoChangeStartMenu", kNo8, row(2)),

    group(P, G7, kAll, T7, H7),
    title(G7, "albStartMenuTray"),
    tweak(G7, "qvTweakNoTrayItemsDisplay", kAll, row(0)),
    tweak(G7, "qvTweakHideClock", kAll, row(1)),
    tweak(G7, "qvTweakHideSCANetwork", kAll, row(2)),
    tweak(G7, "qvTweakHideSCAVolume", kAll, row(3)),
    tweak(G7, "qvTweakHideSCABattery", kAll, row(4)),
    tweak(G7, "qvTweakNoAutoTrayNotify", kAll, row(5)),

    // Shown on Vista and 7 only; the boxes themselves name 8 too.
    group(P, G8, "Vister,7", T8, H8),
    title(G8, "albStartMenuDoNotSearch"),
    tweak(G8, "qvTweakDisToSearchOfFiles", "Vister,7,8", row(0)),
    tweak(G8, "qvTweakDisToSearchOfProgs", "Vister,7,8", row(1)),
    tweak(G8, "qvTweakDisToSearchInInetFiles", "Vister,7,8", row(2)),

    group(P, G9, "XP,Vister", T9, H9),
    title(G9, "albStartMenuVistaXPOnly"),
    tweak(G9, "qvTweakDisToSearchOfConnections", "XP,Vister", row(0)),
    tweak(G9, "qvTweakHideBalloonRemembers", "XP,Vister", row(1)),
    tweak(G9, "qvTweakDisPreviewsOfStartMenu", "XP,Vister", row(2)),
    tweak(G9, "qvTweakIntelliMenus", "XP,Vister", row(3)),
    tweak(G9, "qvTweakNoFind", "XP,Vister", row(4)),
    tweak(G9, "qvTweakNoSimpleStartMenu", "XP,Vister", row(5)),
    tweak(G9, "qvTweakQuickLaunchEnabled", "XP,Vister", row(6)),
    tweak(G9, "qvTweakNoMovingBands", "XP,Vister", row(7)),

    group(P, G10, "XP", T10, H10),
    title(G10, "albStartMenuXPOnly"),
    tweak(G10, "qvTweakHideAdministrative", "XP", row(0)),
    tweak(G10, "qvTweakHideRecentFolder", "XP", row(1)),
    tweak(G10, "qvTweakDelUserName", "XP", row(2)),
    tweak(G10, "qvTweakAutoCascade", "XP", row(3)),
    tweak(G10, "qvTweakEnableDragDrop", "XP", row(4)),
    tweak(G10, "qvTweakMem16bit", "XP", row(5)),
    tweak(G10, "qvTweakNotifyNewApps", "XP", row(6)),
    tweak(G10, "qvTweakLargeMFUIcons", "XP", row(7)),
    tweak(G10, "qvTweakLargeIcons", "XP", row(8)),
    tweak(G10, "qvTweakNoScrollingForProgMenu", "XP", row(9)),
    tweak(G10, "qvTweakCascadeControlPanel", "XP", row(10)),
    tweak(G10, "qvTweakCascadeMyDocuments", "XP", row(11)),
    tweak(G10, "qvTweakCascadeMyPictures", "XP", row(12)),
    tweak(G10, "qvTweakCascadeNetworkConnections", "XP", row(13)),
};

}  // namespace

std::span<const DesignItem> designStartMenuPage() { return kPage; }

}  // namespace ost::shell
