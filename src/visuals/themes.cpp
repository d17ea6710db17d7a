#include "visuals/themes.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace ost::visuals {

namespace {

std::string trim(std::string s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.back())) s.pop_back();
    size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    return s.substr(i);
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The keys of section "Tweaks", lower-cased names -> values.
std::map<std::string, std::string> tweaksSection(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::string_view t(text);
    if (t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
    enum { Before, Inside, After } where = Before;
    while (!t.empty()) {
        const size_t end = t.find_first_of("\r\n");
        std::string line = trim(std::string(t.substr(0, end)));
        if (end == std::string_view::npos) {
            t = {};
        } else {
            t.remove_prefix(end + (t.substr(end, 2) == "\r\n" ? 2 : 1));
        }
        if (!line.empty() && line.front() == '[' && line.find(']') != std::string::npos) {
            const std::string name = lower(trim(line.substr(1, line.rfind(']') - 1)));
            if (where == Inside) where = After;
            if (where == Before && name == "tweaks") where = Inside;
            continue;
        }
        if (where != Inside) continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string value = trim(line.substr(eq + 1));
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        keys.emplace(lower(trim(line.substr(0, eq))), value);
    }
    return keys;
}

}  // namespace

PenStyle penStyleOf(const std::string& penType, PenStyle designed) {
    if (penType == "0") return PenStyle::Solid;
    if (penType == "1") return PenStyle::Dotted;
    if (penType == "2") return PenStyle::Dashed;
    return designed;
}

ThemeSettings parseThemeFile(const std::string& text, const std::function<Colour(const std::string&)>& readRBG) {
    ThemeSettings s;
    const auto keys = tweaksSection(text);
    auto found = [&](const char* key) -> const std::string* {
        auto it = keys.find(lower(key));
        return it == keys.end() ? nullptr : &it->second;
    };
    auto flag = [&](const char* key, bool& v) {
        const std::string* t = found(key);
        if (t == nullptr) return;
        long long n = 0;
        const char* b = t->data();
        if (b != t->data() + t->size() && *b == '+') ++b;
        const auto [p, ec] = std::from_chars(b, t->data() + t->size(), n);
        if (ec == std::errc() && p == t->data() + t->size() && b != p) v = n != 0;
    };
    auto colour = [&](const char* key, Colour& v) {
        if (const std::string* t = found(key)) v = readRBG(*t);
    };
    auto textOf = [&](const char* key, std::string& v) {
        if (const std::string* t = found(key)) v = *t;
    };
    flag("AeroEnabled", s.AeroEnabled);
    colour("BorderVerticalColorPen", s.BorderVerticalColorPen);
    flag("ShowMainMenu", s.ShowMainMenu);
    colour("WndColor", s.WndColor);
    flag("ImageLeftShow", s.ImageLeftShow);
    textOf("ImageLeftPath", s.ImageLeftPath);
    colour("TipTweakCaptionColor", s.TipTweakCaptionColor);
    flag("TextTipBackShow", s.TextTipBackShow);
    colour("TextTipBackColorBrush", s.TextTipBackColorBrush);
    colour("TextTipBackColorPen", s.TextTipBackColorPen);
    textOf("TextTipBackPenType", s.TextTipBackPenType);
    flag("BorderBottomShow", s.BorderBottomShow);
    colour("BorderBottomColorBrush", s.BorderBottomColorBrush);
    colour("BorderBottomColorPen", s.BorderBottomColorPen);
    return s;
}

bool isSafeThemeName(const std::string& name) {
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos) return false;
    if (std::all_of(name.begin(), name.end(), [](char c) { return c == '.' || c == ' '; })) return false;
    return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::optional<std::string> themeFilePath(const std::string& programFolder, const std::string& name) {
    if (!isSafeThemeName(name)) return std::nullopt;
    return programFolder + "Themes\\" + name + "\\Theme.ini";
}

bool isSafeThemeRelativePath(const std::string& path) {
    if (path.empty() || path.find(':') != std::string::npos) return false;
    std::string p = path;
    std::replace(p.begin(), p.end(), '/', '\\');
    if (p.rfind("\\\\", 0) == 0) return false;  // a "\\server\share" path
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('\\', start);
        if (end == std::string::npos) end = p.size();
        const std::string part = trim(p.substr(start, end - start));
        if (!part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c == '.'; }) && part != ".")
            return false;  // "..", and "..." which some systems read as ".."
        start = end + 1;
    }
    return true;
}

}  // namespace ost::visuals
