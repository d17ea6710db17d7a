#include "win32/view_picture.h"

#include <algorithm>
#include <cstring>

// The decoder is compiled here with internal linkage, so that another user of
// the same header elsewhere in the program cannot clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#if __has_include(<stb_image.h>)
#include <stb_image.h>
#else
#include "/usr/include/stb/stb_image.h"
#endif
#pragma GCC diagnostic pop
// Its inlined reader trips this one where our code calls it.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace ost::win32 {

namespace {

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

bool isPng(const uint8_t* p, size_t n) { return n >= 8 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0; }

// The largest image of an ICO file: {offset, size, width, height}, or size 0.
struct IcoEntry {
    uint32_t offset = 0, size = 0;
    int width = 0, height = 0;
};
IcoEntry bestIcoEntry(const std::vector<uint8_t>& b) {
    IcoEntry best;
    if (b.size() < 6 || le16(&b[0]) != 0 || le16(&b[2]) != 1) return best;
    const unsigned count = le16(&b[4]);
    int bestScore = -1;
    for (unsigned i = 0; i < count; ++i) {
        const size_t at = 6 + 16 * static_cast<size_t>(i);
        if (at + 16 > b.size()) break;
        const uint8_t* e = &b[at];
        const int w = e[0] == 0 ? 256 : e[0];
        const int h = e[1] == 0 ? 256 : e[1];
        const int bits = le16(e + 6);
        const uint32_t size = le32(e + 8), offset = le32(e + 12);
        if (offset >= b.size() || size > b.size() - offset) continue;
        const int score = w * 64 + bits;
        if (score > bestScore) {
            bestScore = score;
            best = {offset, size, w, h};
        }
    }
    return best;
}

}  // namespace

Picture::~Picture() {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    if (icon_ != nullptr) DestroyIcon(icon_);
}

std::unique_ptr<Picture> Picture::decode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    const uint8_t* data = bytes.data();
    size_t size = bytes.size();

    if (IcoEntry e = bestIcoEntry(bytes); e.size != 0) {
        if (!isPng(data + e.offset, e.size)) {
            HICON icon = CreateIconFromResourceEx(const_cast<PBYTE>(data + e.offset), e.size, TRUE, 0x00030000,
                                                  e.width, e.height, LR_DEFAULTCOLOR);
            if (icon == nullptr) return nullptr;
            std::unique_ptr<Picture> p(new Picture);
            p->icon_ = icon;
            p->width_ = e.width;
            p->height_ = e.height;
            return p;
        }
        data += e.offset;
        size = e.size;
    }

    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (rgba == nullptr) return nullptr;

    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bmp == nullptr) {
        stbi_image_free(rgba);
        return nullptr;
    }
    auto* out = static_cast<uint8_t*>(bits);
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t* s = rgba + 4 * i;
        uint8_t* d = out + 4 * i;
        const unsigned a = s[3];
        d[0] = static_cast<uint8_t>(s[2] * a / 255);  // BGRA, premultiplied
        d[1] = static_cast<uint8_t>(s[1] * a / 255);
        d[2] = static_cast<uint8_t>(s[0] * a / 255);
        d[3] = static_cast<uint8_t>(a);
    }
    stbi_image_free(rgba);
    GdiFlush();

    std::unique_ptr<Picture> p(new Picture);
    p->bitmap_ = bmp;
    p->width_ = w;
    p->height_ = h;
    return p;
}

void Picture::paint(HDC dc, const RECT& dest, int dpi) const {
    const int boxW = dest.right - dest.left, boxH = dest.bottom - dest.top;
    if (boxW <= 0 || boxH <= 0 || width_ <= 0 || height_ <= 0) return;
    int w = MulDiv(width_, dpi, 96), h = MulDiv(height_, dpi, 96);
    int x = dest.left, y = dest.top;
    if (w > boxW || h > boxH) {
        // Shrink to fit, keeping the proportions, and centre.
        if (static_cast<long long>(width_) * boxH > static_cast<long long>(height_) * boxW) {
            w = boxW;
            h = std::max(1, MulDiv(height_, boxW, width_));
        } else {
            h = boxH;
            w = std::max(1, MulDiv(width_, boxH, height_));
        }
        x += (boxW - w) / 2;
        y += (boxH - h) / 2;
    }
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, dest.left, dest.top, dest.right, dest.bottom);
    if (icon_ != nullptr) {
        DrawIconEx(dc, x, y, icon_, w, h, 0, nullptr, DI_NORMAL);
    } else if (bitmap_ != nullptr) {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, bitmap_);
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, x, y, w, h, mem, 0, 0, width_, height_, blend);
        SelectObject(mem, old);
        DeleteDC(mem);
    }
    RestoreDC(dc, saved);
}

}  // namespace ost::win32
