#include "common/list_tweaks_suite.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "fakes/window_fixture.h"
#include "common/value_print.h"


namespace ost::test {

using reg::Root;
using reg::Value;

namespace {

// Key paths below their root, without the leading backslash.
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

struct Place {
    Root root;
    const char* key;
    const char* name;
};

// Every value the suite stores or the tweaks write.
const Place kPlaces[] = {
    {Root::CurrentUser, kWmp, "LibraryBackgroundImage"},
    {Root::LocalMachine, kTcpip, "EnablePMTUDiscovery"},
    {Root::LocalMachine, kTcpip, "SackOpts"},
    {Root::LocalMachine, kTcpip, "QualifyingDestinationThreshold"},
    {Root::LocalMachine, kTcpip, "DefaultTTL"},
    {Root::LocalMachine, kTcpip, "Tcp1323Opts"},
    {Root::LocalMachine, kTcpip, "EnablePMTUBHDetect"},
    {Root::LocalMachine, kInterfaces, "MTU"},
    {Root::LocalMachine, kLogonUI, "ButtonSet"},
    {Root::LocalMachine, kMemory, "SecondLevelDataCache"},
    {Root::LocalMachine, kMemory, "IoPageLockLimit"},
    {Root::LocalMachine, kCdfs, "Type"},
    {Root::LocalMachine, kCdfs, "CacheType"},
    {Root::LocalMachine, kCdfs, "CacheSize"},
    {Root::CurrentUser, kDesktop, "WheelScrollLines"},
    {Root::CurrentUser, kMetrics, "Shell Icon BPP"},
    {Root::CurrentUser, kRun, kEntry},
};

// Puts values and keys back as they were: values of the places, every value of
// the settings key, and the keys the test created.
class Restorer {
public:
    explicit Restorer(reg::Backend& b) : b_(b) {
        for (const Place& p : kPlaces) {
            noteMissingKey(p.root, p.key);
            values_.push_back({p.root, p.key, p.name, get(p.root, p.key, p.name)});
        }
        noteMissingKey(Root::CurrentUser, kSettings);
        if (auto k = b_.open(Root::CurrentUser, kSettings, false, reg::kKeyAllAccess)) {
            for (const auto& n : b_.valueNames(k)) settings_.push_back({n, *b_.query(k, n)});
            b_.close(k);
        }
    }
    ~Restorer() {
        for (const auto& v : values_) {
            auto k = b_.open(v.root, v.key, false, reg::kKeyAllAccess);
            if (!k) continue;
            if (v.before)
                b_.set(k, v.name, *v.before);
            else
                b_.remove(k, v.name);
            b_.close(k);
        }
        if (auto k = b_.open(Root::CurrentUser, kSettings, false, reg::kKeyAllAccess)) {
            std::set<std::string> kept;
            for (const auto& [n, v] : settings_) {
                b_.set(k, n, v);
                kept.insert(n);
            }
            for (const auto& n : b_.valueNames(k))
                if (!kept.count(n)) b_.remove(k, n);
            b_.close(k);
        }
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            b_.removeTree(it->first, it->second, reg::kKeyAllAccess);
    }

    std::optional<Value> get(Root root, const std::string& key, const std::string& name) {
        auto k = b_.open(root, key, false, reg::kKeyAllAccess);
        if (!k) return std::nullopt;
        auto v = b_.query(k, name);
        b_.close(k);
        return v;
    }

private:
    // Remembers the first key on the path that does not exist yet.
    void noteMissingKey(Root root, const std::string& key) {
        size_t at = 0;
        while (true) {
            at = key.find('\\', at + 1);
            const std::string prefix = key.substr(0, at);
            auto k = b_.open(root, prefix, false, reg::kKeyAllAccess);
            if (!k) {
                for (const auto& [r, c] : created_)
                    if (r == root && (prefix == c || prefix.rfind(c + "\\", 0) == 0)) return;
                created_.push_back({root, prefix});
                return;
            }
            b_.close(k);
            if (at == std::string::npos) return;
        }
    }

