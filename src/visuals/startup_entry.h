// The start-up entry: a value under the current user's Run key that starts the
// program at each logon with the switch that restores the desktop icon view.
//
// Data of the entry: a double quote, the program's full path, a double quote,
// one space and the switch, e.g.
//   "C:\Program Files\Quorvane\Ostrelle.exe" /DesktopViewUpdate=2
#pragma once

#include <string>

#include "registry/registry.h"

namespace ost::visuals {

constexpr const char* kRunKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kStartupValue = "Quorvane Tweaks Update Desktop View";

// The entry's data for the program at `programPath` started with `param`.
std::string startupCommand(const std::string& programPath, const std::string& param);

// True when the entry exists. Uses the registry object's root and open key.
bool IsAppInRun(reg::Registry& Reg);

// isAdd: writes the entry (creating the Run key when missing) with `param` as
// the switch. Otherwise deletes the entry when it exists; a missing entry or
// Run key is left alone (nothing is created).
void DoAppToRun(reg::Registry& Reg, const std::string& programPath, bool isAdd, const std::string& param);

}  // namespace ost::visuals
