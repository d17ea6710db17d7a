// Keeps registry keys open between uses while a batch of reads runs.
//
// The start-up read pass opens a few dozen keys several hundred times, each
// open and close a round trip to the system. Inside a batch a key opened
// again with the same access is handed out from the cache, an absent key is
// remembered as absent, and the handles are closed when the batch ends.
// Outside a batch every call goes straight through.
//
// What a batch may meet and how the cache stays true to the registry:
// - values are never cached, only key handles: reads and writes of values
//   always reach the registry;
// - an open that creates a key forgets every key remembered as absent (the
//   new key and its new parents exist now);
// - deleting a key tree forgets everything, so a later open sees it gone;
// - a handle still held by a caller when it is forgotten or when the batch
//   ends is closed by that caller's own close, never under its feet.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "registry/registry.h"

namespace ost::reg {

class KeyCache : public Backend {
public:
    explicit KeyCache(Backend& below) : below_(below) {}
    ~KeyCache() override;
    KeyCache(const KeyCache&) = delete;
    KeyCache& operator=(const KeyCache&) = delete;

    // A batch lasts while one of these lives; batches nest.
    class Batch {
    public:
        explicit Batch(KeyCache& cache) : cache_(cache) { ++cache_.depth_; }
        ~Batch() {
            if (--cache_.depth_ == 0) cache_.forget();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyCache& cache_;
    };

    Key open(Root root, const std::string& path, bool create, uint32_t access) override;
    void close(Key key) noexcept override;
    std::optional<Value> query(Key key, const std::string& name) override { return below_.query(key, name); }
    void set(Key key, const std::string& name, const Value& value) override { below_.set(key, name, value); }
    bool remove(Key key, const std::string& name) override { return below_.remove(key, name); }
    bool removeTree(Root root, const std::string& path, uint32_t access) override;
    std::vector<std::string> subKeyNames(Key key) override { return below_.subKeyNames(key); }
    std::vector<std::string> valueNames(Key key) override { return below_.valueNames(key); }

private:
    using Place = std::tuple<int, std::string, uint32_t>;  // root, path in lower case, access
    void forget() noexcept;                                 // closes what no caller holds
    void forgetAbsent();

    Backend& below_;
    int depth_ = 0;
    std::map<Place, Key> remembered_;  // nullptr: the key is absent
    std::map<Key, int> holders_;       // handles of the cache: how many callers hold each now
    std::set<Key> detached_;           // forgotten while held: closed by the last caller's close
};

}  // namespace ost::reg
