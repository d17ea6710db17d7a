// Start menu and taskbar: the general groups of the Start menu page.
// Every row is a per-user policy switch under the Explorer policies key;
// unticking deletes the value.
#include "tweaks/catalogue.h"

namespace ost::tweaks {

namespace {

constexpr const char* K1 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";

const CatalogueRow kRows[] = {
    // agbTweaksStartMenuRemoveElements
    {.id = 1, .control = "qvTweakDisableShutDown", .root = 0, .type = 1, .key = K1, .value = "NoClose", .tun = 1, .def = 0, .isDel = true},
    {.id = 24, .control = "qvTweakNoCommonGroups", .root = 0, .type = 1, .key = K1, .value = "NoCommonGroups", .tun = 1, .def = 0, .isDel = true},
    {.id = 25, .control = "qvTweakNoFavoritesMenu", .root = 0, .type = 1, .key = K1, .value = "NoFavoritesMenu", .tun = 1, .def = 0, .isDel = true},
    {.id = 27, .control = "qvTweakNoSMHelp", .root = 0, .type = 1, .key = K1, .value = "NoSMHelp", .tun = 1, .def = 0, .isDel = true},
    {.id = 28, .control = "qvTweakNoStartMenuMorePrograms", .root = 0, .type = 1, .key = K1, .value = "NoStartMenuMorePrograms", .tun = 1, .def = 0, .isDel = true},
    {.id = 29, .control = "qvTweakNoNetworkConnections", .root = 0, .type = 1, .key = K1, .value = "NoNetworkConnections", .tun = 1, .def = 0, .isDel = true},
    {.id = 30, .control = "qvTweakNoStartMenuPinnedList", .root = 0, .type = 1, .key = K1, .value = "NoStartMenuPinnedList", .tun = 1, .def = 0, .isDel = true},
    {.id = 31, .control = "qvTweakNoRecentDocsMenu", .root = 0, .type = 1, .key = K1, .value = "NoRecentDocsMenu", .tun = 1, .def = 0, .isDel = true},
    {.id = 32, .control = "qvTweakNoRun", .root = 0, .type = 1, .key = K1, .value = "NoRun", .tun = 1, .def = 0, .isDel = true},
    {.id = 33, .control = "qvTweakNoSMConfigurePrograms", .root = 0, .type = 1, .key = K1, .value = "NoSMConfigurePrograms", .tun = 1, .def = 0, .isDel = true},
    {.id = 34, .control = "qvTweakNoSMMyDocs", .root = 0, .type = 1, .key = K1, .value = "NoSMMyDocs", .tun = 1, .def = 0, .isDel = true},
    {.id = 35, .control = "qvTweakNoStartMenuMyMusic", .root = 0, .type = 1, .key = K1, .value = "NoStartMenuMyMusic", .tun = 1, .def = 0, .isDel = true},
    {.id = 36, .control = "qvTweakNoStartMenuNetworkPlaces", .root = 0, .type = 1, .key = K1, .value = "NoStartMenuNetworkPlaces", .tun = 1, .def = 0, .isDel = true},
    {.id = 37, .control = "qvTweakNoSMMyPictures", .root = 0, .type = 1, .key = K1, .value = "NoSMMyPictures", .tun = 1, .def = 0, .isDel = true},
    {.id = 38, .control = "qvTweakNoSetFolders", .root = 0, .type = 1, .key = K1, .value = "NoSetFolders", .tun = 1, .def = 0, .isDel = true},
    {.id = 39, .control = "qvTweakNoStartMenuSubFolders", .root = 0, .type = 1, .key = K1, .value = "NoStartMenuSubFolders", .tun = 1, .def = 0, .isDel = true},
    {.id = 40, .control = "qvTweakNoStartMenuMFUprogramsList", .root = 0, .type = 1, .key = K1, .value = "NoStartMenuMFUprogramsList", .tun = 1, .def = 0, .isDel = true},
    {.id = 41, .control = "qvTweakNoStartMenuMyGames", .root = 0, .type = 1, .key = K1, .value = "NoStartMenuMyGames", .tun = 1, .def = 0, .isDel = true},
    {.id = 46, .control = "qvTweakNoUserFolderInStartMenu", .root = 0, .type = 1, .key = K1, .value = "NoUserFolderInStartMenu", .tun = 1, .def = 0, .isDel = true},
    {.id = 49, .control = "qvTweakStartMenuLogOff", .root = 0, .type = 1, .key = K1, .value = "StartMenuLogOff", .tun = 1, .def = 0, .isDel = true},

    // agbTweaksStartMenuTaskBarProperties
    {.id = 3, .control = "qvTweakDisTaskPanelEdition", .root = 0, .type = 1, .key = K1, .value = "TaskbarLockAll", .tun = 1, .def = 0, .isDel = true},
    {.id = 4, .control = "qvTweakZakrepitPanelZadach", .root = 0, .type = 1, .key = K1, .value = "LockTaskbar", .tun = 1, .def = 0, .isDel = true},
    {.id = 6, .control = "qvTweakDisToChangeTaskPanel", .root = 0, .type = 1, .key = K1, .value = "NoSetTaskbar", .tun = 1, .def = 0, .isDel = true},
    {.id = 7, .control = "qvTweakDisToChangeASizeOfTaskPanel", .root = 0, .type = 1, .key = K1, .value = "TaskbarNoResize", .tun = 1, .def = 0, .isDel = true},
    {.id = 9, .control = "qvTweakDisToReplaceOfTaskPanel", .root = 0, .type = 1, .key = K1, .value = "TaskbarNoRedock", .tun = 1, .def = 0, .isDel = true},
    {.id = 44, .control = "qvTweakNoTaskGrouping", .root = 0, .type = 1, .key = K1, .value = "NoTaskGrouping", .tun = 1, .def = 0, .isDel = true},

    // agbTweaksStartMenuToolbars
    {.id = 5, .control = "qvTweakDisToAddNewTaskPanels", .root = 0, .type = 1, .key = K1, .value = "TaskbarNoAddRemoveToolbar", .tun = 1, .def = 0, .isDel = true},
    {.id = 8, .control = "qvTweakDisToReplaceOfToolPanel", .root = 0, .type = 1, .key = K1, .value = "TaskbarNoDragToolbar", .tun = 1, .def = 0, .isDel = true},
    {.id = 14, .control = "qvTweakDontShowTheToolBar", .root = 0, .type = 1, .key = K1, .value = "NoToolbarsOnTaskbar", .tun = 1, .def = 0, .isDel = true},

    // agbTweaksStartMenuDifferent
    {.id = 0, .control = "qvTweakDontShowTips", .root = 0, .type = 1, .key = K1, .value = "NoSMBalloonTip", .tun = 1, .def = 0, .isDel = true},  // box tagged XP,Vister,7
    {.id = 2, .control = "qvTweakDisContextMenu", .root = 0, .type = 1, .key = K1, .value = "NoTrayContextMenu", .tun = 1, .def = 0, .isDel = true},
    {.id = 23, .control = "qvTweakNoChangeStartMenu", .root = 0, .type = 1, .key = K1, .value = "NoChangeStartMenu", .tun = 1, .def = 0, .isDel = true},  // box tagged XP,Vister,7

    // agbTweaksStartMenuTray
    {.id = 22, .control = "qvTweakNoAutoTrayNotify", .root = 0, .type = 1, .key = K1, .value = "NoAutoTrayNotify", .tun = 1, .def = 0, .isDel = true},
    {.id = 43, .control = "qvTweakHideClock", .root = 0, .type = 1, .key = K1, .value = "HideClock", .tun = 1, .def = 0, .isDel = true},
    {.id = 45, .control = "qvTweakNoTrayItemsDisplay", .root = 0, .type = 1, .key = K1, .value = "NoTrayItemsDisplay", .tun = 1, .def = 0, .isDel = true},
    {.id = 50, .control = "qvTweakHideSCABattery", .root = 0, .type = 1, .key = K1, .value = "HideSCABattery", .tun = 1, .def = 0, .isDel = true},
    {.id = 51, .control = "qvTweakHideSCANetwork", .root = 0, .type = 1, .key = K1, .value = "HideSCANetwork", .tun = 1, .def = 0, .isDel = true},
    {.id = 52, .control = "qvTweakHideSCAVolume", .root = 0, .type = 1, .key = K1, .value = "HideSCAVolume", .tun = 1, .def = 0, .isDel = true},

    // agbTweaksStartMenuDoNotSearch (group shown on Vista and 7 only; boxes tagged Vister,7,8)
    {.id = 10, .control = "qvTweakDisToSearchInInetFiles", .root = 0, .type = 1, .key = K1, .value = "NoSearchInternetInStartMenu", .tun = 1, .def = 0, .isDel = true},
    {.id = 11, .control = "qvTweakDisToSearchOfProgs", .root = 0, .type = 1, .key = K1, .value = "NoSearchProgramsInStartMenu", .tun = 1, .def = 0, .isDel = true},
    {.id = 13, .control = "qvTweakDisToSearchOfFiles", .root = 0, .type = 1, .key = K1, .value = "NoSearchFilesInStartMenu", .tun = 1, .def = 0, .isDel = true},
};

}  // namespace

std::span<const CatalogueRow> catalogueStartMenu() { return kRows; }

}  // namespace ost::tweaks
