// Shell objects the code tweaks and their actions work on: shortcut files,
// icons in files, and secrets kept by the system's local security authority.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ost::platform {

// What a shortcut file says (the fields of the shell-link object). Each text
// holds at most 260 characters; longer texts are cut.
struct ShellLinkInfo {
    std::string FullPathAndNameOfLinkFile;
    std::string FullPathAndNameOfFileToExecute;
    std::string ParamStringsOfFileToExecute;
    std::string FullPathAndNameOfWorkingDirectroy;
    std::string Description;
    std::string FullPathAndNameOfFileContiningIcon;
    int32_t IconIndex = 0;
    uint16_t HotKey = 0;
    int32_t ShowCommand = 0;
};

class ShellLinks {
public:
    virtual ~ShellLinks() = default;
    // Reads the shortcut named in info.FullPathAndNameOfLinkFile into the other
    // fields; false (fields left as they were) when it cannot be read.
    virtual bool read(ShellLinkInfo& info) = 0;
    // Opens the shortcut, changes one field and saves it to the same file.
    virtual bool setArguments(const std::string& linkFile, const std::string& arguments) = 0;
    virtual bool setShowCommand(const std::string& linkFile, int32_t showCommand) = 0;
};

// An icon taken from a file, as the bytes of a one-image .ico file.
struct IconImage {
    std::shared_ptr<const std::vector<uint8_t>> ico;
    int width = 0, height = 0;
};

class Icons {
public:
    virtual ~Icons() = default;
    // Icon `index` of an icon file, or of a program or library (a negative
    // index is a resource identifier). nullopt when there is no such icon.
    virtual std::optional<IconImage> extract(const std::string& file, int index) = 0;
};

// Private data of the local security authority (LsaStorePrivateData), where
// Windows keeps the automatic-logon password as "DefaultPassword".
class Secrets {
public:
    virtual ~Secrets() = default;
    // Each returns false when the system refused (the failure is the caller's to report).
    virtual bool store(const std::string& name, const std::string& value) = 0;
    virtual bool remove(const std::string& name) = 0;
    virtual bool exists(const std::string& name) = 0;
};

}  // namespace ost::platform
