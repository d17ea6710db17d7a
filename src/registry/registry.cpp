#include "registry/registry.h"

#include <cstring>

#include "base/utf.h"

namespace ost::reg {

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '\\') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

namespace {
constexpr const char* kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS",
                                      "HKEY_CURRENT_CONFIG"};

std::string describe(Root root, const std::string& path, const std::string& name) {
    std::string s = rootName(root);
    if (!path.empty()) s += "\\" + path;
    s += name.empty() ? std::string(" (default value)") : " value \"" + name + "\"";
    return s;
}

std::string trimSlashes(std::string p) {
    while (!p.empty() && p.back() == '\\') p.pop_back();
    size_t i = 0;
    while (i < p.size() && p[i] == '\\') ++i;
    return p.substr(i);
}
}  // namespace

const char* rootName(Root r) { return kRootNames[static_cast<int>(r)]; }

std::optional<Root> rootFromName(std::string_view name) {
    const std::string n = asciiLower(name);
    static const std::pair<const char*, Root> table[] = {
        {"hkey_classes_root", Root::ClassesRoot}, {"hkcr", Root::ClassesRoot},
        {"hkey_current_user", Root::CurrentUser}, {"hkcu", Root::CurrentUser},
        {"hkey_local_machine", Root::LocalMachine}, {"hklm", Root::LocalMachine},
        {"hkey_users", Root::Users}, {"hku", Root::Users},
        {"hkey_current_config", Root::CurrentConfig}, {"hkcc", Root::CurrentConfig},
    };
    for (const auto& [text, root] : table)
        if (n == text) return root;
    return std::nullopt;
}

Value makeDword(uint32_t v) {
    Value out{DataType::Dword, std::vector<uint8_t>(4)};
    for (int i = 0; i < 4; ++i) out.data[i] = static_cast<uint8_t>(v >> (8 * i));
    return out;
}

Value makeString(const std::string& utf8, DataType type) {
    const std::u16string w = utf8ToUtf16(utf8);
    Value out{type, {}};
    out.data.reserve((w.size() + 1) * 2);
    for (char16_t c : w) {
        out.data.push_back(static_cast<uint8_t>(c & 0xFF));
        out.data.push_back(static_cast<uint8_t>(c >> 8));
    }
    out.data.push_back(0);
    out.data.push_back(0);
    return out;
}

Value makeBinary(std::vector<uint8_t> bytes) { return Value{DataType::Binary, std::move(bytes)}; }

std::string stringFromWire(const std::vector<uint8_t>& data) {
    std::u16string w;
    w.reserve(data.size() / 2);
    for (size_t i = 0; i + 1 < data.size(); i += 2) {
        const char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (c == 0) break;  // stored text ends at its first NUL
        w.push_back(c);
    }
    return utf16ToUtf8(w);
}

Registry::Registry(Backend& backend, uint32_t access) : backend_(backend), access_(access) {}

Registry::~Registry() { closeKey(); }

void Registry::setRootKey(Root root) {
    closeKey();
    root_ = root;
}

std::string Registry::resolve(const std::string& path) const {
    const bool absolute = !path.empty() && path.front() == '\\';
    std::string rel = trimSlashes(path);
    if (absolute || key_ == nullptr || path_.empty()) return rel;
    if (rel.empty()) return path_;
    return path_ + "\\" + rel;
}

bool Registry::openKey(const std::string& path, bool canCreate) {
    const std::string full = resolve(path);
    Backend::Key k = backend_.open(root_, full, canCreate, access_);
    if (k == nullptr) return false;
    closeKey();
    key_ = k;
    path_ = full;
    return true;
}

bool Registry::openKeyReadOnly(const std::string& path) {
    const std::string full = resolve(path);
    Backend::Key k = backend_.open(root_, full, false, kKeyRead | (access_ & kKeyWow64_64Key));
    if (k == nullptr) return false;
    closeKey();
    key_ = k;
    path_ = full;
    return true;
}

void Registry::closeKey() noexcept {
    if (key_ != nullptr) backend_.close(key_);
    key_ = nullptr;
    path_.clear();
}

bool Registry::keyExists(const std::string& path) {
    Backend::Key k = backend_.open(root_, resolve(path), false, kKeyRead | (access_ & kKeyWow64_64Key));
    if (k == nullptr) return false;
    backend_.close(k);
    return true;
}

Backend::Key Registry::requireKey(const char* op) const {
    if (key_ == nullptr) throw RegistryError(std::string(op) + ": no key is open under " + rootName(root_));
    return key_;
}

