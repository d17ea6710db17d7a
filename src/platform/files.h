// Files the program reads and writes. Relative names are resolved against the
// program folder (or the working folder where a name says ".\"); tests point
// the folders at a temporary directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ost::platform {

// One file of a set that is written together.
struct FileBytes {
    std::string path;
    std::string bytes;
};

class Files {
public:
    virtual ~Files() = default;
    // The largest file the real read() returns: a file the user chooses may be
    // anything, and one that cannot be a file of this program is refused rather
    // than read whole into memory.
    static constexpr long long kMaxReadBytes = 64LL << 20;
    virtual std::optional<std::string> read(const std::string& path) = 0;  // bytes, nullopt when unreadable
    // Truncates and writes in place: a failure in the middle leaves a cut file.
    // Files the user keeps go through writeAtomic or writeAtomicSet instead.
    virtual bool write(const std::string& path, const std::string& bytes) = 0;
    // Writes the file in one step: a failure or a crash leaves either the old
    // file or the new one, never a mix. The bytes go to a temporary file beside
    // it (writeDurable), which is then renamed over the old one.
    virtual bool writeAtomic(const std::string& path, const std::string& bytes) { return writeAtomicSet({{path, bytes}}); }
    // Writes every file of the set or none: all temporary files first, then the
    // renames, each old file stepping aside until the last one is in place. On a
    // failure the temporary files are removed and the old set is put back
    // (lastError() tells the failure, `failedPath` the file it is about).
    bool writeAtomicSet(const std::vector<FileBytes>& files, std::string* failedPath = nullptr);
    // Writes and returns once the bytes are on the disk (the real one flushes).
    virtual bool writeDurable(const std::string& path, const std::string& bytes) { return write(path, bytes); }
    // Gives `from` the name `to` in one step, replacing a file of that name.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool append(const std::string& path, const std::string& bytes) = 0;
    // Appends and returns once the bytes are on the disk (the real one flushes).
    virtual bool appendDurable(const std::string& path, const std::string& bytes) { return append(path, bytes); }
    // Creates the file with these bytes, on the disk when it returns true; false
    // when a file of that name exists already (it is left as it is). Two
    // processes creating the same name at once: exactly one of them succeeds.
    virtual bool createNew(const std::string& path, const std::string& bytes) = 0;
    virtual bool exists(const std::string& path) = 0;
    virtual bool remove(const std::string& path) = 0;
    virtual long long size(const std::string& path) = 0;  // -1 when absent
    // Full paths of the files in `folder` whose names match `pattern` ("*.lnk"),
    // in the order the system lists them; empty when the folder is absent.
    virtual std::vector<std::string> list(const std::string& folder, const std::string& pattern) = 0;
    virtual bool directoryExists(const std::string& path) = 0;
    // Creates the folder with every missing parent; true when it exists afterwards.
    virtual bool createDirectories(const std::string& path) = 0;
    // Creates an empty file under a name no other file has, in the current
    // user's temporary folder; its full path, or nullopt when that fails.
    virtual std::optional<std::string> createTempFile() = 0;
    // The system's text for why the last failed call of this object failed
    // (empty when it does not know).
    virtual std::string lastError() { return {}; }
};

}  // namespace ost::platform
