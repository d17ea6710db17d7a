// The real registry behind the registry object: RegCreateKeyExW and friends.
// Handles are HKEYs. The access mask given to open and removeTree goes to
// Windows unchanged, so KEY_WOW64_64KEY in it selects the 64-bit view.
#pragma once

#include "registry/registry.h"

namespace ost::reg {

class Win32Registry : public Backend {
public:
    Key open(Root root, const std::string& path, bool create, uint32_t access) override;
    void close(Key key) noexcept override;
    std::optional<Value> query(Key key, const std::string& name) override;
    void set(Key key, const std::string& name, const Value& value) override;
    bool remove(Key key, const std::string& name) override;
    bool removeTree(Root root, const std::string& path, uint32_t access) override;
    std::vector<std::string> subKeyNames(Key key) override;
    std::vector<std::string> valueNames(Key key) override;
};

}  // namespace ost::reg
