#include "registry/memory_registry.h"

#include <cctype>
#include <cstdio>
#include <functional>
#include <sstream>

#include "base/utf.h"
#include "registry/reg_text.h"

namespace ost::reg {

struct MemoryRegistry::Node {
    std::string name;  // as first written
    Node* parent = nullptr;
    bool deleted = false;
    bool readOnly = false;
    std::map<std::string, std::shared_ptr<Node>> children;  // by lower-case name
    std::map<std::string, std::pair<std::string, Value>> values;  // lower-case name -> (name, value)
};

namespace {


struct Handle {
    std::shared_ptr<MemoryRegistry::Node> node;
};

// "A registry tree can be 512 levels deep" (Registry element size limits, Microsoft Learn).
constexpr size_t kMaxDepth = 512;

}  // namespace

MemoryRegistry::MemoryRegistry() {
    for (int i = 0; i < 5; ++i) {
        roots_[i] = std::make_unique<Node>();
        roots_[i]->name = rootName(static_cast<Root>(i));
    }
}

MemoryRegistry::~MemoryRegistry() {
    for (Key k : open_) delete static_cast<Handle*>(k);
}

MemoryRegistry::Node* MemoryRegistry::find(Root root, const std::string& path) const {
    Node* n = roots_[static_cast<int>(root)].get();
    for (const auto& part : splitPath(path)) {
        auto it = n->children.find(asciiLower(part));
        if (it == n->children.end()) return nullptr;
        n = it->second.get();
    }
    return n;
}

MemoryRegistry::Node* MemoryRegistry::node(Key key) const {
    if (open_.count(key) == 0) throw RegistryError("invalid registry handle", 6);
    Node* n = static_cast<Handle*>(key)->node.get();
    if (n->deleted) throw RegistryError("the key has been deleted", 1018);
    return n;
}

Backend::Key MemoryRegistry::open(Root root, const std::string& path, bool create, uint32_t) {
    Node* n = roots_[static_cast<int>(root)].get();
    std::shared_ptr<Node> holder;
    const auto parts = splitPath(path);
    // Windows keeps a tree at most 512 levels deep; nothing deeper exists to be opened,
    // and keeping to it bounds every walk over the tree (export, deletion, destruction).
    if (parts.size() > kMaxDepth) {
        if (!create) return nullptr;
        throw RegistryError("key more than 512 levels deep: " + path.substr(0, 200) + "...");
    }
    for (const auto& part : parts) {
        const std::string lower = asciiLower(part);
        auto it = n->children.find(lower);
        if (it == n->children.end()) {
            if (!create) return nullptr;
            if (n->readOnly) throw RegistryError("access denied creating " + part, 5);
            auto child = std::make_shared<Node>();
            child->name = part;
            child->parent = n;
            it = n->children.emplace(lower, std::move(child)).first;
        }
        holder = it->second;
        n = holder.get();
    }
    if (!holder) {
        // The root itself: wrap it in a non-owning shared pointer.
        holder = std::shared_ptr<Node>(std::shared_ptr<Node>{}, n);
    }
    auto* h = new Handle{std::move(holder)};
    open_.insert(h);
    return h;
}

void MemoryRegistry::close(Key key) noexcept {
    if (open_.erase(key) != 0) delete static_cast<Handle*>(key);
}

std::optional<Value> MemoryRegistry::query(Key key, const std::string& name) {
    Node* n = node(key);
    auto it = n->values.find(asciiLower(name));
    if (it == n->values.end()) return std::nullopt;
    return it->second.second;
}

void MemoryRegistry::set(Key key, const std::string& name, const Value& value) {
    Node* n = node(key);
    if (n->readOnly) throw RegistryError("access denied writing \"" + name + "\"", 5);
    const std::string lower = asciiLower(name);
    auto it = n->values.find(lower);
    if (it == n->values.end())
        n->values.emplace(lower, std::make_pair(name, value));
    else
        it->second.second = value;
}

bool MemoryRegistry::remove(Key key, const std::string& name) {
    Node* n = node(key);
    if (n->readOnly) throw RegistryError("access denied deleting \"" + name + "\"", 5);
    return n->values.erase(asciiLower(name)) != 0;
}

bool MemoryRegistry::removeTree(Root root, const std::string& path, uint32_t) {
    const auto parts = splitPath(path);
    if (parts.empty()) throw RegistryError("cannot delete a root key", 5);
    Node* n = find(root, path);
    if (n == nullptr) return false;
    std::function<bool(const Node*)> locked = [&](const Node* x) {
        if (x->readOnly) return true;
        for (const auto& [k, c] : x->children)
            if (locked(c.get())) return true;
        return false;
    };
    if (locked(n) || n->parent->readOnly) throw RegistryError("access denied deleting " + path, 5);
    std::function<void(Node*)> mark = [&](Node* x) {
        x->deleted = true;
        for (auto& [k, c] : x->children) mark(c.get());
    };
    mark(n);
    n->parent->children.erase(asciiLower(parts.back()));
    return true;
}

std::vector<std::string> MemoryRegistry::subKeyNames(Key key) {
    std::vector<std::string> out;
    for (const auto& [k, c] : node(key)->children) out.push_back(c->name);
    return out;
}

std::vector<std::string> MemoryRegistry::valueNames(Key key) {
    std::vector<std::string> out;
    for (const auto& [k, v] : node(key)->values) out.push_back(v.first);
    return out;
}

void MemoryRegistry::denyWrites(Root root, const std::string& path) {
    Key k = open(root, path, true, kKeyAllAccess);
    node(k)->readOnly = true;
    close(k);
}

// ---- .reg text ----

namespace {

std::string decodeText(const std::string& text) {
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFF && static_cast<unsigned char>(text[1]) == 0xFE)
        return utf16BytesToUtf8(std::string_view(text).substr(2));
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) return text.substr(3);
    return text;
}

