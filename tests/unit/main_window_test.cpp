#include <gtest/gtest.h>

#include <set>

#include "binding/change_tracking.h"
#include "fakes/window_fixture.h"

using namespace ost;
using ost::platform::Answer;

namespace {

constexpr const char* kPolicies = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";

struct MainWindowTest : ::testing::Test, fakes::WindowFixture {
    MainWindowTest() {
        setLangFile("Quorvane_Common.lng",
                    "[Common]\nTuningOK=Done.\nTuningFailed=Failed:\nTuningFailedHint=Rights?\nConfirmation=Sure?\n"
                    "LessThan2GbWarning=Too little memory.\n");
        setLangFile("Quorvane_Main.lng",
                    "[QVSettings]\nCurrent user only=Current user only\nAll users=All users\nProgramMode=Program mode\n"
                    "[Quorvane Utils Tips]\nStartMenu=Start menu tip\n");
        setLangFile("Ostrelle.lng",
                    "[TaskDialogOnClosing]\nCaption=Closing\nText=Save?\nTitle=Unsaved\nText_2=Save now?\n"
                    "RadioText1=Save and close\nRadioText2=Close without saving\nRadioText3=Cancel\n"
                    "[UserMode]\nChangeSure=Switch mode?\n[Captions]\nqvTweakNoRun=Remove Run\n");
    }
    void fixture(const std::string& body) { importReg(body); }
    void create(const std::string& os = "7") {
        setOs(os);
        dataModule.StartedSectionID = 5;
        WindowFixture::create();
    }
};

TEST_F(MainWindowTest, CreationLoadsSettingsAndReadsTheRegistry) {
    fixture(std::string("[HKEY_LOCAL_MACHINE\\") + kPolicies + "]\n\"NoRun\"=dword:00000001\n");
    system.memory = 4294967296ull;
    create();
    EXPECT_TRUE(c("qvTweakNoRun").checked());
    EXPECT_FALSE(c("qvTweakNoSMHelp").checked());
    EXPECT_FALSE(w->IsChangeQV);
    EXPECT_FALSE(w->QVREAD);
    EXPECT_EQ(w->Tool, tweaks::ChangeSet{});
    EXPECT_DOUBLE_EQ(w->TotalMemory, 4.0);
    EXPECT_EQ(value(reg::Root::CurrentUser, "Software\\Quorvane", "qv_runs"), reg::makeDword(1));
    EXPECT_EQ(value(reg::Root::CurrentUser, "Software\\Quorvane", "ICU"), reg::makeDword(0));
    EXPECT_EQ(c("btChangeProgramMode").caption(), "Program mode: All users");
    EXPECT_EQ(c("btChangeProgramMode").imageIndex(), 1);
}

TEST_F(MainWindowTest, ModeBarInCurrentUserMode) {
    fixture("[HKEY_CURRENT_USER\\Software\\Quorvane]\n\"ICU\"=dword:00000007\n");
    create();
    EXPECT_TRUE(w->ICU);
    EXPECT_EQ(c("btChangeProgramMode").caption(), "Program mode: Current user only");
    EXPECT_EQ(c("btChangeProgramMode").imageIndex(), 0);
}

TEST_F(MainWindowTest, TickAndApplyWritesTheValueOfTheMode) {
    for (bool icu : {false, true}) {
        reg::MemoryRegistry fresh;
        (void)fresh;
        mem.importReg(std::string("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\Software\\Quorvane]\n\"ICU\"=dword:0000000") +
                      (icu ? "1" : "0") + "\n");
        create();
        c("qvTweakNoRun").userClick();
        EXPECT_TRUE(w->IsChangeQV);
        EXPECT_EQ(w->Tool[32], 1);
        w->FormKeyDown(0x0D);  // Enter
        w->shellNotifier.wait();
        const auto root = icu ? reg::Root::CurrentUser : reg::Root::LocalMachine;
        EXPECT_EQ(value(root, kPolicies, "NoRun"), reg::makeDword(1));
        EXPECT_FALSE(w->IsChangeQV);
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().text, "Done.");
        // Enter again: nothing pending, nothing shown.
        const size_t shownBefore = dialogs.shown.size();
        const size_t callsBefore = shell.calls.size();
        w->FormKeyDown(0x0D);
        EXPECT_EQ(dialogs.shown.size(), shownBefore);
        EXPECT_EQ(shell.calls.size(), callsBefore);
        c("qvTweakNoRun").userClick();
        w->btApplyClick();
        EXPECT_FALSE(value(root, kPolicies, "NoRun"));
    }
}

