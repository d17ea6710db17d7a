#include <gtest/gtest.h>

#include "form/form.h"
#include "registry/memory_registry.h"
#include "tweaks/tweak_accessor.h"

using namespace ost;
using namespace ost::tweaks;
using reg::Root;

namespace {

constexpr const char* kExplorer = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer";
const CatalogueRow kTip{.id = 0, .control = "qvTweakDontShowTips", .root = 0, .type = 1, .key = kExplorer,
                        .value = "NoSMBalloonTip", .tun = 1, .def = 0, .isDel = true};

struct AccessorTest : ::testing::Test {
    reg::MemoryRegistry mem;
    reg::Registry Reg{mem};
    form::Form form{"fmTweaks"};
    form::Component& box = form.add(form::Kind::CheckBox, "qvTweakDontShowTips");
    FailureList failures;
    int clicks = 0;

    AccessorTest() { box.onClick = [this](form::Component&) { ++clicks; }; }

    void fixture(const std::string& body) { mem.importReg("Windows Registry Editor Version 5.00\n" + body); }

    void run(bool read, bool icu, const CatalogueRow& row = kTip) {
        PassContext ctx{Reg, read, icu, row.id, &failures};
        TuningStd(ctx, box, row);
    }

    std::optional<reg::Value> value(Root root, const std::string& key, const std::string& name) {
        auto k = mem.open(root, key.substr(1), false, 0);
        if (!k) return std::nullopt;
        auto v = mem.query(k, name);
        mem.close(k);
        return v;
    }
    bool keyExists(Root root, const std::string& key) {
        auto k = mem.open(root, key.substr(1), false, 0);
        if (k) mem.close(k);
        return k != nullptr;
    }
};

const std::string kHklmTip =
    "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n\"NoSMBalloonTip\"=dword:00000001\n";
const std::string kHkcuTip =
    "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n\"NoSMBalloonTip\"=dword:00000005\n";

}  // namespace

// Read pass, worked example: which roots tick the box in each mode.
TEST_F(AccessorTest, ReadPassFollowsTheProgramMode) {
    struct Case {
        std::string reg;
        bool icu;
        bool ticked;
    } cases[] = {
        {"", false, false},          {kHklmTip, false, true}, {kHkcuTip, false, false},
        {"", true, false},           {kHklmTip, true, true},  {kHkcuTip, true, true},
        {kHklmTip + kHkcuTip, true, true},
    };
    for (const auto& c : cases) {
        reg::MemoryRegistry fresh;
        reg::Registry r{fresh};
        fresh.importReg("Windows Registry Editor Version 5.00\n" + c.reg);
        box.setChecked(!c.ticked);
        PassContext ctx{r, true, c.icu, 0, &failures};
        TuningStd(ctx, box, kTip);
        EXPECT_EQ(box.checked(), c.ticked) << c.reg << " icu=" << c.icu;
    }
    EXPECT_TRUE(failures.empty());
}

TEST_F(AccessorTest, ReadPassInUserModeCreatesTheUserKeyOnly) {
    run(true, true);
    EXPECT_TRUE(keyExists(Root::CurrentUser, kExplorer));
    EXPECT_FALSE(keyExists(Root::LocalMachine, kExplorer));
    run(true, false);
    EXPECT_FALSE(keyExists(Root::LocalMachine, kExplorer));
}

TEST_F(AccessorTest, ApplyAllUsersTickedWritesMachineValue) {
    box.setChecked(true);
    run(false, false);
    EXPECT_EQ(value(Root::LocalMachine, kExplorer, "NoSMBalloonTip"), reg::makeDword(1));
    EXPECT_FALSE(value(Root::CurrentUser, kExplorer, "NoSMBalloonTip"));
}

TEST_F(AccessorTest, ApplyUserModeUntickedDeletesInBothWhenMachineMatched) {
    fixture(kHklmTip + kHkcuTip);
    run(false, true);
    EXPECT_FALSE(value(Root::CurrentUser, kExplorer, "NoSMBalloonTip"));
    EXPECT_FALSE(value(Root::LocalMachine, kExplorer, "NoSMBalloonTip"));
}

TEST_F(AccessorTest, ApplyUserModeUntickedLeavesMachineValueThatDoesNotMatch) {
    fixture("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n\"NoSMBalloonTip\"=dword:00000000\n" + kHkcuTip);
    run(false, true);
    EXPECT_FALSE(value(Root::CurrentUser, kExplorer, "NoSMBalloonTip"));
    EXPECT_EQ(value(Root::LocalMachine, kExplorer, "NoSMBalloonTip"), reg::makeDword(0));
}

TEST_F(AccessorTest, ApplyUserModeTickedWritesNothingWhenMachineMatches) {
    fixture(kHklmTip);
    box.setChecked(true);
    run(false, true);
    EXPECT_FALSE(keyExists(Root::CurrentUser, kExplorer));
    EXPECT_EQ(value(Root::LocalMachine, kExplorer, "NoSMBalloonTip"), reg::makeDword(1));
}

TEST_F(AccessorTest, ApplyUserModeTickedWritesUserValueAndCreatesMachineKey) {
    box.setChecked(true);
    run(false, true);
    EXPECT_EQ(value(Root::CurrentUser, kExplorer, "NoSMBalloonTip"), reg::makeDword(1));
    EXPECT_TRUE(keyExists(Root::LocalMachine, kExplorer));
    EXPECT_FALSE(value(Root::LocalMachine, kExplorer, "NoSMBalloonTip"));
}

