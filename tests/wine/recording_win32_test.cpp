// Planned writes over the real registry (under Wine): the registry stays as it
// was while the plan is made, and the plan's .reg file, imported with the
// system's own "reg import", leaves the registry as the plan showed it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>

#include "base/utf.h"
#include "registry/recording_backend.h"
#include "registry/reg_text.h"
#include "win32/platform_win32.h"
#include "win32/registry_win32.h"

namespace ost::test {
namespace {

using reg::Backend;
using reg::DataType;
using reg::RecordingBackend;
using reg::Registry;
using reg::Root;
using reg::Value;

std::string scratchKey() {
    static std::atomic<int> counter{0};
    return "Software\\OstrelleTest\\plan_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(GetTickCount()) + "_" + std::to_string(++counter);
}

// Every key and value below root\path, one line each, in name order.
std::string dump(Backend& b, Root root, const std::string& path) {
    std::string out;
    std::function<void(const std::string&)> walk = [&](const std::string& p) {
        Backend::Key k = b.open(root, p, false, reg::kKeyRead);
        if (k == nullptr) return;
        out += "[" + p + "]\n";
        auto values = b.valueNames(k);
        std::sort(values.begin(), values.end(), [](auto& x, auto& y) { return asciiLower(x) < asciiLower(y); });
        for (const auto& name : values) out += reg::regValueLine(name, *b.query(k, name)) + "\n";
        auto keys = b.subKeyNames(k);
        b.close(k);
        std::sort(keys.begin(), keys.end(), [](auto& x, auto& y) { return asciiLower(x) < asciiLower(y); });
        for (const auto& sub : keys) walk(p + "\\" + sub);
    };
    walk(path);
    return out;
}

// Runs a command line and returns its exit code (-1 when it cannot start).
int run(const std::wstring& commandLine) {
    std::wstring cmd = commandLine;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return -1;
    WaitForSingleObject(pi.hProcess, 60000);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return static_cast<int>(code);
}

TEST(RecordingWin32, ThePlanImportedWithRegImportGivesWhatThePlanShowed) {
    reg::Win32Registry real;
    const std::string key = scratchKey();
    {
        Registry r(real);
        ASSERT_TRUE(r.openKey("\\" + key + "\\Kept", true));
        r.writeInteger("Number", 7);
        r.writeString("Gone", "soon");
        r.writeString("Stays", "as it was");
        ASSERT_TRUE(r.openKey("\\" + key + "\\Doomed\\Inner", true));
        r.writeInteger("Deep", 1);
    }
    const std::string before = dump(real, Root::CurrentUser, key);

    RecordingBackend rec(real);
    {
        Registry r(rec);
        ASSERT_TRUE(r.openKey("\\" + key + "\\Kept", false));
        r.writeInteger("Number", -2);
        r.deleteValue("Gone");
        r.writeString("", "default");
        r.writeString("Quote \"and\" \\", "C:\\Path \"x\" caf\xC3\xA9 \xE2\x82\xAC");
        r.writeExpandString("Expand", "%SystemRoot%\\system32");
        r.writeBinary("Bytes", {0x00, 0x7F, 0xFF});
        r.writeFloat("Real", 2.5);
        r.writeRaw("Multi", Value{DataType::MultiString, {'a', 0, 0, 0, 'b', 0, 0, 0, 0, 0}});
        r.closeKey();
        EXPECT_TRUE(r.deleteKey("\\" + key + "\\Doomed"));
        ASSERT_TRUE(r.openKey("\\" + key + "\\Doomed\\Again", true));
        r.writeInteger("Fresh", 3);
        ASSERT_TRUE(r.openKey("\\" + key + "\\Empty\\Made", true));
    }
    // Planning changed nothing.
    EXPECT_EQ(dump(real, Root::CurrentUser, key), before);
    const std::string planned = dump(rec, Root::CurrentUser, key);
    EXPECT_NE(planned, before);

    wchar_t tmp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, tmp);
    const std::wstring file = std::wstring(tmp) + L"ost_plan_" + std::to_wstring(GetCurrentProcessId()) + L".reg";
    {
        const std::string bytes = reg::regFileBytes(rec.exportReg());
        HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(h);
        ASSERT_EQ(written, bytes.size());
    }
    EXPECT_EQ(run(L"reg.exe import \"" + file + L"\""), 0);
    DeleteFileW(file.c_str());

    EXPECT_EQ(dump(real, Root::CurrentUser, key), planned);
    real.removeTree(Root::CurrentUser, key, reg::kKeyAllAccess);
}

}  // namespace
}  // namespace ost::test
