// Photograph-like test pictures: smooth light and shade with grain, so that a
// JPEG encoder's file size falls steadily with its quality, as with a photo.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "visuals/jpeg.h"

namespace ost::test {

inline visuals::RgbImage grainyPhoto(int width, int height, int grain, unsigned seed = 1) {
    visuals::RgbImage im;
    im.width = width;
    im.height = height;
    im.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> noise(-grain, grain);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &im.pixels[(static_cast<size_t>(y) * width + x) * 3];
            const double shade = 128 + 60 * std::sin(x * 0.02) + 40 * std::cos(y * 0.03 + x * 0.01);
            for (int c = 0; c < 3; ++c) {
                const int v = static_cast<int>(shade) + c * 20 - 20 + noise(gen);
                p[c] = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
            }
        }
    return im;
}

// A JPEG file made exactly `total` bytes long with comment segments after its
// start marker (as a camera's large metadata makes a small picture's file big).
inline std::string paddedJpeg(const std::string& jpeg, size_t total) {
    std::string out = jpeg.substr(0, 2);
    size_t missing = total - jpeg.size();
    while (missing > 0) {
        // A segment is 4 bytes of marker and length plus its data (at most 65533).
        size_t data = std::min<size_t>(missing - 4, 65533);
        if (missing - (data + 4) > 0 && missing - (data + 4) < 4) data -= 4;  // leave room for one more
        const size_t len = data + 2;
        out += '\xFF';
        out += '\xFE';
        out += static_cast<char>(len >> 8);
        out += static_cast<char>(len & 0xFF);
        out.append(data, 'x');
        missing -= data + 4;
    }
    return out + jpeg.substr(2);
}

}  // namespace ost::test
