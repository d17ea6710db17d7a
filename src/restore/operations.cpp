#include "restore/operations.h"

#include <algorithm>
#include <set>

#include "base/utf.h"
#include "binding/change_tracking.h"
#include "shell/settings.h"

namespace ost::restore {

int logIcon(int kind) {
    switch (kind) {
        case kLogDone: return 2;
        case kLogStart: return 5;
        case kLogPhase: return 9;
        case kLogRestored: return 4;
        case kLogFailed: return 3;
        default: return 2;
    }
}

namespace {
std::string replaceAllNoCase(std::string text, const std::string& what, const std::string& with) {
    const std::string lowerWhat = asciiLower(what);
    size_t at = 0;
    while ((at = asciiLower(text).find(lowerWhat, at)) != std::string::npos) {
        text.replace(at, what.size(), with);
        at += with.size();
    }
    return text;
}
}  // namespace

std::string fillIn(std::string text, const std::string& p1, const std::string& p2) {
    // Both at once, so a "%2" inside the first parameter stays as it is.
    const std::string mark1 = std::string("\x01") + "1", mark2 = std::string("\x01") + "2";
    text = replaceAllNoCase(replaceAllNoCase(std::move(text), "%1", mark1), "%2", mark2);
    size_t at = 0;
    while ((at = text.find('\x01', at)) != std::string::npos) {
        const std::string& with = text[at + 1] == '1' ? p1 : p2;
        text.replace(at, 2, with);
        at += with.size();
    }
    return text;
}

// ---- state ----

MainWindowState::MainWindowState(shell::TfmTweaks& w) : w_(w), icu_(w.ICU) {}

MainWindowState::~MainWindowState() {
    if (done_) return;
    try {
        finish();
    } catch (...) {
    }
}

tweaks::FailureList MainWindowState::finish() {
    done_ = true;
    tweaks::FailureList failures;
    w_.ICU = icu_;
    try {
        w_.ReadPass();
        failures = w_.lastFailures();
    } catch (const std::exception& e) {
        failures.push_back({-1, "", "", "", "", e.what()});
    } catch (...) {
        failures.push_back({-1, "", "", "", "", "unexpected error"});
    }
    // The passes store the mode they ran in: the settings must end with the user's own.
    try {
        if (!w_.QVReg->hasOpenKey()) shell::openSettings(*w_.QVReg);
        shell::storeICU(*w_.QVReg, icu_);
    } catch (const std::exception& e) {
        failures.push_back({-1, "", reg::rootName(reg::Root::CurrentUser), shell::kSettingsPath, "ICU", e.what()});
    }
    w_.Tool.fill(0);
    w_.QVREAD = false;
    w_.IsChangeQV = false;
    return failures;
}

tweaks::FailureList readPassIn(shell::TfmTweaks& w, bool icu) {
    w.ICU = icu;
    w.ReadPass();
    return w.lastFailures();
}

tweaks::FailureList applyPass(shell::TfmTweaks& w) {
    const size_t before = w.lastFailures().size();
    const auto pending = tweaks::pendingIdentifiers(w.Tool);
    tweaks::FailureList out;
    w.QVREAD = false;
    w.journal->addTweaks(pending);
    try {
        w.TuningReg();
        out.assign(w.lastFailures().begin() + static_cast<std::ptrdiff_t>(before), w.lastFailures().end());
    } catch (const std::exception& e) {
        for (int id : pending) out.push_back({id, "", "", "", "", e.what()});
    }
    w.Tool.fill(0);
    w.IsChangeQV = false;
    return out;
}

// ---- entries ----

std::string sectionDisplayName(shell::TfmTweaks& w, const form::Component* page) {
    if (page == nullptr) return {};
    const std::string key = sectionKeyOfPage(page->name());
    return key.empty() ? std::string() : w.lang("Quorvane_Main.lng", "Quorvane Utils", key);
}

std::vector<int> identifiersOf(const TweakEntry& e) {
    if (e.kind == EntryKind::Numeric) {
        const int id = shell::upDownIdentifier(e.control->name());
        return id >= 0 ? std::vector<int>{id} : std::vector<int>{};
    }
    const binding::TrackedControl* t = binding::findTracked(e.control->name());
    return t != nullptr && t->id >= 0 ? std::vector<int>{t->id} : std::vector<int>{};
}

tweaks::FailureList entryFailures(const std::vector<TweakEntry>& entries, const tweaks::FailureList& failures) {
    std::set<int> ids;
    std::set<std::string> controls;
    for (const auto& e : entries) {
        controls.insert(e.control->name());
        for (int id : identifiersOf(e)) ids.insert(id);
    }
    tweaks::FailureList out;
    for (const auto& f : failures)
        if (f.id < 0 || ids.count(f.id) != 0 || (!f.control.empty() && controls.count(f.control) != 0)) out.push_back(f);
    return out;
}

int entryValue(const TweakEntry& e) {
    switch (e.kind) {
        case EntryKind::CheckBox: return e.control->checked() ? 1 : 0;
        case EntryKind::List: return e.control->itemIndex();
        case EntryKind::Numeric: return e.control->position();
    }
    return 0;
}

bool setEntryValue(const TweakEntry& e, int value) {
    form::Component& c = *e.control;
    switch (e.kind) {
        case EntryKind::CheckBox:
            if (c.checked() == (value != 0)) return false;
            c.setChecked(value != 0);  // raises the click: the change handler runs
            return true;
        case EntryKind::List: {
            const int before = c.itemIndex();
            c.setItemIndex(value);
            if (c.itemIndex() == before) return false;
            c.fireChange();  // a program's selection raises nothing by itself
            return true;
        }
        case EntryKind::Numeric: {
            const int before = c.position();
            if (before == value) return false;
            c.setPosition(value);  // raises OnChanging: the up-down handler marks
            return c.position() != before;
        }
    }
    return false;
}

void showEntryValue(shell::TfmTweaks& w, const TweakEntry& e, int value) {
    // As during a read pass: the handlers the change raises do their showing, and
    // whatever they mark or flag is given back as it was.
    struct Reading {
        shell::TfmTweaks& w;
        bool read, changed;
        tweaks::ChangeSet tool;
        ~Reading() {
            w.QVREAD = read;
            w.IsChangeQV = changed;
            w.Tool = tool;
        }
    } reading{w, w.QVREAD, w.IsChangeQV, w.Tool};
    w.QVREAD = true;
    form::Component& c = *e.control;
    switch (e.kind) {
        case EntryKind::CheckBox: c.setChecked(value != 0); break;
        case EntryKind::List: c.setItemIndex(value); break;
        case EntryKind::Numeric: c.setPosition(value); break;
    }
}

std::vector<std::string> failureLines(shell::TfmTweaks& w, const std::vector<TweakEntry>& entries,
                                      const tweaks::FailureList& failures) {
    std::map<int, std::string> byId;
    std::map<std::string, std::string> byControl;
    for (const auto& e : entries) {
        const std::string name = displayName(w.form, e);
        byControl.emplace(e.control->name(), name);
        for (int id : identifiersOf(e)) byId.emplace(id, name);
    }
    std::vector<std::string> lines;
    std::set<std::string> seen;
    for (const auto& f : failures) {
        std::string name;
        if (auto it = byControl.find(f.control); !f.control.empty() && it != byControl.end())
            name = it->second;
        else if (auto id = byId.find(f.id); id != byId.end())
            name = id->second;
        else if (auto* c = f.control.empty() ? nullptr : w.form.find(f.control); c != nullptr && !c->caption().empty())
            name = c->caption();
        else if (!f.control.empty())
            name = f.control;
        else if (f.id >= 0)
            name = std::string("#").append(std::to_string(f.id));
        else {
            name = f.root;
            name += f.key;
            if (!f.value.empty()) name.append("\\").append(f.value);
        }
        if (!seen.insert(name).second) continue;
        lines.push_back(name + ": " + f.reason);
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines, const std::string& separator) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : separator) + l;
    return out;
}

}  // namespace ost::restore
