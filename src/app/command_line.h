// The command line and the section table.
//
// Each argument is examined on its own against six keys, in this order:
// "/section=", "-section=", "/OptimizTip=", "-OptimizTip=",
// "/DesktopViewUpdate=", "-DesktopViewUpdate=". A key counts when it occurs
// in the argument exactly as written (case-sensitive search); then every
// occurrence of it, in any case, is removed from the argument and the rest must
// be a whole number (parseInt32). A rest that is not leaves the target as it
// was. Later arguments win; one argument may try several keys.
//
// Beside them, the switches of unattended runs (parseUnattended). They are read
// from the same arguments but by a rule of their own, so they never change what
// the six keys give: a switch is a whole argument that begins with "/" or "-"
// and the switch's name in any letter case; a file switch carries its file after
// "=" (the shell has taken off the quotes around a name with spaces).
//   /save=FILE        save a snapshot of this machine, no window
//   /load=FILE        load a snapshot into this machine, no window
//   /export-reg=FILE  with /load: write what the load would change as a .reg file instead
//   /export-gpp=FILE  Group Policy Preferences Registry.xml files (FILE.Machine.xml, FILE.User.xml)
//                     of what /load would change, or without /load of this machine's whole state
//   /export-intune=FILE  the same as Intune remediation scripts (FILE.Machine.Detect.ps1 and so on)
//   /log=FILE         one line per failure and a result line
//   /quiet            no message box at all
//   /force            with /quiet: a load that would ask first goes on; with /undo:
//                     values changed since the apply are put back too, without asking
//   /undo             undo the last apply recorded in the undo journal, no window
//   /check            write the applied tweaks changed since to the log, no window
//   /?                the list of switches in a message box
// Any other argument that begins with "/" or "-" is an unknown switch (a
// misspelt one, "/laod=FILE", "/quietly"): the run does nothing but name it and
// end with the usage exit code. Known beside the above: an argument holding one
// of the six keys (their own rule decides what it gives), "/restore" and the
// elevated copy's marker. Arguments without "/" or "-" are left alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ost::app {

struct CommandLine {
    int32_t section = 0;      // "/section="
    int32_t highlight = 0;    // "/OptimizTip=" (tweak to highlight at start)
    int32_t desktopView = 0;  // "/DesktopViewUpdate="; non-zero selects the desktop-view run
};

// args: the arguments without the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

struct UnattendedSwitches {
    std::string save, load, exportReg, log;  // file names; empty when the switch is not given
    std::string exportGpp, exportIntune;     // the base name of the export's files
    bool quiet = false, force = false, help = false, undo = false, check = false;
    // Switches that cannot be used as given ("/save=" without a file, "/log" without "="), as written.
    std::vector<std::string> malformed;
    // Switches the program does not know, as written.
    std::vector<std::string> unknown;
    // Whether the run works without a window (a snapshot is saved, loaded or
    // exported, the last apply undone or the applied tweaks checked).
    bool any() const {
        return !save.empty() || !load.empty() || !exportReg.empty() || !exportGpp.empty() || !exportIntune.empty() ||
               undo || check;
    }
};
UnattendedSwitches parseUnattended(const std::vector<std::string>& args);

// The list-view view for a desktop view code: 1 details (1), 2 list (3),
// 3 small icons (2), 4 tiles (4), any other code icons (0).
int32_t desktopViewValue(int32_t code);

// The extended list-view style the desktop-view run sets (mask 0): grid lines,
// double buffer, transparent background, transparent shadow text, auto-size
// columns, column snap points.
constexpr intptr_t kDesktopExtendedStyle = 0x50C10001;

struct SectionInfo {
    int32_t number;
    std::string_view key;   // language key and help topic suffix
    std::string_view page;  // the page (scroll box) of the main window
};

inline constexpr std::array<SectionInfo, 8> kSections{{
    {1, "Hardware", "sScrollBoxHardware"},
    {2, "Security", "sScrollBoxSecurity"},
    {3, "Internet", "sScrollBoxInet"},
    {4, "Desktop", "sScrollBoxDesktop"},
    {5, "StartMenu", "sScrollBoxStartMenu"},
    {6, "Explorer", "sScrollBoxExplorer"},
    {7, "Window", "sScrollBoxAppearance"},
    {8, "LoadingConfiguration", "sScrollBoxLogon"},
}};

// The order in which the entry disables and hides the pages before showing one.
inline constexpr std::array<std::string_view, 8> kPageResetOrder{
    "sScrollBoxAppearance", "sScrollBoxLogon",   "sScrollBoxExplorer", "sScrollBoxInet",
    "sScrollBoxHardware",   "sScrollBoxDesktop", "sScrollBoxSecurity", "sScrollBoxStartMenu",
};

// The section shown for a number outside 1..8 (Start menu).
constexpr int32_t kDefaultSection = 5;

// Section key; empty for numbers outside 1..8.
std::string sectionKey(int32_t section);
// Page shown for the section; "sScrollBoxStartMenu" for numbers outside 1..8.
std::string sectionPage(int32_t section);

}  // namespace ost::app
