#include "shell/settings.h"

#include <random>

namespace ost::shell {

namespace {

// A REG_DWORD value, or nullopt when it is missing or of another type.
std::optional<int32_t> dword(reg::Registry& r, const std::string& name) {
    if (!r.valueExists(name)) return std::nullopt;
    if (r.dataType(name) != reg::DataType::Dword) return std::nullopt;
    try {
        return r.readInteger(name);
    } catch (const reg::RegistryError&) {
        return std::nullopt;  // wrong length
    }
}

std::optional<std::string> text(reg::Registry& r, const std::string& name) {
    if (!r.valueExists(name)) return std::nullopt;
    const auto type = r.dataType(name);
    if (type != reg::DataType::String && type != reg::DataType::ExpandString) return std::nullopt;
    try {
        return r.readString(name);
    } catch (const reg::RegistryError&) {
        return std::nullopt;
    }
}

bool flag(reg::Registry& r, const std::string& name) {
    auto v = dword(r, name);
    return v && *v != 0;
}

}  // namespace

uint32_t registryAccess(bool isWow64) { return isWow64 ? reg::kKeyAllAccess64 : reg::kKeyAllAccess; }

void openSettings(reg::Registry& QVReg) {
    QVReg.setRootKey(reg::Root::CurrentUser);
    QVReg.openKey(kSettingsPath, true);
}

bool readIsDebug(reg::Registry& QVReg) { return flag(QVReg, "isDebug"); }

int32_t countRun(reg::Registry& QVReg) {
    const auto old = dword(QVReg, "qv_runs");
    const int32_t runs = old ? static_cast<int32_t>(static_cast<uint32_t>(*old) + 1u) : 1;
    QVReg.writeInteger("qv_runs", runs);
    return runs;
}

std::optional<int32_t> readTheme(reg::Registry& QVReg) {
    if (!QVReg.valueExists("Theme")) return 0;
    return dword(QVReg, "Theme");
}

std::string readLangName(reg::Registry& QVReg) { return text(QVReg, "LangName").value_or("English"); }

bool readImprPR(reg::Registry& QVReg) { return flag(QVReg, "ImprPR"); }

int32_t readUserId(reg::Registry& QVReg, bool isUser, platform::Clock& clock) {
    if (!isUser) return 0;
    if (auto v = dword(QVReg, "user_id")) return *v;
    std::mt19937 gen(static_cast<std::mt19937::result_type>(clock.seed()));
    std::uniform_int_distribution<int32_t> draw(0, kUserIdLimit - 1);
    const int32_t id = draw(gen);
    QVReg.writeInteger("user_id", id);
    return id;
}

bool readQVAnimation(reg::Registry& QVReg) { return flag(QVReg, "QVAnimation"); }

bool readICU(reg::Registry& QVReg) { return flag(QVReg, "ICU"); }

void storeICU(reg::Registry& QVReg, bool ICU) { QVReg.writeBool("ICU", ICU); }

int32_t readVersionIndex(reg::Registry& QVReg) { return dword(QVReg, "VersionIndex").value_or(0); }

std::string readInitialDir(reg::Registry& QVReg, const std::string& name, const std::string& programFolder) {
    auto v = text(QVReg, name);
    return v && !v->empty() ? *v : programFolder;
}

void storeInitialDir(reg::Registry& QVReg, const std::string& name, const std::string& chosenFile) {
    const size_t slash = chosenFile.find_last_of("\\/");
    QVReg.writeString(name, slash == std::string::npos ? std::string() : chosenFile.substr(0, slash + 1));
}

StartupSettings readStartupSettings(reg::Registry& QVReg, platform::Clock& clock) {
    StartupSettings s;
    openSettings(QVReg);
    s.isDebug = readIsDebug(QVReg);
    s.qv_runs = countRun(QVReg);
    s.Theme = readTheme(QVReg);
    s.LangName = readLangName(QVReg);
    s.is_user = readImprPR(QVReg);
    s.user_id = readUserId(QVReg, s.is_user, clock);
    s.QVAnimation = readQVAnimation(QVReg);
    openSettings(QVReg);
    s.ICU = readICU(QVReg);
    s.VersionIndex = readVersionIndex(QVReg);
    return s;
}

std::string peekLangName(reg::Backend& backend, uint32_t access) {
    try {
        reg::Registry r(backend, reg::kKeyRead | (access & reg::kKeyWow64_64Key));
        r.setRootKey(reg::Root::CurrentUser);
        if (!r.openKey(kSettingsPath, false)) return "English";
        return readLangName(r);
    } catch (const reg::RegistryError&) {
        return "English";
    }
}

}  // namespace ost::shell
