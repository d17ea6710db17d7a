#include <gtest/gtest.h>

#include "app/command_line.h"
#include "fakes/window_fixture.h"
#include "registry/memory_registry.h"
#include "visuals/startup_entry.h"

using namespace ost;
using reg::Root;

namespace {

constexpr const char* kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kEntry = "Quorvane Tweaks Update Desktop View";

struct StartupEntryTest : ::testing::Test {
    reg::MemoryRegistry mem;
    reg::Registry Reg{mem};

    std::optional<reg::Value> entry() {
        auto k = mem.open(Root::CurrentUser, kRun, false, 0);
        if (!k) return std::nullopt;
        auto v = mem.query(k, kEntry);
        mem.close(k);
        return v;
    }
};

TEST_F(StartupEntryTest, DataIsTheQuotedProgramPathASpaceAndTheSwitch) {
    EXPECT_FALSE(visuals::IsAppInRun(Reg));
    const std::string path = "C:\\Program Files\\Quorvane\\Ostrelle.exe";
    visuals::DoAppToRun(Reg, path, true, "/DesktopViewUpdate=2");
    EXPECT_EQ(entry(), reg::makeString("\"C:\\Program Files\\Quorvane\\Ostrelle.exe\" /DesktopViewUpdate=2"));
    EXPECT_TRUE(visuals::IsAppInRun(Reg));
    // Writing again replaces the switch.
    visuals::DoAppToRun(Reg, path, true, "/DesktopViewUpdate=4");
    EXPECT_EQ(entry(), reg::makeString("\"" + path + "\" /DesktopViewUpdate=4"));
}

TEST_F(StartupEntryTest, DeletingRemovesOnlyTheEntryAndChangesNothingWhenAbsent) {
    // No Run key at all: nothing is created.
    visuals::DoAppToRun(Reg, "C:\\Q\\Ostrelle.exe", false, "/DesktopViewUpdate=0");
    EXPECT_EQ(mem.open(Root::CurrentUser, kRun, false, 0), nullptr);

    mem.importReg("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\" + std::string(kRun) +
                  "]\n\"Other\"=\"other.exe\"\n");
    const std::string before = mem.exportReg(Root::CurrentUser, kRun);
    visuals::DoAppToRun(Reg, "C:\\Q\\Ostrelle.exe", false, "/DesktopViewUpdate=0");
    EXPECT_EQ(mem.exportReg(Root::CurrentUser, kRun), before);

    visuals::DoAppToRun(Reg, "C:\\Q\\Ostrelle.exe", true, "/DesktopViewUpdate=1");
    visuals::DoAppToRun(Reg, "C:\\Q\\Ostrelle.exe", false, "/DesktopViewUpdate=1");
    EXPECT_FALSE(visuals::IsAppInRun(Reg));
    EXPECT_EQ(mem.exportReg(Root::CurrentUser, kRun), before);
}

struct StartupEntryWindowTest : ::testing::Test, fakes::WindowFixture {};

TEST_F(StartupEntryWindowTest, TheEndOfEveryPassTicksTheBoxFromTheEntry) {
    auto& w = create();
    auto& box = c("qvTweakRunQVonWindowsStartup");
    EXPECT_FALSE(box.checked());
    w.DoAppToRun(true, "/DesktopViewUpdate=3");
    EXPECT_EQ(value(Root::CurrentUser, kRun, kEntry),
              reg::makeString("\"" + system.programPath() + "\" /DesktopViewUpdate=3"));
    for (bool read : {true, false}) {
        SCOPED_TRACE(read ? "read pass" : "empty apply pass");
        for (bool present : {true, false}) {
            w.DoAppToRun(present, "/DesktopViewUpdate=3");
            box.setChecked(!present);
            w.Tool.fill(0);
            w.QVREAD = read;
            w.TuningReg();
            w.QVREAD = false;
            EXPECT_EQ(box.checked(), present);
        }
    }
}

TEST_F(StartupEntryWindowTest, ApplyingTheDesktopViewWritesTheEntryThatStartsTheProgramWithTheSwitch) {
    auto& w = create();
    listView.messages.clear();
    c("comboDesktopIconsView").userSelect(2);
    c("qvTweakRunQVonWindowsStartup").userClick();
    w.btApplyClick();
    w.shellNotifier.wait();
    EXPECT_TRUE(w.lastFailures().empty()) << w.describeFailures(w.lastFailures());
    auto v = value(Root::CurrentUser, kRun, kEntry);
    ASSERT_TRUE(v);
    const std::string data = reg::stringFromWire(v->data);
    EXPECT_EQ(data, "\"" + system.programPath() + "\" /DesktopViewUpdate=2");
    // Started from the entry, the program gets the switch as its first argument and sets the same view.
    const auto args = data.substr(data.rfind("\" ") + 2);
    const auto line = app::parseCommandLine({args});
    EXPECT_EQ(line.desktopView, 2);
    ASSERT_FALSE(listView.messages.empty());
    EXPECT_EQ(static_cast<int32_t>(listView.messages.front().wparam), app::desktopViewValue(line.desktopView));
    EXPECT_TRUE(c("qvTweakRunQVonWindowsStartup").checked());
}

}  // namespace
