// The icon, wallpaper and colour actions and the folder browse button, on the
// whole main window over the memory registry and the platform fakes.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "fakes/window_fixture.h"
#include "shell/actions.h"

using namespace ost;
using platform::Answer;
using platform::IconChoice;

namespace {

constexpr const char* kSettings = "Software\\Quorvane";
constexpr const char* kImageres = "C:\\Windows\\System32\\imageres.dll";

std::shared_ptr<const std::vector<uint8_t>> bytes(std::initializer_list<uint8_t> b) {
    return std::make_shared<const std::vector<uint8_t>>(b);
}

struct ActionsTest : ::testing::Test, fakes::WindowFixture {
    shell::TfmTweaks& create() {
        setOs("7");
        dataModule.StartedSectionID = 6;
        auto& w = WindowFixture::create();
        w.applicationTitle = "Quorvane 7: Explorer";
        return w;
    }
    std::string text(reg::Root root, const std::string& key, const std::string& name) {
        auto v = value(root, key, name);
        return v ? reg::stringFromWire(v->data) : "<absent>";
    }
    std::string setting(const std::string& name) { return text(reg::Root::CurrentUser, kSettings, name); }
    void addIcon(const std::string& file, int index, int height, uint8_t tag) {
        icons.icons[file + "," + std::to_string(index)] = {bytes({tag}), height, height};
    }
    std::vector<int> pending() { return tweaks::pendingIdentifiers(w->Tool); }
};

// ---- Shortcut arrow ----

TEST_F(ActionsTest, ArrowIconPickedThenRestoredStaysPendingWithTheButtonHidden) {
    auto& w = create();
    addIcon("D:\\Icons\\arrows.dll", 3, 24, 0xA3);
    addIcon(kImageres, 154, 16, 0x54);
    dialogs.iconAnswers = {IconChoice{"D:\\Icons\\arrows.dll", 3}};
    c("linkShortcutArrow").userClick();

    ASSERT_EQ(dialogs.of("icon").size(), 1u);
    EXPECT_EQ(dialogs.of("icon")[0].iconStart, (IconChoice{kImageres, 0}));
    auto& arrow = c("imgShortcutArrow");
    EXPECT_EQ(*arrow.picture(), std::vector<uint8_t>{0xA3});
    // As high as the icon, bottom edge on the sample icon's bottom edge.
    const auto& sample = c("imgShortcutArrowIcon").bounds();
    EXPECT_EQ(arrow.bounds().height, 24);
    EXPECT_EQ(arrow.bounds().top + arrow.bounds().height, sample.top + sample.height);
    EXPECT_TRUE(arrow.visible());
    EXPECT_EQ(w.codeState.arrowIconFile, "D:\\Icons\\arrows.dll");
    EXPECT_EQ(w.codeState.arrowIconIndex, 3);
    EXPECT_TRUE(w.codeState.arrowIconChosen);
    EXPECT_EQ(pending(), std::vector<int>{48});
    EXPECT_TRUE(w.IsChangeQV);
    EXPECT_TRUE(c("btShortcutArrowRestore").visible());
    EXPECT_TRUE(c("btShortcutArrowRestore").enabled());
    EXPECT_EQ(setting("InitialDirShortcutArrow"), "D:\\Icons\\");

    // The picker opens again where it was left.
    c("imgShortcutArrowIcon").userClick();
    EXPECT_EQ(dialogs.of("icon")[1].iconStart, (IconChoice{"D:\\Icons\\arrows.dll", 3}));

    // Restoring asks first; No changes nothing.
    dialogs.messageAnswers = {Answer::No};
    c("btShortcutArrowRestore").setEnabled(true);
    c("btShortcutArrowRestore").userClick();
    EXPECT_TRUE(c("btShortcutArrowRestore").visible());
    ASSERT_EQ(dialogs.of("message").size(), 1u);
    EXPECT_EQ(dialogs.of("message")[0].caption, "Confirmation");
    EXPECT_EQ(dialogs.of("message")[0].icon, platform::Icon::Question);
    EXPECT_EQ(dialogs.of("message")[0].buttons, platform::Buttons::YesNo);
    EXPECT_NE(dialogs.of("message")[0].text.find("standard Windows shortcut arrow"), std::string::npos);

    dialogs.messageAnswers = {Answer::Yes};
    c("btShortcutArrowRestore").userClick();
    EXPECT_EQ(*arrow.picture(), std::vector<uint8_t>{0x54});
    EXPECT_EQ(arrow.bounds().height, 16);
    EXPECT_EQ(arrow.bounds().top + 16, sample.top + sample.height);
    EXPECT_EQ(pending(), std::vector<int>{48});
    EXPECT_FALSE(c("btShortcutArrowRestore").visible());
    EXPECT_FALSE(c("btShortcutArrowRestore").enabled());  // the apply pass removes the custom arrow
    EXPECT_FALSE(w.codeState.arrowIconChosen);
}

TEST_F(ActionsTest, ArrowIconThatCannotBeLoadedAsksAgain) {
    auto& w = create();
    addIcon("C:\\good.ico", 0, 32, 0x01);
    auto& arrow = c("imgShortcutArrow");
    arrow.setPicture(bytes({0x77}));
    dialogs.iconAnswers = {IconChoice{"C:\\empty.dll", 7}, IconChoice{"C:\\good.ico", 0}};
    c("imgShortcutArrow").userClick();
    ASSERT_EQ(dialogs.of("icon").size(), 2u);
    EXPECT_EQ(dialogs.of("icon")[1].iconStart, (IconChoice{"C:\\empty.dll", 7}));
    ASSERT_EQ(dialogs.of("message").size(), 1u);
    EXPECT_EQ(dialogs.of("message")[0].text, "Error loading icon. Please try again.");
    EXPECT_EQ(*arrow.picture(), std::vector<uint8_t>{0x01});
    EXPECT_EQ(w.codeState.arrowIconFile, "C:\\good.ico");
    EXPECT_EQ(pending(), std::vector<int>{48});

    // A failed pick that the user then cancels changes nothing: no mark, the arrow stays.
    w.Tool.fill(0);
    w.IsChangeQV = false;
    dialogs.iconAnswers = {IconChoice{"C:\\empty.dll", 7}, std::nullopt};
    c("imgShortcutArrow").userClick();
    EXPECT_EQ(*arrow.picture(), std::vector<uint8_t>{0x01});
    EXPECT_TRUE(arrow.visible());
    EXPECT_TRUE(pending().empty());
    EXPECT_FALSE(w.IsChangeQV);
    EXPECT_EQ(w.codeState.arrowIconFile, "C:\\good.ico");
}

// ---- Icon cache ----

struct IconCacheCase {
    const char* name;
    std::optional<reg::Value> before;
    std::vector<std::string> seen;  // "Shell Icon Size" at each broadcast
    reg::Value after;
};

TEST_F(ActionsTest, EmptyingTheIconCacheNudgesTheIconSizeAndRestoresIt) {
    const IconCacheCase cases[] = {
        {"absent", std::nullopt, {"33", "32"}, reg::makeString("32")},
        {"number", reg::makeString("48"), {"49", "48"}, reg::makeString("48")},
        {"not a number", reg::makeString("big"), {"33", "big"}, reg::makeString("big")},
        {"not text", reg::makeDword(40), {"33", "<dword>"}, reg::makeDword(40)},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        fakes::WindowFixture f;
        f.system.folder = kFolder;
        f.create();
        const std::string key = "Control Panel\\Desktop\\WindowMetrics";
        if (tc.before) {
            auto k = f.mem.open(reg::Root::CurrentUser, key, true, 0);
            f.mem.set(k, "Shell Icon Size", *tc.before);
            f.mem.close(k);
        }
        std::vector<std::string> seen;
        f.shell.onBroadcast = [&] {
            auto v = f.value(reg::Root::CurrentUser, key, "Shell Icon Size");
            seen.push_back(!v ? "<absent>" : v->type == reg::DataType::Dword ? "<dword>" : reg::stringFromWire(v->data));
        };
        f.files.files["C:\\Windows\\ShellIconCache"] = "cache";
        f.dialogs.messageAnswers = {Answer::Yes};
        f.c("btEmptyIconCache").userClick();
        f.w->shellNotifier.wait();
        EXPECT_FALSE(f.files.exists("C:\\Windows\\ShellIconCache"));
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 2), tc.seen);
        EXPECT_EQ(f.value(reg::Root::CurrentUser, key, "Shell Icon Size"), tc.after);
        EXPECT_FALSE(f.c("btEmptyIconCache").enabled());
        EXPECT_TRUE(f.w->Tool == tweaks::ChangeSet{});
    }
}

