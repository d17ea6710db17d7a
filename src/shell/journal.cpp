#include "shell/journal.h"

#include "app/program_files.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "base/utf.h"

namespace ost::shell {

namespace {

constexpr const char* kHeader = "Ostrelle undo journal 1";
constexpr const char* kExtension = ".journal";
// A journal still being written (or left by a crash while it was).
constexpr const char* kPendingHeader = "Ostrelle undo journal in progress 1";
constexpr const char* kPendingExtension = ".pending";

// ---- text helpers ----

std::string hexOf(const std::vector<uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<std::vector<uint8_t>> bytesOfHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::vector<uint8_t> out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = nibble(hex[i]), lo = nibble(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<uint8_t>(hi << 4 | lo));
    }
    return out;
}

// Fields are separated by tabs; "%", tab, CR and LF inside a field are escaped.
std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '%': out += "%25"; break;
            case '\t': out += "%09"; break;
            case '\r': out += "%0D"; break;
            case '\n': out += "%0A"; break;
            default: out += c;
        }
    }
    return out;
}

std::optional<std::string> unescaped(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        const std::string code = s.substr(i + 1, 2);
        if (code == "25") out += '%';
        else if (code == "09") out += '\t';
        else if (code == "0D") out += '\r';
        else if (code == "0A") out += '\n';
        else return std::nullopt;
        i += 2;
    }
    return out;
}

std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t at = line.find('\t', from);
        out.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return out;
        from = at + 1;
    }
}

uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex64(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// A state field: "-" absent, "+" present without data, "TYPE:HEX" present with data.
std::string stateText(const RegState& s, bool withData) {
    if (!s.present) return "-";
    if (!withData) return "+";
    return std::to_string(static_cast<uint32_t>(s.value.type)) + ":" + hexOf(s.value.data);
}

std::optional<RegState> stateOf(const std::string& f) {
    RegState s;
    if (f == "-") return s;
    s.present = true;
    if (f == "+") return s;
    const size_t colon = f.find(':');
    if (colon == std::string::npos) return std::nullopt;
    auto type = parseInt32(f.substr(0, colon));
    auto data = bytesOfHex(f.substr(colon + 1));
    if (!type || *type < 0 || !data) return std::nullopt;
    s.value.type = static_cast<reg::DataType>(*type);
    s.value.data = std::move(*data);
    return s;
}

const char* kindWord(JournalRecord::Kind k) {
    switch (k) {
        case JournalRecord::Kind::Value: return "value";
        case JournalRecord::Kind::Key: return "key";
        case JournalRecord::Kind::SecretValue: return "secretvalue";
        case JournalRecord::Kind::Link: return "link";
        case JournalRecord::Kind::File: return "file";
        case JournalRecord::Kind::Secret: return "secret";
    }
    return "";
}

std::string lower(const std::string& s) { return asciiLower(s); }

}  // namespace

bool isPasswordValue(const std::string& key, const std::string& name) {
    const std::string k = lower(key);
    const std::string tail = "winlogon";
    return lower(name) == "defaultpassword" && k.size() >= tail.size() &&
           k.compare(k.size() - tail.size(), tail.size(), tail) == 0;
}

std::string valueText(const RegState& s, const std::string& absentText) {
    if (!s.present) return absentText;
    const auto& d = s.value.data;
    switch (s.value.type) {
        case reg::DataType::Dword:
            if (d.size() == 4) {
                const uint32_t v = d[0] | d[1] << 8 | d[2] << 16 | static_cast<uint32_t>(d[3]) << 24;
                char buf[32];
                std::snprintf(buf, sizeof buf, "%u (0x%08x)", v, v);
                return buf;
            }
            break;
        case reg::DataType::String:
        case reg::DataType::ExpandString: return "\"" + reg::stringFromWire(d) + "\"";
        default: break;
    }
    std::string out = "hex:";
    for (size_t i = 0; i < d.size(); ++i) out += (i ? "," : "") + hexOf({d[i]});
    return out;
}

