#include "registry/reg_text.h"

#include <cstdio>

#include "base/utf.h"

namespace ost::reg {

namespace {

// A REG_SZ is written as "text" only when the text form gives the same bytes back.
bool isPlainText(const std::vector<uint8_t>& data) {
    const std::string text = stringFromWire(data);
    return text.find_first_of("\r\n") == std::string::npos && makeString(text).data == data;
}

std::string nameField(const std::string& name) { return name.empty() ? "@" : "\"" + regEscape(name) + "\""; }

}  // namespace

// A line break inside (a value name may hold one) is written as the escape the
// reader takes back, never raw: raw, it would end the line and the rest would
// read as a line of its own.
std::string regEscape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\r' || c == '\n') {
            out += c == '\r' ? "\\r" : "\\n";
            continue;
        }
        if (c == '\\' || c == '"') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

std::string regKeyLine(Root root, const std::string& path, bool deleted) {
    std::string out = deleted ? "[-" : "[";
    out += rootName(root);
    if (!path.empty()) out += "\\" + path;
    return out + "]";
}

std::string regValueLine(const std::string& name, const Value& v) {
    std::string out = nameField(name) + "=";
    char buf[16];
    if (v.type == DataType::String && isPlainText(v.data)) {
        out += "\"" + regEscape(stringFromWire(v.data)) + "\"";
    } else if (v.type == DataType::Dword && v.data.size() == 4) {
        std::snprintf(buf, sizeof buf, "dword:%08x",
                      v.data[0] | v.data[1] << 8 | v.data[2] << 16 | static_cast<uint32_t>(v.data[3]) << 24);
        out += buf;
    } else {
        if (v.type == DataType::Binary) {
            out += "hex:";
        } else {
            std::snprintf(buf, sizeof buf, "hex(%x):", static_cast<unsigned>(v.type));
            out += buf;
        }
        for (size_t i = 0; i < v.data.size(); ++i) {
            std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", v.data[i]);
            out += buf;
        }
    }
    return out;
}

std::string regDeletedValueLine(const std::string& name) { return nameField(name) + "=-"; }

std::string regFileBytes(const std::string& utf8Text) {
    return "\xFF\xFE" + utf8ToUtf16Bytes(utf8Text);
}

}  // namespace ost::reg