TEST_F(ActionsTest, IconCacheRefreshFallsBackInOrderAndRunsOnce) {
    struct Case {
        bool activeDesktop, progman;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {true, true, {"broadcast", "broadcast", "activeDesktop"}},
        {false, true, {"broadcast", "broadcast", "activeDesktop", "progman"}},
        {false, false, {"broadcast", "broadcast", "activeDesktop", "progman", "broadcast"}},
    };
    for (const auto& tc : cases) {
        fakes::WindowFixture f;
        f.system.folder = kFolder;
        f.create();
        f.shell.calls.clear();
        f.shell.activeDesktopResult = tc.activeDesktop;
        f.shell.progmanResult = tc.progman;
        // A missing cache file is no error.
        f.dialogs.messageAnswers = {Answer::Yes};
        f.c("btEmptyIconCache").userClick();
        f.w->shellNotifier.wait();
        EXPECT_EQ(f.shell.names(), tc.calls);
        // Every broadcast and refresh was sent by the notifier's worker, never by the window's thread.
        for (const auto& call : f.shell.calls) {
            EXPECT_NE(call.thread, std::this_thread::get_id()) << call.what;
            EXPECT_EQ(call.thread, f.w->shellNotifier.workerId()) << call.what;
        }
        if (!tc.activeDesktop) {
            EXPECT_EQ(f.shell.calls[3].a, 41061);
        }
        const auto& asked = f.dialogs.of("message");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].caption, "Confirmation");
        EXPECT_EQ(asked[0].buttons, platform::Buttons::YesNo);
        EXPECT_NE(asked[0].text.find("icon cache"), std::string::npos);
        // The disabled button cannot be pressed again in this run.
        EXPECT_FALSE(f.c("btEmptyIconCache").enabled());
    }
    // No: nothing happens.
    auto& w = create();
    shell.calls.clear();
    dialogs.messageAnswers = {Answer::No};
    c("btEmptyIconCache").userClick();
    w.shellNotifier.wait();
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(c("btEmptyIconCache").enabled());
    EXPECT_FALSE(value(reg::Root::CurrentUser, "Control Panel\\Desktop\\WindowMetrics", "Shell Icon Size"));
    (void)w;
}

