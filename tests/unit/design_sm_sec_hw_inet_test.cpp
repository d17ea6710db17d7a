// Design data of the Start menu, Security, Hardware and Internet pages and
// their catalogue blocks, checked against the window's fixed facts: groups and
// their OS tag lists, the control of every tweak identifier, dependent inputs,
// up-down ranges, combo item counts and handler bindings.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "form/form.h"
#include "fakes/design_helpers.h"
#include "shell/design.h"
#include "shell/design_frame.h"
#include "tweaks/catalogue.h"

namespace {

using ost::form::Component;
using ost::form::Form;
using ost::form::Kind;
namespace shell = ost::shell;
namespace tw = ost::tweaks;


const shell::PageDesign kMine[] = {
    {"sScrollBoxStartMenu", shell::designStartMenuPage},
    {"sScrollBoxSecurity", shell::designSecurityPage},
    {"sScrollBoxHardware", shell::designHardwarePage},
    {"sScrollBoxInet", shell::designInternetPage},
};

// Handler calls recorded by name: which handler ran for which sender.
struct Calls {
    std::vector<std::pair<std::string, std::string>> log;
};

class PagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::buildMainWindowDesign(f);  // the frame and every page, in the window's order
    }
    const Component& get(const std::string& n) const { return f.get(n); }
    static std::string pageOf(const Component& c) { return ost::fakes::pageOf(c); }
    Form f{"fmTweaks"};
};

// ---- Groups of each page, in form order, with their OS tag lists and titles.

struct GroupRow {
    const char* page;
    const char* group;
    const char* tags;
    const char* title;
};
const GroupRow kGroups[] = {
    {"sScrollBoxStartMenu", "agbTweaksTaskbarExplorer", "7", "albTaskbarExplorer"},
    {"sScrollBoxStartMenu", "agbTweaksStartMenuTimings", "XP,Vister,7,8", "albStartMenuTimings"},
    {"sScrollBoxStartMenu", "agbTweaksStartMenuRemoveElements", "XP,Vister,7,8", "albStartMenuRemoveElements"},
    {"sScrollBoxStartMenu", "agbTweaksStartMenuTaskBarProperties", "XP,Vister,7,8", "albStartMenuTaskBarProperties"},
    {"sScrollBoxStartMenu", "agbTweaksStartMenuToolbars", "XP,Vister,7,8", "albStartMenuToolbars"},
    {"sScrollBoxStartMenu", "agbTweaksStartMenuDifferent", "XP,Vister,7,8", "albStartMenuDifferent"},
    {"sScrollBoxStartMenu", "agbTweaksStartMenuTray", "XP,Vister,7,8", "albStartMenuTray"},
    {"sScrollBoxStartMenu", "agbTweaksStartMenuDoNotSearch", "Vister,7", "albStartMenuDoNotSearch"},
    {"sScrollBoxStartMenu", "agbTweaksStartMenuWindowsVistaXPOnly", "XP,Vister", "albStartMenuVistaXPOnly"},
    {"sScrollBoxStartMenu", "agbTweaksStartMenuWindowsXPOnly", "XP", "albStartMenuXPOnly"},
    {"sScrollBoxSecurity", "agbTweaksSleepMode", "XP,Vister,7", "albSleepMode"},
    {"sScrollBoxSecurity", "agbTweaksSecurityExplorer", "XP,Vister,7,8", "albSecurityExplorer"},
    {"sScrollBoxSecurity", "agbTweaksExplorerMiscellaneous", "XP,Vister,7,8", "albExplorerMiscellaneous"},
    {"sScrollBoxSecurity", "agbTweaksSystemComponents", "XP,Vister,7,8", "albSystemComponents"},
    {"sScrollBoxSecurity", "agbTweaksExplorerDisWriteRead", "XP,Vister,7,8", "albExplorerDisWriteRead"},
    {"sScrollBoxSecurity", "agbTweaksCtrlAltDel", "XP,Vister,7,8", "albCtrlAltDel"},
    {"sScrollBoxSecurity", "agbTweaksExplorerWindowsUpdate", "XP,Vister,7,8", "albExplorerWindowsUpdate"},
    {"sScrollBoxSecurity", "agbTweaksLogonSecurity", "XP,Vister,7,8", "albLogonSecurity"},
    {"sScrollBoxSecurity", "agbTweaksStartMenuSecurity", "XP,Vister,7,8", "albStartMenuSecurity"},
    {"sScrollBoxSecurity", "agbTweaksSecurityWindowsXPOnly", "XP", "albSecurityWindowsXPOnly"},
    {"sScrollBoxHardware", "agbTweaksMemoryOptimization", "XP,Vister,7,8", "albMemoryOptimization"},
    {"sScrollBoxHardware", "agbTweaksCDDVDSpeed", "XP,Vister,7,8", "albExplorerCDDVDSpeed"},
    {"sScrollBoxHardware", "agbTweaksHardwareWindowsVistaOnly", "XP,Vister", "albHardwareWindowsVistaOnly"},
    {"sScrollBoxHardware", "agbTweaksHardwareWindowsXPOnly", "XP", "albHardwareWindowsXPOnly"},
    {"sScrollBoxInet", "agbTweaksInternetConnectionType", "XP,Vister,7,8", "albInternetConnectionType"},
    {"sScrollBoxInet", "agbTweaksSetNetworkBandwidthWhenPlayingMedia", "XP,Vister,7,8", "albSetNetworkBandwidthWhenPlayingMedia"},
    {"sScrollBoxInet", "agbTweaksTweakNetwork", "XP,Vister,7,8", "albTweakNetwork"},
    {"sScrollBoxInet", "agbTweaksShareSettings", "XP,Vister,7,8", "albShareSettings"},
    {"sScrollBoxInet", "agbTweaksQoSPacketSchedulerService", "XP,Vister,7,8", "albQoSPacketSchedulerService"},
    {"sScrollBoxInet", "agbTweaksIE", "XP", "albInetIE"},
};

