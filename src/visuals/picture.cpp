#include "visuals/picture.h"

#include <algorithm>
#include <climits>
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
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#if __has_include(<stb_image.h>)
#include <stb_image.h>
#else
#include "/usr/include/stb/stb_image.h"
#endif
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if __has_include(<stb_image_write.h>)
#include <stb_image_write.h>
#else
#include "/usr/include/stb/stb_image_write.h"
#endif
#pragma GCC diagnostic pop

namespace ost::visuals {

namespace {
constexpr int kMaxSide = 16384;  // larger sides are no picture of a resource library

}  // namespace

Bitmap Bitmap::transparent(int width, int height) {
    Bitmap b;
    if (width <= 0 || height <= 0) return b;
    b.width = width;
    b.height = height;
    b.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return b;
}

std::optional<Bitmap> decodePicture(const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels)) return std::nullopt;
    // A top-down BMP tells its height as a negative number here.
    if (w == 0 || h == 0 || w < -kMaxSide || w > kMaxSide || h < -kMaxSide || h > kMaxSide) return std::nullopt;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (pixels == nullptr) return std::nullopt;
    if (w <= 0 || h <= 0) {
        stbi_image_free(pixels);
        return std::nullopt;
    }
    Bitmap b;
    b.width = w;
    b.height = h;
    b.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return b;
}

std::vector<uint8_t> encodePng(const Bitmap& p) {
    std::vector<uint8_t> out;
    if (p.empty()) return out;
    auto append = [](void* context, void* data, int size) {
        auto* o = static_cast<std::vector<uint8_t>*>(context);
        const auto* d = static_cast<const uint8_t*>(data);
        o->insert(o->end(), d, d + size);
    };
    if (!stbi_write_png_to_func(append, &out, p.width, p.height, 4, p.rgba.data(), p.width * 4)) out.clear();
    return out;
}

Bitmap fitTo(const Bitmap& p, int width, int height) {
    Bitmap out = Bitmap::transparent(width, height);
    if (out.empty() || p.empty()) return out;
    // Offsets of the picture inside the result (negative: the picture is cut).
    const int dx = (width - p.width) / 2, dy = (height - p.height) / 2;
    const int x0 = std::max(0, dx), x1 = std::min(width, dx + p.width);
    const int y0 = std::max(0, dy), y1 = std::min(height, dy + p.height);
    if (x0 >= x1) return out;
    for (int y = y0; y < y1; ++y)
        std::memcpy(out.row(y) + x0 * 4, p.row(y - dy) + (x0 - dx) * 4, static_cast<size_t>(x1 - x0) * 4);
    return out;
}

Bitmap blendStep(const Bitmap& from, const Bitmap& to, int step, int steps) {
    if (steps <= 0) steps = 1;
    step = std::clamp(step, 0, steps);
    const Bitmap start = from.empty() ? Bitmap::transparent(to.width, to.height) : from;
    if (start.empty()) return start;
    const Bitmap target = fitTo(to, start.width, start.height);
    Bitmap out = start;
    const int a = steps - step, b = step;
    for (size_t i = 0; i < out.rgba.size(); ++i) {
        const int n = a * start.rgba[i] + b * target.rgba[i];
        int q = n / steps;
        const int r = n % steps;
        // Nearest whole number, halves to the even neighbour.
        if (2 * r > steps || (2 * r == steps && (q & 1) != 0)) ++q;
        out.rgba[i] = static_cast<uint8_t>(q);
    }
    return out;
}

Bitmap tileOver(const Bitmap& tile, int width, int height) {
    Bitmap out = Bitmap::transparent(width, height);
    if (out.empty() || tile.empty()) return out;
    for (int top = 0; top < height; top += tile.height) {
        const int rows = std::min(tile.height, height - top);
        for (int left = 0; left < width; left += tile.width) {
            const int cols = std::min(tile.width, width - left);
            for (int y = 0; y < rows; ++y)
                std::memcpy(out.row(top + y) + left * 4, tile.row(y), static_cast<size_t>(cols) * 4);
        }
    }
    return out;
}

}  // namespace ost::visuals