TEST_F(ActionsTest, EmptyingTheIconCacheReturnsWhileTheWindowsAreStillBeingTold) {
    fakes::WindowFixture f;
    f.system.folder = kFolder;
    f.create();
    const std::string key = "Control Panel\\Desktop\\WindowMetrics";
    std::mutex m;
    std::condition_variable changed;
    bool released = false;
    int told = 0;
    std::vector<std::string> seen;
    // A window that does not answer until the test lets it go. The wait is bounded
    // so that a click that waited for it fails the test instead of hanging it.
    f.shell.onBroadcast = [&] {
        std::unique_lock lock(m);
        changed.wait_for(lock, std::chrono::seconds(3), [&] { return released; });
        auto v = f.value(reg::Root::CurrentUser, key, "Shell Icon Size");
        seen.push_back(v ? reg::stringFromWire(v->data) : "<absent>");
        ++told;
    };
    f.dialogs.messageAnswers = {Answer::Yes};
    f.c("btEmptyIconCache").userClick();
    {
        std::lock_guard lock(m);
        EXPECT_EQ(told, 0);  // the click came back before any window was told
        released = true;
    }
    changed.notify_all();
    EXPECT_FALSE(f.c("btEmptyIconCache").enabled());
    f.w->shellNotifier.wait();
    // Told in order, each time with the value the broadcast announces.
    EXPECT_EQ(f.shell.names(), (std::vector<std::string>{"broadcast", "broadcast", "activeDesktop"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"33", "32"}));
    EXPECT_EQ(f.value(reg::Root::CurrentUser, key, "Shell Icon Size"), reg::makeString("32"));
}

