#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <tuple>
#include <vector>

#include "common/list_tweaks_suite.h"
#include "fakes/window_fixture.h"
#include "registry/memory_registry.h"
#include "tweaks/picture_library.h"
#include "common/value_print.h"


namespace ost::test {
namespace {

std::string scratchPath() {
    static std::atomic<int> n{0};
    return "Software\\OstrelleTest\\Lists" + std::to_string(++n);
}

INSTANTIATE_TEST_SUITE_P(Memory, ListTweaksSuite,
                         ::testing::Values(RegistryTarget{
                             "memory", [] { return std::make_unique<reg::MemoryRegistry>(); }, scratchPath}),
                         targetName);

using reg::Root;
using reg::Value;

constexpr const char* kWmp = "Software\\Microsoft\\MediaPlayer\\Preferences";
constexpr const char* kTcpip = "SYSTEM\\CurrentControlSet\\services\\Tcpip\\Parameters";
constexpr const char* kInterfaces = "SYSTEM\\CurrentControlSet\\services\\Tcpip\\Parameters\\Interfaces";
constexpr const char* kLogonUI = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI";
constexpr const char* kMemory = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
constexpr const char* kCdfs = "SYSTEM\\CurrentControlSet\\Control\\FileSystem\\CDFS";
constexpr const char* kDesktop = "Control Panel\\Desktop";
constexpr const char* kMetrics = "Control Panel\\Desktop\\WindowMetrics";
constexpr const char* kSettings = "Software\\Quorvane";
constexpr const char* kRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kEntry = "Quorvane Tweaks Update Desktop View";

Value dword(uint32_t v) { return reg::makeDword(v); }
Value text(const char* s) { return reg::makeString(s); }
Value bytes(std::vector<uint8_t> b) { return reg::makeBinary(std::move(b)); }

struct ListTweaksTest : ::testing::Test, fakes::WindowFixture {
    shell::TfmTweaks* win = nullptr;
    void SetUp() override { win = &create(); }

