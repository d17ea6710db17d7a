#include "shell/main_window.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "app/data_module.h"
#include "binding/change_tracking.h"
#include "binding/inputs.h"
#include "binding/language.h"
#include "binding/tips.h"
#include "shell/design_frame.h"
#include "shell/settings.h"
#include "tweaks/catalogue.h"
#include "visuals/startup_entry.h"
#include "shell/actions.h"
#include "shell/logon_background.h"

namespace ost::shell {

namespace {
constexpr const char* kCommon = "Quorvane_Common.lng";
constexpr const char* kMain = "Quorvane_Main.lng";
constexpr const char* kOwn = "Ostrelle.lng";
constexpr int kVkReturn = 0x0D, kVkEscape = 0x1B, kVkF1 = 0x70;

// Sets a flag for the life of a scope and restores it whatever happens.
class Busy {
public:
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    ~Busy() { flag_ = false; }

private:
    bool& flag_;
};
}  // namespace

TfmTweaks::TfmTweaks(platform::Platform& p, Functions& f, app::TfmDataModule& dm)
    : platform(p), functions(f), dataModule(dm) {
    form.root().setBounds({0, 0, 811, 502});  // client area
    buildMainWindowDesign(form);
    bindingWindow_.reset(new binding::BindingWindow{form, platform, Tool, IsChangeQV, QVREAD, codeState, TotalMemory,
                                                    wrap_int, applicationTitle, dataModule.SectionName, Hover_name,
                                                    Hover_name_Cap, is_interrupt, tips_caption_view,
                                                    CurrentSectionName, CurrentSectionTip});
    bindingWindow_->lang = [this](const std::string& f, const std::string& s, const std::string& k) { return lang(f, s, k); };
    bindingWindow_->OSTag = [this] { return OSTag(); };
    bindingWindow_->LanguageTag = [this] { return LanguageTag(); };
    bindingWindow_->ChangeStatusOfXXScrollLinesRateSelect = [this](bool on) { ChangeStatusOfXXScrollLinesRateSelect(on); };
    bindingWindow_->hideHint = [this] {
        if (hideHint) hideHint();
    };
    bindingWindow_->showHint = [this](form::Component& c) {
        if (showHint) showHint(c);
    };
    // The hover handlers switch the section picture's fade timer on (restart: from the start).
    pictureTimer = [this](bool restart) {
        if (auto* timer = form.find("TimerToIMGFade")) {
            if (restart) timer->setEnabled(false);
            timer->setEnabled(true);
        }
    };
    bindingWindow_->pictureTimer = [this](bool restart) {
        if (pictureTimer) pictureTimer(restart);
    };
    bindingWindow_->machineWideNote = [this](const std::string& control) {
        std::string note = obsoleteNote(control);
        return note.empty() ? machineWideNote(control) : note;
    };
    bindEvents();
    // The start-up entry lives under the current user's Run key, written through Reg.
    IsAppInRun = [this] { return Reg != nullptr && visuals::IsAppInRun(*Reg); };
    DoAppToRun = [this](bool isAdd, const std::string& param) {
        if (Reg == nullptr) throw std::logic_error("the registry object is not open");
        visuals::DoAppToRun(*Reg, platform.system.programPath(), isAdd, param);
    };
    applyTheme = [this](int theme) { ApplyTheme(theme); };
    debugLog = std::make_unique<DebugLog>(platform.dialogs, platform.files, platform.system);
    debugLog->processMessages = [this] { platform.processMessages(); };
    form.get("ShapeThemeTextTipBack").setPenStyle(1);  // designed dotted
    keyCache = std::make_unique<reg::KeyCache>(platform.registry);
    journal = std::make_unique<JournalRecorder>(platform, keyCache.get());
    journal->reading = [this] { return QVREAD; };
    journal->currentTweak = [this] { return activePass_ != nullptr ? activePass_->currentId : -1; };
    journal->store = std::make_unique<JournalStore>(platform.files, journalFolder(platform.system));
    registerTweaks();
}

TfmTweaks::~TfmTweaks() = default;

void TfmTweaks::bindEvents() {
    form::Form::Handlers h;
    h.click["qvTweakDontShowTipsClick"] = [this](form::Component& c) { qvTweakDontShowTipsClick(c); };
    h.change["qvTweakDontShowTipsClick"] = [this](form::Component& c) { qvTweakDontShowTipsClick(c); };
    h.click["btApplyClick"] = [this](form::Component& c) { btApplyClick(&c); };
    h.click["btChangeProgramModeClick"] = [this](form::Component& c) { btChangeProgramModeClick(&c); };
    h.click["btTweaksRestoreClick"] = [this](form::Component& c) { btTweaksRestoreClick(&c); };
    h.click["btCloseClick"] = [this](form::Component& c) { btCloseClick(c); };
    h.click["mmExitClick"] = [this](form::Component& c) { mmExitClick(c); };
    h.click["popupMenuForFunctionPopup"] = [this](form::Component& c) { popupMenuForFunctionPopup(c); };
    h.click["GoToWebSiteClick"] = [this](form::Component& c) { GoToWebSiteClick(c); };
    h.click["SendErrorReportClick"] = [this](form::Component& c) { SendErrorReportClick(c); };
    h.changing["UDShowSMChanging"] = [this](form::Component& c, bool& allow) { UDShowSMChanging(c, allow); };
    h.change["edDefaultDomainNameChange"] = [this](form::Component& c) { edDefaultDomainNameChange(c); };
    h.change["edCaretSizeChange"] = [this](form::Component& c) { edCaretSizeChange(c); };
    h.keyPress["edAutoLogonCountKeyPress"] = [this](form::Component& c, char16_t& key) { edAutoLogonCountKeyPress(c, key); };
    h.exit["edAutoLogonCountExit"] = [this](form::Component& c) { edAutoLogonCountExit(c); };
    h.click["btShowHideLogonPasswordClick"] = [this](form::Component& c) { btShowHideLogonPasswordClick(c); };
    using Click = void (TfmTweaks::*)(form::Component&);
    const std::pair<const char*, Click> actions[] = {
        {"imgShortcutArrowClick", &TfmTweaks::imgShortcutArrowClick},
        {"btShortcutArrowRestoreClick", &TfmTweaks::btShortcutArrowRestoreClick},
        {"btEmptyIconCacheClick", &TfmTweaks::btEmptyIconCacheClick},
        {"btExplorerToolbarBackgroundClick", &TfmTweaks::btExplorerToolbarBackgroundClick},
        {"linkChangeDesktopBackgroundClick", &TfmTweaks::linkChangeDesktopBackgroundClick},
        {"btRestoreDesktopBackgroundClick", &TfmTweaks::btRestoreDesktopBackgroundClick},
        {"btChangeColorForRectClick", &TfmTweaks::btChangeColorForRectClick},
        {"shapeColorForRectMouseDown", &TfmTweaks::shapeColorForRectMouseDown},
        {"linkRestoreRectangleColorClick", &TfmTweaks::linkRestoreRectangleColorClick},
        {"imgWMPLibraryBackgroundClick", &TfmTweaks::imgWMPLibraryBackgroundClick},
        {"imgDesktopIconsViewTypeClick", &TfmTweaks::imgDesktopIconsViewTypeClick},
        {"linkSystemComponentsClick", &TfmTweaks::linkSystemComponentsClick},
        {"linkUACClick", &TfmTweaks::linkUACClick},
        {"btTaskbarExplorerBrowseForFolderClick", &TfmTweaks::btTaskbarExplorerBrowseForFolderClick},
        {"imgOEMBackgroundClick", &TfmTweaks::imgOEMBackgroundClick},
        {"btOEMBackgroundRestoreClick", &TfmTweaks::btOEMBackgroundRestoreClick},
    };
    for (const auto& action : actions) {
        const Click handler = action.second;
        h.click[action.first] = [this, handler](form::Component& c) { (this->*handler)(c); };
    }
    unboundHandlers = form.bind(h);
    // The hover help: mouse and focus events of the page's controls, by their names.
    binding::bindTips(bindingWindow());
    if (auto* fade = form.find("TimerToIMGFade")) fade->onTimer = [this](form::Component&) { TimerToIMGFadeTimer(); };
    if (auto* blink = form.find("TimerRedFrameBlink"))
        blink->onTimer = [this](form::Component&) { TimerRedFrameBlinkTimer(); };
}

void TfmTweaks::registerTweaks() {
    // Catalogue rows whose check box is not on the form yet are left out; a data test checks that none is.
    std::vector<tweaks::CatalogueRow> rows;
    for (const auto& r : tweaks::catalogueRows())
        if (form.find(r.control) != nullptr) rows.push_back(r);
    tweaks::registerCatalogue(dispatch, form, rows, [this] { return TotalMemory; });

    codeHost = std::make_unique<tweaks::CodeTweakHost>(form, journal->platform(), codeState);
    codeHost->QVReg = [this]() -> reg::Registry& {
        if (QVReg == nullptr) throw std::logic_error("the settings registry object is not open");
        if (!QVReg->hasOpenKey()) openSettings(*QVReg);
        return *QVReg;
    };
    codeHost->OSTag = [this] { return OSTag(); };
    codeHost->LanguageTag = [this] { return LanguageTag(); };
    codeHost->GetDesktopListViewHandle = [this] { return functions.GetDesktopListViewHandle(); };
    codeHost->IsWOW64 = [this] { return functions.IsWOW64(); };
    codeHost->GetUserName = [this] { return functions.GetUserName(); };
    codeHost->IsAppInRun = [this] { return IsAppInRun(); };
    codeHost->DoAppToRun = [this](bool isAdd, const std::string& param) { DoAppToRun(isAdd, param); };
    codeHost->ChangeStatusOfXXScrollLinesRateSelect = [this](bool on) { ChangeStatusOfXXScrollLinesRateSelect(on); };
    tweaks::registerNumericTweaks(dispatch, *codeHost);
    tweaks::registerListTweaks(dispatch, *codeHost);
    tweaks::registerTextTweaks(dispatch, *codeHost);
    tweaks::registerShellTweaks(dispatch, *codeHost);
    tweaks::registerAutoLogonTweak(dispatch, *codeHost);
}

// ---- Creation ----

void TfmTweaks::FormCreate() {
    const auto step = [this](const char* name) {
        if (creationStep) creationStep(name);
    };
    const bool wow64 = functions.IsWOW64();
    Reg = std::make_unique<reg::Registry>(journal->platform().registry, registryAccess(wow64));
    QVReg = std::make_unique<reg::Registry>(platform.registry, registryAccess(wow64));
    openSettings(*QVReg);
    FormLoaded = false;
    is_interrupt = true;
    IsLeftImgLoaded = false;
    // The designed font is 8 points at 96 dpi; the native view scales fonts and
    // geometry by the system's DPI, so wide and narrow screens keep the design.
    memStatusTotalPhys = platform.system.totalPhysicalMemory();
    TotalMemory = static_cast<double>(memStatusTotalPhys) / 1024.0 / 1024.0 / 1024.0;
    isDebug = readIsDebug(*QVReg);
    AddDebugInfo("Main: Debug is on!", 1);
    countRun(*QVReg);
    if (applyTheme) {
        // A "Theme" that cannot be read is ignored and no theme is applied for it.
        if (auto theme = readTheme(*QVReg)) {
            try {
                applyTheme(*theme);
            } catch (const std::exception&) {
            }
        }
    }
    ApplyTheme2();
    AddDebugInfo("Main: string 0002", 1);
    LangStr = readLangName(*QVReg);
    is_user = readImprPR(*QVReg);
    user_id = readUserId(*QVReg, is_user, platform.clock);
    QVAnimation = readQVAnimation(*QVReg);
    AddDebugInfo("Main: string 0007", 1);
    openSettings(*QVReg);
    ICU = readICU(*QVReg);
    IsChangeQV = false;
    step("settings and theme");
    LoadPictures_OnLoading();
    step("section picture");
    wrap_int = 50;
    binding::ApplyLang(bindingWindow());
    step("language");
    version_index = readVersionIndex(*QVReg);
    AddDebugInfo("Main: string 0009", 1);
    ReadPass();
    step("read pass");
    SetProgramModeBar();
    AddDebugInfo("Main: string 0011", 1);
    LoadPNG2Prog("ThemeDefault.dll", "computer_icon", form.get("imgShortcutArrowIcon"));
    // The read pass has shown the arrow the system uses; the built-in one stands in only where it found none.
    if (auto& arrow = form.get("imgShortcutArrow"); !arrow.picture() || arrow.picture()->empty())
        LoadPNG2Prog("ThemeDefault.dll", "defArrowIcon", arrow);
    LoadPNG2Prog("ThemeDefault.dll", "program_box", form.get("imgOptionalFeatures"));
    LoadPNG2Prog("ThemeDefault.dll", "uac", form.get("imgUAC"));
    tips_caption_view = "<font color=#1f306f size=+2>";
    step("mode bar and built-in pictures");
    SetOtherTips();
    step("tips");
    AddDebugInfo("Main: string 0016", 1);
    AddDebugInfo("Main: string 0017", 1);
}

void TfmTweaks::SetOtherTips() { binding::SetOtherTips(bindingWindow()); }

void TfmTweaks::OnMouseLeaveCommon() { binding::OnMouseLeaveCommon(bindingWindow()); }

void TfmTweaks::FormActivate() {
    if (FormLoaded) return;
    AddDebugInfo("Main: string 0018x19", 1);
    FormLoaded = true;
}

void TfmTweaks::SetProgramModeBar() {
    const std::string mode = lang(kMain, "QVSettings", ICU ? "Current user only" : "All users");
    auto& bt = form.get("btChangeProgramMode");
    bt.setImageIndex(ICU ? 0 : 1);
    bt.setCaption(lang(kMain, "QVSettings", "ProgramMode") + ": " + mode);
}

void TfmTweaks::LockMachineWideTweaks() {
    for (const auto& row : tweaks::catalogueRows()) {
        if (!row.machineOnly) continue;
        form::Component* box = form.find(row.control);
        if (box == nullptr) continue;
        if (ICU) {
            if (machineLocked_.emplace(box, box->enabled()).second) box->setEnabled(false);
        } else if (auto it = machineLocked_.find(box); it != machineLocked_.end()) {
            box->setEnabled(it->second);
            machineLocked_.erase(it);
        }
    }
}

std::string TfmTweaks::machineWideNote(const std::string& control) {
    form::Component* box = form.find(control);
    if (box == nullptr || machineLocked_.count(box) == 0) return {};
    return lang(kOwn, "Captions", "MachineWideOnly");
}

void TfmTweaks::AddDebugInfo(const std::string& status_str, int image_index) {
    if (!isDebug) return;
    const std::string line = withoutSecrets(status_str);
    debugLines.push_back(line);
    if (debugLog) debugLog->add(line, image_index);
    if (debugSink) debugSink(line, image_index);
}

std::string TfmTweaks::withoutSecrets(std::string text) {
    for (const form::Component* c : form.components()) {
        if (c->passwordChar() == 0 && c->name() != "edDefaultPassword") continue;
        const std::string& secret = c->text();
        if (secret.empty()) continue;
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 8))
            text.replace(at, secret.size(), "********");
    }
    return text;
}

