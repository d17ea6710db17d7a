// TfmTweaks: the main window. Holds every tweak's state, the two registry
// objects, the change set and the controls (as a headless form model that the
// Win32 view renders). The creation handler loads the settings, applies the
// language, runs the start-up read pass and sets the mode bar; the entry then
// shows the chosen section page.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "binding/window.h"
#include "form/form.h"
#include "platform/platform.h"
#include "registry/key_cache.h"
#include "registry/registry.h"
#include "shell/debug_log.h"
#include "shell/functions.h"
#include "shell/journal.h"
#include "shell/shell_notifier.h"
#include "tweaks/code_tweaks.h"
#include "tweaks/tweak_dispatcher.h"
#include "visuals/picture.h"

namespace ost::visuals {
class TfmConvertingJPGImage;
}
namespace ost::app {
struct TfmDataModule;
struct EntryResult;
}

namespace ost::shell {

// The tweak identifier an up-down marks when its position changes; -1 for other names.
int upDownIdentifier(const std::string& upDown);

class TfmTweaks {
public:
    TfmTweaks(platform::Platform& platform, Functions& functions, app::TfmDataModule& dataModule);
    ~TfmTweaks();
    TfmTweaks(const TfmTweaks&) = delete;
    TfmTweaks& operator=(const TfmTweaks&) = delete;

    // ---- Event handlers ----
    void FormCreate();
    void FormActivate();
    bool FormCloseQuery();  // true: the window may close
    void FormClose();
    void FormKeyDown(int vk);
    void mmExitClick(form::Component& sender);
    void btCloseClick(form::Component& sender);
    void btApplyClick(form::Component* sender = nullptr);
    void btChangeProgramModeClick(form::Component* sender = nullptr);
    // Opens the restore manager (showRestoreWindow) after asking about unapplied changes.
    void btTweaksRestoreClick(form::Component* sender = nullptr);
    void qvTweakDontShowTipsClick(form::Component& sender);
    // The tweak context menu opens: its items act on the control that was under the mouse.
    void popupMenuForFunctionPopup(form::Component& sender);
    // The context menu's items: the tweak's web page, the error report on it (src/shell/web_actions.h).
    void GoToWebSiteClick(form::Component& sender);
    void SendErrorReportClick(form::Component& sender);
    // Hover help (binding/tips.h): the fixed hints, once at start-up; the section
    // text back in the tip panel.
    void SetOtherTips();
    void OnMouseLeaveCommon();
    void UDShowSMChanging(form::Component& sender, bool& allowChange);
    void edDefaultDomainNameChange(form::Component& sender);
    void edCaretSizeChange(form::Component& sender);
    void edAutoLogonCountKeyPress(form::Component& sender, char16_t& key);
    void edAutoLogonCountExit(form::Component& sender);
    void btShowHideLogonPasswordClick(form::Component& sender);
    // Icon, wallpaper and colour actions (src/shell/actions.h).
    void imgShortcutArrowClick(form::Component& sender);
    void btShortcutArrowRestoreClick(form::Component& sender);
    void btEmptyIconCacheClick(form::Component& sender);
    void btExplorerToolbarBackgroundClick(form::Component& sender);
    void linkChangeDesktopBackgroundClick(form::Component& sender);
    void btRestoreDesktopBackgroundClick(form::Component& sender);
    void btChangeColorForRectClick(form::Component& sender);
    // A mouse press on the colour swatch: the button's action, enabled or not.
    void shapeColorForRectMouseDown(form::Component& sender);
    void linkRestoreRectangleColorClick(form::Component& sender);
    void imgWMPLibraryBackgroundClick(form::Component& sender);
    void imgDesktopIconsViewTypeClick(form::Component& sender);
    void linkSystemComponentsClick(form::Component& sender);
    void linkUACClick(form::Component& sender);
    void btTaskbarExplorerBrowseForFolderClick(form::Component& sender);
    // The logon background picture (src/shell/logon_background.h).
    void imgOEMBackgroundClick(form::Component& sender);
    void btOEMBackgroundRestoreClick(form::Component& sender);

    // Closes the window as the close box does: asks first (FormCloseQuery), then FormClose.
    // Returns true when the window closed.
    bool Close();
    bool closed() const { return closed_; }

