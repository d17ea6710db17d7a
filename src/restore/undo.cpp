#include "restore/undo.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "base/utf.h"
#include "binding/change_tracking.h"
#include "restore/operations.h"

namespace ost::restore {

namespace {

using shell::JournalRecord;
using Kind = shell::JournalRecord::Kind;

std::string lower(const std::string& s) { return asciiLower(s); }

bool isBelow(const std::string& path, const std::string& key) {
    const std::string p = lower(path), k = lower(key);
    return p == k || p.rfind(k + "\\", 0) == 0;
}

// The journal's records are attributed to the tweak they belong to while they are written back.
class Attribution {
public:
    explicit Attribution(shell::TfmTweaks& w) : r_(*w.journal), saved_(r_.currentTweak) {
        r_.currentTweak = [this] { return tweak; };
    }
    ~Attribution() { r_.currentTweak = saved_; }
    int tweak = -1;

private:
    shell::JournalRecorder& r_;
    std::function<int()> saved_;
};

// Runs one write; a failure is recorded like the apply pass records it.
template <class F>
void guarded(UndoResult& out, const JournalRecord& r, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        const bool reg = r.kind == Kind::Value || r.kind == Kind::Key || r.kind == Kind::SecretValue;
        out.failures.push_back({r.tweak, "", reg ? reg::rootName(r.root) : "", reg ? "\\" + r.key : r.name, r.kind == Kind::Key ? "" : r.name, e.what()});
    }
}

void setKey(reg::Registry& Reg, reg::Root root, const std::string& key, bool present) {
    Reg.setRootKey(root);
    if (present) {
        if (!Reg.openKey("\\" + key, true)) throw reg::RegistryError("the key cannot be created");
    } else {
        Reg.deleteKey("\\" + key);
    }
}

void setValue(reg::Registry& Reg, reg::Root root, const std::string& key, const std::string& name,
              const shell::RegState& s) {
    Reg.setRootKey(root);
    if (s.present) {
        if (!Reg.openKey("\\" + key, true)) throw reg::RegistryError("the key cannot be created");
        Reg.writeRaw(name, s.value);
    } else if (Reg.openKey("\\" + key, false) && Reg.valueExists(name)) {
        Reg.deleteValue(name);
    }
}

std::string passwordNote(shell::TfmTweaks& w, int tweak) {
    return fillIn(w.lang(kOwnFile, "Journal", "PasswordAgain"), tweakCaption(w, tweak));
}

// Reads what the place of d holds now into d.now; false when it cannot be read
// (which is no evidence of a change).
bool readNow(reg::Registry& now, Drift& d) {
    try {
        now.setRootKey(d.root);
        const bool hasKey = now.openKeyReadOnly("\\" + d.key);
        d.now = {};
        if (d.isKey)
            d.now.present = hasKey;
        else if (hasKey)
            if (auto v = now.queryValue(d.name)) d.now = {true, *v};
    } catch (const std::exception&) {
        now.closeKey();
        return false;
    }
    now.closeKey();
    return true;
}

bool drifted(const Drift& d) { return d.isKey ? d.now.present != d.applied.present : d.now != d.applied; }

// The registry as it is, beside the journaled tweak registry object.
reg::Registry registryNow(shell::TfmTweaks& w) {
    return reg::Registry(w.platform.registry, w.Reg ? w.Reg->access() : reg::kKeyAllAccess);
}

// The values of an entry whose place holds something else now than the apply left there.
std::vector<std::pair<const JournalRecord*, Drift>> changedValues(shell::TfmTweaks& w, const shell::JournalEntry& entry) {
    std::vector<std::pair<const JournalRecord*, Drift>> out;
    // What an apply that never ended left behind is unknown: there is nothing to compare with.
    if (entry.interrupted) return out;
    reg::Registry now = registryNow(w);
    for (const auto& r : entry.records) {
        if (r.kind != Kind::Value) continue;
        Drift d{r.tweak, r.root, r.key, r.name, false, {}, r.after};
        if (readNow(now, d) && drifted(d)) out.emplace_back(&r, std::move(d));
    }
    return out;
}

// Deletes a key when it holds nothing; false when something is in it.
bool deleteKeyIfEmpty(reg::Registry& Reg, reg::Root root, const std::string& key) {
    Reg.setRootKey(root);
    if (!Reg.openKeyReadOnly("\\" + key)) return true;  // gone already
    const bool empty = Reg.valueNames().empty() && Reg.subKeyNames().empty();
    Reg.closeKey();
    if (empty) Reg.deleteKey("\\" + key);
    return empty;
}

size_t depthOf(const std::string& key) { return static_cast<size_t>(std::count(key.begin(), key.end(), '\\')); }

}  // namespace