// ---- Closing ----

bool TfmTweaks::FormCloseQuery() {
    if (busy_) return false;  // never while a pass runs
    if (!IsChangeQV) return true;
    platform::TaskDialogSpec dialog;
    dialog.windowTitle = lang(kOwn, "TaskDialogOnClosing", "Caption");
    dialog.content = lang(kOwn, "TaskDialogOnClosing", "Text");
    dialog.mainInstruction = lang(kOwn, "TaskDialogOnClosing", "Title");
    dialog.radioButtons = {lang(kOwn, "TaskDialogOnClosing", "RadioText2"), lang(kOwn, "TaskDialogOnClosing", "RadioText1"),
                         lang(kOwn, "TaskDialogOnClosing", "RadioText3")};
    int choice;
    try {
        choice = platform.dialogs.taskDialog(dialog);
    } catch (const platform::TaskDialogUnavailable&) {
        const auto answer = platform.dialogs.messageBox(lang(kOwn, "TaskDialogOnClosing", "Text_2"), dialog.windowTitle,
                                                        platform::Buttons::YesNoCancel, platform::Icon::Question);
        choice = answer == platform::Answer::Yes ? 1 : answer == platform::Answer::No ? 0 : 2;
    }
    switch (choice) {
        case 0: return true;  // close without applying
        case 1:
            btApplyClick();
            // Changes that could not be written stay pending: keep the window so nothing is lost.
            return !IsChangeQV;
        default: return false;  // keep the window open (also when the dialog could not be shown)
    }
}