// Reads a quoted string starting at s[i] == '"'; advances i past the closing quote.
std::string readQuoted(const std::string& s, size_t& i) {
    std::string out;
    ++i;
    while (i < s.size() && s[i] != '"') {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            out.push_back(s[i] == 'n' ? '\n' : s[i] == 'r' ? '\r' : s[i] == 't' ? '\t' : s[i] == '0' ? '\0' : s[i]);
        } else {
            out.push_back(s[i]);
        }
        ++i;
    }
    if (i >= s.size()) throw RegistryError(".reg: unterminated string: " + s);
    ++i;
    return out;
}

bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Parses 1..maxDigits hex digits and nothing else.
uint32_t parseHexNumber(const std::string& s, size_t maxDigits, const std::string& line) {
    if (s.empty() || s.size() > maxDigits) throw RegistryError(".reg: bad number in: " + line);
    uint32_t v = 0;
    for (char c : s) {
        if (!isHex(c)) throw RegistryError(".reg: bad number in: " + line);
        v = v * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
    }
    return v;
}

// "00,01,fe" (blanks allowed around the bytes; a trailing comma is tolerated).
std::vector<uint8_t> parseHexBytes(const std::string& s, const std::string& line) {
    std::vector<uint8_t> out;
    std::string cur;
    bool pendingComma = false;
    auto flush = [&] {
        if (!cur.empty()) out.push_back(static_cast<uint8_t>(parseHexNumber(cur, 2, line)));
        cur.clear();
    };
    for (char c : s) {
        if (isHex(c)) {
            if (!cur.empty() && !pendingComma && cur.size() >= 2) throw RegistryError(".reg: bad hex data: " + line);
            cur.push_back(c);
            pendingComma = false;
        } else if (c == ',') {
            if (cur.empty()) throw RegistryError(".reg: bad hex data: " + line);
            flush();
            pendingComma = true;
        } else if (c != ' ' && c != '\t') {
            throw RegistryError(".reg: bad hex data: " + line);
        }
    }
    flush();
    return out;
}

}  // namespace

