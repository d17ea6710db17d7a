// Automatic logon (150): the Winlogon values, and the password kept only as the
// system's protected secret, never read back into the window.
#include <gtest/gtest.h>

#include <optional>

#include "fakes/window_fixture.h"

using namespace ost;
using reg::Root;
using reg::Value;

namespace {

constexpr const char* kWinlogon = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
const char* const kFollowers[] = {"lbDefaultDomainName", "edDefaultDomainName", "lbDefaultUserName",
                                  "edDefaultUserName",   "lbDefaultPassword",   "edDefaultPassword",
                                  "btShowHideLogonPassword", "qvTweakForceAutoLogon", "lbAutoLogonCount",
                                  "edAutoLogonCount",    "udAutoLogonCount"};

struct AutoLogonTest : ::testing::Test, fakes::WindowFixture {
    void put(const char* name, const std::optional<Value>& v) {
        auto k = mem.open(Root::LocalMachine, kWinlogon, true, reg::kKeyAllAccess);
        if (v) mem.set(k, name, *v);
        mem.close(k);
    }
    std::optional<Value> stored(const char* name) { return value(Root::LocalMachine, kWinlogon, name); }
    bool failed() const {
        for (const auto& f : w->lastFailures())
            if (f.id == 150) return true;
        return false;
    }
    void apply() {
        w->Tool[150] = 1;
        w->IsChangeQV = true;
        w->btApplyClick();
    }
};

Value sz(const char* s) { return reg::makeString(s); }

TEST_F(AutoLogonTest, ReadPassShowsTheAccountButNeverThePassword) {
    struct Case {
        std::optional<Value> autoAdminLogon, user, clearPassword;
        std::optional<std::string> secret;
        bool checked;
        const char* userShown;
        bool storedShown;
    } cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, "Tester", false},
        {sz("1"), sz("Bob"), sz("pw"), std::nullopt, true, "Bob", true},
        {sz("1"), sz(""), std::nullopt, "protected", true, "Tester", true},
        {sz("0"), sz("Bob"), std::nullopt, std::nullopt, false, "Bob", false},
        {reg::makeDword(1), std::nullopt, std::nullopt, std::nullopt, false, "Tester", false},  // not text: unticked
    };
    for (const auto& k : cases) {
        fakes::WindowFixture fx;
        auto key = fx.mem.open(Root::LocalMachine, kWinlogon, true, reg::kKeyAllAccess);
        if (k.autoAdminLogon) fx.mem.set(key, "AutoAdminLogon", *k.autoAdminLogon);
        if (k.user) fx.mem.set(key, "DefaultUserName", *k.user);
        if (k.clearPassword) fx.mem.set(key, "DefaultPassword", *k.clearPassword);
        fx.mem.set(key, "DefaultDomainName", sz("HOME"));
        fx.mem.set(key, "AutoLogonCount", reg::makeDword(5));
        fx.mem.close(key);
        if (k.secret) fx.secrets.secrets["DefaultPassword"] = *k.secret;
        fx.create();
        const std::string what = "case " + std::to_string(&k - cases);
        EXPECT_EQ(fx.c("qvTweakAutoAdminLogon").checked(), k.checked) << what;
        for (const char* n : kFollowers) EXPECT_EQ(fx.c(n).enabled(), k.checked) << what << " " << n;
        EXPECT_EQ(fx.c("edDefaultUserName").text(), k.userShown) << what;
        EXPECT_EQ(fx.c("edDefaultDomainName").text(), "HOME") << what;
        EXPECT_EQ(fx.c("udAutoLogonCount").position(), 5) << what;
        EXPECT_EQ(fx.c("edDefaultPassword").text(), "") << what;
        EXPECT_EQ(fx.c("lbDefaultPasswordStored").visible(), k.storedShown) << what;
        EXPECT_EQ(fx.w->Tool[150], 0) << what;
    }
}

