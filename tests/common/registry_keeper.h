// Puts registry values and keys back as they were before a test case changed
// them, for cases that run against the real registry.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "registry/registry.h"

namespace ost::test {

// Values and keys a case changes, as they were before it; put back on destruction.
class Keeper {
public:
    explicit Keeper(reg::Backend& b) : b_(b) {}
    ~Keeper() {
        for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
            const auto& [root, key, name, before] = *it;
            auto k = b_.open(root, key, before.has_value(), reg::kKeyAllAccess);
            if (!k) continue;
            if (before)
                b_.set(k, name, *before);
            else
                b_.remove(k, name);
            b_.close(k);
        }
        for (const auto& [root, key, existed] : keys_) {
            if (existed) {
                if (auto k = b_.open(root, key, true, reg::kKeyAllAccess)) b_.close(k);
            } else {
                b_.removeTree(root, key, reg::kKeyAllAccess);
            }
        }
    }
    void value(reg::Root root, const std::string& key, const std::string& name) {
        std::optional<reg::Value> before;
        if (auto k = b_.open(root, key, false, reg::kKeyAllAccess)) {
            before = b_.query(k, name);
            b_.close(k);
        }
        values_.emplace_back(root, key, name, before);
    }
    void key(reg::Root root, const std::string& key) {
        auto k = b_.open(root, key, false, reg::kKeyAllAccess);
        if (k) b_.close(k);
        keys_.emplace_back(root, key, k != nullptr);
    }

private:
    reg::Backend& b_;
    std::vector<std::tuple<reg::Root, std::string, std::string, std::optional<reg::Value>>> values_;
    std::vector<std::tuple<reg::Root, std::string, bool>> keys_;
};

}  // namespace ost::test