// ---- file format ----

namespace {

// One record as its journal line (without the line end).
std::string recordLine(const JournalRecord& r) {
    std::string line = std::string(kindWord(r.kind)) + "\t" + std::to_string(r.tweak) + "\t";
    switch (r.kind) {
        case JournalRecord::Kind::Value:
            line += reg::rootName(r.root) + std::string("\t") + escaped(r.key) + "\t" + escaped(r.name) + "\t" +
                    stateText(r.before, true) + "\t" + stateText(r.after, true);
            break;
        case JournalRecord::Kind::SecretValue:
            line += reg::rootName(r.root) + std::string("\t") + escaped(r.key) + "\t" + escaped(r.name) + "\t" +
                    stateText(r.before, false) + "\t" + stateText(r.after, false);
            break;
        case JournalRecord::Kind::Key:
            line += reg::rootName(r.root) + std::string("\t") + escaped(r.key) + "\t" + stateText(r.before, false) +
                    "\t" + stateText(r.after, false);
            break;
        case JournalRecord::Kind::Link:
            line += escaped(r.name) + "\t" + stateText(r.before, true) + "\t" + std::to_string(r.showBefore) + "\t" +
                    stateText(r.after, true) + "\t" + std::to_string(r.showAfter);
            break;
        case JournalRecord::Kind::File: line += escaped(r.name) + "\t" + stateText(r.before, true); break;
        case JournalRecord::Kind::Secret: line += escaped(r.name) + "\t" + stateText(r.before, false); break;
    }
    return line;
}

std::string tweaksLine(const std::vector<int>& tweaks) {
    std::string ids;
    for (int id : tweaks) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    return "tweaks\t" + ids;
}

// The lines of an entry above its records.
std::vector<std::string> headLines(const JournalEntry& e) {
    return {"time\t" + escaped(e.time), std::string("mode\t") + (e.icu ? "CurrentUser" : "AllUsers"),
            "kind\t" + escaped(e.kind), tweaksLine(e.tweaks)};
}

// Reads one line of a journal into e; false with the reason when it is no line of a journal.
struct LineReader {
    JournalEntry& e;
    bool sawMode = false, sawKind = false;
    std::string why;