TEST_F(PagesTest, GroupsStandInFormOrderWithTagListsAndTitles) {
    for (const auto& m : kMine) {
        SCOPED_TRACE(m.page);
        std::vector<std::string> want, got;
        for (const auto& g : kGroups)
            if (std::string(g.page) == m.page) want.push_back(g.group);
        for (const Component* c : get(m.page).children()) {
            EXPECT_EQ(c->kind(), Kind::GroupBox) << c->name();
            got.push_back(c->name());
        }
        EXPECT_EQ(got, want);
    }
    for (const auto& g : kGroups) {
        SCOPED_TRACE(g.group);
        const Component& grp = get(g.group);
        EXPECT_EQ(grp.hint(), g.tags);
        EXPECT_EQ(grp.bounds().left, 7);
        EXPECT_EQ(grp.bounds().width, 423);
        EXPECT_EQ(grp.anchors(), ost::form::AnchorLeft | ost::form::AnchorTop | ost::form::AnchorRight);
        ASSERT_FALSE(grp.children().empty());
        EXPECT_EQ(grp.children().front()->name(), g.title);
        EXPECT_EQ(grp.children().front()->kind(), Kind::Label);
    }
}

// ---- Every control the window names on these pages, on its group, in form order.

constexpr int kNone = -1;
struct ControlRow {
    const char* name;
    Kind kind;
    const char* group;
    int id;  // tweak identifier the control marks, kNone for none
};
const ControlRow kControls[] = {
    // Start menu
    {"rbTaskbarExplorerSystemFolder", Kind::RadioButton, "agbTweaksTaskbarExplorer", 16},
    {"rbTaskbarExplorerSpecifiedFolder", Kind::RadioButton, "agbTweaksTaskbarExplorer", 16},
    {"edTaskbarExplorerSpecifiedFolder", Kind::Edit, "agbTweaksTaskbarExplorer", kNone},
    {"btTaskbarExplorerBrowseForFolder", Kind::Button, "agbTweaksTaskbarExplorer", kNone},
    {"comboTaskbarExplorerSystemFolderChoose", Kind::ComboBox, "agbTweaksTaskbarExplorer", 16},
    {"comboTaskbarExplorerWindowStatus", Kind::ComboBox, "agbTweaksTaskbarExplorer", 16},
    {"lbTaskbarExplorerWindowStatus", Kind::Label, "agbTweaksTaskbarExplorer", kNone},
    {"qvTweakMenuShowDelay", Kind::CheckBox, "agbTweaksStartMenuTimings", 62},
    {"edMenuShowDelay", Kind::Edit, "agbTweaksStartMenuTimings", kNone},
    {"udMenuShowDelay", Kind::UpDown, "agbTweaksStartMenuTimings", 62},
    {"lbX100Msecs", Kind::Label, "agbTweaksStartMenuTimings", kNone},
    {"qvTweakMouseHoverTime", Kind::CheckBox, "agbTweaksStartMenuTimings", 130},
    {"edMouseHoverTime", Kind::Edit, "agbTweaksStartMenuTimings", kNone},
    {"udMouseHoverTime", Kind::UpDown, "agbTweaksStartMenuTimings", 130},
    {"lbX100Msecs2", Kind::Label, "agbTweaksStartMenuTimings", kNone},
    {"qvTweakNoStartMenuPinnedList", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 30},
    {"qvTweakNoStartMenuMFUprogramsList", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 40},
    {"qvTweakNoStartMenuMorePrograms", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 28},
    {"qvTweakNoCommonGroups", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 24},
    {"qvTweakNoUserFolderInStartMenu", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 46},
    {"qvTweakNoStartMenuSubFolders", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 39},
    {"qvTweakNoSMMyDocs", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 34},
    {"qvTweakNoRecentDocsMenu", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 31},
    {"qvTweakNoSetFolders", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 38},
    {"qvTweakNoStartMenuMyGames", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 41},
    {"qvTweakNoStartMenuMyMusic", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 35},
    {"qvTweakNoSMMyPictures", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 37},
    {"qvTweakNoFavoritesMenu", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 25},
    {"qvTweakNoSMHelp", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 27},
    {"qvTweakNoSMConfigurePrograms", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 33},
    {"qvTweakNoNetworkConnections", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 29},
    {"qvTweakNoStartMenuNetworkPlaces", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 36},
    {"qvTweakNoRun", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 32},
    {"qvTweakStartMenuLogOff", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 49},
    {"qvTweakDisableShutDown", Kind::CheckBox, "agbTweaksStartMenuRemoveElements", 1},
    {"qvTweakDisToChangeTaskPanel", Kind::CheckBox, "agbTweaksStartMenuTaskBarProperties", 6},
    {"qvTweakDisTaskPanelEdition", Kind::CheckBox, "agbTweaksStartMenuTaskBarProperties", 3},
    {"qvTweakZakrepitPanelZadach", Kind::CheckBox, "agbTweaksStartMenuTaskBarProperties", 4},
    {"qvTweakDisToChangeASizeOfTaskPanel", Kind::CheckBox, "agbTweaksStartMenuTaskBarProperties", 7},
    {"qvTweakDisToReplaceOfTaskPanel", Kind::CheckBox, "agbTweaksStartMenuTaskBarProperties", 9},
    {"qvTweakNoTaskGrouping", Kind::CheckBox, "agbTweaksStartMenuTaskBarProperties", 44},
    {"qvTweakDisToReplaceOfToolPanel", Kind::CheckBox, "agbTweaksStartMenuToolbars", 8},
    {"qvTweakDisToAddNewTaskPanels", Kind::CheckBox, "agbTweaksStartMenuToolbars", 5},
    {"qvTweakDontShowTheToolBar", Kind::CheckBox, "agbTweaksStartMenuToolbars", 14},
    {"qvTweakDontShowTips", Kind::CheckBox, "agbTweaksStartMenuDifferent", 0},
    {"qvTweakDisContextMenu", Kind::CheckBox, "agbTweaksStartMenuDifferent", 2},
    {"qvTweakNoChangeStartMenu", Kind::CheckBox, "agbTweaksStartMenuDifferent", 23},
    {"qvTweakNoTrayItemsDisplay", Kind::CheckBox, "agbTweaksStartMenuTray", 45},
    {"qvTweakHideClock", Kind::CheckBox, "agbTweaksStartMenuTray", 43},
    {"qvTweakHideSCANetwork", Kind::CheckBox, "agbTweaksStartMenuTray", 51},
    {"qvTweakHideSCAVolume", Kind::CheckBox, "agbTweaksStartMenuTray", 52},
    {"qvTweakHideSCABattery", Kind::CheckBox, "agbTweaksStartMenuTray", 50},
    {"qvTweakNoAutoTrayNotify", Kind::CheckBox, "agbTweaksStartMenuTray", 22},
    {"qvTweakDisToSearchOfFiles", Kind::CheckBox, "agbTweaksStartMenuDoNotSearch", 13},
    {"qvTweakDisToSearchOfProgs", Kind::CheckBox, "agbTweaksStartMenuDoNotSearch", 11},
    {"qvTweakDisToSearchInInetFiles", Kind::CheckBox, "agbTweaksStartMenuDoNotSearch", 10},
    {"qvTweakDisToSearchOfConnections", Kind::CheckBox, "agbTweaksStartMenuWindowsVistaXPOnly", 176},
    {"qvTweakHideBalloonRemembers", Kind::CheckBox, "agbTweaksStartMenuWindowsVistaXPOnly", 177},
    {"qvTweakDisPreviewsOfStartMenu", Kind::CheckBox, "agbTweaksStartMenuWindowsVistaXPOnly", 178},
    {"qvTweakIntelliMenus", Kind::CheckBox, "agbTweaksStartMenuWindowsVistaXPOnly", 179},
    {"qvTweakNoFind", Kind::CheckBox, "agbTweaksStartMenuWindowsVistaXPOnly", 180},
    {"qvTweakNoSimpleStartMenu", Kind::CheckBox, "agbTweaksStartMenuWindowsVistaXPOnly", 181},
    {"qvTweakQuickLaunchEnabled", Kind::CheckBox, "agbTweaksStartMenuWindowsVistaXPOnly", 182},
    {"qvTweakNoMovingBands", Kind::CheckBox, "agbTweaksStartMenuWindowsVistaXPOnly", 191},
    {"qvTweakHideAdministrative", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 199},
    {"qvTweakHideRecentFolder", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 200},
    {"qvTweakDelUserName", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 201},
    {"qvTweakAutoCascade", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 202},
    {"qvTweakEnableDragDrop", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 203},
    {"qvTweakMem16bit", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 204},
    {"qvTweakNotifyNewApps", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 205},
    {"qvTweakLargeMFUIcons", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 206},
    {"qvTweakLargeIcons", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 207},
    {"qvTweakNoScrollingForProgMenu", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 208},
    {"qvTweakCascadeControlPanel", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 209},
    {"qvTweakCascadeMyDocuments", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 210},
    {"qvTweakCascadeMyPictures", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 211},
    {"qvTweakCascadeNetworkConnections", Kind::CheckBox, "agbTweaksStartMenuWindowsXPOnly", 212},
    // Security
    {"qvTweakHibernateEnabled", Kind::CheckBox, "agbTweaksSleepMode", 70},
    {"qvTweakNoFolderOptions", Kind::CheckBox, "agbTweaksSecurityExplorer", 141},
    {"qvTweakHidden", Kind::CheckBox, "agbTweaksSecurityExplorer", 142},
    {"qvTweakNoViewContextMenu", Kind::CheckBox, "agbTweaksSecurityExplorer", 143},
    {"qvTweakNoSecurityTab", Kind::CheckBox, "agbTweaksSecurityExplorer", 144},
    {"qvTweakDisableRegistryTools", Kind::CheckBox, "agbTweaksExplorerMiscellaneous", 78},
    {"qvTweakNoRegFiles", Kind::CheckBox, "agbTweaksExplorerMiscellaneous", 139},
    {"qvTweakNoWindowsUpdate", Kind::CheckBox, "agbTweaksExplorerMiscellaneous", 47},
    {"qvTweakRestrictToPermittedSnapins", Kind::CheckBox, "agbTweaksExplorerMiscellaneous", 133},
    {"qvTweakDisableConfig", Kind::CheckBox, "agbTweaksExplorerMiscellaneous", 136},
    {"qvTweakNoControlPanel", Kind::CheckBox, "agbTweaksExplorerMiscellaneous", 137},
    {"qvTweakNtfsDisableEncryption", Kind::CheckBox, "agbTweaksExplorerMiscellaneous", 138},
    {"qvTweakDisableCMD", Kind::CheckBox, "agbTweaksExplorerMiscellaneous", 140},
    {"qvTweakIgnoreShiftOveride", Kind::CheckBox, "agbTweaksExplorerMiscellaneous", 147},
    {"qvTweakClearPageFileAtShutdown", Kind::CheckBox, "agbTweaksExplorerMiscellaneous", 148},
    {"qvTweakAutoShareWks", Kind::CheckBox, "agbTweaksExplorerMiscellaneous", 164},
    {"qvTweakRemoteRegistry", Kind::CheckBox, "agbTweaksExplorerMiscellaneous", 165},
    {"qvTweakRestrictWelcomeCenter", Kind::CheckBox, "agbTweaksSystemComponents", 135},
    {"qvTweakEnableLUA", Kind::CheckBox, "agbTweaksSystemComponents", 163},
    {"qvTweakMediaCenter", Kind::CheckBox, "agbTweaksSystemComponents", 145},
    {"qvTweakSoundrec", Kind::CheckBox, "agbTweaksSystemComponents", 146},
    {"linkSystemComponents", Kind::LinkLabel, "agbTweaksSystemComponents", kNone},
    {"imgOptionalFeatures", Kind::Image, "agbTweaksSystemComponents", kNone},
    {"linkUAC", Kind::LinkLabel, "agbTweaksSystemComponents", kNone},
    {"imgUAC", Kind::Image, "agbTweaksSystemComponents", kNone},
    {"albExplorerDisWrite", Kind::Label, "agbTweaksExplorerDisWriteRead", kNone},
    {"qvTweakDeny_Write_Removable", Kind::CheckBox, "agbTweaksExplorerDisWriteRead", 89},
    {"qvTweakDeny_Write_CD", Kind::CheckBox, "agbTweaksExplorerDisWriteRead", 85},
    {"qvTweakDeny_Write_Floppy", Kind::CheckBox, "agbTweaksExplorerDisWriteRead", 87},
    {"qvTweakDeny_Read_write_For_All", Kind::CheckBox, "agbTweaksExplorerDisWriteRead", 90},
    {"albExplorerDisRead", Kind::Label, "agbTweaksExplorerDisWriteRead", kNone},
    {"qvTweakDeny_Read_Removable", Kind::CheckBox, "agbTweaksExplorerDisWriteRead", 88},
    {"qvTweakDeny_Read_CD", Kind::CheckBox, "agbTweaksExplorerDisWriteRead", 84},
    {"qvTweakDeny_Read_Floppy", Kind::CheckBox, "agbTweaksExplorerDisWriteRead", 86},
    {"qvTweakDisableLockWorkstation", Kind::CheckBox, "agbTweaksCtrlAltDel", 80},
    {"qvTweakHideFastUserSwitching", Kind::CheckBox, "agbTweaksCtrlAltDel", 99},
    {"qvTweakNoLogoff", Kind::CheckBox, "agbTweaksCtrlAltDel", 91},
    {"qvTweakDisableChangePassword", Kind::CheckBox, "agbTweaksCtrlAltDel", 79},
    {"qvTweakDisableTaskMgr", Kind::CheckBox, "agbTweaksCtrlAltDel", 81},
    {"qvTweakShutdownWithoutLogon", Kind::CheckBox, "agbTweaksCtrlAltDel", 153},
    {"qvTweakDisableWindowsUpdate", Kind::CheckBox, "agbTweaksExplorerWindowsUpdate", 159},
    {"qvTweakRebootRelaunchTimeout", Kind::CheckBox, "agbTweaksExplorerWindowsUpdate", 160},
    {"edRebootRelaunchTimeout", Kind::Edit, "agbTweaksExplorerWindowsUpdate", kNone},
    {"udRebootRelaunchTimeout", Kind::UpDown, "agbTweaksExplorerWindowsUpdate", 160},
    {"qvTweakwuauserv", Kind::CheckBox, "agbTweaksExplorerWindowsUpdate", 161},
    {"qvTweakDetectionFrequency", Kind::CheckBox, "agbTweaksExplorerWindowsUpdate", 162},
    {"edDetectionFrequency", Kind::Edit, "agbTweaksExplorerWindowsUpdate", kNone},
    {"udDetectionFrequency", Kind::UpDown, "agbTweaksExplorerWindowsUpdate", 162},
    {"qvTweakDisableCAD", Kind::CheckBox, "agbTweaksLogonSecurity", 152},
    {"qvTweakDisplayLastLogonInfo", Kind::CheckBox, "agbTweaksLogonSecurity", 155},
    {"qvTweakIgnoreShiftOverride", Kind::CheckBox, "agbTweaksLogonSecurity", 134},
    {"qvTweakDontDisplayLastUserName", Kind::CheckBox, "agbTweaksLogonSecurity", 131},
    {"qvTweakDisUserFolloving", Kind::CheckBox, "agbTweaksStartMenuSecurity", 18},
    {"qvTweakDontSaveHistory", Kind::CheckBox, "agbTweaksStartMenuSecurity", 15},
    {"qvTweakClearRecentDocsOnExit", Kind::CheckBox, "agbTweaksStartMenuSecurity", 20},
    {"qvTweakNoTypes", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 213},
    {"qvTweakNoEffects", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 214},
    {"qvTweakInstallProgs", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 215},
    {"qvTweakAddRemNoUnInstall", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 216},
    {"qvTweakNoSupportInfo", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 217},
    {"qvTweakNoAddPage", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 218},
    {"qvTweakNoCDorDisketa", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 219},
    {"qvTweakNoAddFromInternet", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 220},
    {"qvTweakNoAddFromNetwork", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 221},
    {"qvTweakNoWindowsSetupPage", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 222},
    {"qvTweakNoALT", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 223},
    {"qvTweakAddPrinter", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 224},
    {"qvTweakNoManageMyComputerVerb", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 225},
    {"qvTweakDisableAutorunFunction", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 226},
    {"qvTweakHideAllDrives", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 227},
    {"qvTweakSendErrorMessage", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 228},
    {"qvTweakSaveErrorInformation", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 229},
    {"qvTweakDisableSFP", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 230},
    {"qvTweakDisableSysMessages", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 231},
    {"qvTweakNoErrorsReports", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 232},
    {"qvTweakDisableDrWatson", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 233},
    {"qvTweakNoCachePass", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 234},
    {"qvTweakDisSavePasswords", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 235},
    {"qvTweakDisableAutoUpdate", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 236},
    {"qvTweakDisableSystemRestore", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 237},
    {"qvTweakCoolSwitch", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 238},
    {"qvTweakRequredPassAfterWaitState", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 239},
    {"qvTweakWinUpdateWithoutReg", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 241},
    {"qvTweakNTFSDisable8dot3NameCreation", Kind::CheckBox, "agbTweaksSecurityWindowsXPOnly", 240},
    // Hardware
    {"comboIOPageLockLimit", Kind::ComboBox, "agbTweaksMemoryOptimization", 114},
    {"lbIOPageLockLimit", Kind::Label, "agbTweaksMemoryOptimization", kNone},
    {"comboL2Cache", Kind::ComboBox, "agbTweaksMemoryOptimization", 93},
    {"lbL2Cache", Kind::Label, "agbTweaksMemoryOptimization", kNone},
    {"qvTweakLargeSystemCache", Kind::CheckBox, "agbTweaksMemoryOptimization", 64},
    {"qvTweakDisablePagingExecutive", Kind::CheckBox, "agbTweaksMemoryOptimization", 65},
    {"qvTweakAlwaysUnloadDll", Kind::CheckBox, "agbTweaksMemoryOptimization", 107},
    {"qvTweakIRQ8Priority", Kind::CheckBox, "agbTweaksMemoryOptimization", 59},
    {"comboChooseDeviceType", Kind::ComboBox, "agbTweaksCDDVDSpeed", 96},
    {"lbChooseDeviceType", Kind::Label, "agbTweaksCDDVDSpeed", kNone},
    {"comboChooseCache", Kind::ComboBox, "agbTweaksCDDVDSpeed", 100},
    {"lbChooseCache", Kind::Label, "agbTweaksCDDVDSpeed", kNone},
    {"comboChooseSpeed", Kind::ComboBox, "agbTweaksCDDVDSpeed", 96},
    {"lbChooseSpeed", Kind::Label, "agbTweaksCDDVDSpeed", kNone},
    {"qvTweakNoInternetOpenWith", Kind::CheckBox, "agbTweaksHardwareWindowsVistaOnly", 192},
    {"qvTweakLocalizeXPRelativePaths", Kind::CheckBox, "agbTweaksHardwareWindowsVistaOnly", 193},
    {"qvTweakCompositionPolicy", Kind::CheckBox, "agbTweaksHardwareWindowsVistaOnly", 194},
    {"qvTweakCOMOptimiz", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 258},
    {"qvTweakAMDAGP", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 259},
    {"qvTweakGeForceOverClocking", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 260},
    {"qvTweakUDMA66", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 261},
    {"qvTweak3DFX", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 262},
    {"qvTweakLogitechExtra", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 263},
    {"qvTweakMotionCompression", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 264},
    {"qvTweakDithering", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 265},
    {"qvTweakAntialiasing", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 266},
    {"qvTweakATI128GammaCorrection", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 267},
    {"qvTweakATI128PentiumIII", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 268},
    {"qvTweakMultiTexturing", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 269},
    {"qvTweakATI12832To16bit", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 270},
    {"qvTweakEnableNetworkAdapter", Kind::CheckBox, "agbTweaksHardwareWindowsXPOnly", 271},
    // Internet
    {"comboInetType", Kind::ComboBox, "agbTweaksInternetConnectionType", 73},
    {"lbInetType", Kind::Label, "agbTweaksInternetConnectionType", kNone},
    {"qvTweakNetworkThrottlingIndex", Kind::CheckBox, "agbTweaksSetNetworkBandwidthWhenPlayingMedia", 166},
    {"edNetworkThrottlingIndex", Kind::Edit, "agbTweaksSetNetworkBandwidthWhenPlayingMedia", kNone},
    {"udNetworkThrottlingIndex", Kind::UpDown, "agbTweaksSetNetworkBandwidthWhenPlayingMedia", 166},
    {"lbNetworkThrottlingIndex", Kind::Label, "agbTweaksSetNetworkBandwidthWhenPlayingMedia", kNone},
    {"qvTweakDisableTaskOffload", Kind::CheckBox, "agbTweaksTweakNetwork", 168},
    {"qvTweakEnableConnectionRateLimiting", Kind::CheckBox, "agbTweaksTweakNetwork", 169},
    {"qvTweakLanmanServerHidden", Kind::CheckBox, "agbTweaksTweakNetwork", 170},
    {"qvTweakNoEntireNetwork", Kind::CheckBox, "agbTweaksTweakNetwork", 171},
    {"qvTweakNoNetCrawling", Kind::CheckBox, "agbTweaksTweakNetwork", 172},
    {"qvTweakSpecialPollInterval", Kind::CheckBox, "agbTweaksTweakNetwork", 173},
    {"edSpecialPollInterval", Kind::Edit, "agbTweaksTweakNetwork", kNone},
    {"udSpecialPollInterval", Kind::UpDown, "agbTweaksTweakNetwork", 173},
    {"lbSpecialPollInterval", Kind::Label, "agbTweaksTweakNetwork", kNone},
    {"qvTweakRestrictAnonymous", Kind::CheckBox, "agbTweaksShareSettings", 174},
    {"qvTweakNoRecentDocsNetHood", Kind::CheckBox, "agbTweaksShareSettings", 175},
    {"qvTweakNonBestEffortLimit", Kind::CheckBox, "agbTweaksQoSPacketSchedulerService", 167},
    {"edNonBestEffortLimit", Kind::Edit, "agbTweaksQoSPacketSchedulerService", kNone},
    {"udNonBestEffortLimit", Kind::UpDown, "agbTweaksQoSPacketSchedulerService", 167},
    {"qvTweakAutoFillOfForms", Kind::CheckBox, "agbTweaksIE", 272},
    {"qvTweakReqForPassSave", Kind::CheckBox, "agbTweaksIE", 273},
    {"qvTweakAutoFillOfWebAddresses", Kind::CheckBox, "agbTweaksIE", 274},
    {"qvTweakHideRecentItemsInFavourits", Kind::CheckBox, "agbTweaksIE", 275},
    {"qvTweakIEAutoSize", Kind::CheckBox, "agbTweaksIE", 276},
    {"qvTweakNoIEAutoUpds", Kind::CheckBox, "agbTweaksIE", 277},
    {"qvTweakQuestToSave", Kind::CheckBox, "agbTweaksIE", 278},
    {"qvTweakNoRecentDocsSettings", Kind::CheckBox, "agbTweaksIE", 279},
    {"qvTweakNoIEToolBarChange", Kind::CheckBox, "agbTweaksIE", 280},
    {"qvTweakNoIEProperties", Kind::CheckBox, "agbTweaksIE", 281},
    {"qvTweakNoNetSettingsAll", Kind::CheckBox, "agbTweaksIE", 282},
    {"qvTweakNoNetSettingsSecurity", Kind::CheckBox, "agbTweaksIE", 283},
    {"qvTweakNoNetSettingsConfid", Kind::CheckBox, "agbTweaksIE", 284},
    {"qvTweakNoNetSettingsContents", Kind::CheckBox, "agbTweaksIE", 285},
    {"qvTweakNoNetSettingsConnections", Kind::CheckBox, "agbTweaksIE", 286},
    {"qvTweakNoNetSettingsProgs", Kind::CheckBox, "agbTweaksIE", 287},
    {"qvTweakNoNetSettingsAdvanced", Kind::CheckBox, "agbTweaksIE", 288},
    {"qvTweakNoChangeIEAdvanced", Kind::CheckBox, "agbTweaksIE", 289},
};

