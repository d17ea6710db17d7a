#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "common/value_print.h"

#include "fakes/restore_fixture.h"
#include "restore/undo.h"
#include "restore/windows_defaults.h"

using namespace ost;
using platform::Answer;
using reg::Root;

namespace {

struct RestoreWindowTest : ::testing::Test, fakes::RestoreFixture {};

TEST_F(RestoreWindowTest, ListsTheShownSectionWithBothModes) {
    importReg(R"([HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRun"=dword:00000001
)");
    open();
    ASSERT_GT(list().rowCount(), 1);
    for (const auto& e : r->entries()) EXPECT_EQ(e.page->name(), "sScrollBoxStartMenu") << e.control->name();
    EXPECT_EQ(r->form.get("lbStatTweaksAll").caption(),
              w->lang("Ostrelle.lng", "RestoreTweaks", "lbStatTweaksAll") + ": " + std::to_string(list().rowCount() - 1));
    EXPECT_TRUE(list().headerMark());
    for (int row = 1; row < list().rowCount(); ++row) EXPECT_TRUE(list().rowMark(row));
    const int run = rowOf("qvTweakNoRun");
    ASSERT_GT(run, 0);
    EXPECT_EQ(list().cell(1, run).text, w->lang("Quorvane_Main.lng", "Quorvane Utils", "StartMenu"));
    EXPECT_EQ(list().cell(2, run), (form::GridCell{c("qvTweakNoRun").caption(), 1}));
    EXPECT_EQ(list().cell(3, run), (form::GridCell{"Disabled", 3}));  // all users: HKLM holds nothing
    EXPECT_EQ(list().cell(4, run), (form::GridCell{"Enabled", 2}));   // current user: HKCU holds it
    EXPECT_EQ(logLines().front(), "5|" + w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksReading"));
    EXPECT_EQ(logLines().back(), "2|" + w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksReadingOK"));
    EXPECT_EQ(log().cell(1, 1), (form::GridCell{"01.02.2013 10:20:30", 6}));
    EXPECT_EQ(unsettled(false), "");
}

TEST_F(RestoreWindowTest, AllSectionsListsHiddenSectionsAndUnnamedEntries) {
    open();
    const int shown = list().rowCount() - 1;
    r->form.get("rbSectionAll").userClick();
    EXPECT_EQ(r->scope(), 1);
    EXPECT_GT(list().rowCount() - 1, shown);
    EXPECT_GT(rowOf("qvTweakEnableLUA"), 0);
    const int folder = rowOf("comboTaskbarExplorerSystemFolderChoose");
    ASSERT_GT(folder, 0);
    EXPECT_EQ(list().cell(2, folder).text, "*comboTaskbarExplorerSystemFolderChoose*");
    EXPECT_EQ(list().cell(2, rowOf("udCoordLeft")).text, "*udCoordLeft*");
    EXPECT_EQ(list().cell(4, rowOf("udCaretSize")).icon, 8);
    EXPECT_EQ(rowOf("qvTweakDisableSFP"), -1);  // an XP-only group
    EXPECT_EQ(r->form.get("lbStatTweaksAll").caption(),
              w->lang("Ostrelle.lng", "RestoreTweaks", "lbStatTweaksAll") + ": " + std::to_string(list().rowCount() - 1));
}

TEST_F(RestoreWindowTest, NothingListedShowsZeroAndNoHeaderMark) {
    createMain();
    w->HideAllGroupBoxes();
    open();
    EXPECT_EQ(list().rowCount(), 1);
    EXPECT_FALSE(list().headerMark());
    EXPECT_EQ(r->form.get("lbStatTweaksAll").caption(), w->lang("Ostrelle.lng", "RestoreTweaks", "lbStatTweaksAll") + ": 0");
}

TEST_F(RestoreWindowTest, HeaderMarkSetsAndClearsEveryRow) {
    open();
    auto grid = list();
    grid.userClickHeaderMark();
    for (int row = 1; row < list().rowCount(); ++row) EXPECT_FALSE(list().rowMark(row));
    grid.userClickRowMark(2);
    EXPECT_TRUE(list().rowMark(2));
}

// The grids ask their view to fit the columns to their texts: the whole list when
// it is filled, its first three columns after a reset, the log at every line.
TEST_F(RestoreWindowTest, ColumnsAreFittedToTheirContents) {
    open();
    const form::Component& grid = r->form.get("advGridStatus");
    const form::Component& log = r->form.get("GridLog");
    const int filled = grid.fitSerial();
    EXPECT_GT(filled, 0);
    EXPECT_EQ(grid.fitFirst(), 0);
    EXPECT_EQ(grid.fitLast(), 4);
    const int lines = log.rowCount(), fits = log.fitSerial();
    EXPECT_GE(fits, lines);
    EXPECT_EQ(log.fitLast(), 2);
    dialogs.messageAnswers = {Answer::Yes};
    r->btResetClick();
    EXPECT_GT(grid.fitSerial(), filled);
    EXPECT_EQ(grid.fitLast(), 2);
    EXPECT_EQ(log.fitSerial() - fits, log.rowCount() - lines);  // once per new line
}

TEST_F(RestoreWindowTest, ResetSetsTheRealWindowsDefaults) {
    // UAC off, two Start menu policies set for all users and for the user.
    importReg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System]
"EnableLUA"=dword:00000000
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRun"=dword:00000001
"NoRecentDocsMenu"=dword:00000001
"NoFavoritesMenu"=dword:00000001
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRun"=dword:00000001
)");
    createMain();
    w->ICU = true;  // the user works in current-user mode
    w->ReadPass();
    open();
    r->form.get("rbSectionAll").userClick();
    dialogs.messageAnswers = {Answer::Yes};
    r->btResetClick();
    EXPECT_EQ(dialogs.shown.back().text, w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksRestoreSure"));
    // Unchecked for 163 would have written EnableLUA=0: its default is ticked, UAC on.
    EXPECT_EQ(dword(Root::LocalMachine, kSystem, "EnableLUA"), 1u);
    EXPECT_FALSE(value(Root::LocalMachine, kPolicies, "NoRun"));
    EXPECT_FALSE(value(Root::CurrentUser, kPolicies, "NoRun"));
    EXPECT_FALSE(value(Root::LocalMachine, kPolicies, "NoRecentDocsMenu"));
    // A policy a fresh Windows does not have is removed.
    EXPECT_FALSE(value(Root::LocalMachine, kPolicies, "NoFavoritesMenu"));
    const std::string name = c("qvTweakEnableLUA").caption();
    EXPECT_TRUE(logHas("4|" + restore::fillIn(w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksRestoringDefault"), name,
                                              restore::windowsDefault("qvTweakEnableLUA", "7")->description)));
    // A numeric row takes the Windows default in its units (a caret of 1 pixel), and the rows after it
    // still match their controls.
    EXPECT_EQ(c("udCaretSize").position(), 1);
    EXPECT_GT(rowOf("qvTweakEnableLUA"), rowOf("udCaretSize"));
    EXPECT_TRUE(logHas("2|" + w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksRestoringCurrentUserOK")));
    // The status cells show what the registry now holds.
    EXPECT_EQ(list().cell(3, rowOf("qvTweakEnableLUA")).text, "Enabled");
    EXPECT_EQ(list().cell(3, rowOf("qvTweakNoRun")).text, "Disabled");
    EXPECT_EQ(list().cell(4, rowOf("qvTweakNoRun")).text, "Disabled");
    EXPECT_EQ(unsettled(true), "");
    EXPECT_TRUE(c("qvTweakEnableLUA").checked());
}

// What a reset of every section leaves in the registry, case by case: each
// tweak's values exactly as Windows has them on the version the program runs on,
// absent where Windows has none.
struct ResetCase {
    const char* name;
    const char* os;
    const char* before;  // .reg body
    struct Expect {
        Root root;
        const char* key;
        const char* value;
        std::optional<reg::Value> is;  // nullopt: absent
    };
    std::vector<Expect> after;
};

constexpr const char* kAu = "\\SOFTWARE\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU";
constexpr const char* kDwm = "\\Software\\Microsoft\\Windows\\DWM";
constexpr const char* kWinlogon = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr const char* kControl = "\\SYSTEM\\CurrentControlSet\\Control";
constexpr const char* kRemoteRegistry = "\\SYSTEM\\CurrentControlSet\\services\\RemoteRegistry";

// Values that stand for a tuned system in the cases below.
constexpr const char* kTunedTimeouts = R"([HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control]
"WaitToKillServiceTimeout"="5000"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System]
"EnableLUA"=dword:00000000
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\RemoteRegistry]
"Start"=dword:00000004
)";

const ResetCase kResetCases[] = {
    {"PolicyNotConfiguredKeepsNoNumber", "7", "",
     {{Root::LocalMachine, kAu, "RebootRelaunchTimeout", std::nullopt},
      {Root::LocalMachine, kAu, "RebootRelaunchTimeoutEnabled", std::nullopt}}},
    {"ConfiguredPolicyIsRemoved", "7", R"([HKEY_LOCAL_MACHINE\SOFTWARE\Policies\Microsoft\Windows\WindowsUpdate\AU]
"RebootRelaunchTimeout"=dword:0000001e
"RebootRelaunchTimeoutEnabled"=dword:00000001
)",
     {{Root::LocalMachine, kAu, "RebootRelaunchTimeout", std::nullopt},
      {Root::LocalMachine, kAu, "RebootRelaunchTimeoutEnabled", std::nullopt}}},
    {"TunedFlipCountIsRemovedInBothModes", "7", R"([HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\DWM]
"Max3DWindows"=dword:00000014
[HKEY_CURRENT_USER\Software\Microsoft\Windows\DWM]
"Max3DWindows"=dword:00000014
)",
     {{Root::LocalMachine, kDwm, "Max3DWindows", std::nullopt}, {Root::CurrentUser, kDwm, "Max3DWindows", std::nullopt}}},
    {"AutomaticLogonIsTurnedOff", "7", R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon]
