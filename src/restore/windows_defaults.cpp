// The Windows default of every tweak entry, reviewed row by row.
//
// How a row was chosen: the box state (or list item) whose apply-pass write is
// what a fresh Windows holds; when neither state writes that, the values are
// removed (a value a fresh Windows does not have) or set (a value it has that
// neither state writes). Each row's comment gives the reason and the source:
// "MS docs: ..." names the Microsoft page read for it; "reasoned" means no
// Microsoft page was found and the choice follows from the catalogue row and
// from what a stock installation carries; a policy left "Not configured" writes
// no value at all, so every policy value is absent on a fresh system. Windows 7
// is the reference; rows of the XP-only groups take Windows XP and say so.
#include "restore/windows_defaults.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "tweaks/catalogue.h"

namespace ost::restore {

namespace {

using Kind = DefaultKind;
using Op = ValueEdit::Op;

constexpr const char* kPorts = R"(\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Ports)";
constexpr const char* kMemory = R"(\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management)";
constexpr const char* kTcpip = R"(\SYSTEM\CurrentControlSet\services\Tcpip\Parameters)";
constexpr const char* kCrash = R"(\SYSTEM\CurrentControlSet\Control\CrashControl)";
constexpr const char* kWinlogon = R"(\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
constexpr const char* kCdfs = R"(\SYSTEM\CurrentControlSet\Control\FileSystem\CDFS)";
constexpr const char* kErrorReporting = R"(\SOFTWARE\Microsoft\PCHealth\ErrorReporting)";
constexpr const char* kRecycleBinKey = R"(\CLSID\{645FF040-5081-101B-9F08-00AA002F954E})";

// A stock XP has the four standard ports at 9600 baud and none above.
constexpr ValueEdit kCom[] = {
    {1, kPorts, "COM1:", Op::Text, 0, "9600,n,8,1"}, {1, kPorts, "COM2:", Op::Text, 0, "9600,n,8,1"},
    {1, kPorts, "COM3:", Op::Text, 0, "9600,n,8,1"}, {1, kPorts, "COM4:", Op::Text, 0, "9600,n,8,1"},
    {1, kPorts, "COM5:"}, {1, kPorts, "COM6:"}, {1, kPorts, "COM7:"}, {1, kPorts, "COM8:"}, {1, kPorts, "COM9:"},
};
constexpr ValueEdit kLargePage[] = {{1, kMemory, "LargePageMinimum"}};
constexpr ValueEdit kUdma[] = {
    {1, R"(\SYSTEM\CurrentControlSet\Control\Class\{4D36E96A-E325-11CE-BFC1-08002BE10318}\0000)", "EnableUDMA66"}};
constexpr ValueEdit kTaskOffload[] = {{1, kTcpip, "DisableTaskOffload"}};
constexpr ValueEdit kAutoReboot[] = {{1, kCrash, "AutoReboot", Op::Dword, 1}};
constexpr ValueEdit kLogEvent[] = {{1, kCrash, "LogEvent", Op::Dword, 1}};
constexpr ValueEdit kCrashDump[] = {{1, kCrash, "CrashDumpEnabled", Op::Dword, 3}};
constexpr ValueEdit kNumLock[] = {{2, R"(\Control Panel\Keyboard)", "InitialKeyboardIndicators", Op::Text, 0, "0"}};
constexpr ValueEdit kRemoteRegistry[] = {{1, R"(\SYSTEM\CurrentControlSet\services\RemoteRegistry)", "Start", Op::Dword, 3}};
// The stray copy under HKEY_CLASSES_ROOT is the catalogue's first row of the tweak.
constexpr ValueEdit kDoReport[] = {{1, kErrorReporting, "DoReport", Op::Dword, 1}, {3, kErrorReporting, "DoReport"}};
constexpr ValueEdit kRasMan[] = {{1, R"(\SYSTEM\CurrentControlSet\Services\RasMan\Parameters)", "DisableSavePassword"}};
constexpr ValueEdit kRegDone[] = {{1, kWinlogon, "RegDone"}};
constexpr ValueEdit kMax3D[] = {{0, R"(\Software\Microsoft\Windows\DWM)", "Max3DWindows"}};
constexpr ValueEdit kLink[] = {{2, R"(\Software\Microsoft\Windows\CurrentVersion\Explorer)", "link"}};
constexpr ValueEdit kArrow[] = {{1, R"(\SOFTWARE\Microsoft\Windows\CurrentVersion\explorer\Shell Icons)", "29"}};
// After the untick: DefaultUserName and DefaultDomainName are the machine's own (the last user to log on),
// so the name the untick empties is put back.
constexpr ValueEdit kAutoLogon[] = {{1, kWinlogon, "AutoAdminLogon", Op::Text, 0, "0"},
                                    {1, kWinlogon, "DefaultPassword"},
                                    {1, kWinlogon, "AutoLogonCount"},
                                    {1, kWinlogon, "DefaultUserName", Op::Keep}};
constexpr ValueEdit kRelaunch[] = {{1, R"(\SOFTWARE\Policies\Microsoft\Windows\WindowsUpdate\AU)", "RebootRelaunchTimeout"},
                                   {1, R"(\SOFTWARE\Policies\Microsoft\Windows\WindowsUpdate\AU)", "RebootRelaunchTimeoutEnabled"}};
constexpr ValueEdit kPeek[] = {{2, R"(\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)", "DesktopLivePreviewHoverTime"}};
// Shell32's string 8964 is the Recycle Bin's name; the default value holds the English text.
constexpr ValueEdit kRecycleBin[] = {
    {3, kRecycleBinKey, "", Op::Text, 0, "Recycle Bin"},
    {3, kRecycleBinKey, "LocalizedString", Op::ExpandText, 0, R"(@%SystemRoot%\system32\shell32.dll,-8964)"}};
constexpr ValueEdit kHidden[] = {{2, R"(\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)", "Hidden", Op::Dword, 2},
                                 {1, R"(\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)", "Hidden"}};
constexpr ValueEdit kCdfsType[] = {{1, kCdfs, "Type"}};
constexpr ValueEdit kWmpBackground[] = {{2, R"(\Software\Microsoft\MediaPlayer\Preferences)", "LibraryBackgroundImage"}};
constexpr ValueEdit kInfoTip[] = {
    {3, kRecycleBinKey, "InfoTip", Op::ExpandText, 0, R"(@%SystemRoot%\system32\shell32.dll,-22915)"}};
constexpr ValueEdit kInet[] = {
    {1, kTcpip, "EnablePMTUDiscovery"}, {1, kTcpip, "SackOpts"},   {1, kTcpip, "QualifyingDestinationThreshold"},
    {1, kTcpip, "DefaultTTL"},          {1, kTcpip, "Tcp1323Opts"}, {1, kTcpip, "EnablePMTUBHDetect"},
    {1, R"(\SYSTEM\CurrentControlSet\services\Tcpip\Parameters\Interfaces)", "MTU"}};
constexpr ValueEdit kWallpaper[] = {{0, R"(\Software\Microsoft\Windows\CurrentVersion\Policies\System)", "Wallpaper"},
                                    {0, R"(\Software\Microsoft\Windows\CurrentVersion\Policies\System)", "WallpaperStyle"}};

const WindowsDefault kDefaults[] = {
    // sScrollBoxHardware / agbTweaksMemoryOptimization ("XP,Vister,7,8")
    // item 0 "chosen by Windows" deletes IoPageLockLimit, absent on a stock system (reasoned)
    {"comboIOPageLockLimit", Kind::Item, 0, {}, "Windows default: item 0"},
    // item 0 "chosen by Windows" deletes SecondLevelDataCache, so Windows detects the cache (reasoned)
    {"comboL2Cache", Kind::Item, 0, {}, "Windows default: item 0"},
    // LargeSystemCache 0 on client Windows (reasoned: workstations favour programs; servers set 1)
    {"qvTweakLargeSystemCache", Kind::Unchecked, 0, {}, "Windows default: off"},
    // DisablePagingExecutive 0: drivers and kernel may be paged, the stock setting (reasoned)
    {"qvTweakDisablePagingExecutive", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes AlwaysUnloadDll, absent on a stock system (reasoned)
    {"qvTweakAlwaysUnloadDll", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes IRQ8Priority, which a stock system does not have (reasoned)
    {"qvTweakIRQ8Priority", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxHardware / agbTweaksCDDVDSpeed ("XP,Vister,7,8")
    // a stock system has no CDFS "Type"; any item would write one (reasoned)
    {"comboChooseDeviceType", Kind::RemoveValues, 0, kCdfsType, "Windows default: values removed"},
    // item 0 "Windows default" deletes CacheType and CacheSize (reasoned)
    {"comboChooseCache", Kind::Item, 0, {}, "Windows default: item 0"},
    // a stock system has no CDFS "Type"; any speed would write one (reasoned)
    {"comboChooseSpeed", Kind::RemoveValues, 0, kCdfsType, "Windows default: values removed"},
    // sScrollBoxHardware / agbTweaksHardwareWindowsVistaOnly ("XP,Vister")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoInternetOpenWith", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakLocalizeXPRelativePaths", Kind::Unchecked, 0, {}, "Windows default: off"},
    // a stock Vista has no CompositionPolicy; unticking would write 2 (reasoned); XP and Vista group
    {"qvTweakCompositionPolicy", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // sScrollBoxHardware / agbTweaksHardwareWindowsXPOnly ("XP")
    // a stock XP lists COM1: to COM4: as "9600,n,8,1" and has no COM5: to COM9:; unticking would write all nine (reasoned); XP-only
    {"qvTweakCOMOptimiz", Kind::SetValues, 0, kCom, "Windows default: stock values written"},
    // LargePageMinimum is absent on a stock system; unticking would write 0 (reasoned); XP-only
    {"qvTweakAMDAGP", Kind::RemoveValues, 0, kLargePage, "Windows default: values removed"},
    // a driver's own key: Windows itself writes no Coolbits; unticking would write 1 (reasoned); XP-only
    {"qvTweakGeForceOverClocking", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // EnableUDMA66 is absent on a stock system; unticking would write 0 (reasoned); XP-only
    {"qvTweakUDMA66", Kind::RemoveValues, 0, kUdma, "Windows default: values removed"},
    // a driver's own key that Windows itself does not write; unticking would write its "off" value (reasoned); XP-only
    {"qvTweak3DFX", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // a driver's own key that Windows itself does not write; unticking would write its "off" value (reasoned); XP-only
    {"qvTweakLogitechExtra", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // a driver's own key that Windows itself does not write; unticking would write its "off" value (reasoned); XP-only
    {"qvTweakMotionCompression", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // a driver's own key that Windows itself does not write; unticking would write its "off" value (reasoned); XP-only
    {"qvTweakDithering", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // a driver's own key that Windows itself does not write; unticking would write its "off" value (reasoned); XP-only
    {"qvTweakAntialiasing", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // a driver's own key that Windows itself does not write; unticking would write its "off" value (reasoned); XP-only
    {"qvTweakATI128GammaCorrection", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // a driver's own key that Windows itself does not write; unticking would write its "off" value (reasoned); XP-only
    {"qvTweakATI128PentiumIII", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // a driver's own key that Windows itself does not write; unticking would write its "off" value (reasoned); XP-only
    {"qvTweakMultiTexturing", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // a driver's own key that Windows itself does not write; unticking would write its "off" value (reasoned); XP-only
    {"qvTweakATI12832To16bit", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // DisableTaskOffload is absent on a stock system (offload on); unticking would write 1 and turn offload off (reasoned); XP-only
    {"qvTweakEnableNetworkAdapter", Kind::RemoveValues, 0, kTaskOffload, "Windows default: values removed"},
    // sScrollBoxAppearance / agbTweaksWMP12 ("7")
    // item 6, the player's stock picture, is what a profile without LibraryBackgroundImage shows (reasoned); item 0 would turn the picture off
    // item 6 is shown, but a stock profile holds no LibraryBackgroundImage at all: removed after the apply (reasoned)
    {"comboWMPLibraryBackground", Kind::Item, 6, kWmpBackground, "Windows default: item 6"},
    // sScrollBoxAppearance / agbTweaksAppearanceSelectionRect ("XP,Vister,7,8")
    // ListviewAlphaSelect 1: the translucent selection rectangle is on in a stock profile (reasoned: the "Show translucent selection rectangle" visual effect is on by default). Unticked wrote 0
    {"qvTweakEnableColorRect", Kind::Checked, 0, {}, "Windows default: on"},
    // sScrollBoxAppearance / agbTweaksMouse ("XP,Vister,7,8")
    // unticking writes CaretWidth 1, the stock caret width (reasoned; the accessibility option's default)
    {"qvTweakCaretSize", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking writes WheelScrollLines "3", the stock three lines per notch (reasoned)
    {"qvTweakScrollLinesRate", Kind::Unchecked, 0, {}, "Windows default: off"},
    // item 2 "a number of lines" with 3 lines is the stock wheel setting (reasoned)
    {"comboScrollLinesRate", Kind::Item, 2, {}, "Windows default: item 2"},
    // 3 lines per notch, the stock WheelScrollLines (reasoned)
    {"udScrollLinesRateSelect", Kind::Position, 3, {}, "Windows default: 3"},
    // CaretWidth 1 pixel (reasoned)
    {"udCaretSize", Kind::Position, 1, {}, "Windows default: 1"},
    // sScrollBoxAppearance / agbTweaksAppearanceInterface ("Vister,7")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisallowAnimations", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes ColorizationOpaqueBlend; absent or 0 the glass stays translucent, Windows' default (reasoned)
    {"qvTweakColorizationOpaqueBlend", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisallowColorizationColorChanges", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisallowComposition", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking writes PaddedBorderWidth "-60" (4 pixels), the stock Windows 7 value (reasoned)
    {"qvTweakWindowBordersWidth", Kind::Unchecked, 0, {}, "Windows default: off"},
    // PaddedBorderWidth "-60" = 4 (reasoned); the design's start position 1 is not the default
    {"udWindowBordersWidth", Kind::Position, 4, {}, "Windows default: 4"},
    // sScrollBoxAppearance / agbTweaksFlip3D ("Vister,7")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisallowFlip3D", Kind::Unchecked, 0, {}, "Windows default: off"},
    // a stock system has no Max3DWindows; unticking would write 10 (reasoned)
    {"qvTweakFlip3DWindowCount", Kind::RemoveValues, 0, kMax3D, "Windows default: values removed"},
    // the neutral count 10 (no Max3DWindows value)
    {"udFlip3DWindowCount", Kind::Position, 10, {}, "Windows default: 10"},
    // sScrollBoxAppearance / agbTweaksAppearanceWindowsXPOnly ("XP")
    // no Microsoft page gives SmoothScroll a default and a stock profile keeps its visual effects in UserPreferencesMask, so it holds no SmoothScroll value: removed (reasoned); XP-only
    {"qvTweakUseSmooth", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // sScrollBoxExplorer / agbTweaksExplorerView ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakIconsOnly", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoFileMenu", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes the Move To handler key, absent on a stock system (reasoned)
    {"qvTweakMoveToFolder", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes the Copy To handler key, absent on a stock system (reasoned)
    {"qvTweakCopyToFolder", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes ShowDriveLettersFirst; absent, drive letters follow the label, the stock view (reasoned)
    {"qvTweakShowDriveLettersFirst", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxExplorer / agbTweaksExplorerKernel ("XP,Vister,7,8")
    // AutoRestartShell 1: Windows restarts a crashed Explorer (reasoned: a stock Winlogon key holds 1). Unticked wrote 0
    {"qvTweakAutoRestartShell", Kind::Checked, 0, {}, "Windows default: on"},
    // NtfsDisableLastAccessUpdate 1 on Windows 7 (last-access updates off), the value unticking writes (reasoned; a stock XP has no value and updates them)
    {"qvTweakNtfsDisableLastAccessUpdate", Kind::Unchecked, 0, {}, "Windows default: off"},
    // WSearch Start 2: Windows Search starts automatically (delayed) on Windows 7, the value unticking writes (reasoned)
    {"qvTweakDisableWinSearchIndexer", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxExplorer / agbTweaksShortcuts ("XP,Vister,7,8")
    // a stock profile has no "link" value and Windows names new shortcuts "... - Shortcut"; unticking would write 01 00 00 00 (reasoned)
    {"qvTweakLink", Kind::RemoveValues, 0, kLink, "Windows default: values removed"},
    // a stock system has no Shell Icons "29"; unticking keeps a chosen custom arrow (reasoned)
    {"qvTweakShortcutArrow", Kind::RemoveValues, 0, kArrow, "Windows default: values removed"},
    // sScrollBoxExplorer / agbTweaksExplorerTiming ("XP,Vister,7,8")
    // unticking writes HungAppTimeout "5000", the documented default (reasoned; the Windows 2000 Registry Reference pages give the Control Panel\Desktop timeouts)
    {"qvTweakHungAppTimeout", Kind::Unchecked, 0, {}, "Windows default: off"},
    // 5000 ms = 5 s (reasoned)
    {"udHungAppTimeout", Kind::Position, 5, {}, "Windows default: 5"},
    // unticking writes WaitToKillAppTimeout "20000" (MS docs: Windows 2000 Registry Reference, WaitToKillAppTimeout, default 20000)
    {"qvTweakWaitToKillApp", Kind::Unchecked, 0, {}, "Windows default: off"},
    // 20000 ms = 20 s (MS docs: Windows 2000 Registry Reference, WaitToKillAppTimeout)
    {"udWaitToKillApp", Kind::Position, 20, {}, "Windows default: 20"},
    // unticking writes WaitToKillServiceTimeout "12000", the stock Windows 7 value (reasoned; XP has "20000")
    {"qvTweakWaitToKillServiceTimeout", Kind::Unchecked, 0, {}, "Windows default: off"},
    // 12000 ms = 12 s on Windows 7 (reasoned)
    {"udWaitToKillServiceTimeout", Kind::Position, 12, {}, "Windows default: 12"},
    // sScrollBoxExplorer / agbTweaksExplorerWindowsVistaXPOnly ("XP,Vister")
    // unticking deletes FriendlyTree; absent, the folder tree is the stock "friendly" one (reasoned)
    {"qvTweakFriendlyTree", Kind::Unchecked, 0, {}, "Windows default: off"},
    // IconTitleWrap "1": icon titles wrap, the stock value (reasoned); unticked wrote "0"
    {"qvTweakIconTitleWrap", Kind::Checked, 0, {}, "Windows default: on"},
    // unticking deletes "Max Cached Icons"; absent, Windows keeps its 500 KB icon cache (reasoned)
    {"qvTweakCachedIcon", Kind::Unchecked, 0, {}, "Windows default: off"},
    // a 500 KB icon cache (reasoned)
    {"udCachedIcon", Kind::Position, 500, {}, "Windows default: 500"},
    // unticking deletes BackBitmapShell, absent on a stock system (reasoned)
    {"qvTweakExplorerToolbarBackground", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxExplorer / agbTweaksExplorerWindowsXPOnly ("XP")
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakClassicShell", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoCustMenu", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // TaskbarGlomming is written only by the taskbar's properties; absent, XP groups similar buttons (reasoned); XP-only
    {"qvTweakGroupTheSameButtons", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // DragFullWindows "1": window contents show while dragging in a stock XP (reasoned); unticked wrote "0"; XP-only
    {"qvTweakShowCententOfWindows", Kind::Checked, 0, {}, "Windows default: on"},
    // SeparateProcess is written only by the folder options; absent, folders share one process, the stock setting (reasoned); XP-only
    {"qvTweakNewWindowsProcess", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // MinAnimate "1": windows animate when minimised, the stock value unticking writes (reasoned); XP-only
    {"qvTweakMinAnimate", Kind::Unchecked, 0, {}, "Windows default: off"},
    // a stock XP has no CopyTo handler; unticking would write an empty handler name (reasoned; the then empty key stays); XP-only
    {"qvTweakAddCopyTo", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // a stock XP has no MoveTo handler; unticking would write an empty handler name (reasoned; the then empty key stays); XP-only
    {"qvTweakAddReplaceTo", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // the SendTo handler's stock class identifier is what unticking writes (reasoned); XP-only
    {"qvTweakHideSentTo", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakFileConnected", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // EnableBalloonTips is absent in a stock profile (balloons shown); unticking would write 1 (reasoned); XP-only
    {"qvTweakShowBalloonTips", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // EnableAutoTray is written only by the taskbar's properties; absent, XP hides inactive icons (reasoned); XP-only
    {"qvTweakAutoHideTrayIcons", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // item 2, 32-bit icons, XP's stock icon depth (reasoned); item 0 would write "16"; XP-only
    {"comboIconColors", Kind::Item, 2, {}, "Windows default: item 2"},
    // sScrollBoxInet / agbTweaksInternetConnectionType ("XP,Vister,7,8")
    // a stock system has none of the seven TCP/IP values; item 0 would write DefaultTTL 32, QualifyingDestinationThreshold, Tcp1323Opts and MTU 1500 (reasoned)
    {"comboInetType", Kind::RemoveValues, 0, kInet, "Windows default: values removed"},
    // sScrollBoxInet / agbTweaksSetNetworkBandwidthWhenPlayingMedia ("XP,Vister,7,8")
    // unticking writes NetworkThrottlingIndex 10, the stock multimedia throttling (reasoned)
    {"qvTweakNetworkThrottlingIndex", Kind::Unchecked, 0, {}, "Windows default: off"},
    // NetworkThrottlingIndex 10 (reasoned)
    {"udNetworkThrottlingIndex", Kind::Position, 10, {}, "Windows default: 10"},
    // sScrollBoxInet / agbTweaksTweakNetwork ("XP,Vister,7,8")
    // unticking deletes DisableTaskOffload, absent on a stock system (reasoned)
    {"qvTweakDisableTaskOffload", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes the value, absent on a stock system (reasoned)
    {"qvTweakEnableConnectionRateLimiting", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes Hidden: the computer is listed in browse lists, the stock state (reasoned)
    {"qvTweakLanmanServerHidden", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoEntireNetwork", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes NoNetCrawling, absent in a stock profile (reasoned)
    {"qvTweakNoNetCrawling", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking writes SpecialPollInterval 604800 (7 days), the stock value outside a domain (reasoned)
    {"qvTweakSpecialPollInterval", Kind::Unchecked, 0, {}, "Windows default: off"},
    // 604800 s = 7 days (reasoned)
    {"udSpecialPollInterval", Kind::Position, 7, {}, "Windows default: 7"},
    // sScrollBoxInet / agbTweaksShareSettings ("XP,Vister,7,8")
    // unticking deletes RestrictAnonymous; absent acts as the stock 0 (reasoned; a stock system may hold 0)
    {"qvTweakRestrictAnonymous", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoRecentDocsNetHood", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxInet / agbTweaksQoSPacketSchedulerService ("XP,Vister,7,8")
    // unticking deletes the NonBestEffortLimit policy: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNonBestEffortLimit", Kind::Unchecked, 0, {}, "Windows default: off"},
    // the scheduler reserves 20 % when the policy is not set (reasoned)
    {"udNonBestEffortLimit", Kind::Position, 20, {}, "Windows default: 20"},
    // sScrollBoxInet / agbTweaksIE ("XP")
    // unticking would write "No": a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakAutoFillOfForms", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write "No": a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakReqForPassSave", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // AutoSuggest is written only by the browser's options dialog; absent, the address bar suggests (reasoned); XP-only
    {"qvTweakAutoFillOfWebAddresses", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write "No": a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakHideRecentItemsInFavourits", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write "No": a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakIEAutoSize", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoIEAutoUpds", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write "Yes": a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakQuestToSave", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoRecentDocsSettings", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoIEToolBarChange", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoIEProperties", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoNetSettingsAll", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoNetSettingsSecurity", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoNetSettingsConfid", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoNetSettingsContents", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoNetSettingsConnections", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoNetSettingsProgs", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoNetSettingsAdvanced", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoChangeIEAdvanced", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // sScrollBoxLogon / agbTweaksAcceleration ("XP,Vister,7,8")
    // unticking would write 1: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakRunStartupScriptSync", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakRunLogonScriptSync", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakAllowBlockingAppsAtShutdown", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes AutoEndTasks; absent acts as 0, Windows asks before ending tasks (MS docs: Windows 2000 Registry Reference, WaitToKillAppTimeout: "If the value of AutoEndTasks is 1, the system ends the process automatically")
    {"qvTweakAutoEndTasks", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes ReportBootOk; absent acts as the stock "1" (reasoned)
    {"qvTweakReportBootOk", Kind::Unchecked, 0, {}, "Windows default: off"},
    // Enable "Y": boot-file defragmentation is on in a stock system (reasoned); unticked wrote "N"
    {"qvTweakBootOptimizeFunction", Kind::Checked, 0, {}, "Windows default: on"},
    // EnablePrefetcher 3 and EnableSuperfetch 3 (application and boot prefetching), the stock values unticking writes (reasoned)
    {"qvTweakEnablePrefetcher", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakSynchronousMachineGroupPolicy", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoWelcomeScreen", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxLogon / agbTweaksLegalNotice ("XP,Vister,7,8")
    // unticking deletes the two texts: no notice, the stock logon (reasoned)
    {"qvTweakLegalNotice", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxLogon / agbTweaksApperanceAndTheSound ("XP,Vister,7,8")
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakVerboseStatus", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisableStartupSound", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxLogon / agbTweaksOnErrors ("XP,Vister,7,8")
    // a stock system holds LogEvent 1 (stop errors go to the system log); unticking deletes it and ticking writes 0 (reasoned; Win32_OSRecoveryConfiguration.WriteToSystemLog in MS docs)
    {"qvTweakLogEvent", Kind::SetValues, 0, kLogEvent, "Windows default: stock values written"},
    // a stock system holds AutoReboot 1 (restart after a stop error); unticking deletes it and ticking writes 0 (reasoned; the value is Win32_OSRecoveryConfiguration.AutoReboot in MS docs)
    {"qvTweakAutoReboot", Kind::SetValues, 0, kAutoReboot, "Windows default: stock values written"},
    // unticking writes AutoChkTimeOut 10, the stock ten-second countdown (reasoned)
    {"qvTweakAutoChkTimeOut", Kind::Unchecked, 0, {}, "Windows default: off"},
    // a ten-second countdown (reasoned)
    {"udAutoChkTimeOut", Kind::Position, 10, {}, "Windows default: 10"},
    // sScrollBoxLogon / agbTweaksAutoAdminLogon ("XP,Vister,7,8")
    // automatic logon off: unticking turns it off and removes the stored password in both forms; a stock system then
    // holds AutoAdminLogon "0" and no logon count, where unticking deletes the one and writes 0 into the other (reasoned)
    // the protected copy of the password goes too, also when the box already read unticked (MS docs: Protecting the
    // Automatic Logon Password)
    {"qvTweakAutoAdminLogon", Kind::Unchecked, 0, kAutoLogon, "Windows default: off", "DefaultPassword"},
    // unticking deletes ForceAutoLogon, absent on a stock system (reasoned)
    {"qvTweakForceAutoLogon", Kind::Unchecked, 0, {}, "Windows default: off"},
    // no automatic logon on a stock system; the design's start position, shown only (reasoned)
    {"udAutoLogonCount", Kind::Position, 1, {}, "Windows default: 1"},
    // sScrollBoxLogon / agbTweaksLogOnScreen ("Vister,7")
    // item 0, the light shadow, deletes ButtonSet, absent on a stock system (reasoned)
    {"comboLogonTextShadow", Kind::Item, 0, {}, "Windows default: item 0"},
    // sScrollBoxLogon / agbTweaksLogonWindowsXPOnly ("XP")
    // a stock XP profile holds InitialKeyboardIndicators "0" (all locks off); unticking would write "1" (Caps Lock) (reasoned); XP-only
    {"qvTweakNumLock", Kind::SetValues, 0, kNumLock, "Windows default: stock values written"},
    // LogonType 1: a stock XP outside a domain shows the Welcome screen (reasoned); unticked wrote 0; XP-only
    {"qvTweakShowWelcomePage", Kind::Checked, 0, {}, "Windows default: on"},
    // AllowMultipleTSSessions 1: fast user switching is on in a stock XP outside a domain (reasoned); unticked wrote 0; XP-only
    {"qvTweakUseFastUsersSwitces", Kind::Checked, 0, {}, "Windows default: on"},
    // sScrollBoxSecurity / agbTweaksSleepMode ("XP,Vister,7")
    // HibernateEnabled 1: hibernation is available on a stock Windows 7, the value unticking writes (reasoned)
    {"qvTweakHibernateEnabled", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxSecurity / agbTweaksSecurityExplorer ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoFolderOptions", Kind::Unchecked, 0, {}, "Windows default: off"},
    // a stock profile holds Hidden 2 (hidden files not shown) under HKEY_CURRENT_USER only; unticking wrote 1 and
    // showed them, and ticking in the all-users mode leaves an HKLM copy that hides the user's own value (reasoned)
    {"qvTweakHidden", Kind::SetValues, 0, kHidden, "Windows default: on"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoViewContextMenu", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoSecurityTab", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxSecurity / agbTweaksExplorerMiscellaneous ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisableRegistryTools", Kind::Unchecked, 0, {}, "Windows default: off"},
    // the .reg class "regfile" is the stock association, the value unticking writes (reasoned)
    {"qvTweakNoRegFiles", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoWindowsUpdate", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakRestrictToPermittedSnapins", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisableConfig", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoControlPanel", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes NtfsDisableEncryption, absent on a stock system (reasoned)
    {"qvTweakNtfsDisableEncryption", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisableCMD", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes the value, absent on a stock system (reasoned)
    {"qvTweakIgnoreShiftOveride", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes ClearPageFileAtShutdown; absent acts as the stock 0 (reasoned; a stock system may hold 0)
    {"qvTweakClearPageFileAtShutdown", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes AutoShareServer and AutoShareWks; absent, the administrative shares are made, the stock state (reasoned)
    {"qvTweakAutoShareWks", Kind::Unchecked, 0, {}, "Windows default: off"},
    // Remote Registry starts manually (Start 3) on Windows 7 (MS docs: RegConnectRegistry remarks, "By default, this service is configured to be started manually"; XP: automatic). Unticked wrote 2 (automatic), ticked 4
    {"qvTweakRemoteRegistry", Kind::SetValues, 0, kRemoteRegistry, "Windows default: stock values written"},
    // sScrollBoxSecurity / agbTweaksSystemComponents ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakRestrictWelcomeCenter", Kind::Unchecked, 0, {}, "Windows default: off"},
    // EnableLUA 1: UAC on (MS docs: unattend EnableLUA, "true ... This is the default value"; MS-GPSB 2.2.11.6). Unticked wrote 0 and turned UAC off
    {"qvTweakEnableLUA", Kind::Checked, 0, {}, "Windows default: on"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakMediaCenter", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakSoundrec", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxSecurity / agbTweaksExplorerDisWriteRead ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDeny_Write_Removable", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDeny_Write_CD", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDeny_Write_Floppy", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDeny_Read_write_For_All", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDeny_Read_Removable", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDeny_Read_CD", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDeny_Read_Floppy", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxSecurity / agbTweaksCtrlAltDel ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisableLockWorkstation", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakHideFastUserSwitching", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoLogoff", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisableChangePassword", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisableTaskMgr", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking writes ShutdownWithoutLogon 1, the security option's default on client Windows (reasoned: "Shutdown: Allow system to be shut down without having to log on" is enabled on workstations)
    {"qvTweakShutdownWithoutLogon", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxSecurity / agbTweaksExplorerWindowsUpdate ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisableWindowsUpdate", Kind::Unchecked, 0, {}, "Windows default: off"},
    // both policy values are absent when the policy is "Not configured"; unticking would write RebootRelaunchTimeout 10 (reasoned)
    {"qvTweakRebootRelaunchTimeout", Kind::RemoveValues, 0, kRelaunch, "Windows default: values removed"},
    // not configured, the policy holds no number: Windows' re-prompt after 10 minutes is behaviour, not a stored
    // value (MS docs: "Re-prompt for restart with scheduled installations"). The up-down shows its start, as on a
    // system without the policy
    {"udRebootRelaunchTimeout", Kind::Position, 1400, {}, "Windows default: not configured"},
    // wuauserv Start 2: Automatic Updates starts automatically (delayed on Windows 7), the value unticking writes (reasoned)
    {"qvTweakwuauserv", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes both policy values: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDetectionFrequency", Kind::Unchecked, 0, {}, "Windows default: off"},
    // Windows looks for updates every 22 hours when the policy is not set (reasoned)
    {"udDetectionFrequency", Kind::Position, 22, {}, "Windows default: 22"},
    // sScrollBoxSecurity / agbTweaksLogonSecurity ("XP,Vister,7,8")
    // unticking deletes DisableCAD from Winlogon, absent on a stock Windows 7 (reasoned)
    {"qvTweakDisableCAD", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisplayLastLogonInfo", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes the value, absent on a stock system (reasoned)
    {"qvTweakIgnoreShiftOverride", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes DontDisplayLastUserName; absent acts as the stock 0 (reasoned; a stock Windows 7 holds 0)
    {"qvTweakDontDisplayLastUserName", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxSecurity / agbTweaksStartMenuSecurity ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisUserFolloving", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDontSaveHistory", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakClearRecentDocsOnExit", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxSecurity / agbTweaksSecurityWindowsXPOnly ("XP")
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoTypes", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoEffects", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakInstallProgs", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakAddRemNoUnInstall", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoSupportInfo", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoAddPage", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoCDorDisketa", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoAddFromInternet", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoAddFromNetwork", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoWindowsSetupPage", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoALT", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakAddPrinter", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoManageMyComputerVerb", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // CDRom Autorun 1: a stock XP runs AutoPlay for CDs, the value unticking writes (reasoned); XP-only
    {"qvTweakDisableAutorunFunction", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakHideAllDrives", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // SendAlert 1: "Send an administrative alert" is on in a stock XP (reasoned); unticked wrote 0; XP-only
    {"qvTweakSendErrorMessage", Kind::Checked, 0, {}, "Windows default: on"},
    // CrashDumpEnabled 3 (small memory dump) on a stock XP; ticking writes 1 (complete dump), unticking 0 (none) (reasoned); XP-only
    {"qvTweakSaveErrorInformation", Kind::SetValues, 0, kCrashDump, "Windows default: stock values written"},
    // SfcDisable 0: Windows File Protection on, the stock value unticking writes (reasoned); XP-only
    {"qvTweakDisableSFP", Kind::Unchecked, 0, {}, "Windows default: off"},
    // ErrorMode 0: all system error messages shown, the stock value unticking writes (reasoned); XP-only
    {"qvTweakDisableSysMessages", Kind::Unchecked, 0, {}, "Windows default: off"},
    // a stock XP holds DoReport 1 under HKLM only; unticking would also write a stray copy under HKEY_CLASSES_ROOT (reasoned); XP-only
    {"qvTweakNoErrorsReports", Kind::SetValues, 0, kDoReport, "Windows default: stock values written"},
    // AeDebug Auto "1": a stock XP starts Dr. Watson without asking, the value unticking writes (reasoned); XP-only
    {"qvTweakDisableDrWatson", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoCachePass", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // DisableSavePassword is absent on a stock system; unticking would write 0 (reasoned); XP-only
    {"qvTweakDisSavePasswords", Kind::RemoveValues, 0, kRasMan, "Windows default: values removed"},
    // AUOptions 2 (notify before download) is the neutral Automatic Updates choice unticking writes; the stock value follows the choice made in setup (reasoned); XP-only
    {"qvTweakDisableAutoUpdate", Kind::Unchecked, 0, {}, "Windows default: off"},
    // DisableSR 0: System Restore on, the stock value unticking writes (reasoned); XP-only
    {"qvTweakDisableSystemRestore", Kind::Unchecked, 0, {}, "Windows default: off"},
    // CoolSwitch "1": Alt+Tab switching on, the stock value unticking writes (reasoned); XP-only
    {"qvTweakCoolSwitch", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakRequredPassAfterWaitState", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // RegDone is absent on a stock system until it is registered; unticking would write "0" (reasoned); XP-only
    {"qvTweakWinUpdateWithoutReg", Kind::RemoveValues, 0, kRegDone, "Windows default: values removed"},
    // NtfsDisable8dot3NameCreation 0: short names made, the stock XP value unticking writes (reasoned); XP-only
    {"qvTweakNTFSDisable8dot3NameCreation", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxStartMenu / agbTweaksTaskbarExplorer ("7")
    // item 0 "Libraries": the stock taskbar Explorer shortcut has no arguments (reasoned)
    {"comboTaskbarExplorerSystemFolderChoose", Kind::Item, 0, {}, "Windows default: item 0"},
    // item 0 "Normal": the stock shortcut opens a normal window (reasoned)
    {"comboTaskbarExplorerWindowStatus", Kind::Item, 0, {}, "Windows default: item 0"},
    // sScrollBoxStartMenu / agbTweaksStartMenuTimings ("XP,Vister,7,8")
    // unticking writes MenuShowDelay "400" (MS docs: Windows 2000 Registry Reference, MenuShowDelay, default 400)
    {"qvTweakMenuShowDelay", Kind::Unchecked, 0, {}, "Windows default: off"},
    // 400 ms (MS docs: Windows 2000 Registry Reference, MenuShowDelay)
    {"udMenuShowDelay", Kind::Position, 4, {}, "Windows default: 4"},
    // unticking writes MouseHoverTime "400", the stock hover time (reasoned)
    {"qvTweakMouseHoverTime", Kind::Unchecked, 0, {}, "Windows default: off"},
    // 400 ms (reasoned)
    {"udMouseHoverTime", Kind::Position, 4, {}, "Windows default: 4"},
    // sScrollBoxStartMenu / agbTweaksStartMenuRemoveElements ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoStartMenuPinnedList", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoStartMenuMFUprogramsList", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoStartMenuMorePrograms", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoCommonGroups", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoUserFolderInStartMenu", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoStartMenuSubFolders", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoSMMyDocs", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoRecentDocsMenu", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoSetFolders", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoStartMenuMyGames", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoStartMenuMyMusic", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoSMMyPictures", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoFavoritesMenu", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoSMHelp", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoSMConfigurePrograms", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoNetworkConnections", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoStartMenuNetworkPlaces", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoRun", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakStartMenuLogOff", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisableShutDown", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxStartMenu / agbTweaksStartMenuTaskBarProperties ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisToChangeTaskPanel", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisTaskPanelEdition", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakZakrepitPanelZadach", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisToChangeASizeOfTaskPanel", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisToReplaceOfTaskPanel", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoTaskGrouping", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxStartMenu / agbTweaksStartMenuToolbars ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisToReplaceOfToolPanel", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisToAddNewTaskPanels", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDontShowTheToolBar", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxStartMenu / agbTweaksStartMenuDifferent ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDontShowTips", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisContextMenu", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoChangeStartMenu", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxStartMenu / agbTweaksStartMenuTray ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoTrayItemsDisplay", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakHideClock", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakHideSCANetwork", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakHideSCAVolume", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakHideSCABattery", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoAutoTrayNotify", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxStartMenu / agbTweaksStartMenuDoNotSearch ("Vister,7")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisToSearchOfFiles", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisToSearchOfProgs", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisToSearchInInetFiles", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxStartMenu / agbTweaksStartMenuWindowsVistaXPOnly ("XP,Vister")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisToSearchOfConnections", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakHideBalloonRemembers", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisPreviewsOfStartMenu", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakIntelliMenus", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoFind", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoSimpleStartMenu", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakQuickLaunchEnabled", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoMovingBands", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxStartMenu / agbTweaksStartMenuWindowsXPOnly ("XP")
    // Start menu options are written only when the Start menu's properties are saved; a stock profile has none and the Start menu uses its own defaults (reasoned); XP-only
    {"qvTweakHideAdministrative", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // Start menu options are written only when the Start menu's properties are saved; a stock profile has none and the Start menu uses its own defaults (reasoned); XP-only
    {"qvTweakHideRecentFolder", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakDelUserName", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // Start menu options are written only when the Start menu's properties are saved; a stock profile has none and the Start menu uses its own defaults (reasoned); XP-only
    {"qvTweakAutoCascade", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // no Start_EnableDragDrop in a stock profile: dragging in the Start menu is allowed (reasoned); unticked wrote 0 and forbade it; XP-only
    {"qvTweakEnableDragDrop", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakMem16bit", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // no Start_NotifyNewApps in a stock profile: new programs are highlighted (reasoned); unticked wrote 0 and turned it off; XP-only
    {"qvTweakNotifyNewApps", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // Start menu options are written only when the Start menu's properties are saved; a stock profile has none and the Start menu uses its own defaults (reasoned); XP-only
    {"qvTweakLargeMFUIcons", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // Start menu options are written only when the Start menu's properties are saved; a stock profile has none and the Start menu uses its own defaults (reasoned); XP-only
    {"qvTweakLargeIcons", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // Start menu options are written only when the Start menu's properties are saved; a stock profile has none and the Start menu uses its own defaults (reasoned); XP-only
    {"qvTweakNoScrollingForProgMenu", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // Start menu options are written only when the Start menu's properties are saved; a stock profile has none and the Start menu uses its own defaults (reasoned); XP-only
    {"qvTweakCascadeControlPanel", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // Start menu options are written only when the Start menu's properties are saved; a stock profile has none and the Start menu uses its own defaults (reasoned); XP-only
    {"qvTweakCascadeMyDocuments", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // Start menu options are written only when the Start menu's properties are saved; a stock profile has none and the Start menu uses its own defaults (reasoned); XP-only
    {"qvTweakCascadeMyPictures", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // Start menu options are written only when the Start menu's properties are saved; a stock profile has none and the Start menu uses its own defaults (reasoned); XP-only
    {"qvTweakCascadeNetworkConnections", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // sScrollBoxDesktop / agbTweaksDesktopElements ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoComputerIcon", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoNetHood", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoRecycleBinIcon", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoDesktop", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes PaintDesktopVersion; absent or 0 the desktop shows no version text (reasoned)
    {"qvTweakPaintDesktopVersion", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoLowDiskSpaceChecks", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes ShowInfoTip; without it Explorer shows info tips, its default (reasoned from the row)
    {"qvTweakShowInfoTip", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakTurnOffSidebar", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking writes the stock InfoTip reference "@%SystemRoot%\\system32\\shell32.dll,-22915" as plain text;
    // Windows keeps it as REG_EXPAND_SZ, so that the %SystemRoot% in it is expanded (reasoned)
    {"qvTweakInfoBin", Kind::Unchecked, 0, kInfoTip, "Windows default: off"},
    // sScrollBoxDesktop / agbTweaksDesktopIconsView ("XP,Vister,7,8")
    // the program's own start-up entry: a stock Windows has none (reasoned)
    {"qvTweakRunQVonWindowsStartup", Kind::Unchecked, 0, {}, "Windows default: off"},
    // item 0, icons with names below, is the stock desktop view (reasoned)
    {"comboDesktopIconsView", Kind::Item, 0, {}, "Windows default: item 0"},
    // sScrollBoxDesktop / agbTweaksDesktopPersonalizationWindow ("Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoThemesTab", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoDispCPL", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoDispAppearancePage", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoDispBackgroundPage", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoDispScrSavPage", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxDesktop / agbTweaksDesktopDisIconProperties ("XP,Vister,7,8")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoPropertiesMyComputer", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoPropertiesRecycleBin", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxDesktop / agbTweaksDesktopScreensaver ("XP,Vister,7")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakScreenSaveActive", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakScreenSaverIsSecure", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxDesktop / agbTweaksDesktopBackground ("XP,Vister,7")
    // the wallpaper policy is "Not configured" on a stock system: no Wallpaper, no WallpaperStyle (reasoned)
    {"comboWhereIsPlaced", Kind::RemoveValues, 0, kWallpaper, "Windows default: values removed"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoChangingWallPaper", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking writes WallpaperOriginX/Y "0": no offset, the stock placement (reasoned)
    {"qvTweakEnableDistance", Kind::Unchecked, 0, {}, "Windows default: off"},
    // no wallpaper offset (reasoned)
    {"udCoordLeft", Kind::Position, 0, {}, "Windows default: 0"},
    // no wallpaper offset (reasoned)
    {"udCoordTop", Kind::Position, 0, {}, "Windows default: 0"},
    // sScrollBoxDesktop / agbTweaksAeroPeek ("7,8")
    // a stock profile has no DesktopLivePreviewHoverTime; unticking would write 1000 (reasoned)
    {"qvTweakDesktopLivePreviewHoverTime", Kind::RemoveValues, 0, kPeek, "Windows default: values removed"},
    // the neutral 1000 ms (no DesktopLivePreviewHoverTime value)
    {"udDesktopLivePreviewHoverTime", Kind::Position, 10, {}, "Windows default: 10"},
    // sScrollBoxDesktop / agbTweaksDesktopWindowsVistaXPOnly ("XP,Vister")
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakDisablePersonalDirChange", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoPropertiesMyDocuments", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoSaveSettings", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoInternetIcon", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoDispSettingsPage", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoColorChoice", Kind::Unchecked, 0, {}, "Windows default: off"},
    // unticking deletes it: a policy left "Not configured" has no value (reasoned from the row)
    {"qvTweakNoCloseDragDropBands", Kind::Unchecked, 0, {}, "Windows default: off"},
    // sScrollBoxDesktop / agbTweaksDesktopWindowsXPOnly ("XP")
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakNoActiveDesktop", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // unticking would write 0: a policy left "Not configured" has no value (reasoned from the row); XP-only
    {"qvTweakDisplayBMPOnly", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // SortOrderIndex 72 (0x48) is the stock order of the Documents icon, the value unticking writes (reasoned from the row); XP-only group
    {"qvTweakChooseFirstIcon", Kind::Unchecked, 0, {}, "Windows default: off"},
    // a stock XP names the Recycle Bin through LocalizedString "@%SystemRoot%\\system32\\shell32.dll,-8964" and the key's default value; unticking would blank both (reasoned; English text); XP-only
    {"qvTweakRecycleBinCaption", Kind::SetValues, 0, kRecycleBin, "Windows default: stock values written"},
};

constexpr ValueEdit kWaitToKillServiceXp[] = {
    {1, R"(\SYSTEM\CurrentControlSet\Control)", "WaitToKillServiceTimeout", Op::Text, 0, "20000"}};

// Windows XP, where its stock state differs from Windows 7's; in creation order.
const WindowsDefault kXpDefaults[] = {
    // XP waits 20 s for services to end (MS docs: WaitToKillServiceTimeout "20000" on XP); unticking would write
    // Windows 7's "12000"
    {"qvTweakWaitToKillServiceTimeout", Kind::SetValues, 0, kWaitToKillServiceXp, "Windows default: stock values written"},
    // 20000 ms = 20 s on XP
    {"udWaitToKillServiceTimeout", Kind::Position, 20, {}, "Windows default: 20"},
    // XP has no User Account Control and no EnableLUA value (MS docs: User Account Control came with Vista); either
    // box state would write one
    {"qvTweakEnableLUA", Kind::RemoveValues, 0, {}, "Windows default: values removed"},
    // Remote Registry starts automatically on XP (MS docs: RegConnectRegistry remarks), the Start 2 unticking writes
    {"qvTweakRemoteRegistry", Kind::Unchecked, 0, {}, "Windows default: off"},
};

const WindowsDefault* findRow(std::span<const WindowsDefault> rows, const std::string& control) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const WindowsDefault& d) { return control == d.control; });
    return it == rows.end() ? nullptr : &*it;
}

reg::Root rootOf(int code, bool ICU) {
    switch (code) {
        case 0: return ICU ? reg::Root::CurrentUser : reg::Root::LocalMachine;
        case 1: return reg::Root::LocalMachine;
        case 2: return reg::Root::CurrentUser;
        case 3: return reg::Root::ClassesRoot;
        case 4: return reg::Root::Users;
        default: return reg::Root::CurrentConfig;
    }
}

}  // namespace

std::span<const WindowsDefault> windowsDefaults() { return kDefaults; }
std::span<const WindowsDefault> windowsXpDefaults() { return kXpDefaults; }

const WindowsDefault* windowsDefault(const std::string& control, const std::string& osTag) {
    static const std::unordered_map<std::string, const WindowsDefault*> byName = [] {
        std::unordered_map<std::string, const WindowsDefault*> m;
        for (const WindowsDefault& d : kDefaults) m.emplace(d.control, &d);
        return m;
    }();
    if (osTag == "XP")
        if (const WindowsDefault* xp = findRow(kXpDefaults, control)) return xp;
    const auto it = byName.find(control);
    return it == byName.end() ? nullptr : it->second;
}

std::vector<ValueEdit> defaultEdits(const WindowsDefault& row) {
    if (!row.edits.empty()) return {row.edits.begin(), row.edits.end()};
    if (row.kind != Kind::RemoveValues) return {};
    std::vector<ValueEdit> out;
    for (const tweaks::CatalogueRow& r : tweaks::catalogueRows()) {
        if (std::string_view(r.control) != row.control) continue;
        const ValueEdit e{r.machineOnly ? 1 : r.root, r.key, r.value};
        const bool seen = std::any_of(out.begin(), out.end(), [&](const ValueEdit& o) {
            return o.root == e.root && std::string_view(o.key) == e.key && std::string_view(o.value) == e.value;
        });
        if (!seen) out.push_back(e);
    }
    return out;
}

namespace {
// Sets the root of an edit and opens its key; false when the edit is not made in this mode
// or its key is absent and may not be created.
bool openFor(reg::Registry& Reg, const ValueEdit& e, bool ICU, bool create) {
    if (ICU && (e.root == 1 || e.root == 3)) return false;
    Reg.closeKey();
    Reg.setRootKey(rootOf(e.root, ICU));
    return Reg.openKey(e.key, create);
}
}  // namespace

KeptValues keptValues(reg::Registry& Reg, const WindowsDefault& row, bool ICU) {
    KeptValues out;
    for (const ValueEdit& e : defaultEdits(row)) {
        if (e.op != Op::Keep) continue;
        out.push_back(openFor(Reg, e, ICU, false) ? Reg.queryValue(e.value) : std::nullopt);
    }
    Reg.closeKey();
    return out;
}

void applyDefaultEdits(reg::Registry& Reg, const WindowsDefault& row, bool ICU, const KeptValues& kept) {
    size_t keptAt = 0;
    for (const ValueEdit& e : defaultEdits(row)) {
        std::optional<reg::Value> before;
        if (e.op == Op::Keep) {
            if (keptAt >= kept.size()) continue;  // nothing was read for it: nothing to put back
            before = kept[keptAt++];
        }
        if (e.op == Op::Delete || (e.op == Op::Keep && !before)) {
            if (openFor(Reg, e, ICU, false) && Reg.valueExists(e.value)) Reg.deleteValue(e.value);
            continue;
        }
        if (!openFor(Reg, e, ICU, true)) continue;
        switch (e.op) {
            case Op::Dword: Reg.writeInteger(e.value, static_cast<int32_t>(e.dword)); break;
            case Op::Text: Reg.writeString(e.value, e.text); break;
            case Op::ExpandText: Reg.writeExpandString(e.value, e.text); break;
            case Op::Keep:
                if (Reg.queryValue(e.value) != before) Reg.writeRaw(e.value, *before);
                break;
            case Op::Delete: break;
        }
    }
    Reg.closeKey();
}

void removeDefaultSecret(platform::Secrets& secrets, const WindowsDefault& row, bool ICU) {
    if (ICU || row.secret == nullptr) return;
    // Removing a secret that is not there succeeds; only a refusal fails.
    if (!secrets.remove(row.secret)) throw std::runtime_error("the system refused to remove the stored password");
}

}  // namespace ost::restore