TEST_F(PagesTest, EveryNamedControlStandsOnItsGroupInFormOrder) {
    std::map<std::string, int> lastIndex;  // per group
    for (const auto& r : kControls) {
        SCOPED_TRACE(r.name);
        const Component* c = f.find(r.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->kind(), r.kind);
        ASSERT_NE(c->parent(), nullptr);
        EXPECT_EQ(c->parent()->name(), r.group);
        EXPECT_GT(c->index(), lastIndex[r.group]) << "out of form order";
        lastIndex[r.group] = c->index();
    }
    // No tweak check box, radio button, combo or up-down beyond the table.
    std::set<std::string> listed;
    for (const auto& r : kControls) listed.insert(r.name);
    for (const auto& m : kMine)
        for (const auto& d : m.design()) {
            bool tweakish = d.kind == Kind::CheckBox || d.kind == Kind::RadioButton || d.kind == Kind::ComboBox ||
                            d.kind == Kind::UpDown || d.kind == Kind::Edit;
            if (tweakish) {
                EXPECT_TRUE(listed.count(d.name)) << d.name << " is not a control of the window";
            }
        }
}

// A control lies inside its group, and a group is tall enough for its rows.
TEST_F(PagesTest, ControlsFitInsideTheirGroups) {
    for (const auto& g : kGroups) {
        const Component& grp = get(g.group);
        for (const Component* c : grp.children()) {
            const auto& b = c->bounds();
            EXPECT_GE(b.left, 0) << c->name();
            EXPECT_GE(b.top, 0) << c->name();
            EXPECT_LE(b.left + b.width, grp.bounds().width) << c->name();
            EXPECT_LE(b.top + b.height, grp.bounds().height) << c->name();
            EXPECT_GT(b.width, 0) << c->name();
            EXPECT_GT(b.height, 0) << c->name();
        }
    }
}

