// Shortcut files, icons in files and LSA secrets, the real way.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <optional>
#include <vector>

#include "win32/platform_win32.h"

namespace ost::win32 {

namespace {

// COM for the calling thread, for the life of one call. A thread that already
// runs COM in another apartment model keeps it (the shell-link object works in both).
class ComScope {
public:
    ComScope() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope() {
        if (SUCCEEDED(hr_)) CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT hr_;
};

template <class T>
struct ComPtr {
    T* p = nullptr;
    ~ComPtr() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
    void** out() { return reinterpret_cast<void**>(&p); }
};

// The shell-link object loaded from a file; false when it cannot be opened.
struct LoadedLink {
    ComPtr<IShellLinkW> link;
    ComPtr<IPersistFile> file;
    bool load(const std::wstring& path, DWORD mode) {
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.out())))
            return false;
        if (FAILED(link->QueryInterface(IID_IPersistFile, file.out()))) return false;
        return SUCCEEDED(file->Load(path.c_str(), mode));
    }
};

// The record keeps 260 characters and the terminating zero.
constexpr int kFieldChars = MAX_PATH + 1;

template <class Get>
std::string field(Get get) {
    wchar_t buf[kFieldChars] = {};
    if (FAILED(get(buf, kFieldChars))) return "";
    buf[kFieldChars - 1] = 0;
    return narrow(buf);
}

// The ShowCommand field of the file's ShellLinkHeader (offset 0x3C of the
// 0x4C-byte header). The header is where the shortcut keeps it; Wine's
// shell-link object reads it back as 1 whatever the file says, and so would
// save 1 over it when only the arguments change.
std::optional<int32_t> headerShowCommand(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return std::nullopt;
    uint8_t header[0x4C] = {};
    DWORD got = 0;
    const bool ok = ReadFile(h, header, sizeof header, &got, nullptr) && got == sizeof header;
    CloseHandle(h);
    uint32_t size = 0, show = 0;
    std::memcpy(&size, header, 4);
    std::memcpy(&show, header + 0x3C, 4);
    if (!ok || size != sizeof header) return std::nullopt;
    return static_cast<int32_t>(show);
}

}  // namespace

bool Win32ShellLinks::read(platform::ShellLinkInfo& info) {
    ComScope com;
    LoadedLink l;
    if (!l.load(wide(info.FullPathAndNameOfLinkFile), STGM_READ)) return false;
    WIN32_FIND_DATAW find = {};
    info.FullPathAndNameOfFileToExecute =
        field([&](wchar_t* b, int n) { return l.link->GetPath(b, n, &find, SLGP_UNCPRIORITY); });
    info.Description = field([&](wchar_t* b, int n) { return l.link->GetDescription(b, n); });
    info.ParamStringsOfFileToExecute = field([&](wchar_t* b, int n) { return l.link->GetArguments(b, n); });
    info.FullPathAndNameOfWorkingDirectroy = field([&](wchar_t* b, int n) { return l.link->GetWorkingDirectory(b, n); });
    int icon = 0;
    info.FullPathAndNameOfFileContiningIcon =
        field([&](wchar_t* b, int n) { return l.link->GetIconLocation(b, n, &icon); });
    info.IconIndex = icon;
    WORD hotKey = 0;
    if (SUCCEEDED(l.link->GetHotkey(&hotKey))) info.HotKey = hotKey;
    int show = 0;
    if (auto fromFile = headerShowCommand(wide(info.FullPathAndNameOfLinkFile)))
        info.ShowCommand = *fromFile;
    else if (SUCCEEDED(l.link->GetShowCmd(&show)))
        info.ShowCommand = show;
    return true;
}

bool Win32ShellLinks::setArguments(const std::string& linkFile, const std::string& arguments) {
    ComScope com;
    LoadedLink l;
    const std::wstring path = wide(linkFile);
    if (!l.load(path, STGM_READWRITE)) return false;
    if (FAILED(l.link->SetArguments(wide(arguments).c_str()))) return false;
    if (auto show = headerShowCommand(path)) l.link->SetShowCmd(*show);  // keep the window state as the file has it
    return SUCCEEDED(l.file->Save(path.c_str(), TRUE));
}

bool Win32ShellLinks::setShowCommand(const std::string& linkFile, int32_t showCommand) {
    ComScope com;
    LoadedLink l;
    const std::wstring path = wide(linkFile);
    if (!l.load(path, STGM_READWRITE)) return false;
    if (FAILED(l.link->SetShowCmd(showCommand))) return false;
    return SUCCEEDED(l.file->Save(path.c_str(), TRUE));
}

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// Bottom-up rows of a bitmap in the given depth; empty when GDI refuses.
std::vector<uint8_t> dibRows(HDC dc, HBITMAP bmp, int width, int height, int bits) {
    const int stride = ((width * bits + 31) / 32) * 4;
    std::vector<uint8_t> rows(static_cast<size_t>(stride) * height);
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[2];
    } bi = {};
    bi.h.biSize = sizeof(BITMAPINFOHEADER);
    bi.h.biWidth = width;
    bi.h.biHeight = height;
    bi.h.biPlanes = 1;
    bi.h.biBitCount = static_cast<WORD>(bits);
    bi.h.biCompression = BI_RGB;
    if (GetDIBits(dc, bmp, 0, height, rows.data(), reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS) != height)
        return {};
    return rows;
}