TEST_F(AccessorTest, TickingRewritesAStoredTunedValue) {
    fixture("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n\"NoSMBalloonTip\"=dword:00000007\n");
    box.setChecked(true);
    run(false, false);
    EXPECT_EQ(value(Root::LocalMachine, kExplorer, "NoSMBalloonTip"), reg::makeDword(1));
}

TEST_F(AccessorTest, WrongDataTypeLeavesTheBoxAndIsRecorded) {
    fixture("[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\Explorer]\n\"NoSMBalloonTip\"=\"1\"\n");
    for (bool before : {true, false}) {
        box.setChecked(before);
        failures.clear();
        run(true, false);
        EXPECT_EQ(box.checked(), before);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_EQ(failures[0].id, 0);
        EXPECT_EQ(failures[0].control, "qvTweakDontShowTips");
        EXPECT_EQ(failures[0].root, "HKEY_LOCAL_MACHINE");
        EXPECT_EQ(failures[0].value, "NoSMBalloonTip");
    }
}

TEST_F(AccessorTest, SettingTheSameStateRaisesNoClick) {
    run(true, false);
    EXPECT_EQ(clicks, 0);
    fixture(kHklmTip);
    run(true, false);
    EXPECT_EQ(clicks, 1);
    run(true, false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AccessorTest, StringComparisonIsExact) {
    const CatalogueRow row{.id = 5, .control = "x", .root = 2, .type = 3, .key = "\\Software\\T", .value = "S",
                           .tunS = "Tuned", .defS = "Def", .isDel = false};
    fixture("[HKEY_CURRENT_USER\\Software\\T]\n\"S\"=\"tuned\"\n");
    box.setChecked(true);
    run(true, false, row);
    EXPECT_FALSE(box.checked());
    fixture("[HKEY_CURRENT_USER\\Software\\T]\n\"S\"=hex(2):54,00,75,00,6e,00,65,00,64,00,00,00\n");  // REG_EXPAND_SZ "Tuned"
    run(true, false, row);
    EXPECT_TRUE(box.checked());
}

TEST_F(AccessorTest, UntickWithoutDeleteWritesDefaultEvenWhenAbsent) {
    const CatalogueRow row{.id = 70, .control = "x", .root = 1, .type = 1, .key = "\\SYSTEM\\A\\B", .value = "Hib",
                           .tun = 0, .def = 1, .isDel = false};
    run(false, false, row);
    EXPECT_EQ(value(Root::LocalMachine, "\\SYSTEM\\A\\B", "Hib"), reg::makeDword(1));
}

TEST_F(AccessorTest, UntickWithoutDeleteInUserModeResetsMatchingMachineValue) {
    const CatalogueRow row{.id = 142, .control = "x", .root = 0, .type = 2, .key = "\\Software\\Adv", .value = "Hidden",
                           .tun = 2, .def = 1, .isDel = false};
    fixture("[HKEY_LOCAL_MACHINE\\Software\\Adv]\n\"Hidden\"=dword:00000002\n");
    run(false, true, row);
    EXPECT_EQ(value(Root::CurrentUser, "\\Software\\Adv", "Hidden"), reg::makeDword(1));
    EXPECT_EQ(value(Root::LocalMachine, "\\Software\\Adv", "Hidden"), reg::makeDword(1));
}

TEST_F(AccessorTest, EmptyValueNameAddressesTheDefaultValue) {
    const CatalogueRow row{.id = 9, .control = "x", .root = 3, .type = 3, .key = "\\.reg", .value = "",
                           .tunS = "txtfile", .defS = "regfile", .isDel = false};
    box.setChecked(true);
    run(false, false, row);
    EXPECT_EQ(value(Root::ClassesRoot, "\\.reg", ""), reg::makeString("txtfile"));
    box.setChecked(false);
    run(true, false, row);
    EXPECT_TRUE(box.checked());
    EXPECT_NE(mem.exportReg(Root::ClassesRoot).find("@=\"txtfile\""), std::string::npos);
}

TEST_F(AccessorTest, RealValuesAreEightByteBinaries) {
    const CatalogueRow row{.id = 3, .control = "x", .root = 2, .type = 4, .key = "\\Software\\R", .value = "D",
                           .isDel = false, .tunR = 2.5, .defR = 1.0};
    box.setChecked(true);
    run(false, false, row);
    box.setChecked(false);
    run(true, false, row);
    EXPECT_TRUE(box.checked());
    fixture("[HKEY_CURRENT_USER\\Software\\R]\n\"D\"=hex:00,00,00,00\n");
    run(true, false, row);
    EXPECT_TRUE(box.checked());  // a binary of another length is a read error
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(AccessorTest, UnknownTypeCodeLeavesTheBox) {
    CatalogueRow row = kTip;
    row.type = 7;
    fixture(kHklmTip);
    box.setChecked(true);
    run(true, false, row);
    EXPECT_TRUE(box.checked());
}

TEST_F(AccessorTest, DeniedWriteIsRecordedAndNeverStopsTheCaller) {
    mem.denyWrites(Root::LocalMachine, kExplorer + 1);
    box.setChecked(true);
    run(false, false);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].key, kExplorer);
    EXPECT_FALSE(value(Root::LocalMachine, kExplorer, "NoSMBalloonTip"));
}
