#include "common/accessor_suite.h"

#include "form/form.h"
#include "registry/standard_user.h"
#include "tweaks/tweak_accessor.h"

namespace ost::test {

using namespace ost::tweaks;
using reg::Root;

namespace {

struct Env {
    reg::Backend& backend;
    std::string key;  // "\<scratch>\Policies"
    form::Form form{"fmTweaks"};
    form::Component& box = form.add(form::Kind::CheckBox, "qvTweakDontShowTips");
    FailureList failures;
    int clicks = 0;

    Env(reg::Backend& b, const std::string& scratch) : backend(b), key("\\" + scratch + "\\Policies") {
        box.onClick = [this](form::Component&) { ++clicks; };
    }

    CatalogueRow row(int type = kBool, int root = kRootPolicy, bool isDel = true) const {
        CatalogueRow r{.id = 0, .control = "qvTweakDontShowTips", .root = root, .type = type, .key = key.c_str(),
                       .value = "NoSMBalloonTip", .tun = 1, .def = 0, .isDel = isDel};
        return r;
    }
    void run(reg::Registry& Reg, bool read, bool icu, const CatalogueRow& r) {
        PassContext ctx{Reg, read, icu, r.id, &failures};
        TuningStd(ctx, box, r);
    }
    void put(Root root, const std::string& name, const reg::Value& v) {
        auto k = backend.open(root, key.substr(1), true, reg::kKeyAllAccess);
        backend.set(k, name, v);
        backend.close(k);
    }
    std::optional<reg::Value> get(Root root, const std::string& name) {
        auto k = backend.open(root, key.substr(1), false, reg::kKeyAllAccess);
        if (k == nullptr) return std::nullopt;
        auto v = backend.query(k, name);
        backend.close(k);
        return v;
    }
    bool keyExists(Root root) {
        auto k = backend.open(root, key.substr(1), false, reg::kKeyAllAccess);
        if (k) backend.close(k);
        return k != nullptr;
    }
    void clear() {
        for (Root root : {Root::CurrentUser, Root::LocalMachine}) backend.removeTree(root, key.substr(1), reg::kKeyAllAccess);
    }
};

}  // namespace

// Read pass: which roots tick the box in each mode (tweak 0, root code 0).
TEST_P(AccessorSuite, ReadPassFollowsTheProgramMode) {
    Env e(*backend, scratch);
    struct Case {
        int machine, user;  // -1 = absent
        bool icu, ticked;
    } cases[] = {
        {-1, -1, false, false}, {1, -1, false, true}, {-1, 5, false, false},
        {-1, -1, true, false},  {1, -1, true, true},  {-1, 5, true, true},
        {0, 5, true, true},     {0, -1, true, false}, {1, 0, true, true},
    };
    for (const auto& c : cases) {
        e.clear();
        if (c.machine >= 0) e.put(Root::LocalMachine, "NoSMBalloonTip", reg::makeDword(c.machine));
        if (c.user >= 0) e.put(Root::CurrentUser, "NoSMBalloonTip", reg::makeDword(c.user));
        e.box.setChecked(!c.ticked);
        e.run(*reg, true, c.icu, e.row());
        EXPECT_EQ(e.box.checked(), c.ticked) << c.machine << " " << c.user << " icu=" << c.icu;
    }
    EXPECT_TRUE(e.failures.empty());
}

TEST_P(AccessorSuite, ReadPassInUserModeCreatesOnlyTheUserKey) {
    Env e(*backend, scratch);
    e.run(*reg, true, true, e.row());
    EXPECT_TRUE(e.keyExists(Root::CurrentUser));
    EXPECT_FALSE(e.keyExists(Root::LocalMachine));
    e.run(*reg, true, false, e.row());
    EXPECT_FALSE(e.keyExists(Root::LocalMachine));
}

// Apply pass, the four paths of the worked example and the machine-wide cases.
TEST_P(AccessorSuite, ApplyPassWritesWhereTheModeSays) {
    Env e(*backend, scratch);
    const auto one = reg::makeDword(1), zero = reg::makeDword(0);
    struct Case {
        const char* what;
        std::optional<reg::Value> machineBefore, userBefore;
        bool icu, ticked;
        std::optional<reg::Value> machineAfter, userAfter;
    } cases[] = {
        {"all users, ticked", {}, {}, false, true, one, {}},
        {"all users, unticked", one, one, false, false, {}, one},
        {"user, ticked", {}, {}, true, true, {}, one},
        {"user, ticked, machine holds it", one, {}, true, true, one, {}},
        {"user, unticked, machine matched", one, one, true, false, {}, {}},
        {"user, unticked, machine differs", zero, one, true, false, zero, {}},
        {"rewrites a stored value", reg::makeDword(7), {}, false, true, one, {}},
    };
    for (const auto& c : cases) {
        e.clear();
        if (c.machineBefore) e.put(Root::LocalMachine, "NoSMBalloonTip", *c.machineBefore);
        if (c.userBefore) e.put(Root::CurrentUser, "NoSMBalloonTip", *c.userBefore);
        e.box.setChecked(c.ticked);
        e.run(*reg, false, c.icu, e.row());
        EXPECT_EQ(e.get(Root::LocalMachine, "NoSMBalloonTip"), c.machineAfter) << c.what;
        EXPECT_EQ(e.get(Root::CurrentUser, "NoSMBalloonTip"), c.userAfter) << c.what;
    }
    // User mode only reads the machine key for its check: it creates nothing there.
    e.clear();
    e.box.setChecked(true);
    e.run(*reg, false, true, e.row());
    EXPECT_FALSE(e.keyExists(Root::LocalMachine));
    EXPECT_TRUE(e.failures.empty());
}

// Without administrator rights every HKEY_LOCAL_MACHINE key refuses write access.
// The current-user mode still reads both roots and writes the user's key; only a
// write the machine key really needs is refused, and that is recorded.
TEST_P(AccessorSuite, WithoutAdministratorRightsUserModeStillWorks) {
    Env e(*backend, scratch);
    reg::StandardUserBackend standardUser(*backend);
    reg::Registry limited(standardUser, GetParam().access);
    const auto one = reg::makeDword(1);
    struct Case {
        const char* what;
        bool read, icu, ticked;
        std::optional<reg::Value> machineBefore, userBefore;
        bool boxAfter;
        std::optional<reg::Value> machineAfter, userAfter;
        bool failed;
    } cases[] = {
        {"read, user value", true, true, false, {}, one, true, {}, one, false},
        {"read, machine value", true, true, false, one, {}, true, one, {}, false},
        {"read, nothing", true, true, true, {}, {}, false, {}, {}, false},
        {"read all users, machine value", true, false, false, one, {}, true, one, {}, false},
        {"read all users, no machine key", true, false, true, {}, {}, false, {}, {}, false},
        {"apply ticked", false, true, true, {}, {}, true, {}, one, false},
        {"apply unticked", false, true, false, {}, one, false, {}, {}, false},
        {"apply ticked, machine holds it", false, true, true, one, {}, true, one, {}, false},
        // The user's copy goes; the machine-wide value stays, and the refusal is reported.
        {"apply unticked, machine holds it", false, true, false, one, one, false, one, {}, true},
        {"apply all users", false, false, true, {}, {}, true, {}, {}, true},
    };
    for (const auto& c : cases) {
        e.clear();
        e.failures.clear();
        if (c.machineBefore) e.put(Root::LocalMachine, "NoSMBalloonTip", *c.machineBefore);
        if (c.userBefore) e.put(Root::CurrentUser, "NoSMBalloonTip", *c.userBefore);
        e.box.setChecked(c.ticked);
        e.run(limited, c.read, c.icu, e.row());
        EXPECT_EQ(e.box.checked(), c.boxAfter) << c.what;
        EXPECT_EQ(e.get(Root::LocalMachine, "NoSMBalloonTip"), c.machineAfter) << c.what;
        EXPECT_EQ(e.get(Root::CurrentUser, "NoSMBalloonTip"), c.userAfter) << c.what;
        EXPECT_EQ(e.failures.size(), c.failed ? 1u : 0u) << c.what;
        if (c.failed && !e.failures.empty()) {
            EXPECT_EQ(e.failures[0].root, "HKEY_LOCAL_MACHINE") << c.what;
        }
    }
}

TEST_P(AccessorSuite, WrongDataTypeLeavesTheBoxAndIsRecorded) {
    Env e(*backend, scratch);
    e.put(Root::LocalMachine, "NoSMBalloonTip", reg::makeString("1"));
    for (bool before : {true, false}) {
        e.box.setChecked(before);
        e.failures.clear();
        e.run(*reg, true, false, e.row());
        EXPECT_EQ(e.box.checked(), before);
        ASSERT_EQ(e.failures.size(), 1u);
        EXPECT_EQ(e.failures[0].id, 0);
        EXPECT_EQ(e.failures[0].control, "qvTweakDontShowTips");
        EXPECT_EQ(e.failures[0].root, "HKEY_LOCAL_MACHINE");
        EXPECT_EQ(e.failures[0].key, e.key);
        EXPECT_EQ(e.failures[0].value, "NoSMBalloonTip");
    }
}

TEST_P(AccessorSuite, SettingTheSameStateRaisesNoClick) {
    Env e(*backend, scratch);
    e.run(*reg, true, false, e.row());
    EXPECT_EQ(e.clicks, 0);
    e.put(Root::LocalMachine, "NoSMBalloonTip", reg::makeDword(1));
    e.run(*reg, true, false, e.row());
    e.run(*reg, true, false, e.row());
    EXPECT_EQ(e.clicks, 1);
}

TEST_P(AccessorSuite, StringComparisonIsExactAndReadsExpandStrings) {
    Env e(*backend, scratch);
    CatalogueRow r = e.row(kStr, kRootUser, false);
    r.tunS = "Tuned";
    r.defS = "Def";
    e.put(Root::CurrentUser, "NoSMBalloonTip", reg::makeString("tuned"));
    e.box.setChecked(true);
    e.run(*reg, true, false, r);
    EXPECT_FALSE(e.box.checked());
    e.put(Root::CurrentUser, "NoSMBalloonTip", reg::makeString("Tuned", reg::DataType::ExpandString));
    e.run(*reg, true, false, r);
    EXPECT_TRUE(e.box.checked());
}

TEST_P(AccessorSuite, UntickWithoutDeleteWritesTheDefault) {
    Env e(*backend, scratch);
    // Even when the value and its key were absent.
    CatalogueRow r = e.row(kBool, kRootMachine, false);
    r.tun = 0;
    r.def = 1;
    e.run(*reg, false, false, r);
    EXPECT_EQ(e.get(Root::LocalMachine, "NoSMBalloonTip"), reg::makeDword(1));
    // In user mode a matching machine value is reset too.
    CatalogueRow i = e.row(kInt, kRootPolicy, false);
    i.tun = 2;
    i.def = 1;
    e.put(Root::LocalMachine, "NoSMBalloonTip", reg::makeDword(2));
    e.run(*reg, false, true, i);
    EXPECT_EQ(e.get(Root::CurrentUser, "NoSMBalloonTip"), reg::makeDword(1));
    EXPECT_EQ(e.get(Root::LocalMachine, "NoSMBalloonTip"), reg::makeDword(1));
}

TEST_P(AccessorSuite, EmptyValueNameIsTheDefaultValue) {
    Env e(*backend, scratch);
    CatalogueRow r = e.row(kStr, kRootUser, false);
    r.value = "";
    r.tunS = "txtfile";
    r.defS = "regfile";
    e.box.setChecked(true);
    e.run(*reg, false, false, r);
    EXPECT_EQ(e.get(Root::CurrentUser, ""), reg::makeString("txtfile"));
    e.box.setChecked(false);
    e.run(*reg, true, false, r);
    EXPECT_TRUE(e.box.checked());
    e.box.setChecked(false);
    e.run(*reg, false, false, r);
    EXPECT_EQ(e.get(Root::CurrentUser, ""), reg::makeString("regfile"));
}

TEST_P(AccessorSuite, RealsAreEightByteBinaries) {
    Env e(*backend, scratch);
    CatalogueRow r = e.row(kReal, kRootUser, false);
    r.tunR = 2.5;
    r.defR = 1.0;
    e.box.setChecked(true);
    e.run(*reg, false, false, r);
    e.box.setChecked(false);
    e.run(*reg, true, false, r);
    EXPECT_TRUE(e.box.checked());
    e.put(Root::CurrentUser, "NoSMBalloonTip", reg::makeBinary({0, 0, 0, 0}));
    e.run(*reg, true, false, r);
    EXPECT_TRUE(e.box.checked());  // a binary of another length is a read error
    EXPECT_EQ(e.failures.size(), 1u);
}

TEST_P(AccessorSuite, UnknownTypeCodeLeavesTheBox) {
    Env e(*backend, scratch);
    e.put(Root::LocalMachine, "NoSMBalloonTip", reg::makeDword(0));
    e.box.setChecked(true);
    e.run(*reg, true, false, e.row(7));
    EXPECT_TRUE(e.box.checked());
}

}  // namespace ost::test