TEST_F(MainWindowTest, ApplyNotifiesTheShellKeepingTheWallpaper) {
    create();
    c("qvTweakNoRun").userClick();
    w->btApplyClick();
    w->shellNotifier.wait();
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[0].what, "SHChangeNotify");
    EXPECT_EQ(shell.calls[0].a, 0x08000000);
    EXPECT_EQ(shell.calls[1].what, "SystemParametersInfo");
    EXPECT_EQ(shell.calls[1].a, 20);
    EXPECT_EQ(shell.calls[1].text, shell.wallpaper);  // never a null path
    EXPECT_EQ(shell.calls[1].c, 2u);
    // The wallpaper reload broadcasts to every window: the notifier's worker sends it.
    EXPECT_NE(shell.calls[1].thread, std::this_thread::get_id());
    EXPECT_EQ(shell.calls[1].thread, w->shellNotifier.workerId());
    ASSERT_FALSE(listView.messages.empty());
    EXPECT_EQ(listView.messages.back().msg, 0x102Au);
}

TEST_F(MainWindowTest, FailedWritesAreReportedAndStayPending) {
    create();
    mem.denyWrites(reg::Root::LocalMachine, kPolicies);
    c("qvTweakNoRun").userClick();
    c("qvTweakHideClock").userClick();
    w->btApplyClick();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].text.find("Failed:"), std::string::npos);
    EXPECT_NE(dialogs.shown[0].text.find("Remove Run"), std::string::npos);
    EXPECT_NE(dialogs.shown[0].text.find("NoRun"), std::string::npos);
    EXPECT_EQ(dialogs.shown[0].text.find("Done."), std::string::npos);
    EXPECT_TRUE(w->IsChangeQV);
    EXPECT_EQ(w->Tool[32], 1);
    EXPECT_EQ(w->Tool[43], 1);
    EXPECT_FALSE(w->busy());
    EXPECT_TRUE(c("btApply").enabled());
}

TEST_F(MainWindowTest, NothingStartsWhileAPassRuns) {
    create();
    c("qvTweakNoRun").userClick();
    int nested = 0;
    // The shell call runs inside the sequence; try everything a user could do then.
    platform.processMessages = [&] {
        if (nested++) return;
        c("qvTweakHideClock").userClick();
        w->btApplyClick();
        w->btChangeProgramModeClick();
        EXPECT_FALSE(w->Close());
    };
    w->btApplyClick();
    EXPECT_FALSE(w->ICU);
    EXPECT_FALSE(w->closed());
    EXPECT_EQ(std::count_if(dialogs.shown.begin(), dialogs.shown.end(), [](auto& s) { return s.text == "Done."; }), 1);
}

TEST_F(MainWindowTest, ClosingQuestion) {
    struct Case {
        int radio;
        bool closes, applied;
    } cases[] = {{0, true, false}, {1, true, true}, {2, false, false}};
    for (const auto& k : cases) {
        mem.removeTree(reg::Root::LocalMachine, kPolicies, 0);
        create();
        EXPECT_TRUE(w->FormCloseQuery());  // nothing pending: no question
        EXPECT_TRUE(dialogs.shown.empty());
        c("qvTweakNoRun").userClick();
        dialogs.taskAnswers = {k.radio};
        EXPECT_EQ(w->Close(), k.closes) << k.radio;
        ASSERT_GE(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].kind, "task");
        EXPECT_EQ(dialogs.shown[0].task.radioButtons,
                  (std::vector<std::string>{"Close without saving", "Save and close", "Cancel"}));
        EXPECT_EQ(value(reg::Root::LocalMachine, kPolicies, "NoRun").has_value(), k.applied);
        EXPECT_EQ(w->IsChangeQV, k.radio != 1);
        dialogs.shown.clear();
    }
}