// ---- OS tag lists of the boxes: the group's list, except the narrower and wider ones.

TEST_F(PagesTest, CheckBoxesCarryTheirGroupsTagListExceptTheListedOnes) {
    const std::map<std::string, std::string> own = {
        {"qvTweakDontShowTips", "XP,Vister,7"},           {"qvTweakNoChangeStartMenu", "XP,Vister,7"},
        {"qvTweakDisToSearchOfFiles", "Vister,7,8"},      {"qvTweakDisToSearchOfProgs", "Vister,7,8"},
        {"qvTweakDisToSearchInInetFiles", "Vister,7,8"},
        {"qvTweakHidden", "XP,Vister,7"},                 {"qvTweakNoWindowsUpdate", "XP,Vister,7"},
        {"qvTweakDisableCMD", "XP,Vister,7"},             {"qvTweakRestrictWelcomeCenter", "XP,Vister,7"},
        {"qvTweakMediaCenter", "XP,Vister,7"},            {"qvTweakDisableTaskMgr", "XP,Vister,7"},
        {"qvTweakShutdownWithoutLogon", "XP,Vister,7"},   {"qvTweakHibernateEnabled", "XP,Vister,7,8"},
    };
    for (const auto& r : kControls) {
        if (r.kind != Kind::CheckBox) continue;
        const Component& c = get(r.name);
        auto it = own.find(r.name);
        EXPECT_EQ(c.hint(), it == own.end() ? c.parent()->hint() : it->second) << r.name;
    }
}

