// The shipped English language files against the window: every text the
// window asks for exists, so no "[?section/key]" gap reaches the screen.
#include <gtest/gtest.h>

#include <set>

#include "fakes/window_fixture.h"
#include "tweaks/catalogue.h"

using namespace ost;

namespace {

struct LanguageFilesTest : ::testing::Test, fakes::WindowFixture {};

bool gap(const std::string& s) { return s.find("[?") != std::string::npos; }

TEST_F(LanguageFilesTest, EveryTextOfTheWindowExists) {
    auto& w = create();
    std::vector<std::string> missing;
    for (form::Component* c : w.form.components()) {
        if (gap(c->caption())) missing.push_back(c->name() + " caption: " + c->caption());
        if (gap(c->hint())) missing.push_back(c->name() + " hint: " + c->hint());
        if (gap(c->notes())) missing.push_back(c->name() + " notes: " + c->notes());
        for (const auto& item : c->items())
            if (gap(item)) missing.push_back(c->name() + " item: " + item);
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(LanguageFilesTest, EveryTweakHasATip) {
    auto& w = create(false);
    std::vector<std::string> missing;
    for (form::Component* c : w.form.components()) {
        const std::string& n = c->name();
        if ((n.rfind("qvTweak", 0) == 0 || n.rfind("rbTaskbarExplorer", 0) == 0) &&
            gap(functions->ReadLangStr("Ostrelle.lng", "Tips", n)))
            missing.push_back(n);
    }
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(LanguageFilesTest, KeysReadOutsideTheWindowTexts) {
    create(false);
    const std::vector<std::array<const char*, 3>> keys = {
        {"Quorvane_Common.lng", "Common", "TuningOK"},        {"Quorvane_Common.lng", "Common", "TuningFailed"},
        {"Quorvane_Common.lng", "Common", "TuningFailedHint"}, {"Quorvane_Common.lng", "Common", "LessThan2GbWarning"},
        {"Quorvane_Common.lng", "Common", "Confirmation"},    {"Quorvane_Common.lng", "Common", "Not_Entered_Integer"},
        {"Ostrelle.lng", "UserMode", "ChangeSure"},           {"Ostrelle.lng", "TaskDialogOnClosing", "Text_2"},
        {"Ostrelle.lng", "TaskDialogOnClosing", "RadioText1"}, {"Ostrelle.lng", "TaskDialogOnClosing", "RadioText2"},
        {"Ostrelle.lng", "TaskDialogOnClosing", "RadioText3"}, {"Quorvane_Main.lng", "QVSettings", "ProgramMode"},
        {"Ostrelle.lng", "Captions", "MachineWideOnly"},
        // The pickers and the restore questions of the icon, wallpaper and colour actions.
        {"Quorvane_Common.lng", "Common", "Choose Images"},   {"Quorvane_Common.lng", "Common", "Images"},
        {"Quorvane_Common.lng", "Common", "Open"},            {"Ostrelle.lng", "Captions", "btShortcutArrowRestoreQUERY"},
        {"Ostrelle.lng", "Captions", "IconCachedReallyEmpty"},
    };
    for (const auto& [file, section, key] : keys) EXPECT_FALSE(gap(functions->ReadLangStr(file, section, key))) << key;
    for (const char* s : {"Hardware", "Security", "Internet", "Desktop", "StartMenu", "Explorer", "Window", "LoadingConfiguration"}) {
        EXPECT_FALSE(gap(functions->ReadLangStr("Quorvane_Main.lng", "Quorvane Utils", s))) << s;
        EXPECT_FALSE(gap(functions->ReadLangStr("Quorvane_Main.lng", "Quorvane Utils Tips", s))) << s;
    }
}

// A machine-only tweak is read by Windows for the whole computer alone: its tip must not
// promise that the program mode chooses between all users and the current user.
TEST_F(LanguageFilesTest, TipsOfMachineOnlyTweaksDoNotFollowTheProgramMode) {
    create(false);
    std::set<std::string> boxes;
    for (const auto& r : tweaks::catalogueRows())
        if (r.machineOnly) boxes.insert(r.control);
    ASSERT_FALSE(boxes.empty());
    for (const auto& box : boxes) {
        const std::string tip = functions->ReadLangStr("Ostrelle.lng", "Tips", box);
        EXPECT_FALSE(gap(tip)) << box;
        EXPECT_EQ(tip.find("as the program mode says"), std::string::npos) << box << ": " << tip;
        EXPECT_NE(tip.find("all-users program mode"), std::string::npos) << box << ": " << tip;
    }
}

}  // namespace

namespace {

// F1 and the help menu open help\<topic>.html beside the program: a page for every section and the restore window.
TEST(HelpPages, EveryTopicHasAPage) {
    for (const char* topic : {"UtilHardware", "UtilSecurity", "UtilInternet", "UtilDesktop", "UtilStartMenu",
                              "UtilExplorer", "UtilWindow", "UtilLoadingConfiguration", "ResetTweaks"}) {
        std::ifstream page(std::string(OST_SOURCE_DIR) + "/data/help/" + topic + ".html");
        EXPECT_TRUE(page.good()) << topic;
    }
}

}  // namespace