"AutoAdminLogon"="1"
"AutoLogonCount"=dword:00000005
"DefaultUserName"="ann"
"DefaultDomainName"="HOME"
"DefaultPassword"="secret"
)",
     {{Root::LocalMachine, kWinlogon, "AutoAdminLogon", reg::makeString("0")},
      {Root::LocalMachine, kWinlogon, "AutoLogonCount", std::nullopt},
      {Root::LocalMachine, kWinlogon, "DefaultPassword", std::nullopt},
      {Root::LocalMachine, kWinlogon, "DefaultUserName", reg::makeString("ann")},  // the machine's own
      {Root::LocalMachine, kWinlogon, "DefaultDomainName", reg::makeString("HOME")}}},
    {"Windows7Stock", "7", kTunedTimeouts,
     {{Root::LocalMachine, kControl, "WaitToKillServiceTimeout", reg::makeString("12000")},
      {Root::LocalMachine, fakes::RestoreFixture::kSystem, "EnableLUA", reg::makeDword(1)},
      {Root::LocalMachine, kRemoteRegistry, "Start", reg::makeDword(3)}}},
    {"WindowsXpStock", "XP", kTunedTimeouts,
     {{Root::LocalMachine, kControl, "WaitToKillServiceTimeout", reg::makeString("20000")},
      {Root::LocalMachine, fakes::RestoreFixture::kSystem, "EnableLUA", std::nullopt},
      {Root::LocalMachine, kRemoteRegistry, "Start", reg::makeDword(2)}}},
};