TEST_F(MainWindowTest, ClosingQuestionFallsBackToAMessageBox) {
    struct Case {
        Answer answer;
        bool closes, applied;
    } cases[] = {{Answer::Yes, true, true}, {Answer::No, true, false}, {Answer::Cancel, false, false}};
    dialogs.taskDialogsUnavailable = true;
    for (const auto& k : cases) {
        mem.removeTree(reg::Root::LocalMachine, kPolicies, 0);
        create();
        c("qvTweakNoRun").userClick();
        dialogs.messageAnswers = {k.answer};
        EXPECT_EQ(w->Close(), k.closes);
        EXPECT_EQ(dialogs.shown[0].text, "Save now?");
        EXPECT_EQ(dialogs.shown[0].buttons, platform::Buttons::YesNoCancel);
        EXPECT_EQ(value(reg::Root::LocalMachine, kPolicies, "NoRun").has_value(), k.applied);
        dialogs.shown.clear();
    }
}

TEST_F(MainWindowTest, ApplyThatFailsKeepsTheWindowOpenOnClose) {
    create();
    mem.denyWrites(reg::Root::LocalMachine, kPolicies);
    c("qvTweakNoRun").userClick();
    dialogs.taskAnswers = {1};
    EXPECT_FALSE(w->Close());
    EXPECT_TRUE(w->IsChangeQV);
}

TEST_F(MainWindowTest, ModeSwitch) {
    fixture(std::string("[HKEY_CURRENT_USER\\") + kPolicies + "]\n\"NoRun\"=dword:00000001\n");
    create();
    EXPECT_FALSE(c("qvTweakNoRun").checked());
    // Nothing pending: no question, the controls show the other mode.
    w->btChangeProgramModeClick();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(w->ICU);
    EXPECT_TRUE(c("qvTweakNoRun").checked());
    EXPECT_EQ(value(reg::Root::CurrentUser, "Software\\Quorvane", "ICU"), reg::makeDword(1));
    // Pending and No: everything stays.
    c("qvTweakHideClock").userClick();
    dialogs.messageAnswers = {Answer::No};
    w->btChangeProgramModeClick();
    EXPECT_TRUE(w->ICU);
    EXPECT_TRUE(c("qvTweakHideClock").checked());
    EXPECT_EQ(w->Tool[43], 1);
    EXPECT_TRUE(w->IsChangeQV);
    // Pending and Yes: dropped; closing then asks nothing.
    dialogs.messageAnswers = {Answer::Yes};
    w->btChangeProgramModeClick();
    EXPECT_FALSE(w->ICU);
    EXPECT_FALSE(c("qvTweakHideClock").checked());
    EXPECT_FALSE(w->IsChangeQV);
    EXPECT_EQ(w->Tool, tweaks::ChangeSet{});
    dialogs.shown.clear();
    EXPECT_TRUE(w->Close());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MainWindowTest, AModeThatCannotBeStoredIsReported) {
    create();
    mem.denyWrites(reg::Root::CurrentUser, "Software\\Quorvane");
    w->btChangeProgramModeClick();
    EXPECT_TRUE(w->ICU);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Error);
    EXPECT_NE(dialogs.shown[0].text.find("[ICU]"), std::string::npos) << dialogs.shown[0].text;
    EXPECT_NE(dialogs.shown[0].text.find("Program mode"), std::string::npos) << dialogs.shown[0].text;
}

// The theme routine runs with "Theme", with 0 when it is missing, and not at all when it cannot be read.
TEST_F(MainWindowTest, ThemeSettingDecidesTheThemeRoutine) {
    struct Case {
        const char* stored;  // .reg line, "" = absent
        std::vector<int> calls;
    } cases[] = {{"", {0}}, {"\"Theme\"=dword:00000002", {2}}, {"\"Theme\"=\"2\"", {}}};
    for (const auto& c : cases) {
        mem.removeTree(reg::Root::CurrentUser, "Software\\Quorvane", reg::kKeyAllAccess);
        if (*c.stored) fixture(std::string("[HKEY_CURRENT_USER\\Software\\Quorvane]\n") + c.stored + "\n");
        setOs("7");
        WindowFixture::create(false);
        std::vector<int> calls;
        w->applyTheme = [&](int t) { calls.push_back(t); };
        w->FormCreate();
        EXPECT_EQ(calls, c.calls) << c.stored;
    }
}

