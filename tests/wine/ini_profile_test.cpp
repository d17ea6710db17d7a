// Our INI editor against the system's profile routines: the same sequence of
// writes must leave the same bytes as WritePrivateProfileStringW, one call per
// value, in the ANSI code page.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "restore/ini_file.h"
#include "win32/platform_win32.h"

namespace ost::win32 {
namespace {

struct Write {
    const char* section;
    const char* key;
    std::string value;
};

std::wstring tempFile() {
    static std::atomic<int> counter{0};
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + L"ost_ini_" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++counter) + L".ini";
}

std::string readAll(const std::wstring& path) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return "(missing)";
    std::string out;
    char buf[4096];
    DWORD got = 0;
    while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got > 0) out.append(buf, got);
    CloseHandle(f);
    return out;
}

void writeAll(const std::wstring& path, const std::string& bytes) {
    HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD wrote = 0;
    if (!bytes.empty()) WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
    CloseHandle(f);
}

// The bytes the profile routines leave after `writes`, starting from `initial` (nullptr: no file).
std::string byProfile(const char* initial, const std::vector<Write>& writes) {
    const std::wstring path = tempFile();
    DeleteFileW(path.c_str());
    if (initial != nullptr) writeAll(path, initial);
    for (const auto& w : writes)
        WritePrivateProfileStringW(wide(w.section).c_str(), wide(w.key).c_str(), wide(w.value).c_str(), path.c_str());
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());  // flush the cached copy
    const std::string out = readAll(path);
    DeleteFileW(path.c_str());
    return out;
}

std::string byEditor(const char* initial, const std::vector<Write>& writes) {
    restore::IniFile ini(ansiCodePageCodec());
    if (initial != nullptr) ini.parse(initial);
    for (const auto& w : writes) ini.write(w.section, w.key, w.value);
    return ini.bytes();
}

const std::vector<Write> kSequence = {
    {"AllUsers", "qvTweakNoRun_Name", "Caf\xC3\xA9 menu"},  // a character of the ANSI code page
    {"AllUsers", "qvTweakNoRun_Section", "Start menu"},
    {"AllUsers", "qvTweakNoRun_Value", "1"},
    {"CurrentUser", "qvTweakNoRun_Name", "Caf\xC3\xA9 menu"},
    {"CurrentUser", "qvTweakNoRun_Value", "0"},
    {"allusers", "QVTWEAKNORUN_VALUE", "0"},  // an existing key, any letter case
    {"AllUsers", "udCaretSize_Value", "-1"},  // a new key after the other section exists
    {"AllUsers", "qvTweakNoRun_Section", "Start menu"},  // the same value again
};

TEST(IniProfile, ANewFileMatchesTheProfileRoutines) {
    EXPECT_EQ(byEditor(nullptr, kSequence), byProfile(nullptr, kSequence));
}

TEST(IniProfile, AnExistingFileMatchesTheProfileRoutines) {
    const char* initial = "[Other]\r\nkept=1\r\n[AllUsers]\r\nqvTweakNoRun_Value=1\r\nmine=2\r\n";
    EXPECT_EQ(byEditor(initial, kSequence), byProfile(initial, kSequence));
}

TEST(IniProfile, TheSystemsReasonNamesAFileThatCannotBeWritten) {
    Win32Files files;
    EXPECT_FALSE(files.write("C:\\no such folder\\x\\y.qvtweaks", "x"));
    EXPECT_FALSE(files.lastError().empty());
}

}  // namespace
}  // namespace ost::win32
