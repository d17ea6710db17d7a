// The registry as a process without administrator rights sees it (a standard
// user, or an administrator who declined elevation): every key under
// HKEY_LOCAL_MACHINE refuses an open that asks for more than read access, and
// cannot be deleted. Everything else passes through to the backend underneath.
// Tests run the engine through it against the memory registry and, under Wine
// (which grants every process full access), against the real registry.
#pragma once

#include "registry/registry.h"

namespace ost::reg {

class StandardUserBackend : public Backend {
public:
    explicit StandardUserBackend(Backend& inner) : inner_(inner) {}

    Key open(Root root, const std::string& path, bool create, uint32_t access) override {
        if (root == Root::LocalMachine && ((access & ~(kKeyRead | kKeyWow64_64Key)) != 0 || create)) {
            // RegCreateKeyEx under HKLM asks for write access even when the key exists.
            throw RegistryError("access denied opening HKEY_LOCAL_MACHINE\\" + path, 5);
        }
        return inner_.open(root, path, create, access);
    }
    void close(Key key) noexcept override { inner_.close(key); }
    std::optional<Value> query(Key key, const std::string& name) override { return inner_.query(key, name); }
    void set(Key key, const std::string& name, const Value& value) override { inner_.set(key, name, value); }
    bool remove(Key key, const std::string& name) override { return inner_.remove(key, name); }
    bool removeTree(Root root, const std::string& path, uint32_t access) override {
        if (root == Root::LocalMachine) throw RegistryError("access denied deleting HKEY_LOCAL_MACHINE\\" + path, 5);
        return inner_.removeTree(root, path, access);
    }
    std::vector<std::string> subKeyNames(Key key) override { return inner_.subKeyNames(key); }
    std::vector<std::string> valueNames(Key key) override { return inner_.valueNames(key); }

private:
    Backend& inner_;
};

}  // namespace ost::reg
