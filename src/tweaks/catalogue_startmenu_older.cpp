// Start menu page, the groups for Windows XP and Vista only.
#include "tweaks/catalogue.h"

namespace ost::tweaks {

namespace {

constexpr const char* K1 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
constexpr const char* K2 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";

const CatalogueRow kRows[] = {
    // agbTweaksStartMenuWindowsVistaXPOnly
    {.id = 176, .control = "qvTweakDisToSearchOfConnections", .root = 0, .type = 1, .key = K1, .value = "NoSearchCommInStartMenu", .tun = 1, .def = 0, .isDel = true},
    {.id = 177, .control = "qvTweakHideBalloonRemembers", .root = 0, .type = 1, .key = K1, .value = "TaskbarNoNotification", .tun = 1, .def = 0, .isDel = true},
    {.id = 178, .control = "qvTweakDisPreviewsOfStartMenu", .root = 0, .type = 1, .key = K1, .value = "TaskbarNoThumbnail", .tun = 1, .def = 0, .isDel = true},
    {.id = 179, .control = "qvTweakIntelliMenus", .root = 0, .type = 1, .key = K1, .value = "IntelliMenus", .tun = 1, .def = 0, .isDel = true},
    {.id = 180, .control = "qvTweakNoFind", .root = 0, .type = 1, .key = K1, .value = "NoFind", .tun = 1, .def = 0, .isDel = true},
    {.id = 181, .control = "qvTweakNoSimpleStartMenu", .root = 0, .type = 1, .key = K1, .value = "NoSimpleStartMenu", .tun = 1, .def = 0, .isDel = true},
    {.id = 182, .control = "qvTweakQuickLaunchEnabled", .root = 0, .type = 1, .key = K1, .value = "QuickLaunchEnabled", .tun = 0, .def = 1, .isDel = true},
    {.id = 191, .control = "qvTweakNoMovingBands", .root = 0, .type = 1, .key = K1, .value = "NoMovingBands", .tun = 1, .def = 0, .isDel = true},

    // agbTweaksStartMenuWindowsXPOnly
    {.id = 199, .control = "qvTweakHideAdministrative", .root = 0, .type = 1, .key = K2, .value = "StartMenuAdminTools", .tun = 0, .def = 1, .isDel = false},
    {.id = 200, .control = "qvTweakHideRecentFolder", .root = 0, .type = 2, .key = K2, .value = "Start_ShowRecentDocs", .tun = 0, .def = 2, .isDel = false},
    {.id = 201, .control = "qvTweakDelUserName", .root = 0, .type = 1, .key = K1, .value = "NoUserNameInStartMenu", .tun = 1, .def = 0, .isDel = false},
    {.id = 202, .control = "qvTweakAutoCascade", .root = 0, .type = 2, .key = K2, .value = "Start_AutoCascade", .tun = 1, .def = 0, .isDel = false},
    {.id = 203, .control = "qvTweakEnableDragDrop", .root = 0, .type = 1, .key = K2, .value = "Start_EnableDragDrop", .tun = 1, .def = 0, .isDel = false},
    {.id = 204, .control = "qvTweakMem16bit", .root = 1, .type = 1, .key = K1, .value = "MemCheckBoxInRunDlg", .tun = 1, .def = 0, .isDel = false},
    {.id = 205, .control = "qvTweakNotifyNewApps", .root = 0, .type = 1, .key = K2, .value = "Start_NotifyNewApps", .tun = 1, .def = 0, .isDel = false},
    {.id = 206, .control = "qvTweakLargeMFUIcons", .root = 0, .type = 2, .key = K2, .value = "Start_LargeMFUIcons", .tun = 1, .def = 0, .isDel = false},
    {.id = 207, .control = "qvTweakLargeIcons", .root = 0, .type = 1, .key = K2, .value = "Start_LargeIcons", .tun = 0, .def = 1, .isDel = false},
    {.id = 208, .control = "qvTweakNoScrollingForProgMenu", .root = 0, .type = 1, .key = K2, .value = "Start_ScrollPrograms", .tun = 1, .def = 0, .isDel = false},
    {.id = 209, .control = "qvTweakCascadeControlPanel", .root = 0, .type = 3, .key = K2, .value = "CascadeControlPanel", .tunS = "Yes", .defS = "No", .isDel = false},
    {.id = 210, .control = "qvTweakCascadeMyDocuments", .root = 0, .type = 3, .key = K2, .value = "CascadeMyDocuments", .tunS = "Yes", .defS = "No", .isDel = false},
    {.id = 211, .control = "qvTweakCascadeMyPictures", .root = 0, .type = 3, .key = K2, .value = "CascadeMyPictures", .tunS = "Yes", .defS = "No", .isDel = false},
    {.id = 212, .control = "qvTweakCascadeNetworkConnections", .root = 0, .type = 3, .key = K2, .value = "CascadeNetworkConnections", .tunS = "Yes", .defS = "No", .isDel = false},
};

}  // namespace

std::span<const CatalogueRow> catalogueStartMenuOlder() { return kRows; }

}  // namespace ost::tweaks
