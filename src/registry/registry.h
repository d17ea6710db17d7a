// The registry object: one root of five at a time and at most one open key,
// with typed reads and writes. Every failure throws RegistryError, which callers
// catch where a step is guarded.
//
// Paths are written below the root with a leading backslash ("\Software\Quorvane");
// a path without one is taken relative to the open key. Key and value names
// compare without regard to ASCII case, as Windows does. An empty value name
// addresses the key's default (unnamed) value.
//
// Two backends share this object: MemoryRegistry (native tests, .reg fixtures)
// and the Win32 backend (the real registry). Values travel between the object
// and a backend in Windows' own wire form (REG_SZ as UTF-16LE with its NUL),
// so both behave byte for byte alike.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ost::reg {

enum class Root : int { ClassesRoot = 0, CurrentUser, LocalMachine, Users, CurrentConfig };
const char* rootName(Root r);  // "HKEY_LOCAL_MACHINE" and so on
std::optional<Root> rootFromName(std::string_view name);  // long names and HKLM/HKCU/HKCR/HKU/HKCC

// Registry data type codes, the REG_* numbers of Windows.
enum class DataType : uint32_t {
    None = 0,
    String = 1,        // REG_SZ
    ExpandString = 2,  // REG_EXPAND_SZ
    Binary = 3,        // REG_BINARY
    Dword = 4,         // REG_DWORD
    DwordBigEndian = 5,
    Link = 6,
    MultiString = 7,  // REG_MULTI_SZ
    Qword = 11,       // REG_QWORD
};

struct Value {
    DataType type = DataType::None;
    std::vector<uint8_t> data;  // Windows wire form
    bool operator==(const Value&) const = default;
};

// Wire-form helpers.
Value makeDword(uint32_t v);
Value makeString(const std::string& utf8, DataType type = DataType::String);
Value makeBinary(std::vector<uint8_t> bytes);
std::string stringFromWire(const std::vector<uint8_t>& data);  // UTF-16LE (NUL optional) -> UTF-8

// The names of a key path's parts ("A\\B\\C"), empty parts left out.
std::vector<std::string> splitPath(const std::string& path);

class RegistryError : public std::runtime_error {
public:
    RegistryError(std::string what, long code = 0) : std::runtime_error(std::move(what)), code_(code) {}
    long code() const { return code_; }  // Win32 error code where one exists

private:
    long code_;
};

// Access masks, as Windows numbers them.
constexpr uint32_t kKeyRead = 0x20019;
constexpr uint32_t kKeyAllAccess = 0xF003F;
constexpr uint32_t kKeyWow64_64Key = 0x0100;
constexpr uint32_t kKeyAllAccess64 = 0xF013F;  // full access in the 64-bit view

// A backend: keys are opaque handles. Every failure throws RegistryError.
class Backend {
public:
    using Key = void*;
    virtual ~Backend() = default;
    // Opens root\path (path without leading backslash; empty = the root itself).
    // Returns nullptr when the key is absent and create is false.
    virtual Key open(Root root, const std::string& path, bool create, uint32_t access) = 0;
    virtual void close(Key key) noexcept = 0;
    virtual std::optional<Value> query(Key key, const std::string& name) = 0;
    virtual void set(Key key, const std::string& name, const Value& value) = 0;
    // Returns false when the value did not exist.
    virtual bool remove(Key key, const std::string& name) = 0;
    // Deletes root\path with everything under it; false when it did not exist.
    virtual bool removeTree(Root root, const std::string& path, uint32_t access) = 0;
    virtual std::vector<std::string> subKeyNames(Key key) = 0;
    virtual std::vector<std::string> valueNames(Key key) = 0;
};

class Registry {
public:
    explicit Registry(Backend& backend, uint32_t access = kKeyAllAccess);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    Backend& backend() { return backend_; }
    uint32_t access() const { return access_; }
    void setAccess(uint32_t access) { access_ = access; }

    Root rootKey() const { return root_; }
    // Changing the root closes the open key.
    void setRootKey(Root root);

    // Opens a key; with canCreate every missing key on the path is created.
    // Returns false when the key is absent and canCreate is false.
    bool openKey(const std::string& path, bool canCreate);
    // Opens an existing key with read access only (in the object's registry view).
    // Returns false when the key is absent; a refusal throws like any failure.
    bool openKeyReadOnly(const std::string& path);
    void closeKey() noexcept;
    bool hasOpenKey() const { return key_ != nullptr; }
    const std::string& currentPath() const { return path_; }  // without leading backslash

    bool keyExists(const std::string& path);
    bool valueExists(const std::string& name);
    std::optional<DataType> dataType(const std::string& name);

    // The value, or nullopt when absent (one backend query).
    std::optional<Value> queryValue(const std::string& name);

    // Typed views of a value read with queryValue; wrong type or length throws,
    // as the read functions below do.
    static int32_t asInteger(const Value& v, const std::string& name);
    static std::string asString(const Value& v, const std::string& name);
    static double asFloat(const Value& v, const std::string& name);

    bool readBool(const std::string& name);           // REG_DWORD, non-zero is true
    int32_t readInteger(const std::string& name);     // REG_DWORD
    std::string readString(const std::string& name);  // REG_SZ or REG_EXPAND_SZ
    double readFloat(const std::string& name);        // REG_BINARY of exactly 8 bytes
    std::vector<uint8_t> readBinary(const std::string& name);
    Value readRaw(const std::string& name);

    void writeBool(const std::string& name, bool v);
    void writeInteger(const std::string& name, int32_t v);
    void writeString(const std::string& name, const std::string& v);
    void writeExpandString(const std::string& name, const std::string& v);
    void writeFloat(const std::string& name, double v);
    void writeBinary(const std::string& name, const std::vector<uint8_t>& v);
    void writeRaw(const std::string& name, const Value& v);

    // Returns false when the value did not exist.
    bool deleteValue(const std::string& name);
    // Deletes the key with everything under it; false when it did not exist.
    bool deleteKey(const std::string& path);

    std::vector<std::string> subKeyNames();
    std::vector<std::string> valueNames();

private:
    std::string resolve(const std::string& path) const;
    Backend::Key requireKey(const char* op) const;
    Value require(const std::string& name, const char* op);

    Backend& backend_;
    uint32_t access_;
    Root root_ = Root::CurrentUser;
    Backend::Key key_ = nullptr;
    std::string path_;
};

}  // namespace ost::reg
