#include "common/numeric_suite.h"

#include <optional>
#include <set>
#include <vector>

#include "fakes/window_fixture.h"
#include "common/value_print.h"


namespace ost::test {

using reg::Root;
using reg::Value;

namespace {

constexpr Root LM = Root::LocalMachine, CU = Root::CurrentUser;
constexpr const char* kSessionManager = "System\\CurrentControlSet\\Control\\Session Manager";
constexpr const char* kDesktop = "Control Panel\\Desktop";
constexpr const char* kDwm = "Software\\Microsoft\\Windows\\DWM";
constexpr const char* kControl = "SYSTEM\\CurrentControlSet\\Control";
constexpr const char* kMetrics = "Control Panel\\Desktop\\WindowMetrics";
constexpr const char* kMouse = "Control Panel\\Mouse";
constexpr const char* kAdvanced = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced";
constexpr const char* kProfile = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Multimedia\\SystemProfile";
constexpr const char* kPsched = "SOFTWARE\\Policies\\Microsoft\\Windows\\Psched";
constexpr const char* kNtp = "SYSTEM\\CurrentControlSet\\services\\W32Time\\TimeProviders\\NtpClient";
constexpr const char* kExplorer = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer";
constexpr const char* kAU = "SOFTWARE\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU";
constexpr const char* kWinlogon = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr const char* kSettings = "Software\\Quorvane";

Value dw(uint32_t v) { return reg::makeDword(v); }
Value sz(const char* s) { return reg::makeString(s); }

struct Stored {
    Root root;
    const char* key;
    const char* name;
    std::optional<Value> value;  // nullopt: absent
};

// What the machine holds before the read pass (all-users mode).
const std::vector<Stored>& fixture() {
    static const std::vector<Stored> f = {
        {LM, kSessionManager, "AutoChkTimeOut", dw(30)},
        {CU, kDesktop, "MenuShowDelay", sz("450")},
        {LM, kDwm, "Max3DWindows", dw(20)},
        {CU, kDwm, "Max3DWindows", dw(30)},
        {CU, kDesktop, "HungAppTimeout", sz("8000")},
        {CU, kDesktop, "WaitToKillAppTimeout", sz("20000")},
        {LM, kControl, "WaitToKillServiceTimeout", dw(30000)},
        {CU, kMetrics, "PaddedBorderWidth", sz("-23")},
        {CU, kDesktop, "CaretWidth", dw(3)},
        {CU, kMouse, "MouseHoverTime", sz("400")},
        {CU, kAdvanced, "DesktopLivePreviewHoverTime", dw(500)},
        {LM, kProfile, "NetworkThrottlingIndex", dw(10)},
        {LM, kPsched, "NonBestEffortLimit", dw(0)},
        {LM, kNtp, "SpecialPollInterval", dw(129600)},
        {LM, kExplorer, "Max Cached Icons", sz("2000")},
        {CU, kExplorer, "Max Cached Icons", dw(700)},
        {LM, kAU, "RebootRelaunchTimeout", dw(600)},
        {LM, kAU, "RebootRelaunchTimeoutEnabled", dw(1)},
        {LM, kAU, "DetectionFrequency", dw(5)},
        {LM, kAU, "DetectionFrequencyEnabled", std::nullopt},
        {CU, kDesktop, "WallpaperOriginX", sz("15")},
        {CU, kDesktop, "WallpaperOriginY", sz("-20")},
        {LM, kWinlogon, "AutoAdminLogon", sz("1")},
        {LM, kWinlogon, "DefaultUserName", sz("Bob")},
        {LM, kWinlogon, "DefaultDomainName", sz("HOME")},
        {LM, kWinlogon, "DefaultPassword", sz("clear")},
        {LM, kWinlogon, "AutoLogonCount", dw(4)},
        {CU, kSettings, "ICU", dw(0)},
    };
    return f;
}

struct Shown {
    const char* box;
    bool checked;
    const char* upDown;  // "" when none
    int position;
};
// What the read pass shows for the fixture in all-users mode.
const Shown kShown[] = {
    {"qvTweakAutoChkTimeOut", true, "udAutoChkTimeOut", 30},
    {"qvTweakMenuShowDelay", false, "udMenuShowDelay", 4},
    {"qvTweakFlip3DWindowCount", true, "udFlip3DWindowCount", 20},
    {"qvTweakHungAppTimeout", true, "udHungAppTimeout", 8},
    {"qvTweakWaitToKillApp", false, "udWaitToKillApp", 20},
    {"qvTweakWaitToKillServiceTimeout", true, "udWaitToKillServiceTimeout", 30},
    {"qvTweakWindowBordersWidth", true, "udWindowBordersWidth", 2},
    {"qvTweakCaretSize", true, "udCaretSize", 3},
    {"qvTweakMouseHoverTime", false, "udMouseHoverTime", 4},
    {"qvTweakDesktopLivePreviewHoverTime", true, "udDesktopLivePreviewHoverTime", 5},
    {"qvTweakNetworkThrottlingIndex", false, "udNetworkThrottlingIndex", 10},
    {"qvTweakNonBestEffortLimit", true, "udNonBestEffortLimit", 0},
    {"qvTweakSpecialPollInterval", true, "udSpecialPollInterval", 2},
    {"qvTweakCachedIcon", true, "udCachedIcon", 2000},
    {"qvTweakRebootRelaunchTimeout", true, "udRebootRelaunchTimeout", 600},
    {"qvTweakDetectionFrequency", false, "udDetectionFrequency", 5},
    {"qvTweakEnableDistance", true, "udCoordLeft", 15},
    {"qvTweakEnableDistance", true, "udCoordTop", -20},
    {"qvTweakAutoAdminLogon", true, "udAutoLogonCount", 4},
};

class Window : public fakes::WindowFixture {
public:
    explicit Window(reg::Backend& b) : WindowFixture(&b), backend_(b) {}
    void put(const Stored& s) {
        auto k = backend_.open(s.root, s.key, true, reg::kKeyAllAccess);
        if (s.value)
            backend_.set(k, s.name, *s.value);
        else
            backend_.remove(k, s.name);
        backend_.close(k);
    }
    std::optional<Value> get(Root root, const char* key, const char* name) {
        auto k = backend_.open(root, key, false, reg::kKeyAllAccess);
        if (k == nullptr) return std::nullopt;
        auto v = backend_.query(k, name);
        backend_.close(k);
        return v;
    }

private:
    reg::Backend& backend_;
};

}  // namespace

TEST_P(NumericSuite, ReadsStoredNumbersIntoTheControlsAndAppliesASample) {
    Window fx(*backend);
    // Remember what the machine held, to put it back whatever happens below.
    std::vector<Stored> before;
    for (const auto& s : fixture()) before.push_back({s.root, s.key, s.name, fx.get(s.root, s.key, s.name)});
    struct PutBack {
        Window& fx;
        std::vector<Stored>& before;
        ~PutBack() {
            for (const auto& s : before) fx.put(s);
        }
    } putBack{fx, before};
    for (const auto& s : fixture()) fx.put(s);

    auto& w = fx.create();
    ASSERT_FALSE(w.ICU);
    for (const auto& s : kShown) {
        EXPECT_EQ(fx.c(s.box).checked(), s.checked) << s.box;
        auto& ud = fx.c(s.upDown);
        EXPECT_EQ(ud.position(), s.position) << s.upDown;
        if (std::string(s.box) != "qvTweakEnableDistance") {  // the offsets' up-downs stay enabled
            EXPECT_EQ(ud.enabled(), s.checked) << s.upDown;
        }
        EXPECT_EQ(ud.associate()->enabled(), s.checked) << s.upDown;
    }
    EXPECT_EQ(fx.c("ShapeCaretSize").bounds().width, 3);
    EXPECT_EQ(fx.c("edDefaultUserName").text(), "Bob");
    EXPECT_EQ(fx.c("edDefaultDomainName").text(), "HOME");
    EXPECT_EQ(fx.c("edDefaultPassword").text(), "");  // never read back
    EXPECT_TRUE(fx.c("lbDefaultPasswordStored").visible());
    // The read pass wrote nothing it had no cause to write.
    EXPECT_EQ(fx.get(CU, kDesktop, "WallpaperOriginX"), sz("15"));
    EXPECT_EQ(fx.get(LM, kControl, "WaitToKillServiceTimeout"), dw(30000));
    const std::set<int> mine = {19, 62, 63, 95, 115, 116, 117, 126, 127, 130, 132, 150, 160, 162, 166, 167, 173, 198};
    for (const auto& f : w.lastFailures()) EXPECT_EQ(mine.count(f.id), 0u) << f.id << ": " << f.reason;

    // The user changes a sample and applies.
    fx.c("qvTweakAutoChkTimeOut").userClick();                 // 19 off
    fx.c("qvTweakMenuShowDelay").userClick();                  // 62 on
    fx.c("udMenuShowDelay").setPosition(7);
    fx.c("udFlip3DWindowCount").setPosition(25);               // 95
    fx.c("qvTweakWaitToKillServiceTimeout").userClick();       // 117 off
    fx.c("udWindowBordersWidth").setPosition(3);               // 126
    fx.c("qvTweakNonBestEffortLimit").userClick();             // 167 off
    fx.c("udSpecialPollInterval").setPosition(3);              // 173
    fx.c("udCachedIcon").setPosition(500);                     // 198 at its default
    fx.c("qvTweakRebootRelaunchTimeout").userClick();          // 160 off
    fx.c("qvTweakDetectionFrequency").userClick();             // 162 on
    fx.c("udDetectionFrequency").setPosition(7);
    fx.c("qvTweakEnableDistance").userClick();                 // 63 off
    fx.c("edDefaultUserName").userEditText("Alice");           // 150
    fx.c("edDefaultPassword").userEditText("new secret");
    w.btApplyClick();
    for (const auto& f : w.lastFailures()) ADD_FAILURE() << f.id << ": " << f.reason;

    const Stored expected[] = {
        {LM, kSessionManager, "AutoChkTimeOut", dw(10)},
        {CU, kDesktop, "MenuShowDelay", sz("700")},
        {LM, kDwm, "Max3DWindows", dw(25)},
        {CU, kDwm, "Max3DWindows", dw(30)},  // the other mode's value stays
        {CU, kDesktop, "HungAppTimeout", sz("8000")},  // not changed, not written
        {LM, kControl, "WaitToKillServiceTimeout", sz("12000")},
        {CU, kMetrics, "PaddedBorderWidth", sz("-45")},
        {LM, kPsched, "NonBestEffortLimit", std::nullopt},
        {LM, kNtp, "SpecialPollInterval", dw(259200)},
        {LM, kExplorer, "Max Cached Icons", std::nullopt},
        {LM, kAU, "RebootRelaunchTimeout", dw(10)},
        {LM, kAU, "RebootRelaunchTimeoutEnabled", std::nullopt},
        {LM, kAU, "DetectionFrequency", dw(7)},
        {LM, kAU, "DetectionFrequencyEnabled", dw(1)},
        {CU, kDesktop, "WallpaperOriginX", sz("0")},
        {CU, kDesktop, "WallpaperOriginY", sz("0")},
        {LM, kWinlogon, "AutoAdminLogon", sz("1")},
        {LM, kWinlogon, "DefaultUserName", sz("Alice")},
        {LM, kWinlogon, "DefaultDomainName", sz("HOME")},
        {LM, kWinlogon, "DefaultPassword", std::nullopt},  // the password is a protected secret now
        {LM, kWinlogon, "AutoLogonCount", dw(4)},
    };
    for (const auto& e : expected)
        EXPECT_EQ(fx.get(e.root, e.key, e.name), e.value) << reg::rootName(e.root) << "\\" << e.key << " " << e.name;
    EXPECT_EQ(fx.secrets.secrets["DefaultPassword"], "new secret");

    // Current-user mode: 95 and 198 read and write the user's values.
    fx.put({CU, kSettings, "ICU", dw(1)});
    auto& u = fx.create();
    ASSERT_TRUE(u.ICU);
    EXPECT_EQ(fx.c("udFlip3DWindowCount").position(), 30);
    EXPECT_EQ(fx.c("udCachedIcon").position(), 700);
    fx.c("qvTweakFlip3DWindowCount").userClick();
    u.btApplyClick();
    EXPECT_EQ(fx.get(CU, kDwm, "Max3DWindows"), dw(10));
    EXPECT_EQ(fx.get(LM, kDwm, "Max3DWindows"), dw(25));
}

}  // namespace ost::test