// ---- Pictures from files ----

TEST_F(ActionsTest, ToolbarBackgroundPickerFillsTheEditAndRemembersTheFolder) {
    auto& w = create();
    c("qvTweakExplorerToolbarBackground").userClick();
    w.Tool.fill(0);
    dialogs.openAnswers = {std::nullopt};
    c("btExplorerToolbarBackground").userClick();
    ASSERT_EQ(dialogs.of("open").size(), 1u);
    const auto options = dialogs.of("open")[0].open;
    EXPECT_EQ(options.title, "Choose a picture");
    EXPECT_EQ(options.filter, "BMP images (*.bmp)|*.bmp");
    EXPECT_EQ(options.defaultExt, ".bmp");
    EXPECT_EQ(options.initialDir, std::string(kFolder) + "Toolbar Background Examples");
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(w.form.focused(), &c("edExplorerToolbarBackground"));

    w.form.setFocus(nullptr);
    dialogs.openAnswers = {std::string("E:\\Bitmaps\\blue.bmp")};
    c("btExplorerToolbarBackground").userClick();
    EXPECT_EQ(c("edExplorerToolbarBackground").text(), "E:\\Bitmaps\\blue.bmp");
    EXPECT_EQ(pending(), std::vector<int>{197});
    EXPECT_TRUE(w.IsChangeQV);
    EXPECT_EQ(w.form.focused(), &c("edExplorerToolbarBackground"));
    EXPECT_EQ(setting("InitialDirExplorerBackground"), "E:\\Bitmaps\\");
    c("btExplorerToolbarBackground").userClick();
    EXPECT_EQ(dialogs.of("open")[2].open.initialDir, "E:\\Bitmaps\\");
}

