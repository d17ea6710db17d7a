// The shipped language files against the window: every text the window asks
// for exists in every language, so no "[?section/key]" gap reaches the screen;
// and the languages carry the same keys with the same mark-up.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <set>

#include "fakes/window_fixture.h"
#include "shell/functions.h"
#include "tweaks/catalogue.h"

using namespace ost;

namespace {

const char* const kLanguages[] = {"English", "Russian"};
const char* const kFiles[] = {"Ostrelle.lng", "Quorvane_Common.lng", "Quorvane_Main.lng"};

struct LanguageFilesTest : ::testing::TestWithParam<const char*>, fakes::WindowFixture {
    void SetUp() override { useLanguage(GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFilesTest, ::testing::ValuesIn(kLanguages));

bool gap(const std::string& s) { return s.find("[?") != std::string::npos; }

TEST_P(LanguageFilesTest, EveryTextOfTheWindowExists) {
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

TEST_P(LanguageFilesTest, EveryTweakHasATip) {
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

TEST_P(LanguageFilesTest, KeysReadOutsideTheWindowTexts) {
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
        // The password reveal, the logon picture's conversion and its restore question.
        {"Ostrelle.lng", "Captions", "The logon password"},   {"Ostrelle.lng", "Captions", "Converter_Caption"},
        {"Ostrelle.lng", "Captions", "Converter_Description"}, {"Ostrelle.lng", "Captions", "Converter_completed"},
        {"Ostrelle.lng", "Captions", "Converter_Quality"},    {"Ostrelle.lng", "Captions", "Converter_File_size"},
        {"Ostrelle.lng", "Captions", "Converter_KBytes"},     {"Ostrelle.lng", "Captions", "btOEMBackgroundRestoreQUERY"},
        // Tips read by the hover help under a name other than the hovered control's.
        {"Ostrelle.lng", "Tips", "lbAutoLogonCount"},         {"Ostrelle.lng", "Tips", "lbChangeColorForRect"},
        {"Ostrelle.lng", "Tips", "linkShortcutArrow"},        {"Ostrelle.lng", "Tips", "comboWMPLibraryBackground"},
        {"Ostrelle.lng", "Tips", "imgOEMBackground"},         {"Ostrelle.lng", "Tips", "comboDesktopIconsViewType"},
        // The closing question and the program-mode bar.
        {"Ostrelle.lng", "TaskDialogOnClosing", "Caption"},   {"Ostrelle.lng", "TaskDialogOnClosing", "Title"},
        {"Ostrelle.lng", "TaskDialogOnClosing", "Text"},      {"Quorvane_Main.lng", "QVSettings", "Current user only"},
        {"Quorvane_Main.lng", "QVSettings", "All users"},
    };
    for (const auto& [file, section, key] : keys) EXPECT_FALSE(gap(functions->ReadLangStr(file, section, key))) << key;
    // The restore manager and its snapshot file.
    for (const char* key : {"Caption", "SectionGroup", "SectionGroupCurrent", "SectionGroupAll", "Tweak Name",
                            "StatusAllUsers", "StatusCurrentUser", "gbOperations", "TweaksReading", "TweaksReadingOK",
                            "lbStatTweaksAll", "TweaksRestoringAllUsers", "TweaksRestoringAllUsersOK",
                            "TweaksRestoringCurrentUser", "TweaksRestoringCurrentUserOK", "TweaksRestoringOK1",
                            "TweaksRestoringOK2", "TweaksRestoringPassed", "TweaksRestoreSure", "NotSavedSettings",
                            "TweaksSaving", "TweaksSavingOK", "TweaksSaveToFile", "TweaksFile", "TweaksLoadingFromFile",
                            "TweaksLoadingFromFileOK", "TweaksLoadFromFile"})
        EXPECT_FALSE(gap(functions->ReadLangStr("Ostrelle.lng", "RestoreTweaks", key))) << key;
    for (const char* key : {"Cancel", "Enabled", "Disabled", "Section", "Restore", "Save", "Load", "Log", "DateTime",
                            "Status", "Close", "Help"})
        EXPECT_FALSE(gap(functions->ReadLangStr("Quorvane_Common.lng", "Common", key))) << key;
    for (const char* s : {"Hardware", "Security", "Internet", "Desktop", "StartMenu", "Explorer", "Window", "LoadingConfiguration"}) {
        EXPECT_FALSE(gap(functions->ReadLangStr("Quorvane_Main.lng", "Quorvane Utils", s))) << s;
        EXPECT_FALSE(gap(functions->ReadLangStr("Quorvane_Main.lng", "Quorvane Utils Tips", s))) << s;
    }
}

// A machine-only tweak is read by Windows for the whole computer alone: its tip must not
// promise that the program mode chooses between all users and the current user.
TEST_P(LanguageFilesTest, TipsOfMachineOnlyTweaksDoNotFollowTheProgramMode) {
    const bool russian = std::string(GetParam()) == "Russian";
    const std::string followsMode = russian ? "в зависимости от режима программы" : "as the program mode says";
    const std::string allUsersMode = russian ? "режим программы «Все пользователи»" : "all-users program mode";
    create(false);
    std::set<std::string> boxes;
    for (const auto& r : tweaks::catalogueRows())
        if (r.machineOnly) boxes.insert(r.control);
    ASSERT_FALSE(boxes.empty());
    for (const auto& box : boxes) {
        const std::string tip = functions->ReadLangStr("Ostrelle.lng", "Tips", box);
        EXPECT_FALSE(gap(tip)) << box;
        EXPECT_EQ(tip.find(followsMode), std::string::npos) << box << ": " << tip;
        EXPECT_NE(tip.find(allUsersMode), std::string::npos) << box << ": " << tip;
    }
}

// Every language carries exactly the English sections and keys; a text is empty only where the
// English one is; the placeholders ("%1", "%2"), line breaks and mark-up tags of each text are
// the same, so whatever fills or renders a text works alike in every language.
TEST(LanguageFiles, EveryLanguageHasTheEnglishKeysAndMarkUp) {
    const std::regex marks(R"(%\d|<[^>]*>|\r\n)");
    auto marksOf = [&](const std::string& text) {
        std::multiset<std::string> found;
        for (auto it = std::sregex_iterator(text.begin(), text.end(), marks); it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    for (const char* file : kFiles) {
        const auto english = shell::parseLangFile(fakes::WindowFixture::shipped(file));
        ASSERT_FALSE(english.empty()) << file;
        for (const char* language : kLanguages) {
            SCOPED_TRACE(std::string(language) + "/" + file);
            const auto other = shell::parseLangFile(fakes::WindowFixture::shipped(file, language));
            std::vector<std::string> missing, extra;
            for (const auto& [section, keys] : english)
                for (const auto& [key, text] : keys) {
                    auto s = other.find(section);
                    if (s == other.end() || !s->second.count(key)) {
                        missing.push_back(section + "/" + key);
                        continue;
                    }
                    const std::string& translated = s->second.at(key);
                    EXPECT_EQ(translated.empty(), text.empty()) << section << "/" << key;
                    EXPECT_EQ(marksOf(translated), marksOf(text)) << section << "/" << key << ": " << translated;
                }
            for (const auto& [section, keys] : other)
                for (const auto& [key, text] : keys)
                    if (!english.count(section) || !english.at(section).count(key)) extra.push_back(section + "/" + key);
            EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
            EXPECT_TRUE(extra.empty()) << ::testing::PrintToString(extra);
        }
    }
}

// A key defined twice in a section (a section may stand in several places) is
// read as its later text alone, so the earlier one is lost without a sign.
TEST(LanguageFiles, NoKeyIsDefinedTwiceInASection) {
    auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    auto trim = [&](std::string s) {
        while (!s.empty() && blank(s.back())) s.pop_back();
        while (!s.empty() && blank(s.front())) s.erase(0, 1);
        return s;
    };
    for (const char* language : kLanguages)
        for (const char* file : kFiles) {
            SCOPED_TRACE(std::string(language) + "/" + file);
            std::istringstream in(fakes::WindowFixture::shipped(file, language));
            std::string section;
            std::map<std::string, int> seen;  // "section/key" -> line
            std::vector<std::string> twice;
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                line = trim(line);
                if (line.empty() || line[0] == ';') continue;
                if (line.front() == '[' && line.back() == ']') {
                    section = trim(line.substr(1, line.size() - 2));
                    continue;
                }
                const size_t eq = line.find('=');
                if (eq == std::string::npos) continue;
                const std::string key = section + "/" + trim(line.substr(0, eq));
                if (const auto [at, fresh] = seen.emplace(key, number); !fresh)
                    twice.push_back(key + " (lines " + std::to_string(at->second) + " and " + std::to_string(number) + ")");
            }
            EXPECT_TRUE(twice.empty()) << ::testing::PrintToString(twice);
        }
}

// The Russian texts name a tweak "настройка" everywhere, never with the loan word.
TEST(LanguageFiles, RussianSaysNastroikaForATweak) {
    for (const char* file : kFiles) {
        const std::string text = fakes::WindowFixture::shipped(file, "Russian");
        EXPECT_EQ(text.find("твик"), std::string::npos) << file;
        EXPECT_EQ(text.find("Твик"), std::string::npos) << file;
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