    void put(Root root, const std::string& key, const std::string& name, const std::optional<Value>& v) {
        auto k = mem.open(root, key, true, 0);
        if (v)
            mem.set(k, name, *v);
        else
            mem.remove(k, name);
        mem.close(k);
    }
    // One pass over the identifiers, as the dispatcher runs it; returns its failures.
    tweaks::FailureList pass(bool read, std::initializer_list<int> ids) {
        tweaks::FailureList failures;
        tweaks::ChangeSet tool{};
        for (int id : ids) tool[id] = 1;
        win->QVREAD = read;
        tweaks::PassContext ctx{*win->Reg, read, win->ICU, -1, &failures};
        tweaks::dispatch(win->dispatch, tool, ctx);
        win->QVREAD = false;
        return failures;
    }
    tweaks::FailureList read(std::initializer_list<int> ids) { return pass(true, ids); }
    tweaks::FailureList apply(std::initializer_list<int> ids) { return pass(false, ids); }
    std::string library() { return tweaks::pictureLibraryName(win->OSTag(), win->LanguageTag()); }
};

std::string reasons(const tweaks::FailureList& f) {
    std::string s;
    for (const auto& x : f) s += std::to_string(x.id) + ": " + x.reason + "\n";
    return s;
}

// ---- Reading ----

TEST_F(ListTweaksTest, StoredValueSelectsItsItem) {
    struct Case {
        int id;
        const char* combo;
        Root root;
        const char* key;
        const char* name;
        std::optional<Value> stored;
        int before, expected;
    } cases[] = {
        {54, "comboWMPLibraryBackground", Root::CurrentUser, kWmp, "LibraryBackgroundImage", dword(3), 0, 3},
        {54, "comboWMPLibraryBackground", Root::CurrentUser, kWmp, "LibraryBackgroundImage", dword(0), 2, 0},
        {54, "comboWMPLibraryBackground", Root::CurrentUser, kWmp, "LibraryBackgroundImage", std::nullopt, 0, 6},
        {54, "comboWMPLibraryBackground", Root::CurrentUser, kWmp, "LibraryBackgroundImage", dword(9), 0, -1},
        {92, "comboLogonTextShadow", Root::LocalMachine, kLogonUI, "ButtonSet", dword(1), 0, 1},
        {92, "comboLogonTextShadow", Root::LocalMachine, kLogonUI, "ButtonSet", std::nullopt, 2, 0},
        {92, "comboLogonTextShadow", Root::LocalMachine, kLogonUI, "ButtonSet", text("1"), 2, 2},  // guarded
        {93, "comboL2Cache", Root::LocalMachine, kMemory, "SecondLevelDataCache", dword(300000), 0, 1},
        {93, "comboL2Cache", Root::LocalMachine, kMemory, "SecondLevelDataCache", dword(262143), 5, 0},
        {93, "comboL2Cache", Root::LocalMachine, kMemory, "SecondLevelDataCache", dword(262144), 0, 1},
        {93, "comboL2Cache", Root::LocalMachine, kMemory, "SecondLevelDataCache", dword(524287), 0, 1},
        {93, "comboL2Cache", Root::LocalMachine, kMemory, "SecondLevelDataCache", dword(524288), 0, 2},
        {93, "comboL2Cache", Root::LocalMachine, kMemory, "SecondLevelDataCache", dword(12582911), 0, 8},
        {93, "comboL2Cache", Root::LocalMachine, kMemory, "SecondLevelDataCache", dword(16777216), 0, 10},
        {93, "comboL2Cache", Root::LocalMachine, kMemory, "SecondLevelDataCache", dword(0x7FFFFFFF), 0, 10},
        {93, "comboL2Cache", Root::LocalMachine, kMemory, "SecondLevelDataCache", dword(0xFFFFFFFF), 5, 0},  // negative
        {93, "comboL2Cache", Root::LocalMachine, kMemory, "SecondLevelDataCache", std::nullopt, 5, 0},
        {93, "comboL2Cache", Root::LocalMachine, kMemory, "SecondLevelDataCache", text("524288"), 5, 0},
        {100, "comboChooseCache", Root::LocalMachine, kCdfs, "CacheType", text("Regular"), 0, 1},
        {100, "comboChooseCache", Root::LocalMachine, kCdfs, "CacheType", text("Medium"), 0, 2},
        {100, "comboChooseCache", Root::LocalMachine, kCdfs, "CacheType", text("Large"), 0, 3},
        {100, "comboChooseCache", Root::LocalMachine, kCdfs, "CacheType", text("large"), 2, 0},
        {100, "comboChooseCache", Root::LocalMachine, kCdfs, "CacheType", std::nullopt, 2, 0},
        {100, "comboChooseCache", Root::LocalMachine, kCdfs, "CacheType", dword(1), 2, 0},
        {114, "comboIOPageLockLimit", Root::LocalMachine, kMemory, "IoPageLockLimit", text("32768"), 0, 1},
        {114, "comboIOPageLockLimit", Root::LocalMachine, kMemory, "IoPageLockLimit", text("65536"), 0, 2},
        {114, "comboIOPageLockLimit", Root::LocalMachine, kMemory, "IoPageLockLimit", text("131072"), 0, 3},
        {114, "comboIOPageLockLimit", Root::LocalMachine, kMemory, "IoPageLockLimit", dword(65536), 3, 0},
        {114, "comboIOPageLockLimit", Root::LocalMachine, kMemory, "IoPageLockLimit", text("1"), 3, 0},
        {156, "comboDesktopIconsView", Root::CurrentUser, kSettings, "DesktopIconsViewType", dword(4), 0, 4},
        {156, "comboDesktopIconsView", Root::CurrentUser, kSettings, "DesktopIconsViewType", std::nullopt, 3, 0},
        {156, "comboDesktopIconsView", Root::CurrentUser, kSettings, "DesktopIconsViewType", text("4"), 3, 0},
        {257, "comboIconColors", Root::CurrentUser, kMetrics, "Shell Icon BPP", text("16"), 2, 0},
        {257, "comboIconColors", Root::CurrentUser, kMetrics, "Shell Icon BPP", text("24"), 0, 1},
        {257, "comboIconColors", Root::CurrentUser, kMetrics, "Shell Icon BPP", text("32"), 0, 2},
        {257, "comboIconColors", Root::CurrentUser, kMetrics, "Shell Icon BPP", text("8"), 1, 1},
        {257, "comboIconColors", Root::CurrentUser, kMetrics, "Shell Icon BPP", std::nullopt, 2, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.id) + " " + k.name + " before " + std::to_string(k.before));
        put(k.root, k.key, k.name, k.stored);
        c(k.combo).setItemIndex(k.before);
        EXPECT_EQ(reasons(read({k.id})), "");
        EXPECT_EQ(c(k.combo).itemIndex(), k.expected);
    }
}

TEST_F(ListTweaksTest, UnguardedReadOfAWrongTypeFailsOnlyItsTweak) {
    struct Case {
        int id;
        Root root;
        const char* key;
        const char* name;
        Value stored;
    } cases[] = {
        {54, Root::CurrentUser, kWmp, "LibraryBackgroundImage", text("3")},
        {73, Root::CurrentUser, kSettings, "OptimizationType", text("3")},
        {257, Root::CurrentUser, kMetrics, "Shell Icon BPP", dword(32)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        put(Root::LocalMachine, kTcpip, "SackOpts", dword(1));
        put(k.root, k.key, k.name, k.stored);
        put(Root::LocalMachine, kMemory, "SecondLevelDataCache", dword(1048576));
        c("comboL2Cache").setItemIndex(0);
        auto failures = read({k.id, 93});
        ASSERT_EQ(failures.size(), 1u) << reasons(failures);
        EXPECT_EQ(failures[0].id, k.id);
        EXPECT_EQ(c("comboL2Cache").itemIndex(), 3);  // the pass went on
        put(k.root, k.key, k.name, std::nullopt);
    }
}

TEST_F(ListTweaksTest, ConnectionTypeBookkeeping) {
    struct Case {
        std::optional<Value> stored;
        const char* tcpipFlag;  // one of the three values present, or none
        int expected;
        std::optional<Value> storedAfter;
    } cases[] = {
        {std::nullopt, "SackOpts", 0, dword(0)},       // absent: stored as 0
        {dword(5), nullptr, 0, dword(0)},              // none of the three: reset to 0
        {dword(5), "EnablePMTUBHDetect", 5, dword(5)},
        {dword(6), "EnablePMTUDiscovery", 6, dword(6)},
        {dword(9), "SackOpts", 0, dword(9)},           // no such item: "Default"
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tcpipFlag ? k.tcpipFlag : "none");
        mem.removeTree(Root::LocalMachine, kTcpip, 0);
        if (k.tcpipFlag) put(Root::LocalMachine, kTcpip, k.tcpipFlag, dword(1));
        put(Root::CurrentUser, kSettings, "OptimizationType", k.stored);
        c("comboInetType").setItemIndex(3);
        EXPECT_EQ(reasons(read({73})), "");
        EXPECT_EQ(c("comboInetType").itemIndex(), k.expected);
        EXPECT_EQ(value(Root::CurrentUser, kSettings, "OptimizationType"), k.storedAfter);
    }

    // Nothing selected: only the note that the connection was optimised.
    mem.removeTree(Root::LocalMachine, kTcpip, 0);
    put(Root::LocalMachine, kTcpip, "DefaultTTL", dword(99));
    put(Root::CurrentUser, kSettings, "OptimizationType", dword(4));
    put(Root::CurrentUser, kSettings, "IsInetOptimized", std::nullopt);
    c("comboInetType").setItemIndex(-1);
    EXPECT_EQ(reasons(apply({73})), "");
    EXPECT_EQ(value(Root::LocalMachine, kTcpip, "DefaultTTL"), dword(99));
    EXPECT_EQ(value(Root::LocalMachine, kInterfaces, "MTU"), std::nullopt);
    EXPECT_EQ(value(Root::CurrentUser, kSettings, "OptimizationType"), dword(4));
    EXPECT_EQ(value(Root::CurrentUser, kSettings, "IsInetOptimized"), dword(1));
}

// ---- Applying: every row of every table ----

TEST_F(ListTweaksTest, ApplyWritesEveryRowOfTheTables) {
    struct Written {
        Root root;
        const char* key;
        const char* name;
        std::optional<Value> value;  // nullopt: deleted
    };
    struct Row {
        int id;
        const char* combo;
        int index;
        std::vector<Written> written;
    };
    const auto W = [](Root r, const char* k, const char* n, std::optional<Value> v) { return Written{r, k, n, v}; };
    const auto U = Root::CurrentUser;
    const auto M = Root::LocalMachine;
    std::vector<Row> rows;
    for (int i = 0; i <= 6; ++i)
        rows.push_back({54, "comboWMPLibraryBackground", i, {W(U, kWmp, "LibraryBackgroundImage", dword(i))}});
    rows.push_back({92, "comboLogonTextShadow", 0, {W(M, kLogonUI, "ButtonSet", std::nullopt)}});
    rows.push_back({92, "comboLogonTextShadow", 1, {W(M, kLogonUI, "ButtonSet", dword(1))}});
    rows.push_back({92, "comboLogonTextShadow", 2, {W(M, kLogonUI, "ButtonSet", dword(2))}});
    const uint32_t l2[] = {0, 262144, 524288, 1048576, 2097152, 3145728, 4194304, 6291456, 8388608, 12582912, 16777216};
    for (int i = 0; i <= 10; ++i)
        rows.push_back({93, "comboL2Cache", i,
                        {W(M, kMemory, "SecondLevelDataCache", i == 0 ? std::nullopt : std::optional(dword(l2[i])))}});
    // CD/DVD cache: the type text and the 4-byte REG_BINARY size.
    const std::pair<const char*, std::vector<uint8_t>> cache[] = {
        {"Regular", {0x6B, 0x02, 0, 0}}, {"Medium", {0xD6, 0x04, 0, 0}}, {"Large", {0xAC, 0x09, 0, 0}}};
    rows.push_back({100, "comboChooseCache", 0,
                    {W(M, kCdfs, "CacheType", std::nullopt), W(M, kCdfs, "CacheSize", std::nullopt)}});
    for (int i = 1; i <= 3; ++i)
        rows.push_back({100, "comboChooseCache", i,
                        {W(M, kCdfs, "CacheType", text(cache[i - 1].first)),
                         W(M, kCdfs, "CacheSize", bytes(cache[i - 1].second))}});
    rows.push_back({114, "comboIOPageLockLimit", 0, {W(M, kMemory, "IoPageLockLimit", std::nullopt)}});
    rows.push_back({114, "comboIOPageLockLimit", 1, {W(M, kMemory, "IoPageLockLimit", text("32768"))}});
    rows.push_back({114, "comboIOPageLockLimit", 2, {W(M, kMemory, "IoPageLockLimit", text("65536"))}});
    rows.push_back({114, "comboIOPageLockLimit", 3, {W(M, kMemory, "IoPageLockLimit", text("131072"))}});
    rows.push_back({257, "comboIconColors", 0, {W(U, kMetrics, "Shell Icon BPP", text("16"))}});
    rows.push_back({257, "comboIconColors", 1, {W(U, kMetrics, "Shell Icon BPP", text("24"))}});
    rows.push_back({257, "comboIconColors", 2, {W(U, kMetrics, "Shell Icon BPP", text("32"))}});
    // Connection type: the TCP/IP values, the MTU of the interfaces key and the bookkeeping.
    struct Inet {
        bool flags;
        uint32_t qualifying, ttl, tcp1323, mtu;
    } inet[] = {{false, 2147483647, 32, 0, 1500}, {true, 2147483647, 64, 3, 576}, {true, 3, 64, 3, 576},
                {true, 3, 64, 3, 1500},           {true, 2147483647, 64, 3, 1500}, {true, 2147483647, 64, 3, 1500},
                {true, 3, 64, 3, 1500}};
    for (int i = 0; i <= 6; ++i) {
        const auto flag = inet[i].flags ? std::optional(dword(1)) : std::nullopt;
        rows.push_back({73, "comboInetType", i,
                        {W(M, kTcpip, "EnablePMTUDiscovery", flag), W(M, kTcpip, "SackOpts", flag),
                         W(M, kTcpip, "QualifyingDestinationThreshold", dword(inet[i].qualifying)),
                         W(M, kTcpip, "DefaultTTL", dword(inet[i].ttl)),
                         W(M, kTcpip, "Tcp1323Opts", dword(inet[i].tcp1323)),
                         W(M, kTcpip, "EnablePMTUBHDetect", flag), W(M, kInterfaces, "MTU", dword(inet[i].mtu)),
                         W(U, kSettings, "OptimizationType", dword(i)), W(U, kSettings, "IsInetOptimized", dword(1))}});
    }

    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.id) + " item " + std::to_string(r.index));
        for (const Written& w : r.written) put(w.root, w.key, w.name, dword(77));  // so a deletion shows
        c(r.combo).setItemIndex(r.index);
        ASSERT_EQ(reasons(apply({r.id})), "");
        for (const Written& w : r.written) EXPECT_EQ(value(w.root, w.key, w.name), w.value) << w.name;
    }
}