TEST_F(ActionsTest, WallpaperPickerPreparesTheWallpaperPolicy) {
    auto& w = create();
    dialogs.openAnswers = {std::nullopt};
    c("linkChangeDesktopBackground").userClick();
    ASSERT_EQ(dialogs.of("open").size(), 1u);
    const auto options = dialogs.of("open")[0].open;
    EXPECT_EQ(options.title, "Open");
    EXPECT_EQ(options.filter,
              "JPEG, BMP images (*.jpg)|*.bmp;*.jpg;*jpeg|JPEG images (*.jpg, *.jpeg)|*.jpg;*jpeg|BMP images (*.bmp)|*.bmp");
    EXPECT_EQ(options.defaultExt, ".jpg");
    EXPECT_EQ(options.initialDir, kFolder);
    EXPECT_TRUE(pending().empty());
    EXPECT_FALSE(w.codeState.wallpaperChosen);

    files.files["F:\\Walls\\sea.jpg"] = "JPEG";
    dialogs.openAnswers = {std::string("F:\\Walls\\sea.jpg")};
    c("imgDesktopBackground").userClick();
    EXPECT_EQ(*c("imgDesktopBackground").picture(), (std::vector<uint8_t>{'J', 'P', 'E', 'G'}));
    EXPECT_EQ(w.codeState.DesktopWallpaperTemp, "F:\\Walls\\sea.jpg");
    EXPECT_TRUE(w.codeState.wallpaperChosen);
    EXPECT_EQ(setting("InitialDirWallpaper"), "F:\\Walls\\");
    EXPECT_EQ(c("comboWhereIsPlaced").itemIndex(), 0);  // centred when none was chosen
    EXPECT_EQ(pending(), std::vector<int>{76});
    EXPECT_TRUE(w.IsChangeQV);
    EXPECT_TRUE(c("btRestoreDesktopBackground").visible());
    EXPECT_TRUE(c("btRestoreDesktopBackground").enabled());
    EXPECT_TRUE(c("comboWhereIsPlaced").enabled());
    EXPECT_TRUE(c("lbWhereIsPlaced").enabled());

    // A file that cannot be shown leaves the preview; the choice and the placement stand.
    c("comboWhereIsPlaced").setItemIndex(2);
    dialogs.openAnswers = {std::string("F:\\Walls\\gone.bmp")};
    c("linkChangeDesktopBackground").userClick();
    EXPECT_EQ(dialogs.of("open")[2].open.initialDir, "F:\\Walls\\");
    EXPECT_EQ(*c("imgDesktopBackground").picture(), (std::vector<uint8_t>{'J', 'P', 'E', 'G'}));
    EXPECT_EQ(w.codeState.DesktopWallpaperTemp, "F:\\Walls\\gone.bmp");
    EXPECT_EQ(c("comboWhereIsPlaced").itemIndex(), 2);
}

TEST_F(ActionsTest, WallpaperRestoreShowsTheUsersOwnPictureAndMarks76) {
    importReg("[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Desktop\\General]\n"
              "\"WallpaperSource\"=\"C:\\\\Users\\\\Tester\\\\own.jpg\"\n");
    files.files["C:\\Users\\Tester\\own.jpg"] = "OWN";
    auto& w = create();
    files.files["F:\\sea.jpg"] = "SEA";
    dialogs.openAnswers = {std::string("F:\\sea.jpg")};
    c("linkChangeDesktopBackground").userClick();
    w.Tool.fill(0);
    w.IsChangeQV = false;
    c("btRestoreDesktopBackground").userClick();
    EXPECT_EQ(*c("imgDesktopBackground").picture(), (std::vector<uint8_t>{'O', 'W', 'N'}));
    EXPECT_FALSE(c("btRestoreDesktopBackground").visible());
    EXPECT_FALSE(c("btRestoreDesktopBackground").enabled());
    EXPECT_FALSE(c("comboWhereIsPlaced").enabled());
    EXPECT_FALSE(c("lbWhereIsPlaced").enabled());
    EXPECT_FALSE(w.codeState.wallpaperChosen);
    EXPECT_EQ(pending(), std::vector<int>{76});
    EXPECT_TRUE(w.IsChangeQV);
}

// ---- Selection-rectangle colour ----