void PrintTo(const ResetCase& rc, std::ostream* os) { *os << rc.name; }

struct ResetCases : RestoreWindowTest, ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetCases, LeaveWindowsOwnValues) {
    const ResetCase& rc = GetParam();
    setOs(rc.os);
    importReg(rc.before);
    secrets.secrets["DefaultPassword"] = "secret";
    open();
    r->form.get("rbSectionAll").userClick();
    r->ResetTweaks();
    for (const auto& e : rc.after) EXPECT_EQ(value(e.root, e.key, e.value), e.is) << e.key << "\\" << e.value;
    EXPECT_EQ(unsettled(false), "");
    if (std::string(rc.name) == "AutomaticLogonIsTurnedOff") {
        EXPECT_FALSE(c("qvTweakAutoAdminLogon").checked());
        EXPECT_EQ(secrets.secrets.count("DefaultPassword"), 0u);  // the untick removed the stored password
    }
}

INSTANTIATE_TEST_SUITE_P(Defaults, ResetCases, ::testing::ValuesIn(kResetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lists whose values the reset removed show what they show on a registry
// without them, and a snapshot saved afterwards records that, not the old item.
TEST_F(RestoreWindowTest, EmptiedListsAreReadAgain) {
    importReg(R"([HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\FileSystem\CDFS]
"Type"="DVD16"
[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\System]
"Wallpaper"="C:\\w.bmp"
"WallpaperStyle"="2"
)");
    constexpr const char* kLists[] = {"comboChooseDeviceType", "comboChooseSpeed", "comboWhereIsPlaced"};
    open();
    for (const char* n : kLists) ASSERT_GE(c(n).itemIndex(), 0) << n;
    r->form.get("rbSectionAll").userClick();
    r->ResetTweaks();
    r->PathToTweaksFile = "C:\\after-reset.qvtweaks";
    r->TweaksSaveToFile();
    const std::string saved = files.files[r->PathToTweaksFile];
    std::map<std::string, int> shown;
    for (const char* n : kLists) shown[n] = c(n).itemIndex();
    // A window started on the registry the reset left shows no item either.
    r.reset();
    create();
    for (const char* n : kLists) {
        EXPECT_EQ(shown[n], -1) << n;
        EXPECT_EQ(c(n).itemIndex(), -1) << n;
        EXPECT_NE(saved.find(std::string("\r\n") + n + "_Value=-1\r\n"), std::string::npos) << n;
    }
}

TEST_F(RestoreWindowTest, UnmarkedRowsAndDefaultsAlreadySetAreLeftAlone) {
    importReg(R"([HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Policies\Explorer]
"NoRun"=dword:00000001
)");
    open();
    list().userClickRowMark(rowOf("qvTweakNoRun"));
    r->ResetTweaks();
    EXPECT_EQ(dword(Root::LocalMachine, kPolicies, "NoRun"), 1u);
    EXPECT_TRUE(logHas("9|" + restore::fillIn(w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksRestoringPassed"),
                                              c("qvTweakNoRecentDocsMenu").caption())));
}

// The reset turns automatic logon off and leaves no password in either form; the
// journal keeps only whether one was stored, and undo asks for it again. A password
// the system will not remove fails the entry instead of reading as restored.
TEST_F(RestoreWindowTest, ResetLeavesNoLogonPassword) {
    struct Case {
        const char* what;
        bool clear, secret, refuse;
    } cases[] = {
        {"protected", false, true, false},
        {"clear", true, false, false},
        {"both", true, true, false},
        {"removal refused", true, true, true},
    };
    const std::string winlogon = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    for (const auto& k : cases) {
        fakes::RestoreFixture fx;
        fx.importReg("[HKEY_LOCAL_MACHINE\\" + winlogon + "]\n\"AutoAdminLogon\"=\"1\"\n\"DefaultUserName\"=\"ann\"\n" +
                     (k.clear ? "\"DefaultPassword\"=\"clear-pw-1\"\n" : ""));
        if (k.secret) fx.secrets.secrets["DefaultPassword"] = "prot-pw-2";
        fx.open();
        fx.r->form.get("rbSectionAll").userClick();
        fx.secrets.refuse = k.refuse;
        fx.r->ResetTweaks();
        fx.secrets.refuse = false;

        // Off either way: a refused removal fails the untick after it has deleted AutoAdminLogon, and
        // the failed entry gets no stock values written over it.
        if (k.refuse)
            EXPECT_NE(fx.value(Root::LocalMachine, winlogon, "AutoAdminLogon"), reg::makeString("1")) << k.what;
        else
            EXPECT_EQ(fx.value(Root::LocalMachine, winlogon, "AutoAdminLogon"), reg::makeString("0")) << k.what;
        EXPECT_FALSE(fx.value(Root::LocalMachine, winlogon, "DefaultPassword")) << k.what;
        EXPECT_EQ(fx.secrets.exists("DefaultPassword"), k.refuse) << k.what;
        EXPECT_EQ(fx.c("lbDefaultPasswordStored").visible(), k.refuse) << k.what;
        const std::string name = fx.c("qvTweakAutoAdminLogon").caption();
        const std::string restored = restore::fillIn(fx.w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksRestoringDefault"),
                                                     name, restore::windowsDefault("qvTweakAutoAdminLogon", "7")->description);
        EXPECT_EQ(fx.logHas(fx.w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksRestoringAllUsersOK")), !k.refuse) << k.what;
        if (k.refuse) {
            const auto lines = fx.logLines();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.rfind("3|", 0) == 0 && l.find(name) != std::string::npos;
            })) << ::testing::PrintToString(lines);
            continue;
        }
        EXPECT_TRUE(fx.logHas("4|" + restored)) << k.what;

        const auto listing = fx.w->journal->store->list();
        ASSERT_FALSE(listing.entries.empty()) << k.what;
        const auto& reset = listing.entries[0];
        EXPECT_EQ(reset.kind, "reset") << k.what;
        const auto secret = std::find_if(reset.records.begin(), reset.records.end(), [](const shell::JournalRecord& r) {
            return r.kind == shell::JournalRecord::Kind::Secret && r.name == "DefaultPassword";
        });
        ASSERT_NE(secret, reset.records.end()) << k.what;
        EXPECT_EQ(secret->before.present, k.secret) << k.what;
        const std::string text = *fx.files.read(reset.file);
        for (const char* pw : {"clear-pw-1", "prot-pw-2"}) EXPECT_EQ(text.find(pw), std::string::npos) << k.what;
        const auto undone = restore::undoApply(*fx.w, reset);
        EXPECT_FALSE(fx.secrets.exists("DefaultPassword")) << k.what;  // the password never comes back from the journal
        const std::string again = restore::fillIn(fx.w->lang("Ostrelle.lng", "Journal", "PasswordAgain"), "");
        ASSERT_EQ(undone.notes.size(), 1u) << k.what;
        EXPECT_TRUE(undone.notes[0].ends_with(again)) << undone.notes[0];
    }
}

TEST_F(RestoreWindowTest, AFailedWriteIsLoggedAsFailed) {
    importReg(R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System]
"EnableLUA"=dword:00000000
)");
    mem.denyWrites(Root::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Policies\\System");
    open();
    r->form.get("rbSectionAll").userClick();
    r->ResetTweaks();
    EXPECT_EQ(dword(Root::LocalMachine, kSystem, "EnableLUA"), 0u);
    const std::string name = c("qvTweakEnableLUA").caption();
    const auto lines = logLines();
    const bool failed = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.rfind("3|", 0) == 0 && l.find(name) != std::string::npos;
    });
    EXPECT_TRUE(failed) << ::testing::PrintToString(lines);
    EXPECT_FALSE(logHas(restore::fillIn(w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksRestoringDefault"), name,
                                        restore::windowsDefault("qvTweakEnableLUA", "7")->description)));
    EXPECT_FALSE(logHas(w->lang("Ostrelle.lng", "RestoreTweaks", "TweaksRestoringAllUsersOK")));
    EXPECT_EQ(list().cell(3, rowOf("qvTweakEnableLUA")).text, "Disabled");
    EXPECT_EQ(unsettled(false), "");
}