// ---- Up-downs: range, start position and buddy edit.

struct UpDownRow {
    const char* name;
    const char* edit;
    int min, max, start;
};
const UpDownRow kUpDowns[] = {
    {"udMenuShowDelay", "edMenuShowDelay", 0, 50, 4},
    {"udMouseHoverTime", "edMouseHoverTime", 0, 50, 4},
    {"udRebootRelaunchTimeout", "edRebootRelaunchTimeout", 0, 1400, 1400},
    {"udDetectionFrequency", "edDetectionFrequency", 1, 22, 22},
    {"udNetworkThrottlingIndex", "edNetworkThrottlingIndex", 1, 70, 10},
    {"udSpecialPollInterval", "edSpecialPollInterval", 1, 99, 7},
    {"udNonBestEffortLimit", "edNonBestEffortLimit", 0, 99, 20},
};

TEST_F(PagesTest, UpDownsHaveTheirRangesStartsAndBuddies) {
    for (const auto& u : kUpDowns) {
        SCOPED_TRACE(u.name);
        const Component& c = get(u.name);
        EXPECT_EQ(c.min(), u.min);
        EXPECT_EQ(c.max(), u.max);
        EXPECT_EQ(c.position(), u.start);
        ASSERT_NE(c.associate(), nullptr);
        EXPECT_EQ(c.associate()->name(), u.edit);
        EXPECT_EQ(c.associate()->text(), std::to_string(u.start));
        EXPECT_EQ(c.associate()->parent(), c.parent());
    }
}

