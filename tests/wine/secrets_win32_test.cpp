// The system's protected secrets (LSA private data) the real way. Wine may
// carry these calls only as stubs: whatever it does, a secret is reported as
// stored only when it can be found again, and a refusal is never success.
#include <windows.h>

#include <gtest/gtest.h>

#include "common/registry_keeper.h"
#include "fakes/window_fixture.h"
#include "win32/platform_win32.h"
#include "win32/registry_win32.h"

namespace {

using ost::reg::Root;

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

// Automatic logon through the real registry and the real secret store. Only
// Windows keeps LSA secrets for sure; whatever this system does with them, a
// clear password in Winlogon never outlives an apply that reports success, a
// refused store is a failure that leaves the clear value where it was, and
// unticking takes the password away in both forms.
TEST(Win32Secrets, AutoLogonLeavesNoClearPasswordBehindASuccess) {
    constexpr const char* kWinlogon = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
    ost::reg::Win32Registry registry;
    ost::win32::Win32Secrets secrets;
    if (secrets.exists("DefaultPassword")) GTEST_SKIP() << "this system keeps an automatic logon password of its own";
    ost::test::Keeper keep(registry);
    for (const char* n : {"AutoAdminLogon", "DefaultUserName", "DefaultDomainName", "DefaultPassword", "AutoLogonCount"})
        keep.value(Root::LocalMachine, kWinlogon, n);
    keep.value(Root::CurrentUser, "Software\\Quorvane", "ICU");  // every pass stores the mode
    struct Forget {
        ost::win32::Win32Secrets& s;
        ~Forget() { s.remove("DefaultPassword"); }
    } forget{secrets};
    auto set = [&](const char* name, const char* text) {
        auto k = registry.open(Root::LocalMachine, kWinlogon, true, ost::reg::kKeyAllAccess);
        ASSERT_NE(k, nullptr);
        registry.set(k, name, ost::reg::makeString(text));
        registry.close(k);
    };
    auto get = [&](const char* name) -> std::optional<ost::reg::Value> {
        auto k = registry.open(Root::LocalMachine, kWinlogon, false, ost::reg::kKeyAllAccess);
        if (k == nullptr) return std::nullopt;
        auto v = registry.query(k, name);
        registry.close(k);
        return v;
    };
    for (const bool tick : {true, false}) {
        set("AutoAdminLogon", tick ? "0" : "1");
        set("DefaultPassword", "clear-pw-1");
        ost::fakes::WindowFixture fx(&registry, &secrets);
        fx.create();
        fx.w->ICU = false;
        fx.c("qvTweakAutoAdminLogon").userClick();
        fx.w->btApplyClick();
        const bool ok = fx.w->lastFailures().empty();
        const char* what = tick ? "tick" : "untick";
        if (tick) {
            EXPECT_EQ(get("DefaultPassword").has_value(), !ok) << what;  // gone exactly when it is protected
            EXPECT_EQ(secrets.exists("DefaultPassword"), ok) << what;
            EXPECT_EQ(get("AutoAdminLogon"), ost::reg::makeString(ok ? "1" : "0")) << what;
        } else {
            EXPECT_FALSE(get("DefaultPassword")) << what;
            EXPECT_FALSE(get("AutoAdminLogon")) << what;
            if (ok) {
                EXPECT_FALSE(secrets.exists("DefaultPassword")) << what;
            }
        }
        if (!ok) {
            ASSERT_FALSE(fx.dialogs.shown.empty()) << what;
            EXPECT_EQ(fx.dialogs.shown.back().icon, ost::platform::Icon::Error) << what;
        }
        std::printf("[ wine says ] automatic logon %s: %s\n", what, ok ? "applied" : "refused, reported as failed");
    }
}

}  // namespace