TEST_F(AutoLogonTest, ATypedPasswordBecomesTheSecretAndTheClearValueGoes) {
    put("DefaultPassword", sz("old clear"));
    put("DefaultDomainName", sz("HOME"));
    create();
    c("qvTweakAutoAdminLogon").userClick();
    c("edDefaultUserName").userEditText("Bob");
    c("edDefaultPassword").userEditText("new secret");
    c("udAutoLogonCount").setPosition(12345);
    EXPECT_EQ(c("edAutoLogonCount").text(), "12,345");
    w->btApplyClick();
    EXPECT_FALSE(failed()) << w->describeFailures(w->lastFailures());
    EXPECT_EQ(secrets.secrets["DefaultPassword"], "new secret");
    EXPECT_EQ(stored("DefaultPassword"), std::nullopt);
    EXPECT_EQ(stored("AutoAdminLogon"), sz("1"));
    EXPECT_EQ(stored("DefaultUserName"), sz("Bob"));
    EXPECT_EQ(stored("DefaultDomainName"), sz("HOME"));
    EXPECT_EQ(stored("AutoLogonCount"), reg::makeDword(12345));
    EXPECT_TRUE(c("lbDefaultPasswordStored").visible());
}

TEST_F(AutoLogonTest, WithoutTypingTheStoredPasswordIsLeftAlone) {
    secrets.secrets["DefaultPassword"] = "kept";
    put("AutoAdminLogon", sz("1"));
    create();
    c("udAutoLogonCount").setPosition(3);
    w->btApplyClick();
    EXPECT_FALSE(failed());
    EXPECT_EQ(secrets.secrets["DefaultPassword"], "kept");
    EXPECT_EQ(stored("DefaultUserName"), sz("Tester"));  // the current user's name fills an empty edit
    EXPECT_EQ(stored("AutoLogonCount"), reg::makeDword(3));
}

TEST_F(AutoLogonTest, ARefusedSecretIsAFailureAndNothingIsSwitchedOn) {
    create();
    secrets.refuse = true;
    c("qvTweakAutoAdminLogon").userClick();
    c("edDefaultPassword").userEditText("pw");
    w->btApplyClick();
    EXPECT_TRUE(failed());
    EXPECT_EQ(stored("AutoAdminLogon"), std::nullopt);
    EXPECT_EQ(w->Tool[150], 1);
    EXPECT_TRUE(w->IsChangeQV);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().icon, platform::Icon::Error);
}

TEST_F(AutoLogonTest, UntickingRemovesThePasswordInBothFormsAndKeepsTheDomain) {
    put("AutoAdminLogon", sz("1"));
    put("DefaultUserName", sz("Bob"));
    put("DefaultDomainName", sz("HOME"));
    put("DefaultPassword", sz("clear"));
    put("AutoLogonCount", reg::makeDword(7));
    secrets.secrets["DefaultPassword"] = "protected";
    create();
    c("qvTweakAutoAdminLogon").userClick();
    w->btApplyClick();
    EXPECT_FALSE(failed());
    EXPECT_EQ(stored("AutoAdminLogon"), std::nullopt);
    EXPECT_EQ(stored("DefaultUserName"), sz(""));
    EXPECT_EQ(stored("DefaultPassword"), std::nullopt);
    EXPECT_EQ(stored("DefaultDomainName"), sz("HOME"));
    EXPECT_EQ(stored("AutoLogonCount"), reg::makeDword(0));
    EXPECT_EQ(secrets.secrets.count("DefaultPassword"), 0u);
    EXPECT_FALSE(c("lbDefaultPasswordStored").visible());
}

TEST_F(AutoLogonTest, ARefusedRemovalIsAFailure) {
    put("AutoAdminLogon", sz("1"));
    secrets.secrets["DefaultPassword"] = "protected";
    create();
    secrets.refuse = true;
    c("qvTweakAutoAdminLogon").userClick();
    w->btApplyClick();
    EXPECT_TRUE(failed());
    EXPECT_EQ(w->Tool[150], 1);
}

TEST_F(AutoLogonTest, AReadPassForgetsAnUnappliedPassword) {
    create();
    c("edDefaultPassword").userEditText("typed");
    w->ReadPass({150});
    EXPECT_EQ(c("edDefaultPassword").text(), "");
    EXPECT_FALSE(w->codeState.passwordTyped);
}

}  // namespace