void TfmTweaks::FormClose() {
    if (Reg) Reg->closeKey();
    if (QVReg) QVReg->closeKey();
    Reg.reset();
    QVReg.reset();
}

bool TfmTweaks::Close() {
    if (closed_ || !FormCloseQuery()) return false;
    FormClose();
    closed_ = true;
    if (onClosed) onClosed();
    return true;
}

void TfmTweaks::btCloseClick(form::Component&) { Close(); }

void TfmTweaks::FormKeyDown(int vk) {
    if (vk == kVkReturn)
        btApplyClick();
    else if (vk == kVkEscape)
        Close();
    else if (vk == kVkF1)
        functions.ViewHelp(InternalSectionName);
}

void TfmTweaks::mmExitClick(form::Component& sender) {
    const std::string& n = sender.name();
    if (n == "mmSaveAndExit")
        btApplyClick();
    else if (n == "mmExit")
        Close();
    else if (n == "mmOpenHelp")
        functions.ViewHelp(InternalSectionName);
    else if (n == "mmFoundAnError" && errorReport)
        errorReport();
    else if (n == "mmWebSite" && webSite)
        webSite();
    else if (n == "mmAbout" && about)
        about();
    else if (n == "mmUndoLastApply" && showUndoWindow && !busy_)
        showUndoWindow();
    else if (n == "mmDriftCheck" && showDriftWindow && !busy_)
        showDriftWindow();
}