bool Registry::valueExists(const std::string& name) {
    if (key_ == nullptr) return false;
    return backend_.query(key_, name).has_value();
}

std::optional<DataType> Registry::dataType(const std::string& name) {
    if (key_ == nullptr) return std::nullopt;
    auto v = backend_.query(key_, name);
    if (!v) return std::nullopt;
    return v->type;
}

Value Registry::require(const std::string& name, const char* op) {
    auto v = backend_.query(requireKey(op), name);
    if (!v) throw RegistryError(std::string(op) + ": " + describe(root_, path_, name) + " does not exist", 2);
    return std::move(*v);
}

Value Registry::readRaw(const std::string& name) { return require(name, "read"); }

std::optional<Value> Registry::queryValue(const std::string& name) {
    if (key_ == nullptr) return std::nullopt;
    return backend_.query(key_, name);
}

int32_t Registry::asInteger(const Value& v, const std::string& name) {
    if (v.type != DataType::Dword || v.data.size() != 4)
        throw RegistryError("read integer: value \"" + name + "\" is not a REG_DWORD", 13);
    uint32_t x = 0;
    for (int i = 0; i < 4; ++i) x |= static_cast<uint32_t>(v.data[i]) << (8 * i);
    return static_cast<int32_t>(x);
}

std::string Registry::asString(const Value& v, const std::string& name) {
    if (v.type != DataType::String && v.type != DataType::ExpandString)
        throw RegistryError("read string: value \"" + name + "\" is not a REG_SZ", 13);
    return stringFromWire(v.data);
}

double Registry::asFloat(const Value& v, const std::string& name) {
    if (v.type != DataType::Binary || v.data.size() != sizeof(double))
        throw RegistryError("read real: value \"" + name + "\" is not an 8-byte REG_BINARY", 13);
    double d;
    std::memcpy(&d, v.data.data(), sizeof d);
    return d;
}

int32_t Registry::readInteger(const std::string& name) { return asInteger(require(name, "read integer"), name); }

bool Registry::readBool(const std::string& name) { return readInteger(name) != 0; }

std::string Registry::readString(const std::string& name) { return asString(require(name, "read string"), name); }

double Registry::readFloat(const std::string& name) { return asFloat(require(name, "read real"), name); }

std::vector<uint8_t> Registry::readBinary(const std::string& name) {
    Value v = require(name, "read binary");
    if (v.type != DataType::Binary)
        throw RegistryError("read binary: " + describe(root_, path_, name) + " is not a REG_BINARY", 13);
    return std::move(v.data);
}

void Registry::writeRaw(const std::string& name, const Value& v) { backend_.set(requireKey("write"), name, v); }
void Registry::writeBool(const std::string& name, bool v) { writeRaw(name, makeDword(v ? 1 : 0)); }
void Registry::writeInteger(const std::string& name, int32_t v) { writeRaw(name, makeDword(static_cast<uint32_t>(v))); }
void Registry::writeString(const std::string& name, const std::string& v) { writeRaw(name, makeString(v)); }
void Registry::writeExpandString(const std::string& name, const std::string& v) {
    writeRaw(name, makeString(v, DataType::ExpandString));
}
void Registry::writeFloat(const std::string& name, double v) {
    std::vector<uint8_t> b(sizeof v);
    std::memcpy(b.data(), &v, sizeof v);
    writeRaw(name, makeBinary(std::move(b)));
}
void Registry::writeBinary(const std::string& name, const std::vector<uint8_t>& v) { writeRaw(name, makeBinary(v)); }

bool Registry::deleteValue(const std::string& name) { return backend_.remove(requireKey("delete value"), name); }

bool Registry::deleteKey(const std::string& path) {
    const std::string full = resolve(path);
    if (full.empty()) throw RegistryError(std::string("delete key: refusing to delete the root ") + rootName(root_));
    // A key cannot be deleted while this object holds it open.
    if (key_ != nullptr && (asciiLower(path_) == asciiLower(full) || asciiLower(path_).rfind(asciiLower(full) + "\\", 0) == 0))
        closeKey();
    return backend_.removeTree(root_, full, access_);
}

std::vector<std::string> Registry::subKeyNames() { return backend_.subKeyNames(requireKey("enumerate keys")); }
std::vector<std::string> Registry::valueNames() { return backend_.valueNames(requireKey("enumerate values")); }

}  // namespace ost::reg
