// Shell objects, pictures and colours: the logon background (12), the taskbar's
// Explorer shortcut (16), the shortcut name suffix (21), the shortcut arrow
// (48), the move-to and copy-to folder menu entries (75, 77), the wallpaper
// policy (76) and the selection-rectangle colour (103).
//
// The pickers and restore buttons only change the previews and the state in
// CodeTweakState; the apply pass here writes what they prepared. A restore
// button that is enabled only because the read pass found a custom setting
// keeps that setting as stored: the apply pass writes a picture, an icon or a
// wallpaper path only when the user chose one in this run. A read pass drops
// those choices, since it shows the registry's state again.
//
// A shape's colour is its fontColor (0x00BBGGRR).
#include <stdexcept>

#include "base/utf.h"
#include "shell/functions.h"
#include "tweaks/code_tweaks.h"
#include "visuals/shell_links.h"

namespace ost::tweaks {

namespace {

using reg::Root;
using shell::Functions;

constexpr const char* kLogonBackgroundKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Background";
constexpr const char* kExplorerKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer";
constexpr const char* kShellIconsKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\explorer\\Shell Icons";
constexpr const char* kContextMenuHandlers = "\\AllFilesystemObjects\\shellex\\ContextMenuHandlers\\";
constexpr const char* kMoveToHandler = "{C2FBB631-2971-11D1-A18C-00C04FD75D13}";
constexpr const char* kCopyToHandler = "{C2FBB630-2971-11D1-A18C-00C04FD75D13}";
constexpr const char* kColorsKey = "\\Control Panel\\Colors";
constexpr const char* kPolicySystemKey = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
constexpr const char* kDesktopGeneralKey = "\\Software\\Microsoft\\Internet Explorer\\Desktop\\General";
constexpr const char* kStockRectColor = "0 102 204";

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

Bytes bytesOf(const std::string& s) { return std::make_shared<const std::vector<uint8_t>>(s.begin(), s.end()); }

std::vector<std::string> splitAt(const std::string& s, char sep) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(sep, from);
        parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

std::string trimmed(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// "r g b" as the Colors key stores it; throws when it is not three numbers.
form::Color parseColorText(const std::string& text) {
    std::vector<std::string> parts;
    for (const auto& p : splitAt(trimmed(text), ' '))
        if (!p.empty()) parts.push_back(p);
    if (parts.size() != 3) throw std::invalid_argument("not a colour: \"" + text + "\"");
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        auto n = parseInt32(parts[i]);
        if (!n) throw std::invalid_argument("not a colour: \"" + text + "\"");
        rgb[i] = *n;
    }
    return Functions::RGBToColor(rgb[0], rgb[1], rgb[2]);
}

std::string colorText(form::Color c) {
    uint8_t r, g, b;
    Functions::ColorToRGB(c, r, g, b);
    return std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b);
}

// The logon background picture file and its folder.
struct LogonPicturePath {
    std::string folder, file;
};
LogonPicturePath logonPicturePath(CodeTweakHost& host) {
    const std::string base = host.IsWOW64() ? host.platform.system.windowsFolder() + "\\Sysnative\\oobe\\info\\backgrounds"
                                            : host.platform.system.systemFolder() + "\\oobe\\info\\backgrounds";
    return {base, base + "\\backgroundDefault.jpg"};
}

void enableShow(form::Component& c, bool on) {
    c.setEnabled(on);
    c.setVisible(on);
}

// ---- 12: logon background picture ----
void logonBackground(CodeTweakHost& host, PassContext& ctx) {
    auto& img = host.c("imgOEMBackground");
    auto& restore = host.c("btOEMBackgroundRestore");
    auto& files = host.platform.files;
    const LogonPicturePath where = logonPicturePath(host);
    ctx.Reg.setRootKey(Root::LocalMachine);
    ctx.Reg.openKey(kLogonBackgroundKey, true);
    if (ctx.QVREAD) {
        host.state.logonPicture.reset();
        const bool custom = ctx.Reg.valueExists("OEMBackground") && ctx.Reg.readBool("OEMBackground");
        std::optional<std::string> picture;
        if (custom && files.exists(where.file)) picture = files.read(where.file);
        if (picture)
            img.setPicture(bytesOf(*picture));
        else
            img.setPicture(std::make_shared<const std::vector<uint8_t>>(
                host.platform.resources.load("ThemeDefault.dll", "RCDATA", "resOEMBackground")));
        enableShow(restore, custom);
        return;
    }
    if (!restore.enabled()) {
        ctx.Reg.writeBool("OEMBackground", false);
        return;
    }
    // Enabled without a picture chosen in this run: the custom background
    // stays as it is (never the built-in default written out as custom).
    const Bytes chosen = host.state.logonPicture;
    if (!chosen) return;
    ctx.Reg.writeBool("OEMBackground", true);
    if (!files.createDirectories(where.folder)) throw std::runtime_error("cannot create the folder " + where.folder);
    if (!files.write(where.file, std::string(chosen->begin(), chosen->end())))
        throw std::runtime_error("cannot write the picture " + where.file);
}

// ---- 16: the Explorer shortcut pinned to the taskbar ----
const char* const kFolderArguments[] = {
    "",
    "/n,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}",
    "/n,::{450D8FBA-AD25-11D0-98A8-0800361B1103}",
    "/n,::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\::{21EC2020-3AEA-1069-A2DD-08002B30309D}",
};
const int32_t kShowCommands[] = {1, 3, 7};  // Normal, Maximize, Minimize
constexpr const char* kSpecifiedFolderPrefix = "/n /e, ";

void taskbarExplorer(CodeTweakHost& host, PassContext& ctx) {
    auto& sys = host.c("rbTaskbarExplorerSystemFolder");
    auto& spec = host.c("rbTaskbarExplorerSpecifiedFolder");
    auto& folders = host.c("comboTaskbarExplorerSystemFolderChoose");
    auto& edit = host.c("edTaskbarExplorerSpecifiedFolder");
    auto& browse = host.c("btTaskbarExplorerBrowseForFolder");
    auto& statusLabel = host.c("lbTaskbarExplorerWindowStatus");
    auto& status = host.c("comboTaskbarExplorerWindowStatus");
    auto& p = host.platform;

    visuals::TShellLinkInfoStruct LinkInfo;
    const std::string link = visuals::GetTaskbarExplorerLink(p.files, p.system, p.links, LinkInfo);
    if (link.empty() || !p.files.exists(link)) {
        for (auto* c : {&sys, &spec, &folders, &edit, &browse, &statusLabel, &status}) c->setEnabled(false);
        browse.setVisible(false);
        return;
    }
    LinkInfo = visuals::TShellLinkInfoStruct{};
    LinkInfo.FullPathAndNameOfLinkFile = link;
    visuals::GetLinkInfo(p.links, LinkInfo);

    if (ctx.QVREAD) {
        // A shortcut found now may have been missing at an earlier read.
        for (auto* c : {&sys, &spec, &statusLabel, &status}) c->setEnabled(true);
        folders.setEnabled(false);
        edit.setEnabled(false);
        enableShow(browse, false);
        for (int i = 0; i < 3; ++i)
            if (LinkInfo.ShowCommand == kShowCommands[i]) status.setItemIndex(i);
        const std::string& args = LinkInfo.ParamStringsOfFileToExecute;
        int row = -1;
        for (int i = 0; i < 4; ++i)
            if (args == kFolderArguments[i]) row = i;
        if (row >= 0) {
            sys.setChecked(true);
            folders.setEnabled(true);
            folders.setItemIndex(row);
        } else {
            spec.setEnabled(true);
            spec.setChecked(true);
            edit.setEnabled(true);
            enableShow(browse, true);
            const auto parts = splitAt(args, ',');
            if (parts.size() >= 2) edit.setText(parts[1]);
        }
        return;
    }

    if (sys.checked()) {
        const int i = folders.itemIndex();
        if (i >= 0 && i < 4 && !visuals::SetLinkParameterToExecute(p.links, link, kFolderArguments[i]))
            throw std::runtime_error("cannot write the shortcut " + link);
    } else if (spec.checked()) {
        // The folder as typed, without the blank that reading leaves after the comma.
        const std::string folder = trimmed(edit.text());
        if (!folder.empty() && p.files.directoryExists(folder) &&
            !visuals::SetLinkParameterToExecute(p.links, link, kSpecifiedFolderPrefix + folder))
            throw std::runtime_error("cannot write the shortcut " + link);
    }
    const int s = status.itemIndex();
    if (s >= 0 && s < 3 && !visuals::SetLinkWindowStatus(p.links, link, kShowCommands[s]))
        throw std::runtime_error("cannot write the shortcut " + link);
}

// ---- 21: " - Shortcut" suffix on new shortcuts ----
void shortcutSuffix(CodeTweakHost& host, PassContext& ctx) {
    auto& box = host.c("qvTweakLink");
    ctx.Reg.setRootKey(Root::CurrentUser);
    ctx.Reg.openKey(kExplorerKey, true);
    if (ctx.QVREAD) {
        bool ticked = false;
        if (ctx.Reg.valueExists("link")) {
            const auto bytes = ctx.Reg.readBinary("link");
            if (bytes.empty() || bytes.size() > 4)
                throw reg::RegistryError("read binary: value \"link\" is not 1 to 4 bytes", 13);
            ticked = bytes[0] == 0;
        }
        box.setChecked(ticked);
        return;
    }
    ctx.Reg.writeBinary("link", box.checked() ? std::vector<uint8_t>{0, 0, 0, 0} : std::vector<uint8_t>{1, 0, 0, 0});
}

// ---- 48: shortcut arrow overlay ----
std::string fileNameOf(const std::string& path) {
    const size_t at = path.find_last_of("\\/");
    return at == std::string::npos ? path : path.substr(at + 1);
}
std::string extensionOf(const std::string& path) {
    const std::string name = fileNameOf(path);
    const size_t at = name.rfind('.');
    return at == std::string::npos ? "" : name.substr(at);
}

void shortcutArrow(CodeTweakHost& host, PassContext& ctx) {
    auto& box = host.c("qvTweakShortcutArrow");
    auto& link = host.c("linkShortcutArrow");
    auto& arrow = host.c("imgShortcutArrow");
    auto& sample = host.c("imgShortcutArrowIcon");
    auto& restore = host.c("btShortcutArrowRestore");
    ctx.Reg.setRootKey(Root::LocalMachine);
    if (ctx.QVREAD) {
        host.state.arrowIconChosen = false;
        box.setChecked(false);
        for (auto* c : {&link, &arrow, &sample}) c->setEnabled(true);
        enableShow(restore, true);
        const bool hasKey = ctx.Reg.openKey(kShellIconsKey, false);
        if (hasKey && ctx.Reg.valueExists("29")) {
            const auto parts = splitAt(ctx.Reg.readString("29"), ',');
            std::string path = parts[0];
            if (const size_t at = path.find("%SystemRoot%"); at != std::string::npos)
                path.replace(at, 12, host.platform.system.windowsFolder());
            if (asciiLower(fileNameOf(path)) != "blank.ico") {
                int index = 0;
                if (asciiLower(extensionOf(path)) != ".ico") {
                    if (parts.size() < 2) throw reg::RegistryError("value \"29\" names no icon index: " + parts[0], 13);
                    const auto n = parseInt32(parts[1]);
                    if (!n) throw reg::RegistryError("value \"29\" has no icon index: \"" + parts[1] + "\"", 13);
                    index = *n;
                }
                if (auto icon = host.platform.icons.extract(path, index)) {
                    arrow.setPicture(icon->ico);
                    const auto& s = sample.bounds();
                    arrow.setBounds({arrow.bounds().left, s.top + s.height - icon->height, arrow.bounds().width, icon->height});
                }
            } else {
                box.setChecked(true);
                arrow.setVisible(false);
                for (auto* c : {&link, &arrow, &sample}) c->setEnabled(false);
                enableShow(restore, false);
            }
        } else {
            enableShow(restore, false);
        }
        host.state.is_arrow_icon_restore_button_showed_before = restore.visible();
        return;
    }
    ctx.Reg.openKey(kShellIconsKey, true);
    if (box.checked()) {
        ctx.Reg.writeString("29", host.platform.system.programFolder() + "blank.ico,0");
    } else if (restore.enabled()) {
        // Only an icon picked in this run replaces the stored arrow.
        if (host.state.arrowIconChosen)
            ctx.Reg.writeString("29", host.state.arrowIconFile + "," + std::to_string(host.state.arrowIconIndex));
    } else {
        ctx.Reg.deleteValue("29");
    }
}

// ---- 75, 77: "Move to folder" and "Copy to folder" context-menu entries ----
void contextMenuEntry(CodeTweakHost& host, PassContext& ctx, const char* boxName, const char* handler, bool createParent) {
    auto& box = host.c(boxName);
    const std::string key = std::string(kContextMenuHandlers) + handler;
    ctx.Reg.setRootKey(Root::ClassesRoot);
    if (ctx.QVREAD) {
        box.setChecked(ctx.Reg.keyExists(key));
    } else if (box.checked()) {
        ctx.Reg.openKey(key, true);
    } else if (ctx.Reg.openKey(kContextMenuHandlers, createParent)) {
        ctx.Reg.deleteKey(handler);
    }
}

// ---- 76: wallpaper policy ----
void wallpaperPolicy(CodeTweakHost& host, PassContext& ctx) {
    auto& img = host.c("imgDesktopBackground");
    auto& shape = host.c("ShapeDesktopBackground");
    auto& restore = host.c("btRestoreDesktopBackground");
    auto& place = host.c("comboWhereIsPlaced");
    auto& placeLabel = host.c("lbWhereIsPlaced");
    auto& files = host.platform.files;
    auto loadPicture = [&](const std::string& file) {
        if (!files.exists(file)) return;
        if (auto bytes = files.read(file)) img.setPicture(bytesOf(*bytes));
    };

    // The desktop colour behind the preview.
    try {
        ctx.Reg.setRootKey(Root::CurrentUser);
        if (ctx.Reg.openKey(kColorsKey, false) && ctx.Reg.valueExists("Background"))
            shape.setBrushColor(parseColorText(ctx.Reg.readString("Background")));
    } catch (const std::exception&) {
    }

    const Root policyRoot = ctx.ICU ? Root::CurrentUser : Root::LocalMachine;
    ctx.Reg.setRootKey(policyRoot);
    if (ctx.QVREAD) {
        host.state.wallpaperChosen = false;
        const bool hasKey = ctx.Reg.openKey(kPolicySystemKey, false);
        bool policy = false;
        try {
            if (hasKey && ctx.Reg.valueExists("Wallpaper")) {
                policy = true;
                loadPicture(ctx.Reg.readString("Wallpaper"));
            }
        } catch (const std::exception&) {
        }
        enableShow(restore, policy);
        place.setEnabled(policy);
        placeLabel.setEnabled(policy);
        if (!policy) {
            try {
                ctx.Reg.setRootKey(Root::CurrentUser);
                if (ctx.Reg.openKey(kDesktopGeneralKey, false) && ctx.Reg.valueExists("WallpaperSource"))
                    loadPicture(ctx.Reg.readString("WallpaperSource"));
            } catch (const std::exception&) {
            }
            ctx.Reg.setRootKey(policyRoot);
            if (!ctx.Reg.openKey(kPolicySystemKey, false)) return;
        }
        try {
            if (ctx.Reg.valueExists("WallpaperStyle")) {
                const auto style = parseInt32(ctx.Reg.readString("WallpaperStyle"));
                if (style) place.setItemIndex(*style);
            }
        } catch (const std::exception&) {
        }
        return;
    }
    ctx.Reg.openKey(kPolicySystemKey, true);
    if (restore.enabled()) {
        // Without a picture chosen in this run the stored wallpaper stays.
        if (host.state.wallpaperChosen) ctx.Reg.writeString("Wallpaper", host.state.DesktopWallpaperTemp);
        if (place.itemIndex() >= 0) ctx.Reg.writeString("WallpaperStyle", std::to_string(place.itemIndex()));
    } else {
        ctx.Reg.deleteValue("Wallpaper");
        ctx.Reg.deleteValue("WallpaperStyle");
    }
}

// ---- 103: selection-rectangle colour ----
void selectionColor(CodeTweakHost& host, PassContext& ctx) {
    auto& shape = host.c("shapeColorForRect");
    auto& restoreLink = host.c("linkRestoreRectangleColor");
    ctx.Reg.setRootKey(Root::CurrentUser);
    if (ctx.QVREAD) {
        std::string text = kStockRectColor;
        if (ctx.Reg.openKey(kColorsKey, false) && ctx.Reg.valueExists("HotTrackingColor"))
            text = ctx.Reg.readString("HotTrackingColor");
        try {
            shape.setBrushColor(parseColorText(text));
        } catch (const std::exception&) {
        }
    } else {
        ctx.Reg.openKey(kColorsKey, true);
        ctx.Reg.writeString("HotTrackingColor", colorText(shape.brushColor()));
    }
    enableShow(restoreLink, shape.brushColor() != Functions::RGBToColor(0, 102, 204));
}

}  // namespace

void registerShellTweaks(DispatchTable& table, CodeTweakHost& host) {
    table.add(12, [&host](PassContext& ctx) { logonBackground(host, ctx); });
    table.add(16, [&host](PassContext& ctx) { taskbarExplorer(host, ctx); });
    table.add(21, [&host](PassContext& ctx) { shortcutSuffix(host, ctx); });
    table.add(48, [&host](PassContext& ctx) { shortcutArrow(host, ctx); });
    table.add(75, [&host](PassContext& ctx) { contextMenuEntry(host, ctx, "qvTweakMoveToFolder", kMoveToHandler, true); });
    table.add(76, [&host](PassContext& ctx) { wallpaperPolicy(host, ctx); });
    table.add(77, [&host](PassContext& ctx) { contextMenuEntry(host, ctx, "qvTweakCopyToFolder", kCopyToHandler, false); });
    table.add(103, [&host](PassContext& ctx) { selectionColor(host, ctx); });
}

}  // namespace ost::tweaks