    bool read(const std::string& line) {
        const auto f = fieldsOf(line);
        std::vector<std::string> v;
        for (size_t i = 1; i < f.size(); ++i) {
            auto u = unescaped(f[i]);
            if (!u) return fail("the journal is damaged");
            v.push_back(*u);
        }
        const std::string& what = f[0];
        auto bad = [&] { return fail("the journal has a line it does not know: " + what); };
        if (what == "time" && v.size() == 1) {
            e.time = v[0];
        } else if (what == "mode" && v.size() == 1 && (v[0] == "CurrentUser" || v[0] == "AllUsers")) {
            e.icu = v[0] == "CurrentUser";
            sawMode = true;
        } else if (what == "kind" && v.size() == 1) {
            e.kind = v[0];
            sawKind = true;
        } else if (what == "tweaks" && v.size() == 1) {
            size_t at = 0;
            const std::string& list = v[0];
            while (at < list.size()) {
                size_t comma = list.find(',', at);
                if (comma == std::string::npos) comma = list.size();
                auto id = parseInt32(list.substr(at, comma - at));
                if (!id) return bad();
                // A file being written may name the tweaks again as they join.
                if (std::find(e.tweaks.begin(), e.tweaks.end(), *id) == e.tweaks.end()) e.tweaks.push_back(*id);
                at = comma + 1;
            }
        } else {
            JournalRecord r;
            if (v.empty()) return bad();
            auto tweak = parseInt32(v[0]);
            if (!tweak) return bad();
            r.tweak = *tweak;
            auto root = [&](const std::string& s) { return reg::rootFromName(s); };
            if ((what == "value" || what == "secretvalue") && v.size() == 6) {
                r.kind = what == "value" ? JournalRecord::Kind::Value : JournalRecord::Kind::SecretValue;
                auto rt = root(v[1]);
                auto b = stateOf(v[4]), a = stateOf(v[5]);
                if (!rt || !b || !a) return bad();
                // A password never travels in a journal, whoever wrote the file.
                if (r.kind == JournalRecord::Kind::SecretValue && (!b->value.data.empty() || !a->value.data.empty()))
                    return bad();
                r.root = *rt;
                r.key = v[2];
                r.name = v[3];
                r.before = *b;
                r.after = *a;
            } else if (what == "key" && v.size() == 5) {
                r.kind = JournalRecord::Kind::Key;
                auto rt = root(v[1]);
                auto b = stateOf(v[3]), a = stateOf(v[4]);
                if (!rt || !b || !a) return bad();
                r.root = *rt;
                r.key = v[2];
                r.before = *b;
                r.after = *a;
            } else if (what == "link" && v.size() == 6) {
                r.kind = JournalRecord::Kind::Link;
                auto b = stateOf(v[2]), a = stateOf(v[4]);
                auto sb = parseInt32(v[3]), sa = parseInt32(v[5]);
                if (!b || !a || !sb || !sa) return bad();
                r.name = v[1];
                r.before = *b;
                r.after = *a;
                r.showBefore = *sb;
                r.showAfter = *sa;
            } else if ((what == "file" || what == "secret") && v.size() == 3) {
                r.kind = what == "file" ? JournalRecord::Kind::File : JournalRecord::Kind::Secret;
                auto b = stateOf(v[2]);
                if (!b || (r.kind == JournalRecord::Kind::Secret && !b->value.data.empty())) return bad();
                r.name = v[1];
                r.before = *b;
            } else {
                return bad();
            }
            e.records.push_back(std::move(r));
        }
        return true;
    }
    bool fail(const std::string& reason) {
        why = reason;
        return false;
    }
};

// A line of a journal being written carries its own check, so that a line
// cut short by a crash is known as such.
std::string checkedLine(const std::string& content) { return content + "\t" + hex64(fnv1a(content)) + "\r\n"; }

}  // namespace

std::string journalText(const JournalEntry& e) {
    std::string body = std::string(kHeader) + "\r\n";
    for (const auto& line : headLines(e)) body += line + "\r\n";
    for (const auto& r : e.records) body += recordLine(r) + "\r\n";
    return body + "end\t" + hex64(fnv1a(body)) + "\r\n";
}

std::optional<JournalEntry> parseJournal(const std::string& text, std::string* why) {
    auto refuse = [why](const std::string& reason) -> std::optional<JournalEntry> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const std::string header = std::string(kHeader) + "\r\n";
    if (text.compare(0, header.size(), header) != 0) return refuse("not a journal of this program");
    // The end line seals everything before it; a file cut anywhere loses or breaks it.
    const size_t endAt = text.rfind("end\t");
    if (endAt == std::string::npos || (endAt > 0 && text[endAt - 1] != '\n')) return refuse("the journal is incomplete");
    const std::string body = text.substr(0, endAt);
    if (text.substr(endAt) != "end\t" + hex64(fnv1a(body)) + "\r\n") return refuse("the journal is incomplete or damaged");

    JournalEntry e;
    LineReader reader{e};
    size_t from = header.size();
    while (from < body.size()) {
        const size_t eol = body.find("\r\n", from);
        if (eol == std::string::npos) return refuse("the journal is damaged");
        if (!reader.read(body.substr(from, eol - from))) return refuse(reader.why);
        from = eol + 2;
    }
    if (!reader.sawMode || !reader.sawKind) return refuse("the journal is incomplete");
    return e;
}

std::string pendingJournalHead(const JournalEntry& e) {
    std::string text = std::string(kPendingHeader) + "\r\n";
    for (const auto& line : headLines(e)) text += checkedLine(line);
    return text;
}

std::string pendingJournalLine(const JournalRecord& r) { return checkedLine(recordLine(r)); }

