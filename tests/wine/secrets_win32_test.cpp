// The system's protected secrets (LSA private data) the real way. Wine may
// carry these calls only as stubs: whatever it does, a secret is reported as
// stored only when it can be found again, and a refusal is never success.
#include <windows.h>

#include <gtest/gtest.h>

#include "win32/platform_win32.h"

namespace {

TEST(Win32Secrets, StoreFindAndRemoveAgree) {
    ost::win32::Win32Secrets secrets;
    const std::string name = "OstrelleTestSecret" + std::to_string(GetCurrentProcessId());
    EXPECT_FALSE(secrets.exists(name));
    const bool stored = secrets.store(name, "s\xC3\xA9" "cret");
    EXPECT_EQ(secrets.exists(name), stored);
    const bool removed = secrets.remove(name);
    if (stored) {
        EXPECT_TRUE(removed);
    }
    EXPECT_FALSE(secrets.exists(name));
    // A secret that is not there is as good as removed, where the store works at all.
    if (stored) {
        EXPECT_TRUE(secrets.remove(name));
    }
    std::printf("[ wine says ] LSA private data: store %s, remove %s\n", stored ? "works" : "refused",
                removed ? "works" : "refused");
}

}  // namespace
