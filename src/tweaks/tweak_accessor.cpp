#include "tweaks/tweak_accessor.h"

namespace ost::tweaks {

void PassContext::fail(const std::string& control, const std::string& root, const std::string& key,
                       const std::string& value, const std::string& reason) const {
    if (failures != nullptr) failures->push_back({currentId, control, root, key, value, reason});
}

namespace {

reg::Root rootOf(int code, bool applyPass, bool ICU) {
    switch (code) {
        case kRootPolicy: return applyPass && ICU ? reg::Root::CurrentUser : reg::Root::LocalMachine;
        case kRootMachine: return reg::Root::LocalMachine;
        case kRootUser: return reg::Root::CurrentUser;
        case kRootClasses: return reg::Root::ClassesRoot;
        case kRootUsers: return reg::Root::Users;
        case kRootConfig: return reg::Root::CurrentConfig;
        default: throw reg::RegistryError("unknown root code " + std::to_string(code));
    }
}

struct Values {
    int type;
    bool tunB, defB;
    int32_t tunI, defI;
    const std::string &tunS, &defS;
    double tunR, defR;
};

// Whether the open key holds the value and it equals the tuned value.
// A value of another registry type throws (a read error).
bool matches(reg::Registry& r, const std::string& name, const Values& v) {
    if (!r.hasOpenKey()) return false;
    const auto value = r.queryValue(name);
    if (!value) return false;
    switch (v.type) {
        case kBool: return (reg::Registry::asInteger(*value, name) != 0) == v.tunB;
        case kInt: return reg::Registry::asInteger(*value, name) == v.tunI;
        case kStr: return reg::Registry::asString(*value, name) == v.tunS;
        case kReal: return reg::Registry::asFloat(*value, name) == v.tunR;
        default: return false;
    }
}

// Opens a key for reading only. A key that is absent, or that this process may
// not open (HKEY_LOCAL_MACHINE keys refuse more than read access to a process
// without administrator rights), counts as not opened.
bool openForReading(reg::Registry& r, reg::Root root, const std::string& key) {
    r.setRootKey(root);
    try {
        return r.openKeyReadOnly(key);
    } catch (const reg::RegistryError&) {
        return false;
    }
}

void writeValue(reg::Registry& r, const std::string& name, const Values& v, bool tuned) {
    switch (v.type) {
        case kBool: r.writeBool(name, tuned ? v.tunB : v.defB); break;
        case kInt: r.writeInteger(name, tuned ? v.tunI : v.defI); break;
        case kStr: r.writeString(name, tuned ? v.tunS : v.defS); break;
        case kReal: r.writeFloat(name, tuned ? v.tunR : v.defR); break;
        default: break;
    }
}

}  // namespace

void TuningStd(PassContext& ctx, form::Component& box, int QVVRoot, int QVVRegType, const std::string& QVVValueName,
               const std::string& QVVKey, bool QVVTunBVal, bool QVVDefBVal, int32_t QVVTunIVal, int32_t QVVDefIVal,
               const std::string& QVVTunSVal, const std::string& QVVDefSVal, double QVVTunRVal, double QVVDefRVal,
               bool IsDel) {
    reg::Registry& Reg = ctx.Reg;
    Reg.closeKey();
    const Values v{QVVRegType, QVVTunBVal, QVVDefBVal, QVVTunIVal, QVVDefIVal, QVVTunSVal, QVVDefSVal, QVVTunRVal, QVVDefRVal};
    const bool policyInUserMode = ctx.ICU && QVVRoot == kRootPolicy;
    try {
        if (ctx.QVREAD) {
            if (QVVRegType < kBool || QVVRegType > kReal) return;
            if (policyInUserMode) {
                if (openForReading(Reg, reg::Root::LocalMachine, QVVKey) && matches(Reg, QVVValueName, v)) {
                    box.setChecked(true);
                    return;
                }
                Reg.setRootKey(reg::Root::CurrentUser);
                Reg.openKey(QVVKey, true);
                box.setChecked(matches(Reg, QVVValueName, v));
                return;
            }
            const bool opened = openForReading(Reg, rootOf(QVVRoot, false, ctx.ICU), QVVKey);
            box.setChecked(opened && matches(Reg, QVVValueName, v));
            return;
        }

        // Whether the machine-wide value already holds the tuned value. Only read:
        // a machine key that is absent or refused simply means "no match".
        bool machineWideMatch = false;
        if (policyInUserMode)
            machineWideMatch = openForReading(Reg, reg::Root::LocalMachine, QVVKey) && matches(Reg, QVVValueName, v);
        const reg::Root target = rootOf(QVVRoot, true, ctx.ICU);
        if (box.checked()) {
            if (machineWideMatch) return;
            Reg.setRootKey(target);
            Reg.openKey(QVVKey, true);
            writeValue(Reg, QVVValueName, v, true);
            return;
        }
        Reg.setRootKey(target);
        Reg.openKey(QVVKey, true);
        if (IsDel) {
            if (Reg.valueExists(QVVValueName)) Reg.deleteValue(QVVValueName);
        } else {
            writeValue(Reg, QVVValueName, v, false);
        }
        if (machineWideMatch) {
            Reg.setRootKey(reg::Root::LocalMachine);
            Reg.openKey(QVVKey, true);
            if (IsDel) {
                if (Reg.valueExists(QVVValueName)) Reg.deleteValue(QVVValueName);
            } else {
                writeValue(Reg, QVVValueName, v, false);
            }
        }
    } catch (const std::exception& e) {
        ctx.fail(box.name(), reg::rootName(Reg.rootKey()), QVVKey, QVVValueName, e.what());
    }
}

void TuningStd(PassContext& ctx, form::Component& box, const CatalogueRow& row) {
    TuningStd(ctx, box, row.root, row.type, row.value, row.key, row.tun != 0, row.def != 0,
              static_cast<int32_t>(row.tun), static_cast<int32_t>(row.def), row.tunS, row.defS, row.tunR, row.defR,
              row.isDel);
}

}  // namespace ost::tweaks