    // ---- Passes ----
    void TuningReg();
    // Read pass over every identifier (or the given ones); restores QVREAD,
    // the change set and IsChangeQV whatever happens.
    void ReadPass(const std::vector<int>& ids = {});
    // Apply pass over the pending identifiers; returns the failures it recorded.
    const tweaks::FailureList& lastFailures() const { return lastFailures_; }
    bool busy() const { return busy_; }

    // ---- Sections (after creation, run by the entry) ----
    // Entry steps after creation: section texts, page choice, filtering, layout, highlight.
    void ShowSection(const app::EntryResult& info);
    void HideAllGroupBoxes();
    void ShowNeededGroupBoxes();
    void ShowNeededTweaks();
    void CountsMove();
    std::string OSTag();

    // ---- Highlighted tweak (src/shell/highlight.h) ----
    void TimerRedFrameBlinkTimer();
    // Draws the brief frame around a control, or takes it away (nullptr); set by the view.
    std::function<void(form::Component* control)> drawFrame;
    form::Component* FrameTarget = nullptr;  // the control framed briefly while the blink runs

    void AddDebugInfo(const std::string& status_str, int image_index);
    // Shows or hides the scroll-lines rate input.
    void ChangeStatusOfXXScrollLinesRateSelect(bool enabled);

    // ---- Theme and pictures (src/shell/themes.cpp) ----
    void ApplyTheme(int theme_index);
    void ApplyTheme2();
    void SetProperties(const std::string& ClassName, const std::string& SomeProperty, int Value);
    void ThemeUpdateLeftIMG();
    void FormResize();
    void LoadPictures_OnLoading();
    // Shows the RCDATA PNG `resname` of `dllname` in `imgobj`; a missing picture leaves it empty.
    bool LoadPNG2Prog(const std::string& dllname, const std::string& resname, form::Component& imgobj);
    void FadeIn(const std::string& ToImg);
    void LogoFadeIn(const std::string& ToImg);
    void TimerToIMGFadeTimer();
    // "BIG_" + the started section's name: the section's large picture.
    std::string sectionPictureName() const;
    // What the theme decides beyond the controls' own properties; the view reads it.
    struct ThemeLook {
        bool glass = false;      // the whole window is one sheet of the glass frame
        int tipGlow = 0;         // glow around the tip labels' text, pixels
        bool groupBorders = true;
        form::Color applyBorder = 0, applyUpperFrom = 0, applyUpperTo = 0, applyLowerFrom = 0, applyLowerTo = 0;
    } themeLook;
    std::string ThemeName, ToLogoPublic;
    visuals::Bitmap leftTile;  // the theme's tile of the left strip (IsLeftImgLoaded)
    void SetProgramModeBar();
    // In current-user mode the boxes of machine-wide tweaks are disabled (they show the
    // machine's state); the all-users mode gives them back the state they had.
    void LockMachineWideTweaks();
    // The tip line of a tweak whose box is locked that way; empty otherwise.
    std::string machineWideNote(const std::string& control);
    // On Windows 10 and 11 the boxes of tweaks that Windows no longer acts on are disabled
    // (src/shell/obsolete_tweaks.cpp); the entry runs it with the OS-tag filtering.
    void DisableObsoleteTweaks();
    // The tip line of such a tweak on Windows 10 and 11; empty otherwise.
    std::string obsoleteNote(const std::string& control);

    // ---- Hooks for features that plug in from other modules ----
    std::function<void(const std::vector<int>& pending)> usagePing;  // apply pass, when is_user
    // The program's start-up entry (visuals/startup_entry.h on Reg); tests may replace them.
    std::function<bool()> IsAppInRun;
    std::function<void(bool isAdd, const std::string& param)> DoAppToRun;
    std::function<void(int theme)> applyTheme;
    std::function<void()> hideHint;  // hides the rich hover tip
    std::function<void(form::Component&)> showHint;  // shows a control's hint at once (keyboard tips)
    // The data module's picture timer (TimerToIMGFade): on, or off and on again when restart.
    std::function<void(bool restart)> pictureTimer;
    std::function<void()> errorReport, webSite, about, goToWebSite, sendErrorReport;
    std::function<void(const std::string& line, int image)> debugSink;
    std::function<void()> onClosed;  // the view destroys the native window
    // Told the identifier whose work a pass starts, and -1 when the pass ends
    // (the export plans name the tweak behind each registry write with it).
    std::function<void(int id)> tweakStarting;
    // Told the name of each creation step as it ends (the start-up benchmark times them).
    std::function<void(const char* step)> creationStep;
    // Creates the restore window and shows it modally (set by the program).
    std::function<void()> showRestoreWindow;
    // Create the undo journal's windows and show them modally (set by the program).
    std::function<void()> showUndoWindow, showDriftWindow;
    // Shows the picture conversion's progress window modally: runs its
    // FormCreate (which starts the worker) once the window can take the
    // worker's posted calls, and returns when the window has closed and the
    // worker has ended. Unset: the window runs headless (runModal).
    std::function<void(visuals::TfmConvertingJPGImage&)> showConvertingWindow;
    std::string applicationTitle;    // caption of message boxes
    std::vector<std::string> unboundHandlers;  // handler names of the design not bound yet