TEST_F(ActionsTest, ColourPickAndRestore) {
    auto& w = create();
    auto& swatch = c("shapeColorForRect");
    auto& link = c("linkRestoreRectangleColor");
    dialogs.colorAnswers = {std::nullopt};
    c("btChangeColorForRect").setEnabled(true);
    c("btChangeColorForRect").userClick();
    ASSERT_EQ(dialogs.of("color").size(), 1u);
    EXPECT_TRUE(dialogs.of("color")[0].fullOpen);
    EXPECT_TRUE(pending().empty());

    const form::Color red = form::rgb(200, 10, 20);
    dialogs.colorAnswers = {red};
    c("btChangeColorForRect").userClick();
    EXPECT_EQ(swatch.brushColor(), red);
    EXPECT_EQ(pending(), std::vector<int>{103});
    EXPECT_TRUE(w.IsChangeQV);
    EXPECT_TRUE(link.visible());
    EXPECT_TRUE(link.enabled());
    // The apply pass writes the colour the picker chose.
    w.btApplyClick();
    EXPECT_EQ(value(reg::Root::CurrentUser, "Control Panel\\Colors", "HotTrackingColor"), reg::makeString("200 10 20"));

    // A press on the swatch opens the dialog even while the button is disabled;
    // the stock colour hides the restore link. The dialog opens on the current colour.
    c("btChangeColorForRect").setEnabled(false);
    dialogs.colorAnswers = {form::rgb(0, 102, 204)};
    swatch.userClick();
    EXPECT_EQ(dialogs.of("color")[2].initialColor, red);
    EXPECT_EQ(swatch.brushColor(), form::rgb(0, 102, 204));
    EXPECT_FALSE(link.visible());
    EXPECT_FALSE(link.enabled());

    // Restoring writes the stock colour at once and marks the selection switch.
    w.Tool.fill(0);
    swatch.setBrushColor(red);
    link.setVisible(true);
    link.setEnabled(true);
    link.userClick();
    EXPECT_EQ(text(reg::Root::CurrentUser, "Control Panel\\Colors", "HotTrackingColor"), "0 102 204");
    EXPECT_EQ(swatch.brushColor(), form::rgb(0, 102, 204));
    EXPECT_FALSE(link.visible());
    EXPECT_FALSE(link.enabled());
    EXPECT_EQ(pending(), std::vector<int>{105});
}

// ---- Picture stepping ----

TEST_F(ActionsTest, PictureSteppingWrapsAndRunsTheListsChangeHandler) {
    struct Case {
        const char* image;
        const char* list;
        int id;
    };
    for (const Case tc : {Case{"imgDesktopIconsViewType", "comboDesktopIconsView", 156},
                          Case{"imgWMPLibraryBackground", "comboWMPLibraryBackground", 54}}) {
        SCOPED_TRACE(tc.list);
        fakes::WindowFixture f;
        f.system.folder = kFolder;
        f.setOs("7");
        f.create();
        auto& list = f.c(tc.list);
        const int last = static_cast<int>(list.items().size()) - 1;
        ASSERT_GT(last, 0);
        for (auto [from, to] : {std::pair{-1, 0}, {0, 1}, {last - 1, last}, {last, 0}}) {
            f.w->Tool.fill(0);
            list.setItemIndex(from);
            f.c(tc.image).userClick();
            EXPECT_EQ(list.itemIndex(), to) << from;
            EXPECT_EQ(f.w->Tool[tc.id], 1) << from;
            EXPECT_TRUE(f.w->IsChangeQV);
        }
        // The change handler also loads the step's preview from the edition library.
        EXPECT_NE(std::find(f.resources.loads.begin(), f.resources.loads.end(),
                            std::string("Tweaks7Imgs_Eng.dll:RCDATA:") +
                                (tc.id == 156 ? "imgDesktopIconsViewType_0" : "wmp12_0")),
                  f.resources.loads.end());
    }
}

// ---- System control panels ----

TEST_F(ActionsTest, ControlPanelsStartFromTheNativeSystemFolderByFullPath) {
    struct Case {
        bool wow64;
        const char* link;
        int id;
        const char* path;
    };
    const Case cases[] = {
        {true, "linkSystemComponents", 157, "C:\\Windows\\Sysnative\\OptionalFeatures.exe"},
        {true, "linkUAC", 158, "C:\\Windows\\Sysnative\\UserAccountControlSettings.exe"},
        {false, "linkSystemComponents", 157, "C:\\Windows\\System32\\OptionalFeatures.exe"},
        {false, "linkUAC", 158, "C:\\Windows\\System32\\UserAccountControlSettings.exe"},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.path);
        fakes::WindowFixture f;
        f.system.folder = kFolder;
        f.system.wow64 = tc.wow64;
        f.create();
        f.shell.calls.clear();
        f.c(tc.link).userClick();
        ASSERT_EQ(f.shell.calls.size(), 1u);
        EXPECT_EQ(f.shell.calls[0].what, "ShellExecute:open");
        EXPECT_EQ(f.shell.calls[0].text, tc.path);
        EXPECT_EQ(tweaks::pendingIdentifiers(f.w->Tool), std::vector<int>{tc.id});
        // Nothing to write: no unapplied-changes question because of it.
        EXPECT_FALSE(f.w->IsChangeQV);
    }
    EXPECT_EQ(shell::actions::systemProgramPath(system, false, "x.exe"), "C:\\Windows\\System32\\x.exe");
}

