#include "common/reset_suite.h"

#include <map>
#include <sstream>

#include "base/utf.h"
#include "common/value_print.h"
#include "fakes/restore_fixture.h"
#include "registry/memory_registry.h"
#include "registry/reg_text.h"
#include "restore/tweak_entries.h"

namespace ost::test {

using reg::Root;
using reg::Value;

namespace {

constexpr Root kRoots[] = {Root::ClassesRoot, Root::CurrentUser, Root::LocalMachine, Root::Users, Root::CurrentConfig};

// Every root of the program's registry is "<scratch>\<root name>" under
// HKEY_CURRENT_USER of the backend below; the five root keys exist from the start.
class ScratchRoots : public reg::Backend {
public:
    ScratchRoots(reg::Backend& below, std::string scratch, uint32_t access)
        : below_(below), scratch_(std::move(scratch)) {
        for (Root r : kRoots)
            if (Key k = below_.open(Root::CurrentUser, mapped(r, ""), true, access)) below_.close(k);
    }
    Key open(Root root, const std::string& path, bool create, uint32_t access) override {
        return below_.open(Root::CurrentUser, mapped(root, path), create, access);
    }
    void close(Key key) noexcept override { below_.close(key); }
    std::optional<Value> query(Key key, const std::string& name) override { return below_.query(key, name); }
    void set(Key key, const std::string& name, const Value& value) override { below_.set(key, name, value); }
    bool remove(Key key, const std::string& name) override { return below_.remove(key, name); }
    bool removeTree(Root root, const std::string& path, uint32_t access) override {
        return below_.removeTree(Root::CurrentUser, mapped(root, path), access);
    }
    std::vector<std::string> subKeyNames(Key key) override { return below_.subKeyNames(key); }
    std::vector<std::string> valueNames(Key key) override { return below_.valueNames(key); }

private:
    std::string mapped(Root root, const std::string& path) const {
        return scratch_ + "\\" + reg::rootName(root) + (path.empty() ? "" : "\\" + path);
    }
    reg::Backend& below_;
    std::string scratch_;
};

// The whole registry: "ROOT\key\name" in lower case (the registry ignores case)
// to the value; "ROOT\key\" for a key. The program's own settings key is left
// out: it is no Windows setting.
using Dump = std::map<std::string, Value>;

void dumpKey(reg::Backend& b, Root root, const std::string& path, Dump& out) {
    if (asciiLower(path) == "software\\quorvane") return;
    reg::Backend::Key k = b.open(root, path, false, reg::kKeyAllAccess);
    if (k == nullptr) return;
    const std::string at = asciiLower(std::string(reg::rootName(root)) + (path.empty() ? "" : "\\" + path)) + "\\";
    if (!path.empty()) out[at] = Value{};
    for (const std::string& n : b.valueNames(k))
        if (auto v = b.query(k, n)) out[at + asciiLower(n)] = *v;
    const auto children = b.subKeyNames(k);
    b.close(k);
    for (const std::string& c : children) dumpKey(b, root, path.empty() ? c : path + "\\" + c, out);
}

Dump dump(reg::Backend& b) {
    Dump out;
    for (Root r : kRoots) dumpKey(b, r, "", out);
    return out;
}

// Copies every key and value of a .reg text into the backend.
void importInto(reg::Backend& b, const std::string& regText) {
    reg::MemoryRegistry mem;
    mem.importReg(std::string(reg::kRegHeader) + "\n" + regText);
    std::function<void(Root, const std::string&)> copy = [&](Root root, const std::string& path) {
        reg::Backend::Key from = mem.open(root, path, false, reg::kKeyAllAccess);
        if (from == nullptr) return;
        reg::Backend::Key to = b.open(root, path, true, reg::kKeyAllAccess);
        for (const std::string& n : mem.valueNames(from))
            if (auto v = mem.query(from, n)) b.set(to, n, *v);
        b.close(to);
        const auto children = mem.subKeyNames(from);
        mem.close(from);
        for (const std::string& c : children) copy(root, path.empty() ? c : path + "\\" + c);
    };
    for (Root r : kRoots) copy(r, "");
}

std::string show(const Dump& d) {
    std::ostringstream os;
    for (const auto& [k, v] : d) os << k << " = " << ::testing::PrintToString(v) << "\n";
    return os.str();
}

// A stock Windows 7: the values a fresh installation holds in the keys the
// tweaks touch, each as Microsoft documents its default (a policy left "Not
// configured" has no value at all, so no policy value is here but the two
// security options Windows 7 carries). Not taken from the program's defaults table.
constexpr const char* kStockWindows7 = R"(
[HKEY_CURRENT_USER\Control Panel\Desktop]
"MenuShowDelay"="400"
"HungAppTimeout"="5000"
"WaitToKillAppTimeout"="20000"
"WheelScrollLines"="3"
"CaretWidth"=dword:00000001
"DragFullWindows"="1"
"WallpaperOriginX"="0"
"WallpaperOriginY"="0"
[HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics]
"PaddedBorderWidth"="-60"
"MinAnimate"="1"
"IconTitleWrap"="1"
[HKEY_CURRENT_USER\Control Panel\Mouse]
"MouseHoverTime"="400"
[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced]
"Hidden"=dword:00000002
"ListviewAlphaSelect"=dword:00000001
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Dfrg\BootOptimizeFunction]
"Enable"="Y"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon]
"AutoAdminLogon"="0"
"AutoRestartShell"=dword:00000001
"LegalNoticeCaption"=""
"LegalNoticeText"=""
"DefaultUserName"="ann"
"DefaultDomainName"="ANN-PC"
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\Multimedia\SystemProfile]
"NetworkThrottlingIndex"=dword:0000000a
[HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System]
"EnableLUA"=dword:00000001
"ShutdownWithoutLogon"=dword:00000001
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control]
"WaitToKillServiceTimeout"="12000"
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\CrashControl]
"AutoReboot"=dword:00000001
"LogEvent"=dword:00000001
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\FileSystem]
"NtfsDisableLastAccessUpdate"=dword:00000001
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Power]
"HibernateEnabled"=dword:00000001
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager]
"AutoChkTimeOut"=dword:0000000a
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management]
"LargeSystemCache"=dword:00000000
"DisablePagingExecutive"=dword:00000000
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management\PrefetchParameters]
"EnablePrefetcher"=dword:00000003
"EnableSuperfetch"=dword:00000003
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\RemoteRegistry]
"Start"=dword:00000003
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\W32Time\TimeProviders\NtpClient]
"SpecialPollInterval"=dword:00093a80
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\WSearch]
"Start"=dword:00000002
[HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\services\wuauserv]
"Start"=dword:00000002
[HKEY_CLASSES_ROOT\.reg]
@="regfile"
[HKEY_CLASSES_ROOT\CLSID\{645FF040-5081-101B-9F08-00AA002F954E}]
"InfoTip"=hex(2):40,00,25,00,53,00,79,00,73,00,74,00,65,00,6d,00,52,00,6f,00,6f,00,74,00,25,00,5c,00,73,00,\
  79,00,73,00,74,00,65,00,6d,00,33,00,32,00,5c,00,73,00,68,00,65,00,6c,00,6c,00,33,00,32,00,2e,00,64,00,6c,\
  00,6c,00,2c,00,2d,00,32,00,32,00,39,00,31,00,35,00,00,00
)";

