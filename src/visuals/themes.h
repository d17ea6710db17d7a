// The theme file: "Theme.ini" in <program folder>Themes\<theme name>\, an INI
// file whose keys all live in the section "Tweaks". Colours are "r,g,b" (read
// by the helper library's ReadRBG, handed in), flags whole numbers (0 false,
// any other number true; a value that is no number keeps the default), texts
// as written. A missing file, section or key keeps the default of the table
// below.
//
// Paths stay inside the program's "Themes" folder: a theme name must be one
// plain folder name (no "\" or "/", no ":", not "." or ".."), and the left
// strip's tile must be a relative path without ".." parts. Anything else is
// refused and the built-in look is used.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ost::visuals {

using Colour = uint32_t;  // 0x00BBGGRR

constexpr Colour colourOf(int r, int g, int b) { return static_cast<Colour>(r | (g << 8) | (b << 16)); }

struct ThemeSettings {
    bool AeroEnabled = true;
    Colour BorderVerticalColorPen = colourOf(190, 190, 190);
    bool ShowMainMenu = true;
    Colour WndColor = colourOf(240, 240, 240);
    bool ImageLeftShow = false;
    std::string ImageLeftPath;
    Colour TipTweakCaptionColor = colourOf(52, 66, 92);
    bool TextTipBackShow = false;
    Colour TextTipBackColorBrush = colourOf(255, 255, 255);
    Colour TextTipBackColorPen = colourOf(255, 255, 255);
    std::string TextTipBackPenType = "0";
    bool BorderBottomShow = false;
    Colour BorderBottomColorBrush = colourOf(255, 255, 255);
    Colour BorderBottomColorPen = colourOf(255, 255, 255);
};

// Outline styles of the theme's shapes.
enum class PenStyle { Solid = 0, Dotted = 1, Dashed = 2 };

// "0" solid, "1" dotted, "2" dashed; any other text leaves `designed`.
PenStyle penStyleOf(const std::string& penType, PenStyle designed);

// The settings of a theme file's text (UTF-8, with or without BOM; CR LF, LF or
// CR lines). Section and key names match without regard to ASCII case, the
// first of a name counts, blanks around names and values are dropped, and a
// value in matching quotes reads without them, as the profile routines read.
ThemeSettings parseThemeFile(const std::string& text, const std::function<Colour(const std::string&)>& readRBG);

// True for a theme name that names one folder inside "Themes".
bool isSafeThemeName(const std::string& name);
// "<programFolder>Themes\<name>\Theme.ini", or nullopt for a refused name.
std::optional<std::string> themeFilePath(const std::string& programFolder, const std::string& name);
// True for a tile path that stays inside the theme's folder (relative, no "..").
bool isSafeThemeRelativePath(const std::string& path);

}  // namespace ost::visuals
