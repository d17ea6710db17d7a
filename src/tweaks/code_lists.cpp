// Choice lists: tweaks driven by a drop-down list whose selected item index
// maps to registry values (54, 73, 92, 93, 96, 100, 114, 129, 156, 257).
//
// Every index-to-value table is data below. Index -1 (nothing selected) writes
// nothing, except where a row says otherwise (73 still notes that the
// connection was optimised; 156 keeps the index it shows).
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tweaks/code_tweaks.h"
#include "tweaks/picture_library.h"

namespace ost::tweaks {

namespace {

using reg::Root;

// ---- 54: media player library background ----
constexpr const char* kWmpKey = "\\Software\\Microsoft\\MediaPlayer\\Preferences";
constexpr const char* kWmpValue = "LibraryBackgroundImage";
constexpr int kWmpStockPicture = 6;  // the player's own picture, shown when nothing is stored

// ---- 73: Internet connection type ----
constexpr const char* kTcpipKey = "\\SYSTEM\\CurrentControlSet\\services\\Tcpip\\Parameters";
constexpr const char* kTcpipInterfacesKey = "\\SYSTEM\\CurrentControlSet\\services\\Tcpip\\Parameters\\Interfaces";
constexpr int kDeleted = -1;  // flag column: the value is deleted; 1: written as Boolean true
struct InetRow {
    int EnablePMTUDiscovery, SackOpts;
    int32_t QualifyingDestinationThreshold, DefaultTTL, Tcp1323Opts;
    int EnablePMTUBHDetect;
    int32_t MTU;
};
// clang-format off
constexpr std::array<InetRow, 7> kInetRows = {{
    // PMTUDisc  Sack      Qualifying   TTL Tcp1323 PMTUBH    MTU
    {kDeleted, kDeleted, 2147483647, 32, 0, kDeleted, 1500},  // 0 Default
    {1,        1,        2147483647, 64, 3, 1,        576},   // 1 Dial-up 33.6K / 56K
    {1,        1,        3,          64, 3, 1,        576},   // 2 ISDN
    {1,        1,        3,          64, 3, 1,        1500},  // 3 DSL / ADSL
    {1,        1,        2147483647, 64, 3, 1,        1500},  // 4 Cable modem
    {1,        1,        2147483647, 64, 3, 1,        1500},  // 5 LAN or more
    {1,        1,        3,          64, 3, 1,        1500},  // 6 I don't know
}};
// clang-format on

// ---- 92: logon screen text shadow ----
constexpr const char* kLogonUIKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI";
constexpr const char* kButtonSet = "ButtonSet";  // 0 lighter (default, deleted), 1 darker, 2 none

// ---- 93 and 114: memory management ----
constexpr const char* kMemoryKey = "\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Memory Management";
// Second-level cache size in bytes by item; item 0 (chosen by the system) deletes the value.
constexpr std::array<int32_t, 11> kL2Cache = {0,       262144,  524288,  1048576,  2097152, 3145728,
                                              4194304, 6291456, 8388608, 12582912, 16777216};
// I/O page lock limit, stored as text; item 0 deletes the value.
constexpr std::array<const char*, 4> kIoPageLockLimit = {nullptr, "32768", "65536", "131072"};

// ---- 96 and 100: CD/DVD file system ----
constexpr const char* kCdfsKey = "\\SYSTEM\\CurrentControlSet\\Control\\FileSystem\\CDFS";
const std::vector<std::string> kDvdSpeeds = {"8x", "16x", "24x"};
const std::vector<std::string> kCdSpeeds = {"8x", "16x", "24x", "32x", "40x", "48x", "56x", "64x", "72x"};
struct CacheRow {
    const char* CacheType;  // nullptr: both values deleted
    std::array<uint8_t, 4> CacheSize;
};
constexpr std::array<CacheRow, 4> kCacheRows = {{
    {nullptr, {0, 0, 0, 0}},                // 0 Windows default
    {"Regular", {0x6B, 0x02, 0x00, 0x00}},  // 1 standard
    {"Medium", {0xD6, 0x04, 0x00, 0x00}},   // 2 medium
    {"Large", {0xAC, 0x09, 0x00, 0x00}},    // 3 large
}};

// ---- 129: mouse-wheel scrolling ----
constexpr const char* kDesktopKey = "\\Control Panel\\Desktop";
constexpr const char* kWheelScrollLines = "WheelScrollLines";
constexpr std::array<const char*, 2> kWheelFixed = {"-1", "0"};  // item 0 one page, item 1 disabled
constexpr const char* kWheelDefault = "3";                       // Windows default: three lines
constexpr int kWheelDefaultLines = 3;

// ---- 156: desktop icon view ----
constexpr const char* kSettingsKey = "\\Software\\Quorvane";
constexpr const char* kDesktopIconsViewType = "DesktopIconsViewType";
// List-view mode by item: icons, details, list, small icons, tiles.
constexpr std::array<uintptr_t, 5> kListViewMode = {0, 1, 3, 2, 4};
constexpr intptr_t kDesktopExtendedStyle = 0x50C10001;

// ---- 257: icon colour depth ----
constexpr const char* kWindowMetricsKey = "\\Control Panel\\Desktop\\WindowMetrics";
constexpr const char* kShellIconBpp = "Shell Icon BPP";
constexpr std::array<const char*, 3> kIconBpp = {"16", "24", "32"};

// Sets the root and opens the key, creating it when absent.
reg::Registry& openKey(PassContext& ctx, Root root, const char* key) {
    ctx.Reg.setRootKey(root);
    ctx.Reg.openKey(key, true);
    return ctx.Reg;
}

bool validIndex(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// A whole decimal number, as the up-down takes it; anything else throws.
int parseNumber(const std::string& s) {
    size_t used = 0;
    const long long v = std::stoll(s, &used, 10);
    if (used != s.size() || s.empty() || s[0] == ' ' || v < INT32_MIN || v > INT32_MAX)
        throw std::invalid_argument("not a number: " + s);
    return static_cast<int>(v);
}

// Erases the first occurrence of `part` in `s`.
std::string withoutFirst(std::string s, const std::string& part) {
    if (auto at = s.find(part); at != std::string::npos) s.erase(at, part.size());
    return s;
}

void showPreview(CodeTweakHost& host, const std::string& resource, form::Component& image) {
    try {
        showLibraryPicture(host.platform.resources, pictureLibraryName(host.OSTag(), host.LanguageTag()), resource,
                           image);
    } catch (const std::exception&) {
        // The picture is only a preview: the tweak works without it.
    }
}

uintptr_t listViewMode(int index) { return validIndex(index, kListViewMode.size()) ? kListViewMode[index] : 0; }

// ---------------------------------------------------------------------------

void wmpLibraryBackground(CodeTweakHost& host, PassContext& ctx) {
    auto& combo = host.c("comboWMPLibraryBackground");
    auto& r = openKey(ctx, Root::CurrentUser, kWmpKey);
    if (ctx.QVREAD) {
        if (r.valueExists(kWmpValue))
            combo.setItemIndex(r.readInteger(kWmpValue));  // a value of another type fails the pass here
        else
            combo.setItemIndex(kWmpStockPicture);
        showPreview(host, "wmp12_" + std::to_string(combo.itemIndex()), host.c("imgWMPLibraryBackground"));
        return;
    }
    // Nothing selected (a stored number without an item) keeps the stored value.
    if (combo.itemIndex() < 0) return;
    r.writeInteger(kWmpValue, combo.itemIndex());
}

void internetConnectionType(CodeTweakHost& host, PassContext& ctx) {
    auto& combo = host.c("comboInetType");
    if (ctx.QVREAD) {
        combo.setItemIndex(0);
        reg::Registry& settings = host.QVReg();
        if (!settings.valueExists("OptimizationType")) settings.writeInteger("OptimizationType", 0);
        auto& r = openKey(ctx, Root::LocalMachine, kTcpipKey);
        if (!r.valueExists("EnablePMTUDiscovery") && !r.valueExists("SackOpts") && !r.valueExists("EnablePMTUBHDetect"))
            settings.writeInteger("OptimizationType", 0);
        const int32_t type = settings.readInteger("OptimizationType");
        if (type >= 1 && type <= 6) combo.setItemIndex(type);
        return;
    }
    const int index = combo.itemIndex();
    if (validIndex(index, kInetRows.size())) {
        const InetRow& row = kInetRows[index];
        auto flag = [](reg::Registry& r, const char* name, int v) {
            if (v == kDeleted)
                r.deleteValue(name);
            else
                r.writeBool(name, true);
        };
        auto& r = openKey(ctx, Root::LocalMachine, kTcpipKey);
        flag(r, "EnablePMTUDiscovery", row.EnablePMTUDiscovery);
        flag(r, "SackOpts", row.SackOpts);
        r.writeInteger("QualifyingDestinationThreshold", row.QualifyingDestinationThreshold);
        r.writeInteger("DefaultTTL", row.DefaultTTL);
        r.writeInteger("Tcp1323Opts", row.Tcp1323Opts);
        flag(r, "EnablePMTUBHDetect", row.EnablePMTUBHDetect);
        r.closeKey();
        openKey(ctx, Root::LocalMachine, kTcpipInterfacesKey).writeInteger("MTU", row.MTU);
        r.closeKey();
        host.QVReg().writeInteger("OptimizationType", index);
    }
    host.QVReg().writeBool("IsInetOptimized", true);
}

void logonTextShadow(CodeTweakHost& host, PassContext& ctx) {
    auto& combo = host.c("comboLogonTextShadow");
    auto& r = openKey(ctx, Root::LocalMachine, kLogonUIKey);
    if (ctx.QVREAD) {
        if (r.valueExists(kButtonSet)) {
            try {
                combo.setItemIndex(r.readInteger(kButtonSet));
            } catch (const std::exception&) {
            }
        } else {
            combo.setItemIndex(0);
        }
        return;
    }
    const int index = combo.itemIndex();
    if (index == 0)
        r.deleteValue(kButtonSet);
    else if (index > 0)  // nothing selected stores nothing (not 0xFFFFFFFF)
        r.writeInteger(kButtonSet, index);
}

void secondLevelCache(CodeTweakHost& host, PassContext& ctx) {
    auto& combo = host.c("comboL2Cache");
    if (ctx.QVREAD) {
        try {
            auto& r = openKey(ctx, Root::LocalMachine, kMemoryKey);
            combo.setItemIndex(0);
            if (r.valueExists("SecondLevelDataCache")) {
                const int32_t bytes = r.readInteger("SecondLevelDataCache");
                for (int i = 1; i < static_cast<int>(kL2Cache.size()); ++i)
                    if (kL2Cache[i] <= bytes) combo.setItemIndex(i);
            }
        } catch (const std::exception&) {
        }
        return;
    }
    const int index = combo.itemIndex();
    if (!validIndex(index, kL2Cache.size())) return;
    auto& r = openKey(ctx, Root::LocalMachine, kMemoryKey);
    if (index == 0)
        r.deleteValue("SecondLevelDataCache");
    else
        r.writeInteger("SecondLevelDataCache", kL2Cache[index]);
}

void cdDvdSpeed(CodeTweakHost& host, PassContext& ctx) {
    auto& device = host.c("comboChooseDeviceType");
    auto& speed = host.c("comboChooseSpeed");
    if (ctx.QVREAD) {
        try {
            auto& r = openKey(ctx, Root::LocalMachine, kCdfsKey);
            if (!r.valueExists("Type")) return;  // the lists keep what they show
            const std::string type = r.readString("Type");
            speed.clearItems();
            speed.setEnabled(true);
            std::string rest;
            if (!type.empty() && type[0] == 'D') {
                rest = withoutFirst(type, "DVD");
                device.setItemIndex(0);
                speed.setItems(kDvdSpeeds);
            } else {
                rest = withoutFirst(type, "CD");
                device.setItemIndex(1);
                speed.setItems(kCdSpeeds);
            }
            int found = -1;
            for (size_t i = 0; i < speed.items().size(); ++i)
                if (speed.items()[i] == rest + "x") found = static_cast<int>(i);
            speed.setItemIndex(found);
        } catch (const std::exception&) {
        }
        return;
    }
    if (device.itemIndex() < 0 || speed.itemIndex() < 0) return;
    std::string number = speed.items()[speed.itemIndex()];
    std::erase(number, 'x');
    openKey(ctx, Root::LocalMachine, kCdfsKey).writeString("Type", device.items()[device.itemIndex()] + number);
}

void cdDvdCache(CodeTweakHost& host, PassContext& ctx) {
    auto& combo = host.c("comboChooseCache");
    if (ctx.QVREAD) {
        try {
            auto& r = openKey(ctx, Root::LocalMachine, kCdfsKey);
            combo.setItemIndex(0);
            if (r.valueExists("CacheType")) {
                const std::string type = r.readString("CacheType");
                for (int i = 1; i < static_cast<int>(kCacheRows.size()); ++i)
                    if (type == kCacheRows[i].CacheType) combo.setItemIndex(i);
            }
        } catch (const std::exception&) {
        }
        return;
    }
    const int index = combo.itemIndex();
    if (!validIndex(index, kCacheRows.size())) return;
    auto& r = openKey(ctx, Root::LocalMachine, kCdfsKey);
    const CacheRow& row = kCacheRows[index];
    if (row.CacheType == nullptr) {
        r.deleteValue("CacheType");
        r.deleteValue("CacheSize");
    } else {
        r.writeString("CacheType", row.CacheType);
        r.writeBinary("CacheSize", {row.CacheSize.begin(), row.CacheSize.end()});
    }
}

void ioPageLockLimit(CodeTweakHost& host, PassContext& ctx) {
    auto& combo = host.c("comboIOPageLockLimit");
    if (ctx.QVREAD) {
        try {
            auto& r = openKey(ctx, Root::LocalMachine, kMemoryKey);
            combo.setItemIndex(0);
            if (r.valueExists("IoPageLockLimit")) {
                const std::string limit = r.readString("IoPageLockLimit");  // a number fails here: item 0 stays
                for (int i = 1; i < static_cast<int>(kIoPageLockLimit.size()); ++i)
                    if (limit == kIoPageLockLimit[i]) combo.setItemIndex(i);
            }
        } catch (const std::exception&) {
        }
        return;
    }
    const int index = combo.itemIndex();
    if (!validIndex(index, kIoPageLockLimit.size())) return;
    auto& r = openKey(ctx, Root::LocalMachine, kMemoryKey);
    if (kIoPageLockLimit[index] == nullptr)
        r.deleteValue("IoPageLockLimit");
    else
        r.writeString("IoPageLockLimit", kIoPageLockLimit[index]);
}

void wheelScrollLines(CodeTweakHost& host, PassContext& ctx) {
    auto& box = host.c("qvTweakScrollLinesRate");
    auto& combo = host.c("comboScrollLinesRate");
    auto& upDown = host.c("udScrollLinesRateSelect");
    auto& r = openKey(ctx, Root::CurrentUser, kDesktopKey);
    if (ctx.QVREAD) {
        if (!r.valueExists(kWheelScrollLines)) return;
        try {
            const std::string lines = r.readString(kWheelScrollLines);
            if (lines == kWheelFixed[0]) {
                combo.setItemIndex(0);
            } else if (lines == kWheelFixed[1]) {
                combo.setItemIndex(1);
            } else {
                combo.setItemIndex(2);
                upDown.setPosition(parseNumber(lines));
            }
            const bool rate = combo.itemIndex() == 2;
            host.ChangeStatusOfXXScrollLinesRateSelect(rate);
            const char* rateControls[] = {"lbScrollLinesRateSelect", "edScrollLinesRateSelect",
                                          "udScrollLinesRateSelect"};
            if (rate && upDown.position() == kWheelDefaultLines) {
                box.setChecked(false);
                combo.setEnabled(false);
                for (const char* n : rateControls) host.c(n).setEnabled(false);
            } else {
                box.setChecked(true);
                combo.setEnabled(true);
                if (rate)
                    for (const char* n : rateControls) host.c(n).setEnabled(true);
            }
        } catch (const std::exception&) {
        }
        return;
    }
    if (!box.checked()) {
        r.writeString(kWheelScrollLines, kWheelDefault);
        return;
    }
    const int index = combo.itemIndex();
    if (index == 0 || index == 1)
        r.writeString(kWheelScrollLines, kWheelFixed[index]);
    else if (index == 2)
        r.writeString(kWheelScrollLines, std::to_string(upDown.position()));
}

void desktopIconsView(CodeTweakHost& host, PassContext& ctx) {
    auto& combo = host.c("comboDesktopIconsView");
    auto& run = host.c("qvTweakRunQVonWindowsStartup");
    auto& listView = host.platform.listView;
    auto& r = openKey(ctx, Root::CurrentUser, kSettingsKey);
    if (ctx.QVREAD) {
        if (r.valueExists(kDesktopIconsViewType)) {
            int32_t view = 0;
            try {
                view = r.readInteger(kDesktopIconsViewType);
            } catch (const std::exception&) {
                view = 0;
            }
            if (view != 0) {
                const uintptr_t desktop = host.GetDesktopListViewHandle();
                listView.send(desktop, platform::kLvmSetView, listViewMode(view), 0);
                listView.send(desktop, platform::kLvmSetExtendedListViewStyle, 0, kDesktopExtendedStyle);
                listView.send(desktop, platform::kLvmUpdate, 0, 0);
            }
            combo.setItemIndex(view);
        } else {
            combo.setItemIndex(0);
        }
        showPreview(host, "imgDesktopIconsViewType_" + std::to_string(combo.itemIndex()),
                    host.c("imgDesktopIconsViewType"));
        run.setChecked(host.IsAppInRun());
        return;
    }
    const int index = combo.itemIndex();
    const uintptr_t desktop = host.GetDesktopListViewHandle();
    listView.send(desktop, platform::kLvmSetView, listViewMode(index), 0);
    listView.send(desktop, platform::kLvmSetExtendedListViewStyle, 0, kDesktopExtendedStyle);
    r.writeInteger(kDesktopIconsViewType, index);
    host.DoAppToRun(run.checked(), "/DesktopViewUpdate=" + std::to_string(index));
}

void iconColourDepth(CodeTweakHost& host, PassContext& ctx) {
    auto& combo = host.c("comboIconColors");
    auto& r = openKey(ctx, Root::CurrentUser, kWindowMetricsKey);
    if (ctx.QVREAD) {
        if (!r.valueExists(kShellIconBpp)) return;
        const std::string bpp = r.readString(kShellIconBpp);  // a number fails the pass here
        for (int i = 0; i < static_cast<int>(kIconBpp.size()); ++i)
            if (bpp == kIconBpp[i]) combo.setItemIndex(i);
        return;
    }
    const int index = combo.itemIndex();
    if (validIndex(index, kIconBpp.size())) r.writeString(kShellIconBpp, kIconBpp[index]);
}

}  // namespace

void registerListTweaks(DispatchTable& table, CodeTweakHost& host) {
    using Block = void (*)(CodeTweakHost&, PassContext&);
    const std::pair<int, Block> blocks[] = {
        {54, wmpLibraryBackground}, {73, internetConnectionType},
        {92, logonTextShadow},      {93, secondLevelCache},
        {96, cdDvdSpeed},           {100, cdDvdCache},
        {114, ioPageLockLimit},     {129, wheelScrollLines},
        {156, desktopIconsView},    {257, iconColourDepth},
    };
    for (const auto& entry : blocks) {
        const auto block = entry.second;
        table.add(entry.first, [&host, block](PassContext& ctx) { block(host, ctx); });
    }
}

}  // namespace ost::tweaks