// An error that breaks the pass off leaves no way to tell what was written: every mark stays.
TEST_F(MainWindowTest, MarksSurviveAnErrorThatEscapesThePass) {
    create();
    c("qvTweakNoRun").userClick();
    c("qvTweakHideClock").userClick();
    w->dispatch.add(32, [](tweaks::PassContext&) { throw 42; });
    w->btApplyClick();
    EXPECT_EQ(w->Tool[32], 1);
    EXPECT_EQ(w->Tool[43], 1);
    EXPECT_TRUE(w->IsChangeQV);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().icon, platform::Icon::Error);
}

// A machine-wide tweak in current-user mode: the machine's state, disabled, never written for the user.
TEST_F(MainWindowTest, MachineWideTweaksInCurrentUserMode) {
    const std::string winlogon = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    fixture("[HKEY_CURRENT_USER\\Software\\Quorvane]\n\"ICU\"=dword:00000001\n[HKEY_LOCAL_MACHINE\\" + winlogon +
            "]\n\"AutoRestartShell\"=dword:00000001\n");
    create("7");
    show(2, "Security", "sScrollBoxSecurity");
    auto& box = c("qvTweakAutoRestartShell");
    EXPECT_TRUE(box.checked()) << "the machine's state";
    EXPECT_FALSE(box.enabled());
    EXPECT_NE(w->machineWideNote("qvTweakAutoRestartShell"), "");
    EXPECT_EQ(w->machineWideNote("qvTweakNoRun"), "");
    // Even when marked (by the restore manager, say), nothing is written for the user.
    box.setChecked(false);
    w->Tool[106] = 1;
    w->IsChangeQV = true;
    w->btApplyClick();
    EXPECT_TRUE(w->lastFailures().empty());
    EXPECT_FALSE(value(reg::Root::CurrentUser, winlogon, "AutoRestartShell").has_value());
    EXPECT_EQ(value(reg::Root::LocalMachine, winlogon, "AutoRestartShell"), reg::makeDword(1));
    // All-users mode gives the box back; an XP-only box stays disabled on Windows 7.
    EXPECT_FALSE(c("qvTweakDisableSFP").enabled());
    w->btChangeProgramModeClick();
    EXPECT_FALSE(w->ICU);
    EXPECT_TRUE(box.enabled());
    EXPECT_TRUE(box.checked());
    EXPECT_EQ(w->machineWideNote("qvTweakAutoRestartShell"), "");
    EXPECT_FALSE(c("qvTweakDisableSFP").enabled());
}

TEST_F(MainWindowTest, ReadPassRestoresStateWhenAnIdentifierFails) {
    fixture(std::string("[HKEY_LOCAL_MACHINE\\") + kPolicies + "]\n\"NoRun\"=\"1\"\n\"HideClock\"=dword:00000001\n");
    create();
    EXPECT_TRUE(c("qvTweakHideClock").checked());  // later identifiers still read
    EXPECT_FALSE(w->QVREAD);
    EXPECT_EQ(w->Tool, tweaks::ChangeSet{});
    ASSERT_EQ(w->lastFailures().size(), 1u);
    EXPECT_EQ(w->lastFailures()[0].id, 32);
}

