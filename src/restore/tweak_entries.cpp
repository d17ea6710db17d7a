#include "restore/tweak_entries.h"

#include <array>
#include <utility>

namespace ost::restore {

namespace {

bool contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// `name` with the first occurrence of `part` (found without regard to ASCII case) replaced.
std::string replaceFirst(const std::string& name, const std::string& part, const std::string& with) {
    const size_t at = lowerAscii(name).find(lowerAscii(part));
    if (at == std::string::npos) return name;
    return name.substr(0, at) + with + name.substr(at + part.size());
}

std::string captionOf(const form::Form& form, const std::string& name) {
    const form::Component* c = form.find(name);
    return c != nullptr ? c->caption() : std::string();
}

bool classify(const form::Component& c, EntryKind& kind) {
    const std::string& n = c.name();
    if (c.kind() == form::Kind::CheckBox && contains(n, "qvTweak")) {
        kind = EntryKind::CheckBox;
        return true;
    }
    if (c.kind() == form::Kind::ComboBox && contains(n, "combo")) {
        kind = EntryKind::List;
        return true;
    }
    if (c.kind() == form::Kind::UpDown && n.rfind("ud", 0) == 0) {
        kind = EntryKind::Numeric;
        return true;
    }
    return false;
}

}  // namespace

std::vector<TweakEntry> tweakEntries(const form::Form& form, const std::string& osTag, bool currentSectionOnly) {
    std::vector<TweakEntry> out;
    for (form::Component* c : form.components()) {
        TweakEntry e;
        if (!classify(*c, e.kind)) continue;
        e.control = c;
        for (form::Component* p = c->parent(); p != nullptr; p = p->parent()) {
            if (e.group == nullptr && p->kind() == form::Kind::GroupBox && contains(p->name(), "agbTweaks")) e.group = p;
            if (p->kind() == form::Kind::ScrollBox) {
                e.page = p;
                break;
            }
        }
        if (e.group == nullptr || e.page == nullptr) continue;
        if (!contains(e.group->hint(), osTag.c_str())) continue;
        if (currentSectionOnly && !e.group->visible()) continue;
        out.push_back(e);
    }
    return out;
}

std::string displayName(const form::Form& form, const TweakEntry& entry) {
    const std::string& n = entry.control->name();
    std::string name;
    switch (entry.kind) {
        case EntryKind::CheckBox: return entry.control->caption();
        case EntryKind::List:
            name = captionOf(form, replaceFirst(n, "combo", "lb"));
            if (name.empty()) name = captionOf(form, replaceFirst(n, "combo", "qvTweak"));
            break;
        case EntryKind::Numeric: name = captionOf(form, replaceFirst(n, "ud", "qvTweak")); break;
    }
    return name.empty() ? "*" + n + "*" : name;
}

std::string sectionKeyOfPage(const std::string& pageName) {
    static const std::array<std::pair<const char*, const char*>, 8> keys{{
        {"sScrollBoxHardware", "Hardware"},
        {"sScrollBoxSecurity", "Security"},
        {"sScrollBoxInet", "Internet"},
        {"sScrollBoxDesktop", "Desktop"},
        {"sScrollBoxStartMenu", "StartMenu"},
        {"sScrollBoxExplorer", "Explorer"},
        {"sScrollBoxAppearance", "Window"},
        {"sScrollBoxLogon", "LoadingConfiguration"},
    }};
    for (const auto& [page, key] : keys)
        if (pageName == page) return key;
    return {};
}

}  // namespace ost::restore
