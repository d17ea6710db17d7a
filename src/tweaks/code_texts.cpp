// Text entries: the logon legal notice (149), the Recycle Bin's tooltip (187),
// the Explorer toolbar background picture (197) and the Recycle Bin's caption
// (244). Automatic logon (150) lives in its own file.
//
// A value that is absent on reading empties its edit (where the edit decides
// the box), so a second read pass (mode switch, restore manager) never shows a
// text that only the previous read found.
#include <algorithm>

#include "tweaks/code_tweaks.h"

namespace ost::tweaks {

namespace {

using reg::Root;

constexpr const char* kWinlogon = "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon";
constexpr const char* kRecycleBin = "\\CLSID\\{645FF040-5081-101B-9F08-00AA002F954E}";
constexpr const char* kToolbar = "\\Software\\Microsoft\\Internet Explorer\\Toolbar\\";

std::string withoutSpaces(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// Puts a text value into an edit: the value's text, or empty when absent.
// A value that cannot be read as text leaves the edit as it was.
void readIntoEdit(reg::Registry& Reg, const std::string& name, form::Component& edit) {
    try {
        auto v = Reg.queryValue(name);
        edit.setText(v ? reg::Registry::asString(*v, name) : std::string());
    } catch (const reg::RegistryError&) {
    }
}

// The system's own tooltip text (a reference to a text resource of shell32.dll).
constexpr const char* kStockInfoTip = "@%SystemRoot%\\system32\\shell32.dll,-22915";

}  // namespace

void registerTextTweaks(DispatchTable& table, CodeTweakHost& host) {
    // 149: legal notice shown before logon.
    table.add(149, [&host](PassContext& ctx) {
        auto& box = host.c("qvTweakLegalNotice");
        auto& caption = host.c("edLegalNoticeCaption");
        auto& text = host.c("edLegalNoticeText");
        const char* four[] = {"lbLegalNoticeCaption", "edLegalNoticeCaption", "lbLegalNoticeText", "edLegalNoticeText"};
        ctx.Reg.setRootKey(Root::LocalMachine);
        ctx.Reg.openKey(kWinlogon, true);
        if (ctx.QVREAD) {
            box.setChecked(false);
            for (const char* n : four) host.c(n).setEnabled(false);
            readIntoEdit(ctx.Reg, "LegalNoticeCaption", caption);
            readIntoEdit(ctx.Reg, "LegalNoticeText", text);
            if (!caption.text().empty() || !text.text().empty()) {
                box.setChecked(true);
                for (const char* n : four) host.c(n).setEnabled(true);
            }
        } else if (box.checked()) {
            ctx.Reg.writeString("LegalNoticeCaption", caption.text());
            ctx.Reg.writeString("LegalNoticeText", text.text());
        } else {
            ctx.Reg.deleteValue("LegalNoticeCaption");
            ctx.Reg.deleteValue("LegalNoticeText");
        }
    });

    // 187: the Recycle Bin's tooltip. Unticked means the system's own text.
    table.add(187, [&host](PassContext& ctx) {
        auto& box = host.c("qvTweakInfoBin");
        auto& edit = host.c("edInfoBin");
        ctx.Reg.setRootKey(Root::ClassesRoot);
        ctx.Reg.openKey(kRecycleBin, true);
        if (ctx.QVREAD) {
            if (!ctx.Reg.valueExists("InfoTip")) return;  // the box stays as it was
            const std::string tip = ctx.Reg.readString("InfoTip");
            const bool own = tip != kStockInfoTip;
            box.setChecked(own);
            edit.setEnabled(own);
            edit.setText(own ? tip : std::string());
        } else {
            ctx.Reg.writeString("InfoTip", box.checked() ? edit.text() : std::string(kStockInfoTip));
        }
    });

    // 197: Explorer toolbar background picture, per program mode.
    table.add(197, [&host](PassContext& ctx) {
        auto& box = host.c("qvTweakExplorerToolbarBackground");
        auto& edit = host.c("edExplorerToolbarBackground");
        auto& button = host.c("btExplorerToolbarBackground");
        ctx.Reg.setRootKey(ctx.ICU ? Root::CurrentUser : Root::LocalMachine);
        ctx.Reg.openKey(kToolbar, true);
        if (ctx.QVREAD) {
            auto v = ctx.Reg.queryValue("BackBitmapShell");
            edit.setText(v ? reg::Registry::asString(*v, "BackBitmapShell") : std::string());
            const bool on = !withoutSpaces(edit.text()).empty();
            box.setChecked(on);
            edit.setEnabled(on);
            button.setEnabled(on);
            button.setVisible(on);
        } else if (box.checked() && !withoutSpaces(edit.text()).empty()) {
            ctx.Reg.writeString("BackBitmapShell", edit.text());
        } else {
            ctx.Reg.deleteValue("BackBitmapShell");
        }
    });

    // 244: the Recycle Bin's caption (default value and "LocalizedString").
    // Reading is guarded; a write that fails is reported like any other.
    table.add(244, [&host](PassContext& ctx) {
        auto& box = host.c("qvTweakRecycleBinCaption");
        auto& edit = host.c("edRecycleBinCaption");
        if (ctx.QVREAD) {
            try {
                ctx.Reg.setRootKey(Root::ClassesRoot);
                ctx.Reg.openKey(kRecycleBin, true);
                readIntoEdit(ctx.Reg, "", edit);
                const bool on = !edit.text().empty();
                box.setChecked(on);
                edit.setEnabled(on);
            } catch (const reg::RegistryError&) {
            }
            return;
        }
        ctx.Reg.setRootKey(Root::ClassesRoot);
        ctx.Reg.openKey(kRecycleBin, true);
        const std::string caption = box.checked() ? edit.text() : std::string();
        ctx.Reg.writeString("", caption);
        ctx.Reg.writeString("LocalizedString", caption);
    });
}

}  // namespace ost::tweaks
