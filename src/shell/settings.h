// The program's settings: values of HKEY_CURRENT_USER\Software\Quorvane, read
// through the main window's settings registry object `QVReg`.
//
// The main window's creation calls the steps one by one in its own order
// (other work lies between them): openSettings, readIsDebug, countRun,
// readTheme, readLangName, readImprPR, readUserId, readQVAnimation, reopen and
// readICU, readVersionIndex. readStartupSettings runs the same reads in that
// order for callers that need no steps in between.
//
// Every read tests first whether the value exists and uses the default when
// it does not. A value that exists with another registry type than expected
// (say "isDebug" as REG_SZ, or a REG_DWORD with the wrong length) counts as
// missing: the read gives the default and nothing is raised. Where a missing
// value is written (the run counter, the user identity), such a value is
// overwritten with one of the right type. Writes that fail raise
// reg::RegistryError, as every registry write does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "registry/registry.h"

namespace ost::shell {

constexpr const char* kSettingsPath = "\\Software\\Quorvane";
constexpr int32_t kUserIdLimit = 99999999;  // identities are drawn from 0 .. kUserIdLimit - 1

// Access mask of `Reg` and `QVReg`: the 64-bit view when the process runs under WOW64.
uint32_t registryAccess(bool isWow64);

// Sets the root to HKEY_CURRENT_USER and opens "\Software\Quorvane", creating it when missing.
void openSettings(reg::Registry& QVReg);

bool readIsDebug(reg::Registry& QVReg);                 // "isDebug", false
int32_t countRun(reg::Registry& QVReg);                 // "qv_runs" = old + 1, or 1; returns the new count
std::optional<int32_t> readTheme(reg::Registry& QVReg);  // the theme to apply: "Theme", 0 when missing, nullopt when unreadable
std::string readLangName(reg::Registry& QVReg);         // "LangName", "English"
bool readImprPR(reg::Registry& QVReg);                  // "ImprPR", false
// The user identity: with isUser and "user_id" present, its value; with isUser
// and "user_id" missing, a uniform draw below kUserIdLimit from a generator
// seeded by the clock, written as "user_id"; without isUser, 0 (nothing read or written).
int32_t readUserId(reg::Registry& QVReg, bool isUser, platform::Clock& clock);
bool readQVAnimation(reg::Registry& QVReg);  // "QVAnimation", false
bool readICU(reg::Registry& QVReg);          // "ICU", false; any non-zero REG_DWORD is true
void storeICU(reg::Registry& QVReg, bool ICU);
int32_t readVersionIndex(reg::Registry& QVReg);  // "VersionIndex", 0

// "InitialDir..." values: the folder of the file last chosen in a picker.
constexpr const char* kInitialDirOEMBackground = "InitialDirOEMBackground";
constexpr const char* kInitialDirExplorerBackground = "InitialDirExplorerBackground";
constexpr const char* kInitialDirWallpaper = "InitialDirWallpaper";
constexpr const char* kInitialDirShortcutArrow = "InitialDirShortcutArrow";
// The stored folder, or programFolder when missing, empty or not a string.
std::string readInitialDir(reg::Registry& QVReg, const std::string& name, const std::string& programFolder);
// Stores the folder of a chosen file: the path up to and including its last "\".
void storeInitialDir(reg::Registry& QVReg, const std::string& name, const std::string& chosenFile);

// The values the main window fills at creation.
struct StartupSettings {
    bool isDebug = false;
    int32_t qv_runs = 0;
    std::optional<int32_t> Theme;  // unreadable: the theme routine is not called
    std::string LangName = "English";
    bool is_user = false;  // "ImprPR"
    int32_t user_id = 0;
    bool QVAnimation = false;
    bool ICU = false;
    int32_t VersionIndex = 0;
};

// Opens the key and performs every start-up read (and the two writes) in order.
StartupSettings readStartupSettings(reg::Registry& QVReg, platform::Clock& clock);

// The language name without creating anything: opens the key read-only on a
// registry object of its own; "English" when the key or value is missing.
// The entry needs it for the section title before the main window exists.
std::string peekLangName(reg::Backend& backend, uint32_t access);

}  // namespace ost::shell
