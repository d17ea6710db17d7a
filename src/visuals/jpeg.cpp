#include "visuals/jpeg.h"

#include <algorithm>

// Only the JPEG decoder: a file of another format is refused, not converted.
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb_image.h"

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

namespace ost::visuals {

bool looksLikeJpeg(std::string_view bytes) {
    return bytes.size() >= 3 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xD8 &&
           static_cast<uint8_t>(bytes[2]) == 0xFF;
}

std::optional<RgbImage> decodeJpeg(std::string_view bytes) {
    if (!looksLikeJpeg(bytes) || bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                          &w, &h, &channels, 3);
    if (data == nullptr) return std::nullopt;
    RgbImage image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    stbi_image_free(data);
    return image;
}

namespace {
// The encoder hands over its entropy-coded data a byte at a time.
void appendTo(void* context, void* data, int size) {
    auto& out = *static_cast<std::string*>(context);
    if (size == 1) out.push_back(*static_cast<const char*>(data));
    else out.append(static_cast<const char*>(data), static_cast<size_t>(size));
}
}  // namespace

std::string encodeJpeg(const RgbImage& image, int quality) {
    std::string out;
    if (image.width <= 0 || image.height <= 0) return out;
    // A photograph at high quality comes to a few bits per pixel.
    out.reserve(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) / 2);
    stbi_write_jpg_to_func(appendTo, &out, image.width, image.height, 3, image.pixels.data(), std::clamp(quality, 1, 100));
    return out;
}

}  // namespace ost::visuals
