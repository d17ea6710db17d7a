// Shortcut files: reading one into the main window's record, changing its
// arguments or its show command, and finding the Explorer shortcut pinned to
// the taskbar. Everything goes through the platform's shell-link object, so
// the same code runs on the fakes and on the real system.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"
#include "platform/shell_objects.h"
#include "platform/system.h"

namespace ost::visuals {

// The main window's description of one shortcut file (LinkInfo).
using TShellLinkInfoStruct = platform::ShellLinkInfo;

// Longest text a field of the record holds (it keeps 261 characters with the
// terminating zero); longer texts are cut, counted in UTF-16 units.
constexpr size_t kLinkFieldChars = 260;
std::string cutLinkField(const std::string& text);

// Reads the shortcut named in FullPathAndNameOfLinkFile into the other fields.
// Nothing is reported when it cannot be read: the fields keep what the caller
// left in them (callers clear the record first). Returns whether it was read.
bool GetLinkInfo(platform::ShellLinks& links, TShellLinkInfoStruct& lpShellLinkInfoStruct);

// Open the shortcut, change one field, save it to the same file. Each returns
// false when the shortcut could not be opened or saved, so that a caller that
// promised the change can say it did not happen.
bool SetLinkWindowStatus(platform::ShellLinks& links, const std::string& filename, int32_t status);
bool SetLinkParameterToExecute(platform::ShellLinks& links, const std::string& filename, const std::string& parameter);

// Folder of the shortcuts pinned to the taskbar:
// <roaming application data>\Microsoft\Internet Explorer\Quick Launch\User Pinned\TaskBar
std::string taskbarPinnedFolder(platform::System& system);

// The last "*.lnk" of the pinned folder (in the order the system lists them)
// whose target path contains "explorer.exe" in any case; empty when none.
// LinkInfo is left holding the last shortcut read, which need not be the result.
std::string GetTaskbarExplorerLink(platform::Files& files, platform::System& system, platform::ShellLinks& links,
                                   TShellLinkInfoStruct& LinkInfo);

}  // namespace ost::visuals
