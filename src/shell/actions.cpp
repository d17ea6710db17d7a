#include "shell/actions.h"

#include <charconv>
#include <memory>
#include <vector>

#include "registry/registry.h"
#include "shell/main_window.h"
#include "shell/settings.h"

namespace ost::shell::actions {

namespace {
constexpr const char* kCommon = "Quorvane_Common.lng";
constexpr const char* kOwn = "Ostrelle.lng";
constexpr const char* kIconSizeKey = "\\Control Panel\\Desktop\\WindowMetrics";
constexpr const char* kIconSizeValue = "Shell Icon Size";
constexpr const char* kColorsKey = "\\Control Panel\\Colors";
constexpr const char* kWallpaperSourceKey = "\\Software\\Microsoft\\Internet Explorer\\Desktop\\General";
constexpr const char* kIconError = "Error loading icon. Please try again.";

// The settings key, open.
reg::Registry& settings(shell::TfmTweaks& w) {
    if (!w.QVReg->hasOpenKey()) shell::openSettings(*w.QVReg);
    return *w.QVReg;
}

}  // namespace

std::string initialDir(shell::TfmTweaks& w, const char* name, const std::string& fallback) {
    try {
        return shell::readInitialDir(settings(w), name, fallback);
    } catch (const reg::RegistryError&) {
        return fallback;
    }
}

// Folder memory is a convenience: a value that cannot be written is ignored.
void rememberFolder(shell::TfmTweaks& w, const char* name, const std::string& chosenFile) {
    try {
        shell::storeInitialDir(settings(w), name, chosenFile);
    } catch (const reg::RegistryError&) {
    }
}

namespace {

// A registry object of its own on HKEY_CURRENT_USER, so the actions never move
// the tweaks' shared object.
std::unique_ptr<reg::Registry> currentUser(shell::TfmTweaks& w) {
    auto r = std::make_unique<reg::Registry>(w.platform.registry, shell::registryAccess(w.functions.IsWOW64()));
    r->setRootKey(reg::Root::CurrentUser);
    return r;
}

void mark(shell::TfmTweaks& w, int id) {
    w.IsChangeQV = true;
    w.Tool[id] = 1;
}

void showAndEnable(form::Component& c, bool on) {
    c.setEnabled(on);
    c.setVisible(on);
}

std::shared_ptr<const std::vector<uint8_t>> bytesOf(const std::string& s) {
    return std::make_shared<const std::vector<uint8_t>>(s.begin(), s.end());
}

// Shows a picture file in a preview; a file that cannot be read leaves the preview as it was.
bool loadPreview(shell::TfmTweaks& w, form::Component& image, const std::string& file) {
    auto bytes = w.platform.files.read(file);
    if (!bytes || bytes->empty()) return false;
    image.setPicture(bytesOf(*bytes));
    return true;
}

// The arrow picture as high as its icon, its bottom edge on the sample icon's bottom edge.
void showArrow(shell::TfmTweaks& w, const platform::IconImage& icon) {
    auto& arrow = w.form.get("imgShortcutArrow");
    const auto& sample = w.form.get("imgShortcutArrowIcon").bounds();
    arrow.setVisible(false);
    arrow.setPicture(icon.ico);
    form::Bounds b = arrow.bounds();
    b.height = icon.height;
    b.top = sample.top + sample.height - icon.height;
    arrow.setBounds(b);
    arrow.setVisible(true);
}

std::optional<platform::IconImage> extractIcon(shell::TfmTweaks& w, const std::string& file, int index) {
    auto icon = w.platform.icons.extract(file, index);
    if (!icon || !icon->ico || icon->ico->empty()) return std::nullopt;
    return icon;
}

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool isText(const reg::Value& v) { return v.type == reg::DataType::String || v.type == reg::DataType::ExpandString; }
}  // namespace

std::string toolbarBackgroundFilter(const std::string& images) { return "BMP " + images + " (*.bmp)|*.bmp"; }

std::string wallpaperFilter(const std::string& images) {
    return "JPEG, BMP " + images + " (*.jpg)|*.bmp;*.jpg;*jpeg|JPEG " + images + " (*.jpg, *.jpeg)|*.jpg;*jpeg|BMP " +
           images + " (*.bmp)|*.bmp";
}

std::string systemProgramPath(platform::System& system, bool isWow64, const std::string& program) {
    if (isWow64) return system.windowsFolder() + "\\Sysnative\\" + program;
    return system.systemFolder() + "\\" + program;
}

std::optional<int> parseIconSize(const std::string& text) {
    const std::string t = trim(text);
    int n = 0;
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    if (begin != end && *begin == '+') ++begin;
    auto [p, ec] = std::from_chars(begin, end, n);
    if (t.empty() || ec != std::errc() || p != end) return std::nullopt;
    return n;
}

// ---- Shortcut arrow ----

void imgShortcutArrowClick(shell::TfmTweaks& w) {
    auto& state = w.codeState;
    // The picker opens where it was last left; the first time on the system's imageres.dll.
    platform::IconChoice start{w.platform.system.systemFolder() + "\\imageres.dll", 0};
    if (state.arrowIconChosen) start = {state.arrowIconFile, state.arrowIconIndex};
    std::optional<platform::IconImage> icon;
    while (!icon) {
        auto choice = w.platform.dialogs.changeIcon(start);
        if (!choice) return;
        start = *choice;
        rememberFolder(w, shell::kInitialDirShortcutArrow, choice->file);
        icon = extractIcon(w, choice->file, choice->index);
        // Without an icon the arrow keeps its picture and the picker opens again.
        if (!icon)
            w.platform.dialogs.messageBox(kIconError, w.applicationTitle, platform::Buttons::Ok,
                                          platform::Icon::Error);
    }
    showArrow(w, *icon);
    state.arrowIconFile = start.file;
    state.arrowIconIndex = start.index;
    state.arrowIconChosen = true;
    mark(w, 48);
    showAndEnable(w.form.get("btShortcutArrowRestore"), true);
}

void btShortcutArrowRestoreClick(shell::TfmTweaks& w) {
    const auto answer = w.platform.dialogs.messageBox(w.lang(kOwn, "Captions", "btShortcutArrowRestoreQUERY"),
                                                      w.lang(kCommon, "Common", "Confirmation"),
                                                      platform::Buttons::YesNo, platform::Icon::Question);
    if (answer != platform::Answer::Yes) return;
    if (auto icon = extractIcon(w, w.platform.system.systemFolder() + "\\imageres.dll", kDefaultArrowIconIndex))
        showArrow(w, *icon);
    w.codeState.arrowIconChosen = false;
    mark(w, 48);
    // A disabled restore button tells the apply pass to remove the custom arrow.
    showAndEnable(w.form.get("btShortcutArrowRestore"), false);
}

// ---- Icon cache ----

void btEmptyIconCacheClick(shell::TfmTweaks& w) {
    auto& platform = w.platform;
    const auto answer = platform.dialogs.messageBox(w.lang(kOwn, "Captions", "IconCachedReallyEmpty"),
                                                    w.lang(kCommon, "Common", "Confirmation"),
                                                    platform::Buttons::YesNo, platform::Icon::Question);
    if (answer != platform::Answer::Yes) return;
    // A missing cache file is no error: the nudge and the refresh run all the same.
    platform.files.remove(platform.system.windowsFolder() + "\\ShellIconCache");

    // Changing the icon size and back makes the shell drop its cached icons. Every
    // broadcast waits for each window in turn, so the nudge and the refresh run on
    // the notifier's worker, in this order, while the window goes on.
    std::shared_ptr<reg::Registry> r = currentUser(w);
    platform::Shell& shell = platform.shell;
    w.shellNotifier.post([r, &shell](const std::atomic<bool>& stop) {
        r->openKey(kIconSizeKey, true);
        const std::optional<reg::Value> before = r->queryValue(kIconSizeValue);
        std::optional<int> size;
        if (before && isText(*before)) size = parseIconSize(reg::Registry::asString(*before, kIconSizeValue));
        r->writeString(kIconSizeValue, std::to_string(static_cast<long long>(size.value_or(32)) + 1));
        shell.broadcastSettingChange(stop);
        // Put back even when asked to stop: the program is closing, the value must not stay nudged.
        if (before)
            r->writeRaw(kIconSizeValue, *before);
        else
            r->writeString(kIconSizeValue, "32");
        shell.broadcastSettingChange(stop);
        if (stop) return;
        if (!shell.refreshActiveDesktop() && !shell.progmanCommand(kProgmanRefreshCommand))
            shell.broadcastSettingChange(stop);
    });
    // Once per run.
    w.form.get("btEmptyIconCache").setEnabled(false);
}

// ---- Explorer toolbar background ----

void btExplorerToolbarBackgroundClick(shell::TfmTweaks& w) {
    platform::FileDialogOptions options;
    options.initialDir = initialDir(w, shell::kInitialDirExplorerBackground,
                                 w.platform.system.programFolder() + "Toolbar Background Examples");
    options.title = w.lang(kCommon, "Common", "Choose Images");
    options.filter = toolbarBackgroundFilter(w.lang(kCommon, "Common", "Images"));
    options.defaultExt = ".bmp";
    auto& edit = w.form.get("edExplorerToolbarBackground");
    if (auto file = w.platform.dialogs.openFile(options)) {
        // The edit's change handler marks the tweak, as typing the name would.
        edit.userEditText(*file);
        rememberFolder(w, shell::kInitialDirExplorerBackground, *file);
    }
    w.form.setFocus(&edit);
}

// ---- Wallpaper ----

void linkChangeDesktopBackgroundClick(shell::TfmTweaks& w) {
    platform::FileDialogOptions options;
    options.initialDir = initialDir(w, shell::kInitialDirWallpaper, w.platform.system.programFolder());
    options.title = w.lang(kCommon, "Common", "Open");
    options.filter = wallpaperFilter(w.lang(kCommon, "Common", "Images"));
    options.defaultExt = ".jpg";
    auto file = w.platform.dialogs.openFile(options);
    if (!file) return;
    loadPreview(w, w.form.get("imgDesktopBackground"), *file);
    w.codeState.DesktopWallpaperTemp = *file;
    w.codeState.wallpaperChosen = true;
    rememberFolder(w, shell::kInitialDirWallpaper, *file);
    auto& placement = w.form.get("comboWhereIsPlaced");
    if (placement.itemIndex() == -1) placement.setItemIndex(0);  // centred
    mark(w, 76);
    showAndEnable(w.form.get("btRestoreDesktopBackground"), true);
    placement.setEnabled(true);
    w.form.get("lbWhereIsPlaced").setEnabled(true);
}

void btRestoreDesktopBackgroundClick(shell::TfmTweaks& w) {
    // The preview goes back to the user's own wallpaper, when it can be shown.
    try {
        auto r = currentUser(w);
        if (r->openKey(kWallpaperSourceKey, false)) {
            auto v = r->queryValue("WallpaperSource");
            if (v && isText(*v)) {
                const std::string source = reg::Registry::asString(*v, "WallpaperSource");
                if (!source.empty() && w.platform.files.exists(source))
                    loadPreview(w, w.form.get("imgDesktopBackground"), source);
            }
        }
    } catch (const std::exception&) {
    }
    // A disabled restore button tells the apply pass to remove the wallpaper policy.
    showAndEnable(w.form.get("btRestoreDesktopBackground"), false);
    w.form.get("comboWhereIsPlaced").setEnabled(false);
    w.form.get("lbWhereIsPlaced").setEnabled(false);
    w.codeState.wallpaperChosen = false;
    mark(w, 76);
}

// ---- Selection-rectangle colour ----

void btChangeColorForRectClick(shell::TfmTweaks& w) {
    auto& swatch = w.form.get("shapeColorForRect");
    auto color = w.platform.dialogs.chooseColor(swatch.hasBrush() ? swatch.brushColor() : kDefaultRectColor, true);
    if (!color) return;
    const form::Color chosen = *color & 0xFFFFFF;
    swatch.setBrushColor(chosen);
    mark(w, 103);
    showAndEnable(w.form.get("linkRestoreRectangleColor"), chosen != kDefaultRectColor);
}

void linkRestoreRectangleColorClick(shell::TfmTweaks& w) {
    try {
        auto r = currentUser(w);
        r->openKey(kColorsKey, true);
        r->writeString("HotTrackingColor", "0 102 204");
    } catch (const reg::RegistryError&) {
    }
    w.form.get("shapeColorForRect").setBrushColor(kDefaultRectColor);
    showAndEnable(w.form.get("linkRestoreRectangleColor"), false);
    mark(w, 105);
}

// ---- Picture stepping ----

void stepPicture(shell::TfmTweaks& w, const std::string& comboName) {
    auto& list = w.form.get(comboName);
    const int count = static_cast<int>(list.items().size());
    const int index = list.itemIndex();
    list.setItemIndex(index >= count - 1 ? 0 : index + 1);
    list.fireChange();
}

// ---- System control panels ----

namespace {
void openSystemProgram(shell::TfmTweaks& w, const std::string& program, int id) {
    const std::string path = systemProgramPath(w.platform.system, w.functions.IsWOW64(), program);
    w.Tool[id] = 1;
    w.platform.shell.execute("open", path, "");
}
}  // namespace

void linkSystemComponentsClick(shell::TfmTweaks& w) { openSystemProgram(w, "OptionalFeatures.exe", 157); }
void linkUACClick(shell::TfmTweaks& w) { openSystemProgram(w, "UserAccountControlSettings.exe", 158); }

// ---- Taskbar Explorer folder ----

void btTaskbarExplorerBrowseForFolderClick(shell::TfmTweaks& w) {
    auto& edit = w.form.get("edTaskbarExplorerSpecifiedFolder");
    platform::FolderBrowseOptions options;
    options.startFolder = trim(edit.text());
    options.statusText = w.form.get("btTaskbarExplorerBrowseForFolder").hint();
    options.editBox = true;
    auto folder = w.platform.dialogs.browseForFolder(options);
    if (!folder) return;
    const bool changed = trim(*folder) != trim(edit.text());
    edit.setText(*folder);
    // A folder chosen here is the user's change of the shortcut: without the
    // mark, Apply would find nothing to do and the choice would be lost.
    if (changed && !w.QVREAD) mark(w, 16);
}

}  // namespace ost::shell::actions
