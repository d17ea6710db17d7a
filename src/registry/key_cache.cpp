#include "registry/key_cache.h"

#include "base/utf.h"

namespace ost::reg {

KeyCache::~KeyCache() {
    forget();
    // Whatever a caller still holds goes with the cache.
    for (Key k : detached_) below_.close(k);
}

Backend::Key KeyCache::open(Root root, const std::string& path, bool create, uint32_t access) {
    if (depth_ == 0) return below_.open(root, path, create, access);
    const Place place{static_cast<int>(root), asciiLower(path), access};
    auto it = remembered_.find(place);
    if (it != remembered_.end() && (it->second != nullptr || !create)) {
        if (it->second != nullptr) ++holders_[it->second];
        return it->second;
    }
    Key k = below_.open(root, path, create, access);
    if (create) forgetAbsent();
    remembered_[place] = k;
    if (k != nullptr) ++holders_[k];
    return k;
}

void KeyCache::close(Key key) noexcept {
    auto it = holders_.find(key);
    if (it == holders_.end()) {
        below_.close(key);  // opened outside a batch
        return;
    }
    if (it->second > 0) --it->second;
    if (it->second == 0 && detached_.erase(key) != 0) {
        holders_.erase(it);
        below_.close(key);
    }
}

bool KeyCache::removeTree(Root root, const std::string& path, uint32_t access) {
    forget();
    return below_.removeTree(root, path, access);
}

void KeyCache::forget() noexcept {
    for (const auto& [place, k] : remembered_) {
        if (k == nullptr) continue;
        auto h = holders_.find(k);
        if (h != holders_.end() && h->second > 0) {
            detached_.insert(k);
        } else {
            if (h != holders_.end()) holders_.erase(h);
            below_.close(k);
        }
    }
    remembered_.clear();
}

void KeyCache::forgetAbsent() {
    for (auto it = remembered_.begin(); it != remembered_.end();)
        it = it->second == nullptr ? remembered_.erase(it) : std::next(it);
}

}  // namespace ost::reg