// An icon as the bytes of a .ico file holding that one 32-bit image.
std::optional<platform::IconImage> encodeIcon(HICON icon) {
    ICONINFO ii = {};
    if (!GetIconInfo(icon, &ii)) return std::nullopt;
    BITMAP mask = {};
    GetObjectW(ii.hbmMask, sizeof mask, &mask);
    const int w = mask.bmWidth;
    const int h = ii.hbmColor ? mask.bmHeight : mask.bmHeight / 2;  // a monochrome mask holds both halves
    HDC dc = GetDC(nullptr);
    std::vector<uint8_t> color, andRows;
    if (w > 0 && h > 0) {
        if (ii.hbmColor) {
            color = dibRows(dc, ii.hbmColor, w, h, 32);
            andRows = dibRows(dc, ii.hbmMask, w, h, 1);
        } else {
            // Draw the monochrome icon into a 32-bit picture; its AND half is the lower part of the rows.
            std::vector<uint8_t> both = dibRows(dc, ii.hbmMask, w, h * 2, 1);
            const size_t half = both.size() / 2;
            andRows.assign(both.begin() + half, both.end());
            BITMAPINFO bi = {};
            bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            void* bits = nullptr;
            HBITMAP dib = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
            if (dib) {
                HDC mem = CreateCompatibleDC(dc);
                HGDIOBJ old = SelectObject(mem, dib);
                DrawIconEx(mem, 0, 0, icon, w, h, 0, nullptr, DI_NORMAL);
                GdiFlush();
                color.assign(static_cast<uint8_t*>(bits), static_cast<uint8_t*>(bits) + static_cast<size_t>(w) * h * 4);
                SelectObject(mem, old);
                DeleteDC(mem);
                DeleteObject(dib);
            }
        }
    }
    ReleaseDC(nullptr, dc);
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
    if (color.empty() || andRows.empty()) return std::nullopt;

    // Pictures without an alpha channel take their transparency from the mask.
    bool alpha = false;
    for (size_t i = 3; i < color.size(); i += 4) alpha = alpha || color[i] != 0;
    if (!alpha) {
        const int maskStride = ((w + 31) / 32) * 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool transparent = (andRows[static_cast<size_t>(y) * maskStride + x / 8] >> (7 - x % 8)) & 1;
                color[(static_cast<size_t>(y) * w + x) * 4 + 3] = transparent ? 0 : 255;
            }
    }

    const uint32_t imageSize = static_cast<uint32_t>(40 + color.size() + andRows.size());
    auto ico = std::make_shared<std::vector<uint8_t>>();
    ico->reserve(6 + 16 + imageSize);
    put16(*ico, 0);  // ICONDIR
    put16(*ico, 1);
    put16(*ico, 1);
    ico->push_back(static_cast<uint8_t>(w >= 256 ? 0 : w));  // ICONDIRENTRY
    ico->push_back(static_cast<uint8_t>(h >= 256 ? 0 : h));
    ico->push_back(0);
    ico->push_back(0);
    put16(*ico, 1);
    put16(*ico, 32);
    put32(*ico, imageSize);
    put32(*ico, 6 + 16);
    put32(*ico, 40);  // BITMAPINFOHEADER, height of both halves
    put32(*ico, static_cast<uint32_t>(w));
    put32(*ico, static_cast<uint32_t>(h * 2));
    put16(*ico, 1);
    put16(*ico, 32);
    put32(*ico, BI_RGB);
    put32(*ico, static_cast<uint32_t>(color.size() + andRows.size()));
    for (int i = 0; i < 4; ++i) put32(*ico, 0);
    ico->insert(ico->end(), color.begin(), color.end());
    ico->insert(ico->end(), andRows.begin(), andRows.end());
    return platform::IconImage{std::move(ico), w, h};
}

}  // namespace

std::optional<platform::IconImage> Win32Icons::extract(const std::string& file, int index) {
    HICON large = nullptr;
    // A negative index names an icon resource by its identifier.
    if (ExtractIconExW(wide(file).c_str(), index, &large, nullptr, 1) == 0 || large == nullptr) return std::nullopt;
    auto image = encodeIcon(large);
    DestroyIcon(large);
    return image;
}

}  // namespace ost::win32
