// The shared registry suite against the real registry (under Wine), in the plain
// and in the 64-bit view, plus what only the Win32 backend can show.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

#include "common/registry_suite.h"
#include "win32/platform_win32.h"
#include "win32/registry_win32.h"

namespace ost::test {
namespace {

using reg::Registry;
using reg::RegistryError;
using reg::Root;

constexpr const char* kTestParent = "Software\\OstrelleTest";

std::string freshScratch() {
    static std::atomic<int> counter{0};
    return std::string(kTestParent) + "\\" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(GetTickCount()) + "_" + std::to_string(++counter);
}

// Removes the parent of the scratch keys once no run uses it any more.
class ParentKeyCleanup : public ::testing::Environment {
public:
    void TearDown() override {
        reg::Win32Registry backend;
        for (Root root : {Root::CurrentUser, Root::LocalMachine}) {
            Registry r(backend);
            r.setRootKey(root);
            if (r.openKey(std::string("\\") + kTestParent, false) && r.subKeyNames().empty()) {
                r.closeKey();
                r.deleteKey(std::string("\\") + kTestParent);
            }
        }
    }
};
[[maybe_unused]] ::testing::Environment* const kCleanup = ::testing::AddGlobalTestEnvironment(new ParentKeyCleanup);

INSTANTIATE_TEST_SUITE_P(
    Win32, RegistrySuite,
    ::testing::Values(
        RegistryTarget{"win32", [] { return std::make_unique<reg::Win32Registry>(); }, freshScratch, reg::kKeyAllAccess},
        RegistryTarget{"win32view64", [] { return std::make_unique<reg::Win32Registry>(); }, freshScratch,
                       reg::kKeyAllAccess64}),
    targetName);

class Win32RegistryTest : public ::testing::Test {
protected:
    void TearDown() override { backend.removeTree(Root::CurrentUser, scratch, reg::kKeyAllAccess64); }
    reg::Win32Registry backend;
    std::string scratch = freshScratch();
};

// What the object writes is what any other program sees through the plain API.
TEST_F(Win32RegistryTest, WritesReachTheRealRegistry) {
    {
        Registry r(backend, reg::kKeyAllAccess64);
        ASSERT_TRUE(r.openKey("\\" + scratch + "\\Seen", true));
        r.writeInteger("Number", 42);
        r.writeString("Text", "caf\xC3\xA9");
    }
    const std::wstring key = win32::wide(scratch + "\\Seen");
    DWORD number = 0, size = sizeof number;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Number", RRF_RT_REG_DWORD, nullptr, &number, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(number, 42u);
    wchar_t text[16] = {};
    size = sizeof text;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, key.c_str(), L"Text", RRF_RT_REG_SZ, nullptr, text, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(text), L"caf\u00e9");

    // And the other way round: a value set through the plain API is read back in wire form.
    HKEY h = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_SET_VALUE, &h), ERROR_SUCCESS);
    const DWORD value = 0xA1B2C3D4;
    RegSetValueExW(h, L"FromApi", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(h);
    Registry r(backend);
    ASSERT_TRUE(r.openKey("\\" + scratch + "\\Seen", false));
    EXPECT_EQ(static_cast<uint32_t>(r.readInteger("FromApi")), 0xA1B2C3D4u);
}

TEST_F(Win32RegistryTest, FailuresCarryTheWin32ErrorCode) {
    // A key name longer than 255 characters is refused by the registry itself.
    const std::string tooLong = scratch + "\\" + std::string(300, 'k');
    try {
        backend.open(Root::CurrentUser, tooLong, true, reg::kKeyAllAccess);
        ADD_FAILURE() << "creating an over-long key name succeeded";
    } catch (const RegistryError& e) {
        EXPECT_NE(e.code(), 0);
        EXPECT_NE(std::string(e.what()).find(reg::rootName(Root::CurrentUser)), std::string::npos) << e.what();
    }
    // Writing through a key opened for reading only is denied.
    Registry writer(backend);
    ASSERT_TRUE(writer.openKey("\\" + scratch, true));
    writer.closeKey();
    Registry reader(backend, reg::kKeyRead);
    ASSERT_TRUE(reader.openKey("\\" + scratch, false));
    try {
        reader.writeInteger("x", 1);
        ADD_FAILURE() << "write through a read-only handle succeeded";
    } catch (const RegistryError& e) {
        EXPECT_EQ(e.code(), ERROR_ACCESS_DENIED);
    }
}

TEST_F(Win32RegistryTest, DeletingATreeOfManyKeys) {
    Registry r(backend, reg::kKeyAllAccess64);
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(r.openKey("\\" + scratch + "\\Wide\\k" + std::to_string(i) + "\\x\\y", true));
        r.writeInteger("i", i);
    }
    r.closeKey();
    EXPECT_TRUE(r.deleteKey("\\" + scratch + "\\Wide"));
    EXPECT_FALSE(r.keyExists("\\" + scratch + "\\Wide"));
}

}  // namespace
}  // namespace ost::test
