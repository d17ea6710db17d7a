// Small helpers shared by the fuzz targets.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/utf.h"

// A broken property ends the run with the condition named, so libFuzzer saves the input.
#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

namespace ost::fuzz {

// A file's text as UTF-16LE with its byte-order mark, as Notepad and regedit save it.
inline std::string utf16leWithBom(const std::string& utf8) {
    std::string out = "\xFF\xFE";
    for (char16_t c : utf8ToUtf16(utf8)) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

// True for text that is valid UTF-8 and has no byte-order mark of its own, so that
// saving it with either BOM must not change what it reads as.
inline bool plainUtf8(const std::string& text) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0 || text.rfind("\xFF\xFE", 0) == 0) return false;
    return utf16ToUtf8(utf8ToUtf16(text)) == text;
}

}  // namespace ost::fuzz
