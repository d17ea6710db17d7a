// The text and shell-object code tweaks natively: the rules of each identifier
// against the memory registry and the fakes of files, shortcuts and icons.
#include <gtest/gtest.h>

#include <atomic>

#include "common/code_tweaks_suite.h"
#include "fakes/window_fixture.h"
#include "visuals/shell_links.h"

using namespace ost;
using reg::Root;

namespace ost::test {
namespace {
std::string codeTweaksScratch() {
    static std::atomic<int> n{0};
    return "Software\\OstrelleTest\\CodeTweaks" + std::to_string(++n);
}
INSTANTIATE_TEST_SUITE_P(Memory, CodeTweaksSuite,
                         ::testing::Values(RegistryTarget{
                             "memory", [] { return std::make_unique<reg::MemoryRegistry>(); }, codeTweaksScratch}),
                         targetName);
}  // namespace
}  // namespace ost::test

namespace {

using Bytes = std::vector<uint8_t>;
std::shared_ptr<const Bytes> pic(Bytes b) { return std::make_shared<const Bytes>(std::move(b)); }

struct CodeTweakTest : ::testing::Test, fakes::WindowFixture {
    void apply(std::initializer_list<int> ids) {
        w->Tool.fill(0);
        for (int id : ids) w->Tool[id] = 1;
        w->IsChangeQV = true;
        w->btApplyClick();
    }
    std::string failures() { return w->describeFailures(w->lastFailures()); }
    bool failed(int id) {
        for (const auto& f : w->lastFailures())
            if (f.id == id) return true;
        return false;
    }
    std::string text(Root root, const std::string& key, const std::string& name) {
        auto v = value(root, key, name);
        return v ? reg::stringFromWire(v->data) : "<absent>";
    }
};

// ---- Text entries ----

constexpr const char* kWinlogon = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr const char* kRecycleBin = "CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}";

TEST_F(CodeTweakTest, LegalNoticeReadsEitherTextAndAReReadForgetsRemovedTexts) {
    struct Case {
        const char* reg;
        bool ticked;
        const char* caption;
        const char* text;
    } cases[] = {
        {"", false, "", ""},
        {"\"LegalNoticeText\"=\"Only text\"\n", true, "", "Only text"},
        {"\"LegalNoticeCaption\"=\"Title\"\n\"LegalNoticeText\"=\"\"\n", true, "Title", ""},
        {"\"LegalNoticeCaption\"=\"\"\n\"LegalNoticeText\"=\"\"\n", false, "", ""},
        // A value of another type is skipped; the other one still decides.
        {"\"LegalNoticeCaption\"=dword:00000001\n\"LegalNoticeText\"=\"T\"\n", true, "stale", "T"},
    };
    for (const auto& k : cases) {
        mem.removeTree(Root::LocalMachine, kWinlogon, 0);
        create();
        c("edLegalNoticeCaption").setText("stale");
        c("edLegalNoticeText").setText("stale");
        importReg(std::string("[HKEY_LOCAL_MACHINE\\") + kWinlogon + "]\n" + k.reg);
        w->ReadPass({149});
        EXPECT_EQ(c("qvTweakLegalNotice").checked(), k.ticked) << k.reg;
        EXPECT_EQ(c("edLegalNoticeCaption").text(), k.caption) << k.reg;
        EXPECT_EQ(c("edLegalNoticeText").text(), k.text) << k.reg;
        for (const char* n : {"lbLegalNoticeCaption", "edLegalNoticeCaption", "lbLegalNoticeText", "edLegalNoticeText"})
            EXPECT_EQ(c(n).enabled(), c("qvTweakLegalNotice").checked()) << n;
        EXPECT_TRUE(w->lastFailures().empty()) << failures();
    }
}

TEST_F(CodeTweakTest, InfoTipAbsentLeavesTheBoxAndUntickingWritesTheSystemText) {
    create();
    c("qvTweakInfoBin").setChecked(true);
    c("edInfoBin").setText("mine");
    w->ReadPass({187});
    EXPECT_TRUE(c("qvTweakInfoBin").checked());
    EXPECT_EQ(c("edInfoBin").text(), "mine");
    // A value of another type fails the read.
    importReg(std::string("[HKEY_CLASSES_ROOT\\") + kRecycleBin + "]\n\"InfoTip\"=dword:00000001\n");
    w->ReadPass({187});
    EXPECT_TRUE(failed(187));
    c("qvTweakInfoBin").setChecked(false);
    apply({187});
    EXPECT_TRUE(w->lastFailures().empty()) << failures();
    EXPECT_EQ(text(Root::ClassesRoot, kRecycleBin, "InfoTip"), "@%SystemRoot%\\system32\\shell32.dll,-22915");
}

TEST_F(CodeTweakTest, ToolbarPictureOfBlanksCountsAsNoneAndFollowsTheMode) {
    const std::string key = "Software\\Microsoft\\Internet Explorer\\Toolbar";
    importReg("[HKEY_LOCAL_MACHINE\\" + key + "]\n\"BackBitmapShell\"=\"C:\\\\m.bmp\"\n");
    create();
    EXPECT_TRUE(c("qvTweakExplorerToolbarBackground").checked());
    EXPECT_TRUE(c("btExplorerToolbarBackground").enabled());
    // The user's own key has none: the machine's path must not linger in the edit.
    w->ICU = true;
    w->ReadPass({197});
    EXPECT_FALSE(c("qvTweakExplorerToolbarBackground").checked());
    EXPECT_EQ(c("edExplorerToolbarBackground").text(), "");
    EXPECT_FALSE(c("btExplorerToolbarBackground").visible());
    importReg("[HKEY_CURRENT_USER\\" + key + "]\n\"BackBitmapShell\"=\"   \"\n");
    w->ReadPass({197});
    EXPECT_FALSE(c("qvTweakExplorerToolbarBackground").checked());
    EXPECT_EQ(c("edExplorerToolbarBackground").text(), "   ");
    // Ticked with blanks only: the value goes.
    c("qvTweakExplorerToolbarBackground").setChecked(true);
    apply({197});
    EXPECT_EQ(text(Root::CurrentUser, key, "BackBitmapShell"), "<absent>");
    EXPECT_EQ(text(Root::LocalMachine, key, "BackBitmapShell"), "C:\\m.bmp");
}

TEST_F(CodeTweakTest, RecycleBinCaptionReadIsGuardedAndEmptyEditWritesEmptyTexts) {
    importReg(std::string("[HKEY_CLASSES_ROOT\\") + kRecycleBin + "]\n@=dword:00000005\n");
    create();
    EXPECT_FALSE(failed(244)) << failures();
    EXPECT_FALSE(c("qvTweakRecycleBinCaption").checked());
    c("qvTweakRecycleBinCaption").setChecked(true);
    c("edRecycleBinCaption").setText("");
    apply({244});
    EXPECT_TRUE(w->lastFailures().empty()) << failures();
    EXPECT_EQ(text(Root::ClassesRoot, kRecycleBin, ""), "");
    EXPECT_EQ(text(Root::ClassesRoot, kRecycleBin, "LocalizedString"), "");
    // A write that fails is reported, not swallowed.
    mem.denyWrites(Root::ClassesRoot, kRecycleBin);
    c("edRecycleBinCaption").setText("Basket");
    apply({244});
    EXPECT_TRUE(failed(244));
    EXPECT_EQ(w->Tool[244], 1);
}

// ---- 21: shortcut name suffix ----

TEST_F(CodeTweakTest, ShortcutSuffixReadsTheFirstByte) {
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
    struct Case {
        const char* reg;
        bool ticked, fails;
    } cases[] = {
        {"", false, false},
        {"\"link\"=hex:00,00,00,00\n", true, false},
        {"\"link\"=hex:1e,00,00,00\n", false, false},
        {"\"link\"=hex:00,00,00,00,00\n", false, true},
        {"\"link\"=\"0\"\n", false, true},
    };
    for (const auto& k : cases) {
        mem.removeTree(Root::CurrentUser, key, 0);
        importReg("[HKEY_CURRENT_USER\\" + key + "]\n" + k.reg);
        create();
        EXPECT_EQ(c("qvTweakLink").checked(), k.ticked) << k.reg;
        EXPECT_EQ(failed(21), k.fails) << k.reg;
    }
    c("qvTweakLink").setChecked(false);
    apply({21});
    EXPECT_EQ(value(Root::CurrentUser, key, "link"), reg::makeBinary({1, 0, 0, 0}));
}

// ---- 103: selection-rectangle colour ----

TEST_F(CodeTweakTest, SelectionColourPaintsTheSwatchAndShowsTheRestoreLink) {
    struct Case {
        const char* reg;
        form::Color color;
        bool link;
    } cases[] = {
        {"", form::rgb(0, 102, 204), false},
        {"\"HotTrackingColor\"=\"0 102 204\"\n", form::rgb(0, 102, 204), false},
        {"\"HotTrackingColor\"=\"255 0 16\"\n", form::rgb(255, 0, 16), true},
        {"\"HotTrackingColor\"=\"red\"\n", form::rgb(1, 2, 3), true},  // not a colour: the swatch keeps its own
    };
    for (const auto& k : cases) {
        mem.removeTree(Root::CurrentUser, "Control Panel\\Colors", 0);
        importReg(std::string("[HKEY_CURRENT_USER\\Control Panel\\Colors]\n") + k.reg);
        create();
        c("shapeColorForRect").setBrushColor(form::rgb(1, 2, 3));
        w->ReadPass({103});
        EXPECT_EQ(c("shapeColorForRect").brushColor(), k.color) << k.reg;
        EXPECT_EQ(c("linkRestoreRectangleColor").visible(), k.link) << k.reg;
        EXPECT_EQ(c("linkRestoreRectangleColor").enabled(), k.link) << k.reg;
        EXPECT_TRUE(w->lastFailures().empty()) << failures();
    }
    c("shapeColorForRect").setBrushColor(form::rgb(0, 102, 204));
    apply({103});
    EXPECT_EQ(text(Root::CurrentUser, "Control Panel\\Colors", "HotTrackingColor"), "0 102 204");
    EXPECT_FALSE(c("linkRestoreRectangleColor").visible());
}

// ---- 48: shortcut arrow ----

constexpr const char* kShellIcons = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\explorer\\Shell Icons";

TEST_F(CodeTweakTest, ShortcutArrowReadsTheIconItNames) {
    icons.icons["C:\\Windows\\System32\\shell32.dll,29"] = {pic({1}), 16, 16};
    icons.icons["D:\\Icons\\arrow.ico,0"] = {pic({2}), 32, 32};
    icons.icons["C:\\x\\lib.dll,-154"] = {pic({3}), 24, 24};
    struct Case {
        const char* data;
        const char* request;  // "" = none
        bool ticked, restoreShown, fails;
    } cases[] = {
        {"%SystemRoot%\\System32\\shell32.dll,29", "C:\\Windows\\System32\\shell32.dll,29", false, true, false},
        {"D:\\Icons\\arrow.ico", "D:\\Icons\\arrow.ico,0", false, true, false},
        {"D:\\Icons\\arrow.ico,7", "D:\\Icons\\arrow.ico,0", false, true, false},
        {"C:\\x\\lib.dll,-154", "C:\\x\\lib.dll,-154", false, true, false},
        {"E:\\Any\\Blank.ICO,0", "", true, false, false},
        {"C:\\x\\lib.dll", "", false, true, true},        // a library without an icon index
        {"C:\\x\\lib.dll,abc", "", false, true, true},
        {nullptr, "", false, false, false},
    };
    for (const auto& k : cases) {
        mem.removeTree(Root::LocalMachine, kShellIcons, 0);
        if (k.data) {
            reg::Registry r(mem);
            r.setRootKey(Root::LocalMachine);
            r.openKey(std::string("\\") + kShellIcons, true);
            r.writeString("29", k.data);
        }
        icons.requests.clear();
        create();
        const std::string name = k.data ? k.data : "(absent)";
        EXPECT_EQ(failed(48), k.fails) << name << failures();
        EXPECT_EQ(c("qvTweakShortcutArrow").checked(), k.ticked) << name;
        EXPECT_EQ(c("btShortcutArrowRestore").visible(), k.restoreShown) << name;
        EXPECT_EQ(c("imgShortcutArrow").visible(), !k.ticked) << name;
        EXPECT_EQ(c("linkShortcutArrow").enabled(), !k.ticked) << name;
        if (!k.fails) {
            EXPECT_EQ(w->codeState.is_arrow_icon_restore_button_showed_before, k.restoreShown) << name;
        }
        EXPECT_EQ(icons.requests, k.request[0] ? std::vector<std::string>{k.request} : std::vector<std::string>{}) << name;
    }
    // The arrow sits on the sample icon's bottom edge, as high as the icon.
    mem.removeTree(Root::LocalMachine, kShellIcons, 0);
    importReg(std::string("[HKEY_LOCAL_MACHINE\\") + kShellIcons + "]\n\"29\"=\"C:\\\\x\\\\lib.dll,-154\"\n");
    create();
    const auto& sample = c("imgShortcutArrowIcon").bounds();
    EXPECT_EQ(c("imgShortcutArrow").bounds().height, 24);
    EXPECT_EQ(c("imgShortcutArrow").bounds().top + 24, sample.top + sample.height);
    EXPECT_EQ(*c("imgShortcutArrow").picture(), Bytes{3});
}

TEST_F(CodeTweakTest, ShortcutArrowApplyKeepsTheUsersArrowUnlessAnotherWasChosen) {
    importReg(std::string("[HKEY_LOCAL_MACHINE\\") + kShellIcons + "]\n\"29\"=\"C:\\\\mine.dll,3\"\n");
    create();
    ASSERT_TRUE(c("btShortcutArrowRestore").enabled());
    // Unticked, restore enabled by the read, nothing picked: the stored arrow stays.
    w->codeState.arrowIconFile = "C:\\Windows\\System32\\imageres.dll";
    apply({48});
    EXPECT_TRUE(w->lastFailures().empty()) << failures();
    EXPECT_EQ(text(Root::LocalMachine, kShellIcons, "29"), "C:\\mine.dll,3");
    // Picked in this run.
    w->codeState.arrowIconChosen = true;
    w->codeState.arrowIconIndex = 154;
    apply({48});
    EXPECT_EQ(text(Root::LocalMachine, kShellIcons, "29"), "C:\\Windows\\System32\\imageres.dll,154");
    // Ticked: the blank icon of the program folder.
    c("qvTweakShortcutArrow").setChecked(true);
    apply({48});
    EXPECT_EQ(text(Root::LocalMachine, kShellIcons, "29"), std::string(kFolder) + "blank.ico,0");
    // A read forgets the pick; restored (button disabled) and unticked: the value goes.
    w->ReadPass({48});
    EXPECT_FALSE(w->codeState.arrowIconChosen);
    c("qvTweakShortcutArrow").setChecked(false);
    c("btShortcutArrowRestore").setEnabled(false);
    apply({48});
    EXPECT_EQ(text(Root::LocalMachine, kShellIcons, "29"), "<absent>");
}

// ---- 12: logon background ----

constexpr const char* kLogonKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Background";

TEST_F(CodeTweakTest, LogonBackgroundShowsTheCustomPictureOrTheDefault) {
    const std::string native = "C:\\Windows\\System32\\oobe\\info\\backgrounds\\backgroundDefault.jpg";
    const std::string sysnative = "C:\\Windows\\Sysnative\\oobe\\info\\backgrounds\\backgroundDefault.jpg";
    struct Case {
        const char* reg;
        bool wow64, file;
        bool custom;
        Bytes shown;
    } cases[] = {
        {"\"OEMBackground\"=dword:00000001\n", false, true, true, {7, 7}},
        {"\"OEMBackground\"=dword:00000001\n", true, true, true, {7, 7}},
        {"\"OEMBackground\"=dword:00000001\n", false, false, true, kDefaultLogonPicture},
        {"\"OEMBackground\"=dword:00000000\n", false, true, false, kDefaultLogonPicture},
        {"", false, true, false, kDefaultLogonPicture},
    };
    for (const auto& k : cases) {
        mem.removeTree(Root::LocalMachine, kLogonKey, 0);
        importReg(std::string("[HKEY_LOCAL_MACHINE\\") + kLogonKey + "]\n" + k.reg);
        files.files.erase(native);
        files.files.erase(sysnative);
        if (k.file) files.files[k.wow64 ? sysnative : native] = "\x07\x07";
        create();
        w->codeHost->IsWOW64 = [&] { return k.wow64; };
        w->ReadPass({12});
        ASSERT_TRUE(c("imgOEMBackground").picture()) << k.reg;
        EXPECT_EQ(*c("imgOEMBackground").picture(), k.shown) << k.reg << k.wow64;
        EXPECT_EQ(c("btOEMBackgroundRestore").enabled(), k.custom) << k.reg;
        EXPECT_EQ(c("btOEMBackgroundRestore").visible(), k.custom) << k.reg;
    }
    // Without the theme library the read fails.
    resources.libraries.clear();
    w->ReadPass({12});
    EXPECT_TRUE(failed(12));
}

TEST_F(CodeTweakTest, LogonBackgroundWritesOnlyAPictureChosenInThisRun) {
    const std::string file = "C:\\Windows\\System32\\oobe\\info\\backgrounds\\backgroundDefault.jpg";
    importReg(std::string("[HKEY_LOCAL_MACHINE\\") + kLogonKey + "]\n\"OEMBackground\"=dword:00000001\n");
    create();
    ASSERT_TRUE(c("btOEMBackgroundRestore").enabled());  // custom on, but no file
    apply({12});
    EXPECT_TRUE(w->lastFailures().empty()) << failures();
    EXPECT_FALSE(files.exists(file));  // the built-in default is not written out as custom
    EXPECT_EQ(value(Root::LocalMachine, kLogonKey, "OEMBackground"), reg::makeDword(1));
    // Chosen now: written with its folder.
    w->codeState.logonPicture = pic({9, 8, 7});
    apply({12});
    EXPECT_EQ(files.files[file], "\x09\x08\x07");
    EXPECT_TRUE(files.directoryExists("C:\\Windows\\System32\\oobe\\info\\backgrounds"));
    // Restored to the default: switched off, the file left alone.
    c("btOEMBackgroundRestore").setEnabled(false);
    apply({12});
    EXPECT_EQ(value(Root::LocalMachine, kLogonKey, "OEMBackground"), reg::makeDword(0));
    EXPECT_TRUE(files.exists(file));
}

// ---- 16: the taskbar's Explorer shortcut ----

constexpr const char* kPinned =
    "C:\\Users\\Tester\\AppData\\Roaming\\Microsoft\\Internet Explorer\\Quick Launch\\User Pinned\\TaskBar\\";

struct TaskbarTest : CodeTweakTest {
    std::string link = std::string(kPinned) + "Windows Explorer.lnk";
    void pin(const std::string& path, const std::string& target, const std::string& args, int show) {
        files.files[path] = "lnk";
        platform::ShellLinkInfo info;
        info.FullPathAndNameOfFileToExecute = target;
        info.ParamStringsOfFileToExecute = args;
        info.ShowCommand = show;
        links.links[path] = info;
    }
};

TEST_F(TaskbarTest, TheLastPinnedExplorerShortcutIsTheOne) {
    pin(std::string(kPinned) + "a.lnk", "C:\\Windows\\EXPLORER.EXE", "", 1);
    pin(std::string(kPinned) + "b.lnk", "C:\\Program Files\\App\\app.exe", "", 1);
    pin(std::string(kPinned) + "c.lnk", "C:\\Windows\\explorer.exe", "", 1);
    files.files[std::string(kPinned) + "notes.txt"] = "";
    visuals::TShellLinkInfoStruct info;
    EXPECT_EQ(visuals::GetTaskbarExplorerLink(files, system, links, info), std::string(kPinned) + "c.lnk");
    links.links.erase(std::string(kPinned) + "c.lnk");
    EXPECT_EQ(visuals::GetTaskbarExplorerLink(files, system, links, info), std::string(kPinned) + "a.lnk");
    files.files.clear();
    EXPECT_EQ(visuals::GetTaskbarExplorerLink(files, system, links, info), "");
}

TEST_F(TaskbarTest, LinkFieldsAreCutTo260Characters) {
    pin(link, "C:\\Windows\\explorer.exe", std::string(300, 'a'), 1);
    visuals::TShellLinkInfoStruct info;
    info.FullPathAndNameOfLinkFile = link;
    ASSERT_TRUE(visuals::GetLinkInfo(links, info));
    EXPECT_EQ(info.ParamStringsOfFileToExecute, std::string(260, 'a'));
    EXPECT_EQ(visuals::cutLinkField(std::string(259, 'a') + "\xF0\x9F\x98\x80"), std::string(259, 'a'));  // no half pair
    // Unreadable: the fields stay as the caller left them.
    info = {};
    info.FullPathAndNameOfLinkFile = link + ".missing";
    info.Description = "kept";
    EXPECT_FALSE(visuals::GetLinkInfo(links, info));
    EXPECT_EQ(info.Description, "kept");
}

TEST_F(TaskbarTest, ReadShowsTheFolderAndWindowState) {
    struct Case {
        const char* args;
        int show;
        bool system;
        int folderItem;
        const char* edit;
        int status;
    } cases[] = {
        {"", 1, true, 0, "", 0},
        {"/n,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 3, true, 1, "", 1},
        {"/n,::{450D8FBA-AD25-11D0-98A8-0800361B1103}", 7, true, 2, "", 2},
        {"/n,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::{21EC2020-3AEA-1069-A2DD-08002B30309D}", 1, true, 3, "", 0},
        {"/n /e, D:\\Work", 2, false, -1, " D:\\Work", -1},
        {"/select", 1, false, -1, "before", 0},  // no comma: the edit stays
    };
    for (const auto& k : cases) {
        pin(link, "C:\\Windows\\explorer.exe", k.args, k.show);
        create();
        c("edTaskbarExplorerSpecifiedFolder").setText("before");
        w->ReadPass({16});
        EXPECT_EQ(c("rbTaskbarExplorerSystemFolder").checked(), k.system) << k.args;
        EXPECT_EQ(c("rbTaskbarExplorerSpecifiedFolder").checked(), !k.system) << k.args;
        EXPECT_EQ(c("comboTaskbarExplorerSystemFolderChoose").enabled(), k.system) << k.args;
        if (k.system) {
            EXPECT_EQ(c("comboTaskbarExplorerSystemFolderChoose").itemIndex(), k.folderItem) << k.args;
        }
        if (!k.system) {
            EXPECT_EQ(c("edTaskbarExplorerSpecifiedFolder").text(), k.edit) << k.args;
        }
        EXPECT_EQ(c("edTaskbarExplorerSpecifiedFolder").enabled(), !k.system) << k.args;
        EXPECT_EQ(c("btTaskbarExplorerBrowseForFolder").visible(), !k.system) << k.args;
        EXPECT_EQ(c("comboTaskbarExplorerWindowStatus").itemIndex(), k.status) << k.args;
        EXPECT_EQ(w->Tool, tweaks::ChangeSet{});
    }
    // No pinned Explorer: every choice is disabled, in both passes.
    links.links.clear();
    files.files.erase(link);
    w->ReadPass({16});
    for (const char* n : {"rbTaskbarExplorerSystemFolder", "rbTaskbarExplorerSpecifiedFolder",
                          "comboTaskbarExplorerSystemFolderChoose", "edTaskbarExplorerSpecifiedFolder",
                          "btTaskbarExplorerBrowseForFolder", "lbTaskbarExplorerWindowStatus",
                          "comboTaskbarExplorerWindowStatus"})
        EXPECT_FALSE(c(n).enabled()) << n;
    EXPECT_FALSE(c("btTaskbarExplorerBrowseForFolder").visible());
}

TEST_F(TaskbarTest, ApplyWritesTheChosenFolderAndWindowState) {
    pin(link, "C:\\Windows\\explorer.exe", "/n,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", 1);
    create();
    // Documents, maximised; the user's choice marks 16 through the change handler.
    c("comboTaskbarExplorerSystemFolderChoose").userSelect(2);
    c("comboTaskbarExplorerWindowStatus").userSelect(1);
    EXPECT_EQ(w->Tool[16], 1);
    w->btApplyClick();
    EXPECT_TRUE(w->lastFailures().empty()) << failures();
    EXPECT_EQ(links.links[link].ParamStringsOfFileToExecute, "/n,::{450D8FBA-AD25-11D0-98A8-0800361B1103}");
    EXPECT_EQ(links.links[link].ShowCommand, 3);
    w->ReadPass({16});
    EXPECT_EQ(c("comboTaskbarExplorerSystemFolderChoose").itemIndex(), 2);
    EXPECT_EQ(c("comboTaskbarExplorerWindowStatus").itemIndex(), 1);

    // A specified folder that does not exist: the arguments stay, the state is written.
    c("rbTaskbarExplorerSpecifiedFolder").userClick();
    c("edTaskbarExplorerSpecifiedFolder").setText("D:\\Nowhere");
    c("comboTaskbarExplorerWindowStatus").userSelect(2);
    w->btApplyClick();
    EXPECT_EQ(links.links[link].ParamStringsOfFileToExecute, "/n,::{450D8FBA-AD25-11D0-98A8-0800361B1103}");
    EXPECT_EQ(links.links[link].ShowCommand, 7);
    // An existing one, as the read leaves it (blank after the comma): written once, without the blank.
    files.folders.push_back("D:\\Work");
    c("edTaskbarExplorerSpecifiedFolder").setText(" D:\\Work");
    apply({16});
    EXPECT_EQ(links.links[link].ParamStringsOfFileToExecute, "/n /e, D:\\Work");
    w->ReadPass({16});
    apply({16});
    EXPECT_EQ(links.links[link].ParamStringsOfFileToExecute, "/n /e, D:\\Work");

    // A shortcut that cannot be saved is reported and stays pending.
    links.readOnly = true;
    apply({16});
    EXPECT_TRUE(failed(16));
    EXPECT_EQ(w->Tool[16], 1);
}

// ---- 76: wallpaper policy ----

constexpr const char* kPolicySystem = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";

TEST_F(CodeTweakTest, WallpaperPolicyReadShowsThePolicyOrTheUsersWallpaper) {
    files.files["C:\\w\\policy.jpg"] = "P";
    files.files["C:\\w\\own.jpg"] = "O";
    importReg(std::string("[HKEY_LOCAL_MACHINE\\") + kPolicySystem +
              "]\n\"Wallpaper\"=\"C:\\\\w\\\\policy.jpg\"\n\"WallpaperStyle\"=\"2\"\n"
              "[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Desktop\\General]\n"
              "\"WallpaperSource\"=\"C:\\\\w\\\\own.jpg\"\n"
              "[HKEY_CURRENT_USER\\Control Panel\\Colors]\n\"Background\"=\"58 110 165\"\n");
    create();
    EXPECT_EQ(*c("imgDesktopBackground").picture(), Bytes{'P'});
    EXPECT_TRUE(c("btRestoreDesktopBackground").enabled());
    EXPECT_TRUE(c("btRestoreDesktopBackground").visible());
    EXPECT_TRUE(c("comboWhereIsPlaced").enabled());
    EXPECT_TRUE(c("lbWhereIsPlaced").enabled());
    EXPECT_EQ(c("comboWhereIsPlaced").itemIndex(), 2);
    EXPECT_EQ(c("ShapeDesktopBackground").brushColor(), form::rgb(58, 110, 165));
    // Current-user mode has no policy: the user's own wallpaper, nothing to restore.
    w->ICU = true;
    w->ReadPass({76});
    EXPECT_EQ(*c("imgDesktopBackground").picture(), Bytes{'O'});
    EXPECT_FALSE(c("btRestoreDesktopBackground").enabled());
    EXPECT_FALSE(c("comboWhereIsPlaced").enabled());
    EXPECT_FALSE(c("lbWhereIsPlaced").enabled());
    EXPECT_TRUE(w->lastFailures().empty()) << failures();
}

TEST_F(CodeTweakTest, WallpaperPolicyKeepsTheStoredPathUnlessAPictureWasChosen) {
    importReg(std::string("[HKEY_LOCAL_MACHINE\\") + kPolicySystem +
              "]\n\"Wallpaper\"=\"C:\\\\w\\\\policy.jpg\"\n\"WallpaperStyle\"=\"0\"\n");
    create();
    // Only the placement changed: marked, and the stored picture stays.
    c("comboWhereIsPlaced").userSelect(1);
    EXPECT_EQ(w->Tool[76], 1);
    w->btApplyClick();
    EXPECT_TRUE(w->lastFailures().empty()) << failures();
    EXPECT_EQ(text(Root::LocalMachine, kPolicySystem, "Wallpaper"), "C:\\w\\policy.jpg");
    EXPECT_EQ(text(Root::LocalMachine, kPolicySystem, "WallpaperStyle"), "1");
    // A picture chosen in this run, in current-user mode.
    w->ICU = true;
    w->codeState.DesktopWallpaperTemp = "C:\\w\\new.jpg";
    w->codeState.wallpaperChosen = true;
    c("btRestoreDesktopBackground").setEnabled(true);
    apply({76});
    EXPECT_EQ(text(Root::CurrentUser, kPolicySystem, "Wallpaper"), "C:\\w\\new.jpg");
    EXPECT_EQ(text(Root::CurrentUser, kPolicySystem, "WallpaperStyle"), "1");
    // Restored: both values go.
    c("btRestoreDesktopBackground").setEnabled(false);
    apply({76});
    EXPECT_EQ(text(Root::CurrentUser, kPolicySystem, "Wallpaper"), "<absent>");
    EXPECT_EQ(text(Root::CurrentUser, kPolicySystem, "WallpaperStyle"), "<absent>");
    EXPECT_EQ(text(Root::LocalMachine, kPolicySystem, "Wallpaper"), "C:\\w\\policy.jpg");
}

}  // namespace
