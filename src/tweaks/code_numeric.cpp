// Numbers set with an up-down beside a check box.
//
// The up-down shows the number in its own unit (seconds, tenths of a second,
// days, pixels ...); the registry holds it scaled. A number equal to the
// tweak's neutral position (the Windows default in up-down units) means the
// tweak is not in use, so the read pass derives the box from the number.
// Fourteen members follow one pattern (the table below); 160 and 162 keep a
// separate enabling flag; 63 holds a pair of offsets.
#include <cmath>
#include <initializer_list>
#include <optional>

#include "base/utf.h"
#include "tweaks/code_tweaks.h"

namespace ost::tweaks {

namespace {

using reg::Root;

enum class Where { LocalMachine, CurrentUser, ByMode };  // ByMode: current-user mode → HKCU, else HKLM
enum class Stored { Dword, Text };
// How a stored value becomes a position.
enum class Scale {
    Div,         // integer division by the factor, truncating toward zero
    AbsRound,    // real division by the factor, made positive, rounded to the nearest
    RoundEven,   // real division by the factor, rounded to the nearest, halves to the even neighbour
};
// A second way to read the value when the first fails.
enum class Fallback { None, DwordAfterText, TextAfterDword };

struct Member {
    int id;
    const char* box;
    const char* upDown;
    std::initializer_list<const char*> labels;  // enabled and disabled with the edit
    Where where;
    const char* key;
    const char* value;
    Stored stored;
    Scale scale;
    int factor;  // stored value = position × factor
    int neutral;
    bool untickedDeletes;   // unticked: delete the value (else store the neutral value)
    bool deleteAtNeutral;   // ticked at the neutral position: delete the value
    Fallback fallback;
};

// clang-format off
const Member kMembers[] = {
    {19, "qvTweakAutoChkTimeOut", "udAutoChkTimeOut", {"lbSec4"}, Where::LocalMachine,
     "\\System\\CurrentControlSet\\Control\\Session Manager", "AutoChkTimeOut",
     Stored::Dword, Scale::Div, 1, 10, false, false, Fallback::None},
    {62, "qvTweakMenuShowDelay", "udMenuShowDelay", {"lbX100Msecs"}, Where::CurrentUser,
     "\\Control Panel\\Desktop", "MenuShowDelay",
     Stored::Text, Scale::Div, 100, 4, false, false, Fallback::None},
    {95, "qvTweakFlip3DWindowCount", "udFlip3DWindowCount", {}, Where::ByMode,
     "\\Software\\Microsoft\\Windows\\DWM", "Max3DWindows",
     Stored::Dword, Scale::Div, 1, 10, false, false, Fallback::None},
    {115, "qvTweakHungAppTimeout", "udHungAppTimeout", {"lbSec2"}, Where::CurrentUser,
     "\\Control Panel\\Desktop", "HungAppTimeout",
     Stored::Text, Scale::Div, 1000, 5, false, false, Fallback::None},
    {116, "qvTweakWaitToKillApp", "udWaitToKillApp", {"lbSec1"}, Where::CurrentUser,
     "\\Control Panel\\Desktop", "WaitToKillAppTimeout",
     Stored::Text, Scale::Div, 1000, 20, false, false, Fallback::None},
    {117, "qvTweakWaitToKillServiceTimeout", "udWaitToKillServiceTimeout", {"lbSec3"}, Where::LocalMachine,
     "\\SYSTEM\\CurrentControlSet\\Control", "WaitToKillServiceTimeout",
     Stored::Text, Scale::Div, 1000, 12, false, false, Fallback::DwordAfterText},
    {126, "qvTweakWindowBordersWidth", "udWindowBordersWidth", {}, Where::CurrentUser,
     "\\Control Panel\\Desktop\\WindowMetrics", "PaddedBorderWidth",
     Stored::Text, Scale::AbsRound, -15, 4, false, false, Fallback::None},
    {127, "qvTweakCaretSize", "udCaretSize", {}, Where::CurrentUser,
     "\\Control Panel\\Desktop", "CaretWidth",
     Stored::Dword, Scale::Div, 1, 1, false, false, Fallback::None},
    {130, "qvTweakMouseHoverTime", "udMouseHoverTime", {"lbX100Msecs2"}, Where::CurrentUser,
     "\\Control Panel\\Mouse", "MouseHoverTime",
     Stored::Text, Scale::Div, 100, 4, false, false, Fallback::None},
    {132, "qvTweakDesktopLivePreviewHoverTime", "udDesktopLivePreviewHoverTime", {"lbX100Msecs3"}, Where::CurrentUser,
     "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced", "DesktopLivePreviewHoverTime",
     Stored::Dword, Scale::Div, 100, 10, false, false, Fallback::None},
    {166, "qvTweakNetworkThrottlingIndex", "udNetworkThrottlingIndex", {"lbNetworkThrottlingIndex"}, Where::LocalMachine,
     "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Multimedia\\SystemProfile", "NetworkThrottlingIndex",
     Stored::Dword, Scale::Div, 1, 10, false, false, Fallback::None},
    {167, "qvTweakNonBestEffortLimit", "udNonBestEffortLimit", {}, Where::LocalMachine,
     "\\SOFTWARE\\Policies\\Microsoft\\Windows\\Psched", "NonBestEffortLimit",
     Stored::Dword, Scale::Div, 1, 20, true, false, Fallback::None},
    {173, "qvTweakSpecialPollInterval", "udSpecialPollInterval", {"lbSpecialPollInterval"}, Where::LocalMachine,
     "\\SYSTEM\\CurrentControlSet\\services\\W32Time\\TimeProviders\\NtpClient", "SpecialPollInterval",
     Stored::Dword, Scale::RoundEven, 86400, 7, false, false, Fallback::None},
    {198, "qvTweakCachedIcon", "udCachedIcon", {"lbCachedIconKb"}, Where::ByMode,
     "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\", "Max Cached Icons",
     Stored::Dword, Scale::Div, 1, 500, true, true, Fallback::TextAfterDword},
};
// clang-format on

Root rootOf(Where where, const PassContext& ctx) {
    switch (where) {
        case Where::LocalMachine: return Root::LocalMachine;
        case Where::CurrentUser: return Root::CurrentUser;
        case Where::ByMode: return ctx.ICU ? Root::CurrentUser : Root::LocalMachine;
    }
    return Root::LocalMachine;
}

// Sets the root and opens the key, creating it when absent.
void openKey(PassContext& ctx, Root root, const char* key) {
    ctx.Reg.setRootKey(root);
    ctx.Reg.openKey(key, true);
}

int32_t parseStored(const std::string& text, const char* value) {
    auto n = parseInt32(text);
    if (!n) throw reg::RegistryError(std::string("\"") + value + "\" does not hold a whole number: " + text);
    return *n;
}

// Rounds to the nearest integer, a half going to the even neighbour.
double roundHalfEven(double x) {
    const double down = std::floor(x);
    const double frac = x - down;
    if (frac > 0.5) return down + 1;
    if (frac < 0.5) return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

int toPosition(const Member& m, int32_t stored) {
    double pos = 0;
    switch (m.scale) {
        case Scale::Div: return static_cast<int>(stored / m.factor);
        case Scale::AbsRound: pos = std::round(std::fabs(static_cast<double>(stored) / m.factor)); break;
        case Scale::RoundEven: pos = roundHalfEven(static_cast<double>(stored) / m.factor); break;
    }
    return static_cast<int>(pos);  // |stored / factor| always fits: the factor is at least 15 here
}

int32_t toStored(const Member& m, int position) { return static_cast<int32_t>(position) * m.factor; }

// The value as a number in its stored form (throws when it cannot be read or parsed).
int32_t readStored(reg::Registry& Reg, const Member& m, Stored form) {
    if (form == Stored::Dword) return Reg.readInteger(m.value);
    return parseStored(Reg.readString(m.value), m.value);
}

void readMember(PassContext& ctx, const Member& m, form::Component& box, form::Component& ud,
                const std::vector<form::Component*>& dependents) {
    openKey(ctx, rootOf(m.where, ctx), m.key);
    bool exists = false;
    std::optional<int32_t> stored;
    try {
        exists = ctx.Reg.valueExists(m.value);
        if (exists) stored = readStored(ctx.Reg, m, m.stored);
    } catch (const std::exception&) {
        // A missing, unreadable or unparsable value leaves the up-down where it was,
        // except for the two values that Windows versions store in either form.
    }
    if (exists && !stored && m.fallback == Fallback::DwordAfterText) stored = readStored(ctx.Reg, m, Stored::Dword);
    if (exists && !stored && m.fallback == Fallback::TextAfterDword) stored = readStored(ctx.Reg, m, Stored::Text);
    if (stored) ud.setPosition(toPosition(m, *stored));
    const bool inUse = ud.position() != m.neutral;
    box.setChecked(inUse);
    for (form::Component* c : dependents) c->setEnabled(inUse);
}

void writeNumber(reg::Registry& Reg, const char* value, Stored form, int32_t n) {
    if (form == Stored::Dword)
        Reg.writeInteger(value, n);
    else
        Reg.writeString(value, std::to_string(n));
}

void applyMember(PassContext& ctx, const Member& m, form::Component& box, form::Component& ud) {
    openKey(ctx, rootOf(m.where, ctx), m.key);
    const int position = ud.position();
    if (box.checked()) {
        if (m.deleteAtNeutral && position == m.neutral)
            ctx.Reg.deleteValue(m.value);
        else
            writeNumber(ctx.Reg, m.value, m.stored, toStored(m, position));
    } else if (m.untickedDeletes) {
        ctx.Reg.deleteValue(m.value);
    } else {
        writeNumber(ctx.Reg, m.value, m.stored, toStored(m, m.neutral));
    }
}

void registerMember(DispatchTable& table, CodeTweakHost& host, const Member& m) {
    form::Component& box = host.c(m.box);
    form::Component& ud = host.c(m.upDown);
    std::vector<form::Component*> dependents{&ud};
    if (ud.associate() != nullptr) dependents.insert(dependents.begin(), ud.associate());
    for (const char* l : m.labels) dependents.push_back(&host.c(l));
    table.add(m.id, [&m, &box, &ud, dependents](PassContext& ctx) {
        if (ctx.QVREAD)
            readMember(ctx, m, box, ud, dependents);
        else
            applyMember(ctx, m, box, ud);
    });
}

// ---- 160, 162: a number and its enabling flag, under the Windows Update policy key.

constexpr const char* kUpdatePolicyKey = "\\SOFTWARE\\Policies\\Microsoft\\Windows\\WindowsUpdate\\AU";

struct FlagMember {
    int id;
    const char* box;
    const char* upDown;
    const char* number;
    const char* flag;
    std::optional<int32_t> untickedNumber;  // unticked: store this number (else delete the number too)
};
const FlagMember kFlagMembers[] = {
    {160, "qvTweakRebootRelaunchTimeout", "udRebootRelaunchTimeout", "RebootRelaunchTimeout",
     "RebootRelaunchTimeoutEnabled", 10},
    {162, "qvTweakDetectionFrequency", "udDetectionFrequency", "DetectionFrequency", "DetectionFrequencyEnabled",
     std::nullopt},
};

void registerFlagMember(DispatchTable& table, CodeTweakHost& host, const FlagMember& m) {
    form::Component& box = host.c(m.box);
    form::Component& ud = host.c(m.upDown);
    form::Component* edit = ud.associate();
    table.add(m.id, [&m, &box, &ud, edit](PassContext& ctx) {
        openKey(ctx, Root::LocalMachine, kUpdatePolicyKey);
        reg::Registry& Reg = ctx.Reg;
        if (ctx.QVREAD) {
            try {
                if (Reg.valueExists(m.number)) ud.setPosition(Reg.readInteger(m.number));
            } catch (const std::exception&) {
            }
            bool on = false;
            try {
                on = Reg.valueExists(m.flag) && Reg.readInteger(m.flag) != 0;
            } catch (const std::exception&) {
                on = false;  // an unreadable flag counts as not set
            }
            box.setChecked(on);
            if (edit != nullptr) edit->setEnabled(on);
            ud.setEnabled(on);
            return;
        }
        if (box.checked()) {
            Reg.writeInteger(m.number, ud.position());
            Reg.writeInteger(m.flag, 1);
        } else {
            if (m.untickedNumber)
                Reg.writeInteger(m.number, *m.untickedNumber);
            else
                Reg.deleteValue(m.number);
            Reg.deleteValue(m.flag);
        }
    });
}

// ---- 63: the wallpaper's offset from the centre, a pair of decimal texts.

constexpr const char* kDesktopKey = "\\Control Panel\\Desktop";
constexpr const char* kOriginX = "WallpaperOriginX";
constexpr const char* kOriginY = "WallpaperOriginY";

void registerWallpaperOrigin(DispatchTable& table, CodeTweakHost& host) {
    form::Component& box = host.c("qvTweakEnableDistance");
    form::Component& left = host.c("udCoordLeft");
    form::Component& top = host.c("udCoordTop");
    std::vector<form::Component*> dependents;
    for (const char* n : {"edWallCoordLeft", "edWallCoordTop", "lbDisLeft", "lbDisTop", "lbDisPixelsLeft", "lbDisPixelsTop"})
        dependents.push_back(&host.c(n));
    table.add(63, [&box, &left, &top, dependents](PassContext& ctx) {
        openKey(ctx, Root::CurrentUser, kDesktopKey);
        reg::Registry& Reg = ctx.Reg;
        if (!ctx.QVREAD) {
            Reg.writeString(kOriginX, box.checked() ? std::to_string(left.position()) : "0");
            Reg.writeString(kOriginY, box.checked() ? std::to_string(top.position()) : "0");
            return;
        }
        // Each value that is missing or not text starts as "0"; a readable offset is never overwritten.
        for (const char* v : {kOriginX, kOriginY})
            if (Reg.dataType(v) != reg::DataType::String) Reg.writeString(v, "0");
        auto x = Reg.queryValue(kOriginX);
        auto y = Reg.queryValue(kOriginY);
        const bool on = x && y && reg::stringFromWire(x->data) != "0" && reg::stringFromWire(y->data) != "0";
        box.setChecked(on);
        for (form::Component* c : dependents) c->setEnabled(on);
        if (!on) return;
        try {
            left.setPosition(parseStored(reg::stringFromWire(x->data), kOriginX));
            top.setPosition(parseStored(reg::stringFromWire(y->data), kOriginY));
        } catch (const std::exception&) {
            // An offset that is not a number leaves the up-downs where they were.
        }
    });
}

}  // namespace

void registerNumericTweaks(DispatchTable& table, CodeTweakHost& host) {
    for (const Member& m : kMembers) registerMember(table, host, m);
    // The caret preview follows the width in both passes.
    form::Component& caret = host.c("udCaretSize");
    form::Component& shape = host.c("ShapeCaretSize");
    table.add(127, [&caret, &shape](PassContext&) { shape.setWidth(caret.position()); });
    for (const FlagMember& m : kFlagMembers) registerFlagMember(table, host, m);
    registerWallpaperOrigin(table, host);
}

}  // namespace ost::tweaks
