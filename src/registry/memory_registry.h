// In-memory registry backend for native tests, with regedit's .reg text format
// for fixtures ("Windows Registry Editor Version 5.00" or "REGEDIT4").
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "registry/registry.h"

namespace ost::reg {

class MemoryRegistry : public Backend {
public:
    MemoryRegistry();
    ~MemoryRegistry() override;

    Key open(Root root, const std::string& path, bool create, uint32_t access) override;
    void close(Key key) noexcept override;
    std::optional<Value> query(Key key, const std::string& name) override;
    void set(Key key, const std::string& name, const Value& value) override;
    bool remove(Key key, const std::string& name) override;
    bool removeTree(Root root, const std::string& path, uint32_t access) override;
    std::vector<std::string> subKeyNames(Key key) override;
    std::vector<std::string> valueNames(Key key) override;

    // Makes a key (root\path) refuse every write and creation, as an ACL would.
    void denyWrites(Root root, const std::string& path);

    // Imports .reg text (UTF-8, or UTF-16LE with its byte-order mark). Throws RegistryError on a malformed line.
    void importReg(const std::string& text);
    // Exports a subtree (or a whole root when path is empty) as .reg text, UTF-8, "Windows Registry Editor Version 5.00".
    std::string exportReg(Root root, const std::string& path = "") const;

    // Number of open handles; a test checks nothing leaks.
    size_t openHandles() const { return open_.size(); }

    struct Node;

private:
    Node* find(Root root, const std::string& path) const;
    Node* node(Key key) const;
    std::unique_ptr<Node> roots_[5];
    std::set<Key> open_;
};

}  // namespace ost::reg