std::string pendingTweaksLine(const std::vector<int>& tweaks) { return checkedLine(tweaksLine(tweaks)); }

std::optional<JournalEntry> parsePendingJournal(const std::string& text, std::string* why) {
    auto refuse = [why](const std::string& reason) -> std::optional<JournalEntry> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const std::string header = std::string(kPendingHeader) + "\r\n";
    if (text.compare(0, header.size(), header) != 0) return refuse("not a journal of this program");
    JournalEntry e;
    e.interrupted = true;
    LineReader reader{e};
    size_t from = header.size();
    // What follows the last line end is a line the crash cut short: it is dropped.
    while (from < text.size()) {
        const size_t eol = text.find("\r\n", from);
        if (eol == std::string::npos) break;
        const std::string line = text.substr(from, eol - from);
        from = eol + 2;
        const size_t tab = line.rfind('\t');
        const bool whole = tab != std::string::npos && line.substr(tab + 1) == hex64(fnv1a(line.substr(0, tab)));
        if (!whole) {
            // Only the last line may be broken (its tail never reached the disk);
            // a broken line with more after it is damage.
            if (text.find("\r\n", from) == std::string::npos) break;
            return refuse("the journal is damaged");
        }
        if (!reader.read(line.substr(0, tab))) return refuse(reader.why);
    }
    if (!reader.sawMode || !reader.sawKind) return refuse("the journal is incomplete");
    return e;
}

// ---- store ----

std::string journalFolder(platform::System& system) {
    const std::string folder = app::dataFolder(system.localAppDataFolder());
    return folder.empty() ? std::string() : folder + "\\Journal";
}

namespace {
// The number in a journal file's name ("apply-000012.journal", "apply-000013.pending"), or nullopt.
std::optional<uint64_t> numberOf(const std::string& path, const char* extension) {
    const size_t slash = path.find_last_of("\\/");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dash = name.find('-');
    const size_t dot = name.rfind('.');
    if (dash == std::string::npos || dot == std::string::npos || dot <= dash + 1) return std::nullopt;
    if (lower(name.substr(dot)) != extension) return std::nullopt;
    uint64_t n = 0;
    for (size_t i = dash + 1; i < dot; ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        n = n * 10 + static_cast<uint64_t>(name[i] - '0');
    }
    return n;
}
}  // namespace

std::map<uint64_t, JournalStore::Found> JournalStore::found() {
    std::map<uint64_t, Found> out;
    for (const char* ext : {kPendingExtension, kExtension})
        for (const auto& f : files_.list(folder_, std::string("*") + ext))
            if (auto n = numberOf(f, ext)) out[*n] = {f, ext == kPendingExtension};  // a complete file wins
    return out;
}

std::string JournalStore::fileOf(uint64_t number, bool pending) const {
    char name[40];
    std::snprintf(name, sizeof name, "\\apply-%06llu%s", static_cast<unsigned long long>(number),
                  pending ? kPendingExtension : kExtension);
    return folder_ + name;
}

bool JournalStore::claim(JournalEntry& e) {
    if (folder_.empty()) {
        lastError = "the user's local application data folder is unknown";
        return false;
    }
    if (!files_.createDirectories(folder_)) {
        lastError = "cannot create the folder " + folder_ + ": " + files_.lastError();
        return false;
    }
    auto existing = found();
    uint64_t n = existing.empty() ? 1 : existing.rbegin()->first + 1;
    // The oldest go once there are more than `keep`.
    while (existing.size() + 1 > keep && !existing.empty()) {
        files_.remove(existing.begin()->second.path);
        existing.erase(existing.begin());
    }
    // The window and an unattended run hold different mutexes, so another
    // process may take the same number between the scan and here: the file is
    // created only where none exists, and the next number is tried on a clash.
    const std::string head = pendingJournalHead(e);
    for (int tries = 0; tries < 1000; ++tries, ++n) {
        const std::string pending = fileOf(n, true);
        if (!files_.createNew(pending, head)) {
            // (Its writer may have finished and dropped it since: then the complete file stands.)
            if (files_.exists(pending) || files_.exists(fileOf(n, false))) continue;
            lastError = pending + ": " + files_.lastError();
            return false;
        }
        // A writer that has finished leaves the complete file before it drops its
        // file in progress; a number whose complete file stands is taken too.
        if (files_.exists(fileOf(n, false))) {
            files_.remove(pending);
            continue;
        }
        e.number = n;
        e.file = pending;
        return true;
    }
    lastError = "no free journal file name in " + folder_;
    return false;
}

