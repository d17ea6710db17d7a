// UTF-8 <-> UTF-16 conversion and small text helpers shared by every layer.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ost {

// Converts UTF-8 to UTF-16. Invalid sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view s);
// Converts UTF-16 to UTF-8. Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view s);

// UTF-16 as bytes (no byte-order mark), little-endian or big-endian, to UTF-8
// and back; a last odd byte is dropped.
std::string utf16BytesToUtf8(std::string_view bytes, bool bigEndian = false);
std::string utf8ToUtf16Bytes(std::string_view utf8, bool bigEndian = false);

// ASCII-only case folding: registry names, command-line keys and language keys are ASCII.
std::string asciiLower(std::string_view s);
bool equalsNoCase(std::string_view a, std::string_view b);

// Strict decimal integer conversion in the manner of the framework's StrToInt:
// optional surrounding blanks, optional sign, decimal digits (or "$"/"0x" hex),
// no other characters, 32-bit signed range. Returns nullopt on failure.
std::optional<int32_t> parseInt32(std::string_view s);

}  // namespace ost
