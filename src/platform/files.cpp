#include "platform/files.h"

#include <algorithm>

namespace ost::platform {

namespace {

// A name beside `path` that no file has and no name in `taken` is: "path.tmp", "path.1.tmp", ...
std::string unusedBeside(Files& files, const std::string& path, const char* ending,
                         const std::vector<std::string>& taken) {
    for (int n = 0;; ++n) {
        std::string name = path + (n == 0 ? std::string() : "." + std::to_string(n)) + ending;
        if (!files.exists(name) && std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
    }
}

}  // namespace

bool Files::writeAtomicSet(const std::vector<FileBytes>& set, std::string* failedPath) {
    auto failedOn = [&](const std::string& path) {
        if (failedPath) *failedPath = path;
    };
    std::vector<std::string> temps;
    auto dropTemps = [&](size_t from) {
        for (size_t i = from; i < temps.size(); ++i) remove(temps[i]);
    };
    for (const FileBytes& f : set) {
        temps.push_back(unusedBeside(*this, f.path, ".tmp", temps));
        if (!writeDurable(temps.back(), f.bytes)) {
            failedOn(f.path);
            dropTemps(0);
            return false;
        }
    }
    // One file: the rename replaces the old one in one step.
    if (set.size() == 1) {
        if (rename(temps[0], set[0].path)) return true;
        failedOn(set[0].path);
        dropTemps(0);
        return false;
    }
    // Several: each old file steps aside under a name of its own, so that a
    // failure halfway can put the whole old set back.
    std::vector<std::string> olds(set.size());  // empty where there was no old file
    size_t placed = 0;
    for (; placed < set.size(); ++placed) {
        const std::string& path = set[placed].path;
        if (exists(path)) {
            olds[placed] = unusedBeside(*this, path, ".old", olds);
            if (!rename(path, olds[placed])) {
                failedOn(path);
                olds[placed].clear();
                break;
            }
        }
        if (!rename(temps[placed], path)) {
            failedOn(path);
            if (!olds[placed].empty()) rename(olds[placed], path);
            olds[placed].clear();
            break;
        }
    }
    if (placed == set.size()) {
        for (const auto& old : olds)
            if (!old.empty()) remove(old);
        return true;
    }
    for (size_t i = placed; i-- > 0;) {
        if (olds[i].empty())
            remove(set[i].path);
        else
            rename(olds[i], set[i].path);
    }
    dropTemps(placed);
    return false;
}

}  // namespace ost::platform