TEST_F(MainWindowTest, ShowSectionFiltersByOsTag) {
    struct Case {
        std::string os;
        std::vector<std::string> shown;
    } cases[] = {
        {"8",
         {"agbTweaksStartMenuTimings", "agbTweaksStartMenuRemoveElements", "agbTweaksStartMenuTaskBarProperties",
          "agbTweaksStartMenuToolbars", "agbTweaksStartMenuDifferent", "agbTweaksStartMenuTray"}},
        {"XP",
         {"agbTweaksStartMenuTimings", "agbTweaksStartMenuRemoveElements", "agbTweaksStartMenuTaskBarProperties",
          "agbTweaksStartMenuToolbars", "agbTweaksStartMenuDifferent", "agbTweaksStartMenuTray",
          "agbTweaksStartMenuWindowsVistaXPOnly", "agbTweaksStartMenuWindowsXPOnly"}},
        {"7",
         {"agbTweaksTaskbarExplorer", "agbTweaksStartMenuTimings", "agbTweaksStartMenuRemoveElements",
          "agbTweaksStartMenuTaskBarProperties", "agbTweaksStartMenuToolbars", "agbTweaksStartMenuDifferent",
          "agbTweaksStartMenuTray", "agbTweaksStartMenuDoNotSearch"}},
    };
    for (const auto& k : cases) {
        create(k.os);
        show(5, "StartMenu", "sScrollBoxStartMenu");
        std::vector<std::string> shown;
        int expectedTop = 5;
        for (auto* g : w->form.components()) {
            if (g->name().rfind("agbTweaks", 0) != 0) continue;
            if (g->visible()) {
                shown.push_back(g->name());
                EXPECT_EQ(g->parent()->name(), "sScrollBoxStartMenu");
                EXPECT_EQ(g->bounds().top, expectedTop) << g->name();
                EXPECT_EQ(g->bounds().left, 7);
                EXPECT_EQ(g->bounds().width, 453 - 30);
                expectedTop += g->bounds().height + 15;
            } else {
                EXPECT_FALSE(g->enabled()) << g->name();
            }
        }
        EXPECT_EQ(shown, k.shown) << k.os;
        EXPECT_TRUE(c("sScrollBoxStartMenu").showing());
        EXPECT_EQ(w->form.focused(), &c("sScrollBoxStartMenu"));
        EXPECT_FALSE(c("sScrollBoxSecurity").visible());
        // Narrower tag lists disable the box inside a shown group.
        EXPECT_EQ(c("qvTweakDontShowTips").enabled(), k.os != "8");
        EXPECT_EQ(c("qvTweakNoChangeStartMenu").enabled(), k.os != "8");
        EXPECT_TRUE(c("qvTweakNoRun").enabled());
    }
}

TEST_F(MainWindowTest, ChangeTrackingLists) {
    create();
    // First list is skipped during the read pass; second list always marks.
    w->QVREAD = true;
    c("qvTweakMenuShowDelay").setChecked(true);
    EXPECT_EQ(w->Tool[62], 0);
    EXPECT_FALSE(w->IsChangeQV);
    c("qvTweakNoRun").setChecked(true);
    EXPECT_EQ(w->Tool[32], 1);
    EXPECT_FALSE(w->IsChangeQV);
    w->QVREAD = false;
    w->Tool.fill(0);
    // Outside: the first-list rule runs; dependents follow the box.
    c("qvTweakMenuShowDelay").setChecked(false);
    EXPECT_EQ(w->Tool[62], 1);
    EXPECT_TRUE(w->IsChangeQV);
    EXPECT_FALSE(c("edMenuShowDelay").enabled());
    EXPECT_FALSE(c("udMenuShowDelay").enabled());
    EXPECT_FALSE(c("lbX100Msecs").enabled());
    c("qvTweakMenuShowDelay").setChecked(true);
    EXPECT_TRUE(c("edMenuShowDelay").enabled());
}

