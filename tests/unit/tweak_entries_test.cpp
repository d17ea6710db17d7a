#include <gtest/gtest.h>

#include <algorithm>

#include "fakes/window_fixture.h"
#include "restore/tweak_entries.h"

using namespace ost;
using restore::EntryKind;

namespace {

struct TweakEntriesTest : ::testing::Test, fakes::WindowFixture {
    std::vector<std::string> names(const std::vector<restore::TweakEntry>& entries, EntryKind kind) {
        std::vector<std::string> out;
        for (const auto& e : entries)
            if (e.kind == kind) out.push_back(e.control->name());
        return out;
    }
};

// The list and numeric names, in creation order, are part of the snapshot file's format.
TEST_F(TweakEntriesTest, ListsAndNumericInputsInFileOrder) {
    create();
    const auto all = restore::tweakEntries(w->form, "", false);  // "" is in every tag list
    EXPECT_EQ(names(all, EntryKind::List),
              (std::vector<std::string>{"comboIOPageLockLimit", "comboL2Cache", "comboChooseDeviceType",
                                        "comboChooseCache", "comboChooseSpeed", "comboWMPLibraryBackground",
                                        "comboScrollLinesRate", "comboIconColors", "comboInetType",
                                        "comboLogonTextShadow", "comboTaskbarExplorerSystemFolderChoose",
                                        "comboTaskbarExplorerWindowStatus", "comboDesktopIconsView",
                                        "comboWhereIsPlaced"}));
    EXPECT_EQ(names(all, EntryKind::Numeric),
              (std::vector<std::string>{
                  "udScrollLinesRateSelect", "udCaretSize", "udWindowBordersWidth", "udFlip3DWindowCount",
                  "udHungAppTimeout", "udWaitToKillApp", "udWaitToKillServiceTimeout", "udCachedIcon",
                  "udNetworkThrottlingIndex", "udSpecialPollInterval", "udNonBestEffortLimit", "udAutoChkTimeOut",
                  "udAutoLogonCount", "udRebootRelaunchTimeout", "udDetectionFrequency", "udMenuShowDelay",
                  "udMouseHoverTime", "udCoordLeft", "udCoordTop", "udDesktopLivePreviewHoverTime"}));
    // Every catalogue check box is an entry.
    const auto boxes = names(all, EntryKind::CheckBox);
    for (const auto& r : tweaks::catalogueRows())
        EXPECT_NE(std::find(boxes.begin(), boxes.end(), r.control), boxes.end()) << r.control;
}

TEST_F(TweakEntriesTest, DisplayNames) {
    create();
    c("qvTweakCaretSize").setCaption("Caret width");
    c("lbScrollLinesRateSelect").setCaption("");
    c("qvTweakScrollLinesRate").setCaption("Wheel scrolling");
    const auto all = restore::tweakEntries(w->form, "", false);
    auto nameOf = [&](const std::string& control) {
        for (const auto& e : all)
            if (e.control->name() == control) return restore::displayName(w->form, e);
        return std::string("(not an entry)");
    };
    EXPECT_EQ(nameOf("qvTweakCaretSize"), "Caret width");
    EXPECT_EQ(nameOf("udCaretSize"), "Caret width");
    EXPECT_EQ(nameOf("comboTaskbarExplorerSystemFolderChoose"), "*comboTaskbarExplorerSystemFolderChoose*");
    EXPECT_EQ(nameOf("udCoordLeft"), "*udCoordLeft*");
    EXPECT_EQ(nameOf("comboScrollLinesRate"), "Wheel scrolling");  // its label is empty: the check box's caption
    EXPECT_EQ(nameOf("edCaretSize"), "(not an entry)");
}

TEST_F(TweakEntriesTest, ScopeAndTag) {
    setOs("7");
    create();
    show(5, "StartMenu", "sScrollBoxStartMenu");
    const auto current = restore::tweakEntries(w->form, "7", true);
    const auto all = restore::tweakEntries(w->form, "7", false);
    ASSERT_FALSE(current.empty());
    for (const auto& e : current) {
        EXPECT_EQ(e.page->name(), "sScrollBoxStartMenu") << e.control->name();
        EXPECT_TRUE(e.group->visible());
    }
    EXPECT_GT(all.size(), current.size());
    for (const auto& e : all) EXPECT_NE(e.group->hint().find('7'), std::string::npos) << e.control->name();
    const auto xp = restore::tweakEntries(w->form, "XP", false);
    EXPECT_TRUE(std::any_of(xp.begin(), xp.end(), [](const auto& e) { return e.control->name() == "qvTweakDisableSFP"; }));
    EXPECT_FALSE(std::any_of(all.begin(), all.end(), [](const auto& e) { return e.control->name() == "qvTweakDisableSFP"; }));
    EXPECT_EQ(restore::sectionKeyOfPage("sScrollBoxLogon"), "LoadingConfiguration");
    EXPECT_EQ(restore::sectionKeyOfPage("agbBack"), "");
}

}  // namespace
