#include "shell/functions.h"

#include <algorithm>

#include "base/utf.h"

namespace ost::shell {

namespace {

constexpr const char* kDefaultLanguage = "English";
constexpr const char* kParamsFile = "Quorvane.params";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::string trimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && isBlank(s[b])) ++b;
    return std::string(s.substr(b));
}

// Text of a file as UTF-8: strips a UTF-8 BOM, converts UTF-16LE with its BOM.
std::string decodeText(const std::string& bytes) {
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        return bytes.substr(3);
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xFE)
        return utf16BytesToUtf8(std::string_view(bytes).substr(2));
    return bytes;
}

// Splits into lines on LF, dropping a CR before it.
template <typename F>
void forEachLine(const std::string& text, F&& f) {
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) nl = text.size();
        std::string_view line(text.data() + pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        f(line);
        pos = nl + 1;
    }
}

std::string unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            if (s[i + 1] == 'n') {
                out += "\r\n";
                ++i;
                continue;
            }
            if (s[i + 1] == '\\') {
                out += '\\';
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

char16_t foldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

std::map<std::string, std::map<std::string, std::string>> parseLangFile(const std::string& bytes) {
    std::map<std::string, std::map<std::string, std::string>> out;
    std::map<std::string, std::string>* section = nullptr;  // keys before the first section are dropped
    forEachLine(decodeText(bytes), [&](std::string_view raw) {
        const std::string line = trim(raw);
        if (line.empty() || line.front() == ';') return;
        if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
            section = &out[trim(std::string_view(line).substr(1, line.size() - 2))];
            return;
        }
        const size_t eq = raw.find('=');
        if (eq == std::string_view::npos || section == nullptr) return;
        std::string key = trim(raw.substr(0, eq));
        if (key.empty()) return;
        (*section)[key] = unescape(trimLeft(raw.substr(eq + 1)));
    });
    return out;
}

Functions::Functions(platform::Files& files, platform::System& system, platform::Shell& shell,
                     platform::DesktopListView& desktop, std::string programFolder, std::string langName)
    : files_(files), system_(system), shell_(shell), desktop_(desktop), programFolder_(std::move(programFolder)) {
    if (!programFolder_.empty() && programFolder_.back() != '\\' && programFolder_.back() != '/')
        programFolder_ += '\\';
    setLangName(langName);
}

// The language name is a folder name under lang\; anything that could lead
// elsewhere (a separator, a drive, "." or "..") is not a language.
static bool plainFolderName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("\\/:") == std::string::npos;
}

void Functions::setLangName(const std::string& langName) {
    const std::string name = plainFolderName(langName) ? langName : std::string(kDefaultLanguage);
    if (name == langName_) return;
    langName_ = name;
    langFiles_.clear();
}

std::string Functions::langFolder() const { return programFolder_ + "lang\\" + langName_ + "\\"; }

const Functions::LangFile& Functions::langFile(const std::string& file) {
    auto it = langFiles_.find(file);
    if (it != langFiles_.end()) return it->second;
    LangFile parsed;
    auto bytes = files_.read(langFolder() + file);
    // A language without this file (another module's language, a partial
    // installation) shows the English texts rather than a window of gaps.
    if (!bytes && langName_ != kDefaultLanguage)
        bytes = files_.read(programFolder_ + "lang\\" + kDefaultLanguage + "\\" + file);
    if (bytes) parsed = parseLangFile(*bytes);
    return langFiles_.emplace(file, std::move(parsed)).first->second;
}

std::string Functions::ReadLangStr(const std::string& file, const std::string& section, const std::string& key) {
    const LangFile& f = langFile(file);
    if (auto s = f.find(section); s != f.end())
        if (auto k = s->second.find(key); k != s->second.end()) return k->second;
    return "[?" + section + "/" + key + "]";
}

