// Pictures in memory for the picture panel and the theme strip: decoding of
// the resource libraries' PNG and JPEG pictures into 8-bit RGBA rows, the
// steps of a cross-fade, tiling, and a PNG encoding (with alpha) that the
// native view shows like any other picture bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace ost::visuals {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel: red, green, blue, alpha

    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* row(int y) { return rgba.data() + static_cast<size_t>(y) * width * 4; }
    const uint8_t* row(int y) const { return rgba.data() + static_cast<size_t>(y) * width * 4; }
    // A transparent picture of that size (empty for a size of zero or less).
    static Bitmap transparent(int width, int height);
};

// PNG, JPEG, BMP or GIF bytes as RGBA; nullopt when the bytes are no picture we read.
std::optional<Bitmap> decodePicture(const std::vector<uint8_t>& bytes);

// 32-bit PNG with its alpha channel (an empty picture gives no bytes).
std::vector<uint8_t> encodePng(const Bitmap& picture);

// The picture brought to width x height: centred, cut where it is larger and
// transparent around it where it is smaller. Reads only inside the picture.
Bitmap fitTo(const Bitmap& picture, int width, int height);

// Step `step` of `steps` of a cross-fade from `from` to `to`: every byte becomes
// round(((steps - step) * from + step * to) / steps), halves to the even
// neighbour. `to` is fitted to the size of `from` first, so pictures of
// different sizes never read past either of them; an empty `from` counts as a
// transparent picture of the size of `to`.
Bitmap blendStep(const Bitmap& from, const Bitmap& to, int step, int steps = 5);

// width x height covered with copies of `tile` at its own size, row by row from
// the top left. A tile of zero width or height covers nothing (the result is
// transparent), so a broken tile can never make the loop run without end.
Bitmap tileOver(const Bitmap& tile, int width, int height);

}  // namespace ost::visuals
