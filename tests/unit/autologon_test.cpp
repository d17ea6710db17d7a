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

// Whatever the box is applied as, the password ends protected or gone: a clear
// value that another tool left never outlives an apply. None of the passwords
// reaches the journal or a message.
TEST_F(AutoLogonTest, AnAppliedBoxLeavesNoClearPassword) {
    struct Case {
        const char* what;
        bool tick;                                   // the box state applied (the registry starts in the other)
        const char* typed;                           // typed in this run, or null
        std::optional<std::string> clear, secret;    // before
        std::optional<std::string> secretAfter;
    } cases[] = {
        {"untick, protected only", false, nullptr, std::nullopt, "prot-pw-2", std::nullopt},
        {"untick, clear only", false, nullptr, "clear-pw-1", std::nullopt, std::nullopt},
        {"untick, both", false, nullptr, "clear-pw-1", "prot-pw-2", std::nullopt},
        {"tick, the clear one moves in", true, nullptr, "clear-pw-1", std::nullopt, "clear-pw-1"},
        {"tick, the clear one is the one in use", true, nullptr, "clear-pw-1", "prot-pw-2", "clear-pw-1"},
        {"tick, an empty clear one moves too", true, nullptr, "", std::nullopt, ""},
        {"tick, a typed one wins", true, "typed-pw-3", "clear-pw-1", std::nullopt, "typed-pw-3"},
        {"tick, a protected one stays", true, nullptr, std::nullopt, "prot-pw-2", "prot-pw-2"},
        {"tick, none is made up", true, nullptr, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& k : cases) {
        fakes::WindowFixture fx;
        auto key = fx.mem.open(Root::LocalMachine, kWinlogon, true, reg::kKeyAllAccess);
        fx.mem.set(key, "AutoAdminLogon", sz(k.tick ? "0" : "1"));
        if (k.clear) fx.mem.set(key, "DefaultPassword", sz(k.clear->c_str()));
        fx.mem.close(key);
        if (k.secret) fx.secrets.secrets["DefaultPassword"] = *k.secret;
        fx.create();
        fx.c("qvTweakAutoAdminLogon").userClick();
        if (k.typed) fx.c("edDefaultPassword").userEditText(k.typed);
        fx.w->btApplyClick();
        EXPECT_EQ(fx.w->describeFailures(fx.w->lastFailures()), "") << k.what;
        EXPECT_EQ(fx.value(Root::LocalMachine, kWinlogon, "DefaultPassword"), std::nullopt) << k.what;
        const auto it = fx.secrets.secrets.find("DefaultPassword");
        EXPECT_EQ(it == fx.secrets.secrets.end() ? std::nullopt : std::optional<std::string>(it->second), k.secretAfter)
            << k.what;
        EXPECT_EQ(fx.c("lbDefaultPasswordStored").visible(), k.secretAfter.has_value()) << k.what;
        if (k.tick) EXPECT_EQ(fx.value(Root::LocalMachine, kWinlogon, "AutoAdminLogon"), sz("1")) << k.what;
        std::string seen;
        for (const auto& [file, text] : fx.files.files) seen += text;
        for (const auto& d : fx.dialogs.shown) seen += d.text;
        for (const char* pw : {"clear-pw-1", "prot-pw-2", "typed-pw-3"})
            EXPECT_EQ(seen.find(pw), std::string::npos) << k.what << ": " << pw;
    }
}

// A clear password that cannot be protected stays where it is, and the apply fails
// visibly instead of reporting success.
TEST_F(AutoLogonTest, AClearPasswordTheSystemWillNotProtectStaysAndFails) {
    put("AutoAdminLogon", sz("0"));
    put("DefaultPassword", sz("clear-pw-1"));
    create();
    secrets.refuse = true;
    c("qvTweakAutoAdminLogon").userClick();
    w->btApplyClick();
    EXPECT_TRUE(failed());
    EXPECT_EQ(stored("DefaultPassword"), sz("clear-pw-1"));
    EXPECT_EQ(stored("AutoAdminLogon"), sz("0"));
    EXPECT_EQ(w->Tool[150], 1);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().icon, platform::Icon::Error);
    EXPECT_EQ(dialogs.shown.back().text.find("clear-pw-1"), std::string::npos);
}

TEST_F(AutoLogonTest, AReadPassForgetsAnUnappliedPassword) {
    create();
    c("edDefaultPassword").userEditText("typed");
    w->ReadPass({150});
    EXPECT_EQ(c("edDefaultPassword").text(), "");
    EXPECT_FALSE(w->codeState.passwordTyped);
}

}  // namespace