bool JournalStore::start(JournalEntry& e) { return claim(e); }

bool JournalStore::appendLine(const JournalEntry& e, const std::string& line) {
    if (files_.appendDurable(e.file, line)) return true;
    lastError = e.file + ": " + files_.lastError();
    return false;
}

bool JournalStore::add(JournalEntry& e) {
    if (e.number == 0 && !claim(e)) return false;
    const std::string pending = fileOf(e.number, true);
    e.file = fileOf(e.number, false);
    if (!files_.writeAtomic(e.file, journalText(e))) {
        lastError = e.file + ": " + files_.lastError();
        return false;
    }
    // The complete file stands; the one written along the way has served.
    files_.remove(pending);
    return true;
}

JournalStore::Listing JournalStore::list() {
    Listing out;
    const auto all = found();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const auto text = files_.read(it->second.path);
        std::string why = "the file cannot be read";
        std::optional<JournalEntry> e;
        if (text) e = it->second.pending ? parsePendingJournal(*text, &why) : parseJournal(*text, &why);
        if (!e) {
            out.refused.push_back(it->second.path + ": " + why);
            continue;
        }
        e->number = it->first;
        e->file = it->second.path;
        out.entries.push_back(std::move(*e));
    }
    return out;
}

// ---- the journaled facilities ----

namespace {

class JournalBackend : public reg::Backend {
public:
    JournalBackend(JournalRecorder& r, reg::Backend& below) : r_(r), below_(below) {}

    Key open(reg::Root root, const std::string& path, bool create, uint32_t access) override {
        if (create && r_.capturing()) {
            const uint32_t probe = reg::kKeyRead | (access & reg::kKeyWow64_64Key);
            if (Key k = below_.open(root, path, false, probe)) {
                below_.close(k);
            } else {
                // Every key on the path that is missing is one this open creates: undo
                // removes each of them only while it is empty, so each is kept.
                const auto parts = reg::splitPath(path);
                std::string sofar;
                bool missing = false;
                for (const auto& p : parts) {
                    sofar += (sofar.empty() ? "" : "\\") + p;
                    if (!missing) {
                        Key k2 = below_.open(root, sofar, false, probe);
                        missing = k2 == nullptr;
                        if (k2 != nullptr) below_.close(k2);
                    }
                    if (missing) r_.captureKeyAbsent(root, sofar);
                }
            }
        }
        Key k = below_.open(root, path, create, access);
        if (k != nullptr) where_[k] = {root, joined(reg::splitPath(path)), access};
        return k;
    }
    void close(Key key) noexcept override {
        where_.erase(key);
        below_.close(key);
    }
    std::optional<reg::Value> query(Key key, const std::string& name) override { return below_.query(key, name); }
    void set(Key key, const std::string& name, const reg::Value& value) override {
        before(key, name);
        below_.set(key, name, value);
    }
    bool remove(Key key, const std::string& name) override {
        before(key, name);
        return below_.remove(key, name);
    }
    bool removeTree(reg::Root root, const std::string& path, uint32_t access) override {
        if (r_.capturing()) captureTree(root, joined(reg::splitPath(path)), reg::kKeyRead | (access & reg::kKeyWow64_64Key));
        return below_.removeTree(root, path, access);
    }
    std::vector<std::string> subKeyNames(Key key) override { return below_.subKeyNames(key); }
    std::vector<std::string> valueNames(Key key) override { return below_.valueNames(key); }

private:
    struct Where {
        reg::Root root;
        std::string path;
        uint32_t access;
    };
    static std::string joined(const std::vector<std::string>& parts) {
        std::string s;
        for (const auto& p : parts) s += (s.empty() ? "" : "\\") + p;
        return s;
    }
    void before(Key key, const std::string& name) {
        if (!r_.capturing()) return;
        auto it = where_.find(key);
        if (it == where_.end()) return;
        r_.captureValue(it->second.root, it->second.path, name, below_.query(key, name));
    }
    void captureTree(reg::Root root, const std::string& path, uint32_t access) {
        Key k = below_.open(root, path, false, access);
        if (k == nullptr) return;
        std::vector<std::string> subs;
        try {
            r_.captureKeyPresent(root, path);
            for (const auto& n : below_.valueNames(k)) r_.captureValue(root, path, n, below_.query(k, n));
            subs = below_.subKeyNames(k);
        } catch (...) {
            below_.close(k);
            throw;
        }
        below_.close(k);
        for (const auto& s : subs) captureTree(root, path + "\\" + s, access);
    }