// ---- Combo boxes: the number of items the window is built with.

TEST_F(PagesTest, CombosAreBuiltWithTheirItems) {
    const std::map<std::string, std::vector<std::string>> items = {
        {"comboTaskbarExplorerSystemFolderChoose", {"Libraries (Default)", "Computer", "Documents", "Control Panel"}},
        {"comboTaskbarExplorerWindowStatus", {"Normal", "Maximize", "Minimize"}},
        {"comboChooseDeviceType", {"DVD", "CD"}},
        {"comboChooseSpeed", {"8x", "16x", "24x", "32x", "40x", "48x", "56x", "64x", "72x"}},
    };
    for (const auto& [name, want] : items) EXPECT_EQ(get(name).items(), want) << name;
    // Lists whose item texts come from the language files: only the count is fixed.
    const std::map<std::string, size_t> counts = {
        {"comboIOPageLockLimit", 4}, {"comboL2Cache", 11}, {"comboChooseCache", 4}, {"comboInetType", 7},
    };
    for (const auto& [name, n] : counts) EXPECT_EQ(get(name).items().size(), n) << name;
}

// ---- Highlight frames: hidden shapes on the group, around what they frame.

TEST_F(PagesTest, HighlightFramesAreHiddenAroundTheirTargets) {
    struct FrameRow {
        const char* shape;
        const char* group;
        const char* target;  // nullptr: the whole group
    };
    const FrameRow frames[] = {
        {"ShapeTip1", "agbTweaksStartMenuSecurity", nullptr},
        {"ShapeTip2", "agbTweaksSleepMode", "qvTweakHibernateEnabled"},
        {"shapeEnableLUA", "agbTweaksSystemComponents", "qvTweakEnableLUA"},
        {"shapeAutoShareWks", "agbTweaksExplorerMiscellaneous", "qvTweakAutoShareWks"},
        {"shapeRemoteRegistry", "agbTweaksExplorerMiscellaneous", "qvTweakRemoteRegistry"},
        {"ShapeTip3", "agbTweaksMemoryOptimization", "qvTweakLargeSystemCache"},
        {"ShapeTip4", "agbTweaksMemoryOptimization", "qvTweakIRQ8Priority"},
        {"ShapeTip5", "agbTweaksMemoryOptimization", "qvTweakAlwaysUnloadDll"},
        {"ShapeTip6", "agbTweaksMemoryOptimization", "comboIOPageLockLimit"},
        {"ShapeTip7", "agbTweaksMemoryOptimization", "comboL2Cache"},
        {"ShapeTip8", "agbTweaksMemoryOptimization", "qvTweakDisablePagingExecutive"},
    };
    for (const auto& fr : frames) {
        SCOPED_TRACE(fr.shape);
        const Component& s = get(fr.shape);
        EXPECT_EQ(s.kind(), Kind::Shape);
        EXPECT_FALSE(s.visible());
        ASSERT_EQ(s.parent()->name(), fr.group);
        ost::form::Bounds t = fr.target ? get(fr.target).bounds()
                                        : ost::form::Bounds{0, 0, s.parent()->bounds().width, s.parent()->bounds().height};
        const auto& b = s.bounds();
        EXPECT_LE(b.left, t.left);
        EXPECT_LE(b.top, t.top);
        EXPECT_GE(b.left + b.width, t.left + t.width);
        EXPECT_GE(b.top + b.height, t.top + t.height);
    }
}

