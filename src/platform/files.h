// Files the program reads and writes. Relative names are resolved against the
// program folder (or the working folder where a name says ".\"); tests point
// the folders at a temporary directory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ost::platform {

class Files {
public:
    virtual ~Files() = default;
    virtual std::optional<std::string> read(const std::string& path) = 0;  // bytes, nullopt when unreadable
    virtual bool write(const std::string& path, const std::string& bytes) = 0;
    // Writes the file in one step: a crash or power loss leaves either the old
    // file or the new one, never a mix (the real one writes a temporary file
    // beside it, flushes it and renames it over).
    virtual bool writeAtomic(const std::string& path, const std::string& bytes) { return write(path, bytes); }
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