std::string Functions::GetProgParam(const std::string& name) {
    if (!params_) {
        params_.emplace();
        if (auto bytes = files_.read(programFolder_ + kParamsFile)) {
            forEachLine(decodeText(*bytes), [&](std::string_view raw) {
                const std::string line = trim(raw);
                if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[') return;
                const size_t eq = line.find('=');
                if (eq == std::string::npos) return;
                const std::string n = asciiLower(trim(std::string_view(line).substr(0, eq)));
                if (!n.empty()) (*params_)[n] = trim(std::string_view(line).substr(eq + 1));
            });
        }
    }
    const std::string n = asciiLower(name);
    if (auto it = params_->find(n); it != params_->end()) return it->second;
    if (n == "theme") return "Default";
    return "";
}

int32_t Functions::editionFor(const platform::OsVersion& v) {
    if (v.major < 6) return 1;
    if (v.major == 6 && v.minor == 0) return 2;
    if (v.major == 6 && v.minor == 1) return 3;
    return 4;
}

int32_t Functions::GetQVVerInfo(int32_t what) { return what == 1 ? editionFor(system_.osVersion()) : 0; }

std::string Functions::GetCapInfo(int32_t edition, int32_t kind) {
    static const char* const kTags[] = {"XP", "Vister", "7", "8"};
    static const char* const kShort[] = {"xp", "vista", "7", "8"};
    if (edition < 1 || edition > 4) return "";
    if (kind == 2) return kTags[edition - 1];
    if (kind == 1) return kShort[edition - 1];
    return "";
}

void Functions::ViewHelp(const std::string& topic) {
    shell_.execute("open", programFolder_ + "help\\" + topic + ".html", "");
}

uintptr_t Functions::GetDesktopListViewHandle() { return desktop_.handle(); }

bool Functions::IsWOW64() { return system_.isWow64(); }

std::string Functions::GetUserName() { return system_.userName(); }

uint32_t Functions::RGBToColor(int red, int green, int blue) {
    auto b = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    return b(red) | (b(green) << 8) | (b(blue) << 16);
}

void Functions::ColorToRGB(uint32_t color, uint8_t& red, uint8_t& green, uint8_t& blue) {
    red = static_cast<uint8_t>(color & 0xFF);
    green = static_cast<uint8_t>((color >> 8) & 0xFF);
    blue = static_cast<uint8_t>((color >> 16) & 0xFF);
}

uint32_t Functions::ReadRBG(const std::string& text) {
    int parts[3] = {0, 0, 0};
    size_t pos = 0;
    for (int i = 0; i < 3 && pos <= text.size(); ++i) {
        size_t comma = text.find(',', pos);
        if (comma == std::string::npos) comma = text.size();
        if (auto v = parseInt32(std::string_view(text).substr(pos, comma - pos))) parts[i] = *v;
        pos = comma + 1;
    }
    return RGBToColor(parts[0], parts[1], parts[2]);
}

std::string Functions::ThemePathConvert(const std::string& path, const std::string& themeName) {
    if (path.empty()) return "";
    std::string p = path;
    std::replace(p.begin(), p.end(), '/', '\\');
    const bool drive = p.size() >= 2 && p[1] == ':' &&
                       ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
    if (drive || p.rfind("\\\\", 0) == 0) return p;
    if (p.rfind(".\\", 0) == 0) p.erase(0, 2);
    while (!p.empty() && p.front() == '\\') p.erase(0, 1);
    return programFolder_ + "Themes\\" + themeName + "\\" + p;
}

int32_t Functions::SearchString(const std::string& needle, const std::string& haystack, int32_t option) {
    std::u16string n = utf8ToUtf16(needle), h = utf8ToUtf16(haystack);
    if (n.empty() || n.size() > h.size()) return 0;
    if (option == 1) {
        std::transform(n.begin(), n.end(), n.begin(), foldAscii);
        std::transform(h.begin(), h.end(), h.begin(), foldAscii);
    }
    const size_t at = h.find(n);
    return at == std::u16string::npos ? 0 : static_cast<int32_t>(at + 1);
}

long long Functions::GetFileSize(const std::string& path) { return files_.size(path); }

}  // namespace ost::shell
