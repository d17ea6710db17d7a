// The settings store under HKEY_CURRENT_USER\Software\Quorvane.
#include <gtest/gtest.h>

#include "fakes/fakes.h"
#include "registry/memory_registry.h"
#include "shell/settings.h"

namespace ost::shell {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    reg::MemoryRegistry backend;
    fakes::FakeClock clock;

    void fixture(const std::string& values) {
        backend.importReg("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quorvane]\r\n" +
                          values);
    }
    // One start of the program: a fresh QVReg, as the main window makes it.
    StartupSettings start() {
        reg::Registry QVReg(backend, registryAccess(false));
        return readStartupSettings(QVReg, clock);
    }
    std::optional<reg::Value> stored(const std::string& name) {
        reg::Registry r(backend);
        if (!r.openKey(kSettingsPath, false)) return std::nullopt;
        if (!r.valueExists(name)) return std::nullopt;
        return r.readRaw(name);
    }
};

TEST_F(SettingsTest, FirstStartOnCleanAccount) {
    const StartupSettings s = start();
    EXPECT_EQ(stored("qv_runs"), reg::makeDword(1));
    EXPECT_FALSE(stored("user_id")) << "no identity while ImprPR is missing";
    EXPECT_EQ(s.qv_runs, 1);
    EXPECT_FALSE(s.isDebug);
    EXPECT_EQ(s.Theme, 0);
    EXPECT_EQ(s.LangName, "English");
    EXPECT_FALSE(s.is_user);
    EXPECT_EQ(s.user_id, 0);
    EXPECT_FALSE(s.QVAnimation);
    EXPECT_FALSE(s.ICU);
    EXPECT_EQ(s.VersionIndex, 0);

    EXPECT_EQ(start().qv_runs, 2);
    EXPECT_EQ(stored("qv_runs"), reg::makeDword(2));
    EXPECT_EQ(backend.openHandles(), 0u);
}

TEST_F(SettingsTest, StoredValuesAreRead) {
    fixture(
        "\"isDebug\"=dword:00000001\r\n\"qv_runs\"=dword:00000009\r\n\"Theme\"=dword:00000002\r\n"
        "\"LangName\"=\"Russian\"\r\n\"QVAnimation\"=dword:00000001\r\n\"VersionIndex\"=dword:0000002a\r\n");
    const StartupSettings s = start();
    EXPECT_TRUE(s.isDebug);
    EXPECT_EQ(s.qv_runs, 10);
    EXPECT_EQ(s.Theme, 2);
    EXPECT_EQ(s.LangName, "Russian");
    EXPECT_TRUE(s.QVAnimation);
    EXPECT_EQ(s.VersionIndex, 42);
}

TEST_F(SettingsTest, UserIdentityIsDrawnOnceAndKept) {
    fixture("\"ImprPR\"=dword:00000001\r\n");
    clock.seedValue = 777;
    const StartupSettings first = start();
    EXPECT_TRUE(first.is_user);
    EXPECT_GE(first.user_id, 0);
    EXPECT_LT(first.user_id, kUserIdLimit);
    EXPECT_EQ(stored("user_id"), reg::makeDword(static_cast<uint32_t>(first.user_id)));

    clock.seedValue = 778;  // a later start draws nothing new
    EXPECT_EQ(start().user_id, first.user_id);

    // Removing the value draws anew; the draw follows the clock's seed.
    backend.importReg("REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Quorvane]\r\n\"user_id\"=-\r\n");
    const int32_t redrawn = start().user_id;
    EXPECT_NE(redrawn, first.user_id);
    EXPECT_LT(redrawn, kUserIdLimit);
}

TEST_F(SettingsTest, WithoutImprPRTheIdentityIsNeitherReadNorWritten) {
    fixture("\"ImprPR\"=dword:00000000\r\n\"user_id\"=dword:00001234\r\n");
    EXPECT_EQ(start().user_id, 0);
    EXPECT_EQ(stored("user_id"), reg::makeDword(0x1234));

    reg::MemoryRegistry clean;
    reg::Registry QVReg(clean);
    openSettings(QVReg);
    EXPECT_EQ(readUserId(QVReg, false, clock), 0);
    EXPECT_FALSE(QVReg.valueExists("user_id"));
}