// The log lets window messages through: nothing else may start, and the window stays open.
TEST_F(RestoreWindowTest, NoSecondOperationWhileOneRuns) {
    open();
    int pumped = 0;
    bool disabled = true;
    platform.processMessages = [&] {
        ++pumped;
        disabled = disabled && !r->form.get("btReset").enabled() && !r->form.get("rbSectionAll").enabled() &&
                   !r->form.get("btClose").enabled();
        EXPECT_FALSE(r->Close());
        r->btResetClick();
        r->btSaveToFileClick();
        r->form.get("rbSectionAll").userClick();
    };
    const size_t dialogsBefore = dialogs.shown.size();
    r->ResetTweaks();
    EXPECT_GT(pumped, 0);
    EXPECT_TRUE(disabled);
    EXPECT_EQ(dialogs.shown.size(), dialogsBefore);
    EXPECT_TRUE(dialogs.saveShown.empty());
    platform.processMessages = [] {};
    EXPECT_TRUE(r->form.get("btReset").enabled());
    EXPECT_TRUE(r->Close());
}

TEST_F(RestoreWindowTest, StateIsRestoredWhenAnOperationBreaksOff) {
    createMain();
    w->ICU = true;
    w->ReadPass();
    open();
    // A pass that breaks off with something no step expects, once.
    int breaks = 1;
    w->dispatch.add(295, [&](tweaks::PassContext&) {
        if (breaks-- > 0) throw 42;
    });
    EXPECT_ANY_THROW(r->ShowTweaks());
    EXPECT_EQ(unsettled(true), "");
    EXPECT_FALSE(r->running());
    EXPECT_TRUE(r->form.get("btReset").enabled());
}

