#include "common/code_tweaks_suite.h"

#include <tuple>

#include "common/registry_keeper.h"
#include "fakes/window_fixture.h"

namespace ost::test {

using reg::Root;

namespace {

constexpr const char* kWinlogon = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr const char* kRecycleBin = "CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}";
constexpr const char* kToolbar = "Software\\Microsoft\\Internet Explorer\\Toolbar";
constexpr const char* kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
constexpr const char* kColors = "Control Panel\\Colors";
constexpr const char* kHandlers = "AllFilesystemObjects\\shellex\\ContextMenuHandlers";
constexpr const char* kMoveTo = "AllFilesystemObjects\\shellex\\ContextMenuHandlers\\{C2FBB631-2971-11D1-A18C-00C04FD75D13}";
constexpr const char* kCopyTo = "AllFilesystemObjects\\shellex\\ContextMenuHandlers\\{C2FBB630-2971-11D1-A18C-00C04FD75D13}";
constexpr const char* kStockTip = "@%SystemRoot%\\system32\\shell32.dll,-22915";

struct Window : fakes::WindowFixture {
    explicit Window(reg::Backend& b) : WindowFixture(&b), b(b) {}
    reg::Backend& b;

    void set(Root root, const std::string& key, const std::string& name, const std::optional<reg::Value>& v) {
        auto k = b.open(root, key, true, reg::kKeyAllAccess);
        if (v)
            b.set(k, name, *v);
        else
            b.remove(k, name);
        b.close(k);
    }
    std::optional<reg::Value> get(Root root, const std::string& key, const std::string& name) {
        auto k = b.open(root, key, false, reg::kKeyAllAccess);
        if (!k) return std::nullopt;
        auto v = b.query(k, name);
        b.close(k);
        return v;
    }
    bool keyExists(Root root, const std::string& key) {
        auto k = b.open(root, key, false, reg::kKeyAllAccess);
        if (k) b.close(k);
        return k != nullptr;
    }
    void apply(std::initializer_list<int> ids) {
        w->Tool.fill(0);
        for (int id : ids) w->Tool[id] = 1;
        w->IsChangeQV = true;
        w->btApplyClick();
    }
};

reg::Value sz(const std::string& s) { return reg::makeString(s); }

}  // namespace

TEST_P(CodeTweaksSuite, StoredValuesReadIntoTheControls) {
    Keeper keep(*backend);
    for (const char* n : {"LegalNoticeCaption", "LegalNoticeText"}) keep.value(Root::LocalMachine, kWinlogon, n);
    for (const char* n : {"InfoTip", "", "LocalizedString"}) keep.value(Root::ClassesRoot, kRecycleBin, n);
    keep.value(Root::LocalMachine, kToolbar, "BackBitmapShell");
    keep.value(Root::CurrentUser, kToolbar, "BackBitmapShell");
    keep.value(Root::CurrentUser, kExplorer, "link");
    keep.value(Root::CurrentUser, kColors, "HotTrackingColor");
    keep.key(Root::ClassesRoot, kMoveTo);
    keep.key(Root::ClassesRoot, kCopyTo);
    keep.value(Root::CurrentUser, "Software\\Quorvane", "ICU");  // every pass stores the mode

    Window fx(*backend);
    auto& w = fx.create();
    w.ICU = false;
    fx.set(Root::LocalMachine, kWinlogon, "LegalNoticeCaption", std::nullopt);
    fx.set(Root::LocalMachine, kWinlogon, "LegalNoticeText", sz("Authorised use only"));
    fx.set(Root::ClassesRoot, kRecycleBin, "InfoTip", sz("Empty me"));
    fx.set(Root::ClassesRoot, kRecycleBin, "", sz("Bin"));
    fx.set(Root::LocalMachine, kToolbar, "BackBitmapShell", sz("   "));
    fx.set(Root::CurrentUser, kToolbar, "BackBitmapShell", sz("C:\\Pictures\\bar.bmp"));
    fx.set(Root::CurrentUser, kExplorer, "link", reg::makeBinary({0x1E, 0, 0, 0}));
    fx.set(Root::CurrentUser, kColors, "HotTrackingColor", sz("0 102 204"));
    if (auto k = backend->open(Root::ClassesRoot, kMoveTo, true, reg::kKeyAllAccess)) backend->close(k);
    backend->removeTree(Root::ClassesRoot, kCopyTo, reg::kKeyAllAccess);

    w.ReadPass({21, 75, 77, 103, 149, 187, 197, 244});
    EXPECT_TRUE(w.lastFailures().empty()) << w.describeFailures(w.lastFailures());
    EXPECT_TRUE(fx.c("qvTweakLegalNotice").checked());
    EXPECT_EQ(fx.c("edLegalNoticeCaption").text(), "");
    EXPECT_EQ(fx.c("edLegalNoticeText").text(), "Authorised use only");
    EXPECT_TRUE(fx.c("lbLegalNoticeCaption").enabled());
    EXPECT_TRUE(fx.c("qvTweakInfoBin").checked());
    EXPECT_EQ(fx.c("edInfoBin").text(), "Empty me");
    EXPECT_TRUE(fx.c("qvTweakRecycleBinCaption").checked());
    EXPECT_EQ(fx.c("edRecycleBinCaption").text(), "Bin");
    // All-users mode reads the machine's toolbar picture: blanks only count as none.
    EXPECT_FALSE(fx.c("qvTweakExplorerToolbarBackground").checked());
    EXPECT_FALSE(fx.c("btExplorerToolbarBackground").visible());
    EXPECT_FALSE(fx.c("qvTweakLink").checked());
    EXPECT_TRUE(fx.c("qvTweakMoveToFolder").checked());
    EXPECT_FALSE(fx.c("qvTweakCopyToFolder").checked());
    EXPECT_EQ(fx.c("shapeColorForRect").brushColor(), form::rgb(0, 102, 204));
    EXPECT_FALSE(fx.c("linkRestoreRectangleColor").visible());

    // Current-user mode reads the user's own toolbar picture.
    w.ICU = true;
    w.ReadPass({197});
    EXPECT_TRUE(fx.c("qvTweakExplorerToolbarBackground").checked());
    EXPECT_EQ(fx.c("edExplorerToolbarBackground").text(), "C:\\Pictures\\bar.bmp");
    EXPECT_TRUE(fx.c("btExplorerToolbarBackground").visible());

    // The system's own tooltip, a cleared suffix and another colour.
    fx.set(Root::ClassesRoot, kRecycleBin, "InfoTip", sz(kStockTip));
    fx.set(Root::CurrentUser, kExplorer, "link", reg::makeBinary({0, 0, 0, 0}));
    fx.set(Root::CurrentUser, kColors, "HotTrackingColor", sz("255 128 0"));
    w.ReadPass({21, 103, 187});
    EXPECT_FALSE(fx.c("qvTweakInfoBin").checked());
    EXPECT_EQ(fx.c("edInfoBin").text(), "");
    EXPECT_FALSE(fx.c("edInfoBin").enabled());
    EXPECT_TRUE(fx.c("qvTweakLink").checked());
    EXPECT_EQ(fx.c("shapeColorForRect").brushColor(), form::rgb(255, 128, 0));
    EXPECT_TRUE(fx.c("linkRestoreRectangleColor").visible());
}

TEST_P(CodeTweaksSuite, AppliedSamplesWriteExactly) {
    Keeper keep(*backend);
    for (const char* n : {"LegalNoticeCaption", "LegalNoticeText"}) keep.value(Root::LocalMachine, kWinlogon, n);
    for (const char* n : {"InfoTip", "", "LocalizedString"}) keep.value(Root::ClassesRoot, kRecycleBin, n);
    keep.value(Root::LocalMachine, kToolbar, "BackBitmapShell");
    keep.value(Root::CurrentUser, kExplorer, "link");
    keep.value(Root::CurrentUser, kColors, "HotTrackingColor");
    keep.key(Root::ClassesRoot, kHandlers);
    keep.key(Root::ClassesRoot, kMoveTo);
    keep.key(Root::ClassesRoot, kCopyTo);
    keep.value(Root::CurrentUser, "Software\\Quorvane", "ICU");

    Window fx(*backend);
    auto& w = fx.create();
    w.ICU = false;
    auto tick = [&](const char* box, bool on) { fx.c(box).setChecked(on); };

    // Ticked.
    tick("qvTweakLegalNotice", true);
    fx.c("edLegalNoticeCaption").setText("Notice");
    fx.c("edLegalNoticeText").setText("");
    tick("qvTweakInfoBin", true);
    fx.c("edInfoBin").setText("Bin tip");
    tick("qvTweakExplorerToolbarBackground", true);
    fx.c("edExplorerToolbarBackground").setText(" C:\\bar.bmp ");
    tick("qvTweakRecycleBinCaption", true);
    fx.c("edRecycleBinCaption").setText("Basket");
    tick("qvTweakLink", true);
    tick("qvTweakMoveToFolder", true);
    tick("qvTweakCopyToFolder", true);
    fx.c("shapeColorForRect").setBrushColor(form::rgb(10, 20, 30));
    fx.apply({21, 75, 77, 103, 149, 187, 197, 244});
    EXPECT_TRUE(w.lastFailures().empty()) << w.describeFailures(w.lastFailures());
    EXPECT_EQ(fx.get(Root::LocalMachine, kWinlogon, "LegalNoticeCaption"), sz("Notice"));
    EXPECT_EQ(fx.get(Root::LocalMachine, kWinlogon, "LegalNoticeText"), sz(""));
    EXPECT_EQ(fx.get(Root::ClassesRoot, kRecycleBin, "InfoTip"), sz("Bin tip"));
    EXPECT_EQ(fx.get(Root::LocalMachine, kToolbar, "BackBitmapShell"), sz(" C:\\bar.bmp "));
    EXPECT_EQ(fx.get(Root::ClassesRoot, kRecycleBin, ""), sz("Basket"));
    EXPECT_EQ(fx.get(Root::ClassesRoot, kRecycleBin, "LocalizedString"), sz("Basket"));
    EXPECT_EQ(fx.get(Root::CurrentUser, kExplorer, "link"), reg::makeBinary({0, 0, 0, 0}));
    EXPECT_TRUE(fx.keyExists(Root::ClassesRoot, kMoveTo));
    EXPECT_TRUE(fx.keyExists(Root::ClassesRoot, kCopyTo));
    EXPECT_EQ(fx.get(Root::CurrentUser, kColors, "HotTrackingColor"), sz("10 20 30"));

    // Unticked; a value below a handler key goes with it.
    fx.set(Root::ClassesRoot, std::string(kMoveTo) + "\\Sub", "x", reg::makeDword(1));
    for (const char* box : {"qvTweakLegalNotice", "qvTweakInfoBin", "qvTweakExplorerToolbarBackground",
                            "qvTweakRecycleBinCaption", "qvTweakLink", "qvTweakMoveToFolder", "qvTweakCopyToFolder"})
        tick(box, false);
    fx.apply({21, 75, 77, 149, 187, 197, 244});
    EXPECT_TRUE(w.lastFailures().empty()) << w.describeFailures(w.lastFailures());
    EXPECT_FALSE(fx.get(Root::LocalMachine, kWinlogon, "LegalNoticeCaption"));
    EXPECT_FALSE(fx.get(Root::LocalMachine, kWinlogon, "LegalNoticeText"));
    EXPECT_EQ(fx.get(Root::ClassesRoot, kRecycleBin, "InfoTip"), sz(kStockTip));
    EXPECT_FALSE(fx.get(Root::LocalMachine, kToolbar, "BackBitmapShell"));
    EXPECT_EQ(fx.get(Root::ClassesRoot, kRecycleBin, ""), sz(""));
    EXPECT_EQ(fx.get(Root::ClassesRoot, kRecycleBin, "LocalizedString"), sz(""));
    EXPECT_EQ(fx.get(Root::CurrentUser, kExplorer, "link"), reg::makeBinary({1, 0, 0, 0}));
    EXPECT_FALSE(fx.keyExists(Root::ClassesRoot, kMoveTo));
    EXPECT_FALSE(fx.keyExists(Root::ClassesRoot, kCopyTo));
    EXPECT_TRUE(fx.keyExists(Root::ClassesRoot, kHandlers));

    // Copy-to unticked with no handler list at all creates nothing (only where
    // the list holds nothing else, so that no real handler is lost).
    {
        auto k = backend->open(Root::ClassesRoot, kHandlers, false, reg::kKeyAllAccess);
        ASSERT_NE(k, nullptr);
        const bool empty = backend->subKeyNames(k).empty() && backend->valueNames(k).empty();
        backend->close(k);
        if (!empty) return;
    }
    backend->removeTree(Root::ClassesRoot, kHandlers, reg::kKeyAllAccess);
    fx.apply({77});
    EXPECT_TRUE(w.lastFailures().empty()) << w.describeFailures(w.lastFailures());
    EXPECT_FALSE(fx.keyExists(Root::ClassesRoot, kHandlers));
}

}  // namespace ost::test
