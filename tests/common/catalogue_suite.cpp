#include "common/catalogue_suite.h"

#include <functional>

#include <map>
#include <set>
#include <tuple>

#include "fakes/window_fixture.h"
#include "tweaks/catalogue.h"
#include "common/value_print.h"


namespace ost::test {

using namespace ost::tweaks;
using reg::Root;

namespace {

std::string lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A registry location of one value, compared as Windows does (without case).
using Place = std::tuple<Root, std::string, std::string>;
Place place(Root root, const CatalogueRow& r) { return {root, lower(r.key), lower(r.value)}; }

reg::Value tunedOf(const CatalogueRow& r, bool tuned) {
    switch (r.type) {
        case kBool: return reg::makeDword((tuned ? r.tun : r.def) != 0 ? 1 : 0);
        case kInt: return reg::makeDword(static_cast<uint32_t>(tuned ? r.tun : r.def));
        default: return reg::makeString(tuned ? r.tunS : r.defS);
    }
}

// What one row's fixture holds: 0 tuned, 1 default, 2 absent, 3 wrong type.
reg::Value fixtureValue(const CatalogueRow& r, int kind) {
    if (kind == 0) return tunedOf(r, true);
    if (kind == 1) return tunedOf(r, false);
    return r.type == kStr ? reg::makeDword(1) : reg::makeString("1");
}

// The accessor's read rule on a plain map, written independently of it.
struct Oracle {
    std::map<Place, reg::Value> values;
    std::set<std::pair<Root, std::string>> keys;

    // nullopt: a read error (the box keeps its state).
    std::optional<bool> matches(Root root, const CatalogueRow& r) const {
        auto it = values.find(place(root, r));
        if (it == values.end()) return false;
        const reg::Value& v = it->second;
        switch (r.type) {
            case kBool:
                if (v.type != reg::DataType::Dword) return std::nullopt;
                return (v.data != std::vector<uint8_t>{0, 0, 0, 0}) == (r.tun != 0);
            case kInt:
                if (v.type != reg::DataType::Dword) return std::nullopt;
                return v == tunedOf(r, true);
            default:
                if (v.type != reg::DataType::String) return std::nullopt;
                return reg::stringFromWire(v.data) == r.tunS;
        }
    }
    std::optional<bool> read(const CatalogueRow& r, bool icu) const {
        if (icu && r.root == kRootPolicy) {
            auto m = matches(Root::LocalMachine, r);
            if (!m) return std::nullopt;
            if (*m) return true;
            return matches(Root::CurrentUser, r);
        }
        const Root root = r.root == kRootUser ? Root::CurrentUser : r.root == kRootClasses ? Root::ClassesRoot : Root::LocalMachine;
        return matches(root, r);
    }
};

struct Saved {
    Place where;
    std::string key;
    std::optional<reg::Value> before;
};

class Window : public fakes::WindowFixture {
public:
    explicit Window(reg::Backend& b) : WindowFixture(&b) {}
};

}  // namespace

TEST_P(CatalogueSuite, BoxesShowWhatTheRegistryHoldsAndApplyWritesTheRows) {
    Window fx(*backend);
    fx.system.memory = 8ull << 30;
    const auto& rows = catalogueRows();

    // Remember what the machine held, to put it back afterwards.
    std::vector<Saved> saved;
    std::set<Place> seen;
    auto remember = [&](Root root, const CatalogueRow& r) {
        if (!seen.insert(place(root, r)).second) return;
        std::optional<reg::Value> before;
        if (auto k = backend->open(root, r.key + 1, false, reg::kKeyAllAccess)) {
            before = backend->query(k, r.value);
            backend->close(k);
        }
        saved.push_back({place(root, r), r.key + 1, before});
    };
    auto write = [&](Root root, const CatalogueRow& r, const std::optional<reg::Value>& v, Oracle& o) {
        auto k = backend->open(root, r.key + 1, true, reg::kKeyAllAccess);
        if (v)
            backend->set(k, r.value, *v);
        else
            backend->remove(k, r.value);
        backend->close(k);
        if (v)
            o.values[place(root, r)] = *v;
        else
            o.values.erase(place(root, r));
    };

    // Put the machine back as it was, also when a check above ends the test early.
    struct PutBack {
        std::function<void()> run;
        ~PutBack() { run(); }
    } putBack{[&] {
        for (const auto& s : saved) {
            const auto& [root, keyLower, valueLower] = s.where;
            auto k = backend->open(root, s.key, true, reg::kKeyAllAccess);
            std::string name;
            for (const auto& r : rows)
                if (lower(r.value) == valueLower && lower(r.key) == keyLower) name = r.value;
            if (s.before)
                backend->set(k, name, *s.before);
            else
                backend->remove(k, name);
            backend->close(k);
        }
    }};

    Oracle oracle;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        const Root main = r.root == kRootUser ? Root::CurrentUser : r.root == kRootClasses ? Root::ClassesRoot : Root::LocalMachine;
        remember(main, r);
        const int kind = static_cast<int>(i % 4);
        write(main, r, kind == 2 ? std::nullopt : std::optional(fixtureValue(r, kind)), oracle);
        if (r.root == kRootPolicy) {
            remember(Root::CurrentUser, r);
            const int userKind = static_cast<int>((i + 1) % 4);
            write(Root::CurrentUser, r, userKind == 2 ? std::nullopt : std::optional(fixtureValue(r, userKind)), oracle);
        }
    }

