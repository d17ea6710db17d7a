// An INI file edited in memory, leaving the bytes the system's private-profile
// routines (GetPrivateProfileStringW / WritePrivateProfileStringW) would leave,
// without one file round trip per value.
//
// The file is parsed once into its lines. Reading and writing follow the
// profile routines:
//  - a section starts at a line whose text (blanks trimmed) begins with "[" and
//    holds a "]"; its name is the text between "[" and the last "]", trimmed;
//  - a key line is any other line holding "="; its name is the text before the
//    first "=" and its value the text after it, both trimmed of blanks; a value
//    in matching quotes reads without them;
//  - section and key names match without regard to ASCII letter case; the first
//    section and the first key of a name count;
//  - lines before the first section belong to no section and are never read.
// Writing a key whose line exists rewrites that line as "name=value" (the
// name as the file spells it) and leaves it untouched when the value is the
// same; a new key goes after the last non-blank line of its section; a new
// section goes at the end of the file as "[name]" followed by its keys, with no
// blank line before it (the first line of a new file is the section line).
// Every line is ended with CR LF when written; every other line of the file,
// blank lines and comments included, keeps its bytes.
//
// Text: UTF-8 inside. The file itself is in the system ANSI code page (or in
// UTF-8 when it begins with the UTF-8 byte-order mark, as the profile routines
// then write UTF-8, or in UTF-16 when it begins with a UTF-16 byte-order mark,
// little- or big-endian, which the profile routines read and write as Unicode);
// the code page conversion is handed in, so the core needs no system headers.
// Foreign lines of an ANSI file are never converted, so they survive even where
// the code page cannot map them; a UTF-16 file is written back in its own form.
#pragma once

#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ost::restore {

// Conversion between UTF-8 and the system ANSI code page.
struct AnsiCodec {
    std::function<std::string(const std::string& utf8)> fromUtf8;
    std::function<std::string(const std::string& ansi)> toUtf8;
};
// Windows-1252 as far as Latin-1 reaches (characters beyond it become "?"): native tests.
AnsiCodec latin1Codec();

class IniFile {
public:
    explicit IniFile(AnsiCodec codec = latin1Codec());

    // Parses the file's bytes (an empty text is an empty file).
    void parse(const std::string& bytes);
    // The file's bytes as they stand.
    std::string bytes() const;

    bool sectionExists(const std::string& section) const;  // holds at least one key line
    std::optional<std::string> read(const std::string& section, const std::string& key) const;
    // The value as a whole number: decimal, or hexadecimal after "0x"/"0X" (or "$"),
    // as the framework's ReadInteger takes it: `def` when the key is absent or its
    // text is no number.
    int32_t readInteger(const std::string& section, const std::string& key, int32_t def) const;
    void write(const std::string& section, const std::string& key, const std::string& value);

    bool modified() const { return modified_; }

private:
    struct Line {
        std::string text;  // without the line end
        std::string end;   // "\r\n", "\n"; for the last line also "\r" or ""
    };
    // A section: its header line and the lines up to the next header. Block 0
    // holds the lines before the first header and has no header.
    struct Block {
        bool hasHeader = false;
        Line header;
        std::string lowerName;
        std::vector<Line> body;
        std::unordered_map<std::string, size_t> keys;  // lower-case name -> first line in body
    };
    const Block* findBlock(const std::string& section) const;
    void indexLine(Block& b, size_t i);
    std::string encode(const std::string& utf8) const;

    enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };
    bool unicode() const { return encoding_ != Encoding::Ansi; }

    AnsiCodec codec_;
    Encoding encoding_ = Encoding::Ansi;
    std::string unchanged_;  // a UTF-16 file's bytes as read: written back as they came until a value changes
    std::vector<Block> blocks_;
    std::unordered_map<std::string, size_t> sections_;  // lower-case name -> first block
    bool modified_ = false;
};

}  // namespace ost::restore