TEST_F(SettingsTest, ProgramModeFromICU) {
    struct Case {
        const char* value;  // .reg data, nullptr = missing
        bool ICU;
    } cases[] = {
        {nullptr, false},       {"dword:00000000", false}, {"dword:00000001", true},
        {"dword:00000007", true}, {"dword:ffffffff", true},  {"\"1\"", false},
    };
    for (const auto& c : cases) {
        reg::MemoryRegistry fresh;
        fresh.importReg(std::string("REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Quorvane]\r\n") +
                        (c.value ? std::string("\"ICU\"=") + c.value + "\r\n" : ""));
        reg::Registry QVReg(fresh);
        EXPECT_EQ(readStartupSettings(QVReg, clock).ICU, c.ICU) << (c.value ? c.value : "missing");
    }

    reg::Registry QVReg(backend);
    openSettings(QVReg);
    storeICU(QVReg, true);
    EXPECT_EQ(stored("ICU"), reg::makeDword(1));
    EXPECT_TRUE(readICU(QVReg));
    storeICU(QVReg, false);
    EXPECT_EQ(stored("ICU"), reg::makeDword(0));
}

TEST_F(SettingsTest, WrongTypedValuesCountAsMissing) {
    fixture(
        "\"isDebug\"=\"yes\"\r\n\"qv_runs\"=hex:05,00,00,00\r\n\"Theme\"=\"3\"\r\n\"LangName\"=dword:00000001\r\n"
        "\"ImprPR\"=dword:00000001\r\n\"user_id\"=\"42\"\r\n\"QVAnimation\"=hex(b):01,00,00,00,00,00,00,00\r\n"
        "\"ICU\"=hex(4):01,00\r\n\"VersionIndex\"=hex(7):00,00\r\n");
    StartupSettings s;
    ASSERT_NO_THROW(s = start());
    EXPECT_FALSE(s.isDebug);
    EXPECT_EQ(s.qv_runs, 1);
    EXPECT_EQ(stored("qv_runs"), reg::makeDword(1)) << "rewritten with the right type";
    EXPECT_FALSE(s.Theme.has_value()) << "the theme routine is not called with it";
    EXPECT_EQ(s.LangName, "English");
    EXPECT_TRUE(s.is_user);
    EXPECT_LT(s.user_id, kUserIdLimit);
    EXPECT_EQ(stored("user_id")->type, reg::DataType::Dword);
    EXPECT_FALSE(s.QVAnimation);
    EXPECT_FALSE(s.ICU) << "a REG_DWORD of the wrong length";
    EXPECT_EQ(s.VersionIndex, 0);
}

TEST_F(SettingsTest, FailedWritesRaise) {
    fixture("\"isDebug\"=dword:00000001\r\n");
    backend.denyWrites(reg::Root::CurrentUser, "Software\\Quorvane");
    reg::Registry QVReg(backend);
    openSettings(QVReg);
    EXPECT_TRUE(readIsDebug(QVReg));
    EXPECT_THROW(countRun(QVReg), reg::RegistryError);
}

TEST_F(SettingsTest, InitialFolders) {
    const std::string program = "C:\\Program Files\\Quorvane\\";
    fixture("\"InitialDirWallpaper\"=\"D:\\\\Pictures\\\\\"\r\n\"InitialDirOEMBackground\"=\"\"\r\n"
            "\"InitialDirExplorerBackground\"=dword:00000001\r\n");
    reg::Registry QVReg(backend);
    openSettings(QVReg);
    EXPECT_EQ(readInitialDir(QVReg, kInitialDirWallpaper, program), "D:\\Pictures\\");
    EXPECT_EQ(readInitialDir(QVReg, kInitialDirOEMBackground, program), program);
    EXPECT_EQ(readInitialDir(QVReg, kInitialDirExplorerBackground, program), program);
    EXPECT_EQ(readInitialDir(QVReg, kInitialDirShortcutArrow, program), program);

    storeInitialDir(QVReg, kInitialDirOEMBackground, "E:\\Shots\\logon.jpg");
    EXPECT_EQ(readInitialDir(QVReg, kInitialDirOEMBackground, program), "E:\\Shots\\");
}

TEST_F(SettingsTest, LanguagePeekCreatesNothing) {
    EXPECT_EQ(peekLangName(backend, registryAccess(true)), "English");
    reg::Registry r(backend);
    EXPECT_FALSE(r.keyExists(kSettingsPath));

    fixture("\"LangName\"=\"Russian\"\r\n");
    EXPECT_EQ(peekLangName(backend, registryAccess(false)), "Russian");
    EXPECT_EQ(backend.openHandles(), 0u);
}

}  // namespace
}  // namespace ost::shell
