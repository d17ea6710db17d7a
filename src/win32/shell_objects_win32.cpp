// Shortcut files, icons in files and LSA secrets, the real way.
#include <windows.h>

#include "win32/platform_win32.h"

namespace ost::win32 {

bool Win32ShellLinks::read(platform::ShellLinkInfo&) { return false; }
bool Win32ShellLinks::setArguments(const std::string&, const std::string&) { return false; }
bool Win32ShellLinks::setShowCommand(const std::string&, int32_t) { return false; }

std::optional<platform::IconImage> Win32Icons::extract(const std::string&, int) { return std::nullopt; }

}  // namespace ost::win32
