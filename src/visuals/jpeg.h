// JPEG decoding and encoding with the usual 1..100 quality scale, in the core
// so that the quality setting means the same everywhere (Wine's GDI+ and WIC
// ignore it). Backed by stb_image and stb_image_write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ost::visuals {

// Pixels as rows of red, green, blue bytes, top row first.
struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

// The file starts with a JPEG's start-of-image marker.
bool looksLikeJpeg(std::string_view bytes);
// The picture of a JPEG file; nullopt when the bytes are not a JPEG this
// decoder can read (another format, a truncated or damaged file).
std::optional<RgbImage> decodeJpeg(std::string_view bytes);
// A baseline JPEG file of the picture at this quality (clamped to 1..100).
std::string encodeJpeg(const RgbImage& image, int quality);

}  // namespace ost::visuals