void MemoryRegistry::importReg(const std::string& raw) {
    const std::string text = decodeText(raw);
    // Join continuation lines (a trailing backslash after hex data). A comment is one
    // line whatever it ends with: a path in it may well end with a backslash.
    std::vector<std::string> lines;
    {
        std::istringstream in(text);
        std::string line, acc;
        bool continuing = false;
        while (std::getline(in, line)) {
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
            if (continuing) {
                size_t p = line.find_first_not_of(" \t");
                line = p == std::string::npos ? "" : line.substr(p);
            }
            const bool comment = !continuing && !line.empty() && line.front() == ';';
            if (!comment && !line.empty() && line.back() == '\\') {
                acc += line.substr(0, line.size() - 1);
                continuing = true;
                continue;
            }
            lines.push_back(acc + line);
            acc.clear();
            continuing = false;
        }
        if (continuing) lines.push_back(acc);
    }
    Key current = nullptr;
    auto closeCurrent = [&] {
        if (current) close(current);
        current = nullptr;
    };
    bool header = false;
    try {
        for (const std::string& line : lines) {
            if (line.empty() || line[0] == ';') continue;
            if (!header) {
                if (line != kRegHeader && line != "REGEDIT4")
                    throw RegistryError(".reg: missing header line");
                header = true;
                continue;
            }
            if (line[0] == '[') {
                closeCurrent();
                const size_t end = line.rfind(']');
                if (end == std::string::npos) throw RegistryError(".reg: bad key line: " + line);
                std::string full = line.substr(1, end - 1);
                const bool del = !full.empty() && full[0] == '-';
                if (del) full = full.substr(1);
                const size_t slash = full.find('\\');
                const auto root = rootFromName(full.substr(0, slash));
                if (!root) throw RegistryError(".reg: unknown root in " + line);
                const std::string path = slash == std::string::npos ? "" : full.substr(slash + 1);
                if (del)
                    removeTree(*root, path, kKeyAllAccess);
                else
                    current = open(*root, path, true, kKeyAllAccess);
                continue;
            }
            if (current == nullptr) throw RegistryError(".reg: value outside a key: " + line);
            size_t i = 0;
            std::string name;
            if (line[0] == '@') {
                i = 1;
            } else if (line[0] == '"') {
                name = readQuoted(line, i);
            } else {
                throw RegistryError(".reg: bad value line: " + line);
            }
            if (i >= line.size() || line[i] != '=') throw RegistryError(".reg: missing '=': " + line);
            const std::string data = line.substr(i + 1);
            if (data == "-") {
                remove(current, name);
            } else if (!data.empty() && data[0] == '"') {
                size_t j = 0;
                set(current, name, makeString(readQuoted(data, j)));
            } else if (data.rfind("dword:", 0) == 0) {
                set(current, name, makeDword(parseHexNumber(data.substr(6), 8, line)));
            } else if (data.rfind("hex:", 0) == 0) {
                set(current, name, makeBinary(parseHexBytes(data.substr(4), line)));
            } else if (data.rfind("hex(", 0) == 0) {
                const size_t close = data.find("):");
                if (close == std::string::npos) throw RegistryError(".reg: bad hex value: " + line);
                const auto type = static_cast<DataType>(parseHexNumber(data.substr(4, close - 4), 8, line));
                set(current, name, Value{type, parseHexBytes(data.substr(close + 2), line)});
            } else {
                throw RegistryError(".reg: unknown data form: " + line);
            }
        }
    } catch (...) {
        closeCurrent();
        throw;
    }
    closeCurrent();
}

std::string MemoryRegistry::exportReg(Root root, const std::string& path) const {
    std::string out = std::string(kRegHeader) + "\r\n";
    const Node* start = find(root, path);
    if (start == nullptr) return out;
    std::function<void(const Node*, const std::string&)> walk = [&](const Node* n, const std::string& sub) {
        out += "\r\n" + regKeyLine(root, sub) + "\r\n";
        for (const auto& [lower, nv] : n->values) out += regValueLine(nv.first, nv.second) + "\r\n";
        for (const auto& [lower, c] : n->children) walk(c.get(), sub.empty() ? c->name : sub + "\\" + c->name);
    };
    walk(start, path);
    return out;
}

}  // namespace ost::reg
