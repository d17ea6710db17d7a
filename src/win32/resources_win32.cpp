#include "win32/resources_win32.h"

#include <windows.h>

#include <stdexcept>

#include "win32/platform_win32.h"

namespace ost::win32 {

namespace {
// The libraries lie beside the program and are loaded by full path only, never
// through the search path. A name that is not a plain file name is refused.
std::wstring besideProgram(const std::string& library) {
    if (library.empty() || library.find_first_of("\\/:") != std::string::npos || library == "." || library == "..")
        throw std::runtime_error("not a library name: " + library);
    wchar_t exe[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring path(exe, n);
    return path.substr(0, path.find_last_of(L'\\') + 1) + wide(library);
}
}  // namespace

Win32Resources::~Win32Resources() {
    for (auto& [name, module] : modules_) FreeLibrary(static_cast<HMODULE>(module));
    for (auto& [name, module] : code_) FreeLibrary(static_cast<HMODULE>(module));
}

bool Win32Resources::isImgInDll(const std::string& library, const std::string& name) {
    auto it = code_.find(library);
    if (it == code_.end()) {
        const std::wstring path = besideProgram(library);
        HMODULE m = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (m == nullptr) throw std::runtime_error("cannot load " + library + ": " + errorText(GetLastError()));
        it = code_.emplace(library, m).first;
    }
    using Ask = BOOL(WINAPI*)(const wchar_t*);
    auto ask = reinterpret_cast<Ask>(reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(it->second), "isImgInDll")));
    if (ask == nullptr) throw std::runtime_error(library + " has no isImgInDll");
    return ask(wide(name).c_str()) != FALSE;
}

std::vector<uint8_t> Win32Resources::load(const std::string& library, const std::string& type, const std::string& name) {
    auto it = modules_.find(library);
    if (it == modules_.end()) {
        // Looked up beside the program; loaded as data, its code never runs.
        const std::wstring path = besideProgram(library);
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