    JournalRecorder& r_;
    reg::Backend& below_;
    std::map<Key, Where> where_;
};

class JournalFiles : public platform::Files {
public:
    JournalFiles(JournalRecorder& r, platform::Files& f) : r_(r), f_(f) {}
    std::optional<std::string> read(const std::string& p) override { return f_.read(p); }
    bool write(const std::string& p, const std::string& b) override {
        r_.captureFile(p);
        return f_.write(p, b);
    }
    bool writeAtomic(const std::string& p, const std::string& b) override {
        r_.captureFile(p);
        return f_.writeAtomic(p, b);
    }
    bool writeDurable(const std::string& p, const std::string& b) override {
        r_.captureFile(p);
        return f_.writeDurable(p, b);
    }
    bool rename(const std::string& from, const std::string& to) override {
        r_.captureFile(from);
        r_.captureFile(to);
        return f_.rename(from, to);
    }
    bool append(const std::string& p, const std::string& b) override {
        r_.captureFile(p);
        return f_.append(p, b);
    }
    bool createNew(const std::string& p, const std::string& b) override {
        r_.captureFile(p);
        return f_.createNew(p, b);
    }
    bool exists(const std::string& p) override { return f_.exists(p); }
    bool remove(const std::string& p) override {
        r_.captureFile(p);
        return f_.remove(p);
    }
    long long size(const std::string& p) override { return f_.size(p); }
    std::vector<std::string> list(const std::string& d, const std::string& pat) override { return f_.list(d, pat); }
    bool directoryExists(const std::string& p) override { return f_.directoryExists(p); }
    bool createDirectories(const std::string& p) override { return f_.createDirectories(p); }
    std::optional<std::string> createTempFile() override { return f_.createTempFile(); }
    std::string lastError() override { return f_.lastError(); }

private:
    JournalRecorder& r_;
    platform::Files& f_;
};

class JournalLinks : public platform::ShellLinks {
public:
    JournalLinks(JournalRecorder& r, platform::ShellLinks& l) : r_(r), l_(l) {}
    bool read(platform::ShellLinkInfo& info) override { return l_.read(info); }
    bool setArguments(const std::string& f, const std::string& a) override {
        r_.captureLink(f);
        return l_.setArguments(f, a);
    }
    bool setShowCommand(const std::string& f, int32_t s) override {
        r_.captureLink(f);
        return l_.setShowCommand(f, s);
    }

private:
    JournalRecorder& r_;
    platform::ShellLinks& l_;
};

class JournalSecrets : public platform::Secrets {
public:
    JournalSecrets(JournalRecorder& r, platform::Secrets& s) : r_(r), s_(s) {}
    bool store(const std::string& n, const std::string& v) override {
        r_.captureSecret(n);
        return s_.store(n, v);
    }
    bool remove(const std::string& n) override {
        r_.captureSecret(n);
        return s_.remove(n);
    }
    bool exists(const std::string& n) override { return s_.exists(n); }

private:
    JournalRecorder& r_;
    platform::Secrets& s_;
};

}  // namespace