// ---- Handlers bound by name.

TEST_F(PagesTest, TweakControlsAndInputsAreBoundToTheirHandlers) {
    Calls calls;
    auto rec = [&](const char* h) {
        return [&calls, h](Component& s) { calls.log.emplace_back(h, s.name()); };
    };
    Form::Handlers h;
    const std::pair<const char*, const char*> actions[] = {
        {"btTaskbarExplorerBrowseForFolder", "btTaskbarExplorerBrowseForFolderClick"},
        {"linkSystemComponents", "linkSystemComponentsClick"},
        {"linkUAC", "linkUACClick"},
    };
    h.click["qvTweakDontShowTipsClick"] = rec("qvTweakDontShowTipsClick");
    for (const auto& [control, handler] : actions) h.click[handler] = rec(handler);
    h.change["qvTweakDontShowTipsClick"] = rec("change:qvTweakDontShowTipsClick");
    h.changing["UDShowSMChanging"] = [&calls](Component& s, bool&) { calls.log.emplace_back("UDShowSMChanging", s.name()); };
    ASSERT_NO_THROW(f.bind(h));  // no design names a handler outside this set

    for (const auto& r : kControls) {
        Component& c = f.get(r.name);
        calls.log.clear();
        switch (r.kind) {
            case Kind::CheckBox:
            case Kind::RadioButton:
                c.fireClick();
                EXPECT_EQ(calls.log, (decltype(calls.log){{"qvTweakDontShowTipsClick", r.name}})) << r.name;
                break;
            case Kind::ComboBox:
                c.fireChange();
                EXPECT_EQ(calls.log, (decltype(calls.log){{"change:qvTweakDontShowTipsClick", r.name}})) << r.name;
                break;
            case Kind::UpDown:
                c.userStep(1);
                EXPECT_EQ(calls.log, (decltype(calls.log){{"UDShowSMChanging", r.name}})) << r.name;
                break;
            default:
                break;
        }
    }
    for (const auto& [control, handler] : actions) {
        calls.log.clear();
        f.get(control).userClick();
        EXPECT_EQ(calls.log, (decltype(calls.log){{handler, control}}));
    }
}

