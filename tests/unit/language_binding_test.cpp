// ApplyLang: which language text feeds each caption, hint, note and list item of
// the main window. The language answers with the file, section and key it was
// asked for, so every assertion names the exact key a control reads.
#include <gtest/gtest.h>

#include <regex>

#include "binding/language.h"
#include "binding/window.h"
#include "fakes/window_fixture.h"
#include "shell/design_frame.h"

using namespace ost;

namespace {

std::string own(const std::string& section, const std::string& key) { return "{Ostrelle.lng|" + section + "|" + key + "}"; }
std::string common(const std::string& key) { return "{Quorvane_Common.lng|Common|" + key + "}"; }
bool fromLanguage(const std::string& s) { return s.size() > 2 && s.front() == '{' && s.back() == '}'; }

struct LanguageBindingTest : ::testing::Test, fakes::WindowFixture {
    std::vector<std::string> asked;  // "file|section|key" in the order ApplyLang reads them

    // Builds the window and applies a language that answers with the key it was asked for.
    shell::TfmTweaks& applied() {
        auto& window = create(false);
        auto& bw = window.bindingWindow();
        bw.lang = [this](const std::string& f, const std::string& s, const std::string& k) {
            asked.push_back(f + "|" + s + "|" + k);
            return "{" + f + "|" + s + "|" + k + "}";
        };
        binding::ApplyLang(bw);
        return window;
    }
    bool wasAsked(const std::string& file, const std::string& section, const std::string& key) const {
        return std::find(asked.begin(), asked.end(), file + "|" + section + "|" + key) != asked.end();
    }
};

TEST_F(LanguageBindingTest, EachTextComesFromItsKey) {
    applied();
    struct Row {
        const char* control;
        enum { Caption, Hint, Notes } what;
        std::string text;
    };
    const Row rows[] = {
        // Own name, section "Captions": tweaks, radio buttons, group titles, labels, links, two buttons.
        {"qvTweakNoRun", Row::Caption, own("Captions", "qvTweakNoRun")},
        {"qvTweakRunQVonWindowsStartup", Row::Caption, own("Captions", "qvTweakRunQVonWindowsStartup")},
        {"rbTaskbarExplorerSpecifiedFolder", Row::Caption, own("Captions", "rbTaskbarExplorerSpecifiedFolder")},
        {"albMouse", Row::Caption, own("Captions", "albMouse")},
        {"lbTaskbarExplorerWindowStatus", Row::Caption, own("Captions", "lbTaskbarExplorerWindowStatus")},
        {"lbL2Cache", Row::Caption, own("Captions", "lbL2Cache")},
        {"linkUAC", Row::Caption, own("Captions", "linkUAC")},
        {"linkRestoreRectangleColor", Row::Caption, own("Captions", "linkRestoreRectangleColor")},
        {"btShowHideLogonPassword", Row::Caption, own("Captions", "btShowHideLogonPassword")},
        {"btChangeColorForRect", Row::Caption, own("Captions", "btChangeColorForRect")},
        // Hints under the own name.
        {"btOEMBackgroundRestore", Row::Hint, own("Captions", "btOEMBackgroundRestore")},
        {"btTaskbarExplorerBrowseForFolder", Row::Hint, own("Captions", "btTaskbarExplorerBrowseForFolder")},
        {"edDefaultDomainName", Row::Hint, own("Captions", "edDefaultDomainName")},
        // The suite's shared texts.
        {"btApply", Row::Caption, common("Apply")},
        {"btApply", Row::Hint, common("Apply tip")},
        {"mmSaveAndExit", Row::Caption, common("Apply tip")},
        {"btClose", Row::Hint, common("Cancel Tip")},
        {"btTweaksRestore", Row::Caption, common("Restore")},
        {"btChangeProgramMode", Row::Notes, common("Change")},
        {"lbSec4", Row::Caption, common("seconds")},
        {"lbX100Msecs3", Row::Caption, common("lbX100Msecs")},
        {"lbCachedIconKb", Row::Caption, common("Kb")},
        {"albStartMenuVistaXPOnly", Row::Caption, common("Different")},
        {"btExplorerToolbarBackground", Row::Hint, common("Browse")},
        {"mmFoundAnError", Row::Caption, common("ErrorReport")},
        {"mmAbout", Row::Caption, common("About")},
        // Captions under another key.
        {"albOnErrors", Row::Caption, own("Captions", "albDisable")},
        {"albExplorerCDDVDSpeed", Row::Caption, own("Captions", "albCDDVDSpeed")},
        {"lbIOPageLockLimit", Row::Caption, own("Captions", "gbSystemCache")},
        {"qvTweakCachedIcon", Row::Caption, own("Captions", "qvTweakIconCached")},
        {"lbDisPixelsLeft", Row::Caption, own("Captions", "pixels")},
        {"lbDisPixelsTop", Row::Caption, own("Captions", "pixels")},
        {"linkChangeDesktopBackground", Row::Caption, own("Captions", "lbSetDesktopWallpaper")},
        {"lbWhereIsPlaced", Row::Caption, own("Captions", "lbHowToPlace")},
        // Other sections.
        {"btTweaksRestore", Row::Hint, own("RestoreTweaks", "Caption")},
        {"GoToWebSite", Row::Caption, own("Function_Context_Menu", "Go")},
        {"SendErrorReport", Row::Caption, own("Function_Context_Menu", "ErrorReport")},
        {"comboWMPLibraryBackground", Row::Hint, own("Tips", "comboWMPLibraryBackground")},
        {"comboL2Cache", Row::Hint, own("Tips", "lbL2Cache")},
        {"linkShortcutArrow", Row::Hint, own("Tips", "linkShortcutArrow")},
        // The Windows XP group titles, the Recycle Bin name box and the wallpaper restore button
        // read their own keys like every other text.
        {"albHardwareWindowsXPOnly", Row::Caption, own("Captions", "albHardwareWindowsXPOnly")},
        {"albTweaksAppearanceWindowsXPOnly", Row::Caption, own("Captions", "albTweaksAppearanceWindowsXPOnly")},
        {"albExplorerWindowsXPOnly", Row::Caption, own("Captions", "albExplorerWindowsXPOnly")},
        {"albInetIE", Row::Caption, own("Captions", "albInetIE")},
        {"albLogonWindowsXPOnly", Row::Caption, own("Captions", "albLogonWindowsXPOnly")},
        {"albSecurityWindowsXPOnly", Row::Caption, own("Captions", "albSecurityWindowsXPOnly")},
        {"albStartMenuXPOnly", Row::Caption, own("Captions", "albStartMenuXPOnly")},
        {"albDesktopWindowsXPOnly", Row::Caption, own("Captions", "albDesktopWindowsXPOnly")},
        {"qvTweakRecycleBinCaption", Row::Caption, own("Captions", "qvTweakRecycleBinCaption")},
        {"btRestoreDesktopBackground", Row::Hint, own("Captions", "btRestoreDesktopBackground")},
    };
    for (const auto& r : rows) {
        const auto& comp = c(r.control);
        const std::string& got = r.what == Row::Caption ? comp.caption() : r.what == Row::Hint ? comp.hint() : comp.notes();
        EXPECT_EQ(got, r.text) << r.control;
    }
    EXPECT_FALSE(wasAsked("Ostrelle.lng", "Captions", "qvTweakCachedIcon"));
    EXPECT_EQ(c("lbTipTweakName").caption(), w->bindingWindow().SectionName);
}

TEST_F(LanguageBindingTest, ListItemsReplaceTheBuiltInOnesPositionByPosition) {
    applied();
    const std::vector<std::string> views = {
        own("Captions", "comboDesktopIconsViewType_0"), own("Captions", "comboDesktopIconsViewType_1"),
        own("Captions", "comboDesktopIconsViewType_2"), own("Captions", "comboDesktopIconsViewType_3"),
        own("Captions", "comboDesktopIconsViewType_4")};
    EXPECT_EQ(c("comboDesktopIconsView").items(), views);
    const auto& l2 = c("comboL2Cache").items();
    ASSERT_EQ(l2.size(), 11u);
    EXPECT_EQ(l2[0], own("Captions", "System choice..."));
    EXPECT_EQ(l2[1], own("Tips", "256 Kb"));
    EXPECT_EQ(l2[10], own("Tips", "16 Mb"));
    EXPECT_EQ(c("comboWhereIsPlaced").items(),
              (std::vector<std::string>{own("Captions", "lbHowToPlaceItem0"), own("Captions", "lbHowToPlaceItem1"),
                                        own("Captions", "lbHowToPlaceItem2")}));
    EXPECT_EQ(c("comboInetType").items().back(), own("Captions", "lbInternetType_DontKnow"));
    EXPECT_EQ(c("comboTaskbarExplorerWindowStatus").items().size(), 3u);
    // Device types and speeds read the same in every language.
    EXPECT_EQ(c("comboChooseDeviceType").items(), (std::vector<std::string>{"DVD", "CD"}));
    EXPECT_EQ(c("comboChooseSpeed").items().front(), "8x");
}

// Tip hints are wrapped and their line breaks become "<br>".
TEST_F(LanguageBindingTest, ComboTipHintsAreWrapped) {
    auto& window = create(false);
    auto& bw = window.bindingWindow();
    bw.lang = [](const std::string&, const std::string& s, const std::string& k) {
        return s == "Tips" && k == "comboIconColors" ? std::string("one two three\r\nfour") : std::string("x");
    };
    window.wrap_int = 8;
    binding::ApplyLang(bw);
    EXPECT_EQ(c("comboIconColors").hint(), "one two<br>three<br>four");
}

// After ApplyLang no control shows a text of its own, apart from what stays the same in every
// language (drive types and speeds, the OS tag lists the section set-up reads from the hints)
// and what later start-up steps fill (the mode button's caption, the section tip).
TEST_F(LanguageBindingTest, NoBuiltInTextIsLeftOnScreen) {
    auto& window = applied();
    const std::regex osTags("(XP|Vister|7|8)(,(XP|Vister|7|8))*");
    const std::set<std::string> laterSteps = {"btChangeProgramMode", "lbTipTweakDescription", "lbTipTweakName"};
    std::vector<std::string> left;
    for (form::Component* comp : window.form.components()) {
        const std::string& n = comp->name();
        if (laterSteps.count(n) || n == "comboChooseDeviceType" || n == "comboChooseSpeed") continue;
        auto check = [&](const char* what, const std::string& text) {
            if (!text.empty() && !fromLanguage(text)) left.push_back(n + " " + what + ": " + text);
        };
        check("caption", comp->caption());
        if (!std::regex_match(comp->hint(), osTags)) check("hint", comp->hint());
        // A control that shows a caption shows one from the language; a picture button tells
        // what it does in its hint instead.
        const auto k = comp->kind();
        const bool captioned = k == form::Kind::Label || k == form::Kind::CheckBox || k == form::Kind::RadioButton ||
                               k == form::Kind::LinkLabel || k == form::Kind::Button || k == form::Kind::MenuItem;
        if (captioned && comp->caption().empty() && !(k == form::Kind::Button && fromLanguage(comp->hint())))
            left.push_back(n + " has no caption");
        check("notes", comp->notes());
        for (const auto& item : comp->items()) check("item", item);
    }
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

// The design's own texts are placeholders in the program's language of development; none of them
// is Russian (or any other language) text that could reach an English screen.
TEST(MainWindowDesign, BuiltInTextsAreNotTranslations) {
    form::Form form("fmTweaks");
    shell::buildMainWindowDesign(form);
    std::vector<std::string> foreign;
    auto check = [&](const std::string& n, const std::string& text) {
        for (unsigned char ch : text)
            if (ch >= 0x80) {
                foreign.push_back(n + ": " + text);
                return;
            }
    };
    for (form::Component* comp : form.components()) {
        check(comp->name(), comp->caption());
        check(comp->name(), comp->hint());
        for (const auto& item : comp->items()) check(comp->name(), item);
    }
    EXPECT_TRUE(foreign.empty()) << ::testing::PrintToString(foreign);
}

}  // namespace