struct JournalRecorder::Parts {
    Parts(JournalRecorder& r, platform::Platform& real, reg::Backend& registry)
        : real(real),
          registry(registry),
          backend(r, registry),
          files(r, real.files),
          links(r, real.links),
          secrets(r, real.secrets),
          platform{backend,    real.dialogs, real.shell,     real.listView, real.system, real.instance,
                   real.clock, files,        real.resources, links,         real.icons,  secrets} {
        platform.processMessages = real.processMessages;
    }
    platform::Platform& real;
    reg::Backend& registry;
    JournalBackend backend;
    JournalFiles files;
    JournalLinks links;
    JournalSecrets secrets;
    platform::Platform platform;
};

JournalRecorder::JournalRecorder(platform::Platform& real, reg::Backend* registry)
    : parts_(std::make_unique<Parts>(*this, real, registry != nullptr ? *registry : real.registry)) {}
JournalRecorder::~JournalRecorder() = default;

platform::Platform& JournalRecorder::platform() { return parts_->platform; }

bool JournalRecorder::capturing() const { return depth_ > 0 && enabled && store && !(reading && reading()); }

void JournalRecorder::begin(const std::string& kind, bool icu, const std::vector<int>& tweaks) {
    if (depth_++ == 0) {
        entry_ = JournalEntry{};
        entry_.kind = kind;
        entry_.icu = icu;
        entry_.time = parts_->real.clock.localTime();
        seen_.clear();
        started_ = false;
    }
    addTweaks(tweaks);
}

void JournalRecorder::addTweaks(const std::vector<int>& tweaks) {
    if (depth_ == 0) return;
    std::vector<int> added;
    for (int id : tweaks)
        if (std::find(entry_.tweaks.begin(), entry_.tweaks.end(), id) == entry_.tweaks.end()) {
            entry_.tweaks.push_back(id);
            added.push_back(id);
        }
    std::sort(entry_.tweaks.begin(), entry_.tweaks.end());
    // The file being written names them too (the list only tells, so a failure here stops nothing).
    if (started_ && !added.empty() && store) store->appendLine(entry_, pendingTweaksLine(added));
}

bool JournalRecorder::end() {
    if (depth_ == 0 || --depth_ > 0) return true;
    lastError.clear();
    started_ = false;
    if (entry_.records.empty() || !enabled || !store) return true;
    finishAfterStates();
    if (!store->add(entry_)) {
        lastError = store->lastError;
        return false;
    }
    return true;
}

namespace {
int tweakNow(const std::function<int()>& f) { return f ? f() : -1; }
}  // namespace

void JournalRecorder::keep(JournalRecord r, const SeenKey& key) {
    if (!started_) {
        if (!store->start(entry_)) throw reg::RegistryError("the undo journal cannot be written: " + store->lastError);
        started_ = true;
    }
    if (!store->appendLine(entry_, pendingJournalLine(r)))
        throw reg::RegistryError("the undo journal cannot be written: " + store->lastError);
    seen_.insert(key);
    entry_.records.push_back(std::move(r));
}

void JournalRecorder::captureValue(reg::Root root, const std::string& key, const std::string& name,
                                   const std::optional<reg::Value>& v) {
    const SeenKey place{static_cast<int>(root), lower(key), lower(name), "v"};
    if (!capturing() || seen(place)) return;
    JournalRecord r;
    r.tweak = tweakNow(currentTweak);
    r.root = root;
    r.key = key;
    r.name = name;
    r.before.present = v.has_value();
    if (isPasswordValue(key, name)) {
        r.kind = JournalRecord::Kind::SecretValue;
    } else {
        r.kind = JournalRecord::Kind::Value;
        if (v) r.before.value = *v;
    }
    keep(std::move(r), place);
}

