#include "binding/change_tracking.h"

#include <map>
#include <memory>

#include "binding/window.h"
#include "tweaks/picture_library.h"

namespace ost::binding {

namespace {

// clang-format off
constexpr TrackedControl kTracked[] = {
    // sScrollBoxHardware
    {"comboIOPageLockLimit", 114, true}, {"comboL2Cache", 93, true},
    {"qvTweakLargeSystemCache", 64, false}, {"qvTweakDisablePagingExecutive", 65, false},
    {"qvTweakAlwaysUnloadDll", 107, false}, {"qvTweakIRQ8Priority", 59, false},
    {"comboChooseDeviceType", 96, true}, {"comboChooseCache", 100, true}, {"comboChooseSpeed", 96, true},
    {"qvTweakNoInternetOpenWith", 192, false}, {"qvTweakLocalizeXPRelativePaths", 193, false}, {"qvTweakCompositionPolicy", 194, false},
    {"qvTweakCOMOptimiz", 258, false}, {"qvTweakAMDAGP", 259, false}, {"qvTweakGeForceOverClocking", 260, false},
    {"qvTweakUDMA66", 261, false}, {"qvTweak3DFX", 262, false}, {"qvTweakLogitechExtra", 263, false},
    {"qvTweakMotionCompression", 264, false}, {"qvTweakDithering", 265, false}, {"qvTweakAntialiasing", 266, false},
    {"qvTweakATI128GammaCorrection", 267, false}, {"qvTweakATI128PentiumIII", 268, false}, {"qvTweakMultiTexturing", 269, false},
    {"qvTweakATI12832To16bit", 270, false}, {"qvTweakEnableNetworkAdapter", 271, false},
    // sScrollBoxAppearance
    {"comboWMPLibraryBackground", 54, true}, {"qvTweakEnableColorRect", 105, false},
    {"qvTweakCaretSize", 127, true}, {"qvTweakScrollLinesRate", 129, true}, {"comboScrollLinesRate", 129, true},
    {"qvTweakDisallowAnimations", 120, false}, {"qvTweakColorizationOpaqueBlend", 119, false},
    {"qvTweakDisallowColorizationColorChanges", 121, false}, {"qvTweakDisallowComposition", 122, false},
    {"qvTweakWindowBordersWidth", 126, true}, {"qvTweakDisallowFlip3D", 123, false}, {"qvTweakFlip3DWindowCount", 95, true},
    {"qvTweakUseSmooth", 293, false},
    // sScrollBoxExplorer
    {"qvTweakIconsOnly", 110, false}, {"qvTweakNoFileMenu", 128, false}, {"qvTweakMoveToFolder", 75, false},
    {"qvTweakCopyToFolder", 77, false}, {"qvTweakShowDriveLettersFirst", 102, false},
    {"qvTweakAutoRestartShell", 106, false}, {"qvTweakNtfsDisableLastAccessUpdate", 53, false}, {"qvTweakDisableWinSearchIndexer", 124, false},
    {"qvTweakLink", 21, false}, {"qvTweakShortcutArrow", 48, true},
    {"qvTweakHungAppTimeout", 115, true}, {"qvTweakWaitToKillApp", 116, true}, {"qvTweakWaitToKillServiceTimeout", 117, true},
    {"qvTweakFriendlyTree", 195, false}, {"qvTweakIconTitleWrap", 196, false}, {"qvTweakCachedIcon", 198, true},
    {"qvTweakExplorerToolbarBackground", 197, true},
    {"qvTweakClassicShell", 245, false}, {"qvTweakNoCustMenu", 246, false}, {"qvTweakGroupTheSameButtons", 247, false},
    {"qvTweakShowCententOfWindows", 248, false}, {"qvTweakNewWindowsProcess", 249, false}, {"qvTweakMinAnimate", 250, false},
    {"qvTweakAddCopyTo", 251, false}, {"qvTweakAddReplaceTo", 252, false}, {"qvTweakHideSentTo", 253, false},
    {"qvTweakFileConnected", 254, false}, {"qvTweakShowBalloonTips", 255, false}, {"qvTweakAutoHideTrayIcons", 256, false},
    {"comboIconColors", 257, true},
    // sScrollBoxInet
    {"comboInetType", 73, true}, {"qvTweakNetworkThrottlingIndex", 166, true},
    {"qvTweakDisableTaskOffload", 168, false}, {"qvTweakEnableConnectionRateLimiting", 169, false},
    {"qvTweakLanmanServerHidden", 170, false}, {"qvTweakNoEntireNetwork", 171, false}, {"qvTweakNoNetCrawling", 172, false},
    {"qvTweakSpecialPollInterval", 173, true}, {"qvTweakRestrictAnonymous", 174, false}, {"qvTweakNoRecentDocsNetHood", 175, false},
    {"qvTweakNonBestEffortLimit", 167, true},
    {"qvTweakAutoFillOfForms", 272, false}, {"qvTweakReqForPassSave", 273, false}, {"qvTweakAutoFillOfWebAddresses", 274, false},
    {"qvTweakHideRecentItemsInFavourits", 275, false}, {"qvTweakIEAutoSize", 276, false}, {"qvTweakNoIEAutoUpds", 277, false},
    {"qvTweakQuestToSave", 278, false}, {"qvTweakNoRecentDocsSettings", 279, false}, {"qvTweakNoIEToolBarChange", 280, false},
    {"qvTweakNoIEProperties", 281, false}, {"qvTweakNoNetSettingsAll", 282, false}, {"qvTweakNoNetSettingsSecurity", 283, false},
    {"qvTweakNoNetSettingsConfid", 284, false}, {"qvTweakNoNetSettingsContents", 285, false},
    {"qvTweakNoNetSettingsConnections", 286, false}, {"qvTweakNoNetSettingsProgs", 287, false},
    {"qvTweakNoNetSettingsAdvanced", 288, false}, {"qvTweakNoChangeIEAdvanced", 289, false},
    // sScrollBoxLogon
    {"qvTweakRunStartupScriptSync", 104, false}, {"qvTweakRunLogonScriptSync", 94, false},
    {"qvTweakAllowBlockingAppsAtShutdown", 101, false}, {"qvTweakAutoEndTasks", 108, false}, {"qvTweakReportBootOk", 113, false},
    {"qvTweakBootOptimizeFunction", 26, false}, {"qvTweakEnablePrefetcher", 112, false},
    {"qvTweakSynchronousMachineGroupPolicy", 125, false}, {"qvTweakNoWelcomeScreen", 154, false},
    {"qvTweakLegalNotice", 149, true}, {"qvTweakVerboseStatus", 97, false}, {"qvTweakDisableStartupSound", 98, false},
    {"qvTweakLogEvent", 111, false}, {"qvTweakAutoReboot", 109, false}, {"qvTweakAutoChkTimeOut", 19, true},
    {"qvTweakAutoAdminLogon", 150, true}, {"qvTweakForceAutoLogon", 151, false}, {"comboLogonTextShadow", 92, true},
    {"qvTweakNumLock", 290, false}, {"qvTweakShowWelcomePage", 291, false}, {"qvTweakUseFastUsersSwitces", 292, false},
    // sScrollBoxSecurity
    {"qvTweakHibernateEnabled", 70, false},
    {"qvTweakNoFolderOptions", 141, false}, {"qvTweakHidden", 142, false}, {"qvTweakNoViewContextMenu", 143, false},
    {"qvTweakNoSecurityTab", 144, false},
    {"qvTweakDisableRegistryTools", 78, false}, {"qvTweakNoRegFiles", 139, false}, {"qvTweakNoWindowsUpdate", 47, false},
    {"qvTweakRestrictToPermittedSnapins", 133, false}, {"qvTweakDisableConfig", 136, false}, {"qvTweakNoControlPanel", 137, false},
    {"qvTweakNtfsDisableEncryption", 138, false}, {"qvTweakDisableCMD", 140, false}, {"qvTweakIgnoreShiftOveride", 147, false},
    {"qvTweakClearPageFileAtShutdown", 148, false}, {"qvTweakAutoShareWks", 164, false}, {"qvTweakRemoteRegistry", 165, false},
    {"qvTweakRestrictWelcomeCenter", 135, false}, {"qvTweakEnableLUA", 163, false}, {"qvTweakMediaCenter", 145, false},
    {"qvTweakSoundrec", 146, false},
    {"qvTweakDeny_Write_Removable", 89, false}, {"qvTweakDeny_Write_CD", 85, false}, {"qvTweakDeny_Write_Floppy", 87, false},
    {"qvTweakDeny_Read_write_For_All", 90, false}, {"qvTweakDeny_Read_Removable", 88, false}, {"qvTweakDeny_Read_CD", 84, false},
    {"qvTweakDeny_Read_Floppy", 86, false},
    {"qvTweakDisableLockWorkstation", 80, false}, {"qvTweakHideFastUserSwitching", 99, false}, {"qvTweakNoLogoff", 91, false},
    {"qvTweakDisableChangePassword", 79, false}, {"qvTweakDisableTaskMgr", 81, false}, {"qvTweakShutdownWithoutLogon", 153, false},
    {"qvTweakDisableWindowsUpdate", 159, false}, {"qvTweakRebootRelaunchTimeout", 160, true}, {"qvTweakwuauserv", 161, false},
    {"qvTweakDetectionFrequency", 162, true},
    {"qvTweakDisableCAD", 152, false}, {"qvTweakDisplayLastLogonInfo", 155, false}, {"qvTweakIgnoreShiftOverride", 134, false},
    {"qvTweakDontDisplayLastUserName", 131, false},
    {"qvTweakDisUserFolloving", 18, false}, {"qvTweakDontSaveHistory", 15, false}, {"qvTweakClearRecentDocsOnExit", 20, false},
    {"qvTweakNoTypes", 213, false}, {"qvTweakNoEffects", 214, false}, {"qvTweakInstallProgs", 215, false},
    {"qvTweakAddRemNoUnInstall", 216, false}, {"qvTweakNoSupportInfo", 217, false}, {"qvTweakNoAddPage", 218, false},
    {"qvTweakNoCDorDisketa", 219, false}, {"qvTweakNoAddFromInternet", 220, false}, {"qvTweakNoAddFromNetwork", 221, false},
    {"qvTweakNoWindowsSetupPage", 222, false}, {"qvTweakNoALT", 223, false}, {"qvTweakAddPrinter", 224, false},
    {"qvTweakNoManageMyComputerVerb", 225, false}, {"qvTweakDisableAutorunFunction", 226, false}, {"qvTweakHideAllDrives", 227, false},
    {"qvTweakSendErrorMessage", 228, false}, {"qvTweakSaveErrorInformation", 229, false}, {"qvTweakDisableSFP", 230, false},
    {"qvTweakDisableSysMessages", 231, false}, {"qvTweakNoErrorsReports", 232, false}, {"qvTweakDisableDrWatson", 233, false},
    {"qvTweakNoCachePass", 234, false}, {"qvTweakDisSavePasswords", 235, false}, {"qvTweakDisableAutoUpdate", 236, false},
    {"qvTweakDisableSystemRestore", 237, false}, {"qvTweakCoolSwitch", 238, false}, {"qvTweakRequredPassAfterWaitState", 239, false},
    {"qvTweakWinUpdateWithoutReg", 241, false}, {"qvTweakNTFSDisable8dot3NameCreation", 240, false},
    // sScrollBoxStartMenu
    {"rbTaskbarExplorerSystemFolder", 16, true}, {"rbTaskbarExplorerSpecifiedFolder", 16, true},
    {"comboTaskbarExplorerSystemFolderChoose", 16, true}, {"comboTaskbarExplorerWindowStatus", 16, true},
    {"qvTweakMenuShowDelay", 62, true}, {"qvTweakMouseHoverTime", 130, true},
    {"qvTweakNoStartMenuPinnedList", 30, false}, {"qvTweakNoStartMenuMFUprogramsList", 40, false},
    {"qvTweakNoStartMenuMorePrograms", 28, false}, {"qvTweakNoCommonGroups", 24, false}, {"qvTweakNoUserFolderInStartMenu", 46, false},
    {"qvTweakNoStartMenuSubFolders", 39, false}, {"qvTweakNoSMMyDocs", 34, false}, {"qvTweakNoRecentDocsMenu", 31, false},
    {"qvTweakNoSetFolders", 38, false}, {"qvTweakNoStartMenuMyGames", 41, false}, {"qvTweakNoStartMenuMyMusic", 35, false},
    {"qvTweakNoSMMyPictures", 37, false}, {"qvTweakNoFavoritesMenu", 25, false}, {"qvTweakNoSMHelp", 27, false},
    {"qvTweakNoSMConfigurePrograms", 33, false}, {"qvTweakNoNetworkConnections", 29, false},
    {"qvTweakNoStartMenuNetworkPlaces", 36, false}, {"qvTweakNoRun", 32, false}, {"qvTweakStartMenuLogOff", 49, false},
    {"qvTweakDisableShutDown", 1, false},
    {"qvTweakDisToChangeTaskPanel", 6, false}, {"qvTweakDisTaskPanelEdition", 3, false}, {"qvTweakZakrepitPanelZadach", 4, false},
    {"qvTweakDisToChangeASizeOfTaskPanel", 7, false}, {"qvTweakDisToReplaceOfTaskPanel", 9, false}, {"qvTweakNoTaskGrouping", 44, false},
    {"qvTweakDisToReplaceOfToolPanel", 8, false}, {"qvTweakDisToAddNewTaskPanels", 5, false}, {"qvTweakDontShowTheToolBar", 14, false},
    {"qvTweakDontShowTips", 0, false}, {"qvTweakDisContextMenu", 2, false}, {"qvTweakNoChangeStartMenu", 23, false},
    {"qvTweakNoTrayItemsDisplay", 45, false}, {"qvTweakHideClock", 43, false}, {"qvTweakHideSCANetwork", 51, false},
    {"qvTweakHideSCAVolume", 52, false}, {"qvTweakHideSCABattery", 50, false}, {"qvTweakNoAutoTrayNotify", 22, false},
    {"qvTweakDisToSearchOfFiles", 13, false}, {"qvTweakDisToSearchOfProgs", 11, false}, {"qvTweakDisToSearchInInetFiles", 10, false},
    {"qvTweakDisToSearchOfConnections", 176, false}, {"qvTweakHideBalloonRemembers", 177, false},
    {"qvTweakDisPreviewsOfStartMenu", 178, false}, {"qvTweakIntelliMenus", 179, false}, {"qvTweakNoFind", 180, false},
    {"qvTweakNoSimpleStartMenu", 181, false}, {"qvTweakQuickLaunchEnabled", 182, false}, {"qvTweakNoMovingBands", 191, false},
    {"qvTweakHideAdministrative", 199, false}, {"qvTweakHideRecentFolder", 200, false}, {"qvTweakDelUserName", 201, false},
    {"qvTweakAutoCascade", 202, false}, {"qvTweakEnableDragDrop", 203, false}, {"qvTweakMem16bit", 204, false},
    {"qvTweakNotifyNewApps", 205, false}, {"qvTweakLargeMFUIcons", 206, false}, {"qvTweakLargeIcons", 207, false},
    {"qvTweakNoScrollingForProgMenu", 208, false}, {"qvTweakCascadeControlPanel", 209, false},
    {"qvTweakCascadeMyDocuments", 210, false}, {"qvTweakCascadeMyPictures", 211, false},
    {"qvTweakCascadeNetworkConnections", 212, false},
    // sScrollBoxDesktop
    {"qvTweakNoComputerIcon", 56, false}, {"qvTweakNoNetHood", 57, false}, {"qvTweakNoRecycleBinIcon", 60, false},
    {"qvTweakNoDesktop", 55, false}, {"qvTweakPaintDesktopVersion", 118, false}, {"qvTweakNoLowDiskSpaceChecks", 42, false},
    {"qvTweakShowInfoTip", 82, false}, {"qvTweakTurnOffSidebar", 17, false}, {"qvTweakInfoBin", 187, true},
    {"qvTweakRunQVonWindowsStartup", 156, false}, {"comboDesktopIconsView", 156, true},
    {"qvTweakNoThemesTab", 74, false}, {"qvTweakNoDispCPL", 66, false}, {"qvTweakNoDispAppearancePage", 67, false},
    {"qvTweakNoDispBackgroundPage", 68, false}, {"qvTweakNoDispScrSavPage", 69, false},
    {"qvTweakNoPropertiesMyComputer", 58, false}, {"qvTweakNoPropertiesRecycleBin", 61, false},
    {"qvTweakScreenSaveActive", 72, false}, {"qvTweakScreenSaverIsSecure", 71, false},
    {"comboWhereIsPlaced", 76, true}, {"qvTweakNoChangingWallPaper", 83, false}, {"qvTweakEnableDistance", 63, false},
    {"qvTweakDesktopLivePreviewHoverTime", 132, true},
    {"qvTweakDisablePersonalDirChange", 183, false}, {"qvTweakNoPropertiesMyDocuments", 184, false},
    {"qvTweakNoSaveSettings", 185, false}, {"qvTweakNoInternetIcon", 186, false}, {"qvTweakNoDispSettingsPage", 188, false},
    {"qvTweakNoColorChoice", 189, false}, {"qvTweakNoCloseDragDropBands", 190, false},
    {"qvTweakNoActiveDesktop", 242, false}, {"qvTweakDisplayBMPOnly", 243, false}, {"qvTweakChooseFirstIcon", 294, false},
    {"qvTweakRecycleBinCaption", 244, true},
};
// clang-format on

// First-list rule: dependents whose Enabled follows the sender's Checked.
struct FollowRule {
    const char* sender;
    std::initializer_list<const char*> follow;
};
const FollowRule kFollow[] = {
    {"qvTweakFlip3DWindowCount", {"edFlip3DWindowCount", "udFlip3DWindowCount"}},
    {"qvTweakWindowBordersWidth", {"edWindowBordersWidth", "udWindowBordersWidth"}},
    {"qvTweakCaretSize", {"edCaretSize", "udCaretSize"}},
    {"qvTweakMenuShowDelay", {"edMenuShowDelay", "udMenuShowDelay", "lbX100Msecs"}},
    {"qvTweakMouseHoverTime", {"edMouseHoverTime", "udMouseHoverTime", "lbX100Msecs2"}},
    {"qvTweakDesktopLivePreviewHoverTime", {"edDesktopLivePreviewHoverTime", "udDesktopLivePreviewHoverTime", "lbX100Msecs3"}},
    {"qvTweakHungAppTimeout", {"edHungAppTimeout", "udHungAppTimeout", "lbSec2"}},
    {"qvTweakWaitToKillApp", {"edWaitToKillApp", "udWaitToKillApp", "lbSec1"}},
    {"qvTweakWaitToKillServiceTimeout", {"edWaitToKillServiceTimeout", "udWaitToKillServiceTimeout", "lbSec3"}},
    {"qvTweakAutoChkTimeOut", {"edAutoChkTimeOut", "udAutoChkTimeOut"}},
    {"qvTweakLegalNotice", {"lbLegalNoticeCaption", "edLegalNoticeCaption", "lbLegalNoticeText", "edLegalNoticeText"}},
    {"qvTweakAutoAdminLogon",
     {"lbDefaultDomainName", "edDefaultDomainName", "lbDefaultUserName", "edDefaultUserName", "lbDefaultPassword",
      "edDefaultPassword", "btShowHideLogonPassword", "qvTweakForceAutoLogon", "lbAutoLogonCount", "edAutoLogonCount",
      "udAutoLogonCount"}},
    {"qvTweakRebootRelaunchTimeout", {"edRebootRelaunchTimeout", "udRebootRelaunchTimeout"}},
    {"qvTweakDetectionFrequency", {"edDetectionFrequency", "udDetectionFrequency"}},
    {"qvTweakNetworkThrottlingIndex", {"edNetworkThrottlingIndex", "udNetworkThrottlingIndex", "lbNetworkThrottlingIndex"}},
    {"qvTweakNonBestEffortLimit", {"edNonBestEffortLimit", "udNonBestEffortLimit"}},
    {"qvTweakSpecialPollInterval", {"edSpecialPollInterval", "udSpecialPollInterval", "lbSpecialPollInterval"}},
    {"qvTweakCachedIcon", {"edCachedIcon", "udCachedIcon", "lbCachedIconKb"}},
    {"qvTweakExplorerToolbarBackground", {"edExplorerToolbarBackground", "btExplorerToolbarBackground"}},
    {"qvTweakInfoBin", {"edInfoBin"}},
    {"qvTweakRecycleBinCaption", {"edRecycleBinCaption"}},
};

form::Component& get(BindingWindow& w, const char* name) { return w.form.get(name); }

void mark(BindingWindow& w, int id) {
    if (id >= 0) w.Tool[id] = 1;
}

void loadPreview(BindingWindow& w, form::Component& combo, const char* prefix, const char* target) {
    try {
        // A missing library or picture keeps the previous picture.
        tweaks::showLibraryPicture(w.platform.resources, tweaks::pictureLibraryName(w.OSTag(), w.LanguageTag()),
                                   prefix + std::to_string(combo.itemIndex()), get(w, target));
    } catch (const std::exception&) {
    }
}

// First-list rules; returns true when the sender had one.
bool firstListRule(BindingWindow& w, form::Component& s) {
    const std::string& n = s.name();
    for (const auto& r : kFollow) {
        if (n == r.sender) {
            for (const char* d : r.follow) get(w, d).setEnabled(s.checked());
            if (n == "qvTweakAutoChkTimeOut") {
                auto& sec = get(w, "lbSec4");
                sec.setEnabled(!sec.enabled());
            } else if (n == "qvTweakExplorerToolbarBackground") {
                get(w, "btExplorerToolbarBackground").setVisible(s.checked());
            }
            return true;
        }
    }
    if (n == "qvTweakScrollLinesRate") {
        auto& combo = get(w, "comboScrollLinesRate");
        combo.setEnabled(s.checked());
        if (combo.itemIndex() == 2)
            for (const char* d : {"edScrollLinesRateSelect", "lbScrollLinesRateSelect", "udScrollLinesRateSelect"}) {
                auto& c = get(w, d);
                c.setEnabled(!c.enabled());
            }
        return true;
    }
    if (n == "qvTweakShortcutArrow") {
        const bool on = s.checked();
        for (const char* d : {"linkShortcutArrow", "imgShortcutArrow", "imgShortcutArrowIcon"}) get(w, d).setEnabled(!on);
        get(w, "imgShortcutArrow").setVisible(!on);
        auto& restore = get(w, "btShortcutArrowRestore");
        if (on) {
            w.codeState.is_arrow_icon_restore_button_showed_before = restore.visible();
            restore.setEnabled(false);
            restore.setVisible(false);
        } else {
            restore.setEnabled(w.codeState.is_arrow_icon_restore_button_showed_before);
            restore.setVisible(w.codeState.is_arrow_icon_restore_button_showed_before);
        }
        return true;
    }
    if (n == "rbTaskbarExplorerSystemFolder") {
        if (!s.checked()) return false;  // unchecked: nothing, not even the mark
        auto& combo = get(w, "comboTaskbarExplorerSystemFolderChoose");
        if (combo.itemIndex() == -1) combo.setItemIndex(0);
        combo.setEnabled(true);
        get(w, "edTaskbarExplorerSpecifiedFolder").setEnabled(false);
        auto& browse = get(w, "btTaskbarExplorerBrowseForFolder");
        browse.setEnabled(false);
        browse.setVisible(false);
        return true;
    }
    if (n == "rbTaskbarExplorerSpecifiedFolder") {
        if (!s.checked()) return false;
        get(w, "comboTaskbarExplorerSystemFolderChoose").setEnabled(false);
        get(w, "edTaskbarExplorerSpecifiedFolder").setEnabled(true);
        auto& browse = get(w, "btTaskbarExplorerBrowseForFolder");
        browse.setEnabled(true);
        browse.setVisible(true);
        return true;
    }
    if (n == "comboChooseDeviceType") {
        auto& speed = get(w, "comboChooseSpeed");
        if (s.itemIndex() == -1) {
            speed.setEnabled(false);
        } else {
            speed.setEnabled(true);
            speed.clearItems();
            if (s.itemIndex() == 0)
                speed.setItems({"8x", "16x", "24x"});
            else
                speed.setItems({"8x", "16x", "24x", "32x", "40x", "48x", "56x", "64x", "72x"});
            speed.setItemIndex(0);
        }
        return true;
    }
    if (n == "comboWMPLibraryBackground") {
        mark(w, 54);
        loadPreview(w, s, "wmp12_", "imgWMPLibraryBackground");
        return false;  // already marked
    }
    if (n == "comboDesktopIconsView") {
        mark(w, 156);
        loadPreview(w, s, "imgDesktopIconsViewType_", "imgDesktopIconsViewType");
        return false;
    }
    if (n == "comboScrollLinesRate") {
        w.ChangeStatusOfXXScrollLinesRateSelect(s.itemIndex() > 1);
        return true;
    }
    return true;  // plain first-list control: just the mark
}

void memoryGuard(BindingWindow& w, form::Component& s, int id) {
    if (w.QVREAD || w.TotalMemory >= 1.9) {
        mark(w, id);
        return;
    }
    if (!s.checked())
        w.platform.dialogs.messageBox(w.lang("Quorvane_Common.lng", "Common", "LessThan2GbWarning"),
                                      w.lang("Quorvane_Common.lng", "Common", "Confirmation"), platform::Buttons::Ok,
                                      platform::Icon::Warning);
    s.setChecked(false);
}

void secondListRule(BindingWindow& w, form::Component& s, int id) {
    const std::string& n = s.name();
    if (id == 64 || id == 65) {
        memoryGuard(w, s, id);
        return;
    }
    mark(w, id);
    if (n == "qvTweakNoDesktop") {
        for (const char* d : {"qvTweakNoComputerIcon", "qvTweakNoNetHood", "qvTweakNoRecycleBinIcon"})
            get(w, d).setEnabled(!s.checked());
    } else if (n == "qvTweakEnableDistance") {
        for (const char* d : {"edWallCoordLeft", "edWallCoordTop", "lbDisLeft", "lbDisTop", "lbDisPixelsLeft", "lbDisPixelsTop"})
            get(w, d).setEnabled(s.checked());
    } else if (n == "qvTweakDeny_Read_write_For_All") {
        const bool on = s.checked();
        const form::Color c = on ? form::rgb(128, 128, 128) : get(w, "albSystemComponents").fontColor();
        get(w, "albExplorerDisWrite").setFontColor(c);
        get(w, "albExplorerDisRead").setFontColor(c);
        for (const char* d : {"qvTweakDeny_Write_Removable", "qvTweakDeny_Write_CD", "qvTweakDeny_Write_Floppy",
                              "qvTweakDeny_Read_Removable", "qvTweakDeny_Read_CD", "qvTweakDeny_Read_Floppy"})
            get(w, d).setEnabled(!on);
    }
}

}  // namespace

std::span<const TrackedControl> trackedControls() { return kTracked; }

const TrackedControl* findTracked(const std::string& name) {
    static const std::map<std::string, const TrackedControl*> index = [] {
        std::map<std::string, const TrackedControl*> m;
        for (const auto& t : kTracked) m.emplace(t.name, &t);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

void trackChange(BindingWindow& w, form::Component& sender) {
    const TrackedControl* t = findTracked(sender.name());
    if (!w.QVREAD) {
        w.IsChangeQV = true;
        if (t != nullptr && t->firstList && firstListRule(w, sender)) mark(w, t->id);
    }
    if (t != nullptr && !t->firstList) secondListRule(w, sender, t->id);
}

}  // namespace ost::binding
