// Resource libraries beside the program (picture libraries): load a module by
// name and read one of its resources.
#pragma once

#include <cstdint>
#include <optional>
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
};

}  // namespace ost::platform