// ---- Passes ----

void TfmTweaks::TuningReg() {
    tweaks::PassContext ctx{*Reg, QVREAD, ICU, -1, &lastFailures_, tweakStarting};
    if (!QVREAD && is_user && usagePing) {
        try {
            usagePing(tweaks::pendingIdentifiers(Tool));
        } catch (const std::exception&) {
        }
    }
    try {
        if (!QVReg->hasOpenKey()) openSettings(*QVReg);
        storeICU(*QVReg, ICU);
    } catch (const std::exception& e) {
        ctx.fail("", reg::rootName(reg::Root::CurrentUser), kSettingsPath, "ICU", e.what());
    }
    struct Active {
        tweaks::PassContext*& slot;
        ~Active() { slot = nullptr; }
    } active{activePass_};
    activePass_ = &ctx;
    tweaks::dispatch(dispatch, Tool, ctx);
    activePass_ = nullptr;
    for (const char* n : {"qvTweakDisUserFolloving", "qvTweakDontSaveHistory", "qvTweakClearRecentDocsOnExit",
                          "qvTweakHibernateEnabled", "qvTweakLargeSystemCache", "qvTweakIRQ8Priority",
                          "qvTweakAlwaysUnloadDll", "qvTweakDisablePagingExecutive", "qvTweakEnableLUA",
                          "qvTweakAutoShareWks", "qvTweakRemoteRegistry"}) {
        if (auto* c = form.find(n)) {
            c->setOwnFont(false);
            c->setFontColor(form::kBlack);
        }
    }
    if (auto* normal = form.find("comboWhereIsPlaced")) {
        for (const char* n : {"comboIOPageLockLimit", "comboL2Cache"})
            if (auto* c = form.find(n)) c->setFontColor(normal->fontColor());
    }
    LockMachineWideTweaks();
    if (auto* run = form.find("qvTweakRunQVonWindowsStartup")) {
        bool inRun = false;
        try {
            inRun = IsAppInRun();
        } catch (const std::exception&) {
        }
        run->setChecked(inRun);
    }
}