TEST_F(ListTweaksTest, NothingSelectedStoresNothing) {
    // Without the guard, 54 and 92 stored 0xFFFFFFFF for "no item".
    struct Case {
        int id;
        const char* combo;
        Root root;
        const char* key;
        const char* name;
        Value stored;
    } cases[] = {
        {54, "comboWMPLibraryBackground", Root::CurrentUser, kWmp, "LibraryBackgroundImage", dword(9)},
        {92, "comboLogonTextShadow", Root::LocalMachine, kLogonUI, "ButtonSet", dword(7)},
        {93, "comboL2Cache", Root::LocalMachine, kMemory, "SecondLevelDataCache", dword(1)},
        {100, "comboChooseCache", Root::LocalMachine, kCdfs, "CacheType", text("Other")},
        {114, "comboIOPageLockLimit", Root::LocalMachine, kMemory, "IoPageLockLimit", text("7")},
        {257, "comboIconColors", Root::CurrentUser, kMetrics, "Shell Icon BPP", text("8")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        put(k.root, k.key, k.name, k.stored);
        c(k.combo).setItemIndex(-1);
        EXPECT_EQ(reasons(apply({k.id})), "");
        EXPECT_EQ(value(k.root, k.key, k.name), k.stored);
    }
    // A stored number without an item reads as no selection and survives a later apply pass.
    put(Root::LocalMachine, kLogonUI, "ButtonSet", dword(7));
    read({92});
    EXPECT_EQ(c("comboLogonTextShadow").itemIndex(), -1);
    apply({92});
    EXPECT_EQ(value(Root::LocalMachine, kLogonUI, "ButtonSet"), dword(7));
}

// ---- CD/DVD speed ----

TEST_F(ListTweaksTest, DriveTypeAndSpeedReadFromTheTypeText) {
    const std::vector<std::string> dvd = {"8x", "16x", "24x"};
    const std::vector<std::string> cd = {"8x", "16x", "24x", "32x", "40x", "48x", "56x", "64x", "72x"};
    auto& device = c("comboChooseDeviceType");
    auto& speed = c("comboChooseSpeed");
    struct Case {
        std::optional<Value> type;
        int device, speed;
        const std::vector<std::string>* items;
    } cases[] = {
        {text("DVD16"), 0, 1, &dvd},
        {text("CD48"), 1, 5, &cd},
        {text("CD52"), 1, -1, &cd},  // no such speed
        {text("DVD48"), 0, -1, &dvd},
        {text("DVD8"), 0, 0, &dvd},
        {text("D8"), 0, -1, &dvd},   // "begins with D" decides the type; no "DVD" to remove, no speed
        {std::nullopt, 1, 4, &cd},   // absent: both lists stay as they were
        {dword(16), 1, 4, &cd},      // guarded: a number leaves them too
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.type ? reg::stringFromWire(k.type->data) : "absent");
        device.setItemIndex(1);
        speed.setItems(cd);
        speed.setItemIndex(4);
        speed.setEnabled(false);
        put(Root::LocalMachine, kCdfs, "Type", k.type);
        EXPECT_EQ(reasons(read({96})), "");
        EXPECT_EQ(device.itemIndex(), k.device);
        EXPECT_EQ(speed.items(), *k.items);
        EXPECT_EQ(speed.itemIndex(), k.speed);
        EXPECT_EQ(speed.enabled(), k.type.has_value() && k.type->type == reg::DataType::String);
    }
}

