// A decoded picture for the native view: PNG, JPEG, BMP, GIF (first frame) and
// ICO bytes turned into something GDI can paint with its alpha channel.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ost::win32 {

class Picture {
public:
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // nullptr when the bytes are empty or not a picture we can read.
    static std::unique_ptr<Picture> decode(const std::vector<uint8_t>& bytes);

    int width() const { return width_; }
    int height() const { return height_; }

    // Paints the picture into dest: at its natural size (scaled by scale/96,
    // the screen's DPI) from the top-left corner, or shrunk to fit and centred
    // when it is larger than dest. Transparent parts show what dc already holds.
    void paint(HDC dc, const RECT& dest, int dpi) const;

private:
    Picture() = default;
    int width_ = 0, height_ = 0;
    HBITMAP bitmap_ = nullptr;  // 32-bit top-down DIB, premultiplied alpha
    HICON icon_ = nullptr;      // icons that are not PNG inside
};

}  // namespace ost::win32
