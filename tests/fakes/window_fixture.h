// A main window over the memory registry and the platform fakes, with the
// shipped language files (English unless a test picks another, or its own texts).
#pragma once

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/data_module.h"
#include "app/entry.h"
#include "fakes/fakes.h"
#include "registry/memory_registry.h"
#include "shell/main_window.h"

namespace ost::fakes {

struct WindowFixture {
    static constexpr const char* kFolder = "C:\\Q\\";

    reg::MemoryRegistry mem;
    reg::Backend& registry;  // mem unless a test hands another backend
    FakeDialogs dialogs;
    FakeShell shell;
    FakeDesktopListView listView;
    FakeSystem system;
    FakeInstance instance;
    FakeClock clock;
    FakeFiles files;
    FakeResources resources;
    FakeShellLinks links;
    FakeIcons icons;
    FakeSecrets secrets;
    platform::Secrets& secretStore;  // `secrets` unless a test hands the real store
    platform::Platform platform{registry, dialogs, shell, listView, system, instance, clock, files, resources, links, icons, secretStore};
    std::unique_ptr<shell::Functions> functions;
    app::TfmDataModule dataModule;
    std::unique_ptr<shell::TfmTweaks> w;

    explicit WindowFixture(reg::Backend* backend = nullptr, platform::Secrets* store = nullptr)
        : registry(backend ? *backend : mem), secretStore(store ? *store : secrets) {
        system.folder = kFolder;
        for (const char* f : {"Ostrelle.lng", "Quorvane_Common.lng", "Quorvane_Main.lng"}) setLangFile(f, shipped(f));
        // The theme library's default logon picture, which every read pass shows.
        resources.libraries["ThemeDefault.dll"]["resOEMBackground"] = kDefaultLogonPicture;
    }
    static inline const std::vector<uint8_t> kDefaultLogonPicture = {0xFF, 0xD8, 0xFF, 0xD9};

    // A shipped language file; empty where the sources are not at hand.
    static std::string shipped(const std::string& file, const std::string& language = "English") {
#ifdef OST_SOURCE_DIR
        std::ifstream in(std::string(OST_SOURCE_DIR) + "/data/lang/" + language + "/" + file, std::ios::binary);
#else
        std::ifstream in;
#endif
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void setLangFile(const std::string& file, const std::string& text, const std::string& language = "English") {
        files.files[std::string(kFolder) + "lang\\" + language + "\\" + file] = text;
    }
    // The window reads the shipped files of `language` (the settings' "LangName").
    void useLanguage(const std::string& language) {
        for (const char* f : {"Ostrelle.lng", "Quorvane_Common.lng", "Quorvane_Main.lng"})
            setLangFile(f, shipped(f, language), language);
        langName = language;
        importReg("[HKEY_CURRENT_USER\\Software\\Quorvane]\n\"LangName\"=\"" + language + "\"\n");
    }
    std::string langName = "English";
    void importReg(const std::string& body) { mem.importReg("Windows Registry Editor Version 5.00\n" + body); }

    // Windows version by OS tag.
    void setOs(const std::string& tag) {
        if (tag == "XP") system.version = {5, 1, 2600, true};
        if (tag == "Vister") system.version = {6, 0, 6002, true};
        if (tag == "7") system.version = {6, 1, 7601, true};
        if (tag == "8") system.version = {10, 0, 19045, true};
    }
    // Builds the window and runs its creation handler (which reads every tweak).
    shell::TfmTweaks& create(bool runCreate = true) {
        functions = std::make_unique<shell::Functions>(files, system, shell, listView, kFolder, langName);
        w = std::make_unique<shell::TfmTweaks>(platform, *functions, dataModule);
        if (runCreate) w->FormCreate();
        return *w;
    }
    void show(int section, const std::string& key, const std::string& page) {
        app::EntryResult r;
        r.section = section;
        r.sectionKey = key;
        r.sectionTitle = "Title";
        r.caption = "Quorvane 7: Title";
        r.page = page;
        w->ShowSection(r);
    }
    form::Component& c(const std::string& n) { return w->form.get(n); }

    std::optional<reg::Value> value(reg::Root root, const std::string& key, const std::string& name) {
        auto k = mem.open(root, key[0] == '\\' ? key.substr(1) : key, false, 0);
        if (!k) return std::nullopt;
        auto v = mem.query(k, name);
        mem.close(k);
        return v;
    }
};

}  // namespace ost::fakes