TEST_F(RestoreWindowTest, EveryTextItReadsExists) {
    createMain();
    for (const char* key : {"Caption", "SectionGroup", "SectionGroupCurrent", "SectionGroupAll", "Tweak Name", "StatusAllUsers",
                            "StatusCurrentUser", "gbOperations", "lbStatTweaksAll", "TweaksReading", "TweaksReadingOK",
                            "TweaksReadingIncomplete", "TweaksRestoreSure", "NotSavedSettings", "TweaksRestoringAllUsers",
                            "TweaksRestoringAllUsersOK", "TweaksRestoringCurrentUser", "TweaksRestoringCurrentUserOK",
                            "TweaksRestoringPassed", "TweaksRestoringDefault", "TweaksRestoringFailed",
                            "TweaksRestoringNoDefault", "TweaksRestoringIncomplete", "TweaksSaveToFile", "TweaksLoadFromFile",
                            "TweaksFile", "TweaksSaving", "TweaksSavingOK", "TweaksSavingFailed", "TweaksSavingIncomplete",
                            "TweaksLoadingFromFile", "TweaksLoadingFromFileOK", "TweaksLoadingFailed",
                            "TweaksLoadingIncomplete", "TweaksLoadingCancelled", "TweaksLoadRiskySure"})
        EXPECT_EQ(w->lang("Ostrelle.lng", "RestoreTweaks", key).rfind("[?", 0), std::string::npos) << key;
    for (const char* key : {"Section", "Restore", "Save", "Load", "Log", "DateTime", "Status", "Close", "Help", "Enabled",
                            "Disabled", "Confirmation"})
        EXPECT_EQ(w->lang("Quorvane_Common.lng", "Common", key).rfind("[?", 0), std::string::npos) << key;
}

