#include "visuals/startup_entry.h"

namespace ost::visuals {

std::string startupCommand(const std::string& programPath, const std::string& param) {
    return "\"" + programPath + "\" " + param;
}

bool IsAppInRun(reg::Registry& Reg) {
    Reg.setRootKey(reg::Root::CurrentUser);
    if (!Reg.openKey(kRunKey, false)) return false;
    const bool exists = Reg.valueExists(kStartupValue);
    Reg.closeKey();
    return exists;
}

void DoAppToRun(reg::Registry& Reg, const std::string& programPath, bool isAdd, const std::string& param) {
    Reg.setRootKey(reg::Root::CurrentUser);
    if (isAdd) {
        Reg.openKey(kRunKey, true);
        Reg.writeString(kStartupValue, startupCommand(programPath, param));
    } else {
        if (!Reg.openKey(kRunKey, false)) return;
        if (Reg.valueExists(kStartupValue)) Reg.deleteValue(kStartupValue);
    }
    Reg.closeKey();
}

}  // namespace ost::visuals