// ---- Taskbar Explorer folder ----

TEST_F(ActionsTest, BrowseForFolderFillsTheEditAndMarksTheShortcut) {
    auto& w = create();
    auto& edit = c("edTaskbarExplorerSpecifiedFolder");
    edit.setText(" D:\\Work");
    dialogs.folderAnswers = {std::nullopt};
    c("btTaskbarExplorerBrowseForFolder").userClick();
    ASSERT_EQ(dialogs.of("folder").size(), 1u);
    const auto options = dialogs.of("folder")[0].folder;
    EXPECT_EQ(options.startFolder, "D:\\Work");
    EXPECT_EQ(options.statusText, "Choose the folder that the Explorer button on the taskbar opens");
    EXPECT_TRUE(options.editBox);
    EXPECT_EQ(edit.text(), " D:\\Work");
    EXPECT_TRUE(pending().empty());

    // The same folder again is no change.
    dialogs.folderAnswers = {std::string("D:\\Work")};
    c("btTaskbarExplorerBrowseForFolder").userClick();
    EXPECT_TRUE(pending().empty());
    EXPECT_FALSE(w.IsChangeQV);

    dialogs.folderAnswers = {std::string("E:\\Projects")};
    c("btTaskbarExplorerBrowseForFolder").userClick();
    EXPECT_EQ(edit.text(), "E:\\Projects");
    EXPECT_EQ(pending(), std::vector<int>{16});
    EXPECT_TRUE(w.IsChangeQV);
}

// ---- Binding ----

TEST_F(ActionsTest, EveryActionHandlerIsBound) {
    auto& w = create();
    for (const char* h : {"imgShortcutArrowClick", "btShortcutArrowRestoreClick", "btEmptyIconCacheClick",
                          "btExplorerToolbarBackgroundClick", "linkChangeDesktopBackgroundClick",
                          "btRestoreDesktopBackgroundClick", "btChangeColorForRectClick", "shapeColorForRectMouseDown",
                          "linkRestoreRectangleColorClick", "imgWMPLibraryBackgroundClick",
                          "imgDesktopIconsViewTypeClick", "linkSystemComponentsClick", "linkUACClick",
                          "btTaskbarExplorerBrowseForFolderClick"})
        EXPECT_EQ(std::count(w.unboundHandlers.begin(), w.unboundHandlers.end(), h), 0) << h;
    // The hidden theme picture shares the arrow's click.
    dialogs.iconAnswers = {std::nullopt};
    c("imgThemeTmpBackgroundForLeft").fireClick();
    EXPECT_EQ(dialogs.of("icon").size(), 1u);
    EXPECT_FALSE(c("imgThemeTmpBackgroundForLeft").visible());
}

TEST(ActionsParsing, IconSize) {
    EXPECT_EQ(shell::actions::parseIconSize("32"), 32);
    EXPECT_EQ(shell::actions::parseIconSize(" 48 "), 48);
    EXPECT_EQ(shell::actions::parseIconSize("-5"), -5);
    for (const char* bad : {"", "32px", "x", "99999999999"}) EXPECT_EQ(shell::actions::parseIconSize(bad), std::nullopt) << bad;
}

}  // namespace