// Values only: a key is no setting, and the read passes open (and so make) keys.
Dump valuesOf(const Dump& d) {
    Dump out;
    for (const auto& [k, v] : d)
        if (k.back() != '\\') out.emplace(k, v);
    return out;
}

// What differs between two dumps, one line per value ("-" absent).
std::string differences(const Dump& want, const Dump& got) {
    std::ostringstream os;
    for (const auto& [k, v] : want)
        if (!got.count(k) || got.at(k) != v)
            os << k << ": want " << ::testing::PrintToString(v) << ", got "
               << (got.count(k) ? ::testing::PrintToString(got.at(k)) : std::string("-")) << "\n";
    for (const auto& [k, v] : got)
        if (!want.count(k)) os << k << ": want -, got " << ::testing::PrintToString(v) << "\n";
    return os.str();
}

struct Scene {
    ScratchRoots roots;
    fakes::RestoreFixture f;
    Scene(reg::Backend& below, const std::string& scratch) : roots(below, scratch, reg::kKeyAllAccess), f(&roots) {}

    // The main window (Windows 7, all-users mode) and the restore window over
    // all sections; its listing has read every tweak in both modes.
    void open(const std::string& regText) {
        importInto(roots, regText);
        f.open();
        f.r->form.get("rbSectionAll").userClick();
    }
    void reset() { f.r->ResetTweaks(); }

