// The icon, wallpaper and colour actions of the main window, and the folder
// browse button of the taskbar Explorer group.
//
// Most actions only change what the window shows and mark a tweak identifier
// (setting IsChangeQV); the apply pass of the code tweaks writes the result
// from the window's controls and its CodeTweakState:
//   48   shortcut-arrow icon chosen or restored (arrowIconFile/Index/Chosen;
//        a disabled btShortcutArrowRestore means "remove the custom arrow")
//   76   wallpaper chosen or restored (DesktopWallpaperTemp, wallpaperChosen;
//        a disabled btRestoreDesktopBackground means "remove the policy")
//   103  selection colour chosen (the colour of shapeColorForRect)
//   105  selection colour restored
//   157, 158  the Windows features and UAC settings windows were opened (no
//        registry work; the identifiers only reach the next usage report)
// Emptying the icon cache and restoring the selection colour act at once.
//
// Pickers start in the folder of the file last chosen in them, kept in the
// settings values "InitialDir..."; a folder that cannot be stored is ignored.
#pragma once

#include <optional>
#include <string>

#include "form/component.h"

namespace ost::platform {
class System;
}
namespace ost::shell {
class TfmTweaks;
}

namespace ost::shell::actions {

// Default selection-rectangle colour, "0 102 204" in the registry.
constexpr form::Color kDefaultRectColor = form::rgb(0, 102, 204);
// Default shortcut arrow: this icon of imageres.dll in the system folder.
constexpr int kDefaultArrowIconIndex = 154;
// Command of the desktop window that makes it reload (the fallback refresh).
constexpr unsigned kProgmanRefreshCommand = 41061;

// The open dialogs' filters, with the language's word for "images".
std::string toolbarBackgroundFilter(const std::string& images);
std::string wallpaperFilter(const std::string& images);

// A program of the system folder by full path: on 64-bit Windows, where this
// 32-bit process sees the 32-bit folder, the native one through
// <Windows folder>\Sysnative; never a bare name left to the search path.
std::string systemProgramPath(platform::System& system, bool isWow64, const std::string& program);

// The folder a picker starts in: the settings value `name` ("InitialDir..."),
// or `fallback` when it is missing or cannot be read.
std::string initialDir(shell::TfmTweaks& w, const char* name, const std::string& fallback);
// Stores the folder of the chosen file in the settings value `name`.
void rememberFolder(shell::TfmTweaks& w, const char* name, const std::string& chosenFile);

// "Shell Icon Size" read as a number; nullopt when it is not one.
std::optional<int> parseIconSize(const std::string& text);

void imgShortcutArrowClick(shell::TfmTweaks& w);
void btShortcutArrowRestoreClick(shell::TfmTweaks& w);
void btEmptyIconCacheClick(shell::TfmTweaks& w);
void btExplorerToolbarBackgroundClick(shell::TfmTweaks& w);
void linkChangeDesktopBackgroundClick(shell::TfmTweaks& w);
void btRestoreDesktopBackgroundClick(shell::TfmTweaks& w);
void btChangeColorForRectClick(shell::TfmTweaks& w);
void linkRestoreRectangleColorClick(shell::TfmTweaks& w);
// Selects the list's next picture (the first after the last) and runs the
// list's change handler as a user's choice would.
void stepPicture(shell::TfmTweaks& w, const std::string& comboName);
void linkSystemComponentsClick(shell::TfmTweaks& w);
void linkUACClick(shell::TfmTweaks& w);
void btTaskbarExplorerBrowseForFolderClick(shell::TfmTweaks& w);

}  // namespace ost::shell::actions
