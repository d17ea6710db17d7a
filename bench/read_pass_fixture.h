// Shared by the native benchmark and the timed runs under Wine: a window over
// any registry backend, a registry holding a tuned value for every catalogue
// row, and the floor loop.
#pragma once

#include <memory>

#include "app/data_module.h"
#include "fakes/fakes.h"
#include "registry/memory_registry.h"
#include "shell/main_window.h"
#include "tweaks/catalogue.h"

namespace ost::bench {

inline reg::Root readRoot(int code) {
    switch (code) {
        case tweaks::kRootUser: return reg::Root::CurrentUser;
        case tweaks::kRootClasses: return reg::Root::ClassesRoot;
        default: return reg::Root::LocalMachine;
    }
}

// Writes every row's tuned value, so each read finds its key and value.
inline void writeTunedValues(reg::Backend& backend) {
    reg::Registry r(backend);
    for (const auto& row : tweaks::catalogueRows()) {
        r.setRootKey(readRoot(row.root));
        r.openKey(row.key, true);
        switch (row.type) {
            case tweaks::kBool: r.writeBool(row.value, row.tun != 0); break;
            case tweaks::kInt: r.writeInteger(row.value, static_cast<int32_t>(row.tun)); break;
            case tweaks::kStr: r.writeString(row.value, row.tunS); break;
            default: break;
        }
    }
}

// The floor: the same opens and reads with nothing around them.
inline int bareReadLoop(reg::Backend& backend) {
    int found = 0;
    for (const auto& row : tweaks::catalogueRows()) {
        const std::string path = row.key[0] == '\\' ? row.key + 1 : row.key;
        reg::Backend::Key k = backend.open(readRoot(row.root), path, false, reg::kKeyAllAccess);
        if (k == nullptr) continue;
        if (backend.query(k, row.value)) ++found;
        backend.close(k);
    }
    return found;
}

struct ReadPassFixture {
    explicit ReadPassFixture(reg::Backend* backend = nullptr) : registry(backend ? *backend : mem) {}

    reg::MemoryRegistry mem;
    reg::Backend& registry;
    fakes::FakeDialogs dialogs;
    fakes::FakeShell shell;
    fakes::FakeDesktopListView listView;
    fakes::FakeSystem system;
    fakes::FakeInstance instance;
    fakes::FakeClock clock;
    fakes::FakeFiles files;
    fakes::FakeResources resources;
    fakes::FakeShellLinks links;
    fakes::FakeIcons icons;
    fakes::FakeSecrets secrets;
    platform::Platform platform{registry, dialogs, shell, listView, system, instance, clock, files, resources, links, icons, secrets};
    shell::Functions functions{files, system, shell, listView, "C:\\Q\\"};
    app::TfmDataModule dataModule;
    std::unique_ptr<shell::TfmTweaks> w;

    void populate() { writeTunedValues(registry); }
    shell::TfmTweaks& window(bool fresh = false) {
        if (!w || fresh) {
            w.reset();
            w = std::make_unique<shell::TfmTweaks>(platform, functions, dataModule);
            w->FormCreate();
        }
        return *w;
    }
};

}  // namespace ost::bench
