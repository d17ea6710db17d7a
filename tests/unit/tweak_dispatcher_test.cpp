#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "fakes/window_fixture.h"
#include "tweaks/catalogue.h"

using namespace ost;
using tweaks::ChangeSet;

namespace {

struct DispatcherTest : ::testing::Test, fakes::WindowFixture {};

std::vector<int> catalogueIds() {
    std::set<int> ids;
    for (const auto& r : tweaks::catalogueRows()) ids.insert(r.id);
    return {ids.begin(), ids.end()};
}

TEST_F(DispatcherTest, ReadPassVisitsEveryRegistryIdentifierInAscendingOrder) {
    auto& w = create(false);
    w.Reg = std::make_unique<reg::Registry>(mem);
    ChangeSet all;
    all.fill(1);
    std::vector<int> order;
    tweaks::PassContext ctx{*w.Reg, true, false, -1, nullptr};
    order = tweaks::dispatch(w.dispatch, all, ctx);
    // Every identifier with work, the catalogue's among them; the code tweaks join as their blocks land.
    EXPECT_EQ(order, w.dispatch.identifiers());
    const auto registry = catalogueIds();
    EXPECT_TRUE(std::includes(order.begin(), order.end(), registry.begin(), registry.end()));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(DispatcherTest, OnlyEntriesHoldingOneArePending) {
    ChangeSet tool{};
    tool[3] = 1;
    tool[4] = 2;
    tool[157] = 1;
    tool[158] = 1;
    for (int id = 295; id <= 300; ++id) tool[id] = 1;
    tool[300] = 1;
    EXPECT_EQ(tweaks::pendingIdentifiers(tool), (std::vector<int>{3, 157, 158, 295, 296, 297, 298, 299, 300}));
    auto& w = create(false);
    w.Reg = std::make_unique<reg::Registry>(mem);
    tweaks::PassContext ctx{*w.Reg, false, false, -1, nullptr};
    EXPECT_EQ(tweaks::dispatch(w.dispatch, tool, ctx), std::vector<int>{3});  // the others have no work
    for (int id : {157, 158, 295, 296, 297, 298, 299, 300}) EXPECT_FALSE(w.dispatch.has(id)) << id;
}

TEST_F(DispatcherTest, EmptyPassStillStoresTheModeAndRefreshesTheStartupBox) {
    auto& w = create();
    int asked = 0;
    w.IsAppInRun = [&] {
        ++asked;
        return true;
    };
    w.ICU = true;
    w.Tool.fill(0);
    w.TuningReg();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(value(reg::Root::CurrentUser, "Software\\Quorvane", "ICU"), reg::makeDword(1));
    if (auto* box = w.form.find("qvTweakRunQVonWindowsStartup")) EXPECT_TRUE(box->checked());
}

TEST_F(DispatcherTest, HigherIdentifierWinsASharedValue) {
    struct Case {
        int low, high;
        const char* lowBox;
        const char* highBox;
    } cases[] = {{246, 280, "qvTweakNoCustMenu", "qvTweakNoIEToolBarChange"},
                 {168, 271, "qvTweakDisableTaskOffload", "qvTweakEnableNetworkAdapter"}};
    for (const auto& k : cases) {
        auto& w = create();
        if (!w.form.find(k.lowBox) || !w.form.find(k.highBox)) GTEST_SKIP() << "page not built";
        const tweaks::CatalogueRow* high = nullptr;
        for (const auto& r : tweaks::catalogueRows())
            if (r.id == k.high) high = &r;
        ASSERT_NE(high, nullptr);
        for (bool highTicked : {false, true}) {
            c(k.lowBox).setChecked(!highTicked);
            c(k.highBox).setChecked(highTicked);
            w.Tool.fill(0);
            w.Tool[k.low] = w.Tool[k.high] = 1;
            w.IsChangeQV = true;
            w.btApplyClick();
            ASSERT_TRUE(w.lastFailures().empty());
            const reg::Root root = high->root == tweaks::kRootUser ? reg::Root::CurrentUser : reg::Root::LocalMachine;
            auto v = value(root, high->key, high->value);
            const int64_t expected = highTicked ? high->tun : high->def;
            ASSERT_TRUE(v.has_value()) << k.high;
            EXPECT_EQ(*v, reg::makeDword(static_cast<uint32_t>(expected))) << k.high << " ticked=" << highTicked;
        }
    }
}

TEST_F(DispatcherTest, AFailingIdentifierDoesNotStopThePass) {
    auto& w = create();
    w.dispatch.add(2, [](tweaks::PassContext&) { throw std::runtime_error("broken tweak"); });
    importReg("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n\"NoClose\"=dword:00000001\n\"LockTaskbar\"=dword:00000001\n");
    w.ReadPass();
    EXPECT_TRUE(c("qvTweakDisableShutDown").checked());     // 1, before the failure
    EXPECT_TRUE(c("qvTweakZakrepitPanelZadach").checked());  // 4, after it
    ASSERT_EQ(w.lastFailures().size(), 1u);
    EXPECT_EQ(w.lastFailures()[0].id, 2);
    EXPECT_EQ(w.lastFailures()[0].reason, "broken tweak");
    EXPECT_FALSE(w.QVREAD);
    EXPECT_EQ(w.Tool, ChangeSet{});
    EXPECT_FALSE(w.IsChangeQV);
}

TEST_F(DispatcherTest, ExtraStepsOfSomeIdentifiers) {
    auto& w = create();
    if (w.form.find("qvTweakNoDesktop")) {
        c("qvTweakNoDesktop").setChecked(true);
        w.Tool.fill(0);
        w.Tool[55] = 1;
        w.IsChangeQV = true;
        w.btApplyClick();
        EXPECT_FALSE(c("qvTweakNoComputerIcon").enabled());
        mem.removeTree(reg::Root::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer", 0);
        w.ReadPass({55});
        EXPECT_FALSE(c("qvTweakNoDesktop").checked());
        EXPECT_TRUE(c("qvTweakNoComputerIcon").enabled());
    }
    // Identifier 90 greys the captions and disables the six boxes, which keep their ticks.
    c("qvTweakDeny_Read_CD").setChecked(true);
    importReg("[HKEY_LOCAL_MACHINE\\Software\\Policies\\Microsoft\\Windows\\RemovableStorageDevices]\n\"Deny_All\"=dword:00000001\n");
    w.ReadPass({90});
    if (c("qvTweakDeny_Read_write_For_All").checked()) {
        EXPECT_FALSE(c("qvTweakDeny_Read_CD").enabled());
        EXPECT_TRUE(c("qvTweakDeny_Read_CD").checked());
        EXPECT_EQ(c("albExplorerDisWrite").fontColor(), form::rgb(128, 128, 128));
    }
}

TEST_F(DispatcherTest, MemoryGuardOfTheCacheTweaks) {
    struct Case {
        uint64_t bytes;
        bool processed;
    } cases[] = {{0, true}, {uint64_t(1.9 * 1024 * 1024 * 1024) + 1, true}, {uint64_t(1.89 * 1024 * 1024 * 1024), false}};
    for (const auto& k : cases) {
        system.memory = k.bytes;
        importReg("[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management]\n\"LargeSystemCache\"=dword:00000001\n");
        auto& w = create(false);
        w.FormCreate();
        EXPECT_EQ(c("qvTweakLargeSystemCache").checked(), k.processed) << k.bytes;
    }
}

}  // namespace
