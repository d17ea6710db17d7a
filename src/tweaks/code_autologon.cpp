// Automatic logon (150): the Winlogon values that log an account on without
// the logon screen.
//
// The password is never kept or shown in clear text. Apply hands a password
// the user typed in this run to the system's protected store (the LSA private
// data "DefaultPassword", which Winlogon reads when the registry holds no
// clear value) and removes any clear "DefaultPassword" value, which would
// otherwise take precedence. With nothing typed, a clear value that another
// tool left behind is the password Winlogon uses now: apply moves it into the
// protected store, so a ticked box never leaves a readable password. The read
// pass never loads a password into the edit; it only shows whether one is
// stored. Unticking removes both forms.
#include <stdexcept>

#include "tweaks/code_tweaks.h"

namespace ost::tweaks {

namespace {

constexpr const char* kWinlogonKey = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr const char* kDomain = "DefaultDomainName";
constexpr const char* kUser = "DefaultUserName";
constexpr const char* kPassword = "DefaultPassword";  // clear registry value and LSA secret alike
constexpr const char* kAutoAdminLogon = "AutoAdminLogon";
constexpr const char* kCount = "AutoLogonCount";

// Every control enabled with the box, in the order the box's change rule uses.
constexpr const char* kFollowers[] = {"lbDefaultDomainName", "edDefaultDomainName", "lbDefaultUserName",
                                      "edDefaultUserName",   "lbDefaultPassword",   "edDefaultPassword",
                                      "btShowHideLogonPassword", "qvTweakForceAutoLogon", "lbAutoLogonCount",
                                      "edAutoLogonCount",    "udAutoLogonCount"};

// Reads a text value into an edit when it exists; a failed read leaves the edit as it was.
void readText(reg::Registry& Reg, const char* value, form::Component& edit) {
    try {
        if (Reg.valueExists(value)) edit.setText(Reg.readString(value));
    } catch (const std::exception&) {
    }
}

struct AutoLogon {
    CodeTweakHost& host;
    form::Component& box;
    form::Component& domain;
    form::Component& user;
    form::Component& password;
    form::Component& count;
    form::Component& storedLabel;
    std::vector<form::Component*> followers;

    explicit AutoLogon(CodeTweakHost& h)
        : host(h),
          box(h.c("qvTweakAutoAdminLogon")),
          domain(h.c("edDefaultDomainName")),
          user(h.c("edDefaultUserName")),
          password(h.c("edDefaultPassword")),
          count(h.c("udAutoLogonCount")),
          storedLabel(h.c("lbDefaultPasswordStored")) {
        for (const char* n : kFollowers) followers.push_back(&h.c(n));
    }

    void showStored(bool stored) {
        host.state.passwordStored = stored;
        storedLabel.setVisible(stored);
    }

    void read(reg::Registry& Reg) {
        box.setChecked(false);
        for (form::Component* c : followers) c->setEnabled(false);
        readText(Reg, kDomain, domain);
        readText(Reg, kUser, user);
        // The edit only ever holds what the user types in this run.
        password.setText("");
        host.state.passwordTyped = false;
        bool stored = false;
        try {
            stored = Reg.valueExists(kPassword);
        } catch (const std::exception&) {
        }
        showStored(stored || host.platform.secrets.exists(kPassword));
        try {
            if (Reg.valueExists(kAutoAdminLogon) && Reg.readString(kAutoAdminLogon) == "1") box.setChecked(true);
        } catch (const std::exception&) {
        }
        if (user.text().empty()) user.setText(host.GetUserName ? host.GetUserName() : std::string());
        try {
            if (Reg.valueExists(kCount)) count.setPosition(Reg.readInteger(kCount));
        } catch (const std::exception&) {
        }
        if (box.checked())
            for (form::Component* c : followers) c->setEnabled(true);
    }

    void apply(reg::Registry& Reg) {
        platform::Secrets& secrets = host.platform.secrets;
        if (box.checked()) {
            // The password to protect: the one typed in this run, else a clear value already there.
            // Nothing is written before it is protected, so a refusal leaves the clear value in place.
            const bool clear = Reg.valueExists(kPassword);
            if (host.state.passwordTyped || clear) {
                const std::string pw = host.state.passwordTyped ? password.text() : Reg.readString(kPassword);
                if (!secrets.store(kPassword, pw))
                    throw std::runtime_error("the system refused to store the automatic logon password");
                showStored(true);
            }
            Reg.writeString(kAutoAdminLogon, "1");
            Reg.writeString(kDomain, domain.text());
            Reg.writeString(kUser, user.text());
            // A clear value would be used before the protected one: it goes once the password is protected.
            if (clear) Reg.deleteValue(kPassword);
            Reg.writeInteger(kCount, count.position());
            return;
        }
        Reg.deleteValue(kAutoAdminLogon);
        Reg.writeString(kUser, "");
        Reg.deleteValue(kPassword);
        if (!secrets.remove(kPassword))
            throw std::runtime_error("the system refused to remove the automatic logon password");
        showStored(false);
        Reg.writeInteger(kCount, 0);
    }
};

}  // namespace

void registerAutoLogonTweak(DispatchTable& table, CodeTweakHost& host) {
    auto block = std::make_shared<AutoLogon>(host);
    table.add(150, [block](PassContext& ctx) {
        ctx.Reg.setRootKey(reg::Root::LocalMachine);
        ctx.Reg.openKey(kWinlogonKey, true);
        if (ctx.QVREAD)
            block->read(ctx.Reg);
        else
            block->apply(ctx.Reg);
    });
}

}  // namespace ost::tweaks
