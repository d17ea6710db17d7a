// The code of the picture libraries (ThemeDefault.dll, ThemeUtilsImgs.dll and
// the per-edition tweak picture libraries): the pictures are RCDATA resources
// of the library; "isImgInDll" answers whether it holds a picture of a name.
#include <windows.h>

namespace {
HMODULE self() {
    HMODULE m = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&self), &m);
    return m;
}
}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI isImgInDll(const wchar_t* name) {
    if (name == nullptr || *name == L'\0') return FALSE;
    return FindResourceW(self(), name, MAKEINTRESOURCEW(10) /* RT_RCDATA */) != nullptr;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
