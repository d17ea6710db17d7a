// Resource libraries (picture libraries beside the program), loaded as data files.
#pragma once

#include <map>
#include <string>

#include "platform/resources.h"

namespace ost::win32 {

class Win32Resources : public platform::Resources {
public:
    ~Win32Resources() override;
    std::vector<uint8_t> load(const std::string& library, const std::string& type, const std::string& name) override;
    // Calls the library's exported "isImgInDll" (the library is loaded as a program module for that).
    bool isImgInDll(const std::string& library, const std::string& name) override;

private:
    std::map<std::string, void*> modules_;  // kept loaded for the life of the process
    std::map<std::string, void*> code_;     // the same libraries loaded to run their export
};

}  // namespace ost::win32