void TfmTweaks::ReadPass(const std::vector<int>& ids) {
    lastFailures_.clear();
    struct Restore {
        TfmTweaks& w;
        ~Restore() {
            w.Tool.fill(0);
            w.QVREAD = false;
            w.IsChangeQV = false;
        }
    } restore{*this};
    reg::KeyCache::Batch batch(*keyCache);
    QVREAD = true;
    Tool.fill(ids.empty() ? 1 : 0);
    for (int id : ids) Tool.at(id) = 1;
    TuningReg();
}

void TfmTweaks::btApplyClick(form::Component*) {
    if (busy_ || !IsChangeQV) return;
    Busy busy(busy_);
    AddDebugInfo("Appling changes;", 0);
    if (auto* g = form.find("agbTweaksAutoAdminLogon"); g != nullptr && g->showing()) {
        AddDebugInfo("Checking for a password in Logon section (if a login is entered)...", 1);
        AddDebugInfo("Checking for a password in Logon section (if a login is entered)... OK", 2);
    }
    AddDebugInfo("Disable Apply button...", 1);
    auto& apply = form.get("btApply");
    apply.setEnabled(false);
    QVREAD = false;
    AddDebugInfo("Start Tuning...", 1);
    lastFailures_.clear();
    const tweaks::ChangeSet pending = Tool;
    bool escaped = false;
    {
        JournalRecorder::Session session(*journal, "apply", ICU, tweaks::pendingIdentifiers(Tool));
        try {
            TuningReg();
        } catch (const std::exception& e) {
            escaped = true;
            lastFailures_.push_back({-1, "", "", "", "", e.what()});
        } catch (...) {
            escaped = true;
            lastFailures_.push_back({-1, "", "", "", "", "unexpected error"});
        }
        if (!session.end())
            lastFailures_.push_back({-1, "", "", "", "", lang(kOwn, "Journal", "NotWritten") + " " + journal->lastError});
    }
    AddDebugInfo("Start Tuning... OK", 2);
    IsChangeQV = false;
    Tool.fill(0);
    // What could not be written stays pending. When the pass itself broke off,
    // nothing tells which tweaks were written: every mark stays (writing a tweak
    // twice is harmless, losing one is not).
    for (int id = 0; id <= tweaks::MAX_TWEAKS; ++id) {
        if (pending[id] != 1) continue;
        const bool failed = std::any_of(lastFailures_.begin(), lastFailures_.end(),
                                        [id](const tweaks::Failure& f) { return f.id == id; });
        if (escaped || failed) {
            Tool[id] = 1;
            IsChangeQV = true;
        }
    }
    AddDebugInfo("Restore the db tweaks status... OK", 2);
    platform.processMessages();
    AddDebugInfo("Start SHChangeNotify function...", 1);
    platform.shell.changeNotify(platform::kShcneAssocChanged, 0);
    AddDebugInfo("Start SHChangeNotify function... OK", 2);
    platform.processMessages();
    // The wallpaper reload broadcasts the settings change to every window in turn,
    // and the repaint after it waits for Explorer: both go to the notifier's worker,
    // in this order, and the window goes on. Passing the current wallpaper (not a
    // null path) makes the desktop reload its settings without resetting the picture.
    AddDebugInfo("Start SystemParametersInfo function...", 1);
    shellNotifier.post([&shell = platform.shell, wallpaper = platform.shell.currentWallpaper()](const std::atomic<bool>&) {
        shell.systemParametersInfo(platform::kSpiSetDeskWallpaper, 0, wallpaper, platform::kSpifSendWinIniChange);
    });
    AddDebugInfo("Start SystemParametersInfo function... OK", 2);
    platform.processMessages();
    AddDebugInfo("Start Desktop Repainting...", 1);
    shellNotifier.post([&listView = platform.listView, desktop = functions.GetDesktopListViewHandle()](const std::atomic<bool>&) {
        listView.send(desktop, platform::kLvmUpdate, 0, 0);
    });
    AddDebugInfo("Start Desktop Repainting... OK", 2);
    apply.setEnabled(true);
    if (lastFailures_.empty()) {
        platform.dialogs.messageBox(lang(kCommon, "Common", "TuningOK"), applicationTitle, platform::Buttons::Ok,
                                    platform::Icon::Information);
        AddDebugInfo("Tuning completed!", 2);
    } else {
        reportFailures(lastFailures_);
        AddDebugInfo("Tuning completed with errors!", 2);
    }
}