    struct Saved {
        Root root;
        std::string key, name;
        std::optional<Value> before;
    };
    reg::Backend& b_;
    std::vector<Saved> values_;
    std::vector<std::pair<std::string, Value>> settings_;
    std::vector<std::pair<Root, std::string>> created_;
};

class Window : public fakes::WindowFixture {
public:
    explicit Window(reg::Backend& b) : WindowFixture(&b) {}
};

Value dword(uint32_t v) { return reg::makeDword(v); }
Value text(const char* s) { return reg::makeString(s); }

}  // namespace

TEST_P(ListTweaksSuite, StoredValuesReadIntoTheCombosAndChosenItemsWriteTheTables) {
    Restorer keep(*backend);
    auto put = [&](Root root, const char* key, const char* name, const std::optional<Value>& v) {
        auto k = backend->open(root, key, true, reg::kKeyAllAccess);
        if (v)
            backend->set(k, name, *v);
        else
            backend->remove(k, name);
        backend->close(k);
    };
    auto at = [&](const Place& p) { return keep.get(p.root, p.key, p.name); };

    // The fixture: one stored value per tweak.
    put(Root::CurrentUser, kWmp, "LibraryBackgroundImage", dword(3));
    put(Root::LocalMachine, kTcpip, "EnablePMTUDiscovery", std::nullopt);
    put(Root::LocalMachine, kTcpip, "SackOpts", dword(1));
    put(Root::LocalMachine, kTcpip, "EnablePMTUBHDetect", std::nullopt);
    put(Root::CurrentUser, kSettings, "OptimizationType", dword(4));
    put(Root::LocalMachine, kLogonUI, "ButtonSet", dword(2));
    put(Root::LocalMachine, kMemory, "SecondLevelDataCache", dword(300000));
    put(Root::LocalMachine, kMemory, "IoPageLockLimit", text("65536"));
    put(Root::LocalMachine, kCdfs, "Type", text("DVD16"));
    put(Root::LocalMachine, kCdfs, "CacheType", text("Medium"));
    put(Root::CurrentUser, kDesktop, "WheelScrollLines", text("5"));
    put(Root::CurrentUser, kSettings, "DesktopIconsViewType", dword(2));
    put(Root::CurrentUser, kRun, kEntry, text("\"C:\\Q\\Ostrelle.exe\" /DesktopViewUpdate=2"));
    put(Root::CurrentUser, kMetrics, "Shell Icon BPP", text("32"));

    Window fx(*backend);
    auto& w = fx.create();
    struct Shown {
        const char* combo;
        int index;
    };
    for (const Shown& s : {Shown{"comboWMPLibraryBackground", 3}, Shown{"comboInetType", 4},
                           Shown{"comboLogonTextShadow", 2}, Shown{"comboL2Cache", 1},
                           Shown{"comboIOPageLockLimit", 2}, Shown{"comboChooseDeviceType", 0},
                           Shown{"comboChooseSpeed", 1}, Shown{"comboChooseCache", 2},
                           Shown{"comboScrollLinesRate", 2}, Shown{"comboDesktopIconsView", 2},
                           Shown{"comboIconColors", 2}})
        EXPECT_EQ(fx.c(s.combo).itemIndex(), s.index) << s.combo;
    EXPECT_EQ(fx.c("comboChooseSpeed").items(), (std::vector<std::string>{"8x", "16x", "24x"}));
    EXPECT_TRUE(fx.c("qvTweakScrollLinesRate").checked());
    EXPECT_EQ(fx.c("udScrollLinesRateSelect").position(), 5);
    EXPECT_TRUE(fx.c("edScrollLinesRateSelect").enabled());
    EXPECT_TRUE(fx.c("qvTweakRunQVonWindowsStartup").checked());
    const auto& sent = fx.listView.messages;
    auto view = std::find_if(sent.begin(), sent.end(), [](const auto& m) { return m.msg == platform::kLvmSetView; });
    ASSERT_NE(view, sent.end());
    EXPECT_EQ(view->wparam, 3u);  // item 2: list mode

    // Two rounds of choices, each applied and checked value by value.
    struct Expect {
        Place where;
        std::optional<Value> value;
    };
    struct Round {
        std::vector<Shown> choices;
        bool scrollBox, startup;
        std::vector<Expect> written;
    };
    const Round rounds[] = {
        {{{"comboWMPLibraryBackground", 1}, {"comboInetType", 2}, {"comboLogonTextShadow", 1}, {"comboL2Cache", 4},
          {"comboChooseDeviceType", 1}, {"comboChooseSpeed", 5}, {"comboChooseCache", 1}, {"comboIOPageLockLimit", 3},
          {"comboScrollLinesRate", 1}, {"comboDesktopIconsView", 4}, {"comboIconColors", 0}},
         true,
         true,
         {{kPlaces[0], dword(1)},
          {kPlaces[1], dword(1)},
          {kPlaces[2], dword(1)},
          {kPlaces[3], dword(3)},
          {kPlaces[4], dword(64)},
          {kPlaces[5], dword(3)},
          {kPlaces[6], dword(1)},
          {kPlaces[7], dword(576)},
          {{Root::CurrentUser, kSettings, "OptimizationType"}, dword(2)},
          {{Root::CurrentUser, kSettings, "IsInetOptimized"}, dword(1)},
          {kPlaces[8], dword(1)},
          {kPlaces[9], dword(2097152)},
          {kPlaces[10], text("131072")},
          {kPlaces[11], text("CD48")},
          {kPlaces[12], text("Regular")},
          {kPlaces[13], reg::makeBinary({0x6B, 0x02, 0x00, 0x00})},
          {kPlaces[14], text("0")},
          {kPlaces[15], text("16")},
          {{Root::CurrentUser, kSettings, "DesktopIconsViewType"}, dword(4)},
          {kPlaces[16], text("\"C:\\Q\\Ostrelle.exe\" /DesktopViewUpdate=4")}}},
        {{{"comboWMPLibraryBackground", 0}, {"comboInetType", 0}, {"comboLogonTextShadow", 0}, {"comboL2Cache", 0},
          {"comboChooseDeviceType", 0}, {"comboChooseSpeed", 2}, {"comboChooseCache", 0}, {"comboIOPageLockLimit", 0},
          {"comboDesktopIconsView", 0}, {"comboIconColors", 2}},
         false,
         false,
         {{kPlaces[0], dword(0)},
          {kPlaces[1], std::nullopt},
          {kPlaces[2], std::nullopt},
          {kPlaces[3], dword(2147483647)},
          {kPlaces[4], dword(32)},
          {kPlaces[5], dword(0)},
          {kPlaces[6], std::nullopt},
          {kPlaces[7], dword(1500)},
          {{Root::CurrentUser, kSettings, "OptimizationType"}, dword(0)},
          {{Root::CurrentUser, kSettings, "IsInetOptimized"}, dword(1)},
          {kPlaces[8], std::nullopt},
          {kPlaces[9], std::nullopt},
          {kPlaces[10], std::nullopt},
          {kPlaces[11], text("DVD24")},
          {kPlaces[12], std::nullopt},
          {kPlaces[13], std::nullopt},
          {kPlaces[14], text("3")},
          {kPlaces[15], text("32")},
          {{Root::CurrentUser, kSettings, "DesktopIconsViewType"}, dword(0)},
          {kPlaces[16], std::nullopt}}},
    };
    int n = 0;
    for (const Round& round : rounds) {
        SCOPED_TRACE("round " + std::to_string(++n));
        for (const Shown& s : round.choices) fx.c(s.combo).userSelect(s.index);
        if (fx.c("qvTweakScrollLinesRate").checked() != round.scrollBox) fx.c("qvTweakScrollLinesRate").userClick();
        if (fx.c("qvTweakRunQVonWindowsStartup").checked() != round.startup)
            fx.c("qvTweakRunQVonWindowsStartup").userClick();
        ASSERT_TRUE(w.IsChangeQV);
        w.btApplyClick();
        for (int id : {54, 73, 92, 93, 96, 100, 114, 129, 156, 257})
            for (const auto& f : w.lastFailures()) EXPECT_NE(f.id, id) << f.reason;
        for (const Expect& e : round.written) EXPECT_EQ(at(e.where), e.value) << e.where.key << " " << e.where.name;
    }
}

}  // namespace ost::test