// ---- Catalogue blocks of these pages.

std::set<int> ids(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> s;
    for (auto [a, b] : ranges)
        for (int i = a; i <= b; ++i) s.insert(i);
    return s;
}

struct BlockRow {
    std::span<const tw::CatalogueRow> (*rows)();
    const char* page;
    std::set<int> ids;
};
const std::vector<BlockRow>& myBlocks() {
    static const std::vector<BlockRow> b = {
        {tw::catalogueStartMenu, "sScrollBoxStartMenu",
         ids({{0, 11}, {13, 14}, {22, 25}, {27, 41}, {43, 46}, {49, 52}})},
        {tw::catalogueStartMenuOlder, "sScrollBoxStartMenu", ids({{176, 182}, {191, 191}, {199, 212}})},
        {tw::catalogueSecurity, "sScrollBoxSecurity",
         ids({{15, 15}, {18, 18}, {20, 20}, {47, 47}, {70, 70}, {78, 81}, {84, 91}, {99, 99}, {131, 131}, {133, 148},
              {152, 153}, {155, 155}, {159, 159}, {161, 161}, {163, 165}})},
        {tw::catalogueSecurityXP, "sScrollBoxSecurity", ids({{213, 241}})},
        {tw::catalogueHardware, "sScrollBoxHardware", ids({{59, 59}, {64, 65}, {107, 107}, {192, 194}, {258, 271}})},
        {tw::catalogueInternet, "sScrollBoxInet", ids({{168, 172}, {174, 175}, {272, 289}})},
    };
    return b;
}

TEST_F(PagesTest, CatalogueBlocksHoldTheirIdentifiersAndBoxesOfTheirPage) {
    std::map<std::string, int> mapped;
    for (const auto& r : kControls)
        if (r.kind == Kind::CheckBox) mapped[r.name] = r.id;
    for (const auto& b : myBlocks()) {
        SCOPED_TRACE(b.page);
        std::set<int> got;
        for (const auto& row : b.rows()) {
            got.insert(row.id);
            const Component* c = f.find(row.control);
            ASSERT_NE(c, nullptr) << row.control;
            EXPECT_EQ(c->kind(), Kind::CheckBox) << row.control;
            EXPECT_EQ(pageOf(*c), b.page) << row.control;
            auto m = mapped.find(row.control);
            ASSERT_NE(m, mapped.end()) << row.control << " is missing from the control map";
            EXPECT_EQ(m->second, row.id) << row.control;
        }
        EXPECT_EQ(got, b.ids);
    }
}

}  // namespace