std::string TfmTweaks::describeFailures(const tweaks::FailureList& failures) {
    std::string text;
    std::map<int, bool> seen;
    for (const auto& f : failures) {
        std::string what;
        form::Component* c = f.control.empty() ? nullptr : form.find(f.control);
        if (c != nullptr && !c->caption().empty())
            what = c->caption();
        else if (!f.control.empty())
            what = f.control;
        else if (f.id >= 0)
            what = "#" + std::to_string(f.id);
        text += "\n\u2022 " + what;
        if (!f.key.empty() || !f.root.empty()) {
            text += " \u2014 " + f.root + f.key;
            if (!f.value.empty() || !f.key.empty()) text += " [" + (f.value.empty() ? std::string("(default)") : f.value) + "]";
        }
        text += ": " + f.reason;
    }
    return text;
}

void TfmTweaks::reportFailures(const tweaks::FailureList& failures) {
    const std::string text = lang(kCommon, "Common", "TuningFailed") + "\n" + describeFailures(failures) + "\n\n" +
                             lang(kCommon, "Common", "TuningFailedHint");
    platform.dialogs.messageBox(text, applicationTitle, platform::Buttons::Ok, platform::Icon::Error);
}

void TfmTweaks::btChangeProgramModeClick(form::Component*) {
    if (busy_) return;
    if (IsChangeQV) {
        const auto a = platform.dialogs.messageBox(lang(kOwn, "UserMode", "ChangeSure"),
                                                   lang(kCommon, "Common", "Confirmation"), platform::Buttons::YesNo,
                                                   platform::Icon::Question);
        if (a != platform::Answer::Yes) return;
    }
    Busy busy(busy_);
    ICU = !ICU;
    tweaks::FailureList stored;
    try {
        if (!QVReg->hasOpenKey()) openSettings(*QVReg);
        storeICU(*QVReg, ICU);
    } catch (const std::exception& e) {
        // The window works in the new mode, but the next start would silently
        // return to the old one: say so.
        stored.push_back({-1, "btChangeProgramMode", reg::rootName(reg::Root::CurrentUser), kSettingsPath, "ICU", e.what()});
    }
    ReadPass();
    SetProgramModeBar();
    if (ShowedScrollBox != nullptr) form.setFocus(ShowedScrollBox);
    if (!stored.empty()) reportFailures(stored);
}