// The controls handled only outside the read pass; every other tracked control is handled always.
TEST_F(MainWindowTest, FirstListIsExactlyTheseControls) {
    const std::set<std::string> expected = {
        "comboIOPageLockLimit", "comboL2Cache", "comboChooseDeviceType", "comboChooseCache", "comboChooseSpeed",
        "comboWMPLibraryBackground", "qvTweakCaretSize", "qvTweakScrollLinesRate", "comboScrollLinesRate",
        "qvTweakWindowBordersWidth", "qvTweakFlip3DWindowCount", "qvTweakShortcutArrow", "qvTweakHungAppTimeout",
        "qvTweakWaitToKillApp", "qvTweakWaitToKillServiceTimeout", "qvTweakCachedIcon",
        "qvTweakExplorerToolbarBackground", "comboIconColors", "comboInetType", "qvTweakNetworkThrottlingIndex",
        "qvTweakSpecialPollInterval", "qvTweakNonBestEffortLimit", "qvTweakLegalNotice", "qvTweakAutoChkTimeOut",
        "qvTweakAutoAdminLogon", "comboLogonTextShadow", "qvTweakRebootRelaunchTimeout", "qvTweakDetectionFrequency",
        "rbTaskbarExplorerSystemFolder", "rbTaskbarExplorerSpecifiedFolder", "comboTaskbarExplorerSystemFolderChoose",
        "comboTaskbarExplorerWindowStatus", "qvTweakMenuShowDelay", "qvTweakMouseHoverTime", "qvTweakInfoBin",
        "comboDesktopIconsView", "qvTweakDesktopLivePreviewHoverTime", "qvTweakRecycleBinCaption",
        "comboWhereIsPlaced"};  // marks the wallpaper policy (76) when the user changes the placement
    std::set<std::string> first;
    for (const auto& t : binding::trackedControls())
        if (t.firstList) first.insert(t.name);
    EXPECT_EQ(first, expected);
}

TEST_F(MainWindowTest, TaskbarExplorerRadioButtons) {
    create();
    // The handler run for a radio button that is not checked does nothing at all.
    for (const char* rb : {"rbTaskbarExplorerSystemFolder", "rbTaskbarExplorerSpecifiedFolder"}) {
        c("rbTaskbarExplorerSystemFolder").setChecked(false);
        c("rbTaskbarExplorerSpecifiedFolder").setChecked(false);
        w->Tool.fill(0);
        const bool comboEnabled = c("comboTaskbarExplorerSystemFolderChoose").enabled();
        const bool editEnabled = c("edTaskbarExplorerSpecifiedFolder").enabled();
        c(rb).fireClick();
        EXPECT_EQ(w->Tool, tweaks::ChangeSet{}) << rb;
        EXPECT_EQ(c("comboTaskbarExplorerSystemFolderChoose").enabled(), comboEnabled) << rb;
        EXPECT_EQ(c("edTaskbarExplorerSpecifiedFolder").enabled(), editEnabled) << rb;
    }
    auto& sys = c("rbTaskbarExplorerSystemFolder");
    auto& specified = c("rbTaskbarExplorerSpecifiedFolder");
    auto& combo = c("comboTaskbarExplorerSystemFolderChoose");
    specified.userClick();
    EXPECT_EQ(w->Tool[16], 1);
    EXPECT_FALSE(combo.enabled());
    EXPECT_TRUE(c("edTaskbarExplorerSpecifiedFolder").enabled());
    EXPECT_TRUE(c("btTaskbarExplorerBrowseForFolder").visible());
    w->Tool.fill(0);
    combo.setItemIndex(-1);
    sys.userClick();  // unchecks the other one, which does nothing for its own sake
    EXPECT_EQ(w->Tool[16], 1);
    EXPECT_EQ(combo.itemIndex(), 0);
    EXPECT_TRUE(combo.enabled());
    EXPECT_FALSE(c("edTaskbarExplorerSpecifiedFolder").enabled());
    EXPECT_FALSE(c("btTaskbarExplorerBrowseForFolder").visible());
}

// Windows 8 on the Appearance page: exactly two groups, stacked by the real layout.
TEST_F(MainWindowTest, AppearancePageStacksItsGroupsForWindows8) {
    create("8");
    show(7, "Window", "sScrollBoxAppearance");
    std::vector<std::pair<std::string, int>> shown;
    for (const form::Component* g : c("sScrollBoxAppearance").children())
        if (g->visible()) shown.emplace_back(g->name(), g->bounds().top);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{{"agbTweaksAppearanceSelectionRect", 5},
                                                                {"agbTweaksMouse", 116}}));
}

// A value field lands beside its tweak: anchor's left + width + gap, then the field's own width.
TEST_F(MainWindowTest, CountsMovePlacesFieldsBesideTheirTweak) {
    create();
    auto& box = c("qvTweakCaretSize");
    box.setBounds({12, box.bounds().top, 150, box.bounds().height});
    w->CountsMove();
    const int e = c("edCaretSize").bounds().width, u = c("udCaretSize").bounds().width;
    EXPECT_EQ(c("edCaretSize").bounds().left, 162 + 3);
    EXPECT_EQ(c("udCaretSize").bounds().left, 162 + e + 3);
    EXPECT_EQ(c("ShapeCaretSize").bounds().left, 162 + e + u + 5);
}

