#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "fakes/window_fixture.h"
#include "restore/tweak_entries.h"
#include "restore/windows_defaults.h"

using namespace ost;
using restore::DefaultKind;
using restore::EntryKind;
using restore::ValueEdit;

namespace {

bool isPolicyKey(const std::string& key) {
    std::string k = key;
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return k.find("\\policies") != std::string::npos;
}

std::vector<const tweaks::CatalogueRow*> rowsOf(const std::string& control) {
    std::vector<const tweaks::CatalogueRow*> out;
    for (const auto& r : tweaks::catalogueRows())
        if (control == r.control) out.push_back(&r);
    return out;
}

const restore::WindowsDefault& row(const std::string& control) {
    const auto* d = restore::windowsDefault(control, "7");
    if (d == nullptr) throw std::runtime_error("no Windows default for " + control);
    return *d;
}

bool edits(const std::string& control, const std::string& value, std::optional<uint32_t> dword = std::nullopt) {
    for (const ValueEdit& e : restore::defaultEdits(row(control))) {
        if (value != e.value) continue;
        if (!dword) return e.op == ValueEdit::Op::Delete;
        return e.op == ValueEdit::Op::Dword && e.dword == *dword;
    }
    return false;
}

struct WindowsDefaultsTest : ::testing::Test, fakes::WindowFixture {};

// The table covers exactly the tweak entries, once each and in creation order,
// and every row's kind fits its control.
TEST_F(WindowsDefaultsTest, OneFittingRowPerTweakEntry) {
    create();
    const auto entries = restore::tweakEntries(w->form, "", false);
    const auto table = restore::windowsDefaults();
    ASSERT_EQ(table.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        const auto& d = table[i];
        const std::string name = e.control->name();
        ASSERT_EQ(name, d.control) << "row " << i;
        EXPECT_EQ(restore::windowsDefault(name, "7"), &d);
        EXPECT_STRNE(d.description, "") << name;
        switch (d.kind) {
            case DefaultKind::Checked:
            case DefaultKind::Unchecked: EXPECT_EQ(e.kind, EntryKind::CheckBox) << name; break;
            case DefaultKind::Item:
                ASSERT_EQ(e.kind, EntryKind::List) << name;
                EXPECT_GE(d.value, 0) << name;
                EXPECT_LT(d.value, static_cast<int>(e.control->items().size())) << name;
                break;
            case DefaultKind::Position:
                ASSERT_EQ(e.kind, EntryKind::Numeric) << name;
                EXPECT_GE(d.value, e.control->min()) << name;
                EXPECT_LE(d.value, e.control->max()) << name;
                break;
            case DefaultKind::RemoveValues:
                EXPECT_FALSE(restore::defaultEdits(d).empty()) << name;
                for (const auto& ed : restore::defaultEdits(d)) EXPECT_EQ(ed.op, ValueEdit::Op::Delete) << name;
                break;
            case DefaultKind::SetValues: EXPECT_FALSE(d.edits.empty()) << name; break;
            case DefaultKind::Keep: break;
        }
        if (e.kind == EntryKind::Numeric) {
            EXPECT_EQ(d.kind, DefaultKind::Position) << name;
        }
    }
    EXPECT_EQ(restore::windowsDefault("edCaretSize", "7"), nullptr);
}

// Windows XP's own rows replace rows of the reference table, each with another
// default of the same kind of control.
TEST_F(WindowsDefaultsTest, XpRowsReplaceReferenceRows) {
    ASSERT_FALSE(restore::windowsXpDefaults().empty());
    for (const auto& d : restore::windowsXpDefaults()) {
        const auto* reference = restore::windowsDefault(d.control, "7");
        ASSERT_NE(reference, nullptr) << d.control;
        EXPECT_EQ(restore::windowsDefault(d.control, "XP"), &d);
        EXPECT_EQ(d.kind == DefaultKind::Position, reference->kind == DefaultKind::Position) << d.control;
        EXPECT_TRUE(d.kind != reference->kind || d.value != reference->value || d.edits.data() != reference->edits.data())
            << d.control;
    }
    EXPECT_EQ(restore::windowsDefault("qvTweakNoRun", "XP"), restore::windowsDefault("qvTweakNoRun", "7"));
}

// A policy left "Not configured" has no value. A policy box may therefore only be
// reset to the state that deletes it, or have its values removed; the two policy
// values a stock Windows does carry are the exceptions.
TEST_F(WindowsDefaultsTest, PolicyBoxesLeaveNoPolicyValueBehind) {
    const std::set<std::string> stockPolicyValues{"qvTweakEnableLUA", "qvTweakShutdownWithoutLogon"};
    for (const auto& d : restore::windowsDefaults()) {
        const auto rows = rowsOf(d.control);
        if (rows.empty() || stockPolicyValues.count(d.control)) continue;
        if (!std::all_of(rows.begin(), rows.end(), [](const auto* r) { return isPolicyKey(r->key); })) continue;
        if (d.kind == DefaultKind::RemoveValues) continue;
        ASSERT_EQ(d.kind, DefaultKind::Unchecked) << d.control;
        for (const auto* r : rows) EXPECT_TRUE(r->isDel) << d.control << ": unticking writes " << r->value;
    }
}

// A box of the mode's root (code 0, not machine-only) is written under
// HKEY_LOCAL_MACHINE in the all-users pass of a reset. Ticked there, the
// machine's copy matches and the current-user pass then sees the box ticked and
// writes nothing for the user; unticked without deleting, it leaves a machine
// copy of a per-user value. So such a box may only be reset by a state that
// deletes its values, or by explicit edits.
TEST_F(WindowsDefaultsTest, ModeRootBoxesAreResetByDeleting) {
    for (const auto& d : restore::windowsDefaults()) {
        if (d.kind != DefaultKind::Checked && d.kind != DefaultKind::Unchecked) continue;
        for (const auto* r : rowsOf(d.control)) {
            if (r->root != tweaks::kRootPolicy || r->machineOnly) continue;
            EXPECT_EQ(d.kind, DefaultKind::Unchecked) << d.control;
            EXPECT_TRUE(r->isDel) << d.control << ": unticking writes " << r->value << " under the mode's root";
        }
    }
}

// The entries where "unchecked / first item" is not the Windows default.
TEST_F(WindowsDefaultsTest, PinnedDefaults) {
    // Unticked wrote EnableLUA=0: a reset turned UAC off.
    EXPECT_EQ(row("qvTweakEnableLUA").kind, DefaultKind::Checked);
    // Unticked wrote AutoRestartShell=0: a crashed Explorer stayed gone.
    EXPECT_EQ(row("qvTweakAutoRestartShell").kind, DefaultKind::Checked);
    // Unticked set the Remote Registry service to automatic (2); Windows 7 starts it manually (3).
    EXPECT_EQ(row("qvTweakRemoteRegistry").kind, DefaultKind::SetValues);
    EXPECT_TRUE(edits("qvTweakRemoteRegistry", "Start", 3u));
    // Unticked wrote Hidden=1 and showed hidden files.
    EXPECT_TRUE(edits("qvTweakHidden", "Hidden", 2u));
    // Unticked turned the translucent selection rectangle off.
    EXPECT_EQ(row("qvTweakEnableColorRect").kind, DefaultKind::Checked);
    // XP: unticked hid window contents while dragging and turned off fast user switching.
    EXPECT_EQ(row("qvTweakShowCententOfWindows").kind, DefaultKind::Checked);
    EXPECT_EQ(row("qvTweakUseFastUsersSwitces").kind, DefaultKind::Checked);
    // XP: unticked wrote 0 and forbade Start menu drag and drop / new-program highlights.
    EXPECT_NE(row("qvTweakEnableDragDrop").kind, DefaultKind::Unchecked);
    EXPECT_NE(row("qvTweakNotifyNewApps").kind, DefaultKind::Unchecked);
    // Unticked deleted AutoReboot and LogEvent, which a stock system holds as 1.
    EXPECT_TRUE(edits("qvTweakAutoReboot", "AutoReboot", 1u));
    EXPECT_TRUE(edits("qvTweakLogEvent", "LogEvent", 1u));
    // Item 0 showed no library picture; the stock picture is item 6.
    EXPECT_EQ(row("comboWMPLibraryBackground").kind, DefaultKind::Item);
    EXPECT_EQ(row("comboWMPLibraryBackground").value, 6);
    // Item 0 wrote "DVD8" into the CD file system's Type.
    EXPECT_EQ(row("comboChooseDeviceType").kind, DefaultKind::RemoveValues);
    EXPECT_TRUE(edits("comboChooseDeviceType", "Type"));
    EXPECT_TRUE(edits("comboChooseSpeed", "Type"));
    // Item 0 wrote DefaultTTL=32 (half the stock TTL), Tcp1323Opts and MTU=1500.
    EXPECT_EQ(row("comboInetType").kind, DefaultKind::RemoveValues);
    for (const char* v : {"DefaultTTL", "MTU", "Tcp1323Opts", "QualifyingDestinationThreshold"})
        EXPECT_TRUE(edits("comboInetType", v)) << v;
    // Unticked blanked the Recycle Bin's name.
    EXPECT_EQ(row("qvTweakRecycleBinCaption").kind, DefaultKind::SetValues);
    for (const auto& e : restore::defaultEdits(row("qvTweakRecycleBinCaption"))) EXPECT_STRNE(e.text, "") << e.value;
    // Unticked left an empty password and a logon count in Winlogon.
    EXPECT_TRUE(edits("qvTweakAutoAdminLogon", "DefaultPassword"));
    EXPECT_TRUE(edits("qvTweakAutoAdminLogon", "AutoLogonCount"));
    // The design starts at 1, but Windows 7's border padding is 4.
    EXPECT_EQ(row("udWindowBordersWidth").value, 4);
    // Policy values that unticking writes explicitly are removed, not written as 0.
    EXPECT_EQ(row("qvTweakNoActiveDesktop").kind, DefaultKind::RemoveValues);
    ASSERT_EQ(restore::defaultEdits(row("qvTweakNoActiveDesktop")).size(), 1u);
    EXPECT_EQ(restore::defaultEdits(row("qvTweakNoActiveDesktop"))[0].root, 0);
    // Machine-only catalogue rows are removed under HKEY_LOCAL_MACHINE.
    EXPECT_EQ(restore::defaultEdits(row("qvTweakEnableNetworkAdapter"))[0].root, 1);
    // The two combined settings: the policy boxes that unticking deletes.
    EXPECT_EQ(row("qvTweakNoRun").kind, DefaultKind::Unchecked);
    EXPECT_EQ(row("qvTweakMenuShowDelay").kind, DefaultKind::Unchecked);
    EXPECT_EQ(row("udMenuShowDelay").value, 4);
}

// The reset through the real engine: the registry is put in a tweaked state, each
// sampled entry is brought to its default in both program modes (all users first,
// as the restore window does), and the registry then holds the stock values.
struct WindowsDefaultsEngineTest : WindowsDefaultsTest {
    void reset(const std::vector<std::string>& controls) {
        for (bool icu : {false, true}) {
            w->ICU = icu;
            w->ReadPass();
            std::vector<std::pair<const restore::WindowsDefault*, restore::KeptValues>> edited;
            for (const auto& name : controls) {
                const auto& d = row(name);
                auto& ctl = c(name);
                if (!restore::defaultEdits(d).empty()) edited.emplace_back(&d, restore::keptValues(*w->Reg, d, icu));
                switch (d.kind) {
                    case DefaultKind::Checked:
                    case DefaultKind::Unchecked: ctl.setChecked(d.kind == DefaultKind::Checked); break;
                    case DefaultKind::Item:
                        ctl.setItemIndex(d.value);
                        ctl.fireChange();
                        break;
                    case DefaultKind::Position:  // shown only: the box's row decides the registry
                    case DefaultKind::RemoveValues:
                    case DefaultKind::SetValues:
                    case DefaultKind::Keep: break;
                }
            }
            w->btApplyClick();
            for (const auto& [d, kept] : edited) restore::applyDefaultEdits(*w->Reg, *d, icu, kept);
        }
        w->ICU = false;
        w->ReadPass();
    }
    std::optional<reg::Value> hklm(const std::string& key, const std::string& name) {
        return value(reg::Root::LocalMachine, key, name);
    }
    std::optional<reg::Value> hkcu(const std::string& key, const std::string& name) {
        return value(reg::Root::CurrentUser, key, name);
    }
};

constexpr const char* kExplorerPolicies = R"(Software\Microsoft\Windows\CurrentVersion\Policies\Explorer)";
constexpr const char* kSystemPolicies = R"(SOFTWARE\Microsoft\Windows\CurrentVersion\Policies\System)";
constexpr const char* kWinlogonKey = R"(SOFTWARE\Microsoft\Windows NT\CurrentVersion\Winlogon)";
constexpr const char* kAdvanced = R"(Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced)";
constexpr const char* kTcpipKey = R"(SYSTEM\CurrentControlSet\services\Tcpip\Parameters)";

TEST_F(WindowsDefaultsEngineTest, CheckBoxesReachTheStockValues) {
    setOs("7");
    importReg(std::string("[HKEY_LOCAL_MACHINE\\") + kSystemPolicies + "]\n\"EnableLUA\"=dword:00000000\n" +
              "[HKEY_LOCAL_MACHINE\\" + kWinlogonKey + "]\n\"AutoRestartShell\"=dword:00000000\n" +
              "[HKEY_LOCAL_MACHINE\\" + kExplorerPolicies + "]\n\"NoRun\"=dword:00000001\n\"NoActiveDesktop\"=dword:00000001\n" +
              "[HKEY_CURRENT_USER\\" + kExplorerPolicies + "]\n\"NoRun\"=dword:00000001\n" +
              "[HKEY_CURRENT_USER\\" + kAdvanced + "]\n\"Hidden\"=dword:00000001\n" +
              "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\RemoteRegistry]\n\"Start\"=dword:00000004\n" +
              "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\CrashControl]\n\"AutoReboot\"=dword:00000000\n" +
              "[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management]\n"
              "\"LargeSystemCache\"=dword:00000001\n");
    create();
    ASSERT_TRUE(c("qvTweakNoRun").checked());
    ASSERT_FALSE(c("qvTweakEnableLUA").checked());
    reset({"qvTweakEnableLUA", "qvTweakAutoRestartShell", "qvTweakNoRun", "qvTweakNoActiveDesktop", "qvTweakHidden",
           "qvTweakRemoteRegistry", "qvTweakAutoReboot", "qvTweakLargeSystemCache"});

    EXPECT_EQ(hklm(kSystemPolicies, "EnableLUA"), reg::makeDword(1));
    EXPECT_EQ(hklm(kWinlogonKey, "AutoRestartShell"), reg::makeDword(1));
    EXPECT_FALSE(hklm(kExplorerPolicies, "NoRun"));
    EXPECT_FALSE(hkcu(kExplorerPolicies, "NoRun"));
    EXPECT_FALSE(hklm(kExplorerPolicies, "NoActiveDesktop"));  // not written as 0
    EXPECT_EQ(hkcu(kAdvanced, "Hidden"), reg::makeDword(2));
    EXPECT_EQ(hklm(R"(SYSTEM\CurrentControlSet\services\RemoteRegistry)", "Start"), reg::makeDword(3));
    EXPECT_EQ(hklm(R"(SYSTEM\CurrentControlSet\Control\CrashControl)", "AutoReboot"), reg::makeDword(1));
    EXPECT_EQ(hklm(R"(SYSTEM\CurrentControlSet\Control\Session Manager\Memory Management)", "LargeSystemCache"),
              reg::makeDword(0));
    // The window shows the reset state and has nothing pending.
    EXPECT_TRUE(c("qvTweakEnableLUA").checked());
    EXPECT_FALSE(c("qvTweakNoRun").checked());
    EXPECT_FALSE(w->IsChangeQV);
}

// Edits that go around the apply pass: the machine's values are made in the
// all-users pass, per-user values in the pass of each mode.
TEST_F(WindowsDefaultsEngineTest, ValueEditsReachTheStockValues) {
    importReg(std::string("[HKEY_LOCAL_MACHINE\\") + kTcpipKey + "]\n\"DefaultTTL\"=dword:00000020\n\"SackOpts\"=dword:00000001\n" +
              "[HKEY_LOCAL_MACHINE\\" + kTcpipKey + "\\Interfaces]\n\"MTU\"=dword:000005dc\n" +
              "[HKEY_LOCAL_MACHINE\\" + kWinlogonKey + "]\n\"AutoAdminLogon\"=\"1\"\n\"DefaultUserName\"=\"ann\"\n" +
              "\"DefaultPassword\"=\"secret\"\n\"AutoLogonCount\"=dword:00000003\n" +
              "[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\DWM]\n\"Max3DWindows\"=dword:00000005\n" +
              "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\DWM]\n\"Max3DWindows\"=dword:00000005\n" +
              "[HKEY_CLASSES_ROOT\\CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}]\n@=\"\"\n\"LocalizedString\"=\"\"\n");
    create();
    reset({"comboInetType", "qvTweakAutoAdminLogon", "qvTweakFlip3DWindowCount", "qvTweakRecycleBinCaption"});

    for (const char* v : {"DefaultTTL", "SackOpts"}) EXPECT_FALSE(hklm(kTcpipKey, v)) << v;
    EXPECT_FALSE(hklm(std::string(kTcpipKey) + "\\Interfaces", "MTU"));
    EXPECT_EQ(hklm(kWinlogonKey, "AutoAdminLogon"), reg::makeString("0"));
    EXPECT_FALSE(hklm(kWinlogonKey, "DefaultPassword"));
    EXPECT_FALSE(hklm(kWinlogonKey, "AutoLogonCount"));
    EXPECT_EQ(hklm(kWinlogonKey, "DefaultUserName"), reg::makeString("ann"));  // the machine's own
    EXPECT_FALSE(hklm(R"(Software\Microsoft\Windows\DWM)", "Max3DWindows"));
    EXPECT_FALSE(hkcu(R"(Software\Microsoft\Windows\DWM)", "Max3DWindows"));
    EXPECT_EQ(value(reg::Root::ClassesRoot, R"(CLSID\{645FF040-5081-101B-9F08-00AA002F954E})", "LocalizedString"),
              reg::makeString(R"(@%SystemRoot%\system32\shell32.dll,-8964)", reg::DataType::ExpandString));
}

// The current-user pass alone never touches the machine.
TEST_F(WindowsDefaultsEngineTest, CurrentUserModeLeavesMachineEditsAlone) {
    importReg("[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\services\\RemoteRegistry]\n\"Start\"=dword:00000004\n"
              "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\DWM]\n\"Max3DWindows\"=dword:00000005\n");
    create();
    restore::applyDefaultEdits(*w->Reg, row("qvTweakRemoteRegistry"), true);
    restore::applyDefaultEdits(*w->Reg, row("qvTweakFlip3DWindowCount"), true);
    EXPECT_EQ(hklm(R"(SYSTEM\CurrentControlSet\services\RemoteRegistry)", "Start"), reg::makeDword(4));
    EXPECT_FALSE(hkcu(R"(Software\Microsoft\Windows\DWM)", "Max3DWindows"));
}

}  // namespace
