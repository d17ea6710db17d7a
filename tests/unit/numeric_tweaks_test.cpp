// The numbers set with an up-down: what the read pass shows for a stored value
// and what the apply pass writes, for every member, the flag pair of 160/162
// and the wallpaper offsets of 63.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "fakes/window_fixture.h"
#include "common/value_print.h"

using namespace ost;
using reg::Root;
using reg::Value;


namespace {

Value dw(uint32_t v) { return reg::makeDword(v); }
Value sz(const char* s) { return reg::makeString(s); }

// Where each member keeps its value (HKCU/HKLM by mode for 95 and 198).
struct Place {
    int id;
    const char* box;
    const char* upDown;
    Root root;  // all-users mode
    const char* key;
    const char* value;
    bool byMode;
};
// clang-format off
const Place kPlaces[] = {
    {19, "qvTweakAutoChkTimeOut", "udAutoChkTimeOut", Root::LocalMachine, "System\\CurrentControlSet\\Control\\Session Manager", "AutoChkTimeOut", false},
    {62, "qvTweakMenuShowDelay", "udMenuShowDelay", Root::CurrentUser, "Control Panel\\Desktop", "MenuShowDelay", false},
    {95, "qvTweakFlip3DWindowCount", "udFlip3DWindowCount", Root::LocalMachine, "Software\\Microsoft\\Windows\\DWM", "Max3DWindows", true},
    {115, "qvTweakHungAppTimeout", "udHungAppTimeout", Root::CurrentUser, "Control Panel\\Desktop", "HungAppTimeout", false},
    {116, "qvTweakWaitToKillApp", "udWaitToKillApp", Root::CurrentUser, "Control Panel\\Desktop", "WaitToKillAppTimeout", false},
    {117, "qvTweakWaitToKillServiceTimeout", "udWaitToKillServiceTimeout", Root::LocalMachine, "SYSTEM\\CurrentControlSet\\Control", "WaitToKillServiceTimeout", false},
    {126, "qvTweakWindowBordersWidth", "udWindowBordersWidth", Root::CurrentUser, "Control Panel\\Desktop\\WindowMetrics", "PaddedBorderWidth", false},
    {127, "qvTweakCaretSize", "udCaretSize", Root::CurrentUser, "Control Panel\\Desktop", "CaretWidth", false},
    {130, "qvTweakMouseHoverTime", "udMouseHoverTime", Root::CurrentUser, "Control Panel\\Mouse", "MouseHoverTime", false},
    {132, "qvTweakDesktopLivePreviewHoverTime", "udDesktopLivePreviewHoverTime", Root::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced", "DesktopLivePreviewHoverTime", false},
    {166, "qvTweakNetworkThrottlingIndex", "udNetworkThrottlingIndex", Root::LocalMachine, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Multimedia\\SystemProfile", "NetworkThrottlingIndex", false},
    {167, "qvTweakNonBestEffortLimit", "udNonBestEffortLimit", Root::LocalMachine, "SOFTWARE\\Policies\\Microsoft\\Windows\\Psched", "NonBestEffortLimit", false},
    {173, "qvTweakSpecialPollInterval", "udSpecialPollInterval", Root::LocalMachine, "SYSTEM\\CurrentControlSet\\services\\W32Time\\TimeProviders\\NtpClient", "SpecialPollInterval", false},
    {198, "qvTweakCachedIcon", "udCachedIcon", Root::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer", "Max Cached Icons", true},
};
// clang-format on
const Place& placeOf(int id) {
    for (const auto& p : kPlaces)
        if (p.id == id) return p;
    throw std::out_of_range("no place for " + std::to_string(id));
}
Root rootOf(const Place& p, bool icu) { return p.byMode && icu ? Root::CurrentUser : p.root; }

// A window over the memory registry with a few stored values, in the chosen mode.
struct Window : fakes::WindowFixture {
    explicit Window(bool icu = false) {
        if (icu) put(Root::CurrentUser, "Software\\Quorvane", "ICU", dw(1));
    }
    void put(Root root, const std::string& key, const std::string& name, const std::optional<Value>& v) {
        auto k = mem.open(root, key, true, reg::kKeyAllAccess);
        if (v)
            mem.set(k, name, *v);
        else
            mem.remove(k, name);
        mem.close(k);
    }
    bool failed(int id) const {
        for (const auto& f : w->lastFailures())
            if (f.id == id) return true;
        return false;
    }
    // Marks the identifier as the user's change would, and applies.
    void apply(int id) {
        w->Tool[id] = 1;
        w->IsChangeQV = true;
        w->btApplyClick();
    }
};

// ---- The pattern's read pass: position from the stored value, box from the neutral position.

// The unit label enabled with each number.
const std::map<int, const char*> kUnitLabels = {
    {19, "lbSec4"},        {62, "lbX100Msecs"},  {115, "lbSec2"},       {116, "lbSec1"},
    {117, "lbSec3"},       {130, "lbX100Msecs2"}, {132, "lbX100Msecs3"}, {166, "lbNetworkThrottlingIndex"},
    {173, "lbSpecialPollInterval"}, {198, "lbCachedIconKb"},
};

struct ReadCase {
    int id;
    bool icu;
    Root root;  // where the value is put
    std::optional<Value> stored;
    int position;
    bool checked;
};

TEST(NumericTweaks, ReadPassScalesTheStoredValueAndTicksTheBoxAwayFromNeutral) {
    const Root LM = Root::LocalMachine, CU = Root::CurrentUser;
    const ReadCase cases[] = {
        {19, false, LM, dw(30), 30, true},
        {19, false, LM, dw(10), 10, false},
        {19, false, LM, std::nullopt, 10, false},
        {62, false, CU, sz("450"), 4, false},  // div truncates: neutral
        {62, false, CU, sz("1000"), 10, true},
        {62, false, CU, sz("abc"), 4, false},  // unparsable: the start position stands
        {62, false, CU, dw(700), 4, false},    // wrong type: the start position stands
        {95, false, LM, dw(20), 20, true},
        {95, true, CU, dw(20), 20, true},
        {95, true, LM, dw(20), 10, false},  // the machine's value is not the current user's
        {115, false, CU, sz("8000"), 8, true},
        {116, false, CU, sz("20000"), 20, false},
        {117, false, LM, sz("30000"), 30, true},
        {117, false, LM, dw(20000), 20, true},  // stored as a number by some Windows versions
        {126, false, CU, sz("-90"), 6, true},
        {126, false, CU, sz("-22"), 1, true},
        {126, false, CU, sz("-23"), 2, true},
        {126, false, CU, sz("-60"), 4, false},
        {126, false, CU, std::nullopt, 1, true},  // start 1 is not the neutral 4
        {127, false, CU, dw(3), 3, true},
        {130, false, CU, sz("200"), 2, true},
        {132, false, CU, dw(500), 5, true},
        {132, false, CU, dw(1000), 10, false},
        {166, false, LM, dw(100), 70, true},  // limited to the range
        {167, false, LM, dw(20), 20, false},
        {167, false, LM, dw(0), 0, true},
        {173, false, LM, dw(129600), 2, true},  // one and a half days: to the even 2
        {173, false, LM, dw(216000), 2, true},  // two and a half days: to the even 2
        {173, false, LM, dw(302400), 4, true},  // three and a half days: to the even 4
        {173, false, LM, dw(604800), 7, false},
        {198, false, LM, dw(1000), 1000, true},
        {198, false, LM, sz("800"), 800, true},  // stored as text by some Windows versions
        {198, true, CU, dw(2000), 2000, true},
        {198, false, LM, dw(500), 500, false},
    };
    for (const auto& c : cases) {
        const Place& p = placeOf(c.id);
        Window fx(c.icu);
        fx.put(c.root, p.key, p.value, c.stored);
        fx.create();
        const std::string what = std::to_string(c.id) + (c.icu ? " (current user)" : "") + " case " +
                                 std::to_string(&c - cases);
        auto& ud = fx.c(p.upDown);
        EXPECT_EQ(ud.position(), c.position) << what;
        EXPECT_EQ(fx.c(p.box).checked(), c.checked) << what;
        EXPECT_EQ(ud.enabled(), c.checked) << what;
        EXPECT_EQ(ud.associate()->enabled(), c.checked) << what;
        if (auto it = kUnitLabels.find(c.id); it != kUnitLabels.end())
            EXPECT_EQ(fx.c(it->second).enabled(), c.checked) << what << " " << it->second;
        EXPECT_FALSE(fx.failed(c.id)) << what;
        EXPECT_FALSE(fx.w->IsChangeQV) << what;
    }
}

// The second reads of 117 and 198 are not guarded: a value neither form can read is a failure of the tweak.
TEST(NumericTweaks, AValueNeitherFormReadsFailsOnlyItsTweak) {
    Window fx;
    fx.put(Root::LocalMachine, placeOf(117).key, "WaitToKillServiceTimeout", sz("soon"));
    fx.put(Root::LocalMachine, placeOf(198).key, "Max Cached Icons", sz("lots"));
    fx.put(Root::CurrentUser, placeOf(115).key, "HungAppTimeout", sz("soon"));  // guarded: no failure
    fx.put(Root::CurrentUser, placeOf(127).key, "CaretWidth", dw(4));
    fx.create();
    EXPECT_TRUE(fx.failed(117));
    EXPECT_TRUE(fx.failed(198));
    EXPECT_FALSE(fx.failed(115));
    EXPECT_EQ(fx.c("udCaretSize").position(), 4);  // the pass went on
    EXPECT_EQ(fx.c("udWaitToKillServiceTimeout").position(), 12);
}

// ---- The pattern's apply pass.

struct ApplyCase {
    int id;
    bool icu;
    bool checked;
    int position;
    std::optional<Value> expected;  // nullopt: the value is deleted
};

TEST(NumericTweaks, ApplyStoresTheScaledPositionOrTheNeutralValue) {
    const ApplyCase cases[] = {
        {19, false, true, 30, dw(30)},         {19, false, false, 30, dw(10)},
        {62, false, true, 7, sz("700")},       {62, false, false, 7, sz("400")},
        {95, false, true, 20, dw(20)},         {95, true, true, 20, dw(20)},
        {95, true, false, 20, dw(10)},         {115, false, true, 8, sz("8000")},
        {115, false, false, 8, sz("5000")},    {116, false, false, 30, sz("20000")},
        {117, false, true, 30, sz("30000")},   {117, false, false, 30, sz("12000")},
        {126, false, true, 3, sz("-45")},      {126, false, false, 3, sz("-60")},
        {127, false, true, 5, dw(5)},          {127, false, false, 5, dw(1)},
        {130, false, true, 2, sz("200")},      {130, false, false, 2, sz("400")},
        {132, false, true, 5, dw(500)},        {132, false, false, 5, dw(1000)},
        {166, false, true, 30, dw(30)},        {166, false, false, 30, dw(10)},
        {167, false, true, 50, dw(50)},        {167, false, false, 50, std::nullopt},
        {173, false, true, 2, dw(172800)},     {173, false, false, 2, dw(604800)},
        {198, false, true, 1000, dw(1000)},    {198, false, true, 500, std::nullopt},
        {198, false, false, 1000, std::nullopt}, {198, true, true, 2000, dw(2000)},
    };
    for (const auto& c : cases) {
        const Place& p = placeOf(c.id);
        const Root root = rootOf(p, c.icu);
        Window fx(c.icu);
        fx.put(root, p.key, p.value, dw(77777));  // something to overwrite or delete
        fx.create();
        const std::string what = std::to_string(c.id) + (c.checked ? " ticked " : " unticked ") +
                                 std::to_string(c.position) + (c.icu ? " (current user)" : "");
        auto& box = fx.c(p.box);
        box.setEnabled(true);
        box.setChecked(c.checked);
        fx.c(p.upDown).setPosition(c.position);
        fx.apply(c.id);
        EXPECT_TRUE(fx.w->lastFailures().empty()) << what << fx.w->describeFailures(fx.w->lastFailures());
        EXPECT_EQ(fx.value(root, p.key, p.value), c.expected) << what;
        if (p.byMode)  // the other root is left alone
            EXPECT_EQ(fx.value(c.icu ? Root::LocalMachine : Root::CurrentUser, p.key, p.value), std::nullopt) << what;
    }
}

TEST(NumericTweaks, AFailedWriteIsTheTweaksFailureAndStaysPending) {
    Window fx;
    fx.create();
    fx.mem.denyWrites(Root::CurrentUser, "Control Panel\\Desktop");
    fx.c("qvTweakMenuShowDelay").setChecked(true);
    fx.c("udMenuShowDelay").setPosition(8);
    fx.apply(62);
    EXPECT_TRUE(fx.failed(62));
    EXPECT_EQ(fx.w->Tool[62], 1);
}

// ---- The caret preview follows the width in both passes and on every change.

TEST(NumericTweaks, CaretPreviewFollowsTheCaretWidth) {
    Window fx;
    fx.put(Root::CurrentUser, placeOf(127).key, "CaretWidth", dw(4));
    fx.create();
    auto& shape = fx.c("ShapeCaretSize");
    EXPECT_EQ(shape.bounds().width, 4);
    fx.c("udCaretSize").userStep(1);  // the arrow writes the edit, whose change handler draws
    EXPECT_EQ(shape.bounds().width, 5);
    shape.setWidth(1);
    fx.apply(127);
    EXPECT_EQ(shape.bounds().width, 5);
    EXPECT_EQ(fx.value(Root::CurrentUser, placeOf(127).key, "CaretWidth"), dw(5));
}

// ---- 160 and 162: a number and its enabling flag.

constexpr const char* kAU = "SOFTWARE\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU";

struct FlagRead {
    int id;
    std::optional<Value> number, flag;
    int position;
    bool checked;
};

TEST(NumericTweaks, FlagPairReadsTheBoxFromTheFlagAlone) {
    const FlagRead cases[] = {
        {160, dw(600), dw(1), 600, true},
        {160, dw(600), dw(0), 600, false},
        {160, dw(600), std::nullopt, 600, false},
        {160, dw(600), sz("1"), 600, false},  // an unreadable flag counts as not set
        {160, std::nullopt, dw(1), 1400, true},  // at the start position, which is no neutral here
        {160, sz("600"), dw(1), 1400, true},
        {162, dw(5), dw(1), 5, true},
        {162, dw(5), std::nullopt, 5, false},
    };
    for (const auto& c : cases) {
        const bool reboot = c.id == 160;
        const char* number = reboot ? "RebootRelaunchTimeout" : "DetectionFrequency";
        const char* flag = reboot ? "RebootRelaunchTimeoutEnabled" : "DetectionFrequencyEnabled";
        Window fx;
        fx.put(Root::LocalMachine, kAU, number, c.number);
        fx.put(Root::LocalMachine, kAU, flag, c.flag);
        fx.create();
        const std::string what = std::to_string(c.id) + " case " + std::to_string(&c - cases);
        auto& ud = fx.c(reboot ? "udRebootRelaunchTimeout" : "udDetectionFrequency");
        EXPECT_EQ(ud.position(), c.position) << what;
        EXPECT_EQ(fx.c(reboot ? "qvTweakRebootRelaunchTimeout" : "qvTweakDetectionFrequency").checked(), c.checked) << what;
        EXPECT_EQ(ud.enabled(), c.checked) << what;
        EXPECT_EQ(ud.associate()->enabled(), c.checked) << what;
        EXPECT_FALSE(fx.failed(c.id)) << what;
    }
}

TEST(NumericTweaks, FlagPairApply) {
    struct Case {
        int id;
        bool checked;
        std::optional<Value> number, flag;
    } cases[] = {
        {160, true, dw(600), dw(1)},
        {160, false, dw(10), std::nullopt},  // 10 although unticked; the missing flag switches it off
        {162, true, dw(5), dw(1)},
        {162, false, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const bool reboot = c.id == 160;
        const char* number = reboot ? "RebootRelaunchTimeout" : "DetectionFrequency";
        const char* flag = reboot ? "RebootRelaunchTimeoutEnabled" : "DetectionFrequencyEnabled";
        Window fx;
        fx.put(Root::LocalMachine, kAU, number, dw(3));
        fx.put(Root::LocalMachine, kAU, flag, dw(c.checked ? 0 : 1));
        fx.create();
        auto& box = fx.c(reboot ? "qvTweakRebootRelaunchTimeout" : "qvTweakDetectionFrequency");
        box.setChecked(c.checked);
        fx.c(reboot ? "udRebootRelaunchTimeout" : "udDetectionFrequency").setPosition(reboot ? 600 : 5);
        fx.apply(c.id);
        EXPECT_TRUE(fx.w->lastFailures().empty()) << c.id;
        EXPECT_EQ(fx.value(Root::LocalMachine, kAU, number), c.number) << c.id << " " << c.checked;
        EXPECT_EQ(fx.value(Root::LocalMachine, kAU, flag), c.flag) << c.id << " " << c.checked;
    }
}

// ---- 63: the wallpaper offsets.

constexpr const char* kDesktop = "Control Panel\\Desktop";

TEST(NumericTweaks, WallpaperOffsetsRead) {
    struct Case {
        std::optional<Value> x, y;
        const char *afterX, *afterY;  // what the read pass leaves stored
        bool checked;
        int left, top;
    } cases[] = {
        {std::nullopt, std::nullopt, "0", "0", false, 0, 0},
        {sz("10"), std::nullopt, "10", "0", false, 0, 0},  // a readable offset is never overwritten
        {dw(5), sz("20"), "0", "20", false, 0, 0},
        {sz("15"), sz("-20"), "15", "-20", true, 15, -20},
        {sz("10"), sz("0"), "10", "0", false, 0, 0},
        {sz("abc"), sz("5"), "abc", "5", true, 0, 0},  // not a number: the up-downs stay
        {sz("2000"), sz("5"), "2000", "5", true, 999, 5},
    };
    for (const auto& c : cases) {
        Window fx;
        fx.put(Root::CurrentUser, kDesktop, "WallpaperOriginX", c.x);
        fx.put(Root::CurrentUser, kDesktop, "WallpaperOriginY", c.y);
        fx.create();
        const std::string what = "case " + std::to_string(&c - cases);
        EXPECT_EQ(fx.value(Root::CurrentUser, kDesktop, "WallpaperOriginX"), sz(c.afterX)) << what;
        EXPECT_EQ(fx.value(Root::CurrentUser, kDesktop, "WallpaperOriginY"), sz(c.afterY)) << what;
        EXPECT_EQ(fx.c("qvTweakEnableDistance").checked(), c.checked) << what;
        EXPECT_EQ(fx.c("udCoordLeft").position(), c.left) << what;
        EXPECT_EQ(fx.c("udCoordTop").position(), c.top) << what;
        for (const char* n : {"edWallCoordLeft", "edWallCoordTop", "lbDisLeft", "lbDisTop", "lbDisPixelsLeft", "lbDisPixelsTop"})
            EXPECT_EQ(fx.c(n).enabled(), c.checked) << what << " " << n;
        EXPECT_FALSE(fx.failed(63)) << what;
        EXPECT_EQ(fx.w->Tool[63], 0) << what;
    }
}

TEST(NumericTweaks, WallpaperOffsetsApply) {
    for (bool ticked : {true, false}) {
        Window fx;
        fx.put(Root::CurrentUser, kDesktop, "WallpaperOriginX", sz("3"));
        fx.put(Root::CurrentUser, kDesktop, "WallpaperOriginY", sz("4"));
        fx.create();
        fx.c("qvTweakEnableDistance").setChecked(ticked);
        fx.c("udCoordLeft").setPosition(-15);
        fx.c("udCoordTop").setPosition(250);
        fx.apply(63);
        EXPECT_TRUE(fx.w->lastFailures().empty());
        EXPECT_EQ(fx.value(Root::CurrentUser, kDesktop, "WallpaperOriginX"), sz(ticked ? "-15" : "0"));
        EXPECT_EQ(fx.value(Root::CurrentUser, kDesktop, "WallpaperOriginY"), sz(ticked ? "250" : "0"));
    }
}

}  // namespace
