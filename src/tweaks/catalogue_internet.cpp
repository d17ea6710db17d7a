// Internet page: TCP/IP and file-sharing options, and the web browser's
// policies on Windows XP.
#include "tweaks/catalogue.h"

namespace ost::tweaks {

namespace {

constexpr const char* K1 = "\\SYSTEM\\CurrentControlSet\\services\\Tcpip\\Parameters";
constexpr const char* K2 = "\\SYSTEM\\CurrentControlSet\\services\\LanmanServer\\Parameters";
constexpr const char* K3 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Network";
constexpr const char* K4 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
constexpr const char* K5 = "\\SYSTEM\\CurrentControlSet\\Control\\Lsa";
constexpr const char* K6 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
constexpr const char* K7 = "\\Software\\Policies\\Microsoft\\Internet Explorer\\Main";
constexpr const char* K8 = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoComplete";
constexpr const char* K9 = "\\Software\\Policies\\Microsoft\\Internet Explorer\\Control Panel";
constexpr const char* K10 = "\\Software\\Policies\\Microsoft\\Internet Explorer\\Restrictions";

const CatalogueRow kRows[] = {
    // agbTweaksTweakNetwork (173 of this group is a code tweak)
    // 168 shares "DisableTaskOffload" with 271 of the Hardware page.
    {.id = 168, .control = "qvTweakDisableTaskOffload", .root = 1, .type = 1, .key = K1, .value = "DisableTaskOffload", .tun = 0, .def = 1, .isDel = true},
    {.id = 169, .control = "qvTweakEnableConnectionRateLimiting", .root = 1, .type = 1, .key = K1, .value = "EnableConnectionRateLimiting", .tun = 1, .def = 0, .isDel = true},
    {.id = 170, .control = "qvTweakLanmanServerHidden", .root = 1, .type = 1, .key = K2, .value = "Hidden", .tun = 1, .def = 0, .isDel = true},
    {.id = 171, .control = "qvTweakNoEntireNetwork", .root = 0, .type = 1, .key = K3, .value = "NoEntireNetwork", .tun = 1, .def = 0, .isDel = true},
    {.id = 172, .control = "qvTweakNoNetCrawling", .root = 0, .type = 1, .key = K4, .value = "NoNetCrawling", .tun = 1, .def = 0, .isDel = true},

    // agbTweaksShareSettings
    {.id = 174, .control = "qvTweakRestrictAnonymous", .root = 1, .type = 1, .key = K5, .value = "RestrictAnonymous", .tun = 1, .def = 0, .isDel = true},
    {.id = 175, .control = "qvTweakNoRecentDocsNetHood", .root = 0, .type = 1, .key = K6, .value = "NoRecentDocsNetHood", .tun = 1, .def = 0, .isDel = true},

    // agbTweaksIE
    {.id = 272, .control = "qvTweakAutoFillOfForms", .root = 0, .type = 3, .key = K7, .value = "Use FormSuggest", .tunS = "Yes", .defS = "No", .isDel = false},
    {.id = 273, .control = "qvTweakReqForPassSave", .root = 0, .type = 3, .key = K7, .value = "FormSuggest PW Ask", .tunS = "Yes", .defS = "No", .isDel = false},
    {.id = 274, .control = "qvTweakAutoFillOfWebAddresses", .root = 0, .type = 3, .key = K8, .value = "AutoSuggest", .tunS = "No", .defS = "Yes", .isDel = false},
    {.id = 275, .control = "qvTweakHideRecentItemsInFavourits", .root = 0, .type = 3, .key = K7, .value = "FavIntelliMenus", .tunS = "Yes", .defS = "No", .isDel = false},
    {.id = 276, .control = "qvTweakIEAutoSize", .root = 0, .type = 3, .key = K7, .value = "Enable AutoImageResize", .tunS = "Yes", .defS = "No", .isDel = false},
    {.id = 277, .control = "qvTweakNoIEAutoUpds", .root = 0, .type = 1, .key = K7, .value = "NoUpdateCheck", .tun = 1, .def = 0, .isDel = false},
    {.id = 278, .control = "qvTweakQuestToSave", .root = 0, .type = 3, .key = K7, .value = "FormSuggest Passwords", .tunS = "No", .defS = "Yes", .isDel = false},
    {.id = 279, .control = "qvTweakNoRecentDocsSettings", .root = 0, .type = 1, .key = K9, .value = "Settings", .tun = 1, .def = 0, .isDel = false},
    // 280 shares "NoToolbarCustomize" with 246 of the Explorer page; 280 runs later and wins.
    {.id = 280, .control = "qvTweakNoIEToolBarChange", .root = 0, .type = 1, .key = K6, .value = "NoToolbarCustomize", .tun = 1, .def = 0, .isDel = false},
    {.id = 281, .control = "qvTweakNoIEProperties", .root = 0, .type = 1, .key = K10, .value = "NoBrowserOptions", .tun = 1, .def = 0, .isDel = false},
    {.id = 282, .control = "qvTweakNoNetSettingsAll", .root = 0, .type = 1, .key = K9, .value = "GeneralTab", .tun = 1, .def = 0, .isDel = false},
    {.id = 283, .control = "qvTweakNoNetSettingsSecurity", .root = 0, .type = 1, .key = K9, .value = "SecurityTab", .tun = 1, .def = 0, .isDel = false},
    {.id = 284, .control = "qvTweakNoNetSettingsConfid", .root = 0, .type = 1, .key = K9, .value = "PrivacyTab", .tun = 1, .def = 0, .isDel = false},
    {.id = 285, .control = "qvTweakNoNetSettingsContents", .root = 0, .type = 1, .key = K9, .value = "ContentTab", .tun = 1, .def = 0, .isDel = false},
    {.id = 286, .control = "qvTweakNoNetSettingsConnections", .root = 0, .type = 1, .key = K9, .value = "ConnectionsTab", .tun = 1, .def = 0, .isDel = false},
    {.id = 287, .control = "qvTweakNoNetSettingsProgs", .root = 0, .type = 1, .key = K9, .value = "ProgramsTab", .tun = 1, .def = 0, .isDel = false},
    {.id = 288, .control = "qvTweakNoNetSettingsAdvanced", .root = 0, .type = 1, .key = K9, .value = "AdvancedTab", .tun = 1, .def = 0, .isDel = false},
    {.id = 289, .control = "qvTweakNoChangeIEAdvanced", .root = 0, .type = 1, .key = K9, .value = "Advanced", .tun = 1, .def = 0, .isDel = false},
};

}  // namespace

std::span<const CatalogueRow> catalogueInternet() { return kRows; }

}  // namespace ost::tweaks