void TfmTweaks::btTweaksRestoreClick(form::Component*) {
    if (busy_) return;
    if (IsChangeQV) {
        const auto a = platform.dialogs.messageBox(lang(kOwn, "RestoreTweaks", "NotSavedSettings"),
                                                   lang(kCommon, "Common", "Confirmation"), platform::Buttons::YesNo,
                                                   platform::Icon::Question);
        if (a != platform::Answer::Yes) return;
    }
    if (showRestoreWindow) showRestoreWindow();
}

void TfmTweaks::qvTweakDontShowTipsClick(form::Component& sender) {
    if (hideHint) hideHint();
    binding::trackChange(bindingWindow(), sender);
}

void TfmTweaks::popupMenuForFunctionPopup(form::Component&) {
    Hover_name_Context = Hover_name;
    Hover_name_cap_Context = Hover_name_Cap;
}

void TfmTweaks::GoToWebSiteClick(form::Component&) {
    if (goToWebSite) goToWebSite();
}

void TfmTweaks::SendErrorReportClick(form::Component&) {
    if (sendErrorReport) sendErrorReport();
}

namespace {
struct UpDownBinding {
    int id;
    bool focusSelf;  // focus to the up-down itself (false: to its edit)
};
const std::map<std::string, UpDownBinding>& upDownTable() {
    static const std::map<std::string, UpDownBinding> table = {
        {"udScrollLinesRateSelect", {129, true}}, {"udCaretSize", {127, true}},
        {"udWindowBordersWidth", {126, true}},    {"udFlip3DWindowCount", {95, false}},
        {"udHungAppTimeout", {115, false}},       {"udWaitToKillApp", {116, false}},
        {"udWaitToKillServiceTimeout", {117, false}}, {"udCachedIcon", {198, false}},
        {"udNetworkThrottlingIndex", {166, true}}, {"udSpecialPollInterval", {173, true}},
        {"udNonBestEffortLimit", {167, true}},    {"udAutoChkTimeOut", {19, false}},
        {"udAutoLogonCount", {150, true}},        {"udRebootRelaunchTimeout", {160, true}},
        {"udDetectionFrequency", {162, true}},    {"udMenuShowDelay", {62, false}},
        {"udMouseHoverTime", {130, false}},       {"udCoordLeft", {63, false}},
        {"udCoordTop", {63, false}},              {"udDesktopLivePreviewHoverTime", {132, false}},
    };
    return table;
}
}  // namespace

int upDownIdentifier(const std::string& upDown) {
    auto it = upDownTable().find(upDown);
    return it == upDownTable().end() ? -1 : it->second.id;
}