    for (bool icu : {false, true}) {
        auto& w = fx.create(false);
        // The program mode comes from the settings.
        {
            reg::Registry s(*backend);
            s.setRootKey(Root::CurrentUser);
            s.openKey("\\Software\\Quorvane", true);
            s.writeBool("ICU", icu);
        }
        w.FormCreate();
        ASSERT_EQ(w.ICU, icu);
        // Expected state: rows in order, each row deciding unless it cannot be read.
        std::map<std::string, bool> expected;
        for (const auto& r : rows) {
            auto m = oracle.read(r, icu && !r.machineOnly);  // a machine-wide row shows the machine's state
            bool& state = expected.try_emplace(r.control, false).first->second;
            if (m) state = *m;
        }
        for (const auto& [control, state] : expected)
            EXPECT_EQ(fx.c(control).checked(), state) << control << (icu ? " (current user)" : " (all users)");
    }

    // Apply, in each mode: flip a sample of boxes on each block and check the written values.
    for (bool icu : {false, true}) {
    std::map<int, const CatalogueRow*> sample;
    for (const auto& b : catalogueBlocks()) {
        const auto blockRows = b.rows();
        for (size_t i = icu ? 2 : 0; i < blockRows.size(); i += 5) sample.emplace(blockRows[i].id, &blockRows[i]);
    }
    // A value of the wrong type cannot be read back, and the machine-wide check of the
    // current-user mode reads it first: give the sampled rows readable values.
    for (const auto& r : rows) {
        if (!sample.count(r.id)) continue;
        const Root main = r.root == kRootUser ? Root::CurrentUser : r.root == kRootClasses ? Root::ClassesRoot : Root::LocalMachine;
        write(main, r, tunedOf(r, false), oracle);
        if (r.root == kRootPolicy) write(Root::CurrentUser, r, std::nullopt, oracle);
    }
    {
        reg::Registry s(*backend);
        s.setRootKey(Root::CurrentUser);
        s.openKey("\\Software\\Quorvane", true);
        s.writeBool("ICU", icu);
    }
    auto& w = fx.create();
    for (const auto& [id, r] : sample) {
        auto& box = fx.c(r->control);
        box.setEnabled(true);
        box.userClick();
    }
    ASSERT_TRUE(w.IsChangeQV);
    w.btApplyClick();
    EXPECT_TRUE(w.lastFailures().empty()) << w.describeFailures(w.lastFailures());
    for (const auto& [id, first] : sample) {
        for (const auto& r : rows) {
            if (r.id != id) continue;
            if (icu && r.machineOnly) {
                // Machine-wide: nothing is written in current-user mode, for the user or the machine.
                auto m = backend->open(Root::LocalMachine, r.key + 1, false, reg::kKeyAllAccess);
                ASSERT_NE(m, nullptr) << r.key;
                EXPECT_EQ(backend->query(m, r.value), tunedOf(r, false)) << id << " " << r.value;
                backend->close(m);
                if (auto u = backend->open(Root::CurrentUser, r.key + 1, false, reg::kKeyAllAccess)) {
                    EXPECT_FALSE(backend->query(u, r.value).has_value()) << id << " " << r.value;
                    backend->close(u);
                }
                continue;
            }
            const bool ticked = fx.c(r.control).checked();
            const Root root = r.root == kRootUser || (icu && r.root == kRootPolicy) ? Root::CurrentUser
                              : r.root == kRootClasses                            ? Root::ClassesRoot
                                                                                  : Root::LocalMachine;
            auto k = backend->open(root, r.key + 1, false, reg::kKeyAllAccess);
            ASSERT_NE(k, nullptr) << r.key;
            auto v = backend->query(k, r.value);
            backend->close(k);
            bool sharedLater = false;  // a higher identifier writing the same value wins
            for (const auto& o : rows)
                if (o.id > id && sample.count(o.id) && place(root, o) == place(root, r)) sharedLater = true;
            if (sharedLater) continue;
            if (ticked)
                EXPECT_EQ(v, tunedOf(r, true)) << id << " " << r.value;
            else if (r.isDel)
                EXPECT_FALSE(v.has_value()) << id << " " << r.value;
            else
                EXPECT_EQ(v, tunedOf(r, false)) << id << " " << r.value;
        }
    }
    }


}

}  // namespace ost::test
