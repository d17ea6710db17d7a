// The suite helper library: language texts, program parameters, the edition
// and its OS tag, help, the desktop list view, colours and a few small helpers.
// Our own implementation, in the portable core; it reaches the system only
// through the platform objects handed to the constructor.
//
// Language texts (ReadLangStr)
//   Files live in <program folder>lang\<language>\<file>, in the format of
//   docs/language-files.md. The language is a plain folder name; a name with a
//   path separator, a drive or "." / ".." counts as "English". A file the
//   language lacks is read from the English folder instead. Each file is read once per language and kept; a
//   file that cannot be read is remembered as empty. Section names and keys
//   compare exactly, case included (a control's name is its key, and names
//   are exact). "\n" in a text becomes CR LF, the line break of captions and
//   of the tip mark-up; "\\" becomes one backslash. A text that no file
//   defines reads as "[?section/key]". UTF-8 with or without BOM; a file
//   saved as UTF-16LE with its BOM is read too.
//
// Program parameters (GetProgParam)
//   The file "Quorvane.params" beside the program: lines "name=value", names
//   without regard to ASCII case, both sides trimmed of blanks, lines starting
//   with ";" or "#" and "[...]" lines ignored, a later line wins. Absent file
//   or name: "web" and "webindex" are empty (no server is contacted and no
//   page is opened by default), "theme" is "Default"; any other name is empty.
//
// Edition (GetQVVerInfo, GetCapInfo)
//   The edition follows the running Windows version:
//     number  Windows                      OS tag (kind 2)  short name (kind 1)
//     1       XP, Server 2003 (5.x)        "XP"             "xp"
//     2       Vista (6.0)                  "Vister"         "vista"
//     3       7 (6.1)                      "7"              "7"
//     4       8 and later (6.2+, 10.x)     "8"              "8"
//   Versions below 5 count as XP. Another edition number or kind gives "".
//
// Other choices
//   IsWOW64        true for a 32-bit process on 64-bit Windows: the callers add
//                  the 64-bit registry flag and use "Sysnative", both of which
//                  only make sense there; a 64-bit build answers false.
//   ViewHelp       opens <program folder>help\<topic>.html with the shell.
//   Colours        the window framework's colour value: red in the low byte,
//                  then green, then blue (0x00BBGGRR).
//   ReadRBG        "r,g,b"; blanks around the numbers are allowed; a part that
//                  is missing or not a number counts as 0, numbers are clamped
//                  to 0..255.
//   ThemePathConvert  a relative path is taken inside
//                  <program folder>Themes\<theme name>\ ("/" becomes "\",
//                  a leading ".\" or "\" is dropped); an absolute path (drive
//                  letter or "\\" share) is returned as it is; an empty path
//                  stays empty.
//   SearchString   1-based position (in UTF-16 units, as the framework's
//                  strings count) of the first match, 0 when absent or when
//                  the text to find is empty. Option 1 ignores ASCII case
//                  (its caller looks for "explorer.exe" in file paths, which
//                  Windows spells in any case); any other option compares
//                  exactly.
//   GetFileSize    size in bytes, -1 when the file is absent.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/shell.h"
#include "platform/system.h"

namespace ost::shell {

class Functions {
public:
    Functions(platform::Files& files, platform::System& system, platform::Shell& shell,
              platform::DesktopListView& desktop, std::string programFolder, std::string langName = "English");

    // The language whose files ReadLangStr reads; empty means "English".
    // Changing it drops the texts read so far.
    void setLangName(const std::string& langName);
    const std::string& langName() const { return langName_; }
    const std::string& programFolder() const { return programFolder_; }
    // Folder of the language files of the current language, ending with "\".
    std::string langFolder() const;

    std::string ReadLangStr(const std::string& file, const std::string& section, const std::string& key);
    std::string GetProgParam(const std::string& name);
    int32_t GetQVVerInfo(int32_t what);
    std::string GetCapInfo(int32_t edition, int32_t kind);
    void ViewHelp(const std::string& topic);
    uintptr_t GetDesktopListViewHandle();
    bool IsWOW64();
    std::string GetUserName();
    static uint32_t RGBToColor(int red, int green, int blue);
    static void ColorToRGB(uint32_t color, uint8_t& red, uint8_t& green, uint8_t& blue);
    static uint32_t ReadRBG(const std::string& text);
    std::string ThemePathConvert(const std::string& path, const std::string& themeName);
    static int32_t SearchString(const std::string& needle, const std::string& haystack, int32_t option);
    long long GetFileSize(const std::string& path);

    // Edition number for a Windows version (the table above).
    static int32_t editionFor(const platform::OsVersion& v);

private:
    using Section = std::map<std::string, std::string>;
    using LangFile = std::map<std::string, Section>;
    const LangFile& langFile(const std::string& file);

    platform::Files& files_;
    platform::System& system_;
    platform::Shell& shell_;
    platform::DesktopListView& desktop_;
    std::string programFolder_;
    std::string langName_;
    std::map<std::string, LangFile> langFiles_;
    std::optional<std::map<std::string, std::string>> params_;  // lower-cased names
};

// Parses one language file (the text of docs/language-files.md). Exposed for tests and tools.
std::map<std::string, std::map<std::string, std::string>> parseLangFile(const std::string& bytes);

}  // namespace ost::shell