void TfmTweaks::UDShowSMChanging(form::Component& sender, bool&) {
    IsChangeQV = true;
    if (QVREAD) return;
    auto it = upDownTable().find(sender.name());
    if (it == upDownTable().end()) return;
    const auto [id, focusSelf] = it->second;
    form.setFocus(focusSelf ? &sender : sender.associate());
    Tool[id] = 1;
}

void TfmTweaks::edDefaultDomainNameChange(form::Component& sender) {
    if (QVREAD) return;
    IsChangeQV = true;
    static const std::map<std::string, int> table = {
        {"edDefaultDomainName", 150}, {"edDefaultUserName", 150},   {"edDefaultPassword", 150},
        {"edLegalNoticeCaption", 149}, {"edLegalNoticeText", 149}, {"edRecycleBinCaption", 244},
        {"edInfoBin", 187},           {"edExplorerToolbarBackground", 197},
    };
    if (auto it = table.find(sender.name()); it != table.end()) Tool[it->second] = 1;
    // Only a password typed in this run is ever stored.
    if (sender.name() == "edDefaultPassword") codeState.passwordTyped = true;
}

void TfmTweaks::edCaretSizeChange(form::Component&) { binding::caretSizeChanged(bindingWindow()); }

void TfmTweaks::edAutoLogonCountKeyPress(form::Component& sender, char16_t& key) {
    key = binding::autoLogonCountKey(sender.text(), key);
}

void TfmTweaks::edAutoLogonCountExit(form::Component& sender) { binding::autoLogonCountExit(bindingWindow(), sender); }

void TfmTweaks::btShowHideLogonPasswordClick(form::Component&) { binding::showLogonPassword(bindingWindow()); }

// ---- Icon, wallpaper and colour actions ----

void TfmTweaks::imgShortcutArrowClick(form::Component&) { actions::imgShortcutArrowClick(*this); }
void TfmTweaks::btShortcutArrowRestoreClick(form::Component&) { actions::btShortcutArrowRestoreClick(*this); }
void TfmTweaks::btEmptyIconCacheClick(form::Component&) { actions::btEmptyIconCacheClick(*this); }
void TfmTweaks::btExplorerToolbarBackgroundClick(form::Component&) { actions::btExplorerToolbarBackgroundClick(*this); }
void TfmTweaks::linkChangeDesktopBackgroundClick(form::Component&) { actions::linkChangeDesktopBackgroundClick(*this); }
void TfmTweaks::btRestoreDesktopBackgroundClick(form::Component&) { actions::btRestoreDesktopBackgroundClick(*this); }
void TfmTweaks::btChangeColorForRectClick(form::Component&) { actions::btChangeColorForRectClick(*this); }
void TfmTweaks::shapeColorForRectMouseDown(form::Component&) { actions::btChangeColorForRectClick(*this); }
void TfmTweaks::linkRestoreRectangleColorClick(form::Component&) { actions::linkRestoreRectangleColorClick(*this); }
void TfmTweaks::imgWMPLibraryBackgroundClick(form::Component&) { actions::stepPicture(*this, "comboWMPLibraryBackground"); }
void TfmTweaks::imgDesktopIconsViewTypeClick(form::Component&) { actions::stepPicture(*this, "comboDesktopIconsView"); }
void TfmTweaks::linkSystemComponentsClick(form::Component&) { actions::linkSystemComponentsClick(*this); }
void TfmTweaks::linkUACClick(form::Component&) { actions::linkUACClick(*this); }
void TfmTweaks::imgOEMBackgroundClick(form::Component&) { logon::imgOEMBackgroundClick(*this); }
void TfmTweaks::btOEMBackgroundRestoreClick(form::Component&) { logon::btOEMBackgroundRestoreClick(*this); }
void TfmTweaks::btTaskbarExplorerBrowseForFolderClick(form::Component&) {
    actions::btTaskbarExplorerBrowseForFolderClick(*this);
}

void TfmTweaks::ChangeStatusOfXXScrollLinesRateSelect(bool enabled) {
    for (const char* n : {"lbScrollLinesRateSelect", "edScrollLinesRateSelect", "udScrollLinesRateSelect"})
        if (auto* c = form.find(n)) c->setVisible(enabled);
    for (const char* n : {"lbScrollLinesRateSelect", "edScrollLinesRateSelect", "udScrollLinesRateSelect"})
        if (auto* c = form.find(n)) c->setEnabled(enabled);
}

}  // namespace ost::shell