    // One line per failure: the tweak's caption, where it failed and why.
    std::string describeFailures(const tweaks::FailureList& failures);

    // ---- Fields ----
    form::Form form{"fmTweaks"};
    // Keys the read passes open stay open for the pass (registry/key_cache.h); the
    // journal and everything above it work through it.
    std::unique_ptr<reg::KeyCache> keyCache;
    // The undo journal (shell/journal.h): Reg and the code tweaks work through it,
    // so it is made before them and goes after them.
    std::unique_ptr<JournalRecorder> journal;
    std::unique_ptr<reg::Registry> Reg, QVReg;
    tweaks::ChangeSet Tool{};
    tweaks::DispatchTable dispatch;
    bool IsChangeQV = false, ICU = false, QVREAD = false;
    std::string LangStr = "English";
    bool isDebug = false, is_user = false, QVAnimation = false;
    int32_t user_id = 0, version_index = 0;
    std::string query_string;
    bool is_interrupt = true, IsLeftImgLoaded = false, FormLoaded = false;
    uint64_t memStatusTotalPhys = 0;
    double TotalMemory = 0;
    int wrap_int = 50;
    std::string tips_caption_view;
    std::string Hover_name, Hover_name_Cap, Hover_name_Context, Hover_name_cap_Context;
    std::string CurrentSectionName, CurrentSectionTip, InternalSectionName;
    form::Component* ShowedScrollBox = nullptr;
    int LastGbTabIndex = 0, LastTop = 0, LastHeight = 0;
    int RedFrameType = 0, justint = 0;
    // The picture chosen for the logon background may be used (set by its
    // choice and by the conversion's outcome).
    bool Is_JPEG_CONVERTING_Succeeded = false;
    // State the pickers and restore buttons prepare for the code tweaks' apply pass.
    tweaks::CodeTweakState codeState;
    std::unique_ptr<tweaks::CodeTweakHost> codeHost;
    std::vector<std::string> debugLines;  // lines written while isDebug
    // The debug window and the log file (src/shell/debug_log.h).
    std::unique_ptr<DebugLog> debugLog;
    // The settings broadcasts and the desktop refreshes, sent off the window's thread.
    ShellNotifier shellNotifier;
    // The text with the automatic-logon password and every password edit's value masked.
    std::string withoutSecrets(std::string text);

    platform::Platform& platform;
    Functions& functions;
    app::TfmDataModule& dataModule;

    std::string LanguageTag() const { return LangStr == "Russian" ? "Rus" : "Eng"; }
    // The part of the window that change tracking, the inputs and the language binding use.
    binding::BindingWindow& bindingWindow() { return *bindingWindow_; }
    // Text of a language key.
    std::string lang(const std::string& file, const std::string& section, const std::string& key) {
        return functions.ReadLangStr(file, section, key);
    }

private:
    void bindEvents();
    void registerTweaks();
    void reportFailures(const tweaks::FailureList& failures);
    void crossFade(const std::shared_ptr<const std::vector<uint8_t>>& logoTarget,
                   const std::shared_ptr<const std::vector<uint8_t>>& functionTarget);

    std::unique_ptr<binding::BindingWindow> bindingWindow_;
    tweaks::FailureList lastFailures_;
    std::map<form::Component*, bool> machineLocked_;
    tweaks::PassContext* activePass_ = nullptr;  // the pass running now, for the journal  // locked box -> Enabled it had before
    bool busy_ = false;
    bool closed_ = false;
};

}  // namespace ost::shell
