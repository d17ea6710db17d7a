// Resource libraries beside the program (picture libraries): load a module by
// name and read one of its resources.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ost::platform {

class Resources {
public:
    virtual ~Resources() = default;
    // Bytes of resource `name` of `type` ("RCDATA", "PNG", …) in the library
    // `library` (a relative name, looked up beside the program). Throws
    // std::runtime_error when the library or the resource is missing.
    virtual std::vector<uint8_t> load(const std::string& library, const std::string& type, const std::string& name) = 0;
    // The answer of the library's exported "isImgInDll" for a picture name: does
    // the library hold a picture of that name. The real libraries are asked
    // through their export (which throws std::runtime_error when the library or
    // the export is missing); by default the RCDATA resource is looked up.
    virtual bool isImgInDll(const std::string& library, const std::string& name) {
        try {
            return !load(library, "RCDATA", name).empty();
        } catch (const std::runtime_error&) {
            return false;
        }
    }
};

}  // namespace ost::platform