std::string tweakCaption(shell::TfmTweaks& w, int id) {
    for (const auto& e : tweakEntries(w.form, w.OSTag(), false))
        for (int i : identifiersOf(e))
            if (i == id) return displayName(w.form, e);
    for (const auto& t : binding::trackedControls())
        if (t.id == id)
            if (auto* c = w.form.find(t.name); c != nullptr && !c->caption().empty()) return c->caption();
    return "#" + std::to_string(id);
}

std::vector<std::string> undoFailureLines(shell::TfmTweaks& w, const tweaks::FailureList& failures) {
    std::vector<std::string> out;
    for (const auto& f : failures) {
        std::string line = f.id >= 0 ? tweakCaption(w, f.id) : std::string();
        if (!f.root.empty() || !f.key.empty()) {
            line += (line.empty() ? "" : " - ") + f.root + f.key;
            if (!f.root.empty()) line += " [" + (f.value.empty() ? std::string("(default)") : f.value) + "]";
        }
        out.push_back(line + ": " + f.reason);
    }
    return out;
}

std::string driftPlace(const Drift& d) {
    std::string s = std::string(reg::rootName(d.root)) + "\\" + d.key;
    if (!d.isKey) s += " [" + (d.name.empty() ? std::string("(default)") : d.name) + "]";
    return s;
}

std::string driftLine(shell::TfmTweaks& w, const Drift& d) {
    const std::string absent = w.lang(kOwnFile, "Journal", "Absent");
    const std::string values = fillIn(w.lang(kOwnFile, "Journal", "DriftValues"), shell::valueText(d.now, absent),
                                      shell::valueText(d.applied, absent));
    return fillIn(w.lang(kOwnFile, "Journal", "DriftLine"), tweakCaption(w, d.tweak), driftPlace(d) + ": " + values);
}

bool askOverwriteChanged(shell::TfmTweaks& w, const std::vector<Drift>& changed) {
    // A box taller than the screen would hide its buttons: the first lines stand for the rest.
    constexpr size_t kShown = 15;
    std::string list;
    for (size_t i = 0; i < changed.size() && i < kShown; ++i) list += "\n\u2022 " + driftLine(w, changed[i]);
    if (changed.size() > kShown) list += "\n\u2026";
    return w.platform.dialogs.messageBox(fillIn(w.lang(kOwnFile, "Journal", "OverwriteChanged"), list), w.applicationTitle,
                                         platform::Buttons::YesNo, platform::Icon::Warning) == platform::Answer::Yes;
}

UndoResult undoApply(shell::TfmTweaks& w, const shell::JournalEntry& entry, const OverwriteChanged& overwrite) {
    UndoResult out;
    std::set<const JournalRecord*> keep;
    {
        auto changed = changedValues(w, entry);
        std::vector<Drift> places;
        for (const auto& c : changed) places.push_back(c.second);
        if (!changed.empty() && !(overwrite && overwrite(places))) {
            for (auto& c : changed) {
                keep.insert(c.first);
                out.kept.push_back(std::move(c.second));
            }
        }
    }
    {
        shell::JournalRecorder::Session session(*w.journal, "undo", w.ICU, entry.tweaks);
        Attribution who(w);
        reg::Registry& Reg = *w.Reg;
        platform::Platform& p = w.journal->platform();
        std::vector<const JournalRecord*> created, deleted;
        for (const auto& r : entry.records) {
            if (r.kind != Kind::Key) continue;
            (r.before.present ? deleted : created).push_back(&r);
        }
        // Deleted trees come back outermost first, then their values with the rest.
        std::stable_sort(deleted.begin(), deleted.end(),
                         [](const JournalRecord* a, const JournalRecord* b) { return depthOf(a->key) < depthOf(b->key); });
        for (const auto* r : deleted) {
            who.tweak = r->tweak;
            guarded(out, *r, [&] { setKey(Reg, r->root, r->key, true); });
        }
        for (const auto& r : entry.records) {
            who.tweak = r.tweak;
            switch (r.kind) {
                case Kind::Value:
                    if (keep.count(&r)) break;
                    guarded(out, r, [&] { setValue(Reg, r.root, r.key, r.name, r.before); });
                    break;
                case Kind::SecretValue:
                    if (r.before.present) {
                        out.notes.push_back(passwordNote(w, r.tweak));
                    } else {
                        guarded(out, r, [&] { setValue(Reg, r.root, r.key, r.name, r.before); });
                    }
                    break;
                case Kind::Secret:
                    if (r.before.present) {
                        out.notes.push_back(passwordNote(w, r.tweak));
                    } else {
                        guarded(out, r, [&] {
                            if (p.secrets.exists(r.name) && !p.secrets.remove(r.name))
                                throw std::runtime_error("the stored password cannot be removed");
                        });
                    }
                    break;
                case Kind::File:
                    guarded(out, r, [&] {
                        if (r.before.present) {
                            const auto& d = r.before.value.data;
                            if (!p.files.write(r.name, std::string(d.begin(), d.end())))
                                throw std::runtime_error("the file cannot be written: " + p.files.lastError());
                        } else if (p.files.exists(r.name) && !p.files.remove(r.name)) {
                            throw std::runtime_error("the file cannot be removed: " + p.files.lastError());
                        }
                    });
                    break;
                case Kind::Link:
                    if (!r.before.present) break;  // it could not be read before: nothing known to put back
                    guarded(out, r, [&] {
                        if (!p.links.setArguments(r.name, reg::stringFromWire(r.before.value.data)) ||
                            !p.links.setShowCommand(r.name, r.showBefore))
                            throw std::runtime_error("the shortcut cannot be written");
                    });
                    break;
                case Kind::Key: break;
            }
        }
        // Keys the apply created go last, deepest first, each only once nothing is left in it:
        // what another program or a policy put there since stays, and the key with it.
        std::stable_sort(created.begin(), created.end(),
                         [](const JournalRecord* a, const JournalRecord* b) { return depthOf(a->key) > depthOf(b->key); });
        std::vector<const JournalRecord*> stay;
        for (const auto* r : created) {
            who.tweak = r->tweak;
            guarded(out, *r, [&] {
                if (deleteKeyIfEmpty(Reg, r->root, r->key)) return;
                // Named where the other data is: not again for each parent that stays because of it.
                const bool below = std::any_of(stay.begin(), stay.end(), [&](const JournalRecord* k) {
                    return k->root == r->root && isBelow(k->key, r->key);
                });
                if (!below)
                    out.notes.push_back(fillIn(w.lang(kOwnFile, "Journal", "KeyKept"),
                                               std::string(reg::rootName(r->root)) + "\\" + r->key));
                stay.push_back(r);
            });
        }
        if (!session.end()) out.journalError = w.journal->lastError;
    }
    std::sort(out.notes.begin(), out.notes.end());
    out.notes.erase(std::unique(out.notes.begin(), out.notes.end()), out.notes.end());
    MainWindowState(w).finish();
    return out;
}

