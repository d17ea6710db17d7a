// Fuzzes the language-file reader: the bytes of one file, as ReadLangStr hands
// them to parseLangFile (which also decodes the UTF-8 and UTF-16LE forms).
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/utf.h"
#include "fuzz/fuzz_support.h"
#include "shell/functions.h"

namespace {

bool blankAtEnds(const std::string& s) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !s.empty() && (blank(s.front()) || blank(s.back()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto parsed = ost::shell::parseLangFile(bytes);

    for (const auto& [section, keys] : parsed) {
        FUZZ_CHECK(!blankAtEnds(section));
        FUZZ_CHECK(section.find('\n') == std::string::npos);
        for (const auto& [key, text] : keys) {
            FUZZ_CHECK(!key.empty() && !blankAtEnds(key));
            FUZZ_CHECK(key.find_first_of("\n=") == std::string::npos);
            // A line break in a text only ever comes from "\n", as CR LF.
            for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
                FUZZ_CHECK(i > 0 && text[i - 1] == '\r');
        }
    }

    // The same text saved as UTF-8 with a BOM or as UTF-16LE with its BOM reads the same.
    if (ost::fuzz::plainUtf8(bytes)) {
        FUZZ_CHECK(ost::shell::parseLangFile("\xEF\xBB\xBF" + bytes) == parsed);
        FUZZ_CHECK(ost::shell::parseLangFile(ost::fuzz::utf16leWithBom(bytes)) == parsed);
    }
    return 0;
}