// On 64-bit Windows both registry objects ask for the 64-bit view.
TEST_F(MainWindowTest, BothRegistryObjectsUseThe64BitViewUnderWow64) {
    for (bool wow64 : {false, true}) {
        system.wow64 = wow64;
        create();
        const uint32_t expected = wow64 ? reg::kKeyAllAccess64 : reg::kKeyAllAccess;
        EXPECT_EQ(w->Reg->access(), expected) << wow64;
        EXPECT_EQ(w->QVReg->access(), expected) << wow64;
    }
}

TEST_F(MainWindowTest, DebugLinesOnlyWhenSwitchedOn) {
    create();
    EXPECT_TRUE(w->debugLines.empty());
    fixture("[HKEY_CURRENT_USER\\Software\\Quorvane]\n\"isDebug\"=dword:00000001\n");
    create();
    w->FormActivate();
    w->FormActivate();
    EXPECT_EQ(std::count(w->debugLines.begin(), w->debugLines.end(), "Main: string 0018x19"), 1);
    EXPECT_EQ(w->debugLines.front(), "Main: Debug is on!");
}

}  // namespace

namespace {

struct ChangeTrackingTest : ::testing::Test, fakes::WindowFixture {};

TEST_F(ChangeTrackingTest, MemoryGuardRefusesTicksBelowTheThreshold) {
    struct Case {
        double gib;
        bool accepted;
    } cases[] = {{1.5, false}, {2.0, true}};
    for (const auto& k : cases) {
        system.memory = static_cast<uint64_t>(k.gib * 1024 * 1024 * 1024);
        auto& w = create();
        dialogs.shown.clear();
        for (const char* box : {"qvTweakLargeSystemCache", "qvTweakDisablePagingExecutive"}) {
            c(box).userClick();
            EXPECT_EQ(c(box).checked(), k.accepted) << k.gib << box;
        }
        EXPECT_EQ(w.Tool[64] == 1, k.accepted);
        EXPECT_EQ(w.Tool[65] == 1, k.accepted);
        // One message per refused tick.
        EXPECT_EQ(dialogs.shown.size(), k.accepted ? 0u : 2u) << k.gib;
        if (!k.accepted) EXPECT_EQ(dialogs.shown[0].text, functions->ReadLangStr("Quorvane_Common.lng", "Common", "LessThan2GbWarning"));
    }
}

TEST_F(ChangeTrackingTest, SpeedListFollowsTheDeviceType) {
    auto& w = create();
    auto& type = c("comboChooseDeviceType");
    auto& speed = c("comboChooseSpeed");
    type.userSelect(1);  // CD
    EXPECT_EQ(speed.items().size(), 9u);
    speed.userSelect(8);  // 72x
    type.userSelect(0);   // DVD
    EXPECT_EQ(speed.items(), (std::vector<std::string>{"8x", "16x", "24x"}));
    EXPECT_EQ(speed.itemIndex(), 0);
    EXPECT_TRUE(speed.enabled());
    EXPECT_EQ(w.Tool[96], 1);
    type.setItemIndex(-1);
    type.fireChange();
    EXPECT_FALSE(speed.enabled());
}

TEST_F(ChangeTrackingTest, PlainCombosAndTheWallpaperPlacement) {
    auto& w = create();
    // The placement is written by the wallpaper policy (76): a change must reach it.
    c("comboWhereIsPlaced").userSelect(1);
    EXPECT_TRUE(w.IsChangeQV);
    EXPECT_EQ(tweaks::pendingIdentifiers(w.Tool), std::vector<int>{76});
    c("comboInetType").userSelect(2);
    EXPECT_EQ(w.Tool[73], 1);
}

TEST_F(ChangeTrackingTest, PreviewPictureFromTheEditionLibrary) {
    setOs("7");
    auto& w = create();
    resources.libraries["Tweaks7Imgs_Eng.dll"]["imgDesktopIconsViewType_2"] = {1, 2, 3};
    c("comboDesktopIconsView").userSelect(2);
    EXPECT_EQ(w.Tool[156], 1);
    ASSERT_TRUE(c("imgDesktopIconsViewType").picture());
    EXPECT_EQ(*c("imgDesktopIconsViewType").picture(), (std::vector<uint8_t>{1, 2, 3}));
    // A missing picture keeps the previous one and the mark.
    c("comboDesktopIconsView").userSelect(3);
    EXPECT_EQ(*c("imgDesktopIconsViewType").picture(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(resources.loads.back(), "Tweaks7Imgs_Eng.dll:RCDATA:imgDesktopIconsViewType_3");
}

TEST_F(ChangeTrackingTest, EveryTrackedControlIsOnTheFormAndMarksItsIdentifier) {
    auto& w = create();
    for (const auto& t : binding::trackedControls()) {
        auto* control = w.form.find(t.name);
        ASSERT_NE(control, nullptr) << t.name;
        EXPECT_TRUE(control->onClick || control->onChange) << t.name << " is not bound to the change handler";
    }
    // Ticking each plain check box outside the read pass marks exactly its identifier.
    for (const auto& t : binding::trackedControls()) {
        auto& box = c(t.name);
        if (box.kind() != form::Kind::CheckBox || t.firstList || t.id == 55 || t.id == 90) continue;
        w.Tool.fill(0);
        box.setEnabled(true);
        box.userClick();
        if (t.id == 64 || t.id == 65) continue;
        std::vector<int> marked = tweaks::pendingIdentifiers(w.Tool);
        EXPECT_EQ(marked, std::vector<int>{t.id}) << t.name;
    }
}

}  // namespace

namespace {

struct CreationTest : ::testing::Test, fakes::WindowFixture {};

TEST_F(CreationTest, FrameAndPagesInCreationOrderWithTheirDesignDefaults) {
    auto& w = create(false);
    std::vector<std::string> pages;
    for (auto* c : w.form.components())
        if (c->kind() == form::Kind::ScrollBox) pages.push_back(c->name());
    EXPECT_EQ(pages, (std::vector<std::string>{"sScrollBoxHardware", "sScrollBoxAppearance", "sScrollBoxExplorer",
                                               "sScrollBoxInet", "sScrollBoxLogon", "sScrollBoxSecurity",
                                               "sScrollBoxStartMenu", "sScrollBoxDesktop"}));
    // The groups follow page by page, in the pages' order.
    std::vector<std::string> groupPages;
    for (auto* c : w.form.components())
        if (c->name().rfind("agbTweaks", 0) == 0 && (groupPages.empty() || groupPages.back() != c->parent()->name()))
            groupPages.push_back(c->parent()->name());
    EXPECT_EQ(groupPages, pages);
    EXPECT_EQ(w.form.root().bounds().width, 811);
    EXPECT_EQ(w.form.root().bounds().height, 502);
    EXPECT_FALSE(c("agbBack").visible());
    for (const auto& p : pages) {
        EXPECT_FALSE(c(p).visible()) << p;
        EXPECT_FALSE(c(p).enabled()) << p;
    }
    // Up-downs start where the window is built, before any read pass.
    EXPECT_EQ(c("udMenuShowDelay").position(), 4);
    EXPECT_EQ(c("udRebootRelaunchTimeout").position(), 1400);
    EXPECT_EQ(c("edFlip3DWindowCount").text(), "10");
    // Defaults of the window's fields before creation runs.
    EXPECT_FALSE(w.IsChangeQV);
    EXPECT_FALSE(w.ICU);
    EXPECT_FALSE(w.QVREAD);
    EXPECT_EQ(w.Tool, tweaks::ChangeSet{});
    // The shared change handler serves every tweak box; handlers of features still to come are listed.
    EXPECT_TRUE(c("qvTweakNoRun").onClick);
    EXPECT_TRUE(c("comboWhereIsPlaced").onChange);
    for (const auto& h : w.unboundHandlers) EXPECT_NE(h, "qvTweakDontShowTipsClick");
}

}  // namespace