std::vector<Drift> findDrift(shell::TfmTweaks& w, const std::vector<shell::JournalEntry>& entries, size_t applies) {
    // The newest state written to each place.
    std::map<std::tuple<int, std::string, std::string, bool>, Drift> written;
    std::vector<std::tuple<int, std::string, std::string, bool>> order;
    // Keys a newer entry made or removed: what an older one wrote inside them is superseded.
    std::vector<std::pair<reg::Root, std::string>> newerKeys;
    for (size_t i = 0; i < entries.size() && i < applies; ++i) {
        // An apply that never ended left no record of what it wrote.
        if (entries[i].interrupted) continue;
        std::vector<std::pair<reg::Root, std::string>> keysHere;
        for (const auto& r : entries[i].records) {
            if (r.tweak < 0 || (r.kind != Kind::Value && r.kind != Kind::Key)) continue;
            const bool isKey = r.kind == Kind::Key;
            if (isKey) keysHere.emplace_back(r.root, r.key);
            if (std::any_of(newerKeys.begin(), newerKeys.end(),
                            [&](const auto& k) { return k.first == r.root && isBelow(r.key, k.second); }))
                continue;
            auto place = std::make_tuple(static_cast<int>(r.root), lower(r.key), isKey ? "" : lower(r.name), isKey);
            if (written.count(place)) continue;
            written[place] = Drift{r.tweak, r.root, r.key, r.name, isKey, {}, r.after};
            order.push_back(place);
        }
        newerKeys.insert(newerKeys.end(), keysHere.begin(), keysHere.end());
    }
    reg::Registry now = registryNow(w);
    std::vector<Drift> out;
    for (const auto& place : order) {
        Drift d = written[place];
        if (readNow(now, d) && drifted(d)) out.push_back(std::move(d));
    }
    return out;
}

UndoResult reapplyDrift(shell::TfmTweaks& w, const std::vector<Drift>& chosen) {
    UndoResult out;
    std::vector<int> ids;
    for (const auto& d : chosen) ids.push_back(d.tweak);
    {
        shell::JournalRecorder::Session session(*w.journal, "reapply", w.ICU, ids);
        Attribution who(w);
        for (const auto& d : chosen) {
            who.tweak = d.tweak;
            JournalRecord r;
            r.kind = d.isKey ? Kind::Key : Kind::Value;
            r.tweak = d.tweak;
            r.root = d.root;
            r.key = d.key;
            r.name = d.name;
            guarded(out, r, [&] {
                if (d.isKey)
                    setKey(*w.Reg, d.root, d.key, d.applied.present);
                else
                    setValue(*w.Reg, d.root, d.key, d.name, d.applied);
            });
        }
        if (!session.end()) out.journalError = w.journal->lastError;
    }
    MainWindowState(w).finish();
    return out;
}

}  // namespace ost::restore