TEST_F(RestoreWindowTest, TextsAndHelp) {
    open();
    EXPECT_EQ(r->form.root().caption(), w->lang("Ostrelle.lng", "RestoreTweaks", "Caption"));
    EXPECT_EQ(r->form.get("btReset").caption(), w->lang("Quorvane_Common.lng", "Common", "Restore"));
    EXPECT_EQ(list().cell(3, 0).text, w->lang("Ostrelle.lng", "RestoreTweaks", "StatusAllUsers"));
    EXPECT_EQ(log().cell(2, 0).text, w->lang("Quorvane_Common.lng", "Common", "Status"));
    r->btHelpClick();
    ASSERT_FALSE(shell.calls.empty());
    EXPECT_NE(shell.calls.back().text.value_or("").find("ResetTweaks"), std::string::npos);
}

TEST_F(RestoreWindowTest, MainWindowAsksAboutUnappliedChangesFirst) {
    createMain();
    int opened = 0;
    w->showRestoreWindow = [&] { ++opened; };
    w->btTweaksRestoreClick();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(dialogs.shown.empty());
    c("qvTweakNoRun").userClick();
    dialogs.messageAnswers = {Answer::No, Answer::Yes};
    w->btTweaksRestoreClick();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(dialogs.shown.back().text, w->lang("Ostrelle.lng", "RestoreTweaks", "NotSavedSettings"));
    w->btTweaksRestoreClick();
    EXPECT_EQ(opened, 2);
}

}  // namespace