TEST_F(ListTweaksTest, DriveTypeAndSpeedApplyAsOneText) {
    auto& device = c("comboChooseDeviceType");
    auto& speed = c("comboChooseSpeed");
    struct Case {
        int device, speed;
        std::optional<Value> expected;
    } cases[] = {{1, 5, text("CD48")}, {1, 8, text("CD72")}, {0, 0, text("DVD8")},
                 {0, 2, text("DVD24")}, {-1, 0, text("old")}, {0, -1, text("old")}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.device) + "/" + std::to_string(k.speed));
        put(Root::LocalMachine, kCdfs, "Type", text("old"));
        device.userSelect(k.device);  // refills the speed list
        speed.setItemIndex(k.speed);
        EXPECT_EQ(reasons(apply({96})), "");
        EXPECT_EQ(value(Root::LocalMachine, kCdfs, "Type"), k.expected);
    }
}

// ---- Mouse wheel ----

TEST_F(ListTweaksTest, WheelScrollLinesRead) {
    auto& box = c("qvTweakScrollLinesRate");
    auto& combo = c("comboScrollLinesRate");
    auto& ud = c("udScrollLinesRateSelect");
    const char* rate[] = {"lbScrollLinesRateSelect", "edScrollLinesRateSelect", "udScrollLinesRateSelect"};
    struct Case {
        const char* stored;
        bool ticked;
        int item, lines;
        bool rateShown;
    } cases[] = {
        {"3", false, 2, 3, true},   // the Windows default: box cleared, everything disabled
        {"5", true, 2, 5, true},
        {"-1", true, 0, 4, false},  // one page
        {"0", true, 1, 4, false},   // disabled
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        ud.setPosition(4);
        box.setChecked(!k.ticked);
        put(Root::CurrentUser, kDesktop, "WheelScrollLines", text(k.stored));
        EXPECT_EQ(reasons(read({129})), "");
        EXPECT_EQ(box.checked(), k.ticked);
        EXPECT_EQ(combo.itemIndex(), k.item);
        EXPECT_EQ(combo.enabled(), k.ticked);
        EXPECT_EQ(ud.position(), k.lines);
        for (const char* n : rate) {
            EXPECT_EQ(c(n).visible(), k.rateShown) << n;
            EXPECT_EQ(c(n).enabled(), k.rateShown && k.ticked) << n;
        }
    }
    // Absent: nothing changes. Not a number: item 2 is chosen, the rest is left (guarded).
    for (const char* stored : {static_cast<const char*>(nullptr), "many"}) {
        box.setChecked(true);
        combo.setItemIndex(0);
        put(Root::CurrentUser, kDesktop, "WheelScrollLines", stored ? std::optional(text(stored)) : std::nullopt);
        EXPECT_EQ(reasons(read({129})), "");
        EXPECT_TRUE(box.checked());
        EXPECT_EQ(combo.itemIndex(), stored ? 2 : 0);
    }
}

