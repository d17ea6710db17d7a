#include "restore/ini_file.h"

#include "base/utf.h"

namespace ost::restore {

namespace {

const std::string kUtf8Bom = "\xEF\xBB\xBF";
const std::string kUtf16LeBom = "\xFF\xFE";
const std::string kUtf16BeBom = "\xFE\xFF";

// Blanks as the profile routines trim them: tab to carriage return, space, and ^Z.
bool isBlank(char c) { return (c >= 0x09 && c <= 0x0d) || c == 0x1a || c == ' '; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The section name of a header line, or nullopt when the line is none.
std::optional<std::string_view> headerName(std::string_view text) {
    std::string_view t = trim(text);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const size_t close = t.rfind(']');
    if (close == std::string_view::npos || close == 0) return std::nullopt;
    return trim(t.substr(1, close - 1));
}

// The key name of a key line, or nullopt when the line holds no "=".
std::optional<std::string_view> keyName(std::string_view text) {
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return trim(text.substr(0, eq));
}

}  // namespace

AnsiCodec latin1Codec() {
    AnsiCodec c;
    c.fromUtf8 = [](const std::string& utf8) {
        std::string out;
        for (char16_t ch : utf8ToUtf16(utf8)) out.push_back(ch < 0x100 ? static_cast<char>(ch) : '?');
        return out;
    };
    c.toUtf8 = [](const std::string& ansi) {
        std::u16string w;
        for (unsigned char ch : ansi) w.push_back(ch);
        return utf16ToUtf8(w);
    };
    return c;
}

IniFile::IniFile(AnsiCodec codec) : codec_(std::move(codec)) { parse({}); }

void IniFile::parse(const std::string& bytes) {
    blocks_.clear();
    sections_.clear();
    modified_ = false;
    std::string_view rest = bytes;
    std::string decoded;  // the text of a UTF-16 file as UTF-8
    encoding_ = Encoding::Ansi;
    if (rest.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        encoding_ = Encoding::Utf8;
        rest.remove_prefix(kUtf8Bom.size());
    } else if (rest.substr(0, 2) == kUtf16LeBom || rest.substr(0, 2) == kUtf16BeBom) {
        encoding_ = rest.substr(0, 2) == kUtf16LeBom ? Encoding::Utf16Le : Encoding::Utf16Be;
        decoded = utf16BytesToUtf8(rest.substr(2), encoding_ == Encoding::Utf16Be);
        rest = decoded;
        unchanged_ = bytes;
    }
    blocks_.emplace_back();
    while (!rest.empty()) {
        const size_t nl = rest.find('\n');
        std::string_view text = nl == std::string_view::npos ? rest : rest.substr(0, nl);
        const char* end = "";
        if (nl != std::string_view::npos) {
            end = "\n";
            if (!text.empty() && text.back() == '\r') {
                text.remove_suffix(1);
                end = "\r\n";
            }
            rest.remove_prefix(nl + 1);
        } else {
            rest = {};
            if (!text.empty() && text.back() == '\r') {  // a last line ended by CR alone
                text.remove_suffix(1);
                end = "\r";
            }
        }
        Line line{std::string(text), end};
        if (auto name = headerName(line.text)) {
            Block b;
            b.hasHeader = true;
            b.lowerName = asciiLower(*name);
            b.header = std::move(line);
            sections_.emplace(b.lowerName, blocks_.size());  // the first section of a name counts
            blocks_.push_back(std::move(b));
            continue;
        }
        Block& b = blocks_.back();
        b.body.push_back(std::move(line));
        indexLine(b, b.body.size() - 1);
    }
}

void IniFile::indexLine(Block& b, size_t i) {
    if (auto name = keyName(b.body[i].text)) b.keys.emplace(asciiLower(*name), i);
}

std::string IniFile::bytes() const {
    // Bytes that are no UTF-16 (a last odd byte, a lone surrogate) survive a save that changes nothing.
    if (!modified_ && (encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf16Be)) return unchanged_;
    std::string out;
    for (const Block& b : blocks_) {
        if (b.hasHeader) out += b.header.text + b.header.end;
        for (const Line& l : b.body) out += l.text + l.end;
    }
    switch (encoding_) {
        case Encoding::Ansi: return out;
        case Encoding::Utf8: return kUtf8Bom + out;
        case Encoding::Utf16Le: return kUtf16LeBom + utf8ToUtf16Bytes(out);
        case Encoding::Utf16Be: return kUtf16BeBom + utf8ToUtf16Bytes(out, true);
    }
    return out;
}

const IniFile::Block* IniFile::findBlock(const std::string& section) const {
    auto it = sections_.find(asciiLower(trim(section)));
    return it == sections_.end() ? nullptr : &blocks_[it->second];
}

bool IniFile::sectionExists(const std::string& section) const {
    const Block* b = findBlock(section);
    return b != nullptr && !b->keys.empty();
}

std::optional<std::string> IniFile::read(const std::string& section, const std::string& key) const {
    const Block* b = findBlock(section);
    if (b == nullptr) return std::nullopt;
    auto it = b->keys.find(asciiLower(trim(key)));
    if (it == b->keys.end()) return std::nullopt;
    const std::string& text = b->body[it->second].text;
    std::string_view value = trim(std::string_view(text).substr(text.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    const std::string raw(value);
    return unicode() ? raw : codec_.toUtf8(raw);
}

int32_t IniFile::readInteger(const std::string& section, const std::string& key, int32_t def) const {
    auto text = read(section, key);
    if (!text) return def;
    return parseInt32(*text).value_or(def);
}

std::string IniFile::encode(const std::string& utf8) const { return unicode() ? utf8 : codec_.fromUtf8(utf8); }

void IniFile::write(const std::string& section, const std::string& key, const std::string& value) {
    const std::string lowerSection = asciiLower(trim(section));
    const std::string lowerKey = asciiLower(trim(key));
    const std::string encodedValue = encode(value);
    auto s = sections_.find(lowerSection);
    if (s == sections_.end()) {
        // A new section at the end of the file; the last line gets its line end first.
        Line* last = nullptr;
        for (auto b = blocks_.rbegin(); b != blocks_.rend() && last == nullptr; ++b) {
            if (!b->body.empty())
                last = &b->body.back();
            else if (b->hasHeader)
                last = &b->header;
        }
        if (last != nullptr && (last->end.empty() || last->end == "\r")) last->end = "\r\n";
        Block b;
        b.hasHeader = true;
        b.lowerName = lowerSection;
        b.header = {"[" + encode(std::string(trim(section))) + "]", "\r\n"};
        s = sections_.emplace(lowerSection, blocks_.size()).first;
        blocks_.push_back(std::move(b));
    }
    Block& b = blocks_[s->second];
    if (auto k = b.keys.find(lowerKey); k != b.keys.end()) {
        Line& line = b.body[k->second];
        const std::string name(*keyName(line.text));
        std::string text = name + "=" + encodedValue;
        const size_t eq = line.text.find('=');
        if (trim(std::string_view(line.text).substr(eq + 1)) == encodedValue) return;  // unchanged: not touched
        line.text = std::move(text);
        line.end = "\r\n";
        modified_ = true;
        return;
    }
    // After the last non-blank line of the section (trailing blank lines stay after it).
    size_t at = b.body.size();
    while (at > 0 && trim(b.body[at - 1].text).empty()) --at;
    auto ended = [](Line& l) {
        if (l.end.empty() || l.end == "\r") l.end = "\r\n";
    };
    if (at > 0) ended(b.body[at - 1]);
    if (at == 0 && b.body.empty()) ended(b.header);
    b.body.insert(b.body.begin() + static_cast<std::ptrdiff_t>(at), Line{encode(std::string(trim(key))) + "=" + encodedValue, "\r\n"});
    // Only blank lines lay behind the insertion point: no key index moves.
    b.keys.emplace(lowerKey, at);
    modified_ = true;
}

}  // namespace ost::restore