void JournalRecorder::captureKeyAbsent(reg::Root root, const std::string& key) { captureKey(root, key, false); }

void JournalRecorder::captureKeyPresent(reg::Root root, const std::string& key) { captureKey(root, key, true); }

void JournalRecorder::captureKey(reg::Root root, const std::string& key, bool present) {
    const SeenKey place{static_cast<int>(root), lower(key), "", "k"};
    if (!capturing() || seen(place)) return;
    JournalRecord r;
    r.kind = JournalRecord::Kind::Key;
    r.tweak = tweakNow(currentTweak);
    r.root = root;
    r.key = key;
    r.before.present = present;
    keep(std::move(r), place);
}

void JournalRecorder::captureLink(const std::string& file) {
    const SeenKey place{-1, lower(file), "", "l"};
    if (!capturing() || seen(place)) return;
    JournalRecord r;
    r.kind = JournalRecord::Kind::Link;
    r.tweak = tweakNow(currentTweak);
    r.name = file;
    platform::ShellLinkInfo info;
    info.FullPathAndNameOfLinkFile = file;
    if (parts_->real.links.read(info)) {
        r.before.present = true;
        r.before.value = reg::makeString(info.ParamStringsOfFileToExecute);
        r.showBefore = info.ShowCommand;
    }
    keep(std::move(r), place);
}

void JournalRecorder::captureFile(const std::string& path) {
    const SeenKey place{-1, lower(path), "", "f"};
    if (!capturing() || seen(place)) return;
    JournalRecord r;
    r.kind = JournalRecord::Kind::File;
    r.tweak = tweakNow(currentTweak);
    r.name = path;
    auto& files = parts_->real.files;
    if (files.exists(path)) {
        auto bytes = files.read(path);
        if (!bytes) throw std::runtime_error("cannot read " + path + " to keep it for undo");
        r.before.present = true;
        r.before.value = reg::makeBinary(std::vector<uint8_t>(bytes->begin(), bytes->end()));
    }
    keep(std::move(r), place);
}

void JournalRecorder::captureSecret(const std::string& name) {
    const SeenKey place{-2, lower(name), "", "s"};
    if (!capturing() || seen(place)) return;
    JournalRecord r;
    r.kind = JournalRecord::Kind::Secret;
    r.tweak = tweakNow(currentTweak);
    r.name = name;
    r.before.present = parts_->real.secrets.exists(name);
    keep(std::move(r), place);
}

void JournalRecorder::finishAfterStates() {
    auto& below = parts_->registry;
    for (auto& r : entry_.records) {
        try {
            switch (r.kind) {
                case JournalRecord::Kind::Value:
                case JournalRecord::Kind::SecretValue:
                case JournalRecord::Kind::Key: {
                    r.after = {};
                    // The view of the tweak registry object: 64-bit where it works in it.
                    reg::Backend::Key k = below.open(r.root, r.key, false, reg::kKeyRead | reg::kKeyWow64_64Key);
                    if (k == nullptr) break;
                    if (r.kind == JournalRecord::Kind::Key) {
                        r.after.present = true;
                    } else if (auto v = below.query(k, r.name)) {
                        r.after.present = true;
                        if (r.kind == JournalRecord::Kind::Value) r.after.value = *v;
                    }
                    below.close(k);
                    break;
                }
                case JournalRecord::Kind::Link: {
                    platform::ShellLinkInfo info;
                    info.FullPathAndNameOfLinkFile = r.name;
                    if (parts_->real.links.read(info)) {
                        r.after.present = true;
                        r.after.value = reg::makeString(info.ParamStringsOfFileToExecute);
                        r.showAfter = info.ShowCommand;
                    }
                    break;
                }
                default: break;
            }
        } catch (const std::exception&) {
            // What cannot be read now is recorded as absent; the prior state is what undo needs.
        }
    }
}

}  // namespace ost::shell
