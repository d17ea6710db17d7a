#include "win32/resources_win32.h"

#include <windows.h>

#include <stdexcept>

#include "win32/platform_win32.h"

namespace ost::win32 {

Win32Resources::~Win32Resources() {
    for (auto& [name, module] : modules_) FreeLibrary(static_cast<HMODULE>(module));
}

std::vector<uint8_t> Win32Resources::load(const std::string& library, const std::string& type, const std::string& name) {
    auto it = modules_.find(library);
    if (it == modules_.end()) {
        // Looked up beside the program; loaded as data, its code never runs.
        wchar_t exe[MAX_PATH];
        const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring path(exe, n);
        path = path.substr(0, path.find_last_of(L'\\') + 1) + wide(library);
        HMODULE m = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        if (m == nullptr) m = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (m == nullptr) throw std::runtime_error("cannot load " + library + ": " + errorText(GetLastError()));
        it = modules_.emplace(library, m).first;
    }
    HMODULE m = static_cast<HMODULE>(it->second);
    const std::wstring wtype = type == "RCDATA" ? std::wstring() : wide(type);
    HRSRC res = FindResourceW(m, wide(name).c_str(), type == "RCDATA" ? RT_RCDATA : wtype.c_str());
    if (res == nullptr) throw std::runtime_error("resource " + name + " not found in " + library);
    HGLOBAL h = LoadResource(m, res);
    const auto* p = static_cast<const uint8_t*>(LockResource(h));
    const DWORD size = SizeofResource(m, res);
    if (p == nullptr || size == 0) throw std::runtime_error("resource " + name + " is empty in " + library);
    return std::vector<uint8_t>(p, p + size);
}

}  // namespace ost::win32
