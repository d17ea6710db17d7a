// The picture of the logon-picture benchmarks: a photograph-like 1920x1080
// JPEG of more than 256000 bytes, and the timing pieces the native benchmark
// and the Windows console program share.
#pragma once

#include <string>

#include "common/test_pictures.h"
#include "fakes/fakes.h"
#include "visuals/jpeg.h"
#include "visuals/jpeg_conversion.h"

namespace ost::bench {

// Fine grain over smooth shading, saved at quality 95 as a camera would: about
// 1.5 MB, under the limit only in the sixties of the quality scale.
inline const std::string& photographJpeg() {
    static const std::string jpeg = visuals::encodeJpeg(test::grainyPhoto(1920, 1080, 14, 7), 95);
    return jpeg;
}

// One whole fitting as the worker does it (reading the temporary file, one
// decode, the encodes from 99 down with their progress texts, writing the
// result); true when it fitted.
inline bool fitOnce(platform::Files& files, const std::string& tempFile) {
    files.write(tempFile, photographJpeg());
    visuals::Convertion worker(files, tempFile, {});
    worker.Execute();
    return worker.outcome() == visuals::Convertion::Outcome::Succeeded;
}

// The encodes alone of a fitting that ends at `quality`: 99 down to it, from decoded pixels.
inline size_t encodesDownTo(const visuals::RgbImage& pixels, int quality) {
    size_t total = 0;
    for (int q = 99; q >= quality; --q) total += visuals::encodeJpeg(pixels, q).size();
    return total;
}

// The quality the fitting ends at.
inline int fittingQuality(const visuals::RgbImage& pixels) {
    for (int q = 99; q >= 1; --q)
        if (visuals::encodeJpeg(pixels, q).size() < static_cast<size_t>(visuals::kLogonPictureLimit)) return q;
    return 0;
}

// The pixels as a binary PPM file, the input cjpeg reads.
inline std::string ppm(const visuals::RgbImage& pixels) {
    std::string out = "P6\n" + std::to_string(pixels.width) + " " + std::to_string(pixels.height) + "\n255\n";
    out.append(reinterpret_cast<const char*>(pixels.pixels.data()), pixels.pixels.size());
    return out;
}

}  // namespace ost::bench
