// The suite helper library: language files, program parameters, edition and
// OS tag, colours, paths and text search.
#include <gtest/gtest.h>

#include "fakes/fakes.h"
#include "shell/functions.h"

namespace ost::shell {
namespace {

class FunctionsTest : public ::testing::Test {
protected:
    fakes::FakeFiles files;
    fakes::FakeSystem system;
    fakes::FakeShell shell;
    fakes::FakeDesktopListView listView;
    Functions fn{files, system, shell, listView, system.folder};

    std::string lang(const std::string& language, const std::string& file) {
        return system.folder + "lang\\" + language + "\\" + file;
    }
};

TEST_F(FunctionsTest, LanguageFileSyntax) {
    files.files[lang("English", "Ostrelle.lng")] =
        "\xEF\xBB\xBF; a comment\r\n"
        "stray=before any section\r\n"
        "[Captions]\r\n"
        "qvTweakNoRun = Remove Run   \r\n"
        "  ; indented comment\r\n"
        "\r\n"
        "Current user only=Current user only\r\n"
        "Formula=a=b\r\n"
        "Lines=First\\nSecond\\\\Third\\t\n"
        "[Tips]\n"
        "qvTweakNoRun=Tip text\n"
        "[Captions]\n"
        "albMouse=Mouse\n"
        "qvTweakNoRun=Remove Run from the Start menu\n";

    EXPECT_EQ(fn.ReadLangStr("Ostrelle.lng", "Captions", "qvTweakNoRun"), "Remove Run from the Start menu")
        << "a later definition wins";
    EXPECT_EQ(fn.ReadLangStr("Ostrelle.lng", "Captions", "albMouse"), "Mouse") << "repeated sections merge";
    EXPECT_EQ(fn.ReadLangStr("Ostrelle.lng", "Captions", "Current user only"), "Current user only");
    EXPECT_EQ(fn.ReadLangStr("Ostrelle.lng", "Captions", "Formula"), "a=b");
    EXPECT_EQ(fn.ReadLangStr("Ostrelle.lng", "Captions", "Lines"), "First\r\nSecond\\Third\\t");
    EXPECT_EQ(fn.ReadLangStr("Ostrelle.lng", "Tips", "qvTweakNoRun"), "Tip text");

    // Gaps show as markers: unknown key, key in another case, unknown section, missing file.
    EXPECT_EQ(fn.ReadLangStr("Ostrelle.lng", "Captions", "qvtweaknorun"), "[?Captions/qvtweaknorun]");
    EXPECT_EQ(fn.ReadLangStr("Ostrelle.lng", "captions", "albMouse"), "[?captions/albMouse]");
    EXPECT_EQ(fn.ReadLangStr("Ostrelle.lng", "Captions", "stray"), "[?Captions/stray]");
    EXPECT_EQ(fn.ReadLangStr("Ostrelle.lng", "UserMode", "ChangeSure"), "[?UserMode/ChangeSure]");
    EXPECT_EQ(fn.ReadLangStr("Quorvane_Main.lng", "Quorvane Utils", "Window"), "[?Quorvane Utils/Window]");
}

TEST_F(FunctionsTest, LanguageFilesAreReadOncePerLanguage) {
    files.files[lang("English", "Quorvane_Main.lng")] = "[Quorvane Utils]\nWindow=Window appearance\n";
    files.files[lang("Russian", "Quorvane_Main.lng")] = "[Quorvane Utils]\nWindow=\xD0\x9E\xD0\xBA\xD0\xBD\xD0\xB0\n";
    EXPECT_EQ(fn.ReadLangStr("Quorvane_Main.lng", "Quorvane Utils", "Window"), "Window appearance");

    files.files[lang("English", "Quorvane_Main.lng")] = "[Quorvane Utils]\nWindow=changed on disk\n";
    EXPECT_EQ(fn.ReadLangStr("Quorvane_Main.lng", "Quorvane Utils", "Window"), "Window appearance");

    fn.setLangName("Russian");
    EXPECT_EQ(fn.ReadLangStr("Quorvane_Main.lng", "Quorvane Utils", "Window"), "\xD0\x9E\xD0\xBA\xD0\xBD\xD0\xB0");
    fn.setLangName("");
    EXPECT_EQ(fn.langName(), "English");
    EXPECT_EQ(fn.ReadLangStr("Quorvane_Main.lng", "Quorvane Utils", "Window"), "changed on disk");
}

// The language name comes from the settings: only a plain folder name below lang\ is a language,
// and a file the language lacks comes from the English folder rather than showing gaps.
TEST_F(FunctionsTest, LanguageNameIsAFolderNameAndEnglishFillsMissingFiles) {
    files.files[lang("English", "Quorvane_Main.lng")] = "[Quorvane Utils]\nWindow=Window appearance\n";
    for (const char* name : {"..", ".", "..\\..", "C:\\Temp", "a/b", "\\\\server\\share"}) {
        fn.setLangName(name);
        EXPECT_EQ(fn.langName(), "English") << name;
        EXPECT_EQ(fn.ReadLangStr("Quorvane_Main.lng", "Quorvane Utils", "Window"), "Window appearance") << name;
    }
    fn.setLangName("German");  // no folder of its own
    EXPECT_EQ(fn.langName(), "German");
    EXPECT_EQ(fn.ReadLangStr("Quorvane_Main.lng", "Quorvane Utils", "Window"), "Window appearance");
    files.files[lang("Russian", "Quorvane_Main.lng")] = "[Quorvane Utils]\n";
    fn.setLangName("Russian");  // a file of its own, without the key: a gap, not English
    EXPECT_EQ(fn.ReadLangStr("Quorvane_Main.lng", "Quorvane Utils", "Window"), "[?Quorvane Utils/Window]");
}

TEST_F(FunctionsTest, Utf16LanguageFile) {
    const std::u16string text = u"[Common]\r\nApply=\u041F\u0440\u0438\u043C\u0435\u043D\u0438\u0442\u044C\r\n";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    files.files[lang("English", "Quorvane_Common.lng")] = bytes;
    EXPECT_EQ(fn.ReadLangStr("Quorvane_Common.lng", "Common", "Apply"),
              "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB8\xD1\x82\xD1\x8C");
}

TEST_F(FunctionsTest, ProgramParameters) {
    EXPECT_EQ(fn.GetProgParam("web"), "");
    EXPECT_EQ(fn.GetProgParam("webindex"), "");
    EXPECT_EQ(fn.GetProgParam("theme"), "Default");

    Functions withFile{files, system, shell, listView, system.folder};
    files.files[system.folder + "Quorvane.params"] =
        "# Quorvane\r\n[Params]\r\n Web = http://example.invalid/qv \r\ntheme=Blue\r\n; webindex=ignored\r\n";
    EXPECT_EQ(withFile.GetProgParam("web"), "http://example.invalid/qv");
    EXPECT_EQ(withFile.GetProgParam("theme"), "Blue");
    EXPECT_EQ(withFile.GetProgParam("webindex"), "");
    EXPECT_EQ(withFile.GetProgParam("other"), "");
}

TEST_F(FunctionsTest, EditionFollowsWindowsVersion) {
    struct Case {
        int major, minor;
        int32_t edition;
        const char *tag, *shortName;
    } cases[] = {
        {5, 1, 1, "XP", "xp"},     {5, 2, 1, "XP", "xp"}, {6, 0, 2, "Vister", "vista"}, {6, 1, 3, "7", "7"},
        {6, 2, 4, "8", "8"},       {6, 3, 4, "8", "8"},   {10, 0, 4, "8", "8"},
    };
    for (const auto& c : cases) {
        system.version.major = c.major;
        system.version.minor = c.minor;
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        const int32_t edition = fn.GetQVVerInfo(1);
        EXPECT_EQ(edition, c.edition);
        EXPECT_EQ(fn.GetCapInfo(edition, 2), c.tag);
        EXPECT_EQ(fn.GetCapInfo(edition, 1), c.shortName);
    }
    EXPECT_EQ(fn.GetCapInfo(0, 2), "");
    EXPECT_EQ(fn.GetCapInfo(3, 3), "");
}

TEST_F(FunctionsTest, Colours) {
    EXPECT_EQ(Functions::RGBToColor(0, 102, 204), 0xCC6600u);
    uint8_t r = 0, g = 0, b = 0;
    Functions::ColorToRGB(0xCC6600u, r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 102);
    EXPECT_EQ(b, 204);

    EXPECT_EQ(Functions::ReadRBG("190,190,190"), Functions::RGBToColor(190, 190, 190));
    EXPECT_EQ(Functions::ReadRBG(" 52, 66 ,92"), Functions::RGBToColor(52, 66, 92));
    EXPECT_EQ(Functions::ReadRBG("300,-5,x"), Functions::RGBToColor(255, 0, 0));
    EXPECT_EQ(Functions::ReadRBG("1,2"), Functions::RGBToColor(1, 2, 0));
    EXPECT_EQ(Functions::ReadRBG(""), 0u);
}

TEST_F(FunctionsTest, SearchString) {
    struct Case {
        const char *needle, *haystack;
        int option;
        int32_t pos;
    } cases[] = {
        {"explorer.exe", "C:\\Windows\\explorer.exe", 1, 12},
        {"explorer.exe", "C:\\WINDOWS\\Explorer.EXE", 1, 12},
        {"explorer.exe", "C:\\WINDOWS\\Explorer.EXE", 0, 0},
        {"explorer.exe", "C:\\Windows\\notepad.exe", 1, 0},
        {"", "abc", 1, 0},
        {"abc", "", 1, 0},
        {"b", "\xC3\xA4\xC3\xA4" "b", 1, 3},  // positions count characters, not bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(Functions::SearchString(c.needle, c.haystack, c.option), c.pos) << c.needle << " in " << c.haystack;
}

TEST_F(FunctionsTest, ThemePaths) {
    const std::string theme = system.folder + "Themes\\Blue\\";
    EXPECT_EQ(fn.ThemePathConvert("left.png", "Blue"), theme + "left.png");
    EXPECT_EQ(fn.ThemePathConvert("img/left.png", "Blue"), theme + "img\\left.png");
    EXPECT_EQ(fn.ThemePathConvert(".\\left.png", "Blue"), theme + "left.png");
    EXPECT_EQ(fn.ThemePathConvert("\\left.png", "Blue"), theme + "left.png");
    EXPECT_EQ(fn.ThemePathConvert("D:\\Pictures\\left.png", "Blue"), "D:\\Pictures\\left.png");
    EXPECT_EQ(fn.ThemePathConvert("\\\\server\\share\\left.png", "Blue"), "\\\\server\\share\\left.png");
    EXPECT_EQ(fn.ThemePathConvert("", "Blue"), "");
}

TEST_F(FunctionsTest, SystemFacts) {
    fn.ViewHelp("UtilHardware");
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].what, "ShellExecute:open");
    EXPECT_EQ(shell.calls[0].text, system.folder + "help\\UtilHardware.html");

    EXPECT_EQ(fn.GetDesktopListViewHandle(), listView.hwnd);

    // IsWOW64 means a 32-bit process on 64-bit Windows; a 64-bit process answers false.
    system.wow64 = false;
    system.win64 = true;
    EXPECT_FALSE(fn.IsWOW64());
    system.wow64 = true;
    EXPECT_TRUE(fn.IsWOW64());

    EXPECT_EQ(fn.GetUserName(), system.user);

    files.files["C:\\pic.jpg"] = std::string(300000, 'x');
    EXPECT_EQ(fn.GetFileSize("C:\\pic.jpg"), 300000);
    EXPECT_EQ(fn.GetFileSize("C:\\none.jpg"), -1);
}

}  // namespace
}  // namespace ost::shell