TEST_F(ListTweaksTest, WheelScrollLinesApply) {
    struct Case {
        bool ticked;
        int item, lines;
        std::optional<Value> expected;
    } cases[] = {{true, 0, 5, text("-1")}, {true, 1, 5, text("0")}, {true, 2, 7, text("7")},
                 {false, 2, 7, text("3")}, {false, 0, 5, text("3")}, {true, -1, 5, text("old")}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.item));
        put(Root::CurrentUser, kDesktop, "WheelScrollLines", text("old"));
        c("qvTweakScrollLinesRate").setChecked(k.ticked);
        c("comboScrollLinesRate").setItemIndex(k.item);
        c("udScrollLinesRateSelect").setPosition(k.lines);
        EXPECT_EQ(reasons(apply({129})), "");
        EXPECT_EQ(value(Root::CurrentUser, kDesktop, "WheelScrollLines"), k.expected);
    }
}

// ---- Desktop icon view ----

TEST_F(ListTweaksTest, DesktopViewReadSetsTheDesktopOnlyForAStoredView) {
    struct Case {
        std::optional<Value> stored;
        int item;
        std::optional<uintptr_t> mode;  // nullopt: no message at all
    } cases[] = {{std::nullopt, 0, std::nullopt}, {dword(0), 0, std::nullopt}, {dword(1), 1, 1}, {dword(2), 2, 3},
                 {dword(3), 3, 2},               {dword(4), 4, 4},           {dword(7), -1, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        put(Root::CurrentUser, kSettings, "DesktopIconsViewType", k.stored);
        listView.messages.clear();
        EXPECT_EQ(reasons(read({156})), "");
        EXPECT_EQ(c("comboDesktopIconsView").itemIndex(), k.item);
        if (!k.mode) {
            EXPECT_TRUE(listView.messages.empty());
            continue;
        }
        ASSERT_EQ(listView.messages.size(), 3u);
        const auto& m = listView.messages;
        EXPECT_EQ(m[0].hwnd, listView.hwnd);
        EXPECT_EQ(std::tie(m[0].msg, m[0].wparam, m[0].lparam),
                  std::make_tuple(platform::kLvmSetView, *k.mode, intptr_t{0}));
        EXPECT_EQ(std::tie(m[1].msg, m[1].wparam, m[1].lparam),
                  std::make_tuple(platform::kLvmSetExtendedListViewStyle, uintptr_t{0}, intptr_t{0x50C10001}));
        EXPECT_EQ(std::tie(m[2].msg, m[2].wparam, m[2].lparam),
                  std::make_tuple(platform::kLvmUpdate, uintptr_t{0}, intptr_t{0}));
    }
}

TEST_F(ListTweaksTest, DesktopViewReadTicksTheStartupBoxFromTheEntry) {
    auto& box = c("qvTweakRunQVonWindowsStartup");
    for (bool present : {true, false}) {
        const auto entry = present ? std::optional(text("\"x.exe\" /DesktopViewUpdate=1")) : std::nullopt;
        put(Root::CurrentUser, kRun, kEntry, entry);
        box.setChecked(!present);
        EXPECT_EQ(reasons(read({156})), "");
        EXPECT_EQ(box.checked(), present);
    }
}

TEST_F(ListTweaksTest, DesktopViewApplySetsTheViewStoresItAndKeepsTheStartupEntry) {
    auto& box = c("qvTweakRunQVonWindowsStartup");
    for (int item = 0; item <= 4; ++item) {
        SCOPED_TRACE(item);
        const uintptr_t mode[] = {0, 1, 3, 2, 4};
        c("comboDesktopIconsView").setItemIndex(item);
        box.setChecked(item % 2 == 1);
        listView.messages.clear();
        EXPECT_EQ(reasons(apply({156})), "");
        ASSERT_EQ(listView.messages.size(), 2u);  // no update message here
        EXPECT_EQ(listView.messages[0].msg, platform::kLvmSetView);
        EXPECT_EQ(listView.messages[0].wparam, mode[item]);
        EXPECT_EQ(listView.messages[1].msg, platform::kLvmSetExtendedListViewStyle);
        EXPECT_EQ(listView.messages[1].lparam, 0x50C10001);
        EXPECT_EQ(value(Root::CurrentUser, kSettings, "DesktopIconsViewType"), dword(item));
        const std::string data = "\"" + system.programPath() + "\" /DesktopViewUpdate=" + std::to_string(item);
        EXPECT_EQ(value(Root::CurrentUser, kRun, kEntry),
                  box.checked() ? std::optional(reg::makeString(data)) : std::nullopt);
    }
}

// ---- Preview pictures ----

TEST_F(ListTweaksTest, PreviewPicturesComeFromTheLibraryOfTheEditionAndLanguage) {
    win->LangStr = "Russian";
    const std::string lib = "Tweaks" + win->OSTag() + "Imgs_Rus.dll";
    EXPECT_EQ(library(), lib);
    const std::vector<uint8_t> wmp6 = {1, 2, 3}, view2 = {4, 5}, wmp2 = {6};
    resources.libraries[lib]["wmp12_6"] = wmp6;
    resources.libraries[lib]["wmp12_2"] = wmp2;
    resources.libraries[lib]["imgDesktopIconsViewType_2"] = view2;
    put(Root::CurrentUser, kWmp, "LibraryBackgroundImage", std::nullopt);
    put(Root::CurrentUser, kSettings, "DesktopIconsViewType", dword(2));
    EXPECT_EQ(reasons(read({54, 156})), "");
    ASSERT_TRUE(c("imgWMPLibraryBackground").picture());
    EXPECT_EQ(*c("imgWMPLibraryBackground").picture(), wmp6);  // the stock picture
    ASSERT_TRUE(c("imgDesktopIconsViewType").picture());
    EXPECT_EQ(*c("imgDesktopIconsViewType").picture(), view2);

    // The user's choice swaps the picture through change tracking, from the same library.
    win->Tool.fill(0);
    c("comboWMPLibraryBackground").userSelect(2);
    EXPECT_EQ(*c("imgWMPLibraryBackground").picture(), wmp2);
    EXPECT_EQ(win->Tool[54], 1);
}

TEST_F(ListTweaksTest, AMissingLibraryOrPictureKeepsThePreviewAndTheTweakWorks) {
    const auto before = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{9});
    for (bool libraryThere : {false, true}) {
        SCOPED_TRACE(libraryThere);
        resources.libraries.clear();
        if (libraryThere) resources.libraries[library()]["wmp12_0"] = {1};  // but not picture 4
        c("imgWMPLibraryBackground").setPicture(before);
        put(Root::CurrentUser, kWmp, "LibraryBackgroundImage", dword(4));
        EXPECT_EQ(reasons(read({54})), "");
        EXPECT_EQ(c("comboWMPLibraryBackground").itemIndex(), 4);
        EXPECT_EQ(c("imgWMPLibraryBackground").picture(), before);
        c("comboWMPLibraryBackground").setItemIndex(5);
        EXPECT_EQ(reasons(apply({54})), "");
        EXPECT_EQ(value(Root::CurrentUser, kWmp, "LibraryBackgroundImage"), dword(5));
    }
}

}  // namespace
}  // namespace ost::test
