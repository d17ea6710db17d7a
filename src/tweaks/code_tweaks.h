// The code tweaks: identifiers whose work is a small function rather than one
// catalogue row. Each block registers its identifiers in the dispatch table;
// the work reads and writes through the pass's shared registry object
// (PassContext::Reg) and the host below, never through the main window itself,
// so the engine does not depend on the window layer.
//
// Failure style: a step the rules call guarded catches its own failure and
// goes on; anything else throws, and the dispatcher records the failure for
// the identifier (the apply sequence then reports it and keeps it pending).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form/form.h"
#include "platform/platform.h"
#include "registry/registry.h"
#include "tweaks/tweak_dispatcher.h"

namespace ost::tweaks {

// State that the user's actions (pickers, restore buttons, typing) prepare for
// the apply pass, and that the read pass leaves for change tracking. Lives on
// the main window.
struct CodeTweakState {
    // Wallpaper (76): the picture chosen with the wallpaper action since start.
    std::string DesktopWallpaperTemp;
    bool wallpaperChosen = false;
    // Shortcut arrow (48): the icon chosen in this run with the change-icon dialog.
    std::string arrowIconFile;
    int arrowIconIndex = 0;
    bool arrowIconChosen = false;
    // Whether btShortcutArrowRestore was visible after the last read of 48.
    bool is_arrow_icon_restore_button_showed_before = false;
    // Logon background (12): the converted picture chosen in this run, null when none.
    std::shared_ptr<const std::vector<uint8_t>> logonPicture;
    // Automatic logon (150): whether the user typed a password in this run (only
    // then does apply store one), and whether one is stored (clear or protected).
    bool passwordTyped = false;
    bool passwordStored = false;
};

// What the code tweaks need from the window around them.
struct CodeTweakHost {
    CodeTweakHost(form::Form& f, platform::Platform& p, CodeTweakState& s) : form(f), platform(p), state(s) {}
    form::Form& form;
    platform::Platform& platform;
    CodeTweakState& state;
    // The settings key's registry object (kept open on \Software\Quorvane).
    std::function<reg::Registry&()> QVReg;
    std::function<std::string()> OSTag;        // "XP", "Vister", "7", "8"
    std::function<std::string()> LanguageTag;  // "Rus" or "Eng"
    std::function<uintptr_t()> GetDesktopListViewHandle;
    std::function<bool()> IsWOW64;
    std::function<std::string()> GetUserName;
    std::function<bool()> IsAppInRun;
    std::function<void(bool isAdd, const std::string& param)> DoAppToRun;
    std::function<void(bool enabled)> ChangeStatusOfXXScrollLinesRateSelect;

    form::Component& c(const std::string& name) const { return form.get(name); }
};

// Numeric values with an up-down: 19, 62, 63, 95, 115-117, 126, 127, 130, 132, 160, 162, 166, 167, 173, 198.
void registerNumericTweaks(DispatchTable& table, CodeTweakHost& host);
// Choice lists: 54, 73, 92, 93, 96, 100, 114, 129, 156, 257.
void registerListTweaks(DispatchTable& table, CodeTweakHost& host);
// Text entries: 149, 150, 187, 197, 244.
void registerTextTweaks(DispatchTable& table, CodeTweakHost& host);
// Shell objects, pictures and colours: 12, 16, 21, 48, 75, 76, 77, 103.
void registerShellTweaks(DispatchTable& table, CodeTweakHost& host);
// Automatic logon: 150 (the password goes to the system's protected store, never to the registry).
void registerAutoLogonTweak(DispatchTable& table, CodeTweakHost& host);

}  // namespace ost::tweaks