    // Every tweak entry away from where it stands, as a user would, and applied,
    // in each program mode; an entry the other mode's apply has moved already
    // (a machine-wide one) stays.
    void tuneEverything() {
        std::map<std::string, int> untouched[2];
        for (bool icu : {false, true}) {
            f.w->ICU = icu;
            f.w->ReadPass();
            untouched[icu] = shown();
        }
        for (bool icu : {false, true}) {
            f.w->ICU = icu;
            f.w->ReadPass();
            for (const auto& e : restore::tweakEntries(f.w->form, f.w->OSTag(), false)) {
                form::Component& c = *e.control;
                if (restore::entryValue(e) != untouched[icu][c.name()]) continue;
                switch (e.kind) {
                    case restore::EntryKind::CheckBox: c.setChecked(!c.checked()); break;
                    case restore::EntryKind::List:
                        if (c.items().size() > 1) {
                            c.setItemIndex((c.itemIndex() + 1) % static_cast<int>(c.items().size()));
                            c.fireChange();
                        }
                        break;
                    case restore::EntryKind::Numeric: c.setPosition(c.position() == c.max() ? c.min() : c.max()); break;
                }
            }
            f.w->btApplyClick();
        }
        f.w->ICU = false;
        f.w->ReadPass();
    }
    // What each entry shows, by control name.
    std::map<std::string, int> shown() {
        std::map<std::string, int> out;
        for (const auto& e : restore::tweakEntries(f.w->form, f.w->OSTag(), false))
            out[e.control->name()] = restore::entryValue(e);
        return out;
    }
};

}  // namespace

// On a registry without any tweak value the reset writes Windows' own values
// and nothing else.
TEST_P(ResetSuite, EmptyRegistryGainsOnlyStockValues) {
    ScratchRoots stock(*backend, scratch + "\\Stock", reg::kKeyAllAccess);
    importInto(stock, kStockWindows7);
    const Dump windows = valuesOf(dump(stock));
    Scene s(*backend, scratch + "\\Empty");
    s.open("");
    const Dump before = valuesOf(dump(s.roots));
    s.reset();
    const Dump after = valuesOf(dump(s.roots));
    for (const auto& [k, v] : after) {
        if (before.count(k) && before.at(k) == v) continue;
        EXPECT_TRUE(windows.count(k) && windows.at(k) == v) << k << " = " << ::testing::PrintToString(v);
    }
    for (const auto& [k, v] : before) EXPECT_TRUE(after.count(k) || windows.count(k) == 0) << k << " removed";
}

// A stock registry stays exactly as it is.
TEST_P(ResetSuite, StockRegistryStaysAsItIs) {
    Scene s(*backend, scratch);
    s.open(kStockWindows7);
    const Dump before = valuesOf(dump(s.roots));
    s.reset();
    EXPECT_EQ(differences(before, valuesOf(dump(s.roots))), "");
}

// Every tweak tuned in both modes: the reset gives the stock registry back, and
// the window then shows what it shows when it starts on that registry.
TEST_P(ResetSuite, TunedRegistryReturnsToStock) {
    Scene s(*backend, scratch);
    s.open(kStockWindows7);
    const Dump stock = valuesOf(dump(s.roots));
    s.tuneEverything();
    ASSERT_GT(differences(stock, valuesOf(dump(s.roots))).size(), 0u);
    s.f.open();
    s.f.r->form.get("rbSectionAll").userClick();
    s.reset();
    EXPECT_EQ(differences(stock, valuesOf(dump(s.roots))), "");
    EXPECT_TRUE(tweaks::pendingIdentifiers(s.f.w->Tool).empty());
    EXPECT_FALSE(s.f.w->IsChangeQV);
    // The taskbar's Explorer shortcut is no registry value, and the fake shell holds none to read.
    const auto shownBy = [&s] {
        auto m = s.shown();
        m.erase("comboTaskbarExplorerSystemFolderChoose");
        m.erase("comboTaskbarExplorerWindowStatus");
        return m;
    };
    const auto afterReset = shownBy();
    s.f.r.reset();
    s.f.create();
    EXPECT_EQ(afterReset, shownBy());
}

}  // namespace ost::test
